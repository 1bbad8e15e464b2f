from typing import Any, Iterator, Literal, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

from . import dask as dask

Units = Literal["si", "si-eng", "tech", "brit"]
Language = Union[Literal["en", "de", "es", "fr", "english", "german", "spanish", "french"], int]
Props = Union[str, Sequence[str], None]
Scalar = Union[float, int, np.floating[Any], np.integer[Any]]
ArrayIn = npt.ArrayLike

OK: int
NO_SOLUTION: int
OUT_OF_DOMAIN: int
UNDEFINED: int

PROPERTIES: tuple[str, ...]
SATURATION_PROPERTIES: tuple[str, ...]
PAIRS: tuple[tuple[str, str], ...]
UNIT_SYSTEMS: tuple[str, ...]
LANGUAGES: tuple[str, ...]

class StateError(ValueError):
    status: int
    given: dict[str, float]

class NoSolution(StateError): ...
class OutOfDomain(StateError): ...

class UndefinedDerivative(ValueError):
    status: int

class State:
    units: str
    def __init__(self, values: dict[str, float], units: str) -> None: ...
    def __getattr__(self, name: str) -> float: ...
    def __getitem__(self, name: str) -> float: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...
    def __contains__(self, name: object) -> bool: ...
    def keys(self) -> Any: ...
    def as_dict(self) -> dict[str, float]: ...

@overload
def state(*, props: Props = ..., units: Units = ..., threads: int = ..., language: Language = ...,
          p: Scalar = ..., T: Scalar = ..., h: Scalar = ..., v: Scalar = ..., rho: Scalar = ...,
          s: Scalar = ..., X: Scalar = ...) -> State: ...
@overload
def state(*, props: Props = ..., units: Units = ..., threads: int = ..., language: Language = ...,
          p: ArrayIn = ..., T: ArrayIn = ..., h: ArrayIn = ..., v: ArrayIn = ..., rho: ArrayIn = ...,
          s: ArrayIn = ..., X: ArrayIn = ...) -> np.ndarray: ...

@overload
def saturation(*, props: Props = ..., units: Units = ..., threads: int = ...,
               language: Language = ..., p: Scalar = ..., T: Scalar = ..., rho_w: Scalar = ...,
               rho_s: Scalar = ..., h_w: Scalar = ..., h_s: Scalar = ..., s_w: Scalar = ...,
               s_s: Scalar = ..., u_w: Scalar = ..., u_s: Scalar = ..., v_w: Scalar = ...,
               v_s: Scalar = ..., r: Scalar = ..., phi: Scalar = ..., dpdT: Scalar = ...) -> State: ...
@overload
def saturation(*, props: Props = ..., units: Units = ..., threads: int = ...,
               language: Language = ..., p: ArrayIn = ..., T: ArrayIn = ..., rho_w: ArrayIn = ...,
               rho_s: ArrayIn = ..., h_w: ArrayIn = ..., h_s: ArrayIn = ..., s_w: ArrayIn = ...,
               s_s: ArrayIn = ..., u_w: ArrayIn = ..., u_s: ArrayIn = ..., v_w: ArrayIn = ...,
               v_s: ArrayIn = ..., r: ArrayIn = ..., phi: ArrayIn = ...,
               dpdT: ArrayIn = ...) -> np.ndarray: ...

@overload
def derivative(x: str, y: str, z: str, *, units: Units = ..., threads: int = ...,
               language: Language = ..., p: Scalar = ..., T: Scalar = ..., h: Scalar = ...,
               v: Scalar = ..., rho: Scalar = ..., s: Scalar = ..., X: Scalar = ...) -> float: ...
@overload
def derivative(x: str, y: str, z: str, *, units: Units = ..., threads: int = ...,
               language: Language = ..., p: ArrayIn = ..., T: ArrayIn = ..., h: ArrayIn = ...,
               v: ArrayIn = ..., rho: ArrayIn = ..., s: ArrayIn = ...,
               X: ArrayIn = ...) -> np.ndarray: ...

def symbol(prop: str, *, saturation: bool = ...) -> str: ...
def long_name(prop: str, language: Language = ..., *, saturation: bool = ...) -> str: ...
def unit(prop: str, units: Units = ..., *, saturation: bool = ...) -> str: ...
def derivative_symbol(x: str, y: str, z: str) -> str: ...
def derivative_unit(x: str, y: str, units: Units = ...) -> str: ...
