// The reader of a file of masses: what each line gives, whatever the buffer boundaries, and
// each refusal in words, as a wing file's are (line, value, word).

#include "input/mass_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "tests/support/memory_console.hpp"

using namespace planform;

namespace {

// Texts held in memory go through read_masses, and each test checks the sums or the refusal that
// comes back. read_text is the one way in: it hands over the text in chunks of a chosen size and,
// on a refusal, sends the message through the same sink calls as a real one and keeps its words.
// The tables of good and bad texts run at several chunk sizes, so a result that hangs on where a
// buffer ends fails. The later tests cover words too long to show, a million lines and random
// bytes.
struct Read {
    MassRead read;
    MassReading reading;
    std::string message;  // the refusal in words, where there is one
};

// The default chunk is the largest std::size_t, so the text is not split unless a test asks for
// it. The message stays empty unless the reader rejects, which lets a caller print it on a failed
// assertion either way.
Read read_text(const std::string& text, std::size_t chunk = static_cast<std::size_t>(-1)) {
    MemoryConsole console(text, chunk);
    Read result;
    MassFileRefusal refusal;
    result.read = read_masses(*console, result.reading, refusal);
    if (result.read == MassRead::rejected) {
        // Sent as the program sends it, "planform: " and the line end taken off.
        MemoryOutput sent;
        ByteSink sink{write_memory, -1, &sent};
        Message message;
        append_mass_refusal(message, refusal).send(sink);
        const std::string prefix = "planform: ";
        EXPECT_EQ(sent.text.substr(0, prefix.size()), prefix);
        EXPECT_EQ(sent.text.back(), '\n');
        // The count leaves out the prefix and the last byte: "planform: x\n" is 12 bytes, less 10
        // and 1 leaves "x".
        result.message = sent.text.substr(prefix.size(), sent.text.size() - prefix.size() - 1);
    }
    return result;
}

// The moments are sums of mass times place, written out as products so that each line's share can
// be seen: 200 at -100 and 300 at 50 give -20000 + 15000. For scales the reading stands as the
// mass.
struct GoodCase {
    const char* text;
    MassFileKind kind;
    std::uint64_t count;
    double mass, moment_x, moment_y;
    bool has_y;
    const char* unit;
};

TEST(MassFile, EachLineAddsItsMassAndMoments) {
    // A part is name, mass, X and an optional Y, but a scale is X first, then its reading. In the
    // scales case -40 * 120 + 160 * 700 gives the moment, and the scale reading 0 still counts, so
    // the count is 3. The same text mixes the three line ends and a tab after a byte order mark.
    // The unit may also come last, with no line end after it.
    const GoodCase cases[] = {
        {"motor 200 -100\nbattery 300 50\n", MassFileKind::parts, 2, 500, -20000 + 15000, 0, false,
         ""},
        {"# a model\nunit g\n\nmotor 200 -100 # the front\n\"left servo\" 10 120 -300\r\n",
         MassFileKind::parts, 2, 210, -20000 + 1200, -3000, true, "g"},
        {"\xef\xbb\xbfscale -40 120\r\nscale 160\t700\rscale 900 0\n", MassFileKind::scales, 3, 820,
         -4800 + 112000, 0, false, ""},
        {"scale 0 1.5\nunit oz", MassFileKind::scales, 1, 1.5, 0, 0, false, "oz"},
        {"12 1e2 2.5e1\n", MassFileKind::parts, 1, 100, 2500, 0, false, ""},
        // A name may be a keyword when quoted, or begin like one.
        {"\"scale\" 1 2\nunits 3 4\n\"\" 5 6", MassFileKind::parts, 3, 9, 2 + 12 + 30, 0, false,
         ""},
    };
    for (const GoodCase& c : cases) {
        // Chunks of one byte split every word, the \r\n pair and the three-byte mark; chunks of
        // three put the breaks elsewhere.
        for (const std::size_t chunk :
             {static_cast<std::size_t>(-1), std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.text) + " in chunks of " + std::to_string(chunk));
            const Read r = read_text(c.text, chunk);
            ASSERT_EQ(r.read, MassRead::read) << r.message;
            EXPECT_EQ(r.reading.kind, c.kind);
            EXPECT_EQ(r.reading.count, c.count);
            EXPECT_DOUBLE_EQ(r.reading.totals.mass, c.mass);
            EXPECT_DOUBLE_EQ(r.reading.totals.moment_x, c.moment_x);
            EXPECT_DOUBLE_EQ(r.reading.totals.moment_y, c.moment_y);
            // This tells a file that gives no Y from one whose Y moments add up to 0. One part
            // with a Y is enough: the motor without one adds nothing to -3000.
            EXPECT_EQ(r.reading.totals.has_y, c.has_y);
            EXPECT_STREQ(r.reading.totals.unit, c.unit);
        }
    }
}

