#pragma once

#include <cstdint>

namespace planform {

// Capacity of every station-indexed array: at most nine panels, so at most ten stations.
// The panel-count check of the dialogue is what keeps every index below this bound.
inline constexpr int MAX_STATIONS = 10;

// One wing's stations as one value, in the order typed: the spanwise position y, and the
// chordwise positions of the leading edge x_le and of the trailing edge x_te, entries 0 to
// count - 1 filled (count is 2 to MAX_STATIONS once a wing is read). Everything outside the
// geometry's own routines takes a wing's stations as this one record, so that no caller can
// hand the three arrays over in the wrong order.
struct Stations {
    float y[MAX_STATIONS] = {};
    float x_le[MAX_STATIONS] = {};
    float x_te[MAX_STATIONS] = {};
    std::int32_t count = 0;
};

}  // namespace planform
