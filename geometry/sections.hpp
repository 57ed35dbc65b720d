#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/stations.hpp"

namespace planform {

// What a wing file may say of each station beyond its three values: the section's twist and
// its airfoil. Kept beside the stations rather than in them, so that a wing without either
// costs its reading no more than it did.

// A camber line is held as its height over the chord, z / c, at this many points x / c from
// the leading edge (0) to the trailing edge (1), spaced as the cosine spaces them,
// x_k = (1 - cos(pi k / (n - 1))) / 2: crowded at both edges, where a camber line bends most.
// Between two points the line is straight, so its slope is the chord of each segment, and
// thin-airfoil theory's integrals over it are exact sums (see airfoil.hpp).
inline constexpr int kCamberPoints = 65;
// The longest airfoil name kept for the outputs (a file's name, as typed).
inline constexpr std::size_t kAirfoilNameCapacity = 63;

enum class SectionKind : std::uint8_t {
    flat,         // no airfoil: a flat plate
    camber_line,  // a NACA designation or a coordinate file: its mean camber line
    catalogue,    // its zero-lift angle and quarter-chord moment as numbers
};

// Nothing of a section is set by its declaration: a record of results holds a hundred
// stations' of them for the wing and as many for its tail, most wings name no airfoil, and
// clearing them all cost a study of a million wings half as much again as the rest of the
// record. Section{} is a flat plate with nothing else set; a station read without fields sets
// what a flat one is read for (its kind, its name's length and its twist).
struct Section {
    SectionKind kind;
    bool naca;  // camber_line from a NACA designation, its four digits in name
    // catalogue: the zero-lift angle in degrees, and the quarter-chord moment coefficient.
    float zero_lift_angle;
    float moment;
    // camber_line: the greatest camber and thickness over the chord (thickness 0 where unknown).
    float max_camber;
    float thickness;
    // camber_line only, and name where name_length says.
    float camber[kCamberPoints];
    // As typed after the word airfoil, for the outputs: "naca2412", "mh45.dat".
    char name[kAirfoilNameCapacity + 1];
    std::uint8_t name_length;
};
static_assert(SectionKind{} == SectionKind::flat, "Section{} is a flat plate");

// The twist (degrees, leading edge up positive) and the section of each station of one surface,
// in the stations' order. typed: some station of the surface named a field; where none did,
// every twist is 0 and every section flat, and nothing else here need be read.
// Only typed is set by its declaration, as for Section; Sections{} clears every station.
struct Sections {
    bool typed = false;
    float twist[MAX_STATIONS];
    Section section[MAX_STATIONS];
};

}  // namespace planform
