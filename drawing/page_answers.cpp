#include "drawing/page_answers.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "drawing/label_layout.hpp"
#include "geometry/root_station.hpp"

namespace planform {

namespace detail {

namespace {

// A label's lines; how much of the width between the margins the labels may take, wrapped,
// and the gap between two labels.
constexpr double kAnswerLineHeight = 1.15;  // of the font size
constexpr double kAnswerShare = 0.35;
constexpr double kNarrowAnswerShare = 0.45;
constexpr double kAnswerPitchGap = 4;

// The centre of gravity now, where the masses are given: "CG now 40.0 %", and the target it
// is to go to where it is off; returns how many labels it adds, 0 or 1.
int cg_now_of(const WingResults& wing, AnswerWords* out) {
    if (!wing.balance_now) return 0;
    const BalanceNow& now = wing.now;
    AnswerWords& answer = *out;
    answer.kind = Answer::cg_now;
    answer.unstable = wing.stability && now.static_margin < 0;
    answer.at = answer.aft = typed_x(wing, now.x);
    answer.target = now.has_target && !now.in_range ? typed_x(wing, now.target_x)
                                                    : std::numeric_limits<double>::quiet_NaN();
    answer.words.length = 0;
    append(answer.words, "CG now ");
    append_one_decimal(answer.words, now.percent);
    append(answer.words, answer.unstable ? " %, unstable" : " %");
    return 1;
}

// The labels beside the wing, in the order of the marks on the chord: the balance point, the
// neutral point, the balance point for a static margin, the range, and the centre of gravity
// now.
int answers_of(const WingResults& wing, const DrawingRequest& request, AnswerWords out[]) {
    const Stability& e = wing.estimate;
    int count = 0;
    auto add = [&](Answer kind, bool unstable, float at, float aft) -> PlacedText& {
        AnswerWords& answer = out[count++];
        answer.kind = kind;
        answer.unstable = unstable;
        answer.at = typed_x(wing, at);
        answer.aft = typed_x(wing, aft);
        answer.target = std::numeric_limits<double>::quiet_NaN();
        answer.words.length = 0;
        return answer.words;
    };
    if (wing.balance) {
        const bool unstable = wing.stability && e.static_margin_percent < 0;
        PlacedText& words = add(Answer::balance, unstable, wing.measures.balance_x, 0);
        append(words, "balance ");
        append_percentage(words, wing.balance_percent);
        append(words, unstable ? " %, unstable" : " %");
        // Outside the range the drawing shows: which side of it, as the report's warning says.
        switch (balance_in_range(wing, request.usual_range)) {
            case BalanceInRange::ahead:
                append(words, ", ahead of the range");
                break;
            case BalanceInRange::behind:
                append(words, ", behind the range");
                break;
            case BalanceInRange::none:
            case BalanceInRange::inside:
                break;
        }
    }
    if (!wing.stability) return count + cg_now_of(wing, out + count);
    append(add(Answer::neutral_point, false, e.neutral_point, 0), "neutral point ");
    append_one_decimal(out[count - 1].words, e.neutral_point_percent);
    append(out[count - 1].words, " %");
    if (wing.static_margin && !e.margin_range) {
        const bool unstable = e.static_margin < 0;
        PlacedText& words = add(Answer::margin_balance, unstable, e.static_margin_x, 0);
        append(words, "balance for ");
        append_percentage(words, e.static_margin);
        append(words, unstable ? " % static margin, unstable" : " % static margin");
    }
    if (e.margin_range || (request.usual_range && !wing.static_margin)) {
        const bool unstable = e.static_margin_aft < 0;
        PlacedText& words =
            add(Answer::range, unstable, e.static_margin_forward_x, e.static_margin_aft_x);
        append(words, "CG range for ");
        append_percentage(words, e.static_margin_aft);
        append(words, "\xe2\x80\x93");  // an en dash
        append_percentage(words, e.static_margin_forward);
        append(words, unstable ? " % margin, unstable" : " % margin");
    }
    return count + cg_now_of(wing, out + count);
}

// The words broken at blanks into lines of at most `most` characters (a longer word alone on
// its line), kMaxAnswerLines at most, the last taking what is left; never before a "%", which
// stays with its number. Returns the number of lines, each a start and a length.
int wrap_words(const PlacedText& words, std::size_t most, std::size_t starts[],
               std::size_t lengths[]) {
    const char* text = words.text;
    const std::size_t length = words.length;
    auto breaks_at = [&](std::size_t i) {
        return text[i] == ' ' && i + 1 < length && text[i + 1] != '%';
    };
    int lines = 0;
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = length;
        if (lines + 1 < kMaxAnswerLines && length - start > most) {
            std::size_t fit = start;  // the last break that fits, or the first after it
            for (std::size_t i = start + 1; i < length; ++i) {
                if (!breaks_at(i)) continue;
                if (i - start <= most || fit == start) fit = i;
                if (i - start > most) break;
            }
            if (fit > start) end = fit;
        }
        starts[lines] = start;
        lengths[lines] = end - start;
        ++lines;
        start = end < length ? end + 1 : end;
    }
    return lines;
}

// The page position where an answer's line ends: at the balance point's diamond beyond the
// chord, at the chord for the neutral point (its triangle on the line), at the near corner
// of the static margin's hollow diamond, at the near side of the range's band.
double answer_line_end(const PageLayout& page, Answer kind) {
    const double side = page.labels_left ? 1 : -1;
    const double chord = page.chord.across;
    switch (kind) {
        case Answer::balance:
            return chord + side * kBalanceAside;
        case Answer::neutral_point:
            return chord;
        case Answer::margin_balance:
            return chord + side * (kBalanceAside - kMarginHalf);
        case Answer::cg_now:
            return chord + side * (kCgNowAside - kCgNowRadius);
        case Answer::range:
            break;
    }
    return chord - side * kBandHalf;
}

// The height of what a label's line marks: a range's middle.
double marked_height(const AnswerMark& mark) {
    return mark.kind == Answer::range ? (mark.at + mark.aft) / 2 : mark.at;
}

}  // namespace

void wrap_answers(const PageLayout& page, const WingResults& wing, const DrawingRequest& request,
                  AnswerLabels& labels) {
    const double font = text_size(page, TextRole::answer);
    const double share = page.narrow ? kNarrowAnswerShare : kAnswerShare;
    const double inner = page.shape_width - 2 * page.margin;
    const auto most =
        static_cast<std::size_t>(std::max(1.0, share * inner / (font * kCharWidthEm)));
    labels.count = answers_of(wing, request, labels.words);
    labels.column = 0;
    for (int i = 0; i < labels.count; ++i) {
        labels.lines[i] =
            wrap_words(labels.words[i].words, most, labels.starts[i], labels.lengths[i]);
        for (int j = 0; j < labels.lines[i]; ++j) {
            labels.column = std::max(labels.column, text_length(labels.lengths[i][j], font));
        }
    }
}

double place_answer_labels(PageLayout& page, const AnswerLabels& labels, double edge,
                           double plot_top) {
    const Frame& f = page.frame;
    const double font = text_size(page, TextRole::answer);
    const double line_height = font * kAnswerLineHeight;
    double wanted[kMaxAnswers], heights[kMaxAnswers], placed[kMaxAnswers];
    page.answer_count = labels.count;
    for (int i = 0; i < labels.count; ++i) {
        const AnswerWords& words = labels.words[i];
        page.answers[i] = {words.kind,
                           words.unstable,
                           f.down(words.at),
                           f.down(words.aft),
                           0,
                           0,
                           std::isfinite(words.target) ? f.down(words.target)
                                                       : std::numeric_limits<double>::quiet_NaN()};
        wanted[i] = marked_height(page.answers[i]);
        page.answers[i].run = wanted[i];
        heights[i] = labels.lines[i] * line_height;
    }
    spread_blocks(wanted, heights, labels.count, kAnswerPitchGap, plot_top, plot_top + 1e6, placed);
    // The first line names the label, for a reader that looks it up.
    static constexpr const char* kLabelIds[] = {"balance-label", "neutral-point-label",
                                                "margin-balance-label", "cg-range-label",
                                                "cg-now-label"};
    double bottom = plot_top;
    for (int i = 0; i < labels.count; ++i) {
        page.answers[i].label_middle = placed[i];
        const double block_top = placed[i] - heights[i] / 2;
        for (int j = 0; j < labels.lines[i]; ++j) {
            const std::size_t length = labels.lengths[i][j];
            const double x = page.labels_left ? edge - text_length(length, font) : edge;
            const double baseline = block_top + j * line_height +
                                    (line_height - text_thickness(font)) / 2 + font * kAscentEm;
            const AnswerWords& words = labels.words[i];
            PlacedText& text =
                add_text(page, words.unstable ? TextRole::unstable : TextRole::answer, x, baseline);
            if (j == 0) text.id = kLabelIds[static_cast<int>(words.kind)];
            text.aligned_right = page.labels_left;
            std::memcpy(text.text, words.words.text + labels.starts[i][j], length);
            text.length = length;
            bottom = std::max(bottom, text.box().bottom);
        }
    }
    return bottom;
}

void place_root_band(PageLayout& page, const WingResults& wing) {
    page.root_band_shown = false;
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerMark& range = page.answers[i];
        if (range.kind != Answer::range) continue;
        const Stations& s = wing.stations;
        const double root = page.frame.across(s.y[root_station(s)]);
        double reach = 0;
        for (int k = 0; k < s.count; ++k) {
            reach = std::max(reach, std::fabs(page.frame.across(s.y[k]) - root));
        }
        reach = std::min(reach, std::max(2 * kBandHalf, kRootBandShare * reach));
        // Outboard is away from the labels, which stand on the root's side; inboard, across
        // the root chord as the band on the chord lies across its line, or into the other half.
        const double outboard = page.labels_left ? 1 : -1;
        const double out = root + outboard * reach;
        const double in = root - outboard * (page.both_halves ? reach : kBandHalf);
        page.root_band = {std::min(in, out), std::min(range.at, range.aft), std::max(in, out),
                          std::max(range.at, range.aft)};
        page.root_band_shown = true;
    }
}

