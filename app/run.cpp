#include "app/run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "app/avl_export.hpp"
#include "app/output_target.hpp"
#include "drawing/svg_drawing.hpp"
#include "geometry/mistakes.hpp"
#include "geometry/stations.hpp"
#include "input/dialogue.hpp"
#include "input/mass_file.hpp"
#include "input/wing_file.hpp"
#include "io/message.hpp"
#include "io/warning_buffer.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"
#include "output/csv_json.hpp"
#include "output/mistake_text.hpp"
#include "output/text_report.hpp"

namespace planform {

namespace {

// The planform state of the dialogue: the station table, which the dialogue fills, and the
// results record, which the wing's one computation fills.
Stations station_table;
WingResults results_record;

int fail(ByteSink& errors, Message& message) {
    message.send(errors);
    return 1;
}

int fail_on_trouble(Console& console, ByteSink& errors) {
    Message message;
    return fail(errors, message.append_trouble(console));
}

// Why the dialogue ended without a wing.
int fail_dialogue(Console& console, ByteSink& errors) {
    if (console.stopped()) return fail_on_trouble(console, errors);
    // Ends the half-answered prompt's line before the message.
    console.write("\n");
    if (!console.flush()) return fail_on_trouble(console, errors);
    Message message;
    return fail(errors, message.append("input ended before the wing was complete"));
}

bool is_drawn(const Settings& settings) {
    return settings.svg_path != nullptr || settings.svg_sink != nullptr;
}

// One AVL file for the whole run: a second wing has nowhere to go.
bool exports_one_avl_file(const Settings& settings) {
    return settings.avl_path != nullptr && !names_each_wing(settings.avl_path);
}

// The tail every wing without one of its own gets (--tail=FILE), and its height: its file's
// own, or else the run's (--tail-height, or 0).
struct SharedTail {
    const Stations* stations = nullptr;
    const Sections* sections = nullptr;
    float height = 0;
    bool own_height = false;  // its file gave it, not the run
};

// What the run's wings made of its tail options, gathered as they are read, for what is said
// once the run has read them all.
struct TailOptionsUse {
    bool tail_seen = false;         // a wing was read with a tail
    bool run_height_taken = false;  // a tail stood at the run's height (--tail-height, or 0)
};

// A wing read with its tail, at its own height or at the run's.
void take_tail(TailOptionsUse& use, bool has_tail, bool own_height) {
    if (!has_tail) return;
    use.tail_seen = true;
    if (!own_height) use.run_height_taken = true;
}

// An option of the tail that acted on no tail of the run is said, rather than passed over:
// --tail-efficiency where no wing had a tail, --tail-height also where every tail had a
// height of its own. Puts the warnings in out (two at most) and returns how many.
int unused_tail_options(const Settings& settings, const TailOptionsUse& use, Message out[2]) {
    int count = 0;
    if (settings.tail_efficiency_given && !use.tail_seen) {
        out[count++].append("warning: --tail-efficiency: no wing of the run has a tail");
    }
    if (settings.tail_height_given && !use.run_height_taken) {
        out[count++].append(use.tail_seen
                                ? "warning: --tail-height: every tail of the run has a height "
                                  "of its own"
                                : "warning: --tail-height: no wing of the run has a tail");
    }
    return count;
}

// The wing's results with its tail, if it has one, as the plan asks.
WingResults results_of(const Stations& stations, const Stations* tail, float tail_height,
                       const ResultsWanted& wanted, const char* source, std::uint64_t wing,
                       const Sections* sections = nullptr,
                       const Sections* tail_sections = nullptr) {
    WingResults results =
        compute_results(stations, wanted, tail, tail_height, sections, tail_sections);
    results.source = source;
    results.wing = wing;
    return results;
}

// The record of the first wing read, for a caller that shows more of it.
void record_first_wing(const WingResults& results, bool reported, RunRecords* records) {
    if (records == nullptr || records->wing_read) return;
    records->wing_read = true;
    records->has_wing = reported;
    if (reported) records->wing = results;
}

// Draws the wing into drawing (kDrawingCapacity bytes, the run's room for it), then to the
// settings' sink or file, or to standard output through the console, whose failure the run
// tells as it tells the report's.
int draw(const WingResults& results, char* drawing, Console& console, ByteSink& errors,
         const Settings& settings, RunRecords* refused) {
    DrawingRefusal refusal = DrawingRefusal::none;
    // What the report shows, the drawing draws: each panel's mean aerodynamic chord with the
    // panels' table, the quarter-chord line's sweep with the details.
    DrawingRequest request;
    request.both_halves = settings.svg_both_halves;
    request.panel_chords = settings.panels;
    request.quarter_chord_sweep = settings.details;
    const std::size_t length = draw_wing_svg(results, drawing, refusal, request);
    Message message;
    if (length == 0) {
        if (refused != nullptr) refused->drawing = refusal;
        message.append_wing_of(results.source, results.wing)
            .append("cannot draw this wing: ")
            .append(drawing_refusal_reason(refusal));
        return fail(errors, message);
    }
    if (settings.svg_sink != nullptr) {
        send_text(*settings.svg_sink, drawing, length);
        return 0;
    }
    return write_output_file(settings.svg_path, settings.svg_to_output, drawing, length, &console,
                             errors, settings);
}

// A balance point asked for behind the neutral point: the model would not fly, which a
// negative margin in the report alone may not make plain. One asked for by its percentage of
// the chord (-b) or by a negative margin (-m -5); and a range whose aft end is such a margin,
// said of that end, since the balance point of -b may be well ahead of it.
bool is_unstable(const WingResults& results) {
    if (!results.stability) return false;
    const Stability& estimate = results.estimate;
    return (results.balance && estimate.static_margin_percent < 0) ||
           (results.static_margin && estimate.static_margin < 0);
}
bool is_range_unstable(const WingResults& results) {
    return results.stability && results.estimate.margin_range &&
           results.estimate.static_margin_aft < 0;
}
constexpr char kUnstable[] = "unstable: the balance point is behind the neutral point";
constexpr char kRangeUnstable[] =
    "unstable: the range's aft balance point is behind the neutral "
    "point";

// An area beyond the single range leaves every quantity divided by it not a number, and one
// below it (zero or subnormal, the stations holding more) every such quantity infinite or
// imprecise, which the report alone shows only as "inf" or an area of 0: the words of either.
Message& append_area_out_of_range(Message& message, std::uint64_t wing, bool beyond) {
    return message.append("the area of wing ")
        .append_number(wing)
        .append(beyond ? " is beyond single precision" : " is below single precision");
}

// What looks typed wrong in the dialogue's wing, told as a wing file's is, after the report and
// without a line to name: the wing is still computed as typed, and the status stays 0.
void warn_of_dialogue_mistakes(const WingResults& results, ByteSink& errors) {
    auto warning = [] {
        Message message;
        message.append("warning: ");
        return message;
    };
    if (!std::isfinite(results.wing_area) || results.area_below_single) {
        Message message = warning();
        append_area_out_of_range(message, 1, !std::isfinite(results.wing_area)).send(errors);
    }
    for (int i = 0; i < results.mistakes.count; ++i) {
        char text[kMistakeTextCapacity];
        Message message = warning();
        message
            .append(text, format_mistake(results.mistakes.list[i], 1, text, true, results.canard))
            .send(errors);
    }
}

// A balance point asked for outside the range of two margins asked for (-m P1,P2): the report
// gives the three X apart, and which side of the range it falls is what the builder moves it
// by. "the balance point at 30% is behind the range of 5% to 15% static margin".
Message& append_outside_range(Message& message, const WingResults& results) {
    const Stability& e = results.estimate;
    char balance[kShortestTextCapacity], aft[kShortestTextCapacity], forward[kShortestTextCapacity];
    const bool ahead = balance_in_range(results) == BalanceInRange::ahead;
    return message.append("the balance point at ")
        .append(balance, format_percentage(results.balance_percent, balance))
        .append(ahead ? "% is ahead of the range of " : "% is behind the range of ")
        .append(aft, format_percentage(e.static_margin_aft, aft))
        .append("% to ")
        .append(forward, format_percentage(e.static_margin_forward, forward))
        .append("% static margin");
}
bool is_outside_range(const WingResults& results) {
    const BalanceInRange where = balance_in_range(results);
    return where == BalanceInRange::ahead || where == BalanceInRange::behind;
}

// The formulas' one refusal: they take the second surface as a tail behind the wing, in its
// downwash; the lattice, the default, solves a canard.
Message& append_canard(Message& message) {
    return message.append(
        "the tail's center is ahead of the wing's: a canard is not estimated by the formulas, "
        "which assume a tail behind the wing (the lattice, --method=lattice, solves it)");
}

// One source of wing files: a FILE as given, or standard input without a name.
struct Source {
    const char* name;  // as given; "-" for standard input
    bool named;        // messages about it begin with its name
};

// "planform: ", and the FILE's name and ": " where the source has a name.
Message& about(Message& message, const Source& source) {
    if (source.named) message.append_argument(source.name).append(": ");
    return message;
}

// The parts far from the airplane (more than two spans from the box it fills), computed as
// typed and each said on its own line of the masses' file: most likely a mass typed in other
// units or with a digit too many. The file keeps only its part farthest ahead, aft and out,
// so these are the ones a warning can name; returns how many of them are far.
int find_far_parts(const RunPlan& plan, const WingResults& results, const KeptPart* far[3]) {
    if (plan.masses == nullptr || !results.balance_now) return 0;
    const AirplaneBox box =
        airplane_box(results.stations, results.has_tail ? &results.tail : nullptr);
    const KeptPart* kept[] = {&plan.masses->ahead, &plan.masses->aft, &plan.masses->out};
    const double origin = typed_x_origin(results.x_frame, results.stations);
    int count = 0;
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        const KeptPart& part = *kept[i];
        // One part may be kept on two sides: told once.
        bool told = false;
        for (std::size_t j = 0; j < i; ++j) told = told || kept[j]->line == part.line;
        // The part as typed, in the frame the outputs show; the box in the wing's.
        const double x = part.x - origin;
        if (part.kept && !told && is_far_from_airplane(static_cast<float>(x), part.y, box)) {
            far[count++] = &part;
        }
    }
    return count;
}

// "line 7: warning: the part battery is more than two spans from the airplane of wing 1",
// after the "planform: FILE: " put.
Message& append_far_part(Message& message, const RunPlan& plan, const KeptPart& part,
                         std::uint64_t wing) {
    const bool scale = plan.masses->kind == MassFileKind::scales;
    message.append_line(part.line).append("warning: ");
    message.append(scale ? "the scale" : "the part ");
    if (!scale) message.append_shown(part.name, part.name_length, kShownBytes);
    return message.append(" is more than two spans from the airplane of wing ").append_number(wing);
}

// The dialogue of a person at the console, and its one wing.
int run_dialogue(Console& console, RunRoom& room, ByteSink& errors, const Settings& settings,
                 const RunPlan& plan, const SharedTail& shared_tail, RunRecords* records) {
    // A wing file fed to the dialogue with a tail after its wing would have its wing answered
    // as a flying wing, an answer that is wrong rather than incomplete: where a neutral point is
    // asked for, the prompts are held while the input is at hand, so that none of such an
    // answer is written.
    const bool fed = !::isatty(console.input_fd());
    const bool tail_matters = fed && plan.wanted.stability;
    if (tail_matters) console.hold_output_while_input_at_hand(true);
    station_table = Stations{};
    station_table.count =
        read_stations(station_table.x_le, station_table.x_te, station_table.y, console, &errors);
    if (station_table.count == 0) return fail_dialogue(console, errors);
    const bool left_unread = tail_matters && console.more_input_at_hand();
    if (left_unread && tail_follows_at_hand(console)) {
        console.discard_output();
        Message message;
        return fail(errors, message.append("the input holds a tail the dialogue does not read: "
                                           "give the file by name or use -q"));
    }
    console.hold_output_while_input_at_hand(false);
    results_record =
        results_of(station_table, shared_tail.stations, shared_tail.height, plan.wanted, "-", 1);
    const bool canard = canard_refused(results_record);
    if (canard) results_record.stability = results_record.has_tail = results_record.canard = false;
    record_first_wing(results_record, !canard, records);
    print_four_results(results_record, console, false);
    print_option_lines(results_record, plan.details, console);
    if (plan.panels) print_panels(results_record, console);
    print_balance_now(results_record, console);
    if (!console.flush()) return fail_on_trouble(console, errors);
    if (!canard && is_unstable(results_record)) {
        Message message;
        message.append("warning: ").append(kUnstable).send(errors);
    }
    if (!canard && is_range_unstable(results_record)) {
        Message message;
        message.append("warning: ").append(kRangeUnstable).send(errors);
    }
    if (!canard && is_outside_range(results_record)) {
        Message message;
        append_outside_range(message.append("warning: "), results_record).send(errors);
    }
    const KeptPart* far[3];
    for (int i = 0, count = find_far_parts(plan, results_record, far); i < count; ++i) {
        Message message;
        const Source source{plan.masses_path != nullptr ? plan.masses_path : "-",
                            plan.masses_path != nullptr};
        append_far_part(about(message, source), plan, *far[i], 1).send(errors);
    }
    if (plan.warnings && !canard) warn_of_dialogue_mistakes(results_record, errors);
    if (!canard && plan.warnings) {
        TailOptionsUse use;
        take_tail(use, results_record.has_tail, shared_tail.own_height);
        Message unused[2];
        const int count = unused_tail_options(settings, use, unused);
        for (int i = 0; i < count; ++i) unused[i].send(errors);
    }
    // The dialogue asks for one wing; a wing file fed to it (`planform < wing.txt`) may hold
    // a tail or more wings, which are left unread: said, where no person is typing, without
    // waiting for input that has not come.
    if (fed && (tail_matters ? left_unread : console.more_input_at_hand())) {
        Message message;
        message
            .append(
                "input after the last station was not read; use -q or a FILE to read "
                "wing files")
            .send(errors);
    }
    if (canard) {
        Message message;
        return fail(errors, append_canard(message));
    }
    const int drawing_status =
        plan.drawn ? draw(results_record, room.drawing, console, errors, settings, records) : 0;
    const int avl_status =
        plan.avl ? write_avl_export(results_record, 1, errors, settings, &console) : 0;
    return drawing_status != 0 ? drawing_status : avl_status;
}

// The tails a CSV table left out over the run, said once at its end: the first by its place.
struct TailsLeftOut {
    std::uint64_t count = 0;
    Source first{"-", false};
    std::uint64_t first_line = 0;
    std::uint64_t first_wing = 0;
};

// The reports of a run of wing files, in the format asked for. Text reports for one wing
// are what the dialogue's report is without its prompts; where the run reads several FILEs
// or more than one wing, each is headed by its source and number and followed by a blank
// line.
class Reports {
  public:
    Reports(Console& console, const RunPlan& plan) : console_(console), plan_(plan) {}

