/*
 * Starts the whole program inside the calling process and drives it frame by frame on a clock of
 * its own. The constructor installs the clock, points the environment at a temporary profile and
 * the dummy drivers, starts the application and runs frames until the loading is done. After that
 * startLevel goes through a map scene to the game scene, and input calls send messages that the
 * next frame takes from the queue before it ticks the game. Once a quit message is seen, frames do
 * nothing, so the waiting loops run out and report failure. The destructor undoes the set-up,
 * beginning with the program's shutdown.
 */
#include "testtools/bot/BotHarness.h"

#include "app/Application.h"
#include "app/RunApplication.h"
#include "app/Shutdown.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "engine/platform/Display.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/ScenarioMapScene.h"
#include "platform/Clock.h"
#include "platform/ClockSource.h"
#include "platform/Files.h"
#include "platform/MessageQueue.h"
#include "platform/WindowTypes.h"
#include "testtools/bot/LeastSkills.h"
#include "testtools/bot/PointerMessages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// Where the clock starts: far from 0, so that nothing taking 0 for "never"
// mistakes the first frames.
constexpr uint32_t CLOCK_START_MS = 1000000;
// A sleep of the main thread moves the clock at once, but still lets the
// loader thread work for a moment, so that waits for it can end loaded.
constexpr uint32_t LONGEST_REAL_SLEEP_MS = 10;
// The main thread reading the clock this often without a frame or a sleep
// between is spinning on it: a millisecond passes for it.
constexpr uint32_t SPIN_READS = 10000;
// Bounds on the frames the start-up's loading and a scene switch may take;
// the loading goes at the loader thread's real pace.
constexpr int32_t LOADING_FRAMES = 6000;
constexpr int32_t SWITCH_FRAMES = 500;

constexpr const char *PLAYER_NAME = "Bot";
constexpr const char *CHEATS_PROPERTY = "CHEATS_ACTIVE";
// Each name serves twice: as the environment variable and as the subfolder of the temporary
// profile it points to.
const char *const USER_HOMES[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                  "XDG_STATE_HOME"};
const char *const DUMMY_DRIVERS[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};
constexpr const char *DUMMY_DRIVER = "dummy";

// A scene counts as shown only when no other is requested, so a switch still under way does not
// pass for a finished one.
bool shown(Scene *scene) {
  SceneManager *scenes = SceneManager::instance();
  return scene != nullptr && scenes != nullptr &&
         scenes->getCurrent() == scene && scenes->getRequested() == nullptr;
}

} // namespace

// Installs itself as the program's clock source for as long as it lives. The thread that
// constructs it is taken as the main thread, the only one whose reads and sleeps move the time.
class BotHarness::Clock : public ClockSource {
public:
  Clock() : mainThread(std::this_thread::get_id()) { setClockSource(this); }
  ~Clock() override { setClockSource(nullptr); }

