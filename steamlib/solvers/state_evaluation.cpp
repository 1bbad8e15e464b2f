// The evaluation of one state at given reduced pressure and temperature, the
// workers that need no search, (p,T), (X,T) and (X,p), and what the workers of
// the other pairs share to evaluate their trial states, the saturated phases
// and the state a search found.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

void mark_conv(h2ostruct* rec, computestruct* cs, double mark)
{
    rec->prop[IDX_CONV] = mark;
    if (cs->compute[IDX_CONV]) cs->computed[IDX_CONV] = 1;
}

} // namespace

namespace ifc67 {

void mark_outside(h2ostruct* rec, computestruct* cs)
{
    mark_conv(rec, cs, -1.0);
    rec->prop[IDX_REG] = -1.0;
    cs->computed[IDX_REG] = 0;
    ifc_region = -1;
}

void mark_not_converged(h2ostruct* rec, computestruct* cs)
{
    mark_conv(rec, cs, -1.0);
    if (cs->compute[IDX_REG] && region_is_valid(ifc_region)) {
        rec->prop[IDX_REG] = ifc_region;
        cs->computed[IDX_REG] = 1;
    }
}

bool refused_given(h2ostruct* rec, computestruct* cs, short first, short second)
{
    if (std::isfinite(rec->prop[first]) && std::isfinite(rec->prop[second])) return false;
    mark_outside(rec, cs);
    return true;
}

void evaluate_wet(h2ostruct* rec, computestruct* cs, double theta, double x)
{
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_X] = x;
    ifc_xt_r(rec, cs);
}

void evaluate_at(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness, double volume_root)
{
    rec->prop[IDX_P] = beta;
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_CONV] = 0.0;
    rec->prop[IDX_X] = dryness;
    evaluate_state(rec, cs, volume_root);
}

double value_at(double beta, double theta, double dryness, short z)
{
    h2ostruct rec;
    computestruct cs;
    std::memset(cs.compute, 0, sizeof cs.compute);
    cs.compute[z] = 1;
    rec.prop[z] = std::nan("");
    rec.prop[IDX_P] = beta;
    rec.prop[IDX_T] = theta;
    rec.prop[IDX_X] = dryness;
    evaluate_state(&rec, &cs, 0.0);
    return rec.prop[z];
}

bool found_by_search(h2ostruct* rec, computestruct* cs, short z, double target, double x1, double x2,
                     double fixed, double dryness, Searched searched)
{
    const bool pressure = searched == Searched::pressure;
    auto value = [&](double x) {
        return pressure ? value_at(x, fixed, dryness, z) : value_at(fixed, x, dryness, z);
    };
    double root = 0.0;
    if (!search_state(value, target, accuracy_of(z), direct_noise(target), x1, x2,
                      pressure ? Scale::logarithmic : Scale::linear, &root))
        return false;
    evaluate_at(rec, cs, pressure ? root : fixed, pressure ? fixed : root, dryness);
    return true;
}

void search_and_evaluate(h2ostruct* rec, computestruct* cs, short z, double target, double x1,
                         double x2, double fixed, double dryness, Searched searched)
{
    if (!found_by_search(rec, cs, z, target, x1, x2, fixed, dryness, searched)) mark_not_converged(rec, cs);
}

bool evaluated_with_values(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness,
                           std::initializer_list<ValueCheck> checks, double volume_root)
{
    const h2ostruct given = *rec;
    const computestruct given_flags = *cs;
    for (const ValueCheck& c : checks) cs->compute[c.index] = 1;
    evaluate_at(rec, cs, beta, theta, dryness, volume_root);
    bool found = rec->prop[IDX_CONV] == 0.0;
    for (const ValueCheck& c : checks) found = found && std::fabs(rec->prop[c.index] - c.target) <= c.tolerance;
    if (!found) {
        *rec = given;
        *cs = given_flags;
        return false;
    }
    for (const ValueCheck& c : checks) {
        cs->compute[c.index] = given_flags.compute[c.index];
        if (!given_flags.compute[c.index]) {
            rec->prop[c.index] = given.prop[c.index];
            cs->computed[c.index] = given_flags.computed[c.index];
        }
    }
    return true;
}

bool evaluated_with_value(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness, short z,
                          double target, double tolerance, double volume_root)
{
    return evaluated_with_values(rec, cs, beta, theta, dryness, {{z, target, tolerance}}, volume_root);
}

void evaluate_state(h2ostruct* rec, computestruct* cs, double volume_root)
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
        a = volume_3_or_4(region, beta, theta, volume_root);
        kind = 5;
    } else if (is_wet(region)) {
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

} // namespace ifc67

extern "C" {

// The searches of the other pairs evaluate their trials through evaluate_state
// with the volume search, whose last bits tell some of their states apart.
void ifc_pt_r(h2ostruct* rec, computestruct* cs) { evaluate_state(rec, cs, volume_by_steps); }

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
    const double celsius = celsius_of(theta);
    if (celsius > near_critical_low_c && celsius < critical_c) theta = theta_near_critical;
    rec->prop[IDX_P] = beta_k(theta);
    rec->prop[IDX_T] = theta;
    evaluate_state(rec, cs, 0.0);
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

} // extern "C"
