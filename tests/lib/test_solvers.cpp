// State solvers through the library entry: round trips from every pair, wet
// states reached from every pair, domain limits, failed searches, unit systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "h2olib.h"
#include "solver_support.h"

namespace {

class Solvers : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

constexpr double K0 = 273.15;

struct GridState {
    double p, T; // Pa, K
};

double psat_ifc(double T) { return beta_k(T / 647.3) * 22120000.0; }

// States spread over every single-phase sub-region and the domain's edges,
// kept clear of the saturation line and of the boundaries between sub-regions.
std::vector<GridState> single_phase_grid()
{
    std::vector<GridState> grid;
    const double liquid_T[] = {15, 40, 80, 120, 160, 200, 240, 280, 320, 340, 352, 360, 368, 373};
    const double liquid_p_factor[] = {1.2, 2.0, 5.0};
    for (double t : liquid_T) {
        const double T = t + K0;
        const double ps = psat_ifc(T);
        for (double f : liquid_p_factor)
            if (ps * f < 1e8) grid.push_back({ps * f, T});
        for (double p : {300e5, 600e5, 1000e5})
            if (p > 1.2 * ps) grid.push_back({p, T});
    }
    const double steam_T[] = {20, 60, 100, 150, 200, 250, 300, 340, 345};
    for (double t : steam_T) {
        const double T = t + K0;
        const double ps = psat_ifc(T);
        for (double f : {0.9, 0.5, 0.1, 0.01})
            if (ps * f > 200.0) grid.push_back({ps * f, T});
    }
    // Above 350 C: steam below the L line, sub-region 3 above it, supercritical.
    const double hot_T[] = {360, 380, 400, 450, 500, 550, 600, 700, 790};
    for (double t : hot_T) {
        const double T = t + K0;
        for (double p : {1e5, 10e5, 50e5, 100e5, 150e5, 250e5, 300e5, 400e5, 600e5, 900e5}) {
            const double pl = beta_l(T / 647.3) * 22120000.0;
            if (std::fabs(p / pl - 1.0) < 0.02) continue; // clear of the L line
            if (t < 374.15 && std::fabs(p / psat_ifc(T) - 1.0) < 0.02) continue;
            if (t < 374.15 && p > psat_ifc(T)) continue; // that is liquid, covered above
            grid.push_back({p, T});
        }
    }
    // Edges of the domain.
    grid.push_back({1e5, 0.02 + K0});
    grid.push_back({1000e5, 0.02 + K0});
    grid.push_back({1000e5, 799.9 + K0});
    grid.push_back({0.01e5, 799.9 + K0});
    return grid;
}

bool liquid_near_density_maximum(const SolvedState& st) { return st.T < 15.0 + K0 - 1e-9 && st.v < 0.002; }

// In compressed water at fixed h and s the pressure follows the temperature by
// dp/dT|s = cp / (T v alpha), some 1e8 Pa/K: a temperature found to 1e-10 K
// fixes the pressure only to a few hundredths of a pascal.
void expect_same_state(const SolvedState& got, const SolvedState& want, const std::string& what,
                       double pressure_floor = 0.0)
{
    ASSERT_EQ(got.status, H2O_OK) << what;
    EXPECT_EQ(got.conv, 0.0) << what;
    EXPECT_NEAR(got.T, want.T, 1e-6) << what;
    EXPECT_NEAR(got.p, want.p, std::max(1e-7 * want.p, pressure_floor)) << what;
    EXPECT_NEAR(got.h, want.h, 1e-6 * std::fabs(want.h) + 1e-3) << what;
    EXPECT_EQ(got.reg, want.reg) << what;
}

TEST_F(Solvers, RoundTripsFromEveryPairOverTheDomain)
{
    const auto grid = single_phase_grid();
    ASSERT_GT(grid.size(), 150u);
    int checked = 0;
    for (const GridState& g : grid) {
        const SolvedState base = solve_pt(g.p, g.T);
        const std::string where = "p=" + std::to_string(g.p) + " T=" + std::to_string(g.T - K0) +
                                  " reg=" + std::to_string(base.reg);
        ASSERT_EQ(base.status, H2O_OK) << where;
        ASSERT_GE(base.reg, 1.0) << where;
        ASSERT_LE(base.reg, 4.0) << where;

        expect_same_state(solve_state(GIVEN_PH, base.p, base.h), base, "ph " + where);
        expect_same_state(solve_state(GIVEN_PS, base.p, base.s), base, "ps " + where);
        expect_same_state(solve_state(GIVEN_VT, base.v, base.T), base, "vT " + where);
        expect_same_state(solve_state(GIVEN_RHOT, base.rho, base.T), base, "rhoT " + where);
        expect_same_state(solve_state(GIVEN_HS, base.h, base.s), base, "hs " + where, 0.05);
        if (!liquid_near_density_maximum(base)) {
            expect_same_state(solve_state(GIVEN_PV, base.p, base.v), base, "pv " + where);
            expect_same_state(solve_state(GIVEN_PRHO, base.p, base.rho), base, "prho " + where);
            expect_same_state(solve_state(GIVEN_ST, base.s, base.T), base, "sT " + where);
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(grid.size()));
}

// (h, s) is solved by Newton's steps inside sub-regions 1 and 2 only some way
// from the lines where two states may share it (the saturation line, 350 C,
// the 2/3 boundary), and by the search along the isentrope nearer them; the
// states on either side of where the two ways meet come back alike, with the
// given h and s.
TEST_F(Solvers, EnthalpyAndEntropyFindTheStateOnBothSidesOfWhereTheirWaysMeet)
{
    std::vector<GridState> states;
    for (double t : {20.0, 150.0, 300.0})
        for (double f : {1.0005, 1.001, 1.002}) states.push_back({psat_ifc(t + K0) * f, t + K0});
    for (double t : {150.0, 300.0})
        for (double f : {0.999999, 0.99999, 0.999}) states.push_back({psat_ifc(t + K0) * f, t + K0});
    // Steam at the line just below 350 C, whose (h, s) sub-region 4's
    // Helmholtz function also reaches at a volume of the vapour, which is no
    // state of sub-region 4.
    for (double t : {349.82, 349.9})
        for (double f : {1.0 - 1e-9, 0.999999}) states.push_back({psat_ifc(t + K0) * f, t + K0});
    for (double p : {200e5, 500e5, 1000e5})
        for (double dT : {-0.6, -0.5, -0.4}) states.push_back({p, 350.0 + K0 + dT});
    // Dense steam on the edges of the domain, 1000 bar and 800 C.
    for (double t : {600.0, 650.0, 700.0, 800.0}) states.push_back({1000e5, t + K0});
    for (double p : {300e5, 600e5}) states.push_back({p, 800.0 + K0});
    for (double t : {360.0, 370.0, 400.0, 450.0, 550.0})
        for (double f : {0.975, 0.98, 0.985, 0.995, 0.9975, 0.9985}) {
            const double p = beta_l((t + K0) / 647.3) * 22120000.0 * f;
            if (p < 1000e5) states.push_back({p, t + K0});
        }
    for (const GridState& g : states) {
        const SolvedState base = solve_pt(g.p, g.T);
        const std::string where = "p=" + std::to_string(g.p) + " T=" + std::to_string(g.T - K0);
        ASSERT_EQ(base.status, H2O_OK) << where;
        const SolvedState got = solve_state(GIVEN_HS, base.h, base.s);
        expect_same_state(got, base, "hs " + where, 0.05);
        EXPECT_NEAR(got.s, base.s, 1e-9 * base.s + 1e-9) << where;
    }
    // Wet steam a little way from either phase, where (h, s) is reached along
    // the isentrope from the pressure of wet steam with those values.
    for (double t : {10.0, 100.0, 250.0, 340.0, 347.9, 348.1, 349.0})
        for (double x : {5e-4, 1e-3, 2e-3, 0.3, 0.99, 0.998, 0.999, 0.9995}) {
            const SolvedState base = solve_state(GIVEN_XT, x, t + K0);
            const SolvedState got = solve_state(GIVEN_HS, base.h, base.s);
            const std::string where = "t=" + std::to_string(t) + " X=" + std::to_string(x);
            ASSERT_EQ(got.status, H2O_OK) << where;
            EXPECT_NEAR(got.T, base.T, 1e-6) << where;
            EXPECT_NEAR(got.X, x, 1e-7) << where;
            EXPECT_EQ(got.reg, base.reg) << where;
        }
}

// Near the critical point (h, s) is solved by Newton's steps in sub-regions
// 3 and 4 only some way from 350 C, the critical temperature, the saturation
// line and the 2/3 boundary; states on either side of those margins come
// back with the given h and s.
TEST_F(Solvers, EnthalpyAndEntropyFindNearCriticalStatesOnBothSidesOfTheMargins)
{
    std::vector<GridState> states;
    for (double p : {200e5, 300e5, 500e5})
        for (double dT : {0.4, 0.6, 3.0}) states.push_back({p, 350.0 + K0 + dT});
    for (double p : {230e5, 300e5})
        for (double dT : {-0.15, -0.05, 0.05, 0.15}) states.push_back({p, 647.3 + dT});
    for (double t : {360.0, 370.0, 400.0, 450.0, 550.0})
        for (double f : {1.0015, 1.0025, 1.005, 1.015, 1.025, 1.2})
            states.push_back({beta_l((t + K0) / 647.3) * 22120000.0 * f, t + K0});
    // Entropies near the critical one, whose Newton steps start on a
    // supercritical isobar, and beside the reach of that choice.
    for (double p : {240e5, 265e5, 290e5, 320e5})
        for (double T : {652.0, 660.0, 668.0, 676.0})
            if (p > 1.01 * beta_l(T / 647.3) * 22120000.0) states.push_back({p, T});
    for (double t : {360.0, 370.0, 373.0})
        for (double f : {1.0005, 1.0015, 1.05}) states.push_back({psat_ifc(t + K0) * f, t + K0});
    for (const GridState& g : states) {
        const SolvedState base = solve_pt(g.p, g.T);
        const std::string where = "p=" + std::to_string(g.p) + " T=" + std::to_string(g.T - K0);
        ASSERT_EQ(base.status, H2O_OK) << where;
        ASSERT_TRUE(base.reg == 3.0 || base.reg == 4.0) << where;
        const SolvedState got = solve_state(GIVEN_HS, base.h, base.s);
        expect_same_state(got, base, "hs " + where);
        EXPECT_NEAR(got.s, base.s, 1e-9 * base.s) << where;
        EXPECT_NEAR(got.v, base.v, 1e-7 * base.v) << where;
    }
}

// Wet steam above 350 C, whose phases lie in sub-regions 4 and 3, is solved
// from (h, s) by Newton's steps on the temperature and both phases' volumes
// only some way from 350 C, the critical temperature and either phase; states
// on either side of those margins, in every unit system, come back as the
// wet state with the given h and s. Beside the line, water and steam of
// sub-regions 4 and 3 come back as themselves.
TEST_F(Solvers, EnthalpyAndEntropyFindWetStatesAbove350COnBothSidesOfTheMargins)
{
    const double temperatures[] = {350.5, 351.9, 352.1, 355.0, 362.0, 368.0, 372.0, 373.5, 373.6, 373.7, 374.0, 374.14};
    const double dryness[] = {5e-4, 1e-3, 2e-3, 0.01, 0.3, 0.7, 0.99, 0.998, 0.999, 0.9995};
    for (const double t : temperatures)
        for (const double x : dryness) {
            const SolvedState base = solve_state(GIVEN_XT, x, t + K0);
            ASSERT_EQ(base.reg, 5.0);
            for (const short units : {UNITS_SI, UNITS_SI_ENG, UNITS_TECH, UNITS_BRIT}) {
                const double h = unit_conv(UNITS_SI, units, H2O_H, base.h);
                const double s = unit_conv(UNITS_SI, units, H2O_S, base.s);
                const SolvedState got = solve_state(GIVEN_HS, h, s, units);
                const std::string where = "t=" + std::to_string(t) + " X=" + std::to_string(x) + " units=" +
                                          std::to_string(units);
                ASSERT_EQ(got.status, H2O_OK) << where;
                ASSERT_EQ(got.conv, 0.0) << where;
                EXPECT_EQ(got.reg, 5.0) << where;
                const StateSI st = state_si(got, units);
                EXPECT_NEAR(st.T, base.T, 1e-6) << where;
                EXPECT_NEAR(st.p, base.p, 1e-9 * base.p) << where;
                EXPECT_NEAR(st.X, x, 1e-6) << where;
                EXPECT_TRUE(has_given(got, H2O_H, base.h, units)) << where;
                EXPECT_TRUE(has_given(got, H2O_S, base.s, units)) << where;
            }
        }
    for (const double t : {352.1, 362.0, 373.5})
        for (const double f : {1.0001, 1.001, 0.999, 0.9999}) {
            const SolvedState base = solve_pt(psat_ifc(t + K0) * f, t + K0);
            const std::string where = "t=" + std::to_string(t) + " p/psat=" + std::to_string(f);
            ASSERT_EQ(base.reg, f > 1.0 ? 4.0 : 3.0) << where;
            expect_same_state(solve_state(GIVEN_HS, base.h, base.s), base, "hs " + where);
        }
}

TEST_F(Solvers, WetStatesAgreeFromEveryPair)
{
    for (double t : {0.5, 20.0, 100.0, 200.0, 300.0, 345.0, 355.0, 365.0, 372.0}) {
        for (double x : {0.05, 0.5, 0.95}) {
            const SolvedState base = solve_state(GIVEN_XT, x, t + K0);
            const std::string where = "t=" + std::to_string(t) + " X=" + std::to_string(x);
            ASSERT_EQ(base.status, H2O_OK) << where;
            EXPECT_EQ(base.reg, t > 350.0 ? 5.0 : 6.0) << where;
            EXPECT_NEAR(base.p, psat_ifc(t + K0), 1e-9 * base.p) << where;
            EXPECT_EQ(base.X, x) << where;

            const SolvedState from[] = {
                solve_state(GIVEN_XP, x, base.p),     solve_state(GIVEN_VT, base.v, base.T),
                solve_state(GIVEN_PH, base.p, base.h), solve_state(GIVEN_PS, base.p, base.s),
                solve_state(GIVEN_ST, base.s, base.T), solve_state(GIVEN_HS, base.h, base.s),
                solve_state(GIVEN_PV, base.p, base.v), solve_state(GIVEN_RHOT, base.rho, base.T),
            };
            const char* names[] = {"Xp", "vT", "ph", "ps", "sT", "hs", "pv", "rhoT"};
            for (int k = 0; k < 8; ++k) {
                const SolvedState& st = from[k];
                ASSERT_EQ(st.status, H2O_OK) << names[k] << " " << where;
                EXPECT_EQ(st.reg, base.reg) << names[k] << " " << where;
                EXPECT_NEAR(st.T, base.T, 1e-6) << names[k] << " " << where;
                EXPECT_NEAR(st.p, base.p, 1e-7 * base.p) << names[k] << " " << where;
                EXPECT_NEAR(st.X, x, 1e-7) << names[k] << " " << where;
                EXPECT_NEAR(st.h, base.h, 1e-6 * base.h) << names[k] << " " << where;
            }
        }
    }
}

TEST_F(Solvers, PublishedSteamTableValues)
{
    // 10 bar, 200 C: superheated steam (IFC-67 steam tables).
    SolvedState st = solve_pt(10e5, 473.15);
    EXPECT_EQ(st.reg, 2.0);
    EXPECT_NEAR(st.h, 2827.5e3, 1.5e3);
    EXPECT_NEAR(st.v, 0.2059, 0.0003);
    EXPECT_NEAR(st.s, 6.6940e3, 5.0);
    // 1 bar, 20 C: compressed water.
    st = solve_pt(1e5, 293.15);
    EXPECT_EQ(st.reg, 1.0);
    EXPECT_NEAR(st.v, 0.0010017, 1e-7);
    EXPECT_NEAR(st.h, 83.95e3, 0.05e3);
    // 200 bar, 350 C in sub-region 1 and 250 bar, 400 C in sub-region 3.
    st = solve_pt(200e5, 623.15);
    EXPECT_EQ(st.reg, 1.0);
    EXPECT_NEAR(st.h, 1645.0e3, 3e3);
    st = solve_pt(250e5, 673.15);
    EXPECT_EQ(st.reg, 3.0);
    EXPECT_NEAR(st.h, 2578e3, 15e3);
    EXPECT_NEAR(st.v, 0.006004, 0.0001);
}

TEST_F(Solvers, DomainLimits)
{
    EXPECT_EQ(solve_pt(1000e5, 573.15).status, H2O_OK);
    EXPECT_EQ(solve_pt(1000e5, 1073.15).status, H2O_OK);
    EXPECT_EQ(solve_pt(1e5, 273.16).status, H2O_OK);
    EXPECT_EQ(solve_state(GIVEN_PT, 1000.0, 800.0, UNITS_SI_ENG).status, H2O_OK);
    EXPECT_EQ(solve_state(GIVEN_PT, 1.0, 0.01, UNITS_SI_ENG).status, H2O_OK);

    struct Outside {
        short type;
        double g1, g2;
    };
    const Outside outside[] = {
        {GIVEN_PT, 1000.1e5, 573.15}, {GIVEN_PT, 1e5, 273.15},    {GIVEN_PT, 1e5, 1073.2},
        {GIVEN_PT, 0.0, 573.15},      {GIVEN_XT, 1.1, 373.15},    {GIVEN_XT, -0.1, 373.15},
        {GIVEN_XT, 0.5, 648.0},       {GIVEN_XP, 0.5, 600.0},     {GIVEN_XP, 0.5, 221.3e5},
        {GIVEN_PH, 1001e5, 1e6},      {GIVEN_VT, 0.001, 1073.3},  {GIVEN_VT, 0.0011, 700.0},
        {GIVEN_ST, 6e3, 272.0},
    };
    for (const Outside& o : outside) {
        const SolvedState st = solve_state(o.type, o.g1, o.g2);
        EXPECT_EQ(st.status, H2O_ERR_REGION) << o.type << " " << o.g1 << " " << o.g2;
        EXPECT_EQ(ifc_region, -1) << o.type;
        EXPECT_EQ(st.conv, -1.0) << o.type;
        // Only the given values come back.
        EXPECT_FALSE(st.has(H2O_U)) << o.type;
        EXPECT_FALSE(st.has(H2O_REG)) << o.type;
        int flagged = 0;
        for (char c : st.cs.computed) flagged += c;
        EXPECT_EQ(flagged, 3) << o.type; // the two given values and the convergence mark
    }
    // (X, p) accepts the ends of the saturation line.
    EXPECT_EQ(solve_state(GIVEN_XP, 0.5, 611.244).status, H2O_OK);
    EXPECT_EQ(solve_state(GIVEN_XP, 0.5, 221.2e5).status, H2O_OK);
    EXPECT_EQ(solve_state(GIVEN_XP, 0.5, 611.24).status, H2O_ERR_REGION);
    EXPECT_EQ(solve_state(GIVEN_XP, 0.5, 221.2001e5).status, H2O_ERR_REGION);
    EXPECT_EQ(solve_state(GIVEN_XP, 0.5, 611.244).p, 611.244);
}

TEST_F(Solvers, FailedSearchReportsNoStateButKeepsGivenValues)
{
    // An enthalpy above that of steam at 800 C on the 1 bar isobar.
    const SolvedState st = solve_state(GIVEN_PH, 1e5, 5000e3);
    EXPECT_EQ(st.status, H2O_ERR_REGION);
    EXPECT_EQ(st.conv, -1.0);
    EXPECT_TRUE(st.has(H2O_P));
    EXPECT_TRUE(st.has(H2O_H));
    EXPECT_EQ(st.p, 1e5);
    EXPECT_EQ(st.h, 5000e3);
    EXPECT_FALSE(st.has(H2O_T));
    EXPECT_FALSE(st.has(H2O_V));
    // The region is reported, so a failed search is told from an input outside the domain.
    EXPECT_TRUE(st.has(H2O_REG));
    EXPECT_GE(st.reg, 1.0);

    // No state has an entropy of -50 J/(kg K) (the lowest, at 1000 bar and 0.01 C, is about -6.6).
    const SolvedState neg = solve_state(GIVEN_HS, 100e3, -50.0);
    EXPECT_EQ(neg.status, H2O_ERR_REGION);
    EXPECT_EQ(neg.conv, -1.0);
    EXPECT_FALSE(neg.has(H2O_T));
}

TEST_F(Solvers, ExactReciprocalsAndGivenPressure)
{
    SolvedState st = solve_state(GIVEN_RHOT, 950.0, 373.15 + 50.0);
    EXPECT_DOUBLE_EQ(st.v * 950.0, 1.0);
    st = solve_state(GIVEN_PRHO, 50e5, 20.0);
    EXPECT_DOUBLE_EQ(st.v * 20.0, 1.0);
    st = solve_state(GIVEN_XP, 0.3, 12.345e5);
    EXPECT_EQ(st.p, 12.345e5);
}

TEST_F(Solvers, NearCriticalDryness)
{
    // 374.14999 C is evaluated at 374.149982 C; 374.15 C is the critical point whatever X.
    SolvedState st = solve_state(GIVEN_XT, 0.5, 374.14999 + K0);
    EXPECT_EQ(st.status, H2O_OK);
    EXPECT_NEAR(st.T, 374.149982 + K0, 1e-9);
    EXPECT_EQ(st.reg, 5.0);
    const SolvedState crit0 = solve_state(GIVEN_XT, 0.0, 647.3);
    const SolvedState crit1 = solve_state(GIVEN_XT, 1.0, 647.3);
    EXPECT_EQ(crit0.reg, 3.0);
    EXPECT_NEAR(crit0.v, 0.00317, 1e-9);
    EXPECT_DOUBLE_EQ(crit0.h, crit1.h);
    EXPECT_NEAR(crit0.p, 22.12e6, 1.0);
}

TEST_F(Solvers, SaturatedEndsOfTheWetRange)
{
    const SolvedState liquid = solve_state(GIVEN_XT, 0.0, 373.15);
    const SolvedState vapour = solve_state(GIVEN_XT, 1.0, 373.15);
    EXPECT_NEAR(liquid.p, 101325.26, 0.01);
    EXPECT_NEAR(liquid.h, 419.1e3, 0.2e3);
    EXPECT_NEAR(vapour.h, 2676.0e3, 0.5e3);
    // A volume equal to v' or v'' is solved as single phase, at the same state.
    const SolvedState at_vapour = solve_state(GIVEN_VT, vapour.v, 373.15);
    EXPECT_EQ(at_vapour.status, H2O_OK);
    EXPECT_NEAR(at_vapour.p, vapour.p, 1e-6 * vapour.p);
}

TEST_F(Solvers, EveryUnitSystemInAndOut)
{
    const SolvedState si = solve_pt(10e5, 473.15);
    for (short u = 0; u < 4; ++u) {
        const double p = unit_conv(UNITS_SI, u, H2O_P, 10e5);
        const double T = unit_conv(UNITS_SI, u, H2O_T, 473.15);
        const SolvedState st = solve_state(GIVEN_PT, p, T, u);
        ASSERT_EQ(st.status, H2O_OK) << u;
        for (short i : {H2O_P, H2O_T, H2O_H, H2O_V, H2O_RHO, H2O_S})
            EXPECT_NEAR(unit_conv(u, UNITS_SI, i, st.rec.prop[i]), si.rec.prop[i],
                        1e-9 * std::fabs(si.rec.prop[i]))
                << "unit system " << u << " index " << i;
    }
    // British: 145.0377 psi and 392 F is 10 bar and 200 C; h in Btu/lb.
    const SolvedState brit = solve_state(GIVEN_PT, 145.0376807894691, 392.0, UNITS_BRIT);
    EXPECT_NEAR(brit.h, si.h * 0.00042992252354377393, 1e-6 * brit.h);
    // 62.4 lb/ft^3 reaches the solver as about 999.5 kg/m^3.
    const SolvedState rho = solve_state(GIVEN_RHOT, 62.4, 50.0, UNITS_BRIT);
    EXPECT_NEAR(unit_conv(UNITS_BRIT, UNITS_SI, H2O_RHO, rho.rho), 999.5, 0.1);
}

TEST_F(Solvers, EntryArgumentErrorsTouchNothing)
{
    h2ostruct rec;
    for (double& v : rec.prop) v = 7.0;
    computestruct cs{};
    cs.compute[H2O_H] = 1;
    short status = -1;
    ifc_use_computed = 1;
    h2o_func(1e5, 300.0, 26, 0, &rec, &cs, &status);
    EXPECT_EQ(status, H2O_ERR_TYPE);
    EXPECT_EQ(ifc_use_computed, 0);
    h2o_func(1e5, 300.0, -1, 0, &rec, &cs, &status);
    EXPECT_EQ(status, H2O_ERR_TYPE);
    h2o_func(1e5, 300.0, 0, 4, &rec, &cs, &status);
    EXPECT_EQ(status, H2O_ERR_UNITS);
    for (double v : rec.prop) EXPECT_EQ(v, 7.0);
    for (char c : cs.computed) EXPECT_EQ(c, 0);
}

TEST_F(Solvers, ComputedFlagsAccumulateUntilCleared)
{
    computestruct cs{};
    cs.compute[H2O_H] = 1;
    h2ostruct rec{};
    short status = -1;
    h2o_func(1e5, 300.0, GIVEN_PT, 0, &rec, &cs, &status);
    EXPECT_TRUE(cs.computed[H2O_H]);
    cs.compute[H2O_H] = 0;
    cs.compute[H2O_S] = 1;
    h2o_func(1e5, 310.0, GIVEN_PT, 0, &rec, &cs, &status);
    EXPECT_TRUE(cs.computed[H2O_H]); // still flagged from the first call
    comp_struct_init(&cs);
    h2o_func(1e5, 310.0, GIVEN_PT, 0, &rec, &cs, &status);
    EXPECT_FALSE(cs.computed[H2O_H]);
    EXPECT_TRUE(cs.computed[H2O_S]);
}

TEST_F(Solvers, ComputingTimeOnlyWhenRequested)
{
    computestruct cs{};
    cs.compute[H2O_H] = 1;
    h2ostruct rec{};
    short status = -1;
    h2o_func(10e5, 500.0, GIVEN_PH, 0, &rec, &cs, &status);
    EXPECT_FALSE(cs.computed[H2O_CPU]);
    cs.compute[H2O_CPU] = 1;
    h2o_func(10e5, 2800e3, GIVEN_PH, 0, &rec, &cs, &status);
    EXPECT_TRUE(cs.computed[H2O_CPU]);
    EXPECT_GE(rec.prop[H2O_CPU], 0.0);
    EXPECT_LT(rec.prop[H2O_CPU], 1.0);
}

TEST_F(Solvers, SaturationStatusReportsItsOwnOutcome)
{
    computestruct cs{};
    for (int i = 0; i <= 14; ++i) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = -1;
    solve_pt(2000e5, 300.0); // leaves ifc_region at -1
    h2o_func(100.0, 0.0, GIVEN_TSAT, UNITS_SI_ENG, &rec, &cs, &status);
    EXPECT_EQ(status, H2O_OK);
    EXPECT_NEAR(rec.prop[H2O_PSAT], 1.01325, 1e-5); // bar
    EXPECT_NEAR(rec.prop[H2O_HSATS], 2675.8, 0.1);  // kJ/kg
    solve_pt(1e5, 300.0); // leaves a valid region
    comp_struct_init(&cs);
    h2o_func(221.2, 0.0, GIVEN_PSAT, UNITS_SI_ENG, &rec, &cs, &status); // above the IAPS critical pressure
    EXPECT_EQ(status, H2O_ERR_REGION);
    EXPECT_FALSE(cs.computed[H2O_TSAT]);
    comp_struct_init(&cs);
    h2o_func(0.01, 0.0, GIVEN_TSAT, UNITS_SI_ENG, &rec, &cs, &status); // the triple point as typed
    EXPECT_EQ(status, H2O_OK);
    comp_struct_init(&cs);
    h2o_func(212.0, 0.0, GIVEN_TSAT, UNITS_BRIT, &rec, &cs, &status);
    EXPECT_NEAR(rec.prop[H2O_PSAT], 14.696, 0.001); // psi
}

TEST_F(Solvers, BetaFromVolumeInSubregionsOneAndTwo)
{
    const double theta = 473.15 / 647.3;
    const double beta = 10e5 / 22120000.0;
    EXPECT_NEAR(beta_2(chi_2(beta, theta), theta), beta, 1e-12);
    const double beta_liquid = 100e5 / 22120000.0;
    EXPECT_NEAR(beta_1(chi_1(beta_liquid, theta), theta), beta_liquid, 1e-10);
}

// Round trips hugging the edges of each sub-region: the saturation line, 350 C,
// the 2/3 boundary, 1000 bar; a volume the sub-region does not reach on the
// isotherm has no pressure. The search is the sub-region's own: it solves no
// state, so the region of the last state stays as it was.
TEST_F(Solvers, BetaFromVolumeRoundTripsAndRefusesVolumesOutsideItsSubregion)
{
    const double T_c = 647.3, p_c = 22120000.0;
    struct Case {
        bool liquid;
        double p, T;
    } cases[] = {
        {true, 1e5, 273.16},      {true, 999.99e5, 273.16}, {true, 1.0e5, 372.0},
        {true, 166e5, 623.15},    {true, 999.99e5, 623.15}, {true, 0.0070e5, 274.0},
        {false, 0.001e5, 273.16}, {false, 1.0e5, 373.0},    {false, 165.0e5, 623.15},
        {false, 200e5, 700.0},    {false, 999e5, 863.15},   {false, 999.99e5, 1073.15},
        {false, 1e3, 1073.15},
    };
    for (const Case& c : cases) {
        const double beta = c.p / p_c, theta = c.T / T_c;
        const double chi = c.liquid ? chi_1(beta, theta) : chi_2(beta, theta);
        ifc_use_computed = 0;
        ifc_region = 3;
        const double found = c.liquid ? beta_1(chi, theta) : beta_2(chi, theta);
        EXPECT_EQ(ifc_return, 0) << c.p << " Pa, " << c.T << " K";
        // Brent's resolution: relative, and an absolute part that low pressures feel.
        EXPECT_NEAR(found, beta, 1e-9 * beta + 3e-13) << c.p << " Pa, " << c.T << " K";
        EXPECT_EQ(ifc_region, 3);
    }
    const double theta_200 = 473.15 / T_c;
    const double liquid_volume = chi_1(100e5 / p_c, theta_200);
    beta_2(liquid_volume, theta_200);
    EXPECT_EQ(ifc_return, -1); // a liquid volume is no steam state
    beta_1(chi_2(10e5 / p_c, theta_200), theta_200);
    EXPECT_EQ(ifc_return, -1); // nor a steam volume a liquid one
    beta_1(liquid_volume, 700.0 / T_c);
    EXPECT_EQ(ifc_return, -1); // no sub-region 1 above 350 C
    EXPECT_TRUE(std::isnan(beta_2(liquid_volume, 1100.0 / T_c)));
    EXPECT_EQ(ifc_return, -1);
}

} // namespace
