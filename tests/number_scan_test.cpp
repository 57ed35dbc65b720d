// Reading numbers off the console: the grammar, what stays pending, and the conversion to
// single precision, checked against the C library's correctly rounded strtof.

#include "input/number_scan.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_to_float.hpp"
#include "tests/support/hard_decimals.hpp"
#include "tests/support/memory_console.hpp"

using namespace planform;

namespace {

// The rest of the input after one read, to see what stayed pending.
std::string pending(Console& console) {
    std::string rest;
    for (int byte = console.peek(); byte != Console::kEnd; byte = console.peek()) {
        rest.push_back(static_cast<char>(byte));
        console.advance(1);
    }
    return rest;
}

struct RealCase {
    const char* text;
    const char* number;  // the text strtof must see, or nullptr if it is no number
    const char* rest;
};

// One byte per read puts every buffer boundary inside a number at least once.
class ReadInChunks : public testing::TestWithParam<std::size_t> {};
INSTANTIATE_TEST_SUITE_P(Reads, ReadInChunks,
                         testing::Values(std::size_t{1}, std::size_t{3},
                                         static_cast<std::size_t>(-1)));

TEST_P(ReadInChunks, RealsFollowTheGrammarAndLeaveTheRestPending) {
    const RealCase cases[] = {
        {"0", "0", ""},
        {"  \t\n\r\v\f-0", "-0", ""},
        {"+1.5 x", "+1.5", " x"},
        {".5", ".5", ""},
        {"-.25e1", "-.25e1", ""},
        {"5.", "5.", ""},
        {"5..3", "5.", ".3"},
        {"00012.500\n", "00012.500", "\n"},
        {"1e5", "1e5", ""},
        {"1E-2,", "1E-2", ","},
        {"1e", "1", "e"},
        {"1e+", "1", "e+"},
        {"1e-x", "1", "e-x"},
        {"1.5e3e4", "1.5e3", "e4"},
        {"2.5.7", "2.5", ".7"},
        {"0x1p3", "0", "x1p3"},
        {"1234.5678", "1234.5678", ""},
        {"3.4028235e38", "3.4028235e38", ""},  // the largest single
        {"3.4028236e38", "3.4028236e38", ""},  // past the overflow threshold: infinity
        {"-1e39", "-1e39", ""},
        {"1e-46", "1e-46", ""},                  // under half the smallest subnormal
        {"1.4e-45", "1.4e-45", ""},              // the smallest subnormal
        {"1.1754942e-38", "1.1754942e-38", ""},  // the largest subnormal
        {"16777217", "16777217", ""},            // a tie between two singles: to even
        {"0.1", "0.1", ""},
        {"inf", nullptr, "inf"},
        {"nan", nullptr, "nan"},
        {"-", nullptr, ""},
        {"+.e5", nullptr, "e5"},
        {".", nullptr, ""},
        {"e5", nullptr, "e5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryConsole console(c.text, GetParam());
        ParsedDecimal number;
        const Scan scan = scan_real(*console, number);
        if (c.number == nullptr) {
            EXPECT_EQ(scan, Scan::not_a_number);
            continue;
        }
        ASSERT_EQ(scan, Scan::number);
        const float expected = std::strtof(c.number, nullptr);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decimal_to_float(number)),
                  std::bit_cast<std::uint32_t>(expected));
        EXPECT_EQ(pending(*console), c.rest);
    }
}

TEST(NumberScan, NulByteCannotStartANumber) {
    MemoryConsole console(
        std::string("\0"
                    "5\n",
                    3));
    ParsedDecimal number;
    EXPECT_EQ(scan_real(*console, number), Scan::not_a_number);
    EXPECT_EQ(pending(*console), std::string("\0"
                                             "5\n",
                                             3));
}

TEST(NumberScan, EndOfInputIsNotANumber) {
    for (const char* text : {"", " \n\t\n  "}) {
        MemoryConsole reals(text);
        ParsedDecimal number;
        EXPECT_EQ(scan_real(*reals, number), Scan::ended);
        MemoryConsole integers(text);
        std::int32_t value = 7;
        EXPECT_EQ(scan_integer(*integers, value), Scan::ended);
        EXPECT_EQ(value, 7);
    }
}

