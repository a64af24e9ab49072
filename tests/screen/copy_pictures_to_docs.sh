#!/bin/sh
# Copies the README's pictures from the screenshots the screen tests left
# below BUILD/screenshots into docs/: a picture of every scene and of every
# dialog a player meets. Run the screen tests first (at 24 bits).
# Usage: tests/screen/copy_pictures_to_docs.sh [BUILD]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
shots=${1:-$root/build}/screenshots
docs=$root/docs

# Each line: the picture in docs/, the screenshot it is copied from.
pictures='
loading                     tour-advanced-player/advanced-01-loaded
main_menu                   tour-new-player/new-04-menu
player_select               depth-24/1-05-players
new_player                  tour-new-player/new-03-name-asked
question                    tour-new-player/new-20-quit-question
settings                    tour-new-player/new-05-settings
about                       tour-new-player/new-06-about
career_map                  tour-advanced-player/advanced-03-career-map
career_popup                career-run/career-11-village-popup
award                       career-run/career-21-award
scenario_map                tour-advanced-player/advanced-24-scenario-map
scenario_intro              tour-advanced-player/advanced-23-scenario-intro
nothing_unlocked            tour-new-player/new-09-nothing-unlocked
high_scores                 career-run/career-27-high-scores-after
tutorial                    tour-new-player/new-13-tutorial-hint
tutorial_hint               tour-new-player/new-14-tutorial-next-hint
start_of_day                tour-advanced-player/advanced-08-town-start-of-day
working_day                 day-depth-24/day-14-sandwich-made
restaurant_village          tour-advanced-player/advanced-04-village-open
restaurant_town             tour-advanced-player/advanced-08-town-open
restaurant_small_city       tour-advanced-player/advanced-16-small-city-open
restaurant_big_city         tour-advanced-player/advanced-18-big-city-open
restaurant_table_city       tour-advanced-player/advanced-20-table-city-open
restaurant_scenario         tour-advanced-player/advanced-25-scenario-open
hint                        day-depth-24/day-late-shift-hint
pause                       tour-advanced-player/advanced-09-town-paused
game_menu                   tour-advanced-player/advanced-11-town-game-menu
help                        tour-advanced-player/advanced-12-town-help
end_of_day                  career-run/career-18-count-completed
day_lost                    tour-advanced-player/advanced-05-village-day-lost
restaurant_complete         career-run/career-20-restaurant-complete
'

echo "$pictures" | while read -r picture shot; do
  [ -n "$picture" ] || continue
  if [ ! -f "$shots/$shot.png" ]; then
    echo "missing screenshot $shots/$shot.png" >&2
    exit 1
  fi
  cp "$shots/$shot.png" "$docs/$picture.png"
done
