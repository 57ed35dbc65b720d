#include "output/text_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "geometry/airfoil.hpp"
#include "numbers/fixed_format.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"
#include "numbers/surface_words.hpp"

namespace planform {

namespace {

// The lines of one group, each ended; the first after the lead-in.
void print_group(const WingResults& results, ReportGroup group, const char* lead_in,
                 Console& console) {
    // A group's rows stand together in the table: the search ends after them.
    bool in_group = false;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.group != group) {
            if (in_group) break;
            continue;
        }
        in_group = true;
        if (quantity.label == nullptr) continue;
        console.write(lead_in, std::strlen(lead_in));
        lead_in = "";
        char line[kReportLineCapacity];
        console.write(line, format_report_line(quantity, results, line));
        console.write("\n");
    }
}

// The longest line the table can give: its longest label, with the percentage and the
// tail where there are, and the longest value.
constexpr std::size_t longest_report_line() {
    std::size_t longest = 0;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label == nullptr) continue;
        std::size_t length = std::char_traits<char>::length(quantity.label) + kFixedTextCapacity +
                             kCanardGrowth * count_tail_words(quantity.label);
        if (quantity.label_tail != nullptr) {
            length += kShortestTextCapacity + std::char_traits<char>::length(quantity.label_tail) +
                      kCanardGrowth * count_tail_words(quantity.label_tail);
        }
        if (quantity.unit != nullptr) length += std::char_traits<char>::length(quantity.unit);
        // A line in its own words has an empty label (its function's address is no constant
        // where the sanitizers instrument it).
        if (quantity.label[0] == '\0') length = kQuantityTextCapacity;
        if (length > longest) longest = length;
    }
    return longest;
}
static_assert(kReportLineCapacity >= longest_report_line());

constexpr bool opens_with_the_four_results() {
    for (std::size_t i = 0; i < 4; ++i) {
        if (kReportedQuantities[i].group != ReportGroup::results) return false;
    }
    return kReportedQuantities[4].group != ReportGroup::results;
}
static_assert(opens_with_the_four_results());

}  // namespace

std::size_t format_report_line(const ReportedQuantity& quantity, const WingResults& results,
                               char* out, bool origin_said) {
    if (quantity.text != nullptr) return quantity.text(results, out);
    std::size_t length = put_surface_text(out, quantity.label, results.canard);
    if (quantity.label_tail != nullptr) {
        length += format_percentage(quantity.percent(results), out + length);
        length += put_surface_text(out + length, quantity.label_tail, results.canard);
    }
    length += format_fixed(shown_value(quantity, results), out + length);
    if (quantity.unit != nullptr) length += put_text(out + length, quantity.unit);
    // The four results' center keeps its line as it has always been, in the frame it has
    // always had; every other X says where it is measured from.
    const bool says_origin =
        quantity.x_position && origin_said &&
        (quantity.group != ReportGroup::results || results.x_frame == XFrame::typed);
    if (says_origin) length += put_text(out + length, x_origin_words(results));
    return length;
}

namespace {

// A cell of a panels' table: the panel's number, or one of its measures.
std::size_t format_cell(const WingResults& results, const PanelMeasures* measures, int panel,
                        std::size_t column, char* out) {
    if (column == 0) return put_count(out, static_cast<std::uint64_t>(panel));
    return format_fixed(shown_value(kPanelQuantities[column - 1], measures[panel - 1], results),
                        out);
}

void print_panel_table(const WingResults& results, const PanelMeasures* measures, int count,
                       Console& console) {
    constexpr std::size_t kColumns = kPanelColumns;
    constexpr std::size_t kGap = 2;
    // Never more than the table holds, which the compiler cannot see of a count alone.
    const int panels = std::clamp(count, 0, MAX_STATIONS - 1);
    // Every cell's text first, so each column can be as wide as its widest.
    char cells[MAX_STATIONS - 1][kColumns][kFixedTextCapacity];
    std::size_t lengths[MAX_STATIONS - 1][kColumns];
    std::size_t widths[kColumns];
    widths[0] = std::char_traits<char>::length("panel");
    for (std::size_t c = 1; c < kColumns; ++c) {
        widths[c] = std::char_traits<char>::length(kPanelQuantities[c - 1].head);
    }
    for (int k = 0; k < panels; ++k) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            lengths[k][c] = format_cell(results, measures, k + 1, c, cells[k][c]);
        }
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], lengths[k][c]);
    }
    char line[kColumns * (kGap + kFixedTextCapacity) + 1];
    auto put_cell = [&](std::size_t& at, std::size_t c, const char* text, std::size_t length) {
        const std::size_t pad = (c > 0 ? kGap : 0) + widths[c] - length;
        std::memset(line + at, ' ', pad);
        std::memcpy(line + at + pad, text, length);
        at += pad + length;
    };
    std::size_t at = 0;
    put_cell(at, 0, "panel", 5);
    for (std::size_t c = 1; c < kColumns; ++c) {
        const char* head = kPanelQuantities[c - 1].head;
        put_cell(at, c, head, std::strlen(head));
    }
    line[at++] = '\n';
    console.write(line, at);
    for (int k = 0; k < panels; ++k) {
        at = 0;
        for (std::size_t c = 0; c < kColumns; ++c) put_cell(at, c, cells[k][c], lengths[k][c]);
        line[at++] = '\n';
        console.write(line, at);
    }
}

}  // namespace

