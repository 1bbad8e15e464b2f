// The saturation line of the IAPS 1986 release: vapour pressure, saturated
// liquid and vapour densities and the auxiliary quantities alpha and phi as
// functions of temperature, and from them h, s and u of both phases through
// the Clausius-Clapeyron relation. Everything here is in SI, with the
// release's own critical constants, not the IFC-67 reference values.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "saturation/saturation.h"

namespace {

// Critical constants of the release.
constexpr double T_c = 647.14;     // K
constexpr double p_c = 22064000.0; // Pa
constexpr double rho_c = 322.0;    // kg/m^3
constexpr double alpha_0 = 1000.0; // J/kg, unit of alpha
constexpr double phi_0 = 1.54526068547764; // J/(kg K), unit of phi (alpha_0 / T_c)

constexpr std::size_t n_terms = 6;
using Series = std::array<double, n_terms>;

// IAPS 1986, vapour-pressure equation: ln(p/p_c) = (T_c/T) sum a_i tau^e_i.
constexpr Series a_psat = {-7.85823, 1.83991, -11.7811, 22.6705, -15.9393, 1.77516};
constexpr Series e_psat = {1.0, 1.5, 3.0, 3.5, 4.0, 7.5};

// IAPS 1986, saturated-liquid density: rho'/rho_c = 1 + sum b_i tau^e_i.
constexpr Series b_rhow = {1.99206, 1.10123, -0.512506, -1.75263, -45.4485, -675615.0};
constexpr Series e_rhow = {1.0 / 3.0, 2.0 / 3.0, 5.0 / 3.0, 16.0 / 3.0, 43.0 / 3.0, 110.0 / 3.0};

// IAPS 1986, saturated-vapour density: ln(rho''/rho_c) = sum c_i tau^e_i.
constexpr Series c_rhos = {-2.02957, -2.68781, -5.38107, -17.3151, -44.6384, -64.3486};
constexpr Series e_rhos = {2.0 / 6.0, 4.0 / 6.0, 8.0 / 6.0, 18.0 / 6.0, 37.0 / 6.0, 71.0 / 6.0};

// IAPS 1986, auxiliary equations: alpha/alpha_0 = d_alpha + sum d_i theta^e_i,
// phi/phi_0 = d_phi + the term-by-term integral of d(alpha/alpha_0)/theta.
constexpr std::size_t n_aux = 5;
using AuxSeries = std::array<double, n_aux>;
constexpr double d_alpha = -1135.481615639;
constexpr AuxSeries d_aux = {-5.71756e-8, 2689.81, 129.889, -137.181, 0.968874};
constexpr AuxSeries e_aux = {-19.0, 1.0, 4.5, 5.0, 54.5};
constexpr double d_phi = 2318.9142;
constexpr std::size_t linear_aux_term = 1; // integrates to a logarithm in phi

template <std::size_t N>
struct PowerSeries {
    std::array<double, N> coef;
    std::array<double, N> expo;
};

// Derivative of sum c_i x^e_i, term by term: coefficients c_i e_i, exponents e_i - 1.
template <std::size_t N>
constexpr PowerSeries<N> derivative(const std::array<double, N>& coef,
                                    const std::array<double, N>& expo)
{
    PowerSeries<N> d{};
    for (std::size_t i = 0; i < N; ++i) {
        d.coef[i] = coef[i] * expo[i];
        d.expo[i] = expo[i] - 1.0;
    }
    return d;
}

// The first term of P(tau) is linear, so P'' has only the other five.
constexpr PowerSeries<n_terms - 1> second_derivative_psat()
{
    static_assert(e_psat[0] == 1.0);
    PowerSeries<n_terms - 1> d{};
    for (std::size_t i = 1; i < n_terms; ++i) {
        d.coef[i - 1] = a_psat[i] * e_psat[i] * (e_psat[i] - 1.0);
        d.expo[i - 1] = e_psat[i] - 2.0;
    }
    return d;
}

// The non-logarithmic terms of phi: coefficients d_i e_i/(e_i - 1), exponents e_i - 1.
constexpr PowerSeries<n_aux - 1> phi_power_terms()
{
    static_assert(e_aux[linear_aux_term] == 1.0);
    PowerSeries<n_aux - 1> t{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < n_aux; ++i) {
        if (i == linear_aux_term) continue;
        t.coef[k] = e_aux[i] / (e_aux[i] - 1.0) * d_aux[i];
        t.expo[k] = e_aux[i] - 1.0;
        ++k;
    }
    return t;
}

constexpr PowerSeries<n_terms> dpsat_dtau = derivative(a_psat, e_psat);
constexpr PowerSeries<n_terms - 1> d2psat_dtau2 = second_derivative_psat();
constexpr PowerSeries<n_terms> drhow_dtau = derivative(b_rhow, e_rhow);
constexpr PowerSeries<n_terms> drhos_dtau = derivative(c_rhos, e_rhos);
constexpr PowerSeries<n_aux - 1> phi_terms = phi_power_terms();

// x^e by the library pow; the exponents 0 and 1 give exactly 1 and x, which pow
// returns for them as well, without the call.
inline double power(double x, double e)
{
    if (e == 0.0) return 1.0;
    if (e == 1.0) return x;
    return std::pow(x, e);
}

template <std::size_t N>
double sum_of_powers(const std::array<double, N>& coef, const std::array<double, N>& expo, double x)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < N; ++i) sum += coef[i] * power(x, expo[i]);
    return sum;
}

template <std::size_t N>
double sum_of_powers(const PowerSeries<N>& s, double x)
{
    return sum_of_powers(s.coef, s.expo, x);
}

double tau_of(double T) { return 1.0 - T / T_c; }
double theta_of(double T) { return T / T_c; }

