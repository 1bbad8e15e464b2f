// Answers that once came back wrong while reported as success, or not at all
// although the state lies inside the domain: one row per case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "h2olib.h"
#include "solver_support.h"

namespace {

// Solves a state forward from pressure or dryness and temperature, feeds values of the resulting
// record back through an inverse pair, and compares the two answers. The table-driven test does
// this in the unit system of each row, while the other tests probe the critical point, the gap at
// the 2/3 boundary, saturated volumes, NaN input and the exact return of a given pressure. The
// first solution is the reference, so a test stops if it fails, and the solved-back state is
// judged against it rather than against tabulated numbers. Region and status globals of the
// library are shared by the solves, so they have to be read right after the call they describe.
constexpr double K0 = 273.15;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Gives the tests an initialised library; googletest builds a fresh fixture and runs SetUp before
// each TEST_F, so no test relies on another having initialised it.
class SolverRegressions : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

// The library function works on reduced quantities, so the pressure in Pa is divided by the
// critical pressure and the result multiplied by the critical temperature in K. For 100 bar the
// argument is 1e7 / 22120000, about 0.452.
double tsat(double p) { return theta_k(p / 22120000.0) * 647.3; }
double t_boundary(double p) { return theta_l(p / 22120000.0) * 647.3; }

// The temperature of a case: as given, or that many kelvin from the
// saturation temperature or from the 2/3 boundary at the case's pressure.
enum class From { given, saturation, boundary };

// One row of the table. It is an aggregate, so the order of the fields is the order of the
// initialisers in each row, and a new field belongs at the end with a default if existing rows are
// to stay valid.
struct Regression {
    const char* name;
    short state_type; // GIVEN_PT or GIVEN_XT: how the state is set, in SI
    // For GIVEN_PT a is a pressure in Pa, for GIVEN_XT a dryness. b is a temperature in K, or a
    // signed offset in K when from is not given.
    double a, b;
    short units;      // of the round trip
    short pair;       // the pair solved back
    // Rows that leave this out use b as the temperature itself.
    From from = From::given;

