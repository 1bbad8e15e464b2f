// Round trips over a grid that hugs the saturation line from both sides, the
// 350 C line, the sub-region 2/3 boundary and the exact edges of the domain:
// every state solved back from each of its eight inverse pairs, in every unit
// system. An answer is either the state itself or an honest "no state".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "h2olib.h"
#include "solver_support.h"

namespace {

constexpr double K0 = 273.15;
constexpr double p_c = 22120000.0;
constexpr double T_c = 647.3;
constexpr double p_min = 1e-9 * p_c;
constexpr double p_max = 1000e5;

double psat(double T) { return beta_k(T / T_c) * p_c; }
double p_boundary(double T) { return beta_l(T / T_c) * p_c; }

constexpr double T_min = 0.01 + K0;
constexpr double T_critical = 374.15 + K0;

// A fixed sequence of numbers in [0, 1) (SplitMix64), the same on every
// machine, and relative offsets of either sign between 1e-13 and 1e-3.
struct Scatter {
    std::uint64_t state = 0x5eed;
    double unit()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    double offset() { return (unit() < 0.5 ? -1.0 : 1.0) * std::pow(10.0, -3.0 - 10.0 * unit()); }
};

struct Base {
    short type; // GIVEN_PT or GIVEN_XT
    double a, b; // SI: (p, T) or (X, T)
    short units;
};

// Single-phase states on log-spaced isobars and on isobars hugging the lines,
// plus saturated and wet states, and states scattered beside the lines. The
// unit system cycles through the four so that every kind of point meets each
// of them; the exact edges run in all four.
std::vector<Base> sweep_grid()
{
    std::vector<Base> grid;
    short cycle = 0;
    auto add = [&](short type, double a, double b) {
        grid.push_back({type, a, b, static_cast<short>(cycle++ % 4)});
    };
    auto add_all_units = [&](short type, double a, double b) {
        for (short u = 0; u < 4; ++u) grid.push_back({type, a, b, u});
    };
    const double temperatures_c[] = {0.01, 0.02, 0.5,   1.0,    2.0,    3.0,    4.0,   6.0,
                                     9.0,  12.0, 20.0,  60.0,   100.0,  160.0,  220.0, 280.0,
                                     330.0, 349.9, 350.0, 350.1, 355.0, 360.0, 365.0, 370.0,
                                     373.0, 374.0, 374.1, 374.15, 380.0, 420.0, 500.0, 589.9,
                                     590.0, 700.0, 799.9, 800.0};
    const int isobars = 14;
    const double hug[] = {1e-9, 1e-7, 1e-5, 1e-3};
    for (double tc : temperatures_c) {
        const double T = tc + K0;
        const bool edge_T = tc == 0.01 || tc == 800.0;
        for (int i = 0; i <= isobars; ++i) {
            const double p = p_min * std::pow(p_max / p_min, static_cast<double>(i) / isobars);
            if (edge_T || i == isobars)
                add_all_units(GIVEN_PT, i == isobars ? p_max : p, T);
            else
                add(GIVEN_PT, p, T);
        }
        if (T < T_c) {
            const double ps = psat(T);
            for (double d : hug) {
                if (ps * (1.0 - d) >= 611.2444) add(GIVEN_PT, ps * (1.0 - d), T);
                add(GIVEN_PT, ps * (1.0 + d), T);
            }
            for (double x : {0.0, 1e-3, 0.5, 0.999, 1.0}) {
                if (edge_T)
                    add_all_units(GIVEN_XT, x, T);
                else
                    add(GIVEN_XT, x, T);
            }
        }
        if (tc > 350.0 && tc <= 590.0 && p_boundary(T) < p_max) {
            const double pl = p_boundary(T);
            add(GIVEN_PT, pl, T);
            for (double d : hug) {
                add(GIVEN_PT, pl * (1.0 - d), T);
                const double above = pl * (1.0 + d);
                if (above <= p_max && (T >= T_c || above < psat(T))) add(GIVEN_PT, above, T);
            }
        }
    }
    // Wet steam in the band above 350 C up to the critical point, where the
    // saturated phases come from sub-regions 3 and 4.
    for (int i = 0; i <= 25; ++i) {
        const double tc = i == 0 ? 350.3 : i < 25 ? 350.0 + i : 374.1499;
        for (double x : {1e-4, 0.01, 0.25, 0.75, 0.99, 1.0 - 1e-4}) add(GIVEN_XT, x, tc + K0);
    }
    // Around the critical point, where sub-regions 3 and 4 meet the line and
    // one another: a dense block of states on either side of the critical
    // pressure and temperature, compressed water below the saturation line
    // included.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            const double p = 215e5 + 1e5 * i, T = 640.0 + 1.0 * j;
            if (T >= T_c || std::fabs(p / psat(T) - 1.0) > 1e-6) add(GIVEN_PT, p, T);
        }
    // The critical point itself, as (p, T) and as wet steam of any dryness at
    // the critical temperature, in every unit system.
    add_all_units(GIVEN_PT, p_c, T_c);
    for (double x : {0.0, 0.5, 1.0}) add_all_units(GIVEN_XT, x, T_c);
    // Between the grid's lines: states scattered (by a fixed sequence, the same
    // on every machine) within 1e-13 to 1e-3 of the saturation pressure, of the
    // 2/3 boundary pressure and of 350 C above the saturation pressure.
    Scatter scatter;
    for (int i = 0; i < 150; ++i) {
        const double T = T_min + (T_critical - T_min) * scatter.unit();
        const double p = psat(T) * (1.0 + scatter.offset());
        if (p >= psat(T_min)) add(GIVEN_PT, p, T);
    }
    for (int i = 0; i < 150; ++i) {
        const double T = 350.01 + K0 + 239.0 * scatter.unit();
        const double p = p_boundary(T) * (1.0 + scatter.offset());
        if (p <= p_max) add(GIVEN_PT, p, T);
    }
    for (int i = 0; i < 100; ++i) {
        const double p = psat(350.0 + K0) * 1.001 + (p_max - psat(350.0 + K0) * 1.001) * scatter.unit();
        add(GIVEN_PT, p, (350.0 + K0) * (1.0 + scatter.offset()));
    }
    return grid;
}

