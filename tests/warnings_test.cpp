// The warnings of wing files through the real program: held and written in large pieces
// when standard error goes elsewhere, right after each report when a person sees both
// streams as one, written before every error and before the program ends, on every path,
// and left out with -w.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

using Terminal = ChildProcess::Terminal;

// A file of one-panel wings, most of them typed with X forward (every trailing edge ahead of
// its leading edge, two warnings each), some the usual way and some after a comment line,
// with the warnings the program should give for each wing.
struct WingsFile {
    std::string path;
    std::string text;
    std::vector<std::vector<std::string>> warnings;  // per wing, in order
    std::string all_warnings() const {
        std::string all;
        for (const auto& wing : warnings)
            for (const auto& line : wing) all += line + "\n";
        return all;
    }
};

WingsFile wings_file(const TempFolder& folder, int count) {
    WingsFile file;
    file.path = folder / "wings.txt";
    int line = 0;
    std::ostringstream text;
    for (int wing = 1; wing <= count; ++wing) {
        if (wing % 5 == 0) {
            text << "# wing " << wing << "\n";
            ++line;
        }
        const bool forward = wing % 7 != 3;
        const double le = 1 + wing % 13, te = le + 0.25 + wing % 4;
        text << "1\n";
        ++line;
        file.warnings.emplace_back();
        for (int station = 1; station <= 2; ++station) {
            ++line;
            const double y = station == 1 ? 0 : 5 + wing % 11;
            text << y << ' ' << (forward ? te : le) << ' ' << (forward ? le : te) << "\n";
            if (!forward) continue;
            file.warnings.back().push_back("planform: " + file.path + ": line " +
                                           std::to_string(line) + ": warning: station " +
                                           std::to_string(station) +
                                           (wing > 1 ? " of wing " + std::to_string(wing) : "") +
                                           ": the trailing edge is ahead of the leading edge");
        }
    }
    file.text = text.str();
    std::ofstream(file.path, std::ios::binary) << file.text;
    return file;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A shell command's standard output, read through a pipe, and its exit status.
struct ShellRun {
    int status;
    std::string out;
};
ShellRun run_shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string out;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool strace_works() {
    return std::system("strace -f -qq -e trace=write -o /dev/null true >/dev/null 2>&1") == 0;
}

TEST(Warnings, HeldForAFileOfStandardErrorEveryOneInOrderInFewWrites) {
    TempFolder folder;
    const WingsFile file = wings_file(folder, 20000);
    const std::string errors = folder / "errors.txt";
    const std::string trace = folder / "trace.txt";
    const std::string missing = folder / "missing.txt";
    const bool traced = strace_works();
    if (!traced) std::printf("strace cannot run here: the write count is not checked\n");
    // Alone, the warnings held last are written as the run ends; before a FILE that cannot
    // be read, its error is written at once, after every warning held before it.
    for (const bool then_missing : {false, true}) {
        SCOPED_TRACE(then_missing ? "then a missing FILE" : "alone");
        const std::string command =
            // LeakSanitizer cannot work under ptrace: a sanitized build is traced without it.
            std::string(traced ? "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=write -o '" +
                                     trace + "' "
                               : "") +
            "'" + PLANFORM_BINARY + "' --csv '" + file.path + "'" +
            (then_missing ? " '" + missing + "'" : "") + " 2>'" + errors + "'";
        const ShellRun run = run_shell(command);
        EXPECT_EQ(run.status, then_missing ? 1 : 0);
        const std::vector<std::string> table = lines_of(run.out);
        ASSERT_EQ(table.size(), file.warnings.size() + 1);
        for (std::size_t wing = 1; wing <= file.warnings.size(); ++wing) {
            ASSERT_EQ(table[wing].rfind(file.path + "," + std::to_string(wing) + ",1,", 0), 0u)
                << table[wing];
        }
        const std::string told = file_contents(errors);
        EXPECT_EQ(told, file.all_warnings() +
                            (then_missing ? "planform: " + missing + ": No such file or directory\n"
                                          : ""));
        if (!traced) continue;
        std::size_t writes = 0;
        for (const std::string& line : lines_of(file_contents(trace)))
            writes += line.find("write(") != std::string::npos;
        // Two warnings for most wings were once two writes of their own; now every write
        // carries kilobytes.
        EXPECT_GT(writes, 0u);
        EXPECT_LE(writes * 8192, run.out.size() + told.size()) << writes << " writes";
    }
}

// Standard output and standard error one terminal, or one open file: each wing's warnings
// come right after its line of the table, as a person reading them expects.
TEST(Warnings, RightAfterEachReportWhereBothAreSeenTogether) {
    TempFolder folder;
    const WingsFile file = wings_file(folder, 3000);
    const std::string together = folder / "together.txt";
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "one terminal" : "one file");
        ChildProcess child(terminal ? Terminal::pseudo_terminal : Terminal::pipes, nullptr,
                           terminal ? nullptr : together.c_str(), {"--csv", file.path}, -1, true);
        ASSERT_EQ(child.finish(60), 0);
        EXPECT_EQ(child.err(), "");
        const std::vector<std::string> lines =
            lines_of(terminal ? child.out() : file_contents(together));
        std::size_t at = 1;  // after the header
        for (std::size_t wing = 1; wing <= file.warnings.size(); ++wing) {
            ASSERT_LT(at, lines.size());
            ASSERT_EQ(lines[at].rfind(file.path + "," + std::to_string(wing) + ",", 0), 0u)
                << lines[at];
            ++at;
            for (const std::string& warning : file.warnings[wing - 1]) {
                ASSERT_LT(at, lines.size());
                ASSERT_EQ(lines[at], warning);
                ++at;
            }
        }
        EXPECT_EQ(at, lines.size());
    }
}

