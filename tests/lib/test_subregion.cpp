// The reduced thermodynamic functions of the four sub-regions, the volume
// inversions of sub-regions 3 and 4 and their tabulated saturated volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"

namespace {

using namespace ifc67;

using Property = double (*)(double, double);

// Fixture that keeps the tests independent of each other. The library holds its intermediate
// results and its read switch in global state, so a value left over from one test could otherwise
// answer a call in the next.
class SubRegion : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        // Reading is off by default, so the functions compute from their arguments. Tests of the
        // stored values switch it on themselves.
        ifc_use_computed = 0;
        // Store 0 holds the canonical values, such as the chi derivatives, and store 1 the results
        // of the inversions, such as SLOT_CHI_3. Both have to be emptied.
        delete_all_computed(0);
        delete_all_computed(1);
    }
    // A failed ASSERT leaves a test early, before its own reset of the switch. Resetting here
    // covers that path too.
    void TearDown() override { ifc_use_computed = 0; }
};

// Celsius to reduced temperature: 20 C is 293.15 K, which over 647.3 K gives about 0.4529.
double theta_of_celsius(double t) { return (t + 273.15) * inv_T_c; }
double beta_of_bar(double bar) { return bar * 1e5 * inv_p_c; }
// The unit of reduced energy is pv_c in J/kg, hence the division by 1000 for kJ/kg. Entropy below
// works the same way with pvT_c.
double kj(double reduced_energy) { return reduced_energy * pv_c / 1000.0; }
double kj_k(double reduced_entropy) { return reduced_entropy * pvT_c / 1000.0; }

// Fourth-order central differences in the first and in the second argument.
double diff_1(Property f, double a, double b, double h)
{
    // The outer pair of samples cancels the h^2 error of the inner pair. For f = a^2 at a = 1, h =
    // 0.1: 8 * (1.21 - 0.81) - (1.44 - 0.64) = 2.4, and 2.4 / 1.2 = 2. The function is sampled up
    // to 2h on either side, so it must be smooth that far.
    return (8.0 * (f(a + h, b) - f(a - h, b)) - (f(a + 2 * h, b) - f(a - 2 * h, b))) / (12.0 * h);
}
double diff_2(Property f, double a, double b, double h)
{
    return (8.0 * (f(a, b + h) - f(a, b - h)) - (f(a, b + 2 * h) - f(a, b - 2 * h))) / (12.0 * h);
}

struct Point {
    double a, theta; // a is beta in sub-regions 1 and 2, chi in 3 and 4
};

void expect_close(double got, double want, const char* what, const Point& p)
{
    // The relative part governs ordinary values: want = 2 allows 2.01e-7. The absolute 1e-9 keeps
    // the check usable where the expected value is close to zero and a relative tolerance would
    // shrink to nothing.
    EXPECT_NEAR(got, want, 1e-7 * std::fabs(want) + 1e-9)
        << what << " at " << p.a << ", theta " << p.theta;
}

// ---------------------------------------------------------------- values

TEST_F(SubRegion, PublishedStatesOfSubRegions1And2)
{
    // 1 bar, 20 C: compressed water.
    double beta = beta_of_bar(1.0), theta = theta_of_celsius(20.0);
    // chi is a reduced volume, so v_c brings it to m^3/kg. Each tolerance follows the number of
    // digits quoted for its value.
    EXPECT_NEAR(chi_1(beta, theta) * v_c, 0.0010017, 1e-7);
    EXPECT_NEAR(kj(epsilon_1(beta, theta)), 83.95, 0.01);
    EXPECT_NEAR(kj_k(sigma_1(beta, theta)), 0.29628, 1e-5);
    // 100 bar, 300 C: compressed water.
    beta = beta_of_bar(100.0), theta = theta_of_celsius(300.0);
    EXPECT_NEAR(chi_1(beta, theta) * v_c, 0.00139785, 1e-8);
    EXPECT_NEAR(kj(epsilon_1(beta, theta)), 1343.36, 0.01);
    // 1 bar, 200 C: superheated steam.
    beta = beta_of_bar(1.0), theta = theta_of_celsius(200.0);
    EXPECT_NEAR(chi_2(beta, theta) * v_c, 2.17233, 1e-5);
    EXPECT_NEAR(kj(epsilon_2(beta, theta)), 2875.36, 0.01);
    EXPECT_NEAR(kj_k(sigma_2(beta, theta)), 7.83495, 1e-5);
}

