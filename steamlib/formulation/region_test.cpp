// Region determination: assigns a state given by pressure and temperature to a
// sub-region of IFC-67, to the wet-steam line, or rejects it as outside the
// domain (0.01 C to 800 C, 1e-9 p_c to 1000 bar).

#include "formulation/formulation.h"

using namespace ifc67;

namespace {

enum : short {
    REGION_OUTSIDE = -1,
    REGION_WATER = 1,
    REGION_STEAM = 2,
    REGION_NEAR_CRITICAL = 3,
    REGION_COMPRESSED_NEAR_CRITICAL = 4,
    REGION_WET_HIGH = 5,
    REGION_WET_LOW = 6
};

// The saturation pressure at theta, evaluated afresh and without leaving a
// trace in the computed-value store: the region test may run while the store
// serves the values of another state (the reuse mode of the single-value
// functions), and must neither read a stale slot nor overwrite a valid one.
// Bounds of the line tell the side of most states without the function; the
// slot is left alike either way.
double saturation_pressure(double theta, bool needed)
{
    const double beta_sat = needed ? beta_k_fresh(theta) : 0.0;
    // A slot without a value holds 0.0.
    if (!h2o_canon_store.filled[SLOT_BETA_K]) h2o_canon_store.value[SLOT_BETA_K] = 0.0;
    return beta_sat;
}

// The domain tests are written as "not inside" so that a NaN is rejected.
bool pressure_inside(double beta) { return at_or_above(beta, beta_min) && at_or_below(beta, beta_max); }

} // namespace

extern "C" {

short reg_pt_r(double beta, double theta)
{
    // A limit typed in another unit system may miss its reduced value by a few
    // units in the last place: the domain limits and the band boundaries at
    // 350 C and 590 C accept such a value as the limit itself.
    const bool lower_band = at_or_below(theta, theta_350);
    // The saturation pressure at theta, evaluated once when first needed, and
    // only where bounds of the line do not already tell the side of beta.
    const int side = side_of_k_line(beta, theta);
    bool have_sat = false;
    double sat = 0.0;
    auto saturation = [&] {
        if (!have_sat) {
            sat = saturation_pressure(theta, side == 0);
            have_sat = true;
        }
        return sat;
    };
    auto on_line = [&] { return beta == saturation() && side == 0; };
    auto below_line = [&] {
        const double line = saturation();
        return side == 0 ? beta < line : side < 0;
    };

    if (at_or_above(theta, theta_min) && theta <= 1.0) {
        if (theta == 1.0 && beta == 1.0) return REGION_NEAR_CRITICAL;
        if (on_line()) return lower_band ? REGION_WET_LOW : REGION_WET_HIGH;
    }
    if (!at_or_above(theta, theta_min)) return REGION_OUTSIDE;

    if (lower_band) {
        if (!at_or_above(beta, beta_min)) return REGION_OUTSIDE;
        if (below_line()) return REGION_STEAM;
        if (!at_or_below(beta, beta_max)) return REGION_OUTSIDE;
        return REGION_WATER;
    }
    if (theta < 1.0) {
        if (!at_or_above(beta, beta_min)) return REGION_OUTSIDE;
        if (beta <= beta_l(theta)) return REGION_STEAM;
        if (below_line()) return REGION_NEAR_CRITICAL;
        if (!at_or_below(beta, beta_max)) return REGION_OUTSIDE;
        return REGION_COMPRESSED_NEAR_CRITICAL;
    }
    if (!at_or_above(theta, theta_590)) {
        if (!at_or_above(beta, beta_min)) return REGION_OUTSIDE;
        if (beta <= beta_l(theta)) return REGION_STEAM;
        if (!at_or_below(beta, beta_max)) return REGION_OUTSIDE;
        return REGION_NEAR_CRITICAL;
    }
    if (!at_or_below(theta, theta_800)) return REGION_OUTSIDE;
    if (!pressure_inside(beta)) return REGION_OUTSIDE;
    return REGION_STEAM;
}

short reg_pt(double p, double T) { return reg_pt_r(p * inv_p_c, T * inv_T_c); }

} // extern "C"
