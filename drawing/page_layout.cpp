#include "drawing/page_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "drawing/label_layout.hpp"
#include "geometry/root_station.hpp"
#include "geometry/sweep.hpp"
#include "model/mistake_marks.hpp"
#include "numbers/decimals_format.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

// The page, in pixels. The wing is scaled to fit the plot box whatever its size in the units
// typed, so lines and letters keep their size for a wing 0.01 or a million across. The page
// is wider than kPageWidth only for a report line too long for it (values near 1e38).
constexpr double kPageWidth = 800;
constexpr double kMargin = 50;
constexpr double kPlotMaxHeight = 440;
constexpr double kBottomMargin = 12;

constexpr double kTitleBaseline = 30;
constexpr double kSubtitleBaseline = 50;
constexpr double kNoteLineHeight = 16;
constexpr double kSectionGap = 14;  // between the header, the legend and the wing

constexpr double kLegendRowHeight = 22;
constexpr double kSwatchGap = 6;        // from a sample to its name
constexpr double kLegendEntryGap = 22;  // from a name to the next sample

// Room around the wing for what stands on its outline: the center's ring, the balance
// point's diamond and the strokes' widths.
constexpr double kMarkPad = 8;
// A panel's sweep stands this far from every line around it, and this far from the mean
// aerodynamic chord's middle, which clears the center's ring and the marks beside the chord.
constexpr double kSweepPad = 4;
constexpr double kChordClearance = 24;

// A station's leader runs kLeaderDrop from the surface, turns, and reaches its number
// kLeaderClearance short.
constexpr double kLeaderDrop = 10;
constexpr double kLeaderRun = 26;
constexpr double kLeaderClearance = 4;
constexpr double kLabelGap = 4;   // between two stations' numbers
constexpr int kNumberDigits = 2;  // "10", the widest number

// The labels beside the wing: from a label to its line, the line's turn towards the height it
// marks, and on to the wing's extent; a label's lines; how much of the width between the
// margins the labels may take, wrapped, and the gap between two labels.
constexpr double kAnswerGap = 4;
constexpr double kAnswerRun = 14;
constexpr double kAnswerClearance = 8;
constexpr double kAnswerLineHeight = 1.15;  // of the font size
constexpr double kAnswerShare = 0.35;
constexpr double kNarrowAnswerShare = 0.45;
constexpr double kAnswerPitchGap = 4;

constexpr double kLoadHeight = 60;  // the strip of the spanwise load, at its largest value
constexpr double kLoadGap = 8;      // from the line naming it to its largest value

constexpr double kValuesRowHeight = 16;  // the stations' values, a row of them
constexpr double kValuesGap = 18;        // between two stations' values in a row

constexpr double kScaleGap = 26;       // from the stations' values to the scale bar
constexpr double kScaleBarMost = 200;  // so the bar is 80 to 200 long
constexpr double kScaleTextGap = 8;    // from the bar's end to its length
constexpr double kResultsGap = 30;     // from the scale bar to the first report line
constexpr double kResultLineHeight = 18;

// On a screen every text is larger than the role's, so that shown at the screen's width the
// smallest, a station's number, is 12 pixels; the title keeps its size, to fit.
constexpr double kScreenTextScale = kScreenSmallestText / font_size(TextRole::station);

constexpr double kNarrowMargin = 12;

// Every station's number of a wing the dialogue can type (ten stations), however many stand
// at one place, fits across the page.
static_assert(10 * (kNumberDigits * kCharWidthEm * font_size(TextRole::station) * kScreenTextScale +
                    kLabelGap) <=
              kNarrowest - kNarrowMargin);

constexpr double kNarrowScaleBarMost = 0.3;  // of the page's width

double text_size(const PageLayout& page, TextRole role) {
    return role == TextRole::title ? font_size(role) : font_size(role) * page.text_scale;
}

// Appends one text to the page and returns it, for its caller to fill in its words.
PlacedText& add_text(PageLayout& page, TextRole role, double x, double y) {
    PlacedText& text = page.texts[page.text_count++];
    text.role = role;
    text.size = text_size(page, role);
    text.x = x;
    text.y = y;
    text.id = nullptr;
    text.aligned_right = false;
    text.length = 0;
    return text;
}

void append(PlacedText& text, const char* words) {
    const std::size_t length = std::strlen(words);
    std::memcpy(text.text + text.length, words, length);
    text.length += length;
}

void append_number(PlacedText& text, int number) {
    text.length = static_cast<std::size_t>(
        std::to_chars(text.text + text.length, text.text + kTextCapacity, number).ptr - text.text);
}

void append_typed(PlacedText& text, float value) {
    text.length += format_typed(value, text.text + text.length);
}

void append_percentage(PlacedText& text, float percent) {
    text.length += format_percentage(percent, text.text + text.length);
}

// To one decimal, and no "-0.0" for a value that rounds to none.
void append_one_decimal(PlacedText& text, float value) {
    const double shown = std::round(double{value} * 10) / 10;
    char digits[kDecimalsTextCapacity];
    // A single's value has at most 39 digits before the point, and a label room for more.
    const std::size_t written =
        std::min(format_decimals(shown == 0 ? 0.0 : shown, 1, digits), kTextCapacity - text.length);
    std::memcpy(text.text + text.length, digits, written);
    text.length += written;
}

// The height of a horizontal text's middle above its baseline.
double middle_above_baseline(const PageLayout& page, TextRole role) {
    return text_size(page, role) * (kAscentEm - kDescentEm) / 2;
}

