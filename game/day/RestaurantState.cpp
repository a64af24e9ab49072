/*
 * Builds one day's playable restaurant from a level node and keeps the money earned in it. The
 * display pieces come first, then the walk graph on which the appliances, the register and the
 * staff are placed, and last the queues, the spawner and the moods. Payments flow into the day's
 * counters, from there to the score label, and to DayGoals, which tests the money goal. Between
 * two days resetDay has to run before assemble, as it drops the old graph and trays and zeroes the
 * counters. The debug words go through the same counters and the same clock as normal play.
 */
#include "game/day/RestaurantState.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/SectionWait.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/day/PlayEffect.h"
#include "game/day/SkillTree.h"
#include "game/day/Sparkles.h"
#include "game/day/SpriteEffects.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/screens/SelectionScene.h"

#include <cstdio>

const TypeRecord RestaurantState::typeRecord{&Sprite::typeRecord};

namespace {

RefPtr<RestaurantState> restaurantState;

constexpr const char *SOUND_REGISTER_END = "SOUND_REGISTER_END";
constexpr const char *SOUND_GOAL_SCORE = "SOUND_GOAL_SCORE";

// The goal celebration: bursts of sparkles along the target label, from its
// left part to its right edge, one after the other.
constexpr int32_t GOAL_BURSTS = 8;
constexpr int32_t GOAL_BURST_SPARKLES = 9;
constexpr int32_t GOAL_BURST_DISTANCE = 25;
constexpr int32_t GOAL_BURST_MS = 500;
// The bursts overlap: each lasts 500 ms but the next starts 60 ms after it, so the eighth starts
// at 420 ms and the celebration ends at about 920 ms.
constexpr int32_t GOAL_BURST_STEP_MS = 60;

// The debug word that ends the restaurant plays on as after its last day.
constexpr int32_t LAST_RESTAURANT_DAY = 5;
// The debug words leave the clock this much of the shift, so its next
// update ends it.
constexpr int32_t CHEAT_SHIFT_LEFT_MS = 10;

// The game layers the assembly fills besides the floor.
constexpr size_t STATE_LAYER = 1;
constexpr size_t HUD_LAYER = 6;

constexpr const char *GAME_SCENE = "SCENE_GAME";
constexpr const char *BACKGROUND_IMAGE = "BACKGROUND";
constexpr const char *BORDER_IMAGE = "GAME_BORDER";
constexpr const char *SCORE_FONT = "FONT_BORDER_SCORE";
constexpr const char *TARGET_FONT = "FONT_BORDER_TARGET";

// The bottom border and its money labels, both anchored at their top-right
// corner; a label without wrapping fits its size to its text.
constexpr int32_t BORDER_X = 0;
constexpr int32_t BORDER_Y = 563;
constexpr int32_t SCORE_X = 616;
constexpr int32_t SCORE_Y = 570;
constexpr int32_t TARGET_X = 761;
constexpr int32_t TARGET_Y = 576;
constexpr int32_t LABEL_WIDTH = 100;
constexpr int32_t LABEL_HEIGHT = 12;
// Shown until the day's first showScore.
constexpr const char16_t *SCORE_PLACEHOLDER = u"9999";
constexpr uint32_t TARGET_COLOUR = 0xFFFFFF;

// Foot offsets among the floor's children: a smaller one is drawn earlier.
constexpr int32_t APPLIANCE_DEPTH = 0;
// At the same y the offsets give the order top decoration, appliance, table, cleaner, worker, from
// back to front.
constexpr int32_t TOP_DECORATION_DEPTH = -1;
constexpr int32_t TABLE_DEPTH = 39;
constexpr int32_t CLEANER_DEPTH = 45;
constexpr int32_t WORKER_DEPTH = 47;

constexpr const char *TOP_ANCHOR = "top";
constexpr const char *COUNTER_NAME = "COUNTER";
constexpr const char *WORKER_TYPE = "WORKER";
constexpr const char *CLEANER_TYPE = "CLEANERGUY";
constexpr const char *MATS_ON = "true";
constexpr int32_t CLEANER_SKILL_LEVEL = 1;

// "achieved_idx" names the days an entry exists by their digits; "-"
// anywhere builds it on every day. Days past the last digit have no digit
// of their own, so only "-" builds on them.
constexpr char EVERY_DAY = '-';
constexpr int32_t LAST_DIGIT_DAY = 9;

int32_t integer(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

std::string text(const Node &node, const char *key) {
  return node.findValue(key).toString();
}

// The range check keeps the sum a digit: day 10 would otherwise search for the character after
// '9'. With "135", day 3 is named and day 2 is not.
bool namesDay(const std::string &days, int32_t day) {
  return day >= 1 && day <= LAST_DIGIT_DAY &&
         days.find(static_cast<char>('0' + day)) != std::string::npos;
}

bool builtOnDay(const std::string &days, int32_t day) {
  return days.find(EVERY_DAY) != std::string::npos || namesDay(days, day);
}

// Outside scenarios, from the second day on, an object the previous day's
// digit does not name is new today; an every-day entry is thus new every
// day.
bool markedNew(const std::string &days, int32_t day) {
  // Looks only at yesterday, so it is asked after builtOnDay has accepted today. An entry "23" is
  // new on day 2, since 1 is not named, and no longer new on day 3.
  return GameFlow::currentMode() != GameMode::Scenario && day >= 2 &&
         !namesDay(days, day - 1);
}

int32_t currentDay() { return LevelDescription::instance()->currentDay; }

// SkillTree answers 0 for every skill on the tutorial's first day, so that day gets the standard
// tray size and no cleaner, whatever the player holds.
int32_t skillLevel(const char *skill) {
  return SkillTree::instance()->getSkillLevel(skill);
}

GameNode *gameLayer(size_t index) {
  return GameFlow::instance()->layers[index].get();
}

} // namespace

void RestaurantState::create() { restaurantState = new RestaurantState(); }

RestaurantState *RestaurantState::instance() { return restaurantState.get(); }

// The destructor, and with it the unloading of the background section, runs only once no other
// reference to the instance is left.
void RestaurantState::releaseInstance() { restaurantState.reset(); }

RestaurantState::RestaurantState()
    : Sprite(0, 0, nullptr),
      resourceWaitLimitMs(SelectionScene::MAP_WAIT_LIMIT_MS) {
  subscribe(MSG_CLICK, onClick);
}

// The manager can already be gone when the last reference drops, and the section name is empty if
// no day was ever assembled. Neither case has anything to unload.
RestaurantState::~RestaurantState() {
  ResourceManager *manager = ResourceManager::instance();
  if (manager != nullptr && !backgroundSection.empty()) {
    manager->unloadSection(backgroundSection);
  }
}

// The order of the steps matters. createHud makes the clock that is appended and handed to the
// spawner further down. The graph must exist before anything is placed on it, before the workers
// are added and before the queues are built. The section has to be requested before showBackground
// looks for its image.
void RestaurantState::assemble(Node &level) {
  dayAddedToStats = false;
  currentRestaurantName = level.name;
  createHud(level);
  pathGraph = new PathGraph(level.findVector("pathnodes"),
                            level.findVector("paths"), level.name);
  waitForResources(*this, text(level, "background_image_section"));
  showBackground();
  GameNode::appendChild(gameLayer(STATE_LAYER), this);
  GameNode::appendChild(gameLayer(HUD_LAYER), clock.get());
  loadAppliances(level.findVector("appliances"));
  loadRegister(level.findNode(Kitchen::REGISTER_NODE_NAME));
  loadDecoration(level.findVector("decoration"));
  createWorkers();
  loadTables(level.findVector("tables"));
  OrderQueues::instance()->build(*pathGraph);
  CustomerSpawner *spawner = CustomerSpawner::instance();
  // The spawner is given the very clock the HUD shows, so the spawn schedule and the display
  // follow one time.
  spawner->dayClock = clock;
  spawner->loadSpawnDescription(level, currentDay());
  RefPtr<Node> moods = Properties::instance()->findNode("mood_descriptions");
  // A missing property falls back to DUMMY_NODE, so the lookup of the events needs no null check
  // of its own.
  CustomerManager::instance()->loadMoodEvents(
      (moods ? *moods : DUMMY_NODE).findVector("mood_events"));
  goalCelebrated = false;
}

// Needs the properties, the level description, the day goals and the game controller to exist
// already. It replaces the previous day's clock, button, labels and border, which resetDay leaves
// in place.
void RestaurantState::createHud(Node &level) {
  Properties &properties = *Properties::instance();
  clock = new DayClock(properties.getInteger("clockx"),
                       properties.getInteger("clocky"),
                       integer(level, "shift_duration"));

  treatButton = new TreatButton(properties.getInteger("TREAT_BUTTON_X"),
                                properties.getInteger("TREAT_BUTTON_Y"),
                                skillLevel("TREAT"),
                                LevelDescription::instance()->treatsLeft);
  // The button sees the pointer before the hub turns a release into a
  // click.
  ListenerChain &chain = GameController::instance()->getChain();
  chain.removeListener(treatButton->button.get());
  chain.addListener(treatButton->button.get(), true);

  // The trays are made anew for each day, and resetDay releases them. Their size adds the skill
  // level to the standard size: a standard of 3 with skill level 2 gives 5.
  Trays::create();
  Trays *trays = Trays::instance();
  trays->setSize(properties.getInteger("STANDARD_TRAY_SIZE") +
                 skillLevel("TRAY"));
  trays->setX(properties.getInteger("workertrayx"));
  trays->setY(properties.getInteger("workertrayy"));

  scoreLabel =
      new Label(SCORE_X, SCORE_Y, LABEL_WIDTH, LABEL_HEIGHT,
                findLoaded<BitmapFont>(SCORE_FONT, GAME_PICTURES_SECTION),
                Label::WRAP_NONE);
  scoreLabel->setText(SCORE_PLACEHOLDER);
  scoreLabel->setAnchorKind(Sprite::ANCHOR_TOP_RIGHT);
  targetLabel =
      new Label(TARGET_X, TARGET_Y, LABEL_WIDTH, LABEL_HEIGHT,
                findLoaded<BitmapFont>(TARGET_FONT, GAME_PICTURES_SECTION),
                Label::WRAP_NONE);
  // The target is cast to unsigned for formatting, so it must not be negative.
  targetLabel->setText(formatThousands(
      static_cast<uint32_t>(DayGoals::instance()->moneyTarget)));
  targetLabel->setColor(TARGET_COLOUR);
  targetLabel->setAnchorKind(Sprite::ANCHOR_TOP_RIGHT);
  border = new Sprite(BORDER_X, BORDER_Y,
                      findLoaded<Surface>(BORDER_IMAGE, GAME_PICTURES_SECTION));

  GameNode *hud = gameLayer(HUD_LAYER);
  GameNode::appendChild(hud, border.get());
  GameNode::appendChild(hud, trays);
  GameNode::appendChild(hud, treatButton.get());
  GameNode::appendChild(hud, scoreLabel.get());
  GameNode::appendChild(hud, targetLabel.get());
}

// Relies on waitForResources having stored the section's name. Without a scene manager or a game
// scene nothing changes.
void RestaurantState::showBackground() {
  SceneManager *scenes = SceneManager::instance();
  Scene *scene = scenes != nullptr ? scenes->getScene(GAME_SCENE) : nullptr;
  // A section that did not come in time leaves the scene without a
  // background rather than with another restaurant's.
  if (scene != nullptr) {
    scene->setBackground(
        findLoaded<Surface>(BACKGROUND_IMAGE, backgroundSection));
  }
}

// Each entry is filtered by day, created by its type, positioned and only then put on the graph,
// because placeOnGraph searches from the object's coordinates.
void RestaurantState::loadAppliances(const Vector &entries) {
  Properties &properties = *Properties::instance();
  int32_t day = currentDay();
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    std::string days = text(entry, "achieved_idx");
    if (!builtOnDay(days, day)) {
      continue;
    }
    Appliance *appliance =
        Kitchen::instance()->createAppliance(text(entry, "type"));
    // The kitchen can return no appliance for a type. Such an entry is skipped and the rest of the
    // level still loads.
    if (appliance == nullptr) {
      continue;
    }
    appliance->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                   APPLIANCE_DEPTH);
    // The counter is recognised by the created appliance's name, not by the entry's type. The bags
    // are held twice, by the counter's node and by foodBags, and with several counters foodBags
    // keeps the last one's.
    if (appliance->name == COUNTER_NAME) {
      // Relative to the counter, whose node holds them.
      RefPtr<FoodBags> bags(new FoodBags());
      bags->setX(properties.getInteger("COUNTER_BAGS_X"));
      bags->setY(properties.getInteger("COUNTER_BAGS_Y"));
      GameNode::appendChild(appliance, bags.get());
      foodBags = bags;
    }
    // Set, like the position, before onLevelLoaded, so that the appliance can already rely on both
    // there.
    appliance->isNew = markedNew(days, day);
    appliance->onLevelLoaded();
    placeOnGraph(*appliance);
  }
}

