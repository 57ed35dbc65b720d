// The page of a drawing laid out before it is written: for wings that are hard to fit, every
// text inside the page, apart from every other and clear of the wing, the legend's samples
// and the leaders; each station labelled with its number; a scale bar of a round length.

#include "drawing/page_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/mistakes.hpp"
#include "numbers/shortest_format.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

DrawingRequest for_width(double width) {
    DrawingRequest request;
    request.width = width;
    return request;
}

PageLayout page_of(const WingResults& wing, double width = 0) {
    return lay_out_page(wing, for_width(width));
}

// The program's page, and the narrow ones the web page asks for on a phone: its width at
// 360 CSS pixels, and the narrowest.
constexpr double kPageWidths[] = {0, 330, kNarrowest};

// The widths the web page shows its drawing at: its box, the screen's width less the page's
// padding (0.4rem each side below 40rem, 1.5rem above) and border, from a phone of 320 pixels
// to a desktop's, where the drawing stands beside the fields and is at most 60rem (960 px)
// wide. The module lays a drawing out for the width it is shown at; one of 800 or more is
// shown at least 800 wide.
constexpr double kScreenWidths[] = {kNarrowest, 330, 380, 600, 704, 800, 960};

// What is asked of the drawing beside the wing itself: the program's page with each option,
// and the web page's, for a phone and for a desktop.
std::vector<DrawingRequest> requests_to_try() {
    std::vector<DrawingRequest> requests;
    for (int kind = 0; kind < 6; ++kind) {
        DrawingRequest r;
        r.width = kind == 3 ? 330 : kind == 4 ? 960 : kind == 5 ? kNarrowest : 0;
        r.report = kind < 3;
        r.usual_range = kind >= 3;
        r.both_halves = kind == 1 || kind == 4 || kind == 5;
        r.panel_chords = r.quarter_chord_sweep = kind == 2 || kind == 5;
        requests.push_back(r);
    }
    return requests;
}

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

// A surface's extent on the page: every station's two ends, and with both halves the other
// half's too where mirrored is set.
Box extent(const PageLayout& page, const Stations& s, bool mirrored = false) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < s.count; ++i) {
        const double y = mirrored ? 2 * page.mirror_y - s.y[i] : double{s.y[i]};
        for (float x : {s.x_le[i], s.x_te[i]}) {
            box.left = std::min(box.left, page.frame.across(y));
            box.right = std::max(box.right, page.frame.across(y));
            box.top = std::min(box.top, page.frame.down(x));
            box.bottom = std::max(box.bottom, page.frame.down(x));
        }
    }
    return box;
}

Box wing_box(const PageLayout& page, const WingResults& wing) {
    return extent(page, wing.stations);
}

// The tail's extent with its mean aerodynamic chord and its center's ring (radius 6 and its
// stroke), the chord from the tail's own results as a wing's.
Box tail_box(const PageLayout& page, const WingResults& wing) {
    Box box = extent(page, wing.tail);
    const WingResults tail = compute_results(wing.tail);
    const double across =
        page.frame.across(double{tail.stations.y[0]} + tail.measures.mean_aero_chord_y);
    const double le = double{tail.stations.x_le[0]} + tail.measures.mean_aero_chord_le;
    for (double x :
         {le, le + tail.mean_aero_chord, double{tail.stations.x_le[0]} + tail.mean_aero_center}) {
        box.left = std::min(box.left, across - 7);
        box.right = std::max(box.right, across + 7);
        box.top = std::min(box.top, page.frame.down(x) - 7);
        box.bottom = std::max(box.bottom, page.frame.down(x) + 7);
    }
    return box;
}

