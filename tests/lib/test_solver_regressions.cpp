// Answers that once came back wrong while reported as success, or not at all
// although the state lies inside the domain: one row per case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "h2olib.h"
#include "solver_support.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class SolverRegressions : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

TEST_F(SolverRegressions, NotANumberIsRefusedByEveryEntry)
{
    const double finite_first[GIVEN_XP + 1] = {1e5, 1e5, 1e5, 1e5, 1e5, 0.1, 10.0, 6000.0, 2.8e6, 0.5, 0.5};
    const double finite_second[GIVEN_XP + 1] = {400.0, 2.8e6, 0.1, 10.0, 6000.0, 400.0, 400.0, 400.0, 6000.0, 400.0, 1e5};
    for (short type = GIVEN_PT; type <= GIVEN_SVAPSAT; ++type) {
        for (int which = 0; which < 2; ++which) {
            if (type > GIVEN_XP && which == 1) continue; // one given value
            const bool two = type <= GIVEN_XP;
            const double g1 = which == 0 ? nan : (two ? finite_first[type] : 0.0);
            const double g2 = which == 1 ? nan : (two ? finite_second[type] : 0.0);
            const std::string what = "type " + std::to_string(type) + " NaN in " + std::to_string(which + 1);
            const SolvedState st = solve_state(type, g1, g2);
            EXPECT_EQ(st.status, H2O_ERR_REGION) << what;
            EXPECT_FALSE(st.has(H2O_REG)) << what;
            EXPECT_FALSE(st.has(H2O_U)) << what;
            if (!two) continue;
            EXPECT_EQ(st.conv, -1.0) << what;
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
        for (double p_si : {611.244, 1.2345e5, 12.345e5, 100e5, 221.2e5}) {
            const double p = unit_conv(UNITS_SI, u, H2O_P, p_si);
            const SolvedState st = solve_state(GIVEN_XP, 0.3, p, u);
            ASSERT_EQ(st.status, H2O_OK) << u << " " << p;
            EXPECT_EQ(st.p, p) << "units " << u << " p " << p_si;
        }
    }
}

} // namespace