    // Decided at the first wing reported: a run of several FILEs, or of a source in which
    // more follows that wing, heads every report.
    void head_every_report() { headed_ = true; }
    bool started() const { return reported_ > 0; }
    // Numbers the wings of the run as they are read, refused ones too, from 1: the number
    // of each wing's AVL file.
    std::uint64_t number_wing() { return ++wings_read_; }
    // A wing refused after its reading (a canard): the run ends with status 1.
    void refuse_wing() { refused_ = true; }
    bool refused() const { return refused_; }

    void report(const WingResults& results) {
        switch (plan_.format) {
            case OutputFormat::text:
                if (!plan_.report) break;
                if (headed_) {
                    console_.write(results.source, std::strlen(results.source));
                    console_.write(", wing ");
                    char digits[kCountCapacity];
                    console_.write(digits, put_count(digits, results.wing));
                    console_.write(":\n");
                }
                print_four_results(results, console_, true);
                print_option_lines(results, plan_.details, console_);
                if (plan_.panels) print_panels(results, console_);
                print_balance_now(results, console_);
                if (headed_) console_.write("\n");
                break;
            case OutputFormat::csv:
                if (reported_ == 0) {
                    csv_.emplace(results);
                    if (plan_.panels) {
                        csv_->write_panel_header(console_);
                    } else {
                        csv_->write_header(console_);
                    }
                }
                if (plan_.panels) {
                    csv_->write_panel_lines(results, console_);
                } else {
                    csv_->write_line(results, console_);
                }
                break;
            case OutputFormat::json:
                write_json_line(results, console_);
                break;
        }
        ++reported_;
    }

