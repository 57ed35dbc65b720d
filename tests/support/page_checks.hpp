#pragma once

// What the tests of the page's layout check on every page they lay out: the requests and the
// widths to try, the wings with tails, and that every text stands inside the page, apart from
// every other and clear of every line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "drawing/page_answers.hpp"
#include "drawing/page_layout.hpp"
#include "geometry/root_station.hpp"
#include "model/wing_results.hpp"
#include "tests/support/stations.hpp"

namespace planform {

inline DrawingRequest for_width(double width) {
    DrawingRequest request;
    request.width = width;
    return request;
}

inline PageLayout page_of(const WingResults& wing, double width = 0) {
    return lay_out_page(wing, for_width(width));
}

// The program's page, and the narrow ones the web page asks for on a phone: its width at
// 360 CSS pixels, and the narrowest.
inline constexpr double kPageWidths[] = {0, 330, kNarrowest};

// The widths the web page shows its drawing at: its box, the screen's width less the page's
// padding (0.4rem each side below 40rem, 1.5rem above) and border, from a phone of 320 pixels
// to a desktop's, where the drawing stands beside the fields and is at most 60rem (960 px)
// wide. The module lays a drawing out for the width it is shown at; one of 800 or more is
// shown at least 800 wide.
inline constexpr double kScreenWidths[] = {kNarrowest, 330, 380, 600, 704, 800, 960};

// What is asked of the drawing beside the wing itself: the program's page with each option,
// and the web page's, for a phone and for a desktop.
inline std::vector<DrawingRequest> requests_to_try() {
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

inline std::string words(const PlacedText& text) {
    return std::string(text.text, text.length);
}

// Does the segment from (x0, y0) to (x1, y1) pass through the box's inside? Cut it by each
// side in turn (Liang and Barsky).
inline bool crosses(const Box& box, double x0, double y0, double x1, double y1) {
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
inline Box extent(const PageLayout& page, const Stations& s, bool mirrored = false) {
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

inline Box wing_box(const PageLayout& page, const WingResults& wing) {
    return extent(page, wing.stations);
}

// The tail's extent with its mean aerodynamic chord and its center's ring (radius 6 and its
// stroke), the chord from the tail's own results as a wing's; for a tail across the plane of
// symmetry, of the part of it every figure takes, as the record holds it.
inline Box tail_box(const PageLayout& page, const WingResults& wing) {
    Box box = extent(page, wing.tail);
    const WingResults tail = compute_results(wing.tail);
    double y = double{tail.stations.y[0]} + tail.measures.mean_aero_chord_y;
    double le = double{tail.stations.x_le[0]} + tail.measures.mean_aero_chord_le;
    double chord = tail.mean_aero_chord;
    double center = double{tail.stations.x_le[0]} + tail.mean_aero_center;
    const double plane = wing.stations.y[root_station(wing.stations)];
    bool above = false, below = false;
    for (int i = 0; i < wing.tail.count; ++i) {
        above = above || wing.tail.y[i] > plane;
        below = below || wing.tail.y[i] < plane;
    }
    if (above && below && std::isnan(wing.symmetry_plane)) {
        const TailMeasures& tm = wing.tail_measures;
        y = double{wing.stations.y[0]} + tm.mean_aero_chord_y;
        le = double{wing.stations.x_le[0]} + tm.mean_aero_chord_le;
        chord = tm.mean_aero_chord;
        center = double{wing.stations.x_le[0]} + tm.mean_aero_center;
    }
    const double across = page.frame.across(y);
    for (double x : {le, le + chord, center}) {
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
inline void expect_clear_of_the_wings_lines(const Box& box, const PageLayout& page,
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
inline std::vector<std::array<double, 4>> leader_segments(const StationNumbers& numbers) {
    std::vector<std::array<double, 4>> segments;
    for (int i = 0; i < numbers.count; ++i) {
        const StationMark& mark = numbers.marks[i];
        segments.push_back({mark.across, mark.from, mark.across, numbers.bend});
        segments.push_back({mark.across, numbers.bend, mark.label_middle, numbers.end});
    }
    return segments;
}

// Every text inside the page, apart from the others, clear of the wing (or, a panel's sweep,
// inside it and clear of its lines), of the other half, of the tail, of the range's band
// across the root, of the legend's samples,
// of the leaders, of the labels' lines and of the scale bar; the labels beside the wing
// beyond its lines on its root's side. A screen's page keeps to its width, and its texts,
// shown at that width, to 12 px or more.
inline void expect_texts_apart_and_clear(const WingResults& wing, const DrawingRequest& request) {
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
    // The range's band across the root, filled: even a panel's sweep stays off it.
    if (page.root_band_shown) solid.push_back(page.root_band);
    std::vector<std::array<double, 4>> lines = leader_segments(page.stations);
    for (const auto& segment : leader_segments(page.tail_stations)) lines.push_back(segment);
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerLine line = answer_line(page, page.answers[i]);
        for (int j = 0; j + 1 < line.count; ++j) {
            lines.push_back({line.x[j], line.y[j], line.x[j + 1], line.y[j + 1]});
        }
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

inline void expect_texts_apart_and_clear(const WingResults& wing, double width = 0) {
    expect_texts_apart_and_clear(wing, for_width(width));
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
inline constexpr float kNoMargin = std::numeric_limits<float>::quiet_NaN();
inline constexpr TailedWing kTailedWings[] = {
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

inline WingResults with_tail(const Stations& wing, const Stations& tail, float margin,
                             float balance = 30,
                             NeutralPointMethod method = NeutralPointMethod::lattice) {
    ResultsWanted wanted;
    wanted.method = method;
    // The layout is what is tested, not the lattice: a fixed density, so that thousands of
    // random airplanes (many of aspect ratios far below 1, which the lattice would refine to
    // its densest) cost milliseconds each.
    wanted.lattice_density = kDefaultLatticeDensity;
    wanted.balance_percent = balance;
    if (!std::isnan(margin)) wanted.static_margin = margin;
    return compute_results(wing, wanted, &tail);
}

inline WingResults with_tail(const TailedWing& typed) {
    return with_tail(stations_of(typed.wing), stations_of(typed.tail), typed.margin);
}

inline std::vector<std::string> texts_of(const PageLayout& page, TextRole role) {
    std::vector<std::string> found;
    for (int i = 0; i < page.text_count; ++i) {
        if (page.texts[i].role == role) found.push_back(words(page.texts[i]));
    }
    return found;
}

// The words of the labels beside the wing, in the order of their marks, each label's lines
// joined by a blank: its first line has the label's id.
inline std::vector<std::string> answer_words(const PageLayout& page) {
    std::vector<std::string> found;
    for (int i = 0; i < page.text_count; ++i) {
        const PlacedText& text = page.texts[i];
        if (text.role != TextRole::answer && text.role != TextRole::unstable) continue;
        if (text.id != nullptr || found.empty()) {
            found.push_back(words(text));
        } else {
            // Appended a piece at a time: GCC 12 warns of a false overlap in " " + words.
            found.back() += ' ';
            found.back() += words(text);
        }
    }
    return found;
}

inline std::string one_decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace planform
