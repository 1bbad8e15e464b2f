// The worst case of every pair: each state of the pair's grids is timed call by
// call, several passes over the whole grid, and keeps its fastest pass, so
// that a preempted call does not count as slow while no value kept from the
// previous call (always another state) serves it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_states.h"
#include "speed_table.h"

namespace bench {

namespace {

constexpr int passes = 5;
constexpr double worst_bound = 10.0; // worst over median

struct Timed {
    const GivenState* state;
    double ns;
};

} // namespace

void print_worst_cases()
{
    h2o_init();
    std::printf("\nWorst case per pair over the grids (one property; bound: worst <= %.0f x median)\n",
                worst_bound);
    std::printf("%-6s %7s %10s %10s %7s  %-4s %s\n", "pair", "states", "median ns", "worst ns",
                "ratio", "met", "worst state (p Pa, T K)");
    for (const Pair& pair : pairs) {
        std::vector<const GivenState*> states;
        for (int g = 0; g < GRID_COUNT; ++g)
            if (pair_applies(pair, static_cast<Grid>(g)))
                for (const GivenState& s : grid(static_cast<Grid>(g))) states.push_back(&s);
        std::vector<Timed> timed;
        for (const GivenState* s : states) timed.push_back({s, 1e300});

        computestruct cs = single_request(pair.type == GIVEN_PT ? H2O_H : H2O_T);
        h2ostruct rec{};
        short status = 0;
        for (int pass = 0; pass < passes; ++pass)
            for (Timed& t : timed) {
                const double a = pair.first(*t.state), b = pair.second(*t.state);
                comp_struct_init(&cs);
                const auto start = std::chrono::steady_clock::now();
                h2o_func(a, b, pair.type, UNITS_SI, &rec, &cs, &status);
                const auto stop = std::chrono::steady_clock::now();
                t.ns = std::min(t.ns, std::chrono::duration<double, std::nano>(stop - start).count());
            }

        std::vector<double> ns;
        for (const Timed& t : timed) ns.push_back(t.ns);
        std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
        const double median = ns[ns.size() / 2];
        const Timed worst = *std::max_element(
            timed.begin(), timed.end(), [](const Timed& x, const Timed& y) { return x.ns < y.ns; });
        const double ratio = worst.ns / median;
        std::printf("%-6s %7zu %10.0f %10.0f %7.1f  %-4s %.6g, %.6g\n", pair.name, timed.size(),
                    median, worst.ns, ratio, ratio <= worst_bound ? "yes" : "no", worst.state->p,
                    worst.state->T);
    }
}

} // namespace bench