// The words as lines of the role no longer than the page leaves between its margins, broken
// at blanks, on a narrow page (the program's takes them on one line), the first on baseline;
// returns the baseline of the last.
double add_wrapped(PageLayout& page, TextRole role, double baseline, const char* words,
                   std::size_t length, double line_height) {
    const double room = page.shape_width - 2 * page.margin;
    const auto most =
        static_cast<std::size_t>(std::max(1.0, room / (text_size(page, role) * kCharWidthEm)));
    std::size_t start = 0;
    for (int lines = 0; start < length; ++lines) {
        std::size_t end = length;
        if (page.narrow && length - start > most && lines + 1 < kMaxWrappedLines) {
            end = start + most;
            while (end > start && words[end] != ' ') --end;
            if (end == start) end = start + most;  // one word longer than the line
        }
        if (lines > 0) baseline += line_height;
        PlacedText& text = add_text(page, role, page.margin, baseline);
        std::memcpy(text.text, words + start, end - start);
        text.length = end - start;
        start = end;
        while (start < length && words[start] == ' ') ++start;
    }
    return baseline;
}

// The unit of the lengths: the one named, or, not knowing it, "the units typed".
void append_unit(const PageLayout& page, PlacedText& text) {
    const bool known = page.unit != nullptr && page.unit[0] != '\0';
    append(text, known ? page.unit : "the units typed");
}

// The title and how to read the drawing; returns the page height below them.
double place_header(PageLayout& page, const WingResults& wing) {
    PlacedText& title = add_text(page, TextRole::title, page.margin, kTitleBaseline);
    append(title, "Wing planform: ");
    append_number(title, wing.stations.count - 1);
    append(title, wing.stations.count == 2 ? " panel" : " panels");
    if (!page.narrow)
        append(title, page.both_halves ? ", both halves to scale" : ", one side to scale");
    PlacedText how_to_read{};
    append(how_to_read, "Y to the right, X aft (down), in ");
    append_unit(page, how_to_read);
    const double baseline =
        add_wrapped(page, TextRole::subtitle, kSubtitleBaseline, how_to_read.text,
                    how_to_read.length, kNoteLineHeight * page.text_scale);
    return baseline + text_size(page, TextRole::subtitle) * kDescentEm;
}

// A line in the warning colour for each mistake, under the title.
double place_notes(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                   double top) {
    const double line_height = kNoteLineHeight * page.text_scale;
    double baseline = top;
    for (int i = 0; i < mistakes.count; ++i) {
        char note[kMistakeTextCapacity];
        const std::size_t length = format_mistake(mistakes.list[i], wing.wing, note);
        baseline =
            add_wrapped(page, TextRole::note, baseline + line_height, note, length, line_height);
    }
    return baseline + text_size(page, TextRole::note) * kDescentEm;
}

struct LegendEntry {
    Swatch kind;
    const char* name;
};

// The samples and their names, in rows that wrap before the right margin. The marks beside
// the mean aerodynamic chord are named by their own labels.
double place_legend(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                    double top) {
    LegendEntry entries[kMaxSwatches] = {{Swatch::leading_edge, "leading edge"},
                                         {Swatch::trailing_edge, "trailing edge"},
                                         {Swatch::quarter_chord, "quarter-chord line"},
                                         {Swatch::mean_aero_chord, "mean aerodynamic chord"},
                                         {Swatch::center, "mean aerodynamic center"}};
    int count = 5;
    if (page.panel_chords) {
        entries[count++] = {Swatch::panel_chord,
                            page.narrow ? "a panel's MAC" : "a panel's mean aerodynamic chord"};
    }
    // Its angle as the report's sweeps measure it, from the first station to the last.
    if (page.sweep_line) entries[count++] = {Swatch::sweep_line, "c/4 sweep "};
    if (wing.has_tail) entries[count++] = {Swatch::tail, "tail"};
    if (mistakes.count > 0 && any_marked(wing.marks)) {
        entries[count++] = {Swatch::mistake, "typed wrong"};
    }

    const double font = text_size(page, TextRole::legend);
    const double right = page.shape_width - page.margin;
    double baseline = top + kSectionGap + font * kAscentEm;
    double x = page.margin;
    for (int i = 0; i < count; ++i) {
        // The name first, for its length, then where it and its sample go.
        PlacedText& name = add_text(page, TextRole::legend, 0, 0);
        append(name, entries[i].name);
        if (entries[i].kind == Swatch::sweep_line) {
            append_one_decimal(name, wing.measures.sweep_quarter_chord);
            append(name, "\xc2\xb0");
        }
        const double width = kSwatchWidth + kSwatchGap + text_length(name.length, font);
        if (x > page.margin && x + width > right) {
            x = page.margin;
            baseline += kLegendRowHeight * page.text_scale;
        }
        page.swatches[page.swatch_count++] = {
            entries[i].kind, x, baseline - middle_above_baseline(page, TextRole::legend)};
        name.x = x + kSwatchWidth + kSwatchGap;
        name.y = baseline;
        x += width + kLegendEntryGap;
    }
    return baseline + font * kDescentEm;
}

