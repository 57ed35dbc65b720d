#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

#include "drawing/text_box.hpp"
#include "geometry/mistakes.hpp"
#include "geometry/stations.hpp"
#include "output/mistake_text.hpp"
#include "output/quantities.hpp"
#include "output/text_report.hpp"

namespace planform {

// Where everything on the page of a wing's drawing stands, found before a byte of it is
// written: the wing to scale, every text with its words, the legend's samples, the leaders
// from the stations to their numbers and the scale bar. Top to bottom the page holds a title,
// a note for each mistake, the legend, the wing's stations' numbers, the wing (and its tail,
// where its stations put it, to the same scale), the tail's stations' numbers, the stations'
// values, the scale bar and the report's lines. Every text is horizontal. No text overlaps
// another or leaves the page, and no line of the drawing crosses a text: the texts stand above,
// below or beside the wing, apart from every line, but for the panels' sweeps, which stand
// inside their panels clear of every line, or are left out where they do not fit.
//
// What the drawing answers stands beside the wing on its root's side, in words, each at the
// height of its line: the balance point, a line across the root chord and the mean
// aerodynamic chord; the neutral point; the balance point for a static margin; and the
// range of balance points for two margins, a band on the mean aerodynamic chord.

// What a drawing is asked to show beyond the wing, and for which page.
struct DrawingRequest {
    // For a screen of this width in CSS pixels, where the drawing is shown at that width (at
    // least; the page of one 800 wide or more is 800 wide and shown at least that wide), its
    // texts 12 pixels or more there; a width below 800 makes a narrow page. 0: the program's
    // own page, 800 wide.
    double width = 0;
    // The report's lines under the drawing, on the program's page; a screen's never has them,
    // as the screen shows the report beside the drawing.
    bool report = true;
    // Where a neutral point is shown and no range of margins is asked for, the usual range,
    // 5 to 15 %, as a band (the page's; the program shades only what is asked for).
    bool usual_range = false;
    bool both_halves = false;  // the other half mirrored beside the side typed
    // Each panel's mean aerodynamic chord and its quarter-chord sweep, as -p reports them.
    bool panel_chords = false;
    // The sweep of the quarter-chord line from the first station to the last, as -d
    // reports it: the line, and its angle in the legend.
    bool quarter_chord_sweep = false;
    // The unit the lengths were typed in, where the caller knows it (the page's choice), named
    // in place of "the units typed"; nullptr or empty where it is not known (the program's).
    const char* unit = nullptr;
};

// From the typed coordinates to the page: Y to the right, X downward, one scale for both.
struct Frame {
    double y_min, x_min, scale;
    double left, top;  // where y_min and x_min lie on the page
    double across(double y) const { return left + (y - y_min) * scale; }
    double down(double x) const { return top + (x - x_min) * scale; }
};

// What a text is, which sets its font and its colour.
enum class TextRole {
    title,
    subtitle,
    note,
    legend,
    station,
    sweep,
    answer,    // what a line beside the wing's mean aerodynamic chord marks, in words
    unstable,  // the same for a balance point behind the neutral point, in red
    scale,
    result,
    remark
};

constexpr double font_size(TextRole role) {
    switch (role) {
        case TextRole::title:
            return 18;
        case TextRole::station:
            return 10;
        case TextRole::sweep:
        case TextRole::answer:
        case TextRole::unstable:
            return 11;
        case TextRole::result:
        case TextRole::remark:
            return 13;
        case TextRole::subtitle:
        case TextRole::note:
        case TextRole::legend:
        case TextRole::scale:
            break;
    }
    return 12;
}

inline constexpr std::size_t kTextCapacity =
    kReportLineCapacity > kMistakeTextCapacity ? kReportLineCapacity : kMistakeTextCapacity;

struct PlacedText {
    TextRole role;
    double size;     // its font size: the role's, larger on a screen's page
    double x, y;     // the start of its baseline
    const char* id;  // its element's id, or nullptr for none
    // Set right-aligned, ending where its estimated box ends: a renderer's narrower letters
    // then leave their room at its start, away from the line that leaves its end.
    bool aligned_right;
    std::size_t length;
    char text[kTextCapacity];

