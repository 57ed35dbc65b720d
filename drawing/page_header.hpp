#pragma once

#include "drawing/page_layout.hpp"
#include "geometry/mistakes.hpp"
#include "model/wing_results.hpp"

// The top of the page: the title and how to read the drawing, a note for each mistake, and
// the legend's samples with their names.

namespace planform::detail {

// The legend's rows, which the load strip's line of samples keeps too.
inline constexpr double kLegendRowHeight = 22;
inline constexpr double kSwatchGap = 6;        // from a sample to its name
inline constexpr double kLegendEntryGap = 22;  // from a name to the next sample

struct LegendEntry {
    Swatch kind;
    const char* name;
};

// The title and how to read the drawing; returns the page height below them.
double place_header(PageLayout& page, const WingResults& wing);

// A line in the warning colour for each mistake, under the title.
double place_notes(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                   double top);

// The samples and their names, in rows that wrap before the right margin. The marks beside
// the mean aerodynamic chord are named by their own labels.
double place_legend(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                    double top);

}  // namespace planform::detail