    // Turns a row into an absolute temperature in K. The two offset modes read a as a pressure, so
    // they are valid only for GIVEN_PT rows.
    double temperature() const
    {
        // The row at 100 bar with b = -1e-4 and From::saturation gives tsat(100e5) - 0.0001 K,
        // which is water; with b = 0 and From::boundary the state lies on the 2/3 boundary itself.
        return from == From::saturation ? tsat(a) + b : from == From::boundary ? t_boundary(a) + b : b;
    }
};

// Each case: a state of the domain, solved back from one of its pairs in one
// unit system, must come back as itself (which has the given values).
const Regression regressions[] = {
    {"(h,s) of compressed water at 100 bar, 2 C", GIVEN_PT, 100e5, 2.0 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) of compressed water at 200 bar, 1 C", GIVEN_PT, 200e5, 1.0 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(v,T) of saturated steam at 360 C", GIVEN_XT, 1.0, 360.0 + K0, UNITS_SI, GIVEN_VT},
    {"(v,T) of saturated water at 370 C", GIVEN_XT, 0.0, 370.0 + K0, UNITS_SI, GIVEN_VT},
    {"(rho,T) of saturated steam at 360 C", GIVEN_XT, 1.0, 360.0 + K0, UNITS_SI, GIVEN_RHOT},
    {"(rho,T) of saturated water at 365 C", GIVEN_XT, 0.0, 365.0 + K0, UNITS_TECH, GIVEN_RHOT},
    {"(h,s) on the 2/3 boundary at 338.55 bar", GIVEN_PT, 338.55e5, 0.0, UNITS_SI_ENG, GIVEN_HS,
     From::boundary},
    {"(p,h) at 800 C", GIVEN_PT, 50e5, 800.0 + K0, UNITS_SI_ENG, GIVEN_PH},
    {"(p,s) at 800 C", GIVEN_PT, 1e5, 800.0 + K0, UNITS_BRIT, GIVEN_PS},
    {"(h,s) at 800 C", GIVEN_PT, 10e5, 800.0 + K0, UNITS_TECH, GIVEN_HS},
    {"(h,s) at 800 C and 1000 bar", GIVEN_PT, 1000e5, 800.0 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(rho,T) at 1000 bar, 350 C", GIVEN_PT, 1000e5, 350.0 + K0, UNITS_SI_ENG, GIVEN_RHOT},
    {"(rho,T) at 1000 bar, 350 C in SI", GIVEN_PT, 1000e5, 350.0 + K0, UNITS_SI, GIVEN_RHOT},
    {"(p,h) at 0.01 C", GIVEN_PT, 1e5, 0.01 + K0, UNITS_SI_ENG, GIVEN_PH},
    {"(p,s) at 0.01 C", GIVEN_PT, 100e5, 0.01 + K0, UNITS_BRIT, GIVEN_PS},
    {"(s,T) of steam 0.1 mK above saturation at 168.856 bar", GIVEN_PT, 168.856e5, 1e-4, UNITS_SI_ENG,
     GIVEN_ST, From::saturation},
    {"(s,T) of water 0.1 mK below saturation at 100 bar", GIVEN_PT, 100e5, -1e-4, UNITS_SI_ENG,
     GIVEN_ST, From::saturation},
    {"(h,s) of steam 0.1 mK above saturation at 168.856 bar", GIVEN_PT, 168.856e5, 1e-4, UNITS_SI_ENG,
     GIVEN_HS, From::saturation},
    {"(h,s) of wet steam, X = 0.001 at 374 C", GIVEN_XT, 0.001, 374.0 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) of wet steam at 0.01 C", GIVEN_XT, 0.5, 0.01 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) between 999.9995 and 1000 bar", GIVEN_PT, 999.9998e5, 300.0 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) of compressed water with a negative entropy", GIVEN_PT, 1000e5, 0.01 + K0, UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) of compressed water with an entropy just below 0", GIVEN_PT, 500e5, 0.01 + K0, UNITS_SI, GIVEN_HS},
    {"(h,s) of water at 998 bar a nanokelvin below 350 C", GIVEN_PT, 99835822.830360383, 623.14999999911538,
     UNITS_SI, GIVEN_HS},
    {"(h,s) of sub-region 3 just above the 2/3 boundary at 667 bar", GIVEN_PT, 66717176.779379003,
     800.14262864222155, UNITS_BRIT, GIVEN_HS},
    {"(v,T) of steam on the 2/3 boundary at 348 bar", GIVEN_PT, 34814588.100774705, 715.72629581478202,
     UNITS_BRIT, GIVEN_VT},
    {"(rho,T) of steam on the 2/3 boundary at 380 bar", GIVEN_PT, 38018689.571238086, 726.31342186241397,
     UNITS_BRIT, GIVEN_RHOT},
    {"(h,s) of steam on the 2/3 boundary at 668 bar", GIVEN_PT, 66858373.552673072, 800.44673350809717,
     UNITS_SI_ENG, GIVEN_HS},
    {"(h,s) of steam on the 2/3 boundary at 583 bar", GIVEN_PT, 58292243.335418209, 781.19634509428693, UNITS_SI,
     GIVEN_HS},
    {"(v,T) of water 10 uK below the critical temperature at 225 bar", GIVEN_PT, 225e5, 374.14999 + K0,
     UNITS_SI_ENG, GIVEN_VT},
    {"(rho,T) of steam 10 nK below the critical temperature at 219 bar", GIVEN_PT, 219e5, 374.14999999 + K0,
     UNITS_BRIT, GIVEN_RHOT},
    {"(h,s) 10 nK above the critical temperature at the critical pressure", GIVEN_PT, 221.2e5,
     374.15000001 + K0, UNITS_SI, GIVEN_HS},
    {"(p,s) of sub-region 4 10 uK below the critical temperature at the critical pressure", GIVEN_PT, 221.2e5,
     374.14999 + K0, UNITS_SI, GIVEN_PS},
    {"(h,s) of sub-region 4 10 uK below the critical temperature at the critical pressure", GIVEN_PT, 221.2e5,
     374.14999 + K0, UNITS_SI, GIVEN_HS},
    {"(s,T) of compressed water at 1000 bar, 310.086 C", GIVEN_PT, 1000e5, 310.086 + K0, UNITS_BRIT, GIVEN_ST},
    {"(h,s) of water at 999.5 bar, 0.34 nK above 350 C", GIVEN_PT, 999.5e5, 350.00000000034 + K0, UNITS_SI,
     GIVEN_HS},
    {"(h,s) of water at 999.5 bar, 0.24 nK above 350 C in British units", GIVEN_PT, 999.5e5,
     350.00000000024 + K0, UNITS_BRIT, GIVEN_HS},
    // Sub-region 4 just above 350 C shares these values a few hundredths of
    // a kelvin away; the state is the water at 350 C itself.
    {"(p,h) of water at 350 C, 167.75 bar", GIVEN_PT, 167.75e5, 350.0 + K0, UNITS_SI, GIVEN_PH},
    {"(p,h) of water at 350 C, 223 bar", GIVEN_PT, 223e5, 350.0 + K0, UNITS_SI, GIVEN_PH},
    {"(p,h) of water at 350 C, 580 bar in British units", GIVEN_PT, 580e5, 350.0 + K0, UNITS_BRIT, GIVEN_PH},
    {"(p,h) of water at 350 C, 1000 bar in SI engineering units", GIVEN_PT, 1000e5, 350.0 + K0, UNITS_SI_ENG,
     GIVEN_PH},
};