// The register has no list of days: it is built on every day and is not marked new.
void RestaurantState::loadRegister(Node &entry) {
  Register *cashRegister = Kitchen::instance()->createRegister();
  cashRegister->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                    APPLIANCE_DEPTH);
  placeOnGraph(*cashRegister);
}

// The object must have its final position, as the serve node is the one of type
// NODE_CUSTOMER_SERVE nearest to its x and y. Moving the object later does not update serveNode.
void RestaurantState::placeOnGraph(RestaurantObject &object) {
  object.place(*pathGraph);
  object.serveNode = pathGraph->nearestNodeOfType(object.getX(), object.getY(),
                                                  NODE_CUSTOMER_SERVE);
}

// Decoration is not filtered by day, so an "achieved_idx" in its entries has no effect here.
void RestaurantState::loadDecoration(const Vector &entries) {
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    Decoration *decoration =
        Kitchen::instance()->createDecoration(text(entry, "type"));
    decoration->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                                    text(entry, "anchor") == TOP_ANCHOR
                                        ? TOP_DECORATION_DEPTH
                                        : APPLIANCE_DEPTH);
    decoration->setAnimation(0, 0, false);
  }
}

// Either person may come back null and is then left out. The manager has already chosen where they
// stand, so their own x and y are passed back and only the depth is new.
void RestaurantState::createWorkers() {
  CustomerManager *people = CustomerManager::instance();
  if (Staff *worker = people->addWorker(WORKER_TYPE, pathGraph.get())) {
    worker->setPositionAndDepth(worker->getX(), worker->getY(), WORKER_DEPTH);
  }
  // An exact comparison: a cleaner comes at level 1 and at no other level.
  if (skillLevel("CLEANER") == CLEANER_SKILL_LEVEL) {
    if (CleanerGuy *cleaner =
            people->addCleaner(CLEANER_TYPE, pathGraph.get())) {
      cleaner->setPositionAndDepth(cleaner->getX(), cleaner->getY(),
                                   CLEANER_DEPTH);
    }
  }
}

