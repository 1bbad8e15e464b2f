"""The library's texts: symbols, names in four languages, units in four systems."""

import pytest

import vaplox


def test_symbols_decoded_from_code_page_437():
    assert vaplox.symbol("beta_s") == "ß"
    assert vaplox.symbol("delta") == "δ"
    assert vaplox.symbol("mu") == "µ"
    assert vaplox.symbol("ionprod") == "-log10(k)"
    assert vaplox.symbol("dpdv_s") == "dp/dv|s"
    assert vaplox.symbol("phi", saturation=True) == "Φ"
    assert vaplox.symbol("h_s", saturation=True) == "h''"


@pytest.mark.parametrize("language, h, region", [
    ("en", "Specific Enthalpy", "Region"),
    ("de", "Spezifische Enthalpie", "Bereich"),
    ("es", "Enthalpia Específica", "Región"),
    ("fr", "Enthalpie Spécifique", "Sous-Region de la Table d' Eau et de Vapeur"),
])
def test_names_in_four_languages(language, h, region):
    assert vaplox.long_name("h", language) == h
    assert vaplox.long_name("region", language) == region


@pytest.mark.parametrize("units, p, T, h", [
    ("si", "Pa", "K", "J/kg"), ("si-eng", "bar", "C", "kJ/kg"),
    ("tech", "at", "C", "kcal/kg"), ("brit", "psi", "F", "Btu/lb"),
])
def test_units_in_four_systems(units, p, T, h):
    assert (vaplox.unit("p", units), vaplox.unit("T", units), vaplox.unit("h", units)) == (p, T, h)
    assert vaplox.derivative_unit("p", "T", units) == f"({p})/({T})"
    assert vaplox.unit("Z", units) == " "


def test_derivative_names_and_bad_names():
    assert vaplox.derivative_symbol("v", "T", "p") == "dv/dT|p"
    assert vaplox.derivative_symbol("h", "X", "p") == "dh/dX|p"
    with pytest.raises(ValueError):
        vaplox.long_name("h", "it")
    with pytest.raises(ValueError):
        vaplox.unit("enthalpy")
