// The canonical Helmholtz functions of sub-regions 3 and 4: psi3 with its
// derivatives, the two cached families, and the sub-region 4 correction psi_d.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"

namespace {

using namespace ifc67;

using Canonical = double (*)(double, double);

// Each test starts with reuse off and both tables of kept values emptied, because the flag and the
// tables outlive a single test. Otherwise a value kept by one test could be served to the next.
class Canon34 : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        ifc_use_computed = 0;
        delete_all_computed(0);
        delete_all_computed(1);
    }
    void TearDown() override { ifc_use_computed = 0; }
};

// For 350 C this gives 623.15 / 647.3, about 0.9627.
double theta_of_celsius(double t) { return (t + 273.15) * inv_T_c; }

// Fourth-order central differences in chi and in theta.
double diff_chi(Canonical f, double chi, double theta, double h)
{
    // The weights cancel the cubic error: for f = x the numerator is 16h - 4h = 12h, slope 1, and
    // for x^3 around 0 it is 16h^3 - 16h^3 = 0. Reuse must be off here, or a cached f would return
    // one kept value for all four points and the slope would come out as 0.
    return (8.0 * (f(chi + h, theta) - f(chi - h, theta)) -
            (f(chi + 2 * h, theta) - f(chi - 2 * h, theta))) /
           (12.0 * h);
}
double diff_theta(Canonical f, double chi, double theta, double h)
{
    return (8.0 * (f(chi, theta + h) - f(chi, theta - h)) -
            (f(chi, theta + 2 * h) - f(chi, theta - 2 * h))) /
           (12.0 * h);
}

struct State {
    double chi, theta;
};

// Compressed liquid above 350 C (sub-region 4) and vapour-like and supercritical
// states (sub-region 3), spread over the two sub-regions.
const std::vector<State> liquid_states = {
    {0.50, 0.9630}, {0.53, 0.9650}, {0.55, 0.9700}, {0.60, 0.9800}, {0.66, 0.9900},
    {0.75, 0.9960}, {0.49, 0.9900}, {0.58, 0.9750},
};
// At (1, 1), the critical point, the second derivative in chi is close to zero, so that check
// rests on the absolute part of the tolerance.
const std::vector<State> vapour_states = {
    {2.70, 0.9635}, {2.00, 0.9800}, {1.60, 0.9900}, {1.20, 0.9990}, {1.00, 1.0000},
    {0.70, 1.0200}, {1.50, 1.1000}, {0.60, 1.2000}, {3.00, 1.2500}, {1.10, 1.3300},
};

// The members share one pointer type, so a swapped pair still compiles. Here f_thetatheta comes
// before f_chitheta, the reverse of the Case table further down.
struct Family {
    const char* name;
    Canonical f, f_chi, f_theta, f_chichi, f_thetatheta, f_chitheta;
};

// Second derivatives are checked by differencing the analytic first ones, which loses fewer digits
// than differencing f twice. The mixed derivative is reached along both routes, f_chi in theta and
// f_theta in chi, so the two first derivatives must also agree with each other.
void expect_derivatives_match(const Family& fam, const std::vector<State>& states,
                              double h_chi, double h_theta)
{
    for (const State& s : states) {
        const double c = s.chi, t = s.theta;
        struct Check {
            const char* what;
            double analytic, numeric;
        } checks[] = {
            {"d/dchi", fam.f_chi(c, t), diff_chi(fam.f, c, t, h_chi)},
            {"d/dtheta", fam.f_theta(c, t), diff_theta(fam.f, c, t, h_theta)},
            {"d2/dchi2", fam.f_chichi(c, t), diff_chi(fam.f_chi, c, t, h_chi)},
            {"d2/dtheta2", fam.f_thetatheta(c, t), diff_theta(fam.f_theta, c, t, h_theta)},
            {"d2/dchidtheta", fam.f_chitheta(c, t), diff_theta(fam.f_chi, c, t, h_theta)},
            {"d2/dthetadchi", fam.f_chitheta(c, t), diff_chi(fam.f_theta, c, t, h_chi)},
        };
        // The absolute term covers the rounding of differencing terms that
        // largely cancel (the y^3, y^4 and y^32 parts of the correction).
        for (const Check& k : checks)
            EXPECT_NEAR(k.analytic, k.numeric, 1e-7 * std::fabs(k.analytic) + 1e-9)
                << fam.name << ' ' << k.what << " at chi " << c << ", theta " << t;
    }
}