// A panel's sweep stands inside the wing, clear of every line drawn there: each station's
// chord line, the leading and trailing edges, the quarter-chord line (its points worked here
// from the stations), and the mean aerodynamic chord with the center's ring (radius 6 and
// its stroke) and the marks beside it (up to 22 to either side), and the range's band.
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
    const Box marks{chord - 8, f.down(le) - 8, chord + 8, f.down(le + wing.mean_aero_chord) + 8};
    EXPECT_FALSE(boxes_overlap(box, marks)) << "the mean aerodynamic chord";
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerMark& mark = page.answers[i];
        const Box near{chord - 22, std::min(mark.at, mark.aft) - 8, chord + 22,
                       std::max(mark.at, mark.aft) + 8};
        EXPECT_FALSE(boxes_overlap(box, mark.kind == Answer::range ? near
                                                                   : Box{chord - 22, mark.at - 8,
                                                                         chord + 22, mark.at + 8}))
            << "the mark " << i;
    }
}

// Every segment of the lines from the station numbers' to their stations.
std::vector<std::array<double, 4>> leader_segments(const StationNumbers& numbers) {
    std::vector<std::array<double, 4>> segments;
    for (int i = 0; i < numbers.count; ++i) {
        const StationMark& mark = numbers.marks[i];
        segments.push_back({mark.across, mark.from, mark.across, numbers.bend});
        segments.push_back({mark.across, numbers.bend, mark.label_middle, numbers.end});
    }
    return segments;
}

// Every text inside the page, apart from the others, clear of the wing (or, a panel's sweep,
// inside it and clear of its lines), of the other half, of the tail, of the legend's samples,
// of the leaders, of the labels' lines and of the scale bar; the labels beside the wing
// beyond its lines on its root's side. A screen's page keeps to its width, and its texts,
// shown at that width, to 12 px or more.
void expect_texts_apart_and_clear(const WingResults& wing, const DrawingRequest& request) {
    const PageLayout page = lay_out_page(wing, request);
    const double width = request.width;
    const Box sheet{0, 0, page.width, page.height};
    ASSERT_GT(page.text_count, 5);
    if (width > 0) {
        // Only a text longer than the line widens a narrow page.
        int widest = 0;
        for (int i = 1; i < page.text_count; ++i) {
            if (page.texts[i].box().right > page.texts[widest].box().right) widest = i;
        }
        if (width < 800) {
            EXPECT_EQ(page.width, std::max(width, kNarrowest))
                << "the widest text: " << words(page.texts[widest]);
        }
        for (int i = 0; i < page.text_count; ++i) {
            EXPECT_GE(page.texts[i].size * width / page.width, kScreenSmallestText)
                << words(page.texts[i]);
        }
    }
    std::vector<Box> solid = {wing_box(page, wing)};
    if (wing.has_tail) solid.push_back(tail_box(page, wing));
    if (page.both_halves) {
        solid.push_back(extent(page, wing.stations, true));
        if (wing.has_tail) solid.push_back(extent(page, wing.tail, true));
    }
    std::vector<std::array<double, 4>> lines = leader_segments(page.stations);
    for (const auto& segment : leader_segments(page.tail_stations)) lines.push_back(segment);
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerLine line = answer_line(page, page.answers[i]);
        lines.push_back({line.x[0], line.y[0], line.x[1], line.y[1]});
        lines.push_back({line.x[1], line.y[1], line.x[2], line.y[2]});
    }
    if (page.load_shown) {
        const double y0 = wing.stations.y[0];
        for (const float* load : {wing.load, wing.load_elliptic}) {
            for (int i = 0; i + 1 < wing.load_count; ++i) {
                lines.push_back({page.frame.across(y0 + wing.load_y[i]),
                                 page.load_base - load[i] * page.load_scale,
                                 page.frame.across(y0 + wing.load_y[i + 1]),
                                 page.load_base - load[i + 1] * page.load_scale});
            }
        }
        lines.push_back({page.load_root, page.load_base, page.load_tip, page.load_base});
    }
    const ScaleBar& bar = page.scale_bar;
    lines.push_back({bar.left, bar.y, bar.right, bar.y});
    for (double x : {bar.left, bar.right}) {
        lines.push_back({x, bar.y - kScaleTick, x, bar.y + kScaleTick});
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
            for (std::size_t k = 1; k < solid.size(); ++k) {
                EXPECT_FALSE(boxes_overlap(box, solid[k])) << "solid " << k;
            }
        } else {
            for (std::size_t k = 0; k < solid.size(); ++k) {
                EXPECT_FALSE(boxes_overlap(box, solid[k])) << "solid " << k;
            }
        }
        if (text.role == TextRole::answer || text.role == TextRole::unstable) {
            for (const Box& other : solid) {
                if (page.labels_left) {
                    EXPECT_LT(box.right, other.left);
                } else {
                    EXPECT_GT(box.left, other.right);
                }
            }
        }
        for (int s = 0; s < page.swatch_count; ++s) {
            const PlacedSwatch& swatch = page.swatches[s];
            const Box sample{swatch.left, swatch.middle - kSwatchHeight / 2,
                             swatch.left + kSwatchWidth, swatch.middle + kSwatchHeight / 2};
            EXPECT_FALSE(boxes_overlap(box, sample)) << "swatch " << s;
        }
        for (const auto& l : lines) {
            EXPECT_FALSE(crosses(box, l[0], l[1], l[2], l[3]))
                << "a line from " << l[0] << ", " << l[1] << " to " << l[2] << ", " << l[3];
        }
    }
}

