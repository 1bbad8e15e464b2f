// The worker of (v,T) and (rho,T): the search of the pressure on an isotherm
// for the given volume, or the pressure of sub-region 3 or 4 from it.
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

// The pressures a direct state may take: those of its own sub-region, above
// low (or from it, with from_low) and up to high.
struct PressureRange {
    double low, high;
    bool from_low;
    bool holds(double beta) const { return (from_low ? beta >= low : beta > low) && beta <= high; }
};

// How many units in its last place the pressure of sub-regions 3 and 4,
// evaluated directly from the volume, may lie from that of the volume search
// whose root the volume is: the sum of the series scatters by about as many.
constexpr int pressure_rounding_units = 32;

// A state found without a search (the pressure of sub-region 3 or 4 from the
// volume): it counts only if its volume is the given one, to the resolution of
// the volume search behind it. On the flat critical isotherm that search
// strays with the rounding of the pressure, by more than that resolution, so
// the state whose volume is the given one may have a pressure some units in
// the last place beside the one taken from the volume: those are tried,
// nearest first, inside the sub-region's pressures.
template <class Slope>
void evaluate_direct(h2ostruct* rec, computestruct* cs, double beta, double theta, double dryness, double chi,
                     const PressureRange& range, Slope&& pressure_slope)
{
    const double tolerance = value_tolerance(1.0, 4.0 * brent_resolution(chi), chi, volume_accuracy);
    if (evaluated_with_value(rec, cs, beta, theta, dryness, IDX_V, chi, tolerance)) return;
    const signed char region = ifc_region; // a refusal names the region of the pressure from the volume
    const double rounding = pressure_rounding_units * num_mach_eps * std::fabs(beta);
    if (std::fabs(pressure_slope()) * tolerance < rounding) {
        double above = beta, below = beta;
        for (int k = 0; k < pressure_rounding_units; ++k) {
            above = std::nextafter(above, 2.0 * above);
            below = std::nextafter(below, 0.0);
            for (double trial : {above, below})
                if (range.holds(trial) && evaluated_with_value(rec, cs, trial, theta, dryness, IDX_V, chi, tolerance))
                    return;
        }
        ifc_region = region;
    }
    mark_not_converged(rec, cs);
}

// A pressure of sub-region 3 from its volume, kept above the 2/3 boundary
// beta_boundary: a volume just inside sub-region 3 may give a pressure an ulp
// on the boundary, which reg_pt_r assigns to sub-region 2.
double inside_subregion_3(double beta, double beta_boundary)
{
    return beta > beta_boundary ? beta : std::nextafter(beta_boundary, 2.0 * beta_boundary);
}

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
                const double theta_h = helmholtz_theta(theta);
                const double beta = beta_4(chi, theta_h);
                evaluate_direct(rec, cs, beta > beta_sat ? beta : beta_sat, theta, dryness, chi,
                                {beta_sat, beta_max, true}, [&] { return -d2helm_dchi2_4(chi, theta_h); });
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
            const double theta_h = helmholtz_theta(theta);
            const double beta = inside_subregion_3(beta_3(chi, theta_h), beta_boundary);
            evaluate_direct(rec, cs, beta < beta_sat ? beta : beta_sat, theta, dryness, chi,
                            {beta_boundary, beta_sat, false}, [&] { return -d2helm_dchi2_3(chi, theta_h); });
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
                            dryness, chi, {beta_boundary, beta_max, false},
                            [&] { return -d2helm_dchi2_3(chi, theta); });
        return;
    }
    if (theta > theta_590 && at_or_below(theta, theta_800)) {
        search(beta_min, beta_max);
        return;
    }
    mark_outside(rec, cs);
}

} // extern "C"