// Filters by day and marks new tables as loadAppliances does, but does not put the tables on the
// graph.
void RestaurantState::loadTables(const Vector &entries) {
  int32_t day = currentDay();
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    std::string days = text(entry, "achieved_idx");
    if (!builtOnDay(days, day)) {
      continue;
    }
    // Only the exact text "true" gives mats; a missing key or any other spelling gives none.
    Table *table = Kitchen::instance()->createTable(
        text(entry, "type"), text(entry, "mats") == MATS_ON);
    table->setPositionAndDepth(integer(entry, "x"), integer(entry, "y"),
                               TABLE_DEPTH);
    table->setAnimation(0, 0, false);
    table->isNew = markedNew(days, day);
  }
}

// Blocks the start of the day until the section has loaded or the wait limit is reached. Giving up
// is only reported on stderr, and the assembly goes on.
void waitForResources(RestaurantState &state, const std::string &section) {
  if (ResourceManager *manager = ResourceManager::instance()) {
    // A section already loaded, or unknown, has nothing to wait for.
    if (manager->requestSection(section) &&
        waitForRequestedSections(state.resourceWaitLimitMs) ==
            SectionWait::GAVE_UP) {
      std::fprintf(stderr,
                   "restaurant: the section %s did not load in time; the day "
                   "starts without its background\n",
                   section.c_str());
    }
  }
  // Remembered even after giving up, so that showBackground has a name to look under and the
  // destructor unloads a section that finishes loading late.
  state.backgroundSection = section;
}

