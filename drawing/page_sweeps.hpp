#pragma once

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

// Each panel's quarter-chord sweep in words, inside the panel, clear of every line.

namespace planform::detail {

// Each panel's quarter-chord sweep inside it, to one decimal ("c/4 sweep 12.3°"), where it
// fits clear of the panel's ends, its quarter-chord line, its trailing edge, its own chord
// and the mean aerodynamic chord with its marks, every other line and every other label:
// tried in the panel's middle, then beside its own chord and beside the wing's on either
// side, then anywhere along the panel from its middle out, each in the band's middle, then
// against its top and its bottom. Where none fits, or the panel is hatched as typed wrong, it
// is left out: its number is in the report; a panel without span has no room. Only with the
// panels' own chords, as the panels' table reports the sweeps beside them. The wing, its
// stations' numbers, its tail's and the labels beside it stand on the page already.
void place_sweep_labels(PageLayout& page, const WingResults& wing);

}  // namespace planform::detail
