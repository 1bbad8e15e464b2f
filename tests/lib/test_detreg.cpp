// Region determination: the tie-breaks between the sub-regions, the domain
// limits, and the limits as a user types them in each unit system.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "h2olib.h"
#include "formulation/formulation.h"

namespace {

using namespace ifc67;

class Detreg : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        delete_all_computed(0);
        delete_all_computed(1);
        ifc_use_computed = 0;
    }
    void TearDown() override { ifc_use_computed = 0; }
};

double up(double x) { return std::nextafter(x, 2.0 * x + 1.0); }
double down(double x) { return std::nextafter(x, -1.0); }

TEST_F(Detreg, CriticalPointBelongsToSubregion3)
{
    EXPECT_EQ(reg_pt_r(1.0, 1.0), 3);
    EXPECT_EQ(reg_pt_r(up(1.0), 1.0), 3);   // above the L line at T_c
    EXPECT_EQ(reg_pt_r(0.8, 1.0), 2);       // below beta_L(1) = 0.8869...
    EXPECT_EQ(reg_pt_r(2.0, 1.0), 3);
    EXPECT_EQ(reg_pt_r(beta_l(1.0), 1.0), 2);
}

TEST_F(Detreg, SaturationLineIsWetAndItsNeighboursSinglePhase)
{
    const double theta = 373.15 / 647.3;
    const double beta = beta_k(theta);
    EXPECT_EQ(reg_pt_r(beta, theta), 6);
    EXPECT_EQ(reg_pt_r(up(beta), theta), 1);
    EXPECT_EQ(reg_pt_r(down(beta), theta), 2);

    // 350 C itself is in the lower band; just above it the wet line is region 5.
    EXPECT_EQ(reg_pt_r(beta_k(theta_350), theta_350), 6);
    const double above = theta_350 + 1e-9;
    EXPECT_EQ(reg_pt_r(beta_k(above), above), 5);
    EXPECT_EQ(reg_pt_r(beta_k(theta_min), theta_min), 6);
    EXPECT_EQ(reg_pt_r(beta_k(0.9999), 0.9999), 5);
}

TEST_F(Detreg, BandBetween350CAndTheCriticalTemperature)
{
    for (double theta : {0.965, 0.98, 0.995, 0.9999}) {
        const double bl = beta_l(theta), bk = beta_k(theta);
        ASSERT_LT(bl, bk);
        EXPECT_EQ(reg_pt_r(0.5 * bl, theta), 2) << theta;
        EXPECT_EQ(reg_pt_r(down(bl), theta), 2) << theta;
        EXPECT_EQ(reg_pt_r(bl, theta), 2) << theta;  // the L line is sub-region 2
        EXPECT_EQ(reg_pt_r(up(bl), theta), 3) << theta;
        EXPECT_EQ(reg_pt_r(0.5 * (bl + bk), theta), 3) << theta;
        EXPECT_EQ(reg_pt_r(up(bk), theta), 4) << theta;
        EXPECT_EQ(reg_pt_r(beta_max, theta), 4) << theta;
        EXPECT_EQ(reg_pt_r(beta_max * 1.001, theta), -1) << theta;
    }
}

TEST_F(Detreg, BandsAboveTheCriticalTemperature)
{
    const double theta = 1.2;
    EXPECT_EQ(reg_pt_r(beta_l(theta), theta), 2);
    EXPECT_EQ(reg_pt_r(up(beta_l(theta)), theta), 3);
    EXPECT_EQ(reg_pt_r(beta_max, theta), 3);
    EXPECT_EQ(reg_pt_r(beta_max * 1.001, theta), -1);

    // 590 C belongs to the upper band, where every pressure is sub-region 2.
    EXPECT_EQ(reg_pt_r(beta_max, theta_590), 2);
    EXPECT_EQ(reg_pt_r(1.0, theta_590), 2);
    EXPECT_EQ(reg_pt_r(beta_max, theta_590 - 1e-6), 3);
    EXPECT_EQ(reg_pt_r(beta_max, theta_800), 2);
    EXPECT_EQ(reg_pt_r(beta_min, theta_800), 2);
    EXPECT_EQ(reg_pt_r(beta_max, theta_800 * (1.0 + 1e-9)), -1);
    EXPECT_EQ(reg_pt_r(beta_max * 1.001, 1.5), -1);
}

