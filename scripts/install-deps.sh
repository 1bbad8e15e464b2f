#!/bin/sh
# Installs the Debian packages this project needs, where missing.
#
#   scripts/install-deps.sh [GROUP]         install the packages of GROUP (default: run)
#   scripts/install-deps.sh --list [GROUP]  print them, one a line
#
# Groups, each including the ones before it:
#   run    building and starting the calculator (make run)
#   build  building and installing everything (make, make install)
#   deb    building the Debian package (make deb)
#   test   the tests, the benchmarks and CI (make test, make bench, .ci/run)
# Add a package as one line to the group that first needs it; the test
# package_list_complete checks that every file the build uses comes from a
# package listed here.
set -eu

run_packages="
cmake
g++
make
libncurses-dev
"

build_packages="
libcli11-dev
nlohmann-json3-dev
pybind11-dev
python3-dev
libcairo2-dev
pkg-config
fonts-dejavu-core
"

deb_packages="
dpkg-dev
file
"

test_packages="
bsdutils
clang
gfortran
googletest
groff-base
libgtest-dev
libbenchmark-dev
pkg-config
python3
python3-dask
python3-distributed
python3-mypy
python3-numpy
python3-pandas
python3-pip
python3-pybind11
python3-pytest
python3-setuptools
python3-venv
tmux
"

list=false
if [ "${1:-}" = "--list" ]; then
  list=true
  shift
fi
group=${1:-run}
case $group in
  run)   packages="$run_packages" ;;
  build) packages="$run_packages $build_packages" ;;
  deb)   packages="$run_packages $build_packages $deb_packages" ;;
  test)  packages="$run_packages $build_packages $deb_packages $test_packages" ;;
  *) echo "usage: $0 [--list] [run|build|deb|test]" >&2; exit 2 ;;
esac

if $list; then
  printf '%s\n' $packages
  exit 0
fi

missing=""
for pkg in $packages; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages:$missing" >&2
  echo "install them with: sudo apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
