#pragma once

#include <cmath>

#include "geometry/stations.hpp"

namespace planform {

// The root station: of the two end stations, the index of the one nearer Y = 0, the first
// typed on a tie.
inline int root_station(const Stations& stations) {
    const int last = stations.count - 1;
    return std::fabs(stations.y[last]) < std::fabs(stations.y[0]) ? last : 0;
}

// The Y of the plane of symmetry: the one given (a fuselage's centre line, where the wing is
// typed from the fuselage's side), or, where none is (NaN), the wing's root station's.
inline double symmetry_plane(const Stations& wing, double given) {
    return std::isnan(given) ? double{wing.y[root_station(wing)]} : given;
}

}  // namespace planform
