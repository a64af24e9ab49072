#!/bin/sh
# Runs the program on a virtual X screen of its own, takes a screenshot of
# the whole screen once the window shows, then ends the program with SIGTERM
# and exits with the program's exit code.
# Usage: run_on_virtual_screen.sh PROGRAM WIDTHxHEIGHTxDEPTH SCREENSHOT.xwd
set -eu
program=$1
screen=$2
screenshot=$3

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself, so that runs side by side do not
# collide. A white root shows where the program's black picture ends.
Xvfb -displayfd 3 -screen 0 "$screen" -wr -nolisten tcp \
  3>"$work/display" 2>"$work/server.log" &
server=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1))
  [ $tries -le 200 ] || { cat "$work/server.log" >&2; exit 90; }
  sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset SDL_VIDEODRIVER
# The settings, profiles, scores and usage data of the run stay in its own
# folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

"$program" &
pid=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Culinaro"'; do
  tries=$((tries + 1))
  [ $tries -le 300 ] || { kill "$pid"; exit 91; }
  sleep 0.05
done
# Time for the first frames to be presented.
sleep 1
xwd -root -silent -out "$screenshot"
kill -TERM "$pid"
wait "$pid"
