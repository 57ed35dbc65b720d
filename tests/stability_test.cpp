// The neutral point of a wing and its tail: known answers against the formulas worked here
// on their own, what must hold whatever the wing, and the tail as a wing file and the
// command line give it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "model/wing_results.hpp"
#include "output/quantities.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/stations.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

ResultsWanted estimate(std::optional<float> balance = std::nullopt,
                       std::optional<float> margin = std::nullopt) {
    ResultsWanted wanted;
    wanted.stability = true;
    wanted.method = NeutralPointMethod::formula;
    wanted.balance_percent = balance;
    wanted.static_margin = margin;
    return wanted;
}

// The estimate's formulas in long double, for unswept rectangles: A = 2 b^2 / S, the center
// a quarter chord behind the leading edge.
struct Reference {
    long double a_w, a_t, downwash, volume, neutral_point;
};
Reference reference(long double b_w, long double c_w, long double b_t, long double c_t,
                    long double x_t) {
    const long double pi = 3.14159265358979323846264338327950288L, kappa = 0.95L, eta = 0.9L;
    auto slope = [&](long double a) {
        return 2 * pi * a / (2 + std::sqrt(4 + a * a / (kappa * kappa)));
    };
    const long double s_w = b_w * c_w, s_t = b_t * c_t;
    const long double a_w = 2 * b_w * b_w / s_w, a_t = 2 * b_t * b_t / s_t;
    Reference r;
    r.a_w = slope(a_w);
    r.a_t = slope(a_t);
    r.downwash = 2 * r.a_w / (pi * a_w);
    const long double x_w = c_w / 4, x_tc = x_t + c_t / 4;
    r.volume = s_t * (x_tc - x_w) / (s_w * c_w);
    const long double tail_lift = eta * r.a_t * s_t * (1 - r.downwash);
    r.neutral_point = (r.a_w * s_w * x_w + tail_lift * x_tc) / (r.a_w * s_w + tail_lift);
    return r;
}

// Within a unit in the last place of the single, the estimate's own rounding.
void expect_single(float value, long double exact) {
    const float rounded = static_cast<float>(exact);
    EXPECT_LE(std::fabs(value - rounded),
              std::nextafter(std::fabs(rounded), INFINITY) - std::fabs(rounded))
        << value << " against " << static_cast<double>(exact);
}

TEST(Stability, KnownAnswersForARectangularWingAndTail) {
    const Stations wing = stations_of({{0, 0, 1}, {3, 0, 1}});        // aspect ratio 6
    const Stations tail = stations_of({{0, 3, 3.5f}, {1, 3, 3.5f}});  // aspect ratio 4
    const WingResults r = compute_results(wing, estimate(), &tail);
    const Reference ref = reference(3, 1, 1, 0.5L, 3);
    expect_single(r.estimate.wing_lift_slope, ref.a_w);
    expect_single(r.estimate.tail_lift_slope, ref.a_t);
    expect_single(r.estimate.downwash_gradient, ref.downwash);
    expect_single(r.estimate.tail_volume, ref.volume);
    expect_single(r.estimate.neutral_point, ref.neutral_point);
    // The figures as a designer checks them by hand.
    EXPECT_NEAR(r.estimate.wing_lift_slope, 4.371, 5e-4);
    EXPECT_NEAR(r.estimate.tail_lift_slope, 3.773, 5e-4);
    EXPECT_NEAR(r.estimate.downwash_gradient, 0.4638, 5e-5);
    EXPECT_NEAR(r.estimate.tail_volume, 0.479, 5e-4);
    EXPECT_NEAR(r.estimate.neutral_point, 0.437, 5e-4);
    EXPECT_NEAR(r.estimate.neutral_point_percent, 43.7, 0.05);
    EXPECT_EQ(r.tail_measures.area, 0.5f);
    EXPECT_EQ(r.tail_measures.mean_aero_center, 3.125f);
}

TEST(Stability, AFlyingWingsNeutralPointIsItsCenter) {
    for (const Stations& wing : {stations_of({{0, 0, 400}, {1000, 600, 800}}),
                                 stations_of({{0, 0, 300}, {300, 0, 300}, {1000, 250, 400}})}) {
        const WingResults r = compute_results(wing, estimate(std::nullopt, 7.5f));
        EXPECT_EQ(r.estimate.neutral_point, r.mean_aero_center);
        EXPECT_TRUE(std::isnan(r.tail_measures.area));
        EXPECT_TRUE(std::isnan(r.estimate.downwash_gradient));
        // A margin of P is the balance point at 25 - P percent, to a unit in the last place.
        const WingResults balanced = compute_results(wing, estimate(25 - 7.5f));
        const float x = r.estimate.static_margin_x, y = balanced.measures.balance_x;
        EXPECT_LE(std::fabs(x - y), std::nextafter(std::fabs(y), INFINITY) - std::fabs(y));
    }
}

TEST(Stability, TheNeutralPointLiesBetweenTheCentersAndFollowsTheTail) {
    const Stations wing = stations_of({{0, 0, 400}, {1000, 600, 800}});
    float previous_size = -1e30f, previous_arm = -1e30f;
    for (float chord : {100.0f, 150.0f, 200.0f, 300.0f}) {
        const Stations tail = stations_of({{0, 1200, 1200 + chord}, {300, 1250, 1250 + chord}});
        const WingResults r = compute_results(wing, estimate(), &tail);
        EXPECT_GT(r.estimate.neutral_point, r.mean_aero_center);
        EXPECT_LT(r.estimate.neutral_point, r.tail_measures.mean_aero_center);
        EXPECT_GT(r.estimate.neutral_point, previous_size) << "a larger tail moves it aft";
        previous_size = r.estimate.neutral_point;
    }
    for (float at : {900.0f, 1200.0f, 1500.0f, 2000.0f}) {
        const Stations tail = stations_of({{0, at, at + 150}, {300, at + 50, at + 150}});
        const WingResults r = compute_results(wing, estimate(), &tail);
        EXPECT_GT(r.estimate.neutral_point, previous_arm) << "a tail further aft moves it aft";
        previous_arm = r.estimate.neutral_point;
        // Typed tip first, the same tail gives the same figures.
        const Stations reversed = stations_of({{300, at + 50, at + 150}, {0, at, at + 150}});
        const WingResults again = compute_results(wing, estimate(), &reversed);
        EXPECT_FLOAT_EQ(again.estimate.neutral_point, r.estimate.neutral_point);
        EXPECT_FLOAT_EQ(again.estimate.tail_lift_slope, r.estimate.tail_lift_slope);
        EXPECT_FLOAT_EQ(std::fabs(again.tail_measures.area), r.tail_measures.area);
    }
}

TEST(Stability, ACanardIsToldApart) {
    const Stations wing = stations_of({{0, 1000, 1400}, {1000, 1600, 1800}});
    const Stations ahead = stations_of({{0, 0, 150}, {300, 50, 150}});
    EXPECT_TRUE(is_canard(compute_results(wing, estimate(), &ahead)));
    const Stations behind = stations_of({{0, 2200, 2350}, {300, 2250, 2350}});
    EXPECT_FALSE(is_canard(compute_results(wing, estimate(), &behind)));
}

