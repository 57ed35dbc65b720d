#pragma once

#include "geometry/sections.hpp"

namespace planform {

// x / c of the camber line's point k (see kCamberPoints).
double camber_point(int k);

// The mean camber line of the NACA four-digit section of greatest camber m (over the chord),
// at p of the chord from the leading edge, and thickness t:
//   z = m / p^2 (2 p x - x^2)                      for x < p,
//   z = m / (1 - p)^2 ((1 - 2 p) + 2 p x - x^2)    for x >= p.
// digits are the designation's four ("2412": m = 0.02, p = 0.4, t = 0.12); p = 0 is allowed only
// with m = 0 (a symmetric section). False if the digits name no section.
bool naca_section(const char digits[4], Section& section);

// The camber line of a section given by its surfaces: upper and lower, each as x / c and z / c
// from the leading edge to the trailing edge (x rising), counts of at least 2. Each surface is
// read off at the camber line's points by straight lines between its own; the camber line is
// the mean of the two, at equal x first and then once more where the thickness laid square to
// that line puts them (see the source), the thickness their greatest difference at equal x.
void camber_from_surfaces(const float* upper_x, const float* upper_z, int upper_count,
                          const float* lower_x, const float* lower_z, int lower_count,
                          Section& section);

// Thin-airfoil theory of a camber line z(x) on a chord of 1, x = (1 - cos theta) / 2:
//   zero-lift angle  alpha_0 = -(1 / pi) integral_0^pi dz/dx (cos theta - 1) d theta,
//   moment about the quarter chord  Cm_c/4 = (1 / 2) integral_0^pi dz/dx (cos 2 theta - cos
//   theta) d theta, nose up positive.
// The camber line being straight between its points, both are sums of exact integrals. For a
// catalogue section, its own numbers; for a flat plate 0 and 0.
struct SectionFigures {
    double zero_lift_angle;  // degrees
    double moment;
};
SectionFigures thin_airfoil_figures(const Section& section);

// The slope dz/dx of the camber line at x / c (0 to 1): that of the segment x lies on.
double camber_slope(const Section& section, double x);

}  // namespace planform
