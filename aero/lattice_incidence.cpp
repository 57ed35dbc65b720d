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
        incidence[i] = twist * kRadian + offset - slope;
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
