// State solvers of the two-value pairs: the evaluation of one state at given
// reduced pressure and temperature, the wet-steam workers, and the searches that
// find the state from (v,T), (rho,T), (p,h), (p,v), (p,rho), (p,s), (s,T), (h,s).
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

enum : short { IDX_P = H2O_P, IDX_T = H2O_T, IDX_H = H2O_H, IDX_V = H2O_V, IDX_RHO = H2O_RHO,
               IDX_S = H2O_S, IDX_X = H2O_X, IDX_CPU = H2O_CPU, IDX_REG = H2O_REG,
               IDX_CONV = H2O_CONV };

using Worker = void (*)(h2ostruct*, computestruct*);

// A property record and request flags for auxiliary evaluations.
struct Scratch {
    h2ostruct rec = empty_record();
    computestruct cs;
    explicit Scratch(short requested)
    {
        clear_entries(cs.compute);
        clear_entries(cs.computed);
        cs.compute[requested] = 1;
    }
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
    if (cs->compute[IDX_REG] && region_is_valid(ifc_region)) {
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

// Sub-regions 3 and 4 evaluate a temperature just below the critical one
// (374.149982 to 374.15 C) at the lower edge of that band; a pressure computed
// from the volume there must use the same temperature, or the volume of the
// state it names is not the given one.
double helmholtz_theta(double theta)
{
    const double celsius = celsius_of(theta);
    return theta < 1.0 && celsius > near_critical_low_c && celsius <= critical_c ? theta_near_critical : theta;
}

// z of saturated liquid (X = 0) or vapour (X = 1) at theta, with its volume
// above 350 C, where sub-regions 3 and 4 give it without further work and
// Newton's steps in those sub-regions start from it.
struct SaturatedValue {
    double z, chi;
};

SaturatedValue saturated_value(double theta, double dryness, short z)
{
    Scratch s(z);
    const bool with_volume = theta > theta_350;
    if (with_volume) s.cs.compute[IDX_V] = 1;
    s.rec.prop[IDX_T] = theta;
    s.rec.prop[IDX_X] = dryness;
    ifc_xt_r(&s.rec, &s.cs);
    return {s.rec.prop[z], with_volume ? s.rec.prop[IDX_V] : 0.0};
}

// Both saturated phases at theta and the dryness of the target by the lever
// rule, clamped to [0, 1]; X = 1 when both phases have the same value.
struct LeverRule {
    SaturatedValue liquid, vapour;
    double dryness;
};

LeverRule lever_rule(double theta, short z, double target)
{
    const SaturatedValue liquid = saturated_value(theta, 0.0, z);
    // Up to 350 C vapour lies far above water in h, s and v, so a target below
    // the water's value is water without the vapour's value.
    if (theta <= theta_350 && target < liquid.z) return {liquid, {}, 0.0};
    const SaturatedValue vapour = saturated_value(theta, 1.0, z);
    double x = vapour.z == liquid.z ? 1.0 : (target - liquid.z) / (vapour.z - liquid.z);
    if (x < 0.0) x = 0.0;
    if (x > 1.0) x = 1.0;
    return {liquid, vapour, x};
}

double lever_dryness(double theta, short z, double target) { return lever_rule(theta, z, target).dryness; }

bool strictly_wet(double x) { return x > 0.0 && x < 1.0; }

void evaluate_wet(h2ostruct* rec, computestruct* cs, double theta, double x)
{
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_X] = x;
    ifc_xt_r(rec, cs);
}

void evaluate_state(h2ostruct* rec, computestruct* cs, double volume_root);

// The state (beta, theta) in full; volume_root > 0 is its volume in sub-region
// 3 or 4 as Newton's steps found it there, which the evaluation takes instead
// of searching it again.
void evaluate_at(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness,
                 double volume_root = 0.0)
{
    rec->prop[IDX_P] = beta;
    rec->prop[IDX_T] = theta;
    rec->prop[IDX_CONV] = 0.0;
    rec->prop[IDX_X] = dryness;
    evaluate_state(rec, cs, volume_root);
}

// z at a trial state given by pressure and temperature. A root search calls
// this for every trial, so the scratch record is prepared only as far as the
// evaluation reads it: the request flags (z alone), the state and the entry
// of z, which stays NaN when no state is found. The evaluation writes the
// done flags without reading them.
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

// The part of a bracket [x1, x2] of a rising function that the iterates of a
// Newton search have not ruled out. An iterate with a residual below the
// target moves the lower limit up, one above it the upper limit down; an end
// whose residual points beyond it means the root lies outside. A step that
// would leave the part still open tries the end (once), or halves the part.
struct NewtonBracket {
    double x1, x2, lo, hi;
    NewtonBracket(double a, double b) : x1(a), x2(b), lo(a), hi(b) {}

    // False when x is an end and the target lies beyond it.
    bool narrow(double x, double residual)
    {
        if (residual < 0.0) {
            if (x == x2) return false;
            lo = x;
        } else if (residual > 0.0) {
            if (x == x1) return false;
            hi = x;
        }
        return true;
    }

    double next(double x, double step) const
    {
        const double newton = x - step;
        if (newton <= x1 && lo == x1) return x1;
        if (newton >= x2 && hi == x2) return x2;
        if (!(newton > lo && newton < hi)) return 0.5 * (lo + hi);
        return newton;
    }
};

// h or s and its slope on an isobar in sub-region 1 or 2, both from the Gibbs
// function at once: dh/dT at constant p is -theta d2g/dtheta2, ds/dT is
// -d2g/dtheta2.
struct ValueAndSlope {
    double z, dz;
};

ValueAndSlope value_and_slope(short subregion, short z, double beta, double theta)
{
    const bool water = subregion == 1;
    const bool enthalpy = z == IDX_H;
    const double value = enthalpy ? (water ? epsilon_1 : epsilon_2)(beta, theta)
                                  : (water ? sigma_1 : sigma_2)(beta, theta);
    const double curvature = (water ? d2gibbs_dtheta2_1 : d2gibbs_dtheta2_2)(beta, theta);
    return {value, enthalpy ? -theta * curvature : -curvature};
}

// Newton's method for z(theta) = target (z = h or s) on the isobar beta between
// x1 and x2, all of them in one sub-region (1 or 2) where z rises with theta
// without a jump, from start. A step that leaves the part of the bracket that
// the iterates have not ruled out is replaced by halving it, and an end is
// evaluated at most once before the target is known to lie beyond it. True
// with *root set when an iterate inside the bracket settles as a state with
// the target value by the search's own test; false leaves the answer to the
// search, whose outcome is then the outcome.
//
// Near 350 C at high pressure h and s of water scatter by more than their
// slope times the resolution (cancelling terms), and the steps wander within
// that scatter without settling. With in_scatter set, an iterate whose
// residual lies within the value's rounding, reached by a step that no longer
// follows the square law of Newton's convergence (scatter_ratio times the
// square of the step before), is the root: no step can bring it nearer.
constexpr double scatter_ratio = 1e3;

bool newton_on_isobar(short subregion, short z, double beta, double target, double x1, double x2,
                      double start, bool in_scatter, double* root)
{
    constexpr int step_limit = 8;
    NewtonBracket bracket(x1, x2);
    double theta = start;
    double previous_step = 0.0; // 0 before the first step
    const double rounding = value_tolerance(0.0, 0.0, target, energy_accuracy);
    for (int k = 0; k < step_limit; ++k) {
        const ValueAndSlope v = value_and_slope(subregion, z, beta, theta);
        if (!std::isfinite(v.z) || !(v.dz > 0.0)) return false;
        const double residual = v.z - target;
        if (!bracket.narrow(theta, residual)) return false;
        const double step = residual / v.dz;
        const double resolution = brent_resolution(theta);
        const bool scattered = in_scatter && previous_step != 0.0 && std::fabs(residual) <= rounding &&
                               std::fabs(step) > scatter_ratio * previous_step * previous_step;
        if (std::fabs(step) <= resolution || scattered) {
            const double tolerance = newton_tolerance(v.dz, 4.0 * resolution, target, energy_accuracy);
            if (theta <= x1 || theta >= x2 || !(std::fabs(residual) <= tolerance)) return false;
            *root = theta;
            return true;
        }
        const double next = bracket.next(theta, step);
        previous_step = next == theta - step ? step : 0.0;
        theta = next;
    }
    return false;
}

// Where Newton's steps start in sub-region 1 or 2 between x1 and x2: the
// fitted estimate of the root, unless it lies within seed_reach of an end,
// where they start at the end given as usual (fallback) as before. A target
// at an end's own value is then left to the steps from that end and to the
// search, which takes the end's own state where steps from inside would find
// one just beside it.
constexpr double seed_reach = reduce_T(1.0);

double seeded_start(short subregion, short z, double beta, double target, double x1, double x2, double fallback)
{
    const double theta = isobar_seed(subregion, z, beta, target);
    return theta > x1 + seed_reach && theta < x2 - seed_reach ? theta : fallback;
}

// The Helmholtz function of sub-region 3 or 4 and its partial derivatives in
// (chi, theta), one by one: each Newton step evaluates only those it uses.
struct HelmholtzFunctions {
    double (*psi)(double, double);
    double (*psi_chi)(double, double);
    double (*psi_theta)(double, double);
    double (*psi_chichi)(double, double);
    double (*psi_chitheta)(double, double);
    double (*psi_thetatheta)(double, double);
};

constexpr HelmholtzFunctions helmholtz_3{helm_3,         dhelm_dchi_3,       dhelm_dtheta_3,
                                         d2helm_dchi2_3, d2helm_dchitheta_3, d2helm_dtheta2_3};
constexpr HelmholtzFunctions helmholtz_4{helm_4,         dhelm_dchi_4,       dhelm_dtheta_4,
                                         d2helm_dchi2_4, d2helm_dchitheta_4, d2helm_dtheta2_4};

const HelmholtzFunctions& helmholtz_functions(short region) { return region == 3 ? helmholtz_3 : helmholtz_4; }

// p and h, s or v of a state of sub-region 3 or 4 at (chi, theta), with their
// partial derivatives, from the Helmholtz function: beta = -psi_chi,
// s = -psi_theta, h = psi - chi psi_chi - theta psi_theta.
struct HelmholtzState {
    double beta, beta_chi, beta_theta, z, z_chi, z_theta;
};

HelmholtzState helmholtz_state(short region, short z, double chi, double theta)
{
    const HelmholtzFunctions& f = helmholtz_functions(region);
    const double psi_c = f.psi_chi(chi, theta);
    const double psi_cc = f.psi_chichi(chi, theta);
    const double psi_ct = f.psi_chitheta(chi, theta);
    HelmholtzState st{-psi_c, -psi_cc, -psi_ct, chi, 1.0, 0.0}; // z = v: chi itself
    if (z == IDX_V) return st;
    const double psi_t = f.psi_theta(chi, theta);
    const double psi_tt = f.psi_thetatheta(chi, theta);
    if (z == IDX_S) {
        st.z = -psi_t;
        st.z_chi = -psi_ct;
        st.z_theta = -psi_tt;
    } else {
        st.z = f.psi(chi, theta) - chi * psi_c - theta * psi_t;
        st.z_chi = -chi * psi_cc - theta * psi_ct;
        st.z_theta = -chi * psi_ct - theta * psi_tt;
    }
    return st;
}

// Newton's steps in sub-regions 3 and 4 converge quadratically: a full step
// this small (relative) leaves an error of the order of its square, far below
// the resolution, so the iterate it gives is the root without another
// evaluation.
constexpr double settling_step = 1e-10;

// A full step that follows another full step with the square law of Newton's
// convergence leaves an error of about step^3 / previous^2; once that lies
// below what the resolution allows, the iterate it gives is the root. Steps
// above asymptotic_step are not yet taken to follow that law.
constexpr double asymptotic_step = 1e-6;
constexpr double settled_error = 1e-15;

bool converging_past(double step, double previous)
{
    return previous > 0.0 && step <= asymptotic_step &&
           step * step * step <= settled_error * previous * previous;
}

// Where the isotherm's pressure falls with the volume at least this steeply
// (reduced, |dbeta/dchi|), the volume search's root is fixed by its resolution
// (measured: within 7e-13 of the volume of Newton's steps, relative). Nearer
// the critical point the isotherm flattens, the search's root strays with
// the rounding of the pressure (1e-8 within 0.1 mK of the critical point),
// and the state is evaluated with the search, as the (p,T) evaluation does.
constexpr double steep_isotherm = 1e-2;

// One end of a band of sub-regions 3 and 4 on an isobar: its temperature,
// and the volume and h or s there, of the band's own state or of the state
// beside it across the line that ends the band (the two lie close).
struct BandEnd {
    double theta, chi, z;
};

// A state of the band found by Newton's steps: its temperature, its volume
// and the slope dz/dtheta of the isobar there, with the sub-region (3 or 4)
// whose Helmholtz function gave the last step and the slope dbeta/dchi of
// its isotherm there.
struct BandRoot {
    double theta, chi, slope;
    short region;
    double beta_chi;
};

// Newton's method in (chi, theta) for the state of pressure beta and h, s or
// v equal to target in a band of sub-regions 3 and 4 between x1 and x2, where
// z rises with theta without a jump: the pressure and z of the Helmholtz
// function are solved together, so that no trial needs a volume search. Along
// an isobar the volume follows h or s smoothly where the temperature hardly
// moves (near the critical point the heat capacity and the expansion peak
// together), so the steps start at the volume and temperature interpolated
// in z between the ends lo and hi (a given volume is its own start). True
// with *root set when the steps settle inside the band; the state counts only
// when its full evaluation has the target value by the search's own test,
// else the search answers.
bool newton_in_helmholtz_band(short z, double beta, double target, double x1, double x2, const BandEnd& lo,
                              const BandEnd& hi, BandRoot* root)
{
    constexpr int step_limit = 16;
    // The start keeps clear of the ends, whose states may lie beside the band.
    constexpr double inner = 1.0 / 64.0;
    // The volume in geometric steps: from water to steam it grows fourfold.
    const bool volume = z == IDX_V;
    double w = hi.z == lo.z ? 0.5
               : volume     ? std::log(target / lo.chi) / std::log(hi.chi / lo.chi)
                            : (target - lo.z) / (hi.z - lo.z);
    w = std::fmin(std::fmax(w, inner), 1.0 - inner);
    double theta = lo.theta + w * (hi.theta - lo.theta);
    double chi = volume ? target : lo.chi * std::pow(hi.chi / lo.chi, w);
    if (!(chi > 0.0) || !(theta > x1 && theta < x2)) return false;
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    bool settled = false;
    double previous_step = 0.0; // of the last full step; 0 after a shortened one
    double slope = 0.0; // dz/dtheta at constant beta
    double beta_chi = 0.0;
    short region = 0;
    for (int k = 0; k < step_limit && !settled; ++k) {
        region = reg_pt_r(beta, theta);
        if (region != 3 && region != 4) break;
        const HelmholtzState st = helmholtz_state(region, z, chi, theta);
        const double f_beta = st.beta - beta, f_z = st.z - target;
        const double det = st.beta_chi * st.z_theta - st.beta_theta * st.z_chi;
        if (!std::isfinite(det) || det == 0.0 || st.beta_chi == 0.0) break;
        const double d_chi = (f_beta * st.z_theta - f_z * st.beta_theta) / det;
        const double d_theta = (st.beta_chi * f_z - st.z_chi * f_beta) / det;
        slope = st.z_theta - st.z_chi * st.beta_theta / st.beta_chi;
        beta_chi = st.beta_chi;
        // A step that would leave the band or give no volume is shortened by
        // halves: near the critical point the first steps overshoot.
        double share = 1.0;
        for (int h = 0; h < 30 && !(theta - share * d_theta > x1 && theta - share * d_theta < x2 &&
                                     chi - share * d_chi > 0.0);
             ++h)
            share *= 0.5;
        const double next_theta = theta - share * d_theta, next_chi = chi - share * d_chi;
        if (!(next_theta > x1 && next_theta < x2 && next_chi > 0.0)) break;
        const double step = std::fmax(std::fabs(d_theta) / theta, std::fabs(d_chi) / chi);
        settled = share == 1.0 && (step <= settling_step || converging_past(step, previous_step));
        previous_step = share == 1.0 ? step : 0.0;
        theta = next_theta;
        chi = next_chi;
    }
    ifc_use_computed = reading;
    if (!settled) return false;
    *root = {theta, chi, slope, region, beta_chi};
    return true;
}

// A state of sub-region 3 or 4 on an isotherm found by Newton's steps: its
// pressure and the slope ds/d(ln beta) of the isotherm there.
struct IsothermRoot {
    double beta, slope;
};

// Newton's method for the state of entropy sigma on the isotherm theta of
// sub-region 3 or 4 (region), in the volume between chi_lo and chi_hi, from
// chi_start. At constant temperature s rises with the volume (ds/dchi is
// dp/dT at constant volume, smooth through the critical point) and the
// pressure of a volume is the Helmholtz function's own, so no trial needs a
// volume search. A step that would leave the part of the range not yet ruled
// out halves it. True with *root set when the steps settle; the state counts
// only when its full evaluation has the given entropy, else the search answers.
bool newton_on_isotherm(short region, double theta, double sigma, double chi_lo, double chi_hi, double chi_start,
                        IsothermRoot* root)
{
    constexpr int step_limit = 16;
    const double t = helmholtz_theta(theta);
    const HelmholtzFunctions& f = helmholtz_functions(region);
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    // The steps run in ln chi, in which the entropy of steam is nearly linear.
    double lo = std::log(chi_lo), hi = std::log(chi_hi), u = std::log(chi_start), chi = chi_start, s_chi = 0.0;
    bool settled = false;
    double previous_step = 0.0; // of the last Newton step; 0 after a halving
    for (int k = 0; k < step_limit && !settled; ++k) {
        const double s = -f.psi_theta(chi, t);
        s_chi = -f.psi_chitheta(chi, t);
        if (!std::isfinite(s) || !std::isfinite(s_chi)) break;
        const double residual = s - sigma;
        if (residual == 0.0) {
            settled = s_chi > 0.0;
            break;
        }
        (residual < 0.0 ? lo : hi) = u;
        // Where the slope is not that of a state (far beyond the domain's
        // volumes) the part left is halved.
        const double step = residual / (chi * s_chi);
        const double newton = u - step;
        const bool inside = s_chi > 0.0 && newton > lo && newton < hi;
        settled = inside && (std::fabs(step) <= settling_step || converging_past(std::fabs(step), previous_step));
        previous_step = inside ? std::fabs(step) : 0.0;
        u = inside ? newton : 0.5 * (lo + hi);
        chi = std::exp(u);
    }
    double beta = 0.0, beta_chi = 0.0;
    if (settled) {
        beta = -f.psi_chi(chi, t);
        beta_chi = -f.psi_chichi(chi, t);
    }
    ifc_use_computed = reading;
    if (!settled || !(beta > 0.0) || beta_chi == 0.0) return false;
    *root = {beta, std::fabs(s_chi * beta / beta_chi)};
    return true;
}

enum class Searched { temperature, pressure };

// How precisely the value of z (h, s or v) is known.
Accuracy accuracy_of(short z) { return z == IDX_V ? volume_accuracy : energy_accuracy; }

// Steps 4 and 5 of every search: finds the searched variable between x1 and x2
// at which z reaches the target (pressures on a logarithmic scale), then
// evaluates that state in full. False, with nothing evaluated, when the
// search finds no state whose z is the target.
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

// A value the evaluation of a state found by Newton's steps must have: its
// property index, the target and the tolerance.
struct ValueCheck {
    short index;
    double target, tolerance;
};

// Evaluates the state (beta, theta) in full into rec, with the checked
// properties among those computed, and keeps it when each lies within its
// tolerance of its target: a state found by Newton's steps in sub-regions 3
// and 4, whose evaluation searches its own volume, is checked on the values
// that evaluation gives. Otherwise the record and its flags are left as they
// were given, and false is returned. A checked property that was not asked
// for keeps its given value.
bool evaluated_with_values(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness,
                           std::initializer_list<ValueCheck> checks, double volume_root = 0.0)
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
                          double target, double tolerance, double volume_root = 0.0)
{
    return evaluated_with_values(rec, cs, beta, theta, dryness, {{z, target, tolerance}}, volume_root);
}

