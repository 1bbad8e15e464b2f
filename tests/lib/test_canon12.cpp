// The Gibbs functions of IFC-67 sub-regions 1 and 2 and the shared power
// tables: published property values, thermodynamic consistency, analytic
// derivatives against finite differences, the store protocol and the refresh
// rules of the power tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"

namespace {

using namespace ifc67;

using Canonical = double (*)(double, double);

// One canonical Gibbs function with its derivatives.
struct GibbsFamily {
    const char* name;
    Canonical g, g_b, g_t, g_bb, g_tt, g_bt;
};

const GibbsFamily water{"zeta_1",        zeta_a,          dzeta_a_dbeta,      dzeta_a_dtheta,
                        d2zeta_a_dbeta2, d2zeta_a_dtheta2, d2zeta_a_dbetatheta};
const GibbsFamily steam{"zeta_2",        zeta_b,          dzeta_b_dbeta,      dzeta_b_dtheta,
                        d2zeta_b_dbeta2, d2zeta_b_dtheta2, d2zeta_b_dbetatheta};

// SI properties of a state from the reduced Gibbs energy and its derivatives.
struct Properties {
    double v;  // m^3/kg
    double h;  // kJ/kg
    double s;  // kJ/(kg K)
    double u;  // J/kg
    double cp; // kJ/(kg K)
    double w;  // m/s
};

Properties properties(const GibbsFamily& f, double beta, double theta)
{
    const double g = f.g(beta, theta);
    const double chi = f.g_b(beta, theta);
    const double sigma = -f.g_t(beta, theta);
    const double g_bb = f.g_bb(beta, theta);
    const double g_tt = f.g_tt(beta, theta);
    const double g_bt = f.g_bt(beta, theta);
    Properties p;
    p.v = v_c * chi;
    p.h = pv_c * (g + theta * sigma) / 1e3;
    p.s = pvT_c * sigma / 1e3;
    p.u = pv_c * (g + theta * sigma - beta * chi);
    p.cp = -theta * g_tt * pvT_c / 1e3;
    p.w = std::sqrt(pv_c * chi * chi / (g_bt * g_bt / g_tt - g_bb));
    return p;
}

class Canon12 : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        ifc_use_computed = 0;
        delete_all_computed(0);
        delete_all_computed(1);
    }
    void TearDown() override
    {
        ifc_use_computed = 0;
        delete_all_computed(0);
    }
};

// ---------------------------------------------------------------------------
// Published values
// ---------------------------------------------------------------------------

constexpr double not_checked = -1.0;

struct PublishedState {
    const char* source;
    const GibbsFamily* family;
    double p;  // Pa
    double T;  // K
    double v, h, s, cp, w;
    double v_tol, h_tol, s_tol, cp_tol, w_tol; // absolute, in the units of the value
};

// A modern table value is met by IFC-67 to its published accuracy: a few 1e-4
// of v, h and s; liquid h and s near the reference state are small numbers, so
// those tolerances also carry an absolute part.
PublishedState modern(const char* source, const GibbsFamily* f, double p, double T, double v,
                      double h, double s, double cp, double w)
{
    PublishedState st{source, f, p, T, v, h, s, cp, w, 0, 0, 0, 0, 0};
    st.v_tol = 1e-3 * v;
    st.h_tol = 4e-4 * h + 0.2;
    st.s_tol = 4e-4 * s + 5e-4;
    st.cp_tol = 2e-3 * cp;
    st.w_tol = 1e-3 * w;
    return st;
}