// Where both streams are one, an error comes after the reports of the wings read before it,
// as a bad line, a canard or a missing FILE stands after them.
TEST(Warnings, ErrorsAfterTheReportsBeforeThemWhereBothAreSeenTogether) {
    TempFolder folder;
    const std::string wing = "1\n0 0 1\n3 0 1\n";
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {wing + wing + "1\n0 0 1\n3 x 1\n", "not a number for the X leading edge"},
        {wing + wing + "1\n0 5 6\n3 5 6\ntail\n1\n0 0 1\n1 0 1\n", "a canard"},
        {wing + wing + "tail\n1\n0 3 3.5\n1 3 3.5\ntail\n", "a tail must follow a wing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string path = folder.put("wings.txt", c.file);
        // The formulas refuse a canard, which the lattice solves.
        const ShellRun run = run_shell("'" + std::string(PLANFORM_BINARY) + "' --method=formula '" +
                                       path + "' '" + folder / "missing.txt" + "' 2>&1");
        EXPECT_EQ(run.status, 1);
        const std::size_t error = run.out.find(c.error);
        const std::size_t missing = run.out.find("missing.txt: No such file");
        ASSERT_NE(error, std::string::npos) << run.out;
        ASSERT_NE(missing, std::string::npos) << run.out;
        EXPECT_LT(run.out.rfind("The mean chord is: "), error) << run.out;
        EXPECT_LT(error, missing) << run.out;
    }
}

// Held like the output, the warnings are written whenever the program waits for input: a
// wing typed by hand is warned of before the next one is asked for.
TEST(Warnings, WrittenBeforeTheProgramWaitsForInput) {
    ChildProcess child(Terminal::pipes, nullptr, nullptr, {"--csv"});
    child.send("1\n0 2 1\n5 2 1\n1\n");
    const std::string warnings =
        "planform: line 2: warning: station 1: the trailing edge is ahead of the leading edge\n"
        "planform: line 3: warning: station 2: the trailing edge is ahead of the leading edge\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (child.err() != warnings && std::chrono::steady_clock::now() < deadline)
        child.says_more_within(0.05);
    EXPECT_EQ(child.err(), warnings);
    child.send("0 0 2\n5 1 2\n");
    child.close_input();
    EXPECT_EQ(child.finish(), 0);
    EXPECT_EQ(lines_of(child.out()).size(), 3u);
    EXPECT_EQ(child.err(), warnings);
}

