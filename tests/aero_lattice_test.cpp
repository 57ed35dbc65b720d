// The vortex lattice against results this code did not compute: a textbook's worked lattice,
// the neutral points an established vortex-lattice program gives without a vortex core, and
// the limits of wing theory; then what must hold whatever the airplane (symmetry, linearity,
// convergence) and the awkward airplanes, which must give finite, stated answers.

#include <gtest/gtest.h>

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "aero/lattice.hpp"
#include "aero/lattice_mesh.hpp"
#include "geometry/area_chord.hpp"
#include "geometry/mean_aero_center.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

constexpr double kPi = std::numbers::pi;

Stations reversed(const Stations& s) {
    Stations r;
    r.count = s.count;
    for (int i = 0; i < s.count; ++i) {
        r.y[i] = s.y[s.count - 1 - i];
        r.x_le[i] = s.x_le[s.count - 1 - i];
        r.x_te[i] = s.x_te[s.count - 1 - i];
    }
    return r;
}

LatticeResults solve(const Stations& wing, const Stations* tail = nullptr, double height = 0,
                     double efficiency = 1, LatticeDensity density = kDefaultLatticeDensity) {
    return compute_lattice({&wing, tail, height, efficiency}, density);
}

// Where x stands on the wing's mean aerodynamic chord as the program's geometry places it, in
// percent from its leading edge.
double percent_of_mac(const Stations& wing, double x) {
    const float area = compute_wing_area(wing.x_le, wing.x_te, wing.y, wing.count);
    const float center = compute_mean_aero_center(wing.x_le, wing.x_te, wing.y, area, wing.count);
    const float chord = compute_mean_aero_chord(wing.x_le, wing.x_te, wing.y, area, wing.count);
    return (x - (double{center} - double{chord} / 4)) / chord * 100;
}

void expect_finite(const LatticeResults& r, const std::string& name) {
    const double figures[] = {r.reference_area,       r.reference_span,    r.reference_chord,
                              r.lift_slope,           r.wing_lift_slope,   r.moment_slope,
                              r.neutral_point,        r.downwash_gradient, r.span_efficiency,
                              r.neutral_point_change, r.lift_slope_change};
    for (double v : figures) EXPECT_TRUE(std::isfinite(v)) << name;
    for (const LoadPoint& p : r.wing_load) {
        EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.load)) << name;
    }
}

const Stations kRectangle6 = stations_of_rows({{0, 0, 1}, {3, 0, 1}});
const Stations kCloseTail = stations_of_rows({{0, 1.5, 2.1}, {1.4, 1.5, 2.1}});
const Stations kModelWing = stations_of_rows({{0, 0, 250}, {750, 30, 210}});
const Stations kModelTail = stations_of_rows({{0, 820, 960}, {300, 850, 940}});
const Stations kRectangle4 = stations_of_rows({{0, 0, 1}, {2, 0, 1}});
// Aspect ratio 8, taper 0.5, straight quarter-chord line; a tail of 20 % of its area.
const Stations kTapered8 = stations_of_rows({{0, 0, 4.0 / 3}, {4, 1.0 / 6, 5.0 / 6}});
const Stations kTail20 = stations_of_rows({{0, 3.5, 3.5 + 2.0 / 3}, {1.2, 3.5, 3.5 + 2.0 / 3}});
// A flying wing of aspect ratio 4, taper 0.5, 35 degrees of leading-edge sweep.
const double kTan35 = std::tan(35 * kPi / 180);
const Stations kSweptFlyingWing =
    stations_of_rows({{0, 0, 1}, {1.5, 1.5 * kTan35, 1.5 * kTan35 + 0.5}});

// The worked example of the vortex-lattice method in Bertin and Smith, "Aerodynamics for
// Engineers" (Prentice Hall), chapter "Incompressible flow about wings of finite span": a
// wing of aspect ratio 5, taper 1, its quarter-chord line swept 45 degrees, four horseshoes
// evenly spaced on the half-span and one along the chord. Its answers: the circulations
// Gamma / (4 pi b U alpha) = 0.0273, 0.0287, 0.0286, 0.0250 root to tip, and
// CL_alpha = 3.443 per radian (0.0601 per degree).
TEST(LatticeTextbook, SweptWingOfFourHorseshoes) {
    const Stations wing = stations_of_rows({{0, 0, 1}, {2.5, 2.5, 3.5}});
    const LatticeResults r =
        compute_lattice({&wing, nullptr, 0, 1}, {1, 4}, LatticeSpacing::uniform);
    ASSERT_EQ(r.outcome, LatticeOutcome::solved);
    EXPECT_NEAR(r.lift_slope, 3.443, 0.0015);
    EXPECT_NEAR(r.lift_slope * kPi / 180, 0.0601, 0.00005);
    const double b = 5, mean_chord = r.reference_area / r.reference_span;
    const double published[] = {0.0273, 0.0287, 0.0286, 0.0250};
    ASSERT_EQ(r.wing_load.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // load = 2 gamma / (CL c_mean), per unit angle of attack and free stream.
        const double gamma = r.wing_load[i].load * r.wing_lift_slope * mean_chord / 2;
        EXPECT_NEAR(gamma / (4 * kPi * b), published[i], 0.00006) << "horseshoe " << i;
        EXPECT_NEAR(r.wing_load[i].y, 0.3125 + 0.625 * static_cast<double>(i), 1e-12);
    }
}

// Neutral points of an established vortex-lattice program on flat plates, converged and
// without a vortex core, tail efficiency 1 (quoted in issue 27), in percent of the MAC.
TEST(LatticeReference, NeutralPointsOfAnEstablishedLattice) {
    struct Case {
        const char* name;
        const Stations* wing;
        const Stations* tail;
        double height;
        double percent;
    };
    const Case cases[] = {
        {"rectangle of aspect ratio 6, tail close behind", &kRectangle6, &kCloseTail, 0, 38.70},
        {"the README's model", &kModelWing, &kModelTail, 0, 61.5},
        {"the README's model, tail 60 above", &kModelWing, &kModelTail, 60, 61.5 + 1.7},
        {"rectangular flying wing of aspect ratio 4", &kRectangle4, nullptr, 0, 23.2},
    };
    for (const Case& c : cases) {
        const LatticeResults r = solve(*c.wing, c.tail, c.height);
        ASSERT_EQ(r.outcome, LatticeOutcome::solved) << c.name;
        EXPECT_NEAR(percent_of_mac(*c.wing, r.neutral_point), c.percent, 0.5) << c.name;
        // At the density the program chooses, within the published values' own rounding.
        const LatticeResults converged = compute_converged_lattice({c.wing, c.tail, c.height, 1});
        ASSERT_EQ(converged.outcome, LatticeOutcome::solved) << c.name;
        EXPECT_NEAR(percent_of_mac(*c.wing, converged.neutral_point), c.percent, 0.1) << c.name;
    }
}

