// The whole run in-process: the dialogue's questions and answers, its recovery from typos,
// and how it ends when input or output fails.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/memory_console.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

const std::string kPanels = "Enter number of wing panels: ";
const std::string kRejected = "\nInvalid number of panels. (0 to 10)\n";
const std::string kInvalidValue = "\nInvalid value. Enter a number.\n";
const std::string kStation = "\nY value: X leading edge value: X trailing edge value: ";

using Outcome = MemoryRun;

Outcome run(const std::string& input, std::size_t chunk = static_cast<std::size_t>(-1),
            int read_error = 0, int write_error = 0) {
    return run_in_memory(input, Settings{}, chunk, read_error, write_error);
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(Dialogue, OnePanelRunAsTypedLineByLine) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, static_cast<std::size_t>(-1)}) {
        const Outcome r = run("1\n0\n0\n2\n5\n1\n2\n", chunk);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kPanels + kStation + kStation + kDialogueLead + kOnePanelReport);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Dialogue, AllNumbersOnOneLineGiveTheSameDialogue) {
    EXPECT_EQ(run("1 0 0 2 5 1 2\n").out, run("1\n0\n0\n2\n5\n1\n2\n").out);
    EXPECT_EQ(run("\n\n  1\t0 0\n\n2 5 1 2").out, run("1\n0\n0\n2\n5\n1\n2\n").out);
}

TEST(Dialogue, PanelCountsOutsideOneToNineAreAskedAgain) {
    for (const char* count : {"0", "10", "-2", "12", "4294967297", "-4294967295", "+0"}) {
        SCOPED_TRACE(count);
        const Outcome r = run(std::string(count) + "\n1 0 0 2 5 1 2\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kPanels + kRejected + kPanels + kStation + kStation + kDialogueLead +
                             kOnePanelReport);
    }
}

TEST(Dialogue, NinePanelsAskForTenStations) {
    std::string input = "9\n";
    for (int i = 0; i < 10; ++i) input += std::to_string(i) + " 0 1\n";
    const Outcome r = run(input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kPanels + repeated(kStation, 10) + kDialogueLead +
                         report_text("9.000000", "0.250000", "1.000000", "1.000000"));
}

TEST(Dialogue, FractionalPanelCountLeavesItsFractionAsTheFirstValue) {
    // 2.5: two panels, and .5 is the first span position, taken without a prompt's wait.
    const Outcome fractional = run("2.5 0 2 2 0.5 2 5 1.5 2\n");
    const Outcome whole = run("2\n.5 0 2 2 0.5 2 5 1.5 2\n");
    EXPECT_EQ(fractional.status, 0);
    EXPECT_EQ(fractional.out, whole.out);
    EXPECT_EQ(fractional.out.substr(0, (kPanels + repeated(kStation, 3)).size()),
              kPanels + repeated(kStation, 3));
}

TEST(Dialogue, TypoIsDroppedWithItsLineAndTheSameQuestionAskedAgain) {
    const std::string y = "\nY value: ", le = "X leading edge value: ",
                      te = "X trailing edge value: ";
    const struct {
        const char* name;
        std::string input;
        std::string out;
    } cases[] = {
        {"panel count", "one\n1 0 0 2 5 1 2\n",
         kPanels + kRejected + kPanels + kStation + kStation},
        {"lone sign at the panel count", "- 3\n1 0 0 2 5 1 2\n",
         kPanels + kRejected + kPanels + kStation + kStation},
        {"span position", "1\nabc 7 7\n0 0 2 5 1 2\n",
         kPanels + y + kInvalidValue + y + le + te + kStation},
        {"leading edge", "1\n0 . 9\n0 2 5 1 2\n",
         kPanels + y + le + kInvalidValue + le + te + kStation},
        {"trailing edge", "1\n0 0 inf\n2 5 1 2\n",
         kPanels + y + le + te + kInvalidValue + te + kStation},
        {"NUL byte", std::string("1\n0 0 2 \0 5\n5 1 2\n", 18),
         kPanels + kStation + y + kInvalidValue + y + le + te},
        {"junk glued to a number", "1\n0 0 2x\n5 1 2\n",
         kPanels + kStation + y + kInvalidValue + y + le + te},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out + kDialogueLead + kOnePanelReport);
    }
}