// The extent of a surface's stations on the page.
Box stations_box(const Frame& f, const Stations& s) {
    Box box{f.across(s.y[0]), f.down(s.x_le[0]), f.across(s.y[0]), f.down(s.x_le[0])};
    for (int i = 0; i < s.count; ++i) {
        for (float x : {s.x_le[i], s.x_te[i]}) {
            box.left = std::min(box.left, f.across(s.y[i]));
            box.right = std::max(box.right, f.across(s.y[i]));
            box.top = std::min(box.top, f.down(x));
            box.bottom = std::max(box.bottom, f.down(x));
        }
    }
    return box;
}

Box grown(const Box& box, double pad) {
    return {box.left - pad, box.top - pad, box.right + pad, box.bottom + pad};
}

Box joined(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The box that mirrors another in the page's plane of symmetry.
Box mirrored(const PageLayout& page, const Box& box) {
    const double plane = page.frame.across(page.mirror_y);
    return {2 * plane - box.right, box.top, 2 * plane - box.left, box.bottom};
}

// A surface's mean aerodynamic chord in the typed frame: Y, the X of its ends and of its
// center, each from the surface's own first station.
struct TypedChord {
    double y, le, te, center;
};
TypedChord typed_chord(const WingResults& r) {
    const double le = double{r.stations.x_le[0]} + r.measures.mean_aero_chord_le;
    return {double{r.stations.y[0]} + r.measures.mean_aero_chord_y, le, le + r.mean_aero_chord,
            double{r.stations.x_le[0]} + r.mean_aero_center};
}

// The tail's, from the record's measures of it, which stand in the wing's frame.
TypedChord tail_chord_of(const WingResults& wing) {
    const TailMeasures& tm = wing.tail_measures;
    const double le = double{wing.stations.x_le[0]} + tm.mean_aero_chord_le;
    return {double{wing.stations.y[0]} + tm.mean_aero_chord_y, le, le + tm.mean_aero_chord,
            double{wing.stations.x_le[0]} + tm.mean_aero_center};
}

// A position in the record's frame, from the first station's leading edge, as typed.
double typed_x(const WingResults& wing, float x) {
    return double{wing.stations.x_le[0]} + x;
}

// What a label beside the wing says, and the typed X it marks.
struct AnswerWords {
    Answer kind;
    bool unstable;
    double at, aft;
    PlacedText words;  // its words only, in one line
};

// The labels beside the wing, in the order of the marks on the chord: the balance point, the
// neutral point, the balance point for a static margin, and the range.
int answers_of(const WingResults& wing, const DrawingRequest& request, AnswerWords out[]) {
    const Stability& e = wing.estimate;
    int count = 0;
    auto add = [&](Answer kind, bool unstable, float at, float aft) -> PlacedText& {
        AnswerWords& answer = out[count++];
        answer.kind = kind;
        answer.unstable = unstable;
        answer.at = typed_x(wing, at);
        answer.aft = typed_x(wing, aft);
        answer.words.length = 0;
        return answer.words;
    };
    if (wing.balance) {
        const bool unstable = wing.stability && e.static_margin_percent < 0;
        PlacedText& words = add(Answer::balance, unstable, wing.measures.balance_x, 0);
        append(words, "balance ");
        append_percentage(words, wing.balance_percent);
        append(words, unstable ? " %, unstable" : " %");
    }
    if (!wing.stability) return count;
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
    return count;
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
        case Answer::range:
            break;
    }
    return chord - side * kBandHalf;
}

// The height of what a label's line marks: a range's middle.
double marked_height(const AnswerMark& mark) {
    return mark.kind == Answer::range ? (mark.at + mark.aft) / 2 : mark.at;
}

// What the plot holds in the typed frame: the wing, its other half where asked for, its tail,
// their chords and what the labels mark; and how much of X the wing alone spans.
struct TypedExtent {
    double y_min, y_max, x_min, x_max, wing_x_range;
};
TypedExtent typed_extent(const PageLayout& page, const WingResults& wing,
                         const AnswerWords answers[], int answer_count) {
    const TypedChord chord = typed_chord(wing);
    TypedExtent e{chord.y, chord.y, std::min({chord.le, chord.te, chord.center}),
                  std::max({chord.le, chord.te, chord.center}), 0};
    auto take_y = [&](double y) {
        for (double at : {y, page.both_halves ? 2 * page.mirror_y - y : y}) {
            e.y_min = std::min(e.y_min, at);
            e.y_max = std::max(e.y_max, at);
        }
    };
    auto take_x = [&](double x) {
        e.x_min = std::min(e.x_min, x);
        e.x_max = std::max(e.x_max, x);
    };
    auto take_surface = [&](const Stations& surface) {
        for (int i = 0; i < surface.count; ++i) {
            take_y(surface.y[i]);
            take_x(surface.x_le[i]);
            take_x(surface.x_te[i]);
        }
    };
    take_surface(wing.stations);
    for (int i = 0; i < answer_count; ++i) {
        take_x(answers[i].at);
        if (answers[i].kind == Answer::range) take_x(answers[i].aft);
    }
    e.wing_x_range = e.x_max - e.x_min;
    if (wing.has_tail) {
        const TypedChord tail_chord = tail_chord_of(wing);
        for (double x : {tail_chord.le, tail_chord.te, tail_chord.center}) take_x(x);
        take_y(tail_chord.y);
        take_surface(wing.tail);
    }
    return e;
}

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

