// The IAPS 1986 saturation line and its inversions: the release's check
// values, independent steam tables, thermodynamic identities along the line,
// finite differences of the functions themselves and inversion round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "h2olib.h"
#include "neighbour_grid.h"

namespace {

constexpr double T_min = H2O_SAT_T_MIN;
constexpr double T_max = H2O_SAT_T_MAX;

class SatFunc : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

using Fn = double (*)(double);

// Temperatures spread over the whole line, ends and the last hundredth of a
// kelvin below the critical point included.
std::vector<double> line_temperatures(int steps = 150)
{
    std::vector<double> T;
    for (int i = 0; i <= steps; ++i) T.push_back(T_min + (T_max - T_min) * i / steps);
    for (double d : {1e-2, 1e-3, 1e-5, 1e-7}) T.push_back(T_max - d);
    for (double d : {1e-7, 1e-3, 0.5}) T.push_back(T_min + d);
    return T;
}

// Golden-section search for the extremum of f in [a, b]; sign +1 for a maximum.
double extremum(Fn f, double a, double b, double sign)
{
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = sign * f(x1), f2 = sign * f(x2);
    while (b - a > 1e-7) {
        if (f1 > f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = sign * f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = sign * f(x2);
        }
    }
    return 0.5 * (a + b);
}

struct CheckValue {
    const char* what;
    Fn f;
    double T;
    double expect;
    double tolerance; // absolute, half a unit of the last printed digit
};

TEST_F(SatFunc, ReproducesTheCheckValuesOfTheRelease)
{
    const CheckValue values[] = {
        {"p at Tc", psat_t, 647.14, 22064000.0, 1e-6},
        {"rho' at Tc", rhosatw_t, 647.14, 322.0, 1e-12},
        {"rho'' at Tc", rhosats_t, 647.14, 322.0, 1e-12},
        {"h' at Tc", hsatw_t, 647.14, 2086464.8, 0.05},
        {"h'' at Tc", hsats_t, 647.14, 2086464.8, 0.05},
        {"s' at Tc", ssatw_t, 647.14, 4409.996, 0.0005},
        {"s'' at Tc", ssats_t, 647.14, 4409.996, 0.0005},
        {"r at Tc", hvapsat_t, 647.14, 0.0, 1e-9},
        {"phi at Tc", svapsat_t, 647.14, 0.0, 1e-12},
        {"p at 100 C", psat_t, 373.15, 101325.350, 0.0005},
        {"rho' at 100 C", rhosatw_t, 373.15, 958.3662, 0.00005},
        {"rho'' at 100 C", rhosats_t, 373.15, 0.5974621, 0.00000005},
        {"h' at 100 C", hsatw_t, 373.15, 419065.4, 0.05},
        {"h'' at 100 C", hsats_t, 373.15, 2675844.0, 0.05},
        {"p at triple point", psat_t, 273.16, 611.6587, 0.00005},
        {"u' at triple point", usatw_t, 273.16, 0.0, 1e-4},
        {"s' at triple point", ssatw_t, 273.16, 0.0, 1e-4},
        {"h'' at triple point", hsats_t, 273.16, 2500291.4, 0.05},
        {"u'' at triple point", usats_t, 273.16, 2374270.9, 0.05},
    };
    for (const CheckValue& v : values) EXPECT_NEAR(v.f(v.T), v.expect, v.tolerance) << v.what;
}

TEST_F(SatFunc, PhasesBecomeOneAtTheCriticalPoint)
{
    EXPECT_EQ(psat_t(T_max), 22064000.0);
    EXPECT_EQ(rhosatw_t(T_max), rhosats_t(T_max));
    EXPECT_EQ(hsatw_t(T_max), hsats_t(T_max));
    EXPECT_EQ(usatw_t(T_max), usats_t(T_max));
    EXPECT_EQ(ssatw_t(T_max), ssats_t(T_max));
    EXPECT_EQ(vsatw_t(T_max), vsats_t(T_max));
    EXPECT_EQ(psat_tau(0.0), 0.0);
    EXPECT_EQ(rhosatw_tau(0.0), 1.0);
    EXPECT_EQ(rhosats_tau(0.0), 0.0);
}

TEST_F(SatFunc, SteamEnthalpyAndEnergyPeakWhereTheReleaseSays)
{
    const double T_h = extremum(hsats_t, 450.0, 560.0, +1.0);
    EXPECT_NEAR(T_h, 508.54, 0.005);
    EXPECT_NEAR(hsats_t(T_h), 2803125.9, 0.05);
    const double T_u = extremum(usats_t, 450.0, 560.0, +1.0);
    EXPECT_NEAR(T_u, 509.78, 0.005);
    EXPECT_NEAR(usats_t(T_u), 2603172.6, 0.05);
}

TEST_F(SatFunc, LiquidDensityPeaksNearFourDegreesCelsius)
{
    // Liquid water is densest near 3.98 C (about 999.97 kg/m^3); the
    // saturated-liquid equation reproduces the peak within its accuracy.
    const double T_rho = extremum(rhosatw_t, T_min, 290.0, +1.0);
    EXPECT_NEAR(T_rho, 277.13, 0.1);
    EXPECT_NEAR(rhosatw_t(T_rho), 999.97, 0.1);
    EXPECT_GT(rhosatw_t(T_rho), rhosatw_t(T_min));
    EXPECT_NEAR(extremum(vsatw_t, T_min, 290.0, -1.0), T_rho, 1e-4);
}

struct TableRow {
    double T, p, rho_w, rho_s, h_w, h_s, s_w, s_s;
};

TEST_F(SatFunc, AgreesWithTheSaturationTableOfTheScientificFormulation)
{
    // IAPWS-95 saturation check values. That formulation and its ITS-90
    // temperatures differ from the 1986 equations (IPTS-68) by up to about
    // 0.1 % in pressure and density and below 1 kJ/kg in enthalpy.
    const TableRow rows[] = {
        {275.0, 698.451167, 999.887406, 0.550664919e-2, 7759.72202, 2504289.95, 28.3094670, 9106.60121},
        {450.0, 932203.564, 890.341250, 4.81200360, 749161.585, 2774410.78, 2108.65845, 6609.21221},
        {625.0, 16908269.3, 567.090385, 118.290280, 1686269.76, 2550716.25, 3801.94683, 5185.06121},
    };
    const double rel = 1.5e-3, dh = 1000.0, ds = 2.0;
    for (const TableRow& r : rows) {
        SCOPED_TRACE("T = " + std::to_string(r.T));
        EXPECT_NEAR(psat_t(r.T), r.p, rel * r.p);
        EXPECT_NEAR(rhosatw_t(r.T), r.rho_w, rel * r.rho_w);
        EXPECT_NEAR(rhosats_t(r.T), r.rho_s, rel * r.rho_s);
        EXPECT_NEAR(hsatw_t(r.T), r.h_w, dh);
        EXPECT_NEAR(hsats_t(r.T), r.h_s, dh);
        EXPECT_NEAR(ssatw_t(r.T), r.s_w, ds);
        EXPECT_NEAR(ssats_t(r.T), r.s_s, ds);
    }
    // The normal boiling point: 1 atm, 100 C on the scale of the release.
    EXPECT_NEAR(psat_t(373.15), 101325.0, 1.0);
    EXPECT_NEAR(hvapsat_t(373.15), 2256.5e3, 1e3);
}

double central_difference(Fn f, double x, double h) { return (f(x + h) - f(x - h)) / (2.0 * h); }

TEST_F(SatFunc, SlopeOfTheVapourPressureCurveIsItsDerivative)
{
    for (double T : line_temperatures()) {
        // Steps shrink towards the critical point, where d2p/dT2 grows without
        // bound; within a micro-kelvin of an end the difference is one-sided.
        const double room = std::min(T - T_min, (T_max - T) / 100.0);
        const bool one_sided = room < 1e-7;
        const double h = one_sided ? 1e-6 : std::min(1e-3, room);
        const double lo = one_sided && T - T_min < 1e-6 ? T : T - h;
        const double hi = one_sided && T - T_min >= 1e-6 ? T : lo + (one_sided ? h : 2.0 * h);
        const double fd = (psat_t(hi) - psat_t(lo)) / (hi - lo);
        const double rounding = 10.0 * num_mach_eps * psat_t(T) / (hi - lo);
        const double tolerance = (one_sided ? 1e-4 : 1e-7) * std::fabs(fd) + rounding;
        EXPECT_NEAR(dpdtsat_t(T), fd, tolerance) << "T = " << T;
    }
}

struct TauDerivative {
    const char* what;
    Fn derivative;
    Fn of;
};

TEST_F(SatFunc, DerivativesInTauMatchFiniteDifferences)
{
    const TauDerivative cases[] = {
        {"dP/dtau", dpdtausat_tau, psat_tau},
        {"d2P/dtau2", d2pdtausat_tau, dpdtausat_tau},
        {"d(rho'/rho_c)/dtau", drhodtausatw_tau, rhosatw_tau},
        {"d ln(rho''/rho_c)/dtau", drhodtausats_tau, rhosats_tau},
    };
    const double tau_triple = 1.0 - T_min / T_max;
    for (const TauDerivative& c : cases) {
        for (double tau : {1e-4, 1e-2, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, tau_triple}) {
            const double fd = central_difference(c.of, tau, 1e-5 * tau);
            EXPECT_NEAR(c.derivative(tau), fd, 1e-7 * std::fabs(fd) + 1e-9)
                << c.what << " at tau = " << tau;
        }
    }
}

TEST_F(SatFunc, EnthalpyAndEntropyObeyTheFundamentalRelationAlongTheLine)
{
    // Along the line dh = T ds + v dp and du = T ds - p dv for either phase;
    // this holds only if phi is the integral of d alpha / T.
    struct Phase {
        const char* what;
        Fn h, s, u, v;
    };
    const Phase phases[] = {{"liquid", hsatw_t, ssatw_t, usatw_t, vsatw_t},
                            {"vapour", hsats_t, ssats_t, usats_t, vsats_t}};
    for (const Phase& ph : phases) {
        for (double T : line_temperatures(40)) {
            const double step = 1e-3;
            if (T - step < T_min || T > T_max - 0.5) continue;
            const double dh = central_difference(ph.h, T, step);
            const double ds = central_difference(ph.s, T, step);
            const double du = central_difference(ph.u, T, step);
            const double dv = central_difference(ph.v, T, step);
            const double dp = dpdtsat_t(T);
            const double v = ph.v(T), p = psat_t(T);
            const double scale = std::fabs(T * ds) + std::fabs(v * dp) + std::fabs(p * dv);
            EXPECT_NEAR(dh, T * ds + v * dp, 1e-6 * scale) << ph.what << " T = " << T;
            EXPECT_NEAR(du, T * ds - p * dv, 1e-6 * scale) << ph.what << " T = " << T;
        }
    }
    for (double T : line_temperatures(40)) {
        const double h = 1e-3;
        if (T - h < T_min || T + h > T_max) continue;
        const double dphi = central_difference(phisat_t, T, h);
        const double dalpha = central_difference(alphasat_t, T, h);
        EXPECT_NEAR(dphi, dalpha / T, 1e-7 * std::fabs(dalpha / T)) << "T = " << T;
    }
}

TEST_F(SatFunc, ClausiusClapeyronAndEqualGibbsEnergies)
{
    for (double T : line_temperatures()) {
        const double r = hvapsat_t(T);
        const double clapeyron = T * (vsats_t(T) - vsatw_t(T)) * dpdtsat_t(T);
        EXPECT_NEAR(r, clapeyron, 1e-11 * std::fabs(hsats_t(T))) << "T = " << T;
        // g' = g'': h' - T s' = h'' - T s''.
        EXPECT_NEAR(r, T * svapsat_t(T), 1e-11 * std::fabs(hsats_t(T))) << "T = " << T;
        EXPECT_NEAR(hsatw_t(T) - T * ssatw_t(T), hsats_t(T) - T * ssats_t(T),
                    1e-11 * std::fabs(hsats_t(T)))
            << "T = " << T;
        EXPECT_NEAR(usatw_t(T), hsatw_t(T) - psat_t(T) * vsatw_t(T), 1e-9 * std::fabs(hsatw_t(T)) + 1e-9);
        EXPECT_DOUBLE_EQ(vsatw_t(T) * rhosatw_t(T), 1.0);
        EXPECT_DOUBLE_EQ(vsats_t(T) * rhosats_t(T), 1.0);
    }
}

TEST_F(SatFunc, NoValueAboveTheCriticalTemperature)
{
    EXPECT_TRUE(std::isnan(psat_t(700.0)));
    EXPECT_TRUE(std::isnan(rhosatw_t(700.0)));
    EXPECT_TRUE(std::isnan(hsats_t(700.0)));
}

// ---------------------------------------------------------------------------
// Inversions
// ---------------------------------------------------------------------------

class SatFuncInversion : public SatFunc {};

struct Inversion {
    const char* what;
    Fn forward;
    Fn inverse;
    double extremum_T; // temperature of the one extremum along the line, 0 if monotonic
};

const Inversion inversions[] = {
    {"p", psat_t, tsat_p, 0.0},
    {"rho'", rhosatw_t, tsat_rhow, 277.15},
    {"rho''", rhosats_t, tsat_rhos, 0.0},
    {"h'", hsatw_t, tsat_hw, 0.0},
    {"h''", hsats_t, tsat_hs, 508.54},
    {"u'", usatw_t, tsat_uw, 0.0},
    {"u''", usats_t, tsat_us, 509.78},
    {"s'", ssatw_t, tsat_sw, 0.0},
    {"s''", ssats_t, tsat_ss, 0.0},
    {"v'", vsatw_t, tsat_vw, 277.15},
    {"v''", vsats_t, tsat_vs, 0.0},
    {"dp/dT", dpdtsat_t, tsat_dpdt, 0.0},
    {"r", hvapsat_t, tsat_hvap, 0.0},
    {"phi", svapsat_t, tsat_svap, 0.0},
};

// Whether the property reaches the value y of temperature T a second time,
// on the other side of its extremum. Each side is monotonic, so it does when
// y lies strictly between the values at the ends of that side.
bool reached_twice(const Inversion& inv, double T)
{
    if (inv.extremum_T == 0.0) return false;
    const double y = inv.forward(T);
    const double T_ext = extremum(inv.forward, T_min, 600.0,
                                  inv.forward(inv.extremum_T) > inv.forward(T_min) ? 1.0 : -1.0);
    const double other_end = T < T_ext ? T_max : T_min;
    const double a = inv.forward(T_ext) - y, b = inv.forward(other_end) - y;
    return a * b < 0.0;
}

TEST_F(SatFuncInversion, RoundTripOverTheWholeLine)
{
    for (const Inversion& inv : inversions) {
        int found = 0, ambiguous = 0;
        for (double T : line_temperatures()) {
            const double y = inv.forward(T);
            // The triple-point value is also reached on the other side, but the
            // search starts at the triple point and takes it there.
            const bool twice = reached_twice(inv, T) && T != T_min;
            ifc_return = twice ? 0 : -1;
            const double back = inv.inverse(y);
            if (twice) {
                ++ambiguous;
                EXPECT_EQ(ifc_return, -1) << inv.what << " reached twice, T = " << T;
            } else {
                ++found;
                EXPECT_EQ(ifc_return, 0) << inv.what << " T = " << T;
                EXPECT_NEAR(back, T, 1e-9) << inv.what << " T = " << T;
            }
        }
        EXPECT_GT(found, 0) << inv.what;
        if (inv.extremum_T != 0.0) {
            EXPECT_GT(ambiguous, 0) << inv.what;
        }
    }
}

TEST_F(SatFuncInversion, AmbiguousValuesFailOnBothSidesOfTheMaximum)
{
    // h'' = 2 600 000 J/kg is reached near 325 K and near 615 K.
    ifc_return = 0;
    tsat_hs(2600000.0);
    EXPECT_EQ(ifc_return, -1);
    // Below the triple-point value and above the critical one: only the hot side.
    ifc_return = -1;
    const double T = tsat_hs(2300000.0);
    EXPECT_EQ(ifc_return, 0);
    EXPECT_GT(T, 508.54);
    EXPECT_NEAR(hsats_t(T), 2300000.0, 1e-6);
    ifc_return = 0;
    tsat_us(2500000.0);
    EXPECT_EQ(ifc_return, -1);
    ifc_return = -1;
    const double Tu = tsat_us(2200000.0);
    EXPECT_EQ(ifc_return, 0);
    EXPECT_GT(Tu, 509.78);
    EXPECT_NEAR(usats_t(Tu), 2200000.0, 1e-6);
    // Liquid densities between the triple-point value and the 4 C peak.
    ifc_return = 0;
    tsat_rhow(999.85);
    EXPECT_EQ(ifc_return, -1);
    ifc_return = 0;
    tsat_vw(1.0 / 999.85);
    EXPECT_EQ(ifc_return, -1);
    ifc_return = -1;
    const double Tr = tsat_rhow(999.0);
    EXPECT_EQ(ifc_return, 0);
    EXPECT_GT(Tr, 281.0);
    EXPECT_NEAR(rhosatw_t(Tr), 999.0, 1e-9);
}

// The temperature of the pressure p found, and equal to the root of Brent's
// search over the whole line to the search's tolerance of 1000 machine epsilons.
double expect_root_of_the_search(double p)
{
    const double tolerance = 1000.0 * num_mach_eps * 2.0;
    brentstruct rec{};
    rec.target = p;
    rec.x1 = T_min;
    rec.x2 = T_max;
    const double searched = brents(f_tsat_p, &rec);
    EXPECT_EQ(rec.error, 0) << p;
    ifc_return = -1;
    const double T = tsat_p(p);
    EXPECT_NEAR(T, searched, tolerance) << p;
    EXPECT_EQ(ifc_return, 0) << p;
    return T;
}

TEST_F(SatFuncInversion, PressureInversionIsTheRootOfTheWholeLineSearch)
{
    for (int i = 0; i <= 3000; ++i)
        expect_root_of_the_search(611.66 * std::pow(22064000.0 / 611.66, i / 3000.0));
}

// Pressures hugging every quarter of each binary octave of p, a fine grid of
// sqrt(1 - p/p_c) towards the critical point, and the last representable
// pressures inside both ends: the temperature of each is the root of the
// whole-line search, and gives back the pressure to the rounding of psat_t.
TEST_F(SatFuncInversion, PressureInversionAtSeamsAndEndsOfTheLine)
{
    const double p_min = psat_t(T_min), p_max = psat_t(T_max);
    std::vector<double> pressures;
    auto around = [&](double x) { push_with_neighbours(pressures, x); };
    for (int e = 9; e <= 24; ++e)
        for (int quarter = 0; quarter < 4; ++quarter) around(std::ldexp(1.0 + quarter / 4.0, e));
    for (int i = 1; i <= 800; ++i) {
        const double s = 0.8 * i / 800.0;
        around(p_max * (1.0 - s * s));
    }
    for (int k = 1; k <= 15; ++k) around(p_max * (1.0 - std::pow(10.0, -k)));
    around(p_min);
    around(p_max);

    int inside = 0;
    for (double p : pressures) {
        if (!(p > p_min && p < p_max)) continue;
        ++inside;
        const double T = expect_root_of_the_search(p);
        // A few units in the last place of T through the slope, and of psat_t itself.
        const double rounding = 4.0 * num_mach_eps * (T * std::fabs(dpdtsat_t(T)) + 4.0 * p);
        EXPECT_NEAR(psat_t(T), p, rounding) << p;
    }
    EXPECT_GT(inside, 0);
}

// The release's saturation pressures at the triple point and at 100 C give
// back their temperatures, to the printed digits through the slope.
TEST_F(SatFuncInversion, TemperaturesOfThePublishedPressures)
{
    struct Published {
        double p, T, p_tolerance;
    };
    for (const Published& v : {Published{611.6587, 273.16, 0.00005}, Published{101325.350, 373.15, 0.0005}}) {
        ifc_return = -1;
        EXPECT_NEAR(tsat_p(v.p), v.T, v.p_tolerance / dpdtsat_t(v.T)) << v.p;
        EXPECT_EQ(ifc_return, 0) << v.p;
    }
}

TEST_F(SatFuncInversion, PressureEdgesOfTheLine)
{
    ifc_return = -1;
    EXPECT_NEAR(tsat_p(101325.35), 373.15, 1e-6);
    EXPECT_EQ(ifc_return, 0);
    ifc_return = -1;
    EXPECT_EQ(tsat_p(22064000.0), T_max);
    EXPECT_EQ(ifc_return, 0);
    ifc_return = -1;
    EXPECT_EQ(tsat_p(psat_t(T_min)), T_min);
    EXPECT_EQ(ifc_return, 0);
    const double outside[] = {611.0, std::nextafter(psat_t(T_min), 0.0), std::nextafter(22064000.0, 1e300),
                              22064000.0 * (1.0 + 1e-12), 22120000.0, 0.0, -1.0};
    for (double p : outside) {
        ifc_return = 0;
        tsat_p(p);
        EXPECT_EQ(ifc_return, -1) << "p = " << p;
    }
}

TEST_F(SatFuncInversion, ValuesOffTheLineFail)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Inversion& inv : inversions) {
        // The range the property spans along the line.
        double lo = std::min(inv.forward(T_min), inv.forward(T_max));
        double hi = std::max(inv.forward(T_min), inv.forward(T_max));
        if (inv.extremum_T != 0.0) {
            lo = std::min(lo, inv.forward(inv.extremum_T));
            hi = std::max(hi, inv.forward(inv.extremum_T));
        }
        const double span = hi - lo;
        for (double y : {lo - 0.01 * span, hi + 0.01 * span, -hi, nan, inf, -inf}) {
            ifc_return = 0;
            const double T = inv.inverse(y);
            EXPECT_EQ(ifc_return, -1) << inv.what << " y = " << y;
            EXPECT_FALSE(std::isnan(T)) << inv.what << " y = " << y;
        }
    }
}

