#pragma once

#include <bit>
#include <cstdint>

namespace planform {

// The fewest decimal digits that read back to the same single, found from its bits alone:
// digits * 10^exponent lies within the interval of reals that round to the single (its ends
// included when the binary mantissa is even, as round-to-nearest-even then lands on it), and
// among the candidates of that length it is the nearest, a tie going to the even one.
//
// Only the digits; where the point goes and how the text looks is the caller's choice
// (format_shortest). The sign is not looked at: the digits of -x are those of x.
struct ShortestDigits {
    // At most nine digits (a single is told apart from its neighbours by nine, and 10^9
    // is below 2^32), never a trailing zero; 0 for a zero.
    std::uint32_t digits = 0;
    int exponent = 0;  // -45 (the smallest subnormal, 1e-45) to 38 (3.4028235e+38)
};

// For a finite value; an infinity or NaN gives meaningless digits.
ShortestDigits shortest_digits(float value);

// The count of decimal digits of digits, 1 for a zero. Here, and not beside the digits,
// because every text that is written needs it and a call would cost what it computes.
inline int decimal_length(std::uint32_t digits) {
    static constexpr std::uint32_t kPowersOfTen[10] = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    // floor(log10(2^bits)) from the bit length (1233 / 4096 is log10(2) a little low, close
    // enough up to 32 bits), then one comparison for where in its decade the value lies.
    // A zero counts as the one digit of 1; no other value changes its length by the or.
    const std::uint32_t nonzero = digits | 1;
    const int guess = (static_cast<int>(std::bit_width(nonzero)) * 1233) >> 12;
    return guess + (nonzero >= kPowersOfTen[guess] ? 1 : 0);
}

}  // namespace planform
