// Internal header of the solver layer: the state solvers, the evaluation of a
// property by index at a solved state (derivatives and transport properties
// included) and the saturation calculations; and the search that every state
// solver runs for its searched variable.
#ifndef VAPLOX_SOLVERS_H
#define VAPLOX_SOLVERS_H

#include "derivatives/derivatives.h"
#include "saturation/saturation.h"
#include "transport/transport.h"

#include <cmath>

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

} // namespace ifc67

#endif
