/*
 * Owns the appliances, tables and other objects on the restaurant floor, finds them for callers
 * and passes clicks to them. The create calls for objects build one, hang it in the floor layer
 * and keep a reference in one of three lists, which the searches walk in creation order. Clicks
 * and treat changes come in as hub messages, whose static handlers cast the listener back to the
 * kitchen. treatMode, switched by the treat messages, decides whether a click can also report a
 * missed treat.
 */
#include "game/restaurant/Kitchen.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

const TypeRecord Kitchen::typeRecord{&ControllerListener::typeRecord};

namespace {
std::unique_ptr<Kitchen> kitchen;

constexpr const char *DESCRIPTIONS_NODE = "appliance_descriptions";
constexpr std::array<const char *, 4> APPLIANCE_CLASSES = {
    "ManualAppliance", "AutoAppliance", "AlwaysReadyAppliance",
    "BlenderAppliance"};
constexpr int32_t MARK_SHOWN = 2;
constexpr int32_t MARK_DURATION_MILLISECONDS = 1000;

// Without a property set the number is 0, and an area 0 wide or high contains no point.
int32_t tuningNumber(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}

bool isApplianceClass(const std::string &className) {
  for (const char *known : APPLIANCE_CLASSES) {
    if (className == known) {
      return true;
    }
  }
  return false;
}

// One chair with an empty plate is enough; a table without chairs has none waiting.
bool hasWaitingChair(const Table &table) {
  for (int32_t seat = 0; seat < table.getChairCount(); ++seat) {
    if (table.getChair(seat)->plateState == Chair::EMPTY_PLATE) {
      return true;
    }
  }
  return false;
}

bool hits(RestaurantObject &object, int32_t px, int32_t py) {
  return object.containsPoint(px, py);
}
} // namespace

void Kitchen::create() { kitchen = std::make_unique<Kitchen>(); }

Kitchen *Kitchen::instance() { return kitchen.get(); }

void Kitchen::releaseInstance() { kitchen.reset(); }

Kitchen::Kitchen()
    : areaX(tuningNumber("KITCHEN_X")), areaY(tuningNumber("KITCHEN_Y")),
      areaWidth(tuningNumber("KITCHEN_WIDTH")),
      areaHeight(tuningNumber("KITCHEN_HEIGHT")) {
  subscribe(MSG_CLICK, onClick);
  subscribe(MSG_TREAT_TAKEN, onTreatTaken);
  subscribe(MSG_TREAT_RELEASED, onTreatReleased);
}

Kitchen::~Kitchen() { clear(); }

// Drops only the kitchen's references; the floor layer is not touched here.
void Kitchen::clear() {
  appliances.clear();
  tables.clear();
  others.clear();
}

// The node becomes the floor's first child, so later objects come before earlier ones there.
// Without a game flow the node is not hung, but the callers still keep it in their lists.
void Kitchen::hangOnFloor(GameNode *node) {
  GameFlow *flow = GameFlow::instance();
  if (flow == nullptr) {
    return;
  }
  GameNode *floor = flow->layers[FLOOR_LAYER].get();
  if (GameNode *first = floor->getFirstChild()) {
    GameNode::insertBefore(node, first);
  } else {
    GameNode::appendChild(floor, node);
  }
}

Appliance *Kitchen::createAppliance(const std::string &name) {
  RefPtr<Node> descriptions;
  if (Properties *properties = Properties::instance()) {
    descriptions = properties->getNode(DESCRIPTIONS_NODE);
  }
  Abstract *description =
      &asNode(descriptions ? descriptions->find(name) : nullptr);
  const std::string &className = asNode(description).typeName;
  RefPtr<RefCounted> made;
  // The registry is asked only for the four listed classes, so a description of another class
  // builds nothing and the caller gets null.
  if (isApplianceClass(className)) {
    made = ClassRegistry::instance().createFromNode(description);
  }
  RefPtr<Appliance> appliance(asKindOf<Appliance>(made.get()));
  if (!appliance) {
    std::fprintf(stderr, "appliance %s names no appliance class (%s)\n",
                 name.c_str(), className.c_str());
    return nullptr;
  }
  appliance->updateGraphic();
  hangOnFloor(appliance.get());
  appliances.push_back(appliance);
  return appliance.get();
}

