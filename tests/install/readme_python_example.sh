#!/bin/sh
# Runs the README's Python example that calls the shared library through
# ctypes, with the library of this build, and checks what it prints: the
# isobaric heat capacity of steam at 10 bar and 200 C (about 2.4 kJ/(kg K)).
#   readme_python_example.sh SOURCE_DIR PYTHON LIBRARY
set -eu
source_dir=$1 python=$2 library=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$source_dir/tests/install/readme_example.sh" "$source_dir/README.md" python "ctypes.CDLL" "$work/example.py"
grep -q 'ctypes.CDLL("build/steamlib/libh2o.so")' "$work/example.py" ||
  { echo "FAIL: the example does not load build/steamlib/libh2o.so, which make builds" >&2; exit 1; }
sed -i "s|\"build/steamlib/libh2o.so\"|\"$library\"|" "$work/example.py"
out=$("$python" "$work/example.py")
echo "$out"
echo "$out" | awk '$1 == "cp" && $2 == "=" && $3 > 2.3 && $3 < 2.6 && $6 == "status" && $7 == "0" { ok = 1 } END { exit !ok }' ||
  { echo "FAIL: the example printed '$out'" >&2; exit 1; }