// The labels at the heights they mark, apart where those are close, none above the plot's
// top, each line at its own baseline, ending (or, right of the wing, beginning) at the page
// position edge; returns the page height below the last.
double place_answer_labels(PageLayout& page, const AnswerLabels& labels, double edge,
                           double plot_top) {
    const Frame& f = page.frame;
    const double font = text_size(page, TextRole::answer);
    const double line_height = font * kAnswerLineHeight;
    double wanted[kMaxAnswers], heights[kMaxAnswers], placed[kMaxAnswers];
    page.answer_count = labels.count;
    for (int i = 0; i < labels.count; ++i) {
        const AnswerWords& words = labels.words[i];
        page.answers[i] = {words.kind, words.unstable, f.down(words.at), f.down(words.aft), 0};
        wanted[i] = marked_height(page.answers[i]);
        heights[i] = labels.lines[i] * line_height;
    }
    spread_blocks(wanted, heights, labels.count, kAnswerPitchGap, plot_top, plot_top + 1e6, placed);
    // The first line names the label, for a reader that looks it up.
    static constexpr const char* kLabelIds[] = {"balance-label", "neutral-point-label",
                                                "margin-balance-label", "cg-range-label"};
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

// A surface's stations' numbers on one line at the page height baseline, each as near its
// station across the page as its neighbours allow, their leaders leaving each station's fore
// end (aft, below the surface).
void number_stations(PageLayout& page, const Stations& s, bool fore, double baseline,
                     StationNumbers& numbers) {
    const double font = text_size(page, TextRole::station);
    const double digits = text_length(kNumberDigits, font);
    double wanted[MAX_STATIONS], placed[MAX_STATIONS];
    for (int i = 0; i < s.count; ++i) wanted[i] = page.frame.across(s.y[i]);
    spread_labels(wanted, s.count, digits + kLabelGap, page.margin / 2 + digits / 2,
                  page.shape_width - page.margin / 2 - digits / 2, placed);
    numbers.count = s.count;
    for (int i = 0; i < s.count; ++i) {
        const float end = fore ? std::min(s.x_le[i], s.x_te[i]) : std::max(s.x_le[i], s.x_te[i]);
        numbers.marks[i] = {wanted[i], page.frame.down(end), placed[i]};
        PlacedText& number = add_text(page, TextRole::station, 0, baseline);
        append_number(number, i + 1);
        number.x = placed[i] - text_length(number.length, font) / 2;
    }
}

// The wing, its other half if asked for, and its tail if it has one, to scale, with the
// stations' numbers above it and the labels beside it, below top; returns the page height
// below everything drawn there. A tail stretches the plot box downward, up to twice as high,
// so that the wing keeps much of the size it has alone.
double place_wing(PageLayout& page, const WingResults& wing, const DrawingRequest& request,
                  double top) {
    const Stations& s = wing.stations;
    const double number_font = text_size(page, TextRole::station);
    const double numbers_baseline = top + kSectionGap + number_font * kAscentEm;
    page.stations.end = numbers_baseline + number_font * kDescentEm + kLeaderClearance;
    page.stations.bend = page.stations.end + kLeaderRun;
    const double plot_top = page.stations.bend + kLeaderDrop;

    // The plane of symmetry goes through the root, and the labels stand on its side.
    const int root = root_station(s);
    const int tip = root == 0 ? s.count - 1 : 0;
    page.mirror_y = s.y[root];
    page.labels_left = s.y[root] <= s.y[tip];
    static AnswerLabels labels;  // neither on the stack nor on the heap
    wrap_answers(page, wing, request, labels);
    const TypedExtent e = typed_extent(page, wing, labels.words, labels.count);
    const double beside =
        labels.count > 0 ? labels.column + kAnswerGap + kAnswerRun + kAnswerClearance : 0;

    // The span is not zero, and a wing with area has a chord, so neither range is.
    const double plot_width = page.shape_width - 2 * page.margin - beside;
    double plot_height = page.narrow ? std::min(kPlotMaxHeight, plot_width) : kPlotMaxHeight;
    if (wing.has_tail) plot_height *= std::min(2.0, (e.x_max - e.x_min) / e.wing_x_range);
    const double scale =
        std::min(plot_width / (e.y_max - e.y_min), plot_height / (e.x_max - e.x_min));
    const double content_left = page.margin + (plot_width - (e.y_max - e.y_min) * scale) / 2;
    const double left = page.labels_left ? content_left + beside : content_left;
    page.frame = {e.y_min, e.x_min, scale, left, plot_top + kMarkPad};
    const Frame& f = page.frame;
    const double labels_edge = page.labels_left
                                   ? content_left + labels.column
                                   : left + (e.y_max - e.y_min) * scale + beside - labels.column;
    page.line_start = page.labels_left ? labels_edge + kAnswerGap : labels_edge - kAnswerGap;
    const TypedChord chord = typed_chord(wing);
    page.chord = {f.across(chord.y), f.down(chord.le), f.down(chord.te), f.down(chord.center)};
    page.neutral_point_shown = wing.stability;
    if (wing.stability) page.neutral_point = f.down(typed_x(wing, wing.estimate.neutral_point));
    if (wing.has_tail) {
        page.has_tail = true;
        const TypedChord tail_chord = tail_chord_of(wing);
        page.tail_chord = {f.across(tail_chord.y), f.down(tail_chord.le), f.down(tail_chord.te),
                           f.down(tail_chord.center)};
        const ChordMark& c = page.tail_chord;
        const double reach = kCenterRadius + kCenterRingWidth / 2;
        const Box chord_box{c.across - reach, std::min({c.le, c.te, c.center}) - reach,
                            c.across + reach, std::max({c.le, c.te, c.center}) + reach};
        page.tail_box = joined(stations_box(f, wing.tail), chord_box);
    }
    const double bottom = std::max(f.down(e.x_max) + kMarkPad,
                                   place_answer_labels(page, labels, labels_edge, plot_top));
    number_stations(page, s, true, numbers_baseline, page.stations);
    return bottom;
}

// The tail's numbers below everything above top, each under its station's aft end; returns
// the page height below them.
double place_tail_numbers(PageLayout& page, const WingResults& wing, double top) {
    if (!wing.has_tail) return top;
    const double font = text_size(page, TextRole::station);
    StationNumbers& numbers = page.tail_stations;
    numbers.bend = top + kLeaderDrop;
    numbers.end = numbers.bend + kLeaderRun;
    const double baseline = numbers.end + kLeaderClearance + font * kAscentEm;
    number_stations(page, wing.tail, false, baseline, numbers);
    return baseline + font * kDescentEm;
}

// The page height of the quarter-chord line and of the trailing edge of panel k (from 1) at
// the page position across, along the panel's straight edges.
struct Band {
    double quarter, trailing;
};
Band band_at(const PageLayout& page, const WingResults& wing, int k, double across) {
    const Stations& s = wing.stations;
    const double a0 = page.frame.across(s.y[k - 1]), a1 = page.frame.across(s.y[k]);
    const double t = (across - a0) / (a1 - a0);
    auto at = [&](double x0, double x1) { return page.frame.down(x0 + (x1 - x0) * t); };
    const double q0 = chord_line_x(s, k - 1, kQuarterChord);
    const double q1 = chord_line_x(s, k, kQuarterChord);
    return {at(q0, q1), at(s.x_te[k - 1], s.x_te[k])};
}

// Where in its band a panel's sweep stands: in its middle, or against its top or its bottom,
// where a line across the band's middle (the root-to-tip quarter-chord line) leaves it room.
enum class BandPlace { middle, top, bottom };

// Panel k's label placed with its left end at left, if it fits between the quarter-chord
// line and the trailing edge over its whole width, at that place in the band.
bool fit_in_band(const PageLayout& page, const WingResults& wing, int k, PlacedText& label,
                 double left, double width, BandPlace place) {
    const Band ends[] = {band_at(page, wing, k, left), band_at(page, wing, k, left + width)};
    // Both ends must see the band the same way up, or the edges cross inside the label.
    if ((ends[0].trailing > ends[0].quarter) != (ends[1].trailing > ends[1].quarter)) return false;
    const double top = std::max(std::min(ends[0].quarter, ends[0].trailing),
                                std::min(ends[1].quarter, ends[1].trailing)) +
                       kSweepPad;
    const double bottom = std::min(std::max(ends[0].quarter, ends[0].trailing),
                                   std::max(ends[1].quarter, ends[1].trailing)) -
                          kSweepPad;
    const double thickness = text_thickness(label.size);
    if (bottom - top < thickness) return false;
    label.x = left;
    switch (place) {
        case BandPlace::middle:  // the letters' middle in the band's middle
            label.y = (top + bottom) / 2 + middle_above_baseline(page, TextRole::sweep);
            break;
        case BandPlace::top:
            label.y = top + label.size * kAscentEm;
            break;
        case BandPlace::bottom:
            label.y = bottom - label.size * kDescentEm;
            break;
    }
    return true;
}

// The boxes of the marks on and beside the wing's mean aerodynamic chord: the chord, the
// center's ring, and each label's mark; returns how many.
int chord_mark_boxes(const PageLayout& page, Box boxes[]) {
    const ChordMark& c = page.chord;
    const double side = page.labels_left ? 1 : -1;
    const double ring = kCenterRadius + kCenterRingWidth / 2;
    int count = 0;
    boxes[count++] = {c.across - kChordWidth / 2, std::min(c.le, c.te), c.across + kChordWidth / 2,
                      std::max(c.le, c.te)};
    boxes[count++] = {c.across - ring, c.center - ring, c.across + ring, c.center + ring};
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerMark& mark = page.answers[i];
        double across = c.across, half = 0;
        switch (mark.kind) {
            case Answer::balance:
                across += side * kBalanceAside;
                half = kBalanceHalf;
                break;
            case Answer::neutral_point:
                across -= side * kBalanceAside;
                half = kNeutralHalf;
                break;
            case Answer::margin_balance:
                across += side * kBalanceAside;
                half = kMarginHalf + kMarginStroke;
                break;
            case Answer::range:
                boxes[count++] = {c.across - kBandHalf, std::min(mark.at, mark.aft),
                                  c.across + kBandHalf, std::max(mark.at, mark.aft)};
                continue;
        }
        boxes[count++] = {across - half, mark.at - half, across + half, mark.at + half};
    }
    return count;
}

