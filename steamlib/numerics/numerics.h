// Internal header of the numerics layer.
//
// Brent's root finder, the one iteration behind every inversion of the
// library: bisection, secant and inverse quadratic interpolation with a fixed
// tolerance of 1000 machine epsilons and at most 50 steps. brents() runs it on a
// residual function of the library's interface; a search whose residual the
// compiler may see (the volume searches, evaluated many times per state) runs
// the same iteration on it directly.
//
// The piecewise polynomials that stand in for the roots of the two saturation
// lines (scripts/fit_saturation_lines.py), and the choice of their pieces from
// the bits of the argument.
#ifndef VAPLOX_NUMERICS_H
#define VAPLOX_NUMERICS_H

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "units/units.h"

namespace ifc67 {

inline constexpr int brent_step_limit = 50;
inline constexpr double brent_tolerance_factor = 1000.0; // tol = 1000 machine epsilons

// Half the width of the bracket at which the search stops near x: the root lies
// within twice this distance of the estimate returned. Any root finder that
// replaces this one answers to the same resolution.
inline double brent_resolution(double x)
{
    return 2.0 * num_mach_eps * std::fabs(x) + 0.5 * brent_tolerance_factor * num_mach_eps;
}

// Runs the search on rec: value(rec) is the function whose root is sought for
// rec->target, evaluated at rec->x. Returns the last estimate and sets rec->error.
template <class Value>
double brent_search(Value&& value, brentstruct* rec)
{
    ifc_fast_iterate = 1;
    const double eps = num_mach_eps;
    if (eps == 0.0) {
        // A program that computes without initialising the library ends as a
        // failure, so that a script or a build step running it does not take
        // its missing results for success.
        std::printf("\a\nyou must include h2o_init() in your application");
        std::fflush(stdout);
        std::exit(EXIT_FAILURE);
    }
    auto residual = [&](double at) {
        rec->x = at;
        return rec->target - value(rec);
    };

    double a = rec->x1, b = rec->x2, c = 0.0, d = 0.0, e = 0.0;
    double fa = residual(a);
    double fb = residual(b);
    if (fa * fb > 0.0) {
        rec->error = -1;
        ifc_fast_iterate = 0;
        return b;
    }
    double fc = fb;
    for (int k = 1;; ++k) {
        if (fb * fc > 0.0) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = brent_resolution(b);
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0) {
            rec->x = b;
            rec->error = 0;
            ifc_fast_iterate = 0;
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
                q = (q - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            if (2.0 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1)
            b += d;
        else
            b += (xm >= 0.0 ? std::fabs(tol1) : -std::fabs(tol1));
        fb = residual(b);
        if (k >= brent_step_limit) {
            rec->error = -1;
            ifc_fast_iterate = 0;
            return b;
        }
    }
}

} // namespace ifc67

namespace fitted {

// One piece, c + d(t) for t in [-1, 1]: c, then d_0 .. d_12, the coefficients
// of t^0 .. t^12. c is the double nearest the value at t = 0, so that only the
// last addition rounds at the scale of the result.
using Piece = std::array<double, 14>;

// c + d(t), d in Estrin's order: short chains of products, and every sum but
// the last one far below the scale of the result.
inline double value(const Piece& c, double t)
{
    const double t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
    const double low = (c[1] + c[2] * t) + t2 * (c[3] + c[4] * t);
    const double middle = (c[5] + c[6] * t) + t2 * (c[7] + c[8] * t);
    const double high = (c[9] + c[10] * t) + t2 * (c[11] + c[12] * t) + t4 * c[13];
    return c[0] + (low + t4 * middle + t8 * high);
}

// A short piece, c + d(t) of degree 7, for a function fitted in narrow
// pieces: c, then d_0 .. d_7, in the same form and order.
using ShortPiece = std::array<double, 9>;

inline double value(const ShortPiece& c, double t)
{
    const double t2 = t * t, t4 = t2 * t2;
    const double low = (c[1] + c[2] * t) + t2 * (c[3] + c[4] * t);
    const double high = (c[5] + c[6] * t) + t2 * (c[7] + c[8] * t);
    return c[0] + (low + t4 * high);
}

// 2^b pieces to each binary octave of a positive x (four by default), counted
// from the piece that begins at first_piece (one of the piece starts, not
// above x): the index of x's piece, picked by its exponent and b leading
// mantissa bits, and its t in [-1, 1), 2^(b+1) m - (2^(b+1) + 1) with m in
// [1, 1 + 2^-b) from the mantissa bits after those b, exact.
struct OctavePiece {
    std::size_t index;
    double t;
};

template <int LeadingBits = 2>
inline OctavePiece octave_piece(double x, double first_piece)
{
    constexpr int mantissa_bits = 52;
    constexpr int piece_shift = mantissa_bits - LeadingBits;
    constexpr std::uint64_t low_bits = (std::uint64_t{1} << piece_shift) - 1;
    constexpr double pieces_per_unit_m = 2 << LeadingBits; // t = 8 m - 9 for four pieces
    constexpr double middle_of_first = pieces_per_unit_m + 1.0;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    // The power of two pieces_per_unit_m times m, made with the mantissa bits
    // under its exponent: the same value as the product, one operation sooner.
    const double scaled_m =
        std::bit_cast<double>((bits & low_bits) | std::bit_cast<std::uint64_t>(pieces_per_unit_m));
    return {static_cast<std::size_t>((bits >> piece_shift) -
                                     (std::bit_cast<std::uint64_t>(first_piece) >> piece_shift)),
            scaled_m - middle_of_first};
}

} // namespace fitted

#endif