const char* panel_column_head(std::size_t column) {
    return column == 0 ? "panel" : kPanelQuantities[column - 1].head;
}

std::size_t format_panel_cell(const WingResults& results, int panel, std::size_t column, char* out,
                              bool of_tail) {
    return format_cell(results, of_tail ? results.tail_panel : results.panel, panel, column, out);
}

void print_panels(const WingResults& results, Console& console) {
    print_panel_table(results, results.panel, results.stations.count - 1, console);
    if (!results.has_tail) return;
    if (results.canard) {
        console.write("canard\n");
    } else {
        console.write("tail\n");
    }
    print_panel_table(results, results.tail_panel, results.tail.count - 1, console);
}

void print_results(float area, float center, float aero_chord, float mean_chord, Console& console,
                   bool quiet) {
    // The table's first four rows are the four results, in the report's order, which is the
    // order of these parameters.
    const float values[] = {area, center, aero_chord, mean_chord};
    if (!quiet) console.write("\n\n");
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const char* label = kReportedQuantities[i].label;
        console.write(label, std::strlen(label));
        char digits[kFixedTextCapacity];
        console.write(digits, format_fixed(values[i], digits));
        console.write("\n");
    }
}

namespace {

// With the details, each airfoil a station names and its thin-airfoil figures, to hold against
// the airfoil's catalogue: "The airfoil of station 1, naca2412, has a zero-lift angle of
// -2.076... degrees and a quarter-chord moment of -0.053...".
void print_airfoils(const WingResults& results, Console& console) {
    for_each_airfoil(results, [&](bool tail, int i, const Section& section) {
        const SectionFigures f = thin_airfoil_figures(section);
        char line[kReportLineCapacity + kAirfoilNameCapacity];
        std::size_t length = put_text(line, "The airfoil of station ");
        length += put_count(line + length, static_cast<std::uint64_t>(i + 1));
        if (tail) length += put_surface_text(line + length, " of the tail", results.canard);
        length += put_text(line + length, ", ");
        std::memcpy(line + length, section.name, section.name_length);
        length += section.name_length;
        length += put_text(line + length, ", has a zero-lift angle of ");
        length += format_fixed(without_negative_zero(static_cast<float>(f.zero_lift_angle)),
                               line + length);
        length += put_text(line + length, " degrees and a quarter-chord moment of ");
        length += format_fixed(without_negative_zero(static_cast<float>(f.moment)), line + length);
        line[length++] = '\n';
        console.write(line, length);
        return true;
    });
}

}  // namespace

void print_four_results(const WingResults& results, Console& console, bool quiet) {
    if (results.x_frame == XFrame::first_station) {
        print_results(results.wing_area, results.mean_aero_center, results.mean_aero_chord,
                      results.mean_chord, console, quiet);
        return;
    }
    if (!quiet) console.write("\n\n");
    for (std::size_t i = 0; i < 4; ++i) {
        char line[kReportLineCapacity];
        console.write(line, format_report_line(kReportedQuantities[i], results, line));
        console.write("\n");
    }
}

void print_option_lines(const WingResults& results, bool details, Console& console) {
    if (details) print_group(results, ReportGroup::details, "", console);
    if (details) print_airfoils(results, console);
    if (!results.balance && !results.stability) return;
    // The balance, then the estimate, in the table's order, as each applies to this wing.
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.group == ReportGroup::results || quantity.group == ReportGroup::details ||
            (quantity.group == ReportGroup::tail_details && !details) ||
            (quantity.group == ReportGroup::lattice_details && !details) ||
            is_of_balance_now(quantity.group) || quantity.label == nullptr ||
            !is_printed(quantity, results)) {
            continue;
        }
        char line[kReportLineCapacity];
        console.write(line, format_report_line(quantity, results, line));
        console.write("\n");
    }
}