TEST_F(SolverRegressions, EachCaseComesBackAsItsOwnState)
{
    for (const Regression& r : regressions) {
        // The first value is a pressure or a dryness depending on the row, and the index passed
        // here selects the matching conversion.
        const double a = unit_conv(UNITS_SI, r.units, r.state_type == GIVEN_PT ? H2O_P : H2O_X, r.a);
        const double b = unit_conv(UNITS_SI, r.units, H2O_T, r.temperature());
        const SolvedState base = solve_state(r.state_type, a, b, r.units);
        // Without a reference state there is nothing to compare, so this ends the whole test,
        // whereas a failed inverse solve below only skips to the next row.
        ASSERT_EQ(base.status, H2O_OK) << r.name;
        const auto& pair = given_pair(r.pair);
        // The values go back exactly as the record holds them, in the units of the row, so no
        // extra conversion adds rounding between the two solves.
        const SolvedState got = solve_state(r.pair, base.rec.prop[pair.first], base.rec.prop[pair.second], r.units);
        if (got.status != H2O_OK) {
            ADD_FAILURE() << r.name << ": no state";
            continue;
        }
        // Checked apart from the state comparison, so that a failure shows whether the answer
        // misses the given values or has them but is a different state.
        EXPECT_TRUE(has_given(got, pair.first, si(base, pair.first, r.units), r.units)) << r.name;
        EXPECT_TRUE(has_given(got, pair.second, si(base, pair.second, r.units), r.units)) << r.name;
        const StateSI found = state_si(got, r.units), want = state_si(base, r.units);
        EXPECT_TRUE(same_state(found, want))
            << r.name << ": T " << found.T - want.T << " K, p " << found.p - want.p << " Pa, X " << found.X;
    }
}

TEST_F(SolverRegressions, NearCriticalStatesOnAnIsobarHaveTheVolumeOfTheirPressureAndTemperature)
{
    // Sub-regions 3 and 4 on either side of the critical pressure, steam
    // between the line and the 2/3 boundary below it: the state found from
    // (p,h), (p,s) or (p,v) has the volume that (p,T) gives at its own
    // temperature, to the resolution of that volume's search.
    constexpr double volume_resolution = 4e-12; // relative
    const double states[][2] = {{215e5, 640.0}, {220e5, 646.0}, {230e5, 645.0}, {230e5, 651.0},
                                {250e5, 655.0}, {250e5, 673.15}, {300e5, 660.0}, {300e5, 680.0},
                                {400e5, 640.0}, {400e5, 700.0}, {600e5, 700.0}, {1000e5, 760.0}};
    for (const auto& st : states) {
        const SolvedState base = solve_pt(st[0], st[1]);
        ASSERT_EQ(base.status, H2O_OK);
        ASSERT_TRUE(base.reg == 3 || base.reg == 4) << st[0] << " Pa " << st[1] << " K";
        for (short type : {GIVEN_PH, GIVEN_PS, GIVEN_PV}) {
            const auto& pair = given_pair(type);
            const SolvedState got = solve_state(type, base.rec.prop[pair.first], base.rec.prop[pair.second]);
            ASSERT_EQ(got.status, H2O_OK) << st[0] << " Pa " << st[1] << " K, pair " << type;
            const SolvedState at_t = solve_pt(got.p, got.T);
            EXPECT_NEAR(got.v / at_t.v, 1.0, volume_resolution) << st[0] << " Pa " << st[1] << " K, pair " << type;
            EXPECT_NEAR(got.T, st[1], 1e-6) << st[0] << " Pa " << st[1] << " K, pair " << type;
        }
    }
}

