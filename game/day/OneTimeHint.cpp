/*
 * Decides whether a hint may open now; it only reads the player's state and does not record the
 * hint as shown.
 */
#include "game/day/OneTimeHint.h"

#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"

#include <algorithm>

bool isOneTimeHintDue(int32_t id) {
  PlayerManager *players = PlayerManager::instance();
  CulinaroPlayer *player = players != nullptr
                               ? asKindOf<CulinaroPlayer>(players->getCurrent())
                               : nullptr;
  // The null test comes first because the later ones read the player.
  return player != nullptr && player->showHints &&
         std::find(player->shownHints.begin(), player->shownHints.end(), id) ==
             player->shownHints.end() &&
         !GameFlow::isTutorialFirstDay();
}
