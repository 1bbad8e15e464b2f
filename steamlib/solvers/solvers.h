// Internal header of the solver layer: the state solvers, the evaluation of a
// property by index at a solved state (derivatives and transport properties
// included) and the saturation calculations; the search that every state
// solver runs for its searched variable; and the parts the state solvers'
// files share.
#ifndef VAPLOX_SOLVERS_H
#define VAPLOX_SOLVERS_H

#include "derivatives/derivatives.h"
#include "saturation/saturation.h"
#include "transport/transport.h"

#include <cmath>
#include <initializer_list>
#include <utility>

// The search that every state solver runs for its searched variable, and the
// test that decides whether a root it found is a state with the given value.
//
// A root counts only when the value there is the target to within what the
// root finder's resolution allows at the local slope. Where the value jumps
// (a mismatch between sub-regions, a trial landing on the other phase) the
// search may stop on the jump: that stop has no state with the given value,
// and the search goes on beside it; if it finds none, the answer is "no
// solution". A target that lies beyond an end of the bracket by no more than
// the domain test's tolerance has its root at that end.
namespace ifc67 {

// How precisely a computed value is known: a relative rounding and an absolute
// floor. The reduced enthalpy and entropy vanish at the triple point and have a
// floor; they are sums of terms that cancel (near 350 C the temperature
// polynomial of sub-region 1 has terms some 1e4 times the entropy), so that
// at temperatures a few units in the last place apart they scatter by up to
// about 3e-12 of their value, and a given value converted from another unit
// system meets the state's own value only to that. The volume never comes
// near zero, but that of sub-region 2 beside the 2/3 boundary at high
// pressure, a sum of large terms that cancel, is only good to about 1e-11.
struct Accuracy {
    double rounding, floor;
};
inline constexpr Accuracy energy_accuracy{3e-12, 1e-11};
inline constexpr Accuracy volume_accuracy{2e-11, 0.0};

// The noise of a value evaluated directly: a few units in the last place.
inline double direct_noise(double target) { return 4.0 * num_mach_eps * std::fabs(target); }

// Relative step of the secant that estimates the slope beside a root.
inline constexpr double slope_step = 1e-7;

// How far the value at a root may lie from the target when the root is known
// to within dx and the value changes by slope per unit of the variable.
inline double value_tolerance(double slope, double dx, double target, Accuracy accuracy)
{
    return std::fabs(slope) * dx + accuracy.rounding * std::fabs(target) + accuracy.floor;
}

// The same for a root found by Newton's steps, whose slope is the analytic
// one: its share is capped at the value's rounding. Beside the critical point
// that slope grows without bound while no state nearby has a closer value;
// a root that misses by more is left to the bracketing search.
inline double newton_tolerance(double slope, double dx, double target, Accuracy accuracy)
{
    const double rounding = value_tolerance(0.0, 0.0, target, accuracy);
    return std::fmin(std::fabs(slope) * dx, rounding) + rounding;
}

// An estimate of the temperature of sub-region 1 or 2 (subregion) on the isobar
// beta at which h or s (z, its index) has the value target: where Newton's
// steps for that state start. NaN where no estimate is fitted.
double isobar_seed(short subregion, short z, double beta, double target);

enum class Scale { linear, logarithmic };

// How often a search that stopped on a jump goes on in the two parts beside it.
inline constexpr int jump_splits = 3;

// A value bends sharply beside a root when its slope over fine_slope_units
// units in the last place of the variable exceeds bend_factor times the
// secant's.
inline constexpr double fine_slope_units = 16.0;
inline constexpr double bend_factor = 4.0;

// The volume of a given density. A density that is not a finite number stays
// one, so that it is refused as such rather than solved as v = 0.
inline double volume_of_density(double rho) { return std::isfinite(rho) ? 1.0 / rho : rho; }

// Searches x between x1 and x2 for value(x) = target (accuracy: how precisely
// the value is known; noise: the difference from the target below which a
// trial is a root); value returns NaN for a
// trial without a state. A logarithmic search runs in ln x (pressures over
// many decades are then found to a relative resolution), and returns the ends
// as given. True with *root set when the root is a state with the target value.
// A search that stops on a jump goes on in the parts on either side of it,
// since a state with the target value may lie in either.
// With Refine::never the root is not sought at the variable's own resolution
// beside a sharp bend (searches whose values are themselves solved states,
// whose jumps are found otherwise).
enum class Refine { beside_bends, never };

template <class Value>
bool search_state(Value&& value, double target, Accuracy accuracy, double noise, double x1, double x2,
                  Scale scale, double* root, Refine refine = Refine::beside_bends)
{
    const bool log_scale = scale == Scale::logarithmic;
    const double u1 = log_scale ? std::log(x1) : x1;
    const double u2 = log_scale ? std::log(x2) : x2;
    auto x_of = [&](double u) { return u == u1 ? x1 : u == u2 ? x2 : log_scale ? std::exp(u) : u; };

    // The last evaluations are kept: the search and the final test revisit them.
    struct Kept {
        double u, z;
    } kept[4];
    int kept_count = 0, kept_next = 0;
    bool undefined = false;
    auto z_at = [&](double u) {
        for (int i = 0; i < kept_count; ++i)
            if (kept[i].u == u) return kept[i].z;
        double z = value(x_of(u));
        if (!std::isfinite(z)) undefined = true;
        // A trial whose value is the target to within its noise is a root.
        if (std::fabs(target - z) <= noise) z = target;
        kept[kept_next] = {u, z};
        kept_next = (kept_next + 1) % 4;
        if (kept_count < 4) ++kept_count;
        return z;
    };

    // Whether the value bends sharply beside u, where the secant's slope is
    // slope: its slope over a few units in the last place of the variable, on
    // the side away from the root, exceeds the secant's many times (near the
    // critical point the value grows like a fractional power of the distance).
    auto bends_beside = [&](double u, double z, bool toward_hi, double slope, double lo, double hi) {
        const double fine = fine_slope_units * num_mach_eps * (log_scale ? 1.0 : std::fabs(u));
        const double w = toward_hi ? u - fine : u + fine;
        if (!(w >= lo && w <= hi)) return false;
        const double fine_slope = std::fabs(z_at(w) - z) / fine;
        return fine_slope > bend_factor * slope;
    };
    // The root beside u (toward hi or lo, within [lo, hi]), with the value z
    // there, at the resolution of the variable itself: the sign change is
    // narrowed to two neighbouring values of the variable, and the one closer
    // to the target is the root when the step between the two is no jump, that
    // is, no larger than a few such steps of the value just outside the pair
    // (the critical point, a state apart from its neighbours, is such a jump).
    auto root_at_unit_resolution = [&](double u, double z, bool toward_hi, double lo, double hi, double* found) {
        const double unit = num_mach_eps * (log_scale ? 1.0 : std::fabs(u));
        const double toward = toward_hi ? 1.0 : -1.0;
        // A converged search left the root within twice its resolution of u:
        // that far first, then further by doubling.
        double near_end = u, far_end = u;
        for (double d = 2.0 * brent_resolution(u); far_end == u; d *= 2.0) {
            const double w = std::fmin(std::fmax(u + toward * d, lo), hi);
            ((target - z_at(w)) * (target - z) <= 0.0 ? far_end : near_end) = w;
            if (undefined || w == lo || w == hi) break;
        }
        if (undefined || far_end == u) return false;
        double z_near = z_at(near_end), z_far = z_at(far_end);
        while (std::fabs(far_end - near_end) > unit) {
            const double mid = 0.5 * (near_end + far_end);
            if (mid == near_end || mid == far_end) break;
            const double zm = z_at(mid);
            const bool near_side = (target - zm) * (target - z_near) > 0.0;
            (near_side ? near_end : far_end) = mid;
            (near_side ? z_near : z_far) = zm;
        }
        const double step = std::fmax(std::fabs(far_end - near_end), unit);
        const double outside = fine_slope_units * step;
        const double w_lo = std::fmin(near_end, far_end), w_hi = std::fmax(near_end, far_end);
        const double z_w_lo = w_lo == near_end ? z_near : z_far, z_w_hi = w_lo == near_end ? z_far : z_near;
        double slope_outside = HUGE_VAL;
        if (w_lo - outside >= lo) slope_outside = std::fabs(z_w_lo - z_at(w_lo - outside)) / outside;
        if (w_hi + outside <= hi)
            slope_outside = std::fmin(slope_outside, std::fabs(z_at(w_hi + outside) - z_w_hi) / outside);
        if (undefined || slope_outside == HUGE_VAL ||
            !(std::fabs(z_w_hi - z_w_lo) <= value_tolerance(slope_outside, 4.0 * step, target, accuracy)))
            return false;
        *found = std::fabs(target - z_near) <= std::fabs(target - z_far) ? near_end : far_end;
        return true;
    };

    // One bracket [a, b] in the search variable, with the values at its ends.
    auto search_bracket = [&](auto&& self, double a, double za, double b, double zb, int splits) -> bool {
        const double lo = a < b ? a : b, hi = a < b ? b : a;
        const double z_lo = a < b ? za : zb;
        // |dz/du| beside u from a secant on the side away from the root
        // (toward_lo), so that a jump beside the root does not pass for a
        // slope; on the other side where that one is outside the bracket or has
        // no state, else over the bracket.
        auto slope_beside = [&](double u, double z, bool toward_lo) {
            const double step = slope_step * (std::fabs(u) + 1.0);
            for (const double w : {toward_lo ? u - step : u + step, toward_lo ? u + step : u - step}) {
                if (w < lo || w > hi) continue;
                const double zw = value(x_of(w));
                if (std::isfinite(zw)) return std::fabs(zw - z) / std::fabs(w - u);
            }
            return std::fabs(zb - za) / (hi - lo > 0.0 ? hi - lo : 1.0);
        };

        if ((target - za) * (target - zb) > 0.0) {
            // Unbracketed: the target may still lie within the domain
            // tolerance beyond an end, whose state is then the answer.
            for (const double u : {a, b}) {
                const double z = u == a ? za : zb;
                const double window =
                    limit_tolerance * (log_scale ? 1.0 : std::fabs(u)) + 2.0 * brent_resolution(u);
                const double slope = slope_beside(u, z, u != lo);
                if (!undefined && std::fabs(target - z) <= value_tolerance(slope, window, target, accuracy)) {
                    *root = x_of(u);
                    return true;
                }
            }
            return false;
        }

        brentstruct rec{};
        rec.target = target;
        rec.x1 = a;
        rec.x2 = b;
        const double u = brent_search([&](const brentstruct* r) { return z_at(r->x); }, &rec);
        if (undefined) return false;
        double refined = 0.0;
        if (rec.error != 0) {
            // The ends bracket the target, so the search ran out of steps: a
            // flat stretch beside a sharp bend or a jump stalls it (between
            // 374.149982 C and the critical temperature sub-region 4 takes one
            // temperature for all). Its last estimate, the one nearest the
            // target, is a root with the target value itself, to the value's
            // rounding (a secant across the stretch's end is no slope of the
            // stretch); else the root beside it at the variable's resolution.
            const double z = z_at(u);
            if (undefined) return false;
            if (std::fabs(target - z) <= value_tolerance(0.0, 0.0, target, accuracy)) {
                *root = x_of(u);
                return true;
            }
            if (refine == Refine::never ||
                !root_at_unit_resolution(u, z, (target - z) * (target - z_lo) > 0.0, lo, hi, &refined))
                return false;
            *root = x_of(refined);
            return true;
        }
        const double z = z_at(u);
        // The root lies on the side of u where the residual changes sign.
        const bool root_toward_hi = (target - z) * (target - z_lo) > 0.0;
        const double slope = slope_beside(u, z, root_toward_hi);
        if (undefined) return false;
        if (std::fabs(target - z) <= value_tolerance(slope, 4.0 * brent_resolution(u), target, accuracy)) {
            *root = x_of(u);
            return true;
        }
        // Where the value bends sharply beside the root, the secant misjudges
        // the slope at the root many times over: the root is then sought at
        // the resolution of the variable itself.
        // (Once: the parts beside a jump are searched for roots of their own.)
        if (refine == Refine::beside_bends && splits == jump_splits && bends_beside(u, z, root_toward_hi, slope, lo, hi) &&
            root_at_unit_resolution(u, z, root_toward_hi, lo, hi, &refined)) {
            *root = x_of(refined);
            return true;
        }
        if (undefined) return false;
        // Stopped on a jump: the jump lies within the final bracket beside u.
        if (splits == 0) return false;
        const double gap = 4.0 * brent_resolution(u);
        const double below = u - gap, above = u + gap;
        if (below > lo && self(self, lo, z_lo, below, z_at(below), splits - 1)) return true;
        return above < hi && self(self, above, z_at(above), hi, a < b ? zb : za, splits - 1) && !undefined;
    };

    const double z1 = z_at(u1), z2 = z_at(u2);
    if (undefined) return false;
    return search_bracket(search_bracket, u1, z1, u2, z2, jump_splits);
}

// ---- the state solvers' shared parts ------------------------------------------
// What the workers of the two-value pairs share: the evaluation of trial
// states and of the state a search found, Newton's brackets, the critical
// state, the temperature search on an isobar and, for (h, s), the states
// along an isentrope and the wet states of given (h, s).

enum : short { IDX_P = H2O_P, IDX_T = H2O_T, IDX_H = H2O_H, IDX_V = H2O_V, IDX_RHO = H2O_RHO,
               IDX_S = H2O_S, IDX_X = H2O_X, IDX_CPU = H2O_CPU, IDX_REG = H2O_REG,
               IDX_CONV = H2O_CONV };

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

// Input outside the domain: no state, region -1.
void mark_outside(h2ostruct* rec, computestruct* cs);

// A search that did not converge: no state, but the region of the last trial
// is reported, so that callers tell a failed search from an input outside the
// domain (whose region is -1).
void mark_not_converged(h2ostruct* rec, computestruct* cs);

// A given value that is not a finite number (NaN from a failed calculation of
// the caller, or an infinity) has no state: it is refused as outside the domain.
bool refused_given(h2ostruct* rec, computestruct* cs, short first, short second);

inline bool in_saturation_temperatures(double theta) { return at_or_above(theta, theta_min) && theta < 1.0; }

// Sub-regions 3 and 4 evaluate a temperature just below the critical one
// (374.149982 to 374.15 C) at the lower edge of that band; a pressure computed
// from the volume there must use the same temperature, or the volume of the
// state it names is not the given one.
inline double helmholtz_theta(double theta)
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

inline SaturatedValue saturated_value(double theta, double dryness, short z)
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

inline LeverRule lever_rule(double theta, short z, double target)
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

inline double lever_dryness(double theta, short z, double target) { return lever_rule(theta, z, target).dryness; }

inline bool strictly_wet(double x) { return x > 0.0 && x < 1.0; }

void evaluate_wet(h2ostruct* rec, computestruct* cs, double theta, double x);

// The state at the record's pressure and temperature; volume_root > 0 is the
// volume of a state of sub-region 3 or 4 found by Newton's steps, and
// volume_by_steps asks for such steps (see volume_3_or_4).
void evaluate_state(h2ostruct* rec, computestruct* cs, double volume_root);

// What ifc_pt_r and the conversion of its working record to SI leave in an SI
// record whose p and T are given, for a request without marks left from an
// earlier call and without the computing time: each value is put into the
// record in SI as it is made.
void evaluate_state_in_si(h2ostruct* rec, computestruct* cs);

// The state of a reduced record as ifc_pt_r evaluates it, with its volume asked
// for in sub-regions 3 and 4 and its dryness on the line, which its region test
// tells: what a saved (p,T) state is kept by.
void evaluate_state_to_save(h2ostruct* rec, computestruct* cs);

// The state (beta, theta) in full; volume_root > 0 is its volume in sub-region
// 3 or 4 as Newton's steps found it there, which the evaluation takes instead
// of searching it again.
void evaluate_at(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness,
                 double volume_root = 0.0);

// z at a trial state given by pressure and temperature. A root search calls
// this for every trial, so the scratch record is prepared only as far as the
// evaluation reads it: the request flags (z alone), the state and the entry
// of z, which stays NaN when no state is found. The evaluation writes the
// done flags without reading them.
double value_at(double beta, double theta, double dryness, short z);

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

inline constexpr HelmholtzFunctions helmholtz_3{helm_3,         dhelm_dchi_3,       dhelm_dtheta_3,
                                                d2helm_dchi2_3, d2helm_dchitheta_3, d2helm_dtheta2_3};
inline constexpr HelmholtzFunctions helmholtz_4{helm_4,         dhelm_dchi_4,       dhelm_dtheta_4,
                                                d2helm_dchi2_4, d2helm_dchitheta_4, d2helm_dtheta2_4};

inline const HelmholtzFunctions& helmholtz_functions(short region) { return region == 3 ? helmholtz_3 : helmholtz_4; }

// Newton's steps in sub-regions 3 and 4 converge quadratically: a full step
// this small (relative) leaves an error of the order of its square, far below
// the resolution, so the iterate it gives is the root without another
// evaluation.
inline constexpr double settling_step = 1e-10;

// A full step that follows another full step with the square law of Newton's
// convergence leaves an error of about step^3 / previous^2; once that lies
// below what the resolution allows, the iterate it gives is the root. Steps
// above asymptotic_step are not yet taken to follow that law.
inline constexpr double asymptotic_step = 1e-6;
inline constexpr double settled_error = 1e-15;

inline bool converging_past(double step, double previous)
{
    return previous > 0.0 && step <= asymptotic_step &&
           step * step * step <= settled_error * previous * previous;
}

enum class Searched { temperature, pressure };

// How precisely the value of z (h, s or v) is known.
inline Accuracy accuracy_of(short z) { return z == IDX_V ? volume_accuracy : energy_accuracy; }

// Steps 4 and 5 of every search: finds the searched variable between x1 and x2
// at which z reaches the target (pressures on a logarithmic scale), then
// evaluates that state in full. False, with nothing evaluated, when the
// search finds no state whose z is the target.
bool found_by_search(h2ostruct* rec, computestruct* cs, short z, double target, double x1, double x2,
                     double fixed, double dryness, Searched searched);

void search_and_evaluate(h2ostruct* rec, computestruct* cs, short z, double target, double x1,
                         double x2, double fixed, double dryness, Searched searched);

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
                           std::initializer_list<ValueCheck> checks, double volume_root = 0.0);

