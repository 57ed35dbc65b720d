// The centre of gravity now and its ballast through the real program: the report's lines, the
// keys for programs read back with a real JSON parser, the same centre of gravity from the
// parts of a model and from the scales it stands on, and what is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;
using nlohmann::json;

namespace {

// A rectangular wing 200 deep and 1000 out: its mean aerodynamic chord is the chord, from X 0,
// so that -b 25 puts the balance point at X 50.
const std::string kWing = "1\n0 0 200\n1000 0 200\n";

// Its model: 300 at -100, 500 at 80, 200 at 60: 1000 g, moment 22000, at X 22 (11 % of the
// chord), 28 ahead of X 50.
const std::string kParts =
    "# the model as built\nunit g\nmotor 300 -100\nwing 500 80\n\"the battery\" 200 60\n";
// The same model on two scales, at X 0 and X 100: the one at 100 reads 1000 * 22 / 100.
const std::string kTwoScales = "unit g\nscale 0 780\nscale 100 220\n";
// And on three, at 0, 100 and 200: 790 + 200 + 10, moment 20000 + 2000.
const std::string kThreeScales = "unit g\nscale 0 790\nscale 100 200\nscale 200 10\n";

json json_of(const ProgramRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
}

TEST(BalanceNow, TheReportSaysWhereItIsAndTheBallastLeastFirst) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    const std::string parts = folder.put("parts.txt", kParts);
    const ProgramRun plain = run_program({"-b", "25", wing}, "");
    // 80 g at 400 brings it to 50: 1000 * 28 / 350; -200 is on its own side; 50 is the target.
    const ProgramRun r = run_program(
        {"-b", "25", "--masses=" + parts, "--ballast-at=-200,50", "--ballast-at=400", wing}, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        plain.out +
            "The total mass is: 1000.000000 g\n"
            "The centre of gravity now is at X: 22.000000 behind the leading edge of station 1\n"
            "The centre of gravity now is at 11.000000% of the mean aerodynamic chord\n"
            "The centre of gravity now is 28.000000 ahead of the target (14.000000% of the "
            "mean aerodynamic chord)\n"
            "Add 80.000000 g at X: 400.000000 behind the leading edge of station 1, for a total "
            "mass of 1080.000000 g\n"
            "Ballast at X: -200.000000 behind the leading edge of station 1 cannot bring the "
            "centre of gravity to the target: it is on the wrong side\n"
            "Ballast at X: 50.000000 behind the leading edge of station 1 is at the target "
            "itself: it would need an infinite mass\n");
}

TEST(BalanceNow, NoBallastWhereItIsAlreadyThere) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    // 1000 at 50 and a place behind it: -b 25 is at X 50.
    const std::string parts = folder.put("parts.txt", "all 1000 50\n");
    const ProgramRun r =
        run_program({"-q", "-b", "25", "--masses=" + parts, "--ballast-at=300,-300", wing}, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("The total mass is: 1000.000000\nThe centre of gravity now is at X: "
                         "50.000000 behind the leading edge of station 1\nThe centre of gravity "
                         "now is at 25.000000% of the mean "
                         "aerodynamic chord\nThe centre of gravity now is at the target\nNo "
                         "ballast is needed\n"),
              std::string::npos)
        << r.out;
    const json line = json_of(run_program(
        {"--json", "-b", "25", "--masses=" + parts, "--ballast-at=300,-300", wing}, ""));
    EXPECT_EQ(line["ballast"], json::parse(R"([{"x":300,"mass":0},{"x":-300,"mass":0}])"));
    EXPECT_EQ(line["mass_unit"], nullptr);
}

TEST(BalanceNow, PartsAndScalesOfOneModelGiveOneCentreOfGravity) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    for (const std::string& masses : {kParts, kTwoScales, kThreeScales}) {
        SCOPED_TRACE(masses);
        const std::string path = folder.put("masses.txt", masses);
        const json line = json_of(
            run_program({"--json", "-b", "25", "--masses=" + path, "--ballast-at=400", wing}, ""));
        EXPECT_EQ(line["cg_x"], 22);
        EXPECT_EQ(line["cg_percent"], 11);
        EXPECT_EQ(line["total_mass"], 1000);
        EXPECT_EQ(line["cg_off"], -28);
        EXPECT_EQ(line["cg_off_percent"], -14);
        EXPECT_EQ(line["mass_unit"], "g");
        EXPECT_EQ(line["ballast"], json::parse(R"([{"x":400,"mass":80}])"));
    }
}

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