// A state found without a search (the pressure of sub-region 3 or 4 from the
// volume): it counts only if its volume is the given one, to the resolution of
// the volume search behind it.
void evaluate_direct(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness, double chi)
{
    const double tolerance = value_tolerance(1.0, 4.0 * brent_resolution(chi), chi, volume_accuracy);
    if (!evaluated_with_value(rec, cs, beta, theta, dryness, IDX_V, chi, tolerance)) mark_not_converged(rec, cs);
}

// The critical point is a state of its own: IFC-67 gives it the critical
// volume (chi = 1) at exactly the critical pressure and temperature, while
// every state beside it takes its volume from the flat critical isotherm,
// about 1.6e-3 larger. Its h, s and v are therefore met by no neighbour, and
// no search or Newton step lands on the one point that has them. A pair that
// holds the critical pressure or temperature exactly (or neither, for (h,s))
// and the critical state's other values to within their rounding is that
// state.
struct CriticalValues {
    double epsilon, chi, sigma;
};

const CriticalValues& critical_values()
{
    // Constants of the formulation, evaluated once as the state's own, in the
    // thread of the call that first asks for them. That thread's flags and
    // stores are given back as they were, so that no answer depends on which
    // call came first.
    static const CriticalValues values = [] {
        const EvaluationContext saved = context();
        Scratch s(IDX_H);
        s.cs.compute[IDX_V] = s.cs.compute[IDX_S] = 1;
        evaluate_at(&s.rec, &s.cs, 1.0, 1.0, 0.0);
        context() = saved;
        return CriticalValues{s.rec.prop[IDX_H], s.rec.prop[IDX_V], s.rec.prop[IDX_S]};
    }();
    return values;
}

double critical_value(short z)
{
    const CriticalValues& c = critical_values();
    return z == IDX_H ? c.epsilon : z == IDX_V ? c.chi : c.sigma;
}

bool is_critical_value(short z, double given)
{
    return std::fabs(given - critical_value(z)) <= value_tolerance(0.0, 0.0, given, accuracy_of(z));
}

// Evaluates the critical state into rec when each given value (z, target) is
// the critical state's own; false, with rec untouched, when one is not.
bool critical_state_evaluated(h2ostruct* rec, computestruct* cs, std::initializer_list<std::pair<short, double>> given)
{
    for (const auto& [z, target] : given)
        if (!is_critical_value(z, target)) return false;
    evaluate_at(rec, cs, 1.0, 1.0, 0.0);
    return true;
}

// The temperature nearest to theta, the end of a search on the isobar beta at
// a line (the saturation line, the 2/3 boundary, 350 C), at which reg_pt_r
// gives a region that on_side accepts, on that side of the line (direction +1
// above it, -1 below): the inverse functions that give the line's temperature
// hit it only to within their own resolution, which may leave a guess on
// either side of the region test's line.
template <class OnSide>
double onto_side(double beta, double theta, double direction, OnSide&& on_side)
{
    auto on = [&](double t) { return on_side(reg_pt_r(beta, t)); };
    // Bracket the line between a temperature off the side and one on it.
    double off = theta, in = theta;
    const bool start_on = on(theta);
    double step = std::fabs(theta) * num_mach_eps;
    for (int i = 0; i < 64; ++i, step *= 2.0) {
        const double t = theta - (start_on ? direction : -direction) * step;
        if (on(t) != start_on) {
            (start_on ? off : in) = t;
            break;
        }
        (start_on ? in : off) = t;
    }
    if (on(off) || !on(in)) return start_on ? theta : in; // no line found nearby
    while (true) {
        const double mid = 0.5 * (off + in);
        if (mid == off || mid == in) return in;
        (on(mid) ? in : off) = mid;
    }
}

// A pressure of sub-region 3 from its volume, kept above the 2/3 boundary
// beta_boundary: a volume just inside sub-region 3 may give a pressure an ulp
// on the boundary, which reg_pt_r assigns to sub-region 2.
double inside_subregion_3(double beta, double beta_boundary)
{
    return beta > beta_boundary ? beta : std::nextafter(beta_boundary, 2.0 * beta_boundary);
}

bool liquid_or_line(short region) { return region != 2 && region != 3; }
bool vapour_or_line(short region) { return region != 1 && region != 4; }
bool steam_region(short region) { return region == 2; }
bool near_critical_region(short region) { return region == 3; }
// The band above 350 C begins beyond the tolerance of the region test.
bool above_350_region(short region) { return region != 1; }

// ---- (p, z) workers: search the temperature on an isobar -------------------

struct IsobarTarget {
    short z;
    double (*subregion1)(double, double);
    double (*subregion2)(double, double);
    bool rises; // z rises with T on every isobar
    // Newton's steps in sub-regions 1 and 2 start from the fitted estimate of
    // the root and settle within the value's scatter. The isentrope states of
    // the (h,s) search keep the steps from the bracket's end and settle only
    // by the step: that search, beside the saturation line, tells water from
    // wet steam by the last bits of the temperatures they give.
    bool seeded;
    // The critical point is tried first on the critical isobar. The (h,s)
    // search takes it on its own, with both values: its isentrope states are
    // those of the isobars around it.
    bool critical_point;
    // A state found by Newton's steps in sub-regions 3 and 4 is evaluated
    // with their volume. The isentrope states keep the volume search, bit for
    // bit, as they keep the steps from the bracket's end.
    bool steps_volume;
};

// How near (relative) a target lies to the value at the end of a search's
// bracket (a saturated phase, water at 350 C, steam on the 2/3 boundary) when
// the search is left to find its state: the search may take the end's own
// state, where Newton's steps would find one just beside it, or across the
// mismatch of two sub-regions.
constexpr double line_margin = 1e-9;

bool clear_of(double z, double end_value) { return std::fabs(z - end_value) > line_margin * std::fabs(z); }

// Sub-regions 1 and 4 meet at 350 C to about 1e-4 of h and s (their states of
// one value lie a few hundredths of a kelvin apart); a target further below
// water's value at 350 C than this share of it lies below sub-region 4.
constexpr double mismatch_reach_350 = 1e-2;

// The lowest temperature above the band of the region test's tolerance at
// 350 C: where sub-region 4 begins on every isobar above the saturation
// pressure at 350 C.
double first_above_350() { return std::nextafter(theta_350 * (1.0 + limit_tolerance), 2.0); }

