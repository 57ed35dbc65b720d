#pragma once

#include <cstddef>

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

// What the drawing answers, beside the wing on its root's side: each label's words, wrapped,
// at the height it marks, and its line to its mark on the mean aerodynamic chord; and the
// range of balance points across the root chord too.

namespace planform {

// An answer's line, three points: from its label's side, a turn to the height it marks, and
// level from there to its mark beside the chord. Where it runs apart from that height, five:
// the turn to its run, level, a turn to the height it marks before the marks beside the
// chord, and level on to its mark.
inline constexpr int kMaxAnswerLinePoints = 5;
struct AnswerLine {
    int count;
    double x[kMaxAnswerLinePoints], y[kMaxAnswerLinePoints];
};
AnswerLine answer_line(const PageLayout& page, const AnswerMark& mark);

namespace detail {

// From a label to its line, the line's turn towards the height it marks, and on to the wing's
// extent: the room the labels take beside the plot.
inline constexpr double kAnswerGap = 4;
inline constexpr double kAnswerRun = 14;
inline constexpr double kAnswerClearance = 8;

// What a label beside the wing says, and the typed X it marks.
struct AnswerWords {
    Answer kind;
    bool unstable;
    double at, aft;
    double target;     // the centre of gravity now's target, typed; NaN where there is none
    PlacedText words;  // its words only, in one line
};

// The labels beside the wing, their words broken into lines no longer than a share of the
// page's width, and the width of their column: their longest line.
struct AnswerLabels {
    int count;
    AnswerWords words[kMaxAnswers];
    int lines[kMaxAnswers];
    std::size_t starts[kMaxAnswers][kMaxAnswerLines], lengths[kMaxAnswers][kMaxAnswerLines];
    double column;
};
void wrap_answers(const PageLayout& page, const WingResults& wing, const DrawingRequest& request,
                  AnswerLabels& labels);

// The labels at the heights they mark, apart where those are close, none above the plot's
// top, each line at its own baseline, ending (or, right of the wing, beginning) at the page
// position edge; returns the page height below the last.
double place_answer_labels(PageLayout& page, const AnswerLabels& labels, double edge,
                           double plot_top);

// The range's band across the root chord, where the labels show a range: between its page
// heights, from the root station's place across the page outboard kRootBandShare of the
// wing's reach from it (at least the width of the band on the chord, at most that reach), and
// inboard half the band on the chord's width, or as far into the other half as outboard
// where that is drawn.
void place_root_band(PageLayout& page, const WingResults& wing);

// The heights the lines run at across the wing: each at the height it marks, but no two
// closer than kAnswerLinesApart, moved apart as little as that takes, and, where the wing's
// outline along their way holds them all and what they mark, kept half that (and half an
// edge's width) inside it, off its edges. A thin wing puts its marks within a few pixels of one
// another: their lines then cross it apart, and turn to their marks only beside the chord.
void place_answer_runs(PageLayout& page, const WingResults& wing);

}  // namespace detail

}  // namespace planform