TEST_F(SolverRegressions, NearCriticalVolumeOfPressureAndTemperatureHasThatPressure)
{
    // (p,T) in sub-regions 3 and 4 takes the volume at which the sub-region's
    // Helmholtz function has the given pressure; (v,T) gives that pressure
    // back from the volume directly. Dense around the critical point on both
    // sides of p_c and T_c, and across the bench cluster at 250 bar.
    constexpr double pressure_resolution = 2e-12; // relative
    int in_band = 0;
    for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 40; ++j) {
            const double p = (i < 10 ? 215e5 + 1.5e5 * i : 230e5 + 17e5 * (i - 10));
            const double T = 640.0 + 1.5 * j;
            const SolvedState base = solve_pt(p, T);
            ASSERT_EQ(base.status, H2O_OK) << p << " Pa " << T << " K";
            if (base.reg != 3 && base.reg != 4) continue;
            ++in_band;
            const SolvedState back = solve_state(GIVEN_VT, base.v, T);
            ASSERT_EQ(back.status, H2O_OK) << p << " Pa " << T << " K";
            EXPECT_NEAR(back.p / p, 1.0, pressure_resolution) << p << " Pa " << T << " K, region " << base.reg;
        }
    }
    EXPECT_GT(in_band, 400);
}

// The given value as the found state has it, within the tolerance of a search
// or, beside the critical point, where a change of 1e-13 in the temperature or
// pressure (the resolution of the searches, a thousand machine epsilons) moves
// h, s and v by up to some 1e-8, within what the states that far away give.
bool has_value_at_resolution(const SolvedState& st, short idx, double given_si, short units)
{
    constexpr double resolution = 5e-13;
    if (has_given(st, idx, given_si, units)) return true;
    const double p = si(st, H2O_P, units), T = si(st, H2O_T, units), own = si(st, idx, units);
    double reach = 0.0;
    for (const auto& [pn, Tn] : {std::pair{p * (1.0 - resolution), T}, std::pair{p * (1.0 + resolution), T},
                                 std::pair{p, T * (1.0 - resolution)}, std::pair{p, T * (1.0 + resolution)}}) {
        const SolvedState beside = solve_pt(pn, Tn);
        if (beside.status == H2O_OK) reach = std::fmax(reach, std::fabs(beside.rec.prop[idx] - own));
    }
    return std::fabs(own - given_si) <= reach;
}

TEST_F(SolverRegressions, CriticalPointComesBackFromEachOfItsPairs)
{
    // IFC-67 gives the critical point (221.2 bar, 647.3 K) the critical volume
    // 0.00317 m3/kg, with h = 2107.37 kJ/kg and s = 4.44286 kJ/(kg K); every
    // state beside it takes its volume from the flat critical isotherm, some
    // 1.6e-3 larger. Its own values therefore belong to it alone, and every
    // pair must find it in every unit system, also when a value carries the
    // rounding of a conversion. A value off by more than that belongs to no
    // state nearby: the answer is another state with that value or none, never
    // the critical point.
    const short pairs[] = {GIVEN_PH, GIVEN_PV, GIVEN_PRHO, GIVEN_PS, GIVEN_VT, GIVEN_RHOT, GIVEN_ST, GIVEN_HS};
    for (short u = UNITS_SI; u <= UNITS_BRIT; ++u) {
        const SolvedState base =
            solve_state(GIVEN_PT, unit_conv(UNITS_SI, u, H2O_P, 221.2e5), unit_conv(UNITS_SI, u, H2O_T, 647.3), u);
        ASSERT_EQ(base.status, H2O_OK) << u;
        ASSERT_EQ(base.reg, 3.0) << u;
        const StateSI critical = state_si(base, u);
        EXPECT_NEAR(critical.v, 0.00317, 1e-15) << u;
        EXPECT_NEAR(critical.h, 2107.37e3, 0.01e3) << u;
        EXPECT_NEAR(critical.s, 4442.86, 0.01) << u;
        auto is_critical = [&](const SolvedState& st) {
            const StateSI got = state_si(st, u);
            // v as a given density's reciprocal carries that density's nudge.
            return st.status == H2O_OK && st.reg == 3.0 && near_value(got.p, 221.2e5, 1e-12, 0.0) &&
                   near_value(got.T, 647.3, 1e-12, 0.0) && near_value(got.v, critical.v, 1e-11, 0.0) &&
                   near_value(got.h, critical.h, 1e-12, 0.0) && near_value(got.s, critical.s, 1e-12, 0.0);
        };
        for (short type : pairs) {
            const auto& pair = given_pair(type);
            const double first = base.rec.prop[pair.first], second = base.rec.prop[pair.second];
            // The pressure or temperature of the pair, where it has one, stays
            // exact; the other value is nudged.
            const bool first_fixed = pair.first == H2O_P || pair.first == H2O_T;
            for (double nudge : {0.0, 1e-12, -1e-12}) {
                const SolvedState got = first_fixed ? solve_state(type, first, second * (1.0 + nudge), u)
                                                    : solve_state(type, first * (1.0 + nudge), second, u);
                EXPECT_TRUE(is_critical(got)) << "units " << u << ", pair " << type << ", nudged by " << nudge
                                              << ": status " << got.status << ", T " << si(got, H2O_T, u);
            }
            for (double nudge : {1e-9, -1e-9}) {
                const double g1 = first_fixed ? first : first * (1.0 + nudge);
                const double g2 = first_fixed ? second * (1.0 + nudge) : second;
                const SolvedState got = solve_state(type, g1, g2, u);
                EXPECT_FALSE(is_critical(got)) << "units " << u << ", pair " << type << ", nudged by " << nudge;
                if (got.status != H2O_OK) continue;
                EXPECT_TRUE(has_value_at_resolution(got, pair.first, unit_conv(u, UNITS_SI, pair.first, g1), u))
                    << "units " << u << ", pair " << type << ", nudged by " << nudge;
                EXPECT_TRUE(has_value_at_resolution(got, pair.second, unit_conv(u, UNITS_SI, pair.second, g2), u))
                    << "units " << u << ", pair " << type << ", nudged by " << nudge;
            }
        }
        // Wet steam of any dryness at the critical temperature or pressure is
        // the critical point.
        for (double x : {0.0, 0.5, 1.0}) {
            EXPECT_TRUE(is_critical(solve_state(GIVEN_XT, x, base.rec.prop[H2O_T], u))) << "units " << u << ", X " << x;
            EXPECT_TRUE(is_critical(solve_state(GIVEN_XP, x, base.rec.prop[H2O_P], u))) << "units " << u << ", X " << x;
        }
    }
}