namespace {

// "15.000000 g" or "15.000000": a length or mass, as the report prints them.
std::size_t put_value(char* out, float value) {
    return format_fixed(value, out);
}

// How far the centre of gravity now is from the target: "at the target", "inside the range",
// or its distance ahead or behind, in length and in percent of the mean aerodynamic chord.
std::size_t put_off_line(const BalanceNow& now, char* out) {
    std::size_t length = put_text(out, "The centre of gravity now is ");
    const bool range = now.target.range;
    if (now.in_range) {
        return length + put_text(out + length, range ? "inside the range" : "at the target");
    }
    if (range) length += put_text(out + length, "outside the range, ");
    const bool behind = now.off > 0;
    length += put_value(out + length, std::fabs(now.off));
    length += put_text(out + length, behind ? " behind " : " ahead of ");
    length += put_text(out + length, !range   ? "the target ("
                                     : behind ? "its aft edge ("
                                              : "its forward edge (");
    length += put_value(out + length, std::fabs(now.off_percent));
    return length + put_text(out + length, "% of the mean aerodynamic chord)");
}

// One place offered for ballast, as the report names it, its X said to be measured from where
// every X of the report is.
std::size_t put_place_line(const BalanceNow& now, const BallastPlace& place, const char* from,
                           char* out) {
    std::size_t length = 0;
    switch (place.outcome) {
        case BallastOutcome::mass:
            length = put_text(out, "Add ");
            length += put_mass(out + length, now, place.mass);
            length += put_text(out + length, " at X: ");
            length += put_value(out + length, place.x);
            length += put_text(out + length, from);
            length += put_text(out + length, ", for a total mass of ");
            return length + put_mass(out + length, now, place.total_mass);
        case BallastOutcome::not_needed:
            return put_text(out, "No ballast is needed");
        case BallastOutcome::wrong_side:
            length = put_text(out, "Ballast at X: ");
            length += put_value(out + length, place.x);
            length += put_text(out + length, from);
            return length + put_text(out + length,
                                     " cannot bring the centre of gravity to the target: it is "
                                     "on the wrong side");
        case BallastOutcome::at_target:
            length = put_text(out, "Ballast at X: ");
            length += put_value(out + length, place.x);
            length += put_text(out + length, from);
            return length + put_text(out + length,
                                     " is at the target itself: it would need an infinite mass");
    }
    return length;
}

// The longest of these lines: its words (with where its X is from) and two values, or three
// masses with their units.
constexpr std::size_t kBalanceLineCapacity = 192 + 3 * (kFixedTextCapacity + 1 + kMaxMassUnit);

// How far the centre of gravity now is from the target, and the ballast at each place, where
// there is a target.
void print_ballast_lines(const WingResults& results, Console& console) {
    const BalanceNow& now = results.now;
    if (!now.has_target) return;
    char line[kBalanceLineCapacity];
    console.write(line, put_off_line(now, line));
    console.write("\n");
    // Not needed is said once, whatever the places: none of them needs any.
    bool said_not_needed = false;
    for (int k = 0; k < now.place_count; ++k) {
        const BallastPlace& place = now.places[now.order[k]];
        if (place.outcome == BallastOutcome::not_needed) {
            if (said_not_needed) continue;
            said_not_needed = true;
        }
        console.write(line, put_place_line(now, place, x_origin_words(results), line));
        console.write("\n");
    }
}

}  // namespace

void print_balance_now(const WingResults& results, Console& console) {
    if (!results.balance_now) return;
    // Where it is, then how far from the target and the ballast, then the trim there.
    const auto print_lines = [&](bool trim) {
        for (const ReportedQuantity& quantity : kReportedQuantities) {
            if (!is_of_balance_now(quantity.group) ||
                (quantity.group == ReportGroup::balance_now_trim) != trim ||
                quantity.label == nullptr || !is_printed(quantity, results)) {
                continue;
            }
            char line[kReportLineCapacity];
            console.write(line, format_report_line(quantity, results, line));
            console.write("\n");
        }
    };
    print_lines(false);
    print_ballast_lines(results, console);
    print_lines(true);
}

}  // namespace planform
