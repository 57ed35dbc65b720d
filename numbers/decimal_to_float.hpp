#pragma once

#include <cstdint>

#include "numbers/parsed_decimal.hpp"

namespace planform {

// The single-precision value nearest to the decimal number, ties to even, computed straight
// from the decimal digits (never through double, which would round twice). Beyond the single
// range it is an infinity; below half the smallest subnormal a zero; signs are kept.
//
// The last step is the standard library's from_chars where it reads a float, and the C
// library's strtof where it does not (libc++ 14 for WebAssembly); the choice is made when
// this is compiled.
float decimal_to_float(const ParsedDecimal& number);

// The same through strtof whatever the library has, so that a native build can hold the one
// reader against the other.
float decimal_to_float_by_strtof(const ParsedDecimal& number);

// Whether decimal_to_float reads with from_chars in this build.
bool decimal_to_float_uses_from_chars();

// Short numbers, the ones people type: at most seven digits, as one integer below 10^7, and a
// power of ten from 10^-10 to 10^10 (10^10 = 2^10 * 9765625, and 9765625 < 2^24). Both are
// exact singles, so one single-precision multiplication or division rounds correctly by
// itself. False, and value untouched, for a power of ten beyond those.
inline constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                              1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline bool short_decimal_to_float(bool negative, std::uint32_t digits, std::int64_t exponent,
                                   float& value) {
    if (exponent < -10 || exponent > 10) return false;
    const float magnitude = exponent >= 0
                                ? static_cast<float>(digits) * kExactPowersOfTen[exponent]
                                : static_cast<float>(digits) / kExactPowersOfTen[-exponent];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace planform