TEST_F(SolverRegressions, StatesBesideTheCriticalPointComeBackFromEachOfTheirPairs)
{
    // Beside the critical point h, s and v bend sharply along an isobar (they
    // grow like a fractional power of T - T_c), and between 374.149982 C and
    // T_c sub-region 4 takes one temperature for all, a flat stretch that ends
    // in the jump to the critical point. Every state there is found from each
    // of its pairs, with its values to within what a unit in the last place
    // of its temperature or pressure changes, and it is the state itself: the
    // same volume, and the same temperature up to that flat stretch. (Across
    // the stretch, sub-region 4 at its one temperature and sub-region 3 at T_c
    // share h, s and v to 1e-9 at pressures some 2e-7 apart.)
    constexpr double p_c = 221.2e5, T_c = 647.3, flat_stretch = 1.8e-5; // K
    const short pairs[] = {GIVEN_PH, GIVEN_PV, GIVEN_PRHO, GIVEN_PS, GIVEN_VT, GIVEN_RHOT, GIVEN_ST, GIVEN_HS};
    for (double dp : {0.0, 1e-6, -1e-6, 1e-4, -1e-4}) {
        for (double dT : {1e-8, 1e-7, -1e-7, 1e-6, -1e-6, 1e-3, -1e-3}) {
            const double p = p_c * (1.0 + dp), T = T_c + dT;
            for (short u = UNITS_SI; u <= UNITS_BRIT; ++u) {
                const SolvedState base =
                    solve_state(GIVEN_PT, unit_conv(UNITS_SI, u, H2O_P, p), unit_conv(UNITS_SI, u, H2O_T, T), u);
                ASSERT_EQ(base.status, H2O_OK);
                const StateSI want = state_si(base, u);
                for (short type : pairs) {
                    const auto& pair = given_pair(type);
                    const SolvedState got =
                        solve_state(type, base.rec.prop[pair.first], base.rec.prop[pair.second], u);
                    const std::string what = std::to_string(p) + " Pa, T_c " + (dT > 0 ? "+ " : "- ") +
                                             std::to_string(std::fabs(dT)) + " K, units " + std::to_string(u) +
                                             ", pair " + std::to_string(type);
                    if (got.status != H2O_OK) {
                        ADD_FAILURE() << "no state: " << what;
                        continue;
                    }
                    EXPECT_TRUE(has_value_at_resolution(got, pair.first, si(base, pair.first, u), u)) << what;
                    EXPECT_TRUE(has_value_at_resolution(got, pair.second, si(base, pair.second, u), u)) << what;
                    const StateSI found = state_si(got, u);
                    EXPECT_TRUE(near_value(found.v, want.v, 1e-7, 0.0)) << what << ": v " << found.v / want.v - 1.0;
                    EXPECT_TRUE(near_value(found.p, want.p, 1e-6, 0.0)) << what << ": p " << found.p - want.p;
                    EXPECT_TRUE(near_value(found.T, want.T, 0.0, flat_stretch)) << what << ": T " << found.T - want.T;
                }
            }
        }
    }
}

