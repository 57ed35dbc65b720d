#pragma once

#include "drawing/page_layout.hpp"
#include "drawing/text_box.hpp"
#include "geometry/stations.hpp"
#include "model/wing_results.hpp"

// The surfaces to scale: the wing, its other half where asked for and its tail, the frame
// that puts them on the page, and the stations' numbers with their leaders, the wing's above
// it and the tail's below it.

namespace planform::detail {

// The extent of a surface's stations on the page.
Box stations_box(const Frame& f, const Stations& s);

// The box that mirrors another in the page's plane of symmetry.
Box mirrored(const PageLayout& page, const Box& box);

// The wing, its other half if asked for, and its tail if it has one, to scale, with the
// stations' numbers above it and the labels beside it, below top; returns the page height
// below everything drawn there. A tail stretches the plot box downward, up to twice as high,
// so that the wing keeps much of the size it has alone.
double place_wing(PageLayout& page, const WingResults& wing, const DrawingRequest& request,
                  double top);

// The tail's numbers below everything above top, each under its station's aft end; returns
// the page height below them.
double place_tail_numbers(PageLayout& page, const WingResults& wing, double top);

}  // namespace planform::detail