Table *Kitchen::createTable(const std::string &type, bool mats) {
  RefPtr<Table> table(new Table(type, mats));
  hangOnFloor(table.get());
  table->loadChairs();
  tables.push_back(table);
  return table.get();
}

Decoration *Kitchen::createDecoration(const std::string &name) {
  RefPtr<Decoration> decoration(new Decoration(name));
  hangOnFloor(decoration.get());
  others.push_back(decoration.get());
  return decoration.get();
}

Register *Kitchen::createRegister() {
  RefPtr<Register> cashRegister(new Register());
  hangOnFloor(cashRegister.get());
  others.push_back(cashRegister.get());
  return cashRegister.get();
}

Appliance *Kitchen::findApplianceAccepting(const std::string &product) const {
  for (const RefPtr<Appliance> &appliance : appliances) {
    if (appliance->hasProduct(product)) {
      return appliance.get();
    }
  }
  return nullptr;
}

Appliance *Kitchen::findApplianceByName(const std::string &name) const {
  for (const RefPtr<Appliance> &appliance : appliances) {
    if (appliance->getName() == name) {
      return appliance.get();
    }
  }
  return nullptr;
}

Register *Kitchen::findRegister() const {
  for (const RefPtr<RestaurantObject> &object : others) {
    if (object->name == REGISTER_NODE_NAME) {
      // The first object with the register's name ends the search, whatever its kind.
      return asKindOf<Register>(object.get());
    }
  }
  return nullptr;
}

std::vector<Table *> Kitchen::tablesWithWaitingChairs() const {
  std::vector<Table *> waiting;
  for (const RefPtr<Table> &table : tables) {
    if (hasWaitingChair(*table)) {
      waiting.push_back(table.get());
    }
  }
  return waiting;
}

// True when there are no tables; a single table without a waiting chair makes it false.
bool Kitchen::allTablesHaveWaitingChairs() const {
  for (const RefPtr<Table> &table : tables) {
    if (!hasWaitingChair(*table)) {
      return false;
    }
  }
  return true;
}

