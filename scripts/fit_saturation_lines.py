#!/usr/bin/env python3
"""Fits the inverses of the two saturation lines and prints their tables:

    fit_saturation_lines.py iaps86   T(p) of the IAPS 1986 vapour-pressure
                                     equation, for
                                     steamlib/saturation/temperature_of_pressure.cpp
    fit_saturation_lines.py ifc67    theta_K(beta) of the IFC-67 K function, for
                                     steamlib/formulation/k_line_inverse.cpp

Every piece is a degree-12 polynomial interpolating the root at Chebyshev nodes,
written c + d(t), t in [-1, 1], with c the double nearest the value at the
middle of the piece, so that only the last addition rounds at the scale of the
result. Pieces are picked from the bits of the argument x: four to each binary
octave of x, t = 8 m - 9 from the mantissa bits after the two leading ones
(m in [1, 1.25)). Near the critical point the root is not smooth in x:

- IAPS 1986: T_c - T grows like p_c - p with a (p_c - p)^1.5 correction; above
  1.75 * 2^23 Pa the pieces are equal pieces of s = sqrt(1 - p/p_c), in which
  T is smooth.
- IFC-67: theta_K is analytic in 1 - beta, but the denominator k8 u^2 + k9 has
  poles near u = +-7.7e-5 i; from beta = 1/2 on the pieces are the octave
  pieces of q = 1 - beta (exact there) down to 2^-14, and one piece of q below.

The reference roots are found in 80-bit long double by bisection (and Newton
steps). Prints the C++ tables and the largest error of each kind over a dense
sample, the polynomial evaluated in long double (the error of the fit, without
the final rounding). Needs a Python with numpy on x86 (80-bit long double).
"""
import sys

import numpy as np
from numpy.polynomial import chebyshev as C

L = np.longdouble
DEGREE = 12
OCTAVE_PIECES = 4
SAMPLE = np.linspace(-1.0, 1.0, 2001)[1:]

# IAPS 1986: ln(p/p_c) = (T_c/T) sum a_i tau^(n_i/2), tau = 1 - T/T_c.
T_c = L(647.14)
p_c = L(22064000.0)
a = [L(-7.85823), L(1.83991), L(-11.7811), L(22.6705), L(-15.9393), L(1.77516)]
n = [2, 3, 6, 7, 8, 15]
IAPS_FIRST_PIECE = 512.0  # Pa, the piece of the triple-point pressure begins here
IAPS_SWITCH = 1.75 * 2.0**23  # Pa, where the pieces in s take over
IAPS_S_PIECES = 6

# IFC-67: beta_K = exp(N/(theta D1) - u/D2), u = 1 - theta.
k = [L(0.0), L(-7.691234564), L(-2.608023696e1), L(-1.681706546e2), L(6.423285504e1),
     L(-1.189646225e2), L(4.167117320), L(2.097506760e1), L(1.0e9), L(6.0)]
IFC_FIRST_PIECE = 1.75 * 2.0**-16  # the piece of beta_K(theta_min), 2.7633e-5, begins here
IFC_FIRST_Q_PIECE = 2.0**-14


def P(r):
    return sum(c * r**e for c, e in zip(a, n))


def dP(r):  # dP/dtau
    return sum(c * L(e) / 2 * r**(e - 2) for c, e in zip(a, n))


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


def k_exponent(theta):
    u = 1 - theta
    N = u * (k[1] + u * (k[2] + u * (k[3] + u * (k[4] + u * k[5]))))
    return N / theta / (1 + k[6] * u + k[7] * u * u) - u / (k[8] * u * u + k[9])


def theta_of_log_beta(x):
    lo, hi = np.full_like(x, L(0.4)), np.ones_like(x)
    for _ in range(75):
        mid = (lo + hi) / 2
        below = k_exponent(mid) < x
        lo, hi = np.where(below, mid, lo), np.where(below, hi, mid)
    return (lo + hi) / 2


def theta_of_beta(beta):
    return theta_of_log_beta(np.log(np.asarray(beta, dtype=L)))


def theta_of_q(q):
    return theta_of_log_beta(np.log1p(-np.asarray(q, dtype=L)))


def interpolate(f, degree=DEGREE):
    """Monomial coefficients in t of the Chebyshev interpolant of f on [-1, 1]."""
    j = np.arange(degree + 1, dtype=L)
    angle = np.arccos(L(-1)) * (j + L(0.5)) / (degree + 1)
    values = f(np.cos(angle))
    cheb = np.array([2 * np.sum(values * np.cos(i * angle)) / (degree + 1)
                     for i in range(degree + 1)], dtype=L)
    cheb[0] /= 2
    return C.cheb2poly(cheb)


def piece(f, degree=DEGREE):
    c = float(f(np.zeros(1, dtype=L))[0])
    d = interpolate(lambda u: f(u) - L(c), degree).astype(float)
    t = np.array(SAMPLE, dtype=L)
    fitted = L(c) + sum(L(dk) * t**i for i, dk in enumerate(d))
    return [c] + list(d), float(np.max(np.abs(fitted - f(t))))


def octave_pieces(f, first_start, last_start, per_octave=OCTAVE_PIECES, degree=DEGREE):
    """Pieces of f over the octaves of x, from the piece that begins at
    first_start to the one that begins at last_start."""
    rows, worst = [], 0.0
    e = int(np.floor(np.log2(first_start)))
    while True:
        for sub in range(per_octave):
            start = 2.0**e * (1 + sub / per_octave)
            half = 2.0**e / per_octave / 2
            mid = start + half
            if start < first_start:
                continue
            if start > last_start:
                return rows, worst
            row, err = piece(lambda u: f(L(mid) + L(half) * u), degree)
            rows.append(row)
            worst = max(worst, err)
        e += 1


def table(name, rows, worst):
    print(f"// {name}: {len(rows)} pieces, fit error {worst:.3g}")
    for r in rows:
        cells = [repr(float(v)) for v in r]
        print("    {{" + ", ".join(cells[:7]) + ",\n      " + ", ".join(cells[7:]) + "}},")


def iaps86():
    last_start = IAPS_SWITCH - 2.0**23 / OCTAVE_PIECES
    table("octaves of p", *octave_pieces(T_of_p, IAPS_FIRST_PIECE, last_start))
    s_top = float(np.sqrt(1 - L(IAPS_SWITCH) / p_c))
    rows, worst = [], 0.0
    for j in range(IAPS_S_PIECES):
        half = s_top / IAPS_S_PIECES / 2
        mid = s_top * j / IAPS_S_PIECES + half

        def T_of_s(u):
            s = L(mid) + L(half) * u
            return T_of_p(p_c * (1 - s * s))

        row, err = piece(T_of_s)
        rows.append(row)
        worst = max(worst, err)
    print(f"// s_top = {s_top!r}")
    table("pieces of s", rows, worst)


def ifc67():
    # beta below 1/2, and q = 1 - beta up to 1/2 itself.
    table("octaves of beta", *octave_pieces(theta_of_beta, IFC_FIRST_PIECE, 0.5 - 0.25 / OCTAVE_PIECES))
    rows, worst = octave_pieces(theta_of_q, IFC_FIRST_Q_PIECE, 0.5)
    half = IFC_FIRST_Q_PIECE / 2
    row, err = piece(lambda u: theta_of_q(L(half) + L(half) * u))
    table("octaves of 1 - beta", rows, worst)
    table("1 - beta below the octaves", [row], err)


if __name__ == "__main__":
    {"iaps86": iaps86, "ifc67": ifc67}[sys.argv[1] if len(sys.argv) > 1 else "iaps86"]()
