/*
 * Carries a game from the setting up of its scene through its days and back to the map. startLevel
 * arranges a day, a fade leads to startOfDay, the closing of the store leads to endDay, and the
 * dialogs answer with messages that call nextDay, retryDay or returnToMap. Several of these steps
 * run from callbacks at the end of a fade on the night overlay, so the overlay and the flags
 * halted, paused, storeClosing and dayEnded decide what may still happen. nextDay and retryDay
 * empty the simulation with resetDay before startLevel fills it again.
 */
#include "game/day/GameFlow.h"

#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaTransition.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/SoundModifier.h"
#include "engine/graphics/WaitModifier.h"
#include "engine/gui/Button.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/CheatText.h"
#include "game/day/DayClock.h"
#include "game/day/DayGoals.h"
#include "game/day/GameResult.h"
#include "game/day/GameScene.h"
#include "game/day/GameSections.h"
#include "game/day/LastHighScoreRank.h"
#include "game/day/LevelDescription.h"
#include "game/day/NightBalance.h"
#include "game/day/OneTimeHint.h"
#include "game/day/OverallStats.h"
#include "game/day/PlayEffect.h"
#include "game/day/ReputationMeter.h"
#include "game/day/RestaurantState.h"
#include "game/day/Sparkles.h"
#include "game/day/SpriteEffects.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/TreatButton.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/DialogHighScore.h"
#include "game/screens/EndDayDialog.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HintDialog.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/ScenarioMapScene.h"
#include "game/screens/StartDayDialog.h"
#include "game/screens/TutorialHintDialog.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <memory>

const TypeRecord GameFlow::typeRecord{&ControllerListener::typeRecord};

