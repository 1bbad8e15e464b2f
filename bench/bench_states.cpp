/*
 * Builds the sample states that the benchmarks time. A grid is filled on its first request: loops
 * step through pressure and temperature, or X and temperature, drop the points outside the wanted
 * region and solve the rest with h2o_func, so that the values of a state belong together. The pair
 * table reads two of those values back as input for a timed call, and pair_applies tells which
 * grids suit a pair. Filling takes no lock, so a grid has to be filled before several threads use
 * it.
 */
#include "bench_states.h"

#include <cmath>

namespace bench {

namespace {

constexpr double p_c = 22120000.0; // Pa, IFC-67 reduction
constexpr double T_c = 647.3;      // K

GivenState read_state(const h2ostruct& rec, double x)
{
    return {rec.prop[H2O_P], rec.prop[H2O_T], rec.prop[H2O_H], rec.prop[H2O_V],
            rec.prop[H2O_RHO], rec.prop[H2O_S], x};
}

// X is the caller's x, not a value read from the record. state_pt stores 0.0 there, which no pair
// reads, because pair_applies keeps the X pairs to the wet grid.
GivenState solve(double given1, double given2, short type, double x)
{
    computestruct cs{};
    for (short i : {H2O_P, H2O_T, H2O_H, H2O_V, H2O_RHO, H2O_S, H2O_X}) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = 0;
    h2o_func(given1, given2, type, UNITS_SI, &rec, &cs, &status);
    return read_state(rec, x);
}

double psat(double T) { return beta_k(T / T_c) * p_c; }

} // namespace

const char* const grid_names[GRID_COUNT] = {"liquid", "steam", "near_critical", "wet"};

GivenState state_pt(double p, double T) { return solve(p, T, GIVEN_PT, 0.0); }
GivenState state_xt(double x, double T) { return solve(x, T, GIVEN_XT, x); }

const std::vector<GivenState>& grid(Grid g)
{
    static std::vector<GivenState> grids[GRID_COUNT];
    std::vector<GivenState>& out = grids[g];
    // An empty vector means not yet computed. Once filled it no longer changes, so callers may
    // keep pointers to its elements, as print_worst_cases does.
    if (!out.empty()) return out;
    h2o_init();
    switch (g) {
    case LIQUID: // 1 to 1000 bar, 10 to 340 C
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 283.15 + 330.0 * i / 59.0;
                // Even steps in the logarithm: j = 0 gives 1e5 Pa, j = 49 gives 1e8 Pa, and each
                // step multiplies p by about 1.15.
                const double p = std::exp(std::log(1e5) + (std::log(1e8) - std::log(1e5)) * j / 49.0);
                if (p > 1.05 * psat(T)) out.push_back(state_pt(p, T));
            }
        break;
    case STEAM: // 0.01 to 1000 bar up to 800 C, vapour side
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 283.15 + 790.0 * i / 59.0;
                const double p = std::exp(std::log(1e3) + (std::log(1e8) - std::log(1e3)) * j / 49.0);
                // Below T_c the limit is 95 % of the saturation pressure, above it 98 % of the
                // beta_l curve. Beyond 863.15 K every pressure counts, so the last row at 1073.15
                // K keeps all 50 points.
                const bool vapour = T >= T_c ? p < beta_l(T / T_c) * p_c * 0.98 || T > 863.15
                                             : p < 0.95 * psat(T);
                if (vapour) out.push_back(state_pt(p, T));
            }
        break;
    case NEAR_CRITICAL: // sub-regions 3 and 4
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) {
                const double T = 624.15 + 45.0 * i / 49.0;
                const double p = 170e5 + 400e5 * j / 49.0;
                const bool above_l = p > 1.02 * beta_l(T / T_c) * p_c;
                // The test of T comes first, so psat is evaluated only up to T_c.
                const bool clear_of_sat = T > T_c || std::fabs(p / psat(T) - 1.0) > 0.02;
                if (above_l && clear_of_sat) out.push_back(state_pt(p, T));
            }
        break;
    case WET:
        // X runs from 0.01 to 0.99 and T from 273.2 to 645.2 K, short of T_c, so no point needs
        // filtering.
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j)
                out.push_back(state_xt(0.01 + 0.98 * j / 49.0, 273.2 + 372.0 * i / 59.0));
        break;
    default:
        break;
    }
    return out;
}

const Pair pairs[11] = {
    {GIVEN_PT, "pT", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_PH, "ph", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.h; }},
    {GIVEN_PV, "pv", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.v; }},
    {GIVEN_PRHO, "prho", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.rho; }},
    {GIVEN_PS, "ps", [](const GivenState& s) { return s.p; }, [](const GivenState& s) { return s.s; }},
    {GIVEN_VT, "vT", [](const GivenState& s) { return s.v; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_RHOT, "rhoT", [](const GivenState& s) { return s.rho; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_ST, "sT", [](const GivenState& s) { return s.s; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_HS, "hs", [](const GivenState& s) { return s.h; }, [](const GivenState& s) { return s.s; }},
    {GIVEN_XT, "XT", [](const GivenState& s) { return s.X; }, [](const GivenState& s) { return s.T; }},
    {GIVEN_XP, "Xp", [](const GivenState& s) { return s.X; }, [](const GivenState& s) { return s.p; }},
};

bool pair_applies(const Pair& p, Grid g)
{
    if (p.type == GIVEN_XT || p.type == GIVEN_XP) return g == WET;
    if (p.type == GIVEN_PT) return g != WET; // a wet state is no (p, T) pair
    return true;
}

computestruct calculator_request()
{
    computestruct cs{};
    // The indices add up to 10 + 8 + 19 + 1 = 38, the number that h2o_bench puts into its
    // benchmark names.
    for (int i = 15; i <= 24; ++i) cs.compute[i] = 1;
    for (int i : {26, 28, 37, 39, 40, 46, 67, 68}) cs.compute[i] = 1;
    for (int i = 85; i <= 103; ++i) cs.compute[i] = 1;
    cs.compute[105] = 1;
    return cs;
}

computestruct single_request(short idx)
{
    computestruct cs{};
    cs.compute[idx] = 1;
    return cs;
}

} // namespace bench
