#include "numbers/shortest_format.hpp"

#include <dragonbox/dragonbox.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/decimal_digits.hpp"

namespace planform {

namespace {

// The fewest decimal digits that read back to the same single (digits * 10^exponent, never
// a trailing zero in digits, at most nine of them), the nearest of that length, a tie to
// the even one: what std::to_chars writes.
struct Shortest {
    std::uint32_t digits;
    int exponent;  // -45 (the smallest subnormal, 1e-45) to 31 (3.4028235e+38)
    int count;     // of digits, 1 to 9
};

// For a finite nonzero value; its sign is not looked at.
Shortest shortest_of(float value) {
    namespace policy = jkj::dragonbox::policy;
    const auto decimal = jkj::dragonbox::to_decimal(value, policy::sign::ignore);
    return {decimal.significand, decimal.exponent, decimal_length(decimal.significand)};
}

std::size_t put_text(char* out, const char* text, std::size_t length) {
    std::memcpy(out, text, length);
    return length;
}

std::size_t put_not_finite(bool negative, bool nan, char* out) {
    if (nan) return put_text(out, "nan", 3);
    return negative ? put_text(out, "-inf", 4) : put_text(out, "inf", 3);
}

// The whole number a single is when its shortest digits have no fraction: they then lie
// within half a unit of the last place of it, and its spacing is at least 1, so the single
// is a whole number too. Plain notation is taken only up to 14 digits (below 2^47).
std::uint64_t whole_value(std::uint32_t bits) {
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    const std::uint64_t mantissa = (bits & 0x7fffff) | (std::uint64_t{biased != 0} << 23);
    const int exponent = (biased == 0 ? 1 : biased) - 150;
    return exponent >= 0 ? mantissa << exponent : mantissa >> -exponent;
}

// A whole number in plain notation, written with all its digits: where plain notation needs
// more digits than the shortest ones, the exact ones are the nearest text of that length
// (9999998976, not 9999999000). A whole number of more digits than the shortest ones with
// their zeros would be a power of ten, whose own digits are shorter, so `length` is both.
std::size_t put_whole(std::uint32_t bits, const Shortest& shortest, int length, char* out) {
    if (shortest.exponent == 0) {
        put_digits(out, shortest.digits, shortest.count);
        return static_cast<std::size_t>(shortest.count);
    }
    const std::uint64_t whole = whole_value(bits);
    if (length <= 9) {
        put_digits(out, static_cast<std::uint32_t>(whole), length);
    } else {
        constexpr std::uint32_t kLow = 100000000;  // eight digits at a time
        put_digits(out, static_cast<std::uint32_t>(whole / kLow), length - 8);
        put_digits(out + length - 8, static_cast<std::uint32_t>(whole % kLow), 8);
    }
    return static_cast<std::size_t>(length);
}

// Digits on both sides of the point: 7.5, 123.456.
std::size_t put_fraction(const Shortest& shortest, char* out) {
    const int before_point = shortest.count + shortest.exponent;
    const int after_point = -shortest.exponent;
    const std::uint32_t scale = static_cast<std::uint32_t>(kPowersOfTen.value[after_point]);
    put_digits(out, shortest.digits / scale, before_point);
    out[before_point] = '.';
    put_digits(out + before_point + 1, shortest.digits % scale, after_point);
    return static_cast<std::size_t>(before_point + 1 + after_point);
}

// Below one: "0.", zeros, then the digits (0.00012).
std::size_t put_below_one(const Shortest& shortest, char* out) {
    const auto zeros = static_cast<std::size_t>(-(shortest.count + shortest.exponent));
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', zeros);
    put_digits(out + 2 + zeros, shortest.digits, shortest.count);
    return 2 + zeros + static_cast<std::size_t>(shortest.count);
}

// d.ddde+XX; the exponent of d.ddd is -45 to 38, so it always takes two digits.
std::size_t put_scientific(const Shortest& shortest, char* out) {
    const std::uint32_t scale = static_cast<std::uint32_t>(kPowersOfTen.value[shortest.count - 1]);
    std::size_t length = 0;
    out[length++] = static_cast<char>('0' + shortest.digits / scale);
    if (shortest.count > 1) {
        out[length++] = '.';
        put_digits(out + length, shortest.digits % scale, shortest.count - 1);
        length += static_cast<std::size_t>(shortest.count - 1);
    }
    const int exponent = shortest.exponent + shortest.count - 1;
    out[length++] = 'e';
    out[length++] = exponent < 0 ? '-' : '+';
    put_digits(out + length, static_cast<std::uint32_t>(std::abs(exponent)), 2);
    return length + 2;
}

}  // namespace

// One function from the bits to the layout: a CSV line calls it for each of its values, and a
// call of its own for the magnitude cost some fifteen instructions a value to save and
// restore the registers Dragonbox's digits take. Flattened, because format_typed shares its
// steps, and with two callers the compiler calls them rather than writing them in here.
[[gnu::flatten]] std::size_t format_shortest(float value, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    if (((bits >> 23) & 0xff) == 0xff) return put_not_finite(negative, (bits & 0x7fffff) != 0, out);
    const std::size_t sign = negative ? 1 : 0;
    if (negative) *out++ = '-';
    if ((bits << 1) == 0) {
        *out = '0';
        return sign + 1;
    }
    // The magnitude, plain where it is no longer than exponent notation.
    const Shortest shortest = shortest_of(value);
    const int count = shortest.count;
    const int exponent = shortest.exponent;
    const int scientific_length = count + (count > 1 ? 1 : 0) + 4;
    const int plain_length = exponent >= 0          ? count + exponent
                             : count + exponent > 0 ? count + 1
                                                    : 2 - exponent;
    if (plain_length > scientific_length) return sign + put_scientific(shortest, out);
    if (exponent >= 0) return sign + put_whole(bits, shortest, plain_length, out);
    if (count + exponent > 0) return sign + put_fraction(shortest, out);
    return sign + put_below_one(shortest, out);
}

std::size_t format_percentage(float percent, char* out) {
    return format_shortest(percent == 0 ? 0.0f : percent, out);
}

// Plain text is the shortest digits with the point placed, and a whole number all its own
// digits, as format_shortest writes it: what std::to_chars writes with chars_format::fixed,
// whose own code (its Ryu and its big whole numbers) took some 5 KB of the page's module.
std::size_t format_typed(float value, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (((bits >> 23) & 0xff) == 0xff || (bits << 1) == 0) return format_shortest(value, out);
    const bool negative = (bits >> 31) != 0;
    const std::size_t sign = negative ? 1 : 0;
    const Shortest shortest = shortest_of(value);
    const int count = shortest.count;
    const int exponent = shortest.exponent;
    int plain_length = exponent >= 0          ? count + exponent
                       : count + exponent > 0 ? count + 1
                                              : 2 - exponent;
    // Shortest digits of 1 and zeros may stand for a whole number a digit shorter, just
    // below that power of ten (99999997952 for 1e+11), which plain text writes whole.
    if (exponent > 0 && sign + static_cast<std::size_t>(plain_length) <= kTypedPlainLimit + 1) {
        plain_length = 1;
        for (std::uint64_t whole = whole_value(bits); whole >= 10; whole /= 10) ++plain_length;
    }
    if (sign + static_cast<std::size_t>(plain_length) > kTypedPlainLimit) {
        return format_shortest(value, out);
    }
    if (negative) *out++ = '-';
    if (exponent >= 0) return sign + put_whole(bits, shortest, plain_length, out);
    if (count + exponent > 0) return sign + put_fraction(shortest, out);
    return sign + put_below_one(shortest, out);
}

}  // namespace planform
