// The surfaces on the page: the wing and its tail on one scale, the other half mirrored
// through the root, each station numbered with its leader and its values as typed.

#include "drawing/page_surfaces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numbers/shortest_format.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/page_checks.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

// A row of numbers stands this far below the end of its leaders at most.
constexpr double kLabelRoom = 8;

// The leaders of the wing's stations rise to their numbers above it, the tail's drop to
// theirs below it: none crosses the tail, and the tail's stations are numbered as the wing's.
TEST(PageSurfaces, NoLeaderCrossesTheTailAndTheTailsStationsAreNumbered) {
    for (const TailedWing& typed : kTailedWings) {
        SCOPED_TRACE(typed.name);
        const WingResults wing = with_tail(typed);
        for (const double width : kPageWidths) {
            const PageLayout page = page_of(wing, width);
            const Box tail = extent(page, wing.tail);
            for (const auto& l : leader_segments(page.stations)) {
                EXPECT_FALSE(crosses(tail, l[0], l[1], l[2], l[3]));
            }
            // A tail's leader leaves its station's aft end, on the tail's edge, and drops
            // below the tail before it turns.
            const StationNumbers& numbers_below = page.tail_stations;
            ASSERT_EQ(numbers_below.count, wing.tail.count);
            EXPECT_GT(numbers_below.bend, tail.bottom);
            for (int i = 0; i < numbers_below.count; ++i) {
                const float* x_le = wing.tail.x_le;
                const float* x_te = wing.tail.x_te;
                EXPECT_NEAR(numbers_below.marks[i].from,
                            page.frame.down(std::max(x_le[i], x_te[i])), 1e-9);
            }
            std::vector<std::string> numbers;
            for (int i = 0; i < page.text_count; ++i) {
                const PlacedText& text = page.texts[i];
                if (text.role == TextRole::station && text.box().top > numbers_below.end &&
                    text.box().top < numbers_below.end + kLabelRoom) {
                    numbers.push_back(words(text));
                }
            }
            std::vector<std::string> expected;
            for (int i = 0; i < wing.tail.count; ++i) expected.push_back(std::to_string(i + 1));
            EXPECT_EQ(numbers, expected);
        }
    }
}

// The tail stands where its stations put it, on the wing's scale: the frame that puts the
// wing's stations on the page puts the tail's there too, inside the plot, above the
// stations' leaders' bend; and its mean aerodynamic chord is where its shape puts it, worked
// by hand for the tapered tail (0, 1200, 1350), (300, 1250, 1350): root chord 150, tip chord
// 100, so MAC 2/3 (250 - 150 * 100 / 250) = 126.67 at Y 300/3 (150 + 200) / 250 = 140, its
// leading edge at 1200 + 50 * 140 / 300, its quarter chord the center.
TEST(PageSurfaces, TheTailOnTheWingsScaleAndItsOwnMeanAerodynamicChord) {
    const WingResults wing = with_tail(kTailedWings[0]);
    for (const double width : kPageWidths) {
        SCOPED_TRACE(width);
        const PageLayout page = page_of(wing, width);
        ASSERT_TRUE(page.has_tail);
        const Frame& f = page.frame;
        // The wing's root leading edge and tip trailing edge fix the frame's two ends.
        const double scale = (f.across(1000) - f.across(0)) / 1000;
        EXPECT_NEAR(scale, f.scale, 1e-12);
        EXPECT_NEAR(f.down(800) - f.down(0), 800 * scale, 1e-9);
        const Box tail = extent(page, wing.tail);
        EXPECT_NEAR(tail.left, f.across(0), 1e-9);
        EXPECT_NEAR(tail.right - tail.left, 300 * scale, 1e-9);
        EXPECT_NEAR(tail.top - f.down(0), 1200 * scale, 1e-9);
        EXPECT_NEAR(tail.bottom - tail.top, 150 * scale, 1e-9);
        // Inside the plot: between the margins and above the leaders' bend.
        EXPECT_GE(tail.left, page.margin);
        EXPECT_LE(wing_box(page, wing).right, page.shape_width - page.margin + 1e-9);
        EXPECT_LT(tail.bottom, page.tail_stations.bend);
        EXPECT_GE(tail.top, wing_box(page, wing).bottom);
        const double mac_y = 300.0 / 3 * (150 + 2 * 100) / 250;
        const double mac = 2.0 / 3 * (250 - 150.0 * 100 / 250);
        const double mac_le = 1200 + 50 * mac_y / 300;
        EXPECT_NEAR(page.tail_chord.across, f.across(mac_y), 1e-3);
        EXPECT_NEAR(page.tail_chord.le, f.down(mac_le), 1e-3);
        EXPECT_NEAR(page.tail_chord.te, f.down(mac_le + mac), 1e-3);
        EXPECT_NEAR(page.tail_chord.center, f.down(mac_le + mac / 4), 1e-3);
    }
}