// The wet check of a (p,z) worker where the target of h or s lies clearly
// beside the line up to 350 C: the side is told by the value of that side's
// sub-region at the saturation temperature, one evaluation of its series,
// instead of the saturated phases of the wet evaluation (both phases for
// each). The two agree to rounding of their terms, some 1e-15 of the value;
// beyond line_side_margin of it the target lies on that side for both, and
// clear of the line by far more than line_margin, so the search goes on as
// with the wet evaluation's values: dryness 0 or 1, the same brackets. False
// leaves the check to the lever rule.
constexpr double line_side_margin = 1e-8;

bool clearly_beside_line(const IsobarTarget& t, double beta, double theta_sat, double target, LeverRule* lever)
{
    if (theta_sat > theta_350 || (t.z != IDX_H && t.z != IDX_S)) return false;
    auto margin = [](double value) { return line_side_margin * (std::fabs(value) + 1.0); };
    const double water = t.subregion1(beta, theta_sat);
    if (target < water - margin(water)) {
        *lever = {{water, 0.0}, {}, 0.0};
        return true;
    }
    const double steam = t.subregion2(beta, theta_sat);
    if (target > steam + margin(steam)) {
        *lever = {{}, {steam, 0.0}, 1.0};
        return true;
    }
    return false;
}

// The temperature search of a (p,z) worker. Where z lies in the overlap of two
// sub-regions that do not meet exactly (at 350 C, on the 2/3 boundary), two
// states have it; the search takes the side that the value of z on the line
// points to (the other side only if that one has no state), or with alternate
// set, first the other side. A start_hint inside a bracket is where Newton's
// steps start there (the state found does not depend on it, only their number).
void solve_on_isobar(h2ostruct* rec, computestruct* cs, const IsobarTarget& t, bool alternate = false,
                     double start_hint = 0.0)
{
    if (refused_given(rec, cs, IDX_P, t.z)) return;
    const double beta = rec->prop[IDX_P];
    const double z = rec->prop[t.z];
    double dryness = 0.0;
    bool off_line = true; // the target is not a saturated phase's value
    // Steam's steps start at its lower end, water's at its upper one, unless
    // seeded.
    auto newton_start = [&](short subregion, double x1, double x2) {
        const double end = subregion == 2 ? x1 : x2;
        return t.seeded ? seeded_start(subregion, t.z, beta, z, x1, x2, end) : end;
    };
    // A band of sub-regions 3 and 4 within a bracket, without a jump inside
    // or at its ends, in which Newton's steps run on the Helmholtz function.
    // The volume at an end is taken from the Gibbs sub-region beside it (1 or
    // 2) when first needed, unless known.
    struct Band {
        bool on;
        double x1, x2;
        BandEnd lo, hi;
        short lo_gibbs, hi_gibbs;
    };
    constexpr Band no_band{false, 0.0, 0.0, {}, {}, 0, 0};
    struct Bracket {
        double x1, x2;
        short subregion; // 1 or 2 when the whole bracket lies in that sub-region, else 0
        Band band;
    } brackets[3];
    int count = 0;
    auto add = [&](double x1, double x2, short subregion = 0, const Band& band = Band{}) {
        brackets[count++] = {x1, x2, subregion, band};
    };
    auto band_end = [&](BandEnd end, short gibbs) {
        if (gibbs != 0) end.chi = (gibbs == 1 ? chi_1 : chi_2)(beta, end.theta);
        return end;
    };
    // Newton's steps in a band; their root counts when it lies in sub-region
    // 3 or 4 and its full evaluation has the target value.
    auto found_in_band = [&](const Band& n) {
        BandRoot root{};
        if (!newton_in_helmholtz_band(t.z, beta, z, n.x1, n.x2, band_end(n.lo, n.lo_gibbs), band_end(n.hi, n.hi_gibbs),
                                      &root))
            return false;
        const short region = reg_pt_r(beta, root.theta);
        // The steps' volume solves the pressure of the root's own sub-region
        // at its temperature: the evaluation need not search it again where
        // the search would find the same volume to its resolution.
        const double volume_root =
            t.steps_volume && region == root.region && std::fabs(root.beta_chi) >= steep_isotherm ? root.chi : 0.0;
        return (region == 3 || region == 4) &&
               evaluated_with_value(rec, cs, beta, root.theta, dryness, t.z, z,
                                    newton_tolerance(root.slope, 4.0 * brent_resolution(root.theta), z,
                                                     accuracy_of(t.z)),
                                    volume_root);
    };

    if (!at_or_above(beta, beta_min) || !at_or_below(beta, beta_max)) {
        mark_outside(rec, cs);
        return;
    }
    if (t.critical_point && beta == 1.0 && critical_state_evaluated(rec, cs, {{t.z, z}})) return;
    // The saturation line starts at its own pressure at 0.01 C, which lies a
    // little below the published triple-point pressure beta_triple: the wet
    // states at 0.01 C are on the isobar of that pressure.
    const double line_start = beta_k_fresh(theta_min);
    if (!at_or_above(beta, line_start)) {
        add(theta_min, theta_800, 2);
    } else if (beta < 1.0) {
        const double theta_sat = beta > line_start ? theta_k(beta) : theta_min;
        LeverRule lever{};
        if (!clearly_beside_line(t, beta, theta_sat, z, &lever)) lever = lever_rule(theta_sat, t.z, z);
        dryness = lever.dryness;
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta_sat, dryness);
            return;
        }
        // The search on either side ends at the saturation temperature, as a
        // state of that side's phase (or on the line itself).
        const bool liquid = dryness == 0.0;
        const double end = liquid ? onto_side(beta, theta_sat, -1.0, liquid_or_line)
                                  : onto_side(beta, theta_sat, 1.0, vapour_or_line);
        // Steam above 350 C crosses the 2/3 boundary, where the two sub-regions
        // do not meet exactly: the search stays on the target's side of it.
        const double theta_boundary = theta_sat > theta_350 ? theta_l(beta) : 0.0;
        // Below 350 C the bracket lies in one sub-region; above it sub-regions
        // 3 and 4 meet the line.
        const short one_phase = theta_sat <= theta_350 ? (liquid ? 1 : 2) : 0;
        // A target at the saturated phase's value is left to the search, which
        // takes the line's own state at the end of its bracket.
        const double line_z = liquid ? lever.liquid.z : lever.vapour.z;
        off_line = clear_of(z, line_z);
        if (liquid && one_phase == 0) {
            // Water above 350 C: sub-region 1 rises to its value at 350 C, so
            // a target above it has its one state in sub-region 4 up to the line
            // (above 350 C h, s and v all rise with T on an isobar).
            const double z_350 = t.subregion1(beta, theta_350);
            const Band band{z > z_350 && clear_of(z, z_350) && off_line, theta_350, end, {theta_350, 0.0, z_350},
                            {theta_sat, lever.liquid.chi, lever.liquid.z}, 1, 0};
            add(theta_min, end, 0, band);
            // A target below that value has a state in sub-region 1, and it is
            // the only one when sub-region 4 starts above the target (the two
            // do not meet exactly at 350 C, and where they overlap either
            // state may be the search's); sub-region 4 is evaluated only for
            // a target within the mismatch's reach of the value at 350 C.
            const bool below_subregion_4 =
                z < z_350 - mismatch_reach_350 * std::fabs(z_350) ||
                (z <= z_350 && z < value_at(beta, first_above_350(), dryness, t.z));
            if (t.rises && below_subregion_4) {
                double root = 0.0;
                if (newton_on_isobar(1, t.z, beta, z, theta_min, theta_350,
                                     newton_start(1, theta_min, theta_350), t.seeded, &root)) {
                    evaluate_at(rec, cs, beta, root, dryness);
                    return;
                }
            }
        } else if (liquid) {
            add(theta_min, end, one_phase);
        } else if (theta_boundary > end) {
            const double boundary_end = onto_side(beta, theta_boundary, 1.0, steam_region);
            const double below_boundary = onto_side(beta, theta_boundary, -1.0, near_critical_region);
            const double z_boundary = t.subregion2(beta, boundary_end);
            const bool steam = z >= z_boundary;
            const Band band{off_line, end, below_boundary, {theta_sat, lever.vapour.chi, lever.vapour.z},
                            {boundary_end, 0.0, z_boundary}, 0, 2};
            if (steam != alternate)
                add(boundary_end, theta_800, 2);
            add(end, below_boundary, 0, band);
            if (steam == alternate)
                add(boundary_end, theta_800, 2);
        } else {
            add(end, theta_800, one_phase);
        }
    } else {
        const double theta_boundary = theta_l(beta);
        const double z_boundary = t.subregion2(beta, theta_boundary);
        const double z_350 = t.subregion1(beta, theta_350);
        // The band above 350 C starts with the value of water at 350 C: a
        // target above that value lies beyond the jump there. Its Newton steps
        // run up to the boundary line itself, so that a target between the
        // values at the band's ends is tried there before the ends of the
        // searches' brackets are placed.
        Band band{z > z_350 && clear_of(z, z_350), theta_350, theta_boundary, {theta_350, 0.0, z_350},
                  {theta_boundary, 0.0, z_boundary}, 1, 2};
        if (!alternate && band.on && z < z_boundary) {
            if (found_in_band(band)) return;
            band.on = false;
        }
        const double boundary_end = onto_side(beta, theta_boundary, 1.0, steam_region);
        const double below_boundary = onto_side(beta, theta_boundary, -1.0, near_critical_region);
        const Bracket water{theta_min, theta_350, 1, no_band}, near_critical{theta_350, below_boundary, 0, band},
            steam{boundary_end, theta_800, 2, no_band};
        const Bracket chosen = z <= z_350 ? water : z < z_boundary ? near_critical : steam;
        if (!alternate) add(chosen.x1, chosen.x2, chosen.subregion, chosen.band);
        if (chosen.x1 != near_critical.x1) {
            add(near_critical.x1, near_critical.x2, 0, near_critical.band);
        } else {
            add(water.x1, water.x2, 1);
            add(steam.x1, steam.x2, 2);
        }
        if (alternate) add(chosen.x1, chosen.x2, chosen.subregion, chosen.band);
    }
    for (int i = 0; i < count; ++i) {
        const Bracket& b = brackets[i];
        // h and s rise with T on an isobar; within one sub-region the state
        // with the target value is unique, and Newton's steps find it.
        if (t.rises && b.subregion != 0 && off_line) {
            const double start = start_hint > b.x1 && start_hint < b.x2 ? start_hint
                                                                        : newton_start(b.subregion, b.x1, b.x2);
            double root = 0.0;
            if (newton_on_isobar(b.subregion, t.z, beta, z, b.x1, b.x2, start, t.seeded, &root)) {
                evaluate_at(rec, cs, beta, root, dryness);
                return;
            }
        }
        if (b.band.on && found_in_band(b.band)) return;
        if (i + 1 < count) {
            if (found_by_search(rec, cs, t.z, z, b.x1, b.x2, beta, dryness, Searched::temperature)) return;
        } else {
            search_and_evaluate(rec, cs, t.z, z, b.x1, b.x2, beta, dryness, Searched::temperature);
        }
    }
}

double isobar_residual(const brentstruct* rec, short z) { return value_at(rec->par[0], rec->x, rec->par[1], z); }

const IsobarTarget enthalpy_target{IDX_H, epsilon_1, epsilon_2, true, true, true, true};
const IsobarTarget volume_target{IDX_V, chi_1, chi_2, false, false, true, true}; // v falls with T below 4 C
const IsobarTarget entropy_target{IDX_S, sigma_1, sigma_2, true, true, true, true};
const IsobarTarget isentrope_target{IDX_S, sigma_1, sigma_2, true, false, false, false};

// ---- the wrapper frame ------------------------------------------------------

struct GivenValue {
    short index;
    double factor; // SI to reduced
};

constexpr double inv_pvT_c = T_c_over_pv_c;

// The working record of a solver starts empty. A worker that reads only its
// given values and X, and writes every value it marks computed and R and C,
// needs it emptied only where the conversion to SI will read what the worker
// does not write: the values marked before it runs (0, as in an empty record).
enum class WorkingRecord { emptied, for_writing_worker };

void prepare_working_record(h2ostruct& red, WorkingRecord kind, const computestruct* cs)
{
    if (kind == WorkingRecord::emptied) {
        clear_entries(red.prop);
        return;
    }
    for (short k : {IDX_X, IDX_REG, IDX_CONV}) red.prop[k] = 0.0;
    for_each_flag(cs->computed, 0, H2O_NPROP - 1, [&](int k) { red.prop[k] = 0.0; });
}

// Reduces the given values, runs the worker (timed when the computing time is
// requested), converts the results to SI and marks the given values done.
void run_solver(h2ostruct* rec, computestruct* cs, Worker worker, GivenValue g1, GivenValue g2,
                WorkingRecord kind = WorkingRecord::emptied)
{
    const bool from_density = g1.index == IDX_RHO || g2.index == IDX_RHO;
    h2ostruct red;
    prepare_working_record(red, kind, cs);
    for (const GivenValue& g : {g1, g2}) {
        if (g.index == IDX_RHO)
            red.prop[IDX_V] = volume_of_density(rec->prop[IDX_RHO]) * inv_v_c; // solved as a volume
        else
            red.prop[g.index] = rec->prop[g.index] * g.factor;
    }

    const bool timed = cs->compute[IDX_CPU] != 0;
    const ComputingTime time(timed);
    worker(&red, cs);
    if (timed) red.prop[IDX_CPU] = time.seconds();

    if (from_density && cs->compute[IDX_V]) {
        // v and rho are exact reciprocals.
        red.prop[IDX_V] = volume_of_density(rec->prop[IDX_RHO]) * inv_v_c;
        cs->computed[IDX_V] = 1;
    }
    h2o_red_to_si(rec, &red, cs);
    cs->computed[g1.index] = cs->computed[g2.index] = 1;
}

