// Single values by given pair: every one of the sixty derivatives against a
// central difference along its own constant-z path, the unit factors, the
// reuse of the saved state, and the texts of a derivative and its unit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "h2olib.h"
#include "solver_support.h"

namespace {

class Derive : public ::testing::Test {
protected:
    void SetUp() override { h2o_init(); }
};

// The five variables of the derivative indices, in their order.
constexpr short vars[5] = {H2O_P, H2O_V, H2O_T, H2O_S, H2O_H};

// Stands for dx/dy with z held constant.
struct Triple {
    short x, y, z;
};

// The 60 indices are 5 choices of x, times 4 of y, times 3 of z, with z running fastest. Index 40
// leaves rest 15, so i = 1, j = 1, k = 0: x is v, y is T out of {p, T, s, h}, and z is p out of
// {p, s, h}, that is dv/dT at constant p.
Triple derivative_of_index(int index)
{
    int rest = index - 25;
    const int i = rest / 12, j = (rest % 12) / 3, k = rest % 3;
    short pool[5] = {vars[0], vars[1], vars[2], vars[3], vars[4]};
    // Takes the entry at pos out of the first n and closes the gap. The stale last entry does no
    // harm, because the next call passes a smaller n.
    auto take = [&](int pos, int n) {
        const short v = pool[pos];
        for (int m = pos; m < n - 1; ++m) pool[m] = pool[m + 1];
        return v;
    };
    // These three calls must keep their order, since each position counts within what the call
    // before left in the pool.
    const short x = take(i, 5);
    const short y = take(j, 4);
    const short z = take(k, 3);
    return {x, y, z};
}

double get(const SolvedState& st, short idx) { return st.rec.prop[idx]; }

// Secant search of one given value of a solver so that another property hits its target.
SolvedState search(std::function<SolvedState(double)> solve, short idx, double target, double start)
{
    // The added 1e-9 keeps the two starting points apart even when start is zero.
    double a = start, b = start * (1.0 + 1e-6) + 1e-9;
    SolvedState sa = solve(a), sb = solve(b);
    for (int it = 0; it < 60; ++it) {
        const double fa = get(sa, idx) - target, fb = get(sb, idx) - target;
        // An equal fb and fa would divide by zero on the next line, so this test has to come
        // first. The search also ends on an exact hit or once the step is down to the last digits.
        if (fb == 0.0 || fb == fa || std::fabs(b - a) <= 1e-14 * std::fabs(b)) return sb;
        const double c = b - fb * (b - a) / (fb - fa);
        a = b;
        sa = sb;
        b = c;
        sb = solve(b);
    }
    // After 60 rounds the last state is returned without any sign that the target was missed.
    // Callers look at its status and its distance from the base state.
    return sb;
}

// The state at y = yv with z held at its value in base.
SolvedState state_at(short y, double yv, short z, const SolvedState& base)
{
    // Five variables form ten unordered pairs. Seven have a solver of their own, and (v, s), (v,
    // h) and (T, h) are reached by a search that holds one value and varies a third quantity.
    const double zv = get(base, z);
    auto is = [&](short a, short b) { return (y == a && z == b) || (y == b && z == a); };
    auto val = [&](short which) { return which == y ? yv : zv; };
    const bool wet = base.reg >= 5.0;
    if (is(H2O_P, H2O_T)) return solve_state(GIVEN_PT, val(H2O_P), val(H2O_T));
    if (is(H2O_P, H2O_H)) return solve_state(GIVEN_PH, val(H2O_P), val(H2O_H));
    if (is(H2O_P, H2O_V)) return solve_state(GIVEN_PV, val(H2O_P), val(H2O_V));
    if (is(H2O_P, H2O_S)) return solve_state(GIVEN_PS, val(H2O_P), val(H2O_S));
    if (is(H2O_V, H2O_T)) return solve_state(GIVEN_VT, val(H2O_V), val(H2O_T));
    if (is(H2O_S, H2O_T)) return solve_state(GIVEN_ST, val(H2O_S), val(H2O_T));
    if (is(H2O_H, H2O_S)) return solve_state(GIVEN_HS, val(H2O_H), val(H2O_S));
    if (is(H2O_V, H2O_S) || is(H2O_V, H2O_H)) {
        // The volume is held and T is varied from the base temperature until the other variable, s
        // or h, reaches its value.
        const short other = y == H2O_V ? z : y;
        const double v = val(H2O_V);
        return search([v](double T) { return solve_state(GIVEN_VT, v, T); }, other, val(other), base.T);
    }
    // (T, h): at fixed T the enthalpy moves with p, or with X in a wet state.
    const double T = val(H2O_T);
    // In a wet state T already fixes p, so a search in p could not move the enthalpy.
    if (wet)
        return search([T](double x) { return solve_state(GIVEN_XT, x, T); }, H2O_H, val(H2O_H), base.X);
    return search([T](double p) { return solve_state(GIVEN_PT, p, T); }, H2O_H, val(H2O_H), base.p);
}

// g1 and g2 are SI values in the order the type asks for: p and T for GIVEN_PT, X and T for
// GIVEN_XT.
struct DeriveCase {
    const char* name;
    short type;
    double g1, g2;
};

const DeriveCase derive_states[] = {
    {"liquid 1 bar 20 C", GIVEN_PT, 1e5, 293.15},
    {"liquid 200 bar 250 C", GIVEN_PT, 200e5, 523.15},
    {"liquid 900 bar 100 C", GIVEN_PT, 900e5, 373.15},
    {"steam 1 bar 200 C", GIVEN_PT, 1e5, 473.15},
    {"steam 100 bar 500 C", GIVEN_PT, 100e5, 773.15},
    {"steam 500 bar 700 C", GIVEN_PT, 500e5, 973.15},
    {"sub-region 3 250 bar 390 C", GIVEN_PT, 250e5, 663.15},
    {"sub-region 3 vapour 190 bar 365 C", GIVEN_PT, 190e5, 638.15},
    {"sub-region 4 300 bar 360 C", GIVEN_PT, 300e5, 633.15},
    {"wet 100 C X=0.4", GIVEN_XT, 0.4, 373.15},
    {"wet 300 C X=0.7", GIVEN_XT, 0.7, 573.15},
    {"wet 360 C X=0.5", GIVEN_XT, 0.5, 633.15},
};

TEST_F(Derive, EverySixtyDerivativesAlongTheirConstantPath)
{
    for (const DeriveCase& c : derive_states) {
        const SolvedState base = solve_state(c.type, c.g1, c.g2);
        ASSERT_EQ(base.status, H2O_OK) << c.name;
        const bool wet = base.reg >= 5.0;
        for (int index = 25; index <= 84; ++index) {
            const Triple d = derivative_of_index(index);
            // In a wet state p and T move together: at constant T (or p) the other is fixed.
            const bool pt_pair = (d.y == H2O_P && d.z == H2O_T) || (d.y == H2O_T && d.z == H2O_P);
            // Six indices are skipped for each wet state: x is v, s or h, with p and T in either
            // order.
            if (wet && pt_pair) continue;
            short status = -1;
            const double analytic = derive(d.x, d.y, d.z, c.g1, c.g2, c.type, UNITS_SI, 0, &status);
            ASSERT_EQ(status, H2O_OK) << c.name << " " << index;

            const double y0 = get(base, d.y);
            // Steps large enough that the solvers' last digits do not show in the
            // difference (water is nearly incompressible: its pressure steps are wider),
            // narrowed until the neighbouring states stay close to the state; Richardson's
            // extrapolation of two differences then removes the curvature.
            const bool liquid = base.reg == 1.0 || base.reg == 4.0;
            // The factor y0 applies to all but temperature, whose step is a fixed 0.01 K. For
            // liquid at 1 bar the first pressure step is 3000 Pa.
            double dy = d.y == H2O_T ? 1e-2 : (d.y == H2O_P ? (liquid ? 3e-2 : 1e-3) : 1e-4) * std::fabs(y0);
            const double p_range = liquid ? 5e-2 : 2e-3;
            // The region must match too, since a difference taken across a boundary would mix two
            // formulas.
            auto close_to_base = [&](const SolvedState& st) {
                return st.status == H2O_OK && std::fabs(st.p - base.p) <= p_range * base.p &&
                       std::fabs(st.T - base.T) <= 0.2 && st.reg == base.reg;
            };
            // Both neighbours have to pass before the step is accepted. If none of the 20 steps
            // does, the comparison still goes ahead with the last, smallest one.
            for (int shrink = 0; shrink < 20; ++shrink) {
                if (close_to_base(state_at(d.y, y0 + dy, d.z, base)) &&
                    close_to_base(state_at(d.y, y0 - dy, d.z, base)))
                    break;
                dy /= 4.0;
            }
            auto central = [&](double step) {
                const SolvedState up = state_at(d.y, y0 + step, d.z, base);
                const SolvedState down = state_at(d.y, y0 - step, d.z, base);
                EXPECT_EQ(up.status, H2O_OK) << c.name << " " << index;
                EXPECT_EQ(down.status, H2O_OK) << c.name << " " << index;
                // The divisor is the difference of the y values the solver returned, not 2 * step,
                // so rounding in y does not enter the slope.
                return (get(up, d.x) - get(down, d.x)) / (get(up, d.y) - get(down, d.y));
            };
            // The error of a central difference is about c h^2. Halving the step leaves c h^2 / 4,
            // and four times that minus c h^2 is zero.
            const double fd = (4.0 * central(dy / 2) - central(dy)) / 3.0;
            short tstatus = 0;
            // The second term serves derivatives that are zero, such as dT/dv at constant p in a
            // wet state, where a relative tolerance would allow nothing.
            EXPECT_NEAR(analytic, fd, 2e-5 * std::fabs(fd) + 1e-12 * std::fabs(get(base, d.x) / y0))
                << c.name << ": " << derive_txt(d.x, d.y, d.z, &tstatus) << " (index " << index << ")";
        }
    }
}

TEST_F(Derive, RecordEntriesEqualTheDerivativeFunction)
{
    computestruct cs{};
    // Flags 25 to 84 ask h2o_func for the derivatives only. Comparing each entry with derive also
    // ties the numbering of the record to derivative_of_index.
    for (int i = 25; i <= 84; ++i) cs.compute[i] = 1;
    h2ostruct rec{};
    short status = -1;
    h2o_func(50.0, 600.0, GIVEN_PT, UNITS_SI_ENG, &rec, &cs, &status);
    ASSERT_EQ(status, H2O_OK);
    for (int index = 25; index <= 84; ++index) {
        const Triple d = derivative_of_index(index);
        const double value = derive(d.x, d.y, d.z, 50.0, 600.0, GIVEN_PT, UNITS_SI_ENG, 0, &status);
        EXPECT_NEAR(rec.prop[index], value, 1e-9 * std::fabs(value)) << index;
    }
}

TEST_F(Derive, UnitFactors)
{
    short status = -1;
    const double si = derive(H2O_P, H2O_T, H2O_V, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &status);
    // The same state typed in SI engineering units, result in bar per kelvin difference.
    const double eng = derive(H2O_P, H2O_T, H2O_V, 1.0, 300.0 - 273.15, GIVEN_PT, UNITS_SI_ENG, 0, &status);
    // Only the pressure unit changes the value: a difference of one kelvin equals one of one
    // degree Celsius, so the 273.15 offset drops out.
    EXPECT_NEAR(eng, si * 1e-5, 1e-9 * std::fabs(eng));
    const double brit = derive(H2O_P, H2O_T, H2O_V, 14.50376807894691, 80.33, GIVEN_PT, UNITS_BRIT, 0, &status);
    // The givens are 1 bar in psi and 300 K in Fahrenheit, 26.85 * 1.8 + 32 = 80.33. One kelvin is
    // 1.8 degrees Fahrenheit, hence the division.
    EXPECT_NEAR(brit, si * 0.0001450376807894691 / 1.8, 1e-6 * std::fabs(brit));
    // The reduced value scales with 221.2 bar / 647.3 K.
    const double reduced = _derive(H2O_P, H2O_T, H2O_V, 1e5 / 22120000.0, 300.0 / 647.3, GIVEN_PT, &status);
    EXPECT_NEAR(eng, reduced * 221.2 / 647.3, 1e-9 * std::fabs(eng));
}

TEST_F(Derive, ArgumentErrorsAndReuse)
{
    // Each of the failing calls below has one fault and returns 0.0. As 0.0 can also be a true
    // derivative, a caller has to read the status.
    short status = -1;
    EXPECT_EQ(derive(30, H2O_T, H2O_V, 1e5, 300.0, GIVEN_PT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_V, 1e5, 300.0, 26, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_TYPE);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_V, 1e5, 300.0, GIVEN_TSAT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_TYPE);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_V, 1e5, 300.0, 0, 4, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_UNITS);
    // X is a valid property index but not one of the five derivative variables, so it gets a
    // different status from index 30 above.
    EXPECT_EQ(derive(H2O_X, H2O_T, H2O_V, 1e5, 300.0, GIVEN_PT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_DERIVVAR);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_T, 1e5, 300.0, GIVEN_PT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_SAMEVAR);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_V, 1e5, 2000.0, GIVEN_PT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_REGION);

    const double fresh = derive(H2O_H, H2O_T, H2O_P, 10e5, 500.0, GIVEN_PT, 0, 0, &status);
    EXPECT_EQ(status, H2O_OK);
    // With use_saved 1 the givens are ignored, so zeros will do. The call leaves ifc_use_computed
    // at 1.
    EXPECT_NEAR(derive(H2O_H, H2O_T, H2O_P, 0.0, 0.0, GIVEN_PT, 0, 1, &status), fresh, 1e-12 * fresh);
    EXPECT_EQ(ifc_use_computed, 1);
    // use_saved 2 solves afresh.
    EXPECT_NE(derive(H2O_H, H2O_T, H2O_P, 10e5, 600.0, GIVEN_PT, 0, 2, &status), fresh);
    // cp from prprty at the saved state.
    const double cp = prprty(H2O_CP, 10e5, 600.0, GIVEN_PT, 0, 0, &status);
    // cp is dh/dT at constant p, and prprty and derive share one saved state, so derive answers
    // here for the 600 K that prprty solved last.
    EXPECT_NEAR(derive(H2O_H, H2O_T, H2O_P, 0.0, 0.0, 0, 0, 1, &status), cp, 1e-9 * cp);
}