void expect_texts_apart_and_clear(const WingResults& wing, double width = 0) {
    expect_texts_apart_and_clear(wing, for_width(width));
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

// With -p a panel's quarter-chord sweep is written inside it to one decimal, where it fits:
// the angle of the line through its stations' quarter-chord points, worked here from the
// stations alone.
TEST(PageLayout, EachPanelsQuarterChordSweepWhereItFits) {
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

// The stations of a random surface: as many as the dialogue types.
constexpr int kStationsDrawn = 10;

// Random stations of a surface of about size across and chord deep, from its first leading
// edge at lead: stations bunched together, at one Y, going back and swapped.
Stations random_stations(std::mt19937& random, float size, float chord, float lead = 0) {
    std::uniform_real_distribution<float> unit(-1, 1);
    const int n = 2 + static_cast<int>(random() % (kStationsDrawn - 1));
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

// Wings with tails, typed in the wing's frame: the tail far aft, close behind, wider than the
// wing, overlapping its trailing edge, thin, and of nine panels; with a balance point, and a
// static margin or none.
struct TailedWing {
    const char* name;
    const char* wing;
    const char* tail;
    float margin;  // none if NaN
};
constexpr float kNoMargin = std::numeric_limits<float>::quiet_NaN();
constexpr TailedWing kTailedWings[] = {
    {"the reference wing, a tail far aft", "1 0 0 400 1000 600 800", "1 0 1200 1350 300 1250 1350",
     10},
    {"the reference wing, no margin asked", "1 0 0 400 1000 600 800", "1 0 1200 1350 300 1250 1350",
     kNoMargin},
    {"cranked, a tail close behind", "2 0 0 300 300 0 300 1000 250 400",
     "1 0 900 1050 250 980 1060", 5},
    {"a tail wider than the wing", "1 0 0 100 200 20 90", "1 0 400 480 300 420 470", 15},
    {"a tail over the trailing edge", "1 0 0 300 600 100 300", "1 0 250 400 250 300 400", 20},
    {"a thin tail", "1 0 0 1 10 0 1", "1 0 5 5.1 3 5 5.1", 10},
    {"swept forward, a tail of nine panels", "1 0 0 2 5 -2 -1",
     ("9 0 4 5 0.2 4 5 0.4 4 5 0.6 4 5 0.8 4 5 1 4 5 1.2 4.1 5 1.4 4.2 5 1.6 4.3 5 "
      "1.8 4.4 5"),
     33.3333321f},
    {"a million across", "1 0 0 400000 1000000 600000 800000",
     "1 0 1200000 1350000 300000 1250000 1350000", 12.5f},
};

WingResults with_tail(const Stations& wing, const Stations& tail, float margin, float balance = 30,
                      NeutralPointMethod method = NeutralPointMethod::lattice) {
    ResultsWanted wanted;
    wanted.method = method;
    wanted.balance_percent = balance;
    if (!std::isnan(margin)) wanted.static_margin = margin;
    return compute_results(wing, wanted, &tail);
}

WingResults with_tail(const TailedWing& typed) {
    return with_tail(stations_of(typed.wing), stations_of(typed.tail), typed.margin);
}

std::vector<std::string> texts_of(const PageLayout& page, TextRole role) {
    std::vector<std::string> found;
    for (int i = 0; i < page.text_count; ++i) {
        if (page.texts[i].role == role) found.push_back(words(page.texts[i]));
    }
    return found;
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
        WingResults wing = with_tail(stations, tail, margin, balance);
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

// A row of numbers stands this far below the end of its leaders at most.
constexpr double kLabelRoom = 8;

// The leaders of the wing's stations rise to their numbers above it, the tail's drop to
// theirs below it: none crosses the tail, and the tail's stations are numbered as the wing's.
TEST(PageLayout, NoLeaderCrossesTheTailAndTheTailsStationsAreNumbered) {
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
TEST(PageLayout, TheTailOnTheWingsScaleAndItsOwnMeanAerodynamicChord) {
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

// The words of the labels beside the wing, in the order of their marks, each label's lines
// joined by a blank: its first line has the label's id.
std::vector<std::string> answer_words(const PageLayout& page) {
    std::vector<std::string> found;
    for (int i = 0; i < page.text_count; ++i) {
        const PlacedText& text = page.texts[i];
        if (text.role != TextRole::answer && text.role != TextRole::unstable) continue;
        if (text.id != nullptr || found.empty()) {
            found.push_back(words(text));
        } else {
            found.back() += " " + words(text);
        }
    }
    return found;
}

std::string one_decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Where each mark beside the wing's chord stands and what its label says: the balance point,
// the neutral point and the balance point for the margin at the record's X, which the
// percentages the report gives put at the same places along the chord; their lines from the
// labels across the root chord to the mean aerodynamic chord.
TEST(PageLayout, TheMarksBesideTheChordAtTheRecordsFiguresAndNamedInWords) {
    for (const TailedWing& typed : kTailedWings) {
        SCOPED_TRACE(typed.name);
        const WingResults wing = with_tail(typed);
        const PageLayout page = page_of(wing);
        const Frame& f = page.frame;
        const double x0 = wing.stations.x_le[0];
        const double chord_le = x0 + wing.measures.mean_aero_chord_le;
        const double mac = wing.mean_aero_chord;
        const bool margin = !std::isnan(typed.margin);
        ASSERT_EQ(page.answer_count, margin ? 3 : 2);
        EXPECT_EQ(page.answers[0].kind, Answer::balance);
        EXPECT_NEAR(page.answers[0].at, f.down(x0 + wing.measures.balance_x), 1e-9);
        EXPECT_NEAR(page.answers[0].at, f.down(chord_le + 0.30 * mac), 1e-3);
        EXPECT_EQ(page.answers[1].kind, Answer::neutral_point);
        EXPECT_NEAR(page.answers[1].at, f.down(x0 + wing.estimate.neutral_point), 1e-9);
        EXPECT_NEAR(page.answers[1].at,
                    f.down(chord_le + wing.estimate.neutral_point_percent / 100.0 * mac), 1e-3);
        EXPECT_EQ(page.neutral_point, page.answers[1].at);
        // Unstable where the neutral point stands ahead of the balance point at 30 %.
        const bool unstable = wing.estimate.static_margin_percent < 0;
        std::vector<std::string> expected = {
            unstable ? "balance 30 %, unstable" : "balance 30 %",
            "neutral point " + one_decimal(wing.estimate.neutral_point_percent) + " %"};
        if (margin) {
            EXPECT_EQ(page.answers[2].kind, Answer::margin_balance);
            EXPECT_NEAR(page.answers[2].at,
                        page.answers[1].at - typed.margin / 100.0 * mac * f.scale, 1e-3);
            char percent[32];
            percent[format_percentage(typed.margin, percent)] = '\0';
            expected.push_back("balance for " + std::string(percent) + " % static margin");
        }
        EXPECT_EQ(answer_words(page), expected);
        // The root is station 1, at the left: each line runs from beyond it across it to the
        // chord (or the mark just past it).
        EXPECT_TRUE(page.labels_left);
        const double root = f.across(wing.stations.y[0]);
        for (int i = 0; i < page.answer_count; ++i) {
            const AnswerLine line = answer_line(page, page.answers[i]);
            EXPECT_LT(line.x[1], root);
            EXPECT_GE(line.x[2], page.chord.across);
            EXPECT_EQ(line.y[1], page.answers[i].at);
            EXPECT_EQ(line.y[2], page.answers[i].at);
        }
    }
}

// The range of balance points for two margins, the larger the forward limit whichever is
// typed first; and on request the usual one, 5 to 15 %, where a neutral point is shown and no
// margin asked for: a band whose ends are the record's figures, which are the neutral point
// less that much of the chord.
TEST(PageLayout, TheRangeOfBalancePointsIsABandBetweenTheRecordsLimits) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    const struct {
        const char* name;
        float first, second;  // NaN: none asked for
        bool with_tail, usual;
        const char* words;
    } cases[] = {
        {"asked 5 then 15", 5, 15, true, false,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"asked 15 then 5", 15, 5, true, false,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"asked 2.5 and 20, a flying wing", 2.5f, 20, false, false,
         "CG range for 2.5\xe2\x80\x93"
         "20 % margin"},
        {"none asked, the usual on request", kNoMargin, kNoMargin, true, true,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"none asked, a flying wing", kNoMargin, kNoMargin, false, true,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"none asked, none on the program's page", kNoMargin, kNoMargin, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsWanted wanted;
        wanted.stability = true;
        if (!std::isnan(c.first)) {
            wanted.static_margin = c.first;
            wanted.static_margin_second = c.second;
        }
        const WingResults wing =
            compute_results(wing_stations, wanted, c.with_tail ? &tail : nullptr);
        for (const double width : kScreenWidths) {
            DrawingRequest request = for_width(width);
            request.usual_range = c.usual;
            const PageLayout page = lay_out_page(wing, request);
            const AnswerMark* range = nullptr;
            for (int i = 0; i < page.answer_count; ++i) {
                if (page.answers[i].kind == Answer::range) range = &page.answers[i];
            }
            if (c.words == nullptr) {
                EXPECT_EQ(range, nullptr);
                continue;
            }
            ASSERT_NE(range, nullptr);
            const Frame& f = page.frame;
            const double x0 = wing.stations.x_le[0];
            const double np = x0 + wing.estimate.neutral_point;
            const double forward = std::isnan(c.first) ? 15 : std::max(c.first, c.second);
            const double aft = std::isnan(c.first) ? 5 : std::min(c.first, c.second);
            EXPECT_NEAR(range->at, f.down(x0 + wing.estimate.static_margin_forward_x), 1e-9);
            EXPECT_NEAR(range->aft, f.down(x0 + wing.estimate.static_margin_aft_x), 1e-9);
            EXPECT_NEAR(range->at, f.down(np - forward / 100 * wing.mean_aero_chord), 1e-3);
            EXPECT_NEAR(range->aft, f.down(np - aft / 100 * wing.mean_aero_chord), 1e-3);
            EXPECT_FALSE(range->unstable);
            if (width >= 800) {
                const std::vector<std::string> said = answer_words(page);
                EXPECT_EQ(std::count(said.begin(), said.end(), c.words), 1);
            }
        }
    }
}

// A balance point behind the neutral point is said to be unstable, in red: the one typed,
// that for a negative margin, and a range reaching behind it.
TEST(PageLayout, ABalancePointBehindTheNeutralPointIsUnstable) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    ResultsWanted wanted;
    wanted.balance_percent = 60;  // the neutral point is at about 43 %
    wanted.static_margin = -5;
    const WingResults with_margin = compute_results(wing_stations, wanted, &tail);
    ASSERT_LT(with_margin.estimate.static_margin_percent, 0);
    wanted.static_margin_second = 10;
    const WingResults with_range = compute_results(wing_stations, wanted, &tail);
    for (const WingResults* wing : {&with_margin, &with_range}) {
        const PageLayout page = page_of(*wing);
        for (int i = 0; i < page.answer_count; ++i) {
            EXPECT_EQ(page.answers[i].unstable, page.answers[i].kind != Answer::neutral_point);
        }
        const std::vector<std::string> said = answer_words(page);
        ASSERT_EQ(said.size(), 3u);
        EXPECT_EQ(said[0], "balance 60 %, unstable");
        EXPECT_EQ(said[2], wing == &with_margin ? "balance for -5 % static margin, unstable"
                                                : "CG range for -5\xe2\x80\x93"
                                                  "10 % margin, unstable");
        // Only the neutral point's label is in the plain colour.
        const std::vector<std::string> plain = texts_of(page, TextRole::answer);
        EXPECT_EQ(plain, std::vector<std::string>{said[1]});
    }
}

// Without a tail or a neutral point asked for, the page has none of it.
TEST(PageLayout, NoTailNoTailMarks) {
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
TEST(PageLayout, EachStationNumberedAboveTheWingItsValuesBelowAndItsLeaderInOrder) {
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

TEST(PageLayout, ANumberStandsAtItsStationWhenThereIsRoom) {
    const TypedWing typed(kReferenceWing);
    const PageLayout page = page_of(typed.results());
    for (int i = 0; i < page.stations.count; ++i) {
        EXPECT_DOUBLE_EQ(page.stations.marks[i].label_middle, page.stations.marks[i].across);
    }
}

// Both halves: the other half is the side typed mirrored through the root station, on the
// root's side, to the same scale, the labels beside it; a wing typed tip first mirrors through
// its last station.
TEST(PageLayout, BothHalvesMirrorTheSideTypedThroughItsRoot) {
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

// The wing's spanwise load, where the record holds one, in a strip under the planform that
// spans its half-span as the planform does: its largest value 60 pixels over the base, named
// with its two curves, every text clear of the curves on every page; none without a load.
TEST(PageLayout, TheSpanwiseLoadInAStripUnderThePlanform) {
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

// With -p each panel's own mean aerodynamic chord is drawn, with -d the root-to-tip
// quarter-chord line, its sweep in the legend as the report gives it: for the reference wing
// atan((600 + 200 / 4 - 400 / 4) / 1000), 28.8 degrees.
TEST(PageLayout, PanelsChordsAndTheQuarterChordSweepAsTheReportGivesThem) {
    const TypedWing typed(kReferenceWing);
    for (const bool asked : {false, true}) {
        DrawingRequest request;
        request.panel_chords = request.quarter_chord_sweep = asked;
        const PageLayout page = lay_out_page(typed.results(), request);
        EXPECT_EQ(page.panel_chords, asked);
        EXPECT_EQ(page.sweep_line, asked);
        const std::vector<std::string> legend = texts_of(page, TextRole::legend);
        const std::string sweep = "c/4 sweep " +
                                  one_decimal(std::atan(550.0 / 1000) * 180 / std::acos(-1.0)) +
                                  "\xc2\xb0";
        EXPECT_EQ(std::count(legend.begin(), legend.end(), sweep), asked ? 1 : 0);
        EXPECT_EQ(std::count(legend.begin(), legend.end(), "a panel's mean aerodynamic chord"),
                  asked ? 1 : 0);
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