// ---- one state at given reduced pressure and temperature ---------------------

// The state at the record's pressure and temperature; volume_root > 0 is the
// volume of a state of sub-region 3 or 4 found by Newton's steps, and
// volume_by_steps asks for such steps (see volume_3_or_4).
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

} // namespace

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

// ---- volume and temperature -------------------------------------------------------

} // extern "C"

namespace {

// A volume just below that of steam on the 2/3 boundary, by no more than the
// rounding of that volume (a density given in another unit system, a state
// an ulp beside the boundary), is that steam: the search of sub-region 2
// takes it at its end. True when it did.
bool steam_on_boundary(h2ostruct* rec, computestruct* cs, double chi, double theta, double beta_boundary)
{
    return chi >= chi_2(beta_boundary, theta) * (1.0 - volume_accuracy.rounding) &&
           found_by_search(rec, cs, IDX_V, chi, beta_boundary, beta_min, theta, 1.0, Searched::pressure);
}

} // namespace

extern "C" {

double f_ifc_vt_r(const brentstruct* rec) { return value_at(rec->x, rec->par[0], rec->par[1], IDX_V); }

void ifc_vt_r(h2ostruct* rec, computestruct* cs)
{
    clear_computed_stores();
    if (refused_given(rec, cs, IDX_V, IDX_T)) return;
    const double chi = rec->prop[IDX_V];
    const double theta = rec->prop[IDX_T];
    if (theta == 1.0 && critical_state_evaluated(rec, cs, {{IDX_V, chi}})) return;
    const bool above_350 = !at_or_below(theta, theta_350);
    double dryness = 0.0;
    auto search = [&](double x1, double x2) {
        search_and_evaluate(rec, cs, IDX_V, chi, x1, x2, theta, dryness, Searched::pressure);
    };

    if (in_saturation_temperatures(theta)) {
        dryness = lever_dryness(theta, IDX_V, chi);
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta, dryness);
            return;
        }
        const double beta_sat = beta_k(theta);
        if (dryness == 0.0) {
            // v' itself is the saturated liquid: its pressure from sub-region 4
            // may land an ulp below the line, on the vapour's side.
            if (above_350) {
                const double beta = beta_4(chi, helmholtz_theta(theta));
                evaluate_direct(rec, cs, beta > beta_sat ? beta : beta_sat, theta, dryness, chi);
            } else {
                search(beta_max, beta_sat);
            }
            return;
        }
        if (!above_350) {
            search(beta_sat, beta_min);
            return;
        }
        const double beta_boundary = beta_l(theta);
        if (chi >= chi_2(beta_boundary, theta)) {
            search(beta_boundary, beta_min);
        } else if (!steam_on_boundary(rec, cs, chi, theta, beta_boundary)) {
            // Likewise v'' from sub-region 3 may land on the liquid's side.
            const double beta = inside_subregion_3(beta_3(chi, helmholtz_theta(theta)), beta_boundary);
            evaluate_direct(rec, cs, beta < beta_sat ? beta : beta_sat, theta, dryness, chi);
        }
        return;
    }
    if (theta >= 1.0 && at_or_below(theta, theta_590)) {
        const double beta_boundary = beta_l(theta);
        if (chi >= chi_2(beta_boundary, theta))
            search(beta_boundary, beta_min);
        else if (chi < smallest_volume_above_350())
            mark_outside(rec, cs);
        else if (!steam_on_boundary(rec, cs, chi, theta, beta_boundary))
            evaluate_direct(rec, cs, inside_subregion_3(beta_3(chi, theta), beta_boundary), theta,
                            dryness, chi);
        return;
    }
    if (theta > theta_590 && at_or_below(theta, theta_800)) {
        search(beta_min, beta_max);
        return;
    }
    mark_outside(rec, cs);
}

// ---- pressure and enthalpy, volume or entropy ------------------------------------

double f_ifc_ph_r(const brentstruct* rec) { return isobar_residual(rec, IDX_H); }
double f_ifc_pv_r(const brentstruct* rec) { return isobar_residual(rec, IDX_V); }
double f_ifc_ps_r(const brentstruct* rec) { return isobar_residual(rec, IDX_S); }

void ifc_ph_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, enthalpy_target); }
void ifc_pv_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, volume_target); }
void ifc_ps_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, entropy_target); }

// ---- entropy and temperature ---------------------------------------------------------

double f_ifc_st_r(const brentstruct* rec) { return value_at(rec->x, rec->par[0], rec->par[1], IDX_S); }

} // extern "C"

namespace {

// Sub-region 3 at the 2/3 boundary may have a volume a little above that of
// steam there: the Newton steps' range of volumes reaches that far beyond it.
constexpr double boundary_volume_margin = 1.01;

} // namespace

extern "C" {

void ifc_st_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_S, IDX_T)) return;
    const double sigma = rec->prop[IDX_S];
    const double theta = rec->prop[IDX_T];
    if (theta == 1.0 && critical_state_evaluated(rec, cs, {{IDX_S, sigma}})) return;
    const bool above_350 = !at_or_below(theta, theta_350);
    double dryness = 0.0;
    double x1, x2;

    // Where the search runs in sub-region 3 or 4 alone, Newton's steps on the
    // volume first: the sub-region, the volumes that bound it and the start.
    struct Band {
        short region;
        double chi_lo, chi_hi, chi_start;
    } band{0, 0.0, 0.0, 0.0};
    // Sub-region 3 from the 2/3 boundary, bounded there by the volume of
    // steam (its own lies close) with the entropy sigma_boundary, to the
    // saturated vapour's volume chi_far with the entropy sigma_far, or, with
    // no such end (chi_far 0), to the smallest volume of the domain; the steps
    // start at the volume interpolated in the entropy, or at the boundary.
    auto from_boundary = [&](double beta_boundary, double sigma_boundary, double chi_far, double sigma_far) {
        const double chi_boundary = chi_2(beta_boundary, theta);
        double start = chi_boundary;
        if (chi_far > 0.0 && sigma_far != sigma_boundary) {
            const double w = std::fmin(std::fmax((sigma - sigma_boundary) / (sigma_far - sigma_boundary), 0.0), 1.0);
            start = chi_boundary * std::pow(chi_far / chi_boundary, w);
        }
        band = {3, chi_far > 0.0 ? chi_far : smallest_volume_above_350(), chi_boundary * boundary_volume_margin, start};
    };

    if (in_saturation_temperatures(theta)) {
        const LeverRule lever = lever_rule(theta, IDX_S, sigma);
        dryness = lever.dryness;
        if (strictly_wet(dryness)) {
            evaluate_wet(rec, cs, theta, dryness);
            return;
        }
        const double beta_sat = beta_k(theta);
        // A target at the saturated phase's value is left to the search, which
        // takes the line's own state at the end of its bracket.
        const double line_s = dryness == 0.0 ? lever.liquid.z : lever.vapour.z;
        const bool off_line = clear_of(sigma, line_s);
        // Both one-phase sides reach the saturation pressure itself, where the
        // state is evaluated as the saturated phase of its side (the dryness).
        if (dryness == 0.0) {
            x1 = beta_max;
            x2 = beta_sat;
            if (above_350 && off_line)
                band = {4, smallest_volume_above_350(), lever.liquid.chi, lever.liquid.chi};
        } else if (!above_350) {
            x1 = beta_sat;
            x2 = beta_min;
        } else {
            const double beta_boundary = beta_l(theta);
            const double sigma_boundary = sigma_2(beta_boundary, theta);
            x1 = beta_boundary;
            x2 = sigma >= sigma_boundary ? beta_min : beta_sat;
            if (x2 == beta_sat && off_line && clear_of(sigma, sigma_boundary))
                from_boundary(beta_boundary, sigma_boundary, lever.vapour.chi, lever.vapour.z);
        }
    } else if (theta >= 1.0 && at_or_below(theta, theta_590)) {
        const double beta_boundary = beta_l(theta);
        const double sigma_boundary = sigma_2(beta_boundary, theta);
        x1 = beta_boundary;
        x2 = sigma >= sigma_boundary ? beta_min : beta_max;
        if (x2 == beta_max && clear_of(sigma, sigma_boundary))
            from_boundary(beta_boundary, sigma_boundary, 0.0, 0.0);
    } else if (theta > theta_590 && at_or_below(theta, theta_800)) {
        x1 = beta_min;
        x2 = beta_max;
    } else {
        mark_outside(rec, cs);
        return;
    }
    IsothermRoot root{};
    if (band.region != 0 &&
        newton_on_isotherm(band.region, theta, sigma, band.chi_lo, band.chi_hi, band.chi_start, &root) &&
        (root.beta - x1) * (root.beta - x2) < 0.0 && reg_pt_r(root.beta, theta) == band.region &&
        evaluated_with_value(rec, cs, root.beta, theta, dryness, IDX_S, sigma,
                             newton_tolerance(root.slope, 4.0 * brent_resolution(std::log(root.beta)), sigma,
                                              energy_accuracy)))
        return;
    search_and_evaluate(rec, cs, IDX_S, sigma, x1, x2, theta, dryness, Searched::pressure);
}

// ---- enthalpy and entropy ----------------------------------------------------------------

// A trial temperature whose inner (s,T) solve finds no state has no enthalpy: NaN.
double f_ifc_hs_r(const brentstruct* rec)
{
    Scratch s(IDX_H);
    s.rec.prop[IDX_T] = rec->x;
    s.rec.prop[IDX_S] = rec->par[0];
    ifc_st_r(&s.rec, &s.cs);
    if (s.rec.prop[IDX_CONV] == -1.0 || !s.cs.computed[IDX_H]) return std::nan("");
    return s.rec.prop[IDX_H];
}

namespace {

// The enthalpy on the isentrope sigma at the pressure beta. Along an isentrope
// dh = v dp, so the enthalpy rises with the pressure through every phase and
// sub-region, and the pressure is the variable of a search with one root
// (along the temperature it is not: below the density maximum an isentrope of
// compressed water runs to higher pressures as the temperature falls). Where
// the isobar has no state with this entropy, colder than 0.01 C or hotter
// than 800 C, the enthalpy is continued from that end by dh = T ds at fixed
// pressure; the continuation still rises with the pressure (by v), so the
// search stays one-rooted, and a root there is a pressure without a state.
struct IsentropeState {
    bool found;
    double epsilon, chi, theta, dryness;
};

// The state of the isobar beta with the entropy sigma, if there is one. The
// state found has the entropy to within the resolution of its own search; the
// rest is carried over by dh = T ds at fixed pressure, so that a search on the
// pressure does not meet that resolution as noise.
IsentropeState isentrope_state(double beta, double sigma, bool alternate, double start_hint = 0.0)
{
    Scratch s(IDX_H);
    for (short i : {IDX_T, IDX_S, IDX_V}) s.cs.compute[i] = 1;
    s.rec.prop[IDX_P] = beta;
    s.rec.prop[IDX_S] = sigma;
    solve_on_isobar(&s.rec, &s.cs, isentrope_target, alternate, start_hint);
    if (s.rec.prop[IDX_CONV] != 0.0 || !s.cs.computed[IDX_H]) return {false, 0.0, 0.0, 0.0, 0.0};
    return {true, s.rec.prop[IDX_H] + s.rec.prop[IDX_T] * (sigma - s.rec.prop[IDX_S]), s.rec.prop[IDX_V],
            s.rec.prop[IDX_T], s.rec.prop[IDX_X]};
}

double isentrope_enthalpy(double beta, double sigma, bool alternate)
{
    const IsentropeState at = isentrope_state(beta, sigma, alternate);
    if (at.found) return at.epsilon;
    const double sigma_cold = value_at(beta, theta_min, 0.0, IDX_S);
    if (sigma < sigma_cold) {
        const double line_start = beta_k_fresh(theta_min);
        if (beta < line_start) {
            // Isentropes of wet steam at 0.01 C leave the domain on the isobar
            // of the line's start. IFC-67's wet states do not meet dh = T ds
            // exactly (h'' - h' differs from T (s'' - s') in the fifth digit),
            // so below that isobar the continuation starts from the wet state
            // itself, rising with the pressure by its volume.
            const double liquid = value_at(line_start, theta_min, 0.0, IDX_S);
            const double vapour = value_at(line_start, theta_min, 1.0, IDX_S);
            if (sigma <= vapour) {
                double x = (sigma - liquid) / (vapour - liquid);
                if (x < 0.0) x = 0.0;
                return value_at(line_start, theta_min, x, IDX_H) +
                       value_at(line_start, theta_min, x, IDX_V) * (beta - line_start);
            }
        }
        return value_at(beta, theta_min, 0.0, IDX_H) + theta_min * (sigma - sigma_cold);
    }
    const double sigma_hot = value_at(beta, theta_800, 1.0, IDX_S);
    if (sigma > sigma_hot) return value_at(beta, theta_800, 1.0, IDX_H) + theta_800 * (sigma - sigma_hot);
    // The isobar's entropy jumps where two sub-regions meet (at 350 C and on
    // the 2/3 boundary) and at the critical temperature, and an entropy inside
    // the jump has no state on it.
    // The enthalpy there is continued by dh = T ds from the nearer side of
    // the jump, so that it meets the states on either side of the gap without
    // a step; the step in the middle of the gap is a jump that the search
    // steps over.
    struct Jump {
        double colder, warmer;
    };
    const bool boundary_above_350 = beta >= 1.0 || theta_k(beta) > theta_350;
    const double theta_boundary = boundary_above_350 ? theta_l(beta) : 0.0;
    const Jump jumps[] = {
        {theta_350, onto_side(beta, theta_350, 1.0, above_350_region)},
        // Sub-region 3 takes temperatures just below the critical one at
        // 374.149982 C, so its entropy steps at the critical temperature.
        {std::nextafter(1.0, 0.0), 1.0},
        {boundary_above_350 ? onto_side(beta, theta_boundary, -1.0, near_critical_region) : 0.0,
         boundary_above_350 ? onto_side(beta, theta_boundary, 1.0, steam_region) : 0.0},
    };
    for (const Jump& j : jumps) {
        if (j.colder == 0.0) continue;
        const double sigma_colder = value_at(beta, j.colder, 0.0, IDX_S);
        const double sigma_warmer = value_at(beta, j.warmer, 1.0, IDX_S);
        if (!((sigma - sigma_colder) * (sigma - sigma_warmer) <= 0.0)) continue;
        const double from_colder = value_at(beta, j.colder, 0.0, IDX_H) + j.colder * (sigma - sigma_colder);
        const double from_warmer = value_at(beta, j.warmer, 1.0, IDX_H) + j.warmer * (sigma - sigma_warmer);
        const double w = sigma_warmer == sigma_colder ? 0.5 : (sigma - sigma_colder) / (sigma_warmer - sigma_colder);
        return w < 0.5 ? from_colder : from_warmer;
    }
    return std::nan(""); // a state exists but was not found: no answer
}

} // namespace

