// State solvers of the two-value pairs: the evaluation of one state at given
// reduced pressure and temperature, the wet-steam workers, and the searches that
// find the state from (v,T), (rho,T), (p,h), (p,v), (p,rho), (p,s), (s,T), (h,s).
#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

constexpr double theta_near_critical = 0.999999972192183; // 374.149982 C
constexpr double near_critical_low_c = 374.149982;
constexpr double critical_c = 374.15;
constexpr double celsius_offset = 273.15;
constexpr double liquid_side_factor = 1.00001;   // (s,T) liquid search stops short of beta_K
constexpr double region3_factor = 0.99995;       // (s,T) search between the L line and beta_K
constexpr double beta_hs = 4.520793399638337;    // 999.9995 bar, top isobar of the (h,s) search

enum : short { IDX_P = H2O_P, IDX_T = H2O_T, IDX_H = H2O_H, IDX_V = H2O_V, IDX_RHO = H2O_RHO,
               IDX_S = H2O_S, IDX_X = H2O_X, IDX_CPU = H2O_CPU, IDX_REG = H2O_REG,
               IDX_CONV = H2O_CONV };

using Worker = void (*)(h2ostruct*, computestruct*);

// A property record and request flags for auxiliary evaluations.
struct Scratch {
    h2ostruct rec{};
    computestruct cs{};
    explicit Scratch(short requested) { cs.compute[requested] = 1; }
};

void mark_conv(h2ostruct* rec, computestruct* cs, double mark)
{
    rec->prop[IDX_CONV] = mark;
    if (cs->compute[IDX_CONV]) cs->computed[IDX_CONV] = 1;
}

// Input outside the domain: no state, region -1.
void mark_outside(h2ostruct* rec, computestruct* cs)
{
    mark_conv(rec, cs, -1.0);
    rec->prop[IDX_REG] = -1.0;
    cs->computed[IDX_REG] = 0;
    ifc_region = -1;
}

// A search that did not converge: no state, but the region of the last trial
// is reported, so that callers tell a failed search from an input outside the
// domain (whose region is -1).
void mark_not_converged(h2ostruct* rec, computestruct* cs)
{
    mark_conv(rec, cs, -1.0);
    if (cs->compute[IDX_REG] && ifc_region >= 1 && ifc_region <= 6) {
        rec->prop[IDX_REG] = ifc_region;
        cs->computed[IDX_REG] = 1;
    }
}

// A given value that is not a finite number (NaN from a failed calculation of
// the caller, or an infinity) has no state: it is refused as outside the domain.
bool refused_given(h2ostruct* rec, computestruct* cs, short first, short second)
{
    if (std::isfinite(rec->prop[first]) && std::isfinite(rec->prop[second])) return false;
    mark_outside(rec, cs);
    return true;
}

bool in_saturation_temperatures(double theta) { return at_or_above(theta, theta_min) && theta < 1.0; }

// z of saturated liquid (X = 0) or vapour (X = 1) at theta.
double saturated_value(double theta, double dryness, short z)
{
    Scratch s(z);
    s.rec.prop[IDX_T] = theta;
    s.rec.prop[IDX_X] = dryness;
    ifc_xt_r(&s.rec, &s.cs);
    return s.rec.prop[z];
}

// Lever rule at the saturation temperature theta, clamped to [0, 1]; X = 1 when
// both phases have the same value.
double lever_dryness(double theta, short z, double target)
{
    const double liquid = saturated_value(theta, 0.0, z);
    const double vapour = saturated_value(theta, 1.0, z);
    double x = vapour == liquid ? 1.0 : (target - liquid) / (vapour - liquid);
    if (x < 0.0) x = 0.0;
    if (x > 1.0) x = 1.0;
    return x;
}

bool strictly_wet(double x) { return x > 0.0 && x < 1.0; }

void evaluate_wet(h2ostruct* rec, computestruct* cs, double theta, double x)
{
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_X] = x;
    ifc_xt_r(rec, cs);
}