// The hard cases of the lattice's convergence: low aspect ratios, deltas, a swept and tapered
// wing, tails close behind. At the density the lattice chooses, halving it moves the neutral
// point by less than the promise, and doubling it (the check a user makes with --lattice,
// within its limits) by less still. A few cases, as each doubled lattice costs up to a second.
TEST(LatticeConvergence, DoublingTheChosenDensityMovesTheNeutralPointLessThanThePromise) {
    const Stations rectangle1 = stations_of_rows({{0, 0, 1}, {0.5, 0, 1}});
    const Stations delta2 = stations_of_rows({{0, 0, 1}, {0.5, 1, 1}});
    // Aspect ratio 6, taper 0.3, 35 degrees of leading-edge sweep.
    const double half_span = 6 * 1.3 / 4;
    const Stations swept =
        stations_of_rows({{0, 0, 1}, {half_span, half_span * kTan35, half_span * kTan35 + 0.3}});
    struct Case {
        const char* name;
        const Stations* wing;
        const Stations* tail;
        double height;
    };
    const Case cases[] = {
        {"rectangle of aspect ratio 1", &rectangle1, nullptr, 0},
        {"rectangle of aspect ratio 4", &kRectangle4, nullptr, 0},
        {"delta of aspect ratio 2", &delta2, nullptr, 0},
        {"35 degrees swept, taper 0.3", &swept, nullptr, 0},
        {"rectangle of aspect ratio 6, tail close behind", &kRectangle6, &kCloseTail, 0},
        {"the README's model", &kModelWing, &kModelTail, 0},
    };
    for (const Case& c : cases) {
        const LatticeAirplane airplane = {c.wing, c.tail, c.height, 0.9};
        const LatticeResults chosen = compute_converged_lattice(airplane);
        ASSERT_EQ(chosen.outcome, LatticeOutcome::solved) << c.name;
        EXPECT_LT(chosen.neutral_point_change, kConvergedNeutralPointChange) << c.name;
        const LatticeDensity twice = {2 * chosen.density.chordwise, 2 * chosen.density.spanwise};
        ASSERT_LE(twice.chordwise * twice.spanwise, 4 * kMostChosenElements) << c.name;
        const LatticeResults doubled = compute_lattice(airplane, twice);
        ASSERT_EQ(doubled.outcome, LatticeOutcome::solved) << c.name;
        EXPECT_LT(std::abs(doubled.neutral_point - chosen.neutral_point) / chosen.reference_chord,
                  kConvergedNeutralPointChange)
            << c.name;
        // The results are those of the lattice at the density it names.
        EXPECT_EQ(compute_lattice(airplane, chosen.density).neutral_point, chosen.neutral_point)
            << c.name;
    }
}

// Where a bound stops the choice short (a delta of aspect ratio 1; nine panels and a tail of
// nine, whose stations cut the span into many stretches), the density stays within its bounds
// and the move at half of it says, truly, that the promise is not reached.
TEST(LatticeConvergence, ABoundReachedFirstIsSaidByTheHalfDensityMove) {
    const Stations delta1 = stations_of_rows({{0, 0, 1}, {0.25, 1, 1}});
    const Stations nine = nine_panel_wing(), nine_tail = nine_panel_tail();
    const LatticeAirplane airplanes[] = {{&delta1, nullptr, 0, 1}, {&nine, &nine_tail, 0, 1}};
    for (const LatticeAirplane& airplane : airplanes) {
        const LatticeResults chosen = compute_converged_lattice(airplane);
        ASSERT_EQ(chosen.outcome, LatticeOutcome::solved);
        EXPECT_LE(chosen.density.chordwise, kMostChosenDensity.chordwise);
        EXPECT_LE(chosen.density.spanwise, kMostChosenDensity.spanwise);
        EXPECT_LE(chosen.density.chordwise * chosen.density.spanwise, kMostChosenElements);
        EXPECT_LE(chosen.unknowns, kMostChosenHorseshoes);
        EXPECT_GE(chosen.neutral_point_change, kConvergedNeutralPointChange);
        const LatticeResults half = compute_lattice(
            airplane, {(chosen.density.chordwise + 1) / 2, (chosen.density.spanwise + 1) / 2});
        EXPECT_NEAR(chosen.neutral_point_change,
                    std::abs(chosen.neutral_point - half.neutral_point) / chosen.reference_chord,
                    1e-15);
    }
}

// Jones, "Properties of low-aspect-ratio pointed wings at speeds below and above the speed of
// sound", NACA Report 835 (1946): a slender wing's lift slope tends to pi A / 2 as its aspect
// ratio goes to 0. Deltas of falling aspect ratio close in on it.
TEST(LatticeLimits, SlenderDeltaTendsToJonesLiftSlope) {
    double previous = 1;
    for (double aspect : {0.5, 0.2, 0.05}) {
        const Stations delta = stations_of_rows({{0, 0, 1}, {aspect / 4, 1, 1}});
        const LatticeResults r = solve(delta, nullptr, 0, 1, {16, 12});
        ASSERT_EQ(r.outcome, LatticeOutcome::solved);
        const double shortfall = 1 - r.lift_slope / (kPi * aspect / 2);
        EXPECT_GT(shortfall, 0) << aspect;
        EXPECT_LT(shortfall, 0.4 * aspect) << aspect;
        EXPECT_LT(shortfall, previous) << aspect;
        previous = shortfall;
    }
}

