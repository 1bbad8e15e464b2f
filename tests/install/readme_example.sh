#!/bin/sh
# Writes the README's C example (the code block that includes <h2o.h>) to a file.
#   readme_example.sh README OUTPUT
set -eu
awk '/^```c$/ { block = ""; inside = 1; next }
     /^```$/ && inside { inside = 0; if (block ~ /#include <h2o.h>/) { printf "%s", block; found = 1; exit } next }
     inside { block = block $0 "\n" }
     END { if (!found) exit 1 }' "$1" >"$2" || { echo "no C example with <h2o.h> in $1" >&2; exit 1; }
