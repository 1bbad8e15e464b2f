// Where Newton's steps for the temperature of a given h or s on an isobar
// start in sub-regions 1 and 2: the fitted estimates lie near the temperature
// of the state that has the value, over every octave of pressure that holds
// states of the sub-region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"
#include "solvers/solvers.h"

namespace {

using namespace ifc67;

using Property = double (*)(double, double);

// One inverse and, for each octave 2^(first_octave + k) of beta, the largest
// distance (mK) of its estimate from the state's temperature allowed: twice
// the largest one its fit found there.
struct Inverse {
    const char* name;
    short subregion;
    short z;
    Property value;
    int first_octave;
    std::vector<double> bound_mk;
};

const Inverse inverses[] = {
    {"water_h", 1, H2O_H, epsilon_1, -16,
     {2e-7, 2e-7, 2e-7, 2e-7, 2e-6, 9e-6, 4e-5, 8e-5, 2e-4, 9e-4, 6e-3, 3e-2, 2e-1, 3e-1, 4e-1, 3e1, 7e0, 2e1,
      1e1}},
    {"water_s", 1, H2O_S, sigma_1, -16,
     {2e-7, 1e-7, 2e-7, 2e-7, 3e-7, 2e-6, 2e-5, 5e-5, 7e-5, 6e-4, 4e-3, 2e-2, 3e-2, 3e-1, 8e-1, 5e1, 5e0, 4e0,
      4e0}},
    {"steam_h", 2, H2O_H, epsilon_2, -30,
     {3e-5, 3e-5, 3e-5, 3e-5, 3e-5, 3e-5, 3e-5, 3e-5, 2e-5, 3e-5, 7e-5, 2e-4, 4e-4, 8e-4, 2e-3, 3e-3, 4e-3,
      6e-3, 9e-3, 2e-2, 3e-2, 4e-2, 4e-2, 7e-2, 4e-1, 6e-1, 6e-1, 2e0, 5e0, 3e1, 4e1, 2e1, 1e0}},
    {"steam_s", 2, H2O_S, sigma_2, -30,
     {3e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1,
      5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 5e-1, 6e-1, 6e-1, 3e0, 1e1, 5e0, 7e-1, 2e0}},
};

// The temperatures of the sub-region's states on the isobar beta: water from
// 0.01 C up to the saturation line or 350 C; steam from the saturation line
// (from 0.01 C below the line's lowest pressure, from the 2/3 boundary above
// 350 C) up to 800 C. False where the isobar holds none.
bool temperature_range(short subregion, double beta, double* lo, double* hi)
{
    const double line_start = beta_k(theta_min);
    if (subregion == 1) {
        if (beta < line_start) return false;
        *lo = theta_min;
        *hi = beta < 1.0 ? std::min(theta_k(beta), theta_350) : theta_350;
        return true;
    }
    *hi = theta_800;
    if (beta < line_start) {
        *lo = theta_min;
    } else if (beta < 1.0) {
        const double theta_sat = theta_k(beta);
        *lo = theta_sat <= theta_350 ? theta_sat : std::max(theta_sat, theta_l(beta));
    } else {
        *lo = theta_l(beta);
    }
    return true;
}

class IsobarSeeds : public ::testing::TestWithParam<Inverse> {
protected:
    void SetUp() override { h2o_init(); }
};

TEST_P(IsobarSeeds, EstimateLiesNearTheStateOfTheValue)
{
    const Inverse& inv = GetParam();
    constexpr int pressures = 24, temperatures = 150;
    for (std::size_t k = 0; k < inv.bound_mk.size(); ++k) {
        const double octave = std::ldexp(1.0, inv.first_octave + static_cast<int>(k));
        const double bound = inv.bound_mk[k] * 1e-3 * inv_T_c;
        double worst = 0.0;
        for (int i = 0; i <= pressures; ++i) {
            // The whole octave, its first pressure and the last one below the next.
            const double beta = i == pressures ? std::nextafter(2.0 * octave, 0.0) : octave * (1.0 + i / double(pressures));
            if (beta < beta_min || beta > beta_max) continue;
            double lo = 0.0, hi = 0.0;
            if (!temperature_range(inv.subregion, beta, &lo, &hi)) continue;
            for (int j = 0; j <= temperatures; ++j) {
                const double theta = lo + (hi - lo) * j / temperatures;
                const double seed = isobar_seed(inv.subregion, inv.z, beta, inv.value(beta, theta));
                worst = std::max(worst, std::fabs(seed - theta));
                ASSERT_LE(std::fabs(seed - theta), bound)
                    << inv.name << " beta " << beta << " T " << theta * T_c << " K, estimate " << seed * T_c;
            }
        }
        // The bound is not loose by more than its margin: the fit is as good
        // as it was made.
        if (worst > 0.0) {
            EXPECT_GT(worst, 0.1 * bound) << inv.name << " octave 2^" << inv.first_octave + int(k);
        }
    }
}

// Outside the fitted octaves, and for a pressure that is not a positive
// number, there is no estimate: the steps then start at an end of their
// bracket.
TEST_P(IsobarSeeds, NoEstimateOutsideTheOctaves)
{
    const Inverse& inv = GetParam();
    // The value of a state in the last eighth of the first octave.
    const double first = std::ldexp(1.875, inv.first_octave);
    double lo = 0.0, hi = 0.0;
    ASSERT_TRUE(temperature_range(inv.subregion, first, &lo, &hi));
    const double target = inv.value(first, 0.5 * (lo + hi));
    const double below = std::nextafter(std::ldexp(1.0, inv.first_octave), 0.0);
    const double above = std::ldexp(1.0, inv.first_octave + static_cast<int>(inv.bound_mk.size()));
    for (const double beta : {below, above, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(std::isnan(isobar_seed(inv.subregion, inv.z, beta, target))) << inv.name << " beta " << beta;
    EXPECT_FALSE(std::isnan(isobar_seed(inv.subregion, inv.z, first, target)));
}

INSTANTIATE_TEST_SUITE_P(Inverses, IsobarSeeds, ::testing::ValuesIn(inverses),
                         [](const ::testing::TestParamInfo<Inverse>& info) { return std::string(info.param.name); });

} // namespace
