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
constexpr double inv_p_c = 1.0 / p_c;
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

// The saturation temperature of the pressure p (Pa, on the line) by Newton's
// method on the vapour-pressure equation, written as P(tau) = x (1 - tau) with
// x = ln(p/p_c) so that a step needs no division but its own. The start is a
// fit of sqrt(tau) in sqrt(-x), its square within 1.3e-10 of tau over the whole
// line, so that one step settles; each step evaluates P and P' from the square
// root of tau, the first from the fitted one itself.
bool temperature_of_pressure(double p, double& T)
{
    // sqrt(tau) = sum m_k t^k on each of 16 equal pieces of sqrt(-x) from 0 (at T_c)
    // to its value at 273.16 K, t running from -1 to 1 across the piece.
    constexpr double seed_top = 3.239333803377336; // sqrt(-x) at 273.16 K
    constexpr int seed_pieces = 16;
    static constexpr std::array<std::array<double, 6>, seed_pieces> seed = {{
        {{0.036241645111782135, 0.03634920669713148, 8.434518987197588e-05, -2.3686471410179427e-05, -4.817575774627017e-07, -1.081906854520086e-08}},
        {{0.10908002181204657, 0.03638652444470268, -6.954462793850734e-05, -2.7479186771689137e-05, -3.812468625359485e-07, 3.288824263192244e-08}},
        {{0.18135014802782787, 0.03576949024639798, -0.00024030851618080288, -2.8775609052717996e-05, 1.0914348056398922e-07, 5.978925579069905e-08}},
        {{0.25170135623634265, 0.034471237571770126, -0.0004055632131522305, -2.5538752599680443e-05, 6.767639524746026e-07, 4.768905060876429e-08}},
        {{0.31882951169025686, 0.03256760719201778, -0.0005392766859806354, -1.8612122784526816e-05, 9.906142626367868e-07, 1.421431325737664e-08}},
        {{0.3816749126995275, 0.030219604719149053, -0.0006265650633627873, -1.0489153736464603e-05, 9.913225125951995e-07, -1.1430265362835634e-08}},
        {{0.4395393901724799, 0.027618102832925918, -0.0006668626129964943, -3.178961194624731e-06, 8.183692426631941e-07, -2.0968248308777893e-08}},
        {{0.49209512725921134, 0.024936985078224, -0.0006680111548823607, 2.5055722535603765e-06, 6.01778253544549e-07, -2.157410013719846e-08}},
        {{0.5393260410684437, 0.022312557893834135, -0.0006402331326967183, 6.477753250772331e-06, 3.9509722172587416e-07, -1.9566860218713626e-08}},
        {{0.5814477515860996, 0.019840469945739427, -0.0005934024948347006, 8.890384842417561e-06, 2.1382247848976917e-07, -1.6524638059174083e-08}},
        {{0.6188291105275593, 0.017579111516806335, -0.0005361856653314634, 9.987095267415897e-06, 6.793473143364534e-08, -1.253279550237895e-08}},
        {{0.6519231895672414, 0.015555439914179833, -0.0004755598566298192, 1.0083528816808915e-05, -3.558545527612294e-08, -8.195332285768796e-09}},
        {{0.6812116817532721, 0.013772460030027306, -0.00041649763094488693, 9.52138982168857e-06, -9.769778809520229e-08, -4.3736618869067506e-09}},
        {{0.7071650910927497, 0.012217289940231755, -0.0003620093690857537, 8.603384168823271e-06, -1.264946168365348e-07, -1.5710210192017798e-09}},
        {{0.7302183941686571, 0.01086834582308659, -0.00031351495346944384, 7.553572862315005e-06, -1.3265163810368107e-07, 1.7871959381066773e-10}},
        {{0.7507593422227398, 0.009700712943707307, -0.0002713431000468534, 6.513243182284968e-06, -1.2569448721427173e-07, 1.0994221788682663e-09}},
    }};
    // After a step below this, the error in tau is far below one unit in the
    // last place of T: Newton's error falls with the square of the step.
    constexpr double settled_step = 1e-9;
    constexpr int step_limit = 8;
    constexpr double tau_top = 1.0 - H2O_SAT_T_MIN / T_c;
    const double root_tau_top = std::sqrt(tau_top);

    const double x = std::log(p * inv_p_c);
    const double u = std::sqrt(-x) * (seed_pieces / seed_top);
    const int piece = std::min(static_cast<int>(u), seed_pieces - 1);
    const double t = 2.0 * (u - piece) - 1.0;
    const std::array<double, 6>& m = seed[static_cast<std::size_t>(piece)];
    const double y = m[0] + t * (m[1] + t * (m[2] + t * (m[3] + t * (m[4] + t * m[5]))));
    double r = std::clamp(y, 0.0, root_tau_top);
    double tau = r * r;

    for (int k = 0; k < step_limit; ++k) {
        if (k > 0) r = root<2>(tau);
        const double step = (sum_at_root<P_terms>(r) - x * (1.0 - tau)) / (sum_at_root<dP_terms>(r) + x);
        tau = std::clamp(tau - step, 0.0, tau_top);
        if (std::fabs(step) <= settled_step) {
            T = std::clamp(T_c * (1.0 - tau), H2O_SAT_T_MIN, H2O_SAT_T_MAX);
            return true;
        }
    }
    return false;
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
