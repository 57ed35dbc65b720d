#pragma once

#include "geometry/stations.hpp"

namespace planform {

// What a wing's stations show was most likely typed wrong. The wing is still computed as
// typed; these are marked in the drawing and told as warnings, never refused.
//
// - A station whose trailing edge is ahead of its leading edge: a negative chord, the two
//   edges swapped. A zero chord (a pointed tip) is fine.
// - A panel that runs back along the span, against the direction of the wing as a whole
//   (the Y of its last station minus the Y of its first). A wing typed tip first runs back
//   as a whole and is fine; so is a panel of no span, a chord that jumps at one Y.
// - A wing of no span: every station at one Y, so that it has no area and nothing divided by
//   its area is a number.
// - A tail larger than its wing, in area (either may be typed tip first: their sizes are
//   compared): most likely the two surfaces swapped, or the tail typed whole.
// - A tail across the plane of symmetry through the wing's root station: stations on both
//   sides of it, most likely the whole tail typed; only its part on the wing's side counts,
//   since the mirror image makes the other.
// - A tail whose outline overlaps the wing's in plan view, in the wing's plane or near it
//   (see find_tail_overlap): two plates one on the other, which the lattice's flat wake does
//   not describe, so that its neutral point means nothing.
// - A lattice with no solution: parts of the wing, or the wing and its tail, lie on top of one
//   another (a tail typed exactly on the wing, a panel folded back onto another), and the
//   lattice's equations have no unique answer, so that its every figure is NaN. Found by the
//   lattice, not by the stations, and told with the others.

enum class MistakeKind {
    trailing_edge_ahead,
    panel_runs_back,
    no_span,
    tail_larger,
    tail_across,
    tail_overlap,
    wing_across,
    no_lattice_solution
};

struct Mistake {
    MistakeKind kind;
    // The station (trailing_edge_ahead) or the panel (panel_runs_back), counted from 1 as
    // the user counts them; panel K joins stations K and K + 1. The last station for no_span,
    // 0 for tail_larger and tail_overlap; for tail_across and wing_across, 1 where the plane
    // was given, 0 where it is the wing's root station's;
    // for no_lattice_solution 1 where the wing alone has a solution and the tail lies on it, 0
    // where the wing itself has none.
    int number;
    // The index, from 0, of the station whose line shows the mistake: the station itself,
    // or the panel's outer end, where the Y went back; the last station, where a wing of no
    // span ends; the wing's first station for tail_larger, tail_across, tail_overlap and
    // no_lattice_solution, whose line is the tail's (the first station's, where the wing itself
    // has no solution).
    int station_index;
    // panel_runs_back: the Y the panel runs from and to; no_span: the one Y, twice;
    // tail_larger: the wing's area and the tail's, as typed; tail_across and wing_across: the
    // Y of the plane and the surface's station Y farthest beyond it; tail_overlap: the tail's
    // height above the wing's plane, and 0.
    float from_y, to_y;
};

// Every station can have a negative chord and every panel can run back (a wing of no span
// has no panel that runs back), the tail can be larger, across the plane and overlapping, the
// wing across a plane given, and the lattice without a solution.
inline constexpr int kMaxMistakes = MAX_STATIONS + (MAX_STATIONS - 1) + 5;

struct WingMistakes {
    int count = 0;
    Mistake list[kMaxMistakes];
};

// The mistakes of the stations, in the order of their stations' lines; or into a record that
// holds them, without a copy.
void find_mistakes(const Stations& stations, WingMistakes& found);
inline WingMistakes find_mistakes(const Stations& stations) {
    WingMistakes found;
    find_mistakes(stations, found);
    return found;
}

// A tail larger than its wing, from the two areas as computed, added to the wing's mistakes
// after its stations'.
void find_tail_mistake(float wing_area, float tail_area, WingMistakes& found);

// A tail with stations on both sides of the plane of symmetry (at Y plane_given, or where that
// is NaN through the wing's root station; see symmetry_plane), added after the others. A wing
// with stations on both sides of a plane given, which only its root station would not have, is
// one too: the lattice takes only its part on one side.
void find_across_plane(const Stations& wing, const Stations& tail, double plane_given,
                       WingMistakes& found);

// Whether the outlines of two surfaces overlap in plan view: some area lies inside both, the
// outline of each being the region between its leading and trailing edges, straight from
// station to station. Outlines that only touch (along an edge, or where a chord or a span
// shrinks to nothing) do not overlap.
bool outlines_overlap(const Stations& wing, const Stations& tail);

// The tail's outline, on the side the lattice takes it and mirrored in the plane of symmetry
// (as find_across_plane takes it), overlapping the wing's, the tail within a tenth of the
// wing's mean aerodynamic chord of its plane (at height 0 always), added after the others.
inline constexpr float kTailNearPlane = 0.1f;  // of the wing's mean aerodynamic chord
void find_tail_overlap(const Stations& wing, const Stations& tail, float tail_height,
                       float wing_mean_aero_chord, double plane_given, WingMistakes& found);

}  // namespace planform
