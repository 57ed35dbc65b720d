#pragma once

#include "parsed_decimal.hpp"

// The single-precision value nearest to the decimal number, ties to even, computed straight
// from the decimal digits (never through double, which would round twice). Beyond the single
// range it is an infinity; below half the smallest subnormal a zero; signs are kept.
float decimal_to_float(const ParsedDecimal& number);
