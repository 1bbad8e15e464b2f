// The derivative engine: any first partial derivative dx/dy at constant z of the
// state variables p, T, g, f, h, v, rho, s, u and X at a solved state, in
// reduced units. Single-phase derivatives come from the canonical functions by
// the chain rule around the natural variables of the sub-region; wet-steam
// derivatives from the two saturated phases, the lever rule and the slopes
// along the saturation line. Composite derivatives recurse through _ableit.
#include <cmath>
#include <initializer_list>

#include "derivatives/derivatives.h"

using namespace ifc67;

namespace {

// Variable codes are the property indices 15 to 24.
constexpr short VAR_P = H2O_P, VAR_T = H2O_T, VAR_G = H2O_G, VAR_F = H2O_F, VAR_H = H2O_H,
                VAR_V = H2O_V, VAR_RHO = H2O_RHO, VAR_S = H2O_S, VAR_U = H2O_U, VAR_X = H2O_X;

enum Phase : short { PHASE_LIQUID = 0, PHASE_VAPOUR = 1 };

// Rows and columns of the coefficient matrix of the differentials du, dh, df, dg.
enum MatrixRow { ROW_U = 0, ROW_H = 1, ROW_F = 2, ROW_G = 3 };
enum MatrixColumn { COL_S = 0, COL_V = 1, COL_P = 2, COL_T = 3 };
constexpr short column_variable[4] = {VAR_S, VAR_V, VAR_P, VAR_T};

constexpr double inverse_of_zero = 1e+300; // stands for the reciprocal of an exact 0

double reciprocal(double r) { return r == 0.0 ? inverse_of_zero : 1.0 / r; }

bool is_variable(short v) { return v >= VAR_P && v <= VAR_X; }

// Density and volume describe the same constraint.
short as_volume(short v) { return v == VAR_RHO ? VAR_V : v; }

double done(short* status, double r)
{
    *status = H2O_OK;
    return settle_derivative(r);
}

// A sub-derivative of the recursion; its status is not looked at, a failing
// one contributes 0.
double derivative(short x, short y, short z, double c1, double theta, short form)
{
    short ignored = H2O_OK;
    return _ableit(x, y, z, c1, theta, form, &ignored);
}

using StateFunction = double (*)(double, double);

double own_volume(double chi, double) { return chi; }

// The functions of one sub-region. First canonical variable N: beta in
// sub-regions 1 and 2, chi in 3 and 4. The second derivatives are those of the
// canonical function (Gibbs or Helmholtz).
struct SubregionFunctions {
    StateFunction dg_dn, dg_dtheta, df_dn, df_dtheta;
    StateFunction d2_dn2, d2_dntheta, d2_dtheta2;
    StateFunction volume, pressure, entropy, gibbs, helm, enthalpy, energy;
};

const SubregionFunctions subregion_functions[5] = {
    {},
    {dgibbs_dbeta_1, dgibbs_dtheta_1, dhelm_dbeta_1, dhelm_dtheta_1, d2gibbs_dbeta2_1,
     d2gibbs_dbetatheta_1, d2gibbs_dtheta2_1, chi_1, nullptr, sigma_1, gibbs_1, helm_1, epsilon_1,
     gamma_1},
    {dgibbs_dbeta_2, dgibbs_dtheta_2, dhelm_dbeta_2, dhelm_dtheta_2, d2gibbs_dbeta2_2,
     d2gibbs_dbetatheta_2, d2gibbs_dtheta2_2, chi_2, nullptr, sigma_2, gibbs_2, helm_2, epsilon_2,
     gamma_2},
    {dgibbs_dchi_3, dgibbs_dtheta_3, dhelm_dchi_3, dhelm_dtheta_3, d2helm_dchi2_3,
     d2helm_dchitheta_3, d2helm_dtheta2_3, own_volume, beta_3, sigma_3, gibbs_3, helm_3, epsilon_3,
     gamma_3},
    {dgibbs_dchi_4, dgibbs_dtheta_4, dhelm_dchi_4, dhelm_dtheta_4, d2helm_dchi2_4,
     d2helm_dchitheta_4, d2helm_dtheta2_4, own_volume, beta_4, sigma_4, gibbs_4, helm_4, epsilon_4,
     gamma_4},
};

// Canonical state of one saturated phase at theta.
struct PhaseState {
    short subregion;
    double c1;
    short form;
};

PhaseState phase_state(short subregion, double beta_sat, double theta)
{
    switch (subregion) {
    case 3: return {3, chi_3(beta_sat, theta), FORM_VOLUME};
    case 4: return {4, chi_4(beta_sat, theta), FORM_VOLUME};
    default: return {subregion, beta_sat, FORM_PRESSURE};
    }
}

// The phases of a wet state: region 5 has its liquid in sub-region 4 and its
// vapour in sub-region 3, region 6 in sub-regions 1 and 2.
short phase_subregion(short wet_region, short phase)
{
    if (wet_region == 5) return phase == PHASE_LIQUID ? 4 : 3;
    return phase == PHASE_LIQUID ? 1 : 2;
}

// Value of a state quantity of a single-phase state; false for a quantity that
// is not a function of the sub-region's canonical state.
bool phase_value(short x, const PhaseState& ph, double theta, double* value)
{
    const SubregionFunctions& fn = subregion_functions[ph.subregion];
    switch (x) {
    case VAR_G: *value = fn.gibbs(ph.c1, theta); return true;
    case VAR_F: *value = fn.helm(ph.c1, theta); return true;
    case VAR_H: *value = fn.enthalpy(ph.c1, theta); return true;
    case VAR_V: *value = fn.volume(ph.c1, theta); return true;
    case VAR_S: *value = fn.entropy(ph.c1, theta); return true;
    case VAR_U: *value = fn.energy(ph.c1, theta); return true;
    default: return false;
    }
}

// Reduced volume of the state, for the derivatives of the density.
double state_volume(short region, double c1, double theta)
{
    if (is_gibbs_subregion(region)) return subregion_functions[region].volume(c1, theta);
    if (is_helmholtz_subregion(region)) return c1;
    const double beta_sat = beta_k(theta);
    const PhaseState liquid = phase_state(phase_subregion(region, PHASE_LIQUID), beta_sat, theta);
    const PhaseState vapour = phase_state(phase_subregion(region, PHASE_VAPOUR), beta_sat, theta);
    double v_liquid = 0.0, v_vapour = 0.0;
    phase_value(VAR_V, liquid, theta, &v_liquid);
    phase_value(VAR_V, vapour, theta, &v_vapour);
    return v_liquid + c1 * (v_vapour - v_liquid);
}

// A single-phase state of sub-region 1 to 4 as the derivative engine sees it,
// with what every derivative at it needs.
struct SinglePhase {
    short region;
    short form;
    double c1;
    double theta;
    const SubregionFunctions* fn;
    bool gibbs;
    short n1; // p in sub-regions 1 and 2, v in 3 and 4
    // The dispatcher's tests of the form, which every sub-derivative at the
    // state repeats: a form it does not know or that does not describe the
    // region makes every sub-derivative 0.
    bool subcalls_valid;
};

SinglePhase single_phase(short region, double c1, double theta, short form)
{
    const bool gibbs = is_gibbs_subregion(region);
    return {region,
            form,
            c1,
            theta,
            &subregion_functions[region],
            gibbs,
            gibbs ? VAR_P : VAR_V,
            form_is_known(form) && form_fits_region(form, region)};
}

double natural_derivative(const SinglePhase& st, short x, bool wrt_first);

// dh or du along one natural variable: dh = theta ds + chi dp, du = theta ds -
// beta dv, column by column.
[[gnu::noinline]] double energy_derivative(const SinglePhase& st, short x, bool wrt_first)
{
    double matrix[4][4];
    init_matrix_a(st.region, st.c1, st.theta, matrix);
    const int row = x == VAR_H ? ROW_H : ROW_U;
    double sum = 0.0;
    for (int col = COL_S; col <= COL_T; ++col)
        sum += matrix[row][col] * natural_derivative(st, column_variable[col], wrt_first);
    return sum;
}

// Basic derivative of x with respect to one natural variable of a single-phase
// sub-region, at constant other natural variable: with respect to N1 (p or v)
// when wrt_first is set, else with respect to T. False for x that the
// canonical function does not give (rho, X, or no variable).
bool basic_derivative(const SinglePhase& st, short x, bool wrt_first, double* result)
{
    const SubregionFunctions& fn = *st.fn;
    const double c1 = st.c1, theta = st.theta;
    switch (x) {
    case VAR_P:
        if (st.gibbs)
            *result = wrt_first ? 1.0 : 0.0;
        else
            *result = -(wrt_first ? fn.d2_dn2(c1, theta) : fn.d2_dntheta(c1, theta));
        return true;
    case VAR_T: *result = wrt_first ? 0.0 : 1.0; return true;
    case VAR_G: *result = wrt_first ? fn.dg_dn(c1, theta) : fn.dg_dtheta(c1, theta); return true;
    case VAR_F: *result = wrt_first ? fn.df_dn(c1, theta) : fn.df_dtheta(c1, theta); return true;
    case VAR_V:
        if (st.gibbs)
            *result = wrt_first ? fn.d2_dn2(c1, theta) : fn.d2_dntheta(c1, theta);
        else
            *result = wrt_first ? 1.0 : 0.0;
        return true;
    case VAR_S: *result = -(wrt_first ? fn.d2_dntheta(c1, theta) : fn.d2_dtheta2(c1, theta)); return true;
    case VAR_H:
    case VAR_U: *result = energy_derivative(st, x, wrt_first); return true;
    default: return false;
    }
}

// The value of _ableit(x, y, z) at a single-phase state of sub-region 1 to 4
// when y and z are its two natural variables (y = N1, z = T when wrt_first,
// else y = T, z = N1): the tests of the dispatcher and of the single-phase
// cases in their order, without going through the dispatch again.
double natural_derivative(const SinglePhase& st, short x, bool wrt_first)
{
    const short y = wrt_first ? st.n1 : VAR_T;
    const short z = wrt_first ? VAR_T : st.n1;
    if (x == y) return 1.0;
    if (!is_variable(x)) return 0.0;
    if (as_volume(z) == as_volume(x)) return 0.0;
    if (!st.subcalls_valid) return 0.0;
    if (x == VAR_RHO) return derivative(x, y, z, st.c1, st.theta, st.form); // through the volume
    if (x == VAR_X) return 0.0;
    double r = 0.0;
    if (!basic_derivative(st, x, wrt_first, &r)) return 0.0;
    return settle_derivative(r);
}

} // namespace

