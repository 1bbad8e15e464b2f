// Transport and electrical properties against published values: IAPWS releases
// and their check tables, the NBS/NRC steam tables, the NBS dielectric
// measurements of Malmberg and Maryott and the Marshall-Franck ion-product
// table. States are given as temperature and a published density (IAPWS-95
// values of the NBS/NRC and NIST tables), reduced here as the library's
// property evaluation reduces them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "h2olib.h"

namespace {

constexpr double T_c = 647.3;   // K, IFC-67 reduction temperature
constexpr double v_c = 0.00317; // m^3/kg, IFC-67 reduction volume
constexpr double g_n = 9.80665; // m/s^2, standard gravity

double theta_of(double kelvin) { return kelvin / T_c; }
double rhor_of(double density) { return density * v_c; }

struct State {
    double T;       // K
    double rho;     // kg/m^3
    double value;   // published value in the unit the test states
};

// ---- Surface tension and Laplace coefficient -------------------------------

TEST(XfuncSurfaceTension, IapwsTableValues)
{
    // IAPWS release on the surface tension of ordinary water substance, mN/m.
    const State table[] = {
        {273.16, 0.0, 75.65}, {298.15, 0.0, 71.97}, {373.15, 0.0, 58.91},
        {473.15, 0.0, 37.68}, {573.15, 0.0, 14.37},
    };
    for (const State& s : table)
        EXPECT_NEAR(tension_theta(theta_of(s.T)) * 1e3, s.value, 0.01) << s.T << " K";
}

TEST(XfuncSurfaceTension, TriplePointReachedFromEveryUnitSystem)
{
    // 0.01 C typed in SI engineering units arrives as 273.15 + 0.01, one unit
    // in the last place below 273.16; it is the triple point all the same.
    const double typed_celsius = unit_conv(UNITS_SI_ENG, UNITS_SI, H2O_T, 0.01);
    const double thetas[] = {273.16 / T_c, 273.16 * (1.0 / T_c), typed_celsius / T_c,
                             unit_conv(UNITS_BRIT, UNITS_SI, H2O_T, 32.018) / T_c};
    for (double theta : thetas) {
        EXPECT_NEAR(tension_theta(theta), 75.65e-3, 1e-5) << theta;
        EXPECT_NEAR(laplace_theta(theta), 2.7750e-3, 5e-8) << theta;
    }
}

TEST(XfuncSurfaceTension, ZeroOutsideTheCorrelationAndAtTheCriticalPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 647.15 K (the release's critical temperature) gives 0, not a root of a
    // negative number; just outside either end and at or above theta = 1, 0.
    const double thetas[] = {647.15 / T_c, 647.15 * (1.0 / T_c), 647.16 / T_c, 273.15 / T_c,
                             273.159 / T_c, 1.0, 1.2, 0.0, -1.0, nan,
                             std::numeric_limits<double>::infinity()};
    for (double theta : thetas) {
        EXPECT_EQ(tension_theta(theta), 0.0) << theta;
        EXPECT_EQ(laplace_theta(theta), 0.0) << theta;
    }
    // A temperature a rounding error above 647.15 K counts as 647.15 K.
    const double rounded_above = 647.15 * (1.0 + 4e-13) / T_c;
    EXPECT_EQ(tension_theta(rounded_above), 0.0);
    EXPECT_EQ(laplace_theta(rounded_above), 0.0);
    EXPECT_GT(tension_theta(647.14 / T_c), 0.0);
    EXPECT_LT(tension_theta(647.14 / T_c), 1e-6);
    EXPECT_GT(laplace_theta(647.14 / T_c), 0.0);
}

TEST(XfuncSurfaceTension, FallsSteadilyTowardsTheCriticalPoint)
{
    double previous_sigma = tension_theta(273.16 / T_c);
    double previous_la = laplace_theta(273.16 / T_c);
    for (double T = 275.0; T < 647.15; T += 2.0) {
        const double sigma = tension_theta(T / T_c);
        const double la_value = laplace_theta(T / T_c);
        EXPECT_LT(sigma, previous_sigma) << T;
        EXPECT_LT(la_value, previous_la) << T;
        EXPECT_GT(sigma, 0.0) << T;
        previous_sigma = sigma;
        previous_la = la_value;
    }
}

TEST(XfuncLaplace, IsTheCapillaryConstantOfSaturatedWater)
{
    // a^2 = sigma / (g (rho' - rho'')) with published saturated densities.
    struct Saturated {
        double T, rho_liquid, rho_vapour;
    };
    const Saturated line[] = {
        {273.16, 999.79, 0.00485}, {298.15, 997.00, 0.02307}, {373.15, 958.35, 0.59817},
        {473.15, 864.66, 7.8610},  {573.15, 712.14, 46.168},  {623.15, 574.71, 113.62},
    };
    for (const Saturated& s : line) {
        const double a = laplace_theta(theta_of(s.T));
        const double sigma = tension_theta(theta_of(s.T));
        EXPECT_NEAR(a * a * g_n * (s.rho_liquid - s.rho_vapour), sigma, 5e-3 * sigma) << s.T;
    }
}

// ---- Static dielectric constant --------------------------------------------

TEST(XfuncDielectric, PublishedValuesOfLiquidWater)
{
    // IAPWS release on the static dielectric constant: 78.41 at 25 C, 0.1 MPa.
    EXPECT_NEAR(dielec_rhortheta(rhor_of(997.05), theta_of(298.15)), 78.41, 0.08);
    // NBS measurements at one atmosphere (Malmberg and Maryott), which the
    // correlation follows to about half a percent.
    const State measured[] = {
        {273.15, 999.84, 87.74}, {298.15, 997.05, 78.30},
        {323.15, 988.03, 69.91}, {373.15, 958.35, 55.72},
    };
    for (const State& s : measured)
        EXPECT_NEAR(dielec_rhortheta(rhor_of(s.rho), theta_of(s.T)), s.value, 6e-3 * s.value)
            << s.T;
}

TEST(XfuncDielectric, VacuumLimitAndTrends)
{
    for (double T = 273.16; T <= 1073.15; T += 50.0) {
        EXPECT_EQ(dielec_rhortheta(0.0, theta_of(T)), 1.0) << T;
        // Rises with the density over the whole range of fluid densities.
        double previous = 1.0;
        for (double rho = 0.01; rho <= 1000.0; rho *= 1.5) {
            const double eps = dielec_rhortheta(rhor_of(rho), theta_of(T));
            EXPECT_GT(eps, previous) << T << " K, " << rho << " kg/m^3";
            previous = eps;
        }
    }
    // Falls with the temperature at a liquid density.
    for (double rho : {700.0, 900.0, 1000.0}) {
        double previous = dielec_rhortheta(rhor_of(rho), theta_of(273.16));
        for (double T = 300.0; T <= 1073.15; T += 25.0) {
            const double eps = dielec_rhortheta(rhor_of(rho), theta_of(T));
            EXPECT_LT(eps, previous) << rho << " kg/m^3, " << T << " K";
            previous = eps;
        }
    }
}

// ---- Ion product -----------------------------------------------------------

TEST(XfuncIonProduct, MarshallFranckTableAtSaturation)
{
    // -log10 Kw of the Marshall-Franck table (Kw in mol^2/kg^2).
    const State table[] = {
        {273.15, 999.84, 14.938}, {298.15, 997.05, 13.995},
        {323.15, 988.03, 13.275}, {373.15, 958.35, 12.265},
    };
    for (const State& s : table)
        EXPECT_NEAR(ion_rhortheta(rhor_of(s.rho), theta_of(s.T)), s.value, 0.01) << s.T;
    EXPECT_NEAR(ion_rhortheta(rhor_of(997.05), theta_of(298.15)), 13.99, 0.01);
}

TEST(XfuncIonProduct, CompressionFavoursDissociation)
{
    for (double T : {298.15, 473.15, 673.15, 1073.15}) {
        double previous = ion_rhortheta(rhor_of(1.0), theta_of(T));
        for (double rho = 50.0; rho <= 1100.0; rho += 50.0) {
            const double pkw = ion_rhortheta(rhor_of(rho), theta_of(T));
            EXPECT_LT(pkw, previous) << T << " K, " << rho << " kg/m^3";
            previous = pkw;
        }
    }
}

// ---- Viscosity ------------------------------------------------------------

TEST(XfuncViscosity, AmbientWater)
{
    // 25 C, 0.1 MPa: 890.4 micro Pa s (NBS/NRC tables).
    EXPECT_NEAR(viscosity_rhortheta(rhor_of(997.05), theta_of(298.15)) * 1e6, 890.4, 0.2);
}

TEST(XfuncViscosity, IapwsCheckValuesWithinTheDomain)
{
    // IAPWS 2008 viscosity release, check table (micro Pa s), states inside
    // 0.01 C to 800 C; the 1985 formulation agrees within 1 percent.
    const State table[] = {
        {298.15, 998.0, 889.735100}, {373.15, 1000.0, 307.883622},
        {433.15, 1.0, 14.538324},    {433.15, 1000.0, 217.685358},
        {873.15, 1.0, 32.619287},    {873.15, 100.0, 35.802262},
        {873.15, 600.0, 77.430195},
    };
    for (const State& s : table)
        EXPECT_NEAR(viscosity_rhortheta(rhor_of(s.rho), theta_of(s.T)) * 1e6, s.value,
                    0.01 * s.value)
            << s.T << " K, " << s.rho << " kg/m^3";
}

// Check values of the IAPS 1985 equations at given temperature and density,
// computed independently from their published coefficients (SI). Ten digits
// each, so a wrong digit in a coefficient of either table moves some value
// past 5e-9.
struct CheckValue {
    double T, rho, viscosity, conductivity;
};
const CheckValue iaps85_check_values[] = {
    {298.15, 997.047, 0.0008904964095, 0.6074752037},
    {473.15, 864.7, 0.0001343419958, 0.6633968176},
    {673.15, 150.0, 2.82615466e-05, 0.1443357429},
    {873.15, 100.0, 3.57321486e-05, 0.1145832756},
};
constexpr double check_tolerance = 5e-9;

TEST(XfuncViscosity, Iaps1985CheckValues)
{
    for (const CheckValue& c : iaps85_check_values)
        EXPECT_NEAR(viscosity_rhortheta(rhor_of(c.rho), theta_of(c.T)), c.viscosity,
                    check_tolerance * c.viscosity)
            << c.T << " K, " << c.rho << " kg/m^3";
}

TEST(XfuncViscosity, SteamAtOneBar)
{
    const State steam[] = {
        {373.15, 0.5896, 12.27}, {473.15, 0.4603, 16.18}, {673.15, 0.3223, 24.45},
    };
    for (const State& s : steam)
        EXPECT_NEAR(viscosity_rhortheta(rhor_of(s.rho), theta_of(s.T)) * 1e6, s.value,
                    0.01 * s.value)
            << s.T;
}

TEST(XfuncViscosity, ResidualTermVanishesAtZeroDensity)
{
    for (double T : {300.0, 500.0, 700.0, 1000.0}) {
        const double t = T / 647.27;
        EXPECT_DOUBLE_EQ(viscosity_rhortheta(0.0, theta_of(T)), 55.071e-6 * viscosity0_t(t)) << T;
    }
}

TEST(XfuncViscosity, NearCriticalWindow)
{
    const double rho_ref = 317.763;
    const double T_ref = 647.27;
    auto eta = [&](double rho_bar, double T_bar) {
        return viscosity_rhortheta(rhor_of(rho_bar * rho_ref), theta_of(T_bar * T_ref));
    };
    // Inside the window a value is moved to its edge, so every point in it
    // gives the same result; a point outside is evaluated as it is.
    EXPECT_EQ(eta(1.000001, 0.9), eta(1.000004, 0.9));
    EXPECT_NEAR(eta(1.000001, 0.9), eta(1.000005, 0.9), 1e-12 * eta(1.000005, 0.9));
    EXPECT_NE(eta(1.000001, 0.9), eta(1.00002, 0.9));
    EXPECT_EQ(eta(0.999996, 0.9), eta(0.999999, 0.9));
    EXPECT_NEAR(eta(0.999996, 0.9), eta(0.999995, 0.9), 1e-12 * eta(0.999995, 0.9));

    EXPECT_EQ(eta(2.0, 1.0), eta(2.0, 0.999997));
    EXPECT_NEAR(eta(2.0, 1.0), eta(2.0, 0.999995), 1e-12 * eta(2.0, 0.999995));
    EXPECT_EQ(eta(2.0, 1.000001), eta(2.0, 1.000004));
    EXPECT_NE(eta(2.0, 1.000001), eta(2.0, 0.999999));
    // At the critical point itself the result is finite and near the window's values.
    const double at_critical = eta(1.0, 1.0);
    EXPECT_TRUE(std::isfinite(at_critical));
    EXPECT_NEAR(at_critical, eta(1.001, 1.001), 0.01 * at_critical);
}

// ---- Thermal conductivity ---------------------------------------------------

TEST(XfuncConductivity, AmbientWater)
{
    EXPECT_NEAR(conduct_rhortheta(rhor_of(997.05), theta_of(298.15)), 0.607, 0.001);
}

TEST(XfuncConductivity, IapwsCheckValuesAwayFromThePeak)
{
    // IAPWS 2011 thermal-conductivity release, check tables (mW/(m K)): the
    // liquid, and the critical isotherm 647.35 K at low and high density; the
    // industrial equation follows them within 2 percent there.
    const State table[] = {
        {298.15, 998.0, 607.712868}, {647.35, 1.0, 51.9298924}, {647.35, 122.0, 130.922885},
        {647.35, 750.0, 600.961346},
    };
    for (const State& s : table)
        EXPECT_NEAR(conduct_rhortheta(rhor_of(s.rho), theta_of(s.T)) * 1e3, s.value,
                    0.02 * s.value)
            << s.T << " K, " << s.rho << " kg/m^3";
}

TEST(XfuncConductivity, Iaps1985CheckValues)
{
    for (const CheckValue& c : iaps85_check_values)
        EXPECT_NEAR(conduct_rhortheta(rhor_of(c.rho), theta_of(c.T)), c.conductivity,
                    check_tolerance * c.conductivity)
            << c.T << " K, " << c.rho << " kg/m^3";
}

TEST(XfuncConductivity, DiluteGas)
{
    // IAPWS 2011 check values of the zero-density term (mW/(m K)).
    EXPECT_NEAR(conduct0_t(298.15 / T_c) * 1e3, 18.4341883, 0.01 * 18.4341883);
    EXPECT_NEAR(conduct0_t(873.15 / T_c) * 1e3, 79.1034659, 0.01 * 79.1034659);
    // At zero density the other two terms vanish.
    EXPECT_NEAR(conduct1_r(0.0), 0.0, 1e-4);
    for (double t : {0.5, 1.0, 1.5}) {
        EXPECT_EQ(conduct2_rt(0.0, t), 0.0) << t;
        EXPECT_NEAR(conduct_rhortheta(0.0, t), conduct0_t(t), 1e-4) << t;
    }
}

TEST(XfuncConductivity, SteamAtOneBar)
{
    const State steam[] = {
        {373.15, 0.5896, 0.02509}, {473.15, 0.4603, 0.03334}, {673.15, 0.3223, 0.05447},
    };
    for (const State& s : steam)
        EXPECT_NEAR(conduct_rhortheta(rhor_of(s.rho), theta_of(s.T)), s.value, 0.02 * s.value)
            << s.T;
}

TEST(XfuncConductivity, EnhancementPeaksAtTheCriticalDensity)
{
    const double theta = theta_of(647.35);
    const double at_critical_density = conduct_rhortheta(rhor_of(322.0), theta);
    EXPECT_GT(at_critical_density, 4.0 * conduct_rhortheta(rhor_of(122.0), theta));
    EXPECT_GT(at_critical_density, conduct_rhortheta(rhor_of(750.0), theta));
    EXPECT_GT(at_critical_density, conduct_rhortheta(rhor_of(500.0), theta));
}

TEST(XfuncConductivity, CriticalTermBranchesAtTheCriticalTemperature)
{
    // The two forms of S meet at t = 1 (C6 = C4^-0.4) to about 3e-6; t = 1
    // itself belongs to the branch above.
    for (double r : {0.5, 1.0, 1.5}) {
        const double at_one = conduct2_rt(r, 1.0);
        const double above = conduct2_rt(r, 1.0 + 1e-12);
        const double below = conduct2_rt(r, 1.0 - 1e-12);
        EXPECT_NEAR(at_one, above, 1e-9 * std::fabs(at_one)) << r;
        EXPECT_NEAR(at_one, below, 1e-5 * std::fabs(at_one)) << r;
        EXPECT_GT(std::fabs(at_one - below), 1e-8 * std::fabs(at_one)) << r;
    }
    // Away from t = 1 the enhancement falls faster on the supercritical side.
    EXPECT_LT(conduct2_rt(1.0, 1.05), conduct2_rt(1.0, 0.95));
}

// ---- Shared behaviour --------------------------------------------------------

TEST(XfuncForms, VolumeFormsEqualDensityForms)
{
    const double states[][2] = {{0.3, 0.45}, {1.0, 1.0}, {3.1, 0.9}, {500.0, 1.5}, {0.32, 0.6}};
    for (const auto& s : states) {
        const double chi = s[0];
        const double theta = s[1];
        EXPECT_EQ(dielec_chitheta(chi, theta), dielec_rhortheta(1.0 / chi, theta));
        EXPECT_EQ(ion_chitheta(chi, theta), ion_rhortheta(1.0 / chi, theta));
        EXPECT_EQ(viscosity_chitheta(chi, theta), viscosity_rhortheta(1.0 / chi, theta));
        EXPECT_EQ(conduct_chitheta(chi, theta), conduct_rhortheta(1.0 / chi, theta));
    }
}

TEST(XfuncForms, FiniteAndPhysicalOverTheWholeDomain)
{
    // Every state of the formulation's domain lies within these densities.
    for (double T = 273.16; T <= 1073.15 + 1e-9; T += 10.0) {
        for (double rho = 1e-6; rho <= 1100.0; rho *= 1.25) {
            const double rhor = rhor_of(rho);
            const double theta = theta_of(T);
            const double eta = viscosity_rhortheta(rhor, theta);
            const double lambda = conduct_rhortheta(rhor, theta);
            const double eps = dielec_rhortheta(rhor, theta);
            const double pkw = ion_rhortheta(rhor, theta);
            EXPECT_TRUE(std::isfinite(eta) && eta > 0.0) << T << " K, " << rho;
            EXPECT_TRUE(std::isfinite(lambda) && lambda > 0.0) << T << " K, " << rho;
            EXPECT_TRUE(std::isfinite(eps) && eps >= 1.0) << T << " K, " << rho;
            EXPECT_TRUE(std::isfinite(pkw)) << T << " K, " << rho;
        }
    }
}

} // namespace
