#include "output/csv_json.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "geometry/airfoil.hpp"
#include "geometry/stations.hpp"
#include "io/hex_escape.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

void write_text(Console& console, const char* text) {
    console.write(text, std::strlen(text));
}

// The centre of gravity now's own cells after the table's: the unit, then the ballast at
// each place, each with its comma.
constexpr std::size_t kBallastCellsCapacity =
    1 + kMaxMassUnit + kMaxBallastPlaces * (1 + kShortestTextCapacity);
constexpr std::size_t kBallastHeaderCapacity =
    sizeof ",mass_unit" + kMaxBallastPlaces * sizeof ",ballast_mass_16";

// A line's numbers: the wing's and the panels' counts, and every quantity with its comma.
constexpr std::size_t kNumbersCapacity =
    2 * 21 + std::size(kReportedQuantities) * (1 + kShortestTextCapacity) + kBallastCellsCapacity +
    1;

// JSON has no NaN nor infinity: a value that is not finite is null.
std::size_t put_json_value(char* out, float value) {
    if (std::isfinite(value)) return format_shortest(value, out);
    return put_text(out, "null");
}

// A JSON line after its source: the names of the counts and the stations, the counts, each
// station's brackets, commas and three values, and each quantity with its quoted key.
constexpr std::size_t longest_key() {
    std::size_t longest = 0;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        longest = std::max(longest, std::char_traits<char>::length(quantity.key));
    }
    return longest;
}
// Each quantity's member name as a JSON line writes it, ',"key":', made once when the program
// is built rather than pieced together for every wing.
struct JsonName {
    char text[4 + longest_key()];
    std::size_t length;
};
constexpr auto kJsonNames = [] {
    std::array<JsonName, std::size(kReportedQuantities)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        JsonName& name = names[i];
        name.length = 0;
        name.text[name.length++] = ',';
        name.text[name.length++] = '"';
        for (const char* key = kReportedQuantities[i].key; *key != '\0'; ++key) {
            name.text[name.length++] = *key;
        }
        name.text[name.length++] = '"';
        name.text[name.length++] = ':';
    }
    return names;
}();

// The unit and the ballast's places: ',"mass_unit":"g","ballast":[' and '{"x":X,"mass":M},' each.
constexpr std::size_t kJsonBallastCapacity =
    sizeof ",\"mass_unit\":\"\",\"ballast\":[]" + kMaxMassUnit +
    kMaxBallastPlaces * (sizeof "{\"x\":,\"mass\":}," + 2 * kShortestTextCapacity);

constexpr std::size_t kJsonCapacity =
    sizeof ",\"wing\":,\"panels\":,\"stations\":[],\"tail_stations\":[],\"tail\":{}}\n" + 2 * 20 +
    2 * MAX_STATIONS * (5 + 3 * kShortestTextCapacity) +
    std::size(kReportedQuantities) * (4 + longest_key() + kShortestTextCapacity) +
    kJsonBallastCapacity;

// The header: the first three columns, then each quantity's key after its comma.
constexpr std::size_t kHeaderCapacity = sizeof "source,wing,panels\n" +
                                        std::size(kReportedQuantities) * (1 + longest_key()) +
                                        kBallastHeaderCapacity;

// A panel's measures after its number, each with its comma (CSV) or its quoted key (JSON).
constexpr std::size_t longest_panel_key() {
    std::size_t longest = 0;
    for (const PanelQuantity& quantity : kPanelQuantities) {
        longest = std::max(longest, std::char_traits<char>::length(quantity.key));
    }
    return longest;
}
// A CSV panel row also holds its wing's quantities beyond the panels, as the options ask.
constexpr std::size_t kPanelCapacity =
    sizeof "{\"panel\":},wing," + 20 +
    std::size(kPanelQuantities) * (4 + longest_panel_key() + kShortestTextCapacity) +
    std::size(kReportedQuantities) * (1 + kShortestTextCapacity);
constexpr std::size_t kPanelHeaderCapacity =
    sizeof "source,wing,surface,panel\n" + std::size(kPanelQuantities) * (1 + longest_panel_key()) +
    std::size(kReportedQuantities) * (1 + longest_key());

// A quantity of the wing that a panel row carries too: what the options add beyond the
// wing's own shape, which the rows of its panels break down.
bool is_on_panel_rows(const ReportedQuantity& quantity) {
    return quantity.group != ReportGroup::results && quantity.group != ReportGroup::details;
}