// Leaves alone what assemble overwrites itself: the clock, the labels and dayAddedToStats. The
// background section also stays loaded, as only the destructor unloads it.
void RestaurantState::resetDay() {
  pathGraph = nullptr;
  Trays::releaseInstance();
  goalCelebrated = false;
  counters = DayCounters{};
}

// The amount excludes the tip. A payment of 50 with a tip of 10 adds 60 to the money and 10 to the
// tips, so tipsEarned is a part of moneyEarned and must not be added to it again.
void RestaurantState::addPayment(int32_t amount, int32_t tip) {
  playEffect(SOUND_REGISTER_END);
  counters.moneyEarned += amount + tip;
  counters.tipsEarned += tip;
  showScore();
  DayGoals::instance()->checkMoney(counters.moneyEarned);
}

// Can be called again without harm, since it only shows the counters. The cast to unsigned expects
// money that is not negative.
void RestaurantState::showScore() {
  if (scoreLabel) {
    scoreLabel->setText(
        formatThousands(static_cast<uint32_t>(counters.moneyEarned)));
  }
  int32_t target = DayGoals::instance()->moneyTarget;
  // A target of 0 means no celebration, otherwise a day without a money goal would celebrate at
  // its first showScore. With a target of 500, going from 480 to 510 celebrates, and later
  // payments find goalCelebrated set.
  if (!goalCelebrated && counters.moneyEarned >= target && target > 0) {
    celebrateGoal();
  }
}

