#pragma once

// The neutral point of a wing and its tail by a vortex lattice.
//
// The method. Each surface is a flat plate in its own plane, parallel to the wing's: the
// wing at height 0, the tail at height H above it. Every panel between two stations is cut
// spanwise into strips and each strip chordwise into elements. Each element carries a
// horseshoe vortex: its bound vortex on the element's quarter-chord line, two trailing legs
// from its ends straight to infinity along +X in the surface's plane, and its control point
// on the element's three-quarter-chord line at the strip's mid-span, where the flow must not
// pass through the plate. Both halves of the airplane are in the lattice: the typed side is
// solved with the influence of its mirror image added, so the symmetric flow has half the
// unknowns. Spanwise, a surface has about S strips in all (the density's spanwise count),
// shared among the stretches between each two neighbouring stations of the two surfaces
// taken together as cosine spacing over its whole span would share them (rounded up, at
// least three a stretch, fewer only where so many stations cut the span that the two
// surfaces would have more than 5 S strips), and within each stretch cosine spacing
// crowds them toward both its stations, so they crowd at the tips, at every crank and at the
// other surface's tip. Where a surface has more than ten stations (an outline followed
// station by station) and three a stretch would be more than 5 S, its strips reach across
// stations instead: the span is cut only where a surface begins, ends, steps or runs back,
// each such stretch gets its share of 2 S strips (or of S, where 2 S would be more than
// 5 S in all) by cosine spacing, and a strip's two edges stand on the outline where they
// fall, the strip straight between them; so a surface of 99 panels costs what one of a few
// does. A stretch both
// surfaces cover has the larger of their counts, and
// because both share those strip edges, where their spans overlap no control point of the
// tail lies on a trailing leg of the wing. Chordwise, cosine spacing crowds the elements toward
// the leading and trailing edges. The vortices have no core: the influence of a vortex line
// on a point exactly on it is taken as nil, and nothing else is smoothed, so refining the
// lattice converges to the linear flat-wake solution. The linear system is solved by an LU
// factorisation with partial pivoting in double precision; being linear, it is solved once
// for a unit angle of attack (per radian), and every figure is a slope.
//
// Camber and twist. A section's camber enters as its camber line's slope at each control
// point (the normal the flow must not cross is the camber line's, not the chord's), its twist
// as the local incidence, both within the same linear small-angle lattice: the plates stay
// where they are, and only the condition at each control point changes, so the same matrix,
// factorised once, is solved again for one more right-hand side. Twist and the camber line's
// slope vary linearly along the span between two stations. A section given by catalogue
// numbers is a flat plate at its twist less its zero-lift angle, its own moment about its
// quarter chord added as a couple of Cm c^2 per unit span. The lift and moment slopes, the
// neutral point and the downwash do not depend on either, and stay the same to the bit.
//
// Assumptions: inviscid, linear (small angles), low speed (incompressible), flat surfaces
// (camber and twist only in the conditions at the control points; no dihedral), a flat wake,
// no fuselage, propeller or ground. The tail's efficiency eta (its dynamic pressure over the free
// stream's) scales the tail's forces after the solve; eta = 1 is the plain lattice.
//
// Frames. Y and X are the stations' own: Y span, X aft. Reported X are measured from the
// leading edge of the wing's first station, as the program's other X. The plane of symmetry
// passes through the wing's root station (root_station: the end station nearer Y = 0, the
// first typed on a tie), so a wing typed root first or tip first, on the right (Y > 0) or on
// the left (Y < 0), gives the same answer. The tail's stations are typed in the wing's frame and
// mirrored in the same plane. A surface typed wholly beyond the plane is its own mirror image on
// the near side and is taken there; of a surface with stations on both sides of the plane only the
// part on the near side is kept (a panel across the plane is cut at it), since the mirror image of
// that part stands beyond: a tail typed from -b to b is the tail from 0 to b. A strip whose chord
// at mid-span is not positive (a trailing edge typed ahead of its leading edge, a panel of no
// chord) carries no vortex.
// A plane given (symmetry_plane: a fuselage's centre line, the wing typed from the fuselage's
// side, the gap between carrying nothing) takes the root station's place.
//
// The figures, all per radian of angle of attack:
// - reference area S: the wing's planform area, both sides, as the lattice takes it;
//   reference chord c: the wing's mean aerodynamic chord, (1/S) times the integral of c^2;
//   span b: the wing's, both sides.
// - lift slope: of the airplane, wing and tail solved together, on S.
// - wing's lift slope: of the wing solved alone, on S, on the airplane's lattice: the wing's
//   strips are those the tail's stations cut too, so its last digits differ with a tail.
// - moment slope: the pitching moment's, nose up positive, about X = 0 (the wing's first
//   leading edge), on S and c.
// - neutral point: X_np = X_ref - c * Cm_alpha / CL_alpha, X_ref = 0; with flat plates at no
//   incidence this is where the airplane's lift acts.
// - downwash gradient at the tail, d(epsilon)/d(alpha): the downward velocity the wing alone
//   induces, over the free stream, per unit angle of attack, averaged over the tail's span
//   (each tail strip weighted by its width) at the mid-span points of the tail's
//   quarter-chord line, in the tail's plane.
// - span efficiency e of the wing alone, from the Trefftz plane: CDi = CL^2 / (pi A e), with
//   A = b^2 / S.
// - spanwise load of the wing alone: c cl / (CL c_mean) at each strip's mid-span Y, c_mean the
//   mean chord S / b, so that the elliptic load of the same span and area is
//   (4 / pi) sqrt(1 - (2 y / b)^2) and the load's mean over the span is 1.
// - convergence: the same airplane solved again at half the density (each count halved,
//   rounded up); how far the neutral point moved, over c, and the lift slope, over itself.
//   Where no density is given, it is chosen so that this move of the neutral point is below
//   kConvergedNeutralPointChange (see compute_converged_lattice).
//
// A vortex-lattice program with a finite vortex core gives a different answer: AVL's
// default core is 0.25 of each strip's chord (its OPER menu's options, `O`, then `C 0`, set
// it to 0), and with it AVL's neutral point lies aft of this one, by up to a few percent of
// the MAC for a tail near the wing's plane, where the core smooths the wing's trailing legs
// as they pass the tail.