const Family psi3_worker = {"psi_c", psi_c, dpsi_c_dchi, dpsi_c_dtheta,
                            d2psi_c_dchi2, d2psi_c_dtheta2, d2psi_c_dchitheta};
const Family psi3_region3 = {"psi3_c", psi3_c, dpsi3_c_dchi, dpsi3_c_dtheta,
                             d2psi3_c_dchi2, d2psi3_c_dtheta2, d2psi3_c_dchitheta};
const Family psi3_region4 = {"psi4_c", psi4_c, dpsi4_c_dchi, dpsi4_c_dtheta,
                             d2psi4_c_dchi2, d2psi4_c_dtheta2, d2psi4_c_dchitheta};
const Family correction = {"psi_d", psi_d, dpsi_d_dchi, dpsi_d_dtheta,
                           d2psi_d_dchi2, d2psi_d_dtheta2, d2psi_d_dchitheta};

TEST_F(Canon34, Psi3DerivativesMatchFiniteDifferences)
{
    // Every family runs over both lists, so the functions named for one sub-region are also
    // evaluated at states of the other.
    for (const Family* fam : {&psi3_worker, &psi3_region3, &psi3_region4}) {
        expect_derivatives_match(*fam, liquid_states, 1e-4, 1e-4);
        expect_derivatives_match(*fam, vapour_states, 1e-4, 1e-4);
    }
}

// Only the liquid states are used, since the correction belongs to sub-region 4. A theta step of
// 1e-5 moves y by about 2.7e-4.
TEST_F(Canon34, CorrectionDerivativesMatchFiniteDifferences)
{
    // y^32 varies steeply with theta (dy/dtheta is about -27): a finer theta step.
    expect_derivatives_match(correction, liquid_states, 1e-4, 1e-5);
}

TEST_F(Canon34, BothCachedFamiliesEqualTheWorkers)
{
    // Equality is exact because a cached function must return the worker's own result. It also
    // needs reuse off: with it on, the second state would get the value kept for the first.
    for (const auto* states : {&liquid_states, &vapour_states}) {
        for (const State& s : *states) {
            const double c = s.chi, t = s.theta;
            EXPECT_EQ(psi3_c(c, t), psi_c(c, t));
            EXPECT_EQ(psi4_c(c, t), psi_c(c, t));
            EXPECT_EQ(dpsi3_c_dchi(c, t), dpsi_c_dchi(c, t));
            EXPECT_EQ(dpsi4_c_dchi(c, t), dpsi_c_dchi(c, t));
            EXPECT_EQ(dpsi3_c_dtheta(c, t), dpsi_c_dtheta(c, t));
            EXPECT_EQ(dpsi4_c_dtheta(c, t), dpsi_c_dtheta(c, t));
            EXPECT_EQ(d2psi3_c_dchi2(c, t), d2psi_c_dchi2(c, t));
            EXPECT_EQ(d2psi4_c_dchi2(c, t), d2psi_c_dchi2(c, t));
            EXPECT_EQ(d2psi3_c_dtheta2(c, t), d2psi_c_dtheta2(c, t));
            EXPECT_EQ(d2psi4_c_dtheta2(c, t), d2psi_c_dtheta2(c, t));
            EXPECT_EQ(d2psi3_c_dchitheta(c, t), d2psi_c_dchitheta(c, t));
            EXPECT_EQ(d2psi4_c_dchitheta(c, t), d2psi_c_dchitheta(c, t));
        }
    }
}