// Only the visible part needs the target label. The sound is played and the flag set without it
// too, so the celebration still happens once a day.
void RestaurantState::celebrateGoal() {
  playEffect(SOUND_GOAL_SCORE);
  if (targetLabel) {
    // The label is anchored at its top-right corner.
    int32_t w = targetLabel->getWidth();
    int32_t h = targetLabel->getHeight();
    // The positions count from the label's right edge, so they are negative. With a width of 80
    // the step is 10 and the bursts go from -70 to 0. The division drops the remainder: a width of
    // 75 gives steps of 9 and ends at -3.
    for (int32_t k = 1; k <= GOAL_BURSTS; ++k) {
      showSparkle(targetLabel.get(), -w + k * (w / GOAL_BURSTS), h / 2,
                  GOAL_BURST_SPARKLES, GOAL_BURST_DISTANCE, GOAL_BURST_MS,
                  GOAL_BURST_STEP_MS * (k - 1));
    }
    // The label is kept after blinking, as it still shows the target for the rest of the day.
    flashSprite(targetLabel.get(), false);
  }
  goalCelebrated = true;
}

void RestaurantState::update(int32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  // A click is therefore seen only by code that runs between the click and this node's next
  // update.
  clickedThisFrame = false;
}

bool RestaurantState::onClick(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName) {
  (void)sender;
  (void)senderName;
  // The cast holds because the constructor subscribes this handler on the RestaurantState itself,
  // so the listener is always one.
  static_cast<RestaurantState *>(listener)->clickedThisFrame = true;
  return false;
}

// The money replaces what was earned instead of adding to it. The goals are tested directly rather
// than through showScore, so no celebration starts. The customer goal is tested with the real
// count, which the debug words do not change.
void RestaurantState::endDayByCheat(int32_t money) {
  DayGoals *goals = DayGoals::instance();
  counters.moneyEarned = money;
  goals->checkMoney(counters.moneyEarned);
  goals->checkCustomers(counters.customersServed);
  if (clock) {
    // The shift is not ended here but left to the clock's own update, so the usual end of day
    // follows. A shift of 180000 ms is set to 179990.
    clock->elapsed = clock->shiftDuration - CHEAT_SHIFT_LEFT_MS;
  }
  if (CustomerManager *people = CustomerManager::instance()) {
    people->allWaitingForOrder();
  }
}

// Earns exactly the target, the smallest sum that showScore counts as reaching it.
void RestaurantState::cheatWinDay() {
  endDayByCheat(DayGoals::instance()->moneyTarget);
}

void RestaurantState::cheatLoseDay() { endDayByCheat(0); }

// Changes only the day numbers and leaves the clock and the counters alone. The current day
// becomes 5 in any case, while furthestDay is raised if needed and never lowered.
void RestaurantState::cheatEndRestaurant() {
  LevelDescription *level = LevelDescription::instance();
  level->currentDay = LAST_RESTAURANT_DAY;
  if (level->furthestDay < LAST_RESTAURANT_DAY) {
    level->furthestDay = LAST_RESTAURANT_DAY;
  }
}
