// Labels moved apart along a line: where they land in hand-worked cases, and that any set of
// wanted places ends a pitch apart, in order and inside the bounds.

#include "drawing/label_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "geometry/stations.hpp"

using namespace planform;

namespace {

std::vector<double> spread(const std::vector<double>& wanted, double pitch, double low,
                           double high) {
    std::vector<double> placed(wanted.size());
    spread_labels(wanted.data(), static_cast<int>(wanted.size()), pitch, low, high, placed.data());
    return placed;
}

TEST(LabelLayout, HandWorkedCases) {
    const struct {
        const char* what;
        std::vector<double> wanted;
        double low, high;
        std::vector<double> placed;
    } cases[] = {
        {"apart already: where they want", {100, 200, 300}, 0, 1000, {100, 200, 300}},
        {"two at one place: either side of it", {100, 100}, 0, 1000, {95, 105}},
        {"three at one place", {100, 100, 100}, 0, 1000, {90, 100, 110}},
        {"a chain: each pool at its mean", {0, 5, 10, 15}, -100, 100, {-7.5, 2.5, 12.5, 22.5}},
        {"out of order: the order of the places", {300, 105, 100}, 0, 1000, {300, 107.5, 97.5}},
        {"against the low bound", {0, 0, 0}, 5, 1000, {5, 15, 25}},
        {"against the high bound", {100, 100}, 0, 100, {90, 100}},
        {"only the close ones move", {100, 101, 500}, 0, 1000, {95.5, 105.5, 500}},
        {"exactly room for all", {50, 50, 50}, 0, 20, {0, 10, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spread(c.wanted, 10, c.low, c.high), c.placed) << c.what;
    }
}

TEST(LabelLayout, AnyPlacesEndAPitchApartInOrderInsideTheBounds) {
    std::mt19937 random(20260);
    const double pitch = 14.5, low = 25, high = 775;
    for (int trial = 0; trial < 20000; ++trial) {
        // As many as the bounds hold a pitch apart, at most every station there can be.
        const auto places = static_cast<unsigned>((high - low) / pitch) + 1;
        const auto n = 2 + random() % (std::min<unsigned>(MAX_STATIONS, places) - 1);
        // Clustered or spread, and some beyond the bounds.
        const double spread_of = trial % 2 == 0 ? 30 : 900;
        std::uniform_real_distribution<double> at(400 - spread_of, 400 + spread_of);
        std::vector<double> wanted(n);
        // Whole pixels, so that some stations want exactly one place.
        for (double& w : wanted) {
            w = random() % 4 == 0 ? std::floor(at(random) / 8) * 8 : at(random);
        }
        const std::vector<double> placed = spread(wanted, pitch, low, high);

        std::vector<std::size_t> order(wanted.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
        for (std::size_t j = 0; j < order.size(); ++j) {
            const double x = placed[order[j]];
            ASSERT_GE(x, low - 1e-9);
            ASSERT_LE(x, high + 1e-9);
            if (j > 0) {
                ASSERT_GE(x - placed[order[j - 1]], pitch - 1e-9) << "trial " << trial;
            }
        }
        // A label far from every other and from the bounds stays where it wants.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const double room = static_cast<double>(n) * pitch;
            bool alone = wanted[i] - low > room && high - wanted[i] > room;
            for (std::size_t k = 0; k < wanted.size(); ++k) {
                if (k != i && std::abs(wanted[k] - wanted[i]) < 2 * room) alone = false;
            }
            if (alone) {
                ASSERT_EQ(placed[i], wanted[i]);
            }
        }
    }
}

// Labels of different sizes: the hand-worked cases, each pair of neighbours half of each
// one's size and the gap apart, and random ones apart, in order and inside the bounds.
TEST(LabelLayout, BlocksOfDifferentSizesStandTheirSizesApart) {
    const struct {
        const char* what;
        std::vector<double> wanted, sizes;
        double low, high;
        std::vector<double> placed;
    } cases[] = {
        {"apart already", {100, 200}, {10, 30}, 0, 1000, {100, 200}},
        // 10 / 2 + 30 / 2 + 2 = 22 apart, around their mean.
        {"two at one place", {100, 100}, {10, 30}, 0, 1000, {89, 111}},
        {"against the low bound", {0, 0}, {10, 30}, 0, 1000, {5, 27}},
        {"against the high bound", {100, 100}, {10, 30}, 0, 100, {63, 85}},
    };
    for (const auto& c : cases) {
        std::vector<double> placed(c.wanted.size());
        spread_blocks(c.wanted.data(), c.sizes.data(), static_cast<int>(c.wanted.size()), 2, c.low,
                      c.high, placed.data());
        EXPECT_EQ(placed, c.placed) << c.what;
    }
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> at(300, 500), size(5, 40);
    for (int trial = 0; trial < 5000; ++trial) {
        const auto n = 1 + random() % 4;
        std::vector<double> wanted(n), sizes(n), placed(n);
        for (std::size_t i = 0; i < n; ++i) {
            wanted[i] = at(random);
            sizes[i] = size(random);
        }
        spread_blocks(wanted.data(), sizes.data(), static_cast<int>(n), 3, 320, 1000,
                      placed.data());
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t i = order[j];
            ASSERT_GE(placed[i] - sizes[i] / 2, 320 - 1e-9);
            if (j > 0) {
                const std::size_t before = order[j - 1];
                ASSERT_GE(placed[i] - placed[before], (sizes[i] + sizes[before]) / 2 + 3 - 1e-9)
                    << "trial " << trial;
            }
        }
    }
}

}  // namespace