TEST_F(SubRegion, CheckValuesOfSubRegions3And4)
{
    // Computed independently from the published coefficients of psi3 and psi4
    // (SI: m^3/kg, J/kg, J/(kg K)), printed to nine or ten digits. The library
    // agrees with each to within the rounding of its last printed digit, so that
    // is the tolerance: half a unit of that digit, and a tenth more for the
    // rounding of either computation.
    struct CheckValue {
        // Pressure in Pa and temperature in K, as UNITS_SI expects.
        double p, T;
        short region;
        // Kept as text because the number of printed decimals sets the tolerance, and a double
        // would lose it.
        const char *v, *h, *s, *cp;
    };
    const CheckValue table[] = {
        {25e6, 630.0, 4, "0.001663259563", "1676847.646", "3765.266711", "7598.51326"},
        {25e6, 650.0, 3, "0.002052684147", "1877101.404", "4077.559966", "16554.33212"},
        {40e6, 700.0, 3, "0.002620219887", "2232163.213", "4552.613821", "12859.9825"},
        {50e6, 640.0, 4, "0.001518189315", "1669653.728", "3691.705583", "5317.447593"},
        {100e6, 640.0, 4, "0.001355605635", "1633413.887", "3523.830782", "4316.292935"},
        {100e6, 800.0, 3, "0.002071805711", "2465416.782", "4681.125482", "5584.967434"},
    };
    for (const CheckValue& c : table) {
        h2ostruct rec{};
        computestruct cs{};
        // Only the flagged properties are asked for. The region is among them, so that the test
        // also proves which sub-region answered.
        for (short i : {H2O_V, H2O_H, H2O_S, H2O_CP, H2O_REG}) cs.compute[i] = 1;
        short status = -1;
        h2o_func(c.p, c.T, GIVEN_PT, UNITS_SI, &rec, &cs, &status);
        ASSERT_EQ(status, H2O_OK) << c.p << " Pa, " << c.T << " K";
        EXPECT_EQ(rec.prop[H2O_REG], c.region) << c.p << " Pa, " << c.T << " K";
        const struct {
            short index;
            const char* printed;
        } values[] = {{H2O_V, c.v}, {H2O_H, c.h}, {H2O_S, c.s}, {H2O_CP, c.cp}};
        for (const auto& value : values) {
            const std::string text = value.printed;
            // "1676847.646" has 11 characters with the point at index 7, which leaves 3 decimals,
            // a unit of 0.001 and a tolerance of 0.0006. Every entry needs a decimal point:
            // without one, find returns npos and the count becomes the whole length of the text.
            const auto decimals = static_cast<int>(text.size() - text.find('.') - 1);
            const double unit = std::pow(10.0, -decimals);
            EXPECT_NEAR(rec.prop[value.index], std::stod(text), 0.6 * unit)
                << "property " << value.index << " at " << c.p << " Pa, " << c.T << " K";
        }
    }
}

TEST_F(SubRegion, TriplePointLiquidIsTheReferenceState)
{
    // IFC-67 fixes internal energy and entropy of the saturated liquid at the
    // triple point to zero.
    const double beta = beta_k(theta_min);
    // gamma is the internal energy here, checked in J/kg rather than kJ/kg because the expected
    // value is zero and the tolerance is absolute.
    EXPECT_NEAR(gamma_1(beta, theta_min) * pv_c, 0.0, 0.01);       // J/kg
    EXPECT_NEAR(sigma_1(beta, theta_min) * pvT_c, 0.0, 0.01);      // J/(kg K)
    EXPECT_NEAR(kj(helm_1(beta, theta_min)), 0.0, 1e-4);            // f = u - Ts
    // With u = 0 the enthalpy is just p * v: 611.2 Pa times 0.0010002 m^3/kg is about 0.611 J/kg,
    // or 0.000611 kJ/kg.
    EXPECT_NEAR(kj(epsilon_1(beta, theta_min)), 611.2 * 0.0010002 / 1000.0, 1e-5);
}

