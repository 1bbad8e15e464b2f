// The worker of (h,s): Newton's steps on h and s in the sub-region the
// entropy points to, the wet states, Newton's steps near the critical point,
// then the steps and the search along the isentrope.
#include <cmath>
#include <utility>

#include "solvers/solvers.h"

using namespace ifc67;

namespace ifc67 {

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

} // namespace ifc67

namespace {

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

} // namespace

extern "C" {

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

} // extern "C"
