#pragma once

#include "parsed_decimal.hpp"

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