TEST_F(SubRegion, CriticalPointOfSubRegion3)
{
    // In reduced units the critical point is 1 for pressure, volume and temperature alike, so psi3
    // must return a pressure of 1 there.
    EXPECT_NEAR(beta_3(1.0, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(kj(epsilon_3(1.0, 1.0)), 2107.37, 0.01);
    EXPECT_NEAR(kj_k(sigma_3(1.0, 1.0)), 4.44286, 1e-5);
    // Sub-region 4 meets it: the correction vanishes at the critical temperature.
    EXPECT_EQ(epsilon_4(1.0, 1.0), epsilon_3(1.0, 1.0));
}

// ----------------------------------------------------- derivatives, identities

const std::vector<Point> water_points = {
    {beta_of_bar(1.0), theta_of_celsius(20.0)},     {beta_of_bar(100.0), theta_of_celsius(300.0)},
    {beta_of_bar(500.0), theta_of_celsius(100.0)},  {beta_of_bar(1000.0), theta_of_celsius(340.0)},
    {beta_of_bar(200.0), theta_of_celsius(349.0)},  {beta_of_bar(50.0), theta_of_celsius(1.0)},
};
const std::vector<Point> steam_points = {
    {beta_of_bar(1.0), theta_of_celsius(200.0)},   {beta_of_bar(10.0), theta_of_celsius(500.0)},
    {beta_of_bar(100.0), theta_of_celsius(320.0)}, {beta_of_bar(300.0), theta_of_celsius(700.0)},
    {beta_of_bar(0.01), theta_of_celsius(100.0)},  {beta_of_bar(1000.0), theta_of_celsius(800.0)},
};
// The first number is chi from here on, not beta. The list has temperatures on both sides of
// critical and the critical point itself, where the difference stencil samples across it.
const std::vector<Point> region3_points = {
    {2.0, 0.98}, {1.2, 0.999}, {1.0, 1.0}, {0.7, 1.02}, {1.5, 1.1}, {0.6, 1.2}, {1.1, 1.33},
};
// Liquid-like states, with chi and theta below 1. Even the hottest, 0.996, stays below the
// critical temperature when the stencil reaches two theta steps further.
const std::vector<Point> region4_points = {
    {0.50, 0.963}, {0.55, 0.97}, {0.60, 0.98}, {0.66, 0.99}, {0.75, 0.996},
};

// One set of function pointers per sub-region, so that the same checks serve sub-regions 1 and 2.
// The suffixes b and t mark derivatives by beta and theta.
struct GibbsFamily {
    Property g, g_b, g_t, g_bb, g_tt, g_bt, f, f_b, f_t, chi, sigma, epsilon, gamma;
};
// The initialisers must follow the member order exactly. All members have the same type, so two
// swapped functions would still compile and show up only as failing checks.
const GibbsFamily family_1 = {gibbs_1, dgibbs_dbeta_1, dgibbs_dtheta_1, d2gibbs_dbeta2_1,
                              d2gibbs_dtheta2_1, d2gibbs_dbetatheta_1, helm_1, dhelm_dbeta_1,
                              dhelm_dtheta_1, chi_1, sigma_1, epsilon_1, gamma_1};
const GibbsFamily family_2 = {gibbs_2, dgibbs_dbeta_2, dgibbs_dtheta_2, d2gibbs_dbeta2_2,
                              d2gibbs_dtheta2_2, d2gibbs_dbetatheta_2, helm_2, dhelm_dbeta_2,
                              dhelm_dtheta_2, chi_2, sigma_2, epsilon_2, gamma_2};

// Two kinds of check: each analytic derivative against a numerical one, and the thermodynamic
// relations between separately coded functions. The second kind catches an error that a function
// and its own derivative share.
void expect_gibbs_family_consistent(const GibbsFamily& fam, const std::vector<Point>& points)
{
    for (const Point& p : points) {
        // The beta step is relative because the points span 0.01 to 1000 bar. At 0.01 bar beta is
        // about 4.5e-5, so a fixed step of 1e-4 would reach negative pressures. Theta varies far
        // less and takes a fixed step.
        const double b = p.a, t = p.theta, hb = 1e-4 * b, ht = 1e-4;
        expect_close(fam.g_b(b, t), diff_1(fam.g, b, t, hb), "dgibbs/dbeta", p);
        expect_close(fam.g_t(b, t), diff_2(fam.g, b, t, ht), "dgibbs/dtheta", p);
        // Second derivatives are compared with differences of the analytic first ones.
        // Differencing g twice would amplify the rounding noise beyond the tolerance of
        // expect_close.
        expect_close(fam.g_bb(b, t), diff_1(fam.g_b, b, t, hb), "d2gibbs/dbeta2", p);
        expect_close(fam.g_tt(b, t), diff_2(fam.g_t, b, t, ht), "d2gibbs/dtheta2", p);
        expect_close(fam.g_bt(b, t), diff_2(fam.g_b, b, t, ht), "d2gibbs/dbetadtheta", p);
        expect_close(fam.f_b(b, t), diff_1(fam.f, b, t, hb), "dhelm/dbeta", p);
        expect_close(fam.f_t(b, t), diff_2(fam.f, b, t, ht), "dhelm/dtheta", p);
        // Volume and entropy are the pressure and temperature derivatives of g.
        expect_close(fam.chi(b, t), diff_1(fam.g, b, t, hb), "chi", p);
        // Entropy is minus the temperature derivative, unlike the volume above.
        expect_close(fam.sigma(b, t), -diff_2(fam.g, b, t, ht), "sigma", p);
        // Helmholtz energy at fixed temperature: df = -p dv.
        expect_close(diff_1(fam.f, b, t, hb), -b * diff_1(fam.chi, b, t, hb), "df = -p dv", p);
        // dh = T ds + v dp and du = T ds - p dv.
        const double ds_dt = diff_2(fam.sigma, b, t, ht), ds_db = diff_1(fam.sigma, b, t, hb);
        // At constant pressure the v dp term drops out, leaving dh/dT = T ds/dT.
        expect_close(diff_2(fam.epsilon, b, t, ht), t * ds_dt, "dh/dT at p", p);
        // At constant temperature both terms stay: dh/dp = v + T ds/dp.
        expect_close(diff_1(fam.epsilon, b, t, hb), fam.chi(b, t) + t * ds_db, "dh/dp at T", p);
        expect_close(diff_2(fam.gamma, b, t, ht), t * ds_dt - b * diff_2(fam.chi, b, t, ht),
                     "du/dT at p", p);
    }
}

TEST_F(SubRegion, GibbsFunctionsOfSubRegion1AreConsistent)
{
    expect_gibbs_family_consistent(family_1, water_points);
}

TEST_F(SubRegion, GibbsFunctionsOfSubRegion2AreConsistent)
{
    expect_gibbs_family_consistent(family_2, steam_points);
}

// The counterpart of GibbsFamily for sub-regions 3 and 4, whose independent variables are volume
// and temperature. Pressure is therefore a result here, and the suffix c marks derivatives by chi.
struct HelmholtzFamily {
    Property f, f_c, f_t, f_cc, f_tt, f_ct, g, g_c, g_t, beta, sigma, epsilon, gamma;
};
const HelmholtzFamily family_3 = {helm_3, dhelm_dchi_3, dhelm_dtheta_3, d2helm_dchi2_3,
                                  d2helm_dtheta2_3, d2helm_dchitheta_3, gibbs_3, dgibbs_dchi_3,
                                  dgibbs_dtheta_3, beta_3, sigma_3, epsilon_3, gamma_3};
const HelmholtzFamily family_4 = {helm_4, dhelm_dchi_4, dhelm_dtheta_4, d2helm_dchi2_4,
                                  d2helm_dtheta2_4, d2helm_dchitheta_4, gibbs_4, dgibbs_dchi_4,
                                  dgibbs_dtheta_4, beta_4, sigma_4, epsilon_4, gamma_4};

// The caller chooses the theta step ht, since one step does not suit both sub-regions. The chi
// step is scaled to each point.
void expect_helmholtz_family_consistent(const HelmholtzFamily& fam,
                                        const std::vector<Point>& points, double ht)
{
    for (const Point& p : points) {
        const double c = p.a, t = p.theta, hc = 1e-4 * c;
        expect_close(fam.f_c(c, t), diff_1(fam.f, c, t, hc), "dhelm/dchi", p);
        expect_close(fam.f_t(c, t), diff_2(fam.f, c, t, ht), "dhelm/dtheta", p);
        expect_close(fam.f_cc(c, t), diff_1(fam.f_c, c, t, hc), "d2helm/dchi2", p);
        expect_close(fam.f_tt(c, t), diff_2(fam.f_t, c, t, ht), "d2helm/dtheta2", p);
        expect_close(fam.f_ct(c, t), diff_2(fam.f_c, c, t, ht), "d2helm/dchidtheta", p);
        expect_close(fam.g_c(c, t), diff_1(fam.g, c, t, hc), "dgibbs/dchi", p);
        expect_close(fam.g_t(c, t), diff_2(fam.g, c, t, ht), "dgibbs/dtheta", p);
        // Pressure and entropy are minus the volume and temperature derivatives of f.
        expect_close(fam.beta(c, t), -diff_1(fam.f, c, t, hc), "beta", p);
        expect_close(fam.sigma(c, t), -diff_2(fam.f, c, t, ht), "sigma", p);
        // Gibbs energy at fixed temperature: dg = v dp.
        expect_close(diff_1(fam.g, c, t, hc), c * diff_1(fam.beta, c, t, hc), "dg = v dp", p);
        // du = T ds - p dv and dh = T ds + v dp.
        const double ds_dc = diff_1(fam.sigma, c, t, hc), ds_dt = diff_2(fam.sigma, c, t, ht);
        // Here the variables are v and T, so du = T ds - p dv gives du/dv = T ds/dv - p.
        expect_close(diff_1(fam.gamma, c, t, hc), t * ds_dc - fam.beta(c, t), "du/dv at T", p);
        expect_close(diff_2(fam.gamma, c, t, ht), t * ds_dt, "du/dT at v", p);
        // The volume is held fixed but the pressure is not, so the v dp term remains as chi times
        // dbeta/dtheta.
        expect_close(diff_2(fam.epsilon, c, t, ht), t * ds_dt + c * diff_2(fam.beta, c, t, ht),
                     "dh/dT at v", p);
    }
}

TEST_F(SubRegion, HelmholtzFunctionsOfSubRegion3AreConsistent)
{
    expect_helmholtz_family_consistent(family_3, region3_points, 1e-4);
}

TEST_F(SubRegion, HelmholtzFunctionsOfSubRegion4AreConsistent)
{
    // The correction's y^32 term is steep in theta: a finer theta step.
    expect_helmholtz_family_consistent(family_4, region4_points, 1e-5);
}

// ------------------------------------------------------ sub-region boundaries

TEST_F(SubRegion, SubRegion4MeetsSubRegion1At350C)
{
    for (double bar = 170.0; bar <= 1000.0; bar += 10.0) {
        // The last step takes beta_max itself, so that rounding in beta_of_bar cannot put the
        // state just outside the range. The steps of 10 are exact in a double, so the comparison
        // with 1000.0 does hit.
        const double beta = bar == 1000.0 ? beta_max : beta_of_bar(bar);
        const double chi = chi_4(beta, theta_350);
        ASSERT_EQ(ifc_return, 0) << bar << " bar";
        // First shows that the inversion itself is accurate to 1e-12. What differs in the checks
        // below is then the mismatch of the two formulations, not the search.
        EXPECT_NEAR(beta_4(chi, theta_350), beta, 1e-12 * beta);
        EXPECT_NEAR(chi, chi_1(beta, theta_350), 2e-4 * chi) << bar << " bar";
        const double dh = kj(epsilon_4(chi, theta_350) - epsilon_1(beta, theta_350));
        // The two formulations do not join exactly. The enthalpy of sub-region 4 lies below that
        // of sub-region 1 by 0.09 to 0.16 kJ/kg along the whole boundary, so the bounds are
        // one-sided rather than centred on zero.
        EXPECT_GE(dh, -0.16) << bar << " bar";
        EXPECT_LE(dh, -0.09) << bar << " bar";
        const double ds = kj_k(sigma_4(chi, theta_350) - sigma_1(beta, theta_350));
        EXPECT_NEAR(ds, 0.0, 5e-4) << bar << " bar";
    }
}

TEST_F(SubRegion, SubRegion3MeetsSubRegion2OnTheLLine)
{
    for (double t = 350.0; t <= 590.0; t += 1.0) {
        // The exact constant at the lower end keeps rounding from placing the state on the wrong
        // side of 350 C.
        const double theta = t == 350.0 ? theta_350 : theta_of_celsius(t);
        const double beta = beta_l(theta);
        const double chi = chi_3(beta, theta);
        ASSERT_EQ(ifc_return, 0) << t << " C";
        EXPECT_NEAR(chi, chi_2(beta, theta), 1e-3 * chi) << t << " C";
        const double dh = kj(epsilon_3(chi, theta) - epsilon_2(beta, theta));
        // Unlike at 350 C, the sign of the enthalpy step is left open here and only its size is
        // bounded.
        EXPECT_LE(std::fabs(dh), 0.31) << t << " C";
        const double ds = kj_k(sigma_3(chi, theta) - sigma_2(beta, theta));
        EXPECT_NEAR(ds, 0.0, 5e-4) << t << " C";
    }
}

// --------------------------------------------------------------- inversions

TEST_F(SubRegion, Chi3RoundTripsOverSubRegion3)
{
    for (int i = 1; i <= 60; ++i) {
        // Starting at i = 1 leaves out the 350 C isotherm itself, while i = 60 reaches 590 C.
        const double theta = theta_350 + (theta_590 - theta_350) * i / 60.0;
        const double low = beta_l(theta);
        // Below the critical temperature the vapour-like side ends at the saturation pressure.
        // Above it there is no saturation line and the range runs up to beta_max.
        const double high = theta < 1.0 ? beta_k(theta) : beta_max;
        for (int j = 0; j <= 20; ++j) {
            // The two end pressures are moved inwards by 1e-9 of the interval, so that rounding
            // cannot push them past a boundary. j = 10 gives the midpoint.
            const double beta = low + (high - low) * (j == 0 ? 1e-9 : j == 20 ? 1 - 1e-9 : j / 20.0);
            const double chi = chi_3(beta, theta);
            ASSERT_EQ(ifc_return, 0) << beta << ", " << theta;
            EXPECT_NEAR(beta_3(chi, theta), beta, 1e-11 * beta) << beta << ", " << theta;
            // The vapour-like side: never denser than the critical point below Tc.
            if (theta < 1.0) {
                EXPECT_GT(chi, 1.0);
            }
        }
    }
}

TEST_F(SubRegion, Chi4RoundTripsOverSubRegion4)
{
    // Temperatures a hair above the 350 C boundary, then 623.16 K (350.01 C) and 350.02 C:
    // starting points where the isotherm lies almost on the edge of the sub-region.
    std::vector<double> thetas = {theta_350 * (1 + 1e-12), (623.16) * inv_T_c,
                                  theta_of_celsius(350.02)};
    for (int i = 1; i < 60; ++i) thetas.push_back(theta_350 + (1.0 - theta_350) * i / 60.0);
    for (double theta : thetas) {
        const double low = beta_k(theta);
        for (int j = 0; j <= 20; ++j) {
            // The lowest pressure lies a relative 1e-12 above saturation, still on the liquid
            // side. j = 20 gives beta_max.
            const double beta = j == 0 ? low * (1 + 1e-12) : low + (beta_max - low) * j / 20.0;
            const double chi = chi_4(beta, theta);
            ASSERT_EQ(ifc_return, 0) << beta << ", " << theta;
            EXPECT_NEAR(beta_4(chi, theta), beta, 1e-11 * beta) << beta << ", " << theta;
            EXPECT_LT(chi, 1.0);
        }
    }
}

TEST_F(SubRegion, SaturatedVolumesOfTheFormulationAgreeWithTheTables)
{
    // Both phases of a wet state above 350 C: the tables only bracket the
    // searches, but they hold the saturated volumes of IFC-67.
    for (double t = 350.5; t < 374.149; t += 0.25) {
        const double theta = theta_of_celsius(t);
        const double beta = beta_k(theta);
        const double vapour = chi_3(beta, theta);
        ASSERT_EQ(ifc_return, 0) << t << " C";
        const double liquid = chi_4(beta, theta);
        ASSERT_EQ(ifc_return, 0) << t << " C";
        // Both volumes must give back the same saturation pressure, each through its own function.
        EXPECT_NEAR(beta_3(vapour, theta), beta, 1e-11);
        EXPECT_NEAR(beta_4(liquid, theta), beta, 1e-11);
        EXPECT_GT(vapour, liquid);
        // At the whole-degree rows of the tables, printed to four digits.
        if (t >= 351.0 && t <= 373.0 && t == std::floor(t)) {
            EXPECT_NEAR(vapour, chi_3_sat(theta), 5e-4 * vapour) << t << " C";
            // chi_4_sat returns the tabulated volume widened by 0.01 %, so the factor is taken out
            // before comparing.
            EXPECT_NEAR(liquid, chi_4_sat(theta) / 1.0001, 5e-4 * liquid) << t << " C";
        }
    }
}

TEST_F(SubRegion, LiquidAtTheTunedTableTemperatures)
{
    // At these nodes the tabulated liquid volume, widened by 0.01 %, still
    // falls just short of the saturated liquid of psi4.
    for (double t : {373.995, 374.00499, 374.005}) {
        const double theta = theta_of_celsius(t);
        const double beta = beta_k(theta);
        const double chi = chi_4(beta, theta);
        EXPECT_EQ(ifc_return, 0) << t << " C";
        EXPECT_NEAR(beta_4(chi, theta), beta, 1e-12) << t << " C";
    }
}

TEST_F(SubRegion, CriticalPointNeedsNoSearch)
{
    // A search would clear the chi-derivative slots; these must survive.
    store_computed(0, SLOT_DPSI3_C_DCHI, 42.0);
    store_computed(0, SLOT_DPSI4_C_DCHI, 43.0);
    // Preset to a failure code, so that the zero below can only have come from chi_3.
    ifc_return = -1;
    EXPECT_EQ(chi_3(1.0, 1.0), 1.0);
    EXPECT_EQ(ifc_return, 0);
    EXPECT_EQ(check_computed(0, SLOT_DPSI3_C_DCHI), 1);
    EXPECT_EQ(check_computed(0, SLOT_DPSI4_C_DCHI), 1);
    // Though nothing was searched, the result is still filed in the inverse slot as after an
    // ordinary call.
    EXPECT_EQ(check_computed(1, SLOT_CHI_3), 1);
    EXPECT_EQ(get_computed(1, SLOT_CHI_3), 1.0);
}

TEST_F(SubRegion, CriticalTemperatureAwayFromTheCriticalPressure)
{
    // Pressures on both sides of critical, one only 1e-9 above it. The isotherm is almost flat
    // there and a tiny pressure error means a large volume error, so the check compares pressures
    // and not volumes.
    for (double beta : {0.9, 1.0 + 1e-9, 1.05, 2.0, beta_max}) {
        const double chi = chi_3(beta, 1.0);
        ASSERT_EQ(ifc_return, 0) << beta;
        EXPECT_NEAR(beta_3(chi, 1.0), beta, 1e-11 * beta);
    }
}

TEST_F(SubRegion, NearCriticalTemperaturesAreClamped)
{
    const double theta_near = (374.149982 + 273.15) / 647.3;
    // Three temperatures between theta_near and the critical one, down to the last double below 1.
    // All must be treated as theta_near.
    const double clamped[] = {std::nextafter(1.0, 0.0), theta_of_celsius(374.14999),
                              theta_of_celsius(374.149983)};
    const double vapour = chi_3(0.95, theta_near);
    ASSERT_EQ(ifc_return, 0);
    const double liquid = chi_4(1.05, theta_near);
    ASSERT_EQ(ifc_return, 0);
    for (double theta : clamped) {
        // Exact equality is intended: the clamped temperature leads to the same search and so to
        // the same bits.
        EXPECT_EQ(chi_3(0.95, theta), vapour) << theta;
        EXPECT_EQ(chi_4(1.05, theta), liquid) << theta;
    }
    // Just below the band and at the critical temperature itself: no clamp.
    for (double theta : {theta_of_celsius(374.14998), 1.0}) {
        const double chi = theta < 1.0 ? chi_4(1.05, theta) : chi_3(1.05, theta);
        ASSERT_EQ(ifc_return, 0);
        const double beta_own = theta < 1.0 ? beta_4(chi, theta) : beta_3(chi, theta);
        // Clamping would have moved theta by at least 3e-9. The next check shows that this changes
        // the pressure by more than 1e-9, far above the 1e-12 allowed here, so a clamp could not
        // pass unnoticed.
        EXPECT_NEAR(beta_own, 1.05, 1e-12) << theta;
        EXPECT_GT(std::fabs(beta_3(chi, theta_near) - 1.05), 1e-9) << theta;
    }
}

TEST_F(SubRegion, FailedSearchesReturnTheSecondEndAndStoreNothing)
{
    const double theta = 0.98;
    // Above the saturation line there is no vapour-like volume.
    double chi = chi_3(3.0, theta);
    // Callers have to test ifc_return: the returned volume looks plausible even when the search
    // has failed.
    EXPECT_EQ(ifc_return, -1);
    EXPECT_EQ(chi, chi_3_sat(theta));
    EXPECT_EQ(check_computed(1, SLOT_CHI_3), 0);
    // Below the saturation line there is no compressed liquid.
    chi = chi_4(0.5, theta);
    EXPECT_EQ(ifc_return, -1);
    // For the liquid the end returned is the volume of sub-region 1 at the highest pressure and
    // 350 C.
    EXPECT_EQ(chi, chi_1(beta_max, theta_350));
    EXPECT_EQ(check_computed(1, SLOT_CHI_4), 0);
}

// ------------------------------------------------------------ store protocol

TEST_F(SubRegion, FilledSlotsAnswerForAnyArgument)
{
    const double chi3 = chi_3(0.9, 0.99);
    const double chi4 = chi_4(1.5, 0.99);
    EXPECT_EQ(get_computed(1, SLOT_CHI_3), chi3);
    EXPECT_EQ(get_computed(1, SLOT_CHI_4), chi4);
    ifc_use_computed = 1;
    ifc_return = -1;
    // A different state on purpose: a filled slot answers without looking at the arguments.
    // Whoever turns reading on must therefore empty the slots when the state changes.
    EXPECT_EQ(chi_3(2.0, 1.1), chi3);
    EXPECT_EQ(ifc_return, 0);
    ifc_return = -1;
    EXPECT_EQ(chi_4(3.0, 0.97), chi4);
    EXPECT_EQ(ifc_return, 0);
    EXPECT_EQ(ifc_use_computed, 1);
    // With reading off, a new search replaces the stored value.
    ifc_use_computed = 0;
    const double other = chi_3(2.0, 1.1);
    EXPECT_NE(other, chi3);
    EXPECT_EQ(get_computed(1, SLOT_CHI_3), other);
}

TEST_F(SubRegion, SearchesLeaveNoTrialValuesInTheStore)
{
    // Successful searches mixed with two that fail, vapour at (3.0, 0.98) and liquid at (0.5,
    // 0.98), because the clean-up must happen on both paths.
    const struct {
        bool liquid;
        double beta, theta;
    } cases[] = {
        {false, 0.9, 0.99}, {false, 3.0, 0.98}, {false, 2.0, 1.2},
        {true, 1.5, 0.99},   {true, 0.5, 0.98},  {true, beta_max, theta_350 * (1 + 1e-12)},
    };
    for (const auto& c : cases) {
        for (signed char reading : {0, 1}) {
            // Without this the result of an earlier case would answer at once when reading is on,
            // and no search would run.
            delete_all_computed(1);
            for (short slot : {SLOT_DPSI3_C_DCHI, SLOT_DPSI4_C_DCHI, SLOT_DPSI_D_DCHI})
                store_computed(0, slot, 7.0);
            ifc_use_computed = reading;
            if (c.liquid)
                chi_4(c.beta, c.theta);
            else
                chi_3(c.beta, c.theta);
            // The search must hand the switch back as it found it, whichever way it was set.
            EXPECT_EQ(ifc_use_computed, reading);
            EXPECT_EQ(check_computed(0, SLOT_DPSI3_C_DCHI), 0) << c.beta << ", " << c.theta;
            EXPECT_EQ(check_computed(0, SLOT_DPSI4_C_DCHI), 0) << c.beta << ", " << c.theta;
            if (c.liquid) {
                EXPECT_EQ(check_computed(0, SLOT_DPSI_D_DCHI), 0);
            }
        }
    }
    ifc_use_computed = 0;
}

TEST_F(SubRegion, StaleCanonicalValuesAreNotServedToTheSearch)
{
    // Every canonical slot holds nonsense, reading is on, the inverse slots are
    // empty: the searches and their bracket ends must compute afresh.
    const double reference3 = chi_3(0.9, 0.99);
    const double reference4 = chi_4(1.5, 0.99);
    for (short slot = 0; slot < H2O_CANON_SLOTS; ++slot) store_computed(0, slot, -1.0);
    // The two calls above filled the inverse slots. Left there, they would be returned as they are
    // and the test would pass without any search.
    delete_all_computed(1);
    ifc_use_computed = 1;
    const double chi3 = chi_3(0.9, 0.99);
    EXPECT_EQ(ifc_return, 0);
    // Spoiled again, because the first search clears slots and the second must face a full set of
    // nonsense too.
    for (short slot = 0; slot < H2O_CANON_SLOTS; ++slot) store_computed(0, slot, -1.0);
    const double chi4 = chi_4(1.5, 0.99);
    EXPECT_EQ(ifc_return, 0);
    ifc_use_computed = 0;
    EXPECT_NEAR(chi3, reference3, 1e-12);
    EXPECT_NEAR(chi4, reference4, 1e-12);
}

// ------------------------------------------------------- tabulated volumes

TEST_F(SubRegion, TabulatedVolumesAtTheCriticalPoint)
{
    EXPECT_EQ(chi_3_sat(1.0), 1.0);
    // The table gives a volume of 1 at the critical point, and the widening by 0.01 % makes it
    // 1.0001.
    EXPECT_NEAR(chi_4_sat(1.0), 1.0001, 1e-15);
}

TEST_F(SubRegion, TabulatedVolumesDoNotDependOnTheOrderOfLookups)
{
    std::vector<double> celsius;
    for (double t = 350.0; t <= 374.15; t += 0.37) celsius.push_back(t);
    // The steps of 0.37 end at 374.05 C, so the critical temperature is added by hand.
    celsius.push_back(374.15);
    std::vector<double> vapour, liquid;
    for (double t : celsius) {
        vapour.push_back(chi_3_sat(theta_of_celsius(t)));
        liquid.push_back(chi_4_sat(theta_of_celsius(t)));
    }
    // Saturated vapour shrinks and saturated liquid expands towards Tc.
    for (std::size_t i = 1; i < celsius.size(); ++i) {
        EXPECT_LT(vapour[i], vapour[i - 1]);
        EXPECT_GT(liquid[i], liquid[i - 1]);
    }
    // Far jumps back and forth start the hunt from a distant hint.
    std::vector<std::size_t> order(celsius.size());
    // Alternates between the two ends and works inwards: with 67 entries the order is 0, 66, 1, 65
    // and so on, ending at 33.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = (i % 2 == 0) ? i / 2 : order.size() - 1 - i / 2;
    for (std::size_t i : order) {
        // The first pass moved upwards in small steps. The same values must come back whatever row
        // the previous lookup left behind.
        EXPECT_NEAR(chi_3_sat(theta_of_celsius(celsius[i])), vapour[i], 1e-13 * vapour[i]);
        EXPECT_NEAR(chi_4_sat(theta_of_celsius(celsius[i])), liquid[i], 1e-13 * liquid[i]);
    }
    // At a node the tabulated volume itself.
    EXPECT_NEAR(chi_3_sat(theta_of_celsius(360.0)), 0.006939 / v_c, 1e-12);
    EXPECT_NEAR(chi_4_sat(theta_of_celsius(360.0)), 0.0018960 * 1.0001 / v_c, 1e-12);
}

} // namespace

// The residuals of the volume searches give the pressure of their sub-region
// exactly as beta_3 and beta_4 do, over the whole near-critical square, and
// leave no chi-derivative slot filled behind them.
TEST_F(SubRegion, VolumeSearchResidualsAreThePressuresOfTheirSubregions)
{
    using namespace ifc67;
    // Counts instead of checking inside the loops, so that a systematic error gives one failure
    // and not hundreds over the 651 grid points.
    int differing = 0, slots_left = 0;
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j <= 20; ++j) {
            // Zero-initialised, so apart from x and par[0] nothing contributes and the residual is
            // the pressure itself.
            brentstruct rec{};
            rec.x = 0.55 + 0.1 * i;
            // Theta runs from 350 C to 1 % above critical and x, the volume, from 0.55 to 3.55.
            // Both functions are evaluated over the whole grid, also outside their own
            // sub-regions.
            rec.par[0] = theta_350 + (1.01 - theta_350) * j / 20.0;
            ifc_use_computed = 0;
            const double p3 = f_chi_3(&rec);
            // Must be read before the beta_3 and beta_4 calls below, so that the count reflects
            // the residual alone.
            slots_left += check_computed(0, SLOT_DPSI3_C_DCHI);
            const double p4 = f_chi_4(&rec);
            slots_left += check_computed(0, SLOT_DPSI4_C_DCHI) + check_computed(0, SLOT_DPSI_D_DCHI);
            // Compared bit for bit, without a tolerance. A NaN would count as a difference as
            // well.
            differing += p3 != beta_3(rec.x, rec.par[0]);
            differing += p4 != beta_4(rec.x, rec.par[0]);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(slots_left, 0);
}
