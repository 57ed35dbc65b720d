#pragma once

#include "geometry/stations.hpp"

namespace planform {

// Each panel's own measures and the sweep of the wing's lines, under the same number rules
// as the other measures: single-precision storage, double-precision formulas in the order
// written. Panel k joins stations k - 1 and k; c is a station's chord, x_te - x_le, stored
// as a single first; a difference (a step) is the panel's second station minus its first.
//
// A sweep is the angle, in degrees, of a line of constant chord fraction f (0 the leading
// edge, 1/4 the quarter-chord line, 1/2 the half-chord line, 1 the trailing edge) against
// the Y axis: atan(dx_f / dy) with dx_f = dx_le + f dc. It is positive when the line runs
// aft (X grows) going out along Y, and the same whether the wing was typed root first or
// tip first, since dx and dy then change sign together. A line of no span has no sweep: NaN.

// The chord fractions of the four lines whose sweeps are reported.
inline constexpr double kLeadingEdge = 0;
inline constexpr double kQuarterChord = 0.25;
inline constexpr double kHalfChord = 0.5;
inline constexpr double kTrailingEdge = 1;

// The sweep of the straight line at chord fraction f from station `from` to station `to`:
// for a panel its two stations, for the whole wing its first and last (a root-to-tip sweep,
// which a cranked wing's panels each differ from).
float compute_sweep(const Stations& stations, int from, int to, double f);

struct PanelMeasures {
    float span;         // dy, signed as typed
    float area;         // dy (c0 + c1) / 2: the panel's term of the wing's area
    float taper_ratio;  // c1 / c0
    // The panel's own exact mean aerodynamic chord, 2 (c0^2 + c0 c1 + c1^2) / (3 (c0 + c1)),
    // the Y where it stands (from the wing's first station) and the X of its leading edge
    // there (from the wing's first leading edge). NaN for a panel of no span, or whose end
    // chords add up to zero: it has no mean chord of its own.
    float mean_aero_chord;
    float mean_aero_chord_y;
    float mean_aero_chord_le;
    float sweep_le, sweep_quarter_chord, sweep_half_chord, sweep_te;
};

// The measures of panel k, 1 to stations.count - 1.
PanelMeasures compute_panel_measures(const Stations& stations, int k);

}  // namespace planform
