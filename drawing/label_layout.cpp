#include "drawing/label_layout.hpp"

#include <algorithm>

#include "geometry/stations.hpp"

namespace planform {

// Taking away j pitches from the j-th label in order turns "a pitch apart" into "in order":
// the places are then the closest non-decreasing sequence to the wanted ones less their
// pitches, which pooling adjacent violators finds (each pool stands at its members' mean),
// and one pair of bounds for the whole sequence, which clamping that answer keeps.
void spread_labels(const double wanted[], int n, double pitch, double low, double high,
                   double placed[]) {
    int order[MAX_STATIONS];
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order, order + n, [&](int a, int b) { return wanted[a] < wanted[b]; });

    // The pools, left to right: the sum of their members' targets and how many they hold.
    double pool_sum[MAX_STATIONS];
    int pool_size[MAX_STATIONS];
    int pools = 0;
    for (int j = 0; j < n; ++j) {
        pool_sum[pools] = wanted[order[j]] - j * pitch;
        pool_size[pools] = 1;
        ++pools;
        while (pools > 1 && pool_sum[pools - 2] / pool_size[pools - 2] >
                                pool_sum[pools - 1] / pool_size[pools - 1]) {
            pool_sum[pools - 2] += pool_sum[pools - 1];
            pool_size[pools - 2] += pool_size[pools - 1];
            --pools;
        }
    }
    const double last_low = high - (n - 1) * pitch;
    for (int pool = 0, j = 0; pool < pools; ++pool) {
        const double at = std::clamp(pool_sum[pool] / pool_size[pool], low, last_low);
        for (int member = 0; member < pool_size[pool]; ++member, ++j) {
            placed[order[j]] = at + j * pitch;
        }
    }
}

}  // namespace planform