struct InversePair {
    short type;
    short first, second; // record indices of the two given values
    const char* name;
};

const InversePair inverse_pairs[] = {
    {GIVEN_PH, H2O_P, H2O_H, "ph"},     {GIVEN_PV, H2O_P, H2O_V, "pv"},
    {GIVEN_PRHO, H2O_P, H2O_RHO, "prho"}, {GIVEN_PS, H2O_P, H2O_S, "ps"},
    {GIVEN_VT, H2O_V, H2O_T, "vT"},     {GIVEN_RHOT, H2O_RHO, H2O_T, "rhoT"},
    {GIVEN_ST, H2O_S, H2O_T, "sT"},     {GIVEN_HS, H2O_H, H2O_S, "hs"},
};

// Where two states of the formulation share the given pair, either may come
// back. Liquid below 12 C: near the density maximum (p, v), (p, rho) and (s, T)
// belong to two temperatures, and the search may also find none.
bool density_maximum_pair(const InversePair& pair, const StateSI& base)
{
    const bool pair_shared = pair.type == GIVEN_PV || pair.type == GIVEN_PRHO || pair.type == GIVEN_ST;
    return pair_shared && base.T < 12.0 + K0 && base.v < 0.0011;
}

// Sub-regions 1 and 3 or 4 at 350 C, 2 and 3 on their boundary, do not meet
// exactly: a value reached on one side just beside the line is reached on the
// other side as well, a few hundredths of a kelvin away (wet steam, whose
// saturated phases change sub-regions at 350 C, up to a kelvin away).
bool beside_a_boundary(const StateSI& st)
{
    const bool wet = st.X > 0.0 && st.X < 1.0;
    const double band_350 = wet ? 1.0 : 0.1; // K; wet steam has both mismatches at once
    const bool at_350 = std::fabs(st.T - (350.0 + K0)) <= band_350 && st.p >= 0.99 * psat(349.0 + K0);
    const bool on_l_line =
        st.T >= 350.0 + K0 && st.T <= 590.0 + K0 && std::fabs(st.p / p_boundary(st.T) - 1.0) <= 2e-3;
    return at_350 || on_l_line;
}

