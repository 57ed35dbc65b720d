#include "geometry/airfoil.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planform {

namespace {

constexpr int kLast = kCamberPoints - 1;

// sin x for 0 <= x <= pi / 2 by its Taylor series summed in a fixed order, so that the camber
// line and its figures are the same bits whichever C library runs (the page's among them):
// fourteen terms leave a remainder below (pi / 2)^29 / 29! < 1e-24.
constexpr double series_sine(double x) {
    const double x2 = x * x;
    double s = 1;
    for (int k = 14; k >= 1; --k) s = 1 - x2 / ((2 * k) * (2 * k + 1)) * s;
    return x * s;
}

// sin and cos of theta = pi k / kLast, 0 <= k <= kLast, and of twice it, from the series on
// the first quadrant.
double sine_of_step(int k) {  // sin(pi k / kLast), k from 0 to 2 kLast
    k %= 2 * kLast;
    const double sign = k > kLast ? -1 : 1;
    if (k > kLast) k -= kLast;
    if (2 * k > kLast) k = kLast - k;
    return sign * series_sine(std::numbers::pi * k / kLast);
}

// (1 - cos(pi k / n)) / 2 = sin^2(pi k / 2n), the sine's argument within a quadrant; worked
// out once, by the compiler, since the lattice asks for them at every control point.
constexpr double camber_point_of(int k) {
    if (2 * k <= kLast) {
        const double s = series_sine(std::numbers::pi / 2 * k / kLast);
        return s * s;
    }
    const double s = series_sine(std::numbers::pi / 2 * (kLast - k) / kLast);
    return 1 - s * s;
}

struct CamberPoints {
    double x[kCamberPoints];
};

constexpr CamberPoints kCamberX = [] {
    CamberPoints points{};
    for (int k = 0; k < kCamberPoints; ++k) points.x[k] = camber_point_of(k);
    return points;
}();

}  // namespace

double camber_point(int k) {
    return kCamberX.x[k];
}

bool naca_section(const char digits[4], Section& section) {
    for (int i = 0; i < 4; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return false;
    }
    const double m = (digits[0] - '0') / 100.0;
    const double p = (digits[1] - '0') / 10.0;
    const double t = ((digits[2] - '0') * 10 + (digits[3] - '0')) / 100.0;
    if (p == 0 && m != 0) return false;
    section.kind = SectionKind::camber_line;
    section.naca = true;
    section.max_camber = static_cast<float>(m);
    section.thickness = static_cast<float>(t);
    for (int k = 0; k < kCamberPoints; ++k) {
        const double x = camber_point(k);
        double z = 0;
        if (m != 0) {
            z = x < p ? m / (p * p) * (2 * p * x - x * x)
                      : m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
        }
        section.camber[k] = static_cast<float>(z);
    }
    return true;
}

namespace {

// z of a surface at x, on the straight line between its two points around x; the surface's
// nearer end beyond them.
double surface_at(const float* xs, const float* zs, int count, double x) {
    if (x <= xs[0]) return zs[0];
    for (int i = 0; i + 1 < count; ++i) {
        const double x0 = xs[i], x1 = xs[i + 1];
        if (x <= x1) {
            if (!(x1 > x0)) return zs[i + 1];
            return zs[i] + (x - x0) / (x1 - x0) * (double{zs[i + 1]} - zs[i]);
        }
    }
    return zs[count - 1];
}

}  // namespace

void camber_from_surfaces(const float* upper_x, const float* upper_z, int upper_count,
                          const float* lower_x, const float* lower_z, int lower_count,
                          Section& section) {
    section.kind = SectionKind::camber_line;
    section.naca = false;
    // First the midpoints at equal x, and the half-thickness there.
    double mid[kCamberPoints], half[kCamberPoints];
    for (int k = 0; k < kCamberPoints; ++k) {
        const double x = camber_point(k);
        const double up = surface_at(upper_x, upper_z, upper_count, x);
        const double low = surface_at(lower_x, lower_z, lower_count, x);
        mid[k] = (up + low) / 2;
        half[k] = (up - low) / 2;
    }
    // A section's thickness is laid square to its camber line, so the two surface points of
    // the camber line's point at x stand at x -+ t sin(theta), t the half-thickness and theta
    // the line's slope: read there once more, the midpoints lose the error of order t t' theta
    // that the midpoints at equal x carry (a percent or two of a 12 % section's figures).
    double line[kCamberPoints] = {};
    for (int k = 1; k < kLast; ++k) {
        const double slope =
            (mid[k + 1] - mid[k - 1]) / (camber_point(k + 1) - camber_point(k - 1));
        const double shift = half[k] * slope / std::sqrt(1 + slope * slope);
        const double x = camber_point(k);
        line[k] = (surface_at(upper_x, upper_z, upper_count, x - shift) +
                   surface_at(lower_x, lower_z, lower_count, x + shift)) /
                  2;
    }
    double camber = 0, thickness = 0;
    for (int k = 0; k < kCamberPoints; ++k) {
        // The chord joins the camber line's two ends: whatever a file's ends are, they lie on it.
        const double z = line[k];
        section.camber[k] = static_cast<float>(z);
        camber = std::max(camber, std::fabs(z));
        thickness = std::max(thickness, 2 * half[k]);
    }
    section.max_camber = static_cast<float>(camber);
    section.thickness = static_cast<float>(thickness);
}

SectionFigures thin_airfoil_figures(const Section& section) {
    if (section.kind == SectionKind::catalogue) {
        return {section.zero_lift_angle, section.moment};
    }
    if (section.kind == SectionKind::flat) return {0, 0};
    // Over each segment the slope s is constant, and
    //   integral (cos theta - 1) = [sin theta - theta],
    //   integral (cos 2 theta - cos theta) = [sin 2 theta / 2 - sin theta].
    double angle = 0, moment = 0;
    for (int k = 0; k < kLast; ++k) {
        const double s = (double{section.camber[k + 1]} - section.camber[k]) /
                         (camber_point(k + 1) - camber_point(k));
        const double t0 = std::numbers::pi * k / kLast, t1 = std::numbers::pi * (k + 1) / kLast;
        angle += s * ((sine_of_step(k + 1) - t1) - (sine_of_step(k) - t0));
        moment += s * ((sine_of_step(2 * (k + 1)) / 2 - sine_of_step(k + 1)) -
                       (sine_of_step(2 * k) / 2 - sine_of_step(k)));
    }
    return {-angle / std::numbers::pi * 180 / std::numbers::pi, moment / 2};
}

double camber_slope(const Section& section, double x) {
    if (section.kind != SectionKind::camber_line) return 0;
    // The segment x lies on: the last point at or before it, found by halving.
    int lo = 0, hi = kLast;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (kCamberX.x[mid] <= x ? lo : hi) = mid;
    }
    const int k = lo;
    return (double{section.camber[k + 1]} - section.camber[k]) /
           (camber_point(k + 1) - camber_point(k));
}

}  // namespace planform
