#pragma once

#include <cstdint>
#include <cstring>

namespace planform {

// Capacity of every station-indexed array: at most 99 panels, so at most 100 stations, as
// many as a wing file's outline needs (an elliptic wing follows its curve with 20 to 40).
// The panel-count checks are what keep every index below this bound: the wing file's reader
// takes 1 to MAX_PANELS, the dialogue its own 1 to 9 (see input/dialogue.cpp). Each array
// is a few hundred bytes, on the stack or in the record of one wing, whatever the number of
// wings read: memory stays flat.
inline constexpr int MAX_STATIONS = 100;
inline constexpr int MAX_PANELS = MAX_STATIONS - 1;

// One wing's stations as one value, in the order typed: the spanwise position y, and the
// chordwise positions of the leading edge x_le and of the trailing edge x_te, entries 0 to
// count - 1 filled (count is 2 to MAX_STATIONS once a wing is read). Everything outside the
// geometry's own routines takes a wing's stations as this one record, so that no caller can
// hand the three arrays over in the wrong order.
//
// Entries from count on are not set (`Stations s{}` clears them, `Stations s;` does not):
// clearing 1.2 KB for a wing of two stations would cost each of a million wings more than
// reading it. Nothing reads beyond count; copy_stations copies the entries that are set.
struct Stations {
    float y[MAX_STATIONS];
    float x_le[MAX_STATIONS];
    float x_te[MAX_STATIONS];
    std::int32_t count = 0;
};

// to = from, entries 0 to from.count - 1 alone.
inline void copy_stations(Stations& to, const Stations& from) {
    const int n = from.count < 0 ? 0 : (from.count > MAX_STATIONS ? MAX_STATIONS : from.count);
    for (int i = 0; i < n; ++i) {
        to.y[i] = from.y[i];
        to.x_le[i] = from.x_le[i];
        to.x_te[i] = from.x_te[i];
    }
    to.count = from.count;
}

// The same stations, entry for entry, to the bit (a NaN equal to its own bits).
inline bool same_stations(const Stations& a, const Stations& b) {
    if (a.count != b.count) return false;
    auto bits_equal = [](float p, float q) { return std::memcmp(&p, &q, sizeof p) == 0; };
    for (int i = 0; i < a.count && i < MAX_STATIONS; ++i) {
        if (!bits_equal(a.y[i], b.y[i]) || !bits_equal(a.x_le[i], b.x_le[i]) ||
            !bits_equal(a.x_te[i], b.x_te[i])) {
            return false;
        }
    }
    return true;
}

// The chord at station i, trailing edge minus leading edge, stored as a single: the one
// rounding every measure that takes a station's chord starts from. (The area alone combines
// the raw edges of a panel's two stations in one expression, never rounding a chord.)
inline float station_chord(const float x_le[], const float x_te[], int i) {
    return static_cast<float>(double{x_te[i]} - x_le[i]);
}

}  // namespace planform