  private:
    Console& console_;
    const RunPlan& plan_;
    bool headed_ = false;
    bool refused_ = false;
    std::uint64_t reported_ = 0;
    std::uint64_t wings_read_ = 0;
    std::optional<CsvTable> csv_;  // from the first wing reported as a CSV line
};

// The run's warnings, held for standard error and written in large pieces; but when standard
// output and standard error are seen together, each wing's warnings are written right after
// its report, as the warnings say "after" it.
struct Warnings {
    explicit Warnings(WarningBuffer& room) : buffer(room) {}
    WarningBuffer& buffer;  // the run's room for them
    bool follow_output = false;
    // Every warning of a source begins alike, "planform: FILE: ": that much is built
    // once for the source, not for each of perhaps millions of warnings.
    const char* source = nullptr;  // the source whose name begins the warning built last
    Message message;
    std::size_t beginning = 0;
};

// One warning of a line of the source, "planform: [FILE: ]line L: warning: " and the words
// put, held with the others; false if the output before it could not be written.
template <typename Words>
bool warn(const Source& source, std::uint64_t line, Console& console, Warnings& warnings,
          Words put_words) {
    if (warnings.follow_output && !console.flush()) return false;
    Message message;
    put_words(about(message, source).append_line(line).append("warning: "));
    message.hold(warnings.buffer);
    if (warnings.follow_output) warnings.buffer.flush();
    return true;
}

// An area beyond the single range leaves every quantity divided by it not a number, and one
// below it (zero or subnormal, the stations holding more) every such quantity infinite or
// imprecise: said on its wing's first line, after its report, since the report alone shows
// only "inf" or an area of 0.
bool warn_of_overflow(const Source& source, const WingFileReader& reader,
                      const WingResults& results, Console& console, Warnings& warnings) {
    const bool beyond = !std::isfinite(results.wing_area);
    if (!beyond && !results.area_below_single) return true;
    return warn(source, reader.wing_line, console, warnings, [&](Message& message) {
        append_area_out_of_range(message, reader.wings_read, beyond);
    });
}

// A CSV table has columns for a tail only where the options ask for the estimate: a wing
// file's tail is said to be left out, and how to have it, rather than dropped without a word.
// Said once for the run, after every wing: a lone tail where it stands, many by their count.
bool warn_of_tails_left_out(const TailsLeftOut& left_out, Console& console, Warnings& warnings) {
    if (left_out.count == 0) return true;
    if (left_out.count == 1) {
        return warn(left_out.first, left_out.first_line, console, warnings, [&](Message& message) {
            message.append("the table has no columns for the tail of wing ")
                .append_number(left_out.first_wing)
                .append(" without -n: give -n to have them");
        });
    }
    if (warnings.follow_output && !console.flush()) return false;
    Message message;
    message.append("warning: the table has no columns for the tails of ")
        .append_number(left_out.count)
        .append(" wings without -n: give -n to have them")
        .hold(warnings.buffer);
    if (warnings.follow_output) warnings.buffer.flush();
    return true;
}

// A wing's own tail is its tail, and --tail's is for the wings without one: said where the
// wing's tail begins, rather than passed over without a word.
bool warn_of_shared_tail_unused(const Source& source, const WingFileReader& reader,
                                Console& console, Warnings& warnings) {
    return warn(source, reader.tail_line, console, warnings, [&](Message& message) {
        message.append("wing ")
            .append_number(reader.wings_read)
            .append(" has a tail of its own: the tail of --tail is not used for it");
    });
}

// The greatest camber and thickness of any real airfoil, over the chord: beyond them a section
// is more likely typed wrong than meant, and is computed and warned of.
constexpr float kMostCamber = 0.15f;
constexpr float kMostThickness = 0.40f;

// A twist beyond what the linear lattice holds, or an airfoil beyond any real one: computed
// as typed, and warned of on its station's line (the tail's on its tail line).
bool warn_of_sections(const Source& source, const WingFileReader& reader,
                      const WingAndTail& surfaces, Console& console, Warnings& warnings) {
    for (const bool tail : {false, true}) {
        const Sections& sections = tail ? surfaces.tail_sections : surfaces.wing_sections;
        const int count = tail ? surfaces.tail.count : surfaces.wing.count;
        if ((tail && !surfaces.has_tail) || !sections.typed) continue;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t line = tail ? reader.tail_line : reader.station_lines[i];
            auto station = [&](Message& message) -> Message& {
                message.append("station ").append_number(static_cast<std::uint64_t>(i + 1));
                return tail ? message.append(" of the tail") : message;
            };
            if (std::fabs(sections.twist[i]) > kTrimIncidenceLimit &&
                !warn(source, line, console, warnings, [&](Message& message) {
                    station(message.append("the twist of "))
                        .append(" is beyond 30 degrees: the lattice holds for small angles");
                })) {
                return false;
            }
            const Section& section = sections.section[i];
            if (section.kind != SectionKind::camber_line) continue;
            if ((section.max_camber > kMostCamber || section.thickness > kMostThickness) &&
                !warn(source, line, console, warnings, [&](Message& message) {
                    station(message.append("the airfoil of "))
                        .append(section.max_camber > kMostCamber
                                    ? " has a camber above 15% of its chord, more than any real "
                                      "airfoil's"
                                    : " is thicker than 40% of its chord, more than any real "
                                      "airfoil");
                })) {
                return false;
            }
        }
    }
    return true;
}

