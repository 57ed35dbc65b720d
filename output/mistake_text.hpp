#pragma once

#include <cstddef>

#include "geometry/mistakes.hpp"

namespace planform {

// The mistake in words, without a line end: "station 2: the trailing edge is ahead of the
// leading edge", "panel 2 runs back along Y, from 5 to 3", "the wing has no span: every
// station is at Y 0", "the tail is larger than the wing: an area of 3 against 2", "the tail
// crosses the plane of symmetry at Y 60, the wing's root station (--symmetry-plane=Y moves
// it): only its part on the wing's side is taken", "the tail
// overlaps the wing in its plane: the neutral point is not reliable" ("near its plane" for a
// tail at a height other than 0), "the lattice has no solution: the tail lies on the wing, and
// surfaces on top of one another have none". A
// wing number above 1 is named after the station ("station 2 of wing 3: ...") or for the
// wing ("wing 3 has no span: ..."), for the second and later wings of a file.
// Returns the length written to out, which holds kMistakeTextCapacity bytes. With advice, a
// mistake the command line can answer says where and how ("at Y 60, the wing's root: ...
// (--symmetry-plane=Y moves the plane)"): for the console; a drawing's note, which has a line
// of the page to fit in and no command line, leaves that out.
inline constexpr std::size_t kMistakeTextCapacity = 256;
// Where canard, the second surface stands ahead of the wing: "the canard" for "the tail".
std::size_t format_mistake(const Mistake& mistake, unsigned long long wing, char* out,
                           bool with_advice = true, bool canard = false);

}  // namespace planform
