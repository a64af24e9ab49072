#pragma once

#include "engine/core/Properties.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The player's standing towards a one-time hint, on a day of a mode, and
// whether the hint opens.
struct HintCase {
  const char *what;
  bool showHints;
  std::vector<int32_t> shown;
  GameMode mode;
  int32_t day;
  bool opens;
};

// A one-time hint opens while the player has hints on and has not seen it,
// except on the tutorial's first day. `seenWhenDue` are the other hints the
// player has seen when it is due.
inline std::vector<HintCase>
oneTimeHintCases(int32_t hint, const std::vector<int32_t> &seenWhenDue) {
  return {
      {"due", true, seenWhenDue, GameMode::Career, 1, true},
      {"seen", true, {hint}, GameMode::Career, 1, false},
      {"hints off", false, {}, GameMode::Career, 1, false},
      {"the tutorial's first day", true, {}, GameMode::Tutorial, 1, false},
      {"a later tutorial day", true, {}, GameMode::Tutorial, 2, true},
  };
}

// The current player "Ann" and the game scene the blocking hints open in,
// with the hint dialog's description. Made after the level description, as
// choosing a player selects its level anew, and released before it.
class HintStage {
public:
  // The blocking hints the restaurant shows.
  static constexpr int32_t FIRST_HINT = 100;
  static constexpr int32_t LAST_HINT = 113;

  // Loads the hint dialog after `otherDescriptions` into the dialog
  // descriptions, made here unless the fixture's stage brings its own.
  void create(const std::string &otherDescriptions = "") {
    if (DialogDescriptions::instance() == nullptr) {
      DialogDescriptions::create("no such file.xml");
      ownsDescriptions = true;
    }
    const std::string document = "<d>" + otherDescriptions +
                                 R"(<Node id="dialogs">
                <Dialog id="DIALOG_BLOCKING_HINT" width="300" height="200"/>
              </Node></d>)";
    ASSERT_TRUE(
        DialogDescriptions::instance()->document.loadText(document.c_str()));
    PlayerManager::create();
    player = static_cast<CulinaroPlayer *>(
        PlayerManager::instance()->addPlayer(new CulinaroPlayer("Ann")));
    ASSERT_TRUE(PlayerManager::instance()->selectPlayer("Ann"));
    // A hint without a description is not shown.
    if (Properties *properties = Properties::instance()) {
      for (int32_t id = FIRST_HINT; id <= LAST_HINT; ++id) {
        RefPtr<Node> description(new Node("", "Node"));
        properties->setNode("hint_desc_" + std::to_string(id),
                            description.get());
      }
    }
    SceneManager::create();
    gameScene = new GameScene(nullptr);
    SceneManager::instance()->addScene("SCENE_GAME", gameScene);
  }

  void release() {
    if (gameScene != nullptr) {
      gameScene->closeAllDialogs();
      gameScene = nullptr;
    }
    SceneManager::releaseInstance();
    PlayerManager::releaseInstance();
    player = nullptr;
    if (ownsDescriptions) {
      DialogDescriptions::releaseInstance();
      ownsDescriptions = false;
    }
  }

  // The case's mode and day, and the player's hint settings.
  void apply(const HintCase &hint) const {
    GameFlow::instance()->mode = hint.mode;
    LevelDescription::instance()->currentDay = hint.day;
    player->showHints = hint.showHints;
    player->shownHints = hint.shown;
  }

  CulinaroPlayer *player = nullptr;
  // Held by the scene manager.
  Scene *gameScene = nullptr;

private:
  bool ownsDescriptions = false;
};