namespace {

std::unique_ptr<GameFlow> gameFlow;

constexpr const char *DIALOG_STARTDAY = "DIALOG_STARTDAY";
constexpr const char *DIALOG_ENDDAY = "DIALOG_ENDDAY";
constexpr const char *DIALOG_GAMEOVER = "DIALOG_GAMEOVER";
constexpr const char *DIALOG_SCENARIOCOMPLETE = "DIALOG_SCENARIOCOMPLETE";
constexpr const char *DIALOG_GAME_PAUSE = "DIALOG_GAME_PAUSE";
constexpr const char *DIALOG_GAME_MENU = "DIALOG_GAME_MENU";
constexpr const char *DIALOG_BLOCKING_HINT = "DIALOG_BLOCKING_HINT";
constexpr const char *DIALOG_TUTORIAL_HINT = "DIALOG_TUTORIAL_HINT";

constexpr const char *SOUND_START_GAME = "SOUND_START_GAME";
constexpr const char *SOUND_STORE_OPENS = "SOUND_STORE_OPENS";
constexpr const char *SOUND_STORE_CLOSES = "SOUND_STORE_CLOSES";
constexpr const char *SOUND_LEVEL_WON = "SOUND_LEVEL_WON";
constexpr const char *SOUND_LEVEL_FAILED = "SOUND_LEVEL_FAILED";
constexpr const char *SOUND_NEW_HIGHSCORE = "SOUND_NEW_HIGHSCORE";
constexpr const char *SOUND_PAUSE = "SOUND_PAUSE";
constexpr const char *SOUND_UNPAUSE = "SOUND_UNPAUSE";
constexpr const char *SOUND_HIGHLIGHT = "SOUND_HIGHLIGHT_RESTAURANT";

constexpr const char *REPMETER_X = "REPMETER_X";
constexpr const char *REPMETER_Y = "REPMETER_Y";

// The layers before the scene's buttons and after them, in drawing order.
constexpr std::array<size_t, 3> LAYERS_BEFORE_BUTTONS = {1, 2, 3};
constexpr std::array<size_t, 4> LAYERS_AFTER_BUTTONS = {0, 4, 5, 6};
// clearLayers begins here between two days, so layer 0 keeps its children from one day to the
// next.
constexpr size_t FIRST_DAY_LAYER = 1;

constexpr int32_t OPAQUE = 255;
constexpr int32_t CLEAR = 0;
constexpr int32_t OPENING_WAIT_MS = 600;
constexpr int32_t NIGHT_FADE_MS = 500;
constexpr int32_t PAUSE_FADE_MS = 500;

constexpr float MUSIC_FULL = 1.0f;
constexpr float MUSIC_SILENT = 0.0f;
constexpr int32_t MUSIC_DAY_FADE_MS = 1500;
constexpr int32_t MUSIC_PAUSE_FADE_MS = 600;

constexpr int32_t PAUSE_DIALOG = 0;
constexpr int32_t REPUTATION_REASON = 1;
constexpr int32_t STORE_CLOSED_REASON = 0;
constexpr int32_t RETURN_FADE_MS = 900;

// The start-of-day hints: an oven's first, else a small stove's.
constexpr int32_t OVEN_HINT = 111;
constexpr int32_t SMALL_STOVE_HINT = 112;
constexpr std::array<const char *, 2> OVEN_NAMES = {"SINGLEOVEN", "DOUBLEOVEN"};
constexpr const char *SMALL_STOVE_NAME = "SMALLSTOVE";

// The highlights of what is new today.
constexpr int32_t HIGHLIGHT_TURNS = 4;
constexpr int32_t TABLE_RING_X = 0;
constexpr int32_t TABLE_RING_Y = -58;
constexpr int32_t TABLE_RING_SIZE = 55;

// The high-score tables: a career level's is named with this prefix, a
// scenario's is the bare level name; both keep the three best.
constexpr const char *CAREER_TABLE_PREFIX = "CAREER_";
constexpr int32_t SCORE_TABLE_SIZE = 3;
// The last city of the career goes back to its map without the
// scenario-complete dialog.
constexpr const char *LAST_CITY = "BIGCITY";

// The usage-data record of a day.
constexpr const char *DAY_INFORMATION_TYPE = "DayInformation";
constexpr const char *SUCCEEDED = "Succeeded";
constexpr const char *GAME_OVER = "Gameover";

// The tutorial's first day. An open hint is continued by its event...
struct ContinuingEvent {
  int32_t openHint;
  int32_t event;
  bool advancesClock;
};
// Each row needs both its hint open and its event: with hint 5 open, event 7 moves the clock on
// and continues the hint, while any other event leaves it standing.
constexpr std::array<ContinuingEvent, 5> CONTINUING_EVENTS = {{
    {2, 2, false},
    {3, 3, false},
    {5, 7, true},
    {6, 9, false},
    {7, 10, false},
}};
// ...and with none open, the step's event opens the next hint, or only
// moves the clock on.
struct OpeningEvent {
  int32_t step;
  int32_t event;
  bool opensHint;
};
// The step is the last hint continued, -1 at the start of the day, and the hint opened is the step
// plus one: step -1 with event 0 opens hint 0. Step 3 has two rows: event 4 moves the clock and
// leaves the step as it is, so event 5 can still open hint 4.
constexpr std::array<OpeningEvent, 6> OPENING_EVENTS = {{
    {-1, 0, true},
    {0, 1, true},
    {3, 5, true},
    {3, 4, false},
    {4, 6, true},
    {5, 8, true},
}};
// The share of the shift a step moves a day without shift time on: each
// one brings the spawner's next period nearer.
constexpr float TUTORIAL_CLOCK_STEP = 0.3f;
// The hint skipped when no table has trash, and the one shown instead.
constexpr int32_t TRASH_HINT = 7;
constexpr int32_t HINT_AFTER_TRASH = 8;
// Continuing this hint ends the tutorial's day.
constexpr int32_t LAST_TUTORIAL_HINT = 8;

// The cheat words' confirmations.
constexpr int32_t CHEAT_TEXT_X = 100;
constexpr int32_t CHEAT_TEXT_Y = 100;
constexpr int32_t CHEAT_TEXT_MS = 2000;
constexpr int32_t CHEAT_FIRST_DAY = 19;
constexpr int32_t CHEAT_LAST_DAY = 23;
constexpr int32_t CHEAT_MONEY = 100;
constexpr int32_t CHEAT_TIP = 100;
constexpr int32_t MESSY_STOVE_HINT = 8;
constexpr int32_t HOT_COFFEE_HINT = 6;
// The codes 19 to 23 are missing here because they form the range from CHEAT_FIRST_DAY to
// CHEAT_LAST_DAY, which onCheat handles in its default branch.
enum CheatCode : int32_t {
  CHEAT_WIN_DAY = 1,
  CHEAT_ROCKET_BOOTS = 2,
  CHEAT_TRASHY_TABLES = 3,
  CHEAT_LOSE_DAY = 4,
  CHEAT_END_RESTAURANT = 5,
  CHEAT_BURN_OVENS = 24,
  CHEAT_MESSY_STOVES = 25,
  CHEAT_HOT_COFFEE = 26,
  CHEAT_MORE_PEOPLE = 27,
  CHEAT_SCORE = 28,
  CHEAT_DEBUG_OVERLAY = 29,
};
struct CheatConfirmation {
  int32_t code;
  const char *text;
};
constexpr std::array<CheatConfirmation, 6> CHEAT_TEXTS = {{
    {CHEAT_WIN_DAY, "Cheat: Next day"},
    {CHEAT_ROCKET_BOOTS, "Cheat: Rocket boots!"},
    {CHEAT_TRASHY_TABLES, "Cheat: Trashy tables"},
    {CHEAT_LOSE_DAY, "Cheat: Lose day"},
    {CHEAT_END_RESTAURANT, "Cheat: End restaurant"},
    {CHEAT_MORE_PEOPLE, "Cheat: lotta people"},
}};
constexpr const char *CHEAT_DAY_TEXT = "Cheat: Goto day ";

// The callbacks made below pass the flow itself as a bare pointer, so the cast is valid as long as
// none of them outlives the flow.
GameFlow &flowOf(void *context) { return *static_cast<GameFlow *>(context); }

// Music fades act on the stream that plays, or on the one coming in
// while the game's music still cross-fades in.
void fadeMusic(float gain, int32_t duration) {
  if (SoundSystem *sound = SoundSystem::instance()) {
    sound->fadeSlot(sound->crossfading ? sound->slotB : sound->slotA, gain,
                    duration);
  }
}

// A blocking modifier holds back those added after it. The wait, the fade and the callback of an
// overlay run one after the other for this reason, so the order of the calls is the order in time.
Modifier *addBlocking(GameNode *node, Modifier *modifier) {
  modifier->flags |= Modifier::BLOCKING;
  return GameNode::addModifier(node, modifier);
}

// Takes a node off its parent now, dropping the parent's reference.
void takeOff(GameNode *node) {
  // The release below gives back the reference the parent held, so a node without a parent must
  // not reach it: it would lose a reference that belongs to someone else. After the release the
  // node may be gone unless the caller still holds it.
  if (node->getParent() == nullptr) {
    return;
  }
  GameNode::detach(node);
  node->release();
}

void releaseChildrenOf(GameNode *layer) {
  // The first child is read anew in each round, because takeOff has just removed the one before it
  // from the list.
  while (GameNode *child = layer->getFirstChild()) {
    takeOff(child);
  }
}

// The sound and the blink that greet something new today.
void highlight(Sprite *sprite) {
  GameNode::addModifier(
      sprite, new SoundModifier(SOUND_HIGHLIGHT, GAME_SOUNDS_SECTION));
  flashSprite(sprite, false);
}

std::string currentPlayerName() {
  PlayerManager *players = PlayerManager::instance();
  PlayerBase *player = players != nullptr ? players->getCurrent() : nullptr;
  return player != nullptr ? player->name : std::string();
}

void saveProgress() {
  PlayerManager::markCurrentChanged();
  if (PlayerManager *players = PlayerManager::instance()) {
    players->saveList();
  }
}

void advanceTutorialClock() {
  // The clock of the tutorial's first day does not count time itself, since its update returns at
  // a negative duration. Its share of the shift therefore moves only in steps like this one, from
  // 0 to 0.3 and on to 0.6.
  RestaurantState *state = RestaurantState::instance();
  if (state != nullptr && state->clock) {
    state->clock->shiftProgress += TUTORIAL_CLOCK_STEP;
  }
}

} // namespace

// Game objects ---------------------------------------------------------------

void GameFlow::create(GameMode mode) {
  // The assignment destroys an earlier flow, whose destructor takes its layers off the scene.
  // createLayers has to come after it, so that the old and the new layers never hang there
  // together.
  gameFlow = std::make_unique<GameFlow>(mode);
  gameFlow->createLayers();
}

void GameFlow::createGameObjects(GameMode mode) {
  create(mode);
  // Nothing in a layer runs before the day starts.
  for (const RefPtr<GameNode> &layer : gameFlow->layers) {
    layer->suspended = true;
  }
  OrderQueues::create();
  ProductCatalogue::create();
  OrderList::create();
  Kitchen::create();
  CustomerManager::create();
  CustomerSpawner::create();
  WorkerTaskManager::create();
  RestaurantState::create();
}

