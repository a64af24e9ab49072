#include "tests/property/DayRestaurant.h"

#include "engine/core/DescriptionFiles.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/platform/InputDispatcher.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "platform/Clock.h"
#include "platform/WindowTypes.h"

namespace {

constexpr const char *RESOURCE_FILE = "properties/resources.xml";
constexpr const char *DIALOG_FILE = "properties/dialogs.xml";
constexpr int32_t LOAD_POLLS = 3000;
constexpr int32_t POLL_MS = 10;
constexpr int32_t MIX_RATE = 44100;
constexpr int32_t SOFTWARE_CHANNELS = 32;

// The layers the assembly fills besides the floor.
constexpr size_t STATE_LAYER = 1;
constexpr size_t HUD_LAYER = 6;
// Depths among the floor's children.
constexpr int32_t APPLIANCE_DEPTH = 0;
constexpr int32_t TOP_DECORATION_DEPTH = -1;
constexpr int32_t TABLE_DEPTH = 39;
constexpr int32_t CLEANER_DEPTH = 45;
constexpr int32_t WORKER_DEPTH = 47;
constexpr const char *TOP_ANCHOR = "top";
constexpr const char *COUNTER_NAME = "COUNTER";
constexpr const char *WORKER_TYPE = "WORKER";
constexpr const char *CLEANER_TYPE = "CLEANERGUY";
constexpr const char *MATS_ON = "true";
// An entry built on every day.
constexpr char EVERY_DAY = '-';
constexpr int32_t LAST_DIGIT_DAY = 9;

int32_t integer(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

std::string text(const Node &node, const char *key) {
  return node.findValue(key).toString();
}

bool builtOnDay(const Node &entry, int32_t day) {
  std::string days = text(entry, "achieved_idx");
  if (days.find(EVERY_DAY) != std::string::npos) {
    return true;
  }
  return day >= 1 && day <= LAST_DIGIT_DAY &&
         days.find(static_cast<char>('0' + day)) != std::string::npos;
}

GameFlow &flow() { return *GameFlow::instance(); }

PathGraph &walkGraph() { return *RestaurantState::instance()->walkGraph; }

void serveFrom(RestaurantObject &object) {
  object.serveNode = walkGraph().nearestNodeOfType(object.getX(), object.getY(),
                                                   NODE_CUSTOMER_SERVE);
}

void send(UINT message, WPARAM flags, int32_t x, int32_t y) {
  GameController::instance()->getDispatcher()->onWindowMessage(
      message, flags, MAKELPARAM(x, y));
}

} // namespace

bool DayRestaurant::loadContent() {
  // Sounds are read only while the sound library runs (the dummy driver).
  SoundSystem::create(MIX_RATE, SOFTWARE_CHANNELS);
  loadDescriptionFiles();
  DialogDescriptions::create(DIALOG_FILE);
  ResourceManager::create();
  ResourceManager *manager = ResourceManager::instance();
  manager->descriptionFiles.push_back(RESOURCE_FILE);
  manager->loadDescriptions();
  for (const auto &[name, section] : manager->sections) {
    manager->requestSection(name);
  }
  manager->enableLoading();
  for (int32_t poll = 0; poll < LOAD_POLLS && manager->requestsPending();
       ++poll) {
    manager->resumeLoader();
    Sleep(POLL_MS);
  }
  return !manager->requestsPending();
}

void DayRestaurant::unloadContent() {
  ResourceManager::shutdown();
  DialogDescriptions::releaseInstance();
  Properties::releaseInstance();
  SoundSystem::releaseInstance();
}

DayRestaurant::DayRestaurant(GameMode mode, const std::string &level,
                             int32_t day, uint32_t randomSeed,
                             int32_t treatSkill, int32_t cleanerSkill,
                             const std::function<void(Node &)> &changeLevel)
    : levelName(level), document(new Document("")) {
  createGameObjects(mode, randomSeed);
  if (!document->loadFile(levelFileName(mode, levelName))) {
    return;
  }
  if (changeLevel) {
    changeLevel(this->level());
  }
  LevelDescription *description = LevelDescription::instance();
  description->selectLevel(levelName, day);
  description->currentDay = day;
  description->skillTree->setSkillLevel("TREAT", treatSkill);
  description->skillTree->setSkillLevel("CLEANER", cleanerSkill);
  description->loadLevel(this->level());
  assemble(day);
  built = true;
}

DayRestaurant::~DayRestaurant() {
  GameNode::releaseChildren(root.get());
  for (RefPtr<GameNode> &layer : flow().layers) {
    GameNode::releaseChildren(layer.get());
  }
  treatButton = nullptr;
  clock = nullptr;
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

void DayRestaurant::assemble(int32_t day) {
  Node &node = level();
  RestaurantState *state = RestaurantState::instance();
  state->dayAddedToStats = false;
  clock = new DayClock(0, 0, integer(node, "shift_duration"));
  createTreatButton();
  createTrays();
  state->walkGraph = new PathGraph(node.findVector("pathnodes"),
                                   node.findVector("paths"), levelName);
  GameNode::appendChild(flow().layers[STATE_LAYER].get(), state);
  GameNode::appendChild(flow().layers[HUD_LAYER].get(), clock.get());
  loadAppliances(node.findVector("appliances"), day);
  loadRegister(node.findNode(Kitchen::REGISTER_NODE_NAME));
  loadDecoration(node.findVector("decoration"));
  createWorkers();
  loadTables(node.findVector("tables"), day);
  OrderQueues::instance()->build(walkGraph());
  CustomerSpawner *spawner = CustomerSpawner::instance();
  spawner->dayClock = clock;
  spawner->loadSpawnDescription(node, day);
  RefPtr<Node> moods = Properties::instance()->findNode("mood_descriptions");
  CustomerManager::instance()->loadMoodEvents(
      (moods ? *moods : DUMMY_NODE).findVector("mood_events"));
  state->goalCelebrated = false;
  state->showScore();
}

void DayRestaurant::createTreatButton() {
  Properties &properties = *Properties::instance();
  treatButton = new TreatButton(properties.getInteger("TREAT_BUTTON_X"),
                                properties.getInteger("TREAT_BUTTON_Y"),
                                SkillTree::instance()->getSkillLevel("TREAT"),
                                LevelDescription::instance()->treatsLeft);
  // The button sees the pointer before the hub turns a release into a
  // click.
  ListenerChain &chain = GameController::instance()->getChain();
  chain.removeListener(treatButton->button.get());
  chain.addListener(treatButton->button.get(), true);
}

void DayRestaurant::createTrays() {
  Properties &properties = *Properties::instance();
  Trays::create();
  Trays *trays = Trays::instance();
  trays->setSize(properties.getInteger("STANDARD_TRAY_SIZE") +
                 SkillTree::instance()->getSkillLevel("TRAY"));
  trays->setX(properties.getInteger("workertrayx"));
  trays->setY(properties.getInteger("workertrayy"));
  GameNode *hud = flow().layers[HUD_LAYER].get();
  GameNode::appendChild(hud, trays);
  GameNode::appendChild(hud, treatButton.get());
}

void DayRestaurant::loadAppliances(const Vector &entries, int32_t day) {
  Properties &properties = *Properties::instance();
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    if (!builtOnDay(entry, day)) {
      continue;
    }
    Appliance *appliance =
        Kitchen::instance()->createAppliance(text(entry, "type"));
    if (appliance == nullptr) {
      continue;
    }
    appliance->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                   APPLIANCE_DEPTH);
    if (appliance->name == COUNTER_NAME) {
      RefPtr<FoodBags> bags(new FoodBags());
      bags->setX(properties.getInteger("COUNTER_BAGS_X"));
      bags->setY(properties.getInteger("COUNTER_BAGS_Y"));
      GameNode::appendChild(appliance, bags.get());
      RestaurantState::instance()->foodBags = bags;
    }
    appliance->onLevelLoaded();
    appliance->place(walkGraph());
    serveFrom(*appliance);
  }
}

