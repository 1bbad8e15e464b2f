#!/bin/sh
# A new user: starts the program, computes steam at 10 bar and 200 C, pages its
# result through the unit systems, computes the saturation line at 100 C,
# writes a short list of four states to a file and quits.
. "$(dirname "$0")/lib.sh"

start_terminal
start_vaplox

# f(p,T) at 10 bar and 200 C in SI engineering units.
steam_result_of_pt 10 200
wait_for "2.83e+03"
wait_for_match "v  *0\.206  *m^3/kg" "v is not 0.206 m^3/kg"
wait_for_match "s  *6\.69  *kJ/kg/C" "s is not 6.69 kJ/(kg C)"
wait_for_match "Reg  *2 " "the state is not steam of sub-region 2"

# Down pages to technical and British units, Up back to SI.
keys Down
wait_for "kcal/kg"
wait_for_match "p  *10\.2  *at" "10 bar is not shown as 10.2 at"
keys Down
wait_for "Btu/lb"
wait_for_match "T  *392  *F" "200 C is not shown as 392 F"
keys Up Up Up
wait_for "J/kg/K"
wait_for_match "p  *1e+06  *Pa" "10 bar is not shown as 1e+06 Pa"
keys Escape
wait_gone "Results IFC 1967"
keys Escape
wait_gone " f ( p , T ) "

# f(T) of the saturation line at 100 C.
keys s
wait_for " f ( T )"
keys Down Enter
wait_for "T [C] :"
keys 1 0 0 Enter
wait_for "Results IAPS 1986"
wait_for "1.01"
wait_for_match "r  *2\.26e+03  *kJ/kg" "the evaporation heat at 100 C is not 2.26e+03 kJ/kg"
keys Escape
wait_gone "Results IAPS 1986"
keys Escape
wait_gone " f ( T )"

# Output to the file LIST.TXT, then a list of 2 x 2 states of f(p,T).
keys p o f
wait_for "Filename"
keys -l "LIST.TXT"
keys Enter
wait_gone "Filename"
keys Escape
wait_gone "Load of Setup"
wait_for "File"
keys w Enter
wait_for "N : "
keys 1 0 Enter 2 0 Enter 2 Enter 2 0 0 Enter 3 0 0 Enter 2 Enter
# Four blocks: CR LF CR LF, 21 lines of 78 characters with CR LF, a form feed.
wait_for_file LIST.TXT 6740
for h in 2.83e+03 3.05e+03 3.03e+03; do # steam at 10 bar 200 C, 10 bar 300 C, 20 bar 300 C
  grep -aqF "h         $h" "$WORK/LIST.TXT" || fail "LIST.TXT lacks h = $h kJ/kg"
done
grep -aqF "Reg       1" "$WORK/LIST.TXT" || fail "LIST.TXT lacks the water of 20 bar, 200 C"
wait_for " f ( p , T ) "
keys Escape
wait_gone " f ( p , T ) "

keys q
wait_for "Yes"
keys y
wait_for "vaplox-ended-0"
echo "journey_results_new_user: ok"