void GameFlow::destroyGameObjects() {
  GameFlow *flow = gameFlow.get();
  if (flow == nullptr) {
    return;
  }
  // The day is emptied first, so that nobody is left pointing into an
  // object released before it.
  flow->resetDay();
  // Unlike the reset between days, this also empties layer 0, while the objects its children may
  // use still exist.
  flow->clearLayers(true);
  // The people before the kitchen and the order list they point into.
  CustomerManager::releaseInstance();
  CustomerSpawner::releaseInstance();
  Kitchen::releaseInstance();
  OrderList::releaseInstance();
  Trays::releaseInstance();
  ProductCatalogue::releaseInstance();
  OrderQueues::releaseInstance();
  if (RestaurantState *state = RestaurantState::instance()) {
    state->resetDay();
    RestaurantState::releaseInstance();
  }
  WorkerTaskManager::releaseInstance();
  gameFlow.reset();
}

GameFlow *GameFlow::instance() { return gameFlow.get(); }

void GameFlow::releaseInstance() { gameFlow.reset(); }

GameMode GameFlow::currentMode() {
  // Without a flow the answer is Career, so isTutorialFirstDay is false then and callers need no
  // test of their own.
  return gameFlow ? gameFlow->mode : GameMode::Career;
}

bool GameFlow::isTutorialFirstDay() {
  const LevelDescription *level = LevelDescription::instance();
  return currentMode() == GameMode::Tutorial && level != nullptr &&
         level->currentDay == 1;
}

GameScene *GameFlow::gameScene() {
  // The scene is looked up at each use and may be missing, so callers test the result before they
  // touch dialogs, buttons or the root.
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr
             ? asKindOf<GameScene>(scenes->getScene(GameScene::SCENE_NAME))
             : nullptr;
}

GameFlow::GameFlow(GameMode mode) : mode(mode) {
  subscribe(MSG_BACK_TO_MAP, onBackToMap);
  subscribe(MSG_ENDDAY_CONTINUE, onEndDayContinue);
  subscribe(MSG_GAMEOVER_QUIT, onGameOverQuitMessage);
  subscribe(MSG_GAMEOVER_RETRY, onRetry);
  subscribe(MSG_START_DAY, openStore);
  subscribe(MSG_SHIFT_OVER, onShiftOver);
  subscribe(MSG_DAY_FINISHED, onDayFinished);
  subscribe(MSG_REPUTATION_END, onReputationEnd);
  // The goal needs no action when it is reached: the flow reads DayGoals::goalReached when the day
  // ends and chooses between the won and the lost day there.
  subscribe(MSG_GOAL_REACHED, onIgnored);
  subscribe(MSG_TUTORIAL_HINT_CLOSED, onTutorialHintClosedMessage);
  subscribe(MSG_TUTORIAL_HINT_NEXT, onTutorialHintNextMessage);
  subscribe(MSG_DIALOG_CLOSED, onIgnored);
}

GameFlow::~GameFlow() {
  // Every overlay whose fade would call back into the flow goes with it.
  dropNightOverlay();
  if (leavingOverlay) {
    takeOff(leavingOverlay.get());
    leavingOverlay = nullptr;
  }
  // Only the layers it hung round the scene's buttons; others are their
  // maker's.
  for (RefPtr<GameNode> &layer : layers) {
    if (layerParent != nullptr && layer->getParent() == layerParent) {
      takeOff(layer.get());
    }
  }
}

// The layers are made even when there is no scene to hang them in, so the loops over them need no
// null test. layerParent is set only when they were hung, and the destructor relies on it to take
// off just its own work.
void GameFlow::createLayers() {
  for (RefPtr<GameNode> &layer : layers) {
    layer = new GameNode();
  }
  GameScene *scene = gameScene();
  GameNode *buttons = scene != nullptr ? scene->getContainer() : nullptr;
  if (buttons == nullptr || buttons->getParent() != scene->getRoot()) {
    return;
  }
  // Each layer goes directly before the buttons, so the order of the array becomes the drawing
  // order: 1, 2, 3 and then the buttons.
  for (size_t index : LAYERS_BEFORE_BUTTONS) {
    GameNode::insertBefore(layers[index].get(), buttons);
  }
  layerParent = scene->getRoot();
  // The last node placed is carried along, because inserting each layer directly behind the
  // buttons would reverse them. The result is buttons, 0, 4, 5, 6, followed by whatever stood
  // behind the buttons before.
  GameNode *behind = buttons;
  for (size_t index : LAYERS_AFTER_BUTTONS) {
    GameNode *layer = layers[index].get();
    if (GameNode *next = behind->getNextSibling()) {
      GameNode::insertBefore(layer, next);
    } else {
      GameNode::appendChild(scene->getRoot(), layer);
    }
    behind = layer;
  }
}

void GameFlow::clearLayers(bool all) {
  for (size_t index = all ? LOGIC_LAYER : FIRST_DAY_LAYER; index < LAYER_COUNT;
       ++index) {
    releaseChildrenOf(layers[index].get());
  }
  // The meter was a child of a layer just emptied, so the pointer to it must not stay.
  reputationMeter = nullptr;
}

void GameFlow::setSuspended(bool flag) {
  for (const RefPtr<GameNode> &layer : layers) {
    layer->suspended = flag;
  }
  if (Kitchen *kitchen = Kitchen::instance()) {
    kitchen->setGlow(!flag);
  }
}

void GameFlow::createNightOverlay() {
  // The overlay is made even without a scene. With one it becomes the root's last child and so is
  // drawn over the layers and buttons hung there before it.
  GameScene *scene = gameScene();
  nightOverlay = makeNightBalanceSprite(scene);
  if (scene != nullptr) {
    GameNode::appendChild(scene->getRoot(), nightOverlay.get());
  }
}

void GameFlow::dropNightOverlay() {
  if (nightOverlay) {
    takeOff(nightOverlay.get());
    nightOverlay = nullptr;
  }
}

