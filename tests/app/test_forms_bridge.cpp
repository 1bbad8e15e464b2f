// The computation bridge: typed values in the user's unit system become one
// state in the global record h2o, checked against published steam-table values,
// thermodynamic identities and round trips through the saturation inversions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "vaplox.h"

namespace {

constexpr short SI = UNITS_SI;
constexpr short SI_ENG = UNITS_SI_ENG;
constexpr short BRITISH = UNITS_BRIT;

class H2oConnBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { h2o_init(); }

    static double value(int index) { return h2o.prop[index]; }
    static bool done(const computestruct& set, int index) { return set.computed[index] != 0; }
};

int count_flags(const char (&flags)[H2O_NPROP]) {
    int n = 0;
    for (char f : flags)
        n += f != 0;
    return n;
}

TEST_F(H2oConnBridge, RequestSetsHoldTheCalculatorsProperties) {
    EXPECT_EQ(count_flags(compute_p1p2.compute), 38);
    EXPECT_EQ(count_flags(compute_p1.compute), 16);
    for (int i : {15, 24, 26, 28, 37, 39, 40, 46, 67, 68, 85, 103, 105})
        EXPECT_TRUE(compute_p1p2.compute[i]) << i;
    for (int i : {0, 14, 25, 27, 104, 106})
        EXPECT_FALSE(compute_p1p2.compute[i]) << i;
    for (int i = 0; i <= 14; ++i)
        EXPECT_TRUE(compute_p1.compute[i]) << i;
    EXPECT_TRUE(compute_p1.compute[H2O_CPU]);
    EXPECT_FALSE(compute_p1.compute[H2O_REG]);
}

// Steam at 10 bar and 200 C, typed in SI engineering units (published tables:
// h 2827.9 kJ/kg, v 0.2060 m^3/kg, s 6.694 kJ/(kg K)).
TEST_F(H2oConnBridge, SteamAt10BarAnd200CMatchesPublishedTables) {
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    EXPECT_DOUBLE_EQ(value(H2O_P), 10.0);
    EXPECT_DOUBLE_EQ(value(H2O_T), 200.0);
    EXPECT_NEAR(value(H2O_H), 2827.9, 2827.9 * 1.5e-3);
    EXPECT_NEAR(value(H2O_V), 0.2060, 0.2060 * 1.5e-3);
    EXPECT_NEAR(value(H2O_S), 6.694, 6.694 * 1.5e-3);
    EXPECT_DOUBLE_EQ(value(H2O_REG), 2.0); // sub-region 2: superheated steam
    EXPECT_DOUBLE_EQ(value(H2O_X), 1.0);
    for (int i = 0; i < H2O_NPROP; ++i)
        EXPECT_EQ(done(compute_p1p2, i), compute_p1p2.compute[i] != 0) << "index " << i;
}

TEST_F(H2oConnBridge, ResultsObeyTheThermodynamicIdentities) {
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    const double t_kelvin = 200.0 + 273.15;
    const double pv = value(H2O_P) * value(H2O_V) * 100.0; // bar m^3/kg in kJ/kg
    EXPECT_NEAR(value(H2O_U), value(H2O_H) - pv, 1e-6 * value(H2O_H));
    EXPECT_NEAR(value(H2O_G), value(H2O_H) - t_kelvin * value(H2O_S), 1e-6 * value(H2O_H));
    EXPECT_NEAR(value(H2O_F), value(H2O_U) - t_kelvin * value(H2O_S), 1e-6 * value(H2O_H));
    EXPECT_NEAR(value(H2O_RHO) * value(H2O_V), 1.0, 1e-12);
    const double v = value(H2O_V);
    const double cp = value(H2O_CP);
    const double alpha_at_200 = value(H2O_ALPHA);
    // cp as the slope of h along the isobar, from two neighbouring states.
    compute_func_p1p2(GIVEN_PT, 10.0, 199.0, SI_ENG);
    const double h_below = value(H2O_H);
    const double v_below = value(H2O_V);
    const double alpha = alpha_at_200;
    compute_func_p1p2(GIVEN_PT, 10.0, 201.0, SI_ENG);
    EXPECT_NEAR((value(H2O_H) - h_below) / 2.0, cp, 5e-3 * cp);
    // alpha as the relative slope of v along the isobar.
    EXPECT_NEAR((value(H2O_V) - v_below) / 2.0 / v, alpha, 5e-3 * alpha);
}

