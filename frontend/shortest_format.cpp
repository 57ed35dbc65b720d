#include "shortest_format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

std::size_t format_shortest(float value, char* out) {
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    // Infinities come out of to_chars as "inf" and "-inf".
    return static_cast<std::size_t>(std::to_chars(out, out + kShortestTextCapacity, value).ptr -
                                    out);
}

std::size_t format_percentage(float percent, char* out) {
    return format_shortest(percent == 0 ? 0.0f : percent, out);
}

std::size_t format_typed(float value, char* out) {
    if (!std::isfinite(value)) return format_shortest(value, out);
    // The plain text of the largest single has 39 digits, of the smallest subnormal 45 digits
    // after "0.": both fit here, so the length can be judged before anything is kept.
    char plain[64];
    const char* end =
        std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed).ptr;
    const auto length = static_cast<std::size_t>(end - plain);
    if (length > kTypedPlainLimit) return format_shortest(value, out);
    std::memcpy(out, plain, length);
    return length;
}