// Whether a sweep's box stays clear of every line drawn over the wing, of any panel (a wing
// whose panels run back lays panels over one another), of the stations' leaders, of the
// marks on and beside the mean aerodynamic chord and the labels' lines to them, of each
// panel's own chord and the root-to-tip quarter-chord line where they are drawn, and of the
// tail and the other half, where there are. Its own panel's band has been checked.
bool clear_of_every_line(const PageLayout& page, const WingResults& wing, const Box& box) {
    const Frame& f = page.frame;
    const Stations& s = wing.stations;
    const Box padded = grown(box, kSweepPad);
    if (page.has_tail && boxes_overlap(padded, page.tail_box)) return false;
    if (page.both_halves) {
        if (boxes_overlap(padded, mirrored(page, stations_box(f, s)))) return false;
        if (page.has_tail && boxes_overlap(padded, mirrored(page, page.tail_box))) return false;
    }
    auto near = [&](double x0, double y0, double x1, double y1) {
        return line_near_box(box, kSweepPad, x0, y0, x1, y1);
    };
    auto quarter = [&](int i) { return f.down(chord_line_x(s, i, kQuarterChord)); };
    for (int i = 0; i < s.count; ++i) {
        const double a = f.across(s.y[i]);
        const StationMark& mark = page.stations.marks[i];
        if (near(a, f.down(s.x_le[i]), a, f.down(s.x_te[i])) ||
            near(a, mark.from, a, page.stations.bend)) {
            return false;
        }
        if (i == 0) continue;
        const double b = f.across(s.y[i - 1]);
        if (near(b, f.down(s.x_le[i - 1]), a, f.down(s.x_le[i])) ||
            near(b, f.down(s.x_te[i - 1]), a, f.down(s.x_te[i])) ||
            near(b, quarter(i - 1), a, quarter(i))) {
            return false;
        }
        if (page.panel_chords && has_chord(wing.panel[i - 1])) {
            const PanelMeasures& p = wing.panel[i - 1];
            const double across = f.across(double{s.y[0]} + p.mean_aero_chord_y);
            const double le = typed_x(wing, p.mean_aero_chord_le);
            if (near(across, f.down(le), across, f.down(le + p.mean_aero_chord))) return false;
        }
    }
    if (page.sweep_line &&
        near(f.across(s.y[0]), quarter(0), f.across(s.y[s.count - 1]), quarter(s.count - 1))) {
        return false;
    }
    for (int i = 0; i < page.tail_stations.count; ++i) {
        const StationMark& mark = page.tail_stations.marks[i];
        if (near(mark.across, mark.from, mark.across, page.tail_stations.bend)) return false;
    }
    Box marks[2 + kMaxAnswers];
    const int mark_count = chord_mark_boxes(page, marks);
    for (int i = 0; i < mark_count; ++i) {
        if (boxes_overlap(padded, marks[i])) return false;
    }
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerLine line = answer_line(page, page.answers[i]);
        for (int j = 0; j + 1 < 3; ++j) {
            if (near(line.x[j], line.y[j], line.x[j + 1], line.y[j + 1])) return false;
        }
    }
    for (int i = 0; i + 1 < page.text_count; ++i) {
        if (page.texts[i].role == TextRole::sweep && boxes_overlap(page.texts[i].box(), box)) {
            return false;
        }
    }
    return true;
}

