#include "numbers/shortest_digits.hpp"

#include <bit>

namespace planform {

// How the digits are found: with two more bits below the mantissa, the single and the two
// ends of its interval (halfway to each neighbour) are the integers lower < middle < upper
// times 2^e. One multiplication by a power of 5 (for e < 0) or by the inverse of one (for
// e >= 0), tabled to 61 and 59 bits, divides all three by the power of ten that leaves them
// as many digits as the 26-bit middle has, eight or nine. Digits are then dropped while upper
// and lower still differ in what is left; the last one dropped from middle rounds what
// stays. The tables hold enough bits for each product to be the exact quotient rounded down
// for every mantissa of a single; the exhaustive check over all 2^32 singles confirms the
// texts.

namespace {

constexpr int kFractionBits = 23;
constexpr int kExponentBias = 127;
constexpr int kMaxBiasedExponent = 254;  // 255 is for infinities and NaNs

// The exponent of 2 that goes with lower, middle and upper: two below that of the mantissa.
constexpr int kMinBinaryExponent = 1 - kExponentBias - kFractionBits - 2;                   // -151
constexpr int kMaxBinaryExponent = kMaxBiasedExponent - kExponentBias - kFractionBits - 2;  // 102

// ceil(log2(5^e)) for 0 < e <= 3528, and 1 for e = 0: the bit length of 5^e.
constexpr int pow5_bits(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359) >> 19) + 1;
}
// floor(log10(2^e)) for 0 <= e <= 1650.
constexpr int log10_pow2(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 78913) >> 18);
}
// floor(log10(5^e)) for 0 <= e <= 2620.
constexpr int log10_pow5(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 732923) >> 20);
}

// An unsigned integer wide enough for 5^151 (351 bits), only for building and checking the
// tables at compile time.
struct Wide {
    static constexpr int kLimbs = 12;
    std::uint32_t limb[kLimbs] = {};  // least significant first
};

constexpr void multiply(Wide& a, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : a.limb) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
}

constexpr Wide wide_power(std::uint32_t base, int exponent) {
    Wide result;
    result.limb[0] = 1;
    for (int k = 0; k < exponent; ++k) multiply(result, base);
    return result;
}

constexpr int bit_length(const Wide& a) {
    for (int i = Wide::kLimbs; i-- > 0;) {
        if (a.limb[i] != 0) return 32 * i + static_cast<int>(std::bit_width(a.limb[i]));
    }
    return 0;
}

constexpr bool bit_at(const Wide& a, int position) {
    return ((a.limb[position / 32] >> (position % 32)) & 1) != 0;
}

constexpr bool less(const Wide& a, const Wide& b) {
    for (int i = Wide::kLimbs; i-- > 0;) {
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
    }
    return false;
}