namespace {

// Where a line that runs apart from what it marks turns back to it: past every mark on the
// near side of the chord it is at its height again, the turn as long as the one from its
// label, and never before that one.
struct RunTurn {
    double from, to;
};
RunTurn run_turn(const PageLayout& page) {
    const double side = page.labels_left ? 1 : -1;
    const double start_turn = page.line_start + side * kAnswerRun;
    const double to = page.chord.across - side * kMarksNear;
    const double from = to - side * kAnswerRun;
    if (side * (from - start_turn) >= 0) return {from, to};
    return {start_turn, side * (to - start_turn) >= 0 ? to : start_turn};
}

// A surface's outline between the page positions a and b across (a <= b): the aftmost page
// height of its forward edge there in band_top, the foremost of its aft edge in band_bottom
// (an edge is straight along a panel, so its ends and the stations between tell); false
// where it has no panel there.
bool outline_between(const PageLayout& page, const Stations& s, bool mirrored, double a, double b,
                     double& band_top, double& band_bottom) {
    const Frame& f = page.frame;
    const double plane = f.across(page.mirror_y);
    auto across = [&](int k) {
        const double x = f.across(s.y[k]);
        return mirrored ? 2 * plane - x : x;
    };
    bool found = false;
    for (int k = 1; k < s.count; ++k) {
        const double p = across(k - 1), q = across(k);
        const double lo = std::max(a, std::min(p, q)), hi = std::min(b, std::max(p, q));
        if (!(lo <= hi) || p == q) continue;
        for (const double at : {lo, hi}) {
            const double t = (at - p) / (q - p);
            const double le = f.down(s.x_le[k - 1] + t * (double{s.x_le[k]} - s.x_le[k - 1]));
            const double te = f.down(s.x_te[k - 1] + t * (double{s.x_te[k]} - s.x_te[k - 1]));
            band_top = found ? std::max(band_top, std::min(le, te)) : std::min(le, te);
            band_bottom = found ? std::min(band_bottom, std::max(le, te)) : std::max(le, te);
            found = true;
        }
    }
    return found;
}

}  // namespace

