#!/bin/sh
# Installs the build into a fresh prefix and builds a C program against the
# installed header and library through pkg-config.
set -eu
build_dir=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib64/pkgconfig:$prefix/lib/x86_64-linux-gnu/pkgconfig"
cc -std=c99 -o "$prefix/c_prog" "$source_dir/c_interface.c" $(pkg-config --cflags --libs h2o)
"$prefix/c_prog"
