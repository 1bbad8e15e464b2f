// Property evaluation by index: status edge cases, published values of water
// and steam, the derived properties against central differences of the basic
// ones, and agreement between the stored and the recomputed evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"
#include "state_support.h"

namespace {

using namespace ifc67;
using ::canonical; // beside the overload for sample states below

// Evaluates single properties at chosen states and compares them by property index with status
// codes, tabulated numbers, difference quotients or a second evaluation. A state is a region
// number, a first variable (reduced pressure, or dryness in the wet regions 5 and 6) and the
// reduced temperature; canonical() turns it into the form that AtState evaluates, in reduced or SI
// units. The derivative tests read a few basic properties at displaced states and build partial
// derivatives from them as ratios of Jacobians. The fixture initialises the library and clears the
// stores around each test, so results do not depend on the order of the tests.
class PropertySetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        clear_stores();
    }
    void TearDown() override { clear_stores(); }
};

// Reduced pressure is 1 at 221.2 bar, so 1 bar becomes about 0.00452.
double beta_of_bar(double bar) { return reduce_p(bar * 1e5); }
// Reduced temperature is 1 at 647.3 K, that is 374.15 C; 20 C becomes 293.15 / 647.3, about 0.453.
double theta_of_celsius(double celsius) { return reduce_T(celsius + 273.15); }

// ---- statuses ------------------------------------------------------------------

class Property : public PropertySetup {};