TEST(BalanceNow, TheRangeAimsAtItsNearerEdgeAndTheBallastGetsThere) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    // The flying wing's range, from the program's own neutral point: about X 19 to 39.
    struct Case {
        const char* what;
        const char* parts;
        double x;
        bool behind;  // aimed at the aft edge
        bool inside;
    };
    const char* const kInside = "motor 300 -100\nwing 500 80\n\"the battery\" 200 60\n";
    const Case cases[] = {
        {"nose-heavy: to the forward edge, ballast aft", "nose 1000 0\n", 0, false, false},
        {"tail-heavy: to the aft edge, ballast forward", "tail 1000 60\n", 60, true, false},
        {"inside: none", kInside, 22, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string parts = folder.put("parts.txt", c.parts);
        // Places: well ahead, well behind, and just beside the centre of gravity.
        const std::vector<std::string> arguments = {
            "-m", "15,5", "--masses=" + parts, "--ballast-at=-300,900", "--ballast-at=30", wing};
        std::vector<std::string> as_json = arguments;
        as_json.insert(as_json.begin(), "--json");
        const json line = json_of(run_program(as_json, ""));
        const double forward = line["static_margin_forward_x"];
        const double aft = line["static_margin_aft_x"];
        const double neutral_point = line["neutral_point"];
        ASSERT_LT(forward, aft);
        EXPECT_EQ(line["cg_x"], c.x);
        EXPECT_NEAR(line["cg_static_margin"].get<double>(), (neutral_point - c.x) / 200 * 100,
                    1e-4);
        const double edge = c.inside ? c.x : c.behind ? aft : forward;
        EXPECT_EQ(c.inside, forward <= c.x && c.x <= aft);
        EXPECT_NEAR(line["cg_off"].get<double>(), c.x - edge, 1e-4);
        EXPECT_NEAR(line["cg_off_percent"].get<double>(), (c.x - edge) / 200 * 100, 1e-4);
        const json& ballast = line["ballast"];
        ASSERT_EQ(ballast.size(), 3u);
        const double places[] = {-300, 900, 30};
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(places[k]);
            EXPECT_EQ(ballast[k]["x"], places[k]);
            // A place serves only beyond the edge, on the side away from the centre of gravity.
            const bool serves = c.inside || (c.behind ? places[k] < edge : places[k] > edge);
            if (!serves) {
                EXPECT_EQ(ballast[k]["mass"], nullptr);
                continue;
            }
            const double mass = ballast[k]["mass"];
            EXPECT_NEAR((1000 * c.x + mass * places[k]) / (1000 + mass), edge, 1e-3);
            if (c.inside) {
                EXPECT_EQ(mass, 0);
            }
        }
        // CSV: the same keys, then the unit (none here) and a column per place, empty where the
        // place cannot serve.
        std::vector<std::string> as_csv = arguments;
        as_csv.insert(as_csv.begin(), "--csv");
        const ProgramRun csv = run_program(as_csv, "");
        ASSERT_EQ(csv.status, 0) << csv.err;
        std::istringstream lines(csv.out);
        std::string header, values;
        std::getline(lines, header);
        std::getline(lines, values);
        const std::vector<std::string> keys = cells_of(header);
        const std::vector<std::string> cells = cells_of(values);
        ASSERT_EQ(keys.size(), cells.size());
        const std::vector<std::string> last_keys(keys.end() - 10, keys.end());
        EXPECT_EQ(last_keys,
                  (std::vector<std::string>{"total_mass", "cg_x", "cg_percent", "cg_static_margin",
                                            "cg_off", "cg_off_percent", "mass_unit",
                                            "ballast_mass_1", "ballast_mass_2", "ballast_mass_3"}));
        EXPECT_EQ(cells[keys.size() - 4], "");
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string& cell = cells[keys.size() - 3 + k];
            if (ballast[k]["mass"].is_null()) {
                EXPECT_EQ(cell, "");
            } else {
                EXPECT_EQ(std::stod(cell), ballast[k]["mass"].get<double>());
            }
        }
    }
}