// The level description, the restaurant state and the kitchen must exist, for they are used
// without a test. The simulation should have been emptied by resetDay when a day was played
// before, since this method only fills it.
void GameFlow::startLevel(const std::string &levelName) {
  // These flags each let something happen once a day. Left set from the day before, they would
  // keep the store from closing or endDay from doing anything.
  shiftOver = false;
  dayFinishedHeard = false;
  storeClosing = false;
  dayEnded = false;
  RefPtr<Document> document(new Document(""));
  std::string path = levelFileName(mode, levelName);
  if (!path.empty()) {
    document->loadFile(path);
  }
  Node &level = document->findNode(levelName);
  LevelDescription *description = LevelDescription::instance();
  description->loadLevel(level);
  RestaurantState *state = RestaurantState::instance();
  state->assemble(level);
  state->showScore();
  // halted records that the day itself stands still, apart from any pause. A pause opened and
  // closed before the day starts therefore leaves the layers suspended and the kitchen without
  // glow.
  halted = true;
  resumeKitchen = true;
  for (const RefPtr<GameNode> &layer : layers) {
    layer->suspended = true;
  }
  Kitchen::instance()->setGlow(false);
  // After a finished day the night of its closing is still up.
  if (!nightOverlay) {
    createNightOverlay();
  }
  playEffect(SOUND_START_GAME);
  // The tutorial's first day has no start dialog, so the fade is begun here. On other days it
  // waits for MSG_START_DAY, which leads to beginDayFade through openStore.
  if (isTutorialFirstDay()) {
    lastContinuedHint = -1;
    beginDayFade();
  } else if (GameScene *scene = gameScene()) {
    if (Dialog *dialog = scene->getDialog(DIALOG_STARTDAY, true)) {
      StartDayDialog::setup(dialog, DayGoals::instance(),
                            mode == GameMode::Scenario);
      dialog->setAlpha(0);
      scene->showDialog(dialog);
    }
  }
  if (mode == GameMode::Scenario) {
    Properties *properties = Properties::instance();
    // A new meter is needed for each day, because resetDay clears the layer it hangs in. The local
    // reference keeps it alive until the layer has taken it.
    RefPtr<ReputationMeter> meter(
        new ReputationMeter(properties->getInteger(REPMETER_X),
                            properties->getInteger(REPMETER_Y)));
    reputationMeter = meter.get();
    GameNode::appendChild(layers[HUD_LAYER].get(), meter.get());
  }
}

// Message handlers -----------------------------------------------------------

bool GameFlow::onBackToMap(ControllerListener *listener, ControllerListener *,
                           std::string) {
  static_cast<GameFlow *>(listener)->returnToMap(RESULT_FINISHED);
  return false;
}

bool GameFlow::onEndDayContinue(ControllerListener *listener,
                                ControllerListener *, std::string) {
  static_cast<GameFlow *>(listener)->nextDay();
  return false;
}

bool GameFlow::onGameOverQuitMessage(ControllerListener *listener,
                                     ControllerListener *, std::string) {
  static_cast<GameFlow *>(listener)->onGameOverQuit();
  return false;
}

bool GameFlow::onRetry(ControllerListener *listener, ControllerListener *,
                       std::string) {
  auto *flow = static_cast<GameFlow *>(listener);
  // The record reads today's money, so it must be written before retryDay resets the restaurant's
  // state.
  flow->writeDayInformation(false);
  flow->retryDay();
  return false;
}

bool GameFlow::openStore(ControllerListener *listener, ControllerListener *,
                         std::string) {
  fadeMusic(MUSIC_FULL, MUSIC_DAY_FADE_MS);
  static_cast<GameFlow *>(listener)->beginDayFade();
  playEffect(SOUND_STORE_OPENS);
  return false;
}

bool GameFlow::onShiftOver(ControllerListener *listener, ControllerListener *,
                           std::string) {
  // The end of the shift does not end the day. The store closes later, once closeStoreIfEmpty
  // finds neither staff nor a cleaner.
  static_cast<GameFlow *>(listener)->shiftOver = true;
  return false;
}

bool GameFlow::onDayFinished(ControllerListener *listener, ControllerListener *,
                             std::string) {
  auto *flow = static_cast<GameFlow *>(listener);
  // The spawner reports the finished day in every frame until the staff
  // have gone.
  if (flow->dayFinishedHeard) {
    return false;
  }
  flow->dayFinishedHeard = true;
  fadeMusic(MUSIC_SILENT, MUSIC_DAY_FADE_MS);
  RestaurantState *state = RestaurantState::instance();
  OverallStats *stats = OverallStats::instance();
  if (state != nullptr && stats != nullptr) {
    stats->addDay(state->counters, state->dayAddedToStats);
  }
  return false;
}

bool GameFlow::onReputationEnd(ControllerListener *listener,
                               ControllerListener *, std::string) {
  // The day ends at once here, without waiting for the staff or the night. A reputation that runs
  // out after the goal was reached still gives a won day.
  static_cast<GameFlow *>(listener)->endDay(!DayGoals::instance()->goalReached,
                                            REPUTATION_REASON);
  return false;
}

bool GameFlow::onIgnored(ControllerListener *, ControllerListener *,
                         std::string) {
  return false;
}

bool GameFlow::onTutorialHintClosedMessage(ControllerListener *listener,
                                           ControllerListener *, std::string) {
  static_cast<GameFlow *>(listener)->onTutorialHintClosed();
  return false;
}

bool GameFlow::onTutorialHintNextMessage(ControllerListener *listener,
                                         ControllerListener *, std::string) {
  static_cast<GameFlow *>(listener)->onTutorialHintNext();
  return false;
}

// Opening and closing --------------------------------------------------------

void GameFlow::beginDayFade() {
  if (!nightOverlay) {
    createNightOverlay();
  }
  // The overlay stays the flow's until its fade has ended: while it is up
  // the day is not running, and a pause request is turned down.
  Sprite *overlay = nightOverlay.get();
  // The overlay stays dark for 600 ms and clears in 500 ms, so the day starts about 1100 ms after
  // this call. The callback comes last in the chain and also has the sprite removed from the
  // scene.
  addBlocking(overlay, new WaitModifier(OPENING_WAIT_MS));
  addBlocking(overlay, new AlphaFadeModifier(OPAQUE, CLEAR, NIGHT_FADE_MS));
  auto *callback = new CallbackModifier(this, startOfDayCallback);
  callback->flags |= Modifier::REMOVE_TARGET_WHEN_FINISHED;
  GameNode::addModifier(overlay, callback);
}

void GameFlow::startOfDayCallback(void *flow, GameNode *) {
  GameFlow &self = flowOf(flow);
  // The flow lets go of the overlay before the day starts, since an overlay that is up stands for
  // a day that is not running. The next closing then finds none and makes its own.
  self.nightOverlay = nullptr;
  self.startOfDay();
}

