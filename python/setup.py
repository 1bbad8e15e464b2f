"""Builds the extension vaplox._core: first the property library with the
project's CMake build (only its static archive), then the extension linked with
that archive, so that the installed package needs no shared library at run time."""

import os
import subprocess
from pathlib import Path

from pybind11.setup_helpers import Pybind11Extension, build_ext
from setuptools import setup

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def library_header_dir() -> Path:
    headers = sorted(ROOT.glob("steamlib/**/h2olib.h"))
    if not headers:
        raise SystemExit(f"h2olib.h not found below {ROOT / 'steamlib'}")
    return headers[0].parent


class BuildWithLibrary(build_ext):
    def run(self):
        build_dir = Path(self.build_temp).resolve() / "h2o"
        subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build_dir),
                               "-DCMAKE_BUILD_TYPE=Release", "-DVAPLOX_TESTS=OFF",
                               "-DVAPLOX_TOOLS=OFF"])
        # The archive for shared objects: a module is loaded at run time.
        subprocess.check_call(["cmake", "--build", str(build_dir), "--target", "h2o_pic",
                               "-j", str(os.cpu_count() or 2)])
        archives = sorted(build_dir.glob("**/libh2o_pic.a"))
        if not archives:
            raise SystemExit(f"libh2o_pic.a not built in {build_dir}")
        for ext in self.extensions:
            ext.extra_objects.append(str(archives[0]))
        super().run()


core = Pybind11Extension(
    "vaplox._core",
    sorted(str(p.relative_to(HERE)) for p in (HERE / "src").glob("*.cpp")),
    include_dirs=[str(HERE / "src"), str(library_header_dir())],
    libraries=["m"],
    extra_link_args=[f"-Wl,--version-script={HERE / 'src' / 'module.map'}"],
    cxx_std=20,
)

setup(ext_modules=[core], cmdclass={"build_ext": BuildWithLibrary})
