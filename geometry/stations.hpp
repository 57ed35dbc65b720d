#pragma once

namespace planform {

// Capacity of every station-indexed array: at most nine panels, so at most ten stations.
// The panel-count check of the dialogue is what keeps every index below this bound.
inline constexpr int MAX_STATIONS = 10;

}  // namespace planform
