#include "numbers/decimal_to_float.hpp"

#include <fast_float/fast_float.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace planform {

namespace {

float with_sign(bool negative, float magnitude) {
    return negative ? -magnitude : magnitude;
}

// The digits as one integer, "e" and the power of ten: at most the kept digits, one sticky
// digit, "e-" and the nineteen digits of a point that the scanner keeps below 2^60; then the
// terminating zero that strtof needs.
constexpr std::size_t kTextCapacity = ParsedDecimal::kMaxDigits + 1 + 2 + 19 + 1;

// The last step, the magnitude written as "DIGITSeEXPONENT" (terminated at last) to the
// nearest single, is done by either of two readers.

// fast_float reads exactly, as from_chars does, with nothing of the standard library's or
// the C library's beneath it, so every build reads alike. Out of the single range it gives
// the infinity, or the zero or smallest subnormal that the number rounds to, itself.
float read_by_fast_float(const char* first, const char* last) {
    float magnitude = 0;
    fast_float::from_chars(first, last, magnitude, fast_float::chars_format::scientific);
    return magnitude;
}

// The C library's reader, kept to hold the other against. strtof takes its decimal point
// from the locale, but the text has no point, only digits and an exponent, so no locale can
// change what it reads. glibc rounds correctly and returns the infinity or the rounded tiny
// value itself when the magnitude is out of range; the ERANGE it sets beside it is no
// failure here.
float read_by_strtof(const char* first, const char*) {
    const int saved = errno;
    const float magnitude = std::strtof(first, nullptr);
    errno = saved;
    return magnitude;
}

template <float (*read_magnitude)(const char*, const char*)>
float convert(const ParsedDecimal& number) {
    if (number.digit_count == 0) return with_sign(number.negative, 0);

    // The short form saves about 100 instructions per value over fast_float, which has a
    // fast path of its own for such numbers but must first read the text written for it
    // (callgrind on the one-panel run; see the bench).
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
    end = std::to_chars(end, text + kTextCapacity - 1, exponent).ptr;
    *end = '\0';

    // The magnitude is converted: a sign is put back afterwards, so that a negative zero and
    // a negative infinity come out as the mirror images of the positive ones.
    return with_sign(number.negative, read_magnitude(text, end));
}

}  // namespace

float decimal_to_float(const ParsedDecimal& number) {
    return convert<read_by_fast_float>(number);
}

float decimal_to_float_by_strtof(const ParsedDecimal& number) {
    return convert<read_by_strtof>(number);
}

}  // namespace planform
