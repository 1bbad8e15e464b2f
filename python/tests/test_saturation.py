"""The saturation line from each of its fifteen properties."""

import numpy as np
import pytest

import vaplox


@pytest.mark.parametrize("T", [300.0, 640.0])
def test_each_property_given_returns_to_the_same_line(T):
    line = vaplox.saturation(T=T)
    assert list(line) == list(vaplox.SATURATION_PROPERTIES)
    for name in vaplox.SATURATION_PROPERTIES:
        if T < 500 and name in ("h_s", "u_s"):
            continue  # h'' and u'' have a maximum: two temperatures share these values
        again = vaplox.saturation(**{name: line[name]})
        assert again.as_dict() == pytest.approx(line.as_dict(), rel=1e-7), name


def test_line_identities_and_units():
    T = np.linspace(280.0, 640.0, 7)
    line = vaplox.saturation(T=T)
    assert (line["status"] == vaplox.OK).all()
    np.testing.assert_allclose(line["r"], line["h_s"] - line["h_w"], rtol=1e-12)
    np.testing.assert_allclose(line["phi"], line["s_s"] - line["s_w"], rtol=1e-12)
    np.testing.assert_allclose(line["v_w"] * line["rho_w"], 1.0, rtol=1e-12)
    # Clausius-Clapeyron: dp/dT = r / (T (v'' - v'))
    np.testing.assert_allclose(line["dpdT"], line["r"] / (T * (line["v_s"] - line["v_w"])), rtol=1e-3)
    eng = vaplox.saturation(T=T - 273.15, units="si-eng", props=["p", "h_w"])
    np.testing.assert_allclose(eng["p"], line["p"] * 1e-5, rtol=1e-12)
    np.testing.assert_allclose(eng["h_w"], line["h_w"] * 1e-3, rtol=1e-12)
    boiling = vaplox.saturation(p=1.01325, units="si-eng", props=["T", "h_s"])
    assert boiling.T == pytest.approx(100.0, abs=0.01)
    assert vaplox.saturation(props=["Φ", "h''"], T=400.0).keys() == {"phi", "h_s"}