bool evaluated_with_value(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness, short z,
                          double target, double tolerance, double volume_root = 0.0);

// Evaluates the critical state into rec when each given value (z, target) is
// the critical state's own; false, with rec untouched, when one is not.
bool critical_state_evaluated(h2ostruct* rec, computestruct* cs, std::initializer_list<std::pair<short, double>> given);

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

inline bool steam_region(short region) { return region == 2; }
inline bool near_critical_region(short region) { return region == 3; }
// The band above 350 C begins beyond the tolerance of the region test.
inline bool above_350_region(short region) { return region != 1; }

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
inline constexpr double line_margin = 1e-9;

inline bool clear_of(double z, double end_value) { return std::fabs(z - end_value) > line_margin * std::fabs(z); }

// The temperature search of a (p,z) worker. Where z lies in the overlap of two
// sub-regions that do not meet exactly (at 350 C, on the 2/3 boundary), two
// states have it; the search takes the side that the value of z on the line
// points to (the other side only if that one has no state), or with alternate
// set, first the other side. A start_hint inside a bracket is where Newton's
// steps start there (the state found does not depend on it, only their number).
void solve_on_isobar(h2ostruct* rec, computestruct* cs, const IsobarTarget& t, bool alternate = false,
                     double start_hint = 0.0);

