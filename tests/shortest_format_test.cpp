// The shortest text of a single, against the standard library's to_chars, which this program
// did not write: a table of hard values, then a sweep over a million bit patterns and every
// single in the ranges where the digits or the notation are hardest, byte for byte.
// `make exhaustive` does the same for all 2^32.

#include "numbers/shortest_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

using namespace planform;

namespace {

std::string ours(float value) {
    char text[kShortestTextCapacity];
    return std::string(text, format_shortest(value, text));
}

std::string theirs(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string hex(std::uint32_t bits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", bits);
    return text;
}

float single(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

TEST(ShortestFormat, Table) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-1.0f, "-1"},
        {7.5f, "7.5"},
        {0.8333333f, "0.8333333"},
        {20.0f / 3, "6.6666665"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},
        // The ends of the range: the smallest subnormal, the largest, the smallest normal,
        // the largest single.
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-std::numeric_limits<float>::denorm_min(), "-1e-45"},
        {0x1.fffffcp-127f, "1.1754942e-38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-std::numeric_limits<float>::max(), "-3.4028235e+38"},
        // Powers of two: below one each is an exact short decimal, above 2^24 the digits
        // stop before the value's own.
        {0x1p127f, "1.7014118e+38"},
        {0x1p-1f, "0.5"},
        {0x1p-10f, "0.0009765625"},
        {0x1p10f, "1024"},
        {0x1p23f, "8388608"},
        {0x1p63f, "9.223372e+18"},
        {0x1p64f, "1.8446744e+19"},
        {0x1p-64f, "5.421011e-20"},
        // Powers of ten, each the nearest single to it.
        {1e-40f, "1e-40"},
        {1e-38f, "1e-38"},
        {1e-10f, "1e-10"},
        {1e-6f, "1e-06"},
        {1e-2f, "0.01"},
        {1e1f, "10"},
        {1e6f, "1e+06"},
        {1e8f, "1e+08"},
        {1e20f, "1e+20"},
        {1e38f, "1e+38"},
        // Plain or exponent, whichever is shorter, plain on a tie: around 1e5 and 1e7 ...
        {1e4f, "10000"},
        {1e5f, "1e+05"},
        {300000.0f, "3e+05"},
        {120000.0f, "120000"},
        {123000.0f, "123000"},
        {1230000.0f, "1230000"},
        {12300000.0f, "12300000"},
        {9999999.0f, "9999999"},
        {1e7f, "1e+07"},
        {10000001.0f, "10000001"},
        {12345678.0f, "12345678"},
        {7.5e12f, "7.5e+12"},
        {1.2345678e13f, "1.2345678e+13"},
        // ... and around 1e-4 and 1e-5.
        {1e-3f, "0.001"},
        {1e-4f, "1e-04"},
        {0.00012f, "0.00012"},
        {0.000123f, "0.000123"},
        {0.0001234567f, "0.0001234567"},
        {0.001234567f, "0.001234567"},
        {9.999999e-5f, "9.999999e-05"},
        {1.0000001e-4f, "0.00010000001"},
        {1e-5f, "1e-05"},
        {1.5e-5f, "1.5e-05"},
        {1.2345e-5f, "1.2345e-05"},
        // Whole numbers: every one up to 2^24 is a single; beyond, plain text has the value's
        // own digits where it is the shorter notation, not the shortest digits and zeros.
        {16777215.0f, "16777215"},
        {0x1p24f, "16777216"},
        {16777218.0f, "16777218"},
        {0x1p25f, "33554432"},
        {33554436.0f, "33554436"},
        {123456792.0f, "123456792"},
        {0x1p30f, "1073741824"},
        {0x1p32f, "4294967296"},
        {9999998976.0f, "9999998976"},  // the single below 1e10; its shortest digits are 9999999
        {1e10f, "1e+10"},
        {99999997952.0f, "1e+11"},
        {12345600000.0f, "12345600000"},
        {0x1p40f, "1099511627776"},  // 1.0995116e+12 is as long: plain wins
        // The lower end of the interval of 550400032768 is 550400000000 exactly, a short
        // decimal that reads back to it, as the mantissa is even; the odd one below may not
        // take it for its upper end.
        {single(0x53002666), "5.504e+11"},
        {single(0x53002665), "550399967232"},
        {single(0x53002667), "550400098304"},
        // Exactly halfway between the two nearest shortest candidates: to the even one.
        {single(0x39800000), "0.00024414062"},  // 0.000244140625
        {single(0x3ac00000), "0.0014648438"},   // 0.00146484375
        {single(0x3e020000), "0.12695312"},     // 0.126953125
        {single(0x3e060000), "0.13085938"},     // 0.130859375
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ours(c.value), c.text) << std::hexfloat << c.value;
        EXPECT_EQ(theirs(c.value), c.text) << std::hexfloat << c.value;
    }
}

