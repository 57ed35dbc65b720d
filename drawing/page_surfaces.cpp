#include "drawing/page_surfaces.hpp"

#include <algorithm>
#include <cmath>

#include "drawing/label_layout.hpp"
#include "drawing/page_answers.hpp"
#include "geometry/root_station.hpp"

namespace planform::detail {

namespace {

constexpr double kPlotMaxHeight = 440;  // the plot box, at most; a tail stretches it

// Room around the wing for what stands on its outline: the center's ring, the balance
// point's diamond and the strokes' widths.
constexpr double kMarkPad = 8;

// A station's leader runs kLeaderDrop from the surface, turns, and reaches its number
// kLeaderClearance short.
constexpr double kLeaderDrop = 10;
constexpr double kLeaderRun = 26;
constexpr double kLeaderClearance = 4;
constexpr double kLabelGap = 4;   // between two stations' numbers
constexpr int kNumberDigits = 2;  // "10", the widest number

// Every station's number of a wing the dialogue can type (ten stations), however many stand
// at one place, fits across the page.
static_assert(10 * (kNumberDigits * kCharWidthEm * font_size(TextRole::station) * kScreenTextScale +
                    kLabelGap) <=
              kNarrowest - kNarrowMargin);

Box joined(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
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
        if (answers[i].kind == Answer::cg_now && std::isfinite(answers[i].target)) {
            take_x(answers[i].target);
        }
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

// Which stations of a surface get a number, in the order typed: all of them up to
// kAllNumbered; of more, the first and the last, and between them, in the order they stand
// across the page from the first, each that stands at least `pitch` from the last one
// numbered and from the last station, the pitch widened where that would be more than
// kMaxNumbered. Returns how many.
int numbered_stations(const double wanted[], int n, double pitch, double room, int chosen[]) {
    if (n <= kAllNumbered) {
        for (int i = 0; i < n; ++i) chosen[i] = i;
        return n;
    }
    int order[MAX_STATIONS];
    for (int i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order, order + n, [&](int a, int b) { return wanted[a] < wanted[b]; });
    const double step = std::max(pitch, room / (kMaxNumbered - 1));
    bool keep[MAX_STATIONS] = {};
    const int first = order[0], last = order[n - 1];
    keep[first] = keep[last] = true;
    double at = wanted[first];
    for (int k = 1; k + 1 < n; ++k) {
        const int i = order[k];
        if (wanted[i] - at >= step && wanted[last] - wanted[i] >= step) {
            keep[i] = true;
            at = wanted[i];
        }
    }
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (keep[i]) chosen[count++] = i;
    }
    return count;
}

// A surface's stations' numbers on one line at the page height baseline, each as near its
// station across the page as its neighbours allow, their leaders leaving each station's fore
// end (aft, below the surface).
void number_stations(PageLayout& page, const Stations& s, bool fore, double baseline,
                     StationNumbers& numbers) {
    const double font = text_size(page, TextRole::station);
    // "100", the hundredth station's, is a digit wider than any before it.
    const double digits = text_length(s.count >= 100 ? kNumberDigits + 1 : kNumberDigits, font);
    double across[MAX_STATIONS];
    for (int i = 0; i < s.count; ++i) across[i] = page.frame.across(s.y[i]);
    const double low = page.margin / 2 + digits / 2;
    const double high = page.shape_width - page.margin / 2 - digits / 2;
    int chosen[MAX_STATIONS];
    const int count = numbered_stations(across, s.count, digits + kLabelGap, high - low, chosen);
    double wanted[MAX_STATIONS], placed[MAX_STATIONS];
    for (int k = 0; k < count; ++k) wanted[k] = across[chosen[k]];
    spread_labels(wanted, count, digits + kLabelGap, low, high, placed);
    numbers.count = count;
    for (int k = 0; k < count; ++k) {
        const int i = chosen[k];
        const float end = fore ? std::min(s.x_le[i], s.x_te[i]) : std::max(s.x_le[i], s.x_te[i]);
        numbers.marks[k] = {wanted[k], page.frame.down(end), placed[k], i};
        PlacedText& number = add_text(page, TextRole::station, 0, baseline);
        append_number(number, i + 1);
        number.x = placed[k] - text_length(number.length, font) / 2;
    }
}

}  // namespace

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

Box mirrored(const PageLayout& page, const Box& box) {
    const double plane = page.frame.across(page.mirror_y);
    return {2 * plane - box.right, box.top, 2 * plane - box.left, box.bottom};
}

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
    AnswerLabels labels{};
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
    // The surface ahead is numbered above the plot, the one behind below it: a canard's
    // numbers above, the wing's under it.
    if (wing.canard) {
        page.tail_stations.end = page.stations.end;
        page.tail_stations.bend = page.stations.bend;
        number_stations(page, wing.tail, true, numbers_baseline, page.tail_stations);
    } else {
        number_stations(page, s, true, numbers_baseline, page.stations);
    }
    return bottom;
}

double place_tail_numbers(PageLayout& page, const WingResults& wing, double top) {
    if (!wing.has_tail) return top;
    const double font = text_size(page, TextRole::station);
    StationNumbers& numbers = wing.canard ? page.stations : page.tail_stations;
    numbers.bend = top + kLeaderDrop;
    numbers.end = numbers.bend + kLeaderRun;
    const double baseline = numbers.end + kLeaderClearance + font * kAscentEm;
    number_stations(page, wing.canard ? wing.stations : wing.tail, false, baseline, numbers);
    return baseline + font * kDescentEm;
}

}  // namespace planform::detail
