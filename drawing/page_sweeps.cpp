#include "drawing/page_sweeps.hpp"

#include <algorithm>
#include <cmath>

#include "drawing/page_answers.hpp"
#include "drawing/page_surfaces.hpp"
#include "drawing/text_box.hpp"
#include "geometry/sweep.hpp"
#include "model/mistake_marks.hpp"

namespace planform::detail {

namespace {

// A panel's sweep stands this far from every line around it, and this far from the mean
// aerodynamic chord's middle, which clears the center's ring and the marks beside the chord.
constexpr double kSweepPad = 4;
constexpr double kChordClearance = 24;

Box grown(const Box& box, double pad) {
    return {box.left - pad, box.top - pad, box.right + pad, box.bottom + pad};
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
// center's ring, each label's mark (a range's band across the root too) and the centre of
// gravity now's arrow; returns how many.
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
                if (page.root_band_shown) boxes[count++] = page.root_band;
                continue;
            case Answer::cg_now:
                across += side * kCgNowAside;
                half = kCgNowRadius;
                if (std::isfinite(mark.target)) {
                    boxes[count++] = {across - kCgNowArrowHead, std::min(mark.at, mark.target),
                                      across + kCgNowArrowHead, std::max(mark.at, mark.target)};
                }
                break;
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
    for (int i = 0; i < page.stations.count; ++i) {
        const StationMark& mark = page.stations.marks[i];
        if (near(mark.across, mark.from, mark.across, page.stations.bend)) return false;
    }
    for (int i = 0; i < s.count; ++i) {
        const double a = f.across(s.y[i]);
        if (near(a, f.down(s.x_le[i]), a, f.down(s.x_te[i]))) return false;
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
    // The chord, its ring, a box a label's mark, the range's band across the root and the
    // centre of gravity now's arrow.
    Box marks[2 + kMaxAnswers + 2];
    const int mark_count = chord_mark_boxes(page, marks);
    for (int i = 0; i < mark_count; ++i) {
        if (boxes_overlap(padded, marks[i])) return false;
    }
    for (int i = 0; i < page.answer_count; ++i) {
        const AnswerLine line = answer_line(page, page.answers[i]);
        for (int j = 0; j + 1 < line.count; ++j) {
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

}  // namespace

void place_sweep_labels(PageLayout& page, const WingResults& wing) {
    if (!page.panel_chords) return;
    const Stations& s = wing.stations;
    // A hatched panel, typed wrong, would hide its words: it gets none.
    const MistakeMarks& marks = wing.marks;
    const double chord_across = page.chord.across;
    int labelled = 0;
    for (int k = 1; k < s.count && labelled < kMaxSweepLabels; ++k) {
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
        if (!placed) {
            --page.text_count;
        } else {
            ++labelled;
        }
    }
}

}  // namespace planform::detail
