// The warnings of wing files through the real program: held and written in large pieces
// when standard error goes elsewhere, right after each report when a person sees both
// streams as one, written before every error and before the program ends, on every path,
// and left out with -w.

#include <gtest/gtest.h>
#include <sys/wait.h>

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
    // The dialogue has no warnings to leave out: -w leaves it as it is.
    const std::string typed = "1\n0 2 1\n5 2 1\n";
    const ProgramRun plain = run_program({}, typed);
    const ProgramRun with_w = run_program({"-w"}, typed);
    EXPECT_EQ(with_w.status, 0);
    EXPECT_EQ(with_w.out, plain.out);
    EXPECT_EQ(with_w.err, plain.err);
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

}  // namespace