TEST_F(Property, StatusOfBadRequests)
{
    const double beta = beta_of_bar(1.0), theta = theta_of_celsius(20.0);
    short st = -1;
    // With a fourth argument of 0 the answer depends on this global: the same request for H2O_H is
    // refused below once it holds 6. A valid region is needed here for the index error to be
    // reached.
    ifc_region = 1;
    for (int index : {int(H2O_CPU), int(H2O_CONV), int(H2O_DPDTSAT), 0, -3, 107}) {
        EXPECT_EQ(_property(static_cast<short>(index), beta, theta, 0, &st), 0.0) << index;
        EXPECT_EQ(st, H2O_ERR_INDEX) << index;
    }
    EXPECT_EQ(_property(H2O_H, 0.5, theta, 9, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_REGION);
    EXPECT_EQ(_property(H2O_H, beta, theta, 3, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_TYPE);
    // A pressure handed over with a wet region describes no state of it.
    ifc_region = 6;
    EXPECT_EQ(_property(H2O_H, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_REGION);
    // No valid region answers status 5 whatever the index.
    for (signed char region : {-1, 0, 7}) {
        ifc_region = region;
        // Includes 200, which is no index at all, to show that the region is judged before the
        // index.
        for (int index : {int(H2O_P), int(H2O_CPU), 200}) {
            EXPECT_EQ(_property(static_cast<short>(index), beta, theta, 0, &st), 0.0);
            EXPECT_EQ(st, H2O_ERR_REGION);
        }
    }
}

TEST_F(Property, SurfacePropertiesOnlyBelowTheCriticalTemperature)
{
    short st = -1;
    {
        // The bound is strict: at a reduced temperature of exactly 1 both surface properties are
        // already refused. The inner block ends this AtState before the next one is built.
        const AtState at(canonical(3, 1.0, 1.0));
        EXPECT_EQ(at.reduced(H2O_SIGMA, &st), 0.0);
        EXPECT_EQ(st, H2O_ERR_REGION);
        EXPECT_EQ(at.reduced(H2O_LA, &st), 0.0);
        EXPECT_EQ(st, H2O_ERR_REGION);
    }
    {
        // 700 C is a reduced temperature of about 1.503, far above the limit, though region 2 also
        // covers colder steam.
        const AtState at(canonical(2, beta_of_bar(1.0), theta_of_celsius(700.0)));
        EXPECT_EQ(at.reduced(H2O_SIGMA, &st), 0.0);
        EXPECT_EQ(st, H2O_ERR_REGION);
        at.reduced(H2O_EPS); // the other transport properties exist
        at.reduced(H2O_VDYN);
    }
}

TEST_F(Property, DrynessAndRegionEntries)
{
    struct Case {
        short region;
        // Reduced pressure for regions 1 to 4, dryness for regions 5 and 6.
        double first;
        double celsius;
        double dryness;
    };
    const Case cases[] = {
        {1, beta_of_bar(1.0), 20.0, 0.0},   {2, beta_of_bar(1.0), 200.0, 1.0},
        {3, beta_of_bar(180.0), 360.0, 1.0}, {3, beta_of_bar(500.0), 450.0, 1.0}, // also above T_c
        {3, 1.0, 374.15, 1.0},               {4, beta_of_bar(200.0), 360.0, 0.0},
        {5, 0.25, 360.0, 0.25},              {6, 0.6, 100.0, 0.6},
        {6, 0.0, 20.0, 0.0},
    };
    for (const Case& c : cases) {
        // The critical row takes exactly 1 instead of converting 374.15 C, where rounding in the
        // sum and the division could land beside it. Its first value of 1.0 tells it apart from
        // the other rows of region 3.
        const double theta = c.region == 3 && c.first == 1.0 ? 1.0 : theta_of_celsius(c.celsius);
        const AtState at(canonical(c.region, c.first, theta));
        EXPECT_EQ(at.reduced(H2O_X), c.dryness) << c.region << " " << c.celsius;
        EXPECT_EQ(at.reduced(H2O_REG), double(c.region));
    }
}

TEST_F(Property, WetPotentialsByTheLeverRule)
{
    for (double celsius : {20.0, 100.0, 300.0, 350.0}) {
        const double theta = theta_of_celsius(celsius);
        // The expected end values are computed directly from the formulation's functions at each
        // temperature, starting from cleared stores and before an AtState exists for it.
        clear_stores();
        const double beta = beta_k(theta);
        const double g1 = gibbs_1(beta, theta), g2 = gibbs_2(beta, theta);
        const double f1 = helm_1(beta, theta), f2 = helm_2(beta, theta);
        for (double x : {0.0, 0.3, 1.0}) {
            const AtState at(canonical(6, x, theta));
            // With x = 0 the mixing term vanishes, so the liquid value must come back bit for bit;
            // the checks below allow a few units in the last place.
            if (x == 0.0) {
                EXPECT_EQ(at.reduced(H2O_G), g1);
                EXPECT_EQ(at.reduced(H2O_F), f1);
            }
            EXPECT_DOUBLE_EQ(at.reduced(H2O_G), g1 + x * (g2 - g1));
            EXPECT_DOUBLE_EQ(at.reduced(H2O_F), f1 + x * (f2 - f1));
            EXPECT_EQ(at.reduced(H2O_P), beta);
        }
    }
    const double theta = theta_of_celsius(365.0);
    clear_stores();
    const double beta = beta_k(theta);
    // The potentials of sub-regions 3 and 4 take the reduced volume instead of the pressure, so
    // the volumes of both phases have to be found first.
    const double chi_l = chi_4(beta, theta), chi_v = chi_3(beta, theta);
    const double g4 = gibbs_4(chi_l, theta), g3 = gibbs_3(chi_v, theta);
    const AtState at(canonical(5, 0.4, theta));
    EXPECT_DOUBLE_EQ(at.reduced(H2O_G), g4 + 0.4 * (g3 - g4));
    // The reduced volume mixes by the same rule as the potentials, with the same dryness of 0.4.
    EXPECT_DOUBLE_EQ(at.reduced(H2O_V), chi_l + 0.4 * (chi_v - chi_l));
}

// ---- published values ------------------------------------------------------------

struct PublishedValue {
    const char* state;
    short region;
    double bar;
    double celsius;
    short index;
    double si;
    // Tolerance as a fraction of si: 1e-5 on an enthalpy of 83953.6 allows about 0.84 in either
    // direction.
    double relative;
};

// IFC-67 values of the formulation's own tables and, marked "measured", the
// values of real water (IFC-67 reproduces them within its accuracy).
const PublishedValue published[] = {
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_V, 0.00100168, 1e-5},
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_RHO, 1.0 / 0.00100168, 1e-5},
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_H, 83953.6, 1e-5},
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_S, 296.277, 1e-5},
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_CP, 4184.0, 2e-3},          // measured
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_A, 1482.3, 5e-3},           // measured; IFC-67 gives 1488
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_SIGMA, 72.74e-3, 1e-3},     // IAPS 1976
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_LAMBDA, 0.5984, 5e-3},      // IAPS 1985
    {"1 bar 20 C", 1, 1.0, 20.0, H2O_PR, 7.0, 1e-2},
    {"1 bar 25 C", 1, 1.0, 25.0, H2O_VDYN, 890.4e-6, 1e-3},      // IAPS 1985
    {"1 bar 25 C", 1, 1.0, 25.0, H2O_IONPROD, 13.99, 1e-3},
    {"1 bar 0.01 C", 1, 1.0, 0.01, H2O_LA, 2.7750e-3, 1e-4},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_V, 2.172328, 1e-6},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_H, 2875357.0, 1e-6},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_S, 7834.945, 1e-6},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_U, 2875357.0 - 1e5 * 2.172328, 1e-6},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_Z, 1e5 * 2.172328 / (461.51 * 473.15), 1e-6},
    {"1 bar 200 C", 2, 1.0, 200.0, H2O_CP, 1976.0, 5e-3},        // measured, about 1.97 kJ/(kg K)
    {"100 bar 300 C", 1, 100.0, 300.0, H2O_V, 0.00139785168, 1e-7},
    {"100 bar 300 C", 1, 100.0, 300.0, H2O_H, 1343363.6, 1e-6},
    {"100 bar 300 C", 1, 100.0, 300.0, H2O_S, 3248.5, 5e-4},
    {"200 bar 350 C", 1, 200.0, 350.0, H2O_V, 0.5256024 * 0.00317, 1e-6},
};

