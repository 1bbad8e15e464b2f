#!/bin/sh
# The real program: information box, a key, the menus, a language change with its
# help, Quit with No and Yes, and the terminal given back as it was.
. "$(dirname "$0")/lib.sh"

start_terminal
start_vaplox
wait_for "Properties of Water and Steam"
wait_for "Version 1.10, January 1994"
keys Space
wait_gone "Properties of Water and Steam"
wait_for "<F1> Help"
wait_for "SI - Engineering Units"
wait_for "Screen"
wait_for "Saturated Water and Steam"

keys p
wait_for "System of Units"
keys u
wait_for "British Thermal Units"
keys b
wait_for "British Thermal Units"
wait_gone "SI - Engineering Units"
wait_for "Load of Setup"

keys a
wait_for "French"
keys g
wait_for "Wasser und Dampf"
wait_for "Sattwasser und Sattdampf"
wait_for "<F1> Hilfe"
wait_for "Britisches Einheitensystem"
wait_gone "Load of Setup"

keys F1
wait_for "[ Hilfe ]"
keys Escape
wait_gone "[ Hilfe ]"
wait_for "Wasser und Dampf"

keys q
wait_for "Nein"
keys Enter
sleep 0.3
screen | grep -qF "Nein" || fail "No closed the Quit menu"
screen | grep -qF "vaplox-ended" && fail "No ended the program"
keys j
wait_for "vaplox-ended-0"
wait_for "before-vaplox"
screen | grep -qF "Wasser und Dampf" && fail "the calculator's screen was left behind"
[ -e "$WORK/ifcscr.dmp" ] && fail "ifcscr.dmp was left behind"
echo "journey_tour: ok"
