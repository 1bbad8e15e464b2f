// Internal header of the saturation layer: the IAPS 1986 saturation line and its
// inversions work in SI on their own constants and need only the numerics below.
//
// The equations of the line are series in fractional powers of one variable.
// Each is kept as a table of terms in the release's order, a coefficient and
// the exponent as a multiple of 1/Den; one evaluator takes the Den-th root of
// the variable once and forms every power from it by multiplications.
#ifndef VAPLOX_SATURATION_H
#define VAPLOX_SATURATION_H

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "numerics/numerics.h"

namespace iaps86 {

// One term c x^(n / Den) of a series.
struct Term {
    double c;
    int n;
};

template <int Den, std::size_t N>
struct Series {
    static constexpr int den = Den;
    std::array<Term, N> terms;
};

// r^N for an integer N known when compiling, by squaring: the powers of one
// series share their squares.
template <int N>
inline double integer_power(double r)
{
    if constexpr (N < 0) return 1.0 / integer_power<-N>(r);
    else if constexpr (N == 0) return 1.0;
    else if constexpr (N == 1) return r;
    else if constexpr (N % 2 == 0) {
        const double half = integer_power<N / 2>(r);
        return half * half;
    } else return r * integer_power<N - 1>(r);
}

// x^(1/Den); a negative x has no real fractional power, as with pow.
template <int Den>
inline double root(double x)
{
    static_assert(Den == 1 || Den == 2 || Den == 3 || Den == 6);
    if constexpr (Den == 1) return x;
    if constexpr (Den == 2) return std::sqrt(x);
    if constexpr (Den == 3) return x < 0.0 ? std::nan("") : std::cbrt(x);
    if constexpr (Den == 6) return std::cbrt(std::sqrt(x));
}

template <const auto& S, std::size_t... I>
inline double sum_of_terms(double r, std::index_sequence<I...>)
{
    return (0.0 + ... + (S.terms[I].c * integer_power<S.terms[I].n>(r)));
}

// The sum of the series S, in the order of its terms, with the root
// r = x^(1/Den) already taken.
template <const auto& S>
inline double sum_at_root(double r)
{
    return sum_of_terms<S>(r, std::make_index_sequence<S.terms.size()>{});
}

template <const auto& S>
inline double evaluate(double x)
{
    return sum_at_root<S>(root<std::remove_cvref_t<decltype(S)>::den>(x));
}

// The term-by-term derivative: c n/Den x^((n - Den)/Den).
template <int Den, std::size_t N>
constexpr Series<Den, N> derivative(const Series<Den, N>& s)
{
    Series<Den, N> d{};
    for (std::size_t i = 0; i < N; ++i)
        d.terms[i] = {s.terms[i].c * s.terms[i].n / Den, s.terms[i].n - Den};
    return d;
}

// The series without its terms whose coefficient is zero (after a derivative).
template <std::size_t M, int Den, std::size_t N>
constexpr Series<Den, M> nonzero_terms(const Series<Den, N>& s)
{
    Series<Den, M> out{};
    std::size_t k = 0;
    for (const Term& t : s.terms)
        if (t.c != 0.0) out.terms[k++] = t;
    return out;
}

// The line at one temperature T in K: every quantity is computed when it is
// first asked for and kept for the other properties of the same state. An
// object belongs to one evaluation; nothing is kept between calls.
class Line {
public:
    explicit Line(double T);

    double pressure();       // p_s, Pa
    double slope();          // dp_s/dT, Pa/K
    double liquid_density(); // rho', kg/m^3
    double vapour_density(); // rho'', kg/m^3
    double alpha();          // J/kg
    double phi();            // J/(kg K)

    double liquid_enthalpy() { return alpha() + T_ / liquid_density() * slope(); }
    double vapour_enthalpy() { return alpha() + T_ / vapour_density() * slope(); }
    double liquid_entropy() { return phi() + slope() / liquid_density(); }
    double vapour_entropy() { return phi() + slope() / vapour_density(); }
    double liquid_energy() { return liquid_enthalpy() - pressure() / liquid_density(); }
    double vapour_energy() { return vapour_enthalpy() - pressure() / vapour_density(); }
    double liquid_volume() { return 1.0 / liquid_density(); }
    double vapour_volume() { return 1.0 / vapour_density(); }
    double evaporation_enthalpy() { return vapour_enthalpy() - liquid_enthalpy(); }
    double evaporation_entropy() { return vapour_entropy() - liquid_entropy(); }

private:
    double reduced_pressure(); // P(tau) = ln(p_s/p_c) T/T_c
    double root_tau();         // tau^(1/2), shared by P and P'

    template <class Compute>
    static double once(std::optional<double>& slot, Compute&& compute)
    {
        if (!slot) slot = compute();
        return *slot;
    }

    double T_, tau_;
    std::optional<double> root_tau_, reduced_, pressure_, slope_, liquid_, vapour_, alpha_, phi_;
};

// The saturation temperature T of a pressure p between the triple-point and
// the critical value, by Newton steps from a fitted start; false when the
// steps do not settle.
bool temperature_of_pressure(double p, double& T);

// The saturation temperature in K of p in Pa, strictly between the
// triple-point and the critical pressure, from a fit of the line's root.
double temperature_of_pressure(double p);

} // namespace iaps86

#endif
