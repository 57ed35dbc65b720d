// What the stations show was typed wrong, and what only looks odd but is not.

#include "geometry/mistakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/mistake_marks.hpp"
#include "output/mistake_text.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

using Station = TypedStation;

std::vector<std::string> mistakes_of(const std::vector<Station>& stations,
                                     unsigned long long wing = 1) {
    const WingMistakes found = find_mistakes(stations_of(stations));
    std::vector<std::string> texts;
    for (int i = 0; i < found.count; ++i) {
        char text[kMistakeTextCapacity];
        texts.emplace_back(text, format_mistake(found.list[i], wing, text));
        texts.back() += " @" + std::to_string(found.list[i].station_index);
    }
    return texts;
}

TEST(Mistakes, EachKindWhereItIsAndNothingElse) {
    const struct {
        std::vector<Station> stations;
        std::vector<std::string> mistakes;
    } cases[] = {
        {{{0, 0, 2}, {5, 1, 2}}, {}},
        // Every edge swapped.
        {{{0, 2, 0}, {5, 2, 1}},
         {"station 1: the trailing edge is ahead of the leading edge @0",
          "station 2: the trailing edge is ahead of the leading edge @1"}},
        {{{0, 0, 2}, {1, 0, 2}, {2, 1, -1}},
         {"station 3: the trailing edge is ahead of the leading edge @2"}},
        // A Y typed too small in the middle.
        {{{0, 0, 2}, {5, 0, 2}, {3, 0, 2}, {8, 0, 2}},
         {"panel 2 runs back along Y, from 5 to 3 @2"}},
        // Tip first: the whole wing runs back, which is not a mistake, but one panel against it is.
        {{{1000, 600, 800}, {0, 0, 400}}, {}},
        {{{10, 0, 1}, {5, 0, 1}, {6, 0, 1}, {0, 0, 1}},
         {"panel 2 runs back along Y, from 5 to 6 @2"}},
        // A chord that jumps at one Y and a pointed tip are fine; a wing of no span at all,
        // every station at one Y, is not, told on its last station's line.
        {{{0, 0, 2}, {1, 0, 2}, {1, 0.5f, 1.5f}, {2, 1, 1}}, {}},
        {{{2, 0, 1}, {2, 0, 1}}, {"the wing has no span: every station is at Y 2 @1"}},
        {{{-0.5f, 0, 1}, {-0.5f, 1, 2}, {-0.5f, 0, 3}},
         {"the wing has no span: every station is at Y -0.5 @2"}},
        {{{0, 1, 0}, {0, 0, 1}},
         {"station 1: the trailing edge is ahead of the leading edge @0",
          "the wing has no span: every station is at Y 0 @1"}},
        {{{0, 0, 1}, {1e-30f, 0, 1}}, {}},
        // Plain decimals, however small.
        {{{0, 0, 1}, {0.001f, 0, 1}, {0.0005f, 0, 1}, {0.002f, 0, 1}},
         {"panel 2 runs back along Y, from 0.001 to 0.0005 @2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mistakes_of(c.stations), c.mistakes) << c.stations.size() << " stations";
    }
    EXPECT_EQ(mistakes_of({{0, 1, 0}, {5, 0, 1}}, 3),
              std::vector<std::string>{
                  "station 1 of wing 3: the trailing edge is ahead of the leading edge @0"});
    EXPECT_EQ(mistakes_of({{4, 0, 1}, {4, 0, 1}}, 3),
              std::vector<std::string>{"wing 3 has no span: every station is at Y 4 @1"});
}

// A tail larger than its wing, by the size of each area, whichever way either was typed.
TEST(Mistakes, ATailLargerThanItsWing) {
    const struct {
        float wing_area, tail_area;
        unsigned long long wing;
        const char* text;  // nullptr: no mistake
    } cases[] = {
        {10, 2, 1, nullptr},
        {10, 10, 1, nullptr},
        {10, 10.5f, 1, "the tail is larger than the wing: an area of 10.5 against 10"},
        {-10, 2, 1, nullptr},
        {10, -12, 1, "the tail is larger than the wing: an area of 12 against 10"},
        {-3, -4, 2, "the tail of wing 2 is larger than its wing: an area of 4 against 3"},
    };
    for (const auto& c : cases) {
        WingMistakes found = find_mistakes(stations_of({{0, 0, 1}, {1, 0, 1}}));
        find_tail_mistake(c.wing_area, c.tail_area, found);
        if (c.text == nullptr) {
            EXPECT_EQ(found.count, 0) << c.wing_area << " " << c.tail_area;
            continue;
        }
        ASSERT_EQ(found.count, 1);
        char text[kMistakeTextCapacity];
        EXPECT_EQ(std::string(text, format_mistake(found.list[0], c.wing, text)), c.text);
        // The drawing marks no station or panel for it: its note tells it.
        const MistakeMarks marks = mark_mistakes(found, 2);
        EXPECT_FALSE(marks.station[0] || marks.station[1] || marks.panel[0]);
    }
}

// A tail with stations on both sides of the plane of symmetry, which the lattice cuts there; a
// tail wholly on either side is mirrored whole and fine. The plane is the one given, or goes
// through the wing's root station, and the warning says which and where; a wing across a plane
// given is told too.
TEST(Mistakes, ATailAcrossThePlaneOfSymmetry) {
    const std::string tail_taken = ": only one side of it is taken";
    const std::string moves = " (--symmetry-plane=Y moves the plane)";
    const auto across = [&](const char* y) {
        return "the tail crosses the plane of symmetry at Y " + std::string(y) +
               ", the wing's root" + tail_taken + moves;
    };
    const auto across_given = [&](const char* y) {
        return "the tail crosses the plane of symmetry at Y " + std::string(y) + ", as given" +
               tail_taken + moves;
    };
    const float root = std::nanf("");
    const struct {
        std::vector<Station> wing, tail;
        float plane;
        unsigned long long number;
        std::vector<std::string> texts;  // none: no mistake
    } cases[] = {
        {{{0, 0, 250}, {750, 30, 210}}, {{0, 820, 960}, {300, 850, 940}}, root, 1, {}},
        {{{0, 0, 250}, {750, 30, 210}},
         {{-300, 820, 960}, {300, 850, 940}},
         root,
         1,
         {across("0")}},
        {{{0, 0, 250}, {750, 30, 210}}, {{300, 850, 940}, {-1, 820, 960}}, root, 1, {across("0")}},
        {{{0, 0, 250}, {750, 30, 210}}, {{-300, 850, 940}, {0, 820, 960}}, root, 1, {}},
        {{{0, 0, 250}, {-750, 30, 210}}, {{0, 820, 960}, {-300, 850, 940}}, root, 1, {}},
        {{{0, 0, 250}, {-750, 30, 210}},
         {{-300, 850, 940}, {0, 820, 960}, {20, 820, 960}},
         root,
         1,
         {across("0")}},
        // The plane goes through the wing's root, wherever it was typed.
        {{{100, 0, 250}, {850, 30, 210}},
         {{0, 820, 960}, {300, 850, 940}},
         root,
         1,
         {across("100")}},
        {{{750, 30, 210}, {100, 0, 250}}, {{100, 820, 960}, {400, 850, 940}}, root, 1, {}},
        {{{0, 0, 250}, {750, 30, 210}},
         {{-300, 820, 960}, {300, 850, 940}},
         root,
         3,
         {"the tail of wing 3 crosses the plane of symmetry at Y 0, the wing's root" + tail_taken +
          moves}},
        // Or where it is given: a wing typed from the fuselage's side, its tail from the
        // centre line.
        {{{60, 0, 250}, {750, 30, 210}}, {{0, 820, 960}, {300, 850, 940}}, 0, 1, {}},
        {{{60, 0, 250}, {750, 30, 210}},
         {{-300, 820, 960}, {300, 850, 940}},
         0,
         1,
         {across_given("0")}},
        {{{60, 0, 250}, {750, 30, 210}},
         {{0, 820, 960}, {300, 850, 940}},
         100,
         2,
         {"wing 2 crosses the plane of symmetry at Y 100, as given: the lattice takes only one "
          "side of it" +
              moves,
          "the tail of wing 2 crosses the plane of symmetry at Y 100, as given" + tail_taken +
              moves}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail[0].y) + " " + std::to_string(c.plane));
        WingMistakes found = find_mistakes(stations_of(c.wing));
        find_across_plane(stations_of(c.wing), stations_of(c.tail), c.plane, found);
        ASSERT_EQ(found.count, static_cast<int>(c.texts.size()));
        for (int i = 0; i < found.count; ++i) {
            char text[kMistakeTextCapacity];
            EXPECT_EQ(std::string(text, format_mistake(found.list[i], c.number, text)),
                      c.texts[static_cast<std::size_t>(i)]);
        }
        const MistakeMarks marks = mark_mistakes(found, 2);
        EXPECT_FALSE(marks.station[0] || marks.station[1] || marks.panel[0]);
    }
}

// Outlines in plan view that share some area, and those that only touch or pass apart.
TEST(Mistakes, OutlinesOverlapWhereSomeAreaIsInBoth) {
    const std::vector<Station> model = {{0, 0, 250}, {750, 30, 210}};
    const struct {
        const char* what;
        std::vector<Station> wing, tail;
        bool overlap;
    } cases[] = {
        {"the tail behind the wing", model, {{0, 820, 960}, {300, 850, 940}}, false},
        {"the tail inside the wing", model, {{0, 100, 240}, {300, 110, 230}}, true},
        {"typed tip first", model, {{300, 110, 230}, {0, 100, 240}}, true},
        {"the wing tip first",
         {{750, 30, 210}, {0, 0, 250}},
         {{0, 100, 240}, {300, 110, 230}},
         true},
        // The wing's trailing edge is at X 230 at Y 375, halfway out.
        {"leading edge along the trailing edge", model, {{0, 250, 400}, {375, 230, 380}}, false},
        {"a unit ahead of it", model, {{0, 249, 400}, {375, 230, 380}}, true},
        {"a unit ahead at one end", model, {{0, 250, 400}, {375, 229, 380}}, true},
        {"spans that only meet", model, {{750, 30, 210}, {900, 30, 210}}, false},
        {"spans that overlap a little", model, {{740, 30, 210}, {900, 30, 210}}, true},
        // Apart at both ends of the common span, in one order at the root and the other at
        // the tip: the edges cross between.
        {"swept against each other", {{0, 0, 10}, {10, 20, 30}}, {{0, 20, 30}, {10, 0, 10}}, true},
        {"catching up at the tail's end",
         {{0, 0, 10}, {10, 20, 30}},
         {{0, -20, -10}, {10, 10, 20}},
         false},
        {"catching up before it", {{0, 0, 10}, {10, 20, 30}}, {{0, -20, -10}, {10, 11, 21}}, true},
        {"a tail of no chord", {{0, 0, 10}, {10, 20, 30}}, {{0, 20, 20}, {10, 0, 0}}, false},
        {"a wing of no span", {{5, 0, 10}, {5, 0, 10}}, {{0, 0, 10}, {10, 0, 10}}, false},
        // Pointed tips meeting at one point, the edges between them shared.
        {"pointed tips meeting", {{0, 0, 10}, {10, 5, 5}}, {{0, 10, 20}, {10, 5, 5}}, false},
        // A chord that changes sign: the outline is two triangles meeting at Y 5, X 5.
        {"inside the crossed edges",
         {{0, 0, 10}, {10, 10, 0}},
         {{6, 4.5f, 5.5f}, {8, 4.5f, 5.5f}},
         true},
        {"beside the crossed edges", {{0, 0, 10}, {10, 10, 0}}, {{5, 0, 1}, {6, 0, 1}}, false},
        {"a tail with a negative chord", model, {{0, 240, 100}, {300, 230, 110}}, true},
        {"a second panel",
         {{0, 0, 250}, {300, 0, 250}, {750, 500, 600}},
         {{400, 0, 50}, {500, 0, 50}},
         false},
        {"a second panel's outline",
         {{0, 0, 250}, {300, 0, 250}, {750, 500, 600}},
         {{600, 400, 500}, {700, 400, 500}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outlines_overlap(stations_of(c.wing), stations_of(c.tail)), c.overlap);
        EXPECT_EQ(outlines_overlap(stations_of(c.tail), stations_of(c.wing)), c.overlap);
    }
}

// A convex polygon in plan view, (Y, X) corners in either turn.
using Polygon = std::vector<std::array<double, 2>>;

double signed_area(const Polygon& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2;
}

// The area two convex polygons share, by clipping one with each edge of the other in turn
// (Sutherland and Hodgman): a way to the answer that shares nothing with the bands'.
double shared_area(Polygon subject, Polygon clip) {
    if (signed_area(clip) < 0) std::reverse(clip.begin(), clip.end());
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const auto& a = clip[e];
        const auto& b = clip[(e + 1) % clip.size()];
        const auto side = [&](const std::array<double, 2>& p) {
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
        };
        Polygon kept;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const auto& p = subject[i];
            const auto& q = subject[(i + 1) % subject.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0) kept.push_back(p);
            if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
                const double t = sp / (sp - sq);
                kept.push_back({p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t});
            }
        }
        subject = kept;
    }
    return subject.size() < 3 ? 0 : std::fabs(signed_area(subject));
}

