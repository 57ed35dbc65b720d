#include "drawing/svg_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "drawing/page_answers.hpp"
#include "drawing/page_layout.hpp"
#include "drawing/svg_writer.hpp"
#include "geometry/sweep.hpp"
#include "model/mistake_marks.hpp"

namespace planform {

namespace {

// The colours: the wing in blues, its tail on a pale green, the mean aerodynamic chords in
// purple, the balance points and their range in green, the neutral point in ochre, and in red
// what was typed wrong and a balance point behind the neutral point, which nothing else on
// the page uses.
constexpr const char* kWingFill = "#dce8f4";
constexpr const char* kTailFill = "#e3efd9";
constexpr const char* kNeutralColour = "#9c640c";
constexpr const char* kEdgeColour = "#1f3b5c";
constexpr const char* kStationColour = "#7890a8";
constexpr const char* kChordColour = "#6c3483";
constexpr const char* kBalanceColour = "#1e8449";
// Each answer its own colour and dashes, so that two answers a pixel apart, or drawn one on
// the other, still read as two: the balance point green and solid, the neutral point brown and
// long-dashed, the static margin's balance point teal and short-dashed, the range blue and
// dotted, its band blue.
constexpr const char* kMarginColour = "#117a8b";
constexpr const char* kRangeColour = "#2157a4";
constexpr const char* kPanelChordColour = "#a77dc2";
constexpr const char* kWarningColour = "#c0392b";
constexpr const char* kHatchBackground = "#f6d5d1";
constexpr const char* kLeaderColour = "#9aa5b1";
constexpr const char* kTextColour = "#000000";
constexpr const char* kLabelColour = "#333333";  // the stations', the legend's, the scale's
constexpr const char* kAsideColour = "#555555";  // how to read the drawing and its results

// The lines' widths and the trailing edge's dashes, in pixels.
constexpr double kEdgeWidth = 2;
constexpr double kStationWidth = 0.75;
constexpr double kMarkedStationWidth = 3;
constexpr double kLeaderWidth = 0.75;
constexpr double kScaleBarWidth = 1.5;
constexpr const char* kTrailingEdgeDashes = "8 4";
constexpr const char* kLeaderDashes = "2 2";
constexpr double kQuarterChordWidth = 1;
constexpr const char* kQuarterChordDashes = "1 3";
// The marks' sizes are the layout's (drawing/page_layout.hpp), which keeps texts clear of them.
constexpr double kPanelChordWidth = 2;
// Dashed and lighter than the wing's, so that a panel's chord beside the wing's reads as
// another line, not as the wing's doubled.
constexpr const char* kPanelChordDashes = "5 3";
constexpr double kSweepLineWidth = 1.25;
constexpr const char* kSweepLineDashes = "6 2 1 2";
constexpr const char* kBandOpacity = "0.3";
constexpr double kBandStroke = 1;
constexpr double kLoadWidth = 1.5;
constexpr const char* kLoadDashes = "5 3";
constexpr double kHatchSpacing = 7;
constexpr double kHatchWidth = 2.5;

bool all_finite(const Stations& s) {
    for (int i = 0; i < s.count; ++i) {
        if (!std::isfinite(s.y[i]) || !std::isfinite(s.x_le[i]) || !std::isfinite(s.x_te[i])) {
            return false;
        }
    }
    return true;
}

// Why the wing cannot be drawn, if it cannot. A tail without span or area has a mean
// aerodynamic chord that is not finite, and so a report line that is not.
DrawingRefusal refusal_of(const WingResults& wing) {
    const int n = wing.stations.count;
    if (!all_finite(wing.stations) || (wing.has_tail && !all_finite(wing.tail))) {
        return DrawingRefusal::not_finite;
    }
    if (wing.stations.y[n - 1] == wing.stations.y[0]) return DrawingRefusal::no_span;
    if (wing.wing_area == 0) return DrawingRefusal::no_area;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        // How far half the density moves the lattice's answer is untested, NaN, where halving
        // leaves the lattice as it was: a line of the report, nothing the drawing places; so
        // is a whole wing's figure, which doubling may take past the largest single.
        const bool placed = std::strcmp(quantity.key, "neutral_point_change") != 0 &&
                            std::strcmp(quantity.key, "lift_slope_change") != 0 &&
                            !quantity.whole_wing;
        if (placed && is_drawn(quantity, wing) && !std::isfinite(quantity.value(wing))) {
            return DrawingRefusal::not_finite;
        }
    }
    return DrawingRefusal::none;
}

void point(SvgWriter& svg, double x, double y) {
    svg.pixels(x).markup(",").pixels(y).markup(" ");
}

void stroke(SvgWriter& svg, const char* colour, double width) {
    svg.markup("stroke=\"").markup(colour).markup("\" stroke-width=\"").pixels(width).markup("\"");
}

// A stretch of line in a colour, a width and, if given, dashes.
void stroked_line(SvgWriter& svg, double x1, double y1, double x2, double y2, const char* colour,
                  double width, const char* dashes = nullptr, const char* id = nullptr) {
    svg.markup("<line ");
    if (id != nullptr) svg.markup("id=\"").markup(id).markup("\" ");
    svg.markup("x1=\"").pixels(x1).markup("\" y1=\"").pixels(y1);
    svg.markup("\" x2=\"").pixels(x2).markup("\" y2=\"").pixels(y2).markup("\" ");
    stroke(svg, colour, width);
    if (dashes != nullptr) svg.markup(" stroke-dasharray=\"").markup(dashes).markup("\"");
    svg.markup("/>\n");
}

void write_start(SvgWriter& svg, const PageLayout& page, const WingResults& wing, bool hatched) {
    svg.markup(kDrawingStart);
    svg.markup("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"")
        .pixels(page.width)
        .markup("\" height=\"")
        .pixels(page.height)
        .markup("\" viewBox=\"0 0 ")
        .pixels(page.width)
        .markup(" ")
        .pixels(page.height)
        .markup("\" font-family=\"sans-serif\">\n");
    svg.markup("<title>Wing planform: ").number(wing.stations.count - 1);
    svg.markup(wing.stations.count == 2 ? " panel" : " panels").markup("</title>\n");
    if (hatched) {
        svg.markup("<defs>\n<pattern id=\"mistake-hatch\" patternUnits=\"userSpaceOnUse\" width=\"")
            .pixels(kHatchSpacing)
            .markup("\" height=\"")
            .pixels(kHatchSpacing)
            .markup("\" patternTransform=\"rotate(45)\">\n<rect width=\"")
            .pixels(kHatchSpacing)
            .markup("\" height=\"")
            .pixels(kHatchSpacing)
            .markup("\" fill=\"")
            .markup(kHatchBackground)
            .markup("\"/>\n");
        stroked_line(svg, 0, 0, 0, kHatchSpacing, kWarningColour, kHatchWidth);
        svg.markup("</pattern>\n</defs>\n");
    }
    svg.markup("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n");
}

// A surface's outline: along its leading edge, and back along its trailing edge.
void outline_points(SvgWriter& svg, const Frame& frame, const Stations& s) {
    for (int i = 0; i < s.count; ++i) point(svg, frame.across(s.y[i]), frame.down(s.x_le[i]));
    for (int i = s.count - 1; i >= 0; --i) point(svg, frame.across(s.y[i]), frame.down(s.x_te[i]));
}

// The panel between stations i and i + 1 as a closed outline.
void panel_points(SvgWriter& svg, const Frame& frame, const WingResults& wing, int i) {
    for (int j : {i, i + 1})
        point(svg, frame.across(wing.stations.y[j]), frame.down(wing.stations.x_le[j]));
    for (int j : {i + 1, i})
        point(svg, frame.across(wing.stations.y[j]), frame.down(wing.stations.x_te[j]));
}

// Station i's chord line, its id the prefix and its number.
// A surface's outline, filled, with no stroke: its edges are drawn over it.
void filled_outline(SvgWriter& svg, const Frame& frame, const Stations& s, const char* id,
                    const char* fill) {
    svg.markup("<polygon id=\"").markup(id).markup("\" fill=\"").markup(fill);
    svg.markup("\" stroke=\"none\" points=\"");
    outline_points(svg, frame, s);
    svg.markup("\"/>\n");
}

void station_line(SvgWriter& svg, const Frame& frame, const Stations& s, const char* prefix, int i,
                  bool marked) {
    const double across = frame.across(s.y[i]);
    svg.markup("<line id=\"").markup(prefix).number(i + 1);
    svg.markup(marked ? "\" class=\"mistake\"" : "\"");
    svg.markup(" x1=\"").pixels(across).markup("\" y1=\"").pixels(frame.down(s.x_le[i]));
    svg.markup("\" x2=\"").pixels(across).markup("\" y2=\"").pixels(frame.down(s.x_te[i]));
    svg.markup("\" ");
    const bool end = i == 0 || i + 1 == s.count;
    if (marked) {
        stroke(svg, kWarningColour, kMarkedStationWidth);
    } else {
        stroke(svg, end ? kEdgeColour : kStationColour, end ? kEdgeWidth : kStationWidth);
    }
    svg.markup("/>\n");
}

// The two edges, solid in front and dashed behind, their ids the prefix and the edge's name.
void write_edges(SvgWriter& svg, const Frame& frame, const Stations& s, const char* prefix) {
    const struct {
        const char* id;
        const float* x;
        const char* dashes;
    } edges[] = {{"leading-edge", s.x_le, nullptr}, {"trailing-edge", s.x_te, kTrailingEdgeDashes}};
    for (const auto& edge : edges) {
        svg.markup("<polyline id=\"").markup(prefix).markup(edge.id).markup("\" fill=\"none\" ");
        stroke(svg, kEdgeColour, kEdgeWidth);
        if (edge.dashes != nullptr)
            svg.markup(" stroke-dasharray=\"").markup(edge.dashes).markup("\"");
        svg.markup(" points=\"");
        for (int i = 0; i < s.count; ++i) point(svg, frame.across(s.y[i]), frame.down(edge.x[i]));
        svg.markup("\"/>\n");
    }
}

void center_ring(SvgWriter& svg, double x, double y) {
    svg.markup("<circle cx=\"").pixels(x).markup("\" cy=\"").pixels(y).markup("\" r=\"");
    svg.pixels(kCenterRadius).markup("\" fill=\"none\" ");
    stroke(svg, kChordColour, kCenterRingWidth);
    svg.markup("/>\n");
}

// The planform filled, the panels typed wrong hatched over it, the stations' chords and the
// two edges, solid in front and dashed behind; the chords typed wrong last, over the edges.
void write_planform(SvgWriter& svg, const Frame& frame, const WingResults& wing,
                    const MistakeMarks& marks) {
    const int n = wing.stations.count;
    filled_outline(svg, frame, wing.stations, "wing", kWingFill);
    for (int i = 0; i + 1 < n; ++i) {
        if (!marks.panel[i]) continue;
        svg.markup("<polygon id=\"panel-").number(i + 1);
        svg.markup("\" class=\"mistake\" fill=\"url(#mistake-hatch)\" stroke=\"none\" points=\"");
        panel_points(svg, frame, wing, i);
        svg.markup("\"/>\n");
    }
    for (int i = 0; i < n; ++i) {
        if (!marks.station[i]) station_line(svg, frame, wing.stations, "station-", i, false);
    }
    write_edges(svg, frame, wing.stations, "");
    for (int i = 0; i < n; ++i) {
        if (marks.station[i]) station_line(svg, frame, wing.stations, "station-", i, true);
    }
}

// The tail as the wing is drawn, on its own fill, with its mean aerodynamic chord and center.
void write_tail(SvgWriter& svg, const PageLayout& page, const Stations& tail) {
    const Frame& frame = page.frame;
    filled_outline(svg, frame, tail, "tail", kTailFill);
    for (int i = 0; i < tail.count; ++i) station_line(svg, frame, tail, "tail-station-", i, false);
    write_edges(svg, frame, tail, "tail-");
    const ChordMark& chord = page.tail_chord;
    svg.markup("<line id=\"tail-mean-aerodynamic-chord\" x1=\"").pixels(chord.across);
    svg.markup("\" y1=\"").pixels(chord.le).markup("\" x2=\"").pixels(chord.across);
    svg.markup("\" y2=\"").pixels(chord.te).markup("\" ");
    stroke(svg, kChordColour, kChordWidth);
    svg.markup("/>\n");
    center_ring(svg, chord.across, chord.center);
}

// A surface's quarter-chord line, thin and dotted, from station to station.
void write_quarter_chord(SvgWriter& svg, const Frame& frame, const Stations& s, const char* id) {
    svg.markup("<polyline id=\"").markup(id).markup("\" fill=\"none\" ");
    stroke(svg, kEdgeColour, kQuarterChordWidth);
    svg.markup(" stroke-dasharray=\"").markup(kQuarterChordDashes).markup("\" points=\"");
    for (int i = 0; i < s.count; ++i) {
        point(svg, frame.across(s.y[i]), frame.down(chord_line_x(s, i, kQuarterChord)));
    }
    svg.markup("\"/>\n");
}

void balance_diamond(SvgWriter& svg, double x, double y, const char* id = nullptr,
                     const char* colour = kBalanceColour) {
    svg.markup("<polygon ");
    if (id != nullptr) svg.markup("id=\"").markup(id).markup("\" ");
    svg.markup("fill=\"").markup(colour).markup("\" points=\"");
    point(svg, x, y - kBalanceHalf);
    point(svg, x + kBalanceHalf, y);
    point(svg, x, y + kBalanceHalf);
    point(svg, x - kBalanceHalf, y);
    svg.markup("\"/>\n");
}

// The neutral point's triangle centred at (x, y), pointing right (side 1) or left (side -1),
// at the chord beside it.
void neutral_triangle(SvgWriter& svg, double x, double y, const char* id = nullptr,
                      double side = 1) {
    svg.markup("<polygon ");
    if (id != nullptr) svg.markup("id=\"").markup(id).markup("\" ");
    svg.markup("fill=\"").markup(kNeutralColour).markup("\" points=\"");
    point(svg, x + side * kNeutralHalf, y);
    point(svg, x - side * kNeutralHalf, y - kNeutralHalf);
    point(svg, x - side * kNeutralHalf, y + kNeutralHalf);
    svg.markup("\"/>\n");
}

// The balance point for a static margin: a hollow diamond, around the balance point's where
// the two agree.
void margin_diamond(SvgWriter& svg, double x, double y, const char* id = nullptr,
                    const char* colour = kBalanceColour) {
    svg.markup("<polygon ");
    if (id != nullptr) svg.markup("id=\"").markup(id).markup("\" ");
    svg.markup("fill=\"none\" ");
    stroke(svg, colour, kMarginStroke);
    svg.markup(" points=\"");
    point(svg, x, y - kMarginHalf);
    point(svg, x + kMarginHalf, y);
    point(svg, x, y + kMarginHalf);
    point(svg, x - kMarginHalf, y);
    svg.markup("\"/>\n");
}

// The range of balance points as a band along the mean aerodynamic chord and another across
// the root chord, and where it reaches behind the neutral point, that part of each in red.
void write_range(SvgWriter& svg, const PageLayout& page, const AnswerMark& range) {
    auto band = [&](const char* id, const char* colour, double left, double width, double from,
                    double to) {
        svg.markup("<rect id=\"").markup(id).markup("\" x=\"").pixels(left).markup("\" y=\"");
        svg.pixels(std::min(from, to)).markup("\" width=\"").pixels(width);
        svg.markup("\" height=\"").pixels(std::fabs(to - from)).markup("\" fill=\"");
        svg.markup(colour).markup("\" fill-opacity=\"").markup(kBandOpacity).markup("\" ");
        stroke(svg, colour, kBandStroke);
        svg.markup("/>\n");
    };
    // Page heights grow aft: the red part from the neutral point, or the forward limit if that
    // is behind it too, to the aft limit.
    const double unstable_from = std::max(range.at, page.neutral_point);
    const double across = page.chord.across - kBandHalf;
    band("cg-range", kRangeColour, across, 2 * kBandHalf, range.at, range.aft);
    if (range.unstable) {
        band("cg-range-unstable", kWarningColour, across, 2 * kBandHalf, unstable_from, range.aft);
    }
    if (!page.root_band_shown) return;
    const Box& root = page.root_band;
    const double width = root.right - root.left;
    band("cg-range-root", kRangeColour, root.left, width, range.at, range.aft);
    if (range.unstable) {
        band("cg-range-root-unstable", kWarningColour, root.left, width, unstable_from, range.aft);
    }
}

// The centre of gravity now: a circle quartered black and white, as a model's plan marks
// it, centred at (x, y).
void cg_now_symbol(SvgWriter& svg, double x, double y, const char* colour) {
    svg.markup("<g id=\"cg-now\">\n<circle cx=\"").pixels(x).markup("\" cy=\"").pixels(y);
    svg.markup("\" r=\"").pixels(kCgNowRadius).markup("\" fill=\"#ffffff\" ");
    stroke(svg, colour, kAnswerLineWidth);
    svg.markup("/>\n<path fill=\"").markup(colour).markup("\" d=\"M");
    // The quarters ahead on the near side and aft on the far one, filled.
    const double r = kCgNowRadius;
    svg.pixels(x).markup(" ").pixels(y).markup(" L").pixels(x).markup(" ").pixels(y - r);
    svg.markup(" A").pixels(r).markup(" ").pixels(r).markup(" 0 0 1 ").pixels(x + r);
    svg.markup(" ").pixels(y).markup(" Z M").pixels(x).markup(" ").pixels(y).markup(" L");
    svg.pixels(x).markup(" ").pixels(y + r).markup(" A").pixels(r).markup(" ").pixels(r);
    svg.markup(" 0 0 1 ").pixels(x - r).markup(" ").pixels(y).markup(" Z\"/>\n</g>\n");
}

// From the centre of gravity now's mark along the chord to the target's height, its head
// there: where the ballast is to move it.
void cg_now_arrow(SvgWriter& svg, double x, double from, double to, const char* colour) {
    const double direction = to > from ? 1 : -1;
    const double start = from + direction * kCgNowRadius;
    // A target inside the mark itself leaves no room for a shaft: the head alone.
    const double head_base = to - direction * kCgNowArrowHead;
    svg.markup("<g id=\"cg-now-arrow\">\n");
    if ((head_base - start) * direction > 0) {
        stroked_line(svg, x, start, x, head_base, colour, kCgNowArrowWidth);
    }
    svg.markup("<polygon fill=\"").markup(colour).markup("\" points=\"");
    point(svg, x, to);
    point(svg, x - kCgNowArrowHead / 2, head_base);
    point(svg, x + kCgNowArrowHead / 2, head_base);
    svg.markup("\"/>\n</g>\n");
}

// The mean aerodynamic chord where it stands, with the range's band under it, its center,
// and each label's line to its mark: the balance point's diamond beyond the chord, the
// neutral point's triangle on the near side, the static margin's hollow diamond beyond.
void write_chord(SvgWriter& svg, const PageLayout& page) {
    const ChordMark& chord = page.chord;
    for (int i = 0; i < page.answer_count; ++i) {
        if (page.answers[i].kind == Answer::range) write_range(svg, page, page.answers[i]);
    }
    svg.markup("<line id=\"mean-aerodynamic-chord\" x1=\"").pixels(chord.across).markup("\" y1=\"");
    svg.pixels(chord.le).markup("\" x2=\"").pixels(chord.across).markup("\" y2=\"");
    svg.pixels(chord.te).markup("\" ");
    stroke(svg, kChordColour, kChordWidth);
    svg.markup("/>\n");
    center_ring(svg, chord.across, chord.center);
    const double side = page.labels_left ? 1 : -1;
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerMark& mark = page.answers[i];
        struct AnswerStyle {
            const char* id;
            const char* colour;
            const char* dashes;  // none: solid
        };
        static constexpr AnswerStyle kStyles[] = {{"balance-line", kBalanceColour, nullptr},
                                                  {"neutral-point-line", kNeutralColour, "9 3"},
                                                  {"margin-balance-line", kMarginColour, "4 3"},
                                                  {"cg-range-line", kRangeColour, "1.5 2.5"},
                                                  {"cg-now-line", kTextColour, "8 2 2 2"}};
        const AnswerStyle& style = kStyles[static_cast<int>(mark.kind)];
        // Red where behind the neutral point, in its own dashes still.
        const char* colour = mark.unstable ? kWarningColour : style.colour;
        const AnswerLine line = answer_line(page, mark);
        svg.markup("<polyline id=\"").markup(style.id);
        svg.markup("\" fill=\"none\" ");
        stroke(svg, colour, kAnswerLineWidth);
        if (style.dashes != nullptr) {
            svg.markup(" stroke-dasharray=\"").markup(style.dashes).markup("\"");
        }
        svg.markup(" points=\"");
        for (int j = 0; j < line.count; ++j) point(svg, line.x[j], line.y[j]);
        svg.markup("\"/>\n");
        const double beyond = chord.across + side * kBalanceAside;
        switch (mark.kind) {
            case Answer::balance:
                balance_diamond(svg, beyond, mark.at, "balance-point", colour);
                break;
            case Answer::neutral_point:
                neutral_triangle(svg, chord.across - side * kBalanceAside, mark.at, "neutral-point",
                                 side);
                break;
            case Answer::margin_balance:
                margin_diamond(svg, beyond, mark.at, "margin-balance", colour);
                break;
            case Answer::cg_now: {
                const double across = chord.across + side * kCgNowAside;
                if (std::isfinite(mark.target)) {
                    cg_now_arrow(svg, across, mark.at, mark.target, colour);
                }
                cg_now_symbol(svg, across, mark.at, colour);
                break;
            }
            case Answer::range:
                break;
        }
    }
}

// Each panel's own mean aerodynamic chord, thinner than the wing's, from the record.
void write_panel_chords(SvgWriter& svg, const Frame& frame, const WingResults& wing) {
    for (int k = 1; k < wing.stations.count; ++k) {
        const PanelMeasures& p = wing.panel[k - 1];
        if (!has_chord(p)) continue;
        const double across = frame.across(double{wing.stations.y[0]} + p.mean_aero_chord_y);
        const double le = double{wing.stations.x_le[0]} + p.mean_aero_chord_le;
        svg.markup("<line id=\"panel-mean-aerodynamic-chord-").number(k).markup("\" x1=\"");
        svg.pixels(across).markup("\" y1=\"").pixels(frame.down(le)).markup("\" x2=\"");
        svg.pixels(across).markup("\" y2=\"").pixels(frame.down(le + p.mean_aero_chord));
        svg.markup("\" ");
        stroke(svg, kPanelChordColour, kPanelChordWidth);
        svg.markup(" stroke-dasharray=\"").markup(kPanelChordDashes).markup("\"/>\n");
    }
}

// The straight quarter-chord line from the first station to the last, whose sweep -d reports.
void write_sweep_line(SvgWriter& svg, const Frame& frame, const WingResults& wing) {
    const Stations& s = wing.stations;
    const int last = s.count - 1;
    stroked_line(svg, frame.across(s.y[0]), frame.down(chord_line_x(s, 0, kQuarterChord)),
                 frame.across(s.y[last]), frame.down(chord_line_x(s, last, kQuarterChord)),
                 kEdgeColour, kSweepLineWidth, kSweepLineDashes, "quarter-chord-sweep");
}

// The spanwise load: the strip's base from the root to the tip, and over it the lattice's load
// and the elliptic one, each through the record's points.
void write_load(SvgWriter& svg, const PageLayout& page, const WingResults& wing) {
    svg.markup("<g id=\"spanwise-load\">\n");
    stroked_line(svg, page.load_root, page.load_base, page.load_tip, page.load_base, kEdgeColour,
                 kStationWidth);
    const double y0 = wing.stations.y[0];
    for (const bool elliptic : {false, true}) {
        svg.markup(elliptic ? "<polyline id=\"spanwise-load-elliptic\" fill=\"none\" "
                            : "<polyline id=\"spanwise-load-lattice\" fill=\"none\" ");
        stroke(svg, elliptic ? kEdgeColour : kChordColour, kLoadWidth);
        if (elliptic) svg.markup(" stroke-dasharray=\"").markup(kLoadDashes).markup("\"");
        svg.markup(" points=\"");
        const float* load = elliptic ? wing.load_elliptic : wing.load;
        for (int i = 0; i < wing.load_count; ++i) {
            point(svg, page.frame.across(y0 + wing.load_y[i]),
                  page.load_base - load[i] * page.load_scale);
        }
        svg.markup("\"/>\n");
    }
    svg.markup("</g>\n");
}

// The other half: the side typed mirrored in the plane through its root, its outline, its
// stations and its quarter-chord line, and its tail's.
void write_other_half(SvgWriter& svg, const PageLayout& page, const WingResults& wing) {
    auto mirror = [&](const Stations& s) {
        Stations m = s;
        for (int i = 0; i < s.count; ++i) {
            m.y[i] = static_cast<float>(2 * page.mirror_y - s.y[i]);
        }
        return m;
    };
    // One surface mirrored: its outline's id, and the prefix of its stations' and edges' ids.
    auto mirrored = [&](const Stations& s, const char* outline_id, const std::string& prefix,
                        const char* fill) {
        const Stations half = mirror(s);
        filled_outline(svg, page.frame, half, outline_id, fill);
        const std::string stations = prefix + "station-";
        for (int i = 0; i < half.count; ++i) {
            station_line(svg, page.frame, half, stations.c_str(), i, false);
        }
        write_edges(svg, page.frame, half, prefix.c_str());
        write_quarter_chord(svg, page.frame, half, (prefix + "quarter-chord").c_str());
    };
    svg.markup("<g id=\"other-half\">\n");
    mirrored(wing.stations, "other-half-wing", "other-half-", kWingFill);
    if (wing.has_tail) mirrored(wing.tail, "other-half-tail", "other-half-tail-", kTailFill);
    svg.markup("</g>\n");
}

// From each station's end to the bend, then across to its number: the wing's above it, the
// tail's below the tail.
void write_leaders(SvgWriter& svg, const StationNumbers& numbers, const char* id) {
    svg.markup("<g id=\"").markup(id).markup("\" fill=\"none\" ");
    stroke(svg, kLeaderColour, kLeaderWidth);
    svg.markup(" stroke-dasharray=\"").markup(kLeaderDashes).markup("\">\n");
    for (int i = 0; i < numbers.count; ++i) {
        const StationMark& mark = numbers.marks[i];
        svg.markup("<polyline points=\"");
        point(svg, mark.across, mark.from);
        point(svg, mark.across, numbers.bend);
        point(svg, mark.label_middle, numbers.end);
        svg.markup("\"/>\n");
    }
    svg.markup("</g>\n");
}

void write_swatch(SvgWriter& svg, const PlacedSwatch& swatch) {
    const double left = swatch.left, right = left + kSwatchWidth, y = swatch.middle;
    const double middle = left + kSwatchWidth / 2;
    switch (swatch.kind) {
        case Swatch::leading_edge:
            stroked_line(svg, left, y, right, y, kEdgeColour, kEdgeWidth);
            break;
        case Swatch::trailing_edge:
            stroked_line(svg, left, y, right, y, kEdgeColour, kEdgeWidth, kTrailingEdgeDashes);
            break;
        case Swatch::quarter_chord:
            stroked_line(svg, left, y, right, y, kEdgeColour, kQuarterChordWidth,
                         kQuarterChordDashes);
            break;
        case Swatch::mean_aero_chord:
            stroked_line(svg, left, y, right, y, kChordColour, kChordWidth);
            break;
        case Swatch::center:
            center_ring(svg, middle, y);
            break;
        case Swatch::panel_chord:
            stroked_line(svg, left, y, right, y, kPanelChordColour, kPanelChordWidth,
                         kPanelChordDashes);
            break;
        case Swatch::load_lattice:
            stroked_line(svg, left, y, right, y, kChordColour, kLoadWidth);
            break;
        case Swatch::load_elliptic:
            stroked_line(svg, left, y, right, y, kEdgeColour, kLoadWidth, kLoadDashes);
            break;
        case Swatch::sweep_line:
            stroked_line(svg, left, y, right, y, kEdgeColour, kSweepLineWidth, kSweepLineDashes);
            break;
        case Swatch::tail:
            svg.markup("<rect x=\"").pixels(left).markup("\" y=\"").pixels(y - kSwatchHeight / 2);
            svg.markup("\" width=\"").pixels(kSwatchWidth).markup("\" height=\"");
            svg.pixels(kSwatchHeight).markup("\" fill=\"").markup(kTailFill).markup("\" ");
            stroke(svg, kEdgeColour, kStationWidth);
            svg.markup("/>\n");
            break;
        case Swatch::mistake:
            svg.markup("<rect x=\"").pixels(left).markup("\" y=\"").pixels(y - kSwatchHeight / 2);
            svg.markup("\" width=\"").pixels(kSwatchWidth).markup("\" height=\"");
            svg.pixels(kSwatchHeight).markup("\" fill=\"url(#mistake-hatch)\"/>\n");
            break;
    }
}

void write_scale_bar(SvgWriter& svg, const ScaleBar& bar) {
    svg.markup("<g id=\"scale-bar\">\n");
    stroked_line(svg, bar.left, bar.y, bar.right, bar.y, kEdgeColour, kScaleBarWidth);
    for (double x : {bar.left, bar.right}) {
        stroked_line(svg, x, bar.y - kScaleTick, x, bar.y + kScaleTick, kEdgeColour,
                     kScaleBarWidth);
    }
    svg.markup("</g>\n");
}

struct TextStyle {
    const char* fill;
    const char* css_class;  // nullptr for none
};

TextStyle style_of(TextRole role) {
    switch (role) {
        case TextRole::note:
            return {kWarningColour, "mistake-note"};
        case TextRole::subtitle:
        case TextRole::remark:
            return {kAsideColour, nullptr};
        case TextRole::sweep:
            return {kLabelColour, "panel-sweep"};
        case TextRole::answer:
            return {kTextColour, "answer-label"};
        case TextRole::unstable:
            return {kWarningColour, "answer-label unstable"};
        case TextRole::legend:
        case TextRole::station:
        case TextRole::scale:
            return {kLabelColour, nullptr};
        case TextRole::title:
        case TextRole::result:
            break;
    }
    return {kTextColour, nullptr};
}

void write_texts(SvgWriter& svg, const PageLayout& page) {
    for (int i = 0; i < page.text_count; ++i) {
        const PlacedText& text = page.texts[i];
        const TextStyle style = style_of(text.role);
        svg.markup("<text ");
        if (text.id != nullptr) svg.markup("id=\"").markup(text.id).markup("\" ");
        const double x = text.aligned_right ? text.box().right : text.x;
        svg.markup("x=\"").pixels(x).markup("\" y=\"").pixels(text.y);
        if (text.aligned_right) svg.markup("\" text-anchor=\"end");
        svg.markup("\" font-size=\"").pixels(text.size);
        svg.markup("\" fill=\"").markup(style.fill).markup("\"");
        if (style.css_class != nullptr)
            svg.markup(" class=\"").markup(style.css_class).markup("\"");
        svg.markup(">").text(text.text, text.length).markup("</text>\n");
    }
}

}  // namespace

