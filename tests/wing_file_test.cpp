// Wing files, in quiet mode and by name: one station per line, comments, any line end, many
// wings per file and many files per run, and every typo caught on its own line with the
// field it stands in.

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/memory_console.hpp"
#include "tests/support/reference_wing.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

const std::string kReport = kOnePanelReport;

using Outcome = MemoryRun;

Outcome run_quiet(const std::string& input, std::size_t chunk = static_cast<std::size_t>(-1),
                  OutputFormat format = OutputFormat::text, int write_error = 0) {
    Settings settings;
    settings.quiet = true;
    settings.format = format;
    return run_in_memory(input, settings, chunk, 0, write_error);
}

// Every read a byte, a few bytes, or all at once: words and line ends across every boundary.
const std::size_t kChunks[] = {1, 3, static_cast<std::size_t>(-1)};

TEST(WingFile, EveryWayOfWritingTheSameWing) {
    for (const std::string input : {
             "1\n0 0 2\n5 1 2\n",
             "1\n0 0 2\n5 1 2",          // no line end at the end
             "1\r\n0 0 2\r\n5 1 2\r\n",  // CRLF
             "1\r0 0 2\r5 1 2\r",        // CR alone
             "\xef\xbb\xbf"
             "1\n0 0 2\n5 1 2\n",  // a byte-order mark
             "# a wing\n\n  1  # panels\n0\t0   2#root\n\n# tip:\n5 1 2 # tip\n\n",
             "\t1\t\n  0 0 2  \n 5 +1 2.0\n", "1\n0 0 2\n5 1e0 20e-1\n",
             "1\n0 0 2\n5 1 2\n# the end\n#",
             "1#c\n0 0 2#c\n5 1 2#",  // a comment ends a word
         }) {
        for (std::size_t chunk : kChunks) {
            SCOPED_TRACE(input + " in chunks of " + std::to_string(chunk));
            const Outcome r = run_quiet(input, chunk);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, kReport);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(WingFile, EveryBadLineIsNamedWithItsLineAndField) {
    const std::string long_word(10000, 'a');
    const std::string exactly_32(32, 'b');
    const struct {
        std::string input;
        std::string message;
        unsigned long long wings_before = 0;  // reported before the line refused
    } cases[] = {
        // The commonest typos, each on its own line and in its own field.
        {"1\n0 0 2\n600 100-350 0\n",
         "line 3: not a number for the X leading edge of station 2: 100-350"},
        {"1\n0 0 2\n600 1OO 350\n",
         "line 3: not a number for the X leading edge of station 2: 1OO"},
        {"1\n0 0 2 3\n5 1 2\n", "line 2: more than the 3 values of station 1: 3"},
        {"1\n0 0\n5 1 2\n", "line 2: station 1 has only 2 of its 3 values"},
        {"3.0\n0 0 1\n", "line 1: the number of panels must be 1 to 99, not 3.0"},
        {"1\n0 0 2\n1000 250 1e39\n",
         "line 3: the X trailing edge of station 2 is too large: 1e39 (the largest value is about "
         "3.4e38)"},
        // The stream of numbers a dialogue would take is one line too many here.
        {"1 0 0 2 5 1 2",
         "line 1: the panel-count line holds more than the number of panels: 0 (in a wing file "
         "the panel count stands alone on its line, then each station on a line of its own)"},
        // Words people bring from other programs: a decimal comma, commas or semicolons
        // between values, a file saved as UTF-16 (either byte order), a station first.
        {"1\n0 2,5 2\n",
         "line 2: not a number for the X leading edge of station 1: 2,5 (use a "
         "point for decimals: 2.5)"},
        {"1\n0 0 2\n-1,25e1 1 2\n",
         "line 3: not a number for the Y of station 2: -1,25e1 (use a "
         "point for decimals: -1.25e1)"},
        {"1\n0,0,2\n",
         "line 2: not a number for the Y of station 1: 0,0,2 (values are separated "
         "by blanks, not commas or semicolons)"},
        {"1\n0;0;2\n",
         "line 2: not a number for the Y of station 1: 0;0;2 (values are separated "
         "by blanks, not commas or semicolons)"},
        // A non-breaking space pasted from a web page, plain or narrow, between two values.
        {"1\n0\xc2\xa0"
         "0 2\n5 1 2\n",
         "line 2: not a number for the Y of station 1: 0\\xc2\\xa00 (a non-breaking space, as "
         "text copied from a web page holds: separate the values by plain blanks)"},
        {"1\n0 0\xe2\x80\xaf"
         "2\n5 1 2\n",
         "line 2: not a number for the X leading edge of station 1: 0\\xe2\\x80\\xaf2 (a "
         "non-breaking space, as text copied from a web page holds: separate the values by "
         "plain blanks)"},
        {"1\n0 0 2;\n",
         "line 2: not a number for the X trailing edge of station 1: 2; (values "
         "are separated by blanks, not commas or semicolons)"},
        {"0,0,2\n5,1,2\n",
         "line 1: the number of panels must be 1 to 99, not 0,0,2 (values are "
         "separated by blanks, not commas or semicolons)"},
        {"1,5\n", "line 1: the number of panels must be 1 to 99, not 1,5"},
        {"1\n0 a,b 2\n", "line 2: not a number for the X leading edge of station 1: a,b"},
        {std::string("\xff\xfe"
                     "1\0\n\0",
                     6),
         "line 1: the file is UTF-16: save it as UTF-8 or plain text, then open it again"},
        {std::string("\xfe\xff\0"
                     "1\0\n",
                     6),
         "line 1: the file is UTF-16: save it as UTF-8 or plain text, then open it again"},
        {"0 0 2\n5 1 2\n",
         "line 1: the first line of a wing must hold the number of panels (1 to "
         "99) alone, not a station's values"},
        {"# a study\n\n-5\t1 2\n",
         "line 3: the first line of a wing must hold the number of "
         "panels (1 to 99) alone, not a station's values"},
        // The panel count.
        {"0\n0 0 2\n5 1 2\n", "line 1: the number of panels must be 1 to 99, not 0"},
        {"\n\n100\n", "line 3: the number of panels must be 1 to 99, not 100"},
        {"-2\n", "line 1: the number of panels must be 1 to 99, not -2"},
        {"4294967297\n", "line 1: the number of panels must be 1 to 99, not 4294967297"},
        {"two\n", "line 1: the number of panels must be 1 to 99, not two"},
        // A tail line with its height against the word, shown as far as a word is.
        {"tail60\n",
         "line 1: a tail line is the word tail, then its height after a blank, not tail60"},
        {"tail" + std::string(40, '0') + "\n",
         "line 1: a tail line is the word tail, then its height after a blank, not tail" +
             std::string(28, '0') + "..."},
        {"12abc\n", "line 1: the number of panels must be 1 to 99, not 12abc"},
        {"12abc 0\n",
         "line 1: the first line of a wing must hold the number of panels (1 to 99) "
         "alone, not a station's values"},
        {"# c\r\n1 panel\r\n",
         "line 2: the panel-count line holds more than the number of panels: panel"},
        // Each field of a station.
        {"1\nabc 0 2\n", "line 2: not a number for the Y of station 1: abc"},
        {"1\n0 x 2\n", "line 2: not a number for the X leading edge of station 1: x"},
        {"1\n0 0 -\n", "line 2: not a number for the X trailing edge of station 1: -"},
        {"1\n0 0 2e\n", "line 2: not a number for the X trailing edge of station 1: 2e"},
        {"1\n0 0 2\n5 1.5.5 2\n",
         "line 3: not a number for the X leading edge of station 2: 1.5.5"},
        {"1\n0 0 2\n\n\n  5 inf 2",
         "line 5: not a number for the X leading edge of station 2: inf"},
        {"1\n-1e39 0 2\n",
         "line 2: the Y of station 1 is too large: -1e39 (the smallest value is about -3.4e38)"},
        {"1\n0 3.5e38 2\n",
         "line 2: the X leading edge of station 1 is too large: 3.5e38 (the largest value is "
         "about 3.4e38)"},
        {"1\n0 0 2\n5 1\n", "line 3: station 2 has only 2 of its 3 values"},
        {"1\n0 0 2\n5 # 1 2\n", "line 3: station 2 has only 1 of its 3 values"},
        {"1\n0 0 2\r5 1 2 7\r", "line 3: more than the 3 values of station 2: 7"},
        {"9\n0 0 1\n1 0 1\n2 0 1\n3 0 1\n4 0 1\n5 0 1\n6 0 1\n7 0 1\n8 0 1\n9 0 e\n",
         "line 11: not a number for the X trailing edge of station 10: e"},
        // A panel count one too large, one too small, and a file that stops short.
        {"2\n0 0 2\n5 1 2\n", "line 3: the file ended inside a wing: station 3 of 3 is missing"},
        {"1\n0 0 2\n5 1 2\n7 1 2\n",
         "line 4: the panel-count line holds more than the number of panels: 1 (in a wing file "
         "the panel count stands alone on its line, then each station on a line of its own)",
         1},
        {"1\n0 0 2", "line 2: the file ended inside a wing: station 2 of 2 is missing"},
        {"1\n# only this\n\n", "line 3: the file ended inside a wing: station 1 of 2 is missing"},
        {"", "the file is empty: it holds no wing"},
        {"\n", "line 1: the file holds no wing"},
        {"# nothing", "line 1: the file holds no wing"},
        {"\xef\xbb\xbf", "line 1: the file holds no wing"},
        {"\n# nothing\n  \n", "line 3: the file holds no wing"},
        // What the message shows of the text.
        {std::string("\0\0\0\0", 4),
         "line 1: the number of panels must be 1 to 99, not \\x00\\x00\\x00\\x00"},
        {std::string("1\n0 0 \0\0x\n", 10),
         "line 2: not a number for the X trailing edge of station 1: \\x00\\x00x"},
        {"1\n\xc3\xa9t\xe9\x7f 0 0\n",
         "line 2: not a number for the Y of station 1: \\xc3\\xa9t\\xe9\\x7f"},
        {"1\n" + long_word + " 0 2\n",
         "line 2: not a number for the Y of station 1: " + std::string(32, 'a') + "..."},
        {"1\n" + exactly_32 + " 0 2", "line 2: not a number for the Y of station 1: " + exactly_32},
        {"1\n" + exactly_32 + "c",
         "line 2: not a number for the Y of station 1: " + exactly_32 + "..."},
        {"1\n0 0 2\n5 1 2\n" + std::string(200000, '\n') + "x",
         "line 200004: the number of panels must be 1 to 99, not x", 1},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : kChunks) {
            SCOPED_TRACE(c.input.substr(0, 40) + " in chunks of " + std::to_string(chunk));
            const Outcome r = run_quiet(c.input, chunk);
            EXPECT_EQ(r.status, 1);
            // A file that ended, or holds no wing at all, has nothing left unread; every other
            // refusal says how much of its file was read.
            const bool at_end = c.message.find("the file ended") != std::string::npos ||
                                c.message.find("holds no wing") != std::string::npos ||
                                c.message.find("UTF-16") != std::string::npos;
            EXPECT_EQ(r.err,
                      "planform: " + c.message + "\n" +
                          (at_end ? "" : "planform: " + rest_not_read(c.wings_before) + "\n"));
        }
    }
}

// What a newcomer pastes, through the real program: the dialogue's one line with -q, where it
// is read as a wing file, and numbers copied from a web page, a non-breaking space between
// two; each refusal says how to mend the file.
TEST(WingFile, ThePastedLinesSayHowToMendThem) {
    const struct {
        std::string input, message;
    } cases[] = {
        {"1 0 0 2 5 1 2\n",
         "line 1: the panel-count line holds more than the number of panels: 0 (in a wing file "
         "the panel count stands alone on its line, then each station on a line of its own)"},
        {"1\n0 0 2\n5\xc2\xa0"
         "1 2\n",
         "line 3: not a number for the Y of station 2: 5\\xc2\\xa01 (a non-breaking space, as "
         "text copied from a web page holds: separate the values by plain blanks)"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_program({"-q"}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "planform: " + c.message + "\nplanform: " + rest_not_read(0) + "\n");
    }
    // The same line is the dialogue's, without -q.
    const ProgramRun dialogue = run_program({}, "1 0 0 2 5 1 2\n");
    EXPECT_EQ(dialogue.status, 0);
    EXPECT_EQ(dialogue.err, "");
}

TEST(WingFile, TinyValuesAreKeptAsTheDialogueKeepsThem) {
    // 1e-50 rounds to zero and 1e-40 to a subnormal: both are values, not mistakes.
    const Outcome r = run_quiet("1\n0 1e-50 2\n5 1 2.00000000000000000000000001e0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kReport);
    EXPECT_EQ(run_quiet("1\n0 0 1e-40\n1 0 1e-40\n").status, 0);
}

TEST(WingFile, SeveralWingsAreEachHeadedAndTheBadOneEndsItsFile) {
    const std::string two = "1\n0 0 2\n5 1 2\n\n# the second\n2\n0 0 2\n2 0.5 2\n5 1.5 2\n";
    const std::string second = report_text("6.500000", "0.913462", "1.448718", "1.300000");
    for (std::size_t chunk : kChunks) {
        const Outcome r = run_quiet(two, chunk);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "-, wing 1:\n" + kReport + "\n-, wing 2:\n" + second + "\n");
        EXPECT_EQ(r.err, "");
    }
    // The wings before a bad line are reported; nothing of the wing that holds it.
    const Outcome bad = run_quiet(two + "1\n0 0 2\n5 x 2\n1\n0 0 2\n5 1 2\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "-, wing 1:\n" + kReport + "\n-, wing 2:\n" + second + "\n");
    EXPECT_EQ(bad.err,
              "planform: line 12: not a number for the X leading edge of station 2 of wing 3: x\n"
              "planform: " +
                  rest_not_read(2) + "\n");
    const Outcome short_wing = run_quiet(two + "2\n0 0 2\n5 1 2\n");
    EXPECT_EQ(
        short_wing.err,
        "planform: line 12: the file ended inside a wing: station 3 of 3 of wing 3 is missing\n");
    const Outcome csv = run_quiet(two, static_cast<std::size_t>(-1), OutputFormat::csv);
    EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1),
              "-,1,1,7.5,0.8333333,1.5555556,1.5,5,15,10,6.6666665,0.5,2.2222223,0.44444442,"
              "11.309933,8.530766,5.710593,0\n"
              "-,2,2,6.5,0.9134615,1.448718,1.3,5,13,10,7.6923075,0.25,2.0128205,0.55128205,"
              "16.699244,12.680384,8.530766,0\n");
}

TEST(WingFile, EveryWingOfAFileHasTheBitsItHasAlone) {
    std::mt19937 random(14);
    std::uniform_int_distribution<int> panels(1, 9), digits(1, 8);
    std::uniform_real_distribution<double> value(-100, 100);
    std::string file;
    std::vector<std::string> alone;
    for (int wing = 0; wing < 200; ++wing) {
        const int n = panels(random);
        std::string text = (wing % 3 == 0 ? "# wing " + std::to_string(wing + 1) + "\n" : "") +
                           std::to_string(n) + "\r\n";
        for (int i = 0; i <= n; ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "%.*g\t%.*g %.*g  # station\n", digits(random),
                          i * 3.5, digits(random), value(random), digits(random), value(random));
            text += line;
        }
        file += text + (wing % 2 == 0 ? "\n" : "");
        alone.push_back(text);
    }
    for (std::size_t chunk : {std::size_t{7}, static_cast<std::size_t>(-1)}) {
        const Outcome all = run_quiet(file, chunk, OutputFormat::csv);
        ASSERT_EQ(all.status, 0) << all.err;
        std::vector<std::string> lines;
        for (std::size_t at = all.out.find('\n') + 1; at < all.out.size();) {
            const std::size_t end = all.out.find('\n', at);
            lines.push_back(all.out.substr(at, end - at));
            at = end + 1;
        }
        ASSERT_EQ(lines.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            const Outcome one =
                run_quiet(alone[i], static_cast<std::size_t>(-1), OutputFormat::csv);
            const std::string line = one.out.substr(one.out.find('\n') + 1);
            // The same values; only the wing's number differs.
            const std::string expected = "-," + std::to_string(i + 1) + line.substr(3);
            EXPECT_EQ(lines[i] + "\n", expected) << alone[i];
        }
    }
}

