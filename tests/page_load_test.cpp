// The wing's spanwise load in its strip under the planform.

#include "drawing/page_load.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/awkward_wings.hpp"
#include "tests/support/page_checks.hpp"

using namespace planform;

namespace {

// The wing's spanwise load, where the record holds one, in a strip under the planform that
// spans its half-span as the planform does: its largest value 60 pixels over the base, named
// with its two curves, every text clear of the curves on every page; none without a load.
TEST(PageLoad, TheSpanwiseLoadInAStripUnderThePlanform) {
    const double pi = std::acos(-1.0);
    for (const char* typed :
         {"1 0 0 400 1000 600 800", "1 1000 600 800 0 0 400", "2 0 0 300 300 0 300 1000 250 400"}) {
        SCOPED_TRACE(typed);
        TypedWing with_balance(typed);
        WingResults wing = with_balance.results();
        EXPECT_FALSE(page_of(wing).load_shown);
        // A load falling straight from 1.4 at the root to none at the tip, at 24 strips.
        const Stations& s = wing.stations;
        const int root = std::fabs(s.y[s.count - 1]) < std::fabs(s.y[0]) ? s.count - 1 : 0;
        const double root_y = s.y[root], tip_y = s.y[root == 0 ? s.count - 1 : 0];
        wing.load_count = 24;
        for (int i = 0; i < 24; ++i) {
            const double t = (i + 0.5) / 24;
            wing.load_y[i] = static_cast<float>(root_y + (tip_y - root_y) * t - s.y[0]);
            wing.load[i] = static_cast<float>(1.4 * (1 - t));
        }
        compute_elliptic_load(wing);
        for (const DrawingRequest& request : requests_to_try()) {
            const PageLayout page = lay_out_page(wing, request);
            ASSERT_TRUE(page.load_shown);
            EXPECT_NEAR(page.load_root, page.frame.across(root_y), 1e-9);
            EXPECT_NEAR(page.load_tip, page.frame.across(tip_y), 1e-9);
            // The largest value is the lattice's first, 1.4 (1 - 1 / 48), above 4 / pi.
            EXPECT_GT(1.4 * (1 - 1.0 / 48), 4 / pi);
            EXPECT_NEAR(page.load_scale * wing.load[0], 60, 1e-3);
            EXPECT_GT(page.load_base - 60, extent(page, wing.stations).bottom);
            const std::vector<std::string> legend = texts_of(page, TextRole::legend);
            EXPECT_EQ(std::count(legend.begin(), legend.end(), "by the lattice"), 1);
            expect_texts_apart_and_clear(wing, request);
        }
    }
}

}  // namespace
