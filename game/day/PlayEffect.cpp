/*
 * Passes a sample's name and section on to the widget sound player.
 */
#include "game/day/PlayEffect.h"

#include "engine/gui/WidgetSound.h"

void playEffect(const std::string &name, const std::string &section) {
  WidgetSound::play(name, section);
}
