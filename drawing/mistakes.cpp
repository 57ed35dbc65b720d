#include "mistakes.hpp"

#include <charconv>
#include <cstring>

#include "../frontend/shortest_format.hpp"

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

WingMistakes find_mistakes(const float y[], const float x_le[], const float x_te[], int n) {
    WingMistakes found;
    // The direction of the wing as a whole; with no span at all no panel runs against it.
    const double direction = double{y[n - 1]} - y[0];
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const double step = double{y[i]} - y[i - 1];
            if ((direction > 0 && step < 0) || (direction < 0 && step > 0)) {
                found.list[found.count++] = {MistakeKind::panel_runs_back, i, i, y[i - 1], y[i]};
            }
        }
        if (x_te[i] < x_le[i]) {
            found.list[found.count++] = {MistakeKind::trailing_edge_ahead, i + 1, i, 0, 0};
        }
    }
    return found;
}

MistakeMarks mark_mistakes(const WingMistakes& mistakes, int n) {
    MistakeMarks marks;
    for (int k = 0; k < mistakes.count; ++k) {
        const Mistake& mistake = mistakes.list[k];
        const int at = mistake.station_index;
        if (mistake.kind == MistakeKind::panel_runs_back) {
            marks.panel[at - 1] = true;
            continue;
        }
        marks.station[at] = true;
        if (at > 0) marks.panel[at - 1] = true;
        if (at + 1 < n) marks.panel[at] = true;
    }
    return marks;
}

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