// Below 25 C, IFC-67's wet states meet dh = T ds only to about 1e-5, so along
// an isentrope just inside the wet region the enthalpy is flat to about 1e-9:
// liquid on the saturation line shares (h, s) with wet steam of a dryness
// below 1e-4 a few hundredths of a kelvin colder.
bool flat_wet_isentrope(const InversePair& pair, const StateSI& base, const StateSI& got)
{
    return pair.type == GIVEN_HS && base.T < 25.0 + K0 && got.X > 0.0 && got.X < 1e-4 &&
           std::fabs(got.T - base.T) < 0.03 && base.p < psat(base.T) * 1.01;
}

class SolverSweep : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

TEST_F(SolverSweep, EveryStateComesBackFromEachOfItsPairs)
{
    const auto grid = sweep_grid();
    int trips = 0, density_maximum = 0, boundary = 0, flat = 0, no_state = 0, without_values = 0, other = 0;
    std::vector<std::string> failures;
    for (const Base& g : grid) {
        const short u = g.units;
        const double a = unit_conv(UNITS_SI, u, g.type == GIVEN_PT ? H2O_P : H2O_X, g.a);
        const double b = unit_conv(UNITS_SI, u, H2O_T, g.b);
        const SolvedState base = solve_state(g.type, a, b, u);
        char where[128];
        std::snprintf(where, sizeof where, "%s %.17g %.17g units %d", g.type == GIVEN_PT ? "pT" : "XT",
                      g.a, g.b, u);
        ASSERT_EQ(base.status, H2O_OK) << where;
        const StateSI want = state_si(base, u);
        for (const InversePair& pair : inverse_pairs) {
            const SolvedState got = solve_state(pair.type, base.rec.prop[pair.first],
                                                base.rec.prop[pair.second], u);
            ++trips;
            const std::string what = std::string(pair.name) + " from " + where;
            if (got.status != H2O_OK) {
                if (density_maximum_pair(pair, want)) {
                    ++density_maximum;
                } else {
                    failures.push_back("no state: " + what);
                    ++no_state;
                }
                continue;
            }
            if (!has_given(got, pair.first, si(base, pair.first, u), u) ||
                !has_given(got, pair.second, si(base, pair.second, u), u)) {
                failures.push_back("a state without the given values: " + what);
                ++without_values;
                continue;
            }
            const StateSI found = state_si(got, u);
            if (same_state(found, want)) continue;
            if (density_maximum_pair(pair, want)) {
                ++density_maximum;
            } else if (beside_a_boundary(want) || beside_a_boundary(found)) {
                ++boundary;
            } else if (flat_wet_isentrope(pair, want, found)) {
                ++flat;
            } else {
                char diff[160];
                std::snprintf(diff, sizeof diff, " -> T %+.3g K, p %+.3g, h %+.3g J/kg, v %+.3g, X %.6g",
                              found.T - want.T, found.p / want.p - 1.0, found.h - want.h,
                              found.v / want.v - 1.0, found.X);
                failures.push_back("another state: " + what + diff);
                ++other;
            }
        }
    }
    std::printf("%zu states, %d round trips; states sharing the pair: %d near the density maximum, "
                "%d beside a sub-region boundary, %d on a flat wet isentrope; failures: %d without a "
                "state, %d with a state lacking the given values, %d with another state\n",
                grid.size(), trips, density_maximum, boundary, flat, no_state, without_values, other);
    for (size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
    EXPECT_EQ(failures.size(), 0u);
}

} // namespace