TEST(ShortestFormat, NotFinite) {
    EXPECT_EQ(ours(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ours(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ours(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ours(-std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ours(single(0x7f800001)), "nan");  // signalling
}

// Every power of two, positive and negative, against the reference.
TEST(ShortestFormat, EveryPowerOfTwo) {
    for (std::uint32_t bits = 1; bits < 0x800000; bits <<= 1) {  // the subnormals
        ASSERT_EQ(ours(single(bits)), theirs(single(bits))) << hex(bits);
    }
    for (std::uint32_t biased = 1; biased < 255; ++biased) {
        const std::uint32_t bits = biased << 23;
        ASSERT_EQ(ours(single(bits)), theirs(single(bits))) << hex(bits);
        ASSERT_EQ(ours(-single(bits)), theirs(-single(bits))) << hex(bits);
    }
}

// Byte for byte against the reference.
void expect_same(std::uint32_t bits) {
    const float value = single(bits);
    if (!std::isfinite(value)) return;
    ASSERT_EQ(ours(value), theirs(value)) << hex(bits);
}

// Every 4099th bit pattern (a prime, so the low bits take every value): about a million
// singles of every sign, exponent and notation.
TEST(ShortestFormat, SampledBitPatterns) {
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
        expect_same(static_cast<std::uint32_t>(bits));
    }
}

void expect_same_from(float low, float high) {
    for (auto bits = std::bit_cast<std::uint32_t>(low); bits <= std::bit_cast<std::uint32_t>(high);
         ++bits) {
        expect_same(bits);
    }
}

// Every single in the ranges where the hard cases gather.
TEST(ShortestFormat, DenseRanges) {
    expect_same_from(0.0f, 0x1p-136f);                 // the smallest subnormals, 2^13 of them
    expect_same_from(0x1.fff8p-127f, 0x1.0008p-126f);  // across the smallest normal
    expect_same_from(9.99e-6f, 1.001e-5f);             // exponent notation for 1e-05
    expect_same_from(9.99e-5f, 1.001e-4f);             // from 0.0001... to 9.9...e-05
    expect_same_from(0.999f, 1.001f);                  // across 1
    expect_same_from(99990.0f, 100010.0f);             // from plain to 1e+05
    expect_same_from(9.99e6f, 1.001e7f);               // 9999999 to 1e+07
    expect_same_from(0x1.8p23f, 0x1.8p24f);            // halves, whole numbers, gaps of 2
    expect_same_from(9.99e9f, 1.001e10f);              // plain whole numbers not at their digits
    expect_same_from(5.5e11f, 5.51e11f);               // ends of intervals on short decimals
    expect_same_from(0x1.fffp127f, std::numeric_limits<float>::max());
}

// A typed value: std::to_chars's plain text where it takes at most kTypedPlainLimit
// characters, else the shortest text; over the same million bit patterns and the ranges
// where plain text gives way, byte for byte.
void expect_typed_as_to_chars(std::uint32_t bits) {
    const float value = single(bits);
    if (!std::isfinite(value)) return;  // as format_shortest, which NotFinite holds
    char plain[64];
    const std::string fixed(
        plain, std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed).ptr);
    char text[kShortestTextCapacity];
    const std::string typed(text, format_typed(value, text));
    ASSERT_EQ(typed, fixed.size() <= kTypedPlainLimit ? fixed : ours(value)) << hex(bits);
}

TEST(TypedFormat, AgainstToChars) {
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
        expect_typed_as_to_chars(static_cast<std::uint32_t>(bits));
    }
    for (const auto& [low, high] : {std::pair{0.0f, 0x1p-140f},
                                    {9.99e-11f, 1.001e-10f},
                                    {0.999f, 1.001f},
                                    {99999.0f, 100001.0f},
                                    {9.99e9f, 1.001e10f},
                                    {9.99e10f, 1.001e11f},
                                    {9.99e11f, 1.001e12f},
                                    {9.99e12f, 1.001e13f}}) {
        for (auto bits = std::bit_cast<std::uint32_t>(low);
             bits <= std::bit_cast<std::uint32_t>(high); ++bits) {
            expect_typed_as_to_chars(bits);
            expect_typed_as_to_chars(bits | 0x80000000);
        }
    }
}

}  // namespace
