#!/bin/sh
# Shows that scripts/install-deps.sh names the package of every file a build
# uses: this test build against the group "test", and fresh configurations of
# the calculator alone (make run) and of the whole tree without tests (make,
# make install) with the default compilers against the groups "run" and "build".
#   package_list_test.sh SOURCE_DIR THIS_BUILD_DIR PYTHON
set -eu
source_dir=$1 build_dir=$2 python=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() {
  name=$1
  shift
  env -u CC -u CXX cmake -S "$source_dir" -B "$work/$name" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; exit 1; }
}
configure run -DVAPLOX_TESTS=OFF -DVAPLOX_TOOLS=OFF
configure build -DVAPLOX_TESTS=OFF
exec "$python" "$source_dir/tests/setup/check_packages.py" "$source_dir/scripts/install-deps.sh" \
  run "$work/run/build-dependencies.txt" \
  build "$work/build/build-dependencies.txt" \
  test "$build_dir/build-dependencies.txt"
