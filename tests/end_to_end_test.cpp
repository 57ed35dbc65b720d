// The real program, through pipes and through a pseudo-terminal, as users and scripts run it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/reference_wing.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

using Terminal = ChildProcess::Terminal;

const std::string kPanels = "Enter number of wing panels: ";
const std::string kY = "\nY value: ";
const std::string kLe = "X leading edge value: ";
const std::string kTe = "X trailing edge value: ";

using Result = ProgramRun;

Result pipe_through(const std::string& input) {
    return run_program({}, input);
}

std::string report(const char* area, const char* center, const char* aero, const char* mean) {
    return kDialogueLead + report_text(area, center, aero, mean);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

TEST(EndToEnd, ReferenceWingsThroughAPipe) {
    const struct {
        const char* input;
        std::string report;
        // What looks typed wrong, after the report, as the same wing in a file is warned of.
        std::string warnings = "";
    } wings[] = {
        {"1 0 0 2 5 1 2", report("7.500000", "0.833333", "1.555556", "1.500000")},
        {"2 0 0 2 2 0.5 2 5 1.5 2", report("6.500000", "0.913462", "1.448718", "1.300000")},
        {"2 0 0 4 2 1 3.5 4 2 3", report("10.000000", "1.500000", "2.800000", "2.500000")},
        {"1 0 0 1234.5678 1 0 1234.5678",
         report("1234.567749", "308.641937", "1234.567749", "1234.567749")},
        {"3 0 0 3 1 0.5 2.5 3 1.5 2.5 4 2.5 3",
         report("6.250000", "1.243333", "1.853333", "1.562500")},
        {"9 0 0 3 1 0.1 2.9 2 0.2 2.8 3 0.3 2.7 4 0.4 2.6 5 0.5 2.5 6 0.6 2.4 7 0.7 2.3 8 0.8 "
         "2.2 9 0.9 2.1",
         report("18.900000", "0.942857", "2.228571", "2.100000")},
        {"1 0 0 2 5 0 1", report("7.500000", "0.388889", "1.555556", "1.500000")},
        {"1 5 0 2 0 1 2", report("-7.500000", "0.833333", "1.555556", "1.500000")},
        {"1 0 0 1 0.0078125 0 1", report("0.007813", "0.250000", "1.000000", "1.000000")},
        {"1 2 0 1 2 0 1", report("0.000000", "nan", "nan", "nan"),
         "planform: warning: the wing has no span: every station is at Y 2\n"},
        // Built with a fused multiply-add, the center would print -936.507385.
        {"1 0 382740384 1.14821837e+09 1 0 2867.05493",
         report("382740416.000000", "-936.507324", "510318720.000000", "382740416.000000")},
        {"1 0 1 1 3 1 1", report("0.000000", "nan", "nan", "0.000000")},
        {"2 0 0 9 9 9 9 12 9 9", report("40.500000", "4.500000", "6.000000", "3.375000")},
        {"2 0 0 2 1 0 2 2 1 -1", report("2.000000", "0.500000", "2.666667", "1.000000"),
         "planform: warning: station 3: the trailing edge is ahead of the leading edge\n"},
        {"3 0 0 2 3 1 1 5 1 1 6 2 3", report("3.500000", "0.833333", "1.238095", "0.583333")},
        {"1 1000 600 800 0 0 400",
         report("-300000.000000", "-255.555557", "311.111115", "300.000000")},
    };
    for (const auto& wing : wings) {
        SCOPED_TRACE(wing.input);
        const Result r = pipe_through(std::string(wing.input) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(ends_with(r.out, wing.report)) << r.out;
        EXPECT_EQ(r.err, wing.warnings);
    }
}

TEST(EndToEnd, PanelCountsAtTheirPrompt) {
    const std::string rejected = "\nInvalid number of panels. (0 to 10)\n";
    for (const char* count : {"0", "10", "-2", "12", "4294967297"}) {
        SCOPED_TRACE(count);
        const Result r = pipe_through(std::string(count) + "\n1 0 0 2 5 1 2\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.substr(0, (kPanels + rejected + kPanels + kY).size()),
                  kPanels + rejected + kPanels + kY);
    }
    std::string nine = "9\n";
    for (int i = 0; i < 10; ++i) nine += std::to_string(i) + " 0 1\n";
    const Result r = pipe_through(nine);
    EXPECT_EQ(r.status, 0);
    std::size_t asked = 0;
    for (std::size_t at = r.out.find(kY); at != std::string::npos; at = r.out.find(kY, at + 1)) {
        ++asked;
    }
    EXPECT_EQ(asked, 10u);
}

// The dialogue as a person has it: each prompt shows, the program waits, the answer goes in.
// On a terminal the answers are echoed before the next prompt; through pipes they are not.
void answer_one_panel_run(Terminal terminal) {
    ChildProcess child(terminal);
    const std::vector<std::pair<std::string, std::string>> steps = {
        {kPanels, "1"}, {kY, "0"}, {kLe, "0"}, {kTe, "2"}, {kY, "5"}, {kLe, "1"}, {kTe, "2"}};
    for (const auto& [prompt, answer] : steps) {
        ASSERT_TRUE(child.wait_for(prompt)) << "prompt not shown: " << prompt << child.out();
        EXPECT_FALSE(child.says_more_within(0.05)) << "did not wait at " << prompt;
        child.send(answer + "\n");
    }
    EXPECT_EQ(child.finish(), 0);
    EXPECT_TRUE(ends_with(child.out(), report("7.500000", "0.833333", "1.555556", "1.500000")));
}

TEST(EndToEnd, PromptsShowBeforeEachWaitOnATerminal) {
    answer_one_panel_run(Terminal::pseudo_terminal);
}

TEST(EndToEnd, PromptsShowBeforeEachWaitThroughPipes) {
    answer_one_panel_run(Terminal::pipes);
}

TEST(EndToEnd, TypoAtATerminalIsAskedAgain) {
    ChildProcess child(Terminal::pseudo_terminal);
    ASSERT_TRUE(child.wait_for(kPanels));
    child.send("two\n");
    ASSERT_TRUE(child.wait_for("two\n\nInvalid number of panels. (0 to 10)\n" + kPanels));
    child.send("1 0 zero\n");
    ASSERT_TRUE(child.wait_for("\nInvalid value. Enter a number.\n" + kLe));
    child.send("0 2\n5 1 2\n");
    EXPECT_EQ(child.finish(), 0);
    EXPECT_TRUE(ends_with(child.out(), report("7.500000", "0.833333", "1.555556", "1.500000")));
}

TEST(EndToEnd, CtrlDAtATerminalEndsWithStatusOne) {
    ChildProcess child(Terminal::pseudo_terminal);
    ASSERT_TRUE(child.wait_for(kPanels));
    child.send("1 0 0\n");
    ASSERT_TRUE(child.wait_for(kTe));
    child.send("\x04");
    EXPECT_EQ(child.finish(), 1);
    EXPECT_EQ(child.err(), "planform: input ended before the wing was complete\n");
    EXPECT_EQ(child.out().find("The area"), std::string::npos);
}

TEST(EndToEnd, EndOfInputAtEveryPointNeverHangs) {
    const std::vector<std::string> answers = {"1", "0", "0", "2", "5", "1", "2"};
    std::string input;
    for (std::size_t given = 0; given < answers.size(); ++given) {
        SCOPED_TRACE(input);
        const Result r = pipe_through(input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.find("The area"), std::string::npos);
        EXPECT_TRUE(ends_with(r.out, "\n"));
        EXPECT_EQ(r.err, "planform: input ended before the wing was complete\n");
        input += answers[given] + "\n";
    }
}

TEST(EndToEnd, FailingWriteIsReportedWithStatusOne) {
    ChildProcess full(Terminal::pipes, nullptr, "/dev/full");
    full.send("1 0 0 2 5 1 2\n");
    full.close_input();
    EXPECT_EQ(full.finish(), 1);
    EXPECT_EQ(full.err(), "planform: cannot write standard output: No space left on device\n");
}

// A reader that goes away chose to stop: the program ends quietly, by the signal, even where
// the parent left SIGPIPE ignored (as this helper does).
TEST(EndToEnd, ClosedPipeEndsQuietlyBySigpipe) {
    ChildProcess child(Terminal::pipes);
    ASSERT_TRUE(child.wait_for(kPanels));
    // The reader goes away; the next prompt the program writes has nowhere to go.
    child.close_output();
    child.send("1\n");
    EXPECT_EQ(child.finish(), 128 + SIGPIPE);
    EXPECT_EQ(child.err(), "");
}

struct PipelineEnd {
    int wait_status;
    std::string first_line;
    std::string errors;
};

// `program arguments... | head -1`, with the test as head: the first line read, then the
// pipe closed, with SIGPIPE at its default or ignored in the child as a parent may leave it.
PipelineEnd first_line_of(const char* program, const std::vector<std::string>& arguments,
                          bool sigpipe_ignored) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd = 3; fd < 256; ++fd) ::close(fd);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        _exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    PipelineEnd end{0, "", ""};
    for (char byte;
         end.first_line.find('\n') == std::string::npos && ::read(out[0], &byte, 1) == 1;)
        end.first_line += byte;
    ::close(out[0]);
    char buffer[512];
    for (ssize_t got; (got = ::read(err[0], buffer, sizeof buffer)) > 0;)
        end.errors.append(buffer, static_cast<std::size_t>(got));
    ::close(err[0]);
    ::waitpid(pid, &end.wait_status, 0);
    return end;
}