// A canard line whose surface stands behind the wing: the stations say where it stands, and
// it is reported as the tail it is, which the word typed belies.
bool warn_of_canard_behind(const Source& source, const WingFileReader& reader,
                           const WingResults& results, Console& console, Warnings& warnings) {
    if (!reader.canard_line || !results.has_tail || results.canard) return true;
    return warn(source, reader.tail_line, console, warnings, [&](Message& message) {
        message.append("the canard of wing ")
            .append_number(reader.wings_read)
            .append(
                " stands behind the wing (its center behind the wing's): it is taken as a tail");
    });
}

// What looks typed wrong in the wing just read, one warning each, after its report: the
// wing is still computed as typed, so the status stays 0. A tail larger than the wing is told
// on its tail line, or on the wing's first line where the tail is --tail's.
bool warn_of_mistakes(const Source& source, const WingFileReader& reader, bool own_tail,
                      const WingResults& results, Console& console, Warnings& warnings) {
    const WingMistakes& mistakes = results.mistakes;
    if (mistakes.count == 0) return true;
    if (warnings.follow_output && !console.flush()) return false;
    Message& message = warnings.message;
    if (warnings.source != source.name) {
        warnings.source = source.name;
        message = Message();
        warnings.beginning = about(message, source).size();
    }
    for (int i = 0; i < mistakes.count; ++i) {
        const Mistake& mistake = mistakes.list[i];
        char text[kMistakeTextCapacity];
        message.cut_to(warnings.beginning);
        const bool of_the_tail =
            mistake.kind == MistakeKind::tail_larger || mistake.kind == MistakeKind::tail_across ||
            mistake.kind == MistakeKind::tail_overlap ||
            (mistake.kind == MistakeKind::no_lattice_solution && mistake.number == 1);
        const std::uint64_t line = !of_the_tail ? reader.station_lines[mistake.station_index]
                                   : own_tail   ? reader.tail_line
                                                : reader.wing_line;
        message.append_line(line)
            .append("warning: ")
            .append(text, format_mistake(mistake, reader.wings_read, text, true, results.canard))
            .hold(warnings.buffer);
    }
    if (warnings.follow_output) warnings.buffer.flush();
    return true;
}

