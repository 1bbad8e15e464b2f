"""The type hints of the package, checked with mypy on a short program that uses
it: scalar and array calls resolve to their result types, and a unit system the
package does not know is an error."""

import os
from pathlib import Path

import pytest

import vaplox

api = pytest.importorskip("mypy.api")

PROGRAM = '''
import numpy as np
import vaplox

st: vaplox.State = vaplox.state(p=1e6, T=500.0, units="si-eng", props=["h", "s"])
h: float = st.h
line: vaplox.State = vaplox.saturation(T=373.15)
grid: np.ndarray = vaplox.state(p=np.array([1e5, 1e6]), T=500.0, threads=2)
slope: float = vaplox.derivative("v", "T", "p", p=1e6, T=500.0)
name: str = vaplox.long_name("h", "de") + vaplox.unit("h", "brit") + vaplox.symbol("h")
frame = vaplox.dask.states(None, pair=("p", "T"))
wrong = vaplox.state(p=1e6, T=500.0, units="metric")
'''


def test_stubs_type_a_program(tmp_path):
    program = tmp_path / "uses_vaplox.py"
    program.write_text(PROGRAM)
    # An installed copy is found by mypy itself; the one of a build tree through MYPYPATH.
    package_root = Path(vaplox.__file__).resolve().parent.parent
    env_path = os.environ.get("MYPYPATH")
    if package_root.name not in ("site-packages", "dist-packages"):
        os.environ["MYPYPATH"] = str(package_root)
    try:
        out, err, status = api.run([str(program), "--no-incremental", "--cache-dir", os.devnull,
                                    "--ignore-missing-imports", "--no-error-summary"])
    finally:
        if env_path is None:
            os.environ.pop("MYPYPATH", None)
        else:
            os.environ["MYPYPATH"] = env_path
    errors = [line for line in out.splitlines() if ": error:" in line]
    assert len(errors) == 1, out + err
    assert f"{program.name}:12:" in errors[0] and '"state"' in errors[0], errors[0]
