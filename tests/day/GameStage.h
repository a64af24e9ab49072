#pragma once

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "tests/TemporaryFolder.h"
#include "tests/data/UserFolders.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"
#include "tests/support/DayDialogDescriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_stage {

constexpr uint32_t FRAME_MS = 16;
// More than a dialog's 400 ms fade.
constexpr int32_t DIALOG_FADE_MS = 500;
// Long enough for every state of a day to end.
constexpr int32_t DAY_LIMIT_MS = 60000;

// The game scene with its two buttons on the bottom border, and the day's
// dialogs, each 400 x 300 with 80 x 40 buttons (four frames of 40 in 160).
inline std::string gameDescriptions() {
  const char *hint = R"(
      <Vector id="components">
        <Label name="LABEL_HEADER" y="20" width="200" height="20" autofitsize="false"/>
        <Label name="LABEL_TEXT" y="50" width="200" height="50" autofitsize="false"/>
        <Button name="BUTTON_CLICK_CONTINUE" x="100" y="120" width="80" height="160"/>
      </Vector>)";
  return std::string(R"(
  <GameScene id="SCENE_GAME" width="800" height="600">
    <Vector id="scenecomponents">
      <Button name="BUTTON_PAUSE" x="20" y="560" width="40" height="160"/>
      <Button name="BUTTON_MENU" x="80" y="560" width="40" height="160"/>
    </Vector>
  </GameScene>
)") + DAY_DIALOG_DESCRIPTIONS +
         R"(
  <BlockingHintDialog id="DIALOG_BLOCKING_HINT" width="300" height="200">)" +
         hint + R"(</BlockingHintDialog>
  <TutorialHintDialog id="DIALOG_TUTORIAL_HINT" width="300" height="200">)" +
         hint + "</TutorialHintDialog>";
}

// A small restaurant: a worker who walks in from (40, 200) to (300, 200),
// a two-second shift, nobody coming in, and `days` days of a money target
// of 50.
inline std::string levelFile(const std::string &name, int32_t days,
                             int32_t shift = 2000) {
  std::string dayNodes;
  for (int32_t day = 1; day <= days; ++day) {
    dayNodes += "<Node><Integer id=\"number\" value=\"" + std::to_string(day) +
                "\"/><Integer id=\"moneyTarget\" value=\"50\"/></Node>";
  }
  return "<level><Node id=\"" + name + "\">" +
         "<Integer id=\"shift_duration\" value=\"" + std::to_string(shift) +
         R"("/>
    <Vector id="pathnodes">
      <Node type="worker entry spot" number="1" x="40" y="200"/>
      <Node type="worker start" number="2" x="300" y="200"/>
    </Vector>
    <Vector id="paths"><Node node1="1" node2="2"/></Vector>
    <Vector id="daysDescriptions">)" +
         dayNodes + "</Vector></Node></level>";
}

// A display, the descriptions, the sounds, a player "Ann" with her score
// tables, and a scene manager running the menu's stand-in, from which the
// game scene is started as a map starts it. The levels are written into a
// data folder of the test's own.
class GameStage : public UserFolders {
protected:
  static constexpr const char *PLAYER = "Ann";

  void SetUp() override {
    UserFolders::SetUp();
    folder = std::make_unique<TemporaryFolder>();
    display = std::make_unique<scene_test::DisplayScope>();
    resources = std::make_unique<gui_test::ResourceScope>();
    sounds = std::make_unique<gui_test::SoundScope>();
    descriptions =
        std::make_unique<scene_test::DescriptionScope>(gameDescriptions());
    Random::create(SEED);
    createLevelDescription();
    PlayerManager::create();
    player = static_cast<CulinaroPlayer *>(
        PlayerManager::instance()->addPlayer(new CulinaroPlayer(PLAYER)));
    ASSERT_TRUE(PlayerManager::instance()->selectPlayer(PLAYER));
    // A hint, with or without its description, stops the day until it is
    // clicked: the tests that want them switch them on.
    player->showHints = false;
    HighScoreTables::create();
    // The score tables are saved next to the player list.
    std::filesystem::create_directories(playersFolder());
    Properties *properties = Properties::instance();
    RefPtr<Node> people(new Node("people_descriptions", "Node"));
    RefPtr<Node> worker(new Node("WORKER", "Worker"));
    worker->add(Value::makeInteger("walk_speed", 300, false));
    people->add(worker.get());
    properties->setNode("people_descriptions", people.get());
    properties->setString("MUSIC_GAME", "music/game.ogg");
    SceneManager::create();
    menu = new Scene(nullptr);
    SceneManager::instance()->addScene("SCENE_SELECTION", menu.get());
    RefPtr<RefCounted> made(
        DialogDescriptions::instance()->createDialog(GameScene::SCENE_NAME));
    ASSERT_TRUE(isKindOf(made.get(), &GameScene::typeRecord));
    game = static_cast<GameScene *>(made.get());
    SceneManager::instance()->addScene(GameScene::SCENE_NAME, game);
    SceneManager::instance()->requestScene(menu.get(), nullptr);
    frame();
  }