// A panel's trapezoid, corners repeated where a chord is zero left out; no chord that changes
// sign, so that it is convex.
Polygon panel_polygon(const Stations& s, int i) {
    Polygon p = {{s.y[i], s.x_le[i]}, {s.y[i + 1], s.x_le[i + 1]}};
    if (s.x_te[i + 1] != s.x_le[i + 1]) p.push_back({s.y[i + 1], s.x_te[i + 1]});
    if (s.x_te[i] != s.x_le[i]) p.push_back({s.y[i], s.x_te[i]});
    return p;
}

// Random surfaces of small whole numbers, so that edges often touch, cross at stations or run
// along each other: the bands agree with the clipped polygons' shared area, wherever that
// is clearly zero or clearly not.
TEST(Mistakes, OutlinesOverlapAsClippedPolygonsShareArea) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> value(0, 6), count(2, 4);
    const auto surface = [&] {
        Stations s;
        s.count = count(random);
        for (int i = 0; i < s.count; ++i) {
            s.y[i] = static_cast<float>(value(random));
            s.x_le[i] = static_cast<float>(value(random));
            s.x_te[i] = s.x_le[i] + static_cast<float>(value(random) / 2);
        }
        return s;
    };
    int overlapping = 0, apart = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Stations wing = surface(), tail = surface();
        double area = 0;
        for (int i = 0; i + 1 < wing.count; ++i) {
            for (int j = 0; j + 1 < tail.count; ++j) {
                if (wing.y[i] == wing.y[i + 1] || tail.y[j] == tail.y[j + 1]) continue;
                area += shared_area(panel_polygon(wing, i), panel_polygon(tail, j));
            }
        }
        if (area > 1e-9 && area < 1e-6) continue;  // too close to call by the clipping
        const bool expected = area > 1e-6;
        ASSERT_EQ(outlines_overlap(wing, tail), expected) << "trial " << trial << ": " << area;
        ++(expected ? overlapping : apart);
    }
    // Both answers, many times each.
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

