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
