// The words the report gives for a trim it has no figure of, through the real binary: each
// names the cause the airplane has, never one it lacks, and a canard as a canard.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;
using nlohmann::json;

namespace {

const std::string kDoc = std::string(PLANFORM_SOURCE_DIR) + "/doc/";
// No camber, twist or incidence anywhere.
const std::string kFlatWing = "1\n0 0 2\n5 1 2\n";
// Cambered at the root, untwisted: nose-down at -m 8, where it needs washout (reflex), not less.
const std::string kCamberedWing = "1\n0 0 2 airfoil naca2412\n5 1 2\n";
// The same with washout: now washout is there to blame.
const std::string kWashedOutWing = "1\n0 0 2 airfoil naca2412\n5 1 2 twist -3\n";
// A tail set above the wing's incidence, lifting behind the balance point.
const std::string kTailAbove =
    "1\n0 0 250 airfoil naca2412\n750 30 210 airfoil naca2412\ntail\n1\n"
    "0 820 960 twist 2\n300 850 940 twist 2\n";
// A canard set below the wing's root: too little of it.
const std::string kCanardBelow =
    "1\n0 0 300 twist 3\n800 50 250 twist 3\ncanard 40\n1\n0 -600 -480\n250 -580 -500\n";

// The report's line that begins with these words, without its line end; empty where none.
std::string line_of(const std::string& out, const std::string& start) {
    const std::size_t at = out.find("\n" + start);
    if (at == std::string::npos) return "";
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

void expect_lines_within_capacity(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 150u) << line;
}

}  // namespace