namespace {

// How often a root that has no state (inside a gap) is stepped over.
constexpr int gap_steps_over = 2;

// The pressure of a state with the given (epsilon, sigma) near the root beta
// of the pressure search: a root at the edge of a gap may fall just inside
// it, so the pressures within the search's resolution beside it count too,
// when their enthalpy is the given one to within that resolution (dh = v dp
// along the isentrope). 0 when none is.
double state_pressure_at_root(double beta, double epsilon, double sigma, bool alternate)
{
    const double u = std::log(beta);
    const double step = 2.0 * brent_resolution(u);
    for (const double k : {0.0, 1.0, -1.0, 2.0, -2.0}) {
        const double trial = k == 0.0 ? beta : std::exp(u + k * step);
        const IsentropeState at = isentrope_state(trial, sigma, alternate);
        if (at.found &&
            std::fabs(at.epsilon - epsilon) <= value_tolerance(at.chi * trial, 4.0 * step, epsilon, energy_accuracy))
            return trial;
    }
    return 0.0;
}

// The pressure nearest to beta, toward limit, at which the isentrope has a
// state: stepped out geometrically, then bisected to the search's resolution.
// 0 when there is none up to the limit.
double nearest_state_pressure(double beta, double limit, double sigma, bool alternate)
{
    const double u0 = std::log(beta), u_limit = std::log(limit);
    const double direction = u_limit > u0 ? 1.0 : -1.0;
    double without = u0, with = u0;
    bool found = false;
    for (double step = 4.0 * brent_resolution(u0); !found; step *= 2.0) {
        with = u0 + direction * step;
        if ((with - u_limit) * direction >= 0.0) with = u_limit;
        found = isentrope_state(std::exp(with), sigma, alternate).found;
        if (!found) {
            if (with == u_limit) return 0.0;
            without = with;
        }
    }
    while (std::fabs(with - without) > 2.0 * brent_resolution(with)) {
        const double mid = 0.5 * (with + without);
        (isentrope_state(std::exp(mid), sigma, alternate).found ? with : without) = mid;
    }
    return with == u_limit ? limit : std::exp(with);
}

// The pressure search of (h, s) between lo and hi. Inside a gap the enthalpy
// is a continuation, whose root is no state: the search then goes on from the
// nearest states on either side of the gap.
double search_isentrope(double epsilon, double sigma, double lo, double hi, int steps_over, bool alternate)
{
    auto value = [&](double beta) { return isentrope_enthalpy(beta, sigma, alternate); };
    double beta = 0.0;
    if (!search_state(value, epsilon, energy_accuracy, value_tolerance(0.0, 0.0, epsilon, energy_accuracy), lo,
                      hi, Scale::logarithmic, &beta, Refine::never))
        return 0.0;
    const double at_root = state_pressure_at_root(beta, epsilon, sigma, alternate);
    if (at_root != 0.0 || steps_over == 0) return at_root;
    const double below = beta > lo ? nearest_state_pressure(beta, lo, sigma, alternate) : 0.0;
    if (below != 0.0 && below < beta) {
        const double found = search_isentrope(epsilon, sigma, lo, below, steps_over - 1, alternate);
        if (found != 0.0) return found;
    }
    const double above = beta < hi ? nearest_state_pressure(beta, hi, sigma, alternate) : 0.0;
    if (above != 0.0 && above > beta)
        return search_isentrope(epsilon, sigma, above, hi, steps_over - 1, alternate);
    return 0.0;
}

} // namespace

