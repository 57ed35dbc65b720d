#include "numbers/fixed_format.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "numbers/put_text.hpp"

namespace planform {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kDecimals = 6;
constexpr int kMaxSignificant = 17;
constexpr std::uint64_t kDecimalScale = 1'000'000;  // 10^kDecimals

// Decimal digits of value, at least min_digits of them (with leading zeros). The report's
// usual values take the 64-bit form, whose divisions by ten are cheap multiplications.
template <typename Unsigned>
std::size_t put_digits(char* out, Unsigned value, int min_digits) {
    char digits[40];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0 || digits + sizeof digits - first < min_digits);
    const auto count = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, count);
    return count;
}

int digit_count(Uint128 value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

Uint128 power_of_ten(int exponent) {
    Uint128 power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

}  // namespace

std::size_t format_fixed(float value, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const int biased_exponent = static_cast<int>((bits >> 23) & 0xff);
    const std::uint32_t fraction = bits & 0x7fffff;

    if (biased_exponent == 0xff) {
        if (fraction != 0) return put_text(out, "nan");
        return put_text(out, negative ? "-inf" : "inf");
    }

    std::size_t length = 0;
    if (negative) out[length++] = '-';

    // value = mantissa * 2^exponent exactly.
    const std::uint32_t mantissa = biased_exponent == 0 ? fraction : fraction | 0x800000;
    const int exponent = biased_exponent == 0 ? -149 : biased_exponent - 150;

    if (exponent >= 0) {
        // An integer below 2^128: it fits 128 bits whole, and has no decimals to round.
        Uint128 whole = Uint128{mantissa} << exponent;
        const int digits = digit_count(whole);
        if (digits > kMaxSignificant) {
            const Uint128 unit = power_of_ten(digits - kMaxSignificant);
            Uint128 kept = whole / unit;
            if ((whole % unit) * 2 >= unit) ++kept;  // ties away from zero
            whole = kept * unit;
        }
        length += put_digits(out + length, whole, 1);
        out[length++] = '.';
        length += put_digits(out + length, std::uint64_t{0}, kDecimals);
        return length;
    }

    // A value below 2^24 with a binary fraction: at most 8 digits before the point, so six
    // decimals stay within the seventeen significant digits. In millionths it is
    // mantissa * 10^6 / 2^shift, below 2^44 before the division.
    const int shift = -exponent;
    std::uint64_t millionths = 0;
    if (shift <= 45) {
        const std::uint64_t scaled = std::uint64_t{mantissa} * kDecimalScale;
        millionths = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        if (remainder >= (std::uint64_t{1} << (shift - 1))) ++millionths;  // ties away from zero
    }
    // Beyond a shift of 45 the value is below half a millionth and prints as zero.
    length += put_digits(out + length, millionths / kDecimalScale, 1);
    out[length++] = '.';
    length += put_digits(out + length, millionths % kDecimalScale, kDecimals);
    return length;
}

}  // namespace planform