TEST_F(SatFuncInversion, PressureFromAPropertyAndPropertiesFromThePressure)
{
    struct PressureFrom {
        const char* what;
        Fn of_T;
        Fn psat_of;
    };
    const PressureFrom from[] = {
        {"rho'", rhosatw_t, psat_rhow}, {"rho''", rhosats_t, psat_rhos}, {"h'", hsatw_t, psat_hw},
        {"h''", hsats_t, psat_hs},      {"u'", usatw_t, psat_uw},        {"u''", usats_t, psat_us},
        {"s'", ssatw_t, psat_sw},       {"s''", ssats_t, psat_ss},       {"v'", vsatw_t, psat_vw},
        {"v''", vsats_t, psat_vs},      {"dp/dT", dpdtsat_t, psat_dpdt}, {"r", hvapsat_t, psat_hvap},
        {"phi", svapsat_t, psat_svap},
    };
    struct FromPressure {
        const char* what;
        Fn of_T;
        Fn of_p;
    };
    const FromPressure to[] = {
        {"rho'", rhosatw_t, rhosatw_p}, {"rho''", rhosats_t, rhosats_p}, {"h'", hsatw_t, hsatw_p},
        {"h''", hsats_t, hsats_p},      {"s'", ssatw_t, ssatw_p},        {"s''", ssats_t, ssats_p},
        {"u'", usatw_t, usatw_p},       {"u''", usats_t, usats_p},       {"dp/dT", dpdtsat_t, dpdtsat_p},
        {"v'", vsatw_t, vsatw_p},       {"v''", vsats_t, vsats_p},
    };
    // Temperatures at which every property is reached once.
    for (double T : {635.0, 640.0, 646.0, 647.1}) {
        const double p = psat_t(T);
        for (const PressureFrom& f : from) {
            ifc_return = -1;
            EXPECT_NEAR(f.psat_of(f.of_T(T)), p, 1e-9 * p) << f.what << " T = " << T;
            EXPECT_EQ(ifc_return, 0) << f.what;
        }
        for (const FromPressure& f : to) {
            ifc_return = -1;
            const double want = f.of_T(T);
            EXPECT_NEAR(f.of_p(p), want, 1e-8 * std::fabs(want)) << f.what << " T = " << T;
            EXPECT_EQ(ifc_return, 0) << f.what;
        }
    }
    // Away from the critical point too, through the one-valued properties.
    EXPECT_NEAR(hsatw_p(101325.35), 419065.4, 0.05);
    EXPECT_NEAR(hsats_p(101325.35), 2675844.0, 0.05);
    EXPECT_NEAR(psat_hw(hsatw_t(373.15)), 101325.35, 0.001);
    // A failed search is reported, whatever number comes back.
    for (const FromPressure& f : to) {
        ifc_return = 0;
        f.of_p(30e6);
        EXPECT_EQ(ifc_return, -1) << f.what;
    }
    ifc_return = 0;
    psat_hs(2600000.0);
    EXPECT_EQ(ifc_return, -1);
}

} // namespace
