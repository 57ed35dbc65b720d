// Each panel's quarter-chord sweep in words inside the panel, where it fits.

#include "drawing/page_sweeps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/page_checks.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

// With -p a panel's quarter-chord sweep is written inside it to one decimal, where it fits:
// the angle of the line through its stations' quarter-chord points, worked here from the
// stations alone.
TEST(PageSweeps, EachPanelsQuarterChordSweepWhereItFits) {
    const struct {
        const char* wing;
        std::vector<std::string> sweeps;
        bool sweep_line = false;  // the root-to-tip quarter-chord line across the panels, as -d
        // A balance point, whose label beside the root narrows the wing and whose line crosses it.
        bool balance = true;
    } cases[] = {
        // A rectangle, then a panel whose quarter-chord points move 250 - 150 / 4 aft over 500.
        {"2 0 0 300 500 0 300 1000 250 400", {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep 23.0\xc2\xb0"}},
        // A narrower rectangle, its own chord down its middle: its label beside the chord, where
        // no balance point's label beside the root narrows the page's wing.
        {"2 0 0 300 300 0 300 1000 250 400",
         {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep 16.9\xc2\xb0"},
         false,
         false},
        {"2 0 0 300 300 0 300 1000 250 400", {"c/4 sweep 16.9\xc2\xb0"}},
        // A panel without span between the two, which has no chord and no label and stands in
        // no other's way; the root-to-tip line through the middle of the outer panel's band
        // leaves it room above or below.
        {"3 0 0 300 300 0 300 300 50 250 1000 250 400",
         {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep 15.0\xc2\xb0"},
         true,
         false},
        {"3 0 0 300 300 0 300 300 50 250 1000 250 400", {"c/4 sweep 15.0\xc2\xb0"}, true},
        // The same typed tip first: the same sweeps, in the order typed.
        {"2 1000 250 400 500 0 300 0 0 300", {"c/4 sweep 23.0\xc2\xb0", "c/4 sweep 0.0\xc2\xb0"}},
        // Swept forward: the quarter chord moves 250 ahead over 500.
        {"2 0 0 300 500 0 300 1000 -250 50", {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep -26.6\xc2\xb0"}},
        // A one-panel wing at 45 degrees: the mean aerodynamic chord stands in the middle, and
        // a level label finds no room beside it in so steep a band.
        {"1 0 0 1 1 1 2", {}},
        // A thin panel has no room for it: left out, as its number is in the report.
        {"1 0 0 1 1000 0 1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wing);
        ResultsWanted wanted;
        wanted.panels = true;
        if (c.balance) wanted.balance_percent = 30;
        const WingResults wing = compute_results(stations_of(c.wing), wanted);
        DrawingRequest with_panels;
        with_panels.panel_chords = true;
        with_panels.quarter_chord_sweep = c.sweep_line;
        const PageLayout page = lay_out_page(wing, with_panels);
        // Without the panels' table, none.
        const PageLayout plain = page_of(wing);
        for (int i = 0; i < plain.text_count; ++i) EXPECT_NE(plain.texts[i].role, TextRole::sweep);
        std::vector<std::string> sweeps;
        for (int i = 0; i < page.text_count; ++i) {
            if (page.texts[i].role == TextRole::sweep) sweeps.push_back(words(page.texts[i]));
        }
        EXPECT_EQ(sweeps, c.sweeps);
    }
    // The figures above, worked by hand: atan(212.5 / 500) and atan(-250 / 500).
    const double degrees = 180 / std::acos(-1.0);
    EXPECT_NEAR(std::atan((250 - 150.0 / 4) / 500) * degrees, 23.0, 0.05);
    EXPECT_NEAR(std::atan(-250.0 / 500) * degrees, -26.6, 0.05);
    EXPECT_NEAR(std::atan((250 + 150.0 / 4 - 300.0 / 4) / 700) * degrees, 16.9, 0.05);
    EXPECT_NEAR(std::atan((250 + 150.0 / 4 - (50 + 200.0 / 4)) / 700) * degrees, 15.0, 0.05);
}

}  // namespace
