#!/bin/sh
# Checks the Debian package of a build: its files (library, headers,
# pkg-config file, CMake package, calculator, help files, manual page, all
# below /usr in Debian's multiarch layout), its dependencies and the font it
# recommends, and that the installed pkg-config file names the installed folders.
#   check_deb.sh DEB_BUILD_DIR MULTIARCH SOURCE_DIR
set -eu
build_dir=$1 multiarch=$2 source_dir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
set -- "$build_dir"/vaplox_*.deb
[ $# = 1 ] && [ -f "$1" ] || fail "not exactly one package in $build_dir: $*"
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
lib=/usr/lib/$multiarch
for file in /usr/bin/vaplox /usr/bin/vaplox-cli /usr/share/man/man1/vaplox-cli.1.gz \
  $lib/libh2o.so.1.0 $lib/libh2o.so.1 $lib/libh2o.so $lib/libh2o.a \
  /usr/include/h2o.h /usr/include/h2olib.h \
  $lib/pkgconfig/h2o.pc \
  $lib/cmake/h2o/h2o-config.cmake $lib/cmake/h2o/h2o-config-version.cmake $lib/cmake/h2o/h2o-targets.cmake \
  /usr/share/vaplox/IFCHELP.ENG /usr/share/vaplox/IFCHELP.GER /usr/share/vaplox/IFCHELP.ESP /usr/share/vaplox/IFCHELP.FRE \
  /usr/share/man/man1/vaplox.1.gz; do
  grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
outside=$(grep -v '^/usr/' "$work/contents" | grep -vx '/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
help_in_bin=$(grep '^/usr/bin/IFCHELP' "$work/contents" || true)
[ -z "$help_in_bin" ] || fail "help files in the program folder: $help_in_bin"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libncursesw6; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" || fail "Depends lacks $package: $depends"
done
# The font the charts name: recommended, since fontconfig stands in another.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "$recommends" | tr ',' '\n' | grep -q "^ *fonts-dejavu-core\( \|$\)" ||
  fail "Recommends lacks fonts-dejavu-core (the charts' DejaVu Sans): $recommends"
grep -q '"DejaVu Sans"' "$source_dir/charts/chart_render.cpp" ||
  fail "the charts no longer name DejaVu Sans: recommend the package of their font"
[ "$(dpkg-deb -f "$deb" Package)" = vaplox ] || fail "package name $(dpkg-deb -f "$deb" Package)"

dpkg-deb -x "$deb" "$work/root"
pc=$work/root$lib/pkgconfig/h2o.pc
[ "$(PKG_CONFIG_PATH= pkg-config --variable=includedir "$pc")" = /usr/include ] || fail "includedir of h2o.pc: $(pkg-config --variable=includedir "$pc")"
[ "$(PKG_CONFIG_PATH= pkg-config --variable=libdir "$pc")" = "$lib" ] || fail "libdir of h2o.pc: $(pkg-config --variable=libdir "$pc")"
gzip -t "$work/root/usr/share/man/man1/vaplox.1.gz" || fail "the manual page is no gzip file"
echo "$deb: contents and dependencies as they should be"
