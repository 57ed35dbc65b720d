// The report's numbers, against an independent reference: the exact decimal expansion that
// the C library prints with enough digits, rounded half away from zero here.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "../frontend/fixed_format.hpp"

namespace {

std::string formatted(float value) {
    char text[kFixedTextCapacity];
    return std::string(text, format_fixed(value, text));
}

// Adds one unit at digits[last], carrying to the left; may grow the string by one digit.
void round_up(std::string& digits, std::size_t last) {
    for (std::size_t i = last + 1; i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// "%f" of the report, built from a different route: glibc prints the exact expansion of a
// double (every single has at most 149 decimals), and the rounding is done on that text.
std::string reference(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.160f", std::fabs(static_cast<double>(value)));
    std::string text = exact;
    const std::size_t point = text.find('.');
    const std::size_t integer_digits = point;
    std::string result;
    if (integer_digits > 17) {
        // Seventeen significant digits, the others before the point print as zeros.
        std::string whole = text.substr(0, point);
        const bool up = whole[17] >= '5';
        for (std::size_t i = 17; i < whole.size(); ++i) whole[i] = '0';
        if (up) round_up(whole, 16);
        result = whole + ".000000";
    } else {
        result = text.substr(0, point + 7);
        if (text[point + 7] >= '5') round_up(result, result.size() - 1);
    }
    return (std::signbit(value) ? "-" : "") + result;
}

TEST(FixedFormat, Table) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.000000"},
        {-0.0f, "-0.000000"},
        {7.5f, "7.500000"},
        {-7.5f, "-7.500000"},
        {0.0078125f, "0.007813"},
        {-0.0078125f, "-0.007813"},
        {0.0234375f, "0.023438"},  // 3 * 2^-7: also a tie, rounded up although 7 is odd
        {1234.5678f, "1234.567749"},
        {4e-7f, "0.000000"},
        {-4e-7f, "-0.000000"},
        {5e-7f, "0.000000"},  // the single nearest 5e-7 lies just below it
        {6e-7f, "0.000001"},
        {1e-45f, "0.000000"},
        {16777216.0f, "16777216.000000"},
        {1e17f, "99999998430674944.000000"},
        {1e20f, "100000002004087730000.000000"},
        {std::numeric_limits<float>::max(), "340282346638528860000000000000000000000.000000"},
        {-std::numeric_limits<float>::max(), "-340282346638528860000000000000000000000.000000"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.value), c.text) << std::hexfloat << c.value;
        EXPECT_EQ(reference(c.value), c.text) << std::hexfloat << c.value;
    }
}

void expect_matches_reference(std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    ASSERT_EQ(formatted(value), reference(value)) << "bits 0x" << std::hex << bits;
}

// Every tie at six decimals is an odd multiple of 2^-7; here all of them up to 2^13, with
// both signs, and the singles right next to each of them.
TEST(FixedFormat, EveryTieInARangeRoundsAwayFromZero) {
    for (std::uint32_t odd = 1; odd < (1u << 20); odd += 2) {
        const float tie = static_cast<float>(odd) / 128;
        const auto bits = std::bit_cast<std::uint32_t>(tie);
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            expect_matches_reference(sign | bits);
            expect_matches_reference(sign | (bits - 1));
            expect_matches_reference(sign | (bits + 1));
        }
    }
}

TEST(FixedFormat, SampledSinglesMatchTheReference) {
    std::mt19937 random(7);
    for (int i = 0; i < 1'000'000; ++i) expect_matches_reference(static_cast<std::uint32_t>(random()));
    // Every exponent, with its smallest and largest mantissas.
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
        for (std::uint32_t mantissa : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu}) {
            expect_matches_reference((exponent << 23) | mantissa);
            expect_matches_reference(0x80000000u | (exponent << 23) | mantissa);
        }
    }
}

}  // namespace