std::vector<PublishedState> published_states()
{
    return {
        // IFC-67 tables, to the printed digits.
        {"IFC-67 1 bar 20 C", &water, 1e5, 293.15, 0.0010017, 83.95, 0.29628, not_checked,
         not_checked, 0.5e-7, 0.005, 0.5e-5, 0, 0},
        {"IFC-67 1 bar 200 C", &steam, 1e5, 473.15, 2.17233, 2875.36, 7.83495, not_checked,
         not_checked, 0.5e-5, 0.005, 0.5e-5, 0, 0},
        {"IFC-67 100 bar 300 C", &water, 100e5, 573.15, 0.00139785, 1343.36, not_checked,
         not_checked, not_checked, 0.5e-8, 0.005, 0, 0, 0},
        // IAPWS-IF97 verification states (region 1 and region 2 tables).
        modern("IF97 3 MPa 300 K", &water, 3e6, 300.0, 0.100215168e-2, 115.331273, 0.392294792,
               4.17301218, not_checked),
        modern("IF97 80 MPa 300 K", &water, 80e6, 300.0, 0.971180894e-3, 184.142828, 0.368563852,
               4.01008987, not_checked),
        modern("IF97 3 MPa 500 K", &water, 3e6, 500.0, 0.120241800e-2, 975.542239, 2.58041912,
               4.65580682, not_checked),
        // IFC-67's ideal-gas heat capacity is not good to 2e-3 at 300 K, so cp is not
        // compared there.
        modern("IF97 3.5 kPa 300 K", &steam, 3500.0, 300.0, 39.4913866, 2549.91145, 8.52238967,
               not_checked, not_checked),
        modern("IF97 3.5 kPa 700 K", &steam, 3500.0, 700.0, 92.3015898, 3335.68375, 10.1749996,
               2.08141274, 644.289068),
        // Superheated steam table, 10 bar 300 C.
        modern("steam table 1 MPa 300 C", &steam, 1e6, 573.15, 0.25799, 3051.6, 7.1246,
               not_checked, not_checked),
    };
}

TEST_F(Canon12, PublishedStates)
{
    for (const PublishedState& st : published_states()) {
        SCOPED_TRACE(st.source);
        const Properties p = properties(*st.family, reduce_p(st.p), reduce_T(st.T));
        EXPECT_NEAR(p.v, st.v, st.v_tol);
        EXPECT_NEAR(p.h, st.h, st.h_tol);
        if (st.s != not_checked) {
            EXPECT_NEAR(p.s, st.s, st.s_tol);
        }
        if (st.cp != not_checked) {
            EXPECT_NEAR(p.cp, st.cp, st.cp_tol);
        }
        if (st.w != not_checked) {
            EXPECT_NEAR(p.w, st.w, st.w_tol);
        }
    }
}

// High-pressure steam near the boundary line, where the fraction rows (b_mu,lambda)
// and the (beta/beta_L)^10 row carry the volume: values of the IFC-67 sub-region 2
// volume evaluated independently, in 30-digit arithmetic from the ten-digit
// coefficients. A wrong sixth digit in b61 moves the first volume by 3e-8.
TEST_F(Canon12, SteamVolumeNearTheBoundaryLine)
{
    struct Case {
        double p, T, v;
    };
    const Case cases[] = {
        {30e6, 700.0, 0.00543772549569507},
        {60e6, 800.0, 0.00349649478980362},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        const Properties p = properties(steam, reduce_p(c.p), reduce_T(c.T));
        EXPECT_NEAR(p.v, c.v, 5e-9 * c.v);
    }
}

// IFC-67 fixes internal energy and entropy of the liquid at the triple point to zero.
TEST_F(Canon12, TriplePointLiquidIsTheReferenceState)
{
    const double theta = theta_min;
    const double beta = beta_k(theta);
    const Properties p = properties(water, beta, theta);
    EXPECT_NEAR(p.u, 0.0, 0.01);          // J/kg
    EXPECT_NEAR(p.s * 1e3, 0.0, 0.01);    // J/(kg K)
    EXPECT_NEAR(p.v, 0.0010002, 0.5e-7);  // m^3/kg
}

