// The scale bar under the stations' values: a round length of the wing's scale.

#include "drawing/page_values.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/awkward_wings.hpp"
#include "tests/support/page_checks.hpp"

using namespace planform;

namespace {

TEST(PageValues, TheScaleBarIsARoundLengthOfTheWingsScale) {
    for (const AwkwardWing& awkward : kAwkwardWings) {
        SCOPED_TRACE(awkward.name);
        const TypedWing typed(awkward.input);
        const PageLayout page = page_of(typed.results());
        const ScaleBar& bar = page.scale_bar;
        const double mantissa = bar.length / std::pow(10.0, std::floor(std::log10(bar.length)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9 || std::abs(mantissa - 10) < 1e-6)
            << bar.length;
        EXPECT_NEAR(bar.right - bar.left, bar.length * page.frame.scale, 1e-9);
        EXPECT_GE(bar.right - bar.left, 80);
        EXPECT_LE(bar.right - bar.left, 200);
    }
}

TEST(PageValues, RoundLengthIsTheLongestOneTwoOrFiveTimesAPowerOfTenNotAbove) {
    const struct {
        double most, length;
    } cases[] = {
        {1, 1},   {1.99, 1},  {2, 2},     {4.99, 2},         {5, 5},       {9.99, 5},
        {10, 10}, {250, 200}, {0.9, 0.5}, {0.00037, 0.0002}, {3e20, 2e20}, {1e-30, 1e-30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(round_length(c.most), c.length, c.length * 1e-12) << c.most;
    }
}

}  // namespace