TEST(BalanceNow, ThePlainDialogueTakesTheMassesToo) {
    TempFolder folder;
    const std::string parts = folder.put("parts.txt", "unit oz\nnose 2 -10\ntail 2 30\n");
    const ProgramRun plain = run_program({}, "1\n0\n0\n200\n1000\n0\n200\n");
    const ProgramRun r = run_program({"--masses=" + parts}, "1\n0\n0\n200\n1000\n0\n200\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        plain.out +
            "The total mass is: 4.000000 oz\n"
            "The centre of gravity now is at X: 10.000000 behind the leading edge of station 1\n"
            "The centre of gravity now is at 5.000000% of the mean aerodynamic "
            "chord\n");
}

TEST(BalanceNow, ALateralLoadGivesItsY) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    const std::string parts = folder.put("parts.txt", "left 100 50 -300\nright 300 50 100\n");
    const json line = json_of(run_program({"--json", "--masses=" + parts, wing}, ""));
    EXPECT_EQ(line["cg_y"], 0);
    const std::string heavy = folder.put("heavy.txt", "left 100 50 -300\nright 100 50 100\n");
    EXPECT_EQ(json_of(run_program({"--json", "--masses=" + heavy, wing}, ""))["cg_y"], -100);
}

TEST(BalanceNow, APartFarFromTheAirplaneIsComputedAndWarnedOf) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    // The span is 2000: 4200 behind the trailing edge is beyond two spans, -3900 ahead is not.
    const std::string parts =
        folder.put("parts.txt", "wing 1000 100\nanvil 10 4400\nnose 10 -3900\n");
    const ProgramRun r = run_program({"--json", "--masses=" + parts, wing}, "");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "planform: " + parts +
                         ": line 2: warning: the part anvil is more than two spans from the "
                         "airplane of wing 1\n");
    EXPECT_NEAR(json::parse(r.out)["cg_x"].get<double>(), (100000.0 + 44000 - 39000) / 1020, 1e-4);
    const ProgramRun quiet = run_program({"-w", "--json", "--masses=" + parts, wing}, "");
    EXPECT_EQ(quiet.err, "");
}

TEST(BalanceNow, ABadFileOrCommandLineIsRefused) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    const std::string bad = folder.put("bad.txt", "unit g\nmotor -3 20\n");
    const std::string none = folder / "none.txt";
    const std::string try_help = "Try 'planform --help' for more information.\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--masses=" + bad, wing},
         1,
         "planform: " + bad + ": line 2: the mass of a part must be above 0, not -3\n"},
        {{"--masses=" + none, wing}, 1, "planform: " + none + ": No such file or directory\n"},
        {{"--masses=", wing}, 2, "planform: --masses needs the name of a file\n" + try_help},
        {{"--ballast-at=10", "-b", "25", wing},
         2,
         "planform: --ballast-at needs the masses: give --masses=FILE too\n" + try_help},
        {{"--masses=" + bad, "--ballast-at=10", wing},
         2,
         "planform: --ballast-at needs a target for the centre of gravity: give -b or -m\n" +
             try_help},
        {{"--ballast-at=10,,20", wing},
         2,
         "planform: invalid ballast place '10,,20': give an X, or several with a comma "
         "between\n" +
             try_help},
        {{"--ballast-at=1e39", wing},
         2,
         "planform: invalid ballast place '1e39': give an X, or several with a comma between\n" +
             try_help},
        {{"--ballast-at=1,2,3,4,5,6,7,8", "--ballast-at=1,2,3,4,5,6,7,8,9", wing},
         2,
         "planform: more than 16 ballast places\n" + try_help},
        {{"--masses=-"},
         2,
         "planform: --masses=- reads the masses from standard input: give the wings (and the "
         "tail) as FILEs, none of them -\n" +
             try_help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const ProgramRun r = run_program(c.arguments, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // From standard input, with the wing from its file.
    const ProgramRun piped = run_program({"--json", "--masses=-", wing}, "a 1 5\n");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(json::parse(piped.out)["cg_x"], 5);
}

TEST(BalanceNow, TheAbbreviationsOfBalanceAndMethodStillNameThem) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kWing);
    const ProgramRun full = run_program({"--balance=25", "--method=formula", "-n", wing}, "");
    ASSERT_EQ(full.status, 0) << full.err;
    for (const char* balance : {"--b=25", "--ba=25", "--bal=25"}) {
        const ProgramRun r = run_program({balance, "--m=formula", "-n", wing}, "");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, full.out) << balance;
    }
}

}  // namespace

