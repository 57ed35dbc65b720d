// The command line, through the real program: every option, grouped short options, "--",
// and each usage error with its status and what it leaves on each stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

using Terminal = ChildProcess::Terminal;

const std::string& kWing = kReferenceWing;
const std::string& kReport = kReferenceReport;
const std::string kDetails =
    "The span is: 1000.000000\n"
    "The area of the whole wing (both sides) is: 600000.000000\n"
    "The span of the whole wing is: 2000.000000\n"
    "The aspect ratio of the whole wing is: 6.666667\n"
    "The taper ratio is: 0.500000\n"
    "The mean aerodynamic chord is at Y: 444.444458\n"
    "The leading edge of the mean aerodynamic chord is at X: 266.666687 behind the leading edge of "
    "station 1\n"
    // atan(600 / 1000), atan(550 / 1000), atan(500 / 1000), atan(400 / 1000) in degrees
    "The sweep of the leading edge is: 30.963757 degrees\n"
    "The sweep of the quarter-chord line is: 28.810793 degrees\n"
    "The sweep of the half-chord line is: 26.565052 degrees\n"
    "The sweep of the trailing edge is: 21.801409 degrees\n";
const std::string kBalance30 =
    "The balance point at 30% of the mean aerodynamic chord is at X: 360.000000 behind the leading "
    "edge of station 1\n";
const std::string kDialogue =
    "Enter number of wing panels: \nY value: X leading edge value: X trailing edge value: "
    "\nY value: X leading edge value: X trailing edge value: \n\n";
const std::string kTry = "Try 'planform --help' for more information.\n";