const char* drawing_refusal_reason(DrawingRefusal refusal) {
    switch (refusal) {
        case DrawingRefusal::none:
            return "";
        case DrawingRefusal::not_finite:
            return "a value that is not finite";
        case DrawingRefusal::no_span:
            return "no span";
        case DrawingRefusal::no_area:
            return "no area";
        case DrawingRefusal::too_large:
            return "a drawing too large";
    }
    return "";
}

std::size_t draw_wing_svg(const WingResults& wing, char* out, DrawingRefusal& refusal,
                          const DrawingRequest& request) {
    // A lattice with no solution (surfaces on top of one another) leaves every figure of the
    // estimate NaN: the airplane is drawn without them, as the drawing is what shows the
    // mistake, and the warning says why.
    if (wing.stability && wing.estimate.lattice_unsolved) {
        WingResults without = wing;
        without.stability = false;
        return draw_wing_svg(without, out, refusal, request);
    }
    refusal = refusal_of(wing);
    if (refusal != DrawingRefusal::none) return 0;
    // First what there is to show, then the document.
    const PageLayout page = lay_out_page(wing, request);

    SvgWriter svg(out, kDrawingCapacity);
    const bool hatched = wing.checked && wing.mistakes.count > 0;
    write_start(svg, page, wing, hatched);
    if (page.both_halves) write_other_half(svg, page, wing);
    write_planform(svg, page.frame, wing, wing.checked ? wing.marks : MistakeMarks{});
    write_quarter_chord(svg, page.frame, wing.stations, "quarter-chord");
    if (page.sweep_line) write_sweep_line(svg, page.frame, wing);
    if (page.has_tail) {
        write_tail(svg, page, wing.tail);
        write_quarter_chord(svg, page.frame, wing.tail, "tail-quarter-chord");
    }
    if (page.panel_chords) write_panel_chords(svg, page.frame, wing);
    write_chord(svg, page);
    write_leaders(svg, page.stations, "station-leaders");
    if (page.has_tail) write_leaders(svg, page.tail_stations, "tail-station-leaders");
    if (page.load_shown) write_load(svg, page, wing);
    for (int i = 0; i < page.swatch_count; ++i) write_swatch(svg, page.swatches[i]);
    write_scale_bar(svg, page.scale_bar);
    write_texts(svg, page);
    svg.markup("</svg>\n");
    if (svg.overflowed()) {
        refusal = DrawingRefusal::too_large;
        return 0;
    }
    return svg.length();
}

bool is_planform_drawing(const char* head, std::size_t length) {
    const std::string_view start(head, length);
    if (start.starts_with(kDrawingStart)) return true;
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    constexpr std::string_view kElement =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    constexpr std::string_view kTitle = ">\n<title>Wing planform: ";
    if (!start.starts_with(kDeclaration) ||
        !start.substr(kDeclaration.size()).starts_with(kElement))
        return false;
    // The svg element's line, one line, then the title.
    const std::size_t line_end = start.find('\n', kDeclaration.size());
    return line_end != std::string_view::npos && line_end > 0 &&
           start.substr(line_end - 1).starts_with(kTitle);
}

}  // namespace planform
