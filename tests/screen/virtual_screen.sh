# Sourced by the screen scripts: a temporary folder $work, removed on exit,
# and an X server of the run's own, stopped on exit.
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# How many 50 ms polls a script waits for the program's window: a minute,
# for a sanitized build on a machine busy with the other tests.
window_polls=1200

# stage_program PROGRAM GAME_ID: a copy of the program in $work/game, with
# a data set of its own that names the window; the data is read from the
# program's folder, so the caller adds what else its run needs there.
stage_program() {
  mkdir -p "$work/game/properties"
  cp "$1" "$work/game/culinaro"
  cat >"$work/game/properties/default.xml" <<XML
<properties>
  <String id="GAME_ID" value="$2"/>
  <String id="GAME_NAME" value="Culinaro"/>
</properties>
XML
}

# start_virtual_screen WIDTHxHEIGHTxDEPTH [Xvfb options]: the server picks a
# free display itself, so that runs side by side do not collide; DISPLAY is
# exported for what the script starts next.
start_virtual_screen() {
  screen=$1
  shift
  # Without -noreset the server resets whenever its last client leaves, as
  # each poll for the window does, and refuses the program's connection
  # while it resets.
  Xvfb -displayfd 3 -screen 0 "$screen" "$@" -nolisten tcp -noreset \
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
}