TEST_F(Derive, PropertyByIndex)
{
    short status = -1;
    EXPECT_EQ(prprty(14, 1e5, 300.0, GIVEN_PT, 0, 0, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    prprty(H2O_CPU, 1e5, 300.0, GIVEN_PT, 0, 0, &status);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    prprty(H2O_CONV, 1e5, 300.0, GIVEN_PT, 0, 0, &status);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_NEAR(prprty(H2O_H, 10.0, 200.0, GIVEN_PT, UNITS_SI_ENG, 0, &status), 2827.5, 1.5);
    EXPECT_EQ(status, H2O_OK);
    // Pair code 2: given2 is a specific volume, solved by the (p, v) solver.
    const SolvedState st = solve_pt(10e5, 473.15);
    // The volume and density of one solved state are fed back as givens, and each pair must lead
    // to the temperature it came from.
    EXPECT_NEAR(prprty(H2O_T, 10e5, st.v, GIVEN_PV, 0, 0, &status), 473.15, 1e-6);
    EXPECT_NEAR(prprty(H2O_T, 10e5, st.rho, GIVEN_PRHO, 0, 0, &status), 473.15, 1e-6);
    EXPECT_NEAR(prprty(H2O_T, st.rho, 473.15, GIVEN_RHOT, 0, 0, &status), 473.15, 1e-9);
    // The region number comes back as a double, and a tolerance of 0.0 asks for exact equality.
    EXPECT_NEAR(prprty(H2O_REG, 10e5, 473.15, GIVEN_PT, 0, 0, &status), 2.0, 0.0);
    // A Fortran-style caller gets the same value through a pointer.
    double result = 0.0;
    EXPECT_EQ(prprty_fort(&result, H2O_S, 10e5, 473.15, GIVEN_PT, 0, 0, &status), 0);
    EXPECT_NEAR(result, st.s, 1e-9 * st.s);
}

TEST(DeriveFresh, ReuseBeforeAnyStateReportsNoState)
{
    h2o_init();
    short status = -1;
    // Starting at -1 shows that the call itself wrote 0.0. The thread is joined before value and
    // status are read, since it writes both by reference.
    double value = -1.0;
    // A thread of its own has solved no state yet, whatever this one did.
    std::thread([&] { value = prprty(H2O_H, 0.0, 0.0, GIVEN_PT, 0, 1, &status); }).join();
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(status, H2O_ERR_REGION);
}

// The reuse mode answers for the state prprty or derive solved last, whatever
// other calculation ran since: h2o_func of a state in another sub-region, one
// outside the table, the saturation line, or the canonical functions called
// directly. Each value equals the one solved afresh at the state.
TEST_F(Derive, ReuseAnswersForTheSavedStateWhateverRanSince)
{
    struct Given {
        const char* where;
        short type;
        double g1, g2;
    };
    const Given states[] = {
        {"liquid, sub-region 1", GIVEN_PT, 100e5, 300.0},
        {"steam, sub-region 2", GIVEN_PT, 1e5, 500.0},
        {"sub-region 3", GIVEN_PT, 250e5, 650.0},
        {"sub-region 4", GIVEN_PT, 500e5, 640.0},
        {"wet, region 6", GIVEN_XT, 0.3, 400.0},
        {"wet, region 5", GIVEN_XT, 0.6, 635.0},
        {"from (h, s)", GIVEN_HS, 2800e3, 6500.0},
    };
    // The returned function runs after this call has ended, so it captures the givens by value.
    // Every property is requested to disturb as much kept data as possible, and the status goes
    // unread because some of these states are meant to fail.
    const auto other_state = [](double g1, double g2, short type) {
        return [=] {
            h2ostruct rec;
            computestruct cs;
            h2o_struct_init(&rec);
            init_computeprop(&cs);
            comp_struct_init(&cs);
            for (short k = 0; k < H2O_NPROP; ++k) setcompute(&cs, k);
            short status;
            h2o_func(g1, g2, type, UNITS_SI, &rec, &cs, &status);
        };
    };
    struct Between {
        const char* what;
        std::function<void()> run;
    };
    const Between between[] = {
        {"nothing", [] {}},
        {"liquid by h2o_func", other_state(100e5, 300.0, GIVEN_PT)},
        {"steam by h2o_func", other_state(1e5, 500.0, GIVEN_PT)},
        {"sub-region 3 by h2o_func", other_state(250e5, 650.0, GIVEN_PT)},
        {"wet by h2o_func", other_state(0.5, 600.0, GIVEN_XT)},
        {"outside the table by h2o_func", other_state(1e5, 5000.0, GIVEN_PT)},
        {"no state by h2o_func", other_state(1e5, 9e6, GIVEN_PH)},
        {"the saturation line", other_state(1e5, 0.0, GIVEN_PSAT)},
        {"sub-region 2 functions", [] { d2gibbs_dbeta2_2(0.3, 0.9); }},
    };
    const short indices[] = {H2O_H, H2O_S, H2O_V, H2O_CP, H2O_A, H2O_DVDT_P, H2O_VDYN};
    // Seven states times nine interruptions give 63 combinations. The "nothing" entry is the plain
    // case of reuse with no other work in between.
    for (const Given& g : states) {
        for (const Between& b : between) {
            SCOPED_TRACE(std::string(g.where) + ", then " + b.what);
            short status = -1;
            double fresh[std::size(indices)];
            for (std::size_t k = 0; k < std::size(indices); ++k) {
                fresh[k] = prprty(indices[k], g.g1, g.g2, g.type, UNITS_SI, 0, &status);
                ASSERT_EQ(status, H2O_OK);
            }
            const double slope = derive(H2O_P, H2O_T, H2O_S, g.g1, g.g2, g.type, UNITS_SI, 0, &status);
            // This is the last solve before the interruption, at the same givens as those above
            // it, so the saved state is still the one under test.
            const double region = prprty(H2O_REG, g.g1, g.g2, g.type, UNITS_SI, 0, &status);
            b.run();
            for (std::size_t k = 0; k < std::size(indices); ++k) {
                // Zeros and GIVEN_PT are passed even where the state came from (X, T) or (h, s),
                // so a correct value can only come from the saved state.
                const double reused = prprty(indices[k], 0.0, 0.0, GIVEN_PT, UNITS_SI, 1, &status);
                EXPECT_EQ(status, H2O_OK);
                EXPECT_NEAR(reused, fresh[k], 1e-12 * std::fabs(fresh[k])) << indices[k];
            }
            EXPECT_NEAR(derive(H2O_P, H2O_T, H2O_S, 0.0, 0.0, GIVEN_PT, UNITS_SI, 1, &status), slope,
                        1e-12 * std::fabs(slope));
            EXPECT_EQ(prprty(H2O_REG, 0.0, 0.0, GIVEN_PT, UNITS_SI, 1, &status), region);
        }
    }

    // After a state that was not found there is none to reuse.
    short status = -1;
    prprty(H2O_H, 1e5, 300.0, GIVEN_PT, UNITS_SI, 0, &status);
    // A failed solve discards the good state saved just before it. The h2o_func call that follows
    // succeeds at a valid state but does not supply a new one for reuse.
    prprty(H2O_H, 1e5, 5000.0, GIVEN_PT, UNITS_SI, 0, &status);
    EXPECT_EQ(status, H2O_ERR_REGION);
    other_state(1e5, 300.0, GIVEN_PT)();
    EXPECT_EQ(prprty(H2O_H, 0.0, 0.0, GIVEN_PT, UNITS_SI, 1, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_REGION);
    EXPECT_EQ(derive(H2O_P, H2O_T, H2O_S, 0.0, 0.0, GIVEN_PT, UNITS_SI, 1, &status), 0.0);
    EXPECT_EQ(status, H2O_ERR_REGION);
}

TEST_F(Derive, Texts)
{
    short status = -1;
    EXPECT_STREQ(derive_txt(H2O_P, H2O_T, H2O_V, &status), "dp/dT|v");
    EXPECT_EQ(status, H2O_OK);
    EXPECT_STREQ(derive_unit_txt(H2O_P, H2O_T, UNITS_SI_ENG, &status), "(bar)/(C)");
    EXPECT_STREQ(derive_unit_txt(H2O_H, H2O_P, UNITS_BRIT, &status), "(Btu/lb)/(psi)");
    EXPECT_EQ(derive_txt(107, H2O_T, H2O_V, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(derive_unit_txt(H2O_P, H2O_T, 4, &status), nullptr);
    EXPECT_EQ(status, H2O_ERR_UNITS);

    char buffer[40];
    // The filler shows where writing stops: the Fortran form stores 7 characters, adds no
    // terminator and leaves the eighth as '#'. The length goes into the descriptor and is also
    // returned.
    std::memset(buffer, '#', sizeof buffer);
    h2o_string_descriptor d{0, buffer};
    EXPECT_EQ(derive_txt_fort(&d, H2O_S, H2O_T, H2O_P, &status), 7);
    EXPECT_EQ(d.length, 7);
    EXPECT_EQ(std::string(buffer, 8), "ds/dT|p#");
    EXPECT_EQ(derive_unit_txt_fort(&d, H2O_S, H2O_T, UNITS_SI, &status), 12);
    EXPECT_EQ(std::string(buffer, 13), "(J/kg/K)/(K)#");
    // On a bad index the function returns 0 and leaves the descriptor's length alone, which the
    // impossible -3 makes visible.
    h2o_string_descriptor untouched{-3, buffer};
    EXPECT_EQ(derive_txt_fort(&untouched, 200, H2O_T, H2O_P, &status), 0);
    EXPECT_EQ(untouched.length, -3);
}

} // namespace
