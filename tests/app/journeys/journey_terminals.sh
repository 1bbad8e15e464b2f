#!/bin/sh
# The calculator on terminals other than a UTF-8 xterm: without a UTF-8 locale
# its Greek names stay apart from the Latin ones and the arrows of the key hint
# come from the terminal's line-drawing set.
. "$(dirname "$0")/lib.sh"

SO=$(printf '\016')
SI=$(printf '\017')

start_terminal
command_line "echo before-vaplox; LANG=C LC_ALL=C $VAPLOX; echo vaplox-ended-\$?"
wait_for "Properties of Water and Steam"
keys Space
wait_for "<F1> Help"
keys w
wait_for " f ( p , T ) "
keys Enter
wait_for "Pressure"
keys 1 0 Enter 2 0 0 Enter
wait_for "Results IFC 1967"
wait_for "2.83e+03"
plain=$(screen)
printf '%s' "$plain" | LC_ALL=C grep -q '[^ -~]' && fail "a byte outside ASCII without a UTF-8 locale"
# mu, sigma, delta and epsilon as capitals of their own, beside u and s.
for name in M S D E u s; do
  printf '%s\n' "$plain" | grep -qE "x $name +[-0-9]" || fail "no value named $name"
done
hint=$(tm capture-pane -e -p -t "$SESSION" | tail -1)
printf '%s' "$hint" | grep -qF "<${SO}-.${SI}> other System of Units, <Ctrl ${SO}+${SI}> Print Results" ||
  fail "the key hint does not use the terminal's arrows"
keys Escape Escape q y
wait_for "vaplox-ended-0"
echo "journey_terminals: ok"
