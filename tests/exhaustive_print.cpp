// Every one of the 2^32 singles, printed as the report prints it and checked against the
// reference; every finite one written as its shortest text, which must be the standard
// library's, and read back from it. Runs on every core; prints what it finds and exits 1 if
// anything differs. `make exhaustive` runs it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/print_reference.hpp"

using namespace planform;

int main() {
    constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
    constexpr std::uint64_t kBlock = 1 << 20;
    std::atomic<std::uint64_t> next_block{0};
    std::atomic<std::uint64_t> failures{0};
    std::mutex report;
    const auto start = std::chrono::steady_clock::now();

    const auto work = [&] {
        for (;;) {
            const std::uint64_t first = next_block.fetch_add(kBlock);
            if (first >= kAll) return;
            for (std::uint64_t bits = first; bits < first + kBlock; ++bits) {
                const std::string problem = check_single(static_cast<std::uint32_t>(bits));
                if (!problem.empty() && failures.fetch_add(1) < 20) {
                    const std::lock_guard<std::mutex> lock(report);
                    std::printf("%s\n", problem.c_str());
                }
            }
            if ((first / kBlock) % 256 == 255) {
                const std::lock_guard<std::mutex> lock(report);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%3.0f%% after %.0f s\n", 100.0 * double(first + kBlock) / kAll,
                            seconds);
                std::fflush(stdout);
            }
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu singles checked on %u threads in %.0f s: %llu differences\n",
                static_cast<unsigned long long>(kAll), cores, seconds,
                static_cast<unsigned long long>(failures.load()));
    return failures.load() == 0 ? 0 : 1;
}
