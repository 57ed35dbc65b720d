#pragma once

#include <cstddef>

namespace planform {

// The report's "%f" text of a single-precision value: fixed notation with six decimals, a
// minus sign on every negative value (negative zero, and values that round to zero, too),
// ties rounded away from zero (0.0078125 is 0.007813), at most seventeen significant digits
// (further digits before the point print as 0), "inf", "-inf" and "nan".
//
// Written from the exact binary value; the C library's printf rounds ties to even and so
// cannot stand in for it.
inline constexpr std::size_t kFixedTextCapacity = 48;  // "-" 39 digits "." 6 digits

// Writes the text to out (no terminating NUL) and returns its length.
std::size_t format_fixed(float value, char* out);

}  // namespace planform
