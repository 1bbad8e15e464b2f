// The workers of (p,h), (p,v), (p,rho) and (p,s): the search of the
// temperature on an isobar, with Newton's steps in sub-regions 1 and 2 and in
// the band of sub-regions 3 and 4.
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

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

// p and h, s or v of a state of sub-region 3 or 4 at (chi, theta), with their
// partial derivatives, from the Helmholtz function: beta = -psi_chi,
// s = -psi_theta, h = psi - chi psi_chi - theta psi_theta.
struct HelmholtzState {
    double beta, beta_chi, beta_theta, z, z_chi, z_theta;
};

// h, s or v at (chi, theta) from the Helmholtz function's first derivatives.
double value_from(short z, double chi, double theta, const HelmholtzDerivatives& f)
{
    if (z == IDX_S) return -f.psi_theta;
    if (z == IDX_H) return f.psi - chi * f.psi_chi - theta * f.psi_theta;
    return chi;
}

HelmholtzState helmholtz_state(short region, short z, double chi, double theta)
{
    const HelmholtzDerivatives f = helmholtz_derivatives(region, chi, theta, z == IDX_H, true);
    HelmholtzState st{-f.psi_chi, -f.psi_chichi, -f.psi_chitheta, value_from(z, chi, theta, f), 1.0, 0.0};
    if (z == IDX_S) {
        st.z_chi = -f.psi_chitheta;
        st.z_theta = -f.psi_thetatheta;
    } else if (z == IDX_H) {
        st.z_chi = -chi * f.psi_chichi - theta * f.psi_chitheta;
        st.z_theta = -chi * f.psi_chitheta - theta * f.psi_thetatheta;
    }
    return st;
}

// h, s or v of a state of sub-region 3 or 4 at (chi, theta), as helmholtz_state
// has it, from the first derivatives alone.
double helmholtz_value(short region, short z, double chi, double theta)
{
    if (z == IDX_V) return chi;
    return value_from(z, chi, theta, helmholtz_derivatives(region, chi, theta, z == IDX_H, false));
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

bool liquid_or_line(short region) { return region != 2 && region != 3; }
bool vapour_or_line(short region) { return region != 1 && region != 4; }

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

} // namespace

namespace ifc67 {

void solve_on_isobar(h2ostruct* rec, computestruct* cs, const IsobarTarget& t, bool alternate,
                     double start_hint)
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
        // The upper end first: its state is of the temperature whose
        // sub-region 2 value was evaluated last, whose powers are at hand.
        const BandEnd hi = band_end(n.hi, n.hi_gibbs);
        const BandEnd lo = band_end(n.lo, n.lo_gibbs);
        if (!newton_in_helmholtz_band(t.z, beta, z, n.x1, n.x2, lo, hi, &root)) return false;
        const short region = reg_pt_r(beta, root.theta);
        if (region != 3 && region != 4) return false;
        // The steps' volume solves the pressure of the root's own sub-region
        // at its temperature: the evaluation need not search it again where
        // the search would find the same volume to its resolution.
        const double volume_root =
            t.steps_volume && region == root.region && std::fabs(root.beta_chi) >= steep_isotherm ? root.chi : 0.0;
        const double tolerance =
            newton_tolerance(root.slope, 4.0 * brent_resolution(root.theta), z, accuracy_of(t.z));
        // A value the caller did not ask for is checked at the state the
        // evaluation takes, from the Helmholtz function itself, instead of
        // through the evaluation's derivatives (they agree to rounding); the
        // check through the evaluation decides where this one fails.
        if (volume_root > 0.0 && !cs->compute[t.z] &&
            std::fabs(helmholtz_value(region, t.z, root.chi, root.theta) - z) <= tolerance)
            return evaluated_with_values(rec, cs, beta, root.theta, dryness, {}, volume_root);
        return evaluated_with_value(rec, cs, beta, root.theta, dryness, t.z, z, tolerance, volume_root);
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
        const double z_350 = t.subregion1(beta, theta_350);
        const double z_boundary = t.subregion2(beta, theta_boundary);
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

} // namespace ifc67

namespace {

double isobar_residual(const brentstruct* rec, short z) { return value_at(rec->par[0], rec->x, rec->par[1], z); }

const IsobarTarget enthalpy_target{IDX_H, epsilon_1, epsilon_2, true, true, true, true};
const IsobarTarget volume_target{IDX_V, chi_1, chi_2, false, false, true, true}; // v falls with T below 4 C
const IsobarTarget entropy_target{IDX_S, sigma_1, sigma_2, true, true, true, true};

} // namespace

extern "C" {

double f_ifc_ph_r(const brentstruct* rec) { return isobar_residual(rec, IDX_H); }
double f_ifc_pv_r(const brentstruct* rec) { return isobar_residual(rec, IDX_V); }
double f_ifc_ps_r(const brentstruct* rec) { return isobar_residual(rec, IDX_S); }

void ifc_ph_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, enthalpy_target); }
void ifc_pv_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, volume_target); }
void ifc_ps_r(h2ostruct* rec, computestruct* cs) { solve_on_isobar(rec, cs, entropy_target); }

} // extern "C"