// Each panel's quarter-chord sweep inside it, to one decimal ("c/4 sweep 12.3°"), where it
// fits clear of the panel's ends, its quarter-chord line, its trailing edge, its own chord
// and the mean aerodynamic chord with its marks, every other line and every other label:
// tried in the panel's middle, then beside its own chord and beside the wing's on either
// side, then anywhere along the panel from its middle out, each in the band's middle, then
// against its top and its bottom. Where none fits, or the panel is hatched as typed wrong, it
// is left out: its number is in the report; a panel without span has no room. Only with the
// panels' own chords, as the panels' table reports the sweeps beside them.
void place_sweep_labels(PageLayout& page, const WingResults& wing) {
    if (!page.panel_chords) return;
    const Stations& s = wing.stations;
    // A hatched panel, typed wrong, would hide its words: it gets none.
    const MistakeMarks& marks = wing.marks;
    const double chord_across = page.chord.across;
    for (int k = 1; k < s.count; ++k) {
        const float sweep = wing.panel[k - 1].sweep_quarter_chord;
        if (!std::isfinite(sweep) || (wing.checked && marks.panel[k - 1])) continue;
        PlacedText& label = add_text(page, TextRole::sweep, 0, 0);
        append(label, "c/4 sweep ");
        append_one_decimal(label, sweep);
        append(label, "\xc2\xb0");
        const double width = label.box().right - label.x;
        const double a0 = page.frame.across(s.y[k - 1]), a1 = page.frame.across(s.y[k]);
        const double low = std::min(a0, a1) + kSweepPad, high = std::max(a0, a1) - kSweepPad;
        if (high - low < width) {
            --page.text_count;
            continue;
        }
        // Its panel's own chord, drawn through the panel, has nothing beside it to clear.
        const double own_chord =
            page.frame.across(double{s.y[0]} + wing.panel[k - 1].mean_aero_chord_y);
        const double middle = (low + high - width) / 2;
        const double preferred[] = {
            middle, own_chord - 2 * kSweepPad - width, own_chord + 2 * kSweepPad,
            chord_across - kChordClearance - width, chord_across + kChordClearance};
        auto fits = [&](double left, BandPlace place) {
            const double right = left + width;
            if (left < low || right > high) return false;
            if (right > chord_across - kChordClearance && left < chord_across + kChordClearance)
                return false;
            return fit_in_band(page, wing, k, label, left, width, place) &&
                   clear_of_every_line(page, wing, label.box());
        };
        bool placed = false;
        for (BandPlace place : {BandPlace::middle, BandPlace::top, BandPlace::bottom}) {
            for (double left : preferred) {
                if ((placed = fits(left, place))) break;
            }
            // A pad's step apart, out from the middle to both ends: a few hundred tries at
            // most, for a panel as wide as the page.
            const auto steps = static_cast<int>((high - low - width) / (2 * kSweepPad)) + 1;
            for (int i = 1; !placed && i <= steps; ++i) {
                placed = fits(middle - i * kSweepPad, place) || fits(middle + i * kSweepPad, place);
            }
            if (placed) break;
        }
        if (!placed) --page.text_count;
    }
}

