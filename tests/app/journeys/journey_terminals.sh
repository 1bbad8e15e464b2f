#!/bin/sh
# The calculator on terminals other than a UTF-8 xterm: without a UTF-8 locale
# its Greek names stay apart from the Latin ones and the arrows of the key hint
# come from the terminal's line-drawing set.
. "$(dirname "$0")/lib.sh"

SO=$(printf '\016')
SI=$(printf '\017')

start_terminal
command_line "echo before-vaplox; LANG=C LC_ALL=C $VAPLOX; echo vaplox-ended-\$?"
steam_result_of_pt 10 200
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