// Runs the root search; on success evaluates the state (beta, theta) in full.
// searched_is_pressure tells which of the two the search varies.
void search_and_evaluate(h2ostruct* rec, computestruct* cs, brent_function residual, double target,
                         double x1, double x2, double fixed, double dryness, bool searched_is_pressure)
{
    brentstruct b{};
    b.target = target;
    b.x1 = x1;
    b.x2 = x2;
    b.par[0] = fixed;
    b.par[1] = dryness;
    const double root = brents(residual, &b);
    if (b.error != 0) {
        mark_not_converged(rec, cs);
        return;
    }
    rec->prop[IDX_P] = searched_is_pressure ? root : fixed;
    rec->prop[IDX_T] = searched_is_pressure ? fixed : root;
    rec->prop[IDX_CONV] = 0.0;
    rec->prop[IDX_X] = dryness;
    ifc_pt_r(rec, cs);
}

void evaluate_at(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness)
{
    rec->prop[IDX_P] = beta;
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_CONV] = 0.0;
    rec->prop[IDX_X] = dryness;
    ifc_pt_r(rec, cs);
}

// z at a trial state given by pressure and temperature. A root search calls
// this for every trial, so the scratch record is prepared only as far as the
// evaluation reads it: the request flags (z alone), the state and the entry
// of z, which stays 0.0 when no state is found. The evaluation writes the
// done flags without reading them.
double value_at(double beta, double theta, double dryness, short z)
{
    h2ostruct rec;
    computestruct cs;
    std::memset(cs.compute, 0, sizeof cs.compute);
    cs.compute[z] = 1;
    rec.prop[z] = 0.0;
    rec.prop[IDX_P] = beta;
    rec.prop[IDX_T] = theta;
    rec.prop[IDX_X] = dryness;
    ifc_pt_r(&rec, &cs);
    return rec.prop[z];
}

// ---- (p, z) workers: search the temperature on an isobar -------------------

struct IsobarTarget {
    short z;
    double (*subregion1)(double, double);
    double (*subregion2)(double, double);
};

void solve_on_isobar(h2ostruct* rec, computestruct* cs, const IsobarTarget& t, brent_function residual)
{
    if (refused_given(rec, cs, IDX_P, t.z)) return;
    const double beta = rec->prop[IDX_P];
    const double z = rec->prop[t.z];
    double x1, x2, dryness = 0.0;

    if (!at_or_above(beta, beta_min) || !at_or_below(beta, beta_max)) {
        mark_outside(rec, cs);
        return;
    }
    if (beta < beta_triple) {
        x1 = theta_min;
        x2 = theta_800;
    } else if (beta < 1.0) {
        const double theta_sat = theta_k(beta);
        dryness = lever_dryness(theta_sat, t.z, z);
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta_sat, dryness);
            return;
        }
        x1 = dryness == 0.0 ? theta_min : theta_sat;
        x2 = dryness == 0.0 ? theta_sat : theta_800;
    } else {
        const double theta_boundary = theta_l(beta);
        const double z_boundary = t.subregion2(beta, theta_boundary);
        const double z_350 = t.subregion1(beta, theta_350);
        if (z <= z_350) {
            x1 = theta_min;
            x2 = theta_350;
        } else if (z < z_boundary) {
            x1 = theta_350;
            x2 = theta_boundary;
        } else {
            x1 = theta_boundary;
            x2 = theta_800;
        }
    }
    search_and_evaluate(rec, cs, residual, z, x1, x2, beta, dryness, false);
}

double isobar_residual(const brentstruct* rec, short z) { return value_at(rec->par[0], rec->x, rec->par[1], z); }

const IsobarTarget enthalpy_target{IDX_H, epsilon_1, epsilon_2};
const IsobarTarget volume_target{IDX_V, chi_1, chi_2};
const IsobarTarget entropy_target{IDX_S, sigma_1, sigma_2};

// ---- the wrapper frame ------------------------------------------------------

struct GivenValue {
    short index;
    double factor; // SI to reduced
};

constexpr double inv_pvT_c = T_c_over_pv_c;

// Reduces the given values, runs the worker (timed when the computing time is
// requested), converts the results to SI and marks the given values done.
void run_solver(h2ostruct* rec, computestruct* cs, Worker worker, GivenValue g1, GivenValue g2)
{
    const bool from_density = g1.index == IDX_RHO || g2.index == IDX_RHO;
    h2ostruct red{};
    for (const GivenValue& g : {g1, g2}) {
        if (g.index == IDX_RHO)
            red.prop[IDX_V] = (1.0 / rec->prop[IDX_RHO]) * inv_v_c; // solved as a volume
        else
            red.prop[g.index] = rec->prop[g.index] * g.factor;
    }

    const bool timed = cs->compute[IDX_CPU] != 0;
    const std::clock_t t0 = timed ? std::clock() : 0;
    worker(&red, cs);
    if (timed) red.prop[IDX_CPU] = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;

    if (from_density && cs->compute[IDX_V]) {
        // v and rho are exact reciprocals.
        red.prop[IDX_V] = (1.0 / rec->prop[IDX_RHO]) * inv_v_c;
        cs->computed[IDX_V] = 1;
    }
    h2o_red_to_si(rec, &red, cs);
    cs->computed[g1.index] = cs->computed[g2.index] = 1;
}

} // namespace

