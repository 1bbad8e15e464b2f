// The derivative engine at states of all six regions: thermodynamic identities,
// central differences of the property evaluation, the wet-steam and status
// edge cases, and agreement between the stored and the recomputed evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "h2olib.h"
#include "formulation/formulation.h"
#include "state_support.h"

namespace {

using namespace ifc67;
using ::canonical; // beside the overload for sample states below

constexpr short P = H2O_P, T = H2O_T, G = H2O_G, F = H2O_F, H = H2O_H, V = H2O_V, RHO = H2O_RHO,
                S = H2O_S, U = H2O_U, X = H2O_X;

struct SampleState {
    const char* name;
    short region;
    double first; // p in bar, or the dryness
    double celsius;
};

bool wet(const SampleState& s) { return s.region >= 5; }
double theta_of(const SampleState& s) { return reduce_T(s.celsius + 273.15); }
double first_of(const SampleState& s) { return wet(s) ? s.first : reduce_p(s.first * 1e5); }

Canonical canonical(const SampleState& s, double d_first = 0.0, double d_theta = 0.0)
{
    return canonical(s.region, first_of(s) + d_first, theta_of(s) + d_theta);
}

const SampleState states[] = {
    {"water_1bar_20C", 1, 1.0, 20.0},
    {"water_100bar_300C", 1, 100.0, 300.0},
    {"water_500bar_100C", 1, 500.0, 100.0},
    {"steam_1bar_200C", 2, 1.0, 200.0},
    {"steam_100bar_500C", 2, 100.0, 500.0},
    {"steam_0p05bar_50C", 2, 0.05, 50.0},
    {"near_critical_180bar_360C", 3, 180.0, 360.0},
    {"near_critical_250bar_380C", 3, 250.0, 380.0},
    {"near_critical_500bar_450C", 3, 500.0, 450.0},
    {"compressed_200bar_360C", 4, 200.0, 360.0},
    {"compressed_500bar_370C", 4, 500.0, 370.0},
    {"wet_360C_x0p3", 5, 0.3, 360.0},
    {"wet_370C_x0p7", 5, 0.7, 370.0},
    {"wet_100C_x0p4", 6, 0.4, 100.0},
    {"wet_300C_x0p9", 6, 0.9, 300.0},
};

std::vector<SampleState> states_where(bool want_wet)
{
    std::vector<SampleState> chosen;
    for (const SampleState& s : states)
        if (wet(s) == want_wet) chosen.push_back(s);
    return chosen;
}

std::string state_name(const testing::TestParamInfo<SampleState>& info) { return info.param.name; }
void PrintTo(const SampleState& s, std::ostream* os) { *os << s.name; }

struct ModeCase {
    SampleState state;
    bool use_store;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.state.name << (c.use_store ? " stored" : " recomputed"); }

std::vector<ModeCase> mode_cases(const std::vector<SampleState>& chosen)
{
    std::vector<ModeCase> cases;
    for (const SampleState& s : chosen)
        for (bool store : {true, false}) cases.push_back({s, store});
    return cases;
}

std::string mode_name(const testing::TestParamInfo<ModeCase>& info)
{
    return std::string(info.param.state.name) + (info.param.use_store ? "_stored" : "_recomputed");
}

const std::vector<short> single_phase_variables = {P, T, G, F, H, V, RHO, S, U};
// In a wet state p, T and g are functions of one another; the engine's
// derivatives of g are those of the phases and are left out here.
const std::vector<short> wet_variables = {P, T, F, H, V, RHO, S, U, X};

bool degenerate_in_wet(short a, short b, short c)
{
    int fixed_by_temperature = 0;
    for (short v : {a, b, c}) fixed_by_temperature += (v == P || v == T);
    return fixed_by_temperature > 1;
}

bool usable(double d) { return std::isfinite(d) && d != 0.0 && std::fabs(d) < 1e200; }

void expect_relative(double actual, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

std::string triple(short x, short y, short z)
{
    return "d" + std::to_string(x) + "/d" + std::to_string(y) + "|" + std::to_string(z);
}

class CanderSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        h2o_init();
        clear_stores();
    }
    void TearDown() override { clear_stores(); }
};

// Values of the nine variables at a state, computed by the property
// evaluation; X comes last.
constexpr short evaluated[] = {P, T, G, F, H, V, RHO, S, U, X};