// [[y, x_le, x_te], ...], each value as stored.
std::size_t put_json_stations(char* out, const Stations& stations) {
    std::size_t length = 0;
    out[length++] = '[';
    for (std::int32_t i = 0; i < stations.count; ++i) {
        if (i > 0) out[length++] = ',';
        out[length++] = '[';
        length += put_json_value(out + length, stations.y[i]);
        out[length++] = ',';
        length += put_json_value(out + length, stations.x_le[i]);
        out[length++] = ',';
        length += put_json_value(out + length, stations.x_te[i]);
        out[length++] = ']';
    }
    out[length++] = ']';
    return length;
}

void write_csv_field(Console& console, const char* text) {
    if (std::strpbrk(text, ",\"\r\n") == nullptr) {
        write_text(console, text);
        return;
    }
    console.write("\"");
    for (const char* quote; (quote = std::strchr(text, '"')) != nullptr; text = quote + 1) {
        console.write(text, static_cast<std::size_t>(quote - text) + 1);
        console.write("\"");
    }
    write_text(console, text);
    console.write("\"");
}

// Length of the well-formed UTF-8 sequence at text (0 if there is none): no overlong forms,
// no surrogates, nothing above U+10FFFF.
std::size_t utf8_sequence_length(const unsigned char* text) {
    const unsigned char lead = text[0];
    auto continues = [&](int i) { return (text[i] & 0xc0) == 0x80; };
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return continues(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
        return text[1] >= low && text[1] <= high && continues(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
        return text[1] >= low && text[1] <= high && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

void write_json_string(Console& console, const char* text) {
    console.write("\"");
    // The string ends at its NUL, and every byte a sequence looks at before deciding it is
    // whole is a continuation byte, never that NUL, so no look goes past the end. Bytes that
    // need nothing done are written a run at a time: a wing file's name, once per wing.
    const auto* next = reinterpret_cast<const unsigned char*>(text);
    const auto* run = next;
    auto write_run = [&] {
        console.write(reinterpret_cast<const char*>(run), static_cast<std::size_t>(next - run));
    };
    while (*next != 0) {
        const unsigned char byte = *next;
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            ++next;
            continue;
        }
        if (const std::size_t length = byte >= 0x80 ? utf8_sequence_length(next) : 0; length > 0) {
            next += length;
            continue;
        }
        write_run();
        if (byte == '"' || byte == '\\') {
            const char escaped[] = {'\\', static_cast<char>(byte)};
            console.write(escaped, 2);
        } else if (byte < 0x20) {
            char escaped[] = {'\\', 'u', '0', '0', 0, 0};
            put_hex_byte(byte, escaped + 4);
            console.write(escaped, sizeof escaped);
        } else {
            console.write("\xef\xbf\xbd");  // U+FFFD for each byte that begins no character
        }
        run = ++next;
    }
    write_run();
    console.write("\"");
}

}  // namespace

CsvTable::CsvTable(const WingResults& first) {
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (is_reported(quantity, first))
            column_[columns_++] = {&quantity, is_of_a_tail(quantity.group)};
    }
    surface_ = first.stability;
    balance_now_ = first.balance_now;
    ballast_columns_ = first.balance_now ? first.now.place_count : 0;
}

namespace {

// ",mass_unit,ballast_mass_1,...".
std::size_t put_ballast_header(char* out, int places) {
    std::size_t length = put_text(out, ",mass_unit");
    for (int k = 1; k <= places; ++k) {
        length += put_text(out + length, ",ballast_mass_");
        length += put_count(out + length, static_cast<std::uint64_t>(k));
    }
    return length;
}

// The unit (letters alone: never quoted), then the ballast at each place, an empty cell where
// the place cannot serve.
std::size_t put_ballast_cells(char* out, const BalanceNow& now, int places) {
    std::size_t length = 0;
    out[length++] = ',';
    length += put_text(out + length, now.unit);
    for (int k = 0; k < places; ++k) {
        out[length++] = ',';
        if (k < now.place_count && std::isfinite(now.places[k].mass)) {
            length += format_shortest(now.places[k].mass, out + length);
        }
    }
    return length;
}

}  // namespace

void CsvTable::write_header(Console& console) const {
    char header[kHeaderCapacity];
    std::size_t length = put_text(header, "source,wing,panels");
    for (std::size_t k = 0; k < columns_; ++k) {
        header[length++] = ',';
        length += put_text(header + length, column_[k].quantity->key);
    }
    if (balance_now_) length += put_ballast_header(header + length, ballast_columns_);
    header[length++] = '\n';
    console.write(header, length);
}

