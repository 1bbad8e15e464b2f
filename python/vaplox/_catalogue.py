"""Names of the properties, given pairs, unit systems and languages, and their
property indices and codes in the library."""

from __future__ import annotations

from . import _core

# The 38 properties of a state from two given values, in the library's index order.
STATE_PROPERTIES: dict[str, int] = {
    "p": 15, "T": 16, "g": 17, "f": 18, "h": 19, "v": 20, "rho": 21, "s": 22, "u": 23, "X": 24,
    "dpdv_s": 26, "dpdT_v": 28, "dvdp_T": 37, "dvdp_h": 39, "dvdT_p": 40, "dvdh_p": 46,
    "dsdT_p": 67, "dsdT_v": 68,
    "cp": 85, "cv": 86, "Z": 87, "gamma": 88, "beta": 89, "alpha": 90, "a": 91, "delta": 92,
    "mu": 93, "beta_s": 94, "k": 95, "sigma": 96, "La": 97, "eps": 98, "ionprod": 99,
    "vdyn": 100, "vkin": 101, "lambda_": 102, "Pr": 103, "region": 105,
}

# The variables of the derivatives, and the order in which the library numbers
# its sixty stored derivatives dx/dy|z: x outermost, then y, then z.
DERIVATIVE_VARIABLES: dict[str, int] = {
    "p": 15, "T": 16, "g": 17, "f": 18, "h": 19, "v": 20, "rho": 21, "s": 22, "u": 23, "X": 24,
}
_STORED_DERIVATIVE_ORDER = ("p", "v", "T", "s", "h")
_FIRST_STORED_DERIVATIVE = 25


def _stored_derivatives() -> dict[str, int]:
    names: dict[str, int] = {}
    index = _FIRST_STORED_DERIVATIVE
    for x in _STORED_DERIVATIVE_ORDER:
        for y in _STORED_DERIVATIVE_ORDER:
            for z in _STORED_DERIVATIVE_ORDER:
                if len({x, y, z}) == 3:
                    names[f"d{x}d{y}_{z}"] = index
                    index += 1
    return names


# Every property a state can be asked for: the 38 and the other stored derivatives.
STATE_REQUESTABLE: dict[str, int] = {**_stored_derivatives(), **STATE_PROPERTIES}

# The fifteen properties of the saturation line, each also a possible given value.
SATURATION_PROPERTIES: dict[str, int] = {
    "p": 0, "T": 1, "rho_w": 2, "rho_s": 3, "h_w": 4, "h_s": 5, "s_w": 6, "s_s": 7,
    "u_w": 8, "u_s": 9, "v_w": 10, "v_s": 11, "r": 12, "phi": 13, "dpdT": 14,
}

# Given-pair code of each saturation property given.
SATURATION_CODES: dict[str, int] = {
    "p": 11, "T": 12, "h_w": 13, "h_s": 14, "v_w": 15, "v_s": 16, "s_w": 17, "s_s": 18,
    "u_w": 19, "u_s": 20, "rho_w": 21, "rho_s": 22, "dpdT": 23, "r": 24, "phi": 25,
}

# The eleven pairs of given values: (first, second) in the library's order.
PAIRS: dict[int, tuple[str, str]] = {
    0: ("p", "T"), 1: ("p", "h"), 2: ("p", "v"), 3: ("p", "rho"), 4: ("p", "s"),
    5: ("v", "T"), 6: ("rho", "T"), 7: ("s", "T"), 8: ("h", "s"), 9: ("X", "T"), 10: ("X", "p"),
}
_PAIR_CODES = {frozenset(names): code for code, names in PAIRS.items()}

UNIT_SYSTEMS: dict[str, int] = {"si": 0, "si-eng": 1, "tech": 2, "brit": 3}
LANGUAGES: dict[str, int] = {"en": 0, "de": 1, "es": 2, "fr": 3}
_LANGUAGE_NAMES = {"english": 0, "german": 1, "spanish": 2, "french": 3}