TEST(TrimWords, EachReasonNamesOnlyWhatTheAirplaneHas) {
    TempFolder folder;
    const std::string flat = folder.put("flat.txt", kFlatWing);
    const std::string cambered = folder.put("cambered.txt", kCamberedWing);
    const std::string washed = folder.put("washed.txt", kWashedOutWing);
    const std::string tail = folder.put("tail.txt", kTailAbove);
    const std::string canard = folder.put("canard.txt", kCanardBelow);
    const std::string zero_lift =
        "The angle of attack at trim is: none at a positive lift (it trims at zero lift, having no "
        "camber, twist or incidence)";
    const std::string nose_down =
        "The angle of attack at trim is: none (nose-down at every positive lift";
    struct Case {
        std::vector<std::string> args;
        std::string angle;  // the angle's line, or with negative_lift its start
        bool negative_lift = false;
    };
    const Case cases[] = {
        {{"--trim-lift=0.4", "-b", "15", flat}, zero_lift},
        {{"-b", "15", "-n", "--trim-lift=0.4", kDoc + "planform-model.txt"}, zero_lift},
        {{"-m", "10", "--trim-lift=0.5", kDoc + "planform-canard.txt"}, zero_lift},
        {{"-m", "8", cambered},
         nose_down + " at this balance point: it trims at a lift coefficient of ",
         true},
        {{"-m", "8", washed}, nose_down + ": too much washout for this balance point)"},
        {{"-m", "10", tail}, nose_down + ": too much tail incidence for this balance point)"},
        {{"-m", "10", canard}, nose_down + ": too little canard incidence for this balance point)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back() + " " + c.args.front());
        const ProgramRun text = run_program(c.args, "");
        ASSERT_EQ(text.status, 0) << text.err;
        expect_lines_within_capacity(text.out);
        const std::string angle = line_of(text.out, "The angle of attack at trim is: ");
        std::vector<std::string> json_args{"--json"};
        json_args.insert(json_args.end(), c.args.begin(), c.args.end());
        const ProgramRun program = run_program(json_args, "");
        ASSERT_EQ(program.status, 0) << program.err;
        const json line = json::parse(program.out);
        EXPECT_TRUE(line["trim_angle"].is_null());
        EXPECT_TRUE(line["trim_lift"].is_null());
        if (c.angle == zero_lift) {
            // It has nothing to trim it: no lift and no moment at no angle.
            EXPECT_EQ(line["lift_at_zero_angle"].get<double>(), 0);
            EXPECT_EQ(line["moment_at_zero_angle"].get<double>(), 0);
            EXPECT_EQ(line_of(text.out, "The lift coefficient at trim is: "),
                      "The lift coefficient at trim is: none at a positive lift");
        }
        if (!c.negative_lift) {
            EXPECT_EQ(angle, c.angle);
            continue;
        }
        ASSERT_TRUE(angle.starts_with(c.angle)) << angle;
        ASSERT_TRUE(angle.ends_with(")")) << angle;
        // Where the moment about the balance point is nil, from the figures of the line for
        // programs: CL0 + a alpha with Cm0 + m alpha + (x / c)(CL0 + a alpha) = 0.
        const double a = line["lift_slope"], m = line["moment_slope"];
        const double cl0 = line["lift_at_zero_angle"], cm0 = line["moment_at_zero_angle"];
        const double arm =
            line["static_margin_x"].get<double>() / line["mean_aero_chord"].get<double>();
        const double lift = cl0 - a * (cm0 + arm * cl0) / (m + arm * a);
        ASSERT_LT(lift, 0);
        const double shown = std::stod(angle.substr(c.angle.size()));
        EXPECT_NEAR(shown, lift, 2e-6);
    }
}

TEST(TrimWords, ARangeOfMarginsIsNoBalancePoint) {
    TempFolder folder;
    const std::string cambered = folder.put("cambered.txt", kCamberedWing);
    const std::string words =
        "none (a range of margins is not one balance point: give -b, or a single -m P)";
    struct Case {
        std::string wing;
        std::string label;
    };
    const Case cases[] = {
        {cambered, "The washout that trims at the design lift is: "},
        {kDoc + "planform-model.txt", "The tail incidence that trims at the design lift is: "},
        {kDoc + "planform-canard.txt", "The canard incidence that trims at the design lift is: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing);
        const ProgramRun text = run_program({"-m", "5,15", "--trim-lift=0.7", c.wing}, "");
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(line_of(text.out, c.label), c.label + words);
        // A single margin is one balance point: the line is a figure, or why it is none.
        const ProgramRun one = run_program({"-m", "15", "--trim-lift=0.7", c.wing}, "");
        ASSERT_EQ(one.status, 0) << one.err;
        const std::string single = line_of(one.out, c.label);
        ASSERT_NE(single, "") << one.out;
        EXPECT_EQ(single.find("balance point: give"), std::string::npos) << single;
    }
}

TEST(TrimWords, ACanardsTrimLinesCallItACanard) {
    const ProgramRun text =
        run_program({"--trim-lift=0.5", "-m", "10", kDoc + "planform-canard.txt"}, "");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(line_of(text.out, "The canard incidence that trims at the design lift is: "), "");
    EXPECT_NE(line_of(text.out, "The decalage, the wing root's incidence less the canard's, is: "),
              "");
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("trim") != std::string::npos || line.find("decalage") != std::string::npos) {
            EXPECT_EQ(line.find("tail"), std::string::npos) << line;
        }
    }
    // The keys for programs keep the tail's names.
    const ProgramRun program =
        run_program({"--json", "--trim-lift=0.5", "-m", "10", kDoc + "planform-canard.txt"}, "");
    ASSERT_EQ(program.status, 0) << program.err;
    const json line = json::parse(program.out);
    EXPECT_TRUE(line["tail_incidence_for_trim"].is_number());
    EXPECT_TRUE(line["decalage"].is_number());
}

TEST(TrimWords, JustAheadOfTheNeutralPointTheLiftItTrimsAtIsTooLargeToShow) {
    // The trim lift is -(Cm0 + (x/c) CL0) / (d Cm / d alpha about x) away from CL0: without
    // bound as the balance point nears the neutral point, where the line gives a bound instead.
    TempFolder folder;
    const std::string cambered = folder.put("cambered.txt", kCamberedWing);
    const ProgramRun program = run_program({"--json", "-n", cambered}, "");
    ASSERT_EQ(program.status, 0) << program.err;
    const double neutral = json::parse(program.out)["neutral_point_percent"];
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.6f", neutral - 0.00005);
    const ProgramRun text = run_program({"-n", "-b", percent, cambered}, "");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(line_of(text.out, "The angle of attack at trim is: "),
              "The angle of attack at trim is: none (nose-down at every positive lift at this "
              "balance point: it trims only at a lift coefficient below -1000)");
    expect_lines_within_capacity(text.out);
}
