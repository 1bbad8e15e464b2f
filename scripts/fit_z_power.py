#!/usr/bin/env python3
"""Fits Z^(-5/17), the power of the auxiliary Z in the A11 term of the IFC-67
sub-region 1 equation, and prints its table for
steamlib/formulation/z_power_pieces.cpp.

The pieces are those of fit_saturation_lines.py: degree-12 polynomials
interpolating the power at Chebyshev nodes, written c + d(t), t in [-1, 1], four
to each binary octave of Z, from Z = 1/4 to Z = 2 (sub-region 1 reaches 0.338
to 1.944). The reference is the power in 80-bit long double. Prints the C++
table and the largest error of the fit over a dense sample, the polynomial
evaluated in long double. Needs a Python with numpy on x86.
"""
import numpy as np

from fit_saturation_lines import L, octave_pieces, table

FIRST_PIECE = 0.25
LAST_PIECE = 1.75  # the last piece begins here and ends at 2
EXPONENT = L(-5) / L(17)


def z_power(z):
    return np.power(np.asarray(z, dtype=L), EXPONENT)


if __name__ == "__main__":
    table("octaves of Z", *octave_pieces(z_power, FIRST_PIECE, LAST_PIECE))
