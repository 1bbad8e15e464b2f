// The saturation line of the IAPS 1986 release: vapour pressure, saturated
// liquid and vapour densities and the auxiliary quantities alpha and phi as
// functions of temperature, and from them h, s and u of both phases through
// the Clausius-Clapeyron relation. Everything here is in SI, with the
// release's own critical constants, not the IFC-67 reference values.
#include <algorithm>
#include <cmath>

#include "saturation/saturation.h"

namespace iaps86 {

namespace {

// Critical constants of the release.
constexpr double T_c = 647.14;     // K
constexpr double p_c = 22064000.0; // Pa
constexpr double rho_c = 322.0;    // kg/m^3
constexpr double alpha_0 = 1000.0; // J/kg, unit of alpha
constexpr double phi_0 = 1.54526068547764; // J/(kg K), unit of phi (alpha_0 / T_c)

// Vapour-pressure equation, ln(p/p_c) = (T_c/T) P(tau),
// P = a1 tau + a2 tau^1.5 + a3 tau^3 + a4 tau^3.5 + a5 tau^4 + a6 tau^7.5.
constexpr Series<2, 6> P_terms = {{{
    {-7.85823, 2}, {1.83991, 3}, {-11.7811, 6}, {22.6705, 7}, {-15.9393, 8}, {1.77516, 15},
}}};

// Saturated-liquid density, rho'/rho_c = 1 + sum b_i tau^(n_i/3).
constexpr Series<3, 6> rhow_terms = {{{
    {1.99206, 1}, {1.10123, 2}, {-0.512506, 5}, {-1.75263, 16}, {-45.4485, 43}, {-675615.0, 110},
}}};

// Saturated-vapour density, ln(rho''/rho_c) = sum c_i tau^(n_i/6).
constexpr Series<6, 6> rhos_terms = {{{
    {-2.02957, 2}, {-2.68781, 4}, {-5.38107, 8}, {-17.3151, 18}, {-44.6384, 37}, {-64.3486, 71},
}}};

// Auxiliary equation alpha/alpha_0 = d_alpha + d1 theta^-19 + d2 theta
// + d3 theta^4.5 + d4 theta^5 + d5 theta^54.5.
constexpr double d_alpha = -1135.481615639;
constexpr Series<2, 5> alpha_terms = {{{
    {-5.71756e-8, -38}, {2689.81, 2}, {129.889, 9}, {-137.181, 10}, {0.968874, 109},
}}};

// phi/phi_0 = d_phi + the term-by-term integral of d(alpha/alpha_0)/theta:
// d2 ln theta for the linear term, d_i e_i/(e_i - 1) theta^(e_i - 1) for the others.
constexpr double d_phi = 2318.9142;
constexpr std::size_t linear_alpha_term = 1;

constexpr Series<2, 4> phi_power_terms()
{
    Series<2, 4> s{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < alpha_terms.terms.size(); ++i) {
        if (i == linear_alpha_term) continue;
        const Term& t = alpha_terms.terms[i];
        s.terms[k++] = {t.c * t.n / (t.n - 2), t.n - 2};
    }
    return s;
}

constexpr Series<2, 6> dP_terms = derivative(P_terms);
constexpr Series<2, 5> d2P_terms = nonzero_terms<5>(derivative(dP_terms));
constexpr Series<3, 6> drhow_terms = derivative(rhow_terms);
constexpr Series<6, 6> drhos_terms = derivative(rhos_terms);
constexpr Series<2, 4> phi_terms = phi_power_terms();

static_assert(alpha_terms.terms[linear_alpha_term].n == 2, "the linear term integrates to ln");

double tau_of(double T) { return 1.0 - T / T_c; }
double theta_of(double T) { return T / T_c; }

double alpha_of_theta(double theta) { return d_alpha + evaluate<alpha_terms>(theta); }
double phi_of_theta(double theta)
{
    return d_phi + alpha_terms.terms[linear_alpha_term].c * std::log(theta) +
           evaluate<phi_terms>(theta);
}

} // namespace

Line::Line(double T) : T_(T), tau_(tau_of(T)) {}

double Line::root_tau()
{
    return once(root_tau_, [this] { return root<2>(tau_); });
}
double Line::reduced_pressure()
{
    return once(reduced_, [this] { return sum_at_root<P_terms>(root_tau()); });
}
double Line::pressure()
{
    return once(pressure_, [this] { return p_c * std::exp(reduced_pressure() * T_c / T_); });
}
// d ln p/dT = -P'(tau)/T - P(tau) T_c/T^2, since d tau/dT = -1/T_c.
double Line::slope()
{
    return once(slope_, [this] {
        const double dP = sum_at_root<dP_terms>(root_tau());
        return (-dP / T_ - reduced_pressure() * T_c / (T_ * T_)) * pressure();
    });
}
double Line::liquid_density()
{
    return once(liquid_, [this] { return rho_c * (1.0 + evaluate<rhow_terms>(tau_)); });
}
double Line::vapour_density()
{
    return once(vapour_, [this] { return rho_c * std::exp(evaluate<rhos_terms>(tau_)); });
}
double Line::alpha()
{
    return once(alpha_, [this] { return alpha_0 * alpha_of_theta(theta_of(T_)); });
}
double Line::phi()
{
    return once(phi_, [this] { return phi_0 * phi_of_theta(theta_of(T_)); });
}

} // namespace iaps86

using iaps86::Line;

extern "C" {

double psat_tau(double tau) { return iaps86::evaluate<iaps86::P_terms>(tau); }

double rhosatw_tau(double tau) { return 1.0 + iaps86::evaluate<iaps86::rhow_terms>(tau); }

double rhosats_tau(double tau) { return iaps86::evaluate<iaps86::rhos_terms>(tau); }

double alphasat_theta(double theta) { return iaps86::alpha_of_theta(theta); }

double phisat_theta(double theta) { return iaps86::phi_of_theta(theta); }

double dpdtausat_tau(double tau) { return iaps86::evaluate<iaps86::dP_terms>(tau); }

double d2pdtausat_tau(double tau) { return iaps86::evaluate<iaps86::d2P_terms>(tau); }

double drhodtausatw_tau(double tau) { return iaps86::evaluate<iaps86::drhow_terms>(tau); }

double drhodtausats_tau(double tau) { return iaps86::evaluate<iaps86::drhos_terms>(tau); }

double psat_t(double T) { return Line(T).pressure(); }

double rhosatw_t(double T) { return Line(T).liquid_density(); }

double rhosats_t(double T) { return Line(T).vapour_density(); }

double vsatw_t(double T) { return Line(T).liquid_volume(); }

double vsats_t(double T) { return Line(T).vapour_volume(); }

double alphasat_t(double T) { return Line(T).alpha(); }

double phisat_t(double T) { return Line(T).phi(); }

double dpdtsat_t(double T) { return Line(T).slope(); }

double hsatw_t(double T) { return Line(T).liquid_enthalpy(); }

double hsats_t(double T) { return Line(T).vapour_enthalpy(); }

double ssatw_t(double T) { return Line(T).liquid_entropy(); }

double ssats_t(double T) { return Line(T).vapour_entropy(); }

double usatw_t(double T) { return Line(T).liquid_energy(); }

double usats_t(double T) { return Line(T).vapour_energy(); }

double hvapsat_t(double T) { return Line(T).evaporation_enthalpy(); }

double svapsat_t(double T) { return Line(T).evaporation_entropy(); }

} // extern "C"