// Liquid and vapour on the saturation line: equal Gibbs energies, and the slope
// of the saturation line from Clausius-Clapeyron, d beta/d theta = d sigma / d chi.
TEST_F(Canon12, SaturationLineJoinsBothSubRegions)
{
    for (double t_celsius = 0.01; t_celsius <= 350.0; t_celsius += 10.0) {
        SCOPED_TRACE(t_celsius);
        const double theta = reduce_T(t_celsius + 273.15);
        const double beta = beta_k(theta);
        const double dg = zeta_a(beta, theta) - zeta_b(beta, theta);
        EXPECT_LT(std::fabs(dg / (I1 * theta)), 2e-3); // relative to RT
        const double d_sigma = dzeta_a_dtheta(beta, theta) - dzeta_b_dtheta(beta, theta);
        const double d_chi = dzeta_b_dbeta(beta, theta) - dzeta_a_dbeta(beta, theta);
        EXPECT_NEAR(d_sigma / d_chi, dbeta_k_dtheta(theta), 5e-3 * dbeta_k_dtheta(theta));
        EXPECT_GT(d_chi, 0.0);
    }
}

// Stability: positive heat capacity and compressibility in both sub-regions.
TEST_F(Canon12, StatesAreThermodynamicallyStable)
{
    for (double t_celsius : {0.01, 50.0, 150.0, 250.0, 349.0}) {
        const double theta = reduce_T(t_celsius + 273.15);
        for (double beta : {beta_k(theta) * 1.001, 1.0, beta_max}) {
            EXPECT_LT(d2zeta_a_dtheta2(beta, theta), 0.0) << t_celsius << " " << beta;
            EXPECT_LT(d2zeta_a_dbeta2(beta, theta), 0.0) << t_celsius << " " << beta;
        }
        const double beta = beta_k(theta) * 0.999;
        EXPECT_LT(d2zeta_b_dtheta2(beta, theta), 0.0) << t_celsius;
        EXPECT_LT(d2zeta_b_dbeta2(beta, theta), 0.0) << t_celsius;
    }
}

// ---------------------------------------------------------------------------
// Analytic derivatives against central differences
// ---------------------------------------------------------------------------

// Fourth-order central difference: the step can stay large enough that the
// rounding of the series does not show.
double central_difference(const std::function<double(double)>& f, double x, double h)
{
    return (8.0 * (f(x + h) - f(x - h)) - (f(x + 2.0 * h) - f(x - 2.0 * h))) / (12.0 * h);
}

struct State {
    double beta;
    double theta;
};

