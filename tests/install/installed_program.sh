#!/bin/sh
# Installs a whole build into a fresh prefix and checks the calculator there:
# help files under share/vaplox (none beside the program), the manual page, and
# the journey that starts the installed vaplox from a folder without help files
# and opens the help.
#   installed_program.sh BUILD_DIR SOURCE_DIR
set -eu
build_dir=$1 source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for language in ENG GER ESP FRE; do
  cmp -s "$source_dir/app/help/IFCHELP.$language" "$prefix/share/vaplox/IFCHELP.$language" ||
    fail "share/vaplox/IFCHELP.$language is not the help file of the sources"
done
! ls "$prefix/bin" | grep -q IFCHELP || fail "help files beside the installed program"
gzip -dc "$prefix/share/man/man1/vaplox.1.gz" | cmp -s - "$source_dir/app/vaplox.1" || fail "no manual page vaplox.1.gz"
# Not exec: the trap must still remove the prefix afterwards.
sh "$source_dir/tests/app/journeys/journey_files.sh" "$prefix/bin/vaplox"