void GameFlow::startOfDay() {
  halted = false;
  resumeKitchen = true;
  for (const RefPtr<GameNode> &layer : layers) {
    layer->suspended = false;
  }
  Kitchen *kitchen = Kitchen::instance();
  kitchen->setGlow(true);
  if (GameScene *scene = gameScene()) {
    scene->enableButtons(true);
  }
  // At most one of the two hints opens. A kitchen with both kinds of appliance shows the oven's
  // first and, on a later day when that is no longer due, the small stove's.
  bool hasOven = std::any_of(
      OVEN_NAMES.begin(), OVEN_NAMES.end(), [kitchen](const char *ovenName) {
        return kitchen->findApplianceByName(ovenName) != nullptr;
      });
  if (hasOven && isOneTimeHintDue(OVEN_HINT)) {
    showBlockingHint(OVEN_HINT);
  } else if (kitchen->findApplianceByName(SMALL_STOVE_NAME) != nullptr &&
             isOneTimeHintDue(SMALL_STOVE_HINT)) {
    showBlockingHint(SMALL_STOVE_HINT);
  }
  highlightNewObjects();
  highlightProductsAtStart();
}

void GameFlow::highlightNewObjects() {
  Kitchen *kitchen = Kitchen::instance();
  for (const RefPtr<Appliance> &appliance : kitchen->appliances) {
    if (!appliance->isNew) {
      continue;
    }
    // The mark is cleared as soon as it is used, so the same appliance is not greeted again when
    // another day starts in the same kitchen object.
    appliance->isNew = false;
    sparkleRing(0, appliance.get(), appliance->newAnimCentreX,
                appliance->newAnimCentreY, appliance->newAnimRadius,
                HIGHLIGHT_TURNS);
    highlight(appliance.get());
  }
  for (const RefPtr<Table> &table : kitchen->tables) {
    if (!table->isNew) {
      continue;
    }
    table->isNew = false;
    GameNode::addModifier(
        table.get(), new SoundModifier(SOUND_HIGHLIGHT, GAME_SOUNDS_SECTION));
    sparkleRing(0, table.get(), TABLE_RING_X, TABLE_RING_Y, TABLE_RING_SIZE,
                HIGHLIGHT_TURNS);
    table->setAlpha(OPAQUE);
    flashSprite(table.get(), false);
  }
}

void GameFlow::highlightProductsAtStart() {
  if (mode == GameMode::Scenario ||
      LevelDescription::instance()->currentDay <= 1) {
    return;
  }
  Kitchen *kitchen = Kitchen::instance();
  for (const std::string &product : DayGoals::instance()->productsAtStart) {
    // The first appliance that has the product is taken, even if others have it too. A product
    // that nobody makes, or that has no button, is passed over and the rest of the list still gets
    // its highlight.
    auto maker =
        std::find_if(kitchen->appliances.begin(), kitchen->appliances.end(),
                     [&product](const RefPtr<Appliance> &appliance) {
                       return appliance->hasProduct(product);
                     });
    if (maker == kitchen->appliances.end()) {
      continue;
    }
    Button *button = (*maker)->findProductButton(product);
    if (button == nullptr) {
      continue;
    }
    int32_t w = button->getWidth();
    int32_t h = button->getHeight();
    // Half the diagonal is the radius of a circle through the button's corners. A button of 60 by
    // 80 has the diagonal 100, so its ring has the radius 50 round the point (30, 40).
    int32_t size = static_cast<int32_t>(std::sqrt(static_cast<double>(w) * w +
                                                  static_cast<double>(h) * h)) /
                   2;
    GameNode::addModifier(
        button, new SoundModifier(SOUND_HIGHLIGHT, GAME_SOUNDS_SECTION));
    sparkleRing(0, button, w / 2, h / 2, size, HIGHLIGHT_TURNS);
    button->setAlpha(OPAQUE);
    flashSprite(button, false);
  }
}

void GameFlow::closeStoreIfEmpty() {
  CustomerManager *people = CustomerManager::instance();
  // The cleaner is tested apart from the staff list and holds the store open just as they do.
  // Without a customer manager there is nobody to wait for and the store may close.
  if (storeClosing || (people != nullptr && (!people->staff.empty() ||
                                             people->cleaner != nullptr))) {
    return;
  }
  // Staff leaving in one frame each test the store; it closes once.
  storeClosing = true;
  playEffect(SOUND_STORE_CLOSES);
  closeStoreFade();
}

void GameFlow::closeStoreFade() {
  // An overlay that is already up gets no second fade. The callback below then simply queues
  // behind the blocking modifiers it still has.
  if (!nightOverlay) {
    createNightOverlay();
    addBlocking(nightOverlay.get(),
                new AlphaFadeModifier(CLEAR, OPAQUE, NIGHT_FADE_MS));
  }
  // The callback does not remove the overlay, so the night stays up behind the end-of-day dialog
  // and startLevel can reuse it for the next morning.
  GameNode::addModifier(nightOverlay.get(),
                        new CallbackModifier(this, nightFallenCallback));
}

void GameFlow::nightFallenCallback(void *flow, GameNode *) {
  flowOf(flow).onNightFallen();
}

void GameFlow::onNightFallen() {
  // This day can never reach its goal, so endDay would report it as lost. It goes straight to the
  // map instead, with dayEnded guarding against a second return.
  if (isTutorialFirstDay()) {
    if (!dayEnded) {
      dayEnded = true;
      returnToMap(RESULT_FINISHED);
    }
    return;
  }
  endDay(!DayGoals::instance()->goalReached, STORE_CLOSED_REASON);
}

void GameFlow::endDay(bool failed, int32_t reason) {
  // The reputation can run out while the night falls: the day still ends
  // once.
  if (dayEnded) {
    return;
  }
  dayEnded = true;
  // With halted set, an unpause after this point leaves the layers standing, so nothing moves
  // behind the dialog that closes the day.
  halted = true;
  resumeKitchen = false;
  for (const RefPtr<GameNode> &layer : layers) {
    layer->suspended = true;
  }
  if (failed) {
    playEffect(SOUND_LEVEL_FAILED);
    if (Dialog *dialog = showGameDialog(DIALOG_GAMEOVER, true)) {
      GameOverDialog::setup(dialog, reason != STORE_CLOSED_REASON);
    }
    return;
  }
  playEffect(SOUND_LEVEL_WON);
  Dialog *dialog = showGameDialog(DIALOG_ENDDAY, true);
  if (auto *endDayDialog = asKindOf<EndDayDialog>(dialog)) {
    // The count starts from nothing today over the money of the days
    // before; its first step shows those at once.
    endDayDialog->countDone = false;
    endDayDialog->starsShown = false;
    endDayDialog->shownEarned = 0;
    // The lifetime money does not include today yet, because nextDay adds it later. With 500 from
    // before and 120 earned today the total starts at 500.
    endDayDialog->shownTotal = OverallStats::instance()->money;
    endDayDialog->countMoney(0);
  }
}