void DayRestaurant::loadRegister(Node &entry) {
  Register *cashRegister = Kitchen::instance()->createRegister();
  cashRegister->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                    APPLIANCE_DEPTH);
  cashRegister->place(walkGraph());
  serveFrom(*cashRegister);
}

void DayRestaurant::loadDecoration(const Vector &entries) {
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    Decoration *decoration =
        Kitchen::instance()->createDecoration(text(entry, "type"));
    if (decoration == nullptr) {
      continue;
    }
    decoration->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                    text(entry, "anchor") == TOP_ANCHOR
                                        ? TOP_DECORATION_DEPTH
                                        : APPLIANCE_DEPTH);
    decoration->setAnimation(0, 0, false);
  }
}

void DayRestaurant::createWorkers() {
  CustomerManager *manager = CustomerManager::instance();
  if (Staff *worker = manager->addWorker(WORKER_TYPE, &walkGraph())) {
    worker->setPositionAndDepth(worker->getX(), worker->getY(), WORKER_DEPTH);
  }
  if (SkillTree::instance()->getSkillLevel("CLEANER") == 1) {
    if (CleanerGuy *cleaner = manager->addCleaner(CLEANER_TYPE, &walkGraph())) {
      cleaner->setPositionAndDepth(cleaner->getX(), cleaner->getY(),
                                   CLEANER_DEPTH);
    }
  }
}

void DayRestaurant::loadTables(const Vector &entries, int32_t day) {
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    if (!builtOnDay(entry, day)) {
      continue;
    }
    Table *table = Kitchen::instance()->createTable(
        text(entry, "type"), text(entry, "mats") == MATS_ON);
    if (table == nullptr) {
      continue;
    }
    table->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                               TABLE_DEPTH);
    table->setAnimation(0, 0, false);
  }
}

void DayRestaurant::startDay() {
  GameController::instance()->post(nullptr, MSG_START_DAY);
}

void DayRestaurant::frame(int32_t ms) {
  updater.update(ms);
  remover.update(ms);
}

void DayRestaurant::walkHub(int32_t ms) {
  ModifierUpdater::modifierWalk(GameController::instance(), ms);
}

void DayRestaurant::walkLayer(size_t index, int32_t ms) {
  GameNode *layer = flow().layers[index].get();
  if (!layer->suspended) {
    ModifierUpdater::modifierWalk(layer, ms);
  }
}

void DayRestaurant::removeFinished(int32_t) {
  NodeRemover::removeWalk(root.get());
}

void DayRestaurant::move(int32_t x, int32_t y) { send(WM_MOUSEMOVE, 0, x, y); }

void DayRestaurant::pressLeft(int32_t x, int32_t y) {
  send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
}

void DayRestaurant::releaseLeft(int32_t x, int32_t y) {
  send(WM_LBUTTONUP, 0, x, y);
}

void DayRestaurant::pressRight(int32_t x, int32_t y) {
  send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
}

void DayRestaurant::releaseRight(int32_t x, int32_t y) {
  send(WM_RBUTTONUP, 0, x, y);
}
