"""The result of a scalar call: the properties of one state by name."""

from __future__ import annotations

from typing import Iterator


class State:
    """The properties of one state, as attributes (``st.h``) or items
    (``st["h"]``), in the unit system ``units``."""

    __slots__ = ("_values", "units")

    def __init__(self, values: dict[str, float], units: str):
        if "region" in values:
            values = {**values, "region": int(values["region"])}
        self._values = values
        self.units = units

    def __getattr__(self, name: str):
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return self._values[name]
        except KeyError:
            raise AttributeError(f"this state holds no property {name!r}") from None

    def __getitem__(self, name: str):
        return self._values[name]

    def __iter__(self) -> Iterator[str]:
        return iter(self._values)

    def __len__(self) -> int:
        return len(self._values)

    def __contains__(self, name: object) -> bool:
        return name in self._values

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, State):
            return NotImplemented
        return self.units == other.units and self._values == other._values

    def __getstate__(self):
        return (self._values, self.units)

    def __setstate__(self, state) -> None:
        self._values, self.units = state

    def keys(self):
        return self._values.keys()

    def as_dict(self) -> dict[str, float]:
        """The properties as a new dictionary, in the order they were asked for."""
        return dict(self._values)

    def __repr__(self) -> str:
        inner = ", ".join(f"{k}={v:.6g}" if isinstance(v, float) else f"{k}={v}"
                          for k, v in self._values.items())
        return f"State({inner}, units={self.units!r})"