extern "C" {

// ---- one state at given reduced pressure and temperature ---------------------

void ifc_pt_r(h2ostruct* rec, computestruct* cs)
{
    const double beta = rec->prop[IDX_P];
    const double theta = rec->prop[IDX_T];
    cs->computed[IDX_P] = 1;
    cs->computed[IDX_T] = 1;

    clear_computed_stores();
    const signed char saved_use_computed = ifc_use_computed;
    ifc_use_computed = 1;

    const short region = reg_pt_r(beta, theta);
    ifc_region = static_cast<signed char>(region);
    if (region < 1 || region > 6) {
        mark_outside(rec, cs);
        ifc_use_computed = saved_use_computed;
        return;
    }
    mark_conv(rec, cs, 0.0);
    if (cs->compute[IDX_REG]) {
        rec->prop[IDX_REG] = region;
        cs->computed[IDX_REG] = 1;
    }

    double a = beta;
    short kind = 0;
    if (region == 3 || region == 4) {
        a = region == 3 ? chi_3(beta, theta) : chi_4(beta, theta);
        kind = 5;
    } else if (region == 5 || region == 6) {
        a = rec->prop[IDX_X];
        kind = 9;
    }

    short status = 0;
    auto evaluate = [&](int i) {
        rec->prop[i] = _property(static_cast<short>(i), a, theta, kind, &status);
        cs->computed[i] = 1;
    };
    for_each_flag(cs->compute, H2O_G, H2O_X, evaluate);
    if (!ifc_fast_iterate) {
        for_each_flag(cs->compute, H2O_DPDV_T, H2O_PR, evaluate);
        if (cs->compute[IDX_CPU]) cs->computed[IDX_CPU] = 1;
    }
    ifc_use_computed = saved_use_computed;
}

// ---- wet steam ------------------------------------------------------------------

void ifc_xt_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_T, IDX_X)) return;
    double theta = rec->prop[IDX_T];
    const double x = rec->prop[IDX_X];
    if (!at_or_above(theta, theta_min) || theta > 1.0 || x < 0.0 || x > 1.0) {
        mark_outside(rec, cs);
        return;
    }
    const double celsius = T_c * theta - celsius_offset;
    if (celsius > near_critical_low_c && celsius < critical_c) theta = theta_near_critical;
    rec->prop[IDX_P] = beta_k(theta);
    rec->prop[IDX_T] = theta;
    ifc_pt_r(rec, cs);
}

void ifc_xp_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_P, IDX_X)) return;
    const double given_beta = rec->prop[IDX_P];
    double beta = given_beta;
    if (!at_or_above_triple_pressure(beta) || !at_or_below(beta, 1.0)) {
        mark_outside(rec, cs);
        return;
    }
    // The ends of the line as typed in any unit system.
    if (beta < beta_triple) beta = beta_triple;
    if (beta > 1.0) beta = 1.0;
    const double theta = theta_k(beta);
    rec->prop[IDX_P] = beta_k(theta);
    rec->prop[IDX_T] = theta;
    ifc_xt_r(rec, cs);
    rec->prop[IDX_P] = given_beta;
}

// ---- volume and temperature -------------------------------------------------------

double f_ifc_vt_r(const brentstruct* rec) { return value_at(rec->x, rec->par[0], rec->par[1], IDX_V); }

