// The legend under the title: the samples the request adds and their names.

#include "drawing/page_header.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/awkward_wings.hpp"
#include "tests/support/page_checks.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

// With -p each panel's own mean aerodynamic chord is drawn, with -d the root-to-tip
// quarter-chord line, its sweep in the legend as the report gives it: for the reference wing
// atan((600 + 200 / 4 - 400 / 4) / 1000), 28.8 degrees.
TEST(PageHeader, PanelsChordsAndTheQuarterChordSweepAsTheReportGivesThem) {
    const TypedWing typed(kReferenceWing);
    for (const bool asked : {false, true}) {
        DrawingRequest request;
        request.panel_chords = request.quarter_chord_sweep = asked;
        const PageLayout page = lay_out_page(typed.results(), request);
        EXPECT_EQ(page.panel_chords, asked);
        EXPECT_EQ(page.sweep_line, asked);
        const std::vector<std::string> legend = texts_of(page, TextRole::legend);
        const std::string sweep = "root to tip c/4 sweep " +
                                  one_decimal(std::atan(550.0 / 1000) * 180 / std::acos(-1.0)) +
                                  "\xc2\xb0";
        EXPECT_EQ(std::count(legend.begin(), legend.end(), sweep), asked ? 1 : 0);
        EXPECT_EQ(std::count(legend.begin(), legend.end(), "a panel's mean aerodynamic chord"),
                  asked ? 1 : 0);
    }
}

}  // namespace
