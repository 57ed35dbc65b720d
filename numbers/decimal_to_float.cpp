#include "numbers/decimal_to_float.hpp"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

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
// nearest single, is done by either of two readers. Both get the position of the point, in
// digits from the first digit, which tells an overflow from an underflow.

// Whether the standard library reads a float with from_chars; an overload that is there but
// deleted (libc++ 14 for WebAssembly) counts as none. Asked of a template parameter, so that
// the call is only compiled where it exists.
template <class Float>
concept kFromCharsReadsFloat = requires(const char* text, Float& value) {
    std::from_chars(text, text, value, std::chars_format::scientific);
};

template <class Float>
float read_by_from_chars(const char* first, const char* last, std::int64_t point) {
    Float magnitude = 0;
    const std::errc error =
        std::from_chars(first, last, magnitude, std::chars_format::scientific).ec;
    if (error == std::errc::result_out_of_range) {
        // The value is left alone when the nearest single is an infinity (the number is above
        // 3.4e38: its point lies 39 or more digits right of its first digit) or lies
        // below half the smallest subnormal (under 1e-45: its point lies 44 or more digits
        // to the left), so the side of the point tells which.
        magnitude = point > 0 ? std::numeric_limits<Float>::infinity() : 0;
    }
    return magnitude;
}

// The C library's reader, where the standard library has none. strtof takes its decimal
// point from the locale, but the text has no point, only digits and an exponent, so no
// locale can change what it reads. The C libraries built with (glibc, wasi-libc) round
// correctly and return the infinity or the rounded tiny value themselves when the magnitude
// is out of range; the ERANGE they set beside it is no failure here.
float read_by_strtof(const char* first, const char*, std::int64_t) {
    const int saved = errno;
    const float magnitude = std::strtof(first, nullptr);
    errno = saved;
    return magnitude;
}

template <float (*read_magnitude)(const char*, const char*, std::int64_t)>
float convert(const ParsedDecimal& number) {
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
    end = std::to_chars(end, text + kTextCapacity - 1, exponent).ptr;
    *end = '\0';

    // The magnitude is converted: a sign is put back afterwards, so that a negative zero and
    // a negative infinity come out as the mirror images of the positive ones.
    return with_sign(number.negative, read_magnitude(text, end, number.point));
}

// The standard library's reader if it has one. A template, so that the branch not taken is
// never compiled.
template <class Float>
float convert_with_best_reader(const ParsedDecimal& number) {
    if constexpr (kFromCharsReadsFloat<Float>) {
        return convert<read_by_from_chars<Float>>(number);
    } else {
        return convert<read_by_strtof>(number);
    }
}

}  // namespace

float decimal_to_float(const ParsedDecimal& number) {
    return convert_with_best_reader<float>(number);
}

float decimal_to_float_by_strtof(const ParsedDecimal& number) {
    return convert<read_by_strtof>(number);
}

bool decimal_to_float_uses_from_chars() {
    return kFromCharsReadsFloat<float>;
}

}  // namespace planform