// ---- (h, s): the states along an isentrope and the wet states -----------------

// A state of the isobar beta with the entropy sigma (isentrope_state), with
// the enthalpy there carried over to sigma.
struct IsentropeState {
    bool found;
    double epsilon, chi, theta, dryness;
};

// The state of the isobar beta with the entropy sigma, if there is one. The
// state found has the entropy to within the resolution of its own search; the
// rest is carried over by dh = T ds at fixed pressure, so that a search on the
// pressure does not meet that resolution as noise.
IsentropeState isentrope_state(double beta, double sigma, bool alternate, double start_hint = 0.0);

// How often a root that has no state (inside a gap) is stepped over.
inline constexpr int gap_steps_over = 2;

// The pressure search of (h, s) between lo and hi. Inside a gap the enthalpy
// is a continuation, whose root is no state: the search then goes on from the
// nearest states on either side of the gap.
double search_isentrope(double epsilon, double sigma, double lo, double hi, int steps_over, bool alternate);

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
                         bool within_noise = false);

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
inline constexpr int max_cuts = 24;
// The pieces of a line in which its crossings are looked for as line states.
inline constexpr int pieces_of_a_line = 16;

struct Cut {
    double beta, theta;
    double (*temperature)(double); // of the line's side at a pressure
};

int isentrope_cuts(double sigma, int pieces, Cut* cuts);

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
bool state_beside_line(const Cut& cut, double epsilon, double sigma, double* beta_found, double* theta_found);

