// The page of a drawing laid out before it is written: for wings that are hard to fit, every
// text inside the page, apart from every other and clear of the wing, the legend's samples
// and the leaders; each station labelled with its number; a scale bar of a round length.

#include "drawing/page_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/mistakes.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

PageLayout page_of(const WingResults& wing, double width = 0) {
    return lay_out_page(wing, find_mistakes(wing.stations), width);
}

// The program's page, and the narrow ones the web page asks for on a phone: its width at
// 360 CSS pixels, and the narrowest.
constexpr double kPageWidths[] = {0, 330, kNarrowest};

std::string words(const PlacedText& text) {
    return std::string(text.text, text.length);
}

// Does the segment from (x0, y0) to (x1, y1) pass through the box's inside? Cut it by each
// side in turn (Liang and Barsky).
bool crosses(const Box& box, double x0, double y0, double x1, double y1) {
    double from = 0, to = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double steps[] = {-dx, dx, -dy, dy};
    const double rooms[] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
    for (int side = 0; side < 4; ++side) {
        if (steps[side] == 0) {
            if (rooms[side] <= 0) return false;
            continue;
        }
        const double t = rooms[side] / steps[side];
        if (steps[side] < 0) from = std::max(from, t);
        if (steps[side] > 0) to = std::min(to, t);
        if (from >= to) return false;
    }
    return true;
}

// The wing's extent on the page: every station's two ends.
Box wing_box(const PageLayout& page, const WingResults& wing) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < wing.stations.count; ++i) {
        for (float x : {wing.stations.x_le[i], wing.stations.x_te[i]}) {
            box.left = std::min(box.left, page.frame.across(wing.stations.y[i]));
            box.right = std::max(box.right, page.frame.across(wing.stations.y[i]));
            box.top = std::min(box.top, page.frame.down(x));
            box.bottom = std::max(box.bottom, page.frame.down(x));
        }
    }
    return box;
}

// A panel's sweep stands inside the wing, clear of every line drawn there: each station's
// chord line, the leading and trailing edges, the quarter-chord line, and the mean
// aerodynamic chord with the center's ring (radius 6 and its stroke) and the balance point's
// diamond beside it (up to 19 to its right).
void expect_clear_of_the_wings_lines(const Box& box, const PageLayout& page,
                                     const WingResults& wing) {
    const Stations& s = wing.stations;
    const Frame& f = page.frame;
    auto quarter = [&](int i) { return s.x_le[i] + (double{s.x_te[i]} - s.x_le[i]) / 4; };
    for (int i = 0; i < s.count; ++i) {
        EXPECT_FALSE(
            crosses(box, f.across(s.y[i]), f.down(s.x_le[i]), f.across(s.y[i]), f.down(s.x_te[i])))
            << "station " << i + 1;
        if (i == 0) continue;
        EXPECT_FALSE(crosses(box, f.across(s.y[i - 1]), f.down(s.x_le[i - 1]), f.across(s.y[i]),
                             f.down(s.x_le[i])));
        EXPECT_FALSE(crosses(box, f.across(s.y[i - 1]), f.down(s.x_te[i - 1]), f.across(s.y[i]),
                             f.down(s.x_te[i])));
        EXPECT_FALSE(crosses(box, f.across(s.y[i - 1]), f.down(quarter(i - 1)), f.across(s.y[i]),
                             f.down(quarter(i))))
            << "quarter-chord line of panel " << i;
    }
    const double chord = f.across(double{s.y[0]} + wing.measures.mean_aero_chord_y);
    const double le = double{s.x_le[0]} + wing.measures.mean_aero_chord_le;
    const Box marks{chord - 8, f.down(le) - 8, chord + 20, f.down(le + wing.mean_aero_chord) + 8};
    EXPECT_FALSE(boxes_overlap(box, marks)) << "the mean aerodynamic chord";
}

