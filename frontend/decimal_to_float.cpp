#include "decimal_to_float.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

float with_sign(bool negative, float magnitude) {
    return negative ? -magnitude : magnitude;
}

// The digits as one integer, "e" and the power of ten: at most the kept digits, one sticky
// digit, "e-" and the nineteen digits of a point that the scanner keeps below 2^60.
constexpr std::size_t kTextCapacity = ParsedDecimal::kMaxDigits + 1 + 2 + 19;

}  // namespace

float decimal_to_float(const ParsedDecimal& number) {
    if (number.digit_count == 0) return with_sign(number.negative, 0);

    // Measured on the one-panel run, the short form saves about 110 instructions per value
    // over the library's conversion (callgrind, 6 values: 47,807 without, see the bench).
    if (number.digit_count <= 7 && !number.nonzero_beyond) {
        std::uint32_t digits = 0;
        for (int i = 0; i < number.digit_count; ++i) digits = digits * 10 + number.digits[i];
        float value = 0;
        if (short_decimal_to_float(number.negative, digits, number.point - number.digit_count,
                                   value)) {
            return value;
        }
    }

    char text[kTextCapacity];
    char* end = text;
    for (int i = 0; i < number.digit_count; ++i) *end++ = static_cast<char>('0' + number.digits[i]);
    std::int64_t exponent = number.point - number.digit_count;
    if (number.nonzero_beyond) {
        // A 1 after the kept digits lies strictly between them and the next number of the
        // same length, as the true value does, and no halfway point between two singles
        // lies there to tell the two apart: they are written exactly with fewer digits than
        // are kept. So the shortened text rounds as the whole number would.
        *end++ = '1';
        --exponent;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + kTextCapacity, exponent).ptr;

    // The magnitude is converted: a sign is put back afterwards, so that a negative zero and
    // a negative infinity come out as the mirror images of the positive ones.
    float magnitude = 0;
    const std::errc error = std::from_chars(text, end, magnitude, std::chars_format::scientific).ec;
    if (error == std::errc::result_out_of_range) {
        // The value is left alone when the nearest single is an infinity (the number is above
        // 3.4e38: its point lies 39 or more digits right of its first digit) or lies
        // below half the smallest subnormal (under 1e-45: its point lies 44 or more digits
        // to the left), so the side of the point tells which.
        magnitude = number.point > 0 ? std::numeric_limits<float>::infinity() : 0;
    }
    return with_sign(number.negative, magnitude);
}
