#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "game/day/GameMode.h"
#include "game/day/ReputationMeter.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The course of one game: it exists whenever the game scene is current.
// So far it holds what pausing the game touches and opens the blocking
// hints.
class GameFlow {
public:
  static constexpr size_t LAYER_COUNT = 7;

  // Makes the instance with its seven empty layers.
  static void create();
  // Null while no game runs.
  static GameFlow *instance();
  static void releaseInstance();
  // The running game's mode; Career while no game runs.
  static GameMode currentMode();
  // Tutorial mode on day 1, where several objects behave differently.
  static bool isTutorialFirstDay();

  GameFlow();

  // Opens the blocking hint over the game scene; dropped while a dialog is
  // open there. Callers test first that the hint is due (isOneTimeHintDue).
  void showBlockingHint(int32_t id);
  // A staff member has left: once none is left the store is closed.
  void closeStoreIfEmpty();
  // An event of the tutorial's first day; true when it moved the tutorial
  // on. So far the steps only keep the last event heard.
  bool showTutorialHint(int32_t event);

  // Set when the tutorial ends its day; the first staff member to hear the
  // day's end clears it and leaves at once.
  bool tutorialDayEnded = false;
  bool storeClosed = false;
  // The last event the tutorial's first day heard; -1 before any.
  int32_t lastTutorialEvent = -1;

  GameMode mode = GameMode::Career;
  // A scenario game's gauge of angry customers; null in the other modes.
  RefPtr<ReputationMeter> reputationMeter;

  // While set, the layers stay suspended when play resumes.
  bool paused = false;
  // While set, resuming play turns the kitchen glow back on unless paused.
  bool glowOnResume = false;
  // The restaurant's layers; suspending one freezes what it holds.
  std::array<RefPtr<GameNode>, LAYER_COUNT> layers;
};