// Rough models of water and steam from the triple point, where IFC-67 sets the
// liquid's energy and entropy to zero. They only place the first of Newton's
// steps for given (h, s): their few digits change how many steps are taken,
// not the state found.
// Water as an incompressible liquid of constant heat capacity.
inline constexpr double rough_liquid_c = 4186.0;   // J/(kg K)
inline constexpr double rough_liquid_v = 1.0e-3;   // m3/kg
inline constexpr double rough_liquid_p = 611.2;    // Pa, at the triple point
// Steam as an ideal gas of constant heat capacity from saturated vapour.
inline constexpr double rough_steam_cp = 1900.0;   // J/(kg K), of steam at low pressure
inline constexpr double rough_vapour_p = 611.657;  // Pa, saturation pressure at the triple point
inline constexpr double rough_vapour_h = 2500.9e3; // J/kg, saturated vapour there
inline constexpr double rough_vapour_s = 9155.0;   // J/(kg K)

// h and s of a state of sub-region 1 or 2 with their partial derivatives, from
// the Gibbs function and its derivatives at (beta, theta): h = g - theta g_theta,
// s = -g_theta, so dh/dbeta = v - theta dv/dtheta, dh/dtheta = -theta g_theta_theta,
// ds/dbeta = -dv/dtheta, ds/dtheta = -g_theta_theta.
struct GibbsState {
    double epsilon, sigma, chi, epsilon_beta, epsilon_theta, sigma_beta, sigma_theta;
};

