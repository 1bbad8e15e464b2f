#!/bin/sh
# Writes a code block of the README to a file: the first block of the language
# that contains the marker text.
#   readme_example.sh README LANGUAGE MARKER OUTPUT
set -eu
awk -v language="$2" -v marker="$3" '
     $0 == "```" language { block = ""; inside = 1; next }
     /^```$/ && inside { inside = 0; if (index(block, marker)) { printf "%s", block; found = 1; exit } next }
     inside { block = block $0 "\n" }
     END { if (!found) exit 1 }' "$1" >"$4" || { echo "no $2 example with '$3' in $1" >&2; exit 1; }
