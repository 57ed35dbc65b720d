#pragma once

// The lattice's right-hand sides beyond the unit angle of attack: each control point's own
// incidence from the twist and camber of its surface's sections, and the couples of the
// sections given by their catalogue numbers. Plain values from the mesh, no solver.

#include <vector>

#include "aero/lattice_mesh.hpp"
#include "geometry/sections.hpp"

namespace planform::detail {

// Which incidence is asked for, in radians at each control point:
// - typed: the sections as typed, twist + (- zero-lift angle of a catalogue section) - the
//   camber line's slope, each varying linearly along the span between two stations;
// - typed_without_tail_twist: the same with the tail's twist taken as 0;
// - wing_tip_twist: 0 at the wing's root station rising linearly with the distance from it to
//   1 at its farthest station, the tail 0;
// - tail_incidence: 1 on the tail, 0 on the wing.
enum class IncidenceCase { typed, typed_without_tail_twist, wing_tip_twist, tail_incidence };

// The incidence at each element's control point, in the mesh's order.
std::vector<double> control_incidences(const LatticeMesh& mesh, const LatticeAirplane& airplane,
                                       IncidenceCase which);

// The sum over the strips of eta Cm c^2 dy of the sections given by catalogue numbers (the
// tail's scaled by its efficiency), one side: the couple their own moment adds, over the
// dynamic pressure.
double section_couples(const LatticeMesh& mesh, const LatticeAirplane& airplane,
                       IncidenceCase which);

}  // namespace planform::detail