void CsvTable::write_panel_header(Console& console) const {
    char header[kPanelHeaderCapacity];
    std::size_t length =
        put_text(header, surface_ ? "source,wing,surface,panel" : "source,wing,panel");
    for (const PanelQuantity& quantity : kPanelQuantities) {
        header[length++] = ',';
        length += put_text(header + length, quantity.key);
    }
    for (std::size_t k = 0; k < columns_; ++k) {
        if (!is_on_panel_rows(*column_[k].quantity)) continue;
        header[length++] = ',';
        length += put_text(header + length, column_[k].quantity->key);
    }
    header[length++] = '\n';
    console.write(header, length);
}

void CsvTable::write_panel_lines(const WingResults& results, Console& console) const {
    // The surface is named in a run that estimates the tails, whether this wing has one or not.
    write_surface_lines(results, surface_ ? "wing" : nullptr, results.stations.count - 1,
                        results.panel, console);
    if (results.has_tail) {
        write_surface_lines(results, "tail", results.tail.count - 1, results.tail_panel, console);
    }
}

void CsvTable::write_surface_lines(const WingResults& results, const char* surface, int panels,
                                   const PanelMeasures* measures, Console& console) const {
    for (int k = 1; k <= panels; ++k) {
        write_csv_field(console, results.source);
        char line[kPanelCapacity];
        std::size_t length = 0;
        line[length++] = ',';
        length += put_count(line + length, results.wing);
        if (surface != nullptr) {
            line[length++] = ',';
            length += put_text(line + length, surface);
        }
        line[length++] = ',';
        length += put_count(line + length, static_cast<std::uint64_t>(k));
        for (const PanelQuantity& quantity : kPanelQuantities) {
            line[length++] = ',';
            length +=
                format_shortest(shown_value(quantity, measures[k - 1], results), line + length);
        }
        // The first wing's columns, a cell each as the wing's own row has it.
        for (std::size_t c = 0; c < columns_; ++c) {
            const Column& column = column_[c];
            if (!is_on_panel_rows(*column.quantity)) continue;
            line[length++] = ',';
            if (column.of_a_tail && !results.has_tail) continue;
            length += format_shortest(shown_value(*column.quantity, results), line + length);
        }
        line[length++] = '\n';
        console.write(line, length);
    }
}

void CsvTable::write_line(const WingResults& results, Console& console) {
    // A source's name is looked at once, at its first wing: the sources of a run are its
    // arguments, each at an address of its own for the whole run.
    if (results.source != source_) {
        source_ = results.source;
        source_length_ = std::strlen(source_);
        source_quoted_ = std::strpbrk(source_, ",\"\r\n") != nullptr;
    }
    if (source_quoted_) {
        write_csv_field(console, source_);
    } else {
        console.write(source_, source_length_);
    }
    // The rest of the line is gathered first and written at once: a study of a million
    // wings spends much of its time here.
    char line[kNumbersCapacity];
    std::size_t length = 0;
    line[length++] = ',';
    length += put_count(line + length, results.wing);
    line[length++] = ',';
    length += put_count(line + length, static_cast<std::uint64_t>(results.stations.count - 1));
    for (std::size_t k = 0; k < columns_; ++k) {
        const Column& column = column_[k];
        line[length++] = ',';
        if (column.of_a_tail && !results.has_tail) continue;
        length += format_shortest(shown_value(*column.quantity, results), line + length);
    }
    if (balance_now_) length += put_ballast_cells(line + length, results.now, ballast_columns_);
    line[length++] = '\n';
    console.write(line, length);
}

