#include "thread_scaling.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench_states.h"
#include "h2olib.h"

namespace bench {

namespace {

struct Call {
    short type;
    double a, b;
};

// Every pair on every grid it applies to, then saturation calculations from
// the temperature and the pressure: the mix a simulation sends.
std::vector<Call> mixed_batch()
{
    std::vector<Call> batch;
    for (const Pair& p : pairs)
        for (int g = 0; g < GRID_COUNT; ++g) {
            if (!pair_applies(p, static_cast<Grid>(g))) continue;
            for (const GivenState& s : grid(static_cast<Grid>(g)))
                batch.push_back({p.type, p.first(s), p.second(s)});
        }
    const std::size_t two_value = batch.size();
    for (std::size_t k = 0; k < two_value / 10; ++k) {
        const double T = 280.0 + 360.0 * static_cast<double>(k) / static_cast<double>(two_value / 10);
        batch.push_back({GIVEN_TSAT, T, 0.0});
        batch.push_back({GIVEN_PSAT, 1e3 + 2e7 * static_cast<double>(k) / static_cast<double>(two_value / 10), 0.0});
    }
    return batch;
}

// Each thread takes every n-th call of the batch, rounds times over.
double seconds_for(const std::vector<Call>& batch, int threads, int rounds)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            computestruct cs = calculator_request();
            h2ostruct rec{};
            short status = 0;
            double sink = 0.0;
            for (int r = 0; r < rounds; ++r)
                for (std::size_t i = static_cast<std::size_t>(t); i < batch.size();
                     i += static_cast<std::size_t>(threads)) {
                    comp_struct_init(&cs);
                    h2o_func(batch[i].a, batch[i].b, batch[i].type, UNITS_SI, &rec, &cs, &status);
                    sink += rec.prop[H2O_T];
                }
            volatile double keep = sink; // the results are used
            (void)keep;
        });
    for (std::thread& w : workers) w.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void print_thread_scaling()
{
    h2o_init();
    const std::vector<Call> batch = mixed_batch();
    constexpr int thread_counts[] = {1, 2, 4, 8};
    constexpr int repeats = 3; // the best of three, against other load on the machine
    // Enough rounds that one thread works for about half a second.
    const double one_round = seconds_for(batch, 1, 1);
    const int rounds = std::max(1, static_cast<int>(0.5 / std::max(one_round, 1e-6)));

    std::printf("\nThroughput on several threads: %zu mixed states (every pair on its grids,"
                " saturation from T and p), %d rounds, best of %d; %u hardware threads\n",
                batch.size(), rounds, repeats, std::thread::hardware_concurrency());
    std::printf("%8s %16s %14s\n", "threads", "states/s", "ratio to 1");
    double single = 0.0;
    for (int n : thread_counts) {
        double best = 1e300;
        for (int k = 0; k < repeats; ++k) best = std::min(best, seconds_for(batch, n, rounds));
        const double rate = static_cast<double>(batch.size()) * rounds / best;
        if (n == 1) single = rate;
        std::printf("%8d %16.0f %14.2f\n", n, rate, rate / single);
    }
}

} // namespace bench
