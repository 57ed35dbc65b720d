#pragma once

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

// Under the surfaces: the stations' values as typed, in rows, and the scale bar.

namespace planform {

// The longest of 1, 2 or 5 times a power of ten that is no longer than most (most > 0).
double round_length(double most);

namespace detail {

// The stations' values, the wing's and then the tail's, in rows from the left margin, each
// on one row where it fits and broken after a comma where it does not; returns the page
// height below them.
double place_station_values(PageLayout& page, const WingResults& wing, double top);

// The scale bar at the left, its length to its right; returns the page height below it.
double place_scale_bar(PageLayout& page, double top);

}  // namespace detail

}  // namespace planform
