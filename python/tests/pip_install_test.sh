#!/bin/sh
# Installs the package as a user would: from a clean copy of the source tree,
# offline, into a fresh virtual environment that sees Debian's NumPy and
# pybind11; then runs the test suite against the installed copy from a folder
# outside the source tree, without LD_LIBRARY_PATH.
#   pip_install_test.sh PYTHON SOURCE_ROOT SHARED_LIBRARY
set -eu
python=$1
source_root=$2
shared_library=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$source_root" --exclude='./build*' --exclude=./.git --exclude=./python/build \
    --exclude='./python/*.egg-info' -cf - . | tar -C "$work/src" -xf -
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-build-isolation --no-index --no-deps "$work/src/python"
cd "$work"
"$work/venv/bin/python" -c 'import vaplox, sys; sys.exit(0 if vaplox.__file__.startswith(sys.argv[1]) else 1)' "$work/venv"
cp -r "$source_root/python/tests" "$work/tests"
env -u LD_LIBRARY_PATH VAPLOX_H2O_SHARED="$shared_library" PYTHONDONTWRITEBYTECODE=1 \
  "$work/venv/bin/python" -m pytest -q -p no:cacheprovider -W "ignore:make_current is deprecated:DeprecationWarning" "$work/tests"
