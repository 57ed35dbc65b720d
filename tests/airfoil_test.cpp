// The sections a station may name: thin-airfoil theory's figures of the NACA four-digit camber
// lines against an integration of the published formula done here, independently, and an
// airfoil coordinate file made here from the published thickness and camber formulas against
// its designation; the bounds and the names a coordinate file is refused for.

#include "geometry/airfoil.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>

#include "input/airfoil_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace planform {
namespace {

// Checks section figures by two routes that meet at the four-digit designation. naca() turns the
// digits into fractions of the chord, which feed the camber, slope and thickness formulas;
// integrate() takes the slope to reference figures, and naca_file() takes all three to coordinate
// text. The tests compare these with what thin_airfoil_figures() gives for a Section filled by
// naca_section() or by the file reader. The remaining tests hold the reader to its refusals and to
// its rules for names and folders.
constexpr double kPi = 3.14159265358979323846;

struct Naca {
    double m, p, t;
};

// Expects four decimal digits and checks none of them. "2412" gives m = 0.02, p = 0.4 and t =
// 0.12, the last two digits being read as one number.
Naca naca(const char* digits) {
    return {(digits[0] - '0') / 100.0, (digits[1] - '0') / 10.0,
            ((digits[2] - '0') * 10 + (digits[3] - '0')) / 100.0};
}

// The published mean line (Abbott and von Doenhoff, "Theory of Wing Sections", 6.4) and its
// slope.
double camber(const Naca& n, double x) {
    // A symmetric section such as 0012 has m = 0 and p = 0, so it has no crest to split the line
    // at.
    if (n.m == 0) return 0;
    // Both arcs reach m at x = p, so the line has no step there: for 2412 each gives 0.02 at x =
    // 0.4.
    return x < n.p ? n.m / (n.p * n.p) * (2 * n.p * x - x * x)
                   : n.m / ((1 - n.p) * (1 - n.p)) * ((1 - 2 * n.p) + 2 * n.p * x - x * x);
}
double camber_slope(const Naca& n, double x) {
    if (n.m == 0) return 0;
    // Both branches fall to zero at x = p, but at different rates. For 2412 the slope runs from
    // 0.1 at the nose to about -0.067 at the trailing edge.
    return x < n.p ? 2 * n.m / (n.p * n.p) * (n.p - x)
                   : 2 * n.m / ((1 - n.p) * (1 - n.p)) * (n.p - x);
}
// The published thickness distribution, half of it above the camber line.
double half_thickness(const Naca& n, double x) {
    // The polynomial doesn't close at x = 1: its terms sum to 0.0021, which leaves a half
    // thickness of 0.00126 for t = 0.12. The files made from it therefore have an open trailing
    // edge.
    return 5 * n.t *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            0.1015 * x * x * x * x);
}

// Thin-airfoil theory by Simpson's rule in theta, x = (1 - cos theta) / 2, each side of the
// slope's break at x = p taken apart so that the rule sees smooth integrands.
struct Figures {
    double zero_lift_angle;  // degrees
    double moment;
};

