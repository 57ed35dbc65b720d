#pragma once

#include <cstddef>

#include "geometry/stations.hpp"

namespace planform {

// Where the centre of gravity of a finished model stands now, and how much ballast, at each
// place offered, moves it to where it belongs. Every X of the answers in the wing's frame (from
// the leading edge of its first station, positive aft), every mass in the user's own unit. The
// masses and the places are typed in the frame the outputs show, which may be another: from
// the origin the stations were typed from (compute_balance_now's origin).

// The masses of a model summed as they were read: the masses of its parts, or the readings
// of the scales it stands on, and their moments about X = 0 and Y = 0. Sums, not a list, so
// that a file of any length is read in fixed memory; doubles, so that a million grams of
// parts lose nothing a single would show.
// The unit's word, as typed: letters alone (g, oz, kg), short, since it is written back after
// every mass in every output (the report, CSV, JSON, the drawing, the page) and must need no
// quoting in any.
inline constexpr std::size_t kMaxMassUnit = 8;

struct MassTotals {
    double mass = 0;
    double moment_x = 0;
    double moment_y = 0;
    bool has_y = false;  // some part gave its Y (the others then stand at Y = 0)
    // The unit every mass is in, NUL-ended; empty where none was given: masses are then
    // numbers alone.
    char unit[kMaxMassUnit + 1] = {};
};

// Where the centre of gravity must go: one X (a balance point, or a static margin's), or a
// range from forward_x to aft_x, of which the nearer edge is the target.
struct BalanceTarget {
    bool range = false;
    float x = 0;
    float forward_x = 0;
    float aft_x = 0;
};

// The most places a ballast may be offered at, so that the record has a bound.
inline constexpr int kMaxBallastPlaces = 16;

// What one place offered can do.
enum class BallastOutcome {
    mass,        // this mass there brings the centre of gravity to the target
    not_needed,  // the centre of gravity is already there (or inside the range): none at all
    wrong_side,  // ballast there moves it away from the target, or never as far
    at_target,   // the place is the target's own X: no finite mass moves it there
};

struct BallastPlace {
    // As given, in the frame the masses and places were typed in (the outputs' own), so that
    // every output says it back as typed, never rounded through another frame.
    float x = 0;
    BallastOutcome outcome = BallastOutcome::not_needed;
    float mass = 0;        // where outcome is mass (0 where not needed); NaN otherwise
    float total_mass = 0;  // of the model with it; NaN where the place cannot serve
};

// The answers. Percentages are of the mean aerodynamic chord; NaN where there is nothing to
// measure against (no neutral point, no target).
struct BalanceNow {
    char unit[kMaxMassUnit + 1] = {};  // the totals' unit, to say every mass back in
    float total_mass = 0;
    float x = 0;
    float y = 0;  // where has_y: the lateral balance of an asymmetric load
    bool has_y = false;
    float percent = 0;        // of the mean aerodynamic chord, from its leading edge
    float static_margin = 0;  // (neutral point - x) / MAC, percent; NaN without a neutral point
    bool has_target = false;
    BalanceTarget target;
    float target_x = 0;     // the X aimed for: the target, or the range's nearer edge
    bool in_range = false;  // inside the range (edges included), or exactly at the one X
    // How far the centre of gravity is from target_x: positive behind it (aft), negative ahead;
    // 0 inside a range. In length and in percent of the mean aerodynamic chord.
    float off = 0;
    float off_percent = 0;
    int place_count = 0;
    BallastPlace places[kMaxBallastPlaces];  // in the order given
    // The places in the order a report names them: the least mass first, then the places that
    // cannot serve in the order given.
    int order[kMaxBallastPlaces] = {};
};

// The centre of gravity of the totals (mass > 0), and against the mean aerodynamic chord
// (its leading edge's X and its length) and the neutral point (NaN if there is none); then,
// with a target, how far off it is and the ballast at each of the places (at most
// kMaxBallastPlaces; more are left out). A mass m at X p moves the centre of gravity of a
// mass M at X c to (M c + m p) / (M + m); set equal to the target T, m = M (T - c) / (p - T),
// which is positive only where p lies beyond T on the side away from c. The totals' moments and
// the places are about the origin they were typed from, which lies at X -origin of the wing's
// frame (the first station's typed X where they are typed in the stations' frame, else 0).
BalanceNow compute_balance_now(const MassTotals& totals, float mac_le, float mac,
                               float neutral_point, const BalanceTarget* target,
                               const float* places, int place_count, double origin = 0);

// The box an airplane fills in the wing's frame (X from the leading edge of the wing's first
// station, Y from its Y), both halves of the wing and of its tail, if it has one, and the
// wing's whole span.
struct AirplaneBox {
    float x_min = 0, x_max = 0;
    float y_min = 0, y_max = 0;
    float span = 0;
};
AirplaneBox airplane_box(const Stations& wing, const Stations* tail);

// True if a point lies farther than two spans from the box: most likely a part typed in other
// units, or with a digit too many, which the centre of gravity is still computed with.
bool is_far_from_airplane(float x, float y, const AirplaneBox& box);

}  // namespace planform