    Box box() const;
};

// The samples in the legend, each left of its name.
enum class Swatch {
    leading_edge,
    trailing_edge,
    quarter_chord,
    mean_aero_chord,
    center,
    mistake,
    tail,
    panel_chord,
    sweep_line,
    load_lattice,
    load_elliptic
};
inline constexpr double kSwatchWidth = 28;
inline constexpr double kSwatchHeight = 12;

// The marks on and beside a mean aerodynamic chord, in pixels: the center is a ring on the
// chord; the balance point a diamond beyond the chord, at the end of its line, so that the
// ring never hides it, at 25 % nor near it; the neutral point a triangle on the near side,
// pointing at the chord; the balance point for a static margin a larger hollow diamond beyond
// the chord, around the balance point's where the two agree; the range of balance points a
// band along the chord, and the same range across the root chord, where a builder marks it
// on the root rib, reaching out over the wing near it a share of the span (as far into the
// other half, where it is drawn), and at least as wide as the band on the chord. Near and
// beyond are as seen from the labels, on the root's side.
inline constexpr double kChordWidth = 4;
inline constexpr double kCenterRadius = 6;
inline constexpr double kCenterRingWidth = 2;
inline constexpr double kBalanceHalf = 4.5;
inline constexpr double kBalanceAside = kCenterRadius + kCenterRingWidth + kBalanceHalf + 2;
inline constexpr double kMarginHalf = 6.5;
inline constexpr double kMarginStroke = 1.5;
inline constexpr double kNeutralHalf = 5;
inline constexpr double kBandHalf = 9;
inline constexpr double kRootBandShare = 0.2;
inline constexpr double kAnswerLineWidth = 1.5;
// Two answers' lines across the wing stand at least this far apart, and half as far beside
// the wing's edges where its outline can hold them all, so that none hides another or an edge.
inline constexpr double kAnswerLinesApart = 5;
// How far every mark beside the chord reaches to either side of it, strokes included.
inline constexpr double kMarksNear = kBalanceAside + kNeutralHalf;
inline constexpr double kMarksBeyond = kBalanceAside + kMarginHalf + kMarginStroke / 2;
// The centre of gravity now, where the masses are given: the usual quartered circle, farther
// beyond the chord than every mark of a target so that it never hides one, and an arrow along
// the chord from it to the target's height where it is off.
inline constexpr double kCgNowRadius = 5.5;
inline constexpr double kCgNowAside = kMarksBeyond + kCgNowRadius + 2;
inline constexpr double kCgNowArrowHead = 5;  // the arrowhead's length, and its half-width
inline constexpr double kCgNowArrowWidth = 1.5;

// A surface's mean aerodynamic chord on the page: where it stands across, the page heights
// of its ends and of its center.
struct ChordMark {
    double across, le, te, center;
};

struct PlacedSwatch {
    Swatch kind;
    double left, middle;  // its left end, and the height of its name's middle
};

// A station's number stands above the wing (a tail's below the tail). Its leader runs from
// the station's end nearer the number to the page height bend, then on to the number's middle
// at the height end.
struct StationMark {
    double across;        // the station's place across the page
    double from;          // the page height of the end its leader leaves
    double label_middle;  // the middle of its number across the page
    int station;          // which station, from 0
};
// A surface of more stations than kAllNumbered (an outline followed station by station) has
// only some of them numbered: the first and the last, and between them those that stand a
// number's width and a gap from the last one numbered, at most kMaxNumbered in all, so that
// no number is pushed far from its station. Up to kAllNumbered every station is numbered, its
// number moved aside as little as its neighbours need.
inline constexpr int kAllNumbered = 10;
inline constexpr int kMaxNumbered = 40;
struct StationNumbers {
    int count;  // the marks: every station's, or those numbered
    StationMark marks[kMaxNumbered > MAX_STATIONS ? MAX_STATIONS : kMaxNumbered];
    double bend, end;
};

// What the lines from the labels beside the wing mark, on the wing's mean aerodynamic chord.
enum class Answer { balance, neutral_point, margin_balance, range, cg_now };
struct AnswerMark {
    Answer kind;
    bool unstable;        // a balance point behind the neutral point; a range reaching there
    double at;            // the page height it marks; a range's forward limit
    double aft;           // a range's aft limit
    double label_middle;  // the page height of its label's middle, where its line begins
    // The page height its line runs at across the wing: what it marks, but where two lines
    // would lie closer than kAnswerLinesApart, moved apart as little as that takes, the line
    // then turning to the height it marks just before the marks beside the chord.
    double run;
    // The centre of gravity now's: the page height of the target it is to be moved to; NaN
    // where it is there already, or has none.
    double target = std::numeric_limits<double>::quiet_NaN();
};

// A bar of a round length in the units typed, with ticks at its ends.
struct ScaleBar {
    double length;  // 1, 2 or 5 times a power of ten
    double left, right, y;
};
inline constexpr double kScaleTick = 4;  // how far the ticks reach above and below the bar

// The most of each: the title and its subtitle, a note per mistake, the legend's names, the
// stations' numbers and values (the wing's and the tail's), the panels' sweeps, the labels
// beside the wing, the scale bar's length, the report's lines and the two lines after them.
inline constexpr int kMaxSwatches = 11;
inline constexpr int kMaxAnswers = 5;
inline constexpr int kMaxAnswerLines = 3;  // a label beside the wing wraps to a few lines
inline constexpr int kMaxResultLines = static_cast<int>(std::size(kReportedQuantities));
// A narrow page wraps its subtitle and notes: a few lines each at most.
inline constexpr int kMaxWrappedLines = 4;
// The notes of a wing's mistakes: one for each of the first kMaxMistakeNotes (all a wing of
// ten stations and its tail can have), then one line for the rest, which the warnings list.
inline constexpr int kMaxMistakeNotes = 10 + 9 + 3;
// The panels' sweeps: one a panel, where it fits, at most kMaxNumbered.
inline constexpr int kMaxSweepLabels =
    kMaxNumbered - 1 < MAX_STATIONS - 1 ? kMaxNumbered - 1 : MAX_STATIONS - 1;
// Of each surface, a number and its values for each station numbered (two texts where the
// values wrap).
inline constexpr int kMaxTexts = kMaxWrappedLines * (2 + kMaxMistakeNotes + 1) + kMaxSwatches +
                                 2 * 3 * kMaxNumbered + kMaxSweepLabels +
                                 kMaxAnswers * kMaxAnswerLines + 3 + 1 + kMaxResultLines + 2;

struct PageLayout {
    double width, height;
    // The page asked for: its width, the margin at each side, how much larger than the
    // role's its texts are, and whether it is a narrow one (for a phone's screen, where the
    // report stands right above the drawing and is not repeated in it).
    double shape_width, margin, text_scale;
    bool narrow;
    const char* unit;  // the request's, or nullptr
    Frame frame;
    // With both halves, the other half is the side typed mirrored in the plane through the
    // root station, at the typed Y mirror_y.
    bool both_halves;
    double mirror_y;
    // What the request adds that the wing's record holds.
    bool panel_chords, sweep_line;
    // With a tail: its extent on the page, its center's ring included, and its mean
    // aerodynamic chord.
    bool has_tail;
    Box tail_box;
    ChordMark tail_chord;
    // The wing's mean aerodynamic chord; where a neutral point is shown, its page height.
    ChordMark chord;
    bool neutral_point_shown;
    double neutral_point;
    // The labels beside the wing stand on its root's side (left or right), their lines
    // leaving them at the page position line_start, marks in the order of the labels.
    bool labels_left;
    double line_start;
    int answer_count;
    AnswerMark answers[kMaxAnswers];
    // Where the labels show a range, its band across the root chord (see kRootBandShare).
    bool root_band_shown;
    Box root_band;
    StationNumbers stations, tail_stations;
    // The wing's spanwise load, where the record has one: a strip under the planform, from the
    // root's place across the page to the tip's, its base at the page height load_base,
    // load_scale pixels a unit of load, under a line that names it and its two curves.
    bool load_shown;
    double load_base, load_scale, load_root, load_tip;
    int swatch_count;
    PlacedSwatch swatches[kMaxSwatches];
    ScaleBar scale_bar;
    int text_count;
    PlacedText texts[kMaxTexts];
};

// Whether a panel has a mean aerodynamic chord to draw: one without span has none, its
// measures not numbers.
inline bool has_chord(const PanelMeasures& p) {
    return std::isfinite(p.mean_aero_chord) && std::isfinite(p.mean_aero_chord_y) &&
           std::isfinite(p.mean_aero_chord_le);
}

// The page of a wing that can be drawn: some span, some area, every value finite, as the
// request asks; without a width, the program's page, 800 pixels wide; for a screen below
// that, a narrow page of that width (kNarrowest at least): its subtitle and notes wrapped,
// without the report's lines. A screen's texts are 12 pixels or more, shown at its width.
inline constexpr double kNarrowest = 290;
inline constexpr double kScreenSmallestText = 12;
PageLayout lay_out_page(const WingResults& wing, const DrawingRequest& request = {});

// The steps that lay the page out, each in a file of its own and each adding to the one
// record: page_header (the title, the notes and the legend), page_surfaces (the wing and its
// tail to scale, the stations' numbers), page_answers (the labels beside the wing, the
// heights their lines run at and the range's band across the root),
// page_sweeps (the panels' sweeps), page_load (the spanwise load), page_values (the stations'
// values and the scale bar) and page_results (the report's lines). What they share is here.
namespace detail {

inline constexpr double kMargin = 50;        // at each side of the program's page
inline constexpr double kNarrowMargin = 12;  // of a narrow one
inline constexpr double kSectionGap = 14;    // between the header, the legend and the wing

// On a screen every text is larger than the role's, so that shown at the screen's width the
// smallest, a station's number, is 12 pixels; the title keeps its size, to fit.
inline constexpr double kScreenTextScale = kScreenSmallestText / font_size(TextRole::station);

double text_size(const PageLayout& page, TextRole role);

// Appends one text to the page and returns it, for its caller to fill in its words.
PlacedText& add_text(PageLayout& page, TextRole role, double x, double y);

void append(PlacedText& text, const char* words);
void append_number(PlacedText& text, int number);
void append_typed(PlacedText& text, float value);
void append_percentage(PlacedText& text, float percent);
// To one decimal, and no "-0.0" for a value that rounds to none.
void append_one_decimal(PlacedText& text, float value);
// The unit of the lengths: the one named, or, not knowing it, "the units typed".
void append_unit(const PageLayout& page, PlacedText& text);

// The height of a horizontal text's middle above its baseline.
double middle_above_baseline(const PageLayout& page, TextRole role);

// The words as lines of the role no longer than the page leaves between its margins, broken
// at blanks, on a narrow page (the program's takes them on one line), the first on baseline;
// returns the baseline of the last.
double add_wrapped(PageLayout& page, TextRole role, double baseline, const char* words,
                   std::size_t length, double line_height);

// A position in the record's frame, from the first station's leading edge, as typed.
inline double typed_x(const WingResults& wing, float x) {
    return double{wing.stations.x_le[0]} + x;
}

}  // namespace detail

}  // namespace planform
