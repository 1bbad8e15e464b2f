#!/usr/bin/env python3
"""Fits the two transcendental functions of the IFC-67 sub-region 1 equation
and prints their tables for steamlib/formulation/water_pieces.cpp:

    Z^(-5/17)  the power of the auxiliary Z in the A11 term, over Z from
               0.3359375 to 2 (sub-region 1 reaches 0.338 to 1.944), 32 pieces
               to each binary octave of Z;
    ln(theta)  over theta from 0.421875 to 0.96875 (0.01 C to 354 C), 64 pieces
               to each binary octave of theta.

The pieces are those of fit_saturation_lines.py with degree 7: polynomials
interpolating the function at Chebyshev nodes, written c + d(t), t in [-1, 1],
c the double nearest the value at the middle of the piece. The reference is the
function in 80-bit long double. Prints the C++ tables and the largest error of
each fit over a dense sample, the polynomial evaluated in long double. Needs a
Python with numpy on x86.
"""
import numpy as np

from fit_saturation_lines import L, octave_pieces, table

DEGREE = 7

Z_PER_OCTAVE = 32
Z_FIRST_PIECE = 0.3359375
Z_LAST_PIECE = 2.0 - 1.0 / Z_PER_OCTAVE  # the last piece ends at 2

LN_PER_OCTAVE = 64
LN_FIRST_PIECE = 0.421875
LN_LAST_PIECE = 0.96875 - 0.5 / LN_PER_OCTAVE  # the last piece ends at 0.96875


def z_power(z):
    return np.power(np.asarray(z, dtype=L), L(-5) / L(17))


def ln(theta):
    return np.log(np.asarray(theta, dtype=L))


if __name__ == "__main__":
    table("octaves of Z", *octave_pieces(z_power, Z_FIRST_PIECE, Z_LAST_PIECE, Z_PER_OCTAVE, DEGREE))
    table("octaves of theta", *octave_pieces(ln, LN_FIRST_PIECE, LN_LAST_PIECE, LN_PER_OCTAVE, DEGREE))