// Thin-aerofoil theory: a section's lift slope is 2 pi; a rectangle of growing aspect ratio
// closes in on it, Prandtl's lifting line saying from below by about (1 + tau) 2 / A.
TEST(LatticeLimits, LongRectangleTendsToTwoPi) {
    double previous = 1;
    for (double aspect : {20.0, 200.0, 2000.0}) {
        const Stations wing = stations_of_rows({{0, 0, 1}, {aspect / 2, 0, 1}});
        const LatticeResults r = solve(wing);
        ASSERT_EQ(r.outcome, LatticeOutcome::solved);
        const double shortfall = 1 - r.lift_slope / (2 * kPi);
        EXPECT_GT(shortfall, 2 / aspect) << aspect;
        EXPECT_LT(shortfall, 5 / aspect) << aspect;
        EXPECT_LT(shortfall, previous) << aspect;
        previous = shortfall;
    }
}

// Prandtl's lifting line solved as Glauert does it (Glauert, "The Elements of Aerofoil and
// Airscrew Theory", 1926, chapter XI; Anderson, "Fundamentals of Aerodynamics", section 5.3,
// the general lifting-line solution): the circulation a series of sines over the span,
// Gamma = 2 b V sum A_n sin(n theta), y = (b / 2) cos theta, the monoplane equation
// sum A_n sin(n theta) (mu n + sin theta) = mu alpha sin theta with mu = 2 pi c / (4 b), met
// at as many angles as there are odd terms; CL_alpha = pi A A_1, e = 1 / (1 + sum n (A_n /
// A_1)^2). A straight-tapered wing of half-span s, root chord c_r and tip chord c_t.
struct LiftingLine {
    double lift_slope;
    double span_efficiency;
};

LiftingLine lifting_line(double s, double c_r, double c_t) {
    constexpr int kTerms = 60;
    const double b = 2 * s;
    Eigen::MatrixXd m(kTerms, kTerms);
    Eigen::VectorXd rhs(kTerms);
    for (int i = 0; i < kTerms; ++i) {
        const double theta = (i + 1) * kPi / (2 * kTerms);
        const double c = c_r + (c_t - c_r) * std::cos(theta);
        const double mu = 2 * kPi * c / (4 * b);
        for (int j = 0; j < kTerms; ++j) {
            const int n = 2 * j + 1;
            m(i, j) = std::sin(n * theta) * (mu * n + std::sin(theta));
        }
        rhs(i) = mu * std::sin(theta);
    }
    const Eigen::VectorXd a = m.partialPivLu().solve(rhs);
    double delta = 0;
    for (int j = 1; j < kTerms; ++j) delta += (2 * j + 1) * (a(j) / a(0)) * (a(j) / a(0));
    const double aspect = b * b / (b * (c_r + c_t) / 2);
    return {kPi * aspect * a(0), 1 / (1 + delta)};
}

// The lifting surface and the lifting line meet as the aspect ratio grows, in the lift slope
// whatever the taper, and in the span efficiency where the tip is pointed (at a tip of some
// chord the lifting line's two-dimensional sections are wrong within a chord of the tip, and
// that part of the load carries much of the induced drag).
TEST(LatticeLimits, LongTaperedWingsMeetTheLiftingLine) {
    for (double taper : {1.0, 0.4, 0.0}) {
        double previous = 1;
        for (double aspect : {10.0, 20.0, 40.0}) {
            const double s = aspect * (1 + taper) / 4;
            const Stations wing =
                stations_of_rows({{0, 0, 1}, {s, (1 - taper) / 4, (1 - taper) / 4 + taper}});
            const LatticeResults r = solve(wing);
            const LiftingLine line = lifting_line(s, 1, taper);
            const double gap = std::abs(r.lift_slope / line.lift_slope - 1);
            EXPECT_LT(gap, 0.5 / aspect) << taper << " " << aspect;
            EXPECT_LT(gap, previous) << taper << " " << aspect;
            previous = gap;
            if (taper == 0 && aspect >= 20) {
                EXPECT_NEAR(r.span_efficiency / line.span_efficiency, 1, 0.015) << aspect;
            }
        }
    }
}

// Nine straight panels on an ellipse, its quarter-chord line straight: nearly the elliptic
// load, whose span efficiency is 1 (Prandtl), and whose downwash far behind is
// 2 CL / (pi A) everywhere across the span.
Stations ellipse(double aspect) {
    Stations s;
    s.count = 10;
    const double chord = 8 / (kPi * aspect);  // b = 2, S = pi b c0 / 4
    for (int i = 0; i < s.count; ++i) {
        const double t = std::sin(kPi / 2 * i / 9);
        const double c = chord * std::sqrt(1 - t * t);
        s.y[i] = static_cast<float>(t);
        s.x_le[i] = static_cast<float>((chord - c) / 4);
        s.x_te[i] = static_cast<float>((chord - c) / 4 + c);
    }
    return s;
}

// An ellipse of `panels` straight panels, its stations closer toward the tip as the sine
// puts them, on a half-span of 1, its quarter-chord line straight.
Stations ellipse_of_panels(double aspect, int panels) {
    Stations s;
    s.count = panels + 1;
    const double chord = 8 / (kPi * aspect);
    for (int i = 0; i < s.count; ++i) {
        const double t = std::sin(kPi / 2 * i / panels);
        const double c = chord * std::sqrt(std::max(0.0, 1 - t * t));
        s.y[i] = static_cast<float>(t);
        s.x_le[i] = static_cast<float>((chord - c) / 4);
        s.x_te[i] = static_cast<float>((chord - c) / 4 + c);
    }
    return s;
}

// The same straight outline cut into n panels: stations evenly along its edges.
Stations cut_into(const Stations& one_panel, int n) {
    Stations s;
    s.count = n + 1;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        auto at = [t](float a, float b) { return static_cast<float>(a + t * (double{b} - a)); };
        s.y[i] = at(one_panel.y[0], one_panel.y[1]);
        s.x_le[i] = at(one_panel.x_le[0], one_panel.x_le[1]);
        s.x_te[i] = at(one_panel.x_te[0], one_panel.x_te[1]);
    }
    return s;
}

