#!/bin/sh
# A list of 300 x 300 states to a file, stopped with Escape while it runs: the
# file stops growing with the list and holds whole blocks only, and the program
# then answers keys as before. A letter typed meanwhile does not stop the list.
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
wait_for_more_than LIST.TXT 0 "the list wrote nothing"
keys x
# The letter is read after the state being computed; the list goes on past it.
typed=$(size_of LIST.TXT)
wait_for_more_than LIST.TXT $((typed + 10 * BLOCK_BYTES)) "the letter stopped the list"
keys Escape
# The list is over when its result window has closed.
wait_gone "Results IFC 1967"
stopped=$(size_of LIST.TXT)
sleep 1
[ "$(size_of LIST.TXT)" -eq "$stopped" ] || fail "the file still grows a second after the list was stopped"
[ "$stopped" -lt $((ALL_BLOCKS * BLOCK_BYTES)) ] || fail "the whole list ran: Escape did not stop it"
[ $((stopped % BLOCK_BYTES)) -eq 0 ] || fail "the file of $stopped bytes ends inside a block"

# The program answers keys: the pull-down is back, Quit ends it.
wait_for " f ( p , T ) "
keys Escape
wait_gone " f ( p , v ) "
keys q
wait_for "Yes"
keys y
wait_for "vaplox-ended-0"
echo "journey_interrupted_list: ok"
