#!/bin/sh
# Options -m and -v print on the user's own screen and wait for a key each, in
# the order of the letters; then the calculator starts as usual.
. "$(dirname "$0")/lib.sh"

start_terminal
start_vaplox -mV
wait_for "free Bytes of memory left : "
sleep 0.3
screen | grep -qF "VAPLOX water and steam library" && fail "-v did not wait for the key of -m"
keys Space
wait_for "VAPLOX water and steam library, version 1.0"
wait_for "before-vaplox"
keys Space
wait_for "Properties of Water and Steam"
keys Space
wait_for "<F1> Help"
keys q
wait_for "Yes"
keys y
wait_for "vaplox-ended-0"

# -b: black and white, the hot-key letters of the bar underlined, not like the text.
command_line "clear"
start_vaplox -b
wait_for "Properties of Water and Steam"
keys Space
wait_for "<F1> Help"
esc=$(printf '\033')
bar=$(tm capture-pane -e -p -t "$SESSION" | sed -n 2p)
printf '%s' "$bar" | grep -qF "${esc}[4mS" || fail "the hot key S of the bar is not underlined under -b"
printf '%s' "$bar" | grep -qE "${esc}\[[0-9;]*(3[0-6]|4[1-6])m" && fail "colours under -b"
keys q
wait_for "Yes"
keys y
wait_for "vaplox-ended-0"
echo "journey_options: ok"