// Ahead is the least X and aft the greatest, but out goes by distance from the centre line: -900
// beats 3 and keeps its sign. A name is compared through its length, without counting on a closing
// zero byte.
TEST(MassFile, KeepsThePartsFarthestAheadAftAndOut) {
    const Read r = read_text("a 1 10\nnose 1 -500 3\nb 1 20 -900\n\"tail cone\" 1 1200\n");
    ASSERT_EQ(r.read, MassRead::read);
    EXPECT_EQ(std::string(r.reading.ahead.name, r.reading.ahead.name_length), "nose");
    EXPECT_EQ(r.reading.ahead.line, 2u);
    EXPECT_EQ(std::string(r.reading.aft.name, r.reading.aft.name_length), "tail cone");
    EXPECT_EQ(r.reading.aft.line, 4u);
    EXPECT_EQ(std::string(r.reading.out.name, r.reading.out.name_length), "b");
    EXPECT_EQ(r.reading.out.y, -900);
}

struct BadCase {
    const char* text;
    const char* message;
};

TEST(MassFile, RefusesEachBadLineByLineValueAndWord) {
    // A refusal names the line where the fault shows. The empty file and the scales that all read
    // 0 name none, as the latter is known only once the whole file is read. A comma is met by two
    // hints: 2,5 has one and is taken for a decimal, 20,5,1 has two and is taken for separators.
    const BadCase cases[] = {
        {"", "the file is empty: it holds no part and no scale"},
        {"# nothing\n\n", "line 2: the file holds no part and no scale"},
        {"\xff\xfem\0",
         "line 1: the file is UTF-16: save it as UTF-8 or plain text, then open it "
         "again"},
        {"motor 1OO 20\n", "line 1: not a number for the mass of the part: 1OO"},
        {"motor 100 600 100-350\n", "line 1: not a number for the Y of the part: 100-350"},
        {"motor 2,5 20\n",
         "line 1: not a number for the mass of the part: 2,5 (use a point for decimals: 2.5)"},
        {"motor 2 20,5,1\n",
         "line 1: not a number for the X of the part: 20,5,1 (values are separated by blanks, "
         "not commas or semicolons)"},
        {"a 1 2\nmotor 0 20\n", "line 2: the mass of a part must be above 0, not 0"},
        {"motor -12 20\n", "line 1: the mass of a part must be above 0, not -12"},
        {"motor -0 20\n", "line 1: the mass of a part must be above 0, not -0"},
        {"motor 1e39 20\n",
         "line 1: the mass of the part is too large: 1e39 (the largest value is about 3.4e38)"},
        {"motor\n", "line 1: the part has no mass and no X"},
        {"motor 12 # no X\n", "line 1: the part has no X"},
        {"motor 12 3 4 5\n", "line 1: more than the name, mass, X and Y of a part: 5"},
        {"scale 10\n", "line 1: the scale has no reading"},
        {"scale\n", "line 1: the scale has no X and no reading"},
        {"scale 10 -1\n", "line 1: a scale cannot read below 0: -1"},
        {"scale 10 five\n", "line 1: not a number for the reading of the scale: five"},
        {"scale x1 5\n", "line 1: not a number for the X of the scale: x1"},
        {"scale 1 2 3\n", "line 1: more than the X and the reading of a scale: 3"},
        {"scale 0 0\nscale 100 0\n", "every scale reads 0: there is no weight to balance"},
        {"motor 1 2\nscale 0 5\n",
         "line 2: a scale in a file of parts: a file holds parts or scales, not both"},
        {"scale 0 5\nmotor 1 2\n",
         "line 2: a part in a file of scales: a file holds parts or scales, not both"},
        {"unit grams!\n",
         "line 1: the unit line holds one word of letters alone, at most 8 (g, "
         "oz), not grams!"},
        {"unit kilograms\n",
         "line 1: the unit line holds one word of letters alone, at most 8 "
         "(g, oz), not kilograms"},
        {"unit g oz\n",
         "line 1: the unit line holds one word of letters alone, at most 8 (g, "
         "oz), not oz"},
        {"unit\n", "line 1: the unit line holds one word of letters alone, at most 8 (g, oz)"},
        {"unit g\nunit g\n", "line 2: a second unit line: a file gives its unit once"},
        {"\"left servo 10 20\n", "line 1: the part's name has no closing quote: \"left"},
        {"\"left\"servo 10 20\n", "line 1: more than the name, mass, X and Y of a part: servo"},
    };
    for (const BadCase& c : cases) {
        for (const std::size_t chunk : {static_cast<std::size_t>(-1), std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.text) + " in chunks of " + std::to_string(chunk));
            // The UTF-16 case holds a zero byte, where building a string from the pointer alone
            // would stop after three bytes. Its length of 4 is therefore given, and the first byte
            // picks out that case.
            const std::string text = c.text[0] == '\xff' ? std::string(c.text, 4) : c.text;
            const Read r = read_text(text, chunk);
            EXPECT_EQ(r.read, MassRead::rejected);
            EXPECT_EQ(r.message, c.message);
        }
    }
}

