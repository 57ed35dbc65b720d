// Quiet mode, for scripts: the report alone, and the first answer nobody could correct ends
// the run with a message that names its line, what was wanted and what stood there.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "../frontend/planform.hpp"
#include "child_process.hpp"
#include "memory_console.hpp"

namespace {

const std::string kReport =
    "The area of the wing is: 7.500000\n"
    "The mean aerodynamic center is: 0.833333\n"
    "The mean aerodynamic chord is: 1.555556\n"
    "The mean chord is: 1.500000\n";
const std::string kEnded = "planform: input ended before the wing was complete\n";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run_quiet(const std::string& input, std::size_t chunk = static_cast<std::size_t>(-1),
                  int write_error = 0) {
    MemoryConsole console(input, chunk);
    console.output.fail_with = write_error;
    MemoryOutput errors;
    Settings settings;
    settings.quiet = true;
    const int status = run_planform(*console, ByteSink{write_memory, -1, &errors}, settings);
    return {status, console.output.text, errors.text};
}

const std::size_t kChunks[] = {1, 3, static_cast<std::size_t>(-1)};

TEST(Quiet, AGoodFileGivesTheFourLinesAlone) {
    for (const std::string input :
         {"1\n0 0 2\n5 1 2\n", "1 0 0 2 5 1 2", "\r\n1\r\n0\t0 2\r\n5 1 2\r\n\r\n",
          "  1\n\n\n0\n0\n2\n5\n1\n2\n   \n"}) {
        for (std::size_t chunk : kChunks) {
            SCOPED_TRACE(input);
            const Outcome r = run_quiet(input, chunk);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, kReport);
            EXPECT_EQ(r.err, "");
        }
    }
    // The grammar is the dialogue's: 2.5 is two panels and .5 the first Y.
    EXPECT_EQ(run_quiet("2.5 0 2 1 0 2 2 0 2").status, 0);
}

TEST(Quiet, TheFirstRejectedAnswerEndsTheRunWithItsLineAndText) {
    const std::string long_word(10000, 'a');
    const std::string exactly_32(32, 'b');
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"0\n0 0 2\n5 1 2\n", "line 1: the number of panels must be 1 to 9, not 0"},
        {"\n\n10 0 0 2", "line 3: the number of panels must be 1 to 9, not 10"},
        {"-2", "line 1: the number of panels must be 1 to 9, not -2"},
        {"4294967297", "line 1: the number of panels must be 1 to 9, not 4294967297"},
        {"two\n0 0 2\n", "line 1: the number of panels must be 1 to 9, not two"},
        {"12abc 0", "line 1: the number of panels must be 1 to 9, not 12abc"},
        {"1\nabc", "line 2: not a number for the Y of station 1: abc"},
        {"1\n0 x 2", "line 2: not a number for the X leading edge of station 1: x"},
        {"1 0 0 - 5 1 2", "line 1: not a number for the X trailing edge of station 1: -"},
        // 1.5.5 is 1.5 and .5, so the 2 after it is one value too many.
        {"1\n0 0 2\n5 1.5.5 2\n", "line 3: more input after the last station: 2"},
        {"1\n0 0 2\n\n\n  5 inf 2",
         "line 5: not a number for the X leading edge of station 2: inf"},
        {"9\n0 0 1\n1 0 1\n2 0 1\n3 0 1\n4 0 1\n5 0 1\n6 0 1\n7 0 1\n8 0 1\n9 0 e\n",
         "line 11: not a number for the X trailing edge of station 10: e"},
        {std::string("1\n0 0 \0\0x\n", 10),
         "line 2: not a number for the X trailing edge of station 1: \\x00\\x00x"},
        {"1\n\xc3\xa9t\xe9\x7f",
         "line 2: not a number for the Y of station 1: \\xc3\\xa9t\\xe9\\x7f"},
        {"1\n" + long_word + "\n0 0 2",
         "line 2: not a number for the Y of station 1: " + std::string(32, 'a') + "..."},
        {"1\n" + exactly_32 + " 0 2", "line 2: not a number for the Y of station 1: " + exactly_32},
        {"1\n" + exactly_32 + "c",
         "line 2: not a number for the Y of station 1: " + exactly_32 + "..."},
        {"1\r\n0 0 2\r\n5 1 x\r\n", "line 3: not a number for the X trailing edge of station 2: x"},
        // Nothing but white space may follow the last value.
        {"1 0 0 2 5 1 2 1", "line 1: more input after the last station: 1"},
        {"1\n0 0 2\n5 1 2\n\n1\n0 0 2\n5 1 2\n", "line 5: more input after the last station: 1"},
        {"1\n0 0 2\n5 1 2abc\n", "line 3: more input after the last station: abc"},
        {"1\n0 0 2\n5 1 2\n# a comment\n", "line 4: more input after the last station: #"},
        {"1\n0 0 2\n5 1 2\n" + std::string(200000, '\n') + "x",
         "line 200004: more input after the last station: x"},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : kChunks) {
            SCOPED_TRACE(c.input.substr(0, 40) + " in chunks of " + std::to_string(chunk));
            const Outcome r = run_quiet(c.input, chunk);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "planform: " + c.message + "\n");
        }
    }
}

TEST(Quiet, EndOfInputAtEveryPointLeavesStandardOutputEmpty) {
    const std::vector<std::string> answers = {"1", "0", "0", "2", "5", "1", "2"};
    std::string input;
    for (const auto& answer : answers) {
        for (const std::string& cut : {input, input + "  \n"}) {
            SCOPED_TRACE(cut);
            const Outcome r = run_quiet(cut);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, kEnded);
        }
        input += answer + "\n";
    }
}

TEST(Quiet, AFailedWriteIsStillReported) {
    const Outcome r = run_quiet("1 0 0 2 5 1 2\n", static_cast<std::size_t>(-1), ENOSPC);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "planform: cannot write standard output: No space left on device\n");
}

TEST(Quiet, ThroughTheRealProgram) {
    ChildProcess good(ChildProcess::Terminal::pipes, nullptr, nullptr, {"-q"});
    good.send("1\r\n0 0 2\r\n5 1 2\r\n");
    good.close_input();
    EXPECT_EQ(good.finish(), 0);
    EXPECT_EQ(good.out(), kReport);
    EXPECT_EQ(good.err(), "");

    ChildProcess typo(ChildProcess::Terminal::pipes, nullptr, nullptr, {"-q"});
    typo.send("1\n0 0 2\n5 one 2\n");
    typo.close_input();
    EXPECT_EQ(typo.finish(), 1);
    EXPECT_EQ(typo.out(), "");
    EXPECT_EQ(typo.err(),
              "planform: line 3: not a number for the X leading edge of station 2: one\n");
}

}  // namespace
