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

// Where the evaluation of a state reads its given values and puts what it
// finds: a record in reduced units.
struct ReducedValues {
    h2ostruct* rec;
    double given(short k) const { return rec->prop[k]; }
    void put(short k, double value) const { rec->prop[k] = value; }
};

// The state at the pressure and temperature of an SI record, each value put
// into that record in SI as it is made. R and C are kept aside in reduced
// units: the conversion to SI writes them, and the state's p and T, only by its
// own rules (h2o_red_to_si).
struct SiValues {
    h2ostruct* rec;
    double region = 0.0, convergence = 0.0; // as in an emptied working record
    double given(short k) const
    {
        return k == IDX_P ? rec->prop[IDX_P] * inv_p_c : k == IDX_T ? rec->prop[IDX_T] * inv_T_c : 0.0;
    }
    void put(short k, double value)
    {
        if (k == IDX_REG)
            region = value;
        else if (k == IDX_CONV)
            convergence = value;
        else
            rec->prop[k] = reduced_to_si(k, value);
    }
};

template <class Values>
void mark_conv(Values&& out, computestruct* cs, double mark)
{
    out.put(IDX_CONV, mark);
    if (cs->compute[IDX_CONV]) cs->computed[IDX_CONV] = 1;
}

void mark_conv(h2ostruct* rec, computestruct* cs, double mark) { mark_conv(ReducedValues{rec}, cs, mark); }

template <class Values>
void mark_outside(Values&& out, computestruct* cs)
{
    mark_conv(out, cs, -1.0);
    out.put(IDX_REG, -1.0);
    cs->computed[IDX_REG] = 0;
    ifc_region = -1;
}

// The state at its given pressure and temperature; volume_root as for
// evaluate_state; ask(region) may add requests for the state of its region.
template <class Values, class Ask>
void evaluate_into(Values&& out, computestruct* cs, double volume_root, Ask&& ask)
{
    const double beta = out.given(IDX_P);
    const double theta = out.given(IDX_T);
    cs->computed[IDX_P] = 1;
    cs->computed[IDX_T] = 1;

    clear_computed_stores();
    const signed char saved_use_computed = ifc_use_computed;
    ifc_use_computed = 1;

    const short region = reg_pt_r(beta, theta);
    ifc_region = static_cast<signed char>(region);
    if (region < 1 || region > 6) {
        mark_outside(out, cs);
        ifc_use_computed = saved_use_computed;
        return;
    }
    ask(region);
    mark_conv(out, cs, 0.0);
    if (cs->compute[IDX_REG]) {
        out.put(IDX_REG, region);
        cs->computed[IDX_REG] = 1;
    }

    double a = beta;
    short kind = 0;
    if (region == 3 || region == 4) {
        a = volume_3_or_4(region, beta, theta, volume_root);
        kind = 5;
    } else if (is_wet(region)) {
        a = out.given(IDX_X);
        kind = 9;
    }

    short status = 0;
    // Marked before it is made: the mark is then not left waiting behind the
    // evaluation for a later scan of the marks.
    auto evaluate = [&](int i) {
        cs->computed[i] = 1;
        out.put(static_cast<short>(i), _property(static_cast<short>(i), a, theta, kind, &status));
    };
    // The derivatives and the properties after them follow the dryness; the
    // searches' trials (fast iteration) ask for none of them.
    static_assert(H2O_DPDV_T == H2O_X + 1);
    const bool fast = ifc_fast_iterate;
    for_each_flag(cs->compute, H2O_G, fast ? H2O_X : H2O_PR, evaluate);
    if (!fast && cs->compute[IDX_CPU]) cs->computed[IDX_CPU] = 1;
    ifc_use_computed = saved_use_computed;
}

} // namespace

namespace ifc67 {

void mark_outside(h2ostruct* rec, computestruct* cs) { mark_outside(ReducedValues{rec}, cs); }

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
    evaluate_into(ReducedValues{rec}, cs, volume_root, [](short) {});
}

void evaluate_state_to_save(h2ostruct* rec, computestruct* cs)
{
    evaluate_into(ReducedValues{rec}, cs, volume_by_steps, [&](short region) {
        cs->compute[IDX_V] = region == 3 || region == 4;
        cs->compute[IDX_X] = is_wet(region);
    });
}

void evaluate_state_in_si(h2ostruct* rec, computestruct* cs)
{
    SiValues out{rec};
    const double beta = out.given(IDX_P), theta = out.given(IDX_T);
    evaluate_into(out, cs, volume_by_steps, [](short) {});
    if (out.convergence == -1.0 || out.region == -1.0) {
        rec->prop[IDX_REG] = out.region;
        rec->prop[IDX_CONV] = -1.0;
    } else {
        rec->prop[IDX_P] = reduced_to_si(IDX_P, beta);
        rec->prop[IDX_T] = reduced_to_si(IDX_T, theta);
        if (cs->computed[IDX_REG]) rec->prop[IDX_REG] = reduced_to_si(IDX_REG, out.region);
        if (cs->computed[IDX_CONV]) rec->prop[IDX_CONV] = reduced_to_si(IDX_CONV, out.convergence);
    }
    cs->computed[IDX_P] = cs->computed[IDX_T] = 1;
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