TEST_F(Detreg, OutsideTheDomain)
{
    for (double theta : {theta_min, 0.5, theta_350, 0.98, 1.0, 1.2, theta_590, 1.6}) {
        EXPECT_EQ(reg_pt_r(0.0, theta), -1) << theta;
        EXPECT_EQ(reg_pt_r(1e-10, theta), -1) << theta;
        EXPECT_EQ(reg_pt_r(-1.0, theta), -1) << theta;
        EXPECT_EQ(reg_pt_r(beta_min, theta), 2) << theta;
    }
    EXPECT_EQ(reg_pt_r(0.01, 273.15 / 647.3), -1); // 0 C is below the triple point
    EXPECT_EQ(reg_pt_r(0.01, theta_min * (1.0 - 1e-9)), -1);
    EXPECT_EQ(reg_pt_r(0.01, theta_min), 1);
    EXPECT_EQ(reg_pt_r(0.01, -1.0), -1);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double theta : {nan, inf, -inf}) EXPECT_EQ(reg_pt_r(0.01, theta), -1);
    for (double beta : {nan, inf, -inf})
        for (double theta : {0.5, 0.98, 1.2, 1.5}) EXPECT_EQ(reg_pt_r(beta, theta), -1) << beta << " " << theta;
}

TEST_F(Detreg, SiFront)
{
    EXPECT_EQ(reg_pt(1e5, 293.15), 1);
    EXPECT_EQ(reg_pt(1e5, 473.15), 2);
    EXPECT_EQ(reg_pt(1e7, 573.15), 1);
    EXPECT_EQ(reg_pt(2e7, 623.15), 1);
    EXPECT_EQ(reg_pt(2e7, 633.15), 4);
    EXPECT_EQ(reg_pt(5e7, 723.15), 3);
    EXPECT_EQ(reg_pt(1e8, 1073.15), 2);
    EXPECT_EQ(reg_pt(1.0001e8, 1073.15), -1);
    EXPECT_EQ(reg_pt(1e5, 1073.2), -1);
    EXPECT_EQ(reg_pt(22120000.0, 647.3), 3);
}

// The region test evaluates the saturation line afresh: a filled store slot
// of another temperature must not decide the region, and the slot stays as
// the region test found it.
TEST_F(Detreg, IgnoresAndKeepsTheStore)
{
    const double theta = 373.15 / 647.3;
    const double beta = beta_k(theta);
    delete_all_computed(0);
    const double other = beta_k(0.5);
    ifc_use_computed = 1;
    EXPECT_EQ(reg_pt_r(beta, theta), 6);
    EXPECT_EQ(reg_pt_r(0.9 * beta, theta), 2);
    EXPECT_EQ(reg_pt_r(1.1 * beta, theta), 1);
    EXPECT_EQ(check_computed(0, SLOT_BETA_K), 1);
    EXPECT_EQ(get_computed(0, SLOT_BETA_K), other);
    EXPECT_EQ(ifc_use_computed, 1);

    ifc_use_computed = 0;
    delete_all_computed(0);
    EXPECT_EQ(reg_pt_r(beta, theta), 6);
    EXPECT_EQ(check_computed(0, SLOT_BETA_K), 0);
}

// ---- limits as typed in each unit system ------------------------------------

// What a user types for each temperature limit in K (SI), C (SI engineering and
// technical units) and F (British units).
struct TypedTemperature {
    const char* name;
    std::array<double, 4> typed;
};
const TypedTemperature t_triple{"0.01 C", {273.16, 0.01, 0.01, 32.018}};
const TypedTemperature t_350{"350 C", {623.15, 350.0, 350.0, 662.0}};
const TypedTemperature t_590{"590 C", {863.15, 590.0, 590.0, 1094.0}};
const TypedTemperature t_800{"800 C", {1073.15, 800.0, 800.0, 1472.0}};

// 1000 bar as typed: exact in Pa and bar, written out to 15 significant digits
// in at and psi.
double typed_in(short system, short index, double value_in_si)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", unit_conv(0, system, index, value_in_si));
    return std::strtod(text, nullptr);
}