TEST(Options, EachOptionAndEachWayOfWritingIt) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{}, kDialogue + kReport},
        {{"-q"}, kReport},
        {{"--quiet"}, kReport},
        {{"--qui"}, kReport},  // an unambiguous prefix, as getopt_long allows
        {{"-d"}, kDialogue + kReport + kDetails},
        {{"--details"}, kDialogue + kReport + kDetails},
        {{"-qd"}, kReport + kDetails},
        {{"-dq"}, kReport + kDetails},
        {{"-q", "-d"}, kReport + kDetails},
        {{"-q", "-b", "30"}, kReport + kBalance30},
        {{"-qb30"}, kReport + kBalance30},
        {{"-q", "--balance=30"}, kReport + kBalance30},
        {{"-q", "--balance", "30"}, kReport + kBalance30},
        {{"-qdb", "30"}, kReport + kDetails + kBalance30},
        {{"--balance=30", "-q", "--details"}, kReport + kDetails + kBalance30},
        {{"-q", "--"}, kReport},
        // As a number: the same value, however it was written, is printed the same way.
        {{"-q", "-b", "3e1"}, kReport + kBalance30},
        {{"-q", "-b", "030"}, kReport + kBalance30},
        {{"-q", "-b", "30.000"}, kReport + kBalance30},
        {{"-q", "-b", "12.5"},
         kReport + "The balance point at 12.5% of the mean aerodynamic chord is at X: 305.555573 "
                   "behind the leading edge of station 1\n"},
        {{"-q", "-b", "0"},
         kReport + "The balance point at 0% of the mean aerodynamic chord is at X: 266.666687 "
                   "behind the leading edge of station 1\n"},
        {{"-q", "-b", "100"},
         kReport + "The balance point at 100% of the mean aerodynamic chord is at X: 577.777771 "
                   "behind the leading edge of station 1\n"},
        {{"-q", "-b", "-0"},
         kReport + "The balance point at 0% of the mean aerodynamic chord is at X: 266.666687 "
                   "behind the leading edge of station 1\n"},
        {{"-q", "-b", "100.0000"},
         kReport + "The balance point at 100% of the mean aerodynamic chord is at X: 577.777771 "
                   "behind the leading edge of station 1\n"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const ProgramRun r = run_program(c.arguments, kWing);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Options, UsageErrorsSayWhatIsWrongAndTouchNothingElse) {
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-x"}, "planform: invalid option -- 'x'\n" + kTry},
        {{"--frobnicate"}, "planform: unrecognized option '--frobnicate'\n" + kTry},
        {{"-b"}, "planform: option requires an argument -- 'b'\n" + kTry},
        {{"--balance"}, "planform: option '--balance' requires an argument\n" + kTry},
        {{"-s"}, "planform: option requires an argument -- 's'\n" + kTry},
        {{"--svg"}, "planform: option '--svg' requires an argument\n" + kTry},
        {{"--quiet=yes"}, "planform: option '--quiet' doesn't allow an argument\n" + kTry},
        // getopt's words, built from its record of what it found: the long option by its whole
        // name, the word as typed, the possibilities in the table's order.
        {{"-dqz"}, "planform: invalid option -- 'z'\n" + kTry},
        {{"-q", "-:"}, "planform: invalid option -- ':'\n" + kTry},
        {{"--frob=1"}, "planform: unrecognized option '--frob=1'\n" + kTry},
        {{"--bal"}, "planform: option '--balance' requires an argument\n" + kTry},
        {{"-d", "--he=1"}, "planform: option '--help' doesn't allow an argument\n" + kTry},
        {{"--ta=3"},
         "planform: option '--ta=3' is ambiguous; possibilities: '--tail' '--tail-efficiency' "
         "'--tail-height'\n" +
             kTry},
        {{"wing.txt", "--s"},
         "planform: option '--s' is ambiguous; possibilities: '--svg' '--svg-both-halves' "
         "'--static-margin' '--symmetry-plane'\n" +
             kTry},
        // Both halves of a drawing that is not asked for.
        {{"--svg-both-halves", "wing.txt"},
         "planform: --svg-both-halves shapes the drawing of --svg, and none is asked for: give "
         "--svg=FILE too\n" +
             kTry},
        // The drawing on standard output, where the lines for programs go too.
        {{"--svg=-", "--csv", "wing.txt"},
         "planform: --svg=- writes the drawing on standard output, as --csv writes its lines: "
         "give the drawing a file (--svg=FILE)\n" +
             kTry},
        {{"--json", "-s", "-", "wing.txt"},
         "planform: --svg=- writes the drawing on standard output, as --json writes its lines: "
         "give the drawing a file (--svg=FILE)\n" +
             kTry},
        // The AVL file there likewise; and standard output holds one of the two.
        {{"--avl=-", "--csv", "wing.txt"},
         "planform: --avl=- writes the AVL input on standard output, as --csv writes its lines: "
         "give the AVL input a file (--avl=FILE)\n" +
             kTry},
        {{"--json", "--avl", "-"},
         "planform: --avl=- writes the AVL input on standard output, as --json writes its lines: "
         "give the AVL input a file (--avl=FILE)\n" +
             kTry},
        {{"--svg=-", "--avl=-", "wing.txt"},
         "planform: --svg=- and --avl=- both write on standard output: give one of them a file\n" +
             kTry},
        {{"--avl", "-", "-s", "-", "--csv"},
         "planform: --svg=- and --avl=- both write on standard output: give one of them a file\n" +
             kTry},
        {{"-b", "thirty"},
         "planform: invalid balance percentage 'thirty': give a number from 0 to 100\n" + kTry},
        {{"-b", "nan"},
         "planform: invalid balance percentage 'nan': give a number from 0 to 100\n" + kTry},
        {{"-b", "inf"},
         "planform: invalid balance percentage 'inf': give a number from 0 to 100\n" + kTry},
        {{"-b", "120"},
         "planform: invalid balance percentage '120': give a number from 0 to 100\n" + kTry},
        {{"-b", "100.001"},
         "planform: invalid balance percentage '100.001': give a number from 0 to 100\n" + kTry},
        // Stored as 100 and -0, but typed beyond the range.
        {{"-b", "100.000001"},
         "planform: invalid balance percentage '100.000001': give a number from 0 to 100\n" + kTry},
        {{"-b", "-1e-60"},
         "planform: invalid balance percentage '-1e-60': give a number from 0 to 100\n" + kTry},
        {{"-s", "w.svg", "a.txt", "b.txt"},
         "planform: --svg draws one wing: give it one FILE at most\n" + kTry},
        {{"--csv", "--json"}, "planform: --csv and --json cannot be used together\n" + kTry},
        {{"--json", "-q", "--csv"}, "planform: --csv and --json cannot be used together\n" + kTry},
        {{"-b", "-1"},
         "planform: invalid balance percentage '-1': give a number from 0 to 100\n" + kTry},
        {{"-b", "30%"},
         "planform: invalid balance percentage '30%': give a number from 0 to 100\n" + kTry},
        {{"-b", "30 "},
         "planform: invalid balance percentage '30 ': give a number from 0 to 100\n" + kTry},
        {{"-b", " 30"},
         "planform: invalid balance percentage ' 30': give a number from 0 to 100\n" + kTry},
        {{"-b", ""},
         "planform: invalid balance percentage '': give a number from 0 to 100\n" + kTry},
        {{"-b", "1e"},
         "planform: invalid balance percentage '1e': give a number from 0 to 100\n" + kTry},
        {{"-b", "0x10"},
         "planform: invalid balance percentage '0x10': give a number from 0 to 100\n" + kTry},
        // A decimal comma is hinted where the option takes one number and the word with a
        // point is what it takes; -m and --lattice take a comma between two.
        {{"-b", "0,3"},
         "planform: invalid balance percentage '0,3': give a number from 0 to 100 (use a point "
         "for decimals: 0.3)\n" +
             kTry},
        {{"--balance=-0,5e1"},
         "planform: invalid balance percentage '-0,5e1': give a number from 0 to 100\n" + kTry},
        {{"-b", "150,5"},
         "planform: invalid balance percentage '150,5': give a number from 0 to 100\n" + kTry},
        {{"-b", "0,3,4"},
         "planform: invalid balance percentage '0,3,4': give a number from 0 to 100\n" + kTry},
        {{"-n", "--tail-efficiency=0,85"},
         "planform: invalid tail efficiency '0,85': give a number above 0 and at most 1 (use a "
         "point for decimals: 0.85)\n" +
             kTry},
        {{"-n", "--tail-efficiency=1,5"},
         "planform: invalid tail efficiency '1,5': give a number above 0 and at most 1\n" + kTry},
        {{"-n", "--tail-height=-2,5e1"},
         "planform: invalid tail height '-2,5e1': give a number (use a point for decimals: "
         "-2.5e1)\n" +
             kTry},
        {{"-n", "--tail-height=2,5,"},
         "planform: invalid tail height '2,5,': give a number\n" + kTry},
        {{"-n", "--tail-height=" + std::string(31, '1') + ",5"},
         "planform: invalid tail height '" + std::string(31, '1') + ",5': give a number\n" + kTry},
        {{"-m", "0,3x"},
         "planform: invalid static margin '0,3x': give a number from -100 to 100, or two with a "
         "comma between\n" +
             kTry},
        {{"-n", "--lattice=4,5,5"},
         "planform: invalid lattice '4,5,5': give C,S, 1 to 64 elements chordwise and 2 to 96 "
         "spanwise, C times S at most 1536\n" +
             kTry},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        // A wing on standard input must not be read: no dialogue, no report.
        const ProgramRun r = run_program(c.arguments, kWing);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// The panels' table after the report and what else is asked for, however it is asked for:
// a line of heads, then the panel's line, each value right-aligned under its head.
TEST(Options, PanelsFollowTheReport) {
    const std::vector<std::string> heads = {"panel",     "span",      "area",    "taper",
                                            "MAC",       "MAC Y",     "MAC LE",  "sweep LE",
                                            "sweep c/4", "sweep c/2", "sweep TE"};
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-q", "-p"}, {"-qp"}, {"--panels", "-q"}, {"-q", "--pan"}}) {
        const ProgramRun r = run_program(arguments, kWing);
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.out.substr(0, kReport.size()), kReport);
        const std::string table = r.out.substr(kReport.size());
        const std::size_t head_end = table.find('\n');
        ASSERT_NE(head_end, std::string::npos);
        const std::string head_line = table.substr(0, head_end);
        const std::string line = table.substr(head_end + 1);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one panel, one line";
        // Where each head ends, and where each of the panel's values ends.
        std::vector<std::size_t> head_ends, value_ends;
        std::size_t at = 0;
        for (const std::string& head : heads) {
            at = head_line.find(head, at);
            ASSERT_NE(at, std::string::npos) << head;
            at += head.size();
            head_ends.push_back(at);
        }
        EXPECT_EQ(at, head_line.size());
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] != ' ' && (line[i + 1] == ' ' || line[i + 1] == '\n')) {
                value_ends.push_back(i + 1);
            }
        }
        EXPECT_EQ(value_ends, head_ends);
        EXPECT_EQ(line.substr(0, 5), "    1");
        EXPECT_EQ(std::count(line.begin(), line.end(), '.'), 10) << "ten values, six decimals";
    }
    const ProgramRun details = run_program({"-qdp", "-b", "30"}, kWing);
    EXPECT_EQ(details.out.substr(0, kReport.size() + kDetails.size() + kBalance30.size()),
              kReport + kDetails + kBalance30);
}

TEST(Options, HelpListsEveryOptionWithinEightyColumns) {
    for (const char* help : {"-h", "--help"}) {
        const ProgramRun r = run_program({help}, kWing);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: planform [OPTION]... [FILE]...\n", 0), 0u);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        for (const char* option :
             {"-d, --details", "-b, --balance=P", "-q, --quiet", "-s, --svg=FILE",
              "-w, --no-warnings", "    --csv", "    --json", "-h, --help", "    --version"}) {
            EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
        }
    }
    // Help wins over the rest, as with any GNU tool, and reads no input.
    EXPECT_EQ(run_program({"-q", "--help", "-d"}, kWing).out, run_program({"--help"}, "").out);
}

TEST(Options, VersionIsTheProjectsOwn) {
    const ProgramRun r = run_program({"--version"}, kWing);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("planform ") + PLANFORM_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

TEST(Options, HelpIntoAFullDiskIsAFailedWrite) {
    ChildProcess child(Terminal::pipes, nullptr, "/dev/full", {"--help"});
    child.close_input();
    EXPECT_EQ(child.finish(), 1);
    EXPECT_EQ(child.err(), "planform: cannot write standard output: No space left on device\n");
}

}  // namespace