// What comes after a day -----------------------------------------------------

void GameFlow::nextDay() {
  // The record names the current day and its money, so it has to be written before the day is
  // advanced and the counters are reset.
  writeDayInformation(true);
  LevelDescription *level = LevelDescription::instance();
  level->currentDay += 1;
  // The furthest day only grows: replaying day 3 of a level in which day 7 was reached leaves it
  // at 7.
  level->furthestDay = std::max(level->furthestDay, level->currentDay);
  RestaurantState *state = RestaurantState::instance();
  OverallStats *stats = OverallStats::instance();
  stats->currentDay = level->currentDay;
  // Today's money moves into the lifetime sum here, before resetDay clears the state. From this
  // line on it must not be counted again, which is why the score below is submitted without today.
  stats->money += state->counters.moneyEarned;
  // The treats left are carried into the level description now, since the button belongs to the
  // state that resetDay is about to reset.
  if (state->treatButton) {
    level->treatsLeft = state->treatButton->treats;
  }
  std::string levelName = level->getCurrentLevelName();
  // The day was already advanced, so it equals dayCount on the morning of the last day. In a level
  // of 10 days, winning day 10 gives 11 and ends the level. A scenario ignores this and goes on
  // without an end.
  bool daysLeft = level->currentDay <= level->dayCount;
  if (mode == GameMode::Scenario || daysLeft) {
    resetDay();
    startLevel(levelName);
  } else {
    submitHighScore(false);
    // Posting the message leads to returnToMap by way of onBackToMap. For other levels the
    // scenario-complete dialog is shown in between.
    if (levelName == LAST_CITY) {
      postMessage(MSG_BACK_TO_MAP, this);
    } else {
      showGameDialog(DIALOG_SCENARIOCOMPLETE, true);
    }
  }
  // The maps keep the day reached; the finished career level reports to
  // its map on the way back.
  if (mode == GameMode::Scenario) {
    if (auto *map = asKindOf<ScenarioMapScene>(returnScene)) {
      if (ScenarioRecord *record = map->findScenario(levelName)) {
        map->updateStoredGame(*record, true);
      }
      map->saveProgress();
    }
    saveProgress();
  } else if (mode == GameMode::Career && daysLeft) {
    if (auto *map = asKindOf<CareerMapScene>(returnScene)) {
      map->onDayFinished(RESULT_DAY_WON);
    }
    saveProgress();
  }
}

void GameFlow::retryDay() {
  // The score includes today's money and must be taken before resetDay. That money is never added
  // to the lifetime sum and the day number stays, so the day is played again from the same
  // standing.
  submitHighScore(true);
  resetDay();
  startLevel(LevelDescription::instance()->getCurrentLevelName());
}

void GameFlow::onGameOverQuit() {
  writeDayInformation(false);
  submitHighScore(true);
  returnToMap(RESULT_GAME_OVER_QUIT);
  // returnToMap closes the dialogs of the current scene, so the high-score dialog is asked for
  // only after it. submitHighScore has set the rank by then.
  DialogHighScore::showAfterGameOver(mode);
}

// Empties what a day has put into the simulation but keeps the objects themselves, so it serves
// both between two days and before the objects are released. It tests each one, because some may
// not exist.
void GameFlow::resetDay() {
  clearLayers(false);
  if (RestaurantState *state = RestaurantState::instance()) {
    state->resetDay();
  }
  if (GameController *hub = GameController::instance()) {
    hub->reset();
  }
  if (OrderQueues *queues = OrderQueues::instance()) {
    queues->clear();
  }
  if (CustomerManager *people = CustomerManager::instance()) {
    people->clear();
  }
  if (CustomerSpawner *spawner = CustomerSpawner::instance()) {
    // The pointer to the current period is dropped before the list, so it never points at a period
    // that is gone.
    spawner->currentPeriod = nullptr;
    spawner->periods.clear();
    spawner->rate = CustomerSpawner::DEFAULT_RATE;
    spawner->groupsCounterRatio = CustomerSpawner::DEFAULT_GROUPS_COUNTER_RATIO;
  }
  if (Kitchen *kitchen = Kitchen::instance()) {
    kitchen->clear();
  }
  if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    tasks->clear();
  }
}

void GameFlow::returnToMap(int32_t result) {
  if (Scene *current = SceneManager::currentScene()) {
    current->closeAllDialogs();
  }
  if (mode == GameMode::Career) {
    if (auto *map = asKindOf<CareerMapScene>(returnScene)) {
      map->onDayFinished(result);
    }
  } else if (mode == GameMode::Scenario) {
    if (auto *map = asKindOf<ScenarioMapScene>(returnScene)) {
      map->onGameFinished(result);
    }
  } else if (mode == GameMode::Tutorial) {
    // Only a tutorial started from the career map ends with its notice.
    CareerMapScene *map = CareerMapScene::instance();
    // afterTutorialPending is set only if the career map is the scene the game returns to. A
    // tutorial begun from another scene leaves the map as it was.
    if (map != nullptr && map == returnScene) {
      map->afterTutorialPending = true;
    }
  }
  // The map's record, or the statistics and hints a tutorial changed, reach
  // the disk before anything else can go wrong.
  saveProgress();
  SceneManager *scenes = SceneManager::instance();
  // The progress is already saved here, so a missing return scene costs only the change of scene.
  // returnScene is cleared once the change is requested, and a second call therefore requests
  // nothing.
  if (scenes == nullptr || returnScene == nullptr) {
    return;
  }
  RefPtr<AlphaTransition> transition(new AlphaTransition(nullptr));
  transition->duration = RETURN_FADE_MS;
  scenes->requestScene(returnScene, transition.get());
  returnScene = nullptr;
}

