// The saturation line (K function) and the sub-region 2/3 boundary (L function).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "h2olib.h"
#include "neighbour_grid.h"
#include "formulation/formulation.h"

namespace {

using namespace ifc67;

// Checks each curve against fixed values, its slope against central differences, and its inverse
// by round trips. All arguments are reduced: kelvins are divided by 647.3, and a result times p_c
// is in pascals. Results pass through a store shared by the whole process, so the fixture turns
// reading off and empties group 0 before each test. A test that turns reading on must turn it off
// again before it evaluates at a new argument.
class Betafunc : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        ifc_use_computed = 0;
        delete_all_computed(0);
    }
};

TEST_F(Betafunc, DomainConstantsAreTheReducedLimits)
{
    // Compared bit for bit: multiplying by the reciprocal may round differently from 273.16 /
    // 647.3, so the order of operations matters.
    EXPECT_EQ(theta_min, 273.16 * (1.0 / 647.3));
    EXPECT_EQ(theta_min, 0.42199907307276385);
    EXPECT_EQ(theta_350, 0.9626911787424688);
    EXPECT_EQ(theta_590, 1.3334620732272517);
    EXPECT_EQ(theta_800, 1.657886605901437);
    EXPECT_NEAR(beta_max, 4.520795660036167, 1e-15);
    EXPECT_EQ(inv_T_c, 1.0 / 647.3);
    EXPECT_EQ(inv_p_c, 1.0 / 22120000.0);
    EXPECT_NEAR(I1, R_gas * T_c / (p_c * v_c), 1e-14);
}

TEST_F(Betafunc, PublishedSaturationPressures)
{
    EXPECT_EQ(beta_k(1.0), 1.0);
    EXPECT_NEAR(beta_k(theta_min) * p_c, 611.244, 0.001);
    EXPECT_NEAR(beta_k(373.15 / 647.3) * p_c, 101325.26, 0.01);
    EXPECT_NEAR(beta_k(theta_350), 0.74751917, 1e-8);
    // 0.74751917 * 22120000 is about 16535124 Pa, 124 Pa from the rounded figure and well inside
    // the 1 kPa allowed.
    EXPECT_NEAR(beta_k(theta_350) * p_c, 16.535e6, 1e3);
    // Published IFC-67 steam tables: 200 C 15.549 bar, 300 C 85.92 bar.
    EXPECT_NEAR(beta_k(473.15 / 647.3) * p_c, 15.549e5, 0.002e5);
    EXPECT_NEAR(beta_k(573.15 / 647.3) * p_c, 85.92e5, 0.01e5);
}

TEST_F(Betafunc, SlopeAgainstCentralDifference)
{
    // Stopping below 0.999 keeps theta + h short of the critical end at 1.
    for (double theta = theta_min; theta < 0.999; theta += 0.037) {
        const double h = 1e-6;
        const double fd = (beta_k(theta + h) - beta_k(theta - h)) / (2 * h);
        EXPECT_NEAR(dbeta_k_dtheta(theta), fd, 1e-7 * std::fabs(fd)) << theta;
    }
}

TEST_F(Betafunc, InverseRoundTripsOverTheSaturationLine)
{
    for (int i = 0; i <= 200; ++i) {
        const double theta = theta_min + (1.0 - theta_min) * i / 200.0;
        delete_all_computed(0);
        const double beta = beta_k(theta);
        delete_all_computed(0);
        EXPECT_NEAR(theta_k(beta), theta, 1e-12) << theta;
    }
}

// The inverse of beta, found, and equal to the root of Brent's search over the
// whole line to the search's tolerance of 1000 machine epsilons; inside the
// line the K function's slot is left at the temperature found, as a search
// that ends at its root leaves it.
double expect_root_of_the_search(double beta)
{
    const double tolerance = 1000.0 * num_mach_eps;
    delete_all_computed(0);
    brentstruct rec{};
    rec.target = beta;
    rec.x1 = theta_min;
    rec.x2 = 1.0;
    const double searched = brents(f_theta_k, &rec);
    EXPECT_EQ(rec.error, 0) << beta;
    delete_all_computed(0);
    const double theta = theta_k(beta);
    EXPECT_NEAR(theta, searched, tolerance) << beta;
    if (beta > beta_k_fresh(theta_min) && beta < 1.0) {
        ifc_use_computed = 1;
        EXPECT_EQ(beta_k(0.5), beta_k_fresh(theta)) << beta;
        ifc_use_computed = 0;
    }
    return theta;
}

// The inverse agrees with Brent's search over the whole line to the search's
// tolerance of 1000 machine epsilons, and keeps the search's exact ends.
TEST_F(Betafunc, InverseIsTheRootOfTheWholeLineSearch)
{
    for (int i = 0; i <= 2000; ++i) {
        const double theta = theta_min + (1.0 - theta_min) * i / 2000.0;
        delete_all_computed(0);
        expect_root_of_the_search(beta_k(theta));
    }
    delete_all_computed(0);
    EXPECT_EQ(theta_k(beta_k_fresh(theta_min)), theta_min);
    for (double beta : {1.0, 1.5, 1e-6, 0.0}) {
        delete_all_computed(0);
        EXPECT_EQ(theta_k(beta), 1.0) << beta; // the critical end, or the failed search's answer
    }
}