// A wing of many panels: strips reach across its stations, so that its unknowns stay those of
// a few panels (five times the density's strips at the most, as for any airplane) and the
// outline is followed as the density allows. A straight wing cut into 40 to 99 panels along
// its edges, with its tail cut into 10 to 99, is the wing of one panel and its tail of one:
// the same airplane, within what doubling the density moves (0.1 % of the MAC, 0.2 % of the
// lift slope).
TEST(LatticeManyStations, StraightOutlineCutIntoPanelsIsTheOnePanel) {
    const Stations tail = stations_of_rows({{0, 620, 760}, {220, 640, 740}});
    for (const auto& [wing, wing_panels, tail_panels] :
         {std::tuple{kModelWing, 40, 10}, std::tuple{kTapered8, 60, 99},
          std::tuple{kModelWing, 99, 20}}) {
        const Stations& one_tail = wing_panels == 60 ? kTail20 : tail;
        const Stations many = cut_into(wing, wing_panels);
        const Stations many_tail = cut_into(one_tail, tail_panels);
        const LatticeResults one = solve(wing, &one_tail, 0, 1, {8, 32});
        const LatticeResults cut = solve(many, &many_tail);
        ASSERT_EQ(cut.outcome, LatticeOutcome::solved);
        const std::string name =
            std::to_string(wing_panels) + " and " + std::to_string(tail_panels) + " panels";
        EXPECT_LE(cut.unknowns,
                  5 * kDefaultLatticeDensity.spanwise * kDefaultLatticeDensity.chordwise)
            << name;
        EXPECT_NEAR(cut.neutral_point, one.neutral_point, 1e-3 * cut.reference_chord) << name;
        EXPECT_NEAR(cut.lift_slope / one.lift_slope, 1, 2e-3) << name;
        EXPECT_NEAR(cut.span_efficiency / one.span_efficiency, 1, 2e-3) << name;
        // The downwash is a mean over the points of the tail's strips, which the density moves
        // more.
        EXPECT_NEAR(cut.downwash_gradient / one.downwash_gradient, 1, 1.5e-2) << name;
        EXPECT_NEAR(cut.reference_area / one.reference_area, 1, 1e-6) << name;
        EXPECT_TRUE(std::isfinite(cut.neutral_point_change)) << name;
    }
}

// Whatever the outline, a surface of 99 panels with another of 99 costs what the budget
// allows: cranked, stepped and swept both ways station by station, in and out of each other.
TEST(LatticeManyStations, UnknownsStayWithinTheBudget) {
    Stations wing, tail;
    wing.count = tail.count = 100;
    for (int i = 0; i < 100; ++i) {
        const float wiggle = static_cast<float>((i * 37) % 11) / 10;
        wing.y[i] = 10.0f * static_cast<float>(i);
        wing.x_le[i] = 50 * wiggle + static_cast<float>(i);
        wing.x_te[i] = wing.x_le[i] + 300 - 2 * static_cast<float>(i);
        tail.y[i] = 3.3f * static_cast<float>(i);
        tail.x_le[i] = 1500 + 20 * wiggle;
        tail.x_te[i] = tail.x_le[i] + 150 - static_cast<float>(i);
    }
    // Steps: a chord that jumps at one Y, twice on each surface.
    wing.x_te[40] += 30;
    wing.y[41] = wing.y[40];
    tail.x_le[60] -= 10;
    tail.y[61] = tail.y[60];
    for (const LatticeDensity d :
         {kDefaultLatticeDensity, LatticeDensity{2, 4}, LatticeDensity{12, 32}}) {
        const LatticeResults r = solve(wing, &tail, 0, 1, d);
        ASSERT_EQ(r.outcome, LatticeOutcome::solved) << d.spanwise;
        expect_finite(r, "99 panels and 99");
        EXPECT_LE(r.unknowns, 5 * d.spanwise * d.chordwise) << d.spanwise;
        EXPECT_LE(r.wing_load.size(), 5u * static_cast<unsigned>(d.spanwise)) << d.spanwise;
    }
}

// An elliptic wing of 20 to 40 panels: its span efficiency within half a percent of 1, its
// load the elliptic one, and its lattice within the budget.
TEST(LatticeManyStations, EllipticWingOfManyPanels) {
    for (int panels : {20, 30, 40}) {
        for (double aspect : {6.0, 12.0}) {
            const Stations wing = ellipse_of_panels(aspect, panels);
            const LatticeResults r = solve(wing);
            ASSERT_EQ(r.outcome, LatticeOutcome::solved);
            const std::string name =
                std::to_string(panels) + " panels, aspect " + std::to_string(aspect);
            EXPECT_NEAR(r.span_efficiency, 1, 0.005) << name;
            EXPECT_LE(r.unknowns,
                      5 * kDefaultLatticeDensity.spanwise * kDefaultLatticeDensity.chordwise)
                << name;
            for (const LoadPoint& p : r.wing_load) {
                EXPECT_NEAR(p.load, 4 / kPi * std::sqrt(1 - p.y * p.y), 0.06) << name << " " << p.y;
            }
        }
    }
}

// A canard: the second surface ahead of the wing, solved by the same lattice as a tail. The
// checks are physics this code does not compute itself.

// The surface with the flow reversed: X mirrored, so that its trailing edge leads.
Stations flown_backward(const Stations& s) {
    Stations r = s;
    for (int i = 0; i < s.count; ++i) {
        r.x_le[i] = -s.x_te[i];
        r.x_te[i] = -s.x_le[i];
    }
    return r;
}

// The reversibility theorem of linear thin-wing theory (C. E. Brown, "The reversibility
// theorem for thin airfoils in subsonic and supersonic flow", NACA Report 986, 1950; Ursell
// and Ward, 1950): a system of thin lifting surfaces has the same lift slope in forward and
// in reversed flow. Flown backward, a wing and its tail are a canard and its wing: the same
// lift slope, whatever the height or the density.
TEST(LatticeCanard, ReversedFlowTurnsATailIntoACanardOfTheSameLiftSlope) {
    struct Case {
        const char* name;
        const Stations* wing;
        const Stations* tail;
        double height;
    };
    const Case cases[] = {
        {"the README's model", &kModelWing, &kModelTail, 0},
        {"the README's model, tail 60 above", &kModelWing, &kModelTail, 60},
        {"rectangle, tail close behind", &kRectangle6, &kCloseTail, 0},
        {"tapered, tail of 20 %, 0.3 below", &kTapered8, &kTail20, -0.3},
    };
    for (const Case& c : cases) {
        // Within 0.05 % at the default density, and closer at twice it.
        double previous = 5e-4;
        for (const LatticeDensity d : {kDefaultLatticeDensity, LatticeDensity{8, 24}}) {
            const LatticeResults forward = solve(*c.wing, c.tail, c.height, 1, d);
            const Stations wing = flown_backward(*c.wing), canard = flown_backward(*c.tail);
            const LatticeResults backward = solve(wing, &canard, c.height, 1, d);
            ASSERT_EQ(backward.outcome, LatticeOutcome::solved) << c.name;
            EXPECT_TRUE(backward.tail_in_lattice) << c.name;
            const double gap = std::abs(backward.lift_slope / forward.lift_slope - 1);
            EXPECT_LT(gap, previous) << c.name << " " << d.spanwise;
            previous = std::max(gap, 1e-6);
            // The canard meets the wing's upwash: a downwash below zero.
            EXPECT_LT(backward.downwash_gradient, 0) << c.name;
        }
    }
}