TEST_F(H2oConnBridge, GivenValuesReachTheLibraryInSi) {
    compute_func_p1p2(GIVEN_PT, 1.0e6, 473.15, SI);
    const double h_si = value(H2O_H);
    const double s_si = value(H2O_S);
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    EXPECT_NEAR(value(H2O_H) * 1000.0, h_si, 1e-9 * h_si);
    EXPECT_NEAR(value(H2O_S) * 1000.0, s_si, 1e-9 * s_si);
    // British: 145.0377 psi and 392 F are the same state; 1 Btu/lb is 2.326 kJ/kg.
    compute_func_p1p2(GIVEN_PT, 14.50376807894691 * 10.0, 392.0, BRITISH);
    EXPECT_NEAR(value(H2O_H) * 2.3260004890117876, h_si / 1000.0, 1e-6 * h_si / 1000.0);
    EXPECT_NEAR(value(H2O_T), 392.0, 1e-9);
}

TEST_F(H2oConnBridge, DrynessAndPressureConvertWithTheirOwnUnits) {
    // Wet steam at 10 bar: the lever rule between saturated water and steam.
    compute_func_p1p2(GIVEN_XP, 0.0, 10.0, SI_ENG);
    const double h_water = value(H2O_H);
    compute_func_p1p2(GIVEN_XP, 1.0, 10.0, SI_ENG);
    const double h_steam = value(H2O_H);
    compute_func_p1p2(GIVEN_XP, 0.25, 10.0, SI_ENG);
    EXPECT_DOUBLE_EQ(value(H2O_X), 0.25);
    EXPECT_DOUBLE_EQ(value(H2O_P), 10.0);
    EXPECT_NEAR(value(H2O_H), h_water + 0.25 * (h_steam - h_water), 1e-6 * h_steam);
    EXPECT_NEAR(value(H2O_T), 179.88, 0.05); // the saturation temperature of 10 bar
    const double t_celsius = value(H2O_T);
    // The same in British units: X stays X, 10 bar is 145.04 psi.
    compute_func_p1p2(GIVEN_XP, 0.25, 145.0376807894691, BRITISH);
    EXPECT_NEAR(value(H2O_T), t_celsius * 1.8 + 32.0, 1e-6);
    EXPECT_DOUBLE_EQ(value(H2O_X), 0.25);
}

TEST_F(H2oConnBridge, InversePairsComeBackToTheSameState) {
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    const double h = value(H2O_H), s = value(H2O_S), v = value(H2O_V), rho = value(H2O_RHO);
    struct Given {
        short pair;
        double x, y;
    };
    const Given inverse[] = {{GIVEN_PH, 10.0, h},  {GIVEN_PV, 10.0, v},  {GIVEN_PRHO, 10.0, rho},
                             {GIVEN_PS, 10.0, s},  {GIVEN_VT, v, 200.0}, {GIVEN_RHOT, rho, 200.0},
                             {GIVEN_ST, s, 200.0}, {GIVEN_HS, h, s}};
    for (const Given& g : inverse) {
        compute_func_p1p2(g.pair, g.x, g.y, SI_ENG);
        EXPECT_NEAR(value(H2O_P), 10.0, 1e-4) << "pair " << g.pair;
        EXPECT_NEAR(value(H2O_T), 200.0, 1e-3) << "pair " << g.pair;
    }
}

TEST_F(H2oConnBridge, SecondComputationStartsFromAClearedRecord) {
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    ASSERT_NE(value(H2O_H), 0.0);
    compute_func_p1p2(GIVEN_PT, 10.0, 2000.0, SI_ENG); // far beyond 800 C
    EXPECT_LE(value(H2O_REG), 0.0);
    EXPECT_FALSE(done(compute_p1p2, H2O_H));
    for (int i = 0; i < H2O_NPROP; ++i)
        if (!done(compute_p1p2, i)) {
            EXPECT_EQ(value(i), 0.0) << "index " << i << " survived";
        }
    compute_func_p1(GIVEN_TSAT - GIVEN_PSAT, 100.0, SI_ENG);
    EXPECT_EQ(value(H2O_P), 0.0); // nothing of the two-variable state is left either
}

TEST_F(H2oConnBridge, UnknownPairsComputeNothing) {
    compute_func_p1p2(GIVEN_PT, 10.0, 200.0, SI_ENG);
    compute_func_p1p2(11, 10.0, 200.0, SI_ENG);
    EXPECT_EQ(count_flags(compute_p1p2.computed), 0);
    EXPECT_EQ(value(H2O_H), 0.0);
    compute_func_p1(15, 10.0, SI_ENG);
    EXPECT_EQ(count_flags(compute_p1.computed), 0);
    double converted = 1.0;
    unit_convers_p1p2(2, &converted, GIVEN_PT, SI_ENG, SI, 5.0);
    EXPECT_EQ(converted, 0.0);
}