TEST(Dialogue, EndOfInputAtEveryPointEndsWithStatusOneAndNoReport) {
    const std::vector<std::string> answers = {"1", "0", "0", "2", "5", "1", "2"};
    for (std::size_t given = 0; given < answers.size(); ++given) {
        for (const char* tail : {"", "\n", " junk"}) {
            std::string input;
            for (std::size_t i = 0; i < given; ++i) input += answers[i] + "\n";
            input += tail;
            SCOPED_TRACE(input);
            const Outcome r = run(input);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out.find("The area"), std::string::npos);
            ASSERT_FALSE(r.out.empty());
            EXPECT_EQ(r.out.back(), '\n');
            EXPECT_EQ(r.err, "planform: input ended before the wing was complete\n");
        }
    }
}

TEST(Dialogue, FailuresAreReportedWithTheSystemsReason) {
    const Outcome read_failed = run("1 0 0 2 5", static_cast<std::size_t>(-1), EIO);
    EXPECT_EQ(read_failed.status, 1);
    EXPECT_EQ(read_failed.err, "planform: cannot read standard input: Input/output error\n");
    EXPECT_EQ(read_failed.out.find("The area"), std::string::npos);

    const Outcome write_failed = run("1 0 0 2 5 1 2\n", static_cast<std::size_t>(-1), 0, ENOSPC);
    EXPECT_EQ(write_failed.status, 1);
    EXPECT_EQ(write_failed.err,
              "planform: cannot write standard output: No space left on device\n");

    // Output that fails while the dialogue still waits for answers stops it there.
    const Outcome write_failed_early = run("1\n", 1, 0, EPIPE);
    EXPECT_EQ(write_failed_early.status, 1);
    EXPECT_EQ(write_failed_early.err, "planform: cannot write standard output: Broken pipe\n");
}

const std::string kLeftUnread =
    "planform: input after the last station was not read; use -q or a FILE to read wing files\n";

// The dialogue reads one wing; what follows its last value, if more than white space, is
// said to be left, and the dialogue's output and status are what they are without it.
TEST(Dialogue, InputAfterTheLastValueIsSaidToBeLeftUnread) {
    const std::string wing = "1 0 0 2 5 1 2";
    const struct {
        std::string after;
        bool left;
    } cases[] = {
        {"", false},
        {"\n", false},
        {" \t\r\n\n\v\f  \n", false},
        {"\ntail\n1\n0 8 9\n2 8 9\n", true},
        {" 3", true},
        {"\n\n# a comment\n", true},
        {"\nx", true},
        {std::string("\n\0", 2), true},
        {std::string(200'000, ' ') + "1", true},  // past the first buffer
        {std::string(200'000, '\n'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.substr(0, 20));
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, static_cast<std::size_t>(-1)}) {
            if (chunk == 1 && c.after.size() > 1000) continue;
            const Outcome r = run(wing + c.after, chunk);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, kPanels + kStation + kStation + kDialogueLead + kOnePanelReport);
            EXPECT_EQ(r.err, c.left ? kLeftUnread : "");
        }
    }
}

// The real program: a file or a pipe whose rest is there already is told of; a pipe that
// holds nothing yet is not waited on; a terminal, where a person types, is never told.
TEST(Dialogue, InputLeftUnreadThroughAFileAPipeAndATerminal) {
    using Terminal = ChildProcess::Terminal;
    const std::string wing = "1\n0 0 2\n5 1 2\n";
    const std::string rest = "tail\n1\n0 8 9\n2 8.5 9\n";
    const std::string dialogue = kPanels + kStation + kStation + kDialogueLead + kOnePanelReport;
    TempFolder folder;
    const std::string file = folder.put("model.txt", wing + rest);
    const std::string bare = folder.put("wing.txt", wing + "\n\n");

    for (const std::string& path : {file, bare}) {
        SCOPED_TRACE(path);
        ChildProcess child(Terminal::pipes, path.c_str());
        EXPECT_EQ(child.finish(), 0);
        EXPECT_EQ(child.out(), dialogue);
        EXPECT_EQ(child.err(), path == file ? kLeftUnread : "");
    }

    const ProgramRun piped = run_program({}, wing + rest);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, dialogue);
    EXPECT_EQ(piped.err, kLeftUnread);

    // The pipe stays open with nothing in it: the program ends at once, without a word.
    ChildProcess open_pipe(Terminal::pipes);
    open_pipe.send(wing);
    EXPECT_EQ(open_pipe.finish(10), 0);
    EXPECT_EQ(open_pipe.out(), dialogue);
    EXPECT_EQ(open_pipe.err(), "");

    // Typed ahead on one line at a terminal: read as typed, and nothing said of the rest.
    ChildProcess terminal(Terminal::pseudo_terminal);
    ASSERT_TRUE(terminal.wait_for(kPanels));
    terminal.send("1 0 0 2 5 1 2 3 4\n");
    EXPECT_EQ(terminal.finish(), 0);
    EXPECT_NE(terminal.out().find(kOnePanelReport), std::string::npos);
    EXPECT_EQ(terminal.err(), "");
}