// A standard error that fails or is closed costs the run nothing: the table is whole and the
// status 0, in good time.
TEST(Warnings, AFailingStandardErrorNeitherHangsNorCrashes) {
    TempFolder folder;
    const WingsFile file = wings_file(folder, 20000);
    const ShellRun usual =
        run_shell("'" + std::string(PLANFORM_BINARY) + "' --csv '" + file.path + "' 2>/dev/null");
    ASSERT_EQ(usual.status, 0);
    for (const char* redirection : {"2>/dev/full", "2>&-"}) {
        SCOPED_TRACE(redirection);
        const ShellRun run = run_shell("timeout 60 '" + std::string(PLANFORM_BINARY) + "' --csv '" +
                                       file.path + "' " + redirection);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, usual.out);
    }
}

TEST(Warnings, NoWarningsLeavesThemOutButNeverAnError) {
    TempFolder folder;
    const WingsFile file = wings_file(folder, 50);
    const std::string missing = folder / "missing.txt";
    // One wing: the input has ended (read ahead to see whether another wing follows) before
    // it is warned of, and its warnings are still written as the run ends.
    for (const int count : {1, 50}) {
        TempFolder own;
        const WingsFile few = wings_file(own, count);
        const ProgramRun alone = run_program({few.path}, "");
        EXPECT_EQ(alone.status, 0);
        EXPECT_EQ(alone.err, few.all_warnings()) << count;
    }
    const ProgramRun warned = run_program({file.path, missing}, "");
    EXPECT_EQ(warned.err,
              file.all_warnings() + "planform: " + missing + ": No such file or directory\n");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-w"}, {"--no-warnings"}, {"-dw"}, {"-w", "--csv"}}) {
        std::vector<std::string> arguments = options;
        arguments.push_back(file.path);
        arguments.push_back(missing);
        SCOPED_TRACE(arguments[0]);
        std::vector<std::string> without_w;
        for (const auto& a : arguments) {
            if (a == "-dw")
                without_w.push_back("-d");
            else if (a != "-w" && a != "--no-warnings")
                without_w.push_back(a);
        }
        const ProgramRun quiet = run_program(arguments, "");
        const ProgramRun loud = run_program(without_w, "");
        EXPECT_EQ(quiet.status, 1);
        EXPECT_EQ(quiet.out, loud.out);
        EXPECT_EQ(quiet.err, "planform: " + missing + ": No such file or directory\n");
    }
    // The dialogue's warnings are left out alike, its report as it is.
    const std::string typed = "1\n0 2 1\n5 2 1\n";
    const ProgramRun plain = run_program({}, typed);
    const ProgramRun with_w = run_program({"-w"}, typed);
    EXPECT_EQ(with_w.status, 0);
    EXPECT_EQ(with_w.out, plain.out);
    EXPECT_EQ(plain.err,
              "planform: warning: station 1: the trailing edge is ahead of the leading edge\n"
              "planform: warning: station 2: the trailing edge is ahead of the leading edge\n");
    EXPECT_EQ(with_w.err, "");
}

