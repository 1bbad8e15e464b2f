#!/usr/bin/env python3
"""Fits the start temperatures of Newton's steps on an isobar and prints their
tables, for steamlib/solvers/isobar_seeds.cpp:

    fit_isobar_seeds.py LIBRARY

LIBRARY is the built shared library (build/steamlib/libh2o.so): the fits are
made from its own IFC-67 functions of sub-regions 1 and 2 (epsilon_1, sigma_1,
epsilon_2, sigma_2), in reduced units.

For each of the four inverses theta(beta, z), z = h or s of water (sub-region
1) or steam (sub-region 2), there is one piece to each binary octave of beta
that holds states of the sub-region: a polynomial in t = 2 m - 3 (m in [1, 2)
the mantissa of beta) and y, the z of the octave's states scaled to [-1, 1].
Coefficients are fitted by least squares in Chebyshev polynomials over the
states of the octave (water from 0.01 C to the saturation line or 350 C; steam
from the saturation line, or from 0.01 C below the triple-point pressure, or
from the 2/3 boundary above 350 C, up to 800 C), and written as monomials.
A start only shortens Newton's steps, which settle on the root by their own
test; it need not be exact. Prints the C++ tables and the largest error of
each fit over a denser sample. Needs a Python with numpy.
"""
import ctypes
import sys

import numpy as np
from numpy.polynomial import chebyshev as C

T_c = 647.3
THETA_MIN = 273.16 / T_c
THETA_350 = 623.15 / T_c
THETA_800 = 1073.15 / T_c
BETA_MIN = 1e-9
BETA_MAX = 100e6 / 22120000.0

# (name, sub-region, z, first octave, degree in t, degree in y)
TABLES = [
    ("water_enthalpy", 1, "epsilon_1", -16, 3, 10),
    ("water_entropy", 1, "sigma_1", -16, 3, 10),
    ("steam_enthalpy", 2, "epsilon_2", -30, 4, 12),
    ("steam_entropy", 2, "sigma_2", -30, 6, 12),
]


def load(path):
    lib = ctypes.CDLL(path)
    lib.h2o_init()
    for name in ["epsilon_1", "sigma_1", "epsilon_2", "sigma_2"]:
        f = getattr(lib, name)
        f.restype, f.argtypes = ctypes.c_double, [ctypes.c_double, ctypes.c_double]
    for name in ["theta_k", "theta_l", "beta_k"]:
        f = getattr(lib, name)
        f.restype, f.argtypes = ctypes.c_double, [ctypes.c_double]
    return lib


def theta_range(lib, subregion, beta):
    """The temperatures of the sub-region's states on the isobar, or None."""
    line_start = lib.beta_k(THETA_MIN)
    if subregion == 1:
        if beta < line_start:
            return None
        return THETA_MIN, (min(lib.theta_k(beta), THETA_350) if beta < 1.0 else THETA_350)
    if beta < line_start:
        return THETA_MIN, THETA_800
    if beta < 1.0:
        theta_sat = lib.theta_k(beta)
        return (theta_sat if theta_sat <= THETA_350 else max(theta_sat, lib.theta_l(beta))), THETA_800
    return lib.theta_l(beta), THETA_800


def states(lib, subregion, z, exponent, pressures, temperatures):
    """(t, z, theta) of states of the octave 2^exponent on Chebyshev points."""
    lo, hi = 2.0**exponent, 2.0**(exponent + 1)
    lo, hi = max(lo, BETA_MIN, lib.beta_k(THETA_MIN) if subregion == 1 else 0.0), min(hi, BETA_MAX)
    out = []
    for u in np.cos(np.linspace(np.pi, 0.0, pressures)):
        beta = lo + (u + 1.0) / 2.0 * (hi - lo)
        span = theta_range(lib, subregion, beta)
        if span is None:
            continue
        t = 2.0 * beta / 2.0**exponent - 3.0
        for w in np.cos(np.linspace(np.pi, 0.0, temperatures)):
            theta = span[0] + (w + 1.0) / 2.0 * (span[1] - span[0])
            out.append((t, z(beta, theta), theta))
    return np.array(out)


def monomials(c):
    """Chebyshev coefficients c[i, j] of T_i(t) T_j(y) as those of t^i y^j."""
    rows = np.array([C.cheb2poly(r) for r in c])
    return np.array([C.cheb2poly(col) for col in rows.T]).T


def fit(lib, subregion, zname, exponent, dt, dy):
    z = getattr(lib, zname)
    sample = states(lib, subregion, z, exponent, 3 * (dt + 1), 4 * (dy + 1))
    z_lo, z_hi = sample[:, 1].min(), sample[:, 1].max()
    middle, scale = 0.5 * (z_lo + z_hi), 2.0 / (z_hi - z_lo)
    basis = C.chebvander2d(sample[:, 0], (sample[:, 1] - middle) * scale, [dt, dy])
    c, *_ = np.linalg.lstsq(basis, sample[:, 2], rcond=None)
    m = monomials(c.reshape(dt + 1, dy + 1))
    check = states(lib, subregion, z, exponent, 41, 401)
    y = (check[:, 1] - middle) * scale
    seed = sum(m[i, j] * check[:, 0]**i * y**j for i in range(dt + 1) for j in range(dy + 1))
    return [middle, scale] + list(m.ravel()), np.abs(seed - check[:, 2]).max() * T_c


def main():
    lib = load(sys.argv[1])
    for name, subregion, zname, first, dt, dy in TABLES:
        last = int(np.floor(np.log2(BETA_MAX)))
        rows, worst = [], []
        for e in range(first, last + 1):
            row, error = fit(lib, subregion, zname, e, dt, dy)
            rows.append(row)
            worst.append(error)
        print(f"// {name}: octaves 2^{first} .. 2^{last}, degrees {dt} in t and {dy} in y;"
              f" largest error {max(worst) * 1e3:.3g} mK")
        print(f"// per octave (mK): " + " ".join(f"{w * 1e3:.2g}" for w in worst))
        print(f"constexpr Surface<{dt}, {dy}, {len(rows)}> {name}{{{first}, {{{{")
        for row in rows:
            cells = [repr(float(x)) for x in row]
            lines = [", ".join(cells[k:k + 6]) for k in range(0, len(cells), 6)]
            print("    {{" + ",\n      ".join(lines) + "}},")
        print("}}};")
        print()


if __name__ == "__main__":
    main()