  void TearDown() override {
    leaveGame();
    SceneManager::releaseInstance();
    game = nullptr;
    menu = nullptr;
    HighScoreTables::releaseInstance();
    PlayerManager::releaseInstance();
    LevelDescription::releaseInstance();
    Random::releaseInstance();
    descriptions.reset();
    sounds.reset();
    resources.reset();
    display.reset();
    folder.reset();
    UserFolders::TearDown();
  }

  void writeLevel(GameMode mode, const std::string &name, int32_t days,
                  int32_t shift = 2000) {
    folder->write(levelFileName(mode, name), levelFile(name, days, shift));
  }

  // What a map does: the level chosen, the game started, the scene shown.
  void startGame(GameMode mode, const std::string &levelName, int32_t day = 1) {
    LevelDescription *level = LevelDescription::instance();
    level->selectLevel(levelName, day);
    level->currentDay = day;
    GameScene::startGame(game, mode, menu.get());
    SceneManager::instance()->requestScene(game, nullptr);
    frame();
  }

  // Back to the menu, as the game's end does, and the game scene left.
  void leaveGame() {
    SceneManager *scenes = SceneManager::instance();
    if (scenes == nullptr || GameFlow::instance() == nullptr) {
      return;
    }
    scenes->requestScene(menu.get(), nullptr);
    runUntil([scenes, this] {
      return scenes->getCurrent() == menu.get() &&
             GameFlow::instance() == nullptr;
    });
  }

  // The frame timer's tasks: the scene manager, then the music's fades.
  void frame(uint32_t ms = FRAME_MS) {
    SceneManager::instance()->update(ms);
    SoundSystem::instance()->update(ms);
  }
  // The gain of the music that plays, or of the game's music coming in.
  static float musicGain() {
    const SoundSystem &sound = *SoundSystem::instance();
    return sound.crossfading ? sound.slotB.currentGain
                             : sound.slotA.currentGain;
  }
  void run(int32_t ms) {
    for (int32_t passed = 0; passed < ms; passed += FRAME_MS) {
      frame();
    }
  }
  // Frames until the test holds; false when it did not within the limit.
  bool runUntil(const std::function<bool()> &done,
                int32_t limit = DAY_LIMIT_MS) {
    for (int32_t passed = 0; passed < limit; passed += FRAME_MS) {
      if (done()) {
        return true;
      }
      frame();
    }
    return done();
  }

  // The names of the game scene's open dialogs, newest first.
  std::vector<std::string> openDialogs() const {
    std::vector<std::string> names;
    for (const RefPtr<Dialog> &dialog : game->getOpenDialogs()) {
      names.push_back(dialog->name);
    }
    return names;
  }
  Dialog *openDialog(const std::string &name) const {
    for (const RefPtr<Dialog> &dialog : game->getOpenDialogs()) {
      if (dialog->name == name) {
        return dialog.get();
      }
    }
    return nullptr;
  }
  // Waits for the dialog to fade in and clicks its button.
  void answer(const std::string &dialogName, const std::string &button) {
    run(DIALOG_FADE_MS);
    Dialog *dialog = openDialog(dialogName);
    ASSERT_NE(dialog, nullptr) << dialogName;
    scene_test::sendClickOn(
        static_cast<Sprite *>(dialog->findComponent(button)));
    frame();
  }
  // The begin button of the start dialog, and the opening fade to its end.
  void beginDay() {
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_STARTDAY", "BUTTON_BEGIN"));
    ASSERT_TRUE(runUntil([] { return !GameFlow::instance()->halted; }));
  }
  // Money enough for the day's target of 50.
  static void earnTarget() { RestaurantState::instance()->addPayment(60, 0); }
  // The day runs out and the staff leave; true once the day's dialog is up.
  bool finishDay() {
    return runUntil([this] {
      return openDialog("DIALOG_ENDDAY") != nullptr ||
             openDialog("DIALOG_GAMEOVER") != nullptr;
    });
  }

  static constexpr uint32_t SEED = 5;

  std::unique_ptr<TemporaryFolder> folder;
  std::unique_ptr<scene_test::DisplayScope> display;
  std::unique_ptr<gui_test::ResourceScope> resources;
  std::unique_ptr<gui_test::SoundScope> sounds;
  std::unique_ptr<scene_test::DescriptionScope> descriptions;
  CulinaroPlayer *player = nullptr;
  RefPtr<Scene> menu;
  // Held by the scene manager.
  GameScene *game = nullptr;
};

} // namespace game_stage