struct Values {
    double at[H2O_X + 1] = {};
};

Values values_at(const Canonical& c)
{
    const AtState at(c, true);
    Values v;
    for (short k : evaluated) v.at[k] = at.prop(k);
    return v;
}

// The Gibbs energies of the two saturated phases as IFC-67 gives them on the
// saturation line of its K function: equal only approximately.
double gibbs_mismatch(const SampleState& s, double theta)
{
    return values_at(canonical(s.region, 1.0, theta)).at[G] - values_at(canonical(s.region, 0.0, theta)).at[G];
}

// ---- identities -------------------------------------------------------------

class CanderIdentities : public CanderSetup, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CanderIdentities, ReciprocityAndCyclicRule)
{
    const SampleState& s = GetParam().state;
    const AtState at(canonical(s), GetParam().use_store);
    const std::vector<short>& vars = wet(s) ? wet_variables : single_phase_variables;
    int checked = 0;
    for (short x : vars)
        for (short y : vars)
            for (short z : vars) {
                if (x == y || y == z || x == z) continue;
                if (wet(s) && degenerate_in_wet(x, y, z)) continue;
                if ((x == RHO && (y == V || z == V)) || (y == RHO && (x == V || z == V)) ||
                    (z == RHO && (x == V || y == V)))
                    continue;
                const double xy = at.d(x, y, z), yx = at.d(y, x, z);
                const double yz = at.d(y, z, x), zx = at.d(z, x, y);
                if (!usable(xy) || !usable(yx) || !usable(yz) || !usable(zx)) continue;
                expect_relative(xy * yx, 1.0, 1e-10, "reciprocity " + triple(x, y, z));
                expect_relative(xy * yz * zx, -1.0, 1e-9, "cyclic " + triple(x, y, z));
                ++checked;
            }
    EXPECT_GT(checked, 100);
}

TEST_P(CanderIdentities, MaxwellRelations)
{
    const SampleState& s = GetParam().state;
    if (wet(s)) {
        // The Clapeyron equation ds/dv|T = dp/dT along the saturation line
        // holds where the phases' Gibbs energies agree; the canonical
        // equations and the K function of IFC-67 miss that by a little, and
        // the lever-rule slope carries exactly that mismatch:
        // ds/dv|T = dp/dT|v - d(g'' - g')/dT / (v'' - v').
        const double theta = theta_of(s), dt = 1e-6;
        const double mismatch_slope = (gibbs_mismatch(s, theta + dt) - gibbs_mismatch(s, theta - dt)) / (2 * dt);
        const AtState at(canonical(s), GetParam().use_store);
        const double dvdx = at.d(V, X, T);
        expect_relative(at.d(S, V, T), at.d(P, T, V) - mismatch_slope / dvdx, 1e-7, "Clapeyron");
        expect_relative(at.d(S, V, T), at.d(P, T, V), 3e-2, "Clapeyron within the formulation");
        expect_relative(at.d(P, T, V), dbeta_k_dtheta(theta), 1e-12, "dp/dT|v");
        return;
    }
    const AtState at(canonical(s), GetParam().use_store);
    expect_relative(at.d(S, P, T), -at.d(V, T, P), 1e-10, "ds/dp|T = -dv/dT|p");
    expect_relative(at.d(S, V, T), at.d(P, T, V), 1e-10, "ds/dv|T = dp/dT|v");
    expect_relative(at.d(T, V, S), -at.d(P, S, V), 1e-10, "dT/dv|s = -dp/ds|v");
    expect_relative(at.d(T, P, S), at.d(V, S, P), 1e-10, "dT/dp|s = dv/ds|p");
}

INSTANTIATE_TEST_SUITE_P(AllRegions, CanderIdentities,
                         ::testing::ValuesIn(mode_cases(std::vector<SampleState>(std::begin(states), std::end(states)))),
                         mode_name);

// cp and the isothermal compressibility diverge in wet steam.
class CanderSinglePhaseIdentities : public CanderSetup, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CanderSinglePhaseIdentities, HeatCapacitiesAndSpeedOfSound)
{
    const SampleState& s = GetParam().state;
    const AtState at(canonical(s), GetParam().use_store);
    const double theta = at.prop(H2O_T), chi = at.prop(H2O_V);
    const double cp = at.prop(H2O_CP), cv = at.prop(H2O_CV);
    const double alpha = at.prop(H2O_ALPHA), kappa = at.prop(H2O_GAMMA);
    expect_relative(cp - cv, theta * chi * alpha * alpha / kappa, 1e-9, "cp - cv");