namespace {

// The same model typed twice: from the root's leading edge, and from a firewall 150 ahead of
// it, the wing and every mass 150 further aft. Every X here is a whole number, so that each
// figure of the one is exactly 150 more than the other's, with nothing rounded.
const std::string kWingFromFirewall = "1\n0 150 350\n1000 150 350\n";
const std::string kPartsFromFirewall =
    "unit g\nmotor 300 50\nwing 500 230\n\"the battery\" 200 210\n";
const std::string kScalesFromFirewall = "unit g\nscale 150 790\nscale 250 200\nscale 350 10\n";

// The number after "X: " in a line, and the line with it taken out.
struct XLine {
    bool has_x = false;
    double x = 0;
    std::string rest;
};
XLine x_line(const std::string& line) {
    XLine found;
    found.rest = line;
    const std::size_t at = line.find("X: ");
    if (at == std::string::npos) return found;
    char* end = nullptr;
    found.x = std::strtod(line.c_str() + at + 3, &end);
    found.has_x = true;
    found.rest = line.substr(0, at + 3) + "#" + std::string(end);
    return found;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// A builder measures the model from their own origin: under --frame=typed the masses and the
// places for ballast are read in the frame the stations were typed in, as every X is printed.
// The model typed from its firewall then gives the same ballast and percentages as typed from
// its root, and every X, read or printed, 150 more; in the report, JSON and CSV alike, for
// parts and for scales, and the warning of a part far away for the same part.
TEST(BalanceNow, InTheFrameTypedTheMassesAreReadAsEveryXIsPrinted) {
    TempFolder folder;
    const std::string root_wing = folder.put("root.txt", kWing);
    const std::string firewall_wing = folder.put("firewall.txt", kWingFromFirewall);
    const struct {
        const char* what;
        std::string root_masses, firewall_masses;
    } models[] = {
        {"parts", kParts, kPartsFromFirewall},
        {"scales", kThreeScales, kScalesFromFirewall},
    };
    // The places: ballast aft (80 g at 400), on the wrong side, and at the target itself.
    const std::vector<std::string> asked = {"-b", "25"};
    for (const auto& model : models) {
        SCOPED_TRACE(model.what);
        const std::string root_masses = folder.put("root-masses.txt", model.root_masses);
        const std::string firewall_masses = folder.put("fw-masses.txt", model.firewall_masses);
        auto run = [&](bool firewall, std::vector<std::string> more) {
            std::vector<std::string> arguments = asked;
            arguments.insert(arguments.end(), more.begin(), more.end());
            if (firewall) {
                arguments.insert(arguments.end(),
                                 {"--frame=typed", "--masses=" + firewall_masses,
                                  "--ballast-at=550,-50", "--ballast-at=200", firewall_wing});
            } else {
                arguments.insert(arguments.end(),
                                 {"--masses=" + root_masses, "--ballast-at=400,-200",
                                  "--ballast-at=50", root_wing});
            }
            const ProgramRun r = run_program(arguments, "");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            return r.out;
        };

        // The report: line for line the same but for each X, 150 more, and where it is from.
        const std::vector<std::string> root = lines_of(run(false, {}));
        const std::vector<std::string> firewall = lines_of(run(true, {}));
        ASSERT_EQ(root.size(), firewall.size());
        int xs = 0;
        for (std::size_t i = 0; i < root.size(); ++i) {
            SCOPED_TRACE(root[i]);
            const XLine a = x_line(root[i]), b = x_line(firewall[i]);
            ASSERT_EQ(a.has_x, b.has_x) << firewall[i];
            if (!a.has_x) {
                // The four results' center is no "X:" line: it gains its origin's words alone.
                if (root[i] != firewall[i]) {
                    EXPECT_EQ(firewall[i].rfind("The mean aerodynamic center is: ", 0), 0u);
                }
                continue;
            }
            ++xs;
            EXPECT_EQ(b.x - a.x, 150) << firewall[i];
            const std::string station_one = " behind the leading edge of station 1";
            std::string rest = a.rest;
            // Where the X is from follows it, at the line's end or before the rest of it.
            if (const std::size_t from = rest.find(station_one); from != std::string::npos) {
                rest.replace(from, station_one.size(),
                             " from the origin the stations were typed from");
            }
            EXPECT_EQ(b.rest, rest);
        }
        // The balance point, the centre of gravity now and the three places.
        EXPECT_EQ(xs, 5);
        EXPECT_NE(
            std::find(
                firewall.begin(), firewall.end(),
                "Add 80.000000 g at X: 550.000000 from the origin the stations were typed from, "
                "for a total mass of 1080.000000 g"),
            firewall.end());

        // JSON: the same masses and percentages, the X 150 more.
        const json a = json::parse(run(false, {"--json"}));
        const json b = json::parse(run(true, {"--json"}));
        EXPECT_EQ(a["cg_x"], 22);
        EXPECT_EQ(b["cg_x"], 172);
        for (const char* key : {"cg_percent", "total_mass", "cg_off", "cg_off_percent"}) {
            EXPECT_EQ(b[key], a[key]) << key;
        }
        ASSERT_EQ(a["ballast"].size(), 3u);
        ASSERT_EQ(b["ballast"].size(), 3u);
        EXPECT_EQ(a["ballast"][0]["mass"], 80);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(b["ballast"][k]["mass"], a["ballast"][k]["mass"]) << k;
            EXPECT_EQ(b["ballast"][k]["x"].get<double>() - a["ballast"][k]["x"].get<double>(), 150)
                << k;
        }

        // CSV: the same cells but the X.
        const std::vector<std::string> csv_a = lines_of(run(false, {"--csv"}));
        const std::vector<std::string> csv_b = lines_of(run(true, {"--csv"}));
        ASSERT_EQ(csv_a.size(), 2u);
        ASSERT_EQ(csv_b.size(), 2u);
        EXPECT_EQ(csv_b[0], csv_a[0]);
        const std::vector<std::string> head = cells_of(csv_a[0]);
        const std::vector<std::string> cells_a = cells_of(csv_a[1]), cells_b = cells_of(csv_b[1]);
        ASSERT_EQ(cells_a.size(), head.size());
        ASSERT_EQ(cells_b.size(), head.size());
        for (std::size_t k = 0; k < head.size(); ++k) {
            const bool is_x = head[k] == "cg_x" || head[k] == "balance_x" ||
                              head[k] == "mean_aero_center" || head[k] == "mean_aero_chord_le";
            if (head[k] == "source") continue;
            if (is_x) {
                EXPECT_EQ(std::stod(cells_b[k]) - std::stod(cells_a[k]), 150) << head[k];
            } else {
                EXPECT_EQ(cells_b[k], cells_a[k]) << head[k];
            }
        }
        EXPECT_NE(std::find(head.begin(), head.end(), "ballast_mass_3"), head.end());
    }

    // A part far from the airplane is measured from the airplane where it was typed: more than
    // two spans (4000) from the wing's box, X 150 to 350 as typed, is ahead of -3850 or behind
    // 4350; measured as if from station 1, the anvil would be far and the nose not.
    const std::string far_parts =
        folder.put("far.txt", "wing 1000 250\nanvil 10 4300\nnose 10 -3900\n");
    const ProgramRun far =
        run_program({"--frame=typed", "--json", "--masses=" + far_parts, firewall_wing}, "");
    EXPECT_EQ(far.status, 0);
    EXPECT_EQ(far.err, "planform: " + far_parts +
                           ": line 3: warning: the part nose is more than two spans from the "
                           "airplane of wing 1\n");
    EXPECT_NEAR(json::parse(far.out)["cg_x"].get<double>(), (250000.0 + 43000 - 39000) / 1020,
                1e-4);
}

namespace {

// The rectangular wing of kWing with a reflexed section given by its figures (a section's
// moment nose up): flown as a flying wing, it trims at a positive lift ahead of its neutral
// point, near X 49. With a plain NACA 2412 it is nose-down wherever it is stable.
const std::string kReflexedWing =
    "1\n0 0 200 airfoil a0 -1 cm 0.03\n1000 0 200 airfoil a0 -1 cm 0.03\n";
const std::string kCamberedWing = "1\n0 0 200 airfoil naca2412\n1000 0 200 airfoil naca2412\n";

// The report's line that begins with these words, without its line end; empty where none.
std::string line_of(const std::string& out, const std::string& start) {
    const std::size_t at = out.find("\n" + start);
    if (at == std::string::npos) return "";
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

}  // namespace

TEST(BalanceNow, AtTheBalancePointTheTrimThereIsTheBalancePointsTrim) {
    TempFolder folder;
    // -b 15 and -b 35 put the balance point at X 30 and X 70; the masses put the centre of
    // gravity there too. The reflexed wing trims at 30 and is unstable at 70; the cambered
    // one is nose-down at 30.
    struct Case {
        std::string wing;
        const char* percent;
        const char* parts;
        const char* outcome;  // how the trim line ends, its value's place left out
    };
    const Case cases[] = {
        {kReflexedWing, "15", "all 1000 30\n", " degrees"},
        {kReflexedWing, "35", "front 500 40\nback 500 100\n",
         "none (unstable: the centre of gravity now is behind the neutral point)"},
        {kCamberedWing, "15", "all 1000 30\n",
         "none (nose-down at every positive lift: it trims at a lift coefficient of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing + c.percent);
        const std::string wing = folder.put("wing.txt", c.wing);
        const std::string parts = folder.put("parts.txt", c.parts);
        const std::vector<std::string> args = {"-n", "-b", c.percent, "--masses=" + parts, wing};
        const ProgramRun text = run_program(args, "");
        ASSERT_EQ(text.status, 0) << text.err;
        std::vector<std::string> json_args = args;
        json_args.insert(json_args.begin(), "--json");
        const json line = json_of(run_program(json_args, ""));
        ASSERT_EQ(line["cg_x"], line["balance_x"]);
        EXPECT_EQ(line["cg_trim_angle"], line["trim_angle"]);
        EXPECT_EQ(line["cg_trim_lift"], line["trim_lift"]);
        const std::string angle =
            line_of(text.out, "The angle of attack at trim at the centre of gravity now is: ");
        const std::string lift =
            line_of(text.out, "The lift coefficient at trim at the centre of gravity now is: ");
        ASSERT_NE(angle, "") << text.out;
        ASSERT_NE(lift, "") << text.out;
        // The figures as the balance point's lines give them, and after every other line of
        // the centre of gravity now: the last two of the report.
        const std::string at_balance = line_of(text.out, "The angle of attack at trim is: ");
        const std::string lift_at_balance = line_of(text.out, "The lift coefficient at trim is: ");
        // A figure ends the line; where there is none, the words why, which may end in the
        // lift coefficient it does trim at.
        const std::string outcome = c.outcome;
        if (outcome.ends_with(" of ")) {
            EXPECT_NE(angle.find(outcome), std::string::npos) << angle;
            EXPECT_TRUE(angle.ends_with(")")) << angle;
        } else {
            EXPECT_TRUE(angle.ends_with(outcome)) << angle;
        }
        if (line["trim_angle"].is_null()) {
            EXPECT_TRUE(line["cg_trim_angle"].is_null());
            EXPECT_TRUE(lift.ends_with(": none")) << lift;
        } else {
            EXPECT_EQ(angle.substr(angle.find(": ")), at_balance.substr(at_balance.find(": ")));
            EXPECT_EQ(lift.substr(lift.find(": ")),
                      lift_at_balance.substr(lift_at_balance.find(": ")));
        }
        EXPECT_TRUE(text.out.ends_with(angle + "\n" + lift + "\n")) << text.out;
    }
}

TEST(BalanceNow, TheTrimAtTheCentreOfGravityNowHasNoMomentAboutIt) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kReflexedWing);
    // 700 g at 20 and 300 g at 60: X 32, two ahead of the target X 30 of -b 15, whose trim is
    // then another.
    const std::string parts = folder.put("parts.txt", "unit g\nnose 700 20\ntail 300 60\n");
    const json line =
        json_of(run_program({"--json", "-n", "-b", "15", "--masses=" + parts, wing}, ""));
    const double x = line["cg_x"].get<double>(), c = line["mean_aero_chord"].get<double>();
    const double cl0 = line["lift_at_zero_angle"].get<double>();
    const double a = line["lift_slope"].get<double>();
    const double cm0 = line["moment_at_zero_angle"].get<double>();
    const double m = line["moment_slope"].get<double>();
    ASSERT_NEAR(x, 32, 1e-4);
    ASSERT_TRUE(line["cg_trim_angle"].is_number()) << line;
    const double alpha = line["cg_trim_angle"].get<double>() * std::numbers::pi / 180;
    const double cl = line["cg_trim_lift"].get<double>();
    EXPECT_NE(line["cg_trim_angle"], line["trim_angle"]);
    // The lift there is the lift line's; the moment about X 0 (nose up positive) moved to the
    // centre of gravity, the lift acting ahead of it: Cm_cg = Cm0 + Cm_a alpha + CL x / c.
    EXPECT_NEAR(cl, cl0 + a * alpha, 1e-6);
    EXPECT_NEAR(cm0 + m * alpha + cl * x / c, 0, 1e-6);
    EXPECT_GT(cl, 0);

