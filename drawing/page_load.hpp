#pragma once

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

// The wing's spanwise load, in a strip of its own under the planform.

namespace planform::detail {

// The wing's spanwise load as the lattice gives it, against the elliptic load of the same
// span and area, in a strip under everything above top that spans the wing's half-span as the
// planform does: a line naming the load, its two curves' samples and names, then the strip,
// kLoadHeight from its largest value to its least (or to the base, for a load nowhere below
// none). Returns the page height below it.
double place_load_strip(PageLayout& page, const WingResults& wing, double top);

}  // namespace planform::detail