    // w^2 = (dp/drho)_s = -v^2 (dp/dv)_s, and the isentropic slope is the
    // isothermal one times cp/cv.
    const double w = at.prop(H2O_A);
    expect_relative(w * w, -chi * chi * at.d(P, V, S), 1e-12, "w from its definition");
    expect_relative(w * w, at.d(P, RHO, S), 1e-12, "w from dp/drho|s");
    expect_relative(w * w, (cp / cv) * (-chi * chi) * at.d(P, V, T), 1e-9, "w from cp/cv");
    // The isentropic exponent is w^2 / (p v).
    expect_relative(at.prop(H2O_K), w * w / (at.prop(H2O_P) * chi), 1e-12, "isentropic exponent");
}

INSTANTIATE_TEST_SUITE_P(SinglePhase, CanderSinglePhaseIdentities, ::testing::ValuesIn(mode_cases(states_where(false))),
                         mode_name);

// ---- central differences of the property evaluation ------------------------

class CanderDifferences : public CanderSetup {
protected:
    // dx/dy along a path: central differences of x and y.
    void expect_along(const AtState& at, const Values& plus, const Values& minus, short z,
                      const std::vector<short>& vars, double tolerance, int* checked)
    {
        for (short x : vars)
            for (short y : vars) {
                if (x == y || x == z || y == z) continue;
                const double dy = plus.at[y] - minus.at[y];
                const double dx = plus.at[x] - minus.at[x];
                if (std::fabs(dy) <= 1e-9 * std::fabs(plus.at[y]) || std::fabs(dx) <= 1e-9 * std::fabs(plus.at[x]))
                    continue; // y or x does not change along this path
                const double engine = at.d(x, y, z);
                expect_relative(engine, dx / dy, tolerance, triple(x, y, z));
                ++*checked;
            }
    }
};

class CanderSinglePhaseDifferences : public CanderDifferences, public ::testing::WithParamInterface<SampleState> {};
class CanderWetDifferences : public CanderDifferences, public ::testing::WithParamInterface<SampleState> {};

TEST_P(CanderSinglePhaseDifferences, AtConstantTemperatureAndPressure)
{
    const SampleState& s = GetParam();
    // Liquid water is so stiff that a pressure step must be large for its
    // entropy and energy to change measurably; over such a step its
    // properties are still nearly linear in the pressure.
    // Near the critical point the properties curve strongly: smaller steps.
    const double step = s.region >= 3 ? 3e-6 : 1e-5;
    const double db = s.region == 1 ? 1e-4 : step * first_of(s), dt = step * theta_of(s);
    const Values b_plus = values_at(canonical(s, db, 0.0)), b_minus = values_at(canonical(s, -db, 0.0));
    const Values t_plus = values_at(canonical(s, 0.0, dt)), t_minus = values_at(canonical(s, 0.0, -dt));
    const double tolerance = 1e-7;

    const AtState at(canonical(s), true);
    int checked = 0;
    expect_along(at, b_plus, b_minus, T, single_phase_variables, tolerance, &checked);
    expect_along(at, t_plus, t_minus, P, single_phase_variables, tolerance, &checked);
    EXPECT_EQ(checked, 2 * 8 * 7); // every ordered pair of the eight variables besides z
}

TEST_P(CanderWetDifferences, AlongTheDrynessAndAlongTheSaturationLine)
{
    const SampleState& s = GetParam();
    const double dx = 1e-6, dt = 1e-6;
    const Values x_plus = values_at(canonical(s, dx, 0.0)), x_minus = values_at(canonical(s, -dx, 0.0));
    const Values t_plus = values_at(canonical(s, 0.0, dt)), t_minus = values_at(canonical(s, 0.0, -dt));

    const AtState at(canonical(s), true);
    int checked = 0;
    // At constant T (and at constant p, the same path) only X moves.
    const std::vector<short> moving_with_x = {F, H, V, RHO, S, U, X};
    expect_along(at, x_plus, x_minus, T, moving_with_x, 1e-8, &checked);
    expect_along(at, x_plus, x_minus, P, moving_with_x, 1e-8, &checked);
    // Along the saturation line at constant X.
    const std::vector<short> along_line = {P, T, G, F, H, V, RHO, S, U};
    expect_along(at, t_plus, t_minus, X, along_line, 2e-6, &checked);
    EXPECT_EQ(checked, 2 * 6 * 7 + 9 * 8);

    // dX/dy|T by the lever rule.
    expect_relative(at.d(X, V, T), 2 * dx / (x_plus.at[V] - x_minus.at[V]), 1e-8, "dX/dv|T");
}

