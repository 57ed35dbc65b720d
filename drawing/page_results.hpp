#pragma once

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

// At the foot of the program's page: the report's lines.

namespace planform::detail {

// The report's lines, with every detail, and how to read them.
double place_results(PageLayout& page, const WingResults& wing, double top);

}  // namespace planform::detail