std::vector<State> water_states()
{
    std::vector<State> states;
    for (double t_celsius : {0.01, 4.0, 20.0, 60.0, 100.0, 150.0, 200.0, 250.0, 300.0, 340.0, 350.0}) {
        const double theta = reduce_T(t_celsius + 273.15);
        const double beta_sat = beta_k(theta);
        for (double p_bar : {0.0061, 0.05, 1.0, 10.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
            const double beta = reduce_p(p_bar * 1e5);
            if (beta >= beta_sat * 1.0001) states.push_back({beta, theta});
        }
        states.push_back({beta_sat, theta});
    }
    return states;
}

std::vector<State> steam_states()
{
    std::vector<State> states;
    for (double t_celsius : {0.01, 20.0, 60.0, 100.0, 150.0, 200.0, 250.0, 300.0, 340.0, 350.0,
                             360.0, 400.0, 450.0, 500.0, 590.0, 650.0, 700.0, 800.0}) {
        const double theta = reduce_T(t_celsius + 273.15);
        const double beta_top = theta <= theta_350 ? beta_k(theta)
                                                   : std::fmin(beta_l(theta), beta_max);
        for (double beta : {beta_min, 1e-6, 1e-4}) states.push_back({beta, theta});
        for (double p_bar : {0.006, 0.1, 1.0, 10.0, 50.0, 100.0, 165.0, 250.0, 400.0, 700.0, 1000.0}) {
            const double beta = reduce_p(p_bar * 1e5);
            if (beta <= beta_top * 0.9999) states.push_back({beta, theta});
        }
        states.push_back({beta_top, theta});
    }
    return states;
}

// The relative agreement asked of every derivative; the absolute floors cover
// quantities that pass through zero: the entropy of the liquid at the triple
// point and its thermal expansion at the density maximum near 4 C.
constexpr double fd_relative = 1e-7;
constexpr double entropy_floor = 1e-8;
constexpr double expansion_floor = 1e-10;

// Steps of the differences. The high powers of theta (up to theta^-22 and X^54)
// call for a small temperature step. In pressure, steam varies like ln beta,
// so its step is relative; the nearly incompressible liquid changes on the
// scale of beta itself, so its step is absolute (the series are smooth through
// beta = 0, so a difference that reaches below zero is still exact).
struct Steps {
    double beta_relative;
    double beta_absolute;
    double theta_relative;
};
constexpr Steps water_steps{0.0, 1e-3, 1e-4};
constexpr Steps steam_steps{1e-4, 0.0, 1e-4};

void expect_derivatives_match(const GibbsFamily& f, const Steps& steps,
                              const std::vector<State>& states)
{
    ASSERT_FALSE(states.empty());
    for (const State& st : states) {
        const double beta = st.beta;
        const double theta = st.theta;
        SCOPED_TRACE(std::string(f.name) + " beta=" + std::to_string(beta) +
                     " theta=" + std::to_string(theta));
        const double hb = steps.beta_relative * beta + steps.beta_absolute;
        const double ht = steps.theta_relative * theta;
        auto along_beta = [&](Canonical fn) {
            return central_difference([&](double b) { return fn(b, theta); }, beta, hb);
        };
        auto along_theta = [&](Canonical fn) {
            return central_difference([&](double t) { return fn(beta, t); }, theta, ht);
        };
        auto check = [](const char* what, double analytic, double numeric, double floor) {
            EXPECT_NEAR(analytic, numeric, fd_relative * std::fabs(analytic) + floor) << what;
        };
        check("d/dbeta", f.g_b(beta, theta), along_beta(f.g), 0.0);
        check("d/dtheta", f.g_t(beta, theta), along_theta(f.g), entropy_floor);
        check("d2/dbeta2", f.g_bb(beta, theta), along_beta(f.g_b), 0.0);
        check("d2/dtheta2", f.g_tt(beta, theta), along_theta(f.g_t), 0.0);
        check("d2/dbeta dtheta from the volume", f.g_bt(beta, theta), along_theta(f.g_b),
              expansion_floor);
        check("d2/dbeta dtheta from the entropy", f.g_bt(beta, theta), along_beta(f.g_t),
              expansion_floor);
    }
}

TEST_F(Canon12, WaterDerivativesAgreeWithDifferences)
{
    expect_derivatives_match(water, water_steps, water_states());
}

TEST_F(Canon12, SteamDerivativesAgreeWithDifferences)
{
    expect_derivatives_match(steam, steam_steps, steam_states());
}

TEST_F(Canon12, AuxiliaryDerivativesAgreeWithDifferences)
{
    for (double theta = theta_min; theta <= theta_800; theta += 0.05) {
        const double h = water_steps.theta_relative * theta;
        EXPECT_NEAR(dzeta_y_dtheta(theta), central_difference(zeta_y, theta, h),
                    fd_relative * std::fabs(dzeta_y_dtheta(theta)))
            << theta;
        EXPECT_NEAR(d2zeta_y_dtheta2(theta), central_difference(dzeta_y_dtheta, theta, h),
                    fd_relative * std::fabs(d2zeta_y_dtheta2(theta)))
            << theta;
        EXPECT_NEAR(dzeta_x_dtheta(theta), central_difference(zeta_x, theta, h),
                    fd_relative * std::fabs(dzeta_x_dtheta(theta)))
            << theta;
    }
    for (const State& st : water_states()) {
        const double hb = water_steps.beta_absolute;
        const double ht = water_steps.theta_relative * st.theta;
        const double zb = central_difference([&](double b) { return zeta_z(b, st.theta); }, st.beta, hb);
        const double zt = central_difference([&](double t) { return zeta_z(st.beta, t); }, st.theta, ht);
        EXPECT_NEAR(dzeta_z_dbeta(st.beta, st.theta), zb, fd_relative * std::fabs(zb));
        EXPECT_NEAR(dzeta_z_dtheta(st.beta, st.theta), zt, fd_relative * std::fabs(zt));
    }
}

// ---------------------------------------------------------------------------
// Store protocol
// ---------------------------------------------------------------------------

struct CachedFunction {
    const char* name;
    Canonical fn;
    short slot;
};

const CachedFunction cached_functions[] = {
    {"zeta_a", zeta_a, 0},
    {"zeta_b", zeta_b, 1},
    {"dzeta_a_dbeta", dzeta_a_dbeta, 3},
    {"dzeta_a_dtheta", dzeta_a_dtheta, 4},
    {"dzeta_b_dbeta", dzeta_b_dbeta, 5},
    {"dzeta_b_dtheta", dzeta_b_dtheta, 6},
    {"d2zeta_a_dbeta2", d2zeta_a_dbeta2, 9},
    {"d2zeta_a_dtheta2", d2zeta_a_dtheta2, 10},
    {"d2zeta_a_dbetatheta", d2zeta_a_dbetatheta, 11},
    {"d2zeta_b_dbeta2", d2zeta_b_dbeta2, 12},
    {"d2zeta_b_dtheta2", d2zeta_b_dtheta2, 13},
    {"d2zeta_b_dbetatheta", d2zeta_b_dbetatheta, 14},
};

TEST_F(Canon12, EachFunctionKeepsItsOwnSlot)
{
    const State first{reduce_p(1e5), reduce_T(293.15)};
    const State second{reduce_p(50e5), reduce_T(373.15)};
    for (const CachedFunction& c : cached_functions) {
        SCOPED_TRACE(c.name);
        delete_all_computed(0);
        ifc_use_computed = 0;
        const double v1 = c.fn(first.beta, first.theta);
        for (short k = 0; k < H2O_CANON_SLOTS; ++k)
            EXPECT_EQ(check_computed(0, k), k == c.slot ? 1 : 0) << "slot " << k;
        EXPECT_EQ(get_computed(0, c.slot), v1);

        // While the store is read, the filled slot answers for any arguments.
        ifc_use_computed = 1;
        EXPECT_EQ(c.fn(second.beta, second.theta), v1);

        // With reading off the function computes again and replaces the value.
        ifc_use_computed = 0;
        const double v2 = c.fn(second.beta, second.theta);
        EXPECT_NE(v2, v1);
        EXPECT_EQ(get_computed(0, c.slot), v2);

        // An empty slot is computed even while the store is read, and then stored.
        delete_computed(0, c.slot);
        ifc_use_computed = 1;
        EXPECT_EQ(c.fn(first.beta, first.theta), v1);
        EXPECT_EQ(check_computed(0, c.slot), 1);
        EXPECT_EQ(get_computed(0, c.slot), v1);
    }
}

// f at the state on a thread of its own, whose context holds nothing yet.
double on_a_new_thread(Canonical f, const State& s)
{
    double value = 0.0;
    std::thread([&] { value = f(s.beta, s.theta); }).join();
    return value;
}

// Sub-region 1 makes its second derivatives only when one is asked for: each
// value at a state is the one a new thread computes, whether the state's first
// derivatives, its other second derivatives or another state came just before.
TEST_F(Canon12, WaterValuesDoNotDependOnTheCallBefore)
{
    const State states[] = {{reduce_p(1e5), reduce_T(293.15)},
                            {reduce_p(50e5), reduce_T(373.15)},
                            {reduce_p(1000e5), reduce_T(623.15)}};
    const State elsewhere{reduce_p(200e5), reduce_T(450.0)};
    const Canonical family[] = {water.g, water.g_b, water.g_t, water.g_bb, water.g_tt, water.g_bt};
    ifc_use_computed = 0;
    for (const State& s : states) {
        for (Canonical second : family) {
            const double fresh = on_a_new_thread(second, s);
            for (Canonical first : family) {
                water.g_b(elsewhere.beta, elsewhere.theta);
                water.g_tt(elsewhere.beta, elsewhere.theta);
                first(s.beta, s.theta);
                EXPECT_EQ(second(s.beta, s.theta), fresh) << s.beta << " " << s.theta;
                water.g(elsewhere.beta, elsewhere.theta);
                first(s.beta, s.theta);
                EXPECT_EQ(second(s.beta, s.theta), fresh) << s.beta << " " << s.theta;
            }
        }
    }
}

// The two transcendental functions of the sub-region 1 equation, against the
// functions in long double: within one unit in the last place over what the
// sub-region reaches, at the edges of their pieces and beside them, and
// outside the pieces.
void expect_within_one_unit(double (*f)(double), long double (*exact_of)(long double), double x)
{
    const long double exact = exact_of(static_cast<long double>(x));
    const double nearest = static_cast<double>(exact);
    const double ulp = std::fabs(std::nextafter(nearest, 2.0 * nearest) - nearest);
    EXPECT_LE(std::fabs(static_cast<double>(static_cast<long double>(f(x)) - exact)), ulp) << x;
}

void expect_within_one_unit_over(double (*f)(double), long double (*exact_of)(long double),
                                 double first, double end, int pieces_per_octave)
{
    for (double start = first; start <= end;) {
        for (double x : {start, std::nextafter(start, 0.0), std::nextafter(start, 8.0)})
            expect_within_one_unit(f, exact_of, x);
        start += std::ldexp(1.0, std::ilogb(start)) / pieces_per_octave;
    }
    for (int i = 0; i <= 100000; ++i) expect_within_one_unit(f, exact_of, first + (end - first) * i / 100000.0);
    for (int i = 1; i <= 1000; ++i) expect_within_one_unit(f, exact_of, 0.01 + 10.0 * i / 1000.0);
}

TEST_F(Canon12, PowerOfZAndLogarithmOfThetaAreWithinOneUnitInTheLastPlace)
{
    expect_within_one_unit_over(
        z_power_5_17, [](long double z) { return std::pow(z, -5.0L / 17.0L); }, 0.3359375, 2.0, 32);
    expect_within_one_unit_over(
        ln_theta, [](long double t) { return std::log(t); }, 0.421875, 0.96875, 64);
}

TEST_F(Canon12, AuxiliariesAreNotCached)
{
    ifc_use_computed = 1;
    const double y = zeta_y(0.5);
    EXPECT_NE(zeta_y(0.6), y);
    EXPECT_NE(zeta_x(0.6), zeta_x(0.5));
    EXPECT_NE(zeta_z(0.5, 0.6), zeta_z(0.5, 0.5));
    for (short k = 0; k < H2O_CANON_SLOTS; ++k) EXPECT_EQ(check_computed(0, k), 0) << k;
}

// ---------------------------------------------------------------------------
// Power tables
// ---------------------------------------------------------------------------

template <std::size_t N>
void expect_powers(const double (&table)[N], double x, const char* what)
{
    double expected = 1.0;
    for (std::size_t k = 0; k < N; ++k) {
        EXPECT_NEAR(table[k], expected, 1e-13 * std::fabs(expected)) << what << "^" << k;
        expected *= x;
    }
}

TEST_F(Canon12, ComputePowerFillsConsecutivePowers)
{
    const double x = 1.37;
    for (short first : {0, 1, 2, 3, -1, -2, -3, 5, -4}) {
        double table[8];
        for (double& t : table) t = -99.0;
        compute_power(table, x, first, static_cast<short>(first + 6));
        for (int i = 0; i <= 6; ++i)
            EXPECT_NEAR(table[i], std::pow(x, first + i), 1e-14 * std::pow(x, first + i))
                << first << " " << i;
        EXPECT_EQ(table[7], -99.0) << first; // nothing beyond the last power
    }
    double single[2] = {-99.0, -99.0};
    compute_power(single, 0.5, 0, 0);
    EXPECT_EQ(single[0], 1.0);
    EXPECT_EQ(single[1], -99.0);
    compute_power(single, 0.5, 3, 2); // empty range
    EXPECT_EQ(single[0], 1.0);
}

// Start-up state can be seen only in a process of its own: the check runs in a
// freshly started copy of the test program.
TEST(Canon12Startup, FirstCallFillsAllTables)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            h2o_init();
            const double beta = reduce_p(1e5);
            const double theta = reduce_T(293.15);
            zeta_a(beta, theta);
            bool ok = pow_chi[0] == 1.0; // filled with the chi key it starts with
            auto same = [](const double* t, int n, double x) {
                double e = 1.0;
                for (int k = 0; k < n; ++k, e *= x)
                    if (std::fabs(t[k] - e) > 1e-13 * std::fabs(e)) return false;
                return true;
            };
            ok = ok && same(pow_beta, 9, beta) && same(pow_theta, 26, theta) &&
                 same(pow_thetam1, 9, theta - 1.0) && same(pow_y, 5, zeta_y(theta));
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Canon12, RepeatCallAtTheSameStateLeavesTablesAlone)
{
    const double beta = 0.3;
    const double theta = 0.7;
    get_computed_powers(beta, theta, 1);
    const double saved = pow_theta[7];
    pow_theta[7] = -1.0;
    get_computed_powers(beta, theta, 1);
    EXPECT_EQ(pow_theta[7], -1.0);
    pow_theta[7] = saved;
    get_computed_powers(beta, theta + 0.01, 1); // a new temperature refills
    expect_powers(pow_theta, theta + 0.01, "theta");
}