INSTANTIATE_TEST_SUITE_P(SinglePhase, CanderSinglePhaseDifferences, ::testing::ValuesIn(states_where(false)), state_name);
INSTANTIATE_TEST_SUITE_P(Wet, CanderWetDifferences, ::testing::ValuesIn(states_where(true)), state_name);

// ---- stored and recomputed evaluation agree ---------------------------------

class CanderStore : public CanderSetup, public ::testing::WithParamInterface<SampleState> {};

TEST_P(CanderStore, StoredAndRecomputedDerivativesAgree)
{
    const Canonical c = canonical(GetParam());
    std::vector<double> stored, recomputed;
    std::vector<short> stored_status, recomputed_status;
    for (bool use_store : {true, false}) {
        const AtState at(c, use_store);
        for (short x = P; x <= X; ++x)
            for (short y = P; y <= X; ++y)
                for (short z = P; z <= X; ++z) {
                    short st = 0;
                    const double r = at.d(x, y, z, &st);
                    (use_store ? stored : recomputed).push_back(r);
                    (use_store ? stored_status : recomputed_status).push_back(st);
                }
    }
    ASSERT_EQ(stored.size(), recomputed.size());
    for (size_t k = 0; k < stored.size(); ++k) {
        EXPECT_EQ(stored_status[k], recomputed_status[k]) << k;
        if (std::isnan(stored[k])) {
            EXPECT_TRUE(std::isnan(recomputed[k])) << k;
            continue;
        }
        EXPECT_NEAR(stored[k], recomputed[k], 1e-12 * std::fabs(recomputed[k])) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRegions, CanderStore, ::testing::ValuesIn(states), state_name);

// ---- edge cases ---------------------------------------------------------------

class Cander : public CanderSetup {};

TEST_F(Cander, IdentityAndSameVariable)
{
    const AtState at(canonical(1, reduce_p(1e5), reduce_T(300.0)), true);
    short st = -1;
    for (short x = P; x <= X; ++x)
        for (short z = P; z <= X; ++z) {
            EXPECT_EQ(at.d(x, x, z, &st), 1.0);
            EXPECT_EQ(st, 0);
        }
    EXPECT_EQ(at.d(P, T, P, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_SAMEVAR);
    EXPECT_EQ(at.d(H, S, S, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_SAMEVAR);
    // Constant density is constant volume.
    EXPECT_EQ(at.d(V, T, RHO, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_SAMEVAR);
    EXPECT_EQ(at.d(RHO, T, V, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_SAMEVAR);
    EXPECT_EQ(at.d(P, V, RHO, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_SAMEVAR);
}

TEST_F(Cander, StatusOfBadRequests)
{
    const double beta = reduce_p(1e5), theta = reduce_T(300.0);
    short st = -1;
    ifc_region = 1;
    EXPECT_EQ(_ableit(P, T, V, beta, theta, 3, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_TYPE);
    EXPECT_EQ(_ableit(P, T, V, 0.5, theta, 9, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_REGION);
    EXPECT_EQ(_ableit(RHO, P, T, 0.5, theta, 9, &st), 0.0); // also through the density
    EXPECT_EQ(st, H2O_ERR_REGION);
    EXPECT_EQ(_ableit(P, 14, V, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_DERIVVAR);
    EXPECT_EQ(_ableit(P, T, 25, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_DERIVVAR);
    // X is no variable of a single-phase state.
    EXPECT_EQ(_ableit(X, P, T, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_INDEX);
    EXPECT_EQ(_ableit(H, T, X, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_INDEX);
    for (signed char region : {0, -1, 7}) {
        ifc_region = region;
        EXPECT_EQ(_ableit(P, T, V, beta, theta, 0, &st), 0.0);
        EXPECT_EQ(st, H2O_ERR_REGION);
    }
    // A pressure handed over for a wet state, a dryness for a single-phase one.
    ifc_region = 6;
    EXPECT_EQ(_ableit(H, T, V, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_REGION);
    ifc_region = 3;
    EXPECT_EQ(_ableit(H, T, V, beta, theta, 0, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_REGION);
}

TEST_F(Cander, BasicDerivativesOfSubregion1)
{
    const double beta = reduce_p(1e5), theta = reduce_T(300.0);
    const AtState at(canonical(1, beta, theta), true);
    short st = -1;
    const double dvdp = at.d(V, P, T, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(dvdp, d2gibbs_dbeta2_1(beta, theta));
    EXPECT_LT(dvdp, 0.0);
    EXPECT_EQ(at.d(P, V, T), 1.0 / dvdp);
    const double chi = chi_1(beta, theta);
    EXPECT_DOUBLE_EQ(at.d(RHO, P, T), -1.0 / (chi * chi) * dvdp);
    EXPECT_DOUBLE_EQ(at.d(P, RHO, T), -(chi * chi) / dvdp);
    EXPECT_DOUBLE_EQ(at.d(RHO, V, T), -1.0 / (chi * chi));
}

TEST_F(Cander, BasicDerivativesOfSubregions3And4)
{
    for (short region : {3, 4}) {
        const double beta = reduce_p(region == 3 ? 1.8e7 : 2e7), theta = reduce_T(633.15);
        const Canonical c = canonical(region, beta, theta);
        const AtState at(c, true);
        const double dpdt = region == 3 ? -d2helm_dchitheta_3(c.c1, theta) : -d2helm_dchitheta_4(c.c1, theta);
        EXPECT_EQ(at.d(P, T, V), dpdt);
        EXPECT_DOUBLE_EQ(at.d(V, T, P), -at.d(P, T, V) / at.d(P, V, T));
        EXPECT_EQ(at.d(V, T, P), 1.0 / at.d(T, V, P));
    }
}

// The Gibbs relations behind the coefficient matrix: along any small step
// du = T ds - p dv, dh = T ds + v dp, df = -p dv - s dT, dg = v dp - s dT.
TEST_F(Cander, CoefficientMatrixGivesTheDifferentials)
{
    const SampleState cases[] = {states[0], states[3], states[6], states[9]};
    for (const SampleState& s : cases) {
        const Canonical c = canonical(s);
        double m[4][4];
        {
            const AtState at(c, true);
            init_matrix_a(c.region, c.c1, c.theta, m);
        }
        const double step = 1e-5;
        const Values plus = values_at(canonical(s, step * first_of(s), step * theta_of(s)));
        const Values minus = values_at(canonical(s, -step * first_of(s), -step * theta_of(s)));
        double delta[H2O_X + 1];
        for (short k : evaluated) delta[k] = plus.at[k] - minus.at[k];
        const short columns[4] = {S, V, P, T};
        const short rows[4] = {U, H, F, G};
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int col = 0; col < 4; ++col) sum += m[r][col] * delta[columns[col]];
            EXPECT_NEAR(sum, delta[rows[r]], 1e-7 * std::fabs(delta[rows[r]]) + 1e-14) << s.name << " row " << r;
        }
    }
    double m[4][4];
    init_matrix_a(5, 0.5, 0.98, m);
    for (auto& row : m)
        for (double e : row) EXPECT_EQ(e, 0.0);
}

struct WetPhases {
    double h_liquid, h_vapour;
};

WetPhases wet_enthalpies(const SampleState& s)
{
    clear_stores();
    const double theta = theta_of(s), beta = beta_k(theta);
    if (s.region == 6) return {epsilon_1(beta, theta), epsilon_2(beta, theta)};
    const double chi_l = chi_4(beta, theta), chi_v = chi_3(beta, theta);
    return {epsilon_4(chi_l, theta), epsilon_3(chi_v, theta)};
}

TEST_F(Cander, WetSteamEdgeCases)
{
    for (const SampleState& s : states) {
        if (!wet(s)) continue;
        const WetPhases phases = wet_enthalpies(s);
        const double theta = theta_of(s);
        clear_stores();
        const double slope = dbeta_k_dtheta(theta);
        for (bool use_store : {true, false}) {
            const AtState at(canonical(s), use_store);
            short st = -1;
            EXPECT_EQ(at.d(P, T, X, &st), slope) << s.name;
            EXPECT_EQ(st, 0);
            EXPECT_DOUBLE_EQ(at.d(T, P, X), 1.0 / slope) << s.name;
            EXPECT_DOUBLE_EQ(at.d(H, X, T), phases.h_vapour - phases.h_liquid) << s.name;
            EXPECT_EQ(at.d(G, X, T, &st), 0.0) << s.name;
            EXPECT_EQ(st, 0);
            EXPECT_EQ(at.d(P, X, T), 0.0) << s.name;
            EXPECT_EQ(at.d(X, P, T), 1e300) << s.name;
            EXPECT_EQ(at.d(T, X, P), 0.0) << s.name;
            EXPECT_EQ(at.d(X, H, T), 1.0 / (phases.h_vapour - phases.h_liquid)) << s.name;
            // dp/dv|T vanishes between the phases.
            EXPECT_EQ(at.d(P, V, T), 0.0) << s.name;
        }
    }
}

// Slopes of the saturated phases along the saturation line against central
// differences of the saturated liquid and vapour (X = 0 and 1).
TEST_F(Cander, SaturatedPhaseSlopes)
{
    for (double celsius : {50.0, 300.0, 349.0, 355.0, 370.0}) {
        const double theta = reduce_T(celsius + 273.15);
        const short region = theta > theta_350 ? 5 : 6;
        const double dt = 1e-6;
        for (short phase : {0, 1}) {
            const Values plus = values_at(canonical(region, phase, theta + dt));
            const Values minus = values_at(canonical(region, phase, theta - dt));
            clear_stores();
            ifc_region = 2;
            for (short x : {G, F, H, V, S, U, RHO}) {
                short st = -1;
                const double along_t = _ableit_sat(x, T, phase, theta, &st);
                EXPECT_EQ(st, 0);
                EXPECT_EQ(ifc_region, 2); // restored
                const double fd = (plus.at[x] - minus.at[x]) / (2 * dt);
                expect_relative(along_t, fd, 2e-6, std::to_string(celsius) + " phase " + std::to_string(phase) + " x " + std::to_string(x));
                const double along_p = _ableit_sat(x, P, phase, theta, &st);
                expect_relative(along_p, fd / ((plus.at[P] - minus.at[P]) / (2 * dt)), 2e-6, "along p");
            }
        }
    }
    short st = -1;
    EXPECT_EQ(_ableit_sat(H, T, 2, 0.6, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_INDEX);
    EXPECT_EQ(_ableit_sat(H, V, 0, 0.6, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_INDEX);
    EXPECT_EQ(_ableit_sat(X, T, 0, 0.6, &st), 0.0);
    EXPECT_EQ(st, H2O_ERR_INDEX);
}

// A wet state exactly at the band boundary takes its phases from sub-regions
// 1 and 2, as the region test assigns it to region 6.
TEST_F(Cander, SaturationSlopeAtTheBandBoundary)
{
    const double theta = theta_350 * (1.0 + 5e-13);
    ASSERT_EQ(reg_pt_r(beta_k(theta), theta), 6);
    clear_stores();
    ifc_region = 6;
    short st = -1;
    const double slope = _ableit_sat(V, T, 0, theta, &st);
    clear_stores();
    const double beta = beta_k(theta);
    const double expected = d2gibbs_dbetatheta_1(beta, theta) + dbeta_k_dtheta(theta) * d2gibbs_dbeta2_1(beta, theta);
    EXPECT_DOUBLE_EQ(slope, expected);
}

TEST_F(Cander, CriticalPointIsAnInflection)
{
    const AtState at(canonical(3, 1.0, 1.0), true);
    short st = -1;
    const double dpdv = at.d(P, V, T, &st);
    EXPECT_EQ(st, 0);
    // Compared with the slope of the critical isotherm a little way off.
    clear_stores();
    const double away = -d2helm_dchi2_3(1.2, 1.0);
    EXPECT_LT(std::fabs(dpdv), 1e-6 * std::fabs(away));
}

} // namespace