bool warn_of_far_parts(const RunPlan& plan, const WingResults& results, Console& console,
                       Warnings& warnings) {
    const KeptPart* far[3];
    const int count = find_far_parts(plan, results, far);
    if (count == 0) return true;
    if (warnings.follow_output && !console.flush()) return false;
    const Source source{plan.masses_path != nullptr ? plan.masses_path : "-",
                        plan.masses_path != nullptr};
    for (int i = 0; i < count; ++i) {
        Message message;
        append_far_part(about(message, source), plan, *far[i], results.wing).hold(warnings.buffer);
    }
    if (warnings.follow_output) warnings.buffer.flush();
    return true;
}

// A refused line ends its source's reading: true where the source may hold more after it,
// rather than having ended inside the wing or being no wing file at all.
bool ends_before_the_end(const WingFileRefusal& refusal) {
    switch (refusal.kind) {
        case RefusalKind::no_wing:
        case RefusalKind::ended_inside_wing:
        case RefusalKind::tail_missing:
        case RefusalKind::utf16:
            return false;
        default:
            return true;
    }
}

// What a refusal leaves of its source, said after it: the wings reported before the line, and
// that nothing after it was read, so that no wing is dropped without a word.
Message& append_wings_before(Message& message, std::uint64_t wings) {
    if (wings == 0) {
        message.append("no wing was read");
    } else {
        message.append_number(wings).append(wings == 1 ? " wing was read" : " wings were read");
    }
    return message.append(" before that line, and nothing after it");
}

enum class SourceEnd {
    read,          // every wing of the source was reported
    rejected,      // a message has said what is wrong with it
    output_failed  // standard output failed: the run ends
};

// What the steps of a run of wing files share: the console and the room of the drawing, where
// trouble is told, the settings and the plan decided from them, the tail every wing without
// one gets, the warnings held, the caller's records, the reports so far and the drawing's
// outcome.
struct FileRun {
    Console& console;
    char* drawing;
    ByteSink& errors;
    const Settings& settings;
    const RunPlan& plan;
    const SharedTail& shared_tail;
    Warnings& warnings;
    RunRecords* records;
    Reports reports;
    int drawing_status = 0;
    TailOptionsUse tail_use{};
    TailsLeftOut tails_left_out{};
};

// A wing the reader could not give: the source could not be read, or holds a bad line.
SourceEnd refuse_reading(FileRun& run, const Source& source, WingRead read,
                         const WingFileRefusal& refusal) {
    Console& console = run.console;
    if (read == WingRead::failed) {
        if (console.trouble() == ConsoleTrouble::write_failed) return SourceEnd::output_failed;
        Message failure;
        if (source.named) {
            about(failure, source).append(std::strerror(console.trouble_errno()));
        } else {
            failure.append_trouble(console);
        }
        failure.send(run.errors);
        return SourceEnd::rejected;
    }
    if (run.records != nullptr && !run.records->wing_file) {
        run.records->wing_file = true;
        run.records->wing_file_refusal = refusal;
    }
    // Seen together, the reports before come before the refusal, as they were read.
    if (run.warnings.follow_output && !console.flush()) return SourceEnd::output_failed;
    Message message;
    append_refusal(about(message, source), refusal).send(run.errors);
    if (ends_before_the_end(refusal)) {
        Message rest;
        append_wings_before(about(rest, source), refusal.wing - 1).send(run.errors);
    }
    return SourceEnd::rejected;
}