namespace {

// Rough models of water and steam from the triple point, where IFC-67 sets the
// liquid's energy and entropy to zero. They only place the first of Newton's
// steps for given (h, s): their few digits change how many steps are taken,
// not the state found.
// Water as an incompressible liquid of constant heat capacity.
constexpr double rough_liquid_c = 4186.0;   // J/(kg K)
constexpr double rough_liquid_v = 1.0e-3;   // m3/kg
constexpr double rough_liquid_p = 611.2;    // Pa, at the triple point
// Steam as an ideal gas of constant heat capacity from saturated vapour.
constexpr double rough_steam_cp = 1900.0;   // J/(kg K), of steam at low pressure
constexpr double rough_vapour_p = 611.657;  // Pa, saturation pressure at the triple point
constexpr double rough_vapour_h = 2500.9e3; // J/kg, saturated vapour there
constexpr double rough_vapour_s = 9155.0;   // J/(kg K)

// A start for the pressure of steam with the enthalpy epsilon and entropy
// sigma: steam taken as the rough ideal gas. Only the number of steps
// depends on it.
struct LogPressureStart {
    double u, theta; // ln beta, and theta; u = 0 when the gas has no temperature
};

LogPressureStart ideal_steam_start(double epsilon, double sigma)
{
    const double T = T_triple + (epsilon * pv_c - rough_vapour_h) / rough_steam_cp;
    if (!(T > 0.0)) return {0.0, 0.0};
    return {std::log(rough_vapour_p * inv_p_c) +
                (rough_vapour_s - sigma * pvT_c + rough_steam_cp * std::log(T / T_triple)) / R_gas,
            reduce_T(T)};
}

// Newton's method on the isentrope sigma for the pressure of enthalpy epsilon,
// in ln beta, with the slope dh/d ln p = v p of every state found. The
// enthalpy rises with the pressure along the isentrope, so a state with the
// given enthalpy is the search's one root; the steps start at start_u, halve
// the part of the range not yet ruled out when they would leave it, and
// evaluate an end at most once. True with *root and *state set when an
// iterate is a state with the given values by the search's own test; false
// leaves the answer to the search (a gap, an end, no settling, a start
// without a state).
bool newton_on_isentrope(double epsilon, double sigma, double start_u, double* root, IsentropeState* state,
                         bool within_noise = false)
{
    constexpr int step_limit = 12;
    const double u_min = std::log(beta_min), u_max = std::log(beta_max);
    NewtonBracket bracket(u_min, u_max);
    double u = std::fmin(std::fmax(start_u, u_min), u_max);
    double theta = 0.0; // of the last state found: where the next isobar's steps start
    IsentropeState kept{}; // an iterate with the given values, with its pressure
    double kept_beta = 0.0;
    for (int k = 0; k < step_limit; ++k) {
        const double beta = u == u_min ? beta_min : u == u_max ? beta_max : std::exp(u);
        const IsentropeState at = isentrope_state(beta, sigma, false, theta);
        theta = at.theta;
        const double slope = at.chi * beta;
        if (!at.found || !(slope > 0.0)) return false;
        const double residual = at.epsilon - epsilon;
        if (!bracket.narrow(u, residual)) return false;
        const double step = residual / slope;
        const double resolution = 2.0 * brent_resolution(u);
        const double tolerance = newton_tolerance(slope, 4.0 * resolution, epsilon, energy_accuracy);
        if (std::fabs(step) <= resolution) {
            if (!(std::fabs(residual) <= tolerance)) return false;
            *root = beta;
            *state = at;
            return true;
        }
        // With within_noise, where the steps meet the scatter of the values
        // (that of wet steam, from both phases, exceeds the pressure's
        // resolution at its slope), the second of two iterates running with
        // the given values settles the state: the closer of the two.
        if (within_noise && std::fabs(residual) <= tolerance) {
            if (kept.found) {
                const bool closer = std::fabs(residual) < std::fabs(kept.epsilon - epsilon);
                *root = closer ? beta : kept_beta;
                *state = closer ? at : kept;
                return true;
            }
            kept = at;
            kept_beta = beta;
        } else {
            kept.found = false;
        }
        u = bracket.next(u, step);
    }
    return false;
}

// Where the isentrope sigma crosses a line at which two sub-regions meet
// without matching (350 C, the 2/3 boundary, the critical temperature), its
// enthalpy may step down as well as up, and a search over the whole range may
// see an even number of crossings of the target. The pressures of those
// crossings, on either side of each line, cut the range into pieces over
// which the enthalpy rises without such a step. The entropy along a line
// need not be monotonic (that of steam on the 2/3 boundary has a minimum near
// 600 bar), so a line may be searched in pieces of its pressures (pieces).
// Up to max_cuts crossings are written to cuts, each with the temperature of
// its side of the line; the count is returned.
constexpr int max_cuts = 24;
// The pieces of a line in which its crossings are looked for as line states.
constexpr int pieces_of_a_line = 16;

struct Cut {
    double beta, theta;
    double (*temperature)(double); // of the line's side at a pressure
};

int isentrope_cuts(double sigma, int pieces, Cut* cuts)
{
    struct Side {
        double lo, hi;                  // pressures along which the line exists
        double (*temperature)(double);  // the side's temperature at a pressure
    };
    const double beta_350 = beta_k_fresh(theta_350);
    const Side sides[] = {
        {beta_350, beta_max, [](double) { return theta_350; }},
        {beta_350, beta_max, [](double b) { return onto_side(b, theta_350, 1.0, above_350_region); }},
        {beta_350, beta_max, [](double b) { return onto_side(b, theta_l(b), 1.0, steam_region); }},
        {beta_350, beta_max, [](double b) { return onto_side(b, theta_l(b), -1.0, near_critical_region); }},
        {beta_l(1.0), beta_max, [](double) { return 1.0; }},
        {beta_l(1.0), beta_max, [](double) { return std::nextafter(1.0, 0.0); }},
    };
    int count = 0;
    for (const Side& side : sides) {
        auto entropy = [&](double beta) {
            const double theta = side.temperature(beta);
            const short region = reg_pt_r(beta, theta);
            return region_is_valid(region) ? value_at(beta, theta, 0.0, IDX_S) : std::nan("");
        };
        const double ratio = std::pow(side.hi / side.lo, 1.0 / pieces);
        for (int k = 0; k < pieces && count < max_cuts; ++k) {
            const double lo = k == 0 ? side.lo : side.lo * std::pow(ratio, k);
            const double hi = k + 1 == pieces ? side.hi : side.lo * std::pow(ratio, k + 1);
            double beta = 0.0;
            if (search_state(entropy, sigma, energy_accuracy, direct_noise(sigma), lo, hi, Scale::logarithmic, &beta,
                             Refine::never))
                cuts[count++] = {beta, side.temperature(beta), side.temperature};
        }
    }
    return count;
}

// The state beside a line where the isentrope crosses it with the given
// values: the end of a branch of the isentrope, which the searches meet only
// as the edge of a jump (beside the line an isobar has two states of the
// entropy, and which of them a trial gets flips within the rounding of the
// line's entropy; where the isentrope runs nearly along the line, a state a
// few units in the last place of the temperature beside it lies off the
// line's crossing by more than the value's rounding). Newton's steps in
// (ln beta, theta) on h and s start at the crossing and stay on its side of
// the line; the state counts when its values are the given ones to within the
// resolution of its temperature and pressure. True with the state in *beta,
// *theta.
bool state_beside_line(const Cut& cut, double epsilon, double sigma, double* beta_found, double* theta_found)
{
    constexpr int step_limit = 6;
    const short side = reg_pt_r(cut.beta, cut.theta);
    double u = std::log(cut.beta), theta = cut.theta;
    for (int k = 0; k < step_limit; ++k) {
        const double beta = std::exp(u);
        if (reg_pt_r(beta, theta) != side) return false;
        const double h = value_at(beta, theta, 0.0, IDX_H), s = value_at(beta, theta, 0.0, IDX_S);
        // Secants into the side, not across the line's jump.
        const double warmer = slope_step * theta, du = slope_step * (std::fabs(u) + 1.0);
        const double dt = reg_pt_r(beta, theta + warmer) == side ? warmer : -warmer;
        const double h_t = (value_at(beta, theta + dt, 0.0, IDX_H) - h) / dt;
        const double s_t = (value_at(beta, theta + dt, 0.0, IDX_S) - s) / dt;
        const double h_u = (value_at(std::exp(u + du), theta, 0.0, IDX_H) - h) / du;
        const double s_u = (value_at(std::exp(u + du), theta, 0.0, IDX_S) - s) / du;
        const double tolerance_h = value_tolerance(std::fabs(h_t), 4.0 * num_mach_eps * theta, epsilon, energy_accuracy) +
                                   std::fabs(h_u) * 4.0 * brent_resolution(u);
        const double tolerance_s = value_tolerance(std::fabs(s_t), 4.0 * num_mach_eps * theta, sigma, energy_accuracy) +
                                   std::fabs(s_u) * 4.0 * brent_resolution(u);
        if (std::fabs(h - epsilon) <= tolerance_h && std::fabs(s - sigma) <= tolerance_s) {
            *beta_found = beta;
            *theta_found = theta;
            return true;
        }
        const double det = h_u * s_t - h_t * s_u;
        if (!std::isfinite(det) || det == 0.0) return false;
        u -= ((h - epsilon) * s_t - h_t * (s - sigma)) / det;
        theta -= (h_u * (s - sigma) - (h - epsilon) * s_u) / det;
        if (!(u >= std::log(beta_min) && u <= std::log(beta_max))) return false;
    }
    return false;
}

// h and s of a state of sub-region 1 or 2 with their partial derivatives, from
// the Gibbs function and its derivatives at (beta, theta): h = g - theta g_theta,
// s = -g_theta, so dh/dbeta = v - theta dv/dtheta, dh/dtheta = -theta g_theta_theta,
// ds/dbeta = -dv/dtheta, ds/dtheta = -g_theta_theta.
struct GibbsState {
    double epsilon, sigma, chi, epsilon_beta, epsilon_theta, sigma_beta, sigma_theta;
};

GibbsState gibbs_state(short subregion, double beta, double theta)
{
    const bool water = subregion == 1;
    const double g = (water ? gibbs_1 : gibbs_2)(beta, theta);
    const double g_b = (water ? dgibbs_dbeta_1 : dgibbs_dbeta_2)(beta, theta);
    const double g_t = (water ? dgibbs_dtheta_1 : dgibbs_dtheta_2)(beta, theta);
    const double g_tt = (water ? d2gibbs_dtheta2_1 : d2gibbs_dtheta2_2)(beta, theta);
    const double g_bt = (water ? d2gibbs_dbetatheta_1 : d2gibbs_dbetatheta_2)(beta, theta);
    const double sigma = -g_t;
    return {g + theta * sigma, sigma, g_b, g_b - theta * g_bt, -theta * g_tt, -g_bt, -g_tt};
}

// A start for water with the enthalpy epsilon and entropy sigma: the rough
// incompressible liquid.
LogPressureStart incompressible_water_start(double epsilon, double sigma)
{
    const double T = T_triple * std::exp(sigma * pvT_c / rough_liquid_c);
    const double p = rough_liquid_p + (epsilon * pv_c - rough_liquid_c * (T - T_triple)) / rough_liquid_v;
    const double beta = std::fmin(std::fmax(p * inv_p_c, beta_triple), beta_max);
    return {std::log(beta), reduce_T(T)};
}

// Sub-regions 1 and 2 meet sub-regions 3 and 4 without matching (at 350 C and
// on the 2/3 boundary): beside those lines an isentrope's enthalpy may step,
// and two states may share (h, s). Beside the saturated liquid, wet states of
// a little vapour share (h, s) with compressed water too: the two lines of
// constant pressure touch there, and IFC-67's wet states do not meet dh = T ds
// exactly. A state found by Newton's steps counts only this far from those
// lines (the jumps are tenths of a per mille at the boundaries; beside the
// saturated liquid the states in common reach some 5e-5 of the saturation
// pressure); nearer, the search along the isentrope answers. Saturated vapour
// itself is the wet state of dryness 1.
// On the 2/3 boundary the two sub-regions' Gibbs energies differ by up to
// 3.5e-4 of v p, so that an isentrope's enthalpy steps there by that share of
// its slope dh/d(ln p) = v p: states in common lie within 3.5e-4 in ln p of
// where it crosses the boundary. Along the isentrope the ratio of a state's
// pressure to the boundary's at its temperature changes by at most a quarter
// of its own pressure's change (the boundary's pressure rises with the
// temperature by 0.76 to 1.17 times the isentrope's), so that those states lie
// within 1e-4 of the boundary's pressure; the margin keeps twenty times that.
constexpr double boundary_pressure_margin = 2e-3;          // of the 2/3 boundary's pressure
constexpr double line_350_margin = reduce_T(623.65) - theta_350; // 0.5 K
constexpr double liquid_line_margin = 1e-3;                // of the saturation pressure
constexpr double vapour_line_margin = 1e-6;                // of the saturation pressure

bool clear_of_lines(short subregion, double beta, double theta)
{
    if (subregion == 1) {
        if (!(beta >= beta_k_fresh(theta) * (1.0 + liquid_line_margin))) return false;
        return beta < beta_k_fresh(theta_350) || theta < theta_350 - line_350_margin;
    }
    if (theta < 1.0 && !(beta <= beta_k_fresh(theta) * (1.0 - vapour_line_margin))) return false;
    if (theta <= theta_350 || theta > theta_590) return true;
    return beta < beta_l(theta) * (1.0 - boundary_pressure_margin);
}

// Whether a state found along the isentrope lies clear of the lines beside
// which two states share (h, s): those above, 350 C and the saturation line
// for wet steam (whose saturated phases change sub-regions at 350 C), the
// saturation line, 350 C, the 2/3 boundary and the critical temperature (where
// sub-region 3 steps) for sub-regions 3 and 4. Clear of them, the state found
// does not depend on where the steps started.
constexpr double wet_line_margin = 1e-3;                        // of the dryness, from either phase
constexpr double wet_350_margin = reduce_T(625.15) - theta_350; // 2 K
constexpr double critical_margin = reduce_T(647.4) - reduce_T(647.3); // 0.1 K

bool isentrope_state_clear(double beta, const IsentropeState& at)
{
    const double theta = at.theta;
    if (strictly_wet(at.dryness))
        return at.dryness >= wet_line_margin && at.dryness <= 1.0 - wet_line_margin &&
               theta < theta_350 - wet_350_margin;
    const short region = reg_pt_r(beta, theta);
    if (region == 1 || region == 2) return clear_of_lines(region, beta, theta);
    if (region != 3 && region != 4) return false;
    if (!(theta > theta_350 + line_350_margin) || !(std::fabs(theta - 1.0) > critical_margin)) return false;
    if (theta < 1.0 && !(std::fabs(beta / beta_k_fresh(theta) - 1.0) > liquid_line_margin)) return false;
    return theta > theta_590 || beta > beta_l(theta) * (1.0 + boundary_pressure_margin);
}

// The wet state with the enthalpy epsilon and entropy sigma whose saturated
// phases lie in sub-regions 1 and 2, by Newton's steps in theta along the
// saturation line: at each temperature the two phases at the line's pressure
// give the dryness of sigma by the lever rule, and the enthalpy of that
// mixture is compared with epsilon. At constant entropy the mixture's
// enthalpy rises along the line by dh = v dp (its volume times
// dbeta_k/dtheta); beyond where the dryness falls below 0 it falls again, and
// a step there halves the part of the range not yet ruled out. True with the
// pressure, temperature and dryness when the steps settle between the
// phases; the state counts only by the final test of (h, s).
struct WetState {
    double beta, theta, dryness;
};

// A start for the temperature of that wet state: water taken as the rough
// incompressible liquid of heat capacity c, so that h' = c (T - T0),
// s' = c ln(T/T0), and the mixture's h - h' = T (s - s').
// The enthalpy so modelled, c (T - T0) + T (s - c ln(T/T0)), is concave in T
// and rises up to where the dryness vanishes, so that Newton's steps from the
// triple point approach its root from below without overshooting it.
double wet_temperature_start(double epsilon, double sigma, double theta_hi)
{
    constexpr int step_limit = 12;
    constexpr double settled = 1e-3; // K: a start needs no more
    const double h = epsilon * pv_c, s = sigma * pvT_c, T_hi = theta_hi * T_c;
    double T = T_triple;
    for (int k = 0; k < step_limit; ++k) {
        const double s_liquid = rough_liquid_c * std::log(T / T_triple);
        const double slope = s - s_liquid;
        if (!(slope > 0.0)) break;
        const double step = (rough_liquid_c * (T - T_triple) + T * slope - h) / slope;
        T = std::fmin(std::fmax(T - step, T_triple), T_hi);
        if (std::fabs(step) <= settled) break;
    }
    return std::fmin(std::fmax(reduce_T(T), theta_min), theta_hi);
}

// Where the steps along the line found the state to lie hotter than their
// range: the residual, slope and dryness of sigma at its upper end.
struct LineEnd {
    bool hotter;
    double theta, residual, slope, dryness;
};

bool wet_state_on_line(double epsilon, double sigma, double theta_hi, WetState* wet, LineEnd* end)
{
    constexpr int step_limit = 16;
    NewtonBracket bracket(theta_min, theta_hi);
    double theta = wet_temperature_start(epsilon, sigma, theta_hi);
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    bool settled = false;
    double beta = 0.0, x = 0.0;
    for (int k = 0; k < step_limit && !settled; ++k) {
        beta = beta_k_fresh(theta);
        const GibbsState liquid = gibbs_state(1, beta, theta), vapour = gibbs_state(2, beta, theta);
        x = (sigma - liquid.sigma) / (vapour.sigma - liquid.sigma);
        const double residual = liquid.epsilon + x * (vapour.epsilon - liquid.epsilon) - epsilon;
        const double slope = (liquid.chi + x * (vapour.chi - liquid.chi)) * dbeta_k_dtheta(theta);
        if (!std::isfinite(residual) || !std::isfinite(slope)) break;
        // Past the enthalpy's maximum along the line the state lies colder.
        if (!bracket.narrow(theta, slope > 0.0 ? residual : 1.0)) {
            if (theta == theta_hi && slope > 0.0) *end = {true, theta, residual, slope, x};
            break;
        }
        const double step = slope > 0.0 ? residual / slope : std::nan("");
        settled = std::fabs(step) <= brent_resolution(theta) ||
                  std::fabs(residual) <= 0.5 * value_tolerance(0.0, 0.0, epsilon, energy_accuracy);
        if (!settled) theta = bracket.next(theta, step);
    }
    ifc_use_computed = reading;
    if (!settled || !strictly_wet(x)) return false;
    *wet = {beta, theta, x};
    return true;
}

// A state of sub-region 3 or 4 at (chi, theta): its pressure, enthalpy and
// entropy with their partial derivatives, from the Helmholtz function
// (beta = -psi_chi, s = -psi_theta, h = psi + chi beta + theta s), evaluated
// at the temperature the sub-regions take (helmholtz_theta).
struct HelmholtzPhase {
    double beta, beta_chi, beta_theta, h, h_chi, h_theta, s, s_chi, s_theta;
};

HelmholtzPhase helmholtz_phase(short region, double chi, double theta)
{
    const HelmholtzFunctions& f = helmholtz_functions(region);
    const double t = helmholtz_theta(theta);
    const double psi = f.psi(chi, t);
    const double psi_c = f.psi_chi(chi, t);
    const double psi_t = f.psi_theta(chi, t);
    const double psi_cc = f.psi_chichi(chi, t);
    const double psi_ct = f.psi_chitheta(chi, t);
    const double psi_tt = f.psi_thetatheta(chi, t);
    return {-psi_c,
            -psi_cc,
            -psi_ct,
            psi - chi * psi_c - theta * psi_t,
            -chi * psi_cc - theta * psi_ct,
            -chi * psi_ct - theta * psi_tt,
            -psi_t,
            -psi_ct,
            -psi_tt};
}

// The wet state with the enthalpy epsilon and entropy sigma whose saturated
// phases lie in sub-regions 4 (liquid) and 3 (vapour), above 350 C. Such a
// state is the mixture, at the temperature theta and the line's pressure
// beta_k(theta), of the two volumes of that pressure, with the dryness of
// sigma by the lever rule. Newton's steps solve for theta and both volumes at
// once: each phase's pressure -psi_chi equals beta_k(theta), and the
// mixture's enthalpy equals epsilon; so no step needs a volume search. The
// volumes start from the tabulated saturated volumes. True with the pressure
// and temperature when the steps settle inside the range; the dryness and
// the state come from the full evaluation at that temperature.
constexpr double wet_critical_margin = reduce_T(647.3) - reduce_T(646.8); // 0.5 K

bool wet_state_above_350(double epsilon, double sigma, double theta_start, WetState* wet)
{
    constexpr int step_limit = 16;
    constexpr double volumes_on_line = 1e-8; // of the pressure
    constexpr double volumes_near_line = 1e-3; // of the pressure
    const double theta_lo = theta_350 + wet_350_margin, theta_hi = 1.0 - wet_critical_margin;
    if (!(theta_start < theta_hi)) return false;
    NewtonBracket bracket(theta_lo, theta_hi);
    double theta = std::fmax(theta_start, theta_lo);
    double chi_liquid = chi_4_sat(theta), chi_vapour = chi_3_sat(theta);
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    bool settled = false;
    double beta = 0.0;
    int k = 0;
    for (; k < step_limit && !settled; ++k) {
        beta = beta_k_fresh(theta);
        const double beta_slope = dbeta_k_dtheta(theta);
        const HelmholtzPhase l = helmholtz_phase(4, chi_liquid, theta), v = helmholtz_phase(3, chi_vapour, theta);
        const double f_l = l.beta - beta, f_v = v.beta - beta;
        const double ds = v.s - l.s;
        const double x = (sigma - l.s) / ds;
        const double t_eff = (v.h - l.h) / ds;
        // d(h of the mixture at sigma) by each volume and by theta.
        const double c_l = (1.0 - x) * (l.h_chi - t_eff * l.s_chi), c_v = x * (v.h_chi - t_eff * v.s_chi);
        const double c_t = (1.0 - x) * (l.h_theta - t_eff * l.s_theta) + x * (v.h_theta - t_eff * v.s_theta);
        const double a_l = l.beta_theta - beta_slope, a_v = v.beta_theta - beta_slope;
        if (!(l.beta_chi < 0.0) || !(v.beta_chi < 0.0)) break;
        // The residual and slope along the line, with the volumes following it.
        const double residual = l.h + x * (v.h - l.h) - epsilon - c_l * f_l / l.beta_chi - c_v * f_v / v.beta_chi;
        const double slope = c_t - c_l * a_l / l.beta_chi - c_v * a_v / v.beta_chi;
        if (!std::isfinite(residual) || !std::isfinite(slope)) break;
        // The residual tells on which side the state lies only once the
        // volumes have (nearly) reached the line's pressure.
        const bool on_line = std::fabs(f_l) <= volumes_on_line * beta && std::fabs(f_v) <= volumes_on_line * beta;
        if (on_line && !bracket.narrow(theta, slope > 0.0 ? residual : 1.0)) break;
        // Above 350 C the saturated liquid's entropy rises along the line and
        // the vapour's falls, so that beyond either phase the dryness of sigma
        // runs further out as the temperature rises: a state that lies hotter
        // is no wet state.
        const bool near_line = std::fabs(f_l) <= volumes_near_line * beta && std::fabs(f_v) <= volumes_near_line * beta;
        if (near_line && residual < 0.0 && !(x >= 0.0 && x <= 1.0)) break;
        const double step = slope > 0.0 ? residual / slope : std::nan("");
        settled = on_line && (std::fabs(step) <= brent_resolution(theta) ||
                              std::fabs(residual) <= 0.5 * value_tolerance(0.0, 0.0, epsilon, energy_accuracy));
        if (settled) break;
        const double next = bracket.next(theta, step), d = next - theta;
        chi_liquid -= (f_l + a_l * d) / l.beta_chi;
        chi_vapour -= (f_v + a_v * d) / v.beta_chi;
        theta = next;
    }
    ifc_use_computed = reading;
    if (!settled) return false;
    *wet = {beta, theta, 0.0};
    return true;
}

// Newton's method in (ln chi, theta) for the state of sub-region 3 or 4 with
// the enthalpy epsilon and entropy sigma, from (chi, theta): p, h and s with
// their derivatives come from the Helmholtz function (beta = -psi_chi,
// s = -psi_theta, h = psi - chi psi_chi - theta psi_theta), so that no step
// needs a volume search. The sub-region of each iterate is that of its
// pressure. A step that would leave the band above 350 C or the domain's
// temperatures is shortened by halves. The state counts when the steps settle
// on it in the sub-region they used, clear of the lines where two states share
// (h, s), and with the given values by the test of Newton's steps in
// sub-regions 1 and 2. False leaves the answer to the search.
struct HelmholtzRoot {
    double beta, theta, chi, h_tolerance, s_tolerance;
};

bool newton_in_helmholtz_subregion(double epsilon, double sigma, double chi, double theta, HelmholtzRoot* root)
{
    constexpr int step_limit = 16;
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    short region = theta < 1.0 ? 4 : 3;
    bool settled = false;
    double beta = 0.0, u = std::log(chi);
    for (int k = 0; k < step_limit && !settled; ++k) {
        const HelmholtzPhase st = helmholtz_phase(region, chi, theta);
        beta = st.beta;
        if (!(beta > 0.0) || !std::isfinite(st.h)) break;
        const short at = reg_pt_r(beta, theta);
        if (at != region) {
            if (at != 3 && at != 4) break;
            region = at; // the same point in the sub-region of its pressure
            continue;
        }
        // Derivatives in ln chi.
        const double h_u = chi * st.h_chi, h_t = st.h_theta;
        const double s_u = chi * st.s_chi, s_t = st.s_theta;
        const double f_h = st.h - epsilon, f_s = st.s - sigma;
        // The test of the iterate's own values: s within the temperature's
        // resolution at the isobar's slope, h within the pressure's (dh = v dp)
        // plus what the entropy's residual carries over.
        const double s_t_isobar = s_t - (s_u / chi) * st.beta_theta / st.beta_chi;
        const double s_off = std::fabs(f_s);
        const double dt = 4.0 * brent_resolution(theta), dp = 8.0 * brent_resolution(std::log(beta));
        root->s_tolerance = newton_tolerance(s_t_isobar, dt, sigma, energy_accuracy);
        root->h_tolerance = value_tolerance(chi * beta, dp, epsilon, energy_accuracy) + theta * s_off;
        settled = s_off <= root->s_tolerance && std::fabs(f_h) <= root->h_tolerance;
        if (settled) break;
        const double det = h_u * s_t - h_t * s_u;
        if (!std::isfinite(det) || det == 0.0) break;
        const double d_u = (f_h * s_t - h_t * f_s) / det, d_t = (h_u * f_s - f_h * s_u) / det;
        double share = 1.0;
        for (int halving = 0; halving < 30 && !(theta - share * d_t > theta_350 && theta - share * d_t < theta_800);
             ++halving)
            share *= 0.5;
        u -= share * d_u;
        theta -= share * d_t;
        chi = std::exp(u);
    }
    ifc_use_computed = reading;
    if (!settled) return false;
    IsentropeState at{true, epsilon, chi, theta, 0.0};
    if (!isentrope_state_clear(beta, at)) return false;
    root->beta = beta;
    root->theta = theta;
    root->chi = chi;
    return true;
}

// Evaluates the state that Newton's steps in sub-region 3 or 4 found into
// rec, and keeps it when the evaluation's volume search found the root's own
// volume (the Helmholtz function also has volumes of another phase at the
// pressure, which are no state) and its h and s are the given ones by the
// root's test. Otherwise the record is left as it was given, and false is
// returned.
bool helmholtz_root_evaluated(h2ostruct* rec, computestruct* cs, const HelmholtzRoot& root, double epsilon,
                              double sigma)
{
    const double v_tolerance =
        value_tolerance(0.0, 0.0, root.chi, volume_accuracy) + 4.0 * brent_resolution(root.chi);
    return evaluated_with_values(rec, cs, root.beta, root.theta, 0.0,
                                 {{IDX_V, root.chi, v_tolerance},
                                  {IDX_H, epsilon, root.h_tolerance},
                                  {IDX_S, sigma, root.s_tolerance}});
}

// Newton's method in (ln beta, theta) for the state of sub-region 1 or 2 with
// the enthalpy epsilon and entropy sigma: h and s with their derivatives come
// from one evaluation of the Gibbs function per step. Steam's h and s are
// nearly linear in ln p, water's in p: the step is taken in that variable.
// An iterate is the state when its h and s are the given ones by the test of
// the search along the isentrope, and it lies in the sub-region and clear of
// the lines above: s as Newton's steps on the isobar take it (off by no more
// than the temperature's resolution at the isobar's slope, and within the
// value's rounding), h as the search along the isentrope does (within the
// pressure's resolution, dh = v dp, plus what the entropy's residual carries
// over). False leaves the answer to that search.
// When the steps in sub-region 1 are held at 350 C, the state lies beyond it,
// and *beyond_u is the last ln beta (else it stays as it was). Where the steps
// settle on the values at a point that the region test gives to sub-region 3
// or 4 (the equation of sub-region 2 reaches on beyond the 2/3 boundary and
// the saturation line), that point is *landed, with its volume.
struct Landing {
    bool found;
    double chi, theta;
};

bool newton_in_gibbs_subregion(short subregion, double epsilon, double sigma, LogPressureStart start,
                               double* beta_found, double* theta_found, double* beyond_u, Landing* landed)
{
    constexpr int step_limit = 10;
    constexpr double largest_log_step = 2.0; // in ln beta: a seed far off does not jump the domain
    const bool log_steps = subregion == 2;
    const double u_min = std::log(beta_min), u_max = std::log(beta_max);
    double u = std::fmin(std::fmax(start.u, u_min), u_max);
    // Sub-region 1 reaches 350 C; beyond it its equation soon has no value.
    const double theta_max = subregion == 1 ? theta_350 : theta_800;
    double theta = std::fmin(std::fmax(start.theta, theta_min), theta_max);
    const signed char reading = ifc_use_computed;
    ifc_use_computed = 0; // every trial's values are its own
    struct {
        bool kept;
        double beta, theta, s_off, chi;
    } candidate{false, 0.0, 0.0, 0.0, 0.0};
    constexpr int held_beyond = 2, held_beyond_domain = 6;
    int held = 0;
    for (int k = 0; k < step_limit; ++k) {
        const double beta = u == u_min ? beta_min : u == u_max ? beta_max : std::exp(u);
        const GibbsState st = gibbs_state(subregion, beta, theta);
        const double f_h = st.epsilon - epsilon, f_s = st.sigma - sigma;
        // Derivatives in ln beta.
        const double h_u = st.epsilon_beta * beta, s_u = st.sigma_beta * beta;
        const double det = h_u * st.sigma_theta - st.epsilon_theta * s_u;
        if (!std::isfinite(det) || det == 0.0 || !std::isfinite(f_h) || !std::isfinite(f_s)) {
            // Sub-region 1's equation has no value at low pressures near 350 C
            // (the root in its auxiliary Z): the trial moves toward higher ones.
            if (subregion != 1 || u == u_max) break;
            u = 0.5 * (u + u_max);
            continue;
        }
        const double s_off = std::fabs(f_s);
        const double dt = 4.0 * brent_resolution(theta), dp = 8.0 * brent_resolution(u);
        const bool has_values =
            s_off <= newton_tolerance(st.sigma_theta, dt, sigma, energy_accuracy) &&
            std::fabs(f_h) <= value_tolerance(st.chi * beta, dp, epsilon, energy_accuracy) + theta * s_off;
        // Settled: s is off by no more than the temperature's resolution at the
        // isobar's slope. An iterate with the values that has not settled (the
        // steps have not yet reached the rounding, or meet the noise of the
        // series) gets one more step, and the closer of the two counts.
        const bool settled = has_values && s_off <= st.sigma_theta * brent_resolution(theta);
        const bool second_look = candidate.kept;
        if (has_values && (settled || !candidate.kept || s_off < candidate.s_off))
            candidate = {true, beta, theta, s_off, st.chi};
        if (settled || second_look) break;
        double d_u = (f_h * st.sigma_theta - st.epsilon_theta * f_s) / det;
        const double d_theta = (h_u * f_s - f_h * s_u) / det;
        if (!log_steps) {
            // The step in beta, taken over to ln beta.
            const double next_beta = beta * (1.0 - d_u);
            d_u = next_beta > 0.0 ? u - std::log(next_beta) : largest_log_step;
        }
        d_u = std::fmin(std::fmax(d_u, -largest_log_step), largest_log_step);
        const double next_u = std::fmin(std::fmax(u - d_u, u_min), u_max);
        const double next_theta = std::fmin(std::fmax(theta - d_theta, theta_min), theta_max);
        // Held at an edge of the range twice running, the state lies beyond it;
        // at an edge of the domain (1000 bar, 800 C) it may also lie on the edge
        // itself, where the steps still converge on it, held, in a few more.
        held = next_u != u - d_u || next_theta != theta - d_theta ? held + 1 : 0;
        const bool at_350 = subregion == 1 && next_theta == theta_350;
        if (held == (at_350 ? held_beyond : held_beyond_domain)) {
            if (at_350) *beyond_u = u;
            break;
        }
        u = next_u;
        theta = next_theta;
    }
    ifc_use_computed = reading;
    const short region = candidate.kept ? reg_pt_r(candidate.beta, candidate.theta) : 0;
    const bool found = region == subregion && clear_of_lines(subregion, candidate.beta, candidate.theta);
    if (found) {
        *beta_found = candidate.beta;
        *theta_found = candidate.theta;
    }
    if (region == 3 || region == 4) *landed = {true, candidate.chi, candidate.theta};
    return found;
}

// The state with the given (h, s) by Newton's steps in the sub-region that its
// entropy points to (water below the critical entropy, steam above it). False
// leaves the answer to the search.
struct GibbsStart {
    short subregion;
    LogPressureStart start;
};

constexpr double critical_entropy = 4.41e3 / pvT_c; // J/(kg K), reduced, roughly

GibbsStart gibbs_start(double epsilon, double sigma)
{
    const short subregion = sigma < critical_entropy ? 1 : 2;
    return {subregion, subregion == 1 ? incompressible_water_start(epsilon, sigma) : ideal_steam_start(epsilon, sigma)};
}

// The saturation line's ln beta taken in the form of Clausius and Clapeyron,
// a (1 - 1/theta), within about 0.2 of it from 0.01 C to 350 C: only where
// and in which order Newton's steps start depends on it.
constexpr double clapeyron_slope = 7.5; // ln beta_k against 1 - 1/theta

// The line's temperature at ln beta = u in that form (u stays below a).
double clapeyron_theta(double u) { return 1.0 / (1.0 - u / clapeyron_slope); }

bool state_by_newton(double epsilon, double sigma, const GibbsStart& start, double* beta, double* theta,
                     double* beyond_u, Landing* landed)
{
    if (start.start.u == 0.0 && start.start.theta == 0.0) return false;
    LogPressureStart from = start.start;
    // Dense steam has far less enthalpy than the ideal gas of its temperature,
    // whose start then lies on the liquid's side of the line, where the
    // steam's equation is no guide: the steps start at the line's temperature
    // of that pressure instead.
    if (start.subregion == 2) from.theta = std::fmax(from.theta, clapeyron_theta(from.u));
    return newton_in_gibbs_subregion(start.subregion, epsilon, sigma, from, beta, theta, beyond_u, landed);
}

// Whether the start of Newton's steps in sub-region 1 or 2 lies beyond the
// saturation line below 350 C, on the side of wet steam: there the steps on
// the line are tried first (which of them runs first changes no outcome,
// only the time).
bool start_looks_wet(const GibbsStart& start)
{
    const double theta = start.start.theta;
    if (!(theta > theta_min && theta < theta_350)) return false;
    const double u_line = clapeyron_slope * (1.0 - 1.0 / theta);
    return start.subregion == 1 ? start.start.u < u_line : start.start.u > u_line;
}

// Whether the (p,s) state found last for (h, s) has the given values: the
// entropy to within the temperature search's resolution at the isobar's
// slope, taken as the smaller secant of the two sides (a jump beside the
// state is no slope; the pressure search's carry-over dh = T ds would hide a
// miss), the enthalpy to within the pressure search's resolution (dh = v dp)
// plus what the entropy's residual carries over.
bool isentrope_state_has_values(const h2ostruct* rec, double epsilon, double sigma)
{
    const double beta = rec->prop[IDX_P], theta = rec->prop[IDX_T], x = rec->prop[IDX_X];
    // h, s and v from one evaluation of the state.
    Scratch at(IDX_H);
    at.cs.compute[IDX_S] = at.cs.compute[IDX_V] = 1;
    at.rec.prop[IDX_H] = at.rec.prop[IDX_S] = at.rec.prop[IDX_V] = std::nan("");
    evaluate_at(&at.rec, &at.cs, beta, theta, x);
    const double h = at.rec.prop[IDX_H], s = at.rec.prop[IDX_S], chi = at.rec.prop[IDX_V];
    double slope = 0.0; // a wet state's entropy follows from its dryness
    if (!strictly_wet(x)) {
        const double step = slope_step * (theta + 1.0);
        slope = std::fmin(std::fabs(value_at(beta, theta + step, x, IDX_S) - s),
                          std::fabs(s - value_at(beta, theta - step, x, IDX_S))) / step;
    }
    // On an edge of the domain the searches also take a value that lies
    // within the domain test's tolerance beyond it.
    const bool theta_edge = theta == theta_min || theta == theta_800;
    const bool beta_edge = beta == beta_min || beta == beta_max;
    const double dt = 4.0 * brent_resolution(theta) + (theta_edge ? limit_tolerance * theta : 0.0);
    const double s_off = std::fabs(s - sigma);
    if (!(s_off <= value_tolerance(slope, dt, sigma, energy_accuracy))) return false;
    const double dp = 8.0 * brent_resolution(std::log(beta)) + (beta_edge ? limit_tolerance : 0.0);
    return std::fabs(h - epsilon) <= value_tolerance(chi * beta, dp, epsilon, energy_accuracy) + theta * s_off;
}

// The state of the isobar beta with the entropy sigma, evaluated into rec as
// the (p,s) solve gives it, when it has the enthalpy epsilon and entropy
// sigma by the test above. A state without them leaves the record as it was
// given, and false is returned; so does a (p,s) solve without a state, unless
// keep_failed_solve, when the record is left as that solve marked it.
bool isentrope_state_evaluated(h2ostruct* rec, computestruct* cs, double beta, double epsilon, double sigma,
                               bool alternate, bool keep_failed_solve)
{
    const h2ostruct given = *rec;
    const computestruct given_flags = *cs;
    rec->prop[IDX_P] = beta;
    rec->prop[IDX_S] = sigma;
    rec->prop[IDX_CONV] = 0.0;
    solve_on_isobar(rec, cs, isentrope_target, alternate);
    const short region = ifc_region; // of the state, not of the check's trials
    const bool solved = rec->prop[IDX_CONV] == 0.0;
    if (!solved && keep_failed_solve) return true;
    const bool has_values = solved && isentrope_state_has_values(rec, epsilon, sigma);
    ifc_region = region;
    if (!has_values) {
        *rec = given;
        *cs = given_flags;
    }
    return has_values;
}

} // namespace

