#!/bin/sh
# Runs a copy of the program on a virtual X screen with a small data set of
# its own, whose loading scene is a game scene: closing the window asks the
# quit question, which xdotool answers "Yes" with the mouse. Exits with the
# program's exit code once it has shut down; its user folders are then left
# in FOLDERS for the caller to look at.
# Usage: run_quit_question.sh PROGRAM SEND_CLOSE_REQUEST FOLDERS
set -eu
program=$1
send_close_request=$2
folders=$3

. "$(dirname "$0")/virtual_screen.sh"

stage_program "$program" QuitQuestion
cat >"$work/game/properties/text.xml" <<'XML'
<texts>
  <Text id="TEXT_QUIT_HEADER">Leaving?</Text>
  <Text id="TEXT_QUESTION_QUIT">Quit the game?</Text>
</texts>
XML
cat >"$work/game/properties/resources.xml" <<'XML'
<resources><Vector id="Sections"><Node name="preloading"/></Vector></resources>
XML
# Without fonts and images the labels and buttons keep their described
# boxes: the dialog stands at (210, 115), its YES button from (285, 227)
# to (385, 267).
buttons=
for answer in OK CANCEL YES NO EASY MEDIUM HARD CONTINUE HERVATTEN NIEUW_SPEL; do
  buttons="$buttons<Button name=\"QUESTION_BUTTON_$answer\" width=\"100\" height=\"160\" anchorpoint=\"center\"/>"
done
cat >"$work/game/properties/dialogs.xml" <<XML
<dialogs><Node id="dialogs">
  <GameScene id="SCENE_LOADING"/>
  <DialogGeneralQuestions id="DIALOG_GENERAL_QUESTIONS"><Vector id="components">
    <Label name="LABEL_TITLE" y="20" width="200" height="20" autofitsize="false"/>
    <Label name="LABEL_QUESTION" y="60" width="300" height="50" autofitsize="false"/>
    $buttons
  </Vector></DialogGeneralQuestions>
</Node></dialogs>
XML

start_virtual_screen 1024x768x24
export XDG_DATA_HOME="$folders/data" XDG_CONFIG_HOME="$folders/config" XDG_STATE_HOME="$folders/state"

"$work/game/culinaro" &
pid=$!
tries=0
until window=$(xdotool search --name '^Culinaro$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
  tries=$((tries + 1))
  [ $tries -le $window_polls ] || { kill "$pid"; exit 91; }
  sleep 0.05
done
# Time for the loading scene to start.
sleep 1
"$send_close_request" "$window"
# The question fades in over 300 ms.
sleep 1
xdotool mousemove --window "$window" 335 247 click 1
# Shutdown writes the usage data, which takes a few seconds.
tries=0
while kill -0 "$pid" 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 600 ] || { kill "$pid"; exit 92; }
  sleep 0.05
done
wait "$pid"