// Without a tail or a neutral point asked for, the page has none of it.
TEST(PageSurfaces, NoTailNoTailMarks) {
    const TypedWing typed(kReferenceWing);
    for (const DrawingRequest& request : requests_to_try()) {
        const PageLayout page = lay_out_page(typed.results(), request);
        EXPECT_FALSE(page.has_tail);
        EXPECT_FALSE(page.neutral_point_shown);
        ASSERT_EQ(page.answer_count, 1);
        EXPECT_EQ(page.answers[0].kind, Answer::balance);
        EXPECT_EQ(page.tail_stations.count, 0);
        for (int i = 0; i < page.swatch_count; ++i) EXPECT_NE(page.swatches[i].kind, Swatch::tail);
    }
}

// Each station's number above the wing, its leader rising from the station's fore end, the
// leaders in the stations' order so that no two cross; its values as typed below.
TEST(PageSurfaces, EachStationNumberedAboveTheWingItsValuesBelowAndItsLeaderInOrder) {
    for (const AwkwardWing& awkward : kAwkwardWings) {
        SCOPED_TRACE(awkward.name);
        const TypedWing typed(awkward.input);
        const WingResults& wing = typed.results();
        const PageLayout page = page_of(wing);
        const Box wing_extent = wing_box(page, wing);
        std::vector<const PlacedText*> numbers, values;
        for (int i = 0; i < page.text_count; ++i) {
            if (page.texts[i].role != TextRole::station) continue;
            (page.texts[i].box().bottom < wing_extent.top ? numbers : values)
                .push_back(&page.texts[i]);
        }
        const auto n = static_cast<std::size_t>(wing.stations.count);
        ASSERT_EQ(numbers.size(), n);
        ASSERT_EQ(page.stations.count, wing.stations.count);
        std::string all_values;
        for (const PlacedText* value : values) all_values += words(*value) + " ";
        for (std::size_t i = 0; i < n; ++i) {
            const auto k = static_cast<int>(i);
            EXPECT_EQ(words(*numbers[i]), std::to_string(i + 1));
            char y[32], le[32], te[32];
            y[format_typed(wing.stations.y[k], y)] = '\0';
            le[format_typed(wing.stations.x_le[k], le)] = '\0';
            te[format_typed(wing.stations.x_te[k], te)] = '\0';
            const std::string expected =
                std::to_string(i + 1) + ": Y " + y + ", LE " + le + ", TE " + te + " ";
            EXPECT_NE(all_values.find(expected), std::string::npos) << expected;
            const StationMark& mark = page.stations.marks[k];
            EXPECT_NEAR(mark.across, page.frame.across(wing.stations.y[k]), 1e-9);
            EXPECT_NEAR(mark.from,
                        page.frame.down(std::min(wing.stations.x_le[k], wing.stations.x_te[k])),
                        1e-9);
            const Box box = numbers[i]->box();
            EXPECT_NEAR((box.left + box.right) / 2, mark.label_middle, 1e-9);
            EXPECT_LT(box.bottom, page.stations.end);
            EXPECT_LT(page.stations.bend, wing_extent.top);
            for (int j = 0; j < wing.stations.count; ++j) {
                if (page.stations.marks[j].across < mark.across) {
                    EXPECT_LT(page.stations.marks[j].label_middle, mark.label_middle);
                }
            }
        }
        for (const PlacedText* value : values) EXPECT_GT(value->box().top, wing_extent.bottom);
    }
}

TEST(PageSurfaces, ANumberStandsAtItsStationWhenThereIsRoom) {
    const TypedWing typed(kReferenceWing);
    const PageLayout page = page_of(typed.results());
    for (int i = 0; i < page.stations.count; ++i) {
        EXPECT_DOUBLE_EQ(page.stations.marks[i].label_middle, page.stations.marks[i].across);
    }
}