TEST_F(H2oConnBridge, GivenValuesConvertWithThePropertyTheyStandFor) {
    double result = 0.0;
    unit_convers_p1p2(0, &result, GIVEN_PT, SI_ENG, SI, 10.0);
    EXPECT_DOUBLE_EQ(result, 1.0e6); // bar to Pa
    unit_convers_p1p2(1, &result, GIVEN_PT, SI_ENG, SI, 200.0);
    EXPECT_DOUBLE_EQ(result, 473.15); // C to K
    unit_convers_p1p2(1, &result, GIVEN_PH, SI_ENG, SI, 2800.0);
    EXPECT_DOUBLE_EQ(result, 2.8e6); // kJ/kg to J/kg
    unit_convers_p1p2(0, &result, GIVEN_RHOT, BRITISH, SI, 62.4);
    EXPECT_NEAR(result, 999.5, 0.1); // lb/ft^3 to kg/m^3
    unit_convers_p1p2(0, &result, GIVEN_XP, BRITISH, SI, 0.3);
    EXPECT_DOUBLE_EQ(result, 0.3);
    unit_convers_p1p2(1, &result, GIVEN_XP, SI_ENG, SI, 10.0);
    EXPECT_DOUBLE_EQ(result, 1.0e6);
    unit_convers_p1(&result, 12, SI_ENG, SI, 1.0);
    EXPECT_DOUBLE_EQ(result, 1.0e5); // dp/dT: bar/C to Pa/K
    unit_convers_p1(&result, 1, SI_ENG, SI, 100.0);
    EXPECT_DOUBLE_EQ(result, 373.15);
}

// The saturation line at 10 bar (published: 179.88 C, h' 762.7, h'' 2777.1 kJ/kg).
TEST_F(H2oConnBridge, SaturationAt10BarMatchesPublishedTables) {
    compute_func_p1(0, 10.0, SI_ENG);
    EXPECT_NEAR(value(H2O_PSAT), 10.0, 1e-12);
    // The 1986 equations predate the temperature scale of 1990 (about 0.03 K lower here).
    EXPECT_NEAR(value(H2O_TSAT), 179.88, 0.05);
    EXPECT_NEAR(value(H2O_HSATW), 762.7, 1.0);
    EXPECT_NEAR(value(H2O_HSATS), 2777.1, 1.5);
    EXPECT_NEAR(value(H2O_HVAPSAT), value(H2O_HSATS) - value(H2O_HSATW), 1e-6 * value(H2O_HSATS));
    // Clausius-Clapeyron: dp/dT = r / (T (v'' - v')); kJ/(kg K) per m^3/kg is 0.01 bar/K.
    const double t_kelvin = value(H2O_TSAT) + 273.15;
    const double slope = value(H2O_HVAPSAT) / (t_kelvin * (value(H2O_VSATS) - value(H2O_VSATW))) / 100.0;
    EXPECT_NEAR(value(H2O_DPDTSAT), slope, 1e-3 * slope);
    EXPECT_NEAR(value(H2O_SVAPSAT), value(H2O_HVAPSAT) / t_kelvin, 1e-6 * value(H2O_SVAPSAT));
    EXPECT_TRUE(done(compute_p1, H2O_CPU));
}

// Every saturation item, fed with the value the line has at 150 C, finds that state again.
TEST_F(H2oConnBridge, EverySaturationItemFindsItsStateAgain) {
    constexpr std::array<int, 15> given_index = {0, 1, 4, 5, 10, 11, 6, 7, 8, 9, 2, 3, 14, 12, 13};
    for (short units : {SI_ENG, BRITISH}) {
        const double t_given = units == BRITISH ? 302.0 : 150.0;
        compute_func_p1(1, t_given, units);
        const h2ostruct line = h2o;
        for (short k = 0; k < 15; ++k) {
            if (k == 3 || k == 9)
                continue; // see the next test
            const int index = given_index[static_cast<std::size_t>(k)];
            compute_func_p1(k, line.prop[index], units);
            EXPECT_NEAR(value(index), line.prop[index], 1e-6 * std::fabs(line.prop[index]))
                << "item " << k << " units " << units;
            EXPECT_NEAR(value(H2O_TSAT), t_given, 1e-3) << "item " << k << " units " << units;
        }
    }
}

// h'' and u'' pass through a maximum: below 150 C each value has a twin on the
// hot side, and such a value has no single state; below the triple-point value
// only the hot side is left.
TEST_F(H2oConnBridge, SteamEnthalpyAndEnergyFindOnlyASingleState) {
    compute_func_p1(1, 150.0, SI_ENG);
    const h2ostruct line = h2o;
    struct Item {
        short k;
        int index;
        double single_value; // kJ/kg, below the value at the triple point
    };
    for (const Item& item : {Item{3, H2O_HSATS, 2300.0}, Item{9, H2O_USATS, 2200.0}}) {
        compute_func_p1(item.k, line.prop[item.index], SI_ENG);
        EXPECT_EQ(count_flags(compute_p1.computed), 0) << "item " << item.k;
        compute_func_p1(item.k, item.single_value, SI_ENG);
        EXPECT_NEAR(value(item.index), item.single_value, 1e-6 * item.single_value) << "item " << item.k;
        EXPECT_GT(value(H2O_TSAT), 300.0) << "item " << item.k;
    }
}

} // namespace
