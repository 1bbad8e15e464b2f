"""States from two given values: published values, the C library's values,
every pair, broadcasting, property choice, unit systems and thermodynamic identities."""

import numpy as np
import pytest

import vaplox
from conftest import GRID_P, GRID_T

# Sub-regions 3 and 4 (near the critical point) computed by an independent
# implementation of IFC-67: p [Pa], T [K], v [m^3/kg], h [J/kg], s and cp [J/(kg K)].
PUBLISHED = np.array([
    (25e6, 630.0, 0.001663259563, 1676847.646, 3765.266711, 7598.51326),
    (25e6, 650.0, 0.002052684147, 1877101.404, 4077.559966, 16554.33212),
    (40e6, 700.0, 0.002620219887, 2232163.213, 4552.613821, 12859.9825),
    (50e6, 640.0, 0.001518189315, 1669653.728, 3691.705583, 5317.447593),
    (100e6, 640.0, 0.001355605635, 1633413.887, 3523.830782, 4316.292935),
    (100e6, 800.0, 0.002071805711, 2465416.782, 4681.125482, 5584.967434),
])


def test_published_values_scalar_and_array():
    p, T = PUBLISHED[:, 0], PUBLISHED[:, 1]
    result = vaplox.state(p=p, T=T, props=["v", "h", "s", "cp"])
    assert (result["status"] == vaplox.OK).all()
    for column, name in enumerate(["v", "h", "s", "cp"], start=2):
        np.testing.assert_allclose(result[name], PUBLISHED[:, column], rtol=1e-8, err_msg=name)
    first = vaplox.state(p=p[0], T=T[0])
    assert first.h == pytest.approx(PUBLISHED[0, 3], rel=1e-8)
    assert first.region == 4


def test_all_38_properties_equal_the_c_library(clib):
    p, T = np.meshgrid(GRID_P, GRID_T, indexing="ij")
    result = vaplox.state(p=p, T=T)
    assert result.shape == p.shape
    assert result.dtype.names == vaplox.PROPERTIES + ("status",)
    indices = [vaplox._catalogue.STATE_PROPERTIES[n] for n in vaplox.PROPERTIES]
    found = 0
    for i, j in np.ndindex(p.shape):
        values, status = clib.h2o_func(p[i, j], T[i, j], 0, 0, indices)
        row = result[i, j]
        if status != 0:
            assert row["status"] == vaplox.OUT_OF_DOMAIN
            assert all(np.isnan(row[n]) for n in vaplox.PROPERTIES)
            continue
        found += 1
        assert row["status"] == vaplox.OK
        for name, idx in zip(vaplox.PROPERTIES, indices):
            assert row[name] == pytest.approx(values[idx], rel=1e-13, abs=0), (name, p[i, j], T[i, j])
        scalar = vaplox.state(p=p[i, j], T=T[i, j])
        assert scalar.as_dict() == pytest.approx({n: row[n] for n in vaplox.PROPERTIES}, rel=1e-13)
    assert found >= 30


def test_every_pair_finds_the_same_state():
    # Compressed water, steam, the near-critical sub-region 3 and a wet state:
    # every pair given from the state's own values returns to the same state.
    single_phase = [(2e7, 500.0), (1e6, 700.0), (2.5e7, 650.0)]
    wet = vaplox.state(p=1e6, h=1.5e6)
    assert wet.region == 6 and 0 < wet.X < 1
    states = [vaplox.state(p=p, T=T) for p, T in single_phase] + [wet]
    for ref in states:
        is_wet = ref.region in (5, 6)
        for pair in vaplox.PAIRS:
            if ("X" in pair) != is_wet and not (is_wet and "X" not in pair and pair != ("p", "T")):
                continue
            if is_wet and pair == ("p", "T"):
                continue  # p and T do not fix a wet state
            st = vaplox.state(**{name: ref[name] for name in pair})
            for name in ("p", "T", "h", "s", "X"):
                assert st[name] == pytest.approx(ref[name], rel=1e-6), (pair, name, ref)
            assert st.region == ref.region, pair


def test_pair_keywords_in_any_order():
    assert vaplox.state(T=500.0, p=1e6).as_dict() == vaplox.state(p=1e6, T=500.0).as_dict()


