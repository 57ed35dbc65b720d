// Camber and twist in the lattice: the slopes untouched to the bit, an untwisted cambered wing's
// zero-lift angle its section's, a twisted long wing's lift at zero angle Prandtl's lifting line
// with twist (Glauert's series solved here), symmetry, and the incidences it gives for trim,
// typed back in, trimming.

#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/LU>
#include <cmath>

#include "aero/lattice.hpp"
#include "geometry/airfoil.hpp"
#include "model/wing_results.hpp"
#include "tests/support/stations.hpp"

namespace planform {
namespace {

constexpr double kPi = 3.14159265358979323846;

Sections sections_of(std::initializer_list<std::pair<float, const char*>> stations) {
    Sections s{};
    s.typed = true;
    int i = 0;
    for (const auto& [twist, naca] : stations) {
        s.twist[i] = twist;
        if (naca != nullptr) {
            EXPECT_TRUE(naca_section(naca, s.section[i]));
        }
        ++i;
    }
    return s;
}

LatticeResults solve(const Stations& wing, const Sections* ws, const Stations* tail = nullptr,
                     const Sections* ts = nullptr, LatticeDensity d = kDefaultLatticeDensity) {
    LatticeAirplane a;
    a.wing = &wing;
    a.tail = tail;
    a.tail_height = 40;
    a.tail_efficiency = 0.9;
    a.wing_sections = ws;
    a.tail_sections = ts;
    a.incidences = true;
    a.trim_derivatives = true;
    return compute_lattice(a, d);
}

TEST(LatticeCamber, CamberAndTwistLeaveTheSlopesNeutralPointAndDownwashToTheBit) {
    const Stations wing = stations_of({{0, 0, 300}, {400, 120, 330}, {900, 300, 420}});
    const Stations tail = stations_of({{0, 900, 1050}, {300, 950, 1050}});
    const Sections ws = sections_of({{2, "2412"}, {0, "4412"}, {-3, "0009"}});
    const Sections ts = sections_of({{-1.5f, "0012"}, {-1.5f, nullptr}});
    for (const bool with_tail : {false, true}) {
        LatticeAirplane flat;
        flat.wing = &wing;
        flat.tail = with_tail ? &tail : nullptr;
        flat.tail_height = 40;
        flat.tail_efficiency = 0.9;
        const LatticeResults a = compute_lattice(flat);
        const LatticeResults b = solve(wing, &ws, with_tail ? &tail : nullptr, &ts);
        EXPECT_EQ(a.lift_slope, b.lift_slope);
        EXPECT_EQ(a.wing_lift_slope, b.wing_lift_slope);
        EXPECT_EQ(a.moment_slope, b.moment_slope);
        EXPECT_EQ(a.neutral_point, b.neutral_point);
        EXPECT_EQ(a.downwash_gradient, b.downwash_gradient);
        EXPECT_EQ(a.span_efficiency, b.span_efficiency);
        EXPECT_EQ(a.neutral_point_change, b.neutral_point_change);
        // ... and the flat airplane has no lift at zero angle.
        const LatticeResults c = solve(wing, nullptr, with_tail ? &tail : nullptr);
        EXPECT_EQ(c.lift_at_zero_angle, 0);
        EXPECT_EQ(c.moment_at_zero_angle, 0);
        EXPECT_NE(b.lift_at_zero_angle, 0);
    }
}

TEST(LatticeCamber, AnUntwistedUniformlyCamberedWingHasItsSectionsZeroLiftAngle) {
    // Lifting-line theory says so exactly; the lifting surface nearly, at any density, the
    // nearer the longer the wing.
    for (const float span : {500.0f, 2000.0f, 5000.0f}) {
        const Stations wing = stations_of({{0, 0, 100}, {span, 0, 100}});
        for (const char* naca : {"2412", "4409", "6412", "1408"}) {
            const Sections s = sections_of({{0, naca}, {0, naca}});
            const double want = thin_airfoil_figures(s.section[0]).zero_lift_angle;
            for (const LatticeDensity d :
                 {LatticeDensity{2, 8}, LatticeDensity{4, 12}, LatticeDensity{8, 24}}) {
                const LatticeResults r = solve(wing, &s, nullptr, nullptr, d);
                const double angle = -r.lift_at_zero_angle / r.lift_slope * 180 / kPi;
                EXPECT_NEAR(angle / want, 1, 0.25 / (span / 50))
                    << naca << " " << span << " " << d.chordwise;
            }
        }
    }
}

// Prandtl's lifting line with a twist eps(y) (Glauert; Anderson, "Fundamentals of
// Aerodynamics", 5.3): sum A_n sin(n theta) (mu n + sin theta) = mu (alpha + eps) sin theta,
// mu = 2 pi c / (4 b), y = (b / 2) cos theta; CL = pi A A_1. A rectangular wing of half-span
// s and chord c, twisted linearly from 0 at the root to tip at its tips, at zero angle.
double lifting_line_lift(double s, double c, double tip) {
    constexpr int kTerms = 60;
    const double b = 2 * s;
    Eigen::MatrixXd m(kTerms, kTerms);
    Eigen::VectorXd rhs(kTerms);
    for (int i = 0; i < kTerms; ++i) {
        const double theta = (i + 1) * kPi / (2 * kTerms);
        const double mu = 2 * kPi * c / (4 * b);
        for (int j = 0; j < kTerms; ++j) {
            const int n = 2 * j + 1;
            m(i, j) = std::sin(n * theta) * (mu * n + std::sin(theta));
        }
        rhs(i) = mu * tip * std::fabs(std::cos(theta)) * std::sin(theta);
    }
    const Eigen::VectorXd a = m.partialPivLu().solve(rhs);
    return kPi * (b / c) * a(0);
}

TEST(LatticeCamber, ATwistedLongWingsLiftAtZeroAngleIsTheLiftingLines) {
    double previous = 1;
    for (const double aspect : {10.0, 20.0, 40.0}) {
        const float s = static_cast<float>(aspect * 50);
        const Stations wing = stations_of({{0, 0, 100}, {s, 0, 100}});
        const Sections twist = sections_of({{0, nullptr}, {-3, nullptr}});
        const LatticeResults r = solve(wing, &twist, nullptr, nullptr, {4, 24});
        const double want = lifting_line_lift(s, 100, -3 * kPi / 180);
        const double gap = std::fabs(r.lift_at_zero_angle / want - 1);
        EXPECT_LT(gap, 1 / aspect) << aspect;
        EXPECT_LT(gap, previous) << aspect;
        previous = gap;
    }
}

TEST(LatticeCamber, AWingTypedTipFirstOrOnTheLeftIsTheSame) {
    const Stations wing = stations_of({{0, 0, 300}, {400, 120, 330}, {900, 300, 420}});
    const Sections s = sections_of({{2, "2412"}, {0, "4412"}, {-3, "0009"}});
    const Stations tip_first = stations_of({{900, 300, 420}, {400, 120, 330}, {0, 0, 300}});
    const Sections s_tip_first = sections_of({{-3, "0009"}, {0, "4412"}, {2, "2412"}});
    const Stations left = stations_of({{-0.0f, 0, 300}, {-400, 120, 330}, {-900, 300, 420}});
    const LatticeResults a = solve(wing, &s);
    // Moments about the root's leading edge: X = 0 is the first station's, the tip's when it
    // is typed first.
    const struct {
        LatticeResults r;
        double root_x;
    } others[] = {{solve(tip_first, &s_tip_first), -300}, {solve(left, &s), 0}};
    for (const auto& [b, root_x] : others) {
        EXPECT_NEAR(a.lift_at_zero_angle, b.lift_at_zero_angle, 1e-12);
        EXPECT_NEAR(a.moment_at_zero_angle,
                    b.moment_at_zero_angle + root_x / b.reference_chord * b.lift_at_zero_angle,
                    1e-12);
        EXPECT_NEAR(a.lift_per_tip_twist, b.lift_per_tip_twist, 1e-12);
    }
}

TEST(LatticeCamber, CatalogueNumbersActAsTheCamberLineOfTheSameZeroLiftAngle) {
    const Stations wing = stations_of({{0, 0, 100}, {400, 0, 100}});
    const Sections naca = sections_of({{0, "2412"}, {0, "2412"}});
    const SectionFigures f = thin_airfoil_figures(naca.section[0]);
    Sections catalogue{};
    catalogue.typed = true;
    for (int i = 0; i < 2; ++i) {
        catalogue.section[i].kind = SectionKind::catalogue;
        catalogue.section[i].zero_lift_angle = static_cast<float>(f.zero_lift_angle);
        catalogue.section[i].moment = static_cast<float>(f.moment);
    }
    const LatticeResults a = solve(wing, &naca), b = solve(wing, &catalogue);
    // The same to the lifting surface's own difference between the two (see above).
    EXPECT_NEAR(b.lift_at_zero_angle / a.lift_at_zero_angle, 1, 0.25 / 8);
    // A flat plate's lift acts at its quarter chord, so about it only the couple is left: the
    // section's own moment, as the camber line's lattice gives it.
    const double quarter = 25.0 / 100;  // c / 4 over the chord
    EXPECT_NEAR(b.moment_at_zero_angle + quarter * b.lift_at_zero_angle, f.moment,
                0.1 * std::fabs(f.moment));
    EXPECT_NEAR(a.moment_at_zero_angle + quarter * a.lift_at_zero_angle, f.moment,
                0.1 * std::fabs(f.moment));
}

// The figures of a wing as the run computes them, a balance point at percent of its MAC and
// a design lift coefficient.
WingResults trimmed(const Stations& wing, const Sections& s, float percent, float design,
                    const Stations* tail = nullptr, const Sections* ts = nullptr) {
    ResultsWanted wanted;
    wanted.stability = true;
    wanted.balance_percent = percent;
    wanted.trim_lift = design;
    return compute_results(wing, wanted, tail, 40, &s, ts);
}

// The moment about the balance point at the design lift, of the airplane solved afresh.
double moment_at_design(const WingResults& r, const Stations& wing, const Sections& s,
                        const Stations* tail, const Sections* ts, double design) {
    // At the density the run chose for this airplane.
    const LatticeDensity density = {r.estimate.lattice_chordwise, r.estimate.lattice_spanwise};
    const LatticeResults l = solve(wing, &s, tail, ts, density);
    const double alpha = (design - l.lift_at_zero_angle) / l.lift_slope;
    return l.moment_at_zero_angle + l.moment_slope * alpha +
           r.trim.balance_x / l.reference_chord * design;
}

TEST(Trim, TheWashoutGivenTypedIntoTheWingTrimsItAtTheDesignLift) {
    const Stations wing = stations_of({{0, 0, 300}, {1000, 400, 580}});
    Sections s = sections_of({{0, "2412"}, {0, "2412"}});
    const WingResults r = trimmed(wing, s, 15, 0.5f);
    ASSERT_EQ(r.trim.incidence, TrimOutcome::trims);
    EXPECT_GT(r.trim.washout_for_trim, 0);  // a cambered swept wing needs its tips down
    s.twist[1] -= r.trim.washout_for_trim;
    EXPECT_NEAR(moment_at_design(r, wing, s, nullptr, nullptr, 0.5), 0, 1e-5);
    // And at that balance point the wing so twisted trims there.
    const WingResults again = trimmed(wing, s, 15, 0.5f);
    ASSERT_EQ(again.trim.trim, TrimOutcome::trims);
    EXPECT_NEAR(again.trim.trim_lift, 0.5, 1e-4);
}

TEST(Trim, TheTailIncidenceGivenTypedIntoTheTailTrimsAtTheDesignLift) {
    const Stations wing = stations_of({{0, 0, 200}, {800, 20, 180}});
    const Stations tail = stations_of({{0, 700, 820}, {250, 720, 820}});
    const Sections s = sections_of({{1, "2412"}, {1, "2412"}});
    Sections ts = sections_of({{0, "0009"}, {0, "0009"}});
    const WingResults r = trimmed(wing, s, 30, 0.6f, &tail, &ts);
    ASSERT_EQ(r.trim.incidence, TrimOutcome::trims);
    EXPECT_FLOAT_EQ(r.trim.decalage, 1 - r.trim.tail_incidence_for_trim);
    ts.twist[0] = ts.twist[1] = r.trim.tail_incidence_for_trim;
    EXPECT_NEAR(moment_at_design(r, wing, s, &tail, &ts, 0.6), 0, 1e-5);
}

TEST(Trim, WhatDoesNotTrimSaysWhy) {
    // Unswept, no twist moves the load along the chord: no washout trims.
    const Stations straight = stations_of({{0, 0, 200}, {800, 0, 200}});
    const Sections s = sections_of({{0, "2412"}, {0, "2412"}});
    EXPECT_EQ(trimmed(straight, s, 15, 0.5f).trim.incidence, TrimOutcome::beyond_limits);
    // A cambered flat wing is nose-down about a balance point ahead of its neutral point.
    EXPECT_EQ(trimmed(straight, s, 15, 0.5f).trim.trim, TrimOutcome::nose_down);
    // Behind the neutral point: unstable.
    EXPECT_EQ(trimmed(straight, s, 40, 0.5f).trim.trim, TrimOutcome::unstable);
    // Reflexed enough (twist up at the tips of a swept wing), it trims.
    const Stations swept = stations_of({{0, 0, 300}, {1000, 400, 580}});
    const Sections washin = sections_of({{0, "0012"}, {-4, "0012"}});
    const WingResults r = trimmed(swept, washin, 15, 0.5f);
    ASSERT_EQ(r.trim.trim, TrimOutcome::trims);
    EXPECT_GT(r.trim.trim_lift, 0);
    EXPECT_TRUE(std::isnan(r.trim.tail_incidence_for_trim));
}

}  // namespace
}  // namespace planform
