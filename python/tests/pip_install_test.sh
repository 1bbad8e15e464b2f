#!/bin/sh
# Installs the package as a user would, offline into a fresh virtual environment
# that sees Debian's NumPy and pybind11, then runs the test suite against the
# installed copy from a folder outside the source tree.
set -eu
python=$1
package_dir=$2
shared_library=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-build-isolation --no-index --no-deps "$package_dir"
cd "$work"
"$work/venv/bin/python" -c 'import vaplox, sys; sys.exit(0 if vaplox.__file__.startswith(sys.argv[1]) else 1)' "$work/venv"
cp -r "$package_dir/tests" "$work/tests"
env -u LD_LIBRARY_PATH VAPLOX_H2O_SHARED="$shared_library" PYTHONDONTWRITEBYTECODE=1 \
  "$work/venv/bin/python" -m pytest -q -p no:cacheprovider -W "ignore:make_current is deprecated:DeprecationWarning" "$work/tests"
