#pragma once

#include "engine/core/RefPtr.h"
#include "engine/data/HighScoreEntry.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "game/day/GameMode.h"
#include "game/restaurant/ControllerListener.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Dialog;
class GameScene;
class ReputationMeter;
class Scene;
class TutorialHintDialog;

// The controller of one restaurant game: it makes and destroys the game's
// objects, holds the seven layers every drawn game object goes into, and
// runs the working day from the opening of the store to what comes after
// it, with the pause, the hints, the tutorial's steps and the cheat words.
// One instance per game, from createGameObjects to destroyGameObjects. Its
// fades take the flow itself as a plain context: it outlives every overlay
// it made, since its destruction takes them away.
class GameFlow : public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr size_t LAYER_COUNT = 7;
  // The nodes of the game's logic, kept when a day is rebuilt.
  static constexpr size_t LOGIC_LAYER = 0;
  static constexpr size_t HUD_LAYER = 6;

  // The flow, the layers and every per-game object, in the order the
  // objects rely on each other.
  static void createGameObjects(GameMode mode);
  // Empties the day, then releases every per-game object, each global
  // cleared as its object goes, and takes the layers off the scene.
  static void destroyGameObjects();
  // The flow in its global with its layers, running; without a built game
  // scene the layers hang nowhere.
  static void create(GameMode mode = GameMode::Career);
  // Null while no game runs.
  static GameFlow *instance();
  static void releaseInstance();
  // The running game's mode; Career while no game runs.
  static GameMode currentMode();
  // Tutorial mode on day 1, where several objects behave differently.
  static bool isTutorialFirstDay();
  // The game scene as the scene manager knows it; null before start-up
  // made it.
  static GameScene *gameScene();
  // The cheat words' callback, while the game scene is current.
  static void onCheat(Scene *scene, int32_t code);

  explicit GameFlow(GameMode mode);
  // Takes away the overlay it holds and the layers it made.
  ~GameFlow() override;

  // Layers 1, 2 and 3 before the game scene's buttons, 0, 4, 5 and 6 after
  // them.
  void createLayers();
  // Releases what layers 1 to 6 hold, and layer 0's too when `all`.
  void clearLayers(bool all);
  // Suspends or resumes every layer; the kitchen takes the matching look.
  void setSuspended(bool flag);
  void createNightOverlay();
  // Reads the level's file and builds its current day, under the night.
  void startLevel(const std::string &levelName);

  // The day cycle.
  void beginDayFade();
  void startOfDay();
  // A staff member has left: once none is left the store closes.
  void closeStoreIfEmpty();
  void closeStoreFade();
  void onNightFallen();
  // Once a day: `reason` 1 is the reputation's end, 0 the store's closing.
  void endDay(bool failed, int32_t reason);
  void nextDay();
  void retryDay();
  void onGameOverQuit();
  // Empties the day's objects before the next day is built.
  void resetDay();
  // 0 finished, 1 quit after a game over, 2 quit from the game menu.
  void returnToMap(int32_t result);
  void submitHighScore(bool includeToday);
  void writeDayInformation(bool succeeded);

  // Pause: 0 the pause dialog, 1 the game menu.
  void pause(int32_t which);
  void showPauseDialog();
  void showGameMenu();
  void unpause(int32_t which);
  void afterUnpause();

  // Opens the blocking hint over the game scene; dropped while a dialog is
  // open there. Callers test first that the hint is due
  // (isOneTimeHintDue).
  void showBlockingHint(int32_t id);
  // An event of the tutorial's first day; true when it moved the tutorial
  // on.
  bool showTutorialHint(int32_t event);
  void onTutorialHintNext();
  void onTutorialHintClosed();

  // The scene the game goes back to; cleared when it is requested.
  Scene *returnScene = nullptr;
  // The night or pause overlay, or null.
  RefPtr<Sprite> nightOverlay;
  // The pause overlay while it fades away.
  RefPtr<Sprite> leavingOverlay;
  // A scenario game's gauge in the HUD layer, which holds it; cleared with
  // that layer.
  ReputationMeter *reputationMeter = nullptr;
  GameMode mode;
  // The tutorial hint that is open, or null.
  TutorialHintDialog *tutorialHintDialog = nullptr;
  // The tutorial hint to open when the open one closes; -1 none.
  int32_t nextTutorialHint = -1;
  bool shiftOver = false;
  // The layers are suspended because the day is not running.
  bool halted = false;
  // When a pause ends, the kitchen's look follows halted again.
  bool resumeKitchen = false;
  // From the pause until its fade back has ended: the layers stand still
  // for it, and what would free them only sets the flags its end restores
  // from.
  bool paused = false;
  // Set when the tutorial ends its day; the first staff member to hear the
  // day's end clears it and leaves at once.
  bool tutorialDayOver = false;
  std::array<RefPtr<GameNode>, LAYER_COUNT> layers;
  // The game scene's root, which holds the layers; null when they hang
  // nowhere.
  GameNode *layerParent = nullptr;

  // Each set once a day, so that a repeated message or a second way to the
  // day's end acts once: the spawner reports the day finished every frame,
  // every staff member's leaving tests the store, and the reputation can
  // run out during the night's fade.
  bool dayFinishedHeard = false;
  bool storeClosing = false;
  bool dayEnded = false;
  // The one entry of this game in its score table, and the best score
  // submitted.
  RefPtr<HighScoreEntry> scoreEntry;
  int32_t submittedScore = 0;

private:
  static bool onBackToMap(ControllerListener *listener,
                          ControllerListener *sender, std::string senderName);
  static bool onEndDayContinue(ControllerListener *listener,
                               ControllerListener *sender,
                               std::string senderName);
  static bool onGameOverQuitMessage(ControllerListener *listener,
                                    ControllerListener *sender,
                                    std::string senderName);
  static bool onRetry(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  static bool openStore(ControllerListener *listener,
                        ControllerListener *sender, std::string senderName);
  static bool onShiftOver(ControllerListener *listener,
                          ControllerListener *sender, std::string senderName);
  static bool onDayFinished(ControllerListener *listener,
                            ControllerListener *sender, std::string senderName);
  static bool onReputationEnd(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName);
  static bool onIgnored(ControllerListener *listener,
                        ControllerListener *sender, std::string senderName);
  static bool onTutorialHintClosedMessage(ControllerListener *listener,
                                          ControllerListener *sender,
                                          std::string senderName);
  static bool onTutorialHintNextMessage(ControllerListener *listener,
                                        ControllerListener *sender,
                                        std::string senderName);

  // The modifier callbacks; the context is the flow.
  static void startOfDayCallback(void *flow, GameNode *target);
  static void nightFallenCallback(void *flow, GameNode *target);
  static void showPauseDialogCallback(void *flow, GameNode *target);
  static void showGameMenuCallback(void *flow, GameNode *target);
  static void afterUnpauseCallback(void *flow, GameNode *target);

  // The game scene's dialog of that name, shown; null when it cannot be
  // made.
  Dialog *showGameDialog(const char *dialogName, bool modal);
  // Opens the tutorial hint of that id, not modal.
  void openTutorialHint(int32_t id);
  void highlightNewObjects();
  void highlightProductsAtStart();
  // Takes the overlay node off the scene and lets go of it.
  void dropNightOverlay();
};
