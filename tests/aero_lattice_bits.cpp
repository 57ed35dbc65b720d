// Prints every figure of the lattice for a table of airplanes, each double in hexadecimal, so
// that builds by other compilers, at other optimisation levels and for other processors can
// be held against the committed tests/aero_lattice_bits.txt byte for byte: the lattice must
// give the same bits everywhere.

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "aero/lattice.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

void print_results(const char* name, const LatticeResults& r) {
    std::printf("%s: outcome %d, %d unknowns\n", name, static_cast<int>(r.outcome), r.unknowns);
    const double figures[] = {r.reference_area,       r.reference_span,    r.reference_chord,
                              r.lift_slope,           r.wing_lift_slope,   r.moment_slope,
                              r.neutral_point,        r.downwash_gradient, r.span_efficiency,
                              r.neutral_point_change, r.lift_slope_change};
    for (double v : figures) std::printf(" %a", v);
    std::printf("\n");
    for (const LoadPoint& p : r.wing_load) std::printf(" %a:%a", p.y, p.load);
    std::printf("\n");
}

void print(const char* name, const Stations& wing, const Stations* tail, double height,
           double efficiency, LatticeDensity density = kDefaultLatticeDensity) {
    print_results(name, compute_lattice({&wing, tail, height, efficiency}, density));
}

// At the density the lattice chooses, which the bits of each solve and the comparisons between
// them decide: the same everywhere too.
void print_chosen(const char* name, const Stations& wing, const Stations* tail, double height,
                  double efficiency) {
    const LatticeResults r = compute_converged_lattice({&wing, tail, height, efficiency});
    char named[160];
    std::snprintf(named, sizeof named, "%s, chosen %d x %d", name, r.density.chordwise,
                  r.density.spanwise);
    print_results(named, r);
}

}  // namespace

int main() {
    const double tan35 = std::tan(35 * 3.14159265358979323846 / 180);
    const Stations rectangle6 = stations_of_rows({{0, 0, 1}, {3, 0, 1}});
    const Stations close_tail = stations_of_rows({{0, 1.5, 2.1}, {1.4, 1.5, 2.1}});
    const Stations model_wing = stations_of_rows({{0, 0, 250}, {750, 30, 210}});
    const Stations model_tail = stations_of_rows({{0, 820, 960}, {300, 850, 940}});
    const Stations tapered8 = stations_of_rows({{0, 0, 4.0 / 3}, {4, 1.0 / 6, 5.0 / 6}});
    const Stations tail20 = stations_of_rows({{0, 3.5, 3.5 + 2.0 / 3}, {1.2, 3.5, 3.5 + 2.0 / 3}});
    const Stations swept = stations_of_rows({{0, 0, 1}, {1.5, 1.5 * tan35, 1.5 * tan35 + 0.5}});
    const Stations cranked = stations_of_rows({{0, 0, 1.2}, {1.2, 0.3, 1.3}, {3, 0, 0.7}});
    const Stations nine = nine_panel_wing();
    const Stations nine_tail = two_panel_tail();
    print("rectangle 6, close tail", rectangle6, &close_tail, 0, 1);
    print("the README's model", model_wing, &model_tail, 0, 0.9);
    print("the README's model, tail 60 above", model_wing, &model_tail, 60, 1);
    print("tapered 8, 20 % tail", tapered8, &tail20, -0.3, 0.9);
    print("swept flying wing", swept, nullptr, 0, 1);
    print("cranked, forward-swept tip, tail", cranked, &close_tail, 0.1, 0.9);
    print("nine panels and a two-panel tail", nine, &nine_tail, 0.5, 0.9);
    print("nine panels, a coarse lattice", nine, &nine_tail, 0.5, 0.9, {2, 3});
    print_chosen("the README's model", model_wing, &model_tail, 0, 0.9);
    print_chosen("swept flying wing", swept, nullptr, 0, 1);
    print_chosen("nine panels and a two-panel tail", nine, &nine_tail, 0.5, 0.9);
    return 0;
}