// Both halves: the other half is the side typed mirrored through the root station, on the
// root's side, to the same scale, the labels beside it; a wing typed tip first mirrors through
// its last station.
TEST(PageSurfaces, BothHalvesMirrorTheSideTypedThroughItsRoot) {
    const struct {
        const char* wing;
        int root;
        bool labels_left;
    } cases[] = {
        {"1 0 0 400 1000 600 800", 0, true},
        {"1 1000 600 800 0 0 400", 1, true},
        {"1 0 0 400 -1000 600 800", 0, false},  // a left wing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wing);
        const TypedWing typed(c.wing);
        DrawingRequest request;
        request.both_halves = true;
        const PageLayout page = lay_out_page(typed.results(), request);
        const Stations& s = typed.results().stations;
        EXPECT_TRUE(page.both_halves);
        EXPECT_EQ(page.mirror_y, s.y[c.root]);
        EXPECT_EQ(page.labels_left, c.labels_left);
        const Box typed_half = extent(page, s), other = extent(page, s, true);
        EXPECT_NEAR(other.right - other.left, typed_half.right - typed_half.left, 1e-9);
        EXPECT_NEAR(c.labels_left ? other.right : other.left, page.frame.across(s.y[c.root]), 1e-9);
        EXPECT_GE(std::min(other.left, typed_half.left), page.margin - 1e-9);
        EXPECT_LE(std::max(other.right, typed_half.right), page.shape_width - page.margin + 1e-9);
        expect_texts_apart_and_clear(typed.results(), request);
    }
}

}  // namespace

namespace {

// An elliptic wing of n panels, half-span 1000, root chord 250.
WingResults elliptic_wing(int panels) {
    Stations s;
    s.count = panels + 1;
    for (int i = 0; i < s.count; ++i) {
        const double t = std::sin(1.5707963267948966 * i / panels);
        const double c = 250 * std::sqrt(std::max(0.0, 1 - t * t));
        s.y[i] = static_cast<float>(1000 * t);
        s.x_le[i] = static_cast<float>(62.5 - c / 4);
        s.x_te[i] = static_cast<float>(62.5 + 3 * c / 4);
    }
    return compute_results(s);
}

// A wing of many stations has only some numbered: the first and the last always, each a
// number's width and a gap from the next, at most kMaxNumbered, each at its own station (or
// within a number's width of it at the page's edge), and
// its values listed for those alone.
TEST(PageSurfaces, ManyStationsAreThinnedToTheNumbersThatFitAtTheirStations) {
    for (int panels : {12, 40, 99}) {
        const WingResults wing = elliptic_wing(panels);
        for (const double width : kPageWidths) {
            SCOPED_TRACE(std::to_string(panels) + " panels, width " + std::to_string(width));
            const PageLayout page = page_of(wing, width);
            const StationNumbers& n = page.stations;
            ASSERT_GE(n.count, 2);
            EXPECT_LE(n.count, kMaxNumbered);
            EXPECT_LT(n.count, wing.stations.count);
            EXPECT_EQ(n.marks[0].station, 0);
            EXPECT_EQ(n.marks[n.count - 1].station, wing.stations.count - 1);
            for (int k = 0; k < n.count; ++k) {
                // At its station, or moved less than a number's width from it by the page's
                // edge.
                EXPECT_LE(std::abs(n.marks[k].label_middle - n.marks[k].across),
                          16 * page.text_scale)
                    << k;
                if (k > 0) {
                    EXPECT_GT(n.marks[k].station, n.marks[k - 1].station);
                }
            }
            int values = 0;
            for (int i = 0; i < page.text_count; ++i) {
                const std::string text = words(page.texts[i]);
                if (page.texts[i].role == TextRole::station &&
                    text.find(": Y ") != std::string::npos) {
                    ++values;
                }
            }
            EXPECT_EQ(values, n.count);
        }
    }
}

// A canard stands ahead of the wing: its stations numbered above the plot, the wing's below
// it, and every text names it the canard.
TEST(PageSurfaces, ACanardIsNumberedAboveAndNamedACanard) {
    const Stations wing = stations_of({{0, 0, 300}, {800, 50, 250}});
    const Stations canard = stations_of({{0, -600, -480}, {250, -580, -500}, {300, -575, -505}});
    ResultsWanted wanted;
    wanted.stability = true;
    const WingResults results = compute_results(wing, wanted, &canard);
    ASSERT_TRUE(results.canard);
    for (const double width : kPageWidths) {
        const PageLayout page = page_of(results, width);
        const Box canard_box = extent(page, results.tail);
        const Box wing_box = extent(page, results.stations);
        ASSERT_EQ(page.tail_stations.count, canard.count);
        ASSERT_EQ(page.stations.count, wing.count);
        EXPECT_LT(page.tail_stations.bend, canard_box.top);
        EXPECT_GT(page.stations.bend, wing_box.bottom);
        for (int i = 0; i < page.text_count; ++i) {
            EXPECT_EQ(words(page.texts[i]).find("tail"), std::string::npos) << words(page.texts[i]);
        }
        bool named = false;
        for (int i = 0; i < page.text_count; ++i) named = named || words(page.texts[i]) == "canard";
        EXPECT_TRUE(named);
    }
}

}  // namespace