extern "C" {

short iswap(short* a, short* b)
{
    const short t = *a;
    *a = *b;
    *b = t;
    return 1;
}

void init_matrix_a(short region, double c1, double theta, double matrix[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = 0.0;
    if (!is_gibbs_subregion(region) && !is_helmholtz_subregion(region)) return;

    const SubregionFunctions& fn = subregion_functions[region];
    const bool gibbs = is_gibbs_subregion(region);
    const double beta = gibbs ? c1 : fn.pressure(c1, theta);
    const double chi = gibbs ? fn.volume(c1, theta) : c1;
    const double sigma = fn.entropy(c1, theta);

    matrix[ROW_U][COL_S] = theta;
    matrix[ROW_U][COL_V] = -beta;
    matrix[ROW_H][COL_S] = theta;
    matrix[ROW_H][COL_P] = chi;
    matrix[ROW_F][COL_V] = -beta;
    matrix[ROW_F][COL_T] = -sigma;
    matrix[ROW_G][COL_P] = chi;
    matrix[ROW_G][COL_T] = -sigma;
}

double _ableit(short x, short y, short z, double c1, double theta, short form, short* status)
{
    if (x == y) return done(status, 1.0);
    if (!is_variable(x) || !is_variable(y) || !is_variable(z)) return fail(status, H2O_ERR_DERIVVAR);
    // Density counts as the volume here: v at constant rho is v at constant v.
    if (as_volume(z) == as_volume(x) || as_volume(z) == as_volume(y)) return fail(status, H2O_ERR_SAMEVAR);
    z = as_volume(z);

    const short region = ifc_region;
    if (!region_is_valid(region)) return fail(status, H2O_ERR_REGION);
    if (!form_is_known(form)) return fail(status, H2O_ERR_TYPE);
    if (!form_fits_region(form, region)) return fail(status, H2O_ERR_REGION);

    if (x == VAR_RHO || y == VAR_RHO) {
        const double chi = state_volume(region, c1, theta);
        if (x == VAR_RHO) return done(status, derivative(VAR_V, y, z, c1, theta, form) * (-1.0 / (chi * chi)));
        return done(status, derivative(x, VAR_V, z, c1, theta, form) * (-(chi * chi)));
    }

    double r;
    if (is_wet(region))
        r = _ableit_56(x, y, z, c1, beta_k(theta), theta, status);
    else
        r = _ableit_1234(x, y, z, c1, theta, form, status);
    if (*status != H2O_OK) return 0.0;
    return done(status, r);
}

double _ableit_1234(short x, short y, short z, double c1, double theta, short form, short* status)
{
    const short region = ifc_region;
    if (!is_gibbs_subregion(region) && !is_helmholtz_subregion(region)) return fail(status, H2O_ERR_REGION);
    // The dryness is not a variable of a single-phase state, and the density is
    // handled by the dispatcher through the volume.
    for (short v : {x, y, z})
        if (!is_variable(v) || v == VAR_RHO || v == VAR_X) return fail(status, H2O_ERR_INDEX);
    if (x == y) return done(status, 1.0);
    if (z == x || z == y) return fail(status, H2O_ERR_SAMEVAR);

    const short n1 = is_gibbs_subregion(region) ? VAR_P : VAR_V;
    const short n2 = VAR_T;
    auto d = [&](short a, short b, short c) { return derivative(a, b, c, c1, theta, form); };
    // d(a, N1, N2) and d(a, N2, N1).
    const SinglePhase st = single_phase(region, c1, theta, form);
    auto d_n1 = [&](short a) { return natural_derivative(st, a, true); };
    auto d_n2 = [&](short a) { return natural_derivative(st, a, false); };

    bool inverted = false;
    auto swap = [&] {
        iswap(&x, &y);
        inverted = !inverted;
    };

    double r = 0.0;
    if (z == n2 && (x == n1 || y == n1)) {
        if (x == n1) swap();
        if (!basic_derivative(st, x, true, &r)) return fail(status, H2O_ERR_INDEX);
    } else if (z == n1 && (x == n2 || y == n2)) {
        if (x == n2) swap();
        if (!basic_derivative(st, x, false, &r)) return fail(status, H2O_ERR_INDEX);
    } else if (x == n1 || y == n1) {
        if (x == n1) swap();
        r = d_n1(x) - d_n2(x) * d_n1(z) / d_n2(z);
    } else if (x == n2 || y == n2) {
        if (x == n2) swap();
        r = d_n2(x) - d_n1(x) * d_n2(z) / d_n1(z);
    } else {
        r = d_n1(x) * d(n1, y, z) + d_n2(x) * d(n2, y, z);
    }
    if (inverted) r = reciprocal(r);
    return done(status, r);
}

double _ableit_56(short x, short y, short z, double dryness, double beta_sat, double theta,
                  short* status)
{
    const short region = ifc_region;
    if (!is_wet(region)) return fail(status, H2O_ERR_REGION);
    for (short v : {x, y, z})
        if (!is_variable(v) || v == VAR_RHO) return fail(status, H2O_ERR_INDEX);
    if (x == y) return done(status, 1.0);
    if (z == x || z == y) return fail(status, H2O_ERR_SAMEVAR);

    auto d = [&](short a, short b, short c) { return derivative(a, b, c, dryness, theta, FORM_DRYNESS); };
    const PhaseState liquid = phase_state(phase_subregion(region, PHASE_LIQUID), beta_sat, theta);
    const PhaseState vapour = phase_state(phase_subregion(region, PHASE_VAPOUR), beta_sat, theta);
    auto mixed = [&](short q) {
        double l = 0.0, v = 0.0;
        phase_value(q, liquid, theta, &l);
        phase_value(q, vapour, theta, &v);
        return l + dryness * (v - l);
    };

    bool inverted = false;
    auto swap = [&] {
        iswap(&x, &y);
        inverted = !inverted;
    };
    auto finish = [&](double r) { return done(status, inverted ? reciprocal(r) : r); };

    // The Gibbs enthalpy with p and T, by its differential dg = chi dp - sigma dT.
    if (x == VAR_G || y == VAR_G) {
        const bool swapped = y == VAR_G;
        if (swapped) swap();
        if (y == VAR_T && z == VAR_P) return finish(-mixed(VAR_S));
        if (y == VAR_P && z == VAR_T) return finish(mixed(VAR_V));
        if (swapped) swap();
    }
    if (z == VAR_G) {
        if (x == VAR_T && y == VAR_P) return finish(-d(VAR_G, VAR_P, VAR_T) / d(VAR_G, VAR_T, VAR_P));
        if (x == VAR_P && y == VAR_T) return finish(-d(VAR_G, VAR_T, VAR_P) / d(VAR_G, VAR_P, VAR_T));
    }
    // At fixed saturation temperature (p, T or g constant) a quantity changes
    // with X by the lever rule.
    if ((x == VAR_X || y == VAR_X) && (z == VAR_P || z == VAR_T || z == VAR_G)) {
        if (x == VAR_X) swap();
        switch (x) {
        case VAR_P:
        case VAR_T:
        case VAR_G: return finish(0.0); // both phases share p, T and g
        case VAR_X: return finish(1.0);
        default: {
            double l = 0.0, v = 0.0;
            if (!phase_value(x, liquid, theta, &l) || !phase_value(x, vapour, theta, &v))
                return fail(status, H2O_ERR_INDEX);
            return finish(v - l);
        }
        }
    }
    // Along the saturation line at constant X.
    if ((x == VAR_T || y == VAR_T) && z == VAR_X) {
        if (x == VAR_T) swap();
        switch (x) {
        case VAR_P: return finish(dbeta_k_dtheta(theta));
        case VAR_T: return finish(1.0);
        case VAR_X: return finish(0.0);
        case VAR_G:
        case VAR_F:
        case VAR_H:
        case VAR_V:
        case VAR_S:
        case VAR_U: {
            short st_l = H2O_OK, st_v = H2O_OK;
            const double l = _ableit_sat(x, VAR_T, PHASE_LIQUID, theta, &st_l);
            const double v = _ableit_sat(x, VAR_T, PHASE_VAPOUR, theta, &st_v);
            return finish(l + dryness * (v - l));
        }
        default: return fail(status, H2O_ERR_INDEX);
        }
    }
    if (((x == VAR_X && y == VAR_T) || (x == VAR_T && y == VAR_X)) && z != VAR_P) {
        if (x == VAR_T) swap();
        return finish(-d(z, VAR_T, VAR_X) / d(z, VAR_X, VAR_T));
    }
    // Chain rule around the natural variables X and T.
    if (x == VAR_X || y == VAR_X) {
        if (x == VAR_X) swap();
        return finish(d(x, VAR_T, VAR_X) * d(VAR_T, VAR_X, z) + d(x, VAR_X, VAR_T));
    }
    if (x == VAR_T || y == VAR_T) {
        if (x == VAR_T) swap();
        return finish(d(x, VAR_X, VAR_T) * d(VAR_X, VAR_T, z) + d(x, VAR_T, VAR_X));
    }
    return finish(d(x, VAR_X, VAR_T) * d(VAR_X, y, z) + d(x, VAR_T, VAR_X) * d(VAR_T, y, z));
}

double _ableit_sat(short x, short along, short phase, double theta, short* status)
{
    if (phase != PHASE_LIQUID && phase != PHASE_VAPOUR) return fail(status, H2O_ERR_INDEX);
    if (along != VAR_P && along != VAR_T) return fail(status, H2O_ERR_INDEX);
    if (!is_variable(x) || x == VAR_X) return fail(status, H2O_ERR_INDEX);

    // The same band boundary at 350 C as the region test, so that a wet state of
    // region 6 takes its phases from sub-regions 1 and 2.
    const bool high = !at_or_below(theta, theta_350);
    const short subregion = high ? (phase == PHASE_LIQUID ? 4 : 3) : (phase == PHASE_LIQUID ? 1 : 2);

    const signed char saved_region = ifc_region;
    ifc_region = static_cast<signed char>(subregion);
    const double beta_sat = beta_k(theta);
    const PhaseState ph = phase_state(subregion, beta_sat, theta);
    const double dx_dp = derivative(x, VAR_P, VAR_T, ph.c1, theta, ph.form);
    const double dx_dt = derivative(x, VAR_T, VAR_P, ph.c1, theta, ph.form);
    const double slope = dbeta_k_dtheta(theta);
    ifc_region = saved_region;

    const double r = along == VAR_P ? dx_dt / slope + dx_dp : dx_dt + slope * dx_dp;
    return done(status, r);
}

} // extern "C"