Table *Kitchen::findNearestTable(int32_t x, int32_t y) const {
  Table *nearest = nullptr;
  // Only a table closer than this limit can be found.
  int32_t nearestDistance = NO_TABLE_DISTANCE;
  for (const RefPtr<Table> &table : tables) {
    int64_t dx = static_cast<int64_t>(x) - table->getX();
    int64_t dy = static_cast<int64_t>(y) - table->getY();
    // The 64-bit offsets leave room for squares that would overflow 32 bits. The root is cut to a
    // whole number: offsets (1, 1) and (1, 0) both give 1, and then the earlier table wins.
    auto distance =
        static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (distance < nearestDistance) {
      nearest = table.get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

Table *Kitchen::findTableForGroup(int32_t size, bool allowTaken) const {
  using Fits = bool (*)(Table & table, int32_t size);
  // The passes go from best to worst fit: exact size without trash, larger without trash, then big
  // enough even with trash. For a group of 2, a clean free table with 4 chairs is taken before a
  // free one with 2 chairs and trash.
  const std::array<Fits, 3> freePasses = {
      [](Table &table, int32_t size) {
        return !table.hasTrash() && table.getChairCount() == size;
      },
      [](Table &table, int32_t size) {
        return !table.hasTrash() && table.getChairCount() > size;
      },
      [](Table &table, int32_t size) { return table.getChairCount() >= size; }};
  for (Fits fits : freePasses) {
    // All tables are tried in one pass before the next begins, and the first match wins, even if a
    // later table is a closer fit.
    for (const RefPtr<Table> &table : tables) {
      if (table->isFree() && fits(*table, size)) {
        return table.get();
      }
    }
  }
  // The last resort is the first table with enough chairs, free or not.
  if (allowTaken) {
    for (const RefPtr<Table> &table : tables) {
      if (table->getChairCount() >= size) {
        return table.get();
      }
    }
  }
  return nullptr;
}

void Kitchen::setGlow(bool on) {
  for (const RefPtr<Appliance> &appliance : appliances) {
    if (on) {
      appliance->glowOn();
    } else {
      appliance->glowOff();
    }
  }
  // A restaurant without a register still changes its look.
  if (Register *cashRegister = findRegister()) {
    cashRegister->fadeGlow(false);
    cashRegister->suspended = !on;
    cashRegister->blocked = !on;
  }
  glowing = on;
}

void Kitchen::setAllChairsWaiting() {
  for (const RefPtr<Table> &table : tables) {
    for (int32_t seat = 0; seat < table->getChairCount(); ++seat) {
      table->getChair(seat)->plateState = Chair::EMPTY_PLATE;
    }
    // State 2 is ExclamationMark::SHOWN, which does not use the duration.
    table->exclamation.setState(MARK_SHOWN, MARK_DURATION_MILLISECONDS);
  }
}

bool Kitchen::inArea(int32_t px, int32_t py) const {
  // The far edges are outside: an area at x 50 with a width of 100 takes 50 to 149.
  return areaX <= px && px < areaX + areaWidth && areaY <= py &&
         py < areaY + areaHeight;
}

void Kitchen::postTreatMissed() {
  if (GameController *hub = GameController::instance()) {
    hub->post(this, MSG_TREAT_MISSED_OBJECT);
  }
}

// The order decides who gets the click: appliances, tables, other objects, then the bare kitchen
// area. An appliance that takes it does not stop the walk, while a table or other object does, so
// idle staff is sent to the register only when neither of those took the click.
void Kitchen::routeClick(int32_t px, int32_t py) {
  // Held for the walks: a click handler may clear the kitchen.
  std::vector<RefPtr<Appliance>> clickedAppliances = appliances;
  for (const RefPtr<Appliance> &appliance : clickedAppliances) {
    // treatMode is read after onClick, so a change made by the handler already counts.
    if (hits(*appliance, px, py) && appliance->onClick() && treatMode) {
      postTreatMissed();
    }
  }
  std::vector<RefPtr<Table>> clickedTables = tables;
  for (const RefPtr<Table> &table : clickedTables) {
    // A table that takes the click ends the routing without a missed treat being posted here.
    if (hits(*table, px, py) && table->onClick()) {
      return;
    }
  }
  std::vector<RefPtr<RestaurantObject>> clickedOthers = others;
  for (const RefPtr<RestaurantObject> &object : clickedOthers) {
    if (hits(*object, px, py) && object->onClick()) {
      if (treatMode) {
        postTreatMissed();
      }
      return;
    }
  }
  if (treatMode) {
    postTreatMissed();
  }
  if (inArea(px, py)) {
    if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
      manager->sendIdleStaffToRegister();
    }
  }
}

bool Kitchen::onClick(ControllerListener *listener, ControllerListener *,
                      std::string) {
  GameController *hub = GameController::instance();
  if (hub != nullptr) {
    // The handler gets no position, so it is read from the hub, which stored it before posting.
    static_cast<Kitchen *>(listener)->routeClick(hub->clickX, hub->clickY);
  }
  return false;
}

bool Kitchen::onTreatTaken(ControllerListener *listener, ControllerListener *,
                           std::string) {
  auto *self = static_cast<Kitchen *>(listener);
  // The appliances do not glow while a treat is held; onTreatReleased turns both settings back.
  self->setGlow(false);
  self->treatMode = true;
  return false;
}

bool Kitchen::onTreatReleased(ControllerListener *listener,
                              ControllerListener *, std::string) {
  auto *self = static_cast<Kitchen *>(listener);
  self->setGlow(true);
  self->treatMode = false;
  return false;
}