TEST_F(SolverRegressions, VolumeAndTemperatureFindTheStatesOfTheFlatCriticalIsotherm)
{
    // Just above T_c the critical isotherm is flat: the pressure changes by
    // about 1e-6 of itself over 1e-5 of the volume, so that a pressure a unit
    // in its last place away gives a volume some 1e-10 away, and the pressure
    // computed from a state's volume is its own only to a few such units.
    // (v,T) and (rho,T) still find the state itself: its volume to 2e-11, its
    // pressure to a few units in the last place, h and s to 1e-11. (In SI the given
    // temperature is the state's own; converted from another unit system it
    // may lie a unit in its last place beside it, where no state has the
    // volume.)
    constexpr double p_c = 221.2e5, T_c = 647.3;
    for (double dp : {0.0, 1e-7, -1e-7, 1e-6, -1e-6, 1e-5, -1e-5}) {
        for (double dT : {1e-8, 2e-8, 5e-8, 1e-7, 2e-7, 5e-7, 1e-6}) {
            const SolvedState base = solve_pt(p_c * (1.0 + dp), T_c + dT);
            ASSERT_EQ(base.status, H2O_OK);
            ASSERT_EQ(base.reg, 3.0);
            for (short type : {GIVEN_VT, GIVEN_RHOT}) {
                const auto& pair = given_pair(type);
                const SolvedState got = solve_state(type, base.rec.prop[pair.first], base.rec.prop[pair.second]);
                const std::string what = "p_c (1 + " + std::to_string(dp) + "), T_c + " + std::to_string(dT * 1e9) +
                                         " nK, pair " + std::to_string(type);
                ASSERT_EQ(got.status, H2O_OK) << what;
                EXPECT_EQ(got.T, base.T) << what;
                EXPECT_TRUE(near_value(got.v, base.v, 2.1e-11, 0.0)) << what << ": v " << got.v / base.v - 1.0;
                EXPECT_TRUE(near_value(got.p, base.p, 1e-14, 0.0)) << what << ": p " << got.p / base.p - 1.0;
                EXPECT_TRUE(near_value(got.h, base.h, 1e-11, 0.0)) << what << ": h " << got.h / base.h - 1.0;
                EXPECT_TRUE(near_value(got.s, base.s, 1e-11, 0.0)) << what << ": s " << got.s / base.s - 1.0;
            }
        }
    }
}

// The state found from (h, s) has both to within what a few units in the last
// place of its temperature change, or to their rounding.
void expect_enthalpy_and_entropy_at_resolution(const SolvedState& got, double h, double s, short u,
                                               const std::string& what)
{
    constexpr double units_of_T = 4.0 * std::numeric_limits<double>::epsilon();
    ASSERT_EQ(got.status, H2O_OK) << what;
    const double p = si(got, H2O_P, u), T = si(got, H2O_T, u);
    for (const auto& [idx, given] :
         {std::pair{H2O_H, unit_conv(u, UNITS_SI, H2O_H, h)}, std::pair{H2O_S, unit_conv(u, UNITS_SI, H2O_S, s)}}) {
        const double own = si(got, idx, u);
        double reach = 3e-12 * std::fabs(own);
        for (double t : {T * (1.0 - units_of_T), T * (1.0 + units_of_T)}) {
            const SolvedState beside = solve_pt(p, t);
            if (beside.status == H2O_OK) reach = std::fmax(reach, std::fabs(beside.rec.prop[idx] - own));
        }
        EXPECT_LE(std::fabs(own - given), reach) << what << ", property " << idx << ": off " << (own - given) / given;
    }
}