// includeToday depends on whether nextDay has already added the day's money. With 500 in the
// lifetime sum and 80 earned today, a lost day submits 580 with true, while a won last day has 580
// in the sum and passes false.
void GameFlow::submitHighScore(bool includeToday) {
  int32_t score = OverallStats::instance()->money;
  if (includeToday) {
    score += RestaurantState::instance()->counters.moneyEarned;
  }
  std::string levelName = LevelDescription::instance()->getCurrentLevelName();
  int32_t position = NO_HIGH_SCORE_RANK;
  HighScoreTables *tables = HighScoreTables::instance();
  if (tables != nullptr && mode != GameMode::Tutorial) {
    std::string tableName = mode == GameMode::Career
                                ? CAREER_TABLE_PREFIX + levelName
                            : mode == GameMode::Scenario ? levelName
                                                         : std::string();
    ScoreTable *table = tables->getTable(tableName);
    // A table is created on its first use, so a level needs no entry in the stored tables
    // beforehand.
    if (table == nullptr) {
      table = new ScoreTable(true, SCORE_TABLE_SIZE);
      tables->setTable(tableName, table);
    }
    // A game holds one entry: a better score replaces it, any other
    // enters nothing.
    if (score > 0 && score > submittedScore) {
      // This game's older entry goes first, which frees its place in the table. From 900, 700 and
      // 600, with the 700 being this game's, a new score of 800 gives 900, 800 and 600, and
      // position 1 is the index of the new entry.
      std::erase(table->entries, scoreEntry);
      position = table->addScore(currentPlayerName(), score);
      scoreEntry = position != NO_HIGH_SCORE_RANK
                       ? table->entries[static_cast<size_t>(position)]
                       : RefPtr<HighScoreEntry>();
      // Remembered even if the table had no place for it, so a later score has to be better than
      // this one before it is tried again.
      submittedScore = score;
    }
  }
  // Written on every call, also when nothing was entered, so that a rank from an earlier
  // submission does not linger.
  lastHighScoreRank = position;
  if (position != NO_HIGH_SCORE_RANK) {
    playEffect(SOUND_NEW_HIGHSCORE);
  }
  if (tables != nullptr) {
    tables->save();
  }
}

void GameFlow::writeDayInformation(bool succeeded) {
  // Without a game scene or its session there is nowhere to keep the record and the day is simply
  // not recorded. The record becomes a child of the session node; nothing is written to disk here.
  GameScene *scene = gameScene();
  if (scene == nullptr || !scene->session) {
    return;
  }
  // Named by the time; two days recorded in one millisecond take the next
  // free number, so that neither replaces the other.
  uint32_t stamp = timeGetTime();
  while (scene->session->contains(std::to_string(stamp))) {
    ++stamp;
  }
  const LevelDescription *level = LevelDescription::instance();
  RefPtr<Node> day(new Node(std::to_string(stamp), DAY_INFORMATION_TYPE));
  day->add(Value::makeString("mode", usageDataName(mode), false));
  day->add(
      Value::makeString("restaurant", level->getCurrentLevelName(), false));
  day->add(Value::makeInteger("day", level->currentDay, false));
  day->add(
      Value::makeString("result", succeeded ? SUCCEEDED : GAME_OVER, false));
  day->add(Value::makeInteger(
      "score", RestaurantState::instance()->counters.moneyEarned, false));
  scene->session->add(day.get());
}

// Pause ----------------------------------------------------------------------

void GameFlow::pause(int32_t which) {
  paused = true;
  setSuspended(true);
  // No other overlay may be up at this point. A second one would take over the flow's only
  // reference, and the first would stay in the scene with nobody to remove it.
  createNightOverlay();
  Sprite *overlay = nightOverlay.get();
  addBlocking(overlay, new AlphaFadeModifier(CLEAR, OPAQUE, PAUSE_FADE_MS));
  // The dialog opens when the fade has ended, 500 ms after the day was suspended. Any value but
  // PAUSE_DIALOG leads to the game menu, which leaves the music alone.
  GameNode::addModifier(
      overlay, new CallbackModifier(this, which != PAUSE_DIALOG
                                              ? showGameMenuCallback
                                              : showPauseDialogCallback));
  if (which == PAUSE_DIALOG) {
    fadeMusic(MUSIC_SILENT, MUSIC_PAUSE_FADE_MS);
    playEffect(SOUND_PAUSE);
  }
}

void GameFlow::showPauseDialogCallback(void *flow, GameNode *) {
  flowOf(flow).showPauseDialog();
}

void GameFlow::showGameMenuCallback(void *flow, GameNode *) {
  flowOf(flow).showGameMenu();
}

void GameFlow::showPauseDialog() {
  showGameDialog(DIALOG_GAME_PAUSE, true);
  // Muting here and not in pause gives the pause sound and the falling music the 500 ms of the
  // fade in which to be heard.
  if (SoundSystem *sound = SoundSystem::instance()) {
    sound->mute();
  }
}

void GameFlow::showGameMenu() { showGameDialog(DIALOG_GAME_MENU, true); }

void GameFlow::unpause(int32_t which) {
  // The value of which must be the one given to pause, since only PAUSE_DIALOG has muted and faded
  // the sound that has to be brought back. If no overlay is up, the day resumes at once instead of
  // after a fade.
  if (nightOverlay) {
    Sprite *overlay = nightOverlay.get();
    addBlocking(overlay, new AlphaFadeModifier(OPAQUE, CLEAR, PAUSE_FADE_MS));
    auto *callback = new CallbackModifier(this, afterUnpauseCallback);
    callback->flags |= Modifier::REMOVE_TARGET_WHEN_FINISHED;
    GameNode::addModifier(overlay, callback);
    // The overlay moves to a second reference while it clears, so it no longer counts as the
    // night. The destructor can still find it there and take it down before its callback would
    // reach a flow that is gone.
    leavingOverlay = std::move(nightOverlay);
    nightOverlay = nullptr;
  } else {
    afterUnpause();
  }
  if (which == PAUSE_DIALOG) {
    playEffect(SOUND_UNPAUSE);
    if (SoundSystem *sound = SoundSystem::instance()) {
      sound->unmute();
    }
    fadeMusic(MUSIC_FULL, MUSIC_PAUSE_FADE_MS);
  }
}

void GameFlow::afterUnpauseCallback(void *flow, GameNode *) {
  flowOf(flow).afterUnpause();
}

void GameFlow::afterUnpause() {
  leavingOverlay = nullptr;
  paused = false;
  // This wakes the layers and lights the kitchen without regard to halted. The two steps after it
  // must follow, for they put a day that had not started back to standing.
  setSuspended(false);
  // A pause taken while the day stood still leaves it standing.
  for (const RefPtr<GameNode> &layer : layers) {
    layer->suspended = halted;
  }
  // With resumeKitchen set, the glow follows the day: a pause over the start dialog ends with it
  // off, a pause during play with it on.
  if (resumeKitchen) {
    if (Kitchen *kitchen = Kitchen::instance()) {
      kitchen->setGlow(!halted);
    }
  }
  if (GameController *hub = GameController::instance()) {
    hub->getChain().useList = true;
  }
  if (GameScene *scene = gameScene()) {
    scene->enableButtons(true);
    scene->pauseShown = false;
    scene->setInputEnabled(true);
  }
}

// Hints ----------------------------------------------------------------------

