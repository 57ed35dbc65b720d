#include "output/mistake_text.hpp"

#include <cmath>

#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"
#include "numbers/surface_words.hpp"

namespace planform {

namespace {

// "the wing" or "wing 3", for a mistake of the wing as a whole.
std::size_t put_wing(char* out, unsigned long long wing) {
    if (wing <= 1) return put_text(out, "the wing");
    const std::size_t length = put_text(out, "wing ");
    return length + put_count(out + length, wing);
}

}  // namespace

std::size_t format_mistake(const Mistake& mistake, unsigned long long wing, char* out,
                           bool with_advice, bool canard) {
    std::size_t length = 0;
    if (mistake.kind == MistakeKind::no_span) {
        length += put_wing(out, wing);
        length += put_text(out + length, " has no span: every station is at Y ");
        return length + format_typed(mistake.from_y, out + length);
    }
    if (mistake.kind == MistakeKind::tail_larger) {
        if (wing <= 1) {
            length +=
                put_surface_text(out, "the tail is larger than the wing: an area of ", canard);
        } else {
            length += put_surface_text(out, "the tail of wing ", canard);
            length += put_count(out + length, wing);
            length += put_text(out + length, " is larger than its wing: an area of ");
        }
        length += format_typed(std::fabs(mistake.to_y), out + length);
        length += put_text(out + length, " against ");
        return length + format_typed(std::fabs(mistake.from_y), out + length);
    }
    if (mistake.kind == MistakeKind::tail_across || mistake.kind == MistakeKind::wing_across) {
        const bool tail = mistake.kind == MistakeKind::tail_across;
        if (wing <= 1) {
            length += put_surface_text(out, tail ? "the tail" : "the wing", canard);
        } else {
            length += put_surface_text(out, tail ? "the tail of wing " : "wing ", canard);
            length += put_count(out + length, wing);
        }
        length += put_text(out + length, " crosses the plane of symmetry");
        // Where the plane was taken, and how to move it: a wing typed from the fuselage's side
        // puts it there unless told where the centre line is.
        if (with_advice) {
            length += put_text(out + length, " at Y ");
            length += format_typed(mistake.from_y, out + length);
            length +=
                put_text(out + length, mistake.number != 0 ? ", as given" : ", the wing's root");
        }
        length += put_text(out + length, tail ? ": only one side of it is taken"
                                              : ": the lattice takes only one side of it");
        if (!with_advice) return length;
        return length + put_text(out + length, " (--symmetry-plane=Y moves the plane)");
    }
    if (mistake.kind == MistakeKind::tail_overlap) {
        length += put_surface_text(
            out, wing <= 1 ? "the tail overlaps the wing " : "the tail of wing ", canard);
        if (wing > 1) {
            length += put_count(out + length, wing);
            length += put_text(out + length, " overlaps its wing ");
        }
        length += put_text(out + length, mistake.from_y == 0 ? "in its plane" : "near its plane");
        return length + put_text(out + length, ": the neutral point is not reliable");
    }
    if (mistake.kind == MistakeKind::no_lattice_solution) {
        length += put_text(out, "the lattice");
        if (wing > 1) {
            length += put_text(out + length, " of wing ");
            length += put_count(out + length, wing);
        }
        if (mistake.number == 1) {
            return length + put_surface_text(out + length,
                                             " has no solution: the tail lies on the wing, and "
                                             "surfaces on top of one another have none",
                                             canard);
        }
        return length + put_text(out + length,
                                 " has no solution: parts of the wing lie on top of one "
                                 "another, and such surfaces have none");
    }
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