#include <limits>
#include <vector>

#include "geometry/sections.hpp"
#include "geometry/stations.hpp"

namespace planform {

// The density: elements chordwise on every strip, and strips spanwise on a surface's side, as
// a surface of one panel has them (a surface of several shares them among its panels, see
// above).
struct LatticeDensity {
    int chordwise;
    int spanwise;
};

// Where the density is not given, it is chosen from the airplane, starting here: four
// elements a chord are enough for a slender wing, far from enough for a wing of aspect ratio 1
// or a tail close behind (see compute_converged_lattice).
inline constexpr LatticeDensity kDefaultLatticeDensity = {4, 12};

// The density chosen is the first at which halving it moves the neutral point by less than
// this part of the MAC: the lattice's error at a density falls about twofold or more at each
// doubling of it (about fourfold on a rectangle, twofold on a delta), so that doubling the
// density chosen mostly moves the neutral point by less still (not always: the convergence is
// not monotone where the least strips a stretch set the lattice, see bench/README.md).
inline constexpr double kConvergedNeutralPointChange = 0.0005;

// The densest lattice the choice goes to: at most this many elements chordwise and spanwise
// and C S together (a surface of one panel has C S horseshoes a side), and at most
// kMostChosenHorseshoes horseshoes on the typed side, wing and tail; so that the hardest
// airplane costs some tens of milliseconds, and a lattice twice as dense as any chosen (the
// density a check of it needs) is within the limits of a density given.
inline constexpr LatticeDensity kMostChosenDensity = {32, 48};
inline constexpr int kMostChosenElements = 384;
inline constexpr int kMostChosenHorseshoes = 800;

// How the elements are spread: cosine (the lattice's own) or evenly, as the textbook
// lattices of a few horseshoes are laid out.
enum class LatticeSpacing { cosine, uniform };

// What the lattice is asked about: the wing and, if tail is not null, a tail at height
// tail_height above the wing's plane (stations' units), whose forces are scaled by
// tail_efficiency.
// wing_sections and tail_sections, where given, are the surfaces' twist and sections (see
// "Camber and twist" above); incidences asks for the figures at zero angle of attack, and
// trim_derivatives for the figures of the incidences that trim too.
struct LatticeAirplane {
    const Stations* wing = nullptr;
    const Stations* tail = nullptr;
    double tail_height = 0;
    double tail_efficiency = 1;
    // The Y of the plane of symmetry where one is given; NaN: through the wing's root station.
    double symmetry_plane = std::numeric_limits<double>::quiet_NaN();
    const Sections* wing_sections = nullptr;
    const Sections* tail_sections = nullptr;
    bool incidences = false;
    bool trim_derivatives = false;
};

// How a solve ended. solved: every figure is set. no_wing: the wing has no strip of positive
// span and chord, there is nothing to solve, and every figure is 0. singular: the lattice's
// equations have no unique solution (parts of the wing lie on top of one another), and every
// figure is 0. tail_on_wing: the wing alone has a solution, the wing with its tail none (the
// tail lies on the wing), and every figure is 0.
enum class LatticeOutcome { solved, no_wing, singular, tail_on_wing };

// One strip of the wing's spanwise load: its mid-span Y in the stations' frame and c cl /
// (CL c_mean) there.
struct LoadPoint {
    double y;  // on the side typed: below the root's Y for a wing typed at Y < 0
    double load;
};

struct LatticeResults {
    LatticeOutcome outcome = LatticeOutcome::no_wing;
    LatticeDensity density = {0, 0};
    int unknowns = 0;                  // horseshoes of the typed side, wing and tail
    bool tail_in_lattice = false;      // a tail was given and has at least one strip
    double reference_area = 0;         // S, both sides
    double reference_span = 0;         // b, both sides
    double reference_chord = 0;        // c, the wing's mean aerodynamic chord
    double lift_slope = 0;             // airplane, per radian, on S
    double wing_lift_slope = 0;        // wing alone, per radian, on S
    double moment_slope = 0;           // about X = 0, on S and c
    double neutral_point = 0;          // X from the wing's first leading edge
    double downwash_gradient = 0;      // at the tail; 0 without one
    double span_efficiency = 0;        // the wing's, Trefftz plane
    double neutral_point_change = 0;   // |X_np - X_np at half density| / c; NaN where
                                       // halving leaves the lattice as it is
    double lift_slope_change = 0;      // |a - a at half density| / a
    std::vector<LoadPoint> wing_load;  // root to tip
    // With incidences asked: the airplane's lift and moment coefficients (about X = 0, nose up
    // positive, on S and c) at zero angle of attack, the sections as typed.
    bool incidences = false;
    double lift_at_zero_angle = 0;
    double moment_at_zero_angle = 0;
    // With trim_derivatives asked too, per radian: of twist added to the wing from 0 at its root
    // station to 1 at its farthest station, in proportion to the distance from the root (the
    // negative of washout); without a tail only.
    double lift_per_tip_twist = 0;
    double moment_per_tip_twist = 0;
    // With a tail: of the tail's incidence, the whole tail alike, and the figures at zero angle
    // with the tail's typed twist taken away.
    double lift_per_tail_incidence = 0;
    double moment_per_tail_incidence = 0;
    double lift_without_tail_twist = 0;
    double moment_without_tail_twist = 0;
};

// Solves the airplane at the density given and again at half of it.
LatticeResults compute_lattice(const LatticeAirplane& airplane,
                               LatticeDensity density = kDefaultLatticeDensity,
                               LatticeSpacing spacing = LatticeSpacing::cosine);

// Solves the airplane at a density chosen from it: from kDefaultLatticeDensity, the count of
// the direction whose halving moves the neutral point the more is doubled, until halving the
// density moves the neutral point by less than kConvergedNeutralPointChange of the MAC, or
// until the next lattice would be denser than kMostChosenDensity and kMostChosenElements or have
// more than kMostChosenHorseshoes (its neutral_point_change then says how far it is). The results
// are those of compute_lattice at the density chosen, which they name.
LatticeResults compute_converged_lattice(const LatticeAirplane& airplane,
                                         LatticeSpacing spacing = LatticeSpacing::cosine);

}  // namespace planform
