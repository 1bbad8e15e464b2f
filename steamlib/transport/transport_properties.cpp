// Transport and electrical properties of water and steam: surface tension,
// capillary (Laplace) coefficient, static dielectric constant, ion product,
// dynamic viscosity and thermal conductivity. Every function takes the IFC-67
// reduced temperature theta = T / 647.3 K and, where the property depends on
// the density, the reduced density rhor = 1 / chi (chi = v / 0.00317 m^3/kg);
// every result is in SI units. No range is checked except where the published
// correlation ends at the critical point (surface tension, Laplace coefficient).
#include <array>
#include <cmath>

#include "transport/transport.h"

// IAPS 1985 formulation for the viscosity of water substance: the
// coefficients H0..H3 of the dilute-gas term.
extern "C" const double vh[4] = {1.0, 0.978197, 0.579829, -0.202354};

// IAPS 1985 viscosity, residual term H_ij: row i belongs to (1/T - 1)^i,
// column j to (rho - 1)^j, in reduced variables; unlisted entries are zero.
extern "C" const double vhh[6][7] = {
    {0.5132047, 0.2151778, -0.2818107, 0.1778064, -0.0417661, 0.0, 0.0},
    {0.3205656, 0.7317883, -1.070786, 0.460504, 0.0, -0.01578386, 0.0},
    {0.0, 1.241044, -1.263184, 0.2340379, 0.0, 0.0, 0.0},
    {0.0, 1.476783, 0.0, -0.4924179, 0.1600435, 0.0, -0.003629481},
    {-0.7782567, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.1885447, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};

// IAPS 1985 formulation for the thermal conductivity of water substance,
// equation for industrial use: the coefficients a0..a3 of the dilute-gas term.
extern "C" const double la[4] = {0.0102811, 0.0299621, 0.0156146, -0.00422464};

namespace {

// ---- Surface tension (IAPS 1976) and Laplace coefficient -------------------

constexpr double tension_critical_T = 647.15; // K, critical temperature of the release
constexpr double tension_B = 0.2358;          // N/m
constexpr double tension_mu = 1.256;
constexpr double tension_b = -0.625;

// The program's own correlation of the capillary constant sqrt(sigma / (g (rho' - rho''))).
constexpr double laplace_scale = 1.66e-05;    // m^2
constexpr double laplace_exponent = 0.91;
constexpr double laplace_b = -0.4083;

// ---- Static dielectric constant (Uematsu and Franck, 1980) -----------------

// A1..A10 in this order.
constexpr std::array<double, 10> uematsu_franck_A = {
    7.62571, 244.003, -140.569, 27.7841, -96.2805,
    41.7909, -10.2099, -45.2059, 84.6395, -35.8644,
};

// Both electrolyte correlations are written in T* = T / 298.15 K and
// rho* = rho / 1000 kg/m^3 (g/cm^3).
constexpr double electrolyte_T_ref = 298.15;   // K
constexpr double electrolyte_rho_ref = 1000.0; // kg/m^3

// ---- Ion product (Marshall and Franck, 1981) -------------------------------

// log10 Kw = A + B/T + C/T^2 + D/T^3 + (E + F/T + G/T^2) log10 rho, with the
// coefficients divided by the matching powers of 298.15 K for use with T*.
constexpr std::array<double, 4> marshall_franck_ABCD = {-4.098, -10.884, 2.5156, -1.5032};
constexpr std::array<double, 3> marshall_franck_EFG = {13.957, -4.2338, 9.6341};

// ---- Viscosity (IAPS 1985) -------------------------------------------------

constexpr double viscosity_T_ref = 647.27;    // K
constexpr double viscosity_rho_ref = 317.763; // kg/m^3
constexpr double viscosity_mu_ref = 55.071e-6; // Pa s
// Reduced values this close to 1 are moved to the edge of the window.
constexpr double viscosity_window_low = 0.999995;
constexpr double viscosity_window_high = 1.000005;

// ---- Thermal conductivity (IAPS 1985, equation for industrial use) ---------

// Its reference temperature is the IFC-67 one, 647.3 K, so its reduced
// temperature is theta itself.
constexpr double conduct_rho_ref = 317.7; // kg/m^3

// Density term: b0 + b1 rho + b2 exp(B1 (rho + B2)^2).
constexpr std::array<double, 3> conduct_b = {-0.397070, 0.400302, 1.060000};
constexpr double conduct_B1 = -0.171587;
constexpr double conduct_B2 = 2.392190;

// Critical-region term: d1..d4 and C1..C6.
constexpr std::array<double, 4> conduct_d = {0.0701309, 0.0118520, 0.00169937, -1.0200};
constexpr std::array<double, 6> conduct_C = {0.642857, -4.11717, -6.17937,
                                             0.00308976, 0.0822994, 10.0932};
constexpr double conduct_density_exponent = 1.8;    // rho^1.8 in the first term
constexpr double conduct_density_exponent_2 = 2.8;  // rho^2.8 inside its exponential
constexpr double conduct_delta_exponent = 0.6;      // dT^0.6 in Q and S
constexpr double conduct_temperature_power = 10.0;  // T^10 in the first term
constexpr double conduct_temperature_exponent = 1.5; // T^1.5 in the last term
constexpr double conduct_density_power = 5.0;       // rho^5 in the last term

// ---- Shared conversions ----------------------------------------------------

double kelvin(double theta) { return ifc67::T_c * theta; }
double density(double rhor) { return rhor / ifc67::v_c; }

// A temperature converted from another unit system may miss a limit of the
// correlation by a few units in the last place; it counts as the limit.
bool on_surface_tension_range(double T)
{
    return ifc67::at_or_above(T, ifc67::T_triple) && ifc67::at_or_below(T, tension_critical_T);
}

// Distance to the release's critical point, never negative (a temperature
// accepted as the critical one itself gives zero, not a negative root).
double tau_of(double T)
{
    const double tau = (tension_critical_T - T) / tension_critical_T;
    return tau > 0.0 ? tau : 0.0;
}


double keep_off_viscosity_critical(double x)
{
    if (x > viscosity_window_low && x <= 1.0) return viscosity_window_low;
    if (x > 1.0 && x < viscosity_window_high) return viscosity_window_high;
    return x;
}

double viscosity_of(double rhor, double theta)
{
    const double t = keep_off_viscosity_critical(kelvin(theta) / viscosity_T_ref);
    const double r = keep_off_viscosity_critical(density(rhor) / viscosity_rho_ref);
    const double x = 1.0 / t - 1.0;
    const double y = r - 1.0;
    double sum = 0.0;
    double x_power = 1.0;
    for (const auto& row : vhh) {
        double y_power = 1.0;
        for (double h : row) {
            sum += h * x_power * y_power;
            y_power *= y;
        }
        x_power *= x;
    }
    return viscosity_mu_ref * viscosity0_t(t) * std::exp(r * sum);
}

double conductivity_of(double rhor, double theta)
{
    const double t = theta;
    const double r = density(rhor) / conduct_rho_ref;
    return conduct0_t(t) + conduct1_r(r) + conduct2_rt(r, t);
}

} // namespace

extern "C" {

double tension_theta(double theta)
{
    const double T = kelvin(theta);
    if (!on_surface_tension_range(T)) return 0.0;
    const double tau = tau_of(T);
    return tension_B * std::pow(tau, tension_mu) * (1.0 + tension_b * tau);
}

double laplace_theta(double theta)
{
    const double T = kelvin(theta);
    if (!on_surface_tension_range(T)) return 0.0;
    const double tau = tau_of(T);
    return std::sqrt(laplace_scale * std::pow(tau, laplace_exponent) * (1.0 + laplace_b * tau));
}

double dielec_rhortheta(double rhor, double theta)
{
    const double t = kelvin(theta) / electrolyte_T_ref;
    const double r = density(rhor) / electrolyte_rho_ref;
    const auto& A = uematsu_franck_A;
    const double c1 = A[0] / t;
    const double c2 = A[1] / t + A[2] + A[3] * t;
    const double c3 = A[4] / t + A[5] * t + A[6] * t * t;
    const double c4 = A[7] / (t * t) + A[8] / t + A[9];
    return 1.0 + r * (c1 + r * (c2 + r * (c3 + r * c4)));
}

double dielec_chitheta(double chi, double theta) { return dielec_rhortheta(1.0 / chi, theta); }

double ion_rhortheta(double rhor, double theta)
{
    const double t = kelvin(theta) / electrolyte_T_ref;
    const double r = density(rhor) / electrolyte_rho_ref;
    const auto& P = marshall_franck_ABCD;
    const auto& Q = marshall_franck_EFG;
    const double density_factor = Q[0] + Q[1] / t + Q[2] / (t * t);
    const double temperature_part = P[0] + P[1] / t + P[2] / (t * t) + P[3] / (t * t * t);
    const double log10_kw = std::log10(r) * density_factor + temperature_part;
    return -log10_kw;
}

double ion_chitheta(double chi, double theta) { return ion_rhortheta(1.0 / chi, theta); }

double viscosity0_t(double t)
{
    double sum = 0.0;
    double inverse_power = 1.0;
    for (double h : vh) {
        sum += h * inverse_power;
        inverse_power /= t;
    }
    return std::sqrt(t) / sum;
}

double viscosity_rhortheta(double rhor, double theta)
{
    return ifc67::context().viscosity.at(rhor, theta, [&] { return viscosity_of(rhor, theta); });
}

double viscosity_chitheta(double chi, double theta)
{
    return viscosity_rhortheta(1.0 / chi, theta);
}

double conduct0_t(double t)
{
    double sum = 0.0;
    double power = 1.0;
    for (double a : la) {
        sum += a * power;
        power *= t;
    }
    return std::sqrt(t) * sum;
}

double conduct1_r(double r)
{
    const double shifted = r + conduct_B2;
    return conduct_b[0] + conduct_b[1] * r + conduct_b[2] * std::exp(conduct_B1 * shifted * shifted);
}

double conduct2_rt(double r, double t)
{
    const auto& d = conduct_d;
    const auto& C = conduct_C;
    // C4 keeps the distance from the critical temperature positive at t = 1;
    // C6 = C4^-0.4 joins the two branches of S there.
    const double dt = std::fabs(t - 1.0) + C[3];
    const double dt_root = std::pow(dt, conduct_delta_exponent);
    const double Q = 2.0 + C[4] / dt_root;
    const double S = t >= 1.0 ? 1.0 / dt : C[5] / dt_root;

    const double background = (d[0] / std::pow(t, conduct_temperature_power) + d[1]) *
                              std::pow(r, conduct_density_exponent) *
                              std::exp(C[0] * (1.0 - std::pow(r, conduct_density_exponent_2)));
    const double enhancement =
        d[2] * S * std::pow(r, Q) * std::exp((Q / (1.0 + Q)) * (1.0 - std::pow(r, 1.0 + Q)));
    // C3 / r^5 goes to minus infinity with the density, and the term with it to zero.
    const double dilute_correction =
        r > 0.0 ? d[3] * std::exp(C[1] * std::pow(t, conduct_temperature_exponent) +
                                  C[2] / std::pow(r, conduct_density_power))
                : 0.0;
    return background + enhancement + dilute_correction;
}

double conduct_rhortheta(double rhor, double theta)
{
    return ifc67::context().conductivity.at(rhor, theta, [&] { return conductivity_of(rhor, theta); });
}

double conduct_chitheta(double chi, double theta) { return conduct_rhortheta(1.0 / chi, theta); }

} // extern "C"