// An area beyond the single range, or below it (zero or subnormal while its stations hold
// more), is warned of on its wing's first line; an area that is truly zero (no chord, or
// panels that cancel) is not, and a wing of no span has its own warning alone.
TEST(Warnings, AnAreaBeyondOrBelowTheSingleRange) {
    const std::string below = ": warning: the area of wing 1 is below single precision\n";
    const struct {
        std::string input, err;
    } cases[] = {
        {"1\n0 0 1e-30\n1e-30 0 1e-30\n", "planform: line 1" + below},
        {"# small\n1\n0 0 1e-30\n1e-30 0 1e-30\n", "planform: line 2" + below},
        {"1\n0 0 1e-30\n1e-30 0 1e-30\ntail\n1\n0 1e-29 2e-29\n1e-30 1e-29 2e-29\n",
         "planform: line 1" + below},
        // 1e-38 and 1e-40 are subnormal singles, 4e-38 is not.
        {"1\n0 0 1e-19\n1e-19 0 1e-19\n", "planform: line 1" + below},
        {"1\n0 0 1e-20\n1e-20 0 1e-20\n", "planform: line 1" + below},
        {"1\n0 0 2e-19\n2e-19 0 2e-19\n", ""},
        {"1\n0 0 1\n1 0 1\n1\n0 0 1e-30\n1e-30 0 1e-30\n",
         "planform: line 4: warning: the area of wing 2 is below single precision\n"},
        {"1\n0 0 3e38\n1e10 0 3e38\n",
         "planform: line 1: warning: the area of wing 1 is beyond single precision\n"},
        {"1\n0 1 1\n5 1 1\n", ""},
        {"2\n0 0 1\n5 0 1\n0 0 1\n", ""},  // out and back: the panels cancel
        {"1\n2 0 1\n2 0 1\n",
         "planform: line 3: warning: the wing has no span: every station is at Y 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = run_program({"-q"}, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        const ProgramRun quiet = run_program({"-q", "-w"}, c.input);
        EXPECT_EQ(quiet.err, "");
        EXPECT_EQ(quiet.out, r.out);
    }
}

// An option of the tail that acted on no tail is said once, when every wing has been read,
// after their warnings, and the status stays as it was: --tail-efficiency where no wing has a
// tail, --tail-height also where every tail has a height of its own; nothing where any wing
// used it, nor with -w.
TEST(Warnings, ATailOptionThatActedOnNoTailIsSaidOnceAtTheEnd) {
    TempFolder folder;
    const std::string bare = folder.put("bare.txt", "1\n0 0 250\n750 30 210\n");
    const std::string bare_too = folder.put("bare2.txt", "1\n0 0 250\n750 30 210\n");
    const std::string tailed =
        folder.put("tailed.txt", "1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n");
    const std::string high =
        folder.put("high.txt", "1\n0 0 250\n750 30 210\ntail 60\n1\n0 820 960\n300 850 940\n");
    const std::string shared = folder.put("tail.txt", "1\n0 820 960\n300 850 940\n");
    const std::string shared_high =
        folder.put("tail-high.txt", "tail 40\n1\n0 820 960\n300 850 940\n");
    // Wrong twice over (X forward): a wing's own warnings come first.
    const std::string backward = folder.put("backward.txt", "1\n0 2 1\n5 2 1\n");
    const std::string no_tail = "planform: warning: --tail-height: no wing of the run has a tail\n";
    const std::string no_tail_for_efficiency =
        "planform: warning: --tail-efficiency: no wing of the run has a tail\n";
    const std::string own_heights =
        "planform: warning: --tail-height: every tail of the run has a height of its own\n";
    const std::string larger =
        "planform: warning: the tail is larger than the wing: an area of 34500 against 7.5\n";
    const struct {
        std::vector<std::string> arguments;
        std::string input;  // the dialogue's, or a wing file's on standard input
        std::string err;
    } cases[] = {
        {{"--tail-height=30", bare}, "", no_tail},
        {{"--tail-efficiency=0.8", bare}, "", no_tail_for_efficiency},
        {{"--tail-efficiency=0.8", "--tail-height=30", bare, bare_too},
         "",
         no_tail_for_efficiency + no_tail},
        {{"--json", "--tail-height=30", bare}, "", no_tail},
        {{"-q", "--tail-height=30"}, "1\n0 0 250\n750 30 210\n", no_tail},
        // The dialogue: its one wing has a tail only by --tail.
        {{"-n", "--tail-height=30"}, "1 0 0 2 5 1 2\n", no_tail},
        // (Its tail larger than it, warned of first, as a wing file's wing is.)
        {{"-n", "--tail-height=30", "--tail=" + shared}, "1 0 0 2 5 1 2\n", larger},
        {{"-n", "--tail-height=30", "--tail=" + shared_high},
         "1 0 0 2 5 1 2\n",
         larger + own_heights},
        // Any wing that used it: nothing said.
        {{"--tail-height=30", "--tail-efficiency=0.8", bare, tailed}, "", ""},
        {{"--tail-height=30", "--tail=" + shared, bare}, "", ""},
        {{"--csv", "-n", "--tail-efficiency=0.8", tailed, bare}, "", ""},
        // Every tail at a height of its own: the run's acted on none, the efficiency on both.
        {{"--tail-height=30", "--tail-efficiency=0.8", high}, "", own_heights},
        {{"--tail-height=30", "--tail=" + shared_high, bare}, "", own_heights},
        {{"--tail-height=30", high, tailed}, "", ""},
        // After the wings' own warnings; and -w leaves it out with them.
        {{"--tail-height=30", backward},
         "",
         "planform: " + backward +
             ": line 2: warning: station 1: the trailing edge is ahead of the leading edge\n" +
             "planform: " + backward +
             ": line 3: warning: station 2: the trailing edge is ahead of the leading edge\n" +
             no_tail},
        {{"-w", "--tail-height=30", "--tail-efficiency=0.8", bare}, "", ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> without = c.arguments;
        std::erase_if(without, [](const std::string& a) {
            return a.rfind("--tail-height", 0) == 0 || a.rfind("--tail-efficiency", 0) == 0 ||
                   a == "-w";
        });
        const ProgramRun r = run_program(c.arguments, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        // The reports are what they are without the options, but for the tails they reach.
        if (!c.err.empty() && c.err.find("own") == std::string::npos &&
            c.err.find("is larger") == std::string::npos) {
            EXPECT_EQ(r.out, run_program(without, c.input).out);
        }
    }
    // A source that could not be read may have held a tail: nothing said of the options.
    const std::string missing = folder / "missing.txt";
    const ProgramRun failed = run_program({"--tail-height=30", bare, missing}, "");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "planform: " + missing + ": No such file or directory\n");
    // A canard is a tail the options act on: the lattice solves it; and where the formulas
    // refuse it, one they would have acted on, were it estimated.
    const std::string canard =
        folder.put("canard.txt", "1\n0 0 250\n750 30 210\ntail\n1\n0 -300 -200\n300 -300 -200\n");
    const ProgramRun solved = run_program({"--tail-efficiency=0.8", canard}, "");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.err, "");
    const ProgramRun refused =
        run_program({"--tail-efficiency=0.8", "--method=formula", canard}, "");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "planform: " + canard +
                               ": line 4: the tail's center is ahead of the wing's: a canard is "
                               "not estimated by the formulas, which assume a tail behind the "
                               "wing (the lattice, --method=lattice, solves it)\n");
}