// One wing read: computed, reported, warned of and drawn, as the plan asks. Returns how the
// source ends, or nothing if its next wing is to be read.
std::optional<SourceEnd> report_wing(FileRun& run, const Source& source, WingFileReader& reader,
                                     const WingAndTail& surfaces) {
    Console& console = run.console;
    const RunPlan& plan = run.plan;
    Reports& reports = run.reports;
    const Stations* tail = surfaces.has_tail ? &surfaces.tail : run.shared_tail.stations;
    // A tail line's own height is the tail's; a bare one takes the run's (--tail-height, or 0).
    const float own_height =
        surfaces.tail_height_given ? surfaces.tail_height : run.settings.tail_height;
    const float tail_height = surfaces.has_tail ? own_height : run.shared_tail.height;
    // A CSV table's columns are the options', the same for every wing whatever the files
    // hold: without the estimate asked for, it has none for a tail.
    const bool tail_left_out =
        plan.format == OutputFormat::csv && !plan.wanted.stability && tail != nullptr;
    if (tail_left_out) tail = nullptr;
    const WingResults results =
        results_of(surfaces.wing, tail, tail_height, plan.wanted, source.name, reader.wings_read,
                   &surfaces.wing_sections,
                   surfaces.has_tail ? &surfaces.tail_sections : run.shared_tail.sections);
    const bool canard = canard_refused(results);
    record_first_wing(results, !canard, run.records);
    const std::uint64_t number_in_run = reports.number_wing();
    // Headings are decided before the first report is written, from the shape of the input
    // rather than from what turns out to be readable: several FILEs, or more than a wing in
    // the first source.
    if (!reports.started() && (run.settings.file_count > 1 || more_follows(console, reader))) {
        if (plan.drawn || plan.one_avl) {
            // The drawing is of one wing, as is an AVL file without a number; the report of
            // this one still stands, and neither file is written.
            reports.report(results);
            if (!console.flush()) return SourceEnd::output_failed;
            for (const bool svg : {true, false}) {
                if (svg ? !plan.drawn : !plan.one_avl) continue;
                Message second_wing;
                about(second_wing, source)
                    .append_line(reader.line)
                    .append(svg ? "--svg draws one wing, and a second one begins here"
                            // Standard output is one stream: no number in a name splits it.
                            : run.settings.avl_to_output
                                ? "--avl=- holds one airplane, and a second wing begins here"
                                : "--avl=FILE holds one airplane, and a second wing begins "
                                  "here (a %d in FILE numbers each wing's file)");
                second_wing.send(run.errors);
            }
            run.drawing_status = 1;
            return SourceEnd::rejected;
        }
        reports.head_every_report();
    }
    Warnings& warnings = run.warnings;
    // A canard's tail counts: the options would have acted on it, had it been estimated.
    take_tail(run.tail_use, results.has_tail,
              surfaces.has_tail ? surfaces.tail_height_given : run.shared_tail.own_height);
    if (canard) {
        // Refused for this wing alone; the next ones are read and reported.
        Message message;
        about(message, source).append_line(surfaces.has_tail ? reader.tail_line : reader.wing_line);
        if (warnings.follow_output && !console.flush()) return SourceEnd::output_failed;
        append_canard(message).send(run.errors);
        reports.refuse_wing();
        return std::nullopt;
    }
    reports.report(results);
    if (tail_left_out && run.tails_left_out.count++ == 0) {
        run.tails_left_out.first = source;
        run.tails_left_out.first_line = reader.tail_line;
        run.tails_left_out.first_wing = reader.wings_read;
    }
    if (plan.format == OutputFormat::text && is_unstable(results) &&
        !warn(source, reader.wing_line, console, warnings,
              [](Message& message) { message.append(kUnstable); })) {
        return SourceEnd::output_failed;
    }
    if (plan.format == OutputFormat::text && is_range_unstable(results) &&
        !warn(source, reader.wing_line, console, warnings,
              [](Message& message) { message.append(kRangeUnstable); })) {
        return SourceEnd::output_failed;
    }
    if (plan.format == OutputFormat::text && is_outside_range(results) &&
        !warn(source, reader.wing_line, console, warnings,
              [&](Message& message) { append_outside_range(message, results); })) {
        return SourceEnd::output_failed;
    }
    if (plan.warnings &&
        ((surfaces.has_tail && run.shared_tail.stations != nullptr &&
          !warn_of_shared_tail_unused(source, reader, console, warnings)) ||
         (surfaces.has_tail &&
          !warn_of_canard_behind(source, reader, results, console, warnings)) ||
         !warn_of_overflow(source, reader, results, console, warnings) ||
         !warn_of_sections(source, reader, surfaces, console, warnings) ||
         !warn_of_mistakes(source, reader, surfaces.has_tail, results, console, warnings) ||
         !warn_of_far_parts(plan, results, console, warnings))) {
        return SourceEnd::output_failed;
    }
    if (console.trouble() == ConsoleTrouble::write_failed) return SourceEnd::output_failed;
    if (plan.drawn) {
        // The report first, so that a drawing into the file that is standard output follows
        // it.
        if (!console.flush()) return SourceEnd::output_failed;
        run.drawing_status =
            draw(results, run.drawing, console, run.errors, run.settings, run.records);
    }
    if (plan.avl) {
        if (!console.flush()) return SourceEnd::output_failed;
        // A failed file fails the run, and the next wing's file is still written.
        if (write_avl_export(results, number_in_run, run.errors, run.settings, &console) != 0) {
            run.drawing_status = 1;
        }
    }
    return std::nullopt;
}

// The folder a wing file's airfoil files are looked for in: the file's own ("." for one in
// the working folder, or for standard input).
void airfoil_folder_of(const char* path, bool named, char* folder, std::size_t capacity) {
    const std::size_t slash = named ? std::string_view(path).rfind('/') : std::string_view::npos;
    if (slash == std::string_view::npos || slash >= capacity) {
        std::memcpy(folder, ".", 2);
        return;
    }
    const std::size_t length = slash == 0 ? 1 : slash;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
}

