// What camber, twist and trim cost, as ratios on one core: the lattice of an airplane whose
// stations name a twist and an airfoil against the same airplane flat, the incidences that trim
// (--trim-lift's two more right-hand sides) against flat, and the reading of an airfoil file of
// 200 points. `make bench-camber`; see bench/README.md.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "aero/lattice.hpp"
#include "bench/seconds_per_call.hpp"
#include "geometry/airfoil.hpp"
#include "input/airfoil_file.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

volatile double sink;

Sections sections_for(const Stations& s, const char* naca, float tip_twist) {
    Sections out{};
    out.typed = true;
    for (int i = 0; i < s.count; ++i) {
        naca_section(naca, out.section[i]);
        out.twist[i] = tip_twist * static_cast<float>(i) / static_cast<float>(s.count - 1);
    }
    return out;
}

// NACA 2412 as a downloaded Selig file of 100 points a surface.
std::string selig_2412() {
    const double kPi = 3.14159265358979323846, m = 0.02, p = 0.4, t = 0.12;
    std::string text = "NACA 2412\n";
    char line[64];
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 100; ++k) {
            const int i = side == 0 ? 99 - k : k + 1;
            if (i > 99) continue;
            const double x = (1 - std::cos(kPi * i / 99)) / 2;
            const double yc = x < p ? m / (p * p) * (2 * p * x - x * x)
                                    : m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
            const double yt = 5 * t *
                              (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x +
                               0.2843 * x * x * x - 0.1015 * x * x * x * x);
            std::snprintf(line, sizeof line, " %.6f  %.6f\n", x, side == 0 ? yc + yt : yc - yt);
            text += line;
        }
    }
    return text;
}

}  // namespace

int main() {
    struct Airplane {
        const char* name;
        Stations wing;
        Stations tail;
        bool has_tail;
    };
    const Airplane airplanes[] = {
        {"README model, flying wing", stations_of_rows({{0, 0, 250}, {750, 30, 210}}), {}, false},
        {"README model and tail", stations_of_rows({{0, 0, 250}, {750, 30, 210}}),
         stations_of_rows({{0, 820, 960}, {300, 850, 940}}), true},
        {"nine panels, two-panel tail", nine_panel_wing(), two_panel_tail(), true},
    };
    std::printf(
        "| airplane | flat | cambered, twisted | / flat | with --trim-lift | / flat |\n"
        "|---|---:|---:|---:|---:|---:|\n");
    for (const Airplane& a : airplanes) {
        const Sections ws = sections_for(a.wing, "2412", -2);
        const Sections ts = sections_for(a.tail, "0009", -1);
        LatticeAirplane flat = {&a.wing, a.has_tail ? &a.tail : nullptr, 0, 0.9};
        LatticeAirplane cambered = flat;
        cambered.wing_sections = &ws;
        cambered.tail_sections = a.has_tail ? &ts : nullptr;
        cambered.incidences = true;
        LatticeAirplane trimmed = cambered;
        trimmed.trim_derivatives = true;
        const double t_flat = seconds_per_call([&] { sink = compute_lattice(flat).neutral_point; });
        const double t_cambered =
            seconds_per_call([&] { sink = compute_lattice(cambered).lift_at_zero_angle; });
        const double t_trim =
            seconds_per_call([&] { sink = compute_lattice(trimmed).lift_per_tail_incidence; });
        std::printf("| %s | %.3f ms | %.3f ms | %.2f | %.3f ms | %.2f |\n", a.name, t_flat * 1e3,
                    t_cambered * 1e3, t_cambered / t_flat, t_trim * 1e3, t_trim / t_flat);
    }
    const std::string file = selig_2412();
    Section section{};
    AirfoilFileRefusal refusal;
    const double read = seconds_per_call([&] {
        read_airfoil_text(file, section, refusal);
        sink = section.camber[10];
    });
    std::printf("\nan airfoil file of 199 points (%zu bytes): %.1f us a read\n", file.size(),
                read * 1e6);
    return 0;
}
