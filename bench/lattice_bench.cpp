// The lattice's cost as ratios, on one core: one airplane at the default density against the
// formula estimate of the same airplane (the whole record of results that the estimate
// fills), and against the lattice at twice the density; then the density the lattice chooses
// from the airplane where none is given, its cost against the default density's, and how far
// doubling it moves the neutral point. `make bench-lattice`; see bench/README.md.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <thread>
#include <vector>

#include "aero/lattice.hpp"
#include "bench/seconds_per_call.hpp"
#include "model/wing_results.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

// Keeps the optimiser from dropping a call whose result is not used.
volatile double sink;

// The density chosen on typical airplanes: 400 random one-panel wings (aspect ratio 3 to 12,
// taper 0.3 to 1, leading edge swept 0 to 30 degrees, root chord 200), every other one with
// the same one-panel tail behind it; each timed once, as a study of many wings runs them.
void random_airplanes() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const Stations tail = stations_of_rows({{0, 900, 1020}, {300, 920, 1010}});
    struct Sums {
        int airplanes = 0, converged = 0, doubling_moves_more = 0;
        double chosen = 0, base = 0, worst = 0;
    } sums[2];
    for (int i = 0; i < 400; ++i) {
        const double aspect = 3 + 9 * unit(random), taper = 0.3 + 0.7 * unit(random);
        const double sweep = 30 * unit(random) * 3.14159265358979323846 / 180;
        const double half_span = aspect * 200 * (1 + taper) / 4, tip = half_span * std::tan(sweep);
        const Stations wing = stations_of_rows({{0, 0, 200}, {half_span, tip, tip + taper * 200}});
        const bool tailed = i % 2 == 1;
        const LatticeAirplane airplane = {&wing, tailed ? &tail : nullptr, 0, 0.9};
        using clock = std::chrono::steady_clock;
        auto start = clock::now();
        const LatticeResults chosen = compute_converged_lattice(airplane);
        const double seconds = std::chrono::duration<double>(clock::now() - start).count();
        start = clock::now();
        sink = compute_lattice(airplane).neutral_point;
        const double base = std::chrono::duration<double>(clock::now() - start).count();
        const LatticeDensity c = chosen.density;
        const LatticeResults doubled = compute_lattice(airplane, {2 * c.chordwise, 2 * c.spanwise});
        const double moved =
            std::abs(doubled.neutral_point - chosen.neutral_point) / chosen.reference_chord;
        Sums& s = sums[tailed ? 1 : 0];
        ++s.airplanes;
        s.chosen += seconds;
        s.base += base;
        if (chosen.neutral_point_change < kConvergedNeutralPointChange) {
            ++s.converged;
            if (moved >= kConvergedNeutralPointChange) ++s.doubling_moves_more;
        }
        s.worst = std::max(s.worst, moved);
    }
    std::printf(
        "\n| 200 random airplanes | chosen, mean | 4 x 12, mean | chosen / 4 x 12 | converged | of "
        "them, twice moves NP 0.05 %% or more | largest move at twice |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n");
    const char* names[] = {"flying wings", "with a tail"};
    for (int k = 0; k < 2; ++k) {
        const Sums& s = sums[k];
        std::printf("| %s | %.2f ms | %.2f ms | %.1f | %d | %d | %.3f %% |\n", names[k],
                    1e3 * s.chosen / s.airplanes, 1e3 * s.base / s.airplanes, s.chosen / s.base,
                    s.converged, s.doubling_moves_more, 100 * s.worst);
    }
}

// An airplane of many stations: an elliptic wing of 40 panels (half-span 1000, root chord
// 250 + k), its quarter-chord line straight, and a tail of 10 panels along its straight
// edges, 700 + k aft; k sets each airplane of a study apart.
struct ManyStations {
    Stations wing, tail;
};
ManyStations many_stations(int k) {
    ManyStations a;
    a.wing.count = 41;
    const double root = 250 + k % 100;
    for (int i = 0; i <= 40; ++i) {
        const double t = std::sin(1.5707963267948966 * i / 40);
        const double c = root * std::sqrt(std::max(0.0, 1 - t * t));
        a.wing.y[i] = static_cast<float>(1000 * t);
        a.wing.x_le[i] = static_cast<float>(root / 4 - c / 4);
        a.wing.x_te[i] = static_cast<float>(root / 4 + 3 * c / 4);
    }
    a.tail.count = 11;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        a.tail.y[i] = static_cast<float>(300 * t);
        a.tail.x_le[i] = static_cast<float>(700 + k % 50 + 30 * t);
        a.tail.x_te[i] = static_cast<float>(840 + k % 50 - 10 * t);
    }
    return a;
}

