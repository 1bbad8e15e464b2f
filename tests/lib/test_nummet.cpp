// Table hunt, linear interpolation and Brent's root finder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "h2olib.h"

namespace {

class Nummet : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

const double ascending[5][2] = {{0.0, 0.0}, {1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {4.0, 40.0}};
const double descending[5][2] = {{4.0, 40.0}, {3.0, 30.0}, {2.0, 20.0}, {1.0, 10.0}, {0.0, 0.0}};

struct HuntCase {
    const double (*table)[2];
    double x;
    int hint;
    int expect;
};

TEST_F(Nummet, TableHuntFromGoodStaleAndInvalidHints)
{
    const HuntCase cases[] = {
        {ascending, 2.5, 2, 2},   // good hint
        {ascending, 2.5, 0, 2},   // stale hint below, hunt upwards
        {ascending, 0.5, 3, 0},   // stale hint above, hunt downwards
        {ascending, 2.5, -1, 2},  // invalid: bisection
        {ascending, 2.5, 5, 2},   // invalid: bisection
        {ascending, 2.0, -1, 1},  // bisection puts an abscissa in the interval below
        {ascending, 2.0, 1, 2},   // a hunting step reaches it: interval above
        {ascending, 4.0, 3, 4},   // hunt reaches the last abscissa: n - 1
        {ascending, -1.0, 2, -1}, // before the first row
        {ascending, 9.0, 1, 4},   // beyond the last row
        {descending, 2.5, 0, 1},
        {descending, 2.5, 3, 1},
        {descending, 2.5, -4, 1},
        {descending, 2.0, -1, 2}, // bisection: (i, i+1)
        {descending, 2.0, 3, 1},  // hunting step: (i-1, i)
    };
    for (const HuntCase& c : cases) {
        int jlo = c.hint;
        short err = 5;
        numdtablehunt(c.table, c.x, 5, &jlo, &err);
        EXPECT_EQ(jlo, c.expect) << "x=" << c.x << " hint=" << c.hint
                                 << (c.table == ascending ? " asc" : " desc");
        EXPECT_EQ(err, 0);
    }
}

TEST_F(Nummet, LinearInterpolationKeepsHintAndStaysInsideTable)
{
    int jlo = 0;
    short err = 1;
    EXPECT_DOUBLE_EQ(numdlinpol(ascending, 2.25, 5, &jlo, &err), 22.5);
    EXPECT_EQ(jlo, 2);
    EXPECT_DOUBLE_EQ(numdlinpol(descending, 0.5, 5, &jlo, &err), 5.0);
    // Outside the range the end interval is extended.
    jlo = 0;
    EXPECT_DOUBLE_EQ(numdlinpol(ascending, 5.0, 5, &jlo, &err), 50.0);
    jlo = 0;
    EXPECT_DOUBLE_EQ(numdlinpol(ascending, -1.0, 5, &jlo, &err), -10.0);
}

TEST_F(Nummet, TableOfFewerThanTwoRowsIsRefused)
{
    // One row (or none) has no interval: nothing before or after it is read.
    static const double one_row[1][2] = {{2.0, 20.0}};
    for (int rows : {1, 0, -3}) {
        int jlo = 7;
        short err = 0;
        const double y = numdlinpol(one_row, 2.0, rows, &jlo, &err);
        EXPECT_NE(err, 0) << rows;
        EXPECT_EQ(y, 0.0) << rows;
        EXPECT_EQ(jlo, 7) << rows;
        err = 0;
        numdtablehunt(one_row, 2.0, rows, &jlo, &err);
        EXPECT_NE(err, 0) << rows;
    }
}

int evaluations = 0;

double cubic(const brentstruct* rec)
{
    ++evaluations;
    return rec->x * rec->x * rec->x - rec->par[0];
}

double sign_only(const brentstruct* rec)
{
    ++evaluations;
    return rec->x < 0.3 ? -1.0 : 1.0; // a jump: no root to converge on smoothly
}

TEST_F(Nummet, BrentConvergesToMachineTolerance)
{
    brentstruct rec{};
    rec.target = 0.0;
    rec.x1 = 0.0;
    rec.x2 = 3.0;
    rec.par[0] = 2.0;
    evaluations = 0;
    const double root = brents(cubic, &rec);
    EXPECT_EQ(rec.error, 0);
    EXPECT_NEAR(root, std::cbrt(2.0), 1e-12);
    EXPECT_EQ(rec.x, root);
    EXPECT_LE(evaluations, 52);
    EXPECT_EQ(ifc_fast_iterate, 0);
}

TEST_F(Nummet, BrentExactRootAtEitherEnd)
{
    brentstruct rec{};
    rec.par[0] = 8.0;
    rec.x1 = 2.0;
    rec.x2 = 5.0;
    EXPECT_DOUBLE_EQ(brents(cubic, &rec), 2.0);
    EXPECT_EQ(rec.error, 0);

    rec.x1 = 0.0;
    rec.x2 = 2.0;
    evaluations = 0;
    EXPECT_EQ(brents(cubic, &rec), 2.0);
    EXPECT_EQ(rec.error, 0);
    EXPECT_EQ(evaluations, 2); // the first iteration returns b at once
}

TEST_F(Nummet, BrentWithoutSignChangeReturnsSecondEnd)
{
    brentstruct rec{};
    rec.par[0] = 100.0;
    rec.x1 = 0.0;
    rec.x2 = 2.0;
    evaluations = 0;
    EXPECT_EQ(brents(cubic, &rec), 2.0);
    EXPECT_EQ(rec.error, -1);
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(ifc_fast_iterate, 0);
}

TEST_F(Nummet, BrentStopsAtStepLimit)
{
    brentstruct rec{};
    rec.x1 = -1e300;
    rec.x2 = 1e300;
    evaluations = 0;
    brents(sign_only, &rec);
    EXPECT_EQ(rec.error, -1);
    EXPECT_EQ(evaluations, 52);
}

TEST(NummetUninitialised, BrentEndsTheProgramWithAMessage)
{
    EXPECT_EXIT(
        {
            num_mach_eps = 0.0;
            brentstruct rec{};
            rec.x2 = 1.0;
            brents(cubic, &rec);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace
