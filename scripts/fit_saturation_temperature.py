#!/usr/bin/env python3
"""Fits the saturation temperature of a pressure on the IAPS 1986 line and
prints the tables of steamlib/saturation/temperature_of_pressure.cpp.

Two kinds of piece, each a degree-12 polynomial interpolating T at Chebyshev
nodes, written as T = c + d(t) with c the double nearest T at the middle of
the piece, so that only the last addition rounds at the scale of T:

- below 1.75 * 2^23 Pa, four pieces to each binary octave of p, picked by the
  exponent and the two leading mantissa bits, with t = 8 m - 9 in [-1, 1) from
  the remaining mantissa bits (m in [1, 1.25));
- above it, up to the critical pressure, equal pieces of s = sqrt(1 - p/p_c):
  T is not smooth in p there (T_c - T grows like p_c - p with a (p_c - p)^1.5
  correction), but it is in s.

The reference temperature is found in 80-bit long double by bisection and
Newton steps on the vapour-pressure equation. Prints the C++ tables and the
largest error of each kind over a dense sample, with the polynomial evaluated
in long double (the error of the fit, without the final rounding).
Needs a Python with numpy on x86 (80-bit long double).
"""
import numpy as np
from numpy.polynomial import chebyshev as C

L = np.longdouble
T_c = L(647.14)
p_c = L(22064000.0)
# ln(p/p_c) = (T_c/T) sum a_i tau^(n_i/2), tau = 1 - T/T_c.
a = [L(-7.85823), L(1.83991), L(-11.7811), L(22.6705), L(-15.9393), L(1.77516)]
n = [2, 3, 6, 7, 8, 15]

DEGREE = 12
OCTAVE_PIECES = 4
FIRST_OCTAVE = 9         # 512 Pa, below the triple-point pressure
SWITCH = 1.75 * 2.0**23  # Pa, where the pieces in s take over
S_PIECES = 6


def P(r):
    return sum(c * r**k for c, k in zip(a, n))


def dP(r):  # dP/dtau
    return sum(c * L(k) / 2 * r**(k - 2) for c, k in zip(a, n))


def T_of_p(p):
    p = np.asarray(p, dtype=L)
    x = np.log(p / p_c)
    lo, hi = np.zeros_like(p), np.full_like(p, L(0.58))
    for _ in range(70):
        mid = (lo + hi) / 2
        above = P(np.sqrt(mid)) - x * (1 - mid) > 0
        lo, hi = np.where(above, mid, lo), np.where(above, hi, mid)
    tau = (lo + hi) / 2
    for _ in range(3):
        r = np.sqrt(np.maximum(tau, L(0)))
        tau = tau - (P(r) - x * (1 - tau)) / (dP(r) + x)
    return T_c * (1 - tau)


def interpolate(f):
    """Monomial coefficients in t of the Chebyshev interpolant of f on [-1, 1]."""
    k = np.arange(DEGREE + 1, dtype=L)
    theta = np.arccos(L(-1)) * (k + L(0.5)) / (DEGREE + 1)
    values = f(np.cos(theta))
    cheb = np.array([2 * np.sum(values * np.cos(j * theta)) / (DEGREE + 1)
                     for j in range(DEGREE + 1)], dtype=L)
    cheb[0] /= 2
    return C.cheb2poly(cheb)


def piece(f, t):
    c = float(f(np.zeros(1, dtype=L))[0])
    d = interpolate(lambda u: f(u) - L(c)).astype(float)
    tl = np.array(t, dtype=L)
    fitted = L(c) + sum(L(dk) * tl**k for k, dk in enumerate(d))
    return [c] + list(d), float(np.max(np.abs(fitted - f(tl))))


def main():
    t = np.linspace(-1.0, 1.0, 2001)[1:]
    octave_rows, octave_worst = [], 0.0
    e = FIRST_OCTAVE
    while 2.0**e < SWITCH:
        for sub in range(OCTAVE_PIECES):
            half = 2.0**e / OCTAVE_PIECES / 2
            mid = 2.0**e * (1 + sub / OCTAVE_PIECES) + half
            if mid > SWITCH:
                break
            row, err = piece(lambda u: T_of_p(L(mid) + L(half) * u), t)
            octave_rows.append(row)
            octave_worst = max(octave_worst, err)
        e += 1
    s_top = float(np.sqrt(1 - L(SWITCH) / p_c))
    s_rows, s_worst = [], 0.0
    for k in range(S_PIECES):
        half = s_top / S_PIECES / 2
        mid = s_top * k / S_PIECES + half

        def T_of_s(u):
            s = L(mid) + L(half) * u
            return T_of_p(p_c * (1 - s * s))

        row, err = piece(T_of_s, t)
        s_rows.append(row)
        s_worst = max(s_worst, err)

    def table(rows):
        out = []
        for r in rows:
            cells = [repr(float(v)) for v in r]
            out.append("    {{" + ", ".join(cells[:7]) + ",\n      " + ", ".join(cells[7:]) + "}},")
        return "\n".join(out)

    print(f"// {len(octave_rows)} octave pieces from 2^{FIRST_OCTAVE} Pa, fit error {octave_worst:.3g} K")
    print(table(octave_rows))
    print(f"// s_top = {s_top!r}, {S_PIECES} pieces, fit error {s_worst:.3g} K")
    print(table(s_rows))


if __name__ == "__main__":
    main()
