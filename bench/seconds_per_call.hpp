#pragma once

#include <algorithm>
#include <chrono>

// Seconds per call, the fastest of seven rounds of enough calls to fill about 50 ms, so that
// the clock's grain and the machine's other work weigh little. Every benchmark that times one
// call takes it from here.
template <typename F>
double seconds_per_call(F&& call) {
    using clock = std::chrono::steady_clock;
    long calls = 1;
    for (;;) {
        const auto start = clock::now();
        for (long i = 0; i < calls; ++i) call();
        const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
        if (elapsed > 0.05) break;
        calls *= 2;
    }
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        const auto start = clock::now();
        for (long i = 0; i < calls; ++i) call();
        best = std::min(best, std::chrono::duration<double>(clock::now() - start).count() /
                                  static_cast<double>(calls));
    }
    return best;
}
