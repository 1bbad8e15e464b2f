// Evaluation of any property of the record, from the pressure (index 15) to the
// Prandtl number (103) and the region number (105), at a solved state given in
// its canonical reduced form. Results are reduced; the unit layer returns them
// to SI by index.
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

// The five variables of the derivative entries, in the order of the index rule.
constexpr short derivative_variables[5] = {H2O_P, H2O_V, H2O_T, H2O_S, H2O_H};
constexpr short first_derivative_index = H2O_DPDV_T;
constexpr short last_derivative_index = H2O_DHDS_T;

using StateFunction = double (*)(double, double);

// The two potentials of each sub-region; sub-regions 1 and 2 take (beta, theta),
// sub-regions 3 and 4 (chi, theta). In sub-regions 1 and 2 the first
// derivatives of the Gibbs energy are the volume and minus the entropy.
struct Potentials {
    StateFunction gibbs, helm;
    StateFunction dgibbs_dbeta = nullptr, dgibbs_dtheta = nullptr;
};
const Potentials potentials[5] = {
    {},
    {gibbs_1, helm_1, dgibbs_dbeta_1, dgibbs_dtheta_1},
    {gibbs_2, helm_2, dgibbs_dbeta_2, dgibbs_dtheta_2},
    {gibbs_3, helm_3},
    {gibbs_4, helm_4},
};

struct State {
    short region;
    double a;     // beta, chi or X as handed over
    double theta;
    short kind;
};

// Another property of the same state; its status is not looked at.
double value(short index, const State& st)
{
    short ignored = H2O_OK;
    return _property(index, st.a, st.theta, st.kind, &ignored);
}

// (dx/dy)_z at the state.
double derivative(short x, short y, short z, const State& st)
{
    short ignored = H2O_OK;
    return _ableit(x, y, z, st.a, st.theta, st.kind, &ignored);
}

// The volume (dg/dp)_T and the entropy -(dg/dT)_p of a state of sub-region 1
// or 2, as the derivative engine gives them, without its dispatch.
double gibbs_volume(const State& st)
{
    return settle_derivative(potentials[st.region].dgibbs_dbeta(st.a, st.theta));
}
double gibbs_entropy(const State& st)
{
    return -settle_derivative(potentials[st.region].dgibbs_dtheta(st.a, st.theta));
}
double volume(const State& st)
{
    return is_gibbs_subregion(st.region) ? gibbs_volume(st) : derivative(H2O_G, H2O_P, H2O_T, st);
}
double entropy(const State& st)
{
    return is_gibbs_subregion(st.region) ? gibbs_entropy(st) : -derivative(H2O_G, H2O_T, H2O_P, st);
}

// h = g + T s; in sub-regions 1 and 2 straight from the Gibbs energy.
double enthalpy(const State& st)
{
    if (!is_gibbs_subregion(st.region)) return value(H2O_G, st) + st.theta * value(H2O_S, st);
    const double g = potentials[st.region].gibbs(st.a, st.theta);
    return g + st.theta * gibbs_entropy(st);
}

// Index 25 + 12 i + 3 j + k is (dx/dy)_z with x at position i of (p, v, T, s, h),
// y at position j of the four others and z at position k of the three left.
void derivative_variables_of(short index, short* x, short* y, short* z)
{
    int offset = index - first_derivative_index;
    short remaining[5];
    for (int n = 0; n < 5; ++n) remaining[n] = derivative_variables[n];
    int count = 5;
    auto take = [&](int position) {
        const short chosen = remaining[position];
        for (int n = position; n + 1 < count; ++n) remaining[n] = remaining[n + 1];
        --count;
        return chosen;
    };
    const int i = offset / 12;
    offset %= 12;
    const int j = offset / 3;
    const int k = offset % 3;
    *x = take(i);
    *y = take(j);
    *z = take(k);
}

// Gibbs (index 17) or Helmholtz (18) energy of the state; in a wet state the
// lever rule over the two saturated phases.
double potential(short index, const State& st)
{
    auto of = [&](short subregion, double c1) {
        const Potentials& p = potentials[subregion];
        return index == H2O_G ? p.gibbs(c1, st.theta) : p.helm(c1, st.theta);
    };
    switch (st.region) {
    case 1:
    case 2:
    case 3:
    case 4: return of(st.region, st.a);
    case 5: {
        const double beta_sat = beta_k(st.theta);
        const double chi_liquid = chi_4(beta_sat, st.theta);
        const double chi_vapour = chi_3(beta_sat, st.theta);
        const double liquid = of(4, chi_liquid);
        const double vapour = of(3, chi_vapour);
        return liquid + st.a * (vapour - liquid);
    }
    default: {
        const double beta_sat = beta_k(st.theta);
        const double liquid = of(1, beta_sat);
        const double vapour = of(2, beta_sat);
        return liquid + st.a * (vapour - liquid);
    }
    }
}

