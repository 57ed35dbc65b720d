#pragma once

// Wings that are hard to lay out on a page, as a script types them, and the results record
// of one, computed as the run computes it, for tests of the layout alone.

#include <sstream>
#include <string>

#include "geometry/area_chord.hpp"
#include "geometry/mean_aero_center.hpp"
#include "geometry/planform_measures.hpp"
#include "geometry/stations.hpp"
#include "output/wing_results.hpp"

namespace planform {

struct AwkwardWing {
    const char* name;
    const char* input;  // panel count, then Y, X leading edge, X trailing edge per station
};

inline constexpr AwkwardWing kAwkwardWings[] = {
    {"stubby, span 1 and chord 1000", "1 0 0 1000 1 0 1000"},
    {"thin, span 1000 and chord 1", "1 0 0 1 1000 0 1"},
    {"nine panels 0.05 apart",
     ("9 0 0 1 0.05 0 1 0.1 0 1 0.15 0 1 0.2 0 1 0.25 0 1 0.3 0 1 0.35 0 1 0.4 0 1 "
      "0.45 0 1")},
    {"eight stations 0.05 apart, then the tip far out",
     "9 0 0 1 0.05 0 1 0.1 0 1 0.15 0 1 0.2 0 1 0.25 0 1 0.3 0 1 0.35 0 1 0.4 0 1 10 0 1"},
    {"a chord that jumps at one Y", "3 0 0 2 1 0 2 1 0.5 1.5 2 1 1"},
    {"every edge swapped", "1 0 2 0 5 2 1"},
    {"a Y typed too small", "3 0 0 2 5 0 2 3 0 2 8 0 2"},
    {"every chord swapped and every other panel back",
     "9 0 1 0 5 1 0 3 1 0 8 1 0 6 1 0 9 1 0 7 1 0 10 1 0 8.5 1 0 12 1 0"},
    {"typed tip first", "1 1000 600 800 0 0 400"},
    {"a thousandth across", "1 0 0 0.0005 0.001 0.0002 0.0004"},
    {"a million across", "1 0 0 400000 1000000 600000 800000"},
    {"values near the largest single", "1 0 -1e19 1e19 1e19 -1e19 1e19"},
    {"values near the smallest normal single", "1 0 0 1e-19 1e-19 0 1e-19"},
    {"long plain decimals",
     ("2 0.000123456 0.00123456 1234567.25 7654321 12345.678 1234567.5 9876543 -0.0001234 "
      "0.0004321")},
};

// One wing's stations and its results, with every detail and the balance point at 30%.
class TypedWing {
  public:
    explicit TypedWing(const std::string& input, float balance_percent = 30) {
        std::istringstream in(input);
        int panels = 0;
        in >> panels;
        n_ = panels + 1;
        for (int i = 0; i < n_; ++i) in >> y_[i] >> x_le_[i] >> x_te_[i];
        compute(balance_percent);
    }
    TypedWing(const float y[], const float x_le[], const float x_te[], int n,
              float balance_percent = 30)
        : n_(n) {
        for (int i = 0; i < n; ++i) {
            y_[i] = y[i];
            x_le_[i] = x_le[i];
            x_te_[i] = x_te[i];
        }
        compute(balance_percent);
    }
    TypedWing(const TypedWing&) = delete;  // the results point into this object's stations

    const WingResults& results() const { return results_; }

  private:
    void compute(float balance_percent) {
        results_.station_y = y_;
        results_.station_x_le = x_le_;
        results_.station_x_te = x_te_;
        results_.station_count = n_;
        results_.wing_area = compute_wing_area(x_le_, x_te_, y_, n_);
        results_.mean_aero_center =
            compute_mean_aero_center(x_le_, x_te_, y_, results_.wing_area, n_);
        results_.mean_chord = static_cast<float>(compute_mean_chord(y_, results_.wing_area, n_));
        results_.mean_aero_chord =
            compute_mean_aero_chord(x_le_, x_te_, y_, results_.wing_area, n_);
        WingMeasures& m = results_.measures;
        m.span = compute_span(y_, n_);
        m.aspect_ratio = compute_aspect_ratio(m.span, results_.wing_area);
        m.taper_ratio = compute_taper_ratio(x_le_, x_te_, n_);
        m.mean_aero_chord_y = compute_mean_aero_chord_y(x_le_, x_te_, y_, results_.wing_area, n_);
        m.mean_aero_chord_le =
            compute_mean_aero_chord_le(results_.mean_aero_center, results_.mean_aero_chord);
        m.balance_x =
            compute_balance_point(m.mean_aero_chord_le, results_.mean_aero_chord, balance_percent);
        results_.balance = true;
        results_.balance_percent = balance_percent;
    }

    float y_[MAX_STATIONS] = {}, x_le_[MAX_STATIONS] = {}, x_te_[MAX_STATIONS] = {};
    int n_ = 0;
    WingResults results_;
};

}  // namespace planform