Figures integrate(const Naca& n) {
    auto simpson = [&](double a, double b, auto f) {
        // Simpson's rule needs an even number of steps, so that the inner weights run 4, 2, ..., 4
        // between the two ends of weight 1.
        constexpr int kSteps = 2000;
        const double h = (b - a) / kSteps;
        double sum = f(a) + f(b);
        for (int i = 1; i < kSteps; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(a + i * h);
        return sum * h / 3;
    };
    // Solves x = p for theta: p = 0.4 gives acos(0.2), about 1.369. With p = 0 the slope is zero
    // throughout, so any split would do.
    const double split = n.p > 0 ? std::acos(1 - 2 * n.p) : kPi / 2;
    auto angle = [&](double th) {
        return camber_slope(n, (1 - std::cos(th)) / 2) * (std::cos(th) - 1);
    };
    auto moment = [&](double th) {
        return camber_slope(n, (1 - std::cos(th)) / 2) * (std::cos(2 * th) - std::cos(th));
    };
    const double a = simpson(0, split, angle) + simpson(split, kPi, angle);
    const double m = simpson(0, split, moment) + simpson(split, kPi, moment);
    // The zero-lift angle is -a / pi in radians, and the second factor 180 / pi makes it degrees.
    // The moment, about the quarter chord, is half its integral.
    return {-a / kPi * 180 / kPi, m / 2};
}

Section designation(const char* digits) {
    Section s{};
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failure the caller still gets s and goes on.
    EXPECT_TRUE(naca_section(digits, s)) << digits;
    return s;
}

TEST(ThinAirfoil, NacaSectionsMeetTheIntegralOfTheirPublishedMeanLine) {
    for (const char* digits : {"2412", "4412", "2415", "6409", "1408", "4418", "9912", "0012"}) {
        const SectionFigures got = thin_airfoil_figures(designation(digits));
        const Figures want = integrate(naca(digits));
        // The tolerance is 0.2 percent of the wanted figure, about 0.004 degrees for 2412. The
        // 1e-9 leaves room for rounding where that figure is zero, as for 0012.
        EXPECT_NEAR(got.zero_lift_angle, want.zero_lift_angle,
                    2e-3 * std::fabs(want.zero_lift_angle) + 1e-9)
            << digits;
        EXPECT_NEAR(got.moment, want.moment, 2e-3 * std::fabs(want.moment) + 1e-9) << digits;
    }
}

TEST(ThinAirfoil, Naca2412IsThePublishedSection) {
    // Thin-airfoil theory's NACA 2412: alpha_0 = -2.08 degrees, Cm_c/4 = -0.053.
    const SectionFigures f = thin_airfoil_figures(designation("2412"));
    EXPECT_NEAR(f.zero_lift_angle, -2.08, 0.01);
    EXPECT_NEAR(f.moment, -0.053, 0.0005);
}

TEST(ThinAirfoil, CatalogueNumbersAreTakenAsTheyAreAndAFlatPlateHasNone) {
    Section catalogue{};
    catalogue.kind = SectionKind::catalogue;
    catalogue.zero_lift_angle = -3.65f;
    catalogue.moment = -0.097f;
    // The expected value is the float widened to double. A plain -3.65 is a different double, and
    // this exact comparison would fail against it.
    EXPECT_EQ(thin_airfoil_figures(catalogue).zero_lift_angle, double{-3.65f});
    EXPECT_EQ(thin_airfoil_figures(catalogue).moment, double{-0.097f});
    EXPECT_EQ(thin_airfoil_figures(Section{}).zero_lift_angle, 0);
    Section no{};
    EXPECT_FALSE(naca_section("2012", no));  // camber without its place
    EXPECT_FALSE(naca_section("24x2", no));
}

// NACA 2412's coordinates as a downloaded file has them: the thickness laid square to the
// camber line, points spaced by the cosine, Selig (trailing edge, upper, leading edge, lower,
// trailing edge) or Lednicer (counts, then each surface from the leading edge).
std::string naca_file(const char* digits, std::size_t per_surface, bool lednicer) {
    const Naca n = naca(digits);
    std::vector<double> ux, uy, lx, ly;
    for (std::size_t i = 0; i < per_surface; ++i) {
        // Runs from exactly 0 at i = 0 to 1 at the last point, crowding points at both edges.
        // per_surface must be at least 2, or the division is by zero.
        const double x =
            (1 - std::cos(kPi * static_cast<double>(i) / static_cast<double>(per_surface - 1))) / 2;
        const double yt = half_thickness(n, x), th = std::atan(camber_slope(n, x));
        // Thickness is laid along the normal to the camber line, so where the line rises the upper
        // point moves forward and the lower one back by the same amount.
        ux.push_back(x - yt * std::sin(th));
        uy.push_back(camber(n, x) + yt * std::cos(th));
        lx.push_back(x + yt * std::sin(th));
        ly.push_back(camber(n, x) - yt * std::cos(th));
    }
    std::string text = std::string("NACA ") + digits + "\n";
    char line[80];
    if (lednicer) {
        std::snprintf(line, sizeof line, "%zu. %zu.\n\n", per_surface, per_surface);
        text += line;
        for (std::size_t i = 0; i < per_surface; ++i) {
            std::snprintf(line, sizeof line, " %.6f  %.6f\n", ux[i], uy[i]);
            text += line;
        }
        text += "\n";
        for (std::size_t i = 0; i < per_surface; ++i) {
            std::snprintf(line, sizeof line, " %.6f  %.6f\n", lx[i], ly[i]);
            text += line;
        }
        return text;
    }
    // The test comes before the decrement, so the unsigned index visits per_surface - 1 down to 0
    // without wrapping below zero.
    for (std::size_t i = per_surface; i-- > 0;) {
        std::snprintf(line, sizeof line, "  %.6f %.6f\r\n", ux[i], uy[i]);
        text += line;
    }
    // Starts at 1 because the upper surface has already written the leading edge: 61 points a side
    // make 121 lines. The tabs here and the CRLF ends also make the reader cope with both.
    for (std::size_t i = 1; i < per_surface; ++i) {
        std::snprintf(line, sizeof line, "\t%.6f\t%.6f\r\n", lx[i], ly[i]);
        text += line;
    }
    return text;
}

TEST(AirfoilFile, NacaCoordinatesGiveTheDesignationsAnswersInBothLayouts) {
    for (const char* digits : {"2412", "0012", "1408"}) {
        const SectionFigures want = thin_airfoil_figures(designation(digits));
        for (const bool lednicer : {false, true}) {
            Section s{};
            AirfoilFileRefusal refusal;
            ASSERT_TRUE(read_airfoil_text(naca_file(digits, 61, lednicer), s, refusal))
                << digits << " " << static_cast<int>(refusal.problem) << " line " << refusal.line;
            const SectionFigures got = thin_airfoil_figures(s);
            // Looser than the check against the integral, since the reader has only 61 points a
            // side, rounded to six decimals.
            EXPECT_NEAR(got.zero_lift_angle, want.zero_lift_angle,
                        0.01 * std::fabs(want.zero_lift_angle) + 1e-4)
                << digits << lednicer;
            EXPECT_NEAR(got.moment, want.moment, 0.01 * std::fabs(want.moment) + 1e-5)
                << digits << lednicer;
            EXPECT_NEAR(s.thickness, naca(digits).t, 0.01 * naca(digits).t) << digits;
            EXPECT_NEAR(s.max_camber, naca(digits).m, 0.01 * naca(digits).m + 1e-6) << digits;
        }
    }
}

TEST(AirfoilFile, WhatIsNoAirfoilIsRefusedAtItsLineQuotingOneWordAtMost) {
    const std::string good = naca_file("2412", 20, false);
    // Far longer than the 33 characters expected back, so the case shows the quoted word being
    // cut. Its line must still be short enough not to be refused as too long, as the 300-character
    // one is.
    const std::string long_word(150, 'q');
    const struct {
        std::string text;
        AirfoilProblem problem;
        // Counted from 1 with the name line included. When points run short, the last line of the
        // text is expected.
        std::uint64_t line;
        std::string word;
    } cases[] = {
        {"name\n0 0\n1 x2\n", AirfoilProblem::not_a_number, 3, "x2"},
        {"name\n0 0\n" + long_word + " 1\n", AirfoilProblem::not_a_number, 3,
         long_word.substr(0, 33)},
        {"name\n0 0\n1\n", AirfoilProblem::point_incomplete, 3, ""},
        {"name\n0 0\n1 0 7\n", AirfoilProblem::point_holds_more, 3, "7"},
        {"name\n" + std::string(300, '1') + "\n", AirfoilProblem::line_too_long, 2, ""},
        {"name\n1 0\n0 0\n", AirfoilProblem::too_few_points, 3, ""},
        {"name\n3. 3.\n0 0\n1 0\n", AirfoilProblem::too_few_points, 4, ""},
        {"name\n2.5 3\n", AirfoilProblem::too_many_points, 2, ""},
        {"#!/bin/sh\nrm -rf /\n", AirfoilProblem::not_a_number, 2, "rm"},
    };
    for (const auto& c : cases) {
        Section s{};
        AirfoilFileRefusal refusal;
        EXPECT_FALSE(read_airfoil_text(c.text, s, refusal)) << c.text.substr(0, 40);
        EXPECT_EQ(refusal.problem, c.problem) << c.text.substr(0, 40);
        EXPECT_EQ(refusal.line, c.line) << c.text.substr(0, 40);
        // Built from the pointer and its length, so the comparison doesn't depend on a terminating
        // null.
        EXPECT_EQ(std::string(refusal.word, refusal.word_length), c.word);
    }
    Section s{};
    AirfoilFileRefusal refusal;
    EXPECT_TRUE(read_airfoil_text(good, s, refusal));
}

TEST(AirfoilFile, AMillionLinesAreRefusedAtTheBoundNotRead) {
    std::string text = "name\n";
    for (int i = 0; i < 1000000; ++i) text += "\n";
    Section s{};
    AirfoilFileRefusal refusal;
    EXPECT_FALSE(read_airfoil_text(text, s, refusal));
    EXPECT_EQ(refusal.problem, AirfoilProblem::too_many_lines);
    // The first line past the bound, which shows that reading stopped there and not at the end of
    // the text.
    EXPECT_EQ(refusal.line, kMaxAirfoilLines + 1);
}

TEST(AirfoilFile, ANameReachesNoFileOutsideItsFolder) {
    for (const char* name : {"/etc/passwd", "../x.dat", "a/../../x.dat", "a/..", "..", ""}) {
        EXPECT_FALSE(is_airfoil_name_allowed(name)) << name;
    }
    // Two dots are refused only as a whole path component; inside a longer component they are
    // ordinary characters.
    for (const char* name : {"mh45.dat", "foils/mh45.dat", "..mh45.dat", "a..b/c.dat"}) {
        EXPECT_TRUE(is_airfoil_name_allowed(name)) << name;
    }
    TempFolder folder;
    TempFolder other;
    ::mkdir((folder / "foils").c_str(), 0755);
    std::ofstream(folder / "foils/naca.dat") << naca_file("2412", 30, false);
    // A valid airfoil of another camber, read successfully further down, so the refusals through
    // the links below can't come from its contents.
    std::ofstream(other / "outside.dat") << naca_file("4412", 30, false);
    ASSERT_EQ(::symlink((other / "outside.dat").c_str(), (folder / "link.dat").c_str()), 0);
    ASSERT_EQ(::symlink(other.path().c_str(), (folder / "linked").c_str()), 0);
    const AirfoilFolders folders = {folder.path().c_str(), nullptr};
    Section s{};
    AirfoilFileRefusal refusal;
    EXPECT_TRUE(read_airfoil_file(folders, "foils/naca.dat", s, refusal));
    EXPECT_TRUE(read_airfoil_file(folders, "./foils//naca.dat", s, refusal));
    for (const char* name : {"link.dat", "linked/outside.dat"}) {
        EXPECT_FALSE(read_airfoil_file(folders, name, s, refusal)) << name;
        EXPECT_EQ(refusal.problem, AirfoilProblem::cannot_open) << name;
    }
    EXPECT_FALSE(read_airfoil_file(folders, "foils", s, refusal));  // a folder
    // -1 stands here in place of an errno value, unlike the ENOENT expected for a name that isn't
    // there.
    EXPECT_EQ(refusal.error_number, -1);
    EXPECT_FALSE(read_airfoil_file(folders, "outside.dat", s, refusal));
    EXPECT_EQ(refusal.error_number, ENOENT);
    // --airfoils's folder is looked in after the wing file's.
    const AirfoilFolders both = {folder.path().c_str(), other.path().c_str()};
    EXPECT_TRUE(read_airfoil_file(both, "outside.dat", s, refusal));
    // s last held a 2412 with camber 0.02, so 0.04 proves that the 4412 of the second folder was
    // read.
    EXPECT_NEAR(s.max_camber, 0.04, 0.001);
    // Both folder pointers are null, which is reported as unavailable and not as a file that
    // failed to open.
    const AirfoilFolders none = {};
    EXPECT_FALSE(read_airfoil_file(none, "outside.dat", s, refusal));
    EXPECT_EQ(refusal.problem, AirfoilProblem::unavailable);
}

}  // namespace
}  // namespace planform
