#!/bin/sh
# Started from a folder without help files, vaplox finds its help in its data
# folder (share/vaplox beside its bin folder); Alt+F1 writes the screen; a saved setup comes back at the next start.
. "$(dirname "$0")/lib.sh"

start_terminal
start_vaplox
wait_for "Properties of Water and Steam"
keys M-F1
wait_for_file menue.dmp 2050
grep -q "Properties of Water and Steam" "$WORK/menue.dmp" || fail "menue.dmp misses the information box"
wait_gone "Properties of Water and Steam"
wait_for "<F1> Help"

keys F1
wait_for "[ Help ]"
wait_for "The menu bar"
screen | grep -qF "No help-file found" && fail "the help in the data folder was not found"
keys Escape
wait_gone "[ Help ]"

# Output device File with a name, technical units, then Save of Setup.
keys p o f
wait_for "Filename"
command_line "RESULT.TXT"
wait_gone "Filename"
wait_for "File"
[ -f "$WORK/RESULT.TXT" ] || fail "RESULT.TXT was not created"
keys u t
wait_for "Technical Units"
keys s
wait_for_file ifc.set 16
keys Escape
wait_gone "Load of Setup"
keys End Enter
wait_for "Yes"
keys Up Enter
wait_for "vaplox-ended-0"

start_vaplox
wait_for "Properties of Water and Steam"
keys Space
wait_for "Technical Units"
wait_for "File"
keys q y
wait_for "vaplox-ended-0"
echo "journey_files: ok"