TEST_P(ReadInChunks, IntegersSaturateAndNeverWrap) {
    const struct {
        const char* text;
        Scan scan;
        std::int32_t value;
        const char* rest;
    } cases[] = {
        {"12", Scan::number, 12, ""},
        {" -2\n", Scan::number, -2, "\n"},
        {"+5", Scan::number, 5, ""},
        {"2.5", Scan::number, 2, ".5"},
        {"1e5", Scan::number, 1, "e5"},
        {"007", Scan::number, 7, ""},
        {"2147483647", Scan::number, INT32_MAX, ""},
        {"-2147483648", Scan::number, INT32_MIN, ""},
        {"4294967297", Scan::number, INT32_MAX, ""},
        {"4294967296", Scan::number, INT32_MAX, ""},
        {"-4294967295", Scan::number, INT32_MIN, ""},
        {"99999999999999999999999999999999999999999", Scan::number, INT32_MAX, ""},
        {"abc", Scan::not_a_number, 0, "abc"},
        {"-x", Scan::not_a_number, 0, "x"},
        {".5", Scan::not_a_number, 0, ".5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryConsole console(c.text, GetParam());
        std::int32_t value = 0;
        EXPECT_EQ(scan_integer(*console, value), c.scan);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(pending(*console), c.rest);
    }
}

// Each byte value, at each place of a run of spaces longer than a word: the scan stops
// exactly at the first byte that is not one of the six white-space bytes.
TEST(NumberScan, WhiteSpaceIsExactlyTheSixBytes) {
    const std::string white = " \t\n\v\f\r";
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text(24, ' ');
            text[at] = static_cast<char>(byte);
            text += "x";
            MemoryConsole console(text);
            (*console).skip_white_space();
            const bool white_byte = white.find(static_cast<char>(byte)) != std::string::npos;
            ASSERT_EQ(pending(*console).size(), white_byte ? 1 : 25 - at)
                << "byte " << byte << " at " << at;
        }
    }
}

// Digits far past those that can matter convert as if every one were kept.
TEST(NumberScan, LongNumbersConvertAsIfEveryDigitWereKept) {
    for (const auto& text : hard_decimals()) {
        SCOPED_TRACE(text.substr(0, 60));
        MemoryConsole console(text, 7);
        ParsedDecimal number;
        ASSERT_EQ(scan_real(*console, number), Scan::number);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decimal_to_float(number)),
                  std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)));
        EXPECT_EQ(pending(*console), "");
    }
}

}  // namespace

namespace {

// The short reading of a wing file's words takes what the general reading takes and gives
// its bits, or leaves the text to it.
TEST(ShortReal, SameLengthAndBitsAsTheGeneralReadingOrNone) {
    std::vector<std::string> texts = {
        "0 ",         "-0 ",
        "+0\t",       ".5#",
        "5. ",        "-.5\n",
        "007.50 ",    "1234567 ",
        "-9999999 ",  "0.0000001234567 ",
        "0.1234567 ", "123.4567x",
        "1000000 ",   "12345678 ",
        "1.2345678 ", "0.00000000001 ",
        "1e5 ",       "1E5",
        ". ",         "- ",
        "+ ",         "1.2.3 ",
        "--1 ",       "0x1 ",
        "",           "5",
        "1.5",        "00000000000000000001 ",
        "1e ",        "12e+",
    };
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 11);
        for (int k = 0; k < length; ++k) text += "0123456789.-+e x"[random() % (k == 0 ? 13 : 16)];
        texts.push_back(text);
    }
    int short_ones = 0;
    for (const std::string& text : texts) {
        float value = 0;
        const std::size_t length = read_short_real(text, value);
        if (length == 0) continue;
        ++short_ones;
        TextCursor general{std::string_view(text)};
        ParsedDecimal number;
        ASSERT_EQ(scan_real(general, number), Scan::number) << text;
        ASSERT_EQ(static_cast<std::size_t>(general.next - text.data()), length) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value),
                  std::bit_cast<std::uint32_t>(decimal_to_float(number)))
            << text;
    }
    // The typed values of a wing file are nearly all short: many of these must be.
    EXPECT_GT(short_ones, 30000);
    float value = 0;
    for (const char* not_short :
         {"12345678 ", "1e5 ", "1E5", "0.00000000001 ", ". ", "- ", "5", "1.5", "", "1e "}) {
        EXPECT_EQ(read_short_real(not_short, value), 0u) << not_short;
    }
}

}  // namespace