// A study of `count` such airplanes in `workers` processes, each solving its share, as
// `xargs -P` runs the program over the files of a study: its wall time in seconds.
double study_seconds(int count, int workers) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            double sum = 0;
            for (int k = w; k < count; k += workers) {
                const ManyStations a = many_stations(k);
                const LatticeAirplane airplane = {&a.wing, &a.tail, 0, 0.9};
                sum += compute_lattice(airplane).neutral_point;
            }
            sink = sum;
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) waitpid(pid, nullptr, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    struct Airplane {
        const char* name;
        Stations wing;
        Stations tail;
    };
    const double tan35 = std::tan(35 * 3.14159265358979323846 / 180), swept = 6 * 1.3 / 4;
    const Airplane airplanes[] = {
        {"rectangle 1, no tail", stations_of_rows({{0, 0, 1}, {0.5, 0, 1}}), Stations{}},
        {"rectangle 4, no tail", stations_of_rows({{0, 0, 1}, {2, 0, 1}}), Stations{}},
        {"delta 1, no tail", stations_of_rows({{0, 0, 1}, {0.25, 1, 1}}), Stations{}},
        {"35 degrees, taper 0.3, A 6, no tail",
         stations_of_rows({{0, 0, 1}, {swept, swept * tan35, swept * tan35 + 0.3}}), Stations{}},
        {"README model", stations_of_rows({{0, 0, 250}, {750, 30, 210}}),
         stations_of_rows({{0, 820, 960}, {300, 850, 940}})},
        {"rectangle 6, close tail", stations_of_rows({{0, 0, 1}, {3, 0, 1}}),
         stations_of_rows({{0, 1.5, 2.1}, {1.4, 1.5, 2.1}})},
        {"three panels, two-panel tail",
         stations_of_rows({{0, 0, 10}, {4, 1, 9.5}, {8, 3, 8.5}, {11, 5, 7.5}}), two_panel_tail()},
        {"nine panels, two-panel tail", nine_panel_wing(), two_panel_tail()},
        // The most a wing file holds: nine panels each, the tail's stations between the
        // wing's, so that each surface's cut the other's strips.
        {"nine panels, nine-panel tail", nine_panel_wing(), nine_panel_tail()},
        // A wing file's outline followed station by station: the strips reach across them.
        {"elliptic wing of 40 panels, 10-panel tail", many_stations(0).wing, many_stations(0).tail},
    };
    const LatticeDensity d = kDefaultLatticeDensity;
    const LatticeDensity twice = {2 * d.chordwise, 2 * d.spanwise};
    std::printf("lattice of %d x %d elements per surface (twice: %d x %d), one core\n\n",
                d.chordwise, d.spanwise, twice.chordwise, twice.spanwise);
    std::printf(
        "| airplane | unknowns | formulas | lattice | lattice / formulas | twice "
        "the density | lattice / twice |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Airplane& a : airplanes) {
        ResultsWanted wanted;
        wanted.stability = true;
        wanted.method = NeutralPointMethod::formula;
        const double formulas = seconds_per_call(
            [&] { sink = compute_results(a.wing, wanted, &a.tail).estimate.neutral_point; });
        const LatticeAirplane airplane = {&a.wing, a.tail.count > 0 ? &a.tail : nullptr, 0, 0.9};
        const double lattice =
            seconds_per_call([&] { sink = compute_lattice(airplane, d).neutral_point; });
        const double fine =
            seconds_per_call([&] { sink = compute_lattice(airplane, twice).neutral_point; });
        std::printf("| %s | %d | %.2f us | %.2f ms | %.0f | %.1f ms | %.3f |\n", a.name,
                    compute_lattice(airplane, d).unknowns, formulas * 1e6, lattice * 1e3,
                    lattice / formulas, fine * 1e3, lattice / fine);
    }
    std::printf(
        "\n| airplane | chosen | horseshoes | half moves NP | twice moves NP | chosen | chosen / "
        "%d x %d |\n|---|---:|---:|---:|---:|---:|---:|\n",
        d.chordwise, d.spanwise);
    for (const Airplane& a : airplanes) {
        const LatticeAirplane airplane = {&a.wing, a.tail.count > 0 ? &a.tail : nullptr, 0, 0.9};
        const LatticeResults chosen = compute_converged_lattice(airplane);
        const LatticeDensity c = chosen.density;
        const LatticeResults doubled = compute_lattice(airplane, {2 * c.chordwise, 2 * c.spanwise});
        const double base =
            seconds_per_call([&] { sink = compute_lattice(airplane, d).neutral_point; });
        const double converged =
            seconds_per_call([&] { sink = compute_converged_lattice(airplane).neutral_point; });
        std::printf(
            "| %s | %d x %d | %d | %.3f %% | %.3f %% | %.2f ms | %.1f |\n", a.name, c.chordwise,
            c.spanwise, chosen.unknowns, 100 * chosen.neutral_point_change,
            100 * std::abs(doubled.neutral_point - chosen.neutral_point) / chosen.reference_chord,
            converged * 1e3, converged / base);
    }
    random_airplanes();

    // A study of 10,000 airplanes of 40 and 10 panels, on one core and then on every core.
    constexpr int kStudy = 10000;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::printf(
        "\nA study of %d airplanes of a 40-panel wing and a 10-panel tail, in worker "
        "processes\n\n| workers | wall time | airplanes per second | speed-up | "
        "per core |\n|---:|---:|---:|---:|---:|\n",
        kStudy);
    const double one = study_seconds(kStudy, 1);
    for (int workers = 1; workers <= cores; workers *= 2) {
        const double t = workers == 1 ? one : study_seconds(kStudy, workers);
        std::printf("| %d | %.2f s | %.0f | %.2f | %.2f |\n", workers, t, kStudy / t, one / t,
                    one / t / workers);
        if (workers * 2 > cores && workers != cores) {
            const double all = study_seconds(kStudy, cores);
            std::printf("| %d | %.2f s | %.0f | %.2f | %.2f |\n", cores, all, kStudy / all,
                        one / all, one / all / cores);
        }
    }
    return 0;
}
