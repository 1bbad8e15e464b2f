// The library keeps the last values of some functions with the arguments they
// were computed at: the results of any sequence of states must not depend on
// what was computed before them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "h2olib.h"

namespace {

struct Request {
    short type;
    double g1, g2;
};

const Request requests[] = {
    {GIVEN_PT, 1e5, 293.15},       {GIVEN_PT, 250e5, 663.15},   {GIVEN_PT, 300e5, 633.15},
    {GIVEN_PT, 10e5, 473.15},      {GIVEN_PT, 190e5, 638.15},   {GIVEN_PT, 1000e5, 1073.15},
    {GIVEN_PH, 200e5, 1.7e6},      {GIVEN_PS, 50e5, 6.5e3},     {GIVEN_VT, 0.0021, 650.0},
    {GIVEN_ST, 5.0e3, 640.0},      {GIVEN_HS, 2.6e6, 5.5e3},    {GIVEN_XT, 0.4, 633.15},
    {GIVEN_XP, 0.7, 80e5},         {GIVEN_RHOT, 600.0, 660.0},  {GIVEN_PV, 230e5, 0.004},
    {GIVEN_TSAT, 400.0, 0.0},      {GIVEN_TSAT, 600.0, 0.0},    {GIVEN_PSAT, 1e6, 0.0},
    {GIVEN_HSATS, 2.3e6, 0.0},     {GIVEN_SSATW, 3e3, 0.0},
};
constexpr int request_count = sizeof requests / sizeof requests[0];

h2ostruct compute(const Request& r)
{
    computestruct cs{};
    for (int i = 0; i < H2O_NPROP; ++i) cs.compute[i] = i != H2O_CPU;
    h2ostruct rec{};
    short status = -1;
    h2o_func(r.g1, r.g2, r.type, UNITS_SI, &rec, &cs, &status);
    return rec;
}

bool same_bits(const h2ostruct& a, const h2ostruct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EvaluationOrder, ResultsDoNotDependOnWhatCameBefore)
{
    h2o_init();
    std::vector<h2ostruct> forward;
    for (const Request& r : requests) forward.push_back(compute(r));
    // Backwards, then every state after every other one.
    for (int k = request_count - 1; k >= 0; --k)
        EXPECT_TRUE(same_bits(compute(requests[k]), forward[k])) << "backwards, request " << k;
    for (int before = 0; before < request_count; ++before)
        for (int k = 0; k < request_count; ++k) {
            compute(requests[before]);
            EXPECT_TRUE(same_bits(compute(requests[k]), forward[k])) << k << " after " << before;
        }
    // The single-value functions between them, fresh and reusing the saved state.
    short status = -1;
    const double cp = prprty(H2O_CP, 250e5, 663.15, GIVEN_PT, 0, 0, &status);
    compute(requests[0]);
    EXPECT_EQ(prprty(H2O_CP, 250e5, 663.15, GIVEN_PT, 0, 0, &status), cp);
    const double dvdt = derive(H2O_V, H2O_T, H2O_P, 0.4, 633.15, GIVEN_XT, 0, 0, &status);
    compute(requests[3]);
    EXPECT_EQ(derive(H2O_V, H2O_T, H2O_P, 0.4, 633.15, GIVEN_XT, 0, 0, &status), dvdt);
}

} // namespace