// A model's file fed to the dialogue: its wing would be answered as a flying wing, the tail
// left unread. Where a neutral point is asked for, that answer is wrong, not incomplete: the
// run is refused and nothing of it written; without one, the dialogue is as it always was.
TEST(Dialogue, ATailLeftUnreadRefusesTheNeutralPointItWouldFalsify) {
    using Terminal = ChildProcess::Terminal;
    const std::string wing = "# a model\n1\n0 0 2   # root\n5 1 2   # tip\n";
    const std::string rest = "# the tail\n\ntail 0.2\n1\n0 8 9\n2 8.5 9\n";
    const std::string refused =
        "planform: the input holds a tail the dialogue does not read: give the file by name or "
        "use -q\n";
    TempFolder folder;
    const std::string model = folder.put("model.txt", wing + rest);
    const std::string tail = folder.put("tail.txt", "1\n0 8 9\n2 8.5 9\n");
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        bool refused;
    } cases[] = {
        {{"-m", "10"}, wing + rest, true},
        {{"-n"}, wing + rest, true},
        {{"--tail=" + tail}, wing + rest, true},
        {{"-n", "-d", "-b", "30"}, wing + "tail\n", true},
        {{}, wing + rest, false},
        {{"-d", "-b", "30"}, wing + rest, false},
        {{"-n"}, wing + "# no tail\n", false},
        {{"-n"}, wing + "3 tail\n", false},
        {{"-n"}, wing + "tails\n", false},
        {{"-n"}, wing, false},  // the comment after the tip's values is left unread
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.arguments.empty() ? "" : c.arguments[0]) + " | " +
                     c.input.substr(wing.size()));
        const std::string input = folder.put("input.txt", c.input);
        // A file and a pipe whose whole text is there already alike.
        ChildProcess from_file(Terminal::pipes, input.c_str(), nullptr, c.arguments);
        const int file_status = from_file.finish();
        const ProgramRun piped = run_program(c.arguments, c.input);
        for (const ProgramRun& r :
             {ProgramRun{file_status, from_file.out(), from_file.err()}, piped}) {
            if (c.refused) {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(r.err, refused);
                continue;
            }
            EXPECT_EQ(r.status, 0);
            EXPECT_NE(r.out.find(kOnePanelReport.substr(0, kOnePanelReport.size() - 1)),
                      std::string::npos)
                << r.out;
            EXPECT_EQ(r.err, kLeftUnread);
        }
    }
    // A program that answers each prompt through pipes still has each before its answer, and
    // a tail sent once the report is out is the next input's, not this wing's.
    ChildProcess child(Terminal::pipes, nullptr, nullptr, {"-n"});
    const std::pair<const char*, const char*> steps[] = {
        {"Enter number of wing panels: ", "1"}, {"Y value: ", "0"}, {"X leading edge value: ", "0"},
        {"X trailing edge value: ", "2"},       {"Y value: ", "5"}, {"X leading edge value: ", "1"},
        {"X trailing edge value: ", "2"}};
    for (const auto& [prompt, answer] : steps) {
        ASSERT_TRUE(child.wait_for(prompt)) << prompt;
        child.send(std::string(answer) + "\n");
    }
    ASSERT_TRUE(child.wait_for("% of the mean aerodynamic chord\n"));
    child.send(rest);
    child.close_input();
    EXPECT_EQ(child.finish(), 0);
    EXPECT_EQ(child.err(), "");
}