TEST(WingFile, WhatLooksTypedWrongIsWarnedOfAfterTheReport) {
    const struct {
        std::string input;
        std::string warnings;
    } cases[] = {
        {"1\n0 2 0\n5 2 1\n",
         "planform: line 2: warning: station 1: the trailing edge is ahead of the leading edge\n"
         "planform: line 3: warning: station 2: the trailing edge is ahead of the leading edge\n"},
        {"3\n0 0 2\n\n5 0 2\n3 0 2\n8 0 2\n",
         "planform: line 5: warning: panel 2 runs back along Y, from 5 to 3\n"},
        {"1\n0 0 2\n5 1 2\n1\n0 0 2\n0.0005 1 0.5\n",
         "planform: line 6: warning: station 2 of wing 2: the trailing edge is ahead of the "
         "leading edge\n"},
        // Typed tip first, a pointed tip, a chord that jumps at one Y: nothing to warn of.
        {"2\n10 0 1\n5 0 1\n0 0.5 0.5\n2\n0 0 2\n1 0 2\n1 0.5 1.5\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Outcome r = run_quiet(c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("The mean chord is: "), std::string::npos);
        EXPECT_EQ(r.err, c.warnings);
    }
    TempFolder folder;
    const std::string swapped = folder.put("swapped.txt", "1\n0 2 0\n5 1 2\n");
    const ProgramRun named = run_program({swapped}, "");
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "planform: " + swapped +
                             ": line 2: warning: station 1: the trailing edge is ahead of the "
                             "leading edge\n");
    // The dialogue's wing is warned of alike, without a line to name.
    const ProgramRun dialogue = run_program({}, "1\n0 2 0\n5 1 2\n");
    EXPECT_EQ(dialogue.status, 0);
    EXPECT_EQ(dialogue.err,
              "planform: warning: station 1: the trailing edge is ahead of the leading edge\n");
}