constexpr void subtract(Wide& a, const Wide& b) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < Wide::kLimbs; ++i) {
        const std::uint64_t difference = std::uint64_t{a.limb[i]} - b.limb[i] - borrow;
        a.limb[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
}

constexpr void double_plus(Wide& a, bool bit) {
    std::uint32_t carry = bit ? 1 : 0;
    for (auto& limb : a.limb) {
        const std::uint32_t top = limb >> 31;
        limb = (limb << 1) | carry;
        carry = top;
    }
}

// The top `count` bits of a (count <= 64), zeros appended if a is shorter.
constexpr std::uint64_t top_bits(const Wide& a, int count) {
    const int length = bit_length(a);
    std::uint64_t result = 0;
    for (int k = 1; k <= count; ++k) {
        const int position = length - k;
        result = (result << 1) | (position >= 0 && bit_at(a, position) ? 1 : 0);
    }
    return result;
}

// floor(2^power / divisor), when it is below 2^64.
constexpr std::uint64_t divide_power_of_two(int power, const Wide& divisor) {
    Wide remainder;
    std::uint64_t quotient = 0;
    for (int k = power; k >= 0; --k) {
        double_plus(remainder, k == power);
        const bool fits = !less(remainder, divisor);
        if (fits) subtract(remainder, divisor);
        quotient = (quotient << 1) | (fits ? 1 : 0);
    }
    return quotient;
}

// The three shortcuts for logarithms hold over every exponent the tables are built for.
constexpr bool logarithms_hold() {
    constexpr int kTens = 107;  // 10^106 > 5^151
    Wide tens[kTens];
    tens[0].limb[0] = 1;
    for (int q = 1; q < kTens; ++q) {
        tens[q] = tens[q - 1];
        multiply(tens[q], 10);
    }
    const auto in_decade = [&](const Wide& a, int q) {
        return q + 1 < kTens && !less(a, tens[q]) && less(a, tens[q + 1]);
    };
    Wide five = tens[0], two = tens[0];
    for (int e = 0; e <= -kMinBinaryExponent; ++e) {
        if (pow5_bits(e) != (e == 0 ? 1 : bit_length(five))) return false;
        if (!in_decade(five, log10_pow5(e))) return false;
        if (e <= kMaxBinaryExponent && !in_decade(two, log10_pow2(e))) return false;
        multiply(five, 5);
        multiply(two, 2);
    }
    return true;
}
static_assert(logarithms_hold());

// For e >= 0 the scale is 2^e / 10^q with q = log10_pow2(e), done as a multiplication by
// about 2^k / 5^q, kept to 59 bits and rounded up.
constexpr int kPow5InverseBits = 59;
constexpr int kPow5InverseCount = log10_pow2(kMaxBinaryExponent) + 1;  // q from 0 to 30
// For e < 0 it is 5^i / 2^q with q = log10_pow5(-e) and i = -e - q, 5^i kept to its top 61
// bits. The last digit dropped looks one power further, at i + 1.
constexpr int kPow5Bits = 61;
constexpr int largest_pow5_index() {
    int largest = 0;
    for (int e = 1; e <= -kMinBinaryExponent; ++e) {
        const int index = e - log10_pow5(e) + 1;
        if (index > largest) largest = index;
    }
    return largest;
}
constexpr int kPow5Count = largest_pow5_index() + 1;  // i from 0 to 47
static_assert(kPow5InverseCount == 31 && kPow5Count == 48);

struct Pow5Tables {
    std::uint64_t inverse[kPow5InverseCount] = {};
    std::uint64_t power[kPow5Count] = {};
};

constexpr Pow5Tables make_pow5_tables() {
    Pow5Tables tables;
    for (int q = 0; q < kPow5InverseCount; ++q) {
        tables.inverse[q] =
            divide_power_of_two(pow5_bits(q) - 1 + kPow5InverseBits, wide_power(5, q)) + 1;
    }
    for (int i = 0; i < kPow5Count; ++i) tables.power[i] = top_bits(wide_power(5, i), kPow5Bits);
    return tables;
}
constexpr Pow5Tables kPow5 = make_pow5_tables();
static_assert(kPow5.inverse[0] == (std::uint64_t{1} << 59) + 1);
static_assert(kPow5.power[0] == std::uint64_t{1} << 60 && kPow5.power[26] == 1490116119384765625);

// (m * factor) >> shift, exactly, for m below 2^26, a factor below 2^61 and a shift above
// 32: two 32x32-bit halves of the product are enough, and no 128-bit type is needed.
std::uint32_t multiply_shift(std::uint32_t m, std::uint64_t factor, int shift) {
    const std::uint64_t low = std::uint64_t{m} * static_cast<std::uint32_t>(factor);
    const std::uint64_t high = std::uint64_t{m} * (factor >> 32);
    const std::uint64_t sum = (low >> 32) + high;
    return static_cast<std::uint32_t>(sum >> (shift - 32));
}

// m / 5^q through the tabled inverse, the lowest `shift` bits of the product dropped.
std::uint32_t divide_by_pow5(std::uint32_t m, int q, int shift) {
    return multiply_shift(m, kPow5.inverse[q], shift);
}

// m * 5^i through its tabled top bits, the lowest `shift` bits of the product dropped.
std::uint32_t multiply_by_pow5(std::uint32_t m, int i, int shift) {
    return multiply_shift(m, kPow5.power[i], shift);
}

int pow5_factor(std::uint32_t value) {
    int count = 0;
    while (value % 5 == 0) {
        value /= 5;
        ++count;
    }
    return count;
}

bool multiple_of_pow5(std::uint32_t value, int p) {
    return pow5_factor(value) >= p;
}

bool multiple_of_pow2(std::uint32_t value, int p) {
    return (value & ((std::uint32_t{1} << p) - 1)) == 0;
}

}  // namespace

