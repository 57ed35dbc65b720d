#include "decimal_to_float.hpp"

#include <bit>
#include <cstdint>

namespace {

constexpr int kMantissaBits = 24;       // with the hidden bit
constexpr int kMinUnitExponent = -149;  // value of the last mantissa bit of a subnormal

// Magnitudes written with point > 39 are at least 1e39, above the largest single (3.4e38);
// those with point < -45 are below 1e-46, under half the smallest subnormal (7.0e-46).
constexpr std::int64_t kMaxPoint = 39;
constexpr std::int64_t kMinPoint = -45;

// An unsigned integer of fixed width, just wide enough for the exact ratio of the slow path:
// at most 121 digits over a power of ten of at most 166 digits, shifted by at most 150 bits
// plus the 25 bits of the quotient. 24 limbs of 32 bits hold 768 bits.
class BigInteger {
  public:
    static constexpr int kLimbs = 24;

    explicit BigInteger(std::uint32_t value) { limbs_[0] = value; }

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }

    void multiply_by_power_of_ten(std::int64_t exponent) {
        for (; exponent >= 9; exponent -= 9) multiply_add(1'000'000'000, 0);
        for (; exponent > 0; --exponent) multiply_add(10, 0);
    }

    void shift_left(int bits) {
        const int whole = bits / 32;
        const int part = bits % 32;
        for (int i = kLimbs - 1; i >= 0; --i) {
            std::uint32_t limb = i - whole >= 0 ? limbs_[i - whole] << part : 0;
            if (part != 0 && i - whole - 1 >= 0) limb |= limbs_[i - whole - 1] >> (32 - part);
            limbs_[i] = limb;
        }
    }

    void shift_right_one() {
        for (int i = 0; i < kLimbs; ++i) {
            const std::uint32_t high = i + 1 < kLimbs ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = (limbs_[i] >> 1) | high;
        }
    }

    int bit_length() const {
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (limbs_[i] != 0) return i * 32 + static_cast<int>(std::bit_width(limbs_[i]));
        }
        return 0;
    }

    bool is_zero() const { return bit_length() == 0; }

    bool at_least(const BigInteger& other) const {
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
        }
        return true;
    }

    void subtract(const BigInteger& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const std::uint64_t difference = std::uint64_t{limbs_[i]} - other.limbs_[i] - borrow;
            limbs_[i] = static_cast<std::uint32_t>(difference);
            borrow = (difference >> 32) & 1;
        }
    }

  private:
    std::uint32_t limbs_[kLimbs] = {};
};

float with_sign(bool negative, float magnitude) {
    return negative ? -magnitude : magnitude;
}

float from_bits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Exact powers of ten in single precision: 10^10 = 2^10 * 9765625 and 9765625 < 2^24.
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// value = digits * 10^exponent, the digits read as one integer.
float convert_exactly(const ParsedDecimal& number) {
    BigInteger numerator(0);
    int digit_count = number.digit_count;
    // Trailing zeros cost work and carry no value, unless a dropped digit comes after them.
    while (!number.nonzero_beyond && digit_count > 1 && number.digits[digit_count - 1] == 0) {
        --digit_count;
    }
    for (int i = 0; i < digit_count; ++i) numerator.multiply_add(10, number.digits[i]);
    std::int64_t exponent = number.point - digit_count;
    if (number.nonzero_beyond) {
        // A 1 after the kept digits lies strictly between them and the next number of the
        // same length, as the true value does, and no halfway point lies there to tell the
        // two apart.
        numerator.multiply_add(10, 1);
        --exponent;
    }
    BigInteger denominator(1);
    if (exponent >= 0) {
        numerator.multiply_by_power_of_ten(exponent);
    } else {
        denominator.multiply_by_power_of_ten(-exponent);
    }

    // Scale by 2^shift so that the quotient has 25 bits: 24 of mantissa and one to round by.
    // Subnormals have fewer, as their last bit may not fall below 2^-149.
    int shift = kMantissaBits + 1 - (numerator.bit_length() - denominator.bit_length());
    constexpr int kMaxShift = 1 - kMinUnitExponent;
    if (shift > kMaxShift) shift = kMaxShift;
    for (;;) {
        BigInteger scaled_numerator = numerator;
        BigInteger scaled_denominator = denominator;
        if (shift >= 0) {
            scaled_numerator.shift_left(shift);
        } else {
            scaled_denominator.shift_left(-shift);
        }
        // Long division, one quotient bit at a time from bit 25 down.
        BigInteger divisor = scaled_denominator;
        divisor.shift_left(kMantissaBits + 1);
        std::uint32_t quotient = 0;
        for (int bit = kMantissaBits + 1; bit >= 0; --bit) {
            if (scaled_numerator.at_least(divisor)) {
                scaled_numerator.subtract(divisor);
                quotient |= std::uint32_t{1} << bit;
            }
            divisor.shift_right_one();
        }
        // The estimate of the shift is off by at most one: take one bit less if the
        // quotient came out with 26 bits, or one more if it has only 24 (and may).
        if (quotient >= (std::uint32_t{1} << (kMantissaBits + 1))) {
            --shift;
            continue;
        }
        if (quotient < (std::uint32_t{1} << kMantissaBits) && shift < kMaxShift) {
            ++shift;
            continue;
        }
        std::uint32_t mantissa = quotient >> 1;
        const bool round_bit = (quotient & 1) != 0;
        const bool sticky = !scaled_numerator.is_zero();
        if (round_bit && (sticky || (mantissa & 1) != 0)) ++mantissa;
        // mantissa * 2^unit_exponent is the value. The biased exponent field and the hidden
        // bit add up, so normals and subnormals share one formula, and a mantissa that
        // rounded up to 2^24 carries into the exponent by itself.
        const int unit_exponent = 1 - shift;
        const std::int64_t bits =
            (std::int64_t{unit_exponent - kMinUnitExponent} << (kMantissaBits - 1)) + mantissa;
        if (bits >= 0x7f800000) return with_sign(number.negative, from_bits(0x7f800000));
        return with_sign(number.negative, from_bits(static_cast<std::uint32_t>(bits)));
    }
}

}  // namespace

float decimal_to_float(const ParsedDecimal& number) {
    if (number.digit_count == 0 || number.point < kMinPoint) return with_sign(number.negative, 0);
    if (number.point > kMaxPoint) return with_sign(number.negative, from_bits(0x7f800000));

    // Short numbers: the digits and the power of ten are both exact singles, so one single
    // precision multiplication or division rounds correctly by itself.
    if (number.digit_count <= 7 && !number.nonzero_beyond) {
        std::uint32_t digits = 0;
        for (int i = 0; i < number.digit_count; ++i) digits = digits * 10 + number.digits[i];
        const std::int64_t exponent = number.point - number.digit_count;
        if (exponent >= 0 && exponent <= 10) {
            return with_sign(number.negative,
                             static_cast<float>(digits) * kExactPowersOfTen[exponent]);
        }
        if (exponent < 0 && exponent >= -10) {
            return with_sign(number.negative,
                             static_cast<float>(digits) / kExactPowersOfTen[-exponent]);
        }
    }
    return convert_exactly(number);
}
