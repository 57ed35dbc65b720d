#include "geometry/panel_measures.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace planform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

float chord_at(const Stations& stations, int i) {
    return static_cast<float>(double{stations.x_te[i]} - stations.x_le[i]);
}

}  // namespace

float compute_sweep(const Stations& stations, int from, int to, double f) {
    const double dy = double{stations.y[to]} - stations.y[from];
    if (dy == 0) return static_cast<float>(kNaN);
    const double dx_le = double{stations.x_le[to]} - stations.x_le[from];
    const double dc = double{chord_at(stations, to)} - chord_at(stations, from);
    const double dx = dx_le + f * dc;
    return static_cast<float>(std::atan(dx / dy) * 180 / std::numbers::pi);
}

PanelMeasures compute_panel_measures(const Stations& stations, int k) {
    PanelMeasures panel;
    const float c0 = chord_at(stations, k - 1);
    const float c1 = chord_at(stations, k);
    panel.span = static_cast<float>(double{stations.y[k]} - stations.y[k - 1]);
    panel.area = static_cast<float>(double{panel.span} * (double{c0} + c1) / 2);
    panel.taper_ratio = static_cast<float>(double{c1} / c0);

    const double chord_sum = double{c0} + c1;
    if (panel.span == 0 || chord_sum == 0) {
        panel.mean_aero_chord = panel.mean_aero_chord_y = panel.mean_aero_chord_le =
            static_cast<float>(kNaN);
    } else {
        // 2/3 is no exact double: the 2 and the 3 are kept apart so that every constant is.
        panel.mean_aero_chord = static_cast<float>(
            2 * (double{c0} * c0 + double{c0} * c1 + double{c1} * c1) / (3 * chord_sum));
        // The chord stands where the trapezoid's area has its centroid, a fraction
        // (c0 + 2 c1) / (3 (c0 + c1)) of the way along the panel, on its Y and on its
        // leading edge alike.
        const double towards_tip = double{c0} + 2 * double{c1};
        const double dx_le = double{stations.x_le[k]} - stations.x_le[k - 1];
        panel.mean_aero_chord_y =
            static_cast<float>((double{stations.y[k - 1]} - stations.y[0]) +
                               double{panel.span} * towards_tip / (3 * chord_sum));
        panel.mean_aero_chord_le =
            static_cast<float>((double{stations.x_le[k - 1]} - stations.x_le[0]) +
                               dx_le * towards_tip / (3 * chord_sum));
    }
    panel.sweep_le = compute_sweep(stations, k - 1, k, kLeadingEdge);
    panel.sweep_quarter_chord = compute_sweep(stations, k - 1, k, kQuarterChord);
    panel.sweep_half_chord = compute_sweep(stations, k - 1, k, kHalfChord);
    panel.sweep_te = compute_sweep(stations, k - 1, k, kTrailingEdge);
    return panel;
}

}  // namespace planform
