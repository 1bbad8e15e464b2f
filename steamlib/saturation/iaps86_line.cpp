// The saturation line of the IAPS 1986 release: vapour pressure, saturated
// liquid and vapour densities and the auxiliary quantities alpha and phi as
// functions of temperature, and from them h, s and u of both phases through
// the Clausius-Clapeyron relation. Everything here is in SI, with the
// release's own critical constants, not the IFC-67 reference values.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <span>

#include "saturation/saturation.h"

namespace iaps86 {

namespace {

// The equations of the line are series in fractional powers of one variable x:
// each is a table of terms c x^(n/den) in the release's order, with the
// exponent as a multiple of 1/den, evaluated by one evaluator that takes the
// den-th root of x once and forms every power from it by multiplications. Its
// loops are short and unrolled: with the table and the derivative order known
// where a function calls it, each term's factor and power chain fold in when
// compiling.
struct Term {
    double c;
    int n;
};

struct Series {
    int den;
    std::span<const Term> terms;
};

constexpr bool has_root(int den) { return den == 1 || den == 2 || den == 3 || den == 6; }

// x^(1/den); a negative x has no real fractional power, as with pow.
inline double root(double x, int den)
{
    switch (den) {
    case 1: return x;
    case 2: return std::sqrt(x);
    case 3: return x < 0.0 ? std::nan("") : std::cbrt(x);
    case 6: return std::cbrt(std::sqrt(x));
    default: return std::nan(""); // no series has another denominator (see has_root)
    }
}

// r^n by squaring, from the leading bit of |n| down: the powers of one series,
// formed from the same r, share their squares and partial products.
inline double integer_power(double r, int n)
{
    const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
    if (m == 0) return 1.0;
    double p = r;
#pragma GCC unroll 8
    for (unsigned bit = std::bit_floor(m) >> 1; bit != 0; bit >>= 1) {
        p *= p;
        if (m & bit) p *= r;
    }
    return n < 0 ? 1.0 / p : p;
}

// The derivative of the given order in x of the series s at r = x^(1/den),
// summed in the order of its terms: c x^(n/den) differentiates to
// c (n/den) x^((n - den)/den); a term that the derivative removes is skipped.
inline double sum_at_root(const Series& s, int order, double r)
{
    double sum = 0.0;
#pragma GCC unroll 8
    for (const Term& t : s.terms) {
        double c = t.c;
        int n = t.n;
#pragma GCC unroll 4
        for (int k = 0; k < order; ++k) {
            c = c * n / s.den;
            n -= s.den;
        }
        if (c != 0.0) sum += c * integer_power(r, n);
    }
    return sum;
}

inline double evaluate(const Series& s, int order, double x)
{
    return sum_at_root(s, order, root(x, s.den));
}

// Critical constants of the release.
constexpr double T_c = 647.14;     // K
constexpr double p_c = critical_pressure; // Pa
constexpr double rho_c = 322.0;    // kg/m^3
constexpr double alpha_0 = 1000.0; // J/kg, unit of alpha
constexpr double phi_0 = 1.54526068547764; // J/(kg K), unit of phi (alpha_0 / T_c)

// Vapour-pressure equation, ln(p/p_c) = (T_c/T) P(tau),
// P = a1 tau + a2 tau^1.5 + a3 tau^3 + a4 tau^3.5 + a5 tau^4 + a6 tau^7.5.
constexpr Term P_terms[] = {
    {-7.85823, 2}, {1.83991, 3}, {-11.7811, 6}, {22.6705, 7}, {-15.9393, 8}, {1.77516, 15},
};
constexpr Series P_series = {2, P_terms};

// Saturated-liquid density, rho'/rho_c = 1 + sum b_i tau^(n_i/3).
constexpr Term rhow_terms[] = {
    {1.99206, 1}, {1.10123, 2}, {-0.512506, 5}, {-1.75263, 16}, {-45.4485, 43}, {-675615.0, 110},
};
constexpr Series rhow_series = {3, rhow_terms};

// Saturated-vapour density, ln(rho''/rho_c) = sum c_i tau^(n_i/6).
constexpr Term rhos_terms[] = {
    {-2.02957, 2}, {-2.68781, 4}, {-5.38107, 8}, {-17.3151, 18}, {-44.6384, 37}, {-64.3486, 71},
};
constexpr Series rhos_series = {6, rhos_terms};

// Auxiliary equation alpha/alpha_0 = d_alpha + d1 theta^-19 + d2 theta
// + d3 theta^4.5 + d4 theta^5 + d5 theta^54.5.
constexpr double d_alpha = -1135.481615639;
constexpr Term alpha_terms[] = {
    {-5.71756e-8, -38}, {2689.81, 2}, {129.889, 9}, {-137.181, 10}, {0.968874, 109},
};
constexpr Series alpha_series = {2, alpha_terms};

// phi/phi_0 = d_phi + the term-by-term integral of d(alpha/alpha_0)/theta:
// d2 ln theta for the linear term, d_i e_i/(e_i - 1) theta^(e_i - 1) for the others.
constexpr double d_phi = 2318.9142;
constexpr std::size_t linear_alpha_term = 1;

constexpr std::array<Term, std::size(alpha_terms) - 1> phi_power_terms()
{
    std::array<Term, std::size(alpha_terms) - 1> terms{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < std::size(alpha_terms); ++i) {
        if (i == linear_alpha_term) continue;
        const Term& t = alpha_terms[i];
        terms[k++] = {t.c * t.n / (t.n - alpha_series.den), t.n - alpha_series.den};
    }
    return terms;
}
constexpr auto phi_terms = phi_power_terms();
constexpr Series phi_series = {alpha_series.den, phi_terms};

static_assert(alpha_terms[linear_alpha_term].n == alpha_series.den,
              "the linear term integrates to ln");
static_assert(has_root(P_series.den) && has_root(rhow_series.den) && has_root(rhos_series.den) &&
              has_root(alpha_series.den));

double tau_of(double T) { return 1.0 - T / T_c; }
double theta_of(double T) { return T / T_c; }

double alpha_of_theta(double theta) { return d_alpha + evaluate(alpha_series, 0, theta); }
double phi_of_theta(double theta)
{
    return d_phi + alpha_terms[linear_alpha_term].c * std::log(theta) +
           evaluate(phi_series, 0, theta);
}

} // namespace

Line::Line(double T) : T_(T), tau_(tau_of(T)) {}

double Line::root_tau()
{
    return once(root_tau_, [this] { return root(tau_, P_series.den); });
}
double Line::reduced_pressure()
{
    return once(reduced_, [this] { return sum_at_root(P_series, 0, root_tau()); });
}
double Line::pressure()
{
    return once(pressure_, [this] { return p_c * std::exp(reduced_pressure() * T_c / T_); });
}
// d ln p/dT = -P'(tau)/T - P(tau) T_c/T^2, since d tau/dT = -1/T_c.
double Line::slope()
{
    return once(slope_, [this] {
        const double dP = sum_at_root(P_series, 1, root_tau());
        return (-dP / T_ - reduced_pressure() * T_c / (T_ * T_)) * pressure();
    });
}
double Line::liquid_density()
{
    return once(liquid_, [this] { return rho_c * (1.0 + evaluate(rhow_series, 0, tau_)); });
}
double Line::vapour_density()
{
    return once(vapour_, [this] { return rho_c * std::exp(evaluate(rhos_series, 0, tau_)); });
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

double psat_tau(double tau) { return iaps86::evaluate(iaps86::P_series, 0, tau); }

double rhosatw_tau(double tau) { return 1.0 + iaps86::evaluate(iaps86::rhow_series, 0, tau); }

double rhosats_tau(double tau) { return iaps86::evaluate(iaps86::rhos_series, 0, tau); }

double alphasat_theta(double theta) { return iaps86::alpha_of_theta(theta); }

double phisat_theta(double theta) { return iaps86::phi_of_theta(theta); }

double dpdtausat_tau(double tau) { return iaps86::evaluate(iaps86::P_series, 1, tau); }

double d2pdtausat_tau(double tau) { return iaps86::evaluate(iaps86::P_series, 2, tau); }

double drhodtausatw_tau(double tau) { return iaps86::evaluate(iaps86::rhow_series, 1, tau); }

double drhodtausats_tau(double tau) { return iaps86::evaluate(iaps86::rhos_series, 1, tau); }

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
