#pragma once

#include <cstddef>

#include "geometry/mistakes.hpp"

namespace planform {

// The mistake in words, without a line end: "station 2: the trailing edge is ahead of the
// leading edge", "panel 2 runs back along Y, from 5 to 3", "the wing has no span: every
// station is at Y 0", "the tail is larger than the wing: an area of 3 against 2", "the tail
// overlaps the wing in its plane: the neutral point is not reliable" ("near its plane" for a
// tail at a height other than 0). A
// wing number above 1 is named after the station ("station 2 of wing 3: ...") or for the
// wing ("wing 3 has no span: ..."), for the second and later wings of a file.
// Returns the length written to out, which holds kMistakeTextCapacity bytes.
inline constexpr std::size_t kMistakeTextCapacity = 160;
std::size_t format_mistake(const Mistake& mistake, unsigned long long wing, char* out,
                           bool canard = false);

}  // namespace planform
