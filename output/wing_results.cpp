#include "output/wing_results.hpp"

#include <cmath>
#include <limits>

#include "geometry/area_chord.hpp"
#include "geometry/mean_aero_center.hpp"
#include "geometry/planform_measures.hpp"

namespace planform {

WingResults compute_results(const Stations& stations, const ResultsWanted& wanted) {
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
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    if (overflowed) r.mean_aero_center = r.mean_aero_chord = kNaN;

    WingMeasures& m = r.measures;
    if (wanted.measures) {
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
    return r;
}

}  // namespace planform