// The one pass over the series for Newton's steps in (chi, theta) gives what
// the functions of the sub-region give one by one, bit for bit; with the
// second order not asked, its first derivatives are the same.
TEST_F(Canon34, OnePassGivesTheFunctionsOfItsSubRegion)
{
    // f_chitheta stands before f_thetatheta here, unlike in Family, and the initialisers below
    // follow this order.
    struct Case {
        short subregion;
        const std::vector<State>* states;
        Canonical f, f_chi, f_theta, f_chichi, f_chitheta, f_thetatheta;
    };
    const Case cases[] = {
        {3, &vapour_states, helm_3, dhelm_dchi_3, dhelm_dtheta_3, d2helm_dchi2_3, d2helm_dchitheta_3,
         d2helm_dtheta2_3},
        {4, &liquid_states, helm_4, dhelm_dchi_4, dhelm_dtheta_4, d2helm_dchi2_4, d2helm_dchitheta_4,
         d2helm_dtheta2_4},
    };
    for (const Case& k : cases) {
        for (const State& s : *k.states) {
            const double c = s.chi, t = s.theta;
            const HelmholtzDerivatives d = helmholtz_derivatives(k.subregion, c, t, true, true);
            EXPECT_EQ(d.psi, k.f(c, t)) << k.subregion << " at " << c << ", " << t;
            EXPECT_EQ(d.psi_chi, k.f_chi(c, t)) << k.subregion << " at " << c << ", " << t;
            EXPECT_EQ(d.psi_theta, k.f_theta(c, t)) << k.subregion << " at " << c << ", " << t;
            EXPECT_EQ(d.psi_chichi, k.f_chichi(c, t)) << k.subregion << " at " << c << ", " << t;
            EXPECT_EQ(d.psi_chitheta, k.f_chitheta(c, t)) << k.subregion << " at " << c << ", " << t;
            EXPECT_EQ(d.psi_thetatheta, k.f_thetatheta(c, t)) << k.subregion << " at " << c << ", " << t;
            const HelmholtzDerivatives first = helmholtz_derivatives(k.subregion, c, t, false, false);
            EXPECT_EQ(first.psi_chi, d.psi_chi);
            EXPECT_EQ(first.psi_theta, d.psi_theta);
            // Fields that were not asked for read exactly 0.0, so a caller must not take them for
            // computed values.
            EXPECT_EQ(first.psi, 0.0);
            EXPECT_EQ(first.psi_chichi, 0.0);
        }
    }
}

TEST_F(Canon34, CriticalPointOfPsi3)
{
    // The reduced pressure at the reduced critical volume and temperature is 1.
    EXPECT_NEAR(-dpsi_c_dchi(1.0, 1.0), 1.0, 1e-9);
    // Critical enthalpy and entropy of IFC-67.
    const double psi = psi_c(1.0, 1.0);
    const double psi_chi = dpsi_c_dchi(1.0, 1.0);
    const double psi_theta = dpsi_c_dtheta(1.0, 1.0);
    // Enthalpy is psi - chi psi_chi - theta psi_theta, and both factors are 1 at this point.
    // Multiplying by pv_c gives J/kg, and the division by 1000 gives kJ/kg. Entropy, below, is
    // -psi_theta scaled by pvT_c.
    EXPECT_NEAR((psi - psi_chi - psi_theta) * pv_c / 1000.0, 2107.37, 0.01);
    EXPECT_NEAR(-psi_theta * pvT_c / 1000.0, 4.44286, 1e-5);
    // The critical isotherm has a horizontal inflection there.
    EXPECT_NEAR(d2psi_c_dchi2(1.0, 1.0), 0.0, 1e-6);
}

TEST_F(Canon34, CorrectionVanishesAtTheCriticalTemperature)
{
    EXPECT_EQ(psi_y(1.0), 0.0);
    // The lowest power in the correction is y^3, so even its second derivative in theta keeps a
    // factor y and is zero where y is. Sub-region 4 therefore meets psi3 at theta = 1 without a
    // step in value, slope or curvature.
    for (double chi : {0.5, 0.8, 1.0, 1.4}) {
        for (Canonical f : {correction.f, correction.f_chi, correction.f_theta,
                            correction.f_chichi, correction.f_thetatheta,
                            correction.f_chitheta}) {
            delete_all_computed(0);
            EXPECT_EQ(f(chi, 1.0), 0.0) << chi;
        }
    }
}