double pressure(const State& st)
{
    switch (st.region) {
    case 1:
    case 2: return st.a;
    case 3: return -dhelm_dchi_3(st.a, st.theta);
    case 4: return -dhelm_dchi_4(st.a, st.theta);
    default: return beta_k(st.theta);
    }
}

double dryness(const State& st)
{
    switch (st.region) {
    case 2:
    case 3: return 1.0; // steam and the vapour-like side count as dry
    case 5:
    case 6: return st.a;
    default: return 0.0;
    }
}

} // namespace

extern "C" {

double _property(short index, double a, double b, short kind, short* status)
{
    const short region = ifc_region;
    if (!region_is_valid(region)) return fail(status, H2O_ERR_REGION);
    if (!((index >= H2O_P && index <= H2O_PR) || index == H2O_REG)) return fail(status, H2O_ERR_INDEX);
    if (!form_is_known(kind)) return fail(status, H2O_ERR_TYPE);
    // The first variable must be the one that describes the region: a dryness
    // outside the wet regions, or a pressure or volume handed over with a region
    // it does not describe, is no valid state.
    if (!form_fits_region(kind, region)) return fail(status, H2O_ERR_REGION);

    const State st{region, a, b, kind};
    const double theta = b;
    double r = 0.0;

    if (index >= first_derivative_index && index <= last_derivative_index) {
        short x, y, z;
        derivative_variables_of(index, &x, &y, &z);
        r = derivative(x, y, z, st);
    } else {
        switch (index) {
        case H2O_P: r = pressure(st); break;
        case H2O_T: r = theta; break;
        case H2O_G:
        case H2O_F: r = potential(index, st); break;
        case H2O_H: r = enthalpy(st); break;
        case H2O_V: r = volume(st); break;
        case H2O_RHO: r = 1.0 / volume(st); break;
        case H2O_S: r = entropy(st); break;
        case H2O_U: r = value(H2O_H, st) - value(H2O_P, st) * value(H2O_V, st); break;
        case H2O_X: r = dryness(st); break;
        case H2O_CP: r = value(H2O_T, st) * derivative(H2O_S, H2O_T, H2O_P, st); break;
        case H2O_CV: r = value(H2O_T, st) * derivative(H2O_S, H2O_T, H2O_V, st); break;
        case H2O_Z:
            r = (value(H2O_P, st) * p_c) * (value(H2O_V, st) * v_c) / R_gas / (value(H2O_T, st) * T_c);
            break;
        case H2O_GAMMA: r = (-1.0 / value(H2O_V, st)) * derivative(H2O_V, H2O_P, H2O_T, st); break;
        case H2O_BETA: r = (1.0 / value(H2O_P, st)) * derivative(H2O_P, H2O_T, H2O_V, st); break;
        case H2O_ALPHA: r = (1.0 / value(H2O_V, st)) * derivative(H2O_V, H2O_T, H2O_P, st); break;
        case H2O_A: r = value(H2O_V, st) * std::sqrt(-derivative(H2O_P, H2O_V, H2O_S, st)); break;
        case H2O_DELTA: r = derivative(H2O_H, H2O_P, H2O_T, st); break;
        case H2O_MU: r = derivative(H2O_T, H2O_P, H2O_H, st); break;
        case H2O_BETA_S: r = derivative(H2O_T, H2O_P, H2O_S, st); break;
        case H2O_K:
            r = (-value(H2O_V, st) / value(H2O_P, st)) * derivative(H2O_P, H2O_V, H2O_S, st);
            break;
        case H2O_SIGMA: {
            // The surface exists only below the critical temperature.
            const double t = value(H2O_T, st);
            if (t >= 1.0) return fail(status, H2O_ERR_REGION);
            r = tension_theta(t) * inv_p_c;
            break;
        }
        case H2O_LA: {
            const double t = value(H2O_T, st);
            if (t >= 1.0) return fail(status, H2O_ERR_REGION);
            r = laplace_theta(t);
            break;
        }
        case H2O_EPS: r = dielec_chitheta(value(H2O_V, st), value(H2O_T, st)); break;
        case H2O_IONPROD: r = ion_chitheta(value(H2O_V, st), value(H2O_T, st)); break;
        case H2O_VDYN: r = viscosity_chitheta(value(H2O_V, st), value(H2O_T, st)); break;
        case H2O_VKIN: r = value(H2O_VDYN, st) * value(H2O_V, st); break;
        case H2O_LAMBDA: {
            const double lambda = conduct_chitheta(value(H2O_V, st), value(H2O_T, st));
            r = 1.0 / ((1.0 / lambda) * inv_T_c);
            break;
        }
        case H2O_PR: {
            const double lambda = 1.0 / ((1.0 / value(H2O_LAMBDA, st)) * T_c);
            r = (value(H2O_CP, st) * pvT_c) * value(H2O_VDYN, st) / lambda;
            break;
        }
        case H2O_REG: r = region; break;
        default: return fail(status, H2O_ERR_INDEX);
        }
    }
    *status = H2O_OK;
    return r;
}

} // extern "C"