// The two surfaces far apart in both directions, ahead and above, no longer meet each other's
// flow: the airplane's lift slope tends to the sum of the two solved alone (each on its own
// area, put on the wing's) and its neutral point to the mean of their neutral points weighted
// by their lifts (the gap measured against the distance, since each surface's lift reaches the
// neutral point through an arm as long). In the wing's plane, however far ahead, the wing stays in the canard's wake,
// which reaches on past it: its lift stays short of the sum by about as much at every
// distance.
TEST(LatticeCanard, FarAheadAndAboveIsTheTwoSurfacesAlone) {
    const Stations wing = stations_of_rows({{0, 0, 300}, {800, 50, 250}});
    const Stations canard = stations_of_rows({{0, -600, -480}, {250, -580, -500}});
    const LatticeResults wing_alone = solve(wing);
    const LatticeResults canard_alone = solve(canard);
    const double s = wing_alone.reference_area, s_canard = canard_alone.reference_area;
    const double lift = wing_alone.lift_slope * s + canard_alone.lift_slope * s_canard;
    double previous_lift = 1, previous_np = 1;
    std::vector<double> in_plane;
    for (double distance : {1e3, 1e4, 1e5}) {
        Stations ahead = canard;
        for (int i = 0; i < ahead.count; ++i) {
            ahead.x_le[i] = static_cast<float>(ahead.x_le[i] - distance);
            ahead.x_te[i] = static_cast<float>(ahead.x_te[i] - distance);
        }
        // The canard alone's neutral point, moved with it (its own X are from its own
        // first leading edge, the airplane's from the wing's).
        const double canard_np =
            canard_alone.neutral_point + (double{ahead.x_le[0]} - wing.x_le[0]);
        const double np = (wing_alone.lift_slope * s * wing_alone.neutral_point +
                           canard_alone.lift_slope * s_canard * canard_np) /
                          lift;
        const LatticeResults far = solve(wing, &ahead, distance);
        ASSERT_EQ(far.outcome, LatticeOutcome::solved) << distance;
        const double lift_gap = std::abs(far.lift_slope * s / lift - 1);
        const double np_gap = std::abs(far.neutral_point - np) / distance;
        EXPECT_LT(lift_gap, previous_lift) << distance;
        EXPECT_LT(np_gap, previous_np) << distance;
        previous_lift = lift_gap;
        previous_np = np_gap;
        in_plane.push_back(solve(wing, &ahead, 0).lift_slope * s / lift);
    }
    EXPECT_LT(previous_lift, 1e-4);
    EXPECT_LT(previous_np, 1e-5);
    for (double ratio : in_plane) {
        EXPECT_LT(ratio, 0.99);
        EXPECT_NEAR(ratio, in_plane.back(), 1e-3);
    }
}

// A larger canard moves the neutral point forward, ahead of the wing's own, as a larger tail
// moves it aft.
TEST(LatticeCanard, NeutralPointMovesForwardWithCanardArea) {
    const Stations wing = stations_of_rows({{0, 0, 300}, {800, 50, 250}});
    const double wing_np = solve(wing).neutral_point;
    double previous = wing_np;
    for (double scale : {0.5, 1.0, 1.5, 2.0}) {
        const Stations canard = stations_of_rows(
            {{0, -600, -600 + 120 * scale}, {250 * scale, -580, -580 + 80 * scale}});
        const LatticeResults r = solve(wing, &canard);
        ASSERT_EQ(r.outcome, LatticeOutcome::solved) << scale;
        EXPECT_LT(r.neutral_point, previous) << scale;
        previous = r.neutral_point;
    }
}

TEST(LatticeLimits, EllipticPlanform) {
    for (double aspect : {6.0, 20.0}) {
        const Stations wing = ellipse(aspect);
        const LatticeResults r = solve(wing);
        ASSERT_EQ(r.outcome, LatticeOutcome::solved);
        EXPECT_GT(r.span_efficiency, 0.99) << aspect;
        EXPECT_LT(r.span_efficiency, 1.0) << aspect;
        // The load point by point, where each of the nine panels has a dozen strips or more:
        // at the default density the narrow tip panel has three, and the load there is off by
        // up to 0.06.
        const LatticeResults fine = solve(wing, nullptr, 0, 1, {4, 108});
        for (const LoadPoint& p : fine.wing_load) {
            EXPECT_NEAR(p.load, 4 / kPi * std::sqrt(1 - p.y * p.y), 0.05) << aspect << " " << p.y;
        }
        // A small tail a thousand spans behind, on the plane of symmetry.
        const Stations tail = stations_of_rows({{0, 1000, 1000.05}, {0.05, 1000, 1000.05}});
        const LatticeResults far = solve(wing, &tail);
        const double theory = 2 * far.wing_lift_slope / (kPi * aspect);
        EXPECT_NEAR(far.downwash_gradient / theory, 1, aspect > 10 ? 0.015 : 0.04) << aspect;
    }
}

TEST(LatticeLimits, DownwashStopsChangingFarBehind) {
    const Stations at_100 = stations_of_rows({{0, 100, 100.5}, {0.5, 100, 100.5}});
    const Stations at_10000 = stations_of_rows({{0, 10000, 10000.5}, {0.5, 10000, 10000.5}});
    const double near = solve(kRectangle6, &at_100).downwash_gradient;
    const double far = solve(kRectangle6, &at_10000).downwash_gradient;
    EXPECT_NEAR(near, far, 1e-3 * far);
}

// A tail whose area goes to nothing leaves the wing's own aerodynamic center.
TEST(LatticeLimits, VanishingTailLeavesTheWingsCenter) {
    const double wing_alone = solve(kRectangle6).neutral_point;
    double previous = 1;
    for (double chord : {0.1, 0.01, 0.001}) {
        const Stations tail = stations_of_rows({{0, 2, 2 + chord}, {1.4, 2, 2 + chord}});
        const LatticeResults r = solve(kRectangle6, &tail);
        const double gap = r.neutral_point - wing_alone;
        EXPECT_GT(gap, 0) << chord;
        EXPECT_LT(gap, previous) << chord;
        previous = gap;
    }
    EXPECT_LT(previous, 1e-3);
}