inline GibbsState gibbs_state(short subregion, double beta, double theta)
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

// A state of sub-region 3 or 4 at (chi, theta): its pressure, enthalpy and
// entropy with their partial derivatives, from the Helmholtz function
// (beta = -psi_chi, s = -psi_theta, h = psi + chi beta + theta s), evaluated
// at the temperature the sub-regions take (helmholtz_theta).
struct HelmholtzPhase {
    double beta, beta_chi, beta_theta, h, h_chi, h_theta, s, s_chi, s_theta;
};

HelmholtzPhase helmholtz_phase(short region, double chi, double theta);

// Wet states of given (h, s) count only this far below 350 C, clear of the
// line where their saturated phases change sub-regions.
inline constexpr double wet_350_margin = reduce_T(625.15) - theta_350; // 2 K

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

// Where the steps along the line found the state to lie hotter than their
// range: the residual, slope and dryness of sigma at its upper end.
struct LineEnd {
    bool hotter;
    double theta, residual, slope, dryness;
};

bool wet_state_on_line(double epsilon, double sigma, double theta_hi, WetState* wet, LineEnd* end);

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
bool wet_state_above_350(double epsilon, double sigma, double theta_start, WetState* wet);

// Whether the (p,s) state found last for (h, s) has the given values: the
// entropy to within the temperature search's resolution at the isobar's
// slope, taken as the smaller secant of the two sides (a jump beside the
// state is no slope; the pressure search's carry-over dh = T ds would hide a
// miss), the enthalpy to within the pressure search's resolution (dh = v dp)
// plus what the entropy's residual carries over. The entropy's residual goes
// to *entropy_off when asked for.
bool isentrope_state_has_values(const h2ostruct* rec, double epsilon, double sigma, double* entropy_off = nullptr);

// The state of the isobar beta with the entropy sigma, evaluated into rec as
// the (p,s) solve gives it, when it has the enthalpy epsilon and entropy
// sigma by the test above. A state without them leaves the record as it was
// given, and false is returned; so does a (p,s) solve without a state, unless
// keep_failed_solve, when the record is left as that solve marked it.
bool isentrope_state_evaluated(h2ostruct* rec, computestruct* cs, double beta, double epsilon, double sigma,
                               bool alternate, bool keep_failed_solve);

} // namespace ifc67

#endif
