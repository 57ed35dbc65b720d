// The reader against the C library's correctly rounded strtof, over more than a million
// generated decimal texts: short and long mantissas, ties between two singles and their
// neighbours, subnormals, both ends of the range, leading zeros, signs, long exponents.
// Then the reader's last step, fast_float, against strtof given the same digits, on the
// hardest decimals known and more generated ones.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "input/number_scan.hpp"
#include "numbers/decimal_to_float.hpp"
#include "tests/support/hard_decimals.hpp"
#include "tests/support/memory_console.hpp"

using namespace planform;

namespace {

class TextMaker {
  public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    std::string next() {
        std::string text;
        switch (pick(6)) {
            case 0:
                text = digits(1 + pick(9)) + exponent(-50, 40);
                break;
            case 1:
                text = digits(10 + pick(150)) + exponent(-200, 40);
                break;
            case 2:
                text = near_tie();
                break;
            case 3:
                text = exact(random_single(0, 1));
                break;  // subnormals
            case 4:
                text = near_edge();
                break;
            default:
                text = exact(random_single(1, 254));
                break;
        }
        return decorate(text);
    }

  private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

    // A mantissa of count digits, the point somewhere in it or nowhere.
    std::string digits(unsigned count) {
        std::string text;
        for (unsigned i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + pick(10)));
        const unsigned point = pick(count + 2);
        // One character inserted at an iterator: GCC 12 at -O3 warns falsely of an overlapping
        // copy when a string is inserted at a position here, as soon as two tests use this.
        if (point <= count) text.insert(text.begin() + point, '.');
        if (text == ".") text = "0.";
        return text;
    }

    std::string exponent(int low, int high) {
        if (pick(3) == 0) return "";
        const int value = low + static_cast<int>(pick(static_cast<unsigned>(high - low + 1)));
        return std::string(pick(2) ? "e" : "E") + (value < 0 ? "-" : (pick(2) ? "+" : "")) +
               std::string(pick(4) == 0 ? pick(30) : 0, '0') + std::to_string(std::abs(value));
    }

    float random_single(std::uint32_t min_exponent, std::uint32_t max_exponent) {
        const std::uint32_t exponent = min_exponent + pick(max_exponent - min_exponent + 1);
        return std::bit_cast<float>((exponent << 23) | pick(1u << 23));
    }

    // Exact decimal expansions of a double, to the given number of significant digits.
    static std::string expansion(double value, int significant) {
        char text[512];
        std::snprintf(text, sizeof text, "%.*e", significant - 1, value);
        return text;
    }

    std::string exact(float value) { return expansion(value, 1 + static_cast<int>(pick(12))); }

    // The point halfway between a single and the next one is a double; around it, a text cut
    // short, written in full, or nudged by a last digit lands on either side or exactly on it.
    std::string near_tie() {
        const float low = random_single(0, 253);
        const double tie = (static_cast<double>(low) + std::nextafter(low, INFINITY)) / 2;
        std::string text = expansion(tie, 9 + static_cast<int>(pick(110)));
        const std::size_t e = text.find('e');
        switch (pick(4)) {
            case 0:
                text.insert(e, std::string(pick(200), '0') + "1");
                break;
            case 1:
                text.insert(e, std::string(pick(50), '0'));
                break;
            case 2:
                if (text[e - 1] > '0') --text[e - 1];
                text.insert(e, std::string(pick(40), '9'));
                break;
            default:
                break;
        }
        return text;
    }

    std::string near_edge() {
        const double edges[] = {
            static_cast<double>(std::numeric_limits<float>::max()),
            0x1.ffffffp127,  // the overflow threshold, halfway past the largest single
            0x1p-149,
            0x1p-150,
            0x1.8p-150,
            0x1p-126,
            0x1.fffffcp-127};
        const double edge = edges[pick(7)];
        const int ulps = static_cast<int>(pick(5)) - 2;
        double value = edge;
        for (int i = 0; i < std::abs(ulps); ++i) {
            value = std::nextafter(value, ulps > 0 ? INFINITY : 0.0);
        }
        return expansion(value, 5 + static_cast<int>(pick(120)));
    }

    // Signs and leading zeros the reader must take as they come.
    std::string decorate(std::string text) {
        if (pick(4) == 0) text.insert(0, std::string(1 + pick(60), '0'));
        switch (pick(4)) {
            case 0:
                text = "-" + text;
                break;
            case 1:
                text = "+" + text;
                break;
            default:
                break;
        }
        return text;
    }

    std::mt19937 random_;
};

TEST(ReadingDifferential, AMillionTextsMatchStrtofBitForBit) {
    TextMaker maker(20261222);
    MemoryConsole console("");
    long differences = 0;
    constexpr int kTexts = 1'100'000;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = maker.next();
        console.reopen(text);
        ParsedDecimal number;
        ASSERT_EQ(scan_real(*console, number), Scan::number) << text;
        ASSERT_EQ((*console).peek(), Console::kEnd) << text;
        const auto ours = std::bit_cast<std::uint32_t>(decimal_to_float(number));
        const auto theirs = std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr));
        if (ours != theirs && ++differences <= 10) {
            ADD_FAILURE() << text << ": 0x" << std::hex << ours << " instead of 0x" << theirs;
        }
    }
    EXPECT_EQ(differences, 0);
}

// 1 if the two readers differ on the text (and the difference is told), else 0.
long strtof_differences(const std::string& text, MemoryConsole& console) {
    console.reopen(text);
    ParsedDecimal number;
    if (scan_real(*console, number) != Scan::number) {
        ADD_FAILURE() << "not a number: " << text.substr(0, 60);
        return 1;
    }
    const auto ours = std::bit_cast<std::uint32_t>(decimal_to_float(number));
    const auto by_strtof = std::bit_cast<std::uint32_t>(decimal_to_float_by_strtof(number));
    if (ours == by_strtof) return 0;
    ADD_FAILURE() << text.substr(0, 60) << ": 0x" << std::hex << ours << " instead of 0x"
                  << by_strtof;
    return 1;
}

TEST(ReadingDifferential, TheLastStepMatchesStrtofOnTheSameDigits) {
    MemoryConsole console("");
    long differences = 0;
    for (const auto& text : hard_decimals()) differences += strtof_differences(text, console);
    TextMaker maker(7);
    for (int i = 0; i < 300'000 && differences < 10; ++i) {
        differences += strtof_differences(maker.next(), console);
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