// Every text inside the page, apart from the others, clear of the wing (or, a panel's sweep,
// inside it and clear of its lines), of the legend's samples, of the leaders and of the scale
// bar. A narrow page keeps to its width, and its texts, shown at that width, to 11 px or more.
void expect_texts_apart_and_clear(const WingResults& wing, double width = 0) {
    const PageLayout page = page_of(wing, width);
    const Box sheet{0, 0, page.width, page.height};
    ASSERT_GT(page.text_count, 5);
    if (width > 0) {
        // Only a text longer than the line (a legend name with a long percentage) widens
        // it, and then little: shown at the width asked for, every text is 11 px or more.
        int widest = 0;
        for (int i = 1; i < page.text_count; ++i) {
            if (page.texts[i].box().right > page.texts[widest].box().right) widest = i;
        }
        EXPECT_LE(page.width, width * 1.05) << "the widest text: " << words(page.texts[widest]);
        for (int i = 0; i < page.text_count; ++i) {
            EXPECT_GE(page.texts[i].size * width / page.width, 11) << words(page.texts[i]);
        }
    }
    for (int i = 0; i < page.text_count; ++i) {
        const PlacedText& text = page.texts[i];
        const Box box = text.box();
        SCOPED_TRACE(words(text));
        EXPECT_TRUE(box_inside(box, sheet));
        for (int k = i + 1; k < page.text_count; ++k) {
            EXPECT_FALSE(boxes_overlap(box, page.texts[k].box())) << words(page.texts[k]);
        }
        if (text.role == TextRole::sweep) {
            EXPECT_TRUE(box_inside(box, wing_box(page, wing)));
            expect_clear_of_the_wings_lines(box, page, wing);
        } else {
            EXPECT_FALSE(boxes_overlap(box, wing_box(page, wing)));
        }
        for (int s = 0; s < page.swatch_count; ++s) {
            const PlacedSwatch& swatch = page.swatches[s];
            const Box sample{swatch.left, swatch.middle - kSwatchHeight / 2,
                             swatch.left + kSwatchWidth, swatch.middle + kSwatchHeight / 2};
            EXPECT_FALSE(boxes_overlap(box, sample)) << "swatch " << s;
        }
        for (int s = 0; s < page.station_count; ++s) {
            const StationMark& mark = page.stations[s];
            EXPECT_FALSE(crosses(box, mark.across, mark.aft, mark.across, page.leader_bend));
            EXPECT_FALSE(
                crosses(box, mark.across, page.leader_bend, mark.label_middle, page.leader_end))
                << "leader of station " << s + 1;
        }
        const ScaleBar& bar = page.scale_bar;
        EXPECT_FALSE(crosses(box, bar.left, bar.y, bar.right, bar.y));
        for (double x : {bar.left, bar.right}) {
            EXPECT_FALSE(crosses(box, x, bar.y - kScaleTick, x, bar.y + kScaleTick));
        }
    }
}

// The fixtures take their results from the program's own computation: the balance line the
// page lays out for the reference wing is the one the program prints for it.
TEST(PageLayout, TheReferenceWingsBalancePointIsWhereTheProgramPutsIt) {
    const ProgramRun run = run_program({"-q", "-b", "30"}, kReferenceWing);
    ASSERT_EQ(run.status, 0);
    const std::string printed = run.out.substr(kReferenceReport.size());
    ASSERT_EQ(printed,
              "The balance point at 30% of the mean aerodynamic chord is at X: 360.000000\n");
    const TypedWing wing("1 0 0 400 1000 600 800", 30);
    const PageLayout page = page_of(wing.results());
    int found = 0;
    for (int i = 0; i < page.text_count; ++i) {
        if (words(page.texts[i]).rfind("The balance point", 0) == 0) {
            EXPECT_EQ(words(page.texts[i]) + "\n", printed);
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
}

// A panel's quarter-chord sweep is written inside it to one decimal, where it fits: the
// angle of the line through its stations' quarter-chord points, worked here from the
// stations alone.
TEST(PageLayout, EachPanelsQuarterChordSweepWhereItFits) {
    const struct {
        const char* wing;
        std::vector<std::string> sweeps;
    } cases[] = {
        // A rectangle, then a panel whose quarter-chord points move 250 - 150 / 4 aft over 700.
        {"2 0 0 300 300 0 300 1000 250 400", {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep 16.9\xc2\xb0"}},
        // The same typed tip first: the same sweeps, in the order typed.
        {"2 1000 250 400 300 0 300 0 0 300", {"c/4 sweep 16.9\xc2\xb0", "c/4 sweep 0.0\xc2\xb0"}},
        // Swept forward: the quarter chord moves 250 ahead over 700.
        {"2 0 0 300 300 0 300 1000 -250 50", {"c/4 sweep 0.0\xc2\xb0", "c/4 sweep -19.7\xc2\xb0"}},
        // A one-panel wing at 45 degrees: the mean aerodynamic chord stands in the middle, and
        // a level label finds no room beside it in so steep a band.
        {"1 0 0 1 1 1 2", {}},
        // A thin panel has no room for it: left out, as its number is in the report.
        {"1 0 0 1 1000 0 1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wing);
        const TypedWing wing(c.wing);
        const PageLayout page = page_of(wing.results());
        std::vector<std::string> sweeps;
        for (int i = 0; i < page.text_count; ++i) {
            if (page.texts[i].role == TextRole::sweep) sweeps.push_back(words(page.texts[i]));
        }
        EXPECT_EQ(sweeps, c.sweeps);
    }
    // The figures above, worked by hand: atan(212.5 / 700) and atan(-250 / 700).
    const double degrees = 180 / std::acos(-1.0);
    EXPECT_NEAR(std::atan((250 - 150.0 / 4) / 700) * degrees, 16.9, 0.05);
    EXPECT_NEAR(std::atan(-250.0 / 700) * degrees, -19.7, 0.05);
}

TEST(PageLayout, EveryTextInsideThePageApartAndClearOfEveryLine) {
    for (const double width : kPageWidths) {
        for (const AwkwardWing& awkward : kAwkwardWings) {
            SCOPED_TRACE(std::string(awkward.name) + " at width " + std::to_string(width));
            const TypedWing typed(awkward.input);
            expect_texts_apart_and_clear(typed.results(), width);
        }
    }
}

// A wing that can be drawn: some span, some area, every result finite.
bool drawable(const WingResults& wing) {
    if (wing.stations.y[wing.stations.count - 1] == wing.stations.y[0] || wing.wing_area == 0) {
        return false;
    }
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (!std::isfinite(quantity.value(wing))) return false;
    }
    return true;
}

// Random wings from a thousandth to a million across, with stations bunched together, at
// one Y, going back and swapped.
TEST(PageLayout, RandomWingsKeepEveryTextApartAndClear) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> unit(-1, 1);
    int drawn = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 2 + static_cast<int>(random() % (MAX_STATIONS - 1));
        const float size = std::pow(10.0f, static_cast<float>(random() % 10) - 3);
        const float chord = size * std::pow(10.0f, static_cast<float>(random() % 7) - 3);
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
            x_le[i] = chord * unit(random);
            x_te[i] = x_le[i] + chord * (random() % 5 == 0 ? -1 : 1) * (1 + unit(random));
        }
        const TypedWing typed(stations, 100 * (1 + unit(random)) / 2);
        if (!drawable(typed.results())) continue;
        ++drawn;
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const double width : kPageWidths) expect_texts_apart_and_clear(typed.results(), width);
        if (HasFailure()) break;
    }
    EXPECT_GT(drawn, 2500);
}