// The framework finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PublishedValue& p, std::ostream* os) { *os << p.state << ", index " << p.index; }

class PropertyPublished : public PropertySetup, public ::testing::WithParamInterface<PublishedValue> {};

TEST_P(PropertyPublished, AgreesWithTheTables)
{
    const PublishedValue& p = GetParam();
    const double beta = beta_of_bar(p.bar), theta = theta_of_celsius(p.celsius);
    // Stops here if the lookup picks another region, because the numbers below would then come
    // from other equations than the row intends.
    ASSERT_EQ(reg_pt_r(beta, theta), p.region);
    for (bool use_store : {true, false}) {
        const AtState at(canonical(p.region, beta, theta), use_store);
        EXPECT_NEAR(at.si(p.index), p.si, p.relative * std::fabs(p.si)) << p.state << " index " << p.index;
    }
}

std::string published_name(const testing::TestParamInfo<PublishedValue>& info)
{
    // Test names must be unique and made of letters, digits and underscores. The state text
    // contains blanks and an index occurs in several rows, so the row number goes in front.
    std::string name = std::to_string(info.index) + "_index" + std::to_string(info.param.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Points, PropertyPublished, ::testing::ValuesIn(published), published_name);

TEST_F(Property, CriticalPoint)
{
    ASSERT_EQ(reg_pt_r(1.0, 1.0), 3);
    const AtState at(canonical(3, 1.0, 1.0));
    // Volume and temperature must return the reference constants exactly, while the pressure may
    // differ by 1e-8 of its value, about 0.22 Pa.
    EXPECT_NEAR(at.si(H2O_P), 22.12e6, 1e-8 * 22.12e6);
    EXPECT_EQ(at.si(H2O_V), 0.00317);
    EXPECT_EQ(at.si(H2O_T), 647.3);
    EXPECT_NEAR(at.si(H2O_H), 2107.37e3, 0.01e3);
    EXPECT_NEAR(at.si(H2O_S), 4442.86, 0.01);
    // The isotherm is flat there: compressibility and cp grow beyond bounds.
    EXPECT_GT(at.reduced(H2O_GAMMA), 1e6);
    EXPECT_GT(at.reduced(H2O_CP), 1e6);
}

// At 350 C the lower band takes the state into sub-region 1; sub-region 4
// describes the same state within the formulation's small inconsistency.
TEST_F(Property, At350CAnd200BarBothSubregionsAgree)
{
    const double beta = beta_of_bar(200.0);
    ASSERT_EQ(reg_pt_r(beta, theta_350), 1);
    // Kept outside the block so that the sub-region 1 results outlive their AtState, which is gone
    // before the one for sub-region 4 is built.
    double v1, h1, s1, cp1, w1;
    {
        const AtState at(canonical(1, beta, theta_350));
        v1 = at.si(H2O_V), h1 = at.si(H2O_H), s1 = at.si(H2O_S), cp1 = at.si(H2O_CP), w1 = at.si(H2O_A);
    }
    // The region is forced to 4 although the lookup has just answered 1; this is how the same
    // pressure and temperature reach the other set of equations.
    const AtState at(canonical(4, beta, theta_350));
    EXPECT_NEAR(at.si(H2O_P), 200e5, 1e-9 * 200e5);
    EXPECT_NEAR(at.si(H2O_V), v1, 3e-4 * v1);
    const double dh = at.si(H2O_H) - h1;
    // A window with a sign, not a tolerance around zero: sub-region 4 must give an enthalpy lower
    // by 100 to 140 J/kg. A change that removed the step would fail as well as one that widened
    // it.
    EXPECT_LT(dh, -100.0);
    EXPECT_GT(dh, -140.0);
    EXPECT_NEAR(at.si(H2O_S), s1, 1e-4 * s1);
    EXPECT_NEAR(at.si(H2O_CP), cp1, 5e-3 * cp1);
    EXPECT_NEAR(at.si(H2O_A), w1, 2e-3 * w1);
}

TEST_F(Property, SurfacePropertiesAtTheTypedTriplePoint)
{
    // 0.01 C typed in engineering units arrives as 273.15999999999997 K.
    const double theta = reduce_T(unit_conv(UNITS_SI_ENG, 0, H2O_T, 0.01));
    const double beta = beta_of_bar(1.0);
    // The rounded temperature lies a hair below 273.16 K and must still be assigned to region 1
    // instead of being turned away.
    ASSERT_EQ(reg_pt_r(beta, theta), 1);
    const AtState at(canonical(1, beta, theta));
    EXPECT_NEAR(at.si(H2O_LA), 2.7750e-3, 1e-4 * 2.7750e-3);
    EXPECT_NEAR(at.si(H2O_SIGMA), 75.65e-3, 1e-3 * 75.65e-3);
}

TEST_F(Property, TransportCombinations)
{
    const AtState at(canonical(1, beta_of_bar(1.0), theta_of_celsius(20.0)));
    const double eta = at.si(H2O_VDYN), v = at.si(H2O_V), cp = at.si(H2O_CP), lambda = at.si(H2O_LAMBDA);
    EXPECT_NEAR(at.si(H2O_VKIN), eta * v, 1e-12 * eta * v);
    // The Prandtl number has no dimension, so its reduced value can be compared directly with a
    // quotient of SI values.
    EXPECT_NEAR(at.reduced(H2O_PR), cp * eta / lambda, 1e-12 * cp * eta / lambda);
}

// ---- every index against central differences ------------------------------------

struct SampleState {
    const char* name;
    short region;
    double first; // p in bar, or the dryness
    double celsius;
};

const SampleState states[] = {
    {"water_1bar_20C", 1, 1.0, 20.0},
    {"water_100bar_300C", 1, 100.0, 300.0},
    {"steam_1bar_200C", 2, 1.0, 200.0},
    {"steam_100bar_500C", 2, 100.0, 500.0},
    {"near_critical_180bar_360C", 3, 180.0, 360.0},
    {"near_critical_500bar_450C", 3, 500.0, 450.0},
    {"compressed_200bar_360C", 4, 200.0, 360.0},
    {"wet_360C_x0p3", 5, 0.3, 360.0},
    {"wet_100C_x0p4", 6, 0.4, 100.0},
};

// Regions 5 and 6 are the two-phase ones; the choice of first variable, steps and checks below
// hangs on this test.
bool wet(const SampleState& s) { return s.region >= 5; }
double first_of(const SampleState& s) { return wet(s) ? s.first : beta_of_bar(s.first); }

Canonical canonical(const SampleState& s, double d_first = 0.0, double d_theta = 0.0)
{
    // The displacements are in reduced units and are added after the conversion. The region is
    // passed on unchanged, not looked up again, so a displaced neighbour stays on the same
    // equations as the state itself.
    return canonical(s.region, first_of(s) + d_first, theta_of_celsius(s.celsius) + d_theta);
}

constexpr short basic[] = {H2O_P, H2O_T, H2O_G, H2O_F, H2O_H, H2O_V, H2O_RHO, H2O_S, H2O_U, H2O_X};

struct Values {
    // Indexed directly by property number, so whatever is listed in basic must not exceed H2O_X.
    // Slots of other properties stay zero.
    double at[H2O_X + 1] = {};
};

Values values_at(const Canonical& c)
{
    // The values are copied out and the AtState ends on return, so the displaced states are
    // evaluated one after another and do not overlap.
    const AtState at(c);
    Values v;
    for (short k : basic) v.at[k] = at.reduced(k);
    return v;
}

// Partial derivatives of the basic properties with respect to the two
// variables of the state (beta or X, and theta), by central differences.
struct Partials {
    double da[H2O_X + 1] = {}, dt[H2O_X + 1] = {};

    explicit Partials(const SampleState& s)
    {
        // The factor first_of(s) applies to the last alternative alone; wet states and region 1
        // use absolute steps. At 1 bar a relative step of 1e-5 would move the reduced pressure by
        // only 4.5e-8, and the tiny response of nearly incompressible water would drown in
        // rounding.
        const double step_a = wet(s) ? 1e-6 : s.region == 1 ? 1e-4 : (s.region >= 3 ? 3e-6 : 1e-5) * first_of(s);
        // Relative to the temperature: 1e-5 for regions 1 and 2, 3e-6 for regions 3 and 4, and
        // 1e-5 * 0.1 = 1e-6 for wet states.
        const double step_t = (s.region >= 3 && !wet(s) ? 3e-6 : 1e-5) * theta_of_celsius(s.celsius) *
                              (wet(s) ? 0.1 : 1.0);
        const Values ap = values_at(canonical(s, step_a, 0.0)), am = values_at(canonical(s, -step_a, 0.0));
        const Values tp = values_at(canonical(s, 0.0, step_t)), tm = values_at(canonical(s, 0.0, -step_t));
        for (short k : basic) {
            // The two points lie 2 * step_a apart. Taking them on both sides cancels the
            // second-order term, so the error shrinks with the square of the step.
            da[k] = (ap.at[k] - am.at[k]) / (2 * step_a);
            dt[k] = (tp.at[k] - tm.at[k]) / (2 * step_t);
        }
    }
    // (dx/dy)_z = d(x, z)/d(y, z), with its scale for judging the error.
    double jacobian(short x, short z) const { return da[x] * dt[z] - dt[x] * da[z]; }
    // The sum of the magnitudes of the two products. A Jacobian that is tiny beside it is the
    // remainder of a cancellation and carries mostly rounding noise.
    double jacobian_scale(short x, short z) const { return std::fabs(da[x] * dt[z]) + std::fabs(dt[x] * da[z]); }
};

short variable_of_name(char c)
{
    switch (c) {
    case 'p': return H2O_P;
    case 'v': return H2O_V;
    case 'T': return H2O_T;
    case 's': return H2O_S;
    case 'h': return H2O_H;
    default: return -1;
    }
}

// The derivative an index stands for, read from its short name "dx/dy|z".
bool derivative_of_index(short index, short* x, short* y, short* z)
{
    const char* name = h2o_short_text[index];
    // A name like "dp/dv|T" has its variables at positions 1, 4 and 6. The saturation slope
    // "dp/dT|sat" has nine characters and is refused here.
    if (std::strlen(name) != 7 || name[0] != 'd' || name[2] != '/' || name[3] != 'd' || name[5] != '|') return false;
    *x = variable_of_name(name[1]);
    *y = variable_of_name(name[4]);
    *z = variable_of_name(name[6]);
    // variable_of_name answers -1 for an unknown letter, so one bad variable is enough to refuse
    // the name.
    return *x > 0 && *y > 0 && *z > 0;
}

class PropertyDifferences : public PropertySetup, public ::testing::WithParamInterface<SampleState> {};

TEST_P(PropertyDifferences, EveryDerivativeIndex)
{
    const SampleState& s = GetParam();
    const Partials d(s);
    const AtState at(canonical(s));
    int checked = 0;
    for (short index = H2O_DPDV_T; index <= H2O_DHDS_T; ++index) {
        short x, y, z;
        ASSERT_TRUE(derivative_of_index(index, &x, &y, &z)) << index;
        const double denominator = d.jacobian(y, z);
        // In wet steam pressure depends on temperature alone, so p cannot change at constant T nor
        // T at constant p. The Jacobian is then zero up to noise, and dividing by it would give a
        // meaningless expectation.
        if (std::fabs(denominator) < 1e-6 * d.jacobian_scale(y, z)) continue; // y cannot move at constant z
        const double expected = d.jacobian(x, z) / denominator;
        // Scaled by the uncancelled products, not by the expected value, so a derivative that is
        // nearly zero still gets a tolerance that the differences can meet.
        const double tolerance = 1e-6 * d.jacobian_scale(x, z) / std::fabs(denominator);
        EXPECT_NEAR(at.reduced(index), expected, tolerance) << s.name << " " << h2o_short_text[index];
        ++checked;
    }
    // Guards against a test that passes because nearly everything was skipped. The range holds 60
    // indices, so a single-phase state must have checked them all.
    EXPECT_GE(checked, wet(s) ? 30 : 60);
}

TEST_P(PropertyDifferences, BasicAndDerivedProperties)
{
    const SampleState& s = GetParam();
    const Partials d(s);
    const double theta = theta_of_celsius(s.celsius);
    // Dryness 0 and 1 at the same temperature give the volumes of the two pure phases for the
    // lever rule below; a single-phase state has no use for them.
    const double v_liquid = wet(s) ? values_at(canonical(s.region, 0.0, theta)).at[H2O_V] : 0.0;
    const double v_vapour = wet(s) ? values_at(canonical(s.region, 1.0, theta)).at[H2O_V] : 0.0;
    const AtState at(canonical(s));
    const double p = at.reduced(H2O_P), t = at.reduced(H2O_T), v = at.reduced(H2O_V), sv = at.reduced(H2O_S);
    auto near = [&](short index, double expected, double rel) {
        EXPECT_NEAR(at.reduced(index), expected, rel * std::fabs(expected)) << s.name << " index " << index;
    };
    near(H2O_H, at.reduced(H2O_G) + t * sv, 1e-14);
    near(H2O_U, at.reduced(H2O_H) - p * v, 1e-14);
    near(H2O_F, at.reduced(H2O_G) - p * v, 1e-12);
    near(H2O_RHO, 1.0 / v, 1e-15);
    // The constants turn reduced pressure, volume and temperature back into SI units, because p v
    // / (R T) needs the gas constant in matching units.
    near(H2O_Z, p * 22.12e6 * v * 0.00317 / (461.51 * t * 647.3), 1e-14);
    // Gives (dx/dy)_z without testing the denominator, which is why it is used in the single-phase
    // branch alone.
    auto ratio = [&](short x, short y, short z) { return d.jacobian(x, z) / d.jacobian(y, z); };
    if (!wet(s)) {
        // v = (dg/dp)_T and s = -(dg/dT)_p from the differences of g itself.
        near(H2O_V, ratio(H2O_G, H2O_P, H2O_T), 1e-7);
        near(H2O_S, -ratio(H2O_G, H2O_T, H2O_P), 1e-7);
        near(H2O_CP, t * ratio(H2O_S, H2O_T, H2O_P), 1e-6);
        near(H2O_CV, t * ratio(H2O_S, H2O_T, H2O_V), 1e-6);
        near(H2O_GAMMA, -ratio(H2O_V, H2O_P, H2O_T) / v, 1e-6);
        near(H2O_BETA, ratio(H2O_P, H2O_T, H2O_V) / p, 1e-6);
        near(H2O_ALPHA, ratio(H2O_V, H2O_T, H2O_P) / v, 1e-6);
        // The speed of sound follows from the slope of the isentrope. Pressure falls as volume
        // grows, so the minus sign makes the root real.
        near(H2O_A, v * std::sqrt(-ratio(H2O_P, H2O_V, H2O_S)), 1e-6);
        near(H2O_DELTA, ratio(H2O_H, H2O_P, H2O_T), 1e-6);
        near(H2O_MU, ratio(H2O_T, H2O_P, H2O_H), 1e-6);
        near(H2O_BETA_S, ratio(H2O_T, H2O_P, H2O_S), 1e-6);
        near(H2O_K, -v / p * ratio(H2O_P, H2O_V, H2O_S), 1e-6);
    } else {
        // In wet steam the pressure follows the temperature alone, and the
        // volume is the lever rule.
        near(H2O_BETA, d.dt[H2O_P] / p, 1e-6);
        // Exact, because both displaced states share one temperature and therefore one pressure;
        // the difference is zero without rounding.
        EXPECT_EQ(d.da[H2O_P], 0.0);
        near(H2O_V, v_liquid + s.first * (v_vapour - v_liquid), 1e-14);
    }
}

// Usable directly as a test name because the names avoid blanks and dots, as in "wet_360C_x0p3"
// for a dryness of 0.3.
std::string state_name(const testing::TestParamInfo<SampleState>& info) { return info.param.name; }
void PrintTo(const SampleState& s, std::ostream* os) { *os << s.name; }

INSTANTIATE_TEST_SUITE_P(AllRegions, PropertyDifferences, ::testing::ValuesIn(states), state_name);

// ---- stored and recomputed evaluation agree -------------------------------------

class PropertyStore : public PropertySetup, public ::testing::WithParamInterface<SampleState> {};

TEST_P(PropertyStore, EveryIndexAgrees)
{
    const Canonical c = canonical(GetParam());
    std::vector<double> stored, recomputed;
    std::vector<short> stored_status, recomputed_status;
    for (bool use_store : {true, false}) {
        // One AtState serves the whole run through the indices, so with the store on, later
        // properties are read after earlier ones have been evaluated at the same state.
        const AtState at(c, use_store);
        for (short index = H2O_P; index <= H2O_CONV; ++index) {
            short st = -1;
            const double r = at.reduced(index, &st);
            (use_store ? stored : recomputed).push_back(r);
            (use_store ? stored_status : recomputed_status).push_back(st);
        }
    }
    for (size_t k = 0; k < stored.size(); ++k) {
        // Undoes the push order: the results were appended from H2O_P upwards without gaps, so
        // position k belongs to index H2O_P + k.
        const short index = static_cast<short>(H2O_P + k);
        EXPECT_EQ(stored_status[k], recomputed_status[k]) << index;
        if (index == H2O_CPU || index == H2O_CONV) {
            EXPECT_EQ(stored_status[k], H2O_ERR_INDEX) << index;
        }
        // NaN fails every comparison, so it needs its own check: if the recomputed value is NaN,
        // the stored one must be too.
        if (std::isnan(recomputed[k])) {
            EXPECT_TRUE(std::isnan(stored[k])) << index;
            continue;
        }
        // Relative tolerance, so a recomputed value of exactly zero, as for a refused index,
        // demands a stored zero.
        EXPECT_NEAR(stored[k], recomputed[k], 1e-12 * std::fabs(recomputed[k])) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRegions, PropertyStore, ::testing::ValuesIn(states), state_name);

} // namespace