    // The same airplane typed 150 further back, the masses in its frame: the same trim.
    const std::string moved = folder.put(
        "moved.txt", "1\n0 150 350 airfoil a0 -1 cm 0.03\n1000 150 350 airfoil a0 -1 cm 0.03\n");
    const std::string moved_parts =
        folder.put("moved_parts.txt", "unit g\nnose 700 170\ntail 300 210\n");
    const json typed = json_of(run_program(
        {"--json", "--frame=typed", "-n", "-b", "15", "--masses=" + moved_parts, moved}, ""));
    EXPECT_EQ(typed["cg_trim_angle"], line["cg_trim_angle"]);
    EXPECT_EQ(typed["cg_trim_lift"], line["cg_trim_lift"]);
}

TEST(BalanceNow, TheTrimAtTheCentreOfGravityNowOnlyWithBothItsParts) {
    TempFolder folder;
    const std::string flat = folder.put("flat.txt", kWing);
    const std::string cambered = folder.put("cambered.txt", kReflexedWing);
    const std::string parts = folder.put("parts.txt", "all 1000 30\n");
    // No figures of camber: no key and no line of it, with the estimate or without.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-n", "-b", "15"}, std::vector<std::string>{}}) {
        std::vector<std::string> run = args;
        run.push_back("--masses=" + parts);
        run.push_back(flat);
        const ProgramRun text = run_program(run, "");
        EXPECT_EQ(text.out.find("trim"), std::string::npos) << text.out;
        run.insert(run.begin(), "--csv");
        EXPECT_EQ(run_program(run, "").out.find("trim"), std::string::npos);
        run[0] = "--json";
        const json line = json_of(run_program(run, ""));
        EXPECT_TRUE(line.contains("cg_x"));
        EXPECT_FALSE(line.contains("cg_trim_angle"));
        EXPECT_FALSE(line.contains("cg_trim_lift"));
    }
    // Camber without masses: no key of the centre of gravity now.
    const json alone = json_of(run_program({"--json", "-n", "-b", "15", cambered}, ""));
    EXPECT_TRUE(alone["trim_angle"].is_number());
    EXPECT_FALSE(alone.contains("cg_trim_angle"));
    // A design lift coefficient alone asks for the figures too.
    const json design =
        json_of(run_program({"--json", "-n", "--trim-lift=0.4", "--masses=" + parts, flat}, ""));
    EXPECT_TRUE(design.contains("cg_trim_angle"));
    EXPECT_FALSE(design.contains("trim_angle"));  // no balance point
    // By the formulas, null, and no line but the one that says the lattice finds them.
    const std::vector<std::string> formula = {"-n", "--method=formula",  "-b",
                                              "15", "--masses=" + parts, cambered};
    const ProgramRun text = run_program(formula, "");
    EXPECT_EQ(text.out.find("trim at the centre of gravity now"), std::string::npos) << text.out;
    std::vector<std::string> as_json = formula;
    as_json.insert(as_json.begin(), "--json");
    const json by_formula = json_of(run_program(as_json, ""));
    EXPECT_TRUE(by_formula["cg_trim_angle"].is_null());
    EXPECT_TRUE(by_formula["cg_trim_lift"].is_null());
}
