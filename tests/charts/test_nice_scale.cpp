/*
 * Checks the helpers that choose axis ticks and print their labels: step size, linear and
 * logarithmic values, widened extents and number text. Each test calls the functions directly with
 * fixed numbers and shares nothing with the others, so their order is free.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nice_scale.h"

namespace vaplox::charts {
namespace {

TEST(NiceScale, StepsAreOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen)
{
    struct Case {
        double span;
        int target;
        double step;
    };
    // A raw step that is not nice goes up, not down: 4200 / 8 is 525, which gives 1000 and not
    // 500.
    for (const Case& c : {Case{10, 5, 2}, Case{4200, 8, 1000}, Case{3, 6, 0.5},
                          Case{0.07, 7, 0.01}, Case{800, 16, 50}, Case{1, 4, 0.25}}) {
        EXPECT_DOUBLE_EQ(nice_step(c.span, c.target), c.step) << c.span << " / " << c.target;
        EXPECT_TRUE(is_nice_number(c.step));
    }
    EXPECT_FALSE(is_nice_number(3.0));
    EXPECT_FALSE(is_nice_number(750.0));
    EXPECT_TRUE(is_nice_number(0.025));
}

TEST(NiceScale, LinearValuesCoverTheRangeOnMultiplesOfOneStep)
{
    for (auto [lo, hi] : {std::pair{0.0, 4250.0}, {-0.3, 11.7}, {2000.0, 3600.0}, {273.16, 1073.15},
                          {5.0, 8.0}, {0.0123, 0.0456}}) {
        const auto v = nice_linear_values(lo, hi, 8);
        ASSERT_GE(v.size(), 2u) << lo << ".." << hi;
        const double step = v[1] - v[0];
        EXPECT_TRUE(is_nice_number(step)) << step;
        EXPECT_GE(v.front(), lo - 1e-12);
        EXPECT_LT(v.front() - lo, step * (1 + 1e-9));
        EXPECT_LE(v.back(), hi + 1e-12);
        EXPECT_LT(hi - v.back(), step * (1 + 1e-9));
        for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(v[i] - v[i - 1], step, step * 1e-9);
        // std::remainder measures to the nearest multiple, so a value a hair below one gives
        // almost 0, not almost step.
        for (double x : v) EXPECT_NEAR(std::remainder(x, step), 0.0, step * 1e-9);
    }
}

TEST(NiceScale, LogarithmicValuesFollowOneTwoFiveAndThinOutToStayFew)
{
    EXPECT_EQ(nice_log_values(0.9, 60, 20), (std::vector<double>{1, 2, 5, 10, 20, 50}));
    // The values 1, 2, 5 from 0.01 to 1000 would be 16, over the limit of 12; 1 and 3 make 11.
    const auto wide = nice_log_values(0.006, 1000, 12);
    EXPECT_LE(wide.size(), 12u);
    EXPECT_DOUBLE_EQ(wide.front(), 0.01);
    EXPECT_DOUBLE_EQ(wide.back(), 1000);
    for (double v : wide) {
        // The 1e-12 stops a logarithm just under a whole number from falling into the decade
        // below.
        const double m = v / std::pow(10.0, std::floor(std::log10(v) + 1e-12));
        EXPECT_TRUE(std::fabs(m - 1) < 1e-9 || std::fabs(m - 3) < 1e-9) << v;
    }
    EXPECT_TRUE(nice_log_values(0, 10, 5).empty());
}

TEST(NiceScale, ExtentsWidenToNiceEnds)
{
    double lo = -0.009, hi = 11.1;
    nice_extent(lo, hi, 20);
    EXPECT_DOUBLE_EQ(lo, 0.0); // within a hundredth of the span of 0: kept there
    // A hundredth of the span is about 0.111, and 11.1 is only 0.1 past 11.
    EXPECT_DOUBLE_EQ(hi, 11.0);
    double plo = 0.00611, phi = 1000;
    nice_log_extent(plo, phi);
    EXPECT_DOUBLE_EQ(plo, 0.005);
    EXPECT_DOUBLE_EQ(phi, 1000);
}

TEST(NiceScale, ValuesPrintShortWithoutTrailingZeros)
{
    EXPECT_EQ(format_value(2500, 4), "2500");
    EXPECT_EQ(format_value(12000, 4), "12000");
    EXPECT_EQ(format_value(0.05, 4), "0.05");
    EXPECT_EQ(format_value(0.30000000000000004, 4), "0.3");
    EXPECT_EQ(format_value(-0.0, 4), "0");
    EXPECT_EQ(format_value(1e-7, 4), "1e-07");
}

} // namespace
} // namespace vaplox::charts