// The wing's spanwise load as the lattice gives it, against the elliptic load of the same
// span and area, in a strip under everything above top that spans the wing's half-span as the
// planform does: a line naming the load, its two curves' samples and names, then the strip,
// kLoadHeight from its largest value to its least (or to the base, for a load nowhere below
// none). Returns the page height below it.
double place_load_strip(PageLayout& page, const WingResults& wing, double top) {
    if (wing.load_count == 0) return top;
    const Stations& s = wing.stations;
    const int root = root_station(s);
    page.load_root = page.frame.across(s.y[root]);
    page.load_tip = page.frame.across(s.y[root == 0 ? s.count - 1 : 0]);
    // The strip holds the base and both curves, a lattice's load below none included; a load
    // that is not finite is not drawn.
    double most = 0, least = 0;
    for (int i = 0; i < wing.load_count; ++i) {
        const double values[] = {wing.load[i], wing.load_elliptic[i],
                                 page.frame.across(double{s.y[0]} + wing.load_y[i])};
        for (double v : values) {
            if (!std::isfinite(v)) return top;
        }
        most = std::max({most, values[0], values[1]});
        least = std::min({least, values[0], values[1]});
    }
    const double font = text_size(page, TextRole::legend);
    // A narrow page's line has no room for the elliptic load's whole name.
    const LegendEntry entries[] = {
        {Swatch::load_lattice, "by the lattice"},
        {Swatch::load_elliptic, page.narrow ? "elliptic" : "elliptic, of the same span and area"}};
    constexpr char kName[] = "spanwise load, c cl / (CL c mean):";
    double baseline = add_wrapped(page, TextRole::legend, top + kSectionGap + font * kAscentEm,
                                  kName, sizeof kName - 1, kLegendRowHeight * page.text_scale);
    // Its two curves on a row of their own under it.
    baseline += kLegendRowHeight * page.text_scale;
    double x = page.margin;
    const double right = page.shape_width - page.margin;
    for (const LegendEntry& entry : entries) {
        PlacedText& text = add_text(page, TextRole::legend, 0, 0);
        append(text, entry.name);
        const double width = kSwatchWidth + kSwatchGap + text_length(text.length, font);
        if (x > page.margin && x + width > right) {
            x = page.margin;
            baseline += kLegendRowHeight * page.text_scale;
        }
        page.swatches[page.swatch_count++] = {
            entry.kind, x, baseline - middle_above_baseline(page, TextRole::legend)};
        text.x = x + kSwatchWidth + kSwatchGap;
        text.y = baseline;
        x += width + kLegendEntryGap;
    }
    const double strip_top = baseline + font * kDescentEm + kLoadGap;
    page.load_shown = true;
    page.load_scale = most > least ? kLoadHeight / (most - least) : 0;
    page.load_base = strip_top + most * page.load_scale;
    return strip_top + kLoadHeight + kScaleTick;
}

// "3: Y 0.05, LE 0, TE 1": the station's number and its values as typed, in pieces between
// which a line may break; returns how many.
int station_value_pieces(const Stations& s, int i, bool tail, PlacedText pieces[3]) {
    for (int p = 0; p < 3; ++p) pieces[p].length = 0;
    if (tail) append(pieces[0], "tail ");
    append_number(pieces[0], i + 1);
    append(pieces[0], ": Y ");
    append_typed(pieces[0], s.y[i]);
    append(pieces[0], ",");
    append(pieces[1], "LE ");
    append_typed(pieces[1], s.x_le[i]);
    append(pieces[1], ",");
    append(pieces[2], "TE ");
    append_typed(pieces[2], s.x_te[i]);
    return 3;
}

// The stations' values, the wing's and then the tail's, in rows from the left margin, each
// on one row where it fits and broken after a comma where it does not; returns the page
// height below them.
double place_station_values(PageLayout& page, const WingResults& wing, double top) {
    const double font = text_size(page, TextRole::station);
    const double row = kValuesRowHeight * page.text_scale;
    const double right = page.shape_width - page.margin;
    const double space = text_length(1, font);
    double baseline = top + kSectionGap + font * kAscentEm;
    double x = page.margin;
    auto new_row = [&] {
        x = page.margin;
        baseline += row;
    };
    for (bool tail : {false, true}) {
        if (tail && !wing.has_tail) break;
        const Stations& s = tail ? wing.tail : wing.stations;
        for (int i = 0; i < s.count; ++i) {
            PlacedText pieces[3];
            const int count = station_value_pieces(s, i, tail, pieces);
            double whole = space * (count - 1);
            for (int p = 0; p < count; ++p) whole += text_length(pieces[p].length, font);
            if (x > page.margin && x + whole > right) new_row();
            // One text for what fits on the row, a new row for the rest.
            PlacedText* text = &add_text(page, TextRole::station, x, baseline);
            for (int p = 0; p < count; ++p) {
                const double piece = text_length(pieces[p].length, font);
                const double at = text->x + text_length(text->length, font);
                if (text->length > 0 && at + space + piece > right) {
                    new_row();
                    text = &add_text(page, TextRole::station, x + 2 * space, baseline);
                }
                if (text->length > 0) append(*text, " ");
                std::memcpy(text->text + text->length, pieces[p].text, pieces[p].length);
                text->length += pieces[p].length;
            }
            x = text->box().right + kValuesGap;
        }
    }
    return baseline + font * kDescentEm;
}

