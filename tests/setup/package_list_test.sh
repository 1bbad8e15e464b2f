#!/bin/sh
# Shows that scripts/install-deps.sh names the package of every file a build
# uses: this test build against the group "test", and fresh configurations of
# the calculator alone (make run), of the whole tree without tests (make, make
# install) and of the Debian package (make deb, with the tools CPack calls) with
# the default compilers against the groups "run", "build" and "deb".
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
configure deb -DVAPLOX_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cat "$work/deb/build-dependencies.txt" "$work/deb/package-dependencies.txt" >"$work/deb/all-dependencies.txt"
# Not exec: the trap must still remove the folder afterwards.
"$python" "$source_dir/tests/setup/check_packages.py" "$source_dir/scripts/install-deps.sh" \
  run "$work/run/build-dependencies.txt" \
  build "$work/build/build-dependencies.txt" \
  deb "$work/deb/all-dependencies.txt" \
  test "$build_dir/build-dependencies.txt"