void ifc_hs_r(h2ostruct* rec, computestruct* cs)
{
    if (refused_given(rec, cs, IDX_H, IDX_S)) return;
    const double epsilon = rec->prop[IDX_H];
    const double sigma = rec->prop[IDX_S];
    if (critical_state_evaluated(rec, cs, {{IDX_S, sigma}, {IDX_H, epsilon}})) return;
    // Newton's steps on h and s in sub-region 1 or 2 first; then Newton's
    // steps along the isentrope (below); then the search along it as the (p,s)
    // solves give it; then piece by piece between its crossings of the lines
    // where sub-regions meet; then, where an isobar has two states of the
    // entropy (the overlap beside such a line), along the other side's states.
    double beta = 0.0;
    double beyond_350 = 0.0; // ln beta where the steps in sub-region 1 met 350 C
    Landing landed{false, 0.0, 0.0}; // where the steps in sub-region 2 met sub-region 3 or 4
    // Wet steam: Newton's steps along the saturation line, with the phases
    // in sub-regions 1 and 2, and where those steps find the state hotter,
    // with the phases in sub-regions 4 and 3 above 350 C; the state counting
    // clear of the lines where two states share (h, s). Tried first where the
    // start in sub-region 1 or 2 lies on the wet side of the line.
    // The pressure of the wet state that the steps along the line settled on
    // below 350 C, if they did, also where the state does not count: the
    // steps along the isentrope start from it.
    double wet_line_u = 0.0;
    auto wet_by_newton = [&] {
        WetState wet{};
        LineEnd end{};
        const bool on_line = wet_state_on_line(epsilon, sigma, theta_350 - wet_350_margin, &wet, &end);
        if (on_line) wet_line_u = std::log(wet.beta);
        if (!on_line) {
            // Beyond either phase at the range's end, the dryness of sigma runs
            // further out as the temperature rises (see wet_state_above_350).
            if (!end.hotter || !(end.dryness >= 0.0 && end.dryness <= 1.0)) return false;
            // Hotter than the range below 350 C: the wet state above it, from
            // where the line's slope there points.
            if (!wet_state_above_350(epsilon, sigma, end.theta - end.residual / end.slope, &wet)) return false;
            wet.dryness = lever_dryness(wet.theta, IDX_S, sigma);
        }
        if (!(wet.dryness >= wet_line_margin && wet.dryness <= 1.0 - wet_line_margin)) return false;
        const h2ostruct given = *rec;
        const computestruct given_flags = *cs;
        evaluate_wet(rec, cs, wet.theta, wet.dryness);
        if (rec->prop[IDX_CONV] == 0.0 && isentrope_state_has_values(rec, epsilon, sigma)) return true;
        *rec = given;
        *cs = given_flags;
        return false;
    };
    const GibbsStart start = gibbs_start(epsilon, sigma);
    const bool wet_first = start_looks_wet(start);
    if (wet_first && wet_by_newton()) return;
    {
        double theta = 0.0;
        if (state_by_newton(epsilon, sigma, start, &beta, &theta, &beyond_350, &landed)) {
            // Steam below the critical pressure is evaluated as the isobar's
            // search leaves it, as the dry side of the saturation line.
            const bool dry = start.subregion == 2 && beta < 1.0 && at_or_above(beta, beta_k_fresh(theta_min));
            evaluate_at(rec, cs, beta, theta, dry ? 1.0 : 0.0);
            return;
        }
    }
    if (!wet_first && wet_by_newton()) return;
    // Near the critical point, Newton's steps on h and s in sub-regions 3 and
    // 4: first from where the steps in sub-region 2 settled in sub-region 3 or
    // 4, if they did; then from the state of the isentrope at the pressure
    // where the steps along it start (where the steps in sub-region 1 met
    // 350 C, else the critical pressure), or where that isobar has no state
    // of the entropy (its jump at the critical temperature), from the state on
    // a supercritical isobar. An entropy near the critical one takes the
    // supercritical isobar at once: on the critical isobar its state lies in
    // that jump or at the critical point itself, where the steps find no way.
    {
        constexpr double supercritical_seed = 1.25;         // of the critical pressure
        constexpr double critical_entropy_reach = 2e-2;     // of the critical entropy
        auto from_seed = [&](double chi, double theta) {
            HelmholtzRoot root{};
            return newton_in_helmholtz_subregion(epsilon, sigma, chi, theta, &root) &&
                   helmholtz_root_evaluated(rec, cs, root, epsilon, sigma);
        };
        if (landed.found && landed.theta > theta_350 && from_seed(landed.chi, landed.theta)) return;
        const bool beside_critical_point =
            beyond_350 == 0.0 && std::fabs(sigma / critical_entropy - 1.0) < critical_entropy_reach;
        IsentropeState seed{};
        if (!beside_critical_point)
            seed = isentrope_state(beyond_350 != 0.0 ? std::exp(beyond_350) : 1.0, sigma, false);
        if (!seed.found) seed = isentrope_state(supercritical_seed, sigma, false);
        if (seed.found && !strictly_wet(seed.dryness) && seed.theta > theta_350 && from_seed(seed.chi, seed.theta))
            return;
    }
    // Then Newton's steps along the isentrope from the pressure of steam as an
    // ideal gas, or where that has no temperature (the enthalpy of water),
    // from the critical pressure: but first from where the steps in
    // sub-region 1 met 350 C, if they did; and where the steps fail, from the
    // pressure of the wet state the steps along the line settled on (one whose
    // dryness lay too near either phase to count there). Where two states share
    // (h, s), the one found may depend on the start, so a state found from
    // those starts counts only clear of the lines where that happens.
    const double ideal_start = ideal_steam_start(epsilon, sigma).u;
    IsentropeState at{};
    bool by_newton = beyond_350 != 0.0 && newton_on_isentrope(epsilon, sigma, beyond_350, &beta, &at) &&
                     isentrope_state_clear(beta, at);
    if (!by_newton) by_newton = newton_on_isentrope(epsilon, sigma, ideal_start, &beta, &at);
    if (!by_newton)
        by_newton = wet_line_u != 0.0 && newton_on_isentrope(epsilon, sigma, wet_line_u, &beta, &at, true) &&
                    isentrope_state_clear(beta, at);
    bool alternate = false;
    if (!by_newton) beta = search_isentrope(epsilon, sigma, beta_min, beta_max, gap_steps_over, false);
    if (beta == 0.0) {
        Cut cuts[max_cuts];
        const int n = isentrope_cuts(sigma, 1, cuts);
        double ends[max_cuts + 2];
        for (int i = 0; i < n; ++i) ends[i + 1] = cuts[i].beta;
        for (int i = 2; i <= n; ++i) // a few values: insertion sort
            for (int j = i; j > 1 && ends[j - 1] > ends[j]; --j) std::swap(ends[j - 1], ends[j]);
        ends[0] = beta_min;
        ends[n + 1] = beta_max;
        for (const bool side : {false, true}) {
            for (int i = 0; i <= n && beta == 0.0; ++i)
                if (ends[i + 1] > ends[i])
                    beta = search_isentrope(epsilon, sigma, ends[i], ends[i + 1], gap_steps_over, side);
            if (beta != 0.0) {
                alternate = side;
                break;
            }
        }
        // Last, the ends of the isentrope's branches on the lines themselves.
        const int crossings = beta == 0.0 ? isentrope_cuts(sigma, pieces_of_a_line, cuts) : 0;
        for (int i = 0; i < crossings; ++i) {
            double beside_beta = 0.0, beside_theta = 0.0;
            if (!state_beside_line(cuts[i], epsilon, sigma, &beside_beta, &beside_theta)) continue;
            evaluate_at(rec, cs, beside_beta, beside_theta, 0.0);
            return;
        }
    }
    if (beta == 0.0 || !isentrope_state_evaluated(rec, cs, beta, epsilon, sigma, alternate, true))
        mark_not_converged(rec, cs);
}

// ---- wrappers: SI in, SI out ------------------------------------------------------------

void ifc_pt(h2ostruct* rec, computestruct* cs)
{
    // ifc_pt_r reads p, T and X and writes every value it marks, R and C.
    run_solver(rec, cs, ifc_pt_r, {IDX_P, inv_p_c}, {IDX_T, inv_T_c}, WorkingRecord::for_writing_worker);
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
    const bool valid = region_is_valid(ifc_region);
    cs->computed[IDX_P] = valid ? 1 : 0;
}

void ifc_xp(h2ostruct* rec, computestruct* cs)
{
    const double given_p = rec->prop[IDX_P];
    run_solver(rec, cs, ifc_xp_r, {IDX_P, inv_p_c}, {IDX_X, 1.0});
    const bool valid = region_is_valid(ifc_region);
    rec->prop[IDX_P] = given_p; // the given pressure is returned as it was passed
    cs->computed[IDX_T] = valid ? 1 : 0;
}

} // extern "C"
