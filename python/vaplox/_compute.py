"""States, saturation states and derivatives for scalars and NumPy arrays."""

from __future__ import annotations

import numpy as np

from . import _catalogue as cat
from . import _core
from ._errors import raise_for
from ._state import State

_STATUS_FIELD = "status"


def _record_dtype(names: list[str]) -> np.dtype:
    """One float64 field per property and the int16 status; aligned, so that the
    values of every record lie on 8-byte boundaries."""
    return np.dtype({"names": names + [_STATUS_FIELD],
                     "formats": ["f8"] * len(names) + ["i2"]}, align=True)


def _thread_count(threads) -> int:
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 1:
        raise ValueError(f"threads must be a whole number of at least 1, not {threads!r}")
    return int(threads)


class _Given:
    """The given values broadcast to one shape and flattened for the loops."""

    def __init__(self, values: list):
        arrays = [np.asarray(v, dtype=np.float64) for v in values]
        self.scalar = all(a.ndim == 0 for a in arrays)
        self.shape = np.broadcast_shapes(*(a.shape for a in arrays))
        self.flat = [np.ascontiguousarray(np.broadcast_to(a, self.shape)).reshape(-1)
                     for a in arrays]
        while len(self.flat) < 2:
            self.flat.append(self.flat[0])

    def threads(self, wanted: int) -> int:
        """Threads beyond one per value would compute nothing: a count as large
        as Python allows becomes one the module's C int holds."""
        return min(wanted, max(1, self.flat[0].size))


def _solve(code: int, names: list[str], values: list, props: list[tuple[str, int]],
           units, threads, language):
    unitsys = cat.unit_system(units)
    lang = cat.language(language)
    chunks = _thread_count(threads)
    given = _Given(values)
    dtype = _record_dtype([name for name, _ in props])
    out = np.zeros(given.shape, dtype=dtype)  # padding bytes too
    _core.states(code, unitsys, given.flat[0], given.flat[1], [idx for _, idx in props],
                 out.reshape(-1), [dtype.fields[name][1] for name, _ in props],
                 dtype.fields[_STATUS_FIELD][1], given.threads(chunks))
    if not given.scalar:
        return out
    record = out.reshape(-1)[0]
    raise_for(int(record[_STATUS_FIELD]), dict(zip(names, map(float, values))), lang)
    return State({name: float(record[name]) for name, _ in props},
                 next(k for k, v in cat.UNIT_SYSTEMS.items() if v == unitsys))


def state(*, props=None, units="si", threads=1, language="en", **given):
    """The properties of water and steam from two given values (IFC-67).

    Give one of the eleven pairs by keyword: (p, T), (p, h), (p, v), (p, rho),
    (p, s), (v, T), (rho, T), (s, T), (h, s), (X, T), (X, p), in the unit
    system ``units`` ("si": Pa, K, J/kg; "si-eng": bar, C, kJ/kg; "tech";
    "brit"). Scalars give a :class:`State`, or raise :class:`NoSolution` or
    :class:`OutOfDomain` with the library's message in ``language``. Arrays
    (broadcast against each other) give a structured array with one field per
    property and a ``status`` field: 0 found, ``NO_SOLUTION``,
    ``OUT_OF_DOMAIN``; the values of a failed state are NaN.

    ``props`` names the wanted properties (default: the 38 of ``PROPERTIES``;
    any derivative ``dxdy_z`` of p, v, T, s, h, and the library's symbols such
    as "dp/dv|s" are accepted). ``threads`` splits an array over that many
    threads; the results do not depend on it.
    """
    code = cat.pair_code(given)
    names = list(cat.PAIRS[code])
    return _solve(code, names, [given[n] for n in names], cat.state_props(props), units,
                  threads, language)


def saturation(*, props=None, units="si", threads=1, language="en", **given):
    """The saturation line (IAPS 1986) from one given saturation property.

    Give one of p, T, rho_w, rho_s, h_w, h_s, s_w, s_s, u_w, u_s, v_w, v_s
    (``_w`` saturated water, ``_s`` saturated steam), r (evaporation enthalpy),
    phi (evaporation entropy) or dpdT (slope of the line), scalar or array.
    Returns and raises as :func:`state`; the properties are the fifteen of
    ``SATURATION_PROPERTIES`` or those named in ``props``.
    """
    code = cat.saturation_code(given)
    names = list(given)
    return _solve(code, names, [given[names[0]]], cat.saturation_props(props), units,
                  threads, language)


def derivative(x: str, y: str, z: str, *, units="si", threads=1, language="en", **given):
    """The partial derivative dx/dy at constant z of a state given as in :func:`state`.

    x, y and z are three different ones of p, T, g, f, h, v, rho, s, u, X; the
    result is in the units of x over those of y in ``units`` (a temperature as
    a temperature difference). A scalar call returns a float or raises as
    :func:`state` (:class:`UndefinedDerivative` for X at a single-phase state);
    an array call returns a structured array with fields ``value`` and
    ``status`` (``UNDEFINED`` for X at a single-phase state).
    """
    xi, yi, zi = (cat.derivative_variable(v) for v in (x, y, z))
    if len({xi, yi, zi}) != 3:
        raise ValueError(f"the variables of d{x}/d{y}|{z} must differ")
    code = cat.pair_code(given)
    names = list(cat.PAIRS[code])
    unitsys = cat.unit_system(units)
    lang = cat.language(language)
    chunks = _thread_count(threads)
    values = _Given([given[n] for n in names])
    dtype = _record_dtype(["value"])
    out = np.zeros(values.shape, dtype=dtype)
    _core.derivatives(xi, yi, zi, code, unitsys, values.flat[0], values.flat[1],
                      out.reshape(-1), dtype.fields["value"][1],
                      dtype.fields[_STATUS_FIELD][1], values.threads(chunks))
    if not values.scalar:
        return out
    record = out.reshape(-1)[0]
    raise_for(int(record[_STATUS_FIELD]), {n: float(given[n]) for n in names}, lang)
    return float(record["value"])