def test_broadcasting_equals_elementwise_calls():
    p = np.array([[1e5], [1e6], [3e7]])
    T = np.array([300.0, 500.0, 900.0, 2000.0])
    result = vaplox.state(p=p, T=T, props=["h", "s"])
    assert result.shape == (3, 4)
    for i, j in np.ndindex(3, 4):
        single = vaplox.state(p=[p[i, 0]], T=[T[j]], props=["h", "s"])[0]
        assert single.tobytes() == result[i, j].tobytes()  # NaN and padding alike
    scalar_and_list = vaplox.state(p=1e6, T=[300.0, 500.0], props="h")
    assert scalar_and_list.shape == (2,)
    with pytest.raises(ValueError):
        vaplox.state(p=[1e5, 1e6], T=[300.0, 400.0, 500.0])


def test_props_by_name_symbol_and_further_derivatives():
    st = vaplox.state(p=1e6, T=500.0, props=["cp", "δ", "dp/dv|s", "lambda", "Reg", "dTdp_s"])
    assert list(st) == ["cp", "delta", "dpdv_s", "lambda_", "region", "dTdp_s"]
    full = vaplox.state(p=1e6, T=500.0)
    assert st.delta == full.delta and st.lambda_ == full.lambda_
    assert st.dTdp_s == pytest.approx(vaplox.derivative("T", "p", "s", p=1e6, T=500.0), rel=1e-12)
    assert st.dTdp_s == pytest.approx(full.beta_s, rel=1e-10)  # the isentropic coefficient
    with pytest.raises(ValueError, match="unknown state property"):
        vaplox.state(p=1e6, T=500.0, props=["enthalpy"])


def test_identities_and_finite_differences():
    p, T, dT = 5e6, np.array([350.0, 600.0, 900.0]), 1e-3
    st = vaplox.state(p=p, T=T)
    np.testing.assert_allclose(st["h"], st["u"] + st["p"] * st["v"], rtol=1e-12)
    np.testing.assert_allclose(st["g"], st["h"] - st["T"] * st["s"], rtol=1e-9, atol=1e-6)
    np.testing.assert_allclose(st["f"], st["u"] - st["T"] * st["s"], rtol=1e-9, atol=1e-6)
    np.testing.assert_allclose(st["rho"] * st["v"], 1.0, rtol=1e-13)
    hi, lo = vaplox.state(p=p, T=T + dT), vaplox.state(p=p, T=T - dT)
    np.testing.assert_allclose((hi["h"] - lo["h"]) / (2 * dT), st["cp"], rtol=1e-6)
    np.testing.assert_allclose((hi["v"] - lo["v"]) / (2 * dT), st["dvdT_p"], rtol=1e-6)
    np.testing.assert_allclose(st["vkin"], st["vdyn"] * st["v"], rtol=1e-10)


# Factors of the system's unit tables: 1 at = 98066.5 Pa, 1 kcal = 4186.047 J,
# 1 psi = 6894.76 Pa, 1 Btu/lb = 2326.0004890117875 J/kg.
@pytest.mark.parametrize("units, p_factor, T_of_K, h_factor", [
    ("si-eng", 1e-5, lambda k: k - 273.15, 1e-3),
    ("tech", 1 / 98066.5, lambda k: k - 273.15, 1 / 4186.047),
    ("brit", 1 / 6894.76, lambda k: k * 1.8 - 459.67, 1 / 2326.0004890117875),
])
def test_unit_systems(units, p_factor, T_of_K, h_factor):
    si = vaplox.state(p=1e6, T=473.15, props=["p", "T", "h", "X"])
    other = vaplox.state(p=1e6 * p_factor, T=T_of_K(473.15), units=units, props=["p", "T", "h", "X"])
    assert other.units == units
    assert other.p == pytest.approx(1e6 * p_factor, rel=1e-12)
    assert other.T == pytest.approx(T_of_K(473.15), rel=1e-12)
    assert other.h == pytest.approx(si.h * h_factor, rel=1e-6)
    assert other.X == si.X
    with pytest.raises(ValueError, match="unknown unit system"):
        vaplox.state(p=1e6, T=473.15, units="cgs")