// Reads every wing of the source now open on the console and reports each in turn.
SourceEnd report_source(FileRun& run, const Source& source) {
    WingFileReader reader;
    // The airfoil files a station names: beside the wing file, or below its folder; for
    // standard input, the working folder's.
    char folder[4096];
    airfoil_folder_of(source.name, source.named && std::strcmp(source.name, "-") != 0, folder,
                      sizeof folder);
    const AirfoilFolders airfoils = {folder, run.settings.airfoils_path};
    reader.airfoils = run.settings.airfoil_files ? &airfoils : nullptr;
    // One for every wing of the source, rather than two tables cleared for each.
    WingAndTail surfaces;
    for (;;) {
        WingFileRefusal refusal;
        const WingRead read = read_wing(run.console, reader, surfaces, refusal);
        if (read == WingRead::no_more_wings) return SourceEnd::read;
        if (read != WingRead::wing) return refuse_reading(run, source, read, refusal);
        if (const auto end = report_wing(run, source, reader, surfaces)) return *end;
    }
}

// Every source in turn; a source that cannot be read or holds a bad line is told and the
// next one read, and the run then ends with status 1.
int run_wing_files(Console& console, char* drawing, ByteSink& errors, const Settings& settings,
                   const RunPlan& plan, const SharedTail& shared_tail, Warnings& warnings,
                   RunRecords* records) {
    FileRun run{console,  drawing, errors,
                settings, plan,    shared_tail,
                warnings, records, Reports(console, plan)};
    const int sources = settings.file_count > 0 ? settings.file_count : 1;
    bool all_read = true;
    for (int i = 0; i < sources; ++i) {
        const bool named = settings.file_count > 0;
        const Source source{named ? settings.files[i] : "-", named};
        const bool standard_input = std::strcmp(source.name, "-") == 0 || !named;
        int fd = STDIN_FILENO;
        if (!standard_input) {
            fd = ::open(source.name, O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                const int error = errno;
                if (warnings.follow_output && !console.flush()) {
                    return fail_on_trouble(console, errors);
                }
                errno = error;
                Message message;
                about(message, source).append(std::strerror(errno)).send(errors);
                all_read = false;
                continue;
            }
            console.open_input(descriptor_source(fd));
        } else if (named) {
            console.open_input(descriptor_source(STDIN_FILENO));
        }
        const SourceEnd end = report_source(run, source);
        if (!standard_input) ::close(fd);
        if (end == SourceEnd::output_failed) return fail_on_trouble(console, errors);
        if (end == SourceEnd::rejected) all_read = false;
    }
    if (!console.flush()) return fail_on_trouble(console, errors);
    // What is said once for the whole run, after every wing's own warnings; the tail options
    // only where every wing of every source was read, as one left unread might have used them.
    if (plan.warnings) {
        if (!warn_of_tails_left_out(run.tails_left_out, console, warnings)) {
            return fail_on_trouble(console, errors);
        }
        Message unused[2];
        const int count = all_read ? unused_tail_options(settings, run.tail_use, unused) : 0;
        for (int i = 0; i < count; ++i) unused[i].hold(warnings.buffer);
    }
    return all_read && run.drawing_status == 0 && !run.reports.refused() ? 0 : 1;
}

// The tail that --tail names, from a wing file of one surface, perhaps after a tail line that
// gives its height: read with its own console, tail_console, so that the run's stays as it was
// opened. A height on that line replaces the one height holds, and own_height_given says so; a
// bare line or none leaves it. Its stations' twist and airfoils go to sections, its airfoil
// files looked for beside it, then in airfoils_path.
bool read_tail_file(const char* path, Console& tail_console, Stations& tail, Sections& sections,
                    float& height, bool& own_height_given, const char* airfoils_path,
                    ByteSink& errors) {
    const Source source{path, true};
    // "-" is standard input, as for the wing FILEs; the options have kept the wings off it.
    const bool standard_input = std::strcmp(path, "-") == 0;
    const int fd = standard_input ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    Message message;
    if (fd < 0) {
        about(message, source).append(std::strerror(errno)).send(errors);
        return false;
    }
    tail_console.open(descriptor_source(fd), ByteSink{});
    WingFileReader reader;
    char folder[4096];
    airfoil_folder_of(path, !standard_input, folder, sizeof folder);
    const AirfoilFolders airfoils = {folder, airfoils_path};
    reader.airfoils = &airfoils;
    WingAndTail surfaces;
    WingFileRefusal refusal;
    bool height_given = false;
    float own_height = 0;
    WingRead read = read_tail_file_line(tail_console, reader, own_height, height_given, refusal);
    if (read == WingRead::wing) read = read_wing(tail_console, reader, surfaces, refusal);
    bool taken = false;
    if (read == WingRead::failed) {
        about(message, source).append(std::strerror(tail_console.trouble_errno()));
    } else if (read == WingRead::rejected) {
        append_refusal(about(message, source), refusal);
    } else if (surfaces.has_tail || more_follows(tail_console, reader)) {
        about(message, source)
            .append_line(surfaces.has_tail ? reader.tail_line : reader.line)
            .append("a tail's file holds one surface, and a second begins here");
    } else {
        tail = surfaces.wing;
        sections = surfaces.wing_sections;
        if (height_given) height = own_height;
        own_height_given = height_given;
        taken = true;
    }
    if (!standard_input) ::close(fd);
    if (!taken) message.send(errors);
    return taken;
}