// Pressures hugging every quarter of each binary octave of beta and of 1 - beta,
// and the last representable ones inside both ends of the line: the inverse is
// the search's root and gives back beta to the rounding of the K function.
TEST_F(Betafunc, InverseAtSeamsAndEndsOfTheLine)
{
    const double beta_min_line = beta_k_fresh(theta_min);
    std::vector<double> betas;
    auto around = [&](double x) { push_with_neighbours(betas, x); };
    for (int e = -16; e <= -1; ++e)
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double b = std::ldexp(1.0 + quarter / 4.0, e);
            around(b);
            around(1.0 - b);
        }
    for (int k = 5; k <= 15; ++k) around(1.0 - std::pow(10.0, -k));
    around(beta_min_line);
    around(1.0);

    int inside = 0;
    for (double beta : betas) {
        if (!(beta > beta_min_line && beta < 1.0)) continue;
        ++inside;
        const double theta = expect_root_of_the_search(beta);
        const double rounding =
            4.0 * num_mach_eps * (std::fabs(theta * dbeta_k_dtheta(theta)) + 4.0 * beta);
        delete_all_computed(0);
        EXPECT_NEAR(beta_k_fresh(theta), beta, rounding) << beta;
    }
    EXPECT_GT(inside, 0);
}

TEST_F(Betafunc, InverseSurvivesAFilledKSlot)
{
    beta_k(0.5); // slot 18 now holds a value of another temperature
    ifc_use_computed = 1;
    const double theta = 0.8;
    // With its own slot empty, theta_k has to search, and must not take the stored beta_k(0.5) for
    // its trial temperatures.
    delete_computed(0, SLOT_THETA_K);
    const double beta = 0.2;
    const double root = theta_k(beta);
    // Reading must be off here, or beta_k(root) could return a stored value instead of evaluating
    // at root.
    ifc_use_computed = 0;
    EXPECT_NEAR(beta_k(root), beta, 1e-12);
    (void)theta;
}

// The side of the line told without the K function must be the side the
// function gives: at the nodes of its bounds, between them and beside them, on
// the line, just off it and far from it.
TEST_F(Betafunc, SideOfTheLineAgreesWithTheFunction)
{
    const double node = (1.0 - theta_min) / 1024.0;
    std::vector<double> thetas;
    for (int i = 0; i <= 1024; i += 7) {
        const double at = theta_min + i * node;
        for (double t : {at, std::nextafter(at, 0.0), std::nextafter(at, 2.0), at + 0.5 * node})
            if (t >= theta_min && t <= 1.0) thetas.push_back(t);
    }
    thetas.push_back(1.0);
    thetas.push_back(theta_350);
    int told = 0;
    for (double theta : thetas) {
        const double line = beta_k_fresh(theta);
        for (double r : {-0.5, -0.01, -1e-6, -1e-8, -1e-10, -1e-14, 0.0, 1e-14, 1e-10, 1e-8, 1e-6, 0.01, 0.5}) {
            for (double beta : {line * (1.0 + r), std::nextafter(line * (1.0 + r), 0.0)}) {
                const int side = side_of_k_line(beta, theta);
                if (side == 0) continue;
                ++told;
                EXPECT_EQ(side < 0, beta < line) << theta << " " << beta;
                EXPECT_NE(beta, line) << theta;
            }
        }
    }
    EXPECT_GT(told, 0);
    // Off the grid and for no number only the function tells.
    EXPECT_EQ(side_of_k_line(0.01, std::nextafter(theta_min, 0.0)), 0);
    EXPECT_EQ(side_of_k_line(0.5, 1.2), 0);
    EXPECT_EQ(side_of_k_line(0.5, std::nan("")), 0);
    // Far from the line the bounds tell.
    EXPECT_EQ(side_of_k_line(1e-9, 0.8), -1);
    EXPECT_EQ(side_of_k_line(4.0, 0.6), 1);
}

TEST_F(Betafunc, LLine)
{
    EXPECT_NEAR(beta_l(theta_350), beta_k(theta_350), 1e-10);
    EXPECT_NEAR(beta_l(theta_590), beta_max, 1e-14);
    EXPECT_NEAR(theta_l(beta_max), theta_590, 1e-14);
    EXPECT_NEAR(beta_l(1.0), 0.886920558691175, 1e-14);
    for (double theta = theta_350; theta <= theta_590; theta += 0.01) {
        EXPECT_NEAR(theta_l(beta_l(theta)), theta, 1e-13);
        const double h = 1e-6;
        EXPECT_NEAR(dbeta_l_dtheta(theta), (beta_l(theta + h) - beta_l(theta - h)) / (2 * h), 1e-8);
        // The second derivative takes no argument because L is quadratic in theta.
        EXPECT_NEAR(d2beta_l_dtheta2(),
                    (dbeta_l_dtheta(theta + h) - dbeta_l_dtheta(theta - h)) / (2 * h), 1e-6);
    }
    EXPECT_EQ(d2beta_l_dtheta2(), 38.627614144043335);
}

} // namespace
