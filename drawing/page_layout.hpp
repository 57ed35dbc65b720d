#pragma once

#include <cstddef>
#include <iterator>

#include "drawing/text_box.hpp"
#include "geometry/mistakes.hpp"
#include "geometry/stations.hpp"
#include "output/mistake_text.hpp"
#include "output/text_report.hpp"
#include "output/wing_results.hpp"

namespace planform {

// Where everything on the page of a wing's drawing stands, found before a byte of it is
// written: the wing to scale, every text with its words, the legend's samples, the leaders
// from the stations to their labels and the scale bar. Top to bottom the page holds a title,
// a note for each mistake, the legend, the wing, the stations' labels, the scale bar and the
// report's lines. No text overlaps another or leaves the page, and no line of the drawing
// crosses a text: all the text but the legend's and the panels' sweeps stands above or below
// the wing, apart from every line, the legend's samples stand beside their names, and a
// panel's quarter-chord sweep stands inside the panel, aft of its quarter-chord line and
// clear of every line, or is left out where it does not fit.

// From the typed coordinates to the page: Y to the right, X downward, one scale for both.
struct Frame {
    double y_min, x_min, scale;
    double left, top;  // where y_min and x_min lie on the page
    double across(double y) const { return left + (y - y_min) * scale; }
    double down(double x) const { return top + (x - x_min) * scale; }
};

// What a text is, which sets its font and its colour.
enum class TextRole { title, subtitle, note, legend, station, sweep, scale, result, remark };

constexpr double font_size(TextRole role) {
    switch (role) {
        case TextRole::title:
            return 18;
        case TextRole::station:
            return 10;
        case TextRole::sweep:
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
    double size;    // its font size: the role's, larger on a narrow page
    double x, y;    // the start of its baseline
    bool downward;  // turned a quarter turn clockwise about (x, y)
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
    balance,
    mistake
};
inline constexpr double kSwatchWidth = 28;
inline constexpr double kSwatchHeight = 12;

struct PlacedSwatch {
    Swatch kind;
    double left, middle;  // its left end, and the height of its name's middle
};

// A station's label stands below the wing. Its leader drops from the station's aft end to
// the page height leader_bend, then runs to the label's middle at leader_end.
struct StationMark {
    double across;        // the station's place across the page
    double aft;           // the page height of its aft end
    double label_middle;  // the middle of its label's thickness
};

// A bar of a round length in the units typed, with ticks at its ends.
struct ScaleBar {
    double length;  // 1, 2 or 5 times a power of ten
    double left, right, y;
};
inline constexpr double kScaleTick = 4;  // how far the ticks reach above and below the bar

// The most of each: the title and its subtitle, a note per mistake, the legend's names, the
// stations' labels, the panels' sweeps, the scale bar's length, the report's lines and the two
// lines after them.
inline constexpr int kMaxSwatches = 7;
inline constexpr int kMaxResultLines = static_cast<int>(std::size(kReportedQuantities));
// A narrow page wraps its subtitle and notes: a few lines each at most.
inline constexpr int kMaxWrappedLines = 4;
inline constexpr int kMaxTexts = kMaxWrappedLines * (2 + kMaxMistakes) + kMaxSwatches +
                                 MAX_STATIONS + (MAX_STATIONS - 1) + 1 + kMaxResultLines + 2;

struct PageLayout {
    double width, height;
    // The page asked for: its width, the margin at each side, how much larger than the
    // role's its texts are, and whether it is a narrow one (for a phone's screen, where the
    // report stands right above the drawing and is not repeated in it).
    double shape_width, margin, text_scale;
    bool narrow;
    Frame frame;
    double leader_bend, leader_end;
    int station_count;
    StationMark stations[MAX_STATIONS];
    int swatch_count;
    PlacedSwatch swatches[kMaxSwatches];
    ScaleBar scale_bar;
    int text_count;
    PlacedText texts[kMaxTexts];
};

// The page of a wing that can be drawn: some span, some area, every value finite. Without a
// width, the program's page, 800 pixels wide; with one below that, a narrow page of that
// width (kNarrowest at least) whose texts, shown at that width, are 12 pixels or more: its
// subtitle and notes wrapped, without the report's lines.
inline constexpr double kNarrowest = 290;
PageLayout lay_out_page(const WingResults& wing, const WingMistakes& mistakes, double width = 0);

// The longest of 1, 2 or 5 times a power of ten that is no longer than most (most > 0).
double round_length(double most);

}  // namespace planform