TEST_F(SolverRegressions, EnthalpyAndEntropyBesideTheCriticalPointAreMetToTheirResolution)
{
    // Just above T_c h and s grow so steeply along an isobar that a thousand
    // units in the last place of T (the resolution of a temperature search)
    // move them by 1e-8, far more than their rounding: the state found from
    // (h, s) has both to within what a few such units change (some 2e-11 a
    // mK above T_c), and every state there is found from its own (h, s). On
    // the critical isentrope just above h_c the state lies some mK above T_c.
    constexpr double p_c = 221.2e5, T_c = 647.3;
    for (short u = UNITS_SI; u <= UNITS_BRIT; ++u) {
        const SolvedState critical =
            solve_state(GIVEN_PT, unit_conv(UNITS_SI, u, H2O_P, p_c), unit_conv(UNITS_SI, u, H2O_T, T_c), u);
        ASSERT_EQ(critical.status, H2O_OK);
        for (double dh : {1e-6, 3e-6, 1e-7, -1e-6}) {
            const double h = critical.rec.prop[H2O_H] * (1.0 + dh), s = critical.rec.prop[H2O_S];
            expect_enthalpy_and_entropy_at_resolution(solve_state(GIVEN_HS, h, s, u), h, s, u,
                                                      "units " + std::to_string(u) + ", h_c (1 + " +
                                                          std::to_string(dh * 1e6) + "e-6)");
        }
        for (int i = 0; i <= 40; ++i) {
            const double dT = 2e-9 * std::pow(10.0, i / 10.0); // K, 2e-9 to 2e-5
            for (double dp : {0.0, 1e-8, 2e-8}) {
                const SolvedState base = solve_state(GIVEN_PT, unit_conv(UNITS_SI, u, H2O_P, p_c * (1.0 + dp)),
                                                     unit_conv(UNITS_SI, u, H2O_T, T_c + dT), u);
                ASSERT_EQ(base.status, H2O_OK);
                const double h = base.rec.prop[H2O_H], s = base.rec.prop[H2O_S];
                expect_enthalpy_and_entropy_at_resolution(solve_state(GIVEN_HS, h, s, u), h, s, u,
                                                          "units " + std::to_string(u) + ", p_c (1 + " +
                                                              std::to_string(dp * 1e8) + "e-8), T_c + " +
                                                              std::to_string(dT * 1e9) + " nK");
            }
        }
    }
}

TEST_F(SolverRegressions, ValuesInsideTheMismatchOnThe23BoundaryHaveNoState)
{
    // On these isobars sub-region 3 ends below the 2/3 boundary with a smaller
    // h, v and s than sub-region 2 begins with on it: a value between the two
    // belongs to no state, and the answer is no solution, not a state beside it.
    for (double p : {200e5, 338.55e5}) {
        const double T_boundary = t_boundary(p);
        const SolvedState steam = solve_pt(p, T_boundary);
        // One microkelvin below the boundary is enough to change sub-region; the two region checks
        // that follow confirm that the samples lie on opposite sides.
        const SolvedState near_critical = solve_pt(p, T_boundary - 1e-6);
        ASSERT_EQ(steam.reg, 2.0) << p;
        ASSERT_EQ(near_critical.reg, 3.0) << p;
        // Density is not in this list: it falls as volume rises, so the ordering asserted below
        // would be reversed for it.
        for (short type : {GIVEN_PH, GIVEN_PV, GIVEN_PS}) {
            const short z = given_pair(type).second;
            // The midpoint is as far as possible from both ends of the gap, which keeps it from
            // being matched to either side by a tolerance.
            const double inside = 0.5 * (steam.rec.prop[z] + near_critical.rec.prop[z]);
            // The gap must be open and have this sign, otherwise the midpoint would not be a value
            // without a state.
            ASSERT_GT(steam.rec.prop[z], near_critical.rec.prop[z]) << p << " " << type;
            const SolvedState st = solve_state(type, p, inside);
            EXPECT_EQ(st.status, H2O_ERR_REGION) << p << " Pa, pair " << type;
            EXPECT_EQ(st.conv, -1.0) << p << " Pa, pair " << type;
            // ifc_region is set by the latest solve, so it has to be read before another one runs.
            // An input outside the domain leaves -1 there.
            EXPECT_NE(ifc_region, -1) << "a failed search, not outside the domain";
        }
    }
}

