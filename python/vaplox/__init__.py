"""Properties of water and steam: IFC-67 states from any of eleven pairs of given
values, the IAPS 1986 saturation line, partial derivatives, transport
properties, four unit systems and texts in four languages, on scalars and NumPy
arrays.

    import vaplox
    st = vaplox.state(p=10, T=200, units="si-eng")   # bar and C in, kJ/kg out
    print(st.h, st.s, st.region)                     # region 2: superheated steam

Scalar calls return a :class:`State` or raise :class:`NoSolution` /
:class:`OutOfDomain`; array calls return NumPy structured arrays with a
``status`` field. ``vaplox.dask.states`` maps Dask frames and arrays.
"""

from __future__ import annotations

from . import _catalogue
from ._compute import derivative, saturation, state
from ._core import NO_SOLUTION, OK, OUT_OF_DOMAIN, UNDEFINED
from ._errors import NoSolution, OutOfDomain, StateError, UndefinedDerivative
from ._state import State
from ._texts import derivative_symbol, derivative_unit, long_name, symbol, unit

PROPERTIES: tuple[str, ...] = tuple(_catalogue.STATE_PROPERTIES)
SATURATION_PROPERTIES: tuple[str, ...] = tuple(_catalogue.SATURATION_PROPERTIES)
PAIRS: tuple[tuple[str, str], ...] = tuple(_catalogue.PAIRS.values())
UNIT_SYSTEMS: tuple[str, ...] = tuple(_catalogue.UNIT_SYSTEMS)
LANGUAGES: tuple[str, ...] = tuple(_catalogue.LANGUAGES)

__all__ = [
    "state", "saturation", "derivative", "State",
    "NoSolution", "OutOfDomain", "StateError", "UndefinedDerivative",
    "OK", "NO_SOLUTION", "OUT_OF_DOMAIN", "UNDEFINED",
    "symbol", "long_name", "unit", "derivative_symbol", "derivative_unit",
    "PROPERTIES", "SATURATION_PROPERTIES", "PAIRS", "UNIT_SYSTEMS", "LANGUAGES",
]


def __getattr__(name: str):
    # vaplox.dask needs Dask; it is imported on first use only.
    if name == "dask":
        import importlib
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module 'vaplox' has no attribute {name!r}")
