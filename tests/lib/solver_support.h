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

#endif