TEST_F(SolverRegressions, ExactSaturatedVolumesAboveThreeFiftyAreThatPhase)
{
    // v' and v'' are given exactly; the answer is the saturated phase of that volume.
    for (double t : {351.0, 355.0, 360.0, 365.0, 370.0, 372.0, 374.0}) {
        // Dryness 0 is the saturated liquid and 1 the saturated vapour.
        for (double x : {0.0, 1.0}) {
            const SolvedState sat = solve_state(GIVEN_XT, x, t + K0);
            for (short type : {GIVEN_VT, GIVEN_RHOT}) {
                // The same phase is entered once by volume and once by density, so both entries
                // have to lead to one state.
                const SolvedState st = solve_state(type, type == GIVEN_VT ? sat.v : sat.rho, t + K0);
                ASSERT_EQ(st.status, H2O_OK) << t << " " << x;
                EXPECT_NEAR(st.h, sat.h, 1e-9 * sat.h) << t << " C, X " << x << ", pair " << type;
                // Much tighter than the enthalpy tolerance, since the volume is given rather than
                // searched for; the small allowance covers the reciprocal taken when density is
                // the input.
                EXPECT_NEAR(st.v, sat.v, 1e-12 * sat.v) << t << " C, X " << x << ", pair " << type;
                EXPECT_NEAR(st.v * sat.rho, 1.0, 1e-12) << t << " C, X " << x << ", pair " << type;
            }
        }
    }
}

// Comparisons with NaN are false, so a range check written as "below the minimum or above the
// maximum" lets it through. This test requires a refusal for it in either position.
TEST_F(SolverRegressions, NotANumberIsRefusedByEveryEntry)
{
    // Both arrays are indexed by the type number, so their order must follow the GIVEN_ constants
    // from GIVEN_PT to GIVEN_XP. Entry 8, for example, pairs 2.8e6 with 6000.
    const double finite_first[GIVEN_XP + 1] = {1e5, 1e5, 1e5, 1e5, 1e5, 0.1, 10.0, 6000.0, 2.8e6, 0.5, 0.5};
    const double finite_second[GIVEN_XP + 1] = {400.0, 2.8e6, 0.1, 10.0, 6000.0, 400.0, 400.0, 400.0, 6000.0, 400.0, 1e5};
    for (short type = GIVEN_PT; type <= GIVEN_SVAPSAT; ++type) {
        for (int which = 0; which < 2; ++which) {
            // Types above GIVEN_XP take a single value, so a NaN in the second position would test
            // nothing.
            if (type > GIVEN_XP && which == 1) continue; // one given value
            const bool two = type <= GIVEN_XP;
            // The other argument stays finite, so that the NaN is the reason for the refusal.
            const double g1 = which == 0 ? nan : (two ? finite_first[type] : 0.0);
            const double g2 = which == 1 ? nan : (two ? finite_second[type] : 0.0);
            const std::string what = "type " + std::to_string(type) + " NaN in " + std::to_string(which + 1);
            const SolvedState st = solve_state(type, g1, g2);
            EXPECT_EQ(st.status, H2O_ERR_REGION) << what;
            // A failed search does report its region, so the missing flag shows that NaN is
            // treated as input outside the domain.
            EXPECT_FALSE(st.has(H2O_REG)) << what;
            EXPECT_FALSE(st.has(H2O_U)) << what;
            if (!two) continue;
            EXPECT_EQ(st.conv, -1.0) << what;
            // Preset to success, so that a call that never writes the status fails the check. It
            // is reset before derive for the same reason.
            short status = H2O_OK;
            prprty(H2O_H, g1, g2, type, UNITS_SI, 0, &status);
            EXPECT_EQ(status, H2O_ERR_REGION) << "prprty " << what;
            status = H2O_OK;
            derive(H2O_H, H2O_T, H2O_P, g1, g2, type, UNITS_SI, 0, &status);
            EXPECT_EQ(status, H2O_ERR_REGION) << "derive " << what;
        }
    }
}

TEST_F(SolverRegressions, DrynessAndPressureReturnsTheGivenPressureInEveryUnitSystem)
{
    for (short u = UNITS_SI; u <= UNITS_BRIT; ++u) {
        // The first and last pressures are the ends of the range accepted for dryness and
        // pressure, so they must also survive conversion into each unit system.
        for (double p_si : {611.244, 1.2345e5, 12.345e5, 100e5, 221.2e5}) {
            const double p = unit_conv(UNITS_SI, u, H2O_P, p_si);
            const SolvedState st = solve_state(GIVEN_XP, 0.3, p, u);
            ASSERT_EQ(st.status, H2O_OK) << u << " " << p;
            // Exact equality is intended: the given pressure must be returned, not one recomputed
            // from the saturation temperature. The comparison uses the converted p, because
            // converting back to Pa could add rounding.
            EXPECT_EQ(st.p, p) << "units " << u << " p " << p_si;
        }
    }
}

} // namespace
