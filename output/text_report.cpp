#include "output/text_report.hpp"

#include <cstring>
#include <string>

#include "numbers/fixed_format.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

// The lines of one group, each ended; the first after the lead-in.
void print_group(const WingResults& results, ReportGroup group, const char* lead_in,
                 Console& console) {
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.group != group || quantity.label == nullptr) continue;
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
        std::size_t length = std::char_traits<char>::length(quantity.label) + kFixedTextCapacity;
        if (quantity.label_tail != nullptr) {
            length += kShortestTextCapacity + std::char_traits<char>::length(quantity.label_tail);
        }
        if (quantity.unit != nullptr) length += std::char_traits<char>::length(quantity.unit);
        if (length > longest) longest = length;
    }
    return longest;
}
static_assert(kReportLineCapacity >= longest_report_line());

}  // namespace

std::size_t format_report_line(const ReportedQuantity& quantity, const WingResults& results,
                               char* out) {
    std::size_t length = put_text(out, quantity.label);
    if (quantity.label_tail != nullptr) {
        length += format_percentage(results.balance_percent, out + length);
        length += put_text(out + length, quantity.label_tail);
    }
    length += format_fixed(quantity.value(results), out + length);
    if (quantity.unit != nullptr) length += put_text(out + length, quantity.unit);
    return length;
}

void print_results(float area, float center, float aero_chord, float mean_chord, Console& console,
                   bool quiet) {
    WingResults results;
    results.wing_area = area;
    results.mean_aero_center = center;
    results.mean_aero_chord = aero_chord;
    results.mean_chord = mean_chord;
    print_group(results, ReportGroup::results, quiet ? "" : "\n\n", console);
}

void print_option_lines(const WingResults& results, bool details, Console& console) {
    if (details) print_group(results, ReportGroup::details, "", console);
    if (results.balance) print_group(results, ReportGroup::balance, "", console);
}

}  // namespace planform
