#pragma once

// What the report prints for a single, and how it reads back, checked against references
// this program did not write: the C library's exact decimal expansion, rounded half away from
// zero here, and the shortest text that round-trips, from the standard library's to_chars,
// which the program's own shortest text must match byte for byte.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "input/number_scan.hpp"
#include "numbers/decimal_to_float.hpp"
#include "numbers/fixed_format.hpp"
#include "numbers/shortest_format.hpp"
#include "tests/support/memory_console.hpp"

namespace planform {

inline std::string formatted(float value) {
    char text[kFixedTextCapacity];
    return std::string(text, format_fixed(value, text));
}

// Adds one unit at digits[last], carrying to the left; may grow the string by one digit.
inline void round_up(std::string& digits, std::size_t last) {
    for (std::size_t i = last + 1; i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// "%f" of the report, built from a different route: glibc prints the exact expansion of a
// double (every single has at most 149 decimals), and the rounding is done on that text.
inline std::string reference(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.160f", std::fabs(static_cast<double>(value)));
    std::string text = exact;
    const std::size_t point = text.find('.');
    const std::size_t integer_digits = point;
    std::string result;
    if (integer_digits > 17) {
        // Seventeen significant digits, the others before the point print as zeros.
        std::string whole = text.substr(0, point);
        const bool up = whole[17] >= '5';
        for (std::size_t i = 17; i < whole.size(); ++i) whole[i] = '0';
        if (up) round_up(whole, 16);
        result = whole + ".000000";
    } else {
        result = text.substr(0, point + 7);
        if (text[point + 7] >= '5') round_up(result, result.size() - 1);
    }
    return (std::signbit(value) ? "-" : "") + result;
}

// Reads text as the dialogue does; the bits of the value, or a note of what went wrong.
inline bool read_back(MemoryConsole& console, const std::string& text, std::uint32_t& bits) {
    console.reopen(text);
    ParsedDecimal number;
    if (scan_real(*console, number) != Scan::number || (*console).peek() != Console::kEnd) {
        return false;
    }
    bits = std::bit_cast<std::uint32_t>(decimal_to_float(number));
    return true;
}

// "" if the single prints as the reference says and, when finite, its shortest text is the
// standard library's and reads back to the same bits; otherwise what differs.
inline std::string check_single(std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", bits);
    const std::string ours = formatted(value), theirs = reference(value);
    if (ours != theirs) return std::string(hex) + " prints " + ours + ", not " + theirs;
    if (!std::isfinite(value)) return "";
    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    const std::string text(shortest, end);
    char own[kShortestTextCapacity];
    const std::string own_text(own, format_shortest(value, own));
    if (own_text != text) return std::string(hex) + " is written " + own_text + ", not " + text;
    static thread_local MemoryConsole console("");
    std::uint32_t read = 0;
    if (!read_back(console, text, read)) {
        return std::string(hex) + ": " + text + " does not read as a number";
    }
    if (read != bits) return std::string(hex) + ": " + text + " reads back as other bits";
    return "";
}

}  // namespace planform
