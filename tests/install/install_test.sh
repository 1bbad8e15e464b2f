#!/bin/sh
# Installs the library of a build into a fresh prefix and builds the README's C
# example against it four ways: through pkg-config with the shared library and
# with --static, and through the CMake package with h2o::h2o shared and static;
# then two programs that meet the library's names and globals.
# Each program must link the library it was meant to and print the enthalpy of
# steam at 10 bar and 200 C: within 0.1 % of the 2828 kJ/kg of the later IAPWS
# formulations, with which IFC-67 agrees that closely in this region.
#   install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER LIBDIR
# LIBDIR is where the build installs libraries below the prefix (lib, or
# lib/x86_64-linux-gnu in Debian's multiarch layout).
set -eu
build_dir=$1 source_dir=$2 cc=$3 libdir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" --component library >/dev/null
[ -f "$prefix/$libdir/libh2o.so" ] || fail "no libh2o.so in $prefix/$libdir"
[ -f "$prefix/$libdir/libh2o.a" ] || fail "no libh2o.a in $prefix/$libdir"
soname=$(readelf -d "$prefix/$libdir/libh2o.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libh2o.so.1 ] || fail "soname is '$soname', not libh2o.so.1"

sh "$source_dir/tests/install/readme_example.sh" "$source_dir/README.md" c "#include <h2o.h>" "$work/example.c"

# Runs a program and checks what it prints and whether it uses libh2o.so.
check_program() { # program, "shared" or "static"
  needed=$(readelf -d "$1" 2>/dev/null | grep -c 'NEEDED.*libh2o' || true)
  case $2 in
    shared) [ "$needed" = 1 ] || fail "$1 does not load libh2o.so" ;;
    static) [ "$needed" = 0 ] || fail "$1 loads libh2o.so instead of containing the library" ;;
  esac
  out=$(LD_LIBRARY_PATH="$prefix/$libdir" "$1")
  echo "$out" | awk '$1 == "h" && $2 == "=" && $4 == "kJ/kg" && ($3 - 2828) ^ 2 < 2.8 ^ 2 { ok = 1 } END { exit !ok }' ||
    fail "$1 printed '$out'"
}

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
unset PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR 2>/dev/null || true
[ "$(pkg-config --variable=includedir h2o)" = "$prefix/include" ] || fail "includedir is $(pkg-config --variable=includedir h2o)"
[ "$(pkg-config --variable=libdir h2o)" = "$prefix/$libdir" ] || fail "libdir is $(pkg-config --variable=libdir h2o)"
flags="-std=c99 -pedantic -Wall -Wextra -Werror"
# shellcheck disable=SC2046
"$cc" $flags -o "$work/pc_shared" "$work/example.c" $(pkg-config --cflags --libs h2o)
check_program "$work/pc_shared" shared
# Names of the program's own that the library uses too, and the library's writable globals.
for program in own_names writable_globals; do
  # shellcheck disable=SC2046
  "$cc" $flags -o "$work/$program" "$source_dir/tests/install/$program.c" $(pkg-config --cflags --libs h2o)
  LD_LIBRARY_PATH="$prefix/$libdir" "$work/$program" || fail "$program"
done
# shellcheck disable=SC2046
"$cc" $flags -static -o "$work/pc_static" "$work/example.c" $(pkg-config --static --cflags --libs h2o)
check_program "$work/pc_static" static

for kind in shared static; do
  static=OFF
  [ $kind = static ] && static=ON
  CC="$cc" cmake -S "$source_dir/tests/install/consumer" -B "$work/consumer_$kind" -DCMAKE_PREFIX_PATH="$prefix" \
    -DEXAMPLE_SOURCE="$work/example.c" -Dh2o_USE_STATIC_LIBS=$static -DCMAKE_C_FLAGS="$flags" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the CMake package of $prefix was not found"; }
  cmake --build "$work/consumer_$kind" >"$work/log" 2>&1 || { cat "$work/log"; fail "building against h2o::h2o ($kind)"; }
  check_program "$work/consumer_$kind/example" $kind
done
echo "installed into $prefix/$libdir: pkg-config and find_package link the shared and the static library"