void ifc_vt_r(h2ostruct* rec, computestruct* cs)
{
    clear_computed_stores();
    if (refused_given(rec, cs, IDX_V, IDX_T)) return;
    const double chi = rec->prop[IDX_V];
    const double theta = rec->prop[IDX_T];
    const bool above_350 = !at_or_below(theta, theta_350);
    double dryness = 0.0;

    if (in_saturation_temperatures(theta)) {
        dryness = lever_dryness(theta, IDX_V, chi);
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta, dryness);
            return;
        }
        const double beta_sat = beta_k(theta);
        if (dryness == 0.0) {
            if (above_350)
                evaluate_at(rec, cs, beta_4(chi, theta), theta, dryness);
            else
                search_and_evaluate(rec, cs, f_ifc_vt_r, chi, beta_max, beta_sat, theta, dryness, true);
            return;
        }
        if (!above_350) {
            search_and_evaluate(rec, cs, f_ifc_vt_r, chi, beta_sat, beta_min, theta, dryness, true);
            return;
        }
        const double beta_boundary = beta_l(theta);
        if (chi >= chi_2(beta_boundary, theta))
            search_and_evaluate(rec, cs, f_ifc_vt_r, chi, beta_boundary, beta_min, theta, dryness, true);
        else
            evaluate_at(rec, cs, beta_3(chi, theta), theta, dryness);
        return;
    }
    if (theta >= 1.0 && at_or_below(theta, theta_590)) {
        const double beta_boundary = beta_l(theta);
        if (chi >= chi_2(beta_boundary, theta))
            search_and_evaluate(rec, cs, f_ifc_vt_r, chi, beta_boundary, beta_min, theta, dryness, true);
        else if (chi < smallest_volume_above_350())
            mark_outside(rec, cs);
        else
            evaluate_at(rec, cs, beta_3(chi, theta), theta, dryness);
        return;
    }
    if (theta > theta_590 && at_or_below(theta, theta_800)) {
        search_and_evaluate(rec, cs, f_ifc_vt_r, chi, beta_min, beta_max, theta, dryness, true);
        return;
    }
    mark_outside(rec, cs);
}

double beta_1(double chi, double theta)
{
    return memo_cander(SLOT_BETA_1, [&] {
        h2ostruct rec{};
        computestruct cs{};
        rec.prop[IDX_V] = chi;
        rec.prop[IDX_T] = theta;
        ifc_vt_r(&rec, &cs);
        return rec.prop[IDX_P];
    });
}

double beta_2(double chi, double theta)
{
    return memo_cander(SLOT_BETA_2, [&] {
        h2ostruct rec{};
        computestruct cs{};
        rec.prop[IDX_V] = chi;
        rec.prop[IDX_T] = theta;
        ifc_vt_r(&rec, &cs);
        return rec.prop[IDX_P];
    });
}

// ---- pressure and enthalpy, volume or entropy ------------------------------------

double f_ifc_ph_r(const brentstruct* rec) { return isobar_residual(rec, IDX_H); }
double f_ifc_pv_r(const brentstruct* rec) { return isobar_residual(rec, IDX_V); }
double f_ifc_ps_r(const brentstruct* rec) { return isobar_residual(rec, IDX_S); }

void ifc_ph_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, enthalpy_target, f_ifc_ph_r); }
void ifc_pv_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, volume_target, f_ifc_pv_r); }
void ifc_ps_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, entropy_target, f_ifc_ps_r); }

// ---- entropy and temperature ---------------------------------------------------------

double f_ifc_st_r(const brentstruct* rec) { return value_at(rec->x, rec->par[0], rec->par[1], IDX_S); }

void ifc_st_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_S, IDX_T)) return;
    const double sigma = rec->prop[IDX_S];
    const double theta = rec->prop[IDX_T];
    const bool above_350 = !at_or_below(theta, theta_350);
    double dryness = 0.0;
    double x1, x2;

    if (in_saturation_temperatures(theta)) {
        dryness = lever_dryness(theta, IDX_S, sigma);
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta, dryness);
            return;
        }
        const double beta_sat = beta_k(theta);
        if (dryness == 0.0) {
            x1 = beta_max;
            x2 = liquid_side_factor * beta_sat;
        } else if (!above_350) {
            x1 = beta_sat;
            x2 = beta_min;
        } else {
            const double beta_boundary = beta_l(theta);
            x1 = beta_boundary;
            x2 = sigma >= sigma_2(beta_boundary, theta) ? beta_min : region3_factor * beta_sat;
        }
    } else if (theta >= 1.0 && at_or_below(theta, theta_590)) {
        const double beta_boundary = beta_l(theta);
        x1 = beta_boundary;
        x2 = sigma >= sigma_2(beta_boundary, theta) ? beta_min : beta_max;
    } else if (theta > theta_590 && at_or_below(theta, theta_800)) {
        x1 = beta_min;
        x2 = beta_max;
    } else {
        mark_outside(rec, cs);
        return;
    }
    search_and_evaluate(rec, cs, f_ifc_st_r, sigma, x1, x2, theta, dryness, true);
}

