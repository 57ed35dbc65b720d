#include "numbers/shortest_format.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/shortest_digits.hpp"

namespace planform {

namespace {

constexpr std::uint32_t kPowersOfTen[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99": two digits per division halves the divisions.
struct DigitPairs {
    char text[200] = {};
};
constexpr DigitPairs make_digit_pairs() {
    DigitPairs pairs;
    for (int n = 0; n < 100; ++n) {
        pairs.text[2 * n] = static_cast<char>('0' + n / 10);
        pairs.text[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}
constexpr DigitPairs kDigitPairs = make_digit_pairs();

// Exactly `count` digits of value, leading zeros included, at out.
void put_digits(char* out, std::uint32_t value, int count) {
    while (count >= 2) {
        count -= 2;
        std::memcpy(out + count, kDigitPairs.text + 2 * (value % 100), 2);
        value /= 100;
    }
    if (count != 0) *out = static_cast<char>('0' + value);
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

}  // namespace

std::size_t format_shortest(float value, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    if (((bits >> 23) & 0xff) == 0xff) {
        if ((bits & 0x7fffff) != 0) {
            std::memcpy(out, "nan", 3);
            return 3;
        }
        const char* text = negative ? "-inf" : "inf";
        const std::size_t length = negative ? 4 : 3;
        std::memcpy(out, text, length);
        return length;
    }
    std::size_t length = 0;
    if (negative) out[length++] = '-';
    if ((bits << 1) == 0) {
        out[length++] = '0';
        return length;
    }

    const ShortestDigits shortest = shortest_digits(value);
    const int count = decimal_length(shortest.digits);
    const int exponent = shortest.exponent;
    // The exponent of d.ddd is -45 to 38, so it always takes two digits: "e+05", "e-45".
    const int scientific_length = count + (count > 1 ? 1 : 0) + 4;
    const int plain_length = exponent >= 0          ? count + exponent
                             : count + exponent > 0 ? count + 1
                                                    : 2 - exponent;
    // Plain notation wins a tie.
    if (plain_length <= scientific_length) {
        if (exponent >= 0) {
            // A whole number, written with all its digits: where plain notation needs more
            // digits than the shortest ones, the exact ones are the nearest text of that
            // length (9999998976, not 9999999000).
            // The shortest digits and the whole number have as many digits: a whole number
            // of more would be a power of ten, whose own digits are shorter.
            if (exponent == 0) {
                put_digits(out + length, shortest.digits, count);
                return length + static_cast<std::size_t>(count);
            }
            const std::uint64_t whole = whole_value(bits);
            const int whole_length = plain_length;
            if (whole_length <= 9) {
                put_digits(out + length, static_cast<std::uint32_t>(whole), whole_length);
            } else {
                constexpr std::uint32_t kLow = 100000000;  // eight digits at a time
                put_digits(out + length, static_cast<std::uint32_t>(whole / kLow),
                           whole_length - 8);
                put_digits(out + length + whole_length - 8,
                           static_cast<std::uint32_t>(whole % kLow), 8);
            }
            return length + static_cast<std::size_t>(whole_length);
        }
        const int before_point = count + exponent;
        if (before_point > 0) {
            const std::uint32_t scale = kPowersOfTen[-exponent];
            put_digits(out + length, shortest.digits / scale, before_point);
            length += static_cast<std::size_t>(before_point);
            out[length++] = '.';
            put_digits(out + length, shortest.digits % scale, -exponent);
            return length + static_cast<std::size_t>(-exponent);
        }
        out[length++] = '0';
        out[length++] = '.';
        const auto zeros = static_cast<std::size_t>(-before_point);
        std::memset(out + length, '0', zeros);
        length += zeros;
        put_digits(out + length, shortest.digits, count);
        return length + static_cast<std::size_t>(count);
    }

    const std::uint32_t scale = kPowersOfTen[count - 1];
    out[length++] = static_cast<char>('0' + shortest.digits / scale);
    if (count > 1) {
        out[length++] = '.';
        put_digits(out + length, shortest.digits % scale, count - 1);
        length += static_cast<std::size_t>(count - 1);
    }
    const int scientific_exponent = exponent + count - 1;
    out[length++] = 'e';
    out[length++] = scientific_exponent < 0 ? '-' : '+';
    put_digits(out + length, static_cast<std::uint32_t>(std::abs(scientific_exponent)), 2);
    return length + 2;
}

std::size_t format_percentage(float percent, char* out) {
    return format_shortest(percent == 0 ? 0.0f : percent, out);
}

std::size_t format_typed(float value, char* out) {
    if (!std::isfinite(value)) return format_shortest(value, out);
    // The plain text of the largest single has 39 digits, of the smallest subnormal 45 digits
    // after "0.": both fit here, so the length can be judged before anything is kept.
    char plain[64];
    const char* end =
        std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed).ptr;
    const auto length = static_cast<std::size_t>(end - plain);
    if (length > kTypedPlainLimit) return format_shortest(value, out);
    std::memcpy(out, plain, length);
    return length;
}

}  // namespace planform
