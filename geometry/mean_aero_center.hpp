#pragma once

namespace planform {

// Chordwise position of the mean aerodynamic center, measured in the same x as the stations:
// the area-weighted mean of the panels' quarter-chord centers. With the mean aerodynamic
// chord c of the same wing, its leading edge lies at center - c / 4.
// Same number rules as the area and chord measures.
float compute_mean_aero_center(const float x_le[], const float x_te[], const float y[], float area,
                               int n);

}  // namespace planform
