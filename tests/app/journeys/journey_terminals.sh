#!/bin/sh
# The calculator on terminals other than a UTF-8 xterm: without a UTF-8 locale
# its Greek names stay apart from the Latin ones and the arrows of the key hint
# come from the terminal's line-drawing set, or are named in words where the set
# has none.
. "$(dirname "$0")/lib.sh"

SO=$(printf '\016')
SI=$(printf '\017')

start_terminal
command_line "echo before-vaplox; LANG=C LC_ALL=C $VAPLOX; echo vaplox-ended-\$?"
steam_result_of_pt 10 200
wait_for "2.83e+03"
wait_for "Print Results" # the key hint at the bottom comes last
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

# xterm's line-drawing set has no arrows: the key hint names the keys in words.
command_line "clear; TERM=xterm LANG=C LC_ALL=C $VAPLOX; echo xterm-ended-\$?"
steam_result_of_pt 10 200
wait_for "2.83e+03"
wait_for "Print Results"
screen | tail -1 | grep -qF "<Up/Down> other System of Units, <Ctrl+Right> Print Results" ||
  fail "the key hint shows arrows the terminal cannot draw"
keys Escape Escape q y
wait_for "xterm-ended-0"

# A terminal without an alternate screen (vt100): Quit clears what was drawn and
# leaves the cursor at the top, where the shell goes on.
command_line "clear; TERM=vt100 $VAPLOX; echo vt100-ended-\$?"
wait_for "Properties of Water and Steam"
keys Space
wait_for "<F1> Help"
keys q y
wait_for "vt100-ended-0"
screen | grep -qF "Water and Steam" && fail "the menu bar stayed on the screen after Quit"
screen | grep -qF "<F1> Help" && fail "the status line stayed on the screen after Quit"
[ "$(screen | sed -n 1p)" = "vt100-ended-0" ] || fail "the cursor was not put back at the top"

# -h and --help print the options and end at once; a standard stream that is
# not a terminal, or a terminal that cannot place the cursor, gets one line.
command_line "clear; $VAPLOX --help; echo help-ended-\$?"
wait_for "help-ended-0"
wait_for "  -p          plain ASCII for printed and filed results"
wait_for "  -h, --help  print this help and exit"
command_line "clear; $VAPLOX -h | head -1; echo short-help-ended-\$?"
wait_for "Usage: vaplox [-abcdmpv]"
wait_for "short-help-ended-0"
command_line "clear; $VAPLOX > o.txt; echo redirected-ended-\$?"
wait_for "vaplox: standard input and output must be a terminal"
wait_for "redirected-ended-1"
[ -s "$WORK/o.txt" ] && fail "the program wrote into the file that took its output"
command_line "clear; $VAPLOX < /dev/null; echo no-input-ended-\$?"
wait_for "no-input-ended-1"
command_line "clear; TERM=dumb $VAPLOX; echo dumb-ended-\$?"
wait_for "vaplox: the terminal cannot place the cursor (check TERM)"
wait_for "dumb-ended-1"
[ "$(screen | grep -c .)" -le 3 ] || fail "the refused start drew on the terminal"
echo "journey_terminals: ok"
