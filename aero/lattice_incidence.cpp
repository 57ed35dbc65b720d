#include "aero/lattice_incidence.hpp"

#include <cmath>
#include <numbers>

#include "geometry/airfoil.hpp"
#include "geometry/root_station.hpp"

namespace planform::detail {

namespace {

constexpr double kRadian = std::numbers::pi / 180;

// Where a spanwise position of the mesh (distance from the plane of symmetry) lies among a
// surface's stations: the two stations around it and how far from the first.
struct Between {
    int a = 0, b = 0;
    double t = 0;
};

// The side of the plane a surface's stations are taken on, as the mesh takes them: +1 if any
// lies beyond the root's Y, else -1.
double side_of(const Stations& s, double y_root) {
    for (int k = 0; k < s.count; ++k) {
        if (double{s.y[k]} - y_root > 0) return 1;
    }
    return -1;
}

Between between(const Stations& s, const LatticeMesh& mesh, double y) {
    const double side = side_of(s, mesh.y_root);
    Between best;
    double nearest = INFINITY;
    for (int k = 0; k + 1 < s.count; ++k) {
        const double y0 = side * (double{s.y[k]} - mesh.y_root);
        const double y1 = side * (double{s.y[k + 1]} - mesh.y_root);
        const double lo = std::fmin(y0, y1), hi = std::fmax(y0, y1);
        if (lo <= y && y <= hi && hi > lo) return {k, k + 1, (y - y0) / (y1 - y0)};
        const double off = std::fmin(std::fabs(y - y0), std::fabs(y - y1));
        if (off < nearest) {
            nearest = off;
            best =
                std::fabs(y - y0) < std::fabs(y - y1) ? Between{k, k, 0} : Between{k + 1, k + 1, 0};
        }
    }
    return best;
}

double section_offset(const Section& s) {
    return s.kind == SectionKind::catalogue ? -double{s.zero_lift_angle} * kRadian : 0;
}

// Where each chordwise element's bound vortex and control point stand on its strip, as
// fractions of the chord (every strip is cut alike): from the mesh's first strip.
struct Chordwise {
    std::vector<double> bound, control;
};

Chordwise chordwise_of(const LatticeMesh& mesh) {
    Chordwise c;
    if (mesh.strips.empty()) return c;
    const LatticeStrip& strip = mesh.strips.front();
    const LatticeColumn& column = mesh.columns[static_cast<std::size_t>(strip.column)];
    const double u = (column.y_control - column.y_a) / (column.y_b - column.y_a);
    const double le = strip.x_le_a + u * (strip.x_le_b - strip.x_le_a);
    const double chord = strip.chord_a + u * (strip.chord_b - strip.chord_a);
    for (int k = 0; k < mesh.chordwise; ++k) {
        const LatticeElement& e = mesh.elements[static_cast<std::size_t>(strip.first_element + k)];
        c.bound.push_back((e.a.x - strip.x_le_a) / strip.chord_a);
        c.control.push_back((e.control.x - le) / chord);
    }
    return c;
}

// Solves the small dense system m x = rhs (n unknowns, row-major) by Gaussian elimination with
// partial pivoting; m and rhs are worked in.
void solve_small(std::vector<double>& m, std::vector<double>& rhs) {
    const std::size_t n = rhs.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(m[r * n + col]) > std::fabs(m[pivot * n + col])) pivot = r;
        }
        if (pivot != col) {
            for (std::size_t k = 0; k < n; ++k) std::swap(m[col * n + k], m[pivot * n + k]);
            std::swap(rhs[col], rhs[pivot]);
        }
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = m[r * n + col] / m[col * n + col];
            for (std::size_t k = col; k < n; ++k) m[r * n + k] -= f * m[col * n + k];
            rhs[r] -= f * rhs[col];
        }
    }
    for (std::size_t r = n; r-- > 0;) {
        double sum = rhs[r];
        for (std::size_t k = r + 1; k < n; ++k) sum -= m[r * n + k] * rhs[k];
        rhs[r] = sum / m[r * n + r];
    }
}

// A camber line's slopes at a few control points carry the camber of the line between them
// only roughly: at four elements chordwise the zero-lift angle comes out some 4 % beyond thin-
// airfoil theory's, and only at twelve within half a percent. So each section's slopes get a
// correction a + b x (x the control point's fraction of the chord), the same at every strip,
// chosen so that the strip's own two-dimensional lattice (the same elements, a vortex per
// element, its image-free plane flow) gives the lift and moment of a flat plate at the
// section's thin-airfoil zero-lift angle with its quarter-chord moment added: the lattice's
// camber is then the section's, to the lattice's own flat-plate accuracy, at every density.
struct Correction {
    double a = 0, b = 0;
};

