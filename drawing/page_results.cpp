/*
 * Stacks the drawn quantities of the report down the page, one text line each, then two remarks on
 * how to read them, with a running baseline carrying the position.
 */
#include "drawing/page_results.hpp"

#include "output/quantities.hpp"
#include "output/text_report.hpp"

namespace planform::detail {

namespace {

constexpr double kResultsGap = 30;  // from the scale bar to the first report line
constexpr double kResultLineHeight = 18;

}  // namespace

double place_results(PageLayout& page, const WingResults& wing, double top) {
    double baseline = top + kResultsGap;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        // A skipped quantity leaves no gap, since the baseline moves only after a line is placed:
        // with top at 100, three drawn lines stand at 130, 148 and 166, the remarks at 184 and
        // 202.
        if (quantity.label == nullptr || !is_drawn(quantity, wing)) continue;
        PlacedText& line = add_text(page, TextRole::result, kMargin, baseline);
        // The words go straight into the placed text's own buffer, so its length must be set here.
        line.length = format_report_line(quantity, wing, line.text, false);
        baseline += kResultLineHeight;
    }
    append(add_text(page, TextRole::remark, kMargin, baseline),
           "The area is that of the side typed.");
    baseline += kResultLineHeight;
    // Said once for every line above.
    append(add_text(page, TextRole::remark, kMargin, baseline),
           wing.x_frame == XFrame::typed
               ? "Positions: Y from station 1's Y, X from the origin the stations were typed from."
               : "Positions are measured from station 1: Y from its Y, X from its leading edge.");
    // The last baseline was not advanced, so this is the bottom of the second remark's letters.
    return baseline + font_size(TextRole::remark) * kDescentEm;
}

}  // namespace planform::detail
