// The calculator as a WebAssembly module for the web page: the page writes the wing's text
// (the panel count, then one line per station with its three values, and for a wing with a
// tail the line `tail` and the tail's the same way) and the options' words (the balance
// percentage, the static margin, the tail's efficiency) into buffers in linear memory, asks for a
// run, and reads back what the console program would have printed and drawn. The run is the
// console's own, from the reading of the options to the report; only its source and sinks are
// memory instead of descriptors.

#include "web/planform_web.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/avl_export.hpp"
#include "app/options.hpp"
#include "app/run.hpp"
#include "drawing/svg_drawing.hpp"
#include "input/wing_file.hpp"
#include "input/wing_file_refusal.hpp"
#include "io/console.hpp"
#include "io/message.hpp"
#include "model/wing_results.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"
#include "output/csv_json.hpp"
#include "output/text_report.hpp"

// A wing file of any length, handed over by the page a piece at a time as the reader asks
// for it: the program's reader needs no more of a file in memory than its own buffer.
extern "C" __attribute__((import_module("planform"), import_name("read_file_piece"))) long
read_file_piece(char* buffer, std::size_t capacity);

namespace planform {
namespace {

// Room for the wing's text: thirty values of a few hundred characters each, far more than
// anyone types; the page refuses a longer wing rather than cutting it.
constexpr std::size_t kWingCapacity = 64 * 1024;
// An option's word as typed (the balance percentage, the static margin, the tail's
// efficiency), with its terminating zero.
constexpr std::size_t kBalanceCapacity = 1024;
// The report is at most 25 lines of well under a hundred bytes each; a message is at most the
// Message buffer of 2 KiB and the usage line after it.
constexpr std::size_t kReportCapacity = 4 * 1024;
constexpr std::size_t kErrorsCapacity = 4 * 1024;
// The panel table's cells: nine panels of eleven cells, each at most a fixed-point value
// and its separator.
constexpr std::size_t kPanelsCapacity =
    (MAX_STATIONS - 1) * kPanelColumns * (kFixedTextCapacity + 1);

// The last run's results as --json writes them, for the page's box of figures: one line of a
// few dozen values and the stations, each at most a single's shortest text and its key.
constexpr std::size_t kJsonCapacity = 8 * 1024 + 2 * MAX_STATIONS * 64;

// File scope, so the console's large buffers and the run's room are neither on the stack nor
// on the heap.
Console console;
RunRoom room;

char wing_text[kWingCapacity];
char balance_text[kBalanceCapacity];
char margin_text[kBalanceCapacity];
char efficiency_text[kBalanceCapacity];
char trim_lift_text[kBalanceCapacity];
// The masses of the finished model as a file of masses holds them (the page's parts table or
// scales form, a line each), and the places ballast may go as --ballast-at's word; the next
// run takes them where set_masses says so.
constexpr std::size_t kMassesCapacity = 16 * 1024;
char masses_text[kMassesCapacity];
char ballast_text[kBalanceCapacity];
std::size_t masses_length = 0;
bool with_masses = false;
// Whether the next runs solve the lattice at its starting density (as `--lattice=4,12`)
// rather than at the one the run chooses: the page's figures while a wing is being typed,
// the chosen density's once typing pauses.
bool quick_lattice = false;
// Where the next runs measure every X from, shown and typed: --frame=typed where set.
bool typed_frame = false;
bool with_ballast = false;
// The unit the page labels lengths in ("mm"), for its drawing to name: a short word, and room
// for the zero after it.
constexpr std::size_t kUnitCapacity = 16;
char unit_text[kUnitCapacity + 1];

// Bytes collected from a sink; a write that does not fit fails as a full disk would, so the
// run reports it instead of the page showing a cut report.
struct Collected {
    char* data;
    std::size_t capacity;
    std::size_t length;
};
char report_bytes[kReportCapacity];
char error_bytes[kErrorsCapacity];
char drawing_bytes[kDrawingCapacity];
Collected report{report_bytes, kReportCapacity, 0};
Collected errors{error_bytes, kErrorsCapacity, 0};
Collected drawing{drawing_bytes, kDrawingCapacity, 0};
char panel_bytes[kPanelsCapacity];
Collected panels{panel_bytes, kPanelsCapacity, 0};
char json_bytes[kJsonCapacity];
Collected json{json_bytes, kJsonCapacity, 0};
// The AVL file of the last run's wing, and its title: the name of the wing file the page
// gives, as the program titles the file with its input's name.
char avl_bytes[kAvlFileCapacity];
Collected avl{avl_bytes, kAvlFileCapacity, 0};
char avl_title[kAvlTitleLimit + 1];

long collect(ByteSink& self, const char* data, std::size_t length) {
    auto& into = *static_cast<Collected*>(self.context);
    if (length > into.capacity - into.length) {
        errno = ENOSPC;
        return -1;
    }
    std::memcpy(into.data + into.length, data, length);
    into.length += length;
    return static_cast<long>(length);
}

ByteSink sink_into(Collected& into) {
    return ByteSink{collect, -1, &into};
}

// The run's file writer for the AVL file: kept in the module instead of written.
int keep_avl(const char*, const char* data, std::size_t length) {
    avl.length = 0;
    ByteSink sink = sink_into(avl);
    return write_all(sink, data, length);
}

// What the last run or file reading refused, as records, for the page to mark the field
// named; the words are in the errors. And the record of the last run's wing, as the run
// computed it (with each panel's measures, which the page shows under the report): for a
// drawing laid out for the page's width and for the panel table.
enum class Refused { nothing = 0, option = 1, wing_file = 2, drawing = 3, masses = 4 };
Refused refused = Refused::nothing;
OptionRefusal option_refusal;
RunRecords run_records;
bool more_wings = false;  // the wing file read holds more than its first wing

// The last run's wing, where it gave a report of one.
const WingResults* last_wing() {
    return run_records.has_wing ? &run_records.wing : nullptr;
}

void write_text(Collected& into, const char* text, std::size_t length) {
    ByteSink sink = sink_into(into);
    send_text(sink, text, length);
}

void write_value(Collected& into, float value) {
    char text[kShortestTextCapacity];
    write_text(into, text, format_typed(value, text));
}

// One line per station of the wing's values, each the shortest text that reads back to the
// value the program keeps, after a line with the panel count: the page's fields as they
// stand, numbers only, to be split at blanks and line ends. Where the surface's stations name a
// twist or an airfoil, each line goes on with a tab, the twist, a tab and the airfoil as the
// page's field holds it (a NACA designation, or "a0 A cm M"; empty for none).
void write_stations(Collected& into, const Stations& stations, const Sections& sections) {
    char count[4] = {static_cast<char>('0' + stations.count - 1), '\n'};
    write_text(into, count, 2);
    for (int i = 0; i < stations.count; ++i) {
        write_value(into, stations.y[i]);
        write_text(into, " ", 1);
        write_value(into, stations.x_le[i]);
        write_text(into, " ", 1);
        write_value(into, stations.x_te[i]);
        if (sections.typed) {
            write_text(into, "\t", 1);
            write_value(into, sections.twist[i]);
            write_text(into, "\t", 1);
            const Section& section = sections.section[i];
            if (section.kind == SectionKind::catalogue) {
                write_text(into, "a0 ", 3);
                write_value(into, section.zero_lift_angle);
                write_text(into, " cm ", 4);
                write_value(into, section.moment);
            } else if (section.kind == SectionKind::camber_line) {
                write_text(into, section.name, section.name_length);
            }
        }
        write_text(into, "\n", 1);
    }
}

// The program's own names and numbers that the page goes by, as one JSON object, so that the
// page holds no copy of them: the names of what a run refused, of the kinds of a value and of
// where a balance point stands against the range, in the numbers the module returns them by; the
// wing-file refusals about the panel-count line and about the tail line (its height), and the
// option refusals of each field the page types, as their records number them; how every message and
// the line it is about begin; the heads of the panel table.
char table_bytes[2048];
Collected table{table_bytes, sizeof table_bytes, 0};

void write_json_string(Collected& into, const char* text) {
    write_text(into, "\"", 1);
    write_text(into, text, std::strlen(text));
    write_text(into, "\"", 1);
}

void write_json_number(Collected& into, int value) {
    char digits[kCountCapacity];
    write_text(into, digits, put_count(digits, static_cast<std::uint64_t>(value)));
}

// "key": [ ... ], each element written by put, with the comma before every key but the first.
template <typename Put>
void write_json_list(Collected& into, const char* key, std::size_t count, Put put) {
    write_text(into, into.length > 1 ? "," : "", into.length > 1 ? 1 : 0);
    write_json_string(into, key);
    write_text(into, ":[", 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) write_text(into, ",", 1);
        put(i);
    }
    write_text(into, "]", 1);
}

void write_table() {
    if (table.length > 0) return;
    write_text(table, "{", 1);
    constexpr const char* kRefusedNames[] = {"nothing", "option", "wing", "drawing", "masses"};
    static_assert(static_cast<int>(Refused::masses) == 4);
    write_json_list(table, "refused", std::size(kRefusedNames),
                    [](std::size_t i) { write_json_string(table, kRefusedNames[i]); });
    constexpr const char* kBalanceInRangeNames[] = {"none", "inside", "ahead", "behind"};
    static_assert(static_cast<int>(BalanceInRange::behind) == 3);
    write_json_list(table, "balance_in_range", std::size(kBalanceInRangeNames),
                    [](std::size_t i) { write_json_string(table, kBalanceInRangeNames[i]); });
    constexpr const char* kValueKindNames[] = {"number", "not a number", "too large"};
    static_assert(static_cast<int>(ValueKind::too_large) == 2);
    write_json_list(table, "value_kinds", std::size(kValueKindNames),
                    [](std::size_t i) { write_json_string(table, kValueKindNames[i]); });
    constexpr RefusalKind kPanelCountRefusals[] = {
        RefusalKind::panel_count, RefusalKind::panel_line_holds_more,
        RefusalKind::panel_count_not_alone, RefusalKind::tail_run_together};
    write_json_list(
        table, "panel_count_refusals", std::size(kPanelCountRefusals),
        [&](std::size_t i) { write_json_number(table, static_cast<int>(kPanelCountRefusals[i])); });
    constexpr RefusalKind kTailLineRefusals[] = {RefusalKind::tail_height,
                                                 RefusalKind::tail_height_too_large,
                                                 RefusalKind::tail_line_holds_more};
    write_json_list(table, "tail_line_refusals", std::size(kTailLineRefusals), [&](std::size_t i) {
        write_json_number(table, static_cast<int>(kTailLineRefusals[i]));
    });
    // [kind, field] pairs: the field of the page that an option refusal is about.
    constexpr struct {
        OptionRefusalKind kind;
        const char* field;
    } kOptionFields[] = {{OptionRefusalKind::balance_percentage, "balance"},
                         {OptionRefusalKind::static_margin, "margin"},
                         {OptionRefusalKind::tail_efficiency, "efficiency"},
                         {OptionRefusalKind::trim_lift, "design-lift"},
                         {OptionRefusalKind::ballast_place, "places"},
                         {OptionRefusalKind::too_many_ballast_places, "places"}};
    write_json_list(table, "option_fields", std::size(kOptionFields), [&](std::size_t i) {
        write_text(table, "[", 1);
        write_json_number(table, static_cast<int>(kOptionFields[i].kind));
        write_text(table, ",", 1);
        write_json_string(table, kOptionFields[i].field);
        write_text(table, "]", 1);
    });
    // The values of a line of masses a refusal names, as MassField numbers them, and the
    // refusals about its unit line.
    constexpr const char* kMassFieldNames[] = {"none", "mass", "x", "y", "reading"};
    static_assert(static_cast<int>(MassField::reading) == 4);
    write_json_list(table, "mass_fields", std::size(kMassFieldNames),
                    [](std::size_t i) { write_json_string(table, kMassFieldNames[i]); });
    constexpr MassRefusalKind kUnitRefusals[] = {MassRefusalKind::unit_word,
                                                 MassRefusalKind::second_unit};
    write_json_list(table, "unit_refusals", std::size(kUnitRefusals), [&](std::size_t i) {
        write_json_number(table, static_cast<int>(kUnitRefusals[i]));
    });
    write_json_list(table, "panel_heads", kPanelColumns,
                    [](std::size_t i) { write_json_string(table, panel_column_head(i)); });
    write_text(table, ",", 1);
    write_json_string(table, "message_start");
    write_text(table, ":", 1);
    write_json_string(table, kMessageStart);
    write_text(table, ",", 1);
    write_json_string(table, "line_start");
    write_text(table, ":", 1);
    write_json_string(table, kLineStart);
    write_text(table, "}", 1);
}

long read_from_page(ByteSource&, char* buffer, std::size_t capacity) {
    return read_file_piece(buffer, capacity);
}

// Reads a wing file from the source with the program's own reader. Returns 0 and writes the
// first wing's stations to the report (see write_stations), and if it has a tail a line
// `tail` and the tail's stations the same way, or 1 with the refusal in the errors and as a
// record.
int read_first_wing(ByteSource source) {
    report.length = errors.length = drawing.length = 0;
    refused = Refused::nothing;
    more_wings = false;
    console.open(source, sink_into(report));
    WingFileReader reader;
    WingAndTail surfaces;
    const Stations& stations = surfaces.wing;
    WingFileRefusal& refusal = run_records.wing_file_refusal;
    if (read_wing(console, reader, surfaces, refusal) != WingRead::wing) {
        refused = Refused::wing_file;
        Message message;
        ByteSink sink = sink_into(errors);
        append_refusal(message, refusal).send(sink);
        return 1;
    }
    write_stations(report, stations, surfaces.wing_sections);
    if (surfaces.has_tail) {
        // "tail", and the tail's height after it where it has one.
        write_text(report, "tail", 4);
        if (surfaces.tail_height != 0) {
            write_text(report, " ", 1);
            write_value(report, surfaces.tail_height);
        }
        write_text(report, "\n", 1);
        write_stations(report, surfaces.tail, surfaces.tail_sections);
    }
    more_wings = more_follows(console, reader);
    return 0;
}

}  // namespace
}  // namespace planform