# The library's texts are in code page 437.
TEXT_ENCODING = "cp437"


def library_symbol(idx: int) -> str:
    text = _core.short_text(idx)
    assert text is not None, idx
    return text.decode(TEXT_ENCODING)


def _with_symbols(table: dict[str, int]) -> dict[str, int]:
    """The table's names and, for each, the library's own symbol ("δ", "dp/dv|s")."""
    aliases = {library_symbol(idx): idx for idx in table.values()}
    return {**aliases, **table}


_STATE_LOOKUP = _with_symbols(STATE_REQUESTABLE)
_SATURATION_LOOKUP = _with_symbols(SATURATION_PROPERTIES)
_STATE_NAME_OF = {idx: name for name, idx in STATE_REQUESTABLE.items()}
_SATURATION_NAME_OF = {idx: name for name, idx in SATURATION_PROPERTIES.items()}


def pair_code(names) -> int:
    """The given-pair code of a set of two keyword names, such as {"p", "T"}."""
    code = _PAIR_CODES.get(frozenset(names))
    if code is None or len(names) != 2:
        pairs = ", ".join(f"({a}, {b})" for a, b in PAIRS.values())
        raise TypeError(f"give one of the pairs {pairs}; got {', '.join(sorted(names)) or 'none'}")
    return code


def saturation_code(names) -> int:
    names = list(names)
    if len(names) != 1 or names[0] not in SATURATION_CODES:
        raise TypeError("give exactly one of " + ", ".join(SATURATION_CODES)
                        + f"; got {', '.join(sorted(names)) or 'none'}")
    return SATURATION_CODES[names[0]]


def _resolve(props, lookup: dict[str, int], name_of: dict[int, str], default: dict[str, int],
             kind: str) -> list[tuple[str, int]]:
    if props is None:
        return list(default.items())
    if isinstance(props, str):
        props = [props]
    chosen: list[tuple[str, int]] = []
    for prop in props:
        idx = lookup.get(prop)
        if idx is None:
            raise ValueError(f"unknown {kind} property {prop!r}; known: {', '.join(default)}")
        entry = (name_of[idx], idx)
        if entry not in chosen:
            chosen.append(entry)
    if not chosen:
        raise ValueError("props names no property")
    return chosen


def state_props(props) -> list[tuple[str, int]]:
    """(field name, property index) of each wanted property of a state."""
    return _resolve(props, _STATE_LOOKUP, _STATE_NAME_OF, STATE_PROPERTIES, "state")


def saturation_props(props) -> list[tuple[str, int]]:
    return _resolve(props, _SATURATION_LOOKUP, _SATURATION_NAME_OF, SATURATION_PROPERTIES,
                    "saturation")


def property_index(name: str, saturation: bool = False) -> int:
    return (saturation_props if saturation else state_props)([name])[0][1]


def derivative_variable(name: str) -> int:
    idx = DERIVATIVE_VARIABLES.get(name)
    if idx is None:
        raise ValueError(f"unknown derivative variable {name!r}; known: "
                         + ", ".join(DERIVATIVE_VARIABLES))
    return idx


def _code(value, table: dict[str, int], kind: str) -> int:
    if isinstance(value, str):
        code = table.get(value.lower())
        if code is not None:
            return code
    elif isinstance(value, int) and not isinstance(value, bool) and value in table.values():
        return value
    raise ValueError(f"unknown {kind} {value!r}; known: {', '.join(map(repr, table))}")


def unit_system(units) -> int:
    """The code of "si", "si-eng", "tech" or "brit" (or 0 to 3)."""
    return _code(units, UNIT_SYSTEMS, "unit system")


def language(lang) -> int:
    """The code of "en", "de", "es", "fr" (also "english" ..., or 0 to 3)."""
    return _code(lang, {**LANGUAGES, **_LANGUAGE_NAMES}, "language")