TEST_F(Canon12, ChangeOfSubRegionAtTheSameStateRefillsItsAuxiliary)
{
    const double beta = reduce_p(1e5);
    const double theta = reduce_T(473.15);
    const double steam_fresh = zeta_b(beta, theta);
    const double water_fresh = zeta_a(beta, theta);

    // Leave the X table at another temperature, then evaluate sub-region 1 at the state.
    delete_all_computed(0);
    zeta_b(beta, theta * 1.1);
    zeta_a(beta, theta);
    expect_powers(pow_y, zeta_y(theta), "Y");
    delete_all_computed(0);
    EXPECT_EQ(zeta_b(beta, theta), steam_fresh); // refilled X though beta, theta repeat
    expect_powers(pow_x, zeta_x(theta), "X");

    delete_all_computed(0);
    zeta_a(beta, theta * 0.9);
    zeta_b(beta, theta);
    delete_all_computed(0);
    EXPECT_EQ(zeta_a(beta, theta), water_fresh);
    expect_powers(pow_y, zeta_y(theta), "Y");
}

TEST_F(Canon12, VolumeTypesKeepTheLastPressure)
{
    const double beta = 0.25;
    const double theta = 0.8;
    const double chi = 1.7;
    get_computed_powers(beta, theta, 2);
    get_computed_powers(chi, theta, 3);
    expect_powers(pow_chi, chi, "chi");
    expect_powers(pow_beta, beta, "beta");
    expect_powers(pow_theta, theta, "theta");
    expect_powers(pow_thetam1, theta - 1.0, "theta-1");

    get_computed_powers(chi, theta, 4); // same arguments, other sub-region
    expect_powers(pow_psiy, psi_y(theta), "y");

    // A steam call at the same temperature keeps chi and refills X.
    get_computed_powers(beta, theta, 2);
    expect_powers(pow_chi, chi, "chi");
    expect_powers(pow_x, zeta_x(theta), "X");
}

TEST_F(Canon12, UnknownSubRegionLeavesTablesAlone)
{
    get_computed_powers(0.25, 0.8, 1);
    for (short type : {0, 5, -2, 99}) {
        get_computed_powers(0.5, 0.9, type);
        expect_powers(pow_beta, 0.25, "beta");
        expect_powers(pow_theta, 0.8, "theta");
        expect_powers(pow_y, zeta_y(0.8), "Y");
    }
}

} // namespace