ShortestDigits shortest_digits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t fraction = bits & ((std::uint32_t{1} << kFractionBits) - 1);
    const int biased = static_cast<int>((bits >> kFractionBits) & 0xff);
    if (biased == 0 && fraction == 0) return {};

    // A whole number below 2^24 is its own shortest text: any decimal with fewer digits
    // is at least 1 away, beyond the half unit within which the interval ends.
    const int point_shift = kExponentBias + kFractionBits - biased;  // bits after the point
    if (point_shift >= 0 && point_shift <= kFractionBits) {
        const std::uint32_t mantissa = fraction | (std::uint32_t{1} << kFractionBits);
        if ((mantissa & ((std::uint32_t{1} << point_shift) - 1)) == 0) {
            ShortestDigits whole{mantissa >> point_shift, 0};
            while (whole.digits % 10 == 0) {
                whole.digits /= 10;
                ++whole.exponent;
            }
            return whole;
        }
    }

    // Subnormals share the exponent of the smallest normals, without the hidden bit.
    const int e2 = (biased == 0 ? 1 : biased) - kExponentBias - kFractionBits - 2;
    const std::uint32_t m2 =
        biased == 0 ? fraction : fraction | (std::uint32_t{1} << kFractionBits);
    // An even mantissa wins the ties of round-to-nearest-even, so the ends of its interval
    // read back as the single itself.
    const bool ends_included = (m2 & 1) == 0;

    const std::uint32_t middle_scaled = 4 * m2;
    // Below a power of two the neighbour is half as far, except at the smallest normal,
    // whose neighbour below is a subnormal at the same spacing.
    const std::uint32_t lower_step = fraction != 0 || biased <= 1 ? 1 : 0;

    std::uint32_t upper = 0, middle = 0, lower = 0;
    int e10 = 0;
    bool lower_exact = false;   // the digits dropped from lower were all zeros
    bool middle_exact = false;  // those dropped from middle, before the last one, were zeros
    std::uint32_t last_dropped = 0;
    if (e2 >= 0) {
        const int q = log10_pow2(e2);
        e10 = q;
        const int k = kPow5InverseBits + pow5_bits(q) - 1;
        const int shift = -e2 + q + k;
        middle = divide_by_pow5(middle_scaled, q, shift);
        upper = divide_by_pow5(middle_scaled + 2, q, shift);
        lower = divide_by_pow5(middle_scaled - 1 - lower_step, q, shift);
        if (q != 0 && (upper - 1) / 10 <= lower / 10) {
            // The loop below will drop no digit, so the last one dropped by the scaling
            // itself decides the rounding: it is found with one power of ten less.
            const int l = kPow5InverseBits + pow5_bits(q - 1) - 1;
            last_dropped = divide_by_pow5(middle_scaled, q - 1, -e2 + q - 1 + l) % 10;
        }
        // The scaling is exact only if 5^q divides the mantissa, whose 24 bits hold 5^10 at
        // most; that one multiple of 5^10, 5^10 itself, needs no test (all singles show it).
        if (q <= 9) {
            if (middle_scaled % 5 == 0) {
                middle_exact = multiple_of_pow5(middle_scaled, q);
            } else if (ends_included) {
                lower_exact = multiple_of_pow5(middle_scaled - 1 - lower_step, q);
            } else {
                // upper itself is excluded: when it is exact, the digits just below it are
                // the last ones that still belong to the interval.
                if (multiple_of_pow5(middle_scaled + 2, q)) --upper;
            }
        }
    } else {
        const int q = log10_pow5(-e2);
        e10 = q + e2;
        const int i = -e2 - q;
        const int k = pow5_bits(i) - kPow5Bits;
        const int shift = q - k;
        middle = multiply_by_pow5(middle_scaled, i, shift);
        upper = multiply_by_pow5(middle_scaled + 2, i, shift);
        lower = multiply_by_pow5(middle_scaled - 1 - lower_step, i, shift);
        if (q != 0 && (upper - 1) / 10 <= lower / 10) {
            const int j = q - 1 - (pow5_bits(i + 1) - kPow5Bits);
            last_dropped = multiply_by_pow5(middle_scaled, i + 1, j) % 10;
        }
        if (q <= 1) {
            // The scaled values are whole numbers times 2 at most: nothing was dropped.
            middle_exact = true;
            if (ends_included) {
                lower_exact = lower_step == 1;
            } else {
                --upper;
            }
        } else if (q < 31) {
            middle_exact = multiple_of_pow2(middle_scaled, q - 1);
        }
    }

    // Drop digits while upper and lower still differ in what is left.
    int dropped = 0;
    std::uint32_t digits = 0;
    if (lower_exact || middle_exact) {
        // The rare path: an end of the interval or the single itself is a short decimal.
        while (upper / 10 > lower / 10) {
            lower_exact &= lower % 10 == 0;
            middle_exact &= last_dropped == 0;
            last_dropped = middle % 10;
            middle /= 10;
            upper /= 10;
            lower /= 10;
            ++dropped;
        }
        if (lower_exact) {
            // lower is a candidate itself; zeros at its end can go too.
            while (lower % 10 == 0) {
                middle_exact &= last_dropped == 0;
                last_dropped = middle % 10;
                middle /= 10;
                upper /= 10;
                lower /= 10;
                ++dropped;
            }
        }
        // Exactly halfway between two candidates: to the even one.
        if (middle_exact && last_dropped == 5 && middle % 2 == 0) last_dropped = 4;
        const bool lower_excluded = middle == lower && (!ends_included || !lower_exact);
        digits = middle + (lower_excluded || last_dropped >= 5 ? 1 : 0);
    } else {
        while (upper / 10 > lower / 10) {
            last_dropped = middle % 10;
            middle /= 10;
            upper /= 10;
            lower /= 10;
            ++dropped;
        }
        digits = middle + (middle == lower || last_dropped >= 5 ? 1 : 0);
    }
    return {digits, e10 + dropped};
}

}  // namespace planform