// Through the program: the tail in a wing file, in every wrong place, and from --tail.
TEST(Stability, TailsInWingFiles) {
    const std::string wing = "1\n0 0 1\n3 0 1\n";
    const std::string tail = "tail  # the stabiliser\n1\n0 3 3.5\n1 3 3.5\n";
    const std::string canard = "1\n0 5 6\n3 5 6\ntail\n1\n0 0 0.5\n1 0 0.5\n";
    const struct {
        std::string input;
        int status;
        std::string err;
    } cases[] = {
        {wing + tail, 0, ""},
        {wing + tail + wing, 0, ""},
        {wing + wing + tail, 0, ""},
        {"tail\n" + wing, 1,
         "planform: line 1: a tail must follow a wing\nplanform: " + rest_not_read(0) + "\n"},
        {wing + tail + "tail\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 8: a tail must follow a wing\nplanform: " + rest_not_read(1) + "\n"},
        {wing + "tail\ntail\n", 1,
         "planform: line 5: a tail must follow a wing\nplanform: " + rest_not_read(0) + "\n"},
        {wing + "tail 2\n1\n0 3 3.5\n1 3 3.5\n", 0, ""},
        {wing + "tail -0.25e1  # below\n1\n0 3 3.5\n1 3 3.5\n", 0, ""},
        {wing + "tail 2\n", 1,
         "planform: line 4: the file ended before the tail's number of panels\n"},
        {wing + "tail 2 3\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 4: the tail line holds more than the word tail and its height: 3\n"
         "planform: " +
             rest_not_read(0) + "\n"},
        {wing + "tail high\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 4: not a number for the height of the tail: high\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "tail 2,5\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 4: not a number for the height of the tail: 2,5 (use a point for "
         "decimals: 2.5)\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "tail -1e39\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 4: the height of the tail is too large: -1e39 (the smallest value is "
         "about -3.4e38)\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "tail\n", 1,
         "planform: line 4: the file ended before the tail's number of panels\n"},
        // The height typed against the word: told as a tail line, wherever a panel count
        // stands, and only where "tail" runs at once into more.
        {wing + "tail60\n1\n0 3 3.5\n1 3 3.5\n", 1,
         "planform: line 4: a tail line is the word tail, then its height after a blank, not "
         "tail60\nplanform: " +
             rest_not_read(1) + "\n"},
        {"tail2.5  # the stabiliser\n" + wing, 1,
         "planform: line 1: a tail line is the word tail, then its height after a blank, not "
         "tail2.5\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "tail\ntail=60 1\n", 1,
         "planform: line 5: a tail line is the word tail, then its height after a blank, not "
         "tail=60\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "tails\n", 1,
         "planform: line 4: a tail line is the word tail, then its height after a blank, not "
         "tails\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "tail\t60\n1\n0 3 3.5\n1 3 3.5\n", 0, ""},
        {wing + "Tail60\n", 1,
         "planform: line 4: the number of panels must be 1 to 99, not Tail60\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "tai60\n", 1,
         "planform: line 4: the number of panels must be 1 to 99, not tai60\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "60tail\n", 1,
         "planform: line 4: the number of panels must be 1 to 99, not 60tail\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "1\n0 3 tail60\n", 1,
         "planform: line 5: not a number for the X trailing edge of station 1 of wing 2: "
         "tail60\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "tail\n1\n0 3 3.5\n1 3OO 3.5\n", 1,
         "planform: line 7: not a number for the X leading edge of station 2 of the tail: "
         "3OO\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + wing + "tail\n1\n0 3 3.5\n1 3OO 3.5\n", 1,
         "planform: line 10: not a number for the X leading edge of station 2 of the tail of "
         "wing 2: 3OO\nplanform: " +
             rest_not_read(1) + "\n"},
        // A canard is solved by the lattice, as a tail is.
        {canard + wing, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program({"-q"}, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    // A wing with a tail gets the estimate; one without, in the same file, does not unless
    // asked; the canard is left out and the next wing reported.
    const ProgramRun both = run_program({"-q"}, wing + tail + wing);
    EXPECT_EQ(both.out.find("The neutral point is at X: "),
              both.out.rfind("The neutral point is at X: "));
    EXPECT_NE(both.out.find("The downwash at the tail is: "), std::string::npos);
    const ProgramRun asked = run_program({"-q", "-n"}, wing + tail + wing);
    EXPECT_NE(asked.out.find("The neutral point is at X: "),
              asked.out.rfind("The neutral point is at X: "));
    // The formulas, which assume a tail behind the wing, refuse a canard, saying why; the
    // next wing is still reported.
    const ProgramRun after_canard = run_program({"-q", "--method=formula"}, canard + wing);
    EXPECT_EQ(after_canard.status, 1);
    EXPECT_EQ(after_canard.err,
              "planform: line 4: the tail's center is ahead of the wing's: a canard is not "
              "estimated by the formulas, which assume a tail behind the wing (the lattice, "
              "--method=lattice, solves it)\n");
    EXPECT_EQ(after_canard.out.find("wing 1:"), std::string::npos);
    EXPECT_NE(after_canard.out.find("-, wing 2:"), std::string::npos);
    const ProgramRun solved = run_program({"-q"}, canard + wing);
    EXPECT_NE(solved.out.find("-, wing 1:\nThe area of the wing is: 3.000000\n"),
              std::string::npos);
    EXPECT_NE(solved.out.find("The area of the canard is: 0.500000\n"), std::string::npos);
    EXPECT_EQ(solved.out.find("tail"), std::string::npos) << solved.out;
}

// A canard through the program: headed "canard" or "tail", the stations say where it stands;
// every sentence names it a canard, the keys for programs stay the tail's.
TEST(Stability, CanardsInWingFiles) {
    const std::string wing = "1\n0 0 300\n800 50 250\n";
    const std::string ahead = "1\n0 -600 -480\n250 -580 -500\n";
    const std::string behind = "1\n0 900 1000\n250 920 990\n";
    const ProgramRun as_tail = run_program({"-q", "-d"}, wing + "tail\n" + ahead);
    const ProgramRun as_canard = run_program({"-q", "-d"}, wing + "canard\n" + ahead);
    EXPECT_EQ(as_tail.status, 0) << as_tail.err;
    EXPECT_EQ(as_tail.err, "");
    EXPECT_EQ(as_canard.out, as_tail.out);
    EXPECT_EQ(as_canard.err, "");
    for (const char* line :
         {"The area of the canard is: 25000.000000\n",
          "The canard volume is: ", "The height of the canard above the wing is: 0.000000\n",
          "The downwash at the canard is: -", "The sweep of the canard's leading edge is: ",
          "The aspect ratio of the whole canard is: 5.000000\n"}) {
        EXPECT_NE(as_tail.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(as_tail.out.find("tail"), std::string::npos) << as_tail.out;
    // With its height, and its refusals named for it.
    EXPECT_EQ(run_program({"-q"}, wing + "canard 40\n" + ahead).status, 0);
    const struct {
        std::string input;
        std::string err;
    } refused[] = {
        {wing + "canard\n1\n0 -600 -480\n250 -58O -500\n",
         "planform: line 7: not a number for the X leading edge of station 2 of the canard: "
         "-58O\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "canard 4O\n" + ahead,
         "planform: line 4: not a number for the height of the canard: 4O\nplanform: " +
             rest_not_read(0) + "\n"},
        {wing + "canard40\n" + ahead,
         "planform: line 4: a canard line is the word canard, then its height after a blank, "
         "not canard40\nplanform: " +
             rest_not_read(1) + "\n"},
        {wing + "canard\n",
         "planform: line 4: the file ended before the canard's number of panels\n"},
        {"canard\n" + wing,
         "planform: line 1: a canard must follow a wing\nplanform: " + rest_not_read(0) + "\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program({"-q"}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
    // A canard line whose surface stands behind the wing: a tail, and said so.
    const ProgramRun misnamed = run_program({"-q"}, wing + "canard\n" + behind);
    EXPECT_EQ(misnamed.status, 0);
    EXPECT_EQ(misnamed.out, run_program({"-q"}, wing + "tail\n" + behind).out);
    EXPECT_EQ(misnamed.err,
              "planform: line 4: warning: the canard of wing 1 stands behind the wing (its center "
              "behind the wing's): it is taken as a tail\n");
    // Overlapping the wing in its plane, a canard is warned of as a tail is; where its
    // control points fall on the wing's vortices the lattice has no solution, said of the
    // canard.
    const ProgramRun overlap = run_program({"-q"}, wing + "canard\n1\n0 -20 120\n250 -20 120\n");
    EXPECT_EQ(overlap.status, 0);
    EXPECT_EQ(overlap.err,
              "planform: line 4: warning: the canard overlaps the wing in its plane: the neutral "
              "point is not reliable\n"
              "planform: line 4: warning: the lattice has no solution: the canard lies on the "
              "wing, and surfaces on top of one another have none\n");
    // The keys for programs are the tail's.
    const ProgramRun json_line = run_program({"-q", "--json"}, wing + "canard\n" + ahead);
    const nlohmann::json object = nlohmann::json::parse(json_line.out);
    EXPECT_EQ(object.at("tail_area"), 25000);
    EXPECT_TRUE(object.contains("tail_stations"));
    const ProgramRun csv = run_program({"-q", "--csv", "-n"}, wing + "canard\n" + ahead);
    EXPECT_NE(csv.out.find(",tail_area,"), std::string::npos);
}

// The elliptic wing of doc/: its area and mean aerodynamic chord those of its polygon, to the
// last bits a single holds, computed here in double from the stations as the file types them,
// and near the ellipse's, pi/4 s c_r and 8/(3 pi) c_r; its span efficiency within half a
// percent of the ellipse's 1.
TEST(Stability, TheEllipticWingOfTheExamples) {
    const std::string path = std::string(PLANFORM_SOURCE_DIR) + "/doc/planform-elliptic.txt";
    std::ifstream file(path);
    std::vector<std::array<double, 3>> stations;
    std::string line;
    int panels = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        if (panels == 0) {
            words >> panels;
            continue;
        }
        std::array<double, 3> s{};
        words >> s[0] >> s[1] >> s[2];
        // As the program reads a value: the nearest single.
        for (double& v : s) v = static_cast<float>(v);
        stations.push_back(s);
    }
    ASSERT_GE(panels, 20);
    ASSERT_LE(panels, 40);
    ASSERT_EQ(stations.size(), static_cast<std::size_t>(panels) + 1);
    // The polygon: each panel a trapezoid, its chord linear in y.
    double area = 0, chord_squared = 0;
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const double dy = stations[i + 1][0] - stations[i][0];
        const double a = stations[i][2] - stations[i][1],
                     b = stations[i + 1][2] - stations[i + 1][1];
        area += dy * (a + b) / 2;
        chord_squared += dy * (a * a + a * b + b * b) / 3;
        // The quarter-chord line straight: every station's quarter chord at the root's.
        EXPECT_NEAR(stations[i][1] + a / 4, stations[0][1] + (stations[0][2] - stations[0][1]) / 4,
                    1e-3);
    }
    const double mac = chord_squared / area;
    const double half_span = stations.back()[0] - stations.front()[0];
    const double root_chord = stations[0][2] - stations[0][1];
    const double pi = std::numbers::pi;
    const ProgramRun run = run_program({"-q", "-n", "--json", path}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json object = nlohmann::json::parse(run.out);
    EXPECT_NEAR(object.at("area").get<double>(), area, 2e-7 * area);
    EXPECT_NEAR(object.at("mean_aero_chord").get<double>(), mac, 2e-7 * mac);
    EXPECT_NEAR(area / (pi / 4 * half_span * root_chord), 1, 1e-3);
    EXPECT_NEAR(mac / (8 / (3 * pi) * root_chord), 1, 5e-4);
    EXPECT_NEAR(object.at("span_efficiency").get<double>(), 1, 0.005);
}

TEST(Stability, TheTailOption) {
    TempFolder folder;
    const std::string wing = "1\n0 0 1\n3 0 1\n";
    const std::string tail = folder.put("tail.txt", "1\n0 3 3.5\n1 3 3.5\n");
    const std::string two = folder.put("two.txt", "1\n0 3 3.5\n1 3 3.5\n1\n0 4 4.5\n1 4 4.5\n");
    const std::string with_tail =
        folder.put("with-tail.txt", "1\n0 3 3.5\n1 3 3.5\ntail\n1\n0 4 4.5\n1 4 4.5\n");
    // The same figures as the tail typed in the wing's file.
    const ProgramRun shared = run_program({"-q", "--tail=" + tail}, wing);
    const ProgramRun own = run_program({"-q"}, wing + "tail\n1\n0 3 3.5\n1 3 3.5\n");
    EXPECT_EQ(shared.status, 0);
    EXPECT_EQ(shared.out, own.out);
    const ProgramRun refused_two = run_program({"-q", "--tail", two}, wing);
    EXPECT_EQ(refused_two.status, 1);
    EXPECT_EQ(refused_two.err, "planform: " + two +
                                   ": line 4: a tail's file holds one surface, and a second "
                                   "begins here\n");
    EXPECT_EQ(refused_two.out, "");
    EXPECT_EQ(run_program({"-q", "--tail", with_tail}, wing).status, 1);
    // A tail's file may begin with the tail line of a wing file and its height; --tail-height
    // gives its height to every tail without one of its own: a wing file's bare tail line, or
    // the file of --tail without a height. A tail line's own height wins over it.
    const std::string raised = folder.put("raised.txt", "tail 0.5\n1\n0 3 3.5\n1 3 3.5\n");
    const std::string bare = folder.put("bare.txt", "tail\n1\n0 3 3.5\n1 3 3.5\n");
    const std::string bare_own = wing + "tail\n1\n0 3 3.5\n1 3 3.5\n";
    const std::string raised_own_file = wing + "tail 0.5\n1\n0 3 3.5\n1 3 3.5\n";
    const std::string zero_own_file = wing + "tail 0\n1\n0 3 3.5\n1 3 3.5\n";
    const ProgramRun raised_own = run_program({"-q"}, raised_own_file);
    EXPECT_NE(raised_own.out.find("The height of the tail above the wing is: 0.500000\n"),
              std::string::npos);
    EXPECT_NE(raised_own.out, own.out) << "the height changes the lattice's figures";
    struct HeightCase {
        std::vector<std::string> options;
        const std::string& input;
        bool raised;  // the tail stands 0.5 above the wing, else in its plane
    };
    const HeightCase heights[] = {
        {{"--tail=" + raised}, wing, true},
        {{"--tail=" + tail, "--tail-height=0.5"}, wing, true},
        {{"--tail=" + bare, "--tail-height=0.5"}, wing, true},
        {{"--tail=" + bare}, wing, false},
        {{"--tail=" + raised, "--tail-height=0"}, wing, true},
        {{"--tail-height=0.5"}, bare_own, true},
        {{"--tail-height=0"}, raised_own_file, true},
        {{"--tail-height=0.5"}, zero_own_file, false},
        {{}, zero_own_file, false},
    };
    for (const HeightCase& c : heights) {
        SCOPED_TRACE(testing::PrintToString(c.options) + " " + c.input);
        std::vector<std::string> arguments = {"-q"};
        for (const std::string& option : c.options) arguments.push_back(option);
        const ProgramRun r = run_program(arguments, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.raised ? raised_own.out : own.out);
        // The formats for programs and the details take the same height.
        const std::vector<std::string> formats[] = {
            {"--csv", "-n"}, {"--json", "-n"}, {"-q", "-d"}};
        for (const std::vector<std::string>& format : formats) {
            SCOPED_TRACE(format[0]);
            std::vector<std::string> in_format = format;
            for (const std::string& option : c.options) in_format.push_back(option);
            EXPECT_EQ(run_program(in_format, c.input).out,
                      run_program(format, c.raised ? raised_own_file : bare_own).out);
        }
    }
    // A wing's own tail is its own, and --tail's is for the others: each wing whose file gives
    // it one is told of, on its tail line, and reported with its own.
    const std::string study =
        folder.put("study.txt", wing + "tail 0.5\n1\n0 3 3.5\n1 3 3.5\n" + wing + "\n" + wing +
                                    "# its own\ntail\n1\n0 3 3.5\n1 3 3.5\n");
    struct UnusedCase {
        std::vector<std::string> options;
        std::string err;
    };
    const std::string unused =
        ": warning: wing %d has a tail of its own: the tail of --tail is "
        "not used for it\n";
    const auto told = [&](int line, int wing_number) {
        std::string said = "planform: " + study + ": line " + std::to_string(line) + unused;
        said.replace(said.find("%d"), 2, std::to_string(wing_number));
        return said;
    };
    const UnusedCase unused_cases[] = {
        {{"--tail=" + raised, study}, told(4, 1) + told(16, 3)},
        {{"--csv", "--tail=" + raised, study}, told(4, 1) + told(16, 3)},
        {{"-w", "--tail=" + raised, study}, ""},
        {{"-n", study}, ""},
    };
    for (const UnusedCase& c : unused_cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const ProgramRun r = run_program(c.options, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
    }
    // Wings 1 and 3 keep their own tails (0.5 above the wing, and in its plane); wing 2 takes
    // --tail's, as if its file gave it that one.
    const std::string study_text = file_contents(study);
    const std::string as_if_own = wing + "tail 0.5\n1\n0 3 3.5\n1 3 3.5\n" + wing +
                                  "tail 0.5\n1\n0 3 3.5\n1 3 3.5\n" + wing +
                                  "tail\n1\n0 3 3.5\n1 3 3.5\n";
    EXPECT_EQ(run_program({"-q", "-w", "--tail=" + raised}, study_text).out,
              run_program({"-q"}, as_if_own).out);
    const ProgramRun bad_height = run_program(
        {"-q", "--tail=" + folder.put("bad.txt", "tail x\n1\n0 3 3.5\n1 3 3.5\n")}, wing);
    EXPECT_EQ(bad_height.status, 1);
    EXPECT_EQ(bad_height.err, "planform: " + folder / "bad.txt" +
                                  ": line 1: not a number for the height of the tail: x\n");
    const ProgramRun joined = run_program(
        {"-q", "--tail=" + folder.put("joined.txt", "tail60\n1\n0 3 3.5\n1 3 3.5\n")}, wing);
    EXPECT_EQ(joined.status, 1);
    EXPECT_EQ(joined.err, "planform: " + folder / "joined.txt" +
                              ": line 1: a tail line is the word tail, then its height after a "
                              "blank, not tail60\n");
    EXPECT_EQ(run_program({"-q", "--tail", folder / "none.txt"}, wing).err,
              "planform: " + folder / "none.txt" + ": No such file or directory\n");
    // "-" is standard input, for the tail as for the FILEs, which then hold the wings.
    const std::string wing_file = folder.put("wing.txt", wing);
    const ProgramRun piped = run_program({"--tail=-", wing_file}, "1\n0 3 3.5\n1 3 3.5\n");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, shared.out);
    const ProgramRun both = run_program({"--tail=-", wing_file, "-"}, "");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err,
              "planform: --tail=- reads the tail from standard input: give the wings as FILEs, "
              "none of them -\nTry 'planform --help' for more information.\n");
    const ProgramRun efficiency = run_program({"--tail-efficiency=0.8"}, "");
    EXPECT_EQ(efficiency.err,
              "planform: --tail-efficiency needs a neutral point: give --tail=FILE, -n or -m\n"
              "Try 'planform --help' for more information.\n");
    for (const char* option : {"--tail-height=1", "--method=lattice", "--lattice=4,12"}) {
        const std::string name(option, std::strchr(option, '='));
        EXPECT_EQ(run_program({"--csv", option}, "").err,
                  "planform: " + name +
                      " needs a neutral point: give --tail=FILE, -n or -m\n"
                      "Try 'planform --help' for more information.\n");
    }
    const ProgramRun one_strip = run_program({"-n", "--lattice=1,1"}, "");
    EXPECT_EQ(one_strip.err,
              "planform: invalid lattice '1,1': give C,S, 1 to 64 elements chordwise and 2 to 96 "
              "spanwise, C times S at most 1536\nTry 'planform --help' for more information.\n");
    // The efficiency taken by a wing file's own tail, with no -n: as by --tail.
    EXPECT_NE(run_program({"--tail-efficiency=0.5", wing_file + "x"}, "").status, 2);
    const ProgramRun own_half =
        run_program({"-q", "--tail-efficiency=0.5"}, wing + "tail\n1\n0 3 3.5\n1 3 3.5\n");
    EXPECT_EQ(own_half.out,
              run_program({"-q", "--tail-efficiency=0.5", "--tail=" + tail}, wing).out);
    EXPECT_NE(own_half.out, own.out);
    // The dialogue takes one too.
    const ProgramRun dialogue =
        run_program({"--tail=" + tail, "--method=formula"}, "1 0 0 1 3 0 1\n");
    EXPECT_EQ(dialogue.status, 0);
    EXPECT_NE(dialogue.out.find(
                  "The neutral point is at X: 0.436648 behind the leading edge of station 1\n"),
              std::string::npos);
}

// A tail typed across the plane of symmetry is warned of on its tail line, or the wing's first
// where it is --tail's, and its near side alone gives the neutral point.
TEST(Stability, ATailAcrossThePlaneIsWarnedOf) {
    TempFolder folder;
    const std::string wing = "1\n0 0 250\n750 30 210\n";
    const std::string whole = "1\n-300 820 960\n300 850 940\n";
    const std::string whole_file = folder.put("whole.txt", whole);
    const std::string warning =
        "warning: the tail crosses the plane of symmetry at Y 0, the wing's root: only one side "
        "of it is taken (--symmetry-plane=Y moves the plane)\n";
    const struct {
        std::vector<std::string> arguments;
        std::string input, err;
    } cases[] = {
        {{"-q"}, wing + "tail\n" + whole, "planform: line 4: " + warning},
        {{"-q", "--tail=" + whole_file}, wing, "planform: line 1: " + warning},
        {{"-q", "-w", "--tail=" + whole_file}, wing, ""},
        {{"-q"}, wing + "tail\n1\n0 835 950\n300 850 940\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program(c.arguments, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
    }
    // The near side alone: the same neutral point as the tail from the plane out, cut there.
    const ProgramRun cut = run_program({"-q"}, wing + "tail\n1\n0 835 950\n300 850 940\n");
    const ProgramRun typed = run_program({"-q", "-w"}, wing + "tail\n" + whole);
    const auto neutral_point = [](const std::string& out) {
        const std::size_t at = out.find("The neutral point is at X: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_NE(neutral_point(cut.out), "");
    EXPECT_EQ(neutral_point(typed.out), neutral_point(cut.out));
}

// A wing typed from the fuselage's side (Y 60) with its tail from the centre line: the plane of
// symmetry through the wing's root cuts the tail there, said with where and how to move it,
// and every figure takes the tail's part beyond it, as typed cut there by hand (its chord at
// Y 60 a fifth of the way out: 826 to 956); --symmetry-plane=0 takes the whole tail, without
// a word.
TEST(Stability, ThePlaneOfSymmetryWhereTheUserSaysAndTheSamePartForEveryFigure) {
    const std::string wing = "1\n60 0 250\n750 30 210\n";
    const std::string tail = "tail\n1\n0 820 960\n300 850 940\n";
    const std::string cut = "tail\n1\n60 826 956\n300 850 940\n";
    const auto lines_of = [](const std::string& out) {
        std::vector<std::string> kept;  // the estimate's and the tail's lines
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.find("tail") != std::string::npos || line.find("neutral") != std::string::npos)
                kept.push_back(line);
        }
        return kept;
    };
    for (const char* method : {"--method=lattice", "--method=formula"}) {
        SCOPED_TRACE(method);
        const ProgramRun across = run_program({"-q", "-d", method}, wing + tail);
        const ProgramRun by_hand = run_program({"-q", "-d", method}, wing + cut);
        EXPECT_EQ(across.status, 0);
        EXPECT_EQ(across.err,
                  "planform: line 4: warning: the tail crosses the plane of symmetry at Y 60, the "
                  "wing's root: only one side of it is taken (--symmetry-plane=Y moves the "
                  "plane)\n");
        EXPECT_EQ(by_hand.err, "");
        EXPECT_EQ(lines_of(across.out), lines_of(by_hand.out));
        EXPECT_NE(across.out.find("The area of the tail is: 26400.000000\n"), std::string::npos);
        // The same plane, given: the same figures, and the warning says so.
        const ProgramRun given =
            run_program({"-q", "-d", method, "--symmetry-plane=60"}, wing + tail);
        EXPECT_EQ(given.out, across.out);
        EXPECT_EQ(given.err,
                  "planform: line 4: warning: the tail crosses the plane of symmetry at Y 60, as "
                  "given: only one side of it is taken (--symmetry-plane=Y moves the plane)\n");
        // The centre line where it is: the whole tail, 300 (140 + 90) / 2, and no warning.
        const ProgramRun centre =
            run_program({"-q", "-d", method, "--symmetry-plane=0"}, wing + tail);
        EXPECT_EQ(centre.status, 0);
        EXPECT_EQ(centre.err, "");
        EXPECT_NE(centre.out.find("The area of the tail is: 34500.000000\n"), std::string::npos);
        EXPECT_NE(lines_of(centre.out), lines_of(across.out));
    }
    // A plane given that cuts the wing is said of the wing too; a word that is no Y is refused.
    const ProgramRun through = run_program({"-q", "--symmetry-plane=100"}, wing + tail);
    EXPECT_EQ(through.status, 0);
    EXPECT_NE(through.err.find("planform: line 2: warning: the wing crosses the plane of symmetry "
                               "at Y 100, as given: the lattice takes only one side of it"),
              std::string::npos);
    const ProgramRun bad = run_program({"-q", "--symmetry-plane=6,5"}, wing + tail);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("planform: invalid plane of symmetry '6,5': give its Y, a number", 0),
              0u)
        << bad.err;
}

// A tail larger than its wing is computed as typed and warned of: on its tail line in the
// wing's file, on the wing's first line where the tail is --tail's; -w leaves it out.
TEST(Stability, ATailLargerThanItsWingIsWarnedOf) {
    TempFolder folder;
    const std::string wing = "# small\n1\n0 0 1\n3 0 1\n";
    const std::string big = "1\n0 3 5\n3 3 5\n";
    const std::string big_file = folder.put("big.txt", big);
    const std::string warning =
        "warning: the tail is larger than the wing: an area of 6 against 3\n";
    const struct {
        std::vector<std::string> arguments;
        std::string input, err;
    } cases[] = {
        {{"-q"}, wing + "tail\n" + big, "planform: line 5: " + warning},
        {{"-q", "--tail=" + big_file}, wing, "planform: line 2: " + warning},
        {{"-q", "-w", "--tail=" + big_file}, wing, ""},
        {{"-q"}, wing + "tail\n1\n0 3 4\n3 3 4\n", ""},
        {{"-q"},
         wing + wing + "tail\n" + big,
         "planform: line 9: warning: the tail of wing 2 is larger than its wing: an area of 6 "
         "against 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program(c.arguments, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_NE(r.out.find("The area of the tail is: "), std::string::npos);
    }
}

// A tail typed exactly on the wing, or a wing folded back onto itself, leaves the lattice's
// equations without a solution: said, on the tail's line or the wing's first station's, with
// why; the figures nan and the status 0 as before; and the airplane drawn, without the
// figures the lattice could not give, where the drawing used to be refused.
TEST(Stability, ALatticeWithoutASolutionIsSaidAndTheAirplaneDrawn) {
    TempFolder folder;
    const std::string wing = "1\n0 0 100\n500 10 90\n";
    const std::string on_the_wing = wing + "tail\n" + wing;
    const std::string folded = "2\n0 0 100\n500 10 90\n250 5 95\n";
    const std::string overlap =
        ": warning: the tail overlaps the wing in its plane: the neutral point is not reliable\n";
    const std::string tail_on_wing =
        " has no solution: the tail lies on the wing, and surfaces on top of one another have "
        "none\n";
    const std::string wing_on_wing =
        "planform: line 2: warning: the lattice has no solution: parts of the wing lie on top of "
        "one another, and such surfaces have none\n";
    const struct {
        std::vector<std::string> arguments;
        std::string input, err;
        bool drawn;  // --svg draws one wing
    } cases[] = {
        {{"-q"},
         on_the_wing,
         "planform: line 4" + overlap + "planform: line 4: warning: the lattice" + tail_on_wing,
         true},
        {{"-q"},
         wing + on_the_wing,
         "planform: line 7: warning: the tail of wing 2 overlaps its wing in its plane: the "
         "neutral point is not reliable\nplanform: line 7: warning: the lattice of wing 2" +
             tail_on_wing,
         false},
        {{"-q", "-n"},
         folded,
         "planform: line 4: warning: panel 2 runs back along Y, from 500 to 250\n" + wing_on_wing,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program(c.arguments, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_NE(r.out.find("The neutral point is at X: nan"), std::string::npos);
        if (!c.drawn) continue;
        const std::string svg = folder / "airplane.svg";
        std::vector<std::string> drawn = c.arguments;
        drawn.insert(drawn.end(), {"-b", "30", "-m", "10", "--svg=" + svg});
        const ProgramRun d = run_program(drawn, c.input);
        EXPECT_EQ(d.status, 0) << d.err;
        const std::string drawing = file_contents(svg);
        EXPECT_NE(drawing.find("</svg>"), std::string::npos);
        EXPECT_NE(drawing.find("the lattice"), std::string::npos);
        EXPECT_EQ(drawing.find("nan"), std::string::npos);
        EXPECT_EQ(drawing.find("id=\"neutral-point"), std::string::npos);
        EXPECT_EQ(drawing.find("margin-balance"), std::string::npos);
        EXPECT_NE(drawing.find("balance 30 %"), std::string::npos);
    }
}

// A tail whose outline overlaps the wing's, in its plane or within a tenth of its mean
// aerodynamic chord (216.9) of it, is warned of on its tail line, or the wing's first where it
// is --tail's; the reports stay what they are without the warning.
TEST(Stability, ATailOverlappingTheWingNearItsPlaneIsWarnedOf) {
    TempFolder folder;
    const std::string wing = "1\n0 0 250\n750 30 210\n";
    const std::string inside = "1\n0 100 240\n300 110 230\n";
    const std::string inside_file = folder.put("inside.txt", inside);
    const std::string reliable = ": the neutral point is not reliable\n";
    const std::string in_plane = "warning: the tail overlaps the wing in its plane" + reliable;
    const std::string near_plane = "warning: the tail overlaps the wing near its plane" + reliable;
    const struct {
        std::vector<std::string> arguments;
        std::string input, err;
    } cases[] = {
        {{"-q"}, wing + "tail\n" + inside, "planform: line 4: " + in_plane},
        {{"-q"}, wing + "tail 21\n" + inside, "planform: line 4: " + near_plane},
        {{"-q"}, wing + "tail -21\n" + inside, "planform: line 4: " + near_plane},
        {{"-q"}, wing + "tail 22\n" + inside, ""},
        {{"-q"}, wing + "tail\n1\n0 820 960\n300 850 940\n", ""},
        {{"-q", "--tail=" + inside_file}, wing, "planform: line 1: " + in_plane},
        {{"-q", "--tail=" + inside_file, "--tail-height=22"}, wing, ""},
        {{"-q", "-w", "--tail=" + inside_file}, wing, ""},
        {{"--csv", "-n"}, wing + "tail\n" + inside, "planform: line 4: " + in_plane},
        {{"--json", "--method=formula"}, wing + "tail\n" + inside, "planform: line 4: " + in_plane},
        {{"-q"},
         wing + wing + "tail\n" + inside,
         "planform: line 7: warning: the tail of wing 2 overlaps its wing in its plane" + reliable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program(c.arguments, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_NE(r.out.find("tail"), std::string::npos);
        std::vector<std::string> quiet = c.arguments;
        quiet.push_back("-w");
        EXPECT_EQ(run_program(quiet, c.input).out, r.out);
    }
}

// Where the wing's area or mean aerodynamic chord is no finite size (an area below or beyond
// the single range), the lattice's percents of them are nan, as its neutral point's percent
// already is; the same airplane at a size singles hold gives them.
TEST(Stability, TheLatticesPercentsOfAWingOfNoMeasuredSize) {
    const struct {
        std::string input;
        bool measured;
    } cases[] = {
        {"1\n0 0 1e-30\n1e-30 0 1e-30\ntail\n1\n0 1e-29 2e-29\n1e-30 1e-29 2e-29\n", false},
        {"1\n0 0 1\n1 0 1\ntail\n1\n0 10 20\n1 10 20\n", true},
        {"1\n0 0 1e-30\n1e-30 0 1e-30\n", false},
        {"1\n0 0 1\n1 0 1\n", true},
        {"1\n0 0 3e38\n1e10 0 3e38\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program({"-q", "-w", "-d", "-n"}, c.input);
        EXPECT_EQ(r.status, 0);
        for (const std::string line : {"At half the density the neutral point moves by: ",
                                       "At half the density the lift slope moves by: "}) {
            const std::size_t at = r.out.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_EQ(r.out.compare(at + line.size(), 3, "nan") == 0, !c.measured) << line;
        }
    }
}

TEST(Stability, OptionsAndTheirLimits) {
    const std::string wing = "1\n0 0 1\n3 0 1\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"-q", "-n"}, 0},
        {{"-q", "-m", "10"}, 0},
        {{"-q", "-m", "-100"}, 0},
        {{"-q", "-m", "100"}, 0},
        {{"-q", "-m", "100.0001"}, 2},
        {{"-q", "-m", "x"}, 2},
        {{"-q", "-m", "5,15"}, 0},
        {{"-q", "-m", "-100,100"}, 0},
        {{"-q", "-m", "5,"}, 2},
        {{"-q", "-m", ",5"}, 2},
        {{"-q", "-m", "5,15,20"}, 2},
        {{"-q", "-m", "5, 15"}, 2},
        {{"-q", "-m", "5,101"}, 2},
        {{"-q", "-m", "5;15"}, 2},
        {{"-q", "--tail-efficiency=1"}, 0},
        {{"-q", "--tail-efficiency=0.5"}, 0},
        {{"-q", "--tail-efficiency=0"}, 2},
        {{"-q", "--tail-efficiency=1.0001"}, 2},
        {{"-q", "--tail="}, 2},
        // An efficiency no tail can take: the dialogue reads none, and a CSV table has a
        // tail's columns only with -n. Wing files as text or JSON may hold their own tails.
        {{"--tail-efficiency=0.8"}, 2},
        {{"-n", "--tail-efficiency=0.8"}, 0},
        {{"--csv", "--tail-efficiency=0.8"}, 2},
        {{"--csv", "-m", "5", "--tail-efficiency=0.8"}, 0},
        {{"--json", "--tail-efficiency=0.8"}, 0},
        {{"-q", "--tail-efficiency=0.8", "-"}, 0},
        // Standard input is the tail's or the wings', never both.
        {{"--tail=-"}, 2},
        {{"-q", "--tail=-"}, 2},
        {{"--tail=-", "-"}, 2},
        {{"-q", "-n", "--method=formula"}, 0},
        {{"-q", "-n", "--method=lattice"}, 0},
        {{"-q", "-n", "--method=vlm"}, 2},
        {{"-q", "-n", "--method="}, 2},
        {{"-q", "-n", "--lattice=1,2"}, 0},
        // One spanwise element halves to itself: no convergence to report, so refused.
        {{"-q", "-n", "--lattice=1,1"}, 2},
        {{"-q", "-n", "--lattice=12,1"}, 2},
        {{"-q", "-n", "--lattice=64,2"}, 0},
        {{"-q", "-n", "--lattice=2,96"}, 0},
        {{"-q", "-n", "--lattice=65,2"}, 2},
        {{"-q", "-n", "--lattice=2,97"}, 2},
        {{"-q", "-n", "--lattice=64,25"}, 2},
        {{"-q", "-n", "--lattice=40,40"}, 2},
        // The same rule for every option of the neutral point: --tail-height, --method and
        // --lattice (which also sets an AVL file's density) want one to act on.
        {{"--tail-height=60"}, 2},
        {{"--csv", "--tail-height=60"}, 2},
        {{"-n", "--tail-height=60"}, 0},
        {{"--csv", "-m", "5", "--tail-height=60"}, 0},
        {{"-q", "--tail-height=60"}, 0},
        {{"--method=formula"}, 2},
        {{"--csv", "--method=formula"}, 2},
        {{"-n", "--method=formula"}, 0},
        {{"--json", "--method=formula"}, 0},
        {{"--lattice=6,20"}, 2},
        {{"--csv", "--lattice=6,20"}, 2},
        {{"-n", "--lattice=6,20"}, 0},
        {{"--csv", "-n", "--lattice=6,20"}, 0},
        {{"-q", "-n", "--lattice=0,12"}, 2},
        {{"-q", "-n", "--lattice=4"}, 2},
        {{"-q", "-n", "--lattice=4,12,1"}, 2},
        {{"-q", "-n", "--lattice=4.0,12"}, 2},
        {{"-q", "-n", "--lattice= 4,12"}, 2},
        {{"-q", "-n", "--tail-height=-60"}, 0},
        {{"-q", "-n", "--tail-height=1e39"}, 2},
        {{"-q", "-n", "--tail-height=x"}, 2},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(run_program(c.arguments, wing).status, c.status);
    }
    const ProgramRun margin = run_program({"-q", "-b", "30", "-m", "10", "--method=formula"}, wing);
    // The neutral point of the flying wing at its center, 25 % to the last bit, the balance
    // point at 30 % as asked: -5 % exactly, with no noise of the balance point's rounding.
    EXPECT_NE(margin.out.find("The neutral point is at 25.000000% of the mean aerodynamic chord\n"),
              std::string::npos);
    EXPECT_NE(margin.out.find("The static margin at the balance point is: -5.000000%\n"),
              std::string::npos);
    EXPECT_NE(margin.out.find("The balance point for a static margin of 10% is at X: 0.150000 "
                              "behind the leading edge of station 1\n"),
              std::string::npos);
}

// Two margins give the two ends of the centre of gravity's range, the larger margin forward
// whichever is typed first: each end where one margin alone puts its balance point, in
// every output, and the single margin's lines give way to the range's.
TEST(Stability, TwoMarginsGiveTheCentreOfGravityRange) {
    const std::string airplane = "1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n";
    const struct {
        const char* typed;
        const char* forward;
        const char* aft;
    } cases[] = {
        {"5,15", "15", "5"}, {"15,5", "15", "5"}, {"-5,2.5", "2.5", "-5"}, {"10,10", "10", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each end as the one margin would give it, its line word for word.
        auto alone = [&](const char* margin) {
            const std::string out = run_program({"-q", "-m", margin}, airplane).out;
            const std::string head = "The balance point for a static margin of ";
            const std::size_t at = out.find(head);
            EXPECT_NE(at, std::string::npos);
            return out.substr(at + head.size(), out.find('\n', at) - at - head.size());
        };
        const ProgramRun text = run_program({"-q", "-m", c.typed}, airplane);
        EXPECT_EQ(text.status, 0);
        // An aft end behind the neutral point is warned of, as one such balance point is.
        EXPECT_EQ(text.err, c.aft[0] == '-' ? "planform: line 1: warning: unstable: the range's "
                                              "aft balance point is behind the neutral point\n"
                                            : "");
        EXPECT_NE(text.out.find("The forward balance point for a static margin of " +
                                alone(c.forward) + "\n"),
                  std::string::npos)
            << text.out;
        EXPECT_NE(
            text.out.find("The aft balance point for a static margin of " + alone(c.aft) + "\n"),
            std::string::npos)
            << text.out;
        EXPECT_EQ(text.out.find("The balance point for a static margin"), std::string::npos);

        const nlohmann::json line =
            nlohmann::json::parse(run_program({"--json", "-m", c.typed}, airplane).out);
        const nlohmann::json forward =
            nlohmann::json::parse(run_program({"--json", "-m", c.forward}, airplane).out);
        const nlohmann::json aft =
            nlohmann::json::parse(run_program({"--json", "-m", c.aft}, airplane).out);
        EXPECT_EQ(line["static_margin_forward"], forward["static_margin_asked"]);
        EXPECT_EQ(line["static_margin_forward_x"], forward["static_margin_x"]);
        EXPECT_EQ(line["static_margin_aft"], aft["static_margin_asked"]);
        EXPECT_EQ(line["static_margin_aft_x"], aft["static_margin_x"]);
        EXPECT_LE(line["static_margin_forward_x"].get<double>(),
                  line["static_margin_aft_x"].get<double>());
        EXPECT_FALSE(line.contains("static_margin_x"));

        // The CSV line carries the same two, under the same names.
        const std::string csv = run_program({"--csv", "-m", c.typed}, airplane).out;
        auto cells = [](const std::string& row) {
            std::vector<std::string> found;
            std::stringstream stream(row);
            for (std::string cell; std::getline(stream, cell, ',');) found.push_back(cell);
            return found;
        };
        const std::vector<std::string> header = cells(csv.substr(0, csv.find('\n')));
        const std::vector<std::string> values =
            cells(csv.substr(csv.find('\n') + 1, csv.size() - csv.find('\n') - 2));
        ASSERT_EQ(header.size(), values.size());
        for (const char* key : {"static_margin_forward_x", "static_margin_aft_x"}) {
            const auto named = std::find(header.begin(), header.end(), key);
            ASSERT_NE(named, header.end()) << key;
            EXPECT_EQ(
                nlohmann::json::parse(values[static_cast<std::size_t>(named - header.begin())]),
                line[key])
                << key;
        }
    }
}

// A CSV table holds the estimate's columns for every wing or for none, as its first wing
// (or the options) decide; JSON gives them per wing, the tail's stations after the wing's.
// The elliptic load a drawing holds the lattice's against: (4 / pi) sqrt(1 - (2 y / b)^2)
// with y from the root and b the whole span, worked here at the root, a quarter of the whole
// span out (the half-span's middle) and the tip, for a wing typed root first, one typed tip
// first and a left wing; and the usual range where no margin is asked for, 5 to 15 %.
TEST(Stability, TheEllipticLoadOfTheSameSpanFromTheRootAndTheUsualRange) {
    const double pi = std::acos(-1.0);
    for (const char* typed :
         {"1 0 0 400 1000 600 800", "1 1000 600 800 0 0 400", "1 0 0 400 -1000 600 800"}) {
        SCOPED_TRACE(typed);
        ResultsWanted wanted;
        wanted.stability = true;
        WingResults wing = compute_results(stations_of(typed), wanted);
        // Y of the root, the middle and the tip, in the record's frame (from station 1).
        const double y0 = wing.stations.y[0];
        const double root = std::fabs(wing.stations.y[0]) < std::fabs(wing.stations.y[1])
                                ? wing.stations.y[0]
                                : wing.stations.y[1];
        const double out = root == wing.stations.y[0] ? wing.stations.y[1] : wing.stations.y[0];
        wing.load_count = 3;
        const double at[] = {root, (root + out) / 2, out};
        for (int i = 0; i < 3; ++i) wing.load_y[i] = static_cast<float>(at[i] - y0);
        compute_elliptic_load(wing);
        EXPECT_NEAR(wing.load_elliptic[0], 4 / pi, 1e-6);
        EXPECT_NEAR(wing.load_elliptic[1], 4 / pi * std::sqrt(0.75), 1e-6);
        EXPECT_NEAR(wing.load_elliptic[2], 0, 1e-6);
        EXPECT_FALSE(wing.estimate.margin_range);
        EXPECT_EQ(wing.estimate.static_margin_forward, 15);
        EXPECT_EQ(wing.estimate.static_margin_aft, 5);
        EXPECT_NEAR(wing.estimate.static_margin_forward_x,
                    wing.estimate.neutral_point - 0.15 * wing.mean_aero_chord, 1e-3);
    }
}

// A CSV table's columns are the options', never its first wing's: the same header whichever
// wing comes first, every row as long as its header, and a wing without a tail empty where a
// tail's figures go.
TEST(Stability, ColumnsForPrograms) {
    const std::string wing = "1\n0 0 1\n3 0 1\n";
    const std::string tail = "tail\n1\n0 3 3.5\n1 3 3.5\n";
    auto fields = [](const std::string& line) {
        std::vector<std::string> cells(1);
        for (char c : line) {
            if (c == ',') {
                cells.emplace_back();
            } else {
                cells.back() += c;
            }
        }
        return cells;
    };
    auto lines = [](const std::string& out) {
        std::vector<std::string> all;
        for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos;
             at = end + 1) {
            all.push_back(out.substr(at, end - at));
        }
        return all;
    };
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> present, absent;
    } cases[] = {
        {{"--csv"}, {"area", "sweep_te"}, {"tail_area", "balance_x", "neutral_point"}},
        {{"--csv", "-n"}, {"tail_area", "neutral_point_percent"}, {"balance_x", "static_margin_x"}},
        {{"--csv", "-b", "30"}, {"balance_percent", "balance_x"}, {"tail_area", "neutral_point"}},
        {{"--csv", "-b", "30", "-m", "10"},
         {"balance_x", "tail_area", "neutral_point", "static_margin_at_balance", "static_margin_x"},
         {}},
        {{"--csv", "-p", "-b", "30", "-m", "10"},
         {"surface", "panel", "sweep_te", "balance_x", "tail_area", "neutral_point",
          "static_margin_at_balance", "static_margin_x"},
         {"mean_chord"}},
        {{"--csv", "-p"}, {"panel", "sweep_te"}, {"surface", "balance_x", "neutral_point"}},
    };
    for (const auto& c : cases) {
        std::string first_header;
        for (const std::string& input : {wing + tail + wing, wing + wing + tail}) {
            SCOPED_TRACE(std::to_string(c.options.size()) + " options, " + c.present[0] + ": " +
                         input);
            const ProgramRun r = run_program(c.options, input);
            EXPECT_EQ(r.status, 0);
            const std::vector<std::string> rows = lines(r.out);
            ASSERT_GE(rows.size(), 3u);
            const std::vector<std::string> header = fields(rows[0]);
            if (first_header.empty()) first_header = rows[0];
            EXPECT_EQ(rows[0], first_header) << "the columns follow the first wing";
            for (const std::string& key : c.present) {
                EXPECT_NE(std::find(header.begin(), header.end(), key), header.end()) << key;
            }
            for (const std::string& key : c.absent) {
                EXPECT_EQ(std::find(header.begin(), header.end(), key), header.end()) << key;
            }
            for (const std::string& row : rows) EXPECT_EQ(fields(row).size(), header.size());
            const auto tail_area = std::find(header.begin(), header.end(), "tail_area");
            if (tail_area == header.end()) {
                // The tail left out is said, with the way to have it.
                const std::string line = input.find("tail") == wing.size() ? "4" : "7";
                const std::string number = line == "4" ? "1" : "2";
                EXPECT_EQ(r.err, "planform: line " + line +
                                     ": warning: the table has no columns for the tail of wing " +
                                     number + " without -n: give -n to have them\n");
                continue;
            }
            EXPECT_EQ(r.err, "");
            const auto column = static_cast<std::size_t>(tail_area - header.begin());
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const std::vector<std::string> row = fields(rows[i]);
                const bool with_tail = row[1] == (input.find("tail") == wing.size() ? "1" : "2");
                EXPECT_EQ(row[column].empty(), !with_tail) << rows[i];
            }
        }
    }
    const std::string json = run_program({"--json"}, wing + tail).out;
    EXPECT_NE(json.find("\"stations\":[[0,0,1],[3,0,1]],\"tail_stations\":[[0,3,3.5],[1,3,3.5]]"),
              std::string::npos);
    // In JSON a wing without a tail has null for every figure of a tail, as CSV has empty
    // cells, and a wing with one a number for each: the height too, though the tail's is 0.
    for (const char* method : {"--method=lattice", "--method=formula"}) {
        SCOPED_TRACE(method);
        const std::vector<std::string> objects =
            lines(run_program({"--json", "-n", method}, wing + tail + wing).out);
        ASSERT_EQ(objects.size(), 2u);
        int tail_keys = 0;
        for (const std::string& object : objects) {
            const nlohmann::json parsed = nlohmann::json::parse(object);
            const bool with_tail = parsed["wing"] == 1;
            for (const ReportedQuantity& quantity : kReportedQuantities) {
                if (!is_of_a_tail(quantity.group) || !parsed.contains(quantity.key)) continue;
                ++tail_keys;
                EXPECT_EQ(parsed[quantity.key].is_null(), !with_tail) << quantity.key << object;
            }
        }
        EXPECT_GE(tail_keys, 2 * 5);
    }
    const std::string panels = run_program({"--csv", "-p", "-n"}, wing + tail).out;
    EXPECT_EQ(panels.substr(0, 25), "source,wing,surface,panel");
    EXPECT_NE(panels.find("-,1,tail,1,"), std::string::npos);
}

}  // namespace

namespace {

// The lattice as the program reports it: the neutral point, the slopes and the load of the
// lattice itself (aero/), as singles, in the record's frame; its lines in the text, CSV and
// JSON; the density asked for; and a balance point behind the neutral point warned of.
TEST(Stability, TheLatticeThroughTheProgram) {
    const Stations wing = stations_of({{0, 0, 1}, {3, 0, 1}});
    const Stations tail = stations_of({{0, 1.5f, 2.1f}, {1.4f, 1.5f, 2.1f}});
    const std::string typed = "1\n0 0 1\n3 0 1\ntail 0.25\n1\n0 1.5 2.1\n1.4 1.5 2.1\n";
    for (const LatticeDensity density : {kDefaultLatticeDensity, LatticeDensity{8, 24}}) {
        const std::string asked =
            std::to_string(density.chordwise) + "," + std::to_string(density.spanwise);
        SCOPED_TRACE(asked);
        const LatticeResults lattice = compute_lattice({&wing, &tail, 0.25, 1}, density);
        const nlohmann::json line = nlohmann::json::parse(
            run_program({"--json", "--tail-efficiency=1", "--lattice=" + asked}, typed).out);
        EXPECT_EQ(line["neutral_point"].get<float>(), static_cast<float>(lattice.neutral_point));
        EXPECT_EQ(line["lift_slope"].get<float>(), static_cast<float>(lattice.lift_slope));
        EXPECT_EQ(line["wing_lift_slope"].get<float>(),
                  static_cast<float>(lattice.wing_lift_slope));
        EXPECT_EQ(line["downwash_gradient"].get<float>(),
                  static_cast<float>(lattice.downwash_gradient));
        EXPECT_EQ(line["span_efficiency"].get<float>(),
                  static_cast<float>(lattice.span_efficiency));
        EXPECT_EQ(line["neutral_point_change"].get<float>(),
                  static_cast<float>(100 * lattice.neutral_point_change));
        EXPECT_EQ(line["lattice_horseshoes"].get<int>(), lattice.unknowns);
        EXPECT_EQ(line["tail_height"].get<float>(), 0.25f);
        // The one percentage of the record: 25 + (x - center) / MAC * 100, center 0.25, MAC 1.
        EXPECT_EQ(
            line["neutral_point_percent"].get<float>(),
            static_cast<float>(25 + (double{line["neutral_point"].get<float>()} - 0.25) * 100));
        const std::string text =
            run_program({"-q", "-d", "--tail-efficiency=1", "--lattice=" + asked}, typed).out;
        EXPECT_NE(text.find("The neutral point is found by a vortex lattice of " +
                            std::to_string(density.chordwise) + " x " +
                            std::to_string(density.spanwise) + " elements per surface\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("The lattice has " + std::to_string(lattice.unknowns) +
                            " horseshoes on each side\n"),
                  std::string::npos);
        EXPECT_NE(text.find("At half the density the neutral point moves by: "), std::string::npos);
        EXPECT_NE(text.find("The height of the tail above the wing is: 0.250000\n"),
                  std::string::npos);
        EXPECT_EQ(text.find("The lift slope of the tail is: "), std::string::npos);
    }
    // The formulas' report has no line of the lattice's, and says so.
    const std::string formula = run_program({"-q", "-d", "--method=formula"}, typed).out;
    EXPECT_NE(formula.find("The neutral point is found by the formulas\n"), std::string::npos);
    for (const char* lattice_line : {"airplane", "span efficiency", "horseshoes", "height of"}) {
        EXPECT_EQ(formula.find(lattice_line), std::string::npos) << lattice_line;
    }

    // The record's load, root to tip in its frame, its mean over the half-span 1.
    ResultsWanted wanted;
    wanted.stability = true;
    const WingResults r = compute_results(wing, wanted, &tail);
    ASSERT_GT(r.load_count, 4);
    double mean = 0, edge = 0;
    for (int i = 0; i < r.load_count; ++i) {
        if (i > 0) {
            EXPECT_GT(r.load_y[i], r.load_y[i - 1]);
        }
        const double next = i + 1 < r.load_count ? (r.load_y[i] + r.load_y[i + 1]) / 2.0 : 3;
        mean += r.load[i] * (next - edge) / 3;
        edge = next;
    }
    EXPECT_NEAR(mean, 1, 0.02);
    // A left wing typed tip first: its load on its own side of its root, the same figures.
    const Stations left = stations_of({{-3, 0, 1}, {0, 0, 1}});
    const WingResults l = compute_results(left, wanted, nullptr);
    const WingResults right = compute_results(wing, wanted, nullptr);
    ASSERT_EQ(l.load_count, right.load_count);
    EXPECT_EQ(l.estimate.neutral_point, right.estimate.neutral_point);
    for (int i = 0; i < l.load_count; ++i) {
        EXPECT_NEAR(l.load_y[i], 3 - right.load_y[i], 1e-6);
        EXPECT_EQ(l.load[i], right.load[i]);
    }

    // Behind the neutral point, the balance point is warned of, after the report.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
    } balances[] = {
        {{"-q", "-b", "70"},
         typed,
         "planform: line 1: warning: unstable: the balance point is behind the neutral point\n"},
        {{"-q", "-b", "20"}, typed, ""},
        {{"-q", "-n", "-b", "40"},
         "1\n0 0 1\n3 0 1\n",
         "planform: line 1: warning: unstable: the balance point is behind the neutral point\n"},
        {{"-n", "-b", "40"},
         "1 0 0 1 3 0 1\n",
         "planform: warning: unstable: the balance point is behind the neutral point\n"},
        {{"--csv", "-n", "-b", "70"}, typed, ""},
        // A balance point from a negative margin, or a range's aft end, is as much behind it.
        {{"-q", "-m", "-5"},
         typed,
         "planform: line 1: warning: unstable: the balance point is behind the neutral point\n"},
        {{"-m", "-5"},
         "1 0 0 1 3 0 1\n",
         "planform: warning: unstable: the balance point is behind the neutral point\n"},
        {{"-q", "-m", "10,-2"},
         typed,
         "planform: line 1: warning: unstable: the range's aft balance point is behind the "
         "neutral point\n"},
        {{"-q", "-b", "70", "-m", "-5"},
         typed,
         "planform: line 1: warning: unstable: the balance point is behind the neutral point\n"},
        {{"-q", "-m", "0"}, typed, ""},
        {{"-q", "-m", "5,15"}, typed, ""},
        {{"--json", "-m", "-5"}, typed, ""},
    };
    for (const auto& c : balances) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.arguments.back());
        const ProgramRun run = run_program(c.arguments, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace

namespace {

// A balance point outside the range of two margins asked for is said after the report, on
// standard error, as the unstable one is: ahead of the range where its static margin is larger
// than the larger margin, behind it where smaller than the smaller; the side is found here
// from the program's own neutral point and the percentages typed. Nothing for a balance
// inside the range, for one margin, for no margin, nor in CSV or JSON.
TEST(Stability, ABalanceOutsideTheRangeIsSaid) {
    const std::string typed = "1\n0 0 2\n5 1 2\n";
    const double neutral_percent =
        nlohmann::json::parse(run_program({"--json", "-n"}, typed).out)["neutral_point_percent"]
            .get<double>();
    const struct {
        const char* balance;
        const char* margins;
    } cases[] = {{"5", "5,15"},  {"10", "15,5"}, {"20", "5,15"}, {"30", "5,15"},
                 {"2", "-5,12"}, {"8", "10"},    {"30", nullptr}};
    int ahead = 0, behind = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " " + (c.margins ? c.margins : "-n"));
        std::vector<std::string> arguments = {"-q", "-b", c.balance};
        if (c.margins != nullptr) arguments.insert(arguments.end(), {"-m", c.margins});
        if (c.margins == nullptr) arguments.push_back("-n");
        const ProgramRun run = run_program(arguments, typed);
        EXPECT_EQ(run.status, 0);
        const double margin = neutral_percent - std::stod(c.balance);
        std::string expected;
        if (margin < 0) {
            expected +=
                "planform: line 1: warning: unstable: the balance point is behind the "
                "neutral point\n";
        }
        const char* comma = c.margins == nullptr ? nullptr : std::strchr(c.margins, ',');
        // A range whose aft end is a negative margin is said to be unstable there.
        if (comma != nullptr && std::min(std::stod(c.margins), std::stod(comma + 1)) < 0) {
            expected +=
                "planform: line 1: warning: unstable: the range's aft balance point is behind "
                "the neutral point\n";
        }
        if (comma != nullptr) {
            const double first = std::stod(c.margins), second = std::stod(comma + 1);
            const double forward = std::max(first, second), aft = std::min(first, second);
            const std::string low = first < second ? std::string(c.margins, comma) : comma + 1;
            const std::string high = first < second ? comma + 1 : std::string(c.margins, comma);
            const std::string side = margin > forward ? "ahead of" : margin < aft ? "behind" : "";
            ahead += margin > forward;
            behind += margin < aft;
            if (!side.empty()) {
                expected += "planform: line 1: warning: the balance point at " +
                            std::string(c.balance) + "% is " + side + " the range of " + low +
                            "% to " + high + "% static margin\n";
            }
        }
        EXPECT_EQ(run.err, expected);
        for (const char* format : {"--csv", "--json"}) {
            arguments.push_back(format);
            EXPECT_EQ(run_program(arguments, typed).err, "") << format;
            arguments.pop_back();
        }
    }
    // Both sides are among the cases, and inside too.
    EXPECT_EQ(ahead, 2);
    EXPECT_EQ(behind, 2);
    // The dialogue says it the same way, without a line.
    const ProgramRun dialogue = run_program({"-b", "5", "-m", "5,15"}, "1 0 0 2 5 1 2\n");
    EXPECT_EQ(dialogue.err,
              "planform: warning: the balance point at 5% is ahead of the range of 5% to 15% "
              "static margin\n");
}

}  // namespace
