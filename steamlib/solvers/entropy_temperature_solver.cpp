// The worker of (s,T): the search of the pressure on an isotherm for the
// given entropy, with Newton's steps on the volume in sub-region 3 or 4.
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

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

// Sub-region 3 at the 2/3 boundary may have a volume a little above that of
// steam there: the Newton steps' range of volumes reaches that far beyond it.
constexpr double boundary_volume_margin = 1.01;

} // namespace

extern "C" {

double f_ifc_st_r(const brentstruct* rec) { return value_at(rec->x, rec->par[0], rec->par[1], IDX_S); }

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

} // extern "C"
