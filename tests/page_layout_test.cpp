// The page of a drawing laid out before it is written, whole: for wings that are hard to fit,
// with and without tails, every text inside the page, apart from every other and clear of the
// wing, the legend's samples and the leaders.

#include "drawing/page_layout.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "output/quantities.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/page_checks.hpp"

using namespace planform;

namespace {

TEST(PageLayout, EveryTextInsideThePageApartAndClearOfEveryLine) {
    for (const AwkwardWing& awkward : kAwkwardWings) {
        const TypedWing typed(awkward.input);
        for (const double width : kScreenWidths) {
            SCOPED_TRACE(std::string(awkward.name) + " at width " + std::to_string(width));
            expect_texts_apart_and_clear(typed.results(), width);
        }
        int kind = 0;
        for (const DrawingRequest& request : requests_to_try()) {
            SCOPED_TRACE(std::string(awkward.name) + ", request " + std::to_string(kind++));
            expect_texts_apart_and_clear(typed.results(), request);
        }
    }
}

// A wing that can be drawn: some span, some area, every result finite.
bool drawable(const WingResults& wing) {
    if (wing.stations.y[wing.stations.count - 1] == wing.stations.y[0] || wing.wing_area == 0) {
        return false;
    }
    // Every figure the report prints (the lattice's, or the formulas').
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (is_printed(quantity, wing) && !std::isfinite(quantity.value(wing))) return false;
    }
    return true;
}

// Random stations of a surface of about size across and chord deep, from its first leading
// edge at lead: stations bunched together, at one Y, going back and swapped.
Stations random_stations(std::mt19937& random, float size, float chord, float lead = 0) {
    std::uniform_real_distribution<float> unit(-1, 1);
    // Mostly no more than the dialogue's ten, now and then up to all a wing file holds.
    const int most = random() % 8 == 0 ? MAX_STATIONS : 10;
    const int n = 2 + static_cast<int>(random() % static_cast<unsigned>(most - 1));
    Stations stations;
    stations.count = n;
    float* y = stations.y;
    float* x_le = stations.x_le;
    float* x_te = stations.x_te;
    for (int i = 0; i < n; ++i) {
        const unsigned step = random() % 4;  // none, a little, a lot, back
        const float previous = i == 0 ? 0 : y[i - 1];
        y[i] = step == 0 ? previous
                         : previous + size * (step == 1   ? 0.001f
                                              : step == 2 ? 1 + unit(random)
                                                          : -0.5f * (1 + unit(random)));
        x_le[i] = lead + chord * unit(random);
        x_te[i] = x_le[i] + chord * (random() % 5 == 0 ? -1 : 1) * (1 + unit(random));
    }
    return stations;
}

// Random wings from a thousandth to a million across, with stations bunched together, at
// one Y, going back and swapped.
TEST(PageLayout, RandomWingsKeepEveryTextApartAndClear) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> unit(-1, 1);
    int drawn = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const float size = std::pow(10.0f, static_cast<float>(random() % 10) - 3);
        const float chord = size * std::pow(10.0f, static_cast<float>(random() % 7) - 3);
        const Stations stations = random_stations(random, size, chord);
        const TypedWing typed(stations, 100 * (1 + unit(random)) / 2);
        if (!drawable(typed.results())) continue;
        ++drawn;
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const double width : kPageWidths) expect_texts_apart_and_clear(typed.results(), width);
        const std::vector<DrawingRequest> requests = requests_to_try();
        expect_texts_apart_and_clear(typed.results(),
                                     requests[static_cast<std::size_t>(trial) % requests.size()]);
        if (HasFailure()) break;
    }
    EXPECT_GT(drawn, 2500);
}

// Random wings as above with random tails: a half to twice the wing's span, a tenth to as
// deep, from just behind the wing to far aft, typed as awkwardly; a static margin or none.
TEST(PageLayout, RandomWingsWithRandomTailsKeepEveryTextApartAndClear) {
    std::mt19937 random(2718);
    std::uniform_real_distribution<float> unit(-1, 1);
    int drawn = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const float size = std::pow(10.0f, static_cast<float>(random() % 10) - 3);
        const float chord = size * std::pow(10.0f, static_cast<float>(random() % 7) - 3);
        const Stations stations = random_stations(random, size, chord);
        const float tail_size = size * (1.25f + 0.75f * unit(random));
        const float tail_chord = chord * (0.55f + 0.45f * unit(random));
        const float lead = chord * (3 + 2.5f * unit(random)) + size * (1 + unit(random));
        const Stations tail = random_stations(random, tail_size, tail_chord, lead);
        const float margin = random() % 3 == 0 ? kNoMargin : 25 * (1 + unit(random));
        const float balance = 100 * (1 + unit(random)) / 2;
        // The layout is what is tested: the lattice's figures for one airplane in four (a
        // solve each, slow in an unoptimised build), the formulas' for the rest; and never
        // for many random stations, folded onto themselves, which cost the lattice a large
        // solve for seldom an answer.
        const bool many = stations.count > 10 || tail.count > 10;
        const NeutralPointMethod method =
            !many && trial % 4 == 0 ? NeutralPointMethod::lattice : NeutralPointMethod::formula;
        WingResults wing = with_tail(stations, tail, margin, balance, method);
        // Where the lattice finds no answer (a wing typed back to front, or folded onto
        // itself), the formulas' lines are laid out instead.
        if (!drawable(wing)) {
            wing = with_tail(stations, tail, margin, balance, NeutralPointMethod::formula);
        }
        if (is_canard(wing) || !drawable(wing)) continue;
        ++drawn;
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const double width : kPageWidths) expect_texts_apart_and_clear(wing, width);
        const std::vector<DrawingRequest> requests = requests_to_try();
        expect_texts_apart_and_clear(wing,
                                     requests[static_cast<std::size_t>(trial) % requests.size()]);
        if (HasFailure()) break;
    }
    EXPECT_GT(drawn, 1500);
}

TEST(PageLayout, WithATailEveryTextInsideThePageApartAndClearOfEveryLine) {
    for (const TailedWing& typed : kTailedWings) {
        const WingResults wing = with_tail(typed);
        ASSERT_FALSE(is_canard(wing));
        for (const double width : kScreenWidths) {
            SCOPED_TRACE(std::string(typed.name) + " at width " + std::to_string(width));
            expect_texts_apart_and_clear(wing, width);
        }
        int kind = 0;
        for (const DrawingRequest& request : requests_to_try()) {
            SCOPED_TRACE(std::string(typed.name) + ", request " + std::to_string(kind++));
            expect_texts_apart_and_clear(wing, request);
        }
    }
}

}  // namespace