TEST_F(Canon34, CorrectionVariableRunsFromOneAt350CToZeroAtTc)
{
    // The variable is linear in theta, which is why dpsi_y_dtheta takes no argument. It falls from
    // 1 at 350 C to 0 at 374.15 C, so the midpoint 362.075 C gives 0.5, and the slope is -647.3 /
    // 24.15, about -26.8033.
    EXPECT_DOUBLE_EQ(psi_y(theta_350), 1.0);
    EXPECT_NEAR(psi_y(theta_of_celsius(362.075)), 0.5, 1e-12);
    const double h = 1e-6;
    const double numeric = (psi_y(0.98 + h) - psi_y(0.98 - h)) / (2 * h);
    EXPECT_NEAR(dpsi_y_dtheta(), numeric, 1e-7 * std::fabs(numeric));
    EXPECT_NEAR(dpsi_y_dtheta(), -26.803312629399585, 1e-12);
}

TEST_F(Canon34, Psi4ReproducesSubRegion1PressuresAt350C)
{
    // At the boundary of sub-regions 1 and 4 the liquid volume of sub-region 1
    // must give back the pressure through psi4 = psi3 + psi_d.
    for (double bar : {170.0, 200.0, 300.0, 500.0, 750.0, 1000.0}) {
        // For 200 bar beta is 2e7 / 2.212e7, about 0.904. The derivative of the sub-region 1
        // function with respect to beta is then the reduced volume.
        const double beta = bar * 1e5 * inv_p_c;
        const double chi = dzeta_a_dbeta(beta, theta_350);
        if (bar == 200.0) {
            EXPECT_NEAR(chi, 0.52560, 1e-5);
        }
        // Pressure is minus the volume derivative of the whole function, so both parts must be
        // summed before the sign is changed. Liquid pressure reacts strongly to small volume
        // differences, hence the tolerance of one part in a thousand.
        const double beta4 = -(dpsi4_c_dchi(chi, theta_350) + dpsi_d_dchi(chi, theta_350));
        EXPECT_NEAR(beta4, beta, 1e-3 * beta) << bar << " bar";
    }
}

TEST_F(Canon34, Psi3ReproducesTheLLinePressures)
{
    // Multiples of 5 are exact in a double, so the comparison with 350.0 holds on the first pass
    // and 590 is still reached: 49 temperatures in all.
    for (double t = 350.0; t <= 590.0; t += 5.0) {
        const double theta = t == 350.0 ? theta_350 : theta_of_celsius(t);
        const double beta = beta_l(theta);
        const double chi = dzeta_b_dbeta(beta, theta);
        EXPECT_NEAR(-dpsi_c_dchi(chi, theta), beta, 5e-4 * beta) << t << " C";
    }
    // At this temperature the two formulas agree a hundred times more closely than the loop asks
    // for.
    const double theta = theta_of_celsius(354.7);
    const double beta = beta_l(theta);
    const double chi = dzeta_b_dbeta(beta, theta);
    EXPECT_NEAR(-dpsi_c_dchi(chi, theta), beta, 5e-6 * beta);
}

TEST_F(Canon34, FamiliesKeepSeparateSlots)
{
    const double c1 = 0.6, t1 = 0.98, c2 = 2.0, t2 = 0.99;
    const double at1 = psi_c(c1, t1), at2 = psi_c(c2, t2);
    // The expected values come from the workers before reuse is switched on. The slots are still
    // empty at this point, so the first call of each cached function computes and fills its own.
    ifc_use_computed = 1;
    EXPECT_EQ(psi3_c(c1, t1), at1);
    // The sub-region 4 name has its own slot: it is not served the value above.
    EXPECT_EQ(psi4_c(c2, t2), at2);
    // Each slot now answers for its last arguments, whatever is asked.
    EXPECT_EQ(psi3_c(c2, t2), at1);
    EXPECT_EQ(psi4_c(c1, t1), at2);
    EXPECT_EQ(check_computed(0, SLOT_PSI3_C), 1);
    EXPECT_EQ(check_computed(0, SLOT_PSI4_C), 1);
    ifc_use_computed = 0;
    // With reuse off the function computes again and overwrites its slot, which the next line
    // reads back.
    EXPECT_EQ(psi3_c(c2, t2), at2);
    EXPECT_EQ(get_computed(0, SLOT_PSI3_C), at2);
}