// Far more than a pipe holds, so that the writer meets the closed pipe, whatever it buffers.
TEST(EndToEnd, HeadOfAPipelineEndsItAsItEndsCat) {
    TempFolder folder;
    std::string wings;
    for (int i = 0; i < 20000; ++i) wings += kReferenceWing;
    const std::string path = folder.put("wings.txt", wings);
    const PipelineEnd cat = first_line_of("/bin/cat", {path}, false);
    ASSERT_TRUE(WIFSIGNALED(cat.wait_status));
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored by the parent" : "SIGPIPE at its default");
        for (const auto& arguments : std::vector<std::vector<std::string>>{
                 {"-q", path}, {"--csv", path}, {"--json", "-d", path}}) {
            SCOPED_TRACE(arguments.front());
            const PipelineEnd ours = first_line_of(PLANFORM_BINARY, arguments, ignored);
            EXPECT_FALSE(ours.first_line.empty());
            EXPECT_EQ(ours.wait_status, cat.wait_status);
            EXPECT_EQ(ours.errors, "");
        }
    }
}

TEST(EndToEnd, UnreadableInputIsReportedWithStatusOne) {
    ChildProcess child(Terminal::pipes, "/");
    EXPECT_EQ(child.finish(), 1);
    EXPECT_EQ(child.err(), "planform: cannot read standard input: Is a directory\n");
    EXPECT_EQ(child.out(), "Enter number of wing panels: ");
}

}  // namespace
