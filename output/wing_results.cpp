#include "output/wing_results.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "geometry/area_chord.hpp"
#include "geometry/mean_aero_center.hpp"
#include "geometry/planform_measures.hpp"

namespace planform {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The estimate from the wing's stored results and, if it has one, its tail's.
void estimate_stability(WingResults& r, const WingResults* tail, const ResultsWanted& wanted) {
    Stability& e = r.estimate;
    // A surface typed tip first has a negative area and aspect ratio: the estimate takes
    // their size, the same whichever way it was typed.
    const float wing_aspect_ratio = std::fabs(r.measures.aspect_ratio);
    e.wing_lift_slope = compute_lift_slope(wing_aspect_ratio, r.measures.sweep_half_chord);
    const LiftingSurface wing{std::fabs(r.wing_area), e.wing_lift_slope, r.mean_aero_center};
    e.tail_area = e.tail_mean_aero_chord = e.tail_mean_aero_center = e.tail_volume = kNaN;
    e.tail_lift_slope = e.downwash_gradient = kNaN;
    if (tail == nullptr) {
        // A flying wing: its own center is where the lift acts.
        e.neutral_point = r.mean_aero_center;
    } else {
        e.tail_area = std::fabs(tail->wing_area);
        e.tail_mean_aero_chord = tail->mean_aero_chord;
        e.tail_mean_aero_chord_y = tail->measures.mean_aero_chord_y;
        e.tail_mean_aero_chord_le = tail->measures.mean_aero_chord_le;
        // In the wing's frame: the tail's center is measured from its own first leading edge.
        e.tail_mean_aero_center = static_cast<float>(
            (double{tail->stations.x_le[0]} - r.stations.x_le[0]) + tail->mean_aero_center);
        e.tail_lift_slope = compute_lift_slope(std::fabs(tail->measures.aspect_ratio),
                                               tail->measures.sweep_half_chord);
        e.downwash_gradient = compute_downwash_gradient(e.wing_lift_slope, wing_aspect_ratio);
        const LiftingSurface tail_surface{e.tail_area, e.tail_lift_slope, e.tail_mean_aero_center};
        e.tail_volume = compute_tail_volume(wing, tail_surface, r.mean_aero_chord);
        e.neutral_point =
            compute_neutral_point(wing, tail_surface, e.downwash_gradient, wanted.tail_efficiency);
    }
    e.neutral_point_percent =
        compute_percent_of_chord(e.neutral_point, r.measures.mean_aero_chord_le, r.mean_aero_chord);
    if (r.balance) {
        e.static_margin_percent =
            compute_static_margin(e.neutral_point, r.measures.balance_x, r.mean_aero_chord);
    }
    if (r.static_margin) {
        e.static_margin = *wanted.static_margin;
        e.static_margin_x =
            compute_balance_for_margin(e.neutral_point, e.static_margin, r.mean_aero_chord);
    }
}

}  // namespace

bool is_canard(const WingResults& results) {
    return results.has_tail && results.estimate.tail_mean_aero_center < results.mean_aero_center;
}

WingResults compute_results(const Stations& stations, const ResultsWanted& wanted,
                            const Stations* tail) {
    WingResults r;
    r.stations = stations;
    const float* y = r.stations.y;
    const float* x_le = r.stations.x_le;
    const float* x_te = r.stations.x_te;
    const int n = r.stations.count;
    r.wing_area = compute_wing_area(x_le, x_te, y, n);
    r.mean_aero_center = compute_mean_aero_center(x_le, x_te, y, r.wing_area, n);
    r.mean_chord = static_cast<float>(compute_mean_chord(y, r.wing_area, n));
    r.mean_aero_chord = compute_mean_aero_chord(x_le, x_te, y, r.wing_area, n);

    const bool overflowed = !std::isfinite(r.wing_area);
    if (overflowed) r.mean_aero_center = r.mean_aero_chord = kNaN;

    WingMeasures& m = r.measures;
    r.has_tail = tail != nullptr;
    r.stability = wanted.stability || r.has_tail;
    r.static_margin = r.stability && wanted.static_margin.has_value();
    // The estimate stands on the shape and the sweeps.
    if (wanted.measures || r.stability) {
        m.span = compute_span(y, n);
        m.aspect_ratio = compute_aspect_ratio(m.span, r.wing_area);
        m.taper_ratio = compute_taper_ratio(x_le, x_te, n);
        m.mean_aero_chord_y = compute_mean_aero_chord_y(x_le, x_te, y, r.wing_area, n);
        if (overflowed) m.aspect_ratio = m.mean_aero_chord_y = kNaN;
        m.mean_aero_chord_le = compute_mean_aero_chord_le(r.mean_aero_center, r.mean_aero_chord);
        m.sweep_le = compute_sweep(stations, 0, n - 1, kLeadingEdge);
        m.sweep_quarter_chord = compute_sweep(stations, 0, n - 1, kQuarterChord);
        m.sweep_half_chord = compute_sweep(stations, 0, n - 1, kHalfChord);
        m.sweep_te = compute_sweep(stations, 0, n - 1, kTrailingEdge);
    }
    r.balance = wanted.balance_percent.has_value();
    if (r.balance) {
        r.balance_percent = *wanted.balance_percent;
        m.balance_x =
            compute_balance_point(r.mean_aero_center, r.mean_aero_chord, r.balance_percent);
    }
    r.panels = wanted.panels;
    if (r.panels) {
        for (int k = 1; k < n; ++k) r.panel[k - 1] = compute_panel_measures(stations, k);
    }
    if (r.has_tail) {
        r.tail = *tail;
        ResultsWanted of_the_tail;
        of_the_tail.panels = wanted.panels;
        const WingResults t = compute_results(*tail, of_the_tail);
        if (r.panels) std::copy(std::begin(t.panel), std::end(t.panel), std::begin(r.tail_panel));
        estimate_stability(r, &t, wanted);
    } else if (r.stability) {
        estimate_stability(r, nullptr, wanted);
    }
    return r;
}

}  // namespace planform
