#pragma once

#include <cstdint>

#include "numbers/parsed_decimal.hpp"

namespace planform {

// The single-precision value nearest to the decimal number, ties to even, computed straight
// from the decimal digits (never through double, which would round twice). Beyond the single
// range it is an infinity; below half the smallest subnormal a zero; signs are kept.
//
// The last step is fast_float's reader, which rounds exactly as the standard library's
// from_chars does and is there alike in every build, WebAssembly's among them.
float decimal_to_float(const ParsedDecimal& number);

// The same through the C library's strtof, so that the one reader can be held against the
// other.
float decimal_to_float_by_strtof(const ParsedDecimal& number);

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
