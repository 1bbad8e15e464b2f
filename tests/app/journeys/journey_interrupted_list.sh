#!/bin/sh
# A list of 300 x 300 states to a file, stopped with Escape one second in: the
# file stops growing at once and holds whole blocks only, and the program then
# answers keys as before. A letter typed meanwhile does not stop the list.
. "$(dirname "$0")/lib.sh"

BLOCK_BYTES=1685 # CR LF CR LF, 21 lines of 78 characters and CR LF, a form feed
ALL_BLOCKS=90000

size_of() { wc -c < "$WORK/$1"; }

start_terminal
start_vaplox
wait_for "Properties of Water and Steam"
keys Space
wait_for "<F1> Help"

keys p o f
wait_for "Filename"
command_line "LIST.TXT"
wait_gone "Filename"
keys Escape
wait_gone "Load of Setup"

keys w
wait_for " f ( p , T ) "
keys Enter
wait_for "Pressure"
for field in 1 100 300 150 350 300; do
  keys -l "$field"
  keys Enter
done
sleep 0.5
keys x
sleep 0.5
growing=$(size_of LIST.TXT)
[ "$growing" -gt 0 ] || fail "the list wrote nothing in a second"
keys Escape
sleep 1
stopped=$(size_of LIST.TXT)
sleep 1
[ "$(size_of LIST.TXT)" -eq "$stopped" ] || fail "the file still grows a second after Escape"
[ "$stopped" -lt $((ALL_BLOCKS * BLOCK_BYTES)) ] || fail "the whole list ran: Escape came too late to tell"
[ $((stopped % BLOCK_BYTES)) -eq 0 ] || fail "the file of $stopped bytes ends inside a block"
[ "$stopped" -gt "$growing" ] || fail "the letter stopped the list"

# The program answers keys: the pull-down is back, Quit ends it.
wait_gone "Results IFC 1967"
wait_for " f ( p , T ) "
keys Escape
wait_gone " f ( p , v ) "
keys q
wait_for "Yes"
keys y
wait_for "vaplox-ended-0"
echo "journey_interrupted_list: ok"