using namespace planform;

extern "C" {

// Where the page writes the wing's text, and how much room there is.
__attribute__((export_name("wing_text"))) char* wing_text_buffer() {
    return wing_text;
}
__attribute__((export_name("wing_capacity"))) std::size_t wing_capacity() {
    return kWingCapacity;
}
// Where the page writes the balance percentage, the static margin and the tail's
// efficiency, each zero-terminated, in buffers of balance_capacity bytes.
__attribute__((export_name("balance_text"))) char* balance_text_buffer() {
    return balance_text;
}
__attribute__((export_name("margin_text"))) char* margin_text_buffer() {
    return margin_text;
}
__attribute__((export_name("efficiency_text"))) char* efficiency_text_buffer() {
    return efficiency_text;
}
__attribute__((export_name("trim_lift_text"))) char* trim_lift_text_buffer() {
    return trim_lift_text;
}
__attribute__((export_name("balance_capacity"))) std::size_t balance_capacity() {
    return kBalanceCapacity;
}

// Where the page writes the masses' text (masses_capacity bytes) and the ballast's places
// (balance_capacity bytes, zero-terminated); set_masses says what the next runs take: the
// first length bytes of the masses if with_masses, and the places if with_ballast.
__attribute__((export_name("masses_text"))) char* masses_text_buffer() {
    return masses_text;
}
__attribute__((export_name("masses_capacity"))) std::size_t masses_capacity() {
    return kMassesCapacity;
}
__attribute__((export_name("ballast_text"))) char* ballast_text_buffer() {
    return ballast_text;
}
__attribute__((export_name("set_masses"))) void set_masses(int masses, std::size_t length,
                                                           int ballast) {
    with_masses = masses != 0;
    masses_length = length < kMassesCapacity ? length : kMassesCapacity;
    with_ballast = ballast != 0;
}

// The frame of every X the next runs show and read (the masses', the places'): 1 for the
// frame the stations were typed in (--frame=typed), 0 for the leading edge of station 1.
__attribute__((export_name("set_frame"))) void set_frame(int typed) {
    typed_frame = typed != 0;
}

// What the first length bytes of the wing buffer are as a value of a wing file: 0 a number,
// 1 not a number, 2 a number too large for a single. The page asks this of each field on its
// own, so that it can mark every field that is wrong at once, where the run stops at the
// first.
__attribute__((export_name("value_kind"))) int value_kind(std::size_t length) {
    return static_cast<int>(judge_value(std::string_view(wing_text, length)));
}

// What is wrong with the first length bytes of the wing buffer as the value of the given
// field (0 Y, 1 X leading edge, 2 X trailing edge) of the station (from 1), of the wing or,
// if tail is 1, of its tail, in the words
// the program uses for the same value in a wing file, in the errors; returns what value_kind
// does, and writes nothing for a number.
__attribute__((export_name("describe_value"))) int describe_value(std::size_t length, int station,
                                                                  int field, int tail) {
    errors.length = 0;
    const ValueKind kind = judge_value(std::string_view(wing_text, length));
    if (kind == ValueKind::number) return 0;
    WingFileRefusal refusal;
    refusal.kind =
        kind == ValueKind::too_large ? RefusalKind::too_large : RefusalKind::not_a_number;
    refusal.station = station;
    refusal.tail = tail != 0;
    refusal.field = static_cast<StationField>(field);
    refusal.word_length = length < sizeof refusal.word ? length : sizeof refusal.word;
    std::memcpy(refusal.word, wing_text, refusal.word_length);
    Message message;
    ByteSink sink = sink_into(errors);
    append_refusal_reason(message, refusal).send(sink);
    return static_cast<int>(kind);
}

// Reads the first length bytes of the wing buffer as a wing file: see read_first_wing.
__attribute__((export_name("read_wing_file"))) int read_wing_file(std::size_t length) {
    MemoryText source{wing_text, length};
    return read_first_wing(memory_source(source));
}

// The same for a file the page hands over piece by piece through read_file_piece, however
// long it is.
__attribute__((export_name("read_wing_file_in_pieces"))) int read_wing_file_in_pieces() {
    return read_first_wing(ByteSource{read_from_page, -1, nullptr});
}

// Whether more than the first wing follows in the file read last.
__attribute__((export_name("wing_file_more"))) int wing_file_more() {
    return more_wings ? 1 : 0;
}

// Whether the next runs solve the lattice at its starting density only, kDefaultLatticeDensity
// as `--lattice` would fix it (quick 1), or at the density the run chooses, as the program
// does by default (quick 0, as at first).
__attribute__((export_name("set_quick_lattice"))) void set_quick_lattice(int quick) {
    quick_lattice = quick != 0;
}

// One run of `planform -q --details` on the first length bytes of the wing buffer, with the
// masses and the ballast's places that set_masses gave, with
// `--neutral-point` if with_neutral_point (1), or if it is 2 where the lattice finds one for a
// wing without a tail (a wing whose chords run backwards has none: it is then run without, as
// its drawing, which marks the mistake, would otherwise be refused for the missing point),
// `--balance=` the balance text if with_balance,
// `--static-margin=` the margin text if with_margin and `--tail-efficiency=` the efficiency
// text if with_efficiency, `--trim-lift=` the design lift text if with_trim_lift; and if
// with_drawing the drawing kept as `--svg` would write it, with `--svg-both-halves` if
// with_both_halves; with `--frame=typed` where set_frame said so. The page has no files: a
// station's airfoil file is refused as one that cannot be read here.
// Returns the exit status the program would end with.
__attribute__((export_name("run"))) int run(std::size_t length, int with_balance, int with_drawing,
                                            int with_neutral_point, int with_margin,
                                            int with_efficiency, int with_both_halves,
                                            int with_trim_lift) {
    static char program[] = "planform";
    static char quiet[] = "--quiet";
    static char details[] = "--details";
    static char neutral_point[] = "--neutral-point";
    static char balance_option[sizeof "--balance=" + kBalanceCapacity] = "--balance=";
    static char margin_option[sizeof "--static-margin=" + kBalanceCapacity] = "--static-margin=";
    static char efficiency_option[sizeof "--tail-efficiency=" + kBalanceCapacity] =
        "--tail-efficiency=";
    static char trim_lift_option[sizeof "--trim-lift=" + kBalanceCapacity] = "--trim-lift=";
    static char ballast_option[sizeof "--ballast-at=" + kBalanceCapacity] = "--ballast-at=";
    static char frame_option[] = "--frame=typed";
    const auto word_after = [](char* option, std::size_t prefix, const char* text) {
        std::memcpy(option + prefix, text, kBalanceCapacity);
        option[prefix + kBalanceCapacity - 1] = '\0';
        return option;
    };
    char* argv[11] = {program, quiet, details};
    int argc = 3;
    if (with_neutral_point) argv[argc++] = neutral_point;
    if (with_balance) {
        argv[argc++] = word_after(balance_option, sizeof "--balance=" - 1, balance_text);
    }
    if (with_margin) {
        argv[argc++] = word_after(margin_option, sizeof "--static-margin=" - 1, margin_text);
    }
    if (with_efficiency) {
        argv[argc++] =
            word_after(efficiency_option, sizeof "--tail-efficiency=" - 1, efficiency_text);
    }
    if (with_trim_lift) {
        argv[argc++] = word_after(trim_lift_option, sizeof "--trim-lift=" - 1, trim_lift_text);
    }
    if (with_masses && with_ballast) {
        argv[argc++] = word_after(ballast_option, sizeof "--ballast-at=" - 1, ballast_text);
    }
    if (typed_frame) argv[argc++] = frame_option;
    argv[argc] = nullptr;

    report.length = errors.length = drawing.length = 0;
    refused = Refused::nothing;
    run_records.has_wing = false;
    Settings settings;
    if (with_masses) {
        settings.masses_text = masses_text;
        settings.masses_length = masses_length;
    }
    const OptionsRead read = read_options(argc, argv, settings);
    if (read.ask != OptionsAsk::run) {
        option_refusal = read.refusal;
        if (option_refusal.kind != OptionRefusalKind::none) refused = Refused::option;
        return answer_options(read, console, sink_into(report), sink_into(errors));
    }
    if (quick_lattice && with_neutral_point) settings.lattice_density = kDefaultLatticeDensity;
    ByteSink drawing_sink = sink_into(drawing);
    if (with_drawing) {
        settings.svg_sink = &drawing_sink;
        settings.svg_both_halves = with_both_halves != 0;
    }
    settings.panels_recorded = true;
    settings.airfoil_files = false;
    MemoryText source{wing_text, length};
    console.open(memory_source(source), sink_into(report));
    const int run_status = run_planform(console, room, sink_into(errors), settings, &run_records);
    if (with_neutral_point == 2 && !with_margin && run_records.has_wing &&
        !run_records.wing.has_tail && !std::isfinite(run_records.wing.estimate.neutral_point)) {
        // Without a neutral point there is no trim to seek either.
        return run(length, with_balance, with_drawing, 0, with_margin, with_efficiency,
                   with_both_halves, 0);
    }
    if (run_records.masses) {
        refused = Refused::masses;
    } else if (run_records.wing_file) {
        refused = Refused::wing_file;
    } else if (run_records.drawing != DrawingRefusal::none) {
        refused = Refused::drawing;
    }
    return run_status;
}

// Whether the first station of the last run's wing is the tip: its span is negative.
__attribute__((export_name("tip_first"))) int tip_first_of_run() {
    const WingResults* wing = last_wing();
    return wing != nullptr && wing->stations.y[wing->stations.count - 1] < wing->stations.y[0] ? 1
                                                                                               : 0;
}

// Where the last run's balance point stands against the range of balance points the page's
// drawing shows (the usual one where no margin is typed), as BalanceInRange numbers it.
__attribute__((export_name("balance_in_range"))) int balance_in_range_of_run() {
    const WingResults* wing = last_wing();
    return wing == nullptr ? 0 : static_cast<int>(balance_in_range(*wing, true));
}

// The page's unit for its drawing: up to unit_capacity bytes, their length given to
// draw_for_width.
__attribute__((export_name("unit_text"))) char* unit_text_buffer() {
    return unit_text;
}
__attribute__((export_name("unit_capacity"))) std::size_t unit_capacity() {
    return kUnitCapacity;
}

// A drawing of the last run's wing laid out for the width in CSS pixels it is shown at (from 1
// on; below 800 a narrow page), in place of the run's: its texts 12 pixels or more there,
// without the report's lines, which the page shows beside it, and with the usual range of
// balance points where the run asked for a neutral point and no margin; with both_halves 1,
// the whole wing (a caller that leaves it out gets one side); with a unit of unit_length bytes
// in the unit buffer, its lengths said to be in it (0: in the units typed, as the program's).
// Its length, or 0 where there is none.
__attribute__((export_name("draw_for_width"))) std::size_t draw_for_width(double width,
                                                                          int both_halves,
                                                                          std::size_t unit_length) {
    drawing.length = 0;
    const WingResults* wing = last_wing();
    if (wing == nullptr) return 0;
    DrawingRequest request;  // the page's drawing: see page_layout.hpp
    request.width = width;
    request.report = false;
    request.usual_range = true;
    request.both_halves = both_halves != 0;
    unit_text[std::min(unit_length, kUnitCapacity)] = '\0';
    request.unit = unit_text;
    DrawingRefusal refusal = DrawingRefusal::none;
    drawing.length = draw_wing_svg(*wing, drawing.data, refusal, request);
    return drawing.length;
}

// The cells of the table `--panels` prints after the last run's report, each as the program
// writes it without its padding: a row per panel, ended by a line end, of its number and
// then its measures in the table's order, one tab between cells; with tail 1, the tail's
// table, which the program prints after the wing's. Their length, 0 where the run gave no
// report (or the wing no tail, for the tail's).
__attribute__((export_name("panel_cells"))) std::size_t panel_cells(int tail) {
    panels.length = 0;
    const WingResults* wing = last_wing();
    if (wing == nullptr || (tail != 0 && !wing->has_tail)) return 0;
    const int count = (tail != 0 ? wing->tail.count : wing->stations.count) - 1;
    for (int k = 1; k <= count; ++k) {
        for (std::size_t c = 0; c < kPanelColumns; ++c) {
            char cell[kFixedTextCapacity];
            write_text(panels, cell, format_panel_cell(*wing, k, c, cell, tail != 0));
            write_text(panels, c + 1 < kPanelColumns ? "\t" : "\n", 1);
        }
    }
    return panels.length;
}
__attribute__((export_name("panels"))) const char* panels_data() {
    return panels.data;
}

// The last run's results as `--json` (without --panels) writes them, on one line: its length,
// 0 where the run gave no report (or, which a run of the page cannot give, a line too long for
// the buffer).
__attribute__((export_name("results_json"))) std::size_t results_json() {
    json.length = 0;
    const WingResults* wing = last_wing();
    if (wing == nullptr) return 0;
    static char nothing[1];
    MemoryText source{nothing, 0};
    console.open(memory_source(source), sink_into(json));
    // The page's box takes the wing's figures only: the panels' measures, which the panel
    // table shows, would be most of the line and of its cost.
    WingResults figures = *wing;
    figures.panels = false;
    // Where no margin is typed, the usual range of balance points, which the page's drawing
    // shows too, as the forward and aft limits of a range.
    if (figures.stability && !figures.static_margin) figures.estimate.margin_range = true;
    write_json_line(figures, console);
    if (!console.flush()) json.length = 0;
    return json.length;
}
__attribute__((export_name("json"))) const char* json_data() {
    return json.data;
}

// The first length bytes of the wing buffer as the program's messages show a value typed,
// in the errors: each byte outside printable ASCII as \xHH, at most the bytes a message shows.
// The page finds it in a message about the value to show the value as it was typed instead.
__attribute__((export_name("shown_value"))) std::size_t shown_value(std::size_t length) {
    errors.length = 0;
    Message message;
    ByteSink sink = sink_into(errors);
    message.append_shown(wing_text, length, kShownBytes).send(sink);
    return errors.length;
}

// What the last run or reading refused: 0 nothing, 1 an option (the balance percentage, the
// static margin, the tail's efficiency or the ballast's places, the options the page types),
// 2 the wing, 3 the drawing, 4 the masses; then the kind, as the program's records number them
// (OptionRefusalKind, RefusalKind, DrawingRefusal, MassRefusalKind), and for the wing where it
// is: its line, wing, station from 1 (0 for none) and field (0 Y, 1 X leading edge, 2 X
// trailing edge, -1 none); for the masses their line and field.
__attribute__((export_name("refused"))) int refused_what() {
    return static_cast<int>(refused);
}
__attribute__((export_name("refusal_kind"))) int refusal_kind() {
    switch (refused) {
        case Refused::nothing:
            return -1;
        case Refused::option:
            return static_cast<int>(option_refusal.kind);
        case Refused::wing_file:
            return static_cast<int>(run_records.wing_file_refusal.kind);
        case Refused::drawing:
            return static_cast<int>(run_records.drawing);
        case Refused::masses:
            return static_cast<int>(run_records.masses_refusal.kind);
    }
    return -1;
}
// Of the masses, the line refused (from 1, 0 for the whole text) and its field (MassField).
__attribute__((export_name("refusal_line"))) double refusal_line() {
    if (refused == Refused::masses) return static_cast<double>(run_records.masses_refusal.line);
    return static_cast<double>(run_records.wing_file_refusal.line);
}
__attribute__((export_name("refusal_wing"))) double refusal_wing() {
    return static_cast<double>(run_records.wing_file_refusal.wing);
}
__attribute__((export_name("refusal_station"))) int refusal_station() {
    return run_records.wing_file_refusal.station;
}
__attribute__((export_name("refusal_tail"))) int refusal_tail() {
    return run_records.wing_file_refusal.tail ? 1 : 0;
}
__attribute__((export_name("refusal_field"))) int refusal_field() {
    if (refused == Refused::masses) return static_cast<int>(run_records.masses_refusal.field);
    return static_cast<int>(run_records.wing_file_refusal.field);
}

// The table of the program's names and numbers (see write_table).
__attribute__((export_name("table"))) const char* table_data() {
    write_table();
    return table.data;
}
__attribute__((export_name("table_length"))) std::size_t table_length() {
    write_table();
    return table.length;
}

// The AVL file `planform --avl=FILE` writes of the last run's wing read from a file named by
// the first title_length bytes of the title buffer: its length, or 0 where the program writes
// none, its message then in the errors in place of the run's.
__attribute__((export_name("avl_title"))) char* avl_title_buffer() {
    return avl_title;
}
__attribute__((export_name("avl_title_capacity"))) std::size_t avl_title_capacity() {
    return kAvlTitleLimit;
}
__attribute__((export_name("avl_file"))) std::size_t avl_file(std::size_t title_length) {
    avl.length = errors.length = 0;
    const WingResults* wing = last_wing();
    if (wing == nullptr) return 0;
    avl_title[title_length < kAvlTitleLimit ? title_length : kAvlTitleLimit] = '\0';
    static WingResults named;
    named = *wing;
    named.source = avl_title;
    static char path[] = "planform.avl";
    Settings settings;
    settings.avl_path = path;
    settings.write_file = keep_avl;
    ByteSink errors_sink = sink_into(errors);
    return write_avl_export(named, 1, errors_sink, settings) == 0 ? avl.length : 0;
}
__attribute__((export_name("avl"))) const char* avl_data() {
    return avl.data;
}

// What the last run printed on standard output and standard error, and the drawing.
__attribute__((export_name("report"))) const char* report_data() {
    return report.data;
}
__attribute__((export_name("report_length"))) std::size_t report_length() {
    return report.length;
}
__attribute__((export_name("errors"))) const char* errors_data() {
    return errors.data;
}
__attribute__((export_name("errors_length"))) std::size_t errors_length() {
    return errors.length;
}
__attribute__((export_name("drawing"))) const char* drawing_data() {
    return drawing.data;
}
__attribute__((export_name("drawing_length"))) std::size_t drawing_length() {
    return drawing.length;
}

}  // extern "C"
