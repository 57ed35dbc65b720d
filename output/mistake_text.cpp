#include "output/mistake_text.hpp"

#include <charconv>
#include <cstring>

#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

std::size_t put(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

std::size_t put_number(char* out, unsigned long long value) {
    return static_cast<std::size_t>(std::to_chars(out, out + 20, value).ptr - out);
}

}  // namespace

std::size_t format_mistake(const Mistake& mistake, unsigned long long wing, char* out) {
    std::size_t length = 0;
    const bool station = mistake.kind == MistakeKind::trailing_edge_ahead;
    length += put(out, station ? "station " : "panel ");
    length += put_number(out + length, static_cast<unsigned long long>(mistake.number));
    if (wing > 1) {
        length += put(out + length, " of wing ");
        length += put_number(out + length, wing);
    }
    if (station)
        return length + put(out + length, ": the trailing edge is ahead of the leading edge");
    length += put(out + length, " runs back along Y, from ");
    length += format_typed(mistake.from_y, out + length);
    length += put(out + length, " to ");
    return length + format_typed(mistake.to_y, out + length);
}

}  // namespace planform
