"""Partial derivatives dx/dy at constant z."""

import numpy as np
import pytest

import vaplox

CODES = {"p": 15, "T": 16, "h": 19, "v": 20, "s": 22, "u": 23, "X": 24}


@pytest.mark.parametrize("p, T", [(1e6, 473.15), (2e7, 500.0), (2.5e7, 650.0)])
def test_derivatives_against_finite_differences(p, T):
    dT, dp = 1e-3, p * 1e-7
    hi_T, lo_T = vaplox.state(p=p, T=T + dT), vaplox.state(p=p, T=T - dT)
    hi_p, lo_p = vaplox.state(p=p + dp, T=T), vaplox.state(p=p - dp, T=T)
    assert vaplox.derivative("v", "T", "p", p=p, T=T) == pytest.approx(
        (hi_T.v - lo_T.v) / (2 * dT), rel=1e-5)
    assert vaplox.derivative("h", "p", "T", p=p, T=T) == pytest.approx(
        (hi_p.h - lo_p.h) / (2 * dp), rel=1e-4)
    assert vaplox.derivative("u", "T", "p", p=p, T=T) == pytest.approx(
        (hi_T.u - lo_T.u) / (2 * dT), rel=1e-5)


def test_derivatives_equal_the_c_library(clib):
    p = np.array([1e5, 1e6, 2.5e7, 1e6])
    T = np.array([300.0, 700.0, 650.0, 2000.0])
    for x, y, z in [("v", "T", "p"), ("s", "p", "h"), ("p", "T", "v"), ("T", "p", "s")]:
        result = vaplox.derivative(x, y, z, p=p * 1e-5, T=T - 273.15, units="si-eng")
        for i in range(len(p)):
            value, status = clib.derive(CODES[x], CODES[y], CODES[z], p[i] * 1e-5,
                                        T[i] - 273.15, 0, 1)
            if status:
                assert result["status"][i] == vaplox.OUT_OF_DOMAIN
                assert np.isnan(result["value"][i])
            else:
                assert result["status"][i] == vaplox.OK
                assert result["value"][i] == pytest.approx(value, rel=1e-13)


def test_units_of_a_derivative():
    si = vaplox.derivative("p", "T", "v", p=1e6, T=500.0)
    eng = vaplox.derivative("p", "T", "v", p=10.0, T=500.0 - 273.15, units="si-eng")
    assert eng == pytest.approx(si * 1e-5, rel=1e-9)  # bar per kelvin of difference
    brit = vaplox.derivative("p", "T", "v", p=1e6 / 6894.76, T=500.0 * 1.8 - 459.67, units="brit")
    assert brit == pytest.approx(si / 6894.76 / 1.8, rel=1e-9)


def test_dryness_only_for_wet_steam():
    wet = dict(p=1e6, h=1.5e6)
    steam, water = vaplox.state(X=1.0, p=1e6), vaplox.state(X=0.0, p=1e6)
    assert vaplox.derivative("h", "X", "p", **wet) == pytest.approx(steam.h - water.h, rel=1e-9)
    with pytest.raises(vaplox.UndefinedDerivative):
        vaplox.derivative("h", "X", "p", p=1e6, T=500.0)
    result = vaplox.derivative("h", "X", "p", p=[1e6, 1e6, 1e6], h=[1.5e6, 3e6, 1e10])
    assert result["status"].tolist() == [vaplox.OK, vaplox.UNDEFINED, vaplox.NO_SOLUTION]
    assert np.isnan(result["value"][1:]).all()
    with pytest.raises(vaplox.OutOfDomain):
        vaplox.derivative("v", "T", "p", p=1e6, T=2000.0)