TEST_F(Canon34, EveryCachedFunctionFillsItsOwnSlot)
{
    const struct {
        Canonical f;
        short slot;
    } owners[] = {
        {psi3_c, SLOT_PSI3_C}, {dpsi3_c_dchi, SLOT_DPSI3_C_DCHI},
        {dpsi3_c_dtheta, SLOT_DPSI3_C_DTHETA}, {d2psi3_c_dchi2, SLOT_D2PSI3_C_DCHI2},
        {d2psi3_c_dtheta2, SLOT_D2PSI3_C_DTHETA2}, {d2psi3_c_dchitheta, SLOT_D2PSI3_C_DCHITHETA},
        {psi4_c, SLOT_PSI4_C}, {dpsi4_c_dchi, SLOT_DPSI4_C_DCHI},
        {dpsi4_c_dtheta, SLOT_DPSI4_C_DTHETA}, {d2psi4_c_dchi2, SLOT_D2PSI4_C_DCHI2},
        {d2psi4_c_dtheta2, SLOT_D2PSI4_C_DTHETA2}, {d2psi4_c_dchitheta, SLOT_D2PSI4_C_DCHITHETA},
        {psi_d, SLOT_PSI_D}, {dpsi_d_dchi, SLOT_DPSI_D_DCHI},
        {dpsi_d_dtheta, SLOT_DPSI_D_DTHETA}, {d2psi_d_dchi2, SLOT_D2PSI_D_DCHI2},
        {d2psi_d_dtheta2, SLOT_D2PSI_D_DTHETA2}, {d2psi_d_dchitheta, SLOT_D2PSI_D_DCHITHETA},
    };
    for (const auto& owner : owners) {
        // Without this the slot of the previous owner would still read 1 and fail the scan below.
        // Slots are filled although reuse is off.
        delete_all_computed(0);
        const double value = owner.f(0.6, 0.975);
        for (short slot = 0; slot < H2O_CANON_SLOTS; ++slot)
            EXPECT_EQ(check_computed(0, slot), slot == owner.slot ? 1 : 0) << owner.slot;
        EXPECT_EQ(get_computed(0, owner.slot), value);
        // A value of zero could not be told from an entry that merely reads 0.0, so the state is
        // one where none of these functions vanishes.
        EXPECT_NE(value, 0.0);
    }
}

TEST_F(Canon34, AlternatingPsi3AndCorrectionKeepsTheirPowersApart)
{
    // Reference values, each computed right after a call at another state.
    struct Expected {
        double psi, psi_chi, d, d_theta;
    };
    std::vector<Expected> expected;
    for (const State& s : liquid_states) {
        // The result is dropped: the call only moves anything kept between calls to another state,
        // so the reference after it cannot profit from an earlier call at its own state.
        psi_c(2.0, 1.1);
        const double psi = psi_c(s.chi, s.theta);
        psi_c(2.0, 1.1);
        const double psi_chi = dpsi_c_dchi(s.chi, s.theta);
        psi_d(0.7, 0.99);
        const double d = psi_d(s.chi, s.theta);
        psi_d(0.7, 0.99);
        const double d_theta = dpsi_d_dtheta(s.chi, s.theta);
        expected.push_back({psi, psi_chi, d, d_theta});
    }
    // The same functions interleaved at one state, and after a sub-region 1 call.
    for (std::size_t i = 0; i < liquid_states.size(); ++i) {
        const double c = liquid_states[i].chi, t = liquid_states[i].theta;
        // This call shares theta with those that follow, as they share chi and theta with each
        // other. Powers taken over from the wrong function would change a result, and exact
        // equality would show it. psi_d is asked again at the end, after the psi_c calls.
        zeta_a(0.9, t);
        EXPECT_EQ(psi_d(c, t), expected[i].d);
        EXPECT_EQ(psi_c(c, t), expected[i].psi);
        EXPECT_EQ(dpsi_d_dtheta(c, t), expected[i].d_theta);
        EXPECT_EQ(dpsi_c_dchi(c, t), expected[i].psi_chi);
        EXPECT_EQ(psi_d(c, t), expected[i].d);
    }
}

} // namespace
