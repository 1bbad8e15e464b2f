"""States that cannot be computed: exceptions for scalars, NaN and status for
arrays; wrong arguments."""

import numpy as np
import pytest

import vaplox

OUTSIDE = dict(p=1e6, T=2000.0)          # above 800 C
NO_SOLUTION = dict(p=1e5, h=1e9)         # no state has this enthalpy


@pytest.mark.parametrize("call, given, error, message", [
    (vaplox.state, OUTSIDE, vaplox.OutOfDomain, "Out of domain of steam table"),
    (vaplox.state, dict(p=2e8, T=500.0), vaplox.OutOfDomain, "Out of domain of steam table"),
    (vaplox.state, NO_SOLUTION, vaplox.NoSolution, "No solution or more than one solution"),
    (vaplox.state, dict(p=np.nan, T=500.0), vaplox.OutOfDomain, "Out of domain of steam table"),
    (vaplox.saturation, dict(T=273.15), vaplox.OutOfDomain, "Out of domain of steam table"),
    (vaplox.saturation, dict(p=22.12e6), vaplox.NoSolution, "No solution or more than one solution"),
    (vaplox.saturation, dict(h_s=2.6e6), vaplox.NoSolution, "No solution or more than one solution"),
])
def test_scalar_failures_raise_with_the_message(call, given, error, message):
    with pytest.raises(error) as caught:
        call(**given)
    assert isinstance(caught.value, ValueError)
    assert str(caught.value) == message
    assert caught.value.status == error.status
    assert caught.value.given.keys() == given.keys()


def test_messages_in_four_languages():
    expected = {"en": "Out of domain of steam table",
                "de": "Ausserhalb des Gueltigkeitsbereichs der Dampftafel",
                "es": "Afuera de la validez de la Tabla",
                "fr": "Hors de validite du Tableau d'Eau et Vapeur"}
    for language, text in expected.items():
        with pytest.raises(vaplox.OutOfDomain, match=text):
            vaplox.state(**OUTSIDE, language=language)
    with pytest.raises(vaplox.NoSolution, match="Keine Loesung oder mehr als eine Loesung"):
        vaplox.state(**NO_SOLUTION, language="german")


def test_arrays_give_nan_and_status_never_zero():
    result = vaplox.state(p=[1e6, 1e6, 1e5, np.inf, 1e6], h=[1e6, 5e9, 1e9, 1e6, -1.0])
    assert result["status"].tolist()[0] == vaplox.OK
    assert (result["status"][1:] != vaplox.OK).all()
    assert result["status"][3] == vaplox.OUT_OF_DOMAIN
    for name in vaplox.PROPERTIES:
        assert np.isfinite(result[name][0]), name
        assert np.isnan(result[name][1:]).all(), name
    sat = vaplox.saturation(T=[200.0, 373.15, 700.0])
    assert sat["status"].tolist() == [vaplox.OUT_OF_DOMAIN, vaplox.OK, vaplox.OUT_OF_DOMAIN]
    assert np.isnan(sat["p"][[0, 2]]).all() and sat["p"][1] == pytest.approx(101325, rel=1e-3)


def test_wrong_arguments():
    with pytest.raises(TypeError, match="give one of the pairs"):
        vaplox.state(p=1e6, q=300.0)
    with pytest.raises(TypeError, match="give one of the pairs"):
        vaplox.state(p=1e6, T=300.0, h=1e6)
    with pytest.raises(TypeError, match="give exactly one"):
        vaplox.saturation(p=1e5, T=373.15)
    with pytest.raises(ValueError):
        vaplox.state(p="ten", T=300.0)
    with pytest.raises(ValueError, match="threads"):
        vaplox.state(p=1e6, T=300.0, threads=0)
    with pytest.raises(ValueError, match="unknown language"):
        vaplox.state(p=1e6, T=300.0, language="la")
    with pytest.raises(ValueError, match="must differ"):
        vaplox.derivative("v", "v", "p", p=1e6, T=300.0)
    with pytest.raises(ValueError, match="unknown derivative variable"):
        vaplox.derivative("cp", "T", "p", p=1e6, T=300.0)