void place_answer_runs(PageLayout& page, const WingResults& wing) {
    const int n = page.answer_count;
    if (n < 2) return;
    // Across the wing from the turn after the labels to the turn before the marks.
    const double side = page.labels_left ? 1 : -1;
    const double start = page.line_start + side * kAnswerRun;
    const double end = run_turn(page).from;
    const double a = std::min(start, end), b = std::max(start, end);
    double top = 0, bottom = 0, other_top = 0, other_bottom = 0;
    bool crossed = outline_between(page, wing.stations, false, a, b, top, bottom);
    if (page.both_halves &&
        outline_between(page, wing.stations, true, a, b, other_top, other_bottom)) {
        top = crossed ? std::max(top, other_top) : other_top;
        bottom = crossed ? std::min(bottom, other_bottom) : other_bottom;
        crossed = true;
    }
    double wanted[kMaxAnswers], placed[kMaxAnswers];
    bool inside = crossed;
    for (int i = 0; i < n; ++i) {
        wanted[i] = marked_height(page.answers[i]);
        inside = inside && wanted[i] >= top && wanted[i] <= bottom;
    }
    // Half the lines' spacing from an edge's middle, and the edge's own half width (2 px).
    constexpr double kOffEdge = kAnswerLinesApart / 2 + 1;
    const double low = top + kOffEdge, high = bottom - kOffEdge;
    inside = inside && high - low >= (n - 1) * kAnswerLinesApart;
    constexpr double kAnywhere = 1e9;
    spread_labels(wanted, n, kAnswerLinesApart, inside ? low : -kAnywhere,
                  inside ? high : kAnywhere, placed);
    // Lines apart already stay on their heights exactly, whatever the spreading's rounding.
    constexpr double kSameHeight = 1e-9;
    for (int i = 0; i < n; ++i) {
        page.answers[i].run =
            std::fabs(placed[i] - wanted[i]) < kSameHeight ? wanted[i] : placed[i];
    }
}

}  // namespace detail

AnswerLine answer_line(const PageLayout& page, const AnswerMark& mark) {
    const double side = page.labels_left ? 1 : -1;
    const double height = detail::marked_height(mark);
    const double turn = page.line_start + side * detail::kAnswerRun;
    const double end = detail::answer_line_end(page, mark.kind);
    if (mark.run == height) {
        return {3, {page.line_start, turn, end}, {mark.label_middle, height, height}};
    }
    const detail::RunTurn back = detail::run_turn(page);
    return {5,
            {page.line_start, turn, back.from, back.to, end},
            {mark.label_middle, mark.run, mark.run, height, height}};
}

}  // namespace planform
