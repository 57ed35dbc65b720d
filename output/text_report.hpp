#pragma once

#include <cstddef>
#include <iterator>

#include "io/console.hpp"
#include "numbers/fixed_format.hpp"
#include "output/quantities.hpp"

namespace planform {

// The four-line report, in this order: area, mean aerodynamic center, mean aerodynamic
// chord, mean chord. After the dialogue it is set off by two line ends; quiet, it stands
// alone.
void print_results(float area, float center, float aero_chord, float mean_chord, Console& console,
                   bool quiet);
// The same four lines of a wing's record: print_results itself, or, with X in the frame typed,
// its center there and said so.
void print_four_results(const WingResults& results, Console& console, bool quiet);

// The lines the options add after the four, in the report's format: with details, the
// span, the aspect ratio of the whole wing, the taper ratio, the Y of the mean aerodynamic
// chord and the X of its leading edge; then the balance point, if it was asked for.
void print_option_lines(const WingResults& results, bool details, Console& console);

// Each panel's measures as a table after the report: a line of column heads, then a line
// per panel, its number and measures right-aligned under them, six decimals as in the report;
// a wing with a tail then gets a line "tail" and the tail's table.
void print_panels(const WingResults& results, Console& console);

// The panel table's columns: the panel's number, then each of kPanelQuantities.
inline constexpr std::size_t kPanelColumns = 1 + std::size(kPanelQuantities);

// The head of a column of the panel table, as the table's first line prints it.
const char* panel_column_head(std::size_t column);

// The text of one cell of the panel table, without its padding: in column 0 the number of
// the panel (from 1), in the others its measure, six decimals as in the report. Returns the
// length written to out, which holds kFixedTextCapacity bytes. Of the tail's table where
// of_tail is set.
std::size_t format_panel_cell(const WingResults& results, int panel, std::size_t column, char* out,
                              bool of_tail = false);

// One report line of a quantity, label and value as the report prints it, without its line
// end: for every output that shows the report's text (the drawing too). Every X in the frame
// the record asks for, and, unless origin_said is false (the drawing, which says it once for
// every line), said from where. Returns the length written to out, which holds
// kReportLineCapacity bytes.
inline constexpr std::size_t kReportLineCapacity = 160;
std::size_t format_report_line(const ReportedQuantity& quantity, const WingResults& results,
                               char* out, bool origin_said = true);

// The centre of gravity now, where the masses were given, after every other line of the
// wing's report: the total mass, where it stands (X, Y where a part gave one, percent of the
// mean aerodynamic chord, the static margin it gives with a neutral point), then with a
// target how far off it is and the ballast at each place offered, the least mass first.
void print_balance_now(const WingResults& results, Console& console);

}  // namespace planform
