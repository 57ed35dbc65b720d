#include "output/mistake_text.hpp"

#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

std::size_t format_mistake(const Mistake& mistake, unsigned long long wing, char* out) {
    std::size_t length = 0;
    const bool station = mistake.kind == MistakeKind::trailing_edge_ahead;
    length += put_text(out, station ? "station " : "panel ");
    length += put_count(out + length, static_cast<std::uint64_t>(mistake.number));
    if (wing > 1) {
        length += put_text(out + length, " of wing ");
        length += put_count(out + length, wing);
    }
    if (station)
        return length + put_text(out + length, ": the trailing edge is ahead of the leading edge");
    length += put_text(out + length, " runs back along Y, from ");
    length += format_typed(mistake.from_y, out + length);
    length += put_text(out + length, " to ");
    return length + format_typed(mistake.to_y, out + length);
}

}  // namespace planform
