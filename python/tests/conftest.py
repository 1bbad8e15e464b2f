"""Fixtures of the package tests: the C library itself through ctypes, for
comparing the package with the library's own answers."""

import ctypes
import os
from pathlib import Path

import numpy as np
import pytest

NPROP = 107


class CLibrary:
    """h2o_func and derive of the shared library, one state per call."""

    def __init__(self, path: str):
        self.lib = ctypes.CDLL(path)
        self.lib.h2o_init()
        self.lib.h2o_func.argtypes = [ctypes.c_double, ctypes.c_double, ctypes.c_short,
                                      ctypes.c_short, ctypes.c_void_p, ctypes.c_void_p,
                                      ctypes.POINTER(ctypes.c_short)]
        self.lib.derive.restype = ctypes.c_double
        self.lib.derive.argtypes = [ctypes.c_short] * 3 + [ctypes.c_double] * 2 + \
            [ctypes.c_short] * 3 + [ctypes.POINTER(ctypes.c_short)]

    def h2o_func(self, given1, given2, pair, unitsys, indices):
        """{index: value} of the computed indices among those asked, and the status."""
        rec = (ctypes.c_double * NPROP)()
        cs = (ctypes.c_char * (2 * NPROP))()
        for idx in indices:
            cs[idx] = b"\x01"
        status = ctypes.c_short()
        self.lib.h2o_func(given1, given2, pair, unitsys, rec, cs, ctypes.byref(status))
        return {idx: rec[idx] for idx in indices if cs[NPROP + idx] != b"\x00"}, status.value

    def derive(self, x, y, z, given1, given2, pair, unitsys):
        status = ctypes.c_short()
        value = self.lib.derive(x, y, z, given1, given2, pair, unitsys, 0, ctypes.byref(status))
        return value, status.value


@pytest.fixture(scope="session")
def clib():
    path = os.environ.get("VAPLOX_H2O_SHARED")
    if not path:
        candidate = Path(__file__).resolve().parents[2] / "build" / "steamlib" / "libh2o.so"
        if not candidate.exists():
            pytest.skip("set VAPLOX_H2O_SHARED to the shared library libh2o.so")
        path = str(candidate)
    return CLibrary(path)


# (p [Pa], T [K]) over compressed water, steam, the near-critical sub-regions and the
# edges of the table, and states outside it.
GRID_P = np.array([611.7, 1e5, 1e6, 2.2e7, 2.5e7, 1e8])
GRID_T = np.array([273.16, 300.0, 473.15, 640.0, 650.0, 1073.15, 1200.0])