  uint32_t now() override {
    // Reads by other threads are not counted, so the loader thread's pace cannot change the game's
    // time. The 10000th main thread read in a row moves the clock by 1 ms and starts the count
    // again.
    if (std::this_thread::get_id() == mainThread &&
        ++readsSinceMove >= SPIN_READS) {
      advance(1);
    }
    return time.load();
  }
  void sleep(uint32_t milliseconds) override {
    // A main thread sleep of 50 ms moves the clock by 50 and really lasts about 10. Another thread
    // sleeps its full time and leaves the clock alone.
    if (std::this_thread::get_id() == mainThread) {
      advance(milliseconds);
      milliseconds = std::min(milliseconds, LONGEST_REAL_SLEEP_MS);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  void advance(uint32_t milliseconds) {
    time += milliseconds;
    readsSinceMove = 0;
  }

private:
  std::thread::id mainThread;
  // Touched by the main thread alone.
  uint32_t readsSinceMove = 0;
  // Atomic because other threads may read the time while the main thread moves it.
  std::atomic<uint32_t> time{CLOCK_START_MS};
};

BotHarness::BotHarness(const Options &options)
    : seed(options.seed), clock(std::make_unique<Clock>()) {
  // The process id keeps bots running at the same time out of each other's profiles.
  profileFolder = std::filesystem::temp_directory_path() /
                  ("culinaro-bot-" + std::to_string(getpid()));
  // An earlier process with the same id may have left its folder behind.
  std::filesystem::remove_all(profileFolder);
  for (const char *home : USER_HOMES) {
    setenv(home, (profileFolder / home).c_str(), 1);
  }
  // Set before the application starts, as SDL reads its driver choice when it is initialised.
  for (const char *driver : DUMMY_DRIVERS) {
    setenv(driver, DUMMY_DRIVER, 1);
  }
  startFolder = std::filesystem::current_path();
  // The game finds its data by the data folder, not the working one.
  setDataFolder(std::filesystem::absolute(options.dataFolder).string());
  // Comes after the absolute path is taken: a relative data folder means one below the starting
  // folder and would resolve wrongly from inside it.
  std::filesystem::current_path(options.dataFolder);

  Application::create();
  createLevelDescription();
  startApplication(Application::instance());
  if (options.cheats) {
    Properties::instance()->setBoolean(CHEATS_PROPERTY, true);
  }
  if (!options.firstRun) {
    PlayerManager *players = PlayerManager::instance();
    players->addPlayer(new CulinaroPlayer(PLAYER_NAME));
    players->selectPlayer(PLAYER_NAME);
  }
  ResourceManager *resources = ResourceManager::instance();
  // An empty queue alone does not end the wait, since loading must be enabled too. At the default
  // 20 ms a frame the bound is 120 s of game time.
  for (int32_t frames = 0;
       frames < LOADING_FRAMES && !quitRequested &&
       (!resources->loadingEnabled || resources->requestsPending());
       ++frames) {
    frame();
  }
}

BotHarness::~BotHarness() {
  // The shutdown goes first, while the clock, the data folder and the profile are still in place.
  // The profile is deleted last, after the working folder has been left.
  shutdown();
  clock.reset();
  std::filesystem::current_path(startFolder);
  setDataFolder("");
  for (const char *home : USER_HOMES) {
    unsetenv(home);
  }
  std::filesystem::remove_all(profileFolder);
}

bool BotHarness::startLevel(GameMode mode, const std::string &level) {
  GameScene *game = gameScene();
  if (game == nullptr || quitRequested) {
    return false;
  }
  holdLeastSkills(mode, level);
  // Stored, as the awards that raised them store them.
  PlayerManager::markCurrentChanged();
  PlayerManager::instance()->saveList();
  // The same game for the same seed, whatever the start-up drew.
  Random::instance()->setSeed(seed, 0);
  // Both generators are seeded, the engine's own and the C library's rand.
  std::srand(seed);
  if (mode == GameMode::Scenario) {
    ScenarioMapScene *map = ScenarioMapScene::instance();
    if (!showScene(map)) {
      return false;
    }
    ScenarioRecord *record = map->findScenario(level);
    if (record == nullptr) {
      return false;
    }
    map->startScenario(*record, false);
  } else {
    CareerMapScene *map = CareerMapScene::instance();
    // Showing the map first also takes the game scene of an earlier level off, so the wait at the
    // end cannot be satisfied by the old one.
    if (!showScene(map)) {
      return false;
    }
    // The tutorial and the table city have starts of their own; any other name must be a city the
    // map knows, or nothing is started.
    if (mode == GameMode::Tutorial) {
      CareerMapScene::startTutorial(static_cast<Scene *>(map), nullptr);
    } else if (level == CareerMapScene::TABLE_CITY) {
      CareerMapScene::startTableCity(map);
    } else if (CityRecord *record = map->findCity(level)) {
      map->startRestaurant(*record, map, false);
    } else {
      return false;
    }
  }
  for (int32_t frames = 0; frames < SWITCH_FRAMES && !shown(game); ++frames) {
    frame();
  }
  // The scene is the same for each level, so the level's name is compared as well.
  return shown(game) && GameFlow::instance() != nullptr &&
         LevelDescription::instance()->getCurrentLevelName() == level;
}

bool BotHarness::showScene(Scene *scene) {
  SceneManager *scenes = SceneManager::instance();
  if (scene == nullptr) {
    return false;
  }
  // A scene already shown is not switched to again and costs no frame.
  if (!shown(scene)) {
    scenes->switchScene(scene->name);
  }
  for (int32_t frames = 0; frames < SWITCH_FRAMES && !shown(scene); ++frames) {
    frame();
  }
  return shown(scene);
}

void BotHarness::frame() {
  if (quitRequested) {
    return;
  }
  // The clock moves before the work, so messages and updates see the new time. The work itself is
  // measured by the machine's steady clock, because the game's clock does not follow real time.
  clock->advance(frameLength);
  auto start = std::chrono::steady_clock::now();
  runFrameWork();
  lastFrameWork = std::chrono::duration<double, std::micro>(
                      std::chrono::steady_clock::now() - start)
                      .count();
}

void BotHarness::runFrameWork() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitRequested = true;
      // What is still queued is dropped and the game is not ticked again.
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (Display *display = Display::instance()) {
    // The pointer is the bot's alone: the dispatchers poll the system's
    // pointer only while the window has the focus.
    display->focused = false;
  }
  if (FrameTimer *frameTimer = FrameTimer::instance()) {
    frameTimer->tick();
  }
}

// Goes through the counted read, so a player polling this on the main thread adds to the spin
// count.
uint32_t BotHarness::now() const { return clock->now(); }

bool BotHarness::clickOn(GameNode *node) {
  // One hidden parent hides the node. A null node passes this loop untouched and is caught by the
  // check below.
  for (GameNode *shown = node; shown != nullptr; shown = shown->getParent()) {
    if (!shown->isVisible()) {
      return false;
    }
  }
  int32_t x = 0;
  int32_t y = 0;
  if (node == nullptr || !spriteMiddle(node, x, y)) {
    return false;
  }
  click(x, y);
  return true;
}

void BotHarness::click(int32_t x, int32_t y) { sendClick(x, y); }

void BotHarness::rightClick(int32_t x, int32_t y) { sendRightClick(x, y); }

void BotHarness::move(int32_t x, int32_t y) { sendMove(x, y); }

void BotHarness::typeText(const std::string &text) { sendText(text); }

Scene *BotHarness::currentScene() const {
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr ? scenes->getCurrent() : nullptr;
}

GameScene *BotHarness::gameScene() const {
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr
             ? asKindOf<GameScene>(scenes->getScene(GameScene::SCENE_NAME))
             : nullptr;
}

Dialog *BotHarness::openDialog() const {
  Scene *scene = currentScene();
  if (scene == nullptr) {
    return nullptr;
  }
  for (const RefPtr<Dialog> &dialog : scene->getOpenDialogs()) {
    // Dialogs without the flag are passed over, and the first one with it in the scene's order is
    // returned. The plain pointer holds no reference, so fetch it anew each frame.
    if (dialog->chain.useList) {
      return dialog.get();
    }
  }
  return nullptr;
}