TEST(PageLayout, EachStationLabelledWithItsNumberBelowTheWingAndItsLeaderInOrder) {
    for (const AwkwardWing& awkward : kAwkwardWings) {
        SCOPED_TRACE(awkward.name);
        const TypedWing typed(awkward.input);
        const WingResults& wing = typed.results();
        const PageLayout page = page_of(wing);
        std::vector<const PlacedText*> labels;
        for (int i = 0; i < page.text_count; ++i) {
            if (page.texts[i].role == TextRole::station) labels.push_back(&page.texts[i]);
        }
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(wing.stations.count));
        ASSERT_EQ(page.station_count, wing.stations.count);
        for (int i = 0; i < wing.stations.count; ++i) {
            const std::string label = words(*labels[static_cast<std::size_t>(i)]);
            EXPECT_EQ(label.rfind(std::to_string(i + 1) + ": Y ", 0), 0u) << label;
            const StationMark& mark = page.stations[i];
            EXPECT_NEAR(mark.across, page.frame.across(wing.stations.y[i]), 1e-9);
            const Box box = labels[static_cast<std::size_t>(i)]->box();
            EXPECT_NEAR((box.left + box.right) / 2, mark.label_middle, 1e-9);
            EXPECT_GT(box.top, page.leader_end);
            EXPECT_GT(page.leader_bend, wing_box(page, wing).bottom);
            // Leaders keep the order of their stations, so no two cross.
            for (int k = 0; k < wing.stations.count; ++k) {
                if (page.stations[k].across < mark.across) {
                    EXPECT_LT(page.stations[k].label_middle, mark.label_middle);
                }
            }
        }
    }
}

TEST(PageLayout, ALabelStandsAtItsStationWhenThereIsRoom) {
    const TypedWing typed(kReferenceWing);
    const PageLayout page = page_of(typed.results());
    for (int i = 0; i < page.station_count; ++i) {
        EXPECT_DOUBLE_EQ(page.stations[i].label_middle, page.stations[i].across);
    }
}

TEST(PageLayout, TheScaleBarIsARoundLengthOfTheWingsScale) {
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

TEST(PageLayout, RoundLengthIsTheLongestOneTwoOrFiveTimesAPowerOfTenNotAbove) {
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