// A tail whose outline, on its side or mirrored, overlaps the wing's, in the wing's plane or
// within a tenth of its mean aerodynamic chord of it.
TEST(Mistakes, ATailOverlappingTheWingNearItsPlane) {
    const std::vector<Station> model = {{0, 0, 250}, {750, 30, 210}};
    const std::vector<Station> inside = {{0, 100, 240}, {300, 110, 230}};
    const char* in_plane =
        "the tail overlaps the wing in its plane: the neutral point is not reliable";
    const char* near_plane =
        "the tail overlaps the wing near its plane: the neutral point is not reliable";
    const struct {
        std::vector<Station> wing, tail;
        float height, mean_aero_chord;
        unsigned long long number;
        const char* text;  // nullptr: no mistake
    } cases[] = {
        {model, {{0, 820, 960}, {300, 850, 940}}, 0, 216.9f, 1, nullptr},
        {model, inside, 0, 216.9f, 1, in_plane},
        {model, inside, 21.6f, 216.9f, 1, near_plane},
        {model, inside, -21.6f, 216.9f, 1, near_plane},
        {model, inside, 21.7f, 216.9f, 1, nullptr},
        {model, inside, 0, std::nanf(""), 1, in_plane},
        {model, inside, 1, std::nanf(""), 1, nullptr},
        // Typed on the other side of the plane: its mirror image overlaps.
        {model, {{0, 100, 240}, {-300, 110, 230}}, 0, 216.9f, 1, in_plane},
        {{{0, 0, 250}, {-750, 30, 210}}, inside, 0, 216.9f, 1, in_plane},
        // The plane through the wing's root, at Y 100: mirrored, the tail from -100 to -200
        // falls at 300 to 400, on the wing, and one from -700 to -800 beyond its tip.
        {{{100, 0, 250}, {850, 30, 210}},
         {{-100, 100, 240}, {-200, 110, 230}},
         0,
         216.9f,
         1,
         in_plane},
        {{{100, 0, 250}, {850, 30, 210}},
         {{-700, 100, 240}, {-800, 110, 230}},
         0,
         216.9f,
         1,
         nullptr},
        // Across the plane, only the part on the side taken counts: the part beyond, at Y -10
        // to 0, would mirror onto the wing's root and is not the lattice's.
        {model, {{-10, 100, 240}, {0, 900, 1000}, {300, 900, 1000}}, 0, 216.9f, 1, nullptr},
        {model, {{-10, 100, 240}, {10, 100, 240}, {300, 900, 1000}}, 0, 216.9f, 1, in_plane},
        {model, inside, 0, 216.9f, 3,
         "the tail of wing 3 overlaps its wing in its plane: the neutral point is not reliable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail[0].y) + " " + std::to_string(c.height));
        WingMistakes found = find_mistakes(stations_of(c.wing));
        find_tail_overlap(stations_of(c.wing), stations_of(c.tail), c.height, c.mean_aero_chord,
                          std::nanf(""), found);
        if (c.text == nullptr) {
            EXPECT_EQ(found.count, 0);
            continue;
        }
        ASSERT_EQ(found.count, 1);
        EXPECT_EQ(found.list[0].kind, MistakeKind::tail_overlap);
        char text[kMistakeTextCapacity];
        EXPECT_EQ(std::string(text, format_mistake(found.list[0], c.number, text)), c.text);
        const MistakeMarks marks = mark_mistakes(found, 2);
        EXPECT_FALSE(marks.station[0] || marks.station[1] || marks.panel[0]);
    }
}

// The stations and panels a drawing marks, as "s2" and "p1", in order.
std::string marks_of(const std::vector<Station>& stations) {
    const Stations table = stations_of(stations);
    const MistakeMarks marks = mark_mistakes(find_mistakes(table), table.count);
    std::string text;
    for (int i = 0; i < MAX_STATIONS; ++i) {
        if (marks.station[i]) text += " s" + std::to_string(i + 1);
    }
    for (int k = 0; k + 1 < MAX_STATIONS; ++k) {
        if (marks.panel[k]) text += " p" + std::to_string(k + 1);
    }
    return text;
}

TEST(Mistakes, MarkedWhereTheDrawingShowsThem) {
    const struct {
        std::vector<Station> stations;
        const char* marks;
    } cases[] = {
        {{{0, 0, 2}, {5, 1, 2}}, ""},
        {{{0, 2, 0}, {5, 2, 1}}, " s1 s2 p1"},
        // An inner station's chord ends two panels; the root's and the tip's one each.
        {{{0, 0, 2}, {1, 2, 0}, {2, 0, 2}, {3, 0, 2}}, " s2 p1 p2"},
        {{{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 2, 0}}, " s4 p3"},
        {{{0, 0, 2}, {5, 0, 2}, {3, 0, 2}, {8, 0, 2}}, " p2"},
        {{{10, 0, 1}, {5, 0, 1}, {6, 0, 1}, {0, 0, 1}}, " p2"},
        // Tip first, a chord that jumps at one Y and a pointed tip: nothing.
        {{{1000, 600, 800}, {0, 0, 400}}, ""},
        {{{0, 0, 2}, {1, 0, 2}, {1, 0.5f, 1.5f}, {2, 1, 1}}, ""},
        // No span: the whole wing, told in its note.
        {{{2, 0, 1}, {2, 0, 1}}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marks_of(c.stations), c.marks) << c.stations.size() << " stations";
    }
}

}  // namespace