// The scale bar at the left, its length to its right; returns the page height below it.
double place_scale_bar(PageLayout& page, double top) {
    double most = page.narrow ? page.shape_width * kNarrowScaleBarMost : kScaleBarMost;
    const double y = top + kScaleGap;
    PlacedText& text =
        add_text(page, TextRole::scale, 0, y + middle_above_baseline(page, TextRole::scale));
    // On a narrow page a shorter bar where the bar and its length would not fit.
    for (int tries = 0;; ++tries) {
        const double length = round_length(most / page.frame.scale);
        page.scale_bar = {length, page.margin, page.margin + length * page.frame.scale, y};
        text.x = page.scale_bar.right + kScaleTextGap;
        text.length = 0;
        append_typed(text, static_cast<float>(length));
        append(text, page.unit != nullptr && page.unit[0] != '\0' ? " " : " in ");
        append_unit(page, text);
        if (!page.narrow || tries == 3 || text.box().right <= page.shape_width - page.margin) {
            break;
        }
        most = length * page.frame.scale / 2;
    }
    // Still too long beside the bar (a length of many digits): under it.
    if (text.box().right > page.shape_width - page.margin) {
        text.x = page.margin;
        text.y = y + kScaleTick + kScaleTextGap + text.size * kAscentEm;
    }
    return std::max(y + kScaleTick, text.box().bottom);
}

// The report's lines, with every detail, and how to read them.
double place_results(PageLayout& page, const WingResults& wing, double top) {
    double baseline = top + kResultsGap;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label == nullptr || !is_drawn(quantity, wing)) continue;
        PlacedText& line = add_text(page, TextRole::result, kMargin, baseline);
        line.length = format_report_line(quantity, wing, line.text);
        baseline += kResultLineHeight;
    }
    append(add_text(page, TextRole::remark, kMargin, baseline),
           "The area is that of the side typed.");
    baseline += kResultLineHeight;
    append(add_text(page, TextRole::remark, kMargin, baseline),
           "Positions are measured from station 1: Y from its Y, X from its leading edge.");
    return baseline + font_size(TextRole::remark) * kDescentEm;
}

}  // namespace

Box PlacedText::box() const {
    Box box = horizontal_text_box(x, y, length, size);
    if (role == TextRole::sweep) box.right = x + sweep_text_length(text, length, size);
    return box;
}

AnswerLine answer_line(const PageLayout& page, const AnswerMark& mark) {
    const double side = page.labels_left ? 1 : -1;
    const double height = marked_height(mark);
    return {
        {page.line_start, page.line_start + side * kAnswerRun, answer_line_end(page, mark.kind)},
        {mark.label_middle, height, height}};
}

double round_length(double most) {
    // Only steps of ten, no logarithm, so every machine picks the same length. The steps
    // below one are not exact, so a length a rounding error above most still counts as
    // not above it.
    const double limit = most * (1 + 1e-9);
    double decade = 1;
    while (decade > limit) decade /= 10;
    while (decade * 10 <= limit) decade *= 10;
    for (double factor : {5.0, 2.0}) {
        if (decade * factor <= limit) return decade * factor;
    }
    return decade;
}

PageLayout lay_out_page(const WingResults& wing, const DrawingRequest& request) {
    const WingMistakes& mistakes = wing.mistakes;
    PageLayout page{};
    const double width = request.width;
    page.narrow = width > 0 && width < kPageWidth;
    page.shape_width = page.narrow ? std::max(width, kNarrowest) : kPageWidth;
    page.margin = page.narrow ? kNarrowMargin : kMargin;
    page.text_scale = width > 0 ? kScreenTextScale : 1;
    page.both_halves = request.both_halves;
    page.unit = request.unit;
    page.panel_chords = request.panel_chords && wing.panels;
    page.sweep_line =
        request.quarter_chord_sweep && std::isfinite(wing.measures.sweep_quarter_chord);
    double bottom = place_header(page, wing);
    if (wing.checked) bottom = place_notes(page, wing, mistakes, bottom);
    bottom = place_legend(page, wing, wing.checked ? mistakes : WingMistakes{}, bottom);
    bottom = place_wing(page, wing, request, bottom);
    bottom = place_tail_numbers(page, wing, bottom);
    place_sweep_labels(page, wing);
    bottom = place_load_strip(page, wing, bottom);
    bottom = place_station_values(page, wing, bottom);
    bottom = place_scale_bar(page, bottom);
    if (request.report && width == 0) bottom = place_results(page, wing, bottom);
    page.height = bottom + kBottomMargin;
    page.width = page.shape_width;
    for (int i = 0; i < page.text_count; ++i) {
        // The stations' numbers may stand in half the margin; a longer text widens the page,
        // keeping that much beyond it. A number at the very edge of that may reach a rounding
        // error past it, which widens nothing.
        const double right = page.texts[i].box().right + page.margin / 2;
        if (right > page.shape_width + 1e-6) page.width = std::max(page.width, right);
    }
    return page;
}

}  // namespace planform