// The left side typed (every Y negated): the same airplane.
Stations mirrored(const Stations& s) {
    Stations m = s;
    for (int i = 0; i < s.count; ++i) m.y[i] = -s.y[i];
    return m;
}

// Typed tip first, or as the left side (root first or tip first), the same airplane: the
// same lattice, so the same bits; the load where the typed side has it.
TEST(LatticeSymmetry, TipFirstIsRootFirst) {
    const Stations cranked = stations_of_rows({{0, 0, 1.2}, {1, 0.2, 1.1}, {2.5, 0.9, 1.4}});
    struct Case {
        const Stations* wing;
        const Stations* tail;
    };
    const Case cases[] = {{&kRectangle6, &kCloseTail},
                          {&kModelWing, &kModelTail},
                          {&cranked, &kCloseTail},
                          {&kSweptFlyingWing, nullptr}};
    for (const Case& c : cases) {
        const LatticeResults a = solve(*c.wing, c.tail, 0.1);
        for (const bool left : {false, true}) {
            for (const bool tip_first : {false, true}) {
                if (!left && !tip_first) continue;
                SCOPED_TRACE(std::string(left ? "left, " : "right, ") +
                             (tip_first ? "tip first" : "root first"));
                auto typed = [&](const Stations& s) {
                    const Stations side = left ? mirrored(s) : s;
                    return tip_first ? reversed(side) : side;
                };
                const Stations wing_typed = typed(*c.wing);
                const Stations tail_typed = c.tail ? typed(*c.tail) : Stations{};
                // Tip first, the first leading edge is the tip's: the positions shift by its X.
                const double shift = double{wing_typed.x_le[0]} - c.wing->x_le[0];
                const LatticeResults b = solve(wing_typed, c.tail ? &tail_typed : nullptr, 0.1);
                EXPECT_EQ(a.lift_slope, b.lift_slope);
                EXPECT_EQ(a.wing_lift_slope, b.wing_lift_slope);
                EXPECT_EQ(a.downwash_gradient, b.downwash_gradient);
                EXPECT_EQ(a.span_efficiency, b.span_efficiency);
                EXPECT_NEAR(a.neutral_point - shift, b.neutral_point,
                            1e-12 * (1 + std::abs(shift)));
                ASSERT_EQ(a.wing_load.size(), b.wing_load.size());
                for (std::size_t i = 0; i < a.wing_load.size(); ++i) {
                    EXPECT_EQ(a.wing_load[i].load, b.wing_load[i].load);
                    EXPECT_EQ(left ? -a.wing_load[i].y : a.wing_load[i].y, b.wing_load[i].y);
                }
            }
        }
        // A right wing typed tip first with the tail typed root first: the same airplane.
        const LatticeResults b = solve(reversed(*c.wing), c.tail, 0.1);
        EXPECT_EQ(a.lift_slope, b.lift_slope);
        EXPECT_EQ(a.downwash_gradient, b.downwash_gradient);
    }
}

// The tail typed in its mirror image (negative Y), or across the plane from -b to b, is the
// same airplane as the tail typed from 0 to b.
TEST(LatticeSymmetry, TailOnTheFarSideOrAcrossThePlane) {
    const Stations mirrored = stations_of_rows({{0, 1.5, 2.1}, {-1.4, 1.5, 2.1}});
    const Stations across = stations_of_rows({{-1.4, 1.5, 2.1}, {0, 1.5, 2.1}, {1.4, 1.5, 2.1}});
    const LatticeResults plain = solve(kRectangle6, &kCloseTail);
    for (const Stations* tail : {&mirrored, &across}) {
        const LatticeResults r = solve(kRectangle6, tail);
        EXPECT_EQ(r.lift_slope, plain.lift_slope);
        EXPECT_EQ(r.neutral_point, plain.neutral_point);
        EXPECT_EQ(r.downwash_gradient, plain.downwash_gradient);
    }
}

// The flat wing's flow is the same above and below its plane.
TEST(LatticeSymmetry, TailAboveIsTailBelow) {
    for (double height : {0.05, 0.3, 2.0}) {
        const LatticeResults up = solve(kRectangle6, &kCloseTail, height);
        const LatticeResults down = solve(kRectangle6, &kCloseTail, -height);
        EXPECT_NEAR(up.neutral_point, down.neutral_point, 1e-12);
        EXPECT_NEAR(up.lift_slope, down.lift_slope, 1e-12);
        EXPECT_NEAR(up.downwash_gradient, down.downwash_gradient, 1e-12);
    }
}

// The tail's efficiency scales its forces after one linear solve: the lift slope is linear in
// it, and at 0 the lift is the wing's in the tail's presence.
TEST(LatticeEfficiency, ScalesTheTailsForcesLinearly) {
    const LatticeResults none = solve(kModelWing, &kModelTail, 0, 0);
    const LatticeResults half = solve(kModelWing, &kModelTail, 0, 0.5);
    const LatticeResults full = solve(kModelWing, &kModelTail, 0, 1);
    EXPECT_NEAR(half.lift_slope, (none.lift_slope + full.lift_slope) / 2, 1e-12);
    EXPECT_NEAR(half.moment_slope, (none.moment_slope + full.moment_slope) / 2, 1e-12);
    EXPECT_LT(none.neutral_point, half.neutral_point);
    EXPECT_LT(half.neutral_point, full.neutral_point);
    EXPECT_EQ(none.wing_lift_slope, full.wing_lift_slope);
}

