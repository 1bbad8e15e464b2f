// The states along an isentrope for (h, s): the (p,s) state of an isobar,
// the enthalpy continued across the gaps where an isobar has no state of the
// entropy, the search and Newton's steps on the pressure, the isentrope's
// crossings of the lines where sub-regions meet, and the test of a state
// found against the given (h, s).
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

const IsobarTarget isentrope_target{IDX_S, sigma_1, sigma_2, true, false, false, false};

} // namespace

namespace ifc67 {

IsentropeState isentrope_state(double beta, double sigma, bool alternate, double start_hint)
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

} // namespace ifc67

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

// The temperature beside theta on the isobar beta at which the entropy of
// the state of dryness x in the given region is nearest to sigma, to a unit in
// the last place of the temperature: the sign change of the residual within
// a few search resolutions of theta (the entropy rises with the temperature),
// bisected, and the closer of the two neighbours. The search stays in the
// region and on theta's side of the critical temperature, where the isobar's
// entropy steps; theta itself where no sign change lies within reach.
constexpr double entropy_reach = 16.0; // search resolutions

double temperature_of_entropy_at_resolution(double beta, double theta, double x, double sigma, short region)
{
    auto entropy = [&](double t) {
        if (reg_pt_r(beta, t) != region || (t < 1.0) != (theta < 1.0)) return std::nan("");
        return value_at(beta, t, x, IDX_S);
    };
    double near_end = theta, s_near = entropy(theta), far_end = theta, s_far = s_near;
    if (!std::isfinite(s_near)) return theta;
    const double toward = s_near > sigma ? -1.0 : 1.0;
    const double reach = entropy_reach * brent_resolution(theta);
    for (double d = brent_resolution(theta); far_end == theta && d <= reach; d *= 2.0) {
        const double w = theta + toward * d, s_w = entropy(w);
        if (!std::isfinite(s_w)) return theta;
        ((s_w - sigma) * (s_near - sigma) <= 0.0 ? far_end : near_end) = w;
        (far_end == w ? s_far : s_near) = s_w;
    }
    if (far_end == theta) return theta;
    for (;;) {
        const double mid = 0.5 * (near_end + far_end);
        if (mid == near_end || mid == far_end) break;
        const double s_mid = entropy(mid);
        if (!std::isfinite(s_mid)) return theta;
        const bool near_side = (s_mid - sigma) * (s_near - sigma) > 0.0;
        (near_side ? near_end : far_end) = mid;
        (near_side ? s_near : s_far) = s_mid;
    }
    return std::fabs(s_near - sigma) <= std::fabs(s_far - sigma) ? near_end : far_end;
}

} // namespace

namespace ifc67 {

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

bool newton_on_isentrope(double epsilon, double sigma, double start_u, double* root, IsentropeState* state,
                         bool within_noise)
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

bool isentrope_state_has_values(const h2ostruct* rec, double epsilon, double sigma, double* entropy_off)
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
    if (entropy_off != nullptr) *entropy_off = s_off;
    if (!(s_off <= value_tolerance(slope, dt, sigma, energy_accuracy))) return false;
    const double dp = 8.0 * brent_resolution(std::log(beta)) + (beta_edge ? limit_tolerance : 0.0);
    return std::fabs(h - epsilon) <= value_tolerance(chi * beta, dp, epsilon, energy_accuracy) + theta * s_off;
}

bool isentrope_state_evaluated(h2ostruct* rec, computestruct* cs, double beta, double epsilon, double sigma,
                               bool alternate, bool keep_failed_solve)
{
    const h2ostruct given = *rec;
    const computestruct given_flags = *cs;
    rec->prop[IDX_P] = beta;
    rec->prop[IDX_S] = sigma;
    rec->prop[IDX_CONV] = 0.0;
    solve_on_isobar(rec, cs, isentrope_target, alternate);
    short region = ifc_region; // of the state, not of the check's trials
    const bool solved = rec->prop[IDX_CONV] == 0.0;
    if (!solved && keep_failed_solve) return true;
    double s_off = 0.0;
    bool has_values = solved && isentrope_state_has_values(rec, epsilon, sigma, &s_off);
    // The (p,s) solve leaves the temperature within its search's resolution,
    // some thousand units in its last place; beside the critical point, where
    // the entropy grows steeply along the isobar, that share of the entropy is
    // more than its rounding, and the enthalpy takes it over (dh = T ds). The
    // state at the temperature that has the entropy to a unit in its last place
    // is then the answer, when it has the given values and, evaluated in full,
    // the closer entropy (its volume may come from another search).
    if (solved && !strictly_wet(rec->prop[IDX_X]) &&
        !(s_off <= value_tolerance(0.0, 0.0, sigma, energy_accuracy))) {
        const double theta = rec->prop[IDX_T];
        const double closer = temperature_of_entropy_at_resolution(beta, theta, rec->prop[IDX_X], sigma, region);
        if (closer != theta) {
            h2ostruct at = *rec;
            computestruct at_flags = *cs;
            evaluate_at(&at, &at_flags, beta, closer, at.prop[IDX_X]);
            const short at_region = ifc_region;
            double at_s_off = 0.0;
            if (at.prop[IDX_CONV] == 0.0 && isentrope_state_has_values(&at, epsilon, sigma, &at_s_off) &&
                at_s_off < s_off) {
                *rec = at;
                *cs = at_flags;
                region = at_region;
                has_values = true;
            }
        }
    }
    ifc_region = region;
    if (!has_values) {
        *rec = given;
        *cs = given_flags;
    }
    return has_values;
}

} // namespace ifc67
