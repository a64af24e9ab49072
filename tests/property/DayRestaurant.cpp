/*
 * Builds one restaurant day from the game's own singletons and lets a test drive it with time
 * steps and mouse messages. The constructor creates the singletons, loads the level document and
 * assembles the level, setting `built` only once all of that is done. After that startDay() posts
 * the start message, and frame() or the separate walk functions pass time. The destructor releases
 * the shared singletons, so two of these objects must not live at the same time.
 */
#include "tests/property/DayRestaurant.h"

#include "engine/core/Random.h"
#include "engine/platform/InputDispatcher.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "platform/WindowTypes.h"
#include "tests/support/StagedProgram.h"

namespace {

GameFlow &flow() { return *GameFlow::instance(); }

// The message goes straight to the dispatcher, with the position packed as in a Windows mouse
// message: x in the low 16 bits and y in the high 16.
void send(UINT message, WPARAM flags, int32_t x, int32_t y) {
  GameController::instance()->getDispatcher()->onWindowMessage(
      message, flags, MAKELPARAM(x, y));
}

} // namespace

bool DayRestaurant::loadContent() { return staged_program::load(); }

void DayRestaurant::unloadContent() { staged_program::unload(); }

DayRestaurant::DayRestaurant(GameMode mode, const std::string &level,
                             int32_t day, uint32_t randomSeed,
                             int32_t treatSkill, int32_t cleanerSkill,
                             const std::function<void(Node &)> &changeLevel)
    : levelName(level), document(new Document("")) {
  createGameObjects(mode, randomSeed);
  // If the level can't be loaded, construction ends here with the singletons created but nothing
  // assembled; the destructor still releases them.
  if (!document->loadFile(levelFileName(mode, levelName))) {
    return;
  }
  // The caller's changes have to come before loadLevel() and assemble(), which both work from this
  // document.
  if (changeLevel) {
    changeLevel(this->level());
  }
  LevelDescription *description = LevelDescription::instance();
  description->selectLevel(levelName, day);
  description->currentDay = day;
  // The skills are set before the level is loaded and assembled, so whatever reads them there
  // finds the values asked for.
  description->skillTree->setSkillLevel("TREAT", treatSkill);
  description->skillTree->setSkillLevel("CLEANER", cleanerSkill);
  description->loadLevel(this->level());
  RestaurantState *state = RestaurantState::instance();
  state->assemble(this->level());
  state->showScore();
  built = true;
}

DayRestaurant::~DayRestaurant() {
  GameNode::releaseChildren(root.get());
  // The layers belong to GameFlow, so they are emptied while that instance still exists.
  for (RefPtr<GameNode> &layer : flow().layers) {
    GameNode::releaseChildren(layer.get());
  }
  // The people go before the kitchen and the order list they point into.
  CustomerSpawner::releaseInstance();
  CustomerManager::releaseInstance();
  WorkerTaskManager::releaseInstance();
  RestaurantState::releaseInstance();
  Trays::releaseInstance();
  OrderQueues::releaseInstance();
  OrderList::releaseInstance();
  Kitchen::releaseInstance();
  ProductCatalogue::releaseInstance();
  GameFlow::releaseInstance();
  GameController::releaseInstance();
  LevelDescription::releaseInstance();
  Random::releaseInstance();
}

// Random comes first, so numbers drawn while the other objects are created already follow the
// seed. The mode is set as soon as GameFlow exists, ahead of the managers made after it.
void DayRestaurant::createGameObjects(GameMode mode, uint32_t randomSeed) {
  Random::create(randomSeed);
  createLevelDescription();
  GameController::create();
  GameFlow::create();
  flow().mode = mode;
  CustomerManager::create();
  Kitchen::create();
  OrderList::create();
  OrderQueues::create();
  WorkerTaskManager::create();
  RestaurantState::create();
  ProductCatalogue::create();
  CustomerSpawner::create();
  GameNode::appendChild(root.get(), GameController::instance());
  for (RefPtr<GameNode> &layer : flow().layers) {
    GameNode::appendChild(root.get(), layer.get());
  }
}

void DayRestaurant::startDay() {
  GameController::instance()->post(nullptr, MSG_START_DAY);
}

// Updating comes before removing, so the remover can pick up nodes that this very step has
// finished.
void DayRestaurant::frame(int32_t ms) {
  updater.update(ms);
  remover.update(ms);
}

// This walks the controller alone and leaves the layers out. Together with walkLayer() and
// removeFinished() it lets a test run the parts of a frame one by one.
void DayRestaurant::walkHub(int32_t ms) {
  ModifierUpdater::modifierWalk(GameController::instance(), ms);
}

// A suspended layer gets no time at all. The index must be below the number of layers.
void DayRestaurant::walkLayer(size_t index, int32_t ms) {
  GameNode *layer = flow().layers[index].get();
  if (!layer->suspended) {
    ModifierUpdater::modifierWalk(layer, ms);
  }
}

// Removal doesn't depend on the time passed, so the argument is ignored.
void DayRestaurant::removeFinished(int32_t) {
  NodeRemover::removeWalk(root.get());
}

void DayRestaurant::move(int32_t x, int32_t y) { send(WM_MOUSEMOVE, 0, x, y); }

void DayRestaurant::pressLeft(int32_t x, int32_t y) {
  send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
}

// The flags name the buttons still held, so the release carries 0 where the press carries
// MK_LBUTTON.
void DayRestaurant::releaseLeft(int32_t x, int32_t y) {
  send(WM_LBUTTONUP, 0, x, y);
}

void DayRestaurant::pressRight(int32_t x, int32_t y) {
  send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
}

void DayRestaurant::releaseRight(int32_t x, int32_t y) {
  send(WM_RBUTTONUP, 0, x, y);
}