// X_np = X_ref - c Cm_alpha / CL_alpha with X_ref = 0, and the figures' references.
TEST(LatticeFigures, DefinitionsHoldTogether) {
    const LatticeResults r = solve(kTapered8, &kTail20);
    EXPECT_DOUBLE_EQ(r.neutral_point, -r.reference_chord * r.moment_slope / r.lift_slope);
    EXPECT_NEAR(r.reference_area, 8, 1e-6);
    EXPECT_NEAR(r.reference_span, 8, 1e-6);
    // (2/3) c_r (1 + l + l^2) / (1 + l) with l = 0.5.
    EXPECT_NEAR(r.reference_chord, 2.0 / 3 * 4.0 / 3 * 1.75 / 1.5, 1e-6);
    // The load's mean over the span is 1.
    const LatticeResults alone = solve(kTapered8);
    double mean = 0, previous_edge = 0;
    for (std::size_t i = 0; i < alone.wing_load.size(); ++i) {
        const double edge = i + 1 < alone.wing_load.size()
                                ? (alone.wing_load[i].y + alone.wing_load[i + 1].y) / 2
                                : 4;
        mean += alone.wing_load[i].load * (edge - previous_edge) / 4;
        previous_edge = edge;
    }
    EXPECT_NEAR(mean, 1, 0.01);
    EXPECT_GT(r.downwash_gradient, 0);
    EXPECT_LT(r.downwash_gradient, 1);
    EXPECT_GT(r.lift_slope, r.wing_lift_slope);
}

// The reference airplanes: twice the default density in both directions moves the neutral
// point by less than 0.1 % of the MAC and the lift slope by less than 0.2 %; and the movement
// reported, against half the density, is what a solve at half the density gives.
TEST(LatticeConvergence, DefaultDensityIsConverged) {
    struct Case {
        const char* name;
        const Stations* wing;
        const Stations* tail;
    };
    const Case cases[] = {{"rectangle 6, close tail", &kRectangle6, &kCloseTail},
                          {"tapered 8, 20 % tail", &kTapered8, &kTail20},
                          {"swept flying wing", &kSweptFlyingWing, nullptr},
                          {"the README's model", &kModelWing, &kModelTail}};
    const LatticeDensity d = kDefaultLatticeDensity;
    const LatticeDensity twice = {2 * d.chordwise, 2 * d.spanwise};
    const LatticeDensity half = {(d.chordwise + 1) / 2, (d.spanwise + 1) / 2};
    for (const Case& c : cases) {
        const LatticeResults r = solve(*c.wing, c.tail);
        const LatticeResults fine = solve(*c.wing, c.tail, 0, 1, twice);
        const LatticeResults coarse = solve(*c.wing, c.tail, 0, 1, half);
        EXPECT_LT(std::abs(fine.neutral_point - r.neutral_point) / r.reference_chord, 0.001)
            << c.name;
        EXPECT_LT(std::abs(fine.lift_slope - r.lift_slope) / fine.lift_slope, 0.002) << c.name;
        EXPECT_EQ(r.neutral_point_change,
                  std::abs(r.neutral_point - coarse.neutral_point) / r.reference_chord)
            << c.name;
        EXPECT_EQ(r.lift_slope_change, std::abs(r.lift_slope - coarse.lift_slope) / r.lift_slope)
            << c.name;
        EXPECT_EQ(r.density.chordwise, d.chordwise);
        EXPECT_EQ(r.density.spanwise, d.spanwise);
    }
}

// Where the least strips between stations, not the density, make the lattice (nine panels on
// each surface at a low density), halving the density leaves the lattice as it was: its move
// is untested, NaN, not a 0 that would claim a convergence; the same airplane at the default
// density has its move.
TEST(LatticeConvergence, UntestedWhereHalvingLeavesTheLatticeAsItWas) {
    std::vector<TypedStation> wing_stations, tail_stations;
    for (float i = 0; i < 10; ++i) {
        wing_stations.push_back({100 * i, 5 * i, 300 - 10 * i});
        tail_stations.push_back({30 * i, 800 + 2 * i, 900 - i});
    }
    const Stations wing = stations_of(wing_stations);
    const Stations tail = stations_of(tail_stations);
    const LatticeResults low = solve(wing, &tail, 0, 1, {1, 2});
    ASSERT_EQ(low.outcome, LatticeOutcome::solved);
    EXPECT_TRUE(std::isnan(low.neutral_point_change));
    EXPECT_TRUE(std::isnan(low.lift_slope_change));
    EXPECT_TRUE(std::isfinite(low.neutral_point));
    const LatticeResults usual = solve(wing, &tail);
    EXPECT_TRUE(std::isfinite(usual.neutral_point_change));
    EXPECT_GT(usual.neutral_point_change, 0);
}

// The lattice's layout: where the spans of wing and tail overlap, every strip edge of either is
// one of both, so a tail control point stands between two wing legs, never on one; every
// station of either surface is a strip edge; the strips crowd toward each of them; and a
// surface's strips are about the density's, however many stations cut it.
TEST(LatticeMesh, StripsOfBothSurfacesShareEdgesAndCrowdAtStations) {
    const Stations cranked = stations_of_rows({{0, 0, 1.2}, {1, 0.2, 1.1}, {2.5, 0.9, 1.4}});
    const Stations tail = stations_of_rows({{0, 3, 3.5}, {0.7, 3.1, 3.5}, {1.6, 3.3, 3.5}});
    const detail::LatticeMesh mesh = detail::build_lattice_mesh(
        {&cranked, &tail, 0, 1}, kDefaultLatticeDensity, LatticeSpacing::cosine);
    std::vector<double> wing_edges;
    for (const detail::LatticeStrip& s : mesh.strips) {
        if (s.surface != detail::LatticeSurface::wing) continue;
        wing_edges.push_back(mesh.columns[static_cast<std::size_t>(s.column)].y_a);
        wing_edges.push_back(mesh.columns[static_cast<std::size_t>(s.column)].y_b);
    }
    int tail_points = 0;
    for (int j = mesh.wing_elements; j < static_cast<int>(mesh.elements.size()); ++j) {
        const detail::LatticeElement& e = mesh.elements[static_cast<std::size_t>(j)];
        for (const double edge : {e.a.y, e.b.y}) {
            EXPECT_NE(std::find(wing_edges.begin(), wing_edges.end(), edge), wing_edges.end())
                << "a tail edge at " << edge << " is no wing strip's edge";
        }
        const double width = e.b.y - e.a.y;
        for (const double edge : wing_edges) {
            EXPECT_GT(std::abs(e.control.y - edge), width / 10) << "at " << e.control.y;
        }
        ++tail_points;
    }
    // The tail's spanwise strips are its share of the density, spread over its three stretches
    // (each cut at least three times, each given at most its share rounded up and whatever the
    // wing asks of it beyond).
    const int spanwise = kDefaultLatticeDensity.spanwise,
              chordwise = kDefaultLatticeDensity.chordwise;
    EXPECT_GE(tail_points, spanwise * chordwise);
    EXPECT_LE(tail_points, (2 * spanwise + 3 * 3) * chordwise);
    // Each station of either surface is an edge, and the strips beside it are narrower than the
    // widest of their stretch: they crowd toward it.
    const double stations[] = {0.0, double{0.7f}, 1.0, double{1.6f}, 2.5};
    for (std::size_t i = 0; i < std::size(stations); ++i) {
        const double station = stations[i];
        for (const double side : {-1.0, 1.0}) {
            if ((side < 0 && i == 0) || (side > 0 && i + 1 == std::size(stations))) continue;
            const double other = stations[side < 0 ? i - 1 : i + 1];
            const double lo = std::min(station, other), hi = std::max(station, other);
            double beside = 0, widest = 0;
            int strips = 0;
            for (const detail::LatticeColumn& c : mesh.columns) {
                if (c.y_a < lo || c.y_b > hi) continue;
                ++strips;
                if (c.y_a == station || c.y_b == station) beside = c.y_b - c.y_a;
                widest = std::max(widest, c.y_b - c.y_a);
            }
            EXPECT_GE(strips, 3) << station;
            EXPECT_GT(beside, 0) << station << " is no strip's edge";
            EXPECT_LT(beside, widest * 0.75) << station;
        }
    }
}

