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
// fit of tau in sqrt(-x), within 5e-10 over the whole line, so that one step
// settles; each step evaluates P and P' from one square root.
bool temperature_of_pressure(double p, double& T)
{
    // tau = sum m_k t^k on each of 16 equal pieces of sqrt(-x) from 0 (at T_c)
    // to its value at 273.16 K, t running from -1 to 1 across the piece.
    constexpr double seed_top = 3.239333803377336; // sqrt(-x) at 273.16 K
    constexpr int seed_pieces = 16;
    static constexpr std::array<std::array<double, 6>, seed_pieces> seed = {{
        {{0.0013134568353951393, 0.0026347100884539956, 0.001327378561156598, 4.414942066206154e-06, -1.7501584235991153e-06, -3.984452950326873e-08}},
        {{0.011898451225659435, 0.00793808584092613, 0.0013088058677083994, -1.1056221699708046e-05, -2.073738666538165e-06, -1.638234583863374e-08}},
        {{0.03288787629844672, 0.012973604758107082, 0.0011922941707843443, -2.76285976289709e-05, -1.95435823005841e-06, 4.3514789316557096e-08}},
        {{0.06335357280469225, 0.017352914503353894, 0.00098410305464324, -4.081681793639191e-05, -1.2509112280967242e-06, 9.131778127119407e-08}},
        {{0.10165225752908066, 0.020767028581629154, 0.0007167742992833283, -4.6994005620447735e-05, -2.8953115688483696e-07, 9.35356593150835e-08}},
        {{0.14567573894469787, 0.023068129976143093, 0.0004349370077986217, -4.587594249523206e-05, 5.128655421739294e-07, 6.42841379547092e-08}},
        {{0.1931948754643892, 0.02427848815266598, 0.00017653585242195818, -3.962952053672805e-05, 9.854649833096723e-07, 3.103492138326749e-08}},
        {{0.24215761423172003, 0.024542737694337395, -3.559598927377729e-05, -3.0850435070076256e-05, 1.1609067923864989e-06, 5.486754222831874e-09}},
        {{0.29087257854563586, 0.024067487034336737, -0.00019273795183341152, -2.1583266567637e-05, 1.1233145494376133e-06, -1.1712488644336215e-08}},
        {{0.3380814878069057, 0.023072393284696777, -0.0002964204661743512, -1.3208206881495928e-05, 9.524237228573307e-07, -2.1236489449210724e-08}},
        {{0.3829494680270114, 0.0217569318903745, -0.0003545892460279907, -6.490742780356029e-06, 7.221378992618264e-07, -2.380231280439252e-08}},
        {{0.4250038450926185, 0.020281904009424652, -0.00037808523156702246, -1.6477224490056496e-06, 4.933031858698803e-07, -2.1367971039235553e-08}},
        {{0.46404935535768005, 0.018763921318303796, -0.00037776547137250083, 1.499767283322319e-06, 3.0270068539250186e-07, -1.6577030384780677e-08}},
        {{0.500082466063347, 0.017279281906890386, -0.00036273866152725266, 3.3224798700470387e-06, 1.6253956237121687e-07, -1.15434987043917e-08}},
        {{0.5332189031850847, 0.015872532067978597, -0.0003397478965366306, 4.216740561777572e-06, 6.894884502429789e-08, -7.363232083787955e-09}},
        {{0.5636395899373167, 0.014565801736869563, -0.00031332296308336457, 4.515316712506904e-06, 1.1440780180573103e-08, -4.3278025267846424e-09}},
    }};
    // After a step below this, the error in tau is far below one unit in the
    // last place of T: Newton's error falls with the square of the step.
    constexpr double settled_step = 1e-9;
    constexpr int step_limit = 8;
    constexpr double tau_top = 1.0 - H2O_SAT_T_MIN / T_c;

    const double x = std::log(p * inv_p_c);
    const double u = std::sqrt(-x) * (seed_pieces / seed_top);
    const int piece = std::min(static_cast<int>(u), seed_pieces - 1);
    const double t = 2.0 * (u - piece) - 1.0;
    const std::array<double, 6>& m = seed[static_cast<std::size_t>(piece)];
    const double y = m[0] + t * (m[1] + t * (m[2] + t * (m[3] + t * (m[4] + t * m[5]))));
    double tau = std::clamp(y, 0.0, tau_top);

    for (int k = 0; k < step_limit; ++k) {
        const double r = root<2>(tau);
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
