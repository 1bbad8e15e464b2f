"""The exceptions of a state that cannot be computed, with the library's
message for them (the calculator's), in its four languages."""

from __future__ import annotations

from . import _core
from ._catalogue import TEXT_ENCODING


def _message(status: int, language: int) -> str:
    """The library's message of an outcome; the status codes are its outcome codes."""
    text = _core.outcome_text(language, status)
    assert text is not None, (status, language)
    return text.decode(TEXT_ENCODING)


class StateError(ValueError):
    """A state that the given values do not determine. ``status`` holds the
    status code of an array call (``vaplox.NO_SOLUTION`` ...), ``given`` the
    given values by name."""

    status: int

    def __init__(self, message: str, given: dict[str, float]):
        super().__init__(message)
        self.given = given


class NoSolution(StateError):
    """No state, or more than one, has the given values."""

    status = _core.NO_SOLUTION


class OutOfDomain(StateError):
    """The given values lie outside the steam table (0.01 to 800 C, up to 1000 bar;
    the saturation line from the triple point to the critical point)."""

    status = _core.OUT_OF_DOMAIN


class UndefinedDerivative(ValueError):
    """A derivative by the dryness X of a single-phase state."""

    status = _core.UNDEFINED


def raise_for(status: int, given: dict[str, float], language: int) -> None:
    """Raise the exception of a failed scalar call's status."""
    if status == _core.OUT_OF_DOMAIN:
        raise OutOfDomain(_message(status, language), given)
    if status == _core.NO_SOLUTION:
        raise NoSolution(_message(status, language), given)
    if status == _core.UNDEFINED:
        raise UndefinedDerivative("a derivative by the dryness X needs a wet-steam state")
    if status != _core.OK:
        raise RuntimeError(f"unexpected status {status}")