Correction camber_correction(const Section& section, const Chordwise& c) {
    if (section.kind != SectionKind::camber_line || c.bound.empty()) return {};
    const std::size_t n = c.bound.size();
    // K Gamma = incidence, K_ij = 1 / (2 pi (x_c,i - x_b,j)) (per unit chord and speed).
    std::vector<double> k(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            k[i * n + j] = 1 / (2 * std::numbers::pi * (c.control[i] - c.bound[j]));
        }
    }
    // The responses to a unit incidence, to x, and to the camber line's slopes: their lift (the
    // sum of Gamma) and moment arm (the sum of Gamma x_b).
    auto respond = [&](auto incidence) {
        std::vector<double> m = k, g(n);
        for (std::size_t i = 0; i < n; ++i) g[i] = incidence(i);
        solve_small(m, g);
        double lift = 0, arm = 0;
        for (std::size_t j = 0; j < n; ++j) {
            lift += g[j];
            arm += g[j] * c.bound[j];
        }
        return std::pair{lift, arm};
    };
    const auto [flat_lift, flat_arm] = respond([](std::size_t) { return 1.0; });
    const auto [x_lift, x_arm] = respond([&](std::size_t i) { return c.control[i]; });
    const auto [cam_lift, cam_arm] =
        respond([&](std::size_t i) { return -camber_slope(section, c.control[i]); });
    const SectionFigures f = thin_airfoil_figures(section);
    const double angle = -f.zero_lift_angle * kRadian;
    // The flat plate at the zero-lift angle, and the couple: Cm = -2 (sum of Gamma x) on a
    // unit chord at unit speed, so a couple Cm is a moment arm of -Cm / 2 with no lift.
    const double want_lift = flat_lift * angle;
    const double want_arm = flat_arm * angle - f.moment / 2;
    // cam + a flat + b x = want, in lift and arm.
    const double dl = want_lift - cam_lift, da = want_arm - cam_arm;
    const double det = flat_lift * x_arm - x_lift * flat_arm;
    if (!(std::fabs(det) > 0) || n < 2) return {};
    return {(dl * x_arm - x_lift * da) / det, (flat_lift * da - dl * flat_arm) / det};
}

// The farthest station of the wing from its root: where wing_tip_twist is 1.
double tip_distance(const Stations& s, const LatticeMesh& mesh) {
    double far = 0;
    for (int k = 0; k < s.count; ++k)
        far = std::fmax(far, mesh.y_side * (double{s.y[k]} - mesh.y_root));
    return far;
}

}  // namespace

std::vector<double> control_incidences(const LatticeMesh& mesh, const LatticeAirplane& airplane,
                                       IncidenceCase which) {
    std::vector<double> incidence(mesh.elements.size(), 0.0);
    const double tip = tip_distance(*airplane.wing, mesh);
    const Chordwise chordwise = chordwise_of(mesh);
    Correction corrections[2][MAX_STATIONS];
    for (int s = 0; s < 2; ++s) {
        const Sections* sections = s == 1 ? airplane.tail_sections : airplane.wing_sections;
        const Stations* stations = s == 1 ? airplane.tail : airplane.wing;
        if (sections == nullptr || !sections->typed || stations == nullptr) continue;
        for (int k = 0; k < stations->count; ++k) {
            corrections[s][k] = camber_correction(sections->section[k], chordwise);
        }
    }
    for (std::size_t i = 0; i < mesh.elements.size(); ++i) {
        const LatticeElement& e = mesh.elements[i];
        const LatticeStrip& strip = mesh.strips[static_cast<std::size_t>(e.strip)];
        const bool tail = strip.surface == LatticeSurface::tail;
        const double y = e.control.y;
        if (which == IncidenceCase::wing_tip_twist) {
            incidence[i] = tail || !(tip > 0) ? 0 : y / tip;
            continue;
        }
        if (which == IncidenceCase::tail_incidence) {
            incidence[i] = tail ? 1 : 0;
            continue;
        }
        const Stations* stations = tail ? airplane.tail : airplane.wing;
        const Sections* sections = tail ? airplane.tail_sections : airplane.wing_sections;
        if (sections == nullptr || !sections->typed) continue;
        const Between at = between(*stations, mesh, y);
        const LatticeColumn& column = mesh.columns[static_cast<std::size_t>(strip.column)];
        const double u = (y - column.y_a) / (column.y_b - column.y_a);
        const double le = strip.x_le_a + u * (strip.x_le_b - strip.x_le_a);
        const double chord = strip.chord_a + u * (strip.chord_b - strip.chord_a);
        const double x = chord > 0 ? (e.control.x - le) / chord : 0.5;
        const Section& sa = sections->section[at.a];
        const Section& sb = sections->section[at.b];
        double twist = (1 - at.t) * sections->twist[at.a] + at.t * sections->twist[at.b];
        if (tail && which == IncidenceCase::typed_without_tail_twist) twist = 0;
        const double offset = (1 - at.t) * section_offset(sa) + at.t * section_offset(sb);
        const double slope = (1 - at.t) * camber_slope(sa, x) + at.t * camber_slope(sb, x);
        const Correction& ca = corrections[tail ? 1 : 0][at.a];
        const Correction& cb = corrections[tail ? 1 : 0][at.b];
        const double correction = (1 - at.t) * (ca.a + ca.b * x) + at.t * (cb.a + cb.b * x);
        incidence[i] = twist * kRadian + offset - slope + correction;
    }
    return incidence;
}

double section_couples(const LatticeMesh& mesh, const LatticeAirplane& airplane,
                       IncidenceCase which) {
    if (which == IncidenceCase::wing_tip_twist || which == IncidenceCase::tail_incidence) return 0;
    double sum = 0;
    for (const LatticeStrip& strip : mesh.strips) {
        const bool tail = strip.surface == LatticeSurface::tail;
        const Sections* sections = tail ? airplane.tail_sections : airplane.wing_sections;
        if (sections == nullptr || !sections->typed) continue;
        const LatticeColumn& column = mesh.columns[static_cast<std::size_t>(strip.column)];
        const Between at = between(tail ? *airplane.tail : *airplane.wing, mesh, column.y_control);
        auto moment = [](const Section& s) {
            return s.kind == SectionKind::catalogue ? double{s.moment} : 0.0;
        };
        const double cm =
            (1 - at.t) * moment(sections->section[at.a]) + at.t * moment(sections->section[at.b]);
        if (cm == 0) continue;
        const double ca = strip.chord_a, cb = strip.chord_b;
        const double chord_squared = (column.y_b - column.y_a) * (ca * ca + ca * cb + cb * cb) / 3;
        sum += (tail ? airplane.tail_efficiency : 1.0) * cm * chord_squared;
    }
    return sum;
}

}  // namespace planform::detail
