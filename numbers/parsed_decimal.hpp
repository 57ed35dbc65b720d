#pragma once

#include <cstdint>

namespace planform {

// A decimal number as scanned off the input, before it becomes a binary value: the hand-over
// between reading text and converting it.
//
// value = (negative ? -1 : 1) * 0.d[0] d[1] ... d[digit_count - 1] (...) * 10^point
//
// Only the first kMaxDigits significant digits are kept. Every single-precision value, and
// every point halfway between two of them, is written exactly with at most 113 significant
// digits, so digits beyond the kept ones can only tell whether the number lies exactly on
// such a point or just above it: one sticky flag says whether any of them was nonzero. That
// keeps the memory of the reader fixed however long the number is.
struct ParsedDecimal {
    static constexpr int kMaxDigits = 120;

    bool negative = false;
    int digit_count = 0;          // 0 for a zero value; otherwise digits[0] is nonzero
    bool nonzero_beyond = false;  // a nonzero digit was dropped after the kept ones
    std::int64_t point = 0;       // position of the decimal point, in digits from digits[0]
    // Only the first digit_count entries mean anything; the rest are never read, so a
    // number is begun without clearing them (the scanner begins one for every value read).
    std::uint8_t digits[kMaxDigits];
};

}  // namespace planform
