# Shared steps of the journeys: the real vaplox in a terminal of 80 x 25 under
# tmux, on a server of its own, in a fresh working folder. Sourced with the
# program as $1.
set -eu

if ! command -v tmux >/dev/null 2>&1; then
  echo "FAIL: tmux is not installed; the journeys of vaplox need it" >&2
  exit 1
fi
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "FAIL: usage: $0 path/to/vaplox" >&2
  exit 1
fi

VAPLOX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WORK=$(mktemp -d /tmp/vaplox_journey_XXXXXX)
# A server of its own, named after the folder, which a killed run leaves
# behind with its server: no later run meets that server.
SOCKET=$(basename "$WORK")
SESSION=journey
TIMEOUT_SECONDS=${TIMEOUT_SECONDS:-15}

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A plain shell in the terminal, in the working folder.
start_terminal() {
  tm new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" "env LANG=C.UTF-8 PS1='$ ' sh"
  tm set-option -t "$SESSION" status off >/dev/null
}

screen() { tm capture-pane -p -t "$SESSION"; }

keys() { tm send-keys -t "$SESSION" "$@"; }

# Types a command line into the shell.
command_line() { tm send-keys -t "$SESSION" -l "$1"; tm send-keys -t "$SESSION" Enter; }

fail() {
  echo "FAIL: $1" >&2
  echo "---- screen ----" >&2
  screen >&2 || true
  echo "----------------" >&2
  exit 1
}

# Runs the command until it succeeds, at most TIMEOUT_SECONDS; then fails with
# the message. A screen is looked at until it holds what is expected, as the
# terminal may show it in more than one piece.
wait_until() {
  message=$1
  shift
  deadline=$(( $(date +%s) + TIMEOUT_SECONDS ))
  while ! "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "$message"
    sleep 0.1
  done
}

# Whether grep with these arguments finds a line of the screen, or finds none.
screen_has() { screen | grep -q "$@"; }
screen_lacks() { ! screen | grep -q "$@"; }

# Whether a file of the working folder exists and its size in bytes passes the
# test: file_size NAME -eq|-gt BYTES.
file_size() { [ -f "$WORK/$1" ] && [ "$(wc -c < "$WORK/$1")" "$2" "$3" ]; }

# Waits until the text stands on the screen.
wait_for() { wait_until "\"$1\" did not appear" screen_has -F -- "$1"; }

# Waits until a line matches the pattern (a basic regular expression); the
# message says what is wrong when none does.
wait_for_match() { wait_until "$2" screen_has -- "$1"; }

# Waits until the text is gone from the screen.
wait_gone() { wait_until "\"$1\" did not go away" screen_lacks -F -- "$1"; }

# Waits until a file exists with the given size in bytes.
wait_for_file() { wait_until "$1 of $2 bytes was not written" file_size "$1" -eq "$2"; }

# Waits until a file holds more than the given number of bytes.
wait_for_more_than() { wait_until "${3:-$1 did not grow past $2 bytes}" file_size "$1" -gt "$2"; }

# Starts vaplox from the shell; the shell prints a mark before and the exit after.
start_vaplox() {
  command_line "echo before-vaplox; $VAPLOX $*; echo vaplox-ended-\$?"
}

# From the information box to the result of f(p,T) for the two values typed, in
# SI engineering units.
steam_result_of_pt() {
  wait_for "Properties of Water and Steam"
  keys Space
  wait_for "<F1> Help"
  keys w
  wait_for " f ( p , T ) "
  keys Enter
  wait_for "p [bar] :"
  wait_for "Pressure"
  keys -l "$1"
  keys Enter
  wait_for "Temperature"
  keys -l "$2"
  keys Enter
  wait_for "Results IFC 1967"
}