Dialog *GameFlow::showGameDialog(const char *dialogName, bool modal) {
  // The result is null without a scene or such a dialog, so callers test it before they fill the
  // dialog in. The filling happens after the dialog has been shown.
  GameScene *scene = gameScene();
  Dialog *dialog =
      scene != nullptr ? scene->getDialog(dialogName, modal) : nullptr;
  if (dialog != nullptr) {
    scene->showDialog(dialog);
  }
  return dialog;
}

void GameFlow::showBlockingHint(int32_t id) {
  GameScene *scene = gameScene();
  // A hint never opens over another dialog. It is dropped in that case and not kept for later, so
  // a caller that wants it shown has to ask again.
  if (scene == nullptr || !scene->getOpenDialogs().empty()) {
    return;
  }
  if (Dialog *dialog = scene->getDialog(DIALOG_BLOCKING_HINT, true)) {
    HintDialog::loadHint(dialog, id);
    scene->showDialog(dialog);
  }
}

void GameFlow::openTutorialHint(int32_t id) {
  GameScene *scene = gameScene();
  if (scene == nullptr) {
    return;
  }
  // Unlike the blocking hints this dialog is not modal: the tutorial goes on through game events,
  // which have to be able to happen while it is open.
  Dialog *dialog = scene->getDialog(DIALOG_TUTORIAL_HINT, false);
  if (dialog == nullptr) {
    return;
  }
  TutorialHintDialog::loadTutorialHint(id, dialog);
  scene->showDialog(dialog);
  tutorialHintDialog = asKindOf<TutorialHintDialog>(dialog);
}

bool GameFlow::showTutorialHint(int32_t event) {
  if (!isTutorialFirstDay()) {
    return false;
  }
  if (tutorialHintDialog != nullptr) {
    // An open hint reacts to the continuing table alone. An event that would open another hint is
    // refused until this one is gone, and the result tells the caller whether the event was used.
    int32_t openHint = tutorialHintDialog->hintId;
    for (const ContinuingEvent &row : CONTINUING_EVENTS) {
      if (row.openHint == openHint && row.event == event) {
        if (row.advancesClock) {
          advanceTutorialClock();
        }
        tutorialHintDialog->continueHint();
        return true;
      }
    }
    return false;
  }
  for (const OpeningEvent &row : OPENING_EVENTS) {
    // Opening a hint does not change the step here, so the same event would match again. The
    // branch for an open hint above is what keeps it from being opened twice.
    if (row.step == lastContinuedHint && row.event == event) {
      if (row.opensHint) {
        openTutorialHint(lastContinuedHint + 1);
      } else {
        advanceTutorialClock();
      }
      return true;
    }
  }
  return false;
}

void GameFlow::onTutorialHintNext() {
  // A value of -1 means that no hint is waiting. It is set back after the hint opens, so a
  // repeated message does not open the same hint twice.
  if (nextTutorialHint == -1) {
    return;
  }
  if (nextTutorialHint == TRASH_HINT &&
      Kitchen::instance()->tablesWithWaitingChairs().empty()) {
    nextTutorialHint = HINT_AFTER_TRASH;
  }
  openTutorialHint(nextTutorialHint);
  nextTutorialHint = -1;
}

void GameFlow::onTutorialHintClosed() {
  if (lastContinuedHint != LAST_TUTORIAL_HINT) {
    return;
  }
  // No clock can end this day, because its shift has no time. Closing the last hint therefore
  // sends the message itself, which fades the music and adds the day to the lifetime statistics
  // through onDayFinished.
  postMessage(MSG_DAY_FINISHED, this);
  tutorialDayOver = true;
}

// Cheats ---------------------------------------------------------------------

void GameFlow::onCheat(Scene *scene, int32_t code) {
  GameFlow *flow = instance();
  RestaurantState *state = RestaurantState::instance();
  // The pause stops the day, its cheats with it.
  if (flow == nullptr || state == nullptr || scene == nullptr || flow->paused) {
    return;
  }
  std::string text;
  for (const CheatConfirmation &known : CHEAT_TEXTS) {
    if (known.code == code) {
      text = known.text;
    }
  }
  switch (code) {
  case CHEAT_WIN_DAY:
    state->cheatWinDay();
    break;
  case CHEAT_ROCKET_BOOTS:
    CustomerManager::instance()->toggleRocketBoots();
    break;
  case CHEAT_TRASHY_TABLES:
    Kitchen::instance()->setAllChairsWaiting();
    break;
  case CHEAT_LOSE_DAY:
    state->cheatLoseDay();
    break;
  case CHEAT_END_RESTAURANT:
    state->cheatEndRestaurant();
    // nextDay runs only after the state has been changed, because it reads the day and the money
    // from the shared records to decide what follows.
    flow->nextDay();
    break;
  case CHEAT_BURN_OVENS:
    postMessage(MSG_OVEN_BURNED, flow);
    break;
  case CHEAT_MESSY_STOVES:
    postMessage(MSG_STOVE_OVERDUE, flow);
    flow->showBlockingHint(MESSY_STOVE_HINT);
    break;
  case CHEAT_HOT_COFFEE:
    flow->showBlockingHint(HOT_COFFEE_HINT);
    break;
  case CHEAT_MORE_PEOPLE:
    CustomerSpawner::instance()->cheatMorePeople();
    break;
  case CHEAT_SCORE:
    state->addPayment(CHEAT_MONEY, CHEAT_TIP);
    break;
  case CHEAT_DEBUG_OVERLAY: {
    CustomerManager *people = CustomerManager::instance();
    people->debugOverlay = !people->debugOverlay;
    break;
  }
  default:
    if (code >= CHEAT_FIRST_DAY && code <= CHEAT_LAST_DAY) {
      int32_t day = code - CHEAT_FIRST_DAY + 1;
      LevelDescription *level = LevelDescription::instance();
      // nextDay adds one, so the day before the wanted one is set. Code 21 stands for day 3:
      // currentDay becomes 2 and nextDay starts day 3. As with a day really won, today's money is
      // added on the way.
      level->currentDay = day - 1;
      level->furthestDay = std::max(level->furthestDay, day - 1);
      text = CHEAT_DAY_TEXT + std::to_string(day);
      flow->nextDay();
    }
    break;
  }
  // The scene passed in supplies the root, so the text does not hang in a layer of the flow and
  // survives the clearing of the layers when a cheat starts another day.
  showCheatText(scene->getRoot(), CHEAT_TEXT_X, CHEAT_TEXT_Y, text,
                CHEAT_TEXT_MS);
}