// Airplanes a lattice can stumble on: each gives the outcome stated and finite figures.
TEST(LatticeHardCases, FiniteStatedResults) {
    const Stations cranked_wing = stations_of_rows({{0, 0, 1}, {1, 0, 1}, {3, 0, 1}});
    const Stations forward_swept = stations_of_rows({{0, 0, 1.2}, {1.2, 0.3, 1.3}, {3, 0, 0.7}});
    const Stations zero_tip = stations_of_rows({{0, 0, 1}, {3, 1, 1}});
    const Stations wide_tail = stations_of_rows({{0, 1.5, 2.1}, {3, 1.5, 2.1}});
    const Stations wider_tail = stations_of_rows({{0, 1.5, 2.1}, {4, 1.5, 2.1}});
    const Stations canard = stations_of_rows({{0, -2, -1.5}, {1, -2, -1.5}});
    const Stations on_the_wing = stations_of_rows({{0, 0, 1}, {1.4, 0, 1}});
    const Stations x_forward = stations_of_rows({{0, 1, 0}, {3, 1, 0}});
    const Stations no_span = stations_of_rows({{1, 0, 1}, {1, 0, 1}});
    const Stations no_chord = stations_of_rows({{0, 2, 2}, {1.4, 2, 2}});
    const Stations zigzag = stations_of_rows({{0, 0, 1}, {3, 0, 1}, {1, 0, 1}});
    const Stations huge = stations_of_rows({{-3e38, -3e38, 3e38}, {3e38, -3e38, 3e38}});
    const Stations tiny = stations_of_rows({{0, 0, 1e-30}, {3e-30, 0, 1e-30}});
    const Stations tiny_tail = stations_of_rows({{0, 2e-30, 2.5e-30}, {1e-30, 2e-30, 2.5e-30}});
    const Stations endless = stations_of_rows({{0, 0, 1}, {INFINITY, 0, 1}});
    struct Case {
        const char* name;
        const Stations* wing;
        const Stations* tail;
        double height;
        LatticeOutcome outcome;
        bool tail_in_lattice;
    };
    const Case cases[] = {
        {"tail meets the wing's trailing legs (tail tip between wing stations)", &cranked_wing,
         &kCloseTail, 0, LatticeOutcome::solved, true},
        {"tail as wide as the wing", &kRectangle6, &wide_tail, 0, LatticeOutcome::solved, true},
        {"tail wider than the wing", &kRectangle6, &wider_tail, 0, LatticeOutcome::solved, true},
        {"tail below the wing", &kRectangle6, &kCloseTail, -0.2, LatticeOutcome::solved, true},
        {"tail a hair above the wing", &kRectangle6, &kCloseTail, 1e-9, LatticeOutcome::solved,
         true},
        {"zero-chord tip", &zero_tip, &kCloseTail, 0, LatticeOutcome::solved, true},
        {"cranked wing, forward-swept outer panel", &forward_swept, &kCloseTail, 0.1,
         LatticeOutcome::solved, true},
        {"canard ahead of the wing", &kRectangle6, &canard, 0, LatticeOutcome::solved, true},
        {"tail of no chord", &kRectangle6, &no_chord, 0, LatticeOutcome::solved, false},
        {"tail typed X forward", &kRectangle6, &x_forward, 0, LatticeOutcome::solved, false},
        {"tail lying on the wing", &kRectangle6, &on_the_wing, 0, LatticeOutcome::tail_on_wing,
         true},
        {"wing folding back on itself", &zigzag, nullptr, 0, LatticeOutcome::singular, false},
        {"wing typed X forward", &x_forward, &kCloseTail, 0, LatticeOutcome::no_wing, false},
        {"wing of no span", &no_span, nullptr, 0, LatticeOutcome::no_wing, false},
        {"tail at an infinite height", &kRectangle6, &kCloseTail, INFINITY, LatticeOutcome::solved,
         false},
        {"a wing of the largest singles", &huge, nullptr, 0, LatticeOutcome::solved, false},
        {"a wing and tail of 1e-30", &tiny, &tiny_tail, 0, LatticeOutcome::solved, true},
        {"a wing of infinite span", &endless, nullptr, 0, LatticeOutcome::no_wing, false},
    };
    for (const Case& c : cases) {
        const LatticeResults r = solve(*c.wing, c.tail, c.height);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        expect_finite(r, c.name);
        if (r.outcome != LatticeOutcome::solved) {
            EXPECT_EQ(r.lift_slope, 0) << c.name;
            EXPECT_EQ(r.neutral_point, 0) << c.name;
            continue;
        }
        EXPECT_EQ(r.tail_in_lattice, c.tail_in_lattice) << c.name;
        EXPECT_GT(r.lift_slope, 0) << c.name;
        EXPECT_GT(r.wing_lift_slope, 0) << c.name;
        EXPECT_GT(r.span_efficiency, 0.5) << c.name;
        EXPECT_LT(r.span_efficiency, 1.0) << c.name;
        EXPECT_LT(r.neutral_point_change, 0.02) << c.name;
    }
}

}  // namespace