// ---- enthalpy and entropy ----------------------------------------------------------------

namespace {
// Set when the inner (s,T) solve of a trial temperature finds no state: such a
// trial has no enthalpy, and the search that met it fails.
bool hs_trial_failed = false;
} // namespace

double f_ifc_hs_r(const brentstruct* rec)
{
    Scratch s(IDX_H);
    s.rec.prop[IDX_T] = rec->x;
    s.rec.prop[IDX_S] = rec->par[0];
    ifc_st_r(&s.rec, &s.cs);
    if (s.rec.prop[IDX_CONV] == -1.0 || !s.cs.computed[IDX_H]) {
        hs_trial_failed = true;
        return 0.0;
    }
    return s.rec.prop[IDX_H];
}

void ifc_hs_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_H, IDX_S)) return;
    const double epsilon = rec->prop[IDX_H];
    const double sigma = rec->prop[IDX_S];
    const double sigma_top = sigma_2(beta_max, theta_800);
    double theta_top = theta_800;

    if (!(sigma >= 0.0)) {
        // No bracket reaches an entropy below zero: the search fails without a trial.
        mark_conv(rec, cs, -1.0);
        return;
    }
    if (sigma <= sigma_top) {
        Scratch s(IDX_T);
        s.rec.prop[IDX_P] = beta_hs;
        s.rec.prop[IDX_S] = sigma;
        ifc_ps_r(&s.rec, &s.cs);
        if (s.rec.prop[IDX_CONV] == 0.0 && s.cs.computed[IDX_T]) theta_top = s.rec.prop[IDX_T];
    }

    hs_trial_failed = false;
    brentstruct b{};
    b.target = epsilon;
    b.x1 = theta_min;
    b.x2 = theta_top;
    b.par[0] = sigma;
    const double theta = brents(f_ifc_hs_r, &b);
    if (b.error != 0 || hs_trial_failed) {
        mark_not_converged(rec, cs);
        return;
    }
    rec->prop[IDX_S] = sigma;
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_CONV] = 0.0;
    ifc_st_r(rec, cs);
}

// ---- wrappers: SI in, SI out ------------------------------------------------------------

void ifc_pt(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_pt_r, {IDX_P, inv_p_c}, {IDX_T, inv_T_c});
}

void ifc_ph(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_ph_r, {IDX_P, inv_p_c}, {IDX_H, inv_pv_c});
}

void ifc_pv(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_pv_r, {IDX_P, inv_p_c}, {IDX_V, inv_v_c});
}

void ifc_prho(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_pv_r, {IDX_P, inv_p_c}, {IDX_RHO, 1.0});
}

void ifc_ps(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_ps_r, {IDX_P, inv_p_c}, {IDX_S, inv_pvT_c});
}

void ifc_vt(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_vt_r, {IDX_V, inv_v_c}, {IDX_T, inv_T_c});
}

void ifc_rhot(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_vt_r, {IDX_RHO, 1.0}, {IDX_T, inv_T_c});
}

void ifc_st(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_st_r, {IDX_S, inv_pvT_c}, {IDX_T, inv_T_c});
}

void ifc_hs(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_hs_r, {IDX_S, inv_pvT_c}, {IDX_H, inv_pv_c});
}

// The dryness passes through unreduced. Of the state's temperature and pressure
// only the given one is marked when no state was found, so that no unset value
// is handed on.
void ifc_xt(h2ostruct* rec, computestruct* cs)
{
    run_solver(rec, cs, ifc_xt_r, {IDX_T, inv_T_c}, {IDX_X, 1.0});
    const bool valid = ifc_region >= 1 && ifc_region <= 6;
    cs->computed[IDX_P] = valid ? 1 : 0;
}

void ifc_xp(h2ostruct* rec, computestruct* cs)
{
    const double given_p = rec->prop[IDX_P];
    run_solver(rec, cs, ifc_xp_r, {IDX_P, inv_p_c}, {IDX_X, 1.0});
    const bool valid = ifc_region >= 1 && ifc_region <= 6;
    rec->prop[IDX_P] = given_p; // the given pressure is returned as it was passed
    cs->computed[IDX_T] = valid ? 1 : 0;
}

} // extern "C"
