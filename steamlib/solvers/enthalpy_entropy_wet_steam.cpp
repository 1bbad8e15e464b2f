// The wet states of given (h, s): Newton's steps along the saturation line,
// with the saturated phases in sub-regions 1 and 2 below 350 C, and in
// sub-regions 4 and 3 above it.
#include <cmath>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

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

// The wet states above 350 C are sought this far below the critical
// temperature.
constexpr double wet_critical_margin = reduce_T(647.3) - reduce_T(646.8); // 0.5 K

} // namespace

namespace ifc67 {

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

} // namespace ifc67