double typed_limit_pressure(short system)
{
    switch (system) {
    case UNITS_SI: return 1e8;
    case UNITS_SI_ENG: return 1000.0;
    default: return typed_in(system, H2O_P, 1e8);
    }
}

// Region of a state typed in a unit system, converted and reduced as the
// solvers do it.
short typed_region(short system, double typed_p, double typed_t)
{
    const double p = unit_conv(system, 0, H2O_P, typed_p);
    const double t = unit_conv(system, 0, H2O_T, typed_t);
    return reg_pt_r(reduce_p(p), reduce_T(t));
}

TEST_F(Detreg, TypedConversionReallyMissesTheLimits)
{
    // Without tolerant limits these would be outside or in the wrong band.
    EXPECT_EQ(unit_conv(UNITS_SI_ENG, 0, H2O_T, 0.01), 0.01 + 273.15);
    EXPECT_LT(reduce_T(unit_conv(UNITS_SI_ENG, 0, H2O_T, 0.01)), theta_min);
    bool some_miss = false;
    for (short s = 0; s < 4; ++s)
        for (const TypedTemperature* t : {&t_triple, &t_350, &t_590, &t_800})
            some_miss |= reduce_T(unit_conv(s, 0, H2O_T, t->typed[s])) != reduce_T(unit_conv(0, 0, H2O_T, t->typed[0]));
    EXPECT_TRUE(some_miss);
}

struct TypedCase {
    const TypedTemperature* temperature; // a typed limit, or null for a free value
    double free_celsius;
    bool limit_pressure;                 // 1000 bar, or the free pressure below
    double free_bar;
    short region;
};

const TypedCase typed_cases[] = {
    {&t_triple, 0, false, 1.0, 1},
    {&t_triple, 0, false, 0.005, 2},
    {&t_triple, 0, true, 0, 1},
    {&t_350, 0, false, 100.0, 2},
    {&t_350, 0, false, 200.0, 1},   // lower band: sub-region 1, not 4
    {&t_350, 0, true, 0, 1},
    {&t_590, 0, false, 500.0, 2},
    {&t_590, 0, true, 0, 2},        // upper band: sub-region 2, not 3
    {&t_800, 0, false, 1.0, 2},
    {&t_800, 0, true, 0, 2},
    {nullptr, 20.0, true, 0, 1},
    {nullptr, 360.0, true, 0, 4},
    {nullptr, 500.0, true, 0, 3},
    {nullptr, 700.0, true, 0, 2},
};

TEST_F(Detreg, LimitsTypedInEveryUnitSystemLandInside)
{
    for (short s = UNITS_SI; s <= UNITS_BRIT; ++s) {
        for (const TypedCase& c : typed_cases) {
            const double t = c.temperature ? c.temperature->typed[s] : typed_in(s, H2O_T, c.free_celsius + 273.15);
            const double p = c.limit_pressure ? typed_limit_pressure(s) : typed_in(s, H2O_P, c.free_bar * 1e5);
            EXPECT_EQ(typed_region(s, p, t), c.region)
                << "unit system " << s << ", T " << (c.temperature ? c.temperature->name : "free") << " typed "
                << t << ", p typed " << p;
        }
    }
}

TEST_F(Detreg, JustOutsideTheTypedLimitsStaysOutside)
{
    for (short s = UNITS_SI; s <= UNITS_BRIT; ++s) {
        const double one_bar = typed_in(s, H2O_P, 1e5);
        EXPECT_EQ(typed_region(s, one_bar, typed_in(s, H2O_T, 273.159)), -1) << s;
        EXPECT_EQ(typed_region(s, one_bar, typed_in(s, H2O_T, 1073.16)), -1) << s;
        EXPECT_EQ(typed_region(s, typed_in(s, H2O_P, 1.00001e8), typed_in(s, H2O_T, 293.15)), -1) << s;
        // Just above 350 C the upper band begins.
        EXPECT_EQ(typed_region(s, typed_in(s, H2O_P, 2e7), typed_in(s, H2O_T, 623.16)), 4) << s;
        // Just below 590 C at 1000 bar the state is above the L line.
        EXPECT_EQ(typed_region(s, typed_limit_pressure(s), typed_in(s, H2O_T, 863.14)), 3) << s;
    }
}

} // namespace
