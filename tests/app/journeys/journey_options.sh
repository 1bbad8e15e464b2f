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
echo "journey_options: ok"