TEST(WingFile, AFailedWriteIsStillReported) {
    const Outcome r =
        run_quiet("1\n0 0 2\n5 1 2\n", static_cast<std::size_t>(-1), OutputFormat::text, ENOSPC);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "planform: cannot write standard output: No space left on device\n");
}

TEST(WingFile, FilesByNameThroughTheRealProgram) {
    TempFolder folder;
    const std::string good = folder.put("good.txt", "1\n0 0 2\n5 1 2\n");
    const std::string bad = folder.put("bad.txt", "1\n0 0 2\n5 one 2\n");
    const std::string tip_first = folder.put("tip first.txt", "1\n5 1 2\n0 0 2\n");
    const std::string missing = folder / "missing.txt";
    const std::string tip_report = report_text("-7.500000", "-0.166667", "1.555556", "1.500000");

    // One FILE: exactly what -q prints of standard input; a FILE implies -q.
    const ProgramRun one = run_program({good}, "");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, kReport);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(run_program({"-q"}, "1\n0 0 2\n5 1 2\n").out, kReport);

    // Several: each headed as given, a missing one and a bad one told, the others still read.
    const ProgramRun several =
        run_program({good, missing, bad, "-", tip_first}, "1\n0 0 2\n5 1 2\n");
    EXPECT_EQ(several.status, 1);
    EXPECT_EQ(several.out, good + ", wing 1:\n" + kReport + "\n-, wing 1:\n" + kReport + "\n" +
                               tip_first + ", wing 1:\n" + tip_report + "\n");
    EXPECT_EQ(several.err, "planform: " + missing +
                               ": No such file or directory\nplanform: " + bad +
                               ": line 3: not a number for the X leading edge of station 2: one\n"
                               "planform: " +
                               bad + ": " + rest_not_read(0) + "\n");

    // The headings follow the form of the input, not which of its files can be read.
    const ProgramRun last_good = run_program({missing, good}, "");
    EXPECT_EQ(last_good.status, 1);
    EXPECT_EQ(last_good.out, good + ", wing 1:\n" + kReport + "\n");

    // A folder, and a name that would move the cursor, shown harmlessly.
    const ProgramRun folder_run = run_program({folder / ""}, "");
    EXPECT_EQ(folder_run.status, 1);
    EXPECT_EQ(folder_run.err, "planform: " + (folder / "") + ": Is a directory\n");
    const ProgramRun odd = run_program({"a\033[2Jb"}, "");
    EXPECT_EQ(odd.err, "planform: a\\x1b[2Jb: No such file or directory\n");

    // An empty file has no line to name; one of a blank line has its line 1.
    const std::string empty = folder.put("empty.txt", "");
    const std::string blank = folder.put("blank.txt", "\n");
    const ProgramRun nothing = run_program({empty, blank}, "");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "planform: " + empty +
                               ": the file is empty: it holds no wing\nplanform: " + blank +
                               ": line 1: the file holds no wing\n");

    // The formats name each source; --svg draws one wing only.
    const ProgramRun csv = run_program({"--csv", good, tip_first}, "");
    EXPECT_EQ(csv.status, 0);
    EXPECT_NE(csv.out.find("\n" + tip_first + ",1,1,-7.5,"), std::string::npos) << csv.out;
    const std::string twice = folder.put("twice.txt", "1\n0 0 2\n5 1 2\n1\n0 0 2\n5 1 2\n");
    const ProgramRun drawn = run_program({"-s", folder / "w.svg", twice}, "");
    EXPECT_EQ(drawn.status, 1);
    EXPECT_EQ(drawn.err, "planform: " + twice +
                             ": line 4: --svg draws one wing, and a second one begins here\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "w.svg"));
}

}  // namespace