// A CSV table without -n has no columns for a tail: the tails it left out are said once for
// the whole run, after every wing and every refusal, a lone one on its own line as before,
// many by their count, which is that of the wings with tails, across every FILE.
TEST(Warnings, TheTailsACsvTableLeftOutAreSaidOnceWithTheirCount) {
    TempFolder folder;
    const std::string tailed = "1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n";
    const std::string bare = "1\n0 0 250\n750 30 210\n";
    std::string many;
    for (int i = 0; i < 10000; ++i) many += i % 4 == 3 ? bare : tailed;
    const std::string many_path = folder.put("many.txt", many);
    const std::string one = folder.put("one.txt", bare + tailed);
    const std::string bad = folder.put("bad.txt", bare + "2\n0 0 1\n");
    const struct {
        std::vector<std::string> arguments;
        std::string err;
        int status;
    } cases[] = {
        {{"--csv", many_path},
         "planform: warning: the table has no columns for the tails of 7500 wings without -n: "
         "give -n to have them\n",
         0},
        {{"--csv", many_path, one},
         "planform: warning: the table has no columns for the tails of 7501 wings without -n: "
         "give -n to have them\n",
         0},
        {{"--csv", one},
         "planform: " + one +
             ": line 7: warning: the table has no columns for the tail of wing 2 without -n: give "
             "-n to have them\n",
         0},
        // After the refusal that ended the run.
        {{"--csv", one, bad},
         "planform: " + bad +
             ": line 5: the file ended inside a wing: station 2 of 3 of wing 2 "
             "is missing\n" +
             "planform: " + one +
             ": line 7: warning: the table has no columns for the tail of wing 2 without -n: give "
             "-n to have them\n",
         1},
        // With -n the tails have their columns (on the short file: ten thousand lattices
        // would be minutes in an unoptimised build).
        {{"--csv", "-n", one}, "", 0},
        {{"--csv", "-w", many_path}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun r = run_program(c.arguments, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    // Every wing's line is still written, the tails' left out.
    const ProgramRun r = run_program({"--csv", many_path}, "");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10001);
    EXPECT_EQ(r.out.find("tail_area"), std::string::npos);
}

}  // namespace