TEST(MassFile, ALongWordIsReadWholeAndShownCut) {
    // A number longer than a message shows is still read as a number; a bad one is shown cut.
    const std::string zeros(200, '0');
    // Leading zeros leave the value at 12, yet the digits that matter come after 200 others. A
    // reader that kept just the start of the word would see a mass of 0 and refuse it.
    const Read good = read_text("motor " + zeros + "12 3\n");
    ASSERT_EQ(good.read, MassRead::read) << good.message;
    EXPECT_DOUBLE_EQ(good.reading.totals.mass, 12);
    const Read bad = read_text("motor " + zeros + "x 3\n");
    ASSERT_EQ(bad.read, MassRead::rejected);
    EXPECT_EQ(bad.message, "line 1: not a number for the mass of the part: " +
                               std::string(kShownBytes, '0') + "...");
}

TEST(MassFile, AMillionPartsAreSummedInTheReadersFixedMemory) {
    // The reader keeps sums and three parts, never a list: a file of any length is read in the
    // console's buffer. A million parts of 1 at X 0 to 999 balance at 499.5.
    std::string text;
    // The longest line, "p 1 999", takes 8 bytes with its end, so the text fits in the reserve
    // without growing.
    text.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i) text += "p 1 " + std::to_string(i % 1000) + "\n";
    const Read r = read_text(text);
    ASSERT_EQ(r.read, MassRead::read);
    EXPECT_EQ(r.reading.count, 1'000'000u);
    // Each X from 0 to 999 comes 1000 times, so the moment is 499,500,000 over a mass of
    // 1,000,000. Whole numbers of this size are exact in a double.
    EXPECT_DOUBLE_EQ(r.reading.totals.moment_x / r.reading.totals.mass, 499.5);
    static_assert(sizeof(MassReading) < 512);
}

TEST(MassFile, AnyBytesEndInAReadingOrARefusal) {
    std::mt19937 random(34);
    // The letters can spell scale and unit, and the signs include quotes, comments and both
    // line-end bytes, so random texts reach past the first word. The seed is fixed, so a failing
    // text comes back on the next run. The closing zero byte is left out of the draw.
    const char alphabet[] = "0123456789 .-e,\"#\n\rscaleunitg\t";
    for (int run = 0; run < 2000; ++run) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
        const Read r = read_text(text, 1 + random() % 5);
        // An accepted file must have something to balance: a mass above 0 is what lets a caller
        // divide the moments by it. Any outcome other than read or rejected fails, as does a
        // refusal without words.
        if (r.read == MassRead::read) {
            EXPECT_GT(r.reading.count, 0u) << text;
            EXPECT_GT(r.reading.totals.mass, 0) << text;
        } else {
            EXPECT_EQ(r.read, MassRead::rejected) << text;
            EXPECT_FALSE(r.message.empty()) << text;
        }
    }
}

}  // namespace
