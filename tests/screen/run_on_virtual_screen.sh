#!/bin/sh
# Runs a copy of the program on a virtual X screen of its own, with a data
# set that names the window and loads nothing, so the picture stays the
# cleared back buffer; takes a screenshot of the whole screen once the
# window shows, then ends the program with SIGTERM and exits with the
# program's exit code.
# Usage: run_on_virtual_screen.sh PROGRAM WIDTHxHEIGHTxDEPTH SCREENSHOT.xwd
set -eu
program=$1
screen=$2
screenshot=$3

. "$(dirname "$0")/virtual_screen.sh"

stage_program "$program" ScreenTest

# A white root shows where the program's black picture ends.
start_virtual_screen "$screen" -wr
# The settings, profiles, scores and usage data of the run stay in its own
# folder.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

"$work/game/culinaro" &
pid=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Culinaro"'; do
  tries=$((tries + 1))
  [ $tries -le $window_polls ] || { kill "$pid"; exit 91; }
  sleep 0.05
done
# Time for the first frames to be presented.
sleep 1
xwd -root -silent -out "$screenshot"
kill -TERM "$pid"
wait "$pid"
