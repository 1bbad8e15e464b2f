// Test helpers: solve a state through the library entry and read it back.
#ifndef VAPLOX_TEST_SOLVER_SUPPORT_H
#define VAPLOX_TEST_SOLVER_SUPPORT_H

#include <cmath>
#include <initializer_list>

#include "h2olib.h"

struct SolvedState {
    double p = 0, T = 0, h = 0, v = 0, rho = 0, s = 0, X = 0, reg = 0, conv = 0;
    short status = -1;
    computestruct cs{};
    h2ostruct rec{};
    bool has(short idx) const { return cs.computed[idx] != 0; }
};

inline SolvedState solve_state(short type, double given1, double given2, short unitsys = UNITS_SI)
{
    SolvedState st;
    for (short i : {H2O_P, H2O_T, H2O_H, H2O_V, H2O_RHO, H2O_S, H2O_U, H2O_X, H2O_REG, H2O_CONV})
        st.cs.compute[i] = 1;
    h2o_func(given1, given2, type, unitsys, &st.rec, &st.cs, &st.status);
    st.p = st.rec.prop[H2O_P];
    st.T = st.rec.prop[H2O_T];
    st.h = st.rec.prop[H2O_H];
    st.v = st.rec.prop[H2O_V];
    st.rho = st.rec.prop[H2O_RHO];
    st.s = st.rec.prop[H2O_S];
    st.X = st.rec.prop[H2O_X];
    st.reg = st.rec.prop[H2O_REG];
    st.conv = st.rec.prop[H2O_CONV];
    return st;
}

inline SolvedState solve_pt(double p, double T) { return solve_state(GIVEN_PT, p, T); }

// The record indices of the two given values of a pair code, in h2o_func's order.
struct PairIndices {
    short first, second;
};
inline PairIndices given_pair(short type)
{
    static const PairIndices pairs[] = {
        {H2O_P, H2O_T}, {H2O_P, H2O_H}, {H2O_P, H2O_V}, {H2O_P, H2O_RHO}, {H2O_P, H2O_S}, {H2O_V, H2O_T},
        {H2O_RHO, H2O_T}, {H2O_S, H2O_T}, {H2O_H, H2O_S}, {H2O_X, H2O_T}, {H2O_X, H2O_P},
    };
    return pairs[type];
}

inline double si(const SolvedState& st, short idx, short units)
{
    return unit_conv(units, UNITS_SI, idx, st.rec.prop[idx]);
}

// A state in SI, read from a record in the unit system of its solve.
struct StateSI {
    double p, T, h, v, s, X;
};

inline StateSI state_si(const SolvedState& st, short units)
{
    return {si(st, H2O_P, units), si(st, H2O_T, units), si(st, H2O_H, units),
            si(st, H2O_V, units), si(st, H2O_S, units), st.X};
}

inline bool near_value(double got, double want, double rel, double floor)
{
    return std::fabs(got - want) <= rel * std::fabs(want) + floor;
}

// The given value as the found state has it, within the tolerance of a search.
inline bool has_given(const SolvedState& st, short idx, double given_si, short units)
{
    const double got = si(st, idx, units);
    const double floor = idx == H2O_H ? 1e-6 : idx == H2O_S ? 1e-9 : 0.0;
    return near_value(got, given_si, 1e-9, floor);
}

// In compressed water the isentropes and isotherms are nearly parallel to the
// isobars: dp/dT|s is some 1e8 Pa/K, so a temperature found to 1e-10 K fixes
// the pressure only to a few hundredths of a pascal. The volume of wet steam
// follows the dryness, which (h, s) fixes to about 1e-10.
inline bool same_state(const StateSI& got, const StateSI& want)
{
    const double vapour_scale = 461.51 * want.T / want.p; // ideal-gas volume
    return near_value(got.T, want.T, 0.0, 1e-6) && near_value(got.p, want.p, 1e-7, 0.05) &&
           near_value(got.h, want.h, 1e-9, 1e-3) && near_value(got.v, want.v, 1e-7, 1e-9 * vapour_scale) &&
           near_value(got.X, want.X, 0.0, 1e-7);
}

#endif
