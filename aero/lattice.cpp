#include "aero/lattice.hpp"

// Eigen's kernels as plain scalar code with fixed blocking: its vectorised kernels and the
// blocking it would size from the processor's caches change the order of the sums between
// machines and -march settings, and the lattice must give the same bits everywhere.
#define EIGEN_DONT_VECTORIZE
#define EIGEN_DONT_PARALLELIZE
// Eigen's work space for the blocked LU on the heap, not the stack: the page's WebAssembly
// has a stack of 64 KiB, which the larger lattices' blocks would overrun.
#define EIGEN_STACK_ALLOCATION_LIMIT 0
#define EIGEN_MPL2_ONLY
#include <Eigen/Core>
#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "aero/horseshoe.hpp"
#include "aero/lattice_incidence.hpp"
#include "aero/lattice_mesh.hpp"

namespace planform {

namespace {

using detail::LatticeMesh;
using detail::LatticeSurface;

// Below this estimate of the reciprocal condition number the circulations would be noise:
// parts of a surface lie on top of one another.
constexpr double kSingular = 1e-12;

// The wing as the lattice holds it, one side: area, the integral of the squared chord, and
// the half-span.
struct WingReference {
    double area = 0;
    double aero_chord = 0;
    double half_span = 0;
};

WingReference wing_reference(const LatticeMesh& mesh) {
    WingReference ref;
    double chord_squared = 0;
    for (const detail::LatticeStrip& s : mesh.strips) {
        if (s.surface != LatticeSurface::wing) continue;
        const detail::LatticeColumn& c = mesh.columns[static_cast<std::size_t>(s.column)];
        const double width = c.y_b - c.y_a;
        // The chord is linear across a strip, so both integrals are exact.
        ref.area += width * (s.chord_a + s.chord_b) / 2;
        chord_squared +=
            width * ((s.chord_a * s.chord_a + s.chord_a * s.chord_b) + s.chord_b * s.chord_b) / 3;
        ref.half_span = std::max(ref.half_span, c.y_b);
    }
    ref.aero_chord = chord_squared / ref.area;
    return ref;
}

// The influence matrix of every element on every control point: column j, the upwash of
// horseshoe j and its image per unit circulation.
Eigen::MatrixXd influence(const LatticeMesh& mesh) {
    const auto n = static_cast<Eigen::Index>(mesh.elements.size());
    Eigen::MatrixXd a(n, n);
    for (Eigen::Index j = 0; j < n; ++j) {
        const detail::LatticeElement& e = mesh.elements[static_cast<std::size_t>(j)];
        for (Eigen::Index i = 0; i < n; ++i) {
            a(i, j) = detail::symmetric_upwash(e.a, e.b,
                                               mesh.elements[static_cast<std::size_t>(i)].control);
        }
    }
    return a;
}

// The circulations that keep the flow from passing through the plates at a unit angle of
// attack (free stream 1), or an empty vector if there are none to be trusted.
using Factored = Eigen::PartialPivLU<Eigen::MatrixXd>;

Eigen::VectorXd circulations(const Factored& lu) {
    if (!(lu.rcond() > kSingular)) return {};
    Eigen::VectorXd gamma = lu.solve(Eigen::VectorXd::Constant(lu.rows(), -1.0));
    if (!gamma.allFinite()) return {};
    return gamma;
}

Eigen::VectorXd circulations(const Eigen::MatrixXd& a) {
    const Factored lu(a);
    return circulations(lu);
}

// The lift and its moment about the root's leading edge of the first gamma.size() elements, each
// element's Kutta-Joukowski force rho V gamma dy at the middle of its bound vortex, the tail's
// scaled by its efficiency; over rho V of the free stream.
struct Forces {
    double lift = 0;
    double moment_arm = 0;  // sum of lift times X
};

Forces forces(const LatticeMesh& mesh, const Eigen::VectorXd& gamma, double tail_efficiency) {
    Forces f;
    for (Eigen::Index j = 0; j < gamma.size(); ++j) {
        const detail::LatticeElement& e = mesh.elements[static_cast<std::size_t>(j)];
        const bool tail =
            mesh.strips[static_cast<std::size_t>(e.strip)].surface == LatticeSurface::tail;
        const double lift = (tail ? tail_efficiency : 1.0) * gamma(j) * (e.b.y - e.a.y);
        f.lift += lift;
        f.moment_arm += lift * ((e.a.x + e.b.x) / 2);
    }
    return f;
}

// The slopes of one solve, on S and c: CL = 2 L / S_side with L over rho V, both sides.
struct Slopes {
    double lift = 0;
    double moment = 0;
    double neutral_point = 0;
};

Slopes slopes(const Forces& f, const WingReference& ref, double x_root) {
    Slopes s;
    s.lift = 2 * f.lift / ref.area;
    // The lattice's X are from the root's leading edge, x_root from X = 0.
    s.moment = -2 * (f.moment_arm + x_root * f.lift) / (ref.area * ref.aero_chord);
    s.neutral_point = 0 - ref.aero_chord * s.moment / s.lift;
    return s;
}

// The wing's circulation column by column, summed over the chord and over every wing strip
// of the column, and which columns the wing covers at all.
struct ColumnCirculations {
    std::vector<double> gamma;
    std::vector<bool> wing;
};

ColumnCirculations column_circulations(const LatticeMesh& mesh, const Eigen::VectorXd& gamma) {
    ColumnCirculations sums = {std::vector<double>(mesh.columns.size(), 0.0),
                               std::vector<bool>(mesh.columns.size(), false)};
    for (Eigen::Index j = 0; j < gamma.size(); ++j) {
        const detail::LatticeElement& e = mesh.elements[static_cast<std::size_t>(j)];
        const auto column =
            static_cast<std::size_t>(mesh.strips[static_cast<std::size_t>(e.strip)].column);
        sums.gamma[column] += gamma(j);
        sums.wing[column] = true;
    }
    return sums;
}

// e = CL^2 / (pi A CDi) in the Trefftz plane, with CL = (2 / S) integral of gamma and
// CDi = -(1 / S) integral of gamma w over the whole span: S cancels, leaving
// 4 (integral of gamma)^2 / (pi b^2 (-integral of gamma w)), both integrals over both sides.
double span_efficiency(const LatticeMesh& mesh, const ColumnCirculations& columns, double span) {
    const std::vector<double>& gamma = columns.gamma;
    double circulation = 0, drag = 0;
    for (std::size_t i = 0; i < mesh.columns.size(); ++i) {
        if (!columns.wing[i]) continue;
        const detail::LatticeColumn& c = mesh.columns[i];
        const double y = c.y_control;
        double w = 0;
        for (std::size_t j = 0; j < mesh.columns.size(); ++j) {
            if (!columns.wing[j]) continue;
            w += gamma[j] * detail::trefftz_upwash(mesh.columns[j].y_a, mesh.columns[j].y_b, y);
        }
        circulation += gamma[i] * (c.y_b - c.y_a);
        drag -= gamma[i] * w * (c.y_b - c.y_a);
    }
    circulation *= 2;
    drag *= 2;
    return 4 * circulation * circulation / (std::numbers::pi * span * span * drag);
}

// The wing alone's downwash over the tail's span, per unit angle of attack, at the mid-span
// points of the tail's quarter-chord line; each strip weighted by its width.
double tail_downwash(const LatticeMesh& mesh, const Eigen::VectorXd& wing_gamma) {
    double sum = 0, width = 0;
    for (const detail::LatticeStrip& s : mesh.strips) {
        if (s.surface != LatticeSurface::tail) continue;
        const detail::LatticeColumn& c = mesh.columns[static_cast<std::size_t>(s.column)];
        const double le = (s.x_le_a + s.x_le_b) / 2, chord = (s.chord_a + s.chord_b) / 2;
        const detail::Point3 p = {le + chord / 4, (c.y_a + c.y_b) / 2, s.z};
        double w = 0;
        for (Eigen::Index j = 0; j < wing_gamma.size(); ++j) {
            const detail::LatticeElement& e = mesh.elements[static_cast<std::size_t>(j)];
            w += wing_gamma(j) * detail::symmetric_upwash(e.a, e.b, p);
        }
        sum -= w * (c.y_b - c.y_a);
        width += c.y_b - c.y_a;
    }
    return width > 0 ? sum / width : 0;
}

// One solve of the whole airplane: the slopes, or nothing if the lattice has no answer.
struct AirplaneSolve {
    bool solved = false;
    Slopes slopes;
};

AirplaneSolve solve_airplane(const LatticeMesh& mesh, const Eigen::MatrixXd& influence,
                             const WingReference& ref, double tail_efficiency) {
    AirplaneSolve solve;
    const Eigen::VectorXd gamma = circulations(influence);
    if (gamma.size() == 0) return solve;
    solve.slopes = slopes(forces(mesh, gamma, tail_efficiency), ref, mesh.x_root);
    solve.solved = true;
    return solve;
}

// The lift and moment coefficients of one more right-hand side on the same factorisation: the
// flow kept from crossing each control point's plate turned by its incidence (radians), the
// sections' own couples added.
struct ZeroAngle {
    double lift = 0;
    double moment = 0;
};

ZeroAngle solve_incidence(const LatticeMesh& mesh, const Factored& lu, const WingReference& ref,
                          const LatticeAirplane& airplane, detail::IncidenceCase which) {
    const std::vector<double> incidence = detail::control_incidences(mesh, airplane, which);
    Eigen::VectorXd rhs(lu.rows());
    for (Eigen::Index i = 0; i < rhs.size(); ++i) rhs(i) = -incidence[static_cast<std::size_t>(i)];
    const Eigen::VectorXd gamma = lu.solve(rhs);
    const Slopes s = slopes(forces(mesh, gamma, airplane.tail_efficiency), ref, mesh.x_root);
    const double couples = detail::section_couples(mesh, airplane, which);
    return {s.lift, s.moment + couples / (ref.area * ref.aero_chord)};
}

LatticeDensity halved(LatticeDensity d) {
    return {std::max(1, (d.chordwise + 1) / 2), std::max(1, (d.spanwise + 1) / 2)};
}

bool all_finite(const LatticeResults& r) {
    const double figures[] = {r.reference_area,
                              r.reference_span,
                              r.reference_chord,
                              r.lift_slope,
                              r.wing_lift_slope,
                              r.moment_slope,
                              r.neutral_point,
                              r.downwash_gradient,
                              r.span_efficiency,
                              r.neutral_point_change,
                              r.lift_slope_change,
                              r.lift_at_zero_angle,
                              r.moment_at_zero_angle,
                              r.lift_per_tip_twist,
                              r.moment_per_tip_twist,
                              r.lift_per_tail_incidence,
                              r.moment_per_tail_incidence,
                              r.lift_without_tail_twist,
                              r.moment_without_tail_twist};
    for (double v : figures) {
        if (!std::isfinite(v)) return false;
    }
    for (const LoadPoint& p : r.wing_load) {
        if (!std::isfinite(p.y) || !std::isfinite(p.load)) return false;
    }
    return true;
}

LatticeResults unsolved(LatticeOutcome outcome, LatticeDensity density) {
    LatticeResults r;
    r.outcome = outcome;
    r.density = density;
    return r;
}

// The airplane's neutral point alone at a density, or NaN where its lattice has no answer.
double neutral_point_at(const LatticeAirplane& airplane, LatticeDensity density,
                        LatticeSpacing spacing) {
    const LatticeMesh mesh = detail::build_lattice_mesh(airplane, density, spacing);
    if (mesh.wing_elements == 0) return std::numeric_limits<double>::quiet_NaN();
    const WingReference ref = wing_reference(mesh);
    const AirplaneSolve solve =
        solve_airplane(mesh, influence(mesh), ref, airplane.tail_efficiency);
    return solve.solved ? solve.slopes.neutral_point : std::numeric_limits<double>::quiet_NaN();
}

// The next density of the choice from one not yet converged, r its results: the count doubled
// whose halving alone moves the neutral point the more (the other's error is the smaller part
// of the lattice's, and doubling it would cost as much for little), the chordwise unless the
// spanwise moves it more than twice as far, as the chordwise error is most of the lattice's on
// most airplanes, and the spanwise move of a coarse count overstates its error; false where
// that lattice would be beyond the choice's bounds.
bool finer(const LatticeAirplane& airplane, LatticeDensity density, const LatticeResults& r,
           LatticeSpacing spacing, LatticeDensity& next) {
    const LatticeDensity half = halved(density);
    const double chordwise_move = std::abs(
        r.neutral_point - neutral_point_at(airplane, {half.chordwise, density.spanwise}, spacing));
    const double spanwise_move = std::abs(
        r.neutral_point - neutral_point_at(airplane, {density.chordwise, half.spanwise}, spacing));
    // A probe without an answer says nothing of its direction: the chord is then refined.
    next = spanwise_move > 2 * chordwise_move
               ? LatticeDensity{density.chordwise, 2 * density.spanwise}
               : LatticeDensity{2 * density.chordwise, density.spanwise};
    if (next.chordwise > kMostChosenDensity.chordwise ||
        next.spanwise > kMostChosenDensity.spanwise ||
        next.chordwise * next.spanwise > kMostChosenElements) {
        return false;
    }
    const auto horseshoes = detail::build_lattice_mesh(airplane, next, spacing).elements.size();
    return horseshoes <= static_cast<std::size_t>(kMostChosenHorseshoes);
}

}  // namespace

LatticeResults compute_converged_lattice(const LatticeAirplane& airplane, LatticeSpacing spacing) {
    LatticeDensity density = kDefaultLatticeDensity;
    LatticeResults r = compute_lattice(airplane, density, spacing);
    // A move that is NaN (halving left the lattice as it was) is no convergence shown.
    while (r.outcome == LatticeOutcome::solved &&
           !(r.neutral_point_change < kConvergedNeutralPointChange)) {
        LatticeDensity next;
        if (!finer(airplane, density, r, spacing, next)) break;
        density = next;
        r = compute_lattice(airplane, density, spacing);
    }
    return r;
}

LatticeResults compute_lattice(const LatticeAirplane& airplane, LatticeDensity density,
                               LatticeSpacing spacing) {
    density = {std::max(1, density.chordwise), std::max(1, density.spanwise)};
    // A small fixed blocking for every machine (see the top of this file).
    Eigen::setCpuCacheSizes(32 * 1024, 256 * 1024, 2 * 1024 * 1024);

    const LatticeMesh mesh = detail::build_lattice_mesh(airplane, density, spacing);
    if (mesh.wing_elements == 0) return unsolved(LatticeOutcome::no_wing, density);
    const WingReference ref = wing_reference(mesh);
    if (!(ref.area > 0) || !(ref.aero_chord > 0)) {
        return unsolved(LatticeOutcome::no_wing, density);
    }

    LatticeResults r;
    r.outcome = LatticeOutcome::solved;
    r.density = density;
    r.unknowns = static_cast<int>(mesh.elements.size());
    r.tail_in_lattice = mesh.elements.size() > static_cast<std::size_t>(mesh.wing_elements);
    r.reference_area = 2 * ref.area;
    r.reference_span = 2 * ref.half_span;
    r.reference_chord = ref.aero_chord;

    // The wing alone is the wing's block of the airplane's matrix.
    const Eigen::MatrixXd matrix = influence(mesh);
    const Eigen::Index wing_unknowns = mesh.wing_elements;
    const Factored wing_lu(Eigen::MatrixXd(matrix.topLeftCorner(wing_unknowns, wing_unknowns)));
    const Eigen::VectorXd wing_gamma = circulations(wing_lu);
    if (wing_gamma.size() == 0) return unsolved(LatticeOutcome::singular, density);
    const Slopes wing =
        slopes(forces(mesh, wing_gamma, airplane.tail_efficiency), ref, mesh.x_root);
    r.wing_lift_slope = wing.lift;

    Slopes whole = wing;
    // The airplane's factorisation, kept for the incidences' right-hand sides: the wing's
    // alone for a flying wing.
    std::optional<Factored> airplane_lu;
    if (r.tail_in_lattice) {
        airplane_lu.emplace(matrix);
        const Eigen::VectorXd gamma = circulations(*airplane_lu);
        if (gamma.size() == 0) return unsolved(LatticeOutcome::tail_on_wing, density);
        whole = slopes(forces(mesh, gamma, airplane.tail_efficiency), ref, mesh.x_root);
        r.downwash_gradient = tail_downwash(mesh, wing_gamma);
    }
    if (airplane.incidences) {
        const Factored& lu = r.tail_in_lattice ? *airplane_lu : wing_lu;
        // The lattice's elements beyond the factorisation's (a tail with no strip) are none.
        const ZeroAngle typed =
            solve_incidence(mesh, lu, ref, airplane, detail::IncidenceCase::typed);
        r.incidences = true;
        r.lift_at_zero_angle = typed.lift;
        r.moment_at_zero_angle = typed.moment;
        if (airplane.trim_derivatives && !r.tail_in_lattice) {
            const ZeroAngle tip =
                solve_incidence(mesh, lu, ref, airplane, detail::IncidenceCase::wing_tip_twist);
            r.lift_per_tip_twist = tip.lift;
            r.moment_per_tip_twist = tip.moment;
        }
        if (airplane.trim_derivatives && r.tail_in_lattice) {
            const ZeroAngle unit =
                solve_incidence(mesh, lu, ref, airplane, detail::IncidenceCase::tail_incidence);
            const ZeroAngle bare = solve_incidence(mesh, lu, ref, airplane,
                                                   detail::IncidenceCase::typed_without_tail_twist);
            r.lift_per_tail_incidence = unit.lift;
            r.moment_per_tail_incidence = unit.moment;
            r.lift_without_tail_twist = bare.lift;
            r.moment_without_tail_twist = bare.moment;
        }
    }
    r.lift_slope = whole.lift;
    r.moment_slope = whole.moment;
    r.neutral_point = whole.neutral_point;

    const ColumnCirculations columns = column_circulations(mesh, wing_gamma);
    r.span_efficiency = span_efficiency(mesh, columns, r.reference_span);
    const double mean_chord = r.reference_area / r.reference_span;
    for (std::size_t i = 0; i < mesh.columns.size(); ++i) {
        if (!columns.wing[i]) continue;
        const detail::LatticeColumn& c = mesh.columns[i];
        // c cl = 2 gamma / V per unit span.
        r.wing_load.push_back({mesh.y_root + mesh.y_side * (c.y_a + c.y_b) / 2,
                               2 * columns.gamma[i] / (r.wing_lift_slope * mean_chord)});
    }

    const LatticeDensity half = halved(density);
    const LatticeMesh coarse = detail::build_lattice_mesh(airplane, half, spacing);
    const WingReference coarse_ref = wing_reference(coarse);
    const AirplaneSolve rough =
        solve_airplane(coarse, influence(coarse), coarse_ref, airplane.tail_efficiency);
    if (!rough.solved) return unsolved(LatticeOutcome::singular, density);
    r.neutral_point_change =
        std::abs(r.neutral_point - rough.slopes.neutral_point) / r.reference_chord;
    r.lift_slope_change = std::abs(r.lift_slope - rough.slopes.lift) / r.lift_slope;

    if (!all_finite(r)) return unsolved(LatticeOutcome::singular, density);
    // Where the least strips between stations, not the density, make the lattice, halving
    // the density leaves it as it was: its moves of 0 would claim a convergence never tested.
    if (coarse.elements.size() == mesh.elements.size()) {
        r.neutral_point_change = r.lift_slope_change = std::numeric_limits<double>::quiet_NaN();
    }
    return r;
}

}  // namespace planform
