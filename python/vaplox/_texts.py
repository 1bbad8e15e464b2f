"""The library's texts of the properties: symbols, names in four languages and
units in four unit systems."""

from __future__ import annotations

from . import _catalogue as cat
from . import _core


def _decoded(text: bytes | None) -> str:
    assert text is not None
    return text.decode(cat.TEXT_ENCODING)


def symbol(prop: str, *, saturation: bool = False) -> str:
    """The library's symbol of a property, e.g. symbol("beta_s") == "ß"."""
    return _decoded(_core.short_text(cat.property_index(prop, saturation)))


def long_name(prop: str, language="en", *, saturation: bool = False) -> str:
    """The name of a property in "en", "de", "es" or "fr"."""
    return _decoded(_core.long_text(cat.language(language), cat.property_index(prop, saturation)))


def unit(prop: str, units="si", *, saturation: bool = False) -> str:
    """The unit of a property in a unit system ("si", "si-eng", "tech", "brit");
    a blank for a property without unit."""
    return _decoded(_core.unit_text(cat.unit_system(units), cat.property_index(prop, saturation)))


def derivative_symbol(x: str, y: str, z: str) -> str:
    """The name of the derivative dx/dy at constant z, e.g. "dv/dT|p"."""
    codes = [cat.derivative_variable(v) for v in (x, y, z)]
    return _decoded(_core.derivative_text(*codes))


def derivative_unit(x: str, y: str, units="si") -> str:
    """The unit of dx/dy in a unit system, e.g. "(m^3/kg)/(K)"."""
    return _decoded(_core.derivative_unit_text(cat.derivative_variable(x),
                                               cat.derivative_variable(y),
                                               cat.unit_system(units)))