namespace {

// [{"panel":1,...}, ...]
void write_json_panels(const WingResults& results, const PanelMeasures* measures, int panels,
                       Console& console) {
    console.write("[");
    for (int k = 1; k <= panels; ++k) {
        char panel[kPanelCapacity];
        std::size_t at = put_text(panel, k == 1 ? "{\"panel\":" : ",{\"panel\":");
        at += put_count(panel + at, static_cast<std::uint64_t>(k));
        for (const PanelQuantity& quantity : kPanelQuantities) {
            panel[at++] = ',';
            panel[at++] = '"';
            at += put_text(panel + at, quantity.key);
            panel[at++] = '"';
            panel[at++] = ':';
            at += put_json_value(panel + at, shown_value(quantity, measures[k - 1], results));
        }
        panel[at++] = '}';
        console.write(panel, at);
    }
    console.write("]");
}

// True if a station of the wing or its tail names an airfoil.
bool has_airfoils(const WingResults& results) {
    return !for_each_airfoil(results, [](bool, int, const Section&) { return false; });
}

// ,"airfoils":[{"surface":"wing","station":1,"airfoil":"naca2412","zero_lift_angle":...,
// "moment":...},...]: each airfoil a station names and its thin-airfoil figures.
void write_json_airfoils(const WingResults& results, Console& console) {
    console.write(",\"airfoils\":[");
    bool first = true;
    for_each_airfoil(results, [&](bool tail, int i, const Section& section) {
        char text[160];
        std::size_t at = put_text(text, first ? "{\"surface\":" : ",{\"surface\":");
        at += put_text(text + at, tail ? "\"tail\",\"station\":" : "\"wing\",\"station\":");
        at += put_count(text + at, static_cast<std::uint64_t>(i + 1));
        at += put_text(text + at, ",\"airfoil\":");
        console.write(text, at);
        char name[kAirfoilNameCapacity + 1];
        std::memcpy(name, section.name, section.name_length);
        name[section.name_length] = '\0';
        write_json_string(console, name);
        const SectionFigures f = thin_airfoil_figures(section);
        at = put_text(text, ",\"zero_lift_angle\":");
        at +=
            put_json_value(text + at, without_negative_zero(static_cast<float>(f.zero_lift_angle)));
        at += put_text(text + at, ",\"moment\":");
        at += put_json_value(text + at, without_negative_zero(static_cast<float>(f.moment)));
        text[at++] = '}';
        console.write(text, at);
        first = false;
        return true;
    });
    console.write("]");
}

}  // namespace

void write_json_line(const WingResults& results, Console& console) {
    console.write("{\"source\":");
    write_json_string(console, results.source);
    // The rest is gathered first and written at once, as a CSV line is.
    char line[kJsonCapacity];
    std::size_t length = put_text(line, ",\"wing\":");
    length += put_count(line + length, results.wing);
    length += put_text(line + length, ",\"panels\":");
    length += put_count(line + length, static_cast<std::uint64_t>(results.stations.count - 1));
    length += put_text(line + length, ",\"stations\":");
    length += put_json_stations(line + length, results.stations);
    if (results.has_tail) {
        length += put_text(line + length, ",\"tail_stations\":");
        length += put_json_stations(line + length, results.tail);
    }
    for (std::size_t i = 0; i < std::size(kReportedQuantities); ++i) {
        if (!is_reported(kReportedQuantities[i], results)) continue;
        std::memcpy(line + length, kJsonNames[i].text, kJsonNames[i].length);
        length += kJsonNames[i].length;
        length += put_json_value(line + length, shown_value(kReportedQuantities[i], results));
    }
    if (results.has_tail) {
        // The tail's own measures, {"area":...,"span":...}, each name without its comma for
        // the first.
        length += put_text(line + length, ",\"tail\":{");
        bool first = true;
        for (std::size_t i = 0; i < std::size(kReportedQuantities); ++i) {
            if (kReportedQuantities[i].group != ReportGroup::tail_details) continue;
            const std::size_t skip = first ? 1 : 0;
            std::memcpy(line + length, kJsonNames[i].text + skip, kJsonNames[i].length - skip);
            length += kJsonNames[i].length - skip;
            length += put_json_value(line + length, shown_value(kReportedQuantities[i], results));
            first = false;
        }
        line[length++] = '}';
    }
    if (has_airfoils(results)) {
        console.write(line, length);
        length = 0;
        write_json_airfoils(results, console);
    }
    if (results.balance_now) {
        // The unit as given (letters alone: nothing to escape), or null; then each place in
        // the order given, its mass null where it cannot serve.
        const BalanceNow& now = results.now;
        if (now.unit[0] == '\0') {
            length += put_text(line + length, ",\"mass_unit\":null");
        } else {
            length += put_text(line + length, ",\"mass_unit\":\"");
            length += put_text(line + length, now.unit);
            line[length++] = '"';
        }
        length += put_text(line + length, ",\"ballast\":[");
        for (int k = 0; k < now.place_count; ++k) {
            length += put_text(line + length, k == 0 ? "{\"x\":" : ",{\"x\":");
            length += put_json_value(line + length, now.places[k].x);
            length += put_text(line + length, ",\"mass\":");
            length += put_json_value(line + length, now.places[k].mass);
            line[length++] = '}';
        }
        line[length++] = ']';
    }
    if (!results.panels) {
        length += put_text(line + length, "}\n");
        console.write(line, length);
        return;
    }
    length += put_text(line + length, ",\"panel_measures\":");
    console.write(line, length);
    write_json_panels(results, results.panel, results.stations.count - 1, console);
    if (results.has_tail) {
        console.write(",\"tail_panel_measures\":");
        write_json_panels(results, results.tail_panel, results.tail.count - 1, console);
    }
    console.write("}\n");
}

}  // namespace planform
