#pragma once

#include <cstddef>

#include "../frontend/wing_results.hpp"

// A drawing of the typed wing as an SVG 1.1 document: one side to scale, equal scale on
// both axes, Y to the right and X downward (aft), in the coordinates as typed. It shows the
// leading and trailing edges, the root and tip chords, a thin line at each inner station
// with the station's typed values beside it, the mean aerodynamic chord as a thick line at
// its Y with the center marked on it (and the balance point, if asked for), a title and the
// report's lines as text. Positions in the results are measured as the report measures
// them: Y from station 0's Y, X from its leading edge.
//
// The same wing gives the same bytes on every machine: numbers are written by the standard
// library's to_chars and the report's own formatter, never through the locale, and nothing
// of the time or the place goes in.

// Room for the drawing of any wing: ten stations, their labels and the results take well
// under half of it.
inline constexpr std::size_t kDrawingCapacity = 32 * 1024;

// Writes the document into out (kDrawingCapacity bytes) and returns its length; or returns
// 0 and sets reason when the wing cannot be drawn: "no span", "no area", "a value that is
// not finite".
std::size_t draw_wing_svg(const WingResults& wing, char* out, const char*& reason);