// A value typed with a decimal comma is read as the dialogue has always read it, the number
// before the comma, and the comma refused at the next prompt, as a blank before it would make
// it; said on standard error as it happens, only where a decimal comma is what was typed.
TEST(Dialogue, ADecimalCommaIsToldAndReadAsBefore) {
    const struct {
        const char* typed;  // the first station's trailing edge, or more
        const char* hint;   // what standard error says of it
    } cases[] = {
        {"2,5", "planform: 2,5 was read as 2: use a point for decimals (2.5)\n"},
        {"-0,25", "planform: -0,25 was read as -0: use a point for decimals (-0.25)\n"},
        {"+3,125 7", "planform: +3,125 was read as +3: use a point for decimals (+3.125)\n"},
        {"2,5,75", "planform: 2,5 was read as 2: use a point for decimals (2.5)\n"},
        {"2,", ""},
        {"2.5,75", ""},
        {"2,x", ""},
        {"1e2,5", ""},
        {"2;5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = c.typed;
        std::string apart = typed;  // the same reading with a blank before the first comma
        if (const std::size_t comma = apart.find_first_of(",;"); comma != std::string::npos) {
            apart.insert(comma, " ");
        }
        const ProgramRun r = run_program({}, "1\n0 0 " + typed + "\n0 0 2\n5 1 2\n");
        const ProgramRun without = run_program({}, "1\n0 0 " + apart + "\n0 0 2\n5 1 2\n");
        EXPECT_EQ(r.status, without.status);
        EXPECT_EQ(r.out, without.out);
        EXPECT_NE(r.out.find("Invalid value. Enter a number."), std::string::npos);
        EXPECT_EQ(r.err, c.hint + without.err);
    }
    // The panel count takes no decimals: "2,5" there is two panels, and nothing to hint at.
    const ProgramRun count = run_program({}, "2,5\n0 0 2\n5 1 2\n6 1 2\n");
    EXPECT_EQ(count.status, 0);
    EXPECT_EQ(count.err, "");
}

// What looks typed wrong is told of the dialogue's wing as of the same wing in a file, after
// the report and without a line to name; the report and the status as without the warnings.
TEST(Dialogue, TheWingFilesWarningsAfterTheReport) {
    const struct {
        const char* stations;  // one a line, as a wing file has them
        std::vector<std::string> options;
    } cases[] = {
        {"1\n1 0 0\n2 5 1\n", {}},           {"2\n0 0 2\n5 1 2\n3 1 2\n", {}},
        {"1\n0 0 2\n0 1 2\n", {"-d"}},       {"1\n0 0 1e30\n1e30 0 1e30\n", {}},
        {"1\n0 0 2\n5 1 2\n", {"-b", "30"}}, {"1\n0 2 0\n5 2 1\n", {"-n", "-b", "30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        const ProgramRun file = run_program(
            [&] {
                std::vector<std::string> quiet = c.options;
                quiet.push_back("-q");
                return quiet;
            }(),
            c.stations);
        std::string expected;  // the file's warnings, each without its line
        for (std::size_t at = 0; at < file.err.size();) {
            const std::size_t end = file.err.find('\n', at) + 1;
            std::string line = file.err.substr(at, end - at);
            const std::size_t named = line.find("line ");
            if (named != std::string::npos) line.erase(named, line.find(": ", named) + 2 - named);
            expected += line;
            at = end;
        }
        const ProgramRun dialogue = run_program(c.options, c.stations);
        std::vector<std::string> quiet_options = c.options;
        quiet_options.push_back("-w");
        const ProgramRun without = run_program(quiet_options, c.stations);
        EXPECT_EQ(dialogue.status, 0);
        EXPECT_EQ(dialogue.err, expected);
        EXPECT_EQ(expected.empty(), c.stations == std::string("1\n0 0 2\n5 1 2\n"));
        EXPECT_EQ(dialogue.out, without.out);
        EXPECT_EQ(without.status, 0);
    }
    const ProgramRun plain = run_program({}, "1 0 0 2 5 1 2\n");
    EXPECT_EQ(plain.err, "");
}

TEST(Dialogue, AMillionRejectedCountsNeverLoopOnTheSameText) {
    const Outcome r = run(repeated("0\n", 1'000'000) + "1 0 0 2 5 1 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(),
              (kPanels + kRejected).size() * 1'000'000 +
                  (kPanels + kStation + kStation + kDialogueLead + kOnePanelReport).size());
}

}  // namespace