// The masses of --masses, from their own file or from the settings' memory, read with the
// tail's console (done with the tail by then), so that the run's stays as it was opened;
// false once errors has said why they cannot be used (and the records hold the refusal of a
// bad line).
bool read_masses_file(const Settings& settings, Console& masses_console, MassReading& masses,
                      ByteSink& errors, RunRecords* records) {
    const char* path = settings.masses_path;
    const bool in_memory = settings.masses_text != nullptr;
    const Source source{in_memory ? "-" : path, !in_memory};
    const bool standard_input = !in_memory && std::strcmp(path, "-") == 0;
    const int fd = in_memory || standard_input ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    Message message;
    if (fd < 0) {
        about(message, source).append(std::strerror(errno)).send(errors);
        return false;
    }
    MemoryText text{settings.masses_text, settings.masses_length};
    masses_console.open(in_memory ? memory_source(text) : descriptor_source(fd), ByteSink{});
    MassFileRefusal refusal;
    const MassRead read = read_masses(masses_console, masses, refusal);
    if (read == MassRead::rejected && records != nullptr) {
        records->masses = true;
        records->masses_refusal = refusal;
    }
    if (read == MassRead::failed) {
        about(message, source).append(std::strerror(masses_console.trouble_errno()));
    } else if (read == MassRead::rejected) {
        append_mass_refusal(about(message, source), refusal);
    }
    if (!in_memory && !standard_input) ::close(fd);
    if (read != MassRead::read) message.send(errors);
    return read == MassRead::read;
}

// The help or the version, written through the console on out.
int print_text(const char* text, Console& console, ByteSink out, ByteSink errors) {
    MemoryText nothing{"", 0};
    console.open(memory_source(nothing), out);
    console.write(text, std::strlen(text));
    if (console.flush()) return 0;
    Message().append_trouble(console).send(errors);
    return 1;
}

}  // namespace

RunPlan plan_run(const Settings& settings) {
    RunPlan plan;
    plan.format = settings.format;
    plan.details = settings.details;
    plan.panels = settings.panels;
    plan.drawn = is_drawn(settings);
    plan.report = !output_takes_report_place(settings);
    plan.avl = settings.avl_path != nullptr;
    plan.one_avl = exports_one_avl_file(settings);
    plan.warnings = settings.warnings;
    // What the outputs show: the text report its details only when asked, the drawing and
    // the formats for programs all of them; the panels where they are printed or recorded
    // (JSON carries them when they are there); the mistakes where they are told or drawn.
    ResultsWanted& wanted = plan.wanted;
    wanted.measures = plan.details || plan.drawn || plan.avl || plan.format != OutputFormat::text;
    if (settings.balance) wanted.balance_percent = settings.balance_percent;
    wanted.panels = plan.panels || settings.panels_recorded;
    wanted.stability = settings.neutral_point;
    if (settings.static_margin) wanted.static_margin = settings.static_margin_percent;
    if (settings.static_margin && settings.static_margin_range) {
        wanted.static_margin_second = settings.static_margin_second_percent;
    }
    wanted.tail_efficiency = settings.tail_efficiency;
    wanted.method = settings.method;
    wanted.lattice_density = settings.lattice_density;
    if (settings.trim_lift) wanted.trim_lift = settings.trim_lift_coefficient;
    wanted.symmetry_plane = settings.symmetry_plane;
    wanted.x_frame = settings.x_frame;
    wanted.mistakes = plan.warnings || plan.drawn;
    if (settings.masses_path != nullptr || settings.masses_text != nullptr) {
        if (settings.masses_text == nullptr) plan.masses_path = settings.masses_path;
        wanted.ballast_at = settings.ballast_at;
        wanted.ballast_count = settings.ballast_count;
    }
    return plan;
}

int run_planform(Console& console, RunRoom& room, ByteSink errors, const Settings& settings,
                 RunRecords* refused) {
    if (refused != nullptr) *refused = RunRecords{};
    RunPlan plan = plan_run(settings);
    Stations shared_stations;
    SharedTail tail;
    tail.height = settings.tail_height;
    if (settings.tail_path != nullptr) {
        if (!read_tail_file(settings.tail_path, room.tail_console, shared_stations,
                            room.tail_sections, tail.height, tail.own_height,
                            settings.airfoils_path, errors)) {
            return 1;
        }
        tail.stations = &shared_stations;
        tail.sections = &room.tail_sections;
    }
    MassReading masses;
    if (settings.masses_path != nullptr || settings.masses_text != nullptr) {
        if (!read_masses_file(settings, room.tail_console, masses, errors, refused)) return 1;
        plan.masses = &masses;
        plan.wanted.masses = &masses.totals;
    }
    if (!settings.quiet) return run_dialogue(console, room, errors, settings, plan, tail, refused);
    // Errors are written at once, after the warnings held before them; whatever warnings are
    // still held when the run ends, on any path, are written then.
    Warnings warnings{room.warnings};
    warnings.buffer.open(errors);
    warnings.follow_output = seen_together(console.output_fd(), errors.fd);
    console.before_waiting(WarningBuffer::flush_held, &warnings.buffer);
    ByteSink errors_at_once = warnings.buffer.immediate();
    const int status = run_wing_files(console, room.drawing, errors_at_once, settings, plan, tail,
                                      warnings, refused);
    console.before_waiting(nullptr, nullptr);
    warnings.buffer.flush();
    return status;
}

int answer_options(const OptionsRead& read, Console& console, ByteSink out, ByteSink errors) {
    switch (read.ask) {
        case OptionsAsk::run:
            break;
        case OptionsAsk::help:
            return print_text(help_text(), console, out, errors);
        case OptionsAsk::version:
            return print_text(version_text(), console, out, errors);
        case OptionsAsk::usage_error: {
            Message message;
            append_option_refusal(message, read.refusal).send(errors);
            constexpr char kTry[] = "Try 'planform --help' for more information.\n";
            send_text(errors, kTry, sizeof kTry - 1);
            return 2;
        }
    }
    return 0;
}

}  // namespace planform