double psat_of_tau(double tau) { return sum_of_powers(a_psat, e_psat, tau); }
double dpsat_of_tau(double tau) { return sum_of_powers(dpsat_dtau, tau); }
double rhow_of_tau(double tau) { return 1.0 + sum_of_powers(b_rhow, e_rhow, tau); }
double rhos_of_tau(double tau) { return sum_of_powers(c_rhos, e_rhos, tau); }
double alpha_of_theta(double theta) { return d_alpha + sum_of_powers(d_aux, e_aux, theta); }
double phi_of_theta(double theta)
{
    return d_phi + d_aux[linear_aux_term] * std::log(theta) + sum_of_powers(phi_terms, theta);
}

// The base quantities of the line at the temperature asked for last. All
// properties of one saturation state (and the trial temperatures of a search,
// which ask for several of them) share P(tau), P'(tau), the two densities, p,
// dp/dT, alpha and phi; each is evaluated once per temperature, when it is
// first needed, and the whole set is dropped when the temperature changes.
class LineState {
public:
    void move_to(double T)
    {
        // The bit patterns are compared, so that -0.0 and 0.0 are told apart.
        if (known_ != 0 && std::bit_cast<std::uint64_t>(T) == std::bit_cast<std::uint64_t>(T_))
            return;
        T_ = T;
        known_ = 0;
    }

    double pressure()
    {
        return get(PRESSURE, pressure_,
                   [this] { return p_c * std::exp(reduced_pressure() * T_c / T_); });
    }
    double liquid_density()
    {
        return get(LIQUID, liquid_, [this] { return rho_c * rhow_of_tau(tau_of(T_)); });
    }
    double vapour_density()
    {
        return get(VAPOUR, vapour_, [this] { return rho_c * std::exp(rhos_of_tau(tau_of(T_))); });
    }
    double alpha()
    {
        return get(ALPHA, alpha_, [this] { return alpha_0 * alpha_of_theta(theta_of(T_)); });
    }
    double phi()
    {
        return get(PHI, phi_, [this] { return phi_0 * phi_of_theta(theta_of(T_)); });
    }
    // d ln p/dT = -P'(tau)/T - P(tau) T_c/T^2, since d tau/dT = -1/T_c.
    double slope()
    {
        return get(SLOPE, slope_, [this] {
            return (-dpsat_of_tau(tau_of(T_)) / T_ - reduced_pressure() * T_c / (T_ * T_)) *
                   pressure();
        });
    }

private:
    enum Quantity : unsigned {
        REDUCED = 1, PRESSURE = 2, LIQUID = 4, VAPOUR = 8, ALPHA = 16, PHI = 32, SLOPE = 64
    };
    // A set bit marks a quantity that holds its value at T_.
    static constexpr unsigned valid_key = 128;

    template <class Compute>
    double get(Quantity q, double& slot, Compute&& compute)
    {
        if (!(known_ & q)) {
            slot = compute();
            known_ |= q | valid_key;
        }
        return slot;
    }

    double reduced_pressure()
    {
        return get(REDUCED, reduced_, [this] { return psat_of_tau(tau_of(T_)); });
    }

    double T_ = 0.0;
    unsigned known_ = 0;
    double reduced_ = 0.0, pressure_ = 0.0, liquid_ = 0.0, vapour_ = 0.0, alpha_ = 0.0, phi_ = 0.0,
           slope_ = 0.0;
};

LineState line_state;

LineState& line_at(double T)
{
    line_state.move_to(T);
    return line_state;
}

} // namespace

extern "C" {

double psat_tau(double tau) { return psat_of_tau(tau); }

double rhosatw_tau(double tau) { return rhow_of_tau(tau); }

double rhosats_tau(double tau) { return rhos_of_tau(tau); }

double alphasat_theta(double theta) { return alpha_of_theta(theta); }

double phisat_theta(double theta) { return phi_of_theta(theta); }

double dpdtausat_tau(double tau) { return dpsat_of_tau(tau); }

double d2pdtausat_tau(double tau) { return sum_of_powers(d2psat_dtau2, tau); }

double drhodtausatw_tau(double tau) { return sum_of_powers(drhow_dtau, tau); }

double drhodtausats_tau(double tau) { return sum_of_powers(drhos_dtau, tau); }

double psat_t(double T) { return line_at(T).pressure(); }

double rhosatw_t(double T) { return line_at(T).liquid_density(); }

double rhosats_t(double T) { return line_at(T).vapour_density(); }

double vsatw_t(double T) { return 1.0 / rhosatw_t(T); }

double vsats_t(double T) { return 1.0 / rhosats_t(T); }

double alphasat_t(double T) { return line_at(T).alpha(); }

double phisat_t(double T) { return line_at(T).phi(); }

double dpdtsat_t(double T) { return line_at(T).slope(); }

double hsatw_t(double T) { return alphasat_t(T) + T / rhosatw_t(T) * dpdtsat_t(T); }

double hsats_t(double T) { return alphasat_t(T) + T / rhosats_t(T) * dpdtsat_t(T); }

double ssatw_t(double T) { return phisat_t(T) + dpdtsat_t(T) / rhosatw_t(T); }

double ssats_t(double T) { return phisat_t(T) + dpdtsat_t(T) / rhosats_t(T); }

double usatw_t(double T) { return hsatw_t(T) - psat_t(T) / rhosatw_t(T); }

double usats_t(double T) { return hsats_t(T) - psat_t(T) / rhosats_t(T); }

double hvapsat_t(double T) { return hsats_t(T) - hsatw_t(T); }

double svapsat_t(double T) { return ssats_t(T) - ssatw_t(T); }

} // extern "C"
