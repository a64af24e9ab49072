/*
 * Keeps the restaurant's people: it makes them from their descriptions, hangs them in the floor
 * layer, lists them and lets them go. Single customers, groups, staff and the cleaner are held
 * apart, and a group's members are found through their group rather than in the list of singles.
 * Hover and click both start from the same pick of the customer under the pointer, so what glows
 * and what reacts rest on one answer. Treat messages switch a mode that changes what both do with
 * that customer. Removal marks a customer as removed before references are dropped, since other
 * code may still hold it.
 */
#include "game/restaurant/CustomerManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/graphics/Surface.h"
#include "game/day/GameFlow.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <algorithm>
#include <cstdio>

const TypeRecord CustomerManager::typeRecord{&ControllerListener::typeRecord};

namespace {

// Holds the one instance, which is also a node in the logic layer. Code that calls instance() must
// expect null before create and after releaseInstance.
RefPtr<CustomerManager> customerManager;

constexpr size_t LOGIC_LAYER = 0;
constexpr size_t FLOOR_LAYER = 3;
constexpr const char *DESCRIPTIONS_NODE = "people_descriptions";
// The customers' pictures stand on their feet this far above the bottom.
constexpr int32_t CUSTOMER_FOOT_OFFSET = 39;
// The cleaner lingers this long at his first cleaner spot.
constexpr float CLEANER_START_LINGER = 1000.0f;

// The click on a customer sounds from the section loaded first.
constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";
constexpr const char *CLICK_SOUND_SECTION = "preloading";

// The pick's bound on a place index: beyond every queue place.
constexpr int32_t NOT_QUEUED = 999;
constexpr int32_t TUTORIAL_CUSTOMER_REMOVED = 4;

constexpr const char *WAITING_FOR_ORDER_EVENT = "EVENT_WAITING_FOR_ORDER";
constexpr int32_t WAITING_FOR_ORDER_REPEATS = 5;

constexpr float ROCKET_SPEED = 2000.0f;
constexpr float WALKING_SPEED = 450.0f;

constexpr uint32_t ALPHA_SHIFT = 24;

// The customer's place in its counter queue, or NOT_QUEUED.
int32_t queuePosition(const Customer *customer) {
  OrderQueues *queues = OrderQueues::instance();
  // A missing queue object counts the same as not standing in a queue, so callers need to test
  // only for NOT_QUEUED.
  if (queues == nullptr || !queues->contains(customer)) {
    return NOT_QUEUED;
  }
  return queues->placeIndex(customer);
}

bool isAtQueueFront(const Customer *customer) {
  OrderQueues *queues = OrderQueues::instance();
  return queues != nullptr && queues->isAtFront(customer);
}

// Hangs the node first among the layer's children.
void hangFirst(size_t layerIndex, GameNode *node) {
  GameFlow *flow = GameFlow::instance();
  GameNode *layer = flow != nullptr ? flow->layers[layerIndex].get() : nullptr;
  // Without a flow or a layer the node stays unlinked, and the caller is not told.
  if (layer == nullptr) {
    return;
  }
  if (GameNode *first = layer->getFirstChild()) {
    GameNode::insertBefore(node, first);
  } else {
    GameNode::appendChild(layer, node);
  }
}

// The customer heeds no message any more: its group may be gone.
void retire(Customer *customer) { customer->removed = true; }

} // namespace

void CustomerManager::create() {
  customerManager = new CustomerManager();
  GameFlow *flow = GameFlow::instance();
  // The instance is set first and then linked, so it exists even when there is no flow to hang it
  // in.
  if (flow != nullptr && flow->layers[LOGIC_LAYER]) {
    GameNode::appendChild(flow->layers[LOGIC_LAYER].get(),
                          customerManager.get());
  }
}

CustomerManager *CustomerManager::instance() { return customerManager.get(); }

void CustomerManager::releaseInstance() {
  if (customerManager) {
    // The layer may outlive the instance: its node then holds nobody.
    customerManager->clear();
    customerManager->setRemoveRequested(true);
  }
  customerManager = nullptr;
}

CustomerManager::CustomerManager() {
  // The handlers are static functions and get the subscribed listener back as their first
  // argument, which they cast to this class.
  subscribe(MSG_CLICK, onClick);
  subscribe(MSG_TREAT_TAKEN, onTreatTaken);
  subscribe(MSG_TREAT_RELEASED, onTreatReleased);
}

CustomerManager::~CustomerManager() { clear(); }

// ---- the people ---------------------------------------------------------

RefPtr<RefCounted> CustomerManager::createPerson(const std::string &typeName,
                                                 const TypeRecord *kind) {
  RefPtr<Node> descriptions;
  if (Properties *properties = Properties::instance()) {
    descriptions = properties->getNode(DESCRIPTIONS_NODE);
  }
  Abstract *entry =
      &asNode(descriptions ? descriptions->find(typeName) : nullptr);
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createKindFromNode(entry, kind));
  // The insert succeeds only the first time a name is seen, so a description that yields no person
  // is reported once and not on every attempt.
  if (!made && unmadeTypes.insert(typeName).second) {
    std::fprintf(stderr, "person %s names no class for it (%s)\n",
                 typeName.c_str(), asNode(entry).typeName.c_str());
  }
  return made;
}

Customer *CustomerManager::addCustomer(const std::string &typeName,
                                       bool groupMember) {
  RefPtr<RefCounted> made = createPerson(typeName, &Customer::typeRecord);
  // The cast rests on the kind passed to createPerson, which limits what the registry may make. A
  // failed creation arrives here as null.
  RefPtr<Customer> customer(static_cast<Customer *>(made.get()));
  if (!customer) {
    return nullptr;
  }
  customer->enterDelay = 0;
  customer->typeName = typeName;
  // A node hung first precedes the children already in the layer, so later arrivals stand ahead of
  // earlier ones in its list.
  hangFirst(FLOOR_LAYER, customer.get());
  customer->setPositionAndDepth(AnimatedSprite::KEEP_COORDINATE,
                                AnimatedSprite::KEEP_COORDINATE,
                                CUSTOMER_FOOT_OFFSET);
  customer->attachGlowSprite();
  // A group member listed here too would be picked, retired and mood-changed twice, once as a
  // single customer and once through its group.
  if (!groupMember) {
    customers.push_back(customer);
  }
  return customer.get();
}

CustomerGroup *
CustomerManager::addGroup(const std::vector<std::string> &typeNames,
                          int32_t itemsMin, int32_t itemsMax) {
  // The group's constructor calls back into addCustomer through the instance, so the members
  // already hang in the scene before the group is listed.
  RefPtr<CustomerGroup> group(new CustomerGroup(typeNames, itemsMin, itemsMax));
  // A group without members would never be removed, and the day waits
  // for every group to go.
  if (group->members.empty()) {
    // Returning drops the local reference, and the empty group is destroyed with its bubble.
    return nullptr;
  }
  groups.push_back(group);
  return group.get();
}

Staff *CustomerManager::addWorker(const std::string &typeName,
                                  PathGraph *graph) {
  RefPtr<RefCounted> made = createPerson(typeName, &Staff::typeRecord);
  RefPtr<Staff> worker(static_cast<Staff *>(made.get()));
  if (!worker) {
    return nullptr;
  }
  // Placed before being listed, so a worker found in the staff list already has its graph and
  // position.
  placeStaff(worker.get(), graph);
  addWorker(worker.get());
  return worker.get();
}

CleanerGuy *CustomerManager::addCleaner(const std::string &typeName,
                                        PathGraph *graph) {
  RefPtr<RefCounted> made = createPerson(typeName, &CleanerGuy::typeRecord);
  RefPtr<CleanerGuy> newCleaner(static_cast<CleanerGuy *>(made.get()));
  if (!newCleaner) {
    return nullptr;
  }
  placeStaff(newCleaner.get(), graph);
  // Set after the placing, which has put him on his entry spot if the graph offers one.
  newCleaner->hangTimer = CLEANER_START_LINGER;
  addCleaner(newCleaner.get());
  return newCleaner.get();
}

void CustomerManager::addWorker(Staff *worker) { staff.push_back(worker); }

void CustomerManager::addCleaner(CleanerGuy *newCleaner) {
  // There is a single place for a cleaner, so a new one replaces the reference to the former.
  cleaner = newCleaner;
}

void CustomerManager::placeStaff(Staff *member, PathGraph *graph) {
  member->walker.graph = graph;
  if (graph != nullptr) {
    // Arriving at the spot sets the walker's coordinates, which are then copied to the sprite.
    // Without a graph or an entry spot the walker's present coordinates are used.
    if (PathNode *entry = graph->randomNodeOfType(NODE_WORKER_ENTRY_SPOT)) {
      member->walker.arrive(entry->number);
    }
  }
  member->setX(member->walker.x);
  member->setY(member->walker.y);
  hangFirst(FLOOR_LAYER, member);
}

void CustomerManager::removeCustomer(Customer *customer) {
  // Held: the group or the list may hold the last reference.
  RefPtr<Customer> held(customer);
  // Done first, so that no worker is left with a task to serve a customer who is going.
  if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    tasks->cancelServeTasks(customer);
  }
  retire(customer);
  // A group member is not in the list of singles. Its group takes it from the scene, gives its own
  // tutorial hint and may destroy itself in the call, so nothing of the group is used afterwards.
  if (customer->inGroup) {
    if (customer->group != nullptr) {
      customer->group->removeMember(customer);
    }
    return;
  }
  if (customer->moodIcon) {
    customer->moodIcon->setRemoveRequested(true);
  }
  customer->setRemoveRequested(true);
  auto found = std::find(customers.begin(), customers.end(), customer);
  // A customer no longer listed, as on a second call, ends here without another tutorial hint.
  if (found == customers.end()) {
    return;
  }
  customers.erase(found);
  if (GameFlow *flow = GameFlow::instance()) {
    flow->showTutorialHint(TUTORIAL_CUSTOMER_REMOVED);
  }
}

void CustomerManager::removePerson(Person *person) {
  // Tested first because a cleaner is also a Staff, yet is held in its own field and not in the
  // staff list.
  if (isKindOf(person, &CleanerGuy::typeRecord)) {
    cleaner = nullptr;
    return;
  }
  auto found = std::find_if(
      staff.begin(), staff.end(), [person](const RefPtr<Staff> &member) {
        // Both sides are compared as Person pointers, since the same object can have different
        // addresses when seen through different base classes.
        return static_cast<Person *>(member.get()) == person;
      });
  if (found != staff.end()) {
    staff.erase(found);
  }
}

void CustomerManager::clear() {
  // Emptied before the people go, so that nobody released here finds
  // itself still listed.
  std::vector<RefPtr<CustomerGroup>> oldGroups;
  // Swapping leaves the member lists empty at once while the local vectors keep everyone alive. A
  // second clear, as from the destructor after releaseInstance, then finds nothing to do.
  oldGroups.swap(groups);
  std::vector<RefPtr<Customer>> oldCustomers;
  oldCustomers.swap(customers);
  // Everyone is retired before the first reference is dropped, so no customer who outlives its
  // group still reacts to messages.
  for (const RefPtr<CustomerGroup> &group : oldGroups) {
    for (const RefPtr<Customer> &member : group->members) {
      retire(member.get());
    }
  }
  for (const RefPtr<Customer> &customer : oldCustomers) {
    retire(customer.get());
  }
  oldGroups.clear();
  oldCustomers.clear();
  std::vector<RefPtr<Staff>> oldStaff;
  oldStaff.swap(staff);
  oldStaff.clear();
  cleaner = nullptr;
}

Customer *CustomerManager::customerOnChair(const Chair *chair) const {
  for (const RefPtr<CustomerGroup> &group : groups) {
    for (const RefPtr<Customer> &member : group->members) {
      // seatAtTable assigns chairs before anyone walks, so a matching chair alone does not mean it
      // is taken. A member still on the way is passed over until it has arrived.
      if (!member->walker.placed && member->chair == chair) {
        return member.get();
      }
    }
  }
  return nullptr;
}

// ---- the pick ------------------------------------------------------------

Customer *CustomerManager::customerAtPointer() const {
  GameController *hub = GameController::instance();
  if (hub == nullptr) {
    return nullptr;
  }
  int32_t px = hub->pointerX;
  int32_t py = hub->pointerY;
  Kitchen *kitchen = Kitchen::instance();
  // Nobody is picked inside the kitchen's area, even a customer whose picture reaches into it.
  if (kitchen != nullptr && kitchen->inArea(px, py)) {
    return nullptr;
  }
  // Group members count by their box alone; the one furthest up a queue
  // wins, a later group on a tie.
  Customer *member = nullptr;
  int32_t memberPosition = NOT_QUEUED;
  for (const RefPtr<CustomerGroup> &group : groups) {
    Customer *candidate = group->memberAtPoint(px, py);
    if (candidate == nullptr) {
      continue;
    }
    int32_t position = queuePosition(candidate);
    // The comparison includes equality so that a member in no queue, at 999, can still be picked
    // against the starting 999. With candidates at 999, 2 and 999 in turn, the one at 2 is kept.
    if (position <= memberPosition) {
      member = candidate;
      memberPosition = position;
    }
  }
  Customer *single = singleCustomerAt(px, py);
  if (member == nullptr || single == nullptr) {
    return member != nullptr ? member : single;
  }
  // Both under the pointer: only two queued ones can be told apart.
  int32_t singlePosition = queuePosition(single);
  // If either stands in no queue there is no order between them, and null makes the click or hover
  // act as if nobody were there.
  if (memberPosition == NOT_QUEUED || singlePosition == NOT_QUEUED) {
    return nullptr;
  }
  // Equal places go to the single customer; otherwise the lower index wins, so a member at 1 beats
  // a single at 3.
  return memberPosition < singlePosition ? member : single;
}

Customer *CustomerManager::singleCustomerAt(int32_t px, int32_t py) const {
  for (const RefPtr<Customer> &customer : customers) {
    // The box is tested first, so a picture is locked and read only for customers the pointer
    // could be on. The first match in list order wins.
    if (customer->containsPoint(px, py) && isOpaqueAt(customer.get(), px, py)) {
      return customer.get();
    }
  }
  return nullptr;
}

bool CustomerManager::isOpaqueAt(Customer *customer, int32_t px,
                                 int32_t py) const {
  Surface *image = customer->getImage();
  // The pixels are read below as 32-bit words with alpha on top, which holds for this format
  // alone. Any other picture counts as transparent.
  if (image == nullptr || !isArgb32(image)) {
    return false;
  }
  // Placed against the manager's own node, as the customers' layer and the
  // logic layer lie one over the other.
  int32_t left = customer->getX() -
                 static_cast<int32_t>(customer->getAnchorOffsetX()) -
                 absoluteX(this);
  int32_t top = customer->getY() -
                static_cast<int32_t>(customer->getAnchorOffsetY()) -
                absoluteY(this);
  // The pointer is turned into a pixel of the picture: with its left edge at 260, a pointer at 275
  // reads column 15.
  int32_t x = px - left;
  int32_t y = py - top;
  // The read stays inside the picture: a box larger than the strip (or a
  // layer shifted against the manager's) would reach past its pixels.
  if (x < 0 || x >= image->getWidth() || y < 0 || y >= image->getHeight()) {
    return false;
  }
  // The pixels are available only between lock and unlock, so a failed lock ends the test as a
  // miss.
  if (!image->lock()) {
    return false;
  }
  const auto *words = static_cast<const uint32_t *>(image->getPixels());
  // The word is copied out before the unlock. If no pixels are delivered, the value 0 reads as
  // fully transparent.
  uint32_t pixel = words != nullptr ? words[image->pixelIndex(x, y)] : 0;
  image->unlock();
  // Only the top byte counts: 0x80FF0000 gives 0x80 and is a hit, while 0x00FFFFFF gives 0 and is
  // a miss. Any alpha above 0 is enough.
  return (pixel >> ALPHA_SHIFT) != 0;
}

// ---- the drawn side -----------------------------------------------------

void CustomerManager::update(int32_t elapsedMilliseconds) {
  Customer *customer = customerAtPointer();
  // Seated members get no glow in either mode.
  if (customer == nullptr || customer->isSeatedGroupMember()) {
    return;
  }
  // Outside treat mode, and for a walking customer, only the front of a
  // queue is shown, and not while paying.
  if (!treatMode || customer->walker.placed) {
    // In treat mode a customer standing still skips this test and glows at any place in the queue,
    // since a treat does not have to go to the front one.
    if (!isAtQueueFront(customer) || customer->state == CustomerState::WT_PAY) {
      return;
    }
  }
  customer->raiseHoverGlow(elapsedMilliseconds);
}

// ---- the listener side --------------------------------------------------

bool CustomerManager::onClick(ControllerListener *listener,
                              ControllerListener *, std::string) {
  auto *self = static_cast<CustomerManager *>(listener);
  Customer *customer = self->customerAtPointer();
  // A click on nobody matters only while a treat is held, when it is announced as a miss.
  if (customer == nullptr) {
    if (self->treatMode) {
      self->postTreatOutcome(MSG_TREAT_MISSED_CUSTOMER);
    }
    return false;
  }
  // Sounds for any customer hit, even when nothing further comes of the click.
  playEffect(CLICK_SOUND, CLICK_SOUND_SECTION);
  bool seated = customer->isSeatedGroupMember();
  // In treat mode the click ends here for anyone not seated, so giving a treat does not also queue
  // the customer for serving.
  if (self->treatMode && !seated) {
    // The customer decides whether the treat is taken, and a refusal is posted just like a click
    // beside everyone.
    self->postTreatOutcome(customer->giveTreat() ? MSG_TREAT_GIVEN
                                                 : MSG_TREAT_MISSED_CUSTOMER);
    return false;
  }
  // Seated members are left to their table.
  if (isAtQueueFront(customer) && !customer->inGroup &&
      customer->state != CustomerState::WT_PAY) {
    // Reached for a single customer at the front who is not paying. The work is queued for the
    // staff, not done within the click.
    if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
      tasks->queueServe(customer);
    }
  }
  return false;
}

// The mode lasts until the release message arrives; a treat given or missed does not end it here.
bool CustomerManager::onTreatTaken(ControllerListener *listener,
                                   ControllerListener *, std::string) {
  static_cast<CustomerManager *>(listener)->treatMode = true;
  return false;
}

bool CustomerManager::onTreatReleased(ControllerListener *listener,
                                      ControllerListener *, std::string) {
  static_cast<CustomerManager *>(listener)->treatMode = false;
  return false;
}

void CustomerManager::postTreatOutcome(int32_t id) {
  // Without a controller the outcome is dropped, and the treat mode stays as it was.
  if (GameController *hub = GameController::instance()) {
    hub->post(this, id);
  }
}

// ---- the moods ---------------------------------------------------------

void CustomerManager::loadMoodEvents(const Vector &events) {
  // Replaces the former events, so pointers handed out earlier by findMoodEvent must not be used
  // after a reload.
  moodEvents.clear();
  for (int32_t i = 0; i < events.count(); ++i) {
    moodEvents.emplace_back(asNode(events.at(i)));
  }
}

const MoodEvent *CustomerManager::findMoodEvent(const std::string &name) const {
  // With two events of one name the first loaded wins. The pointer returned leads into the vector
  // and is not owned by the caller.
  for (const MoodEvent &event : moodEvents) {
    if (event.name == name) {
      return &event;
    }
  }
  return nullptr;
}

// ---- cheats -------------------------------------------------------------

void CustomerManager::allWaitingForOrder() {
  auto wait = [](Customer *customer) {
    // The event is applied five times to each customer: two singles and a group of three make 25
    // mood changes.
    for (int32_t i = 0; i < WAITING_FOR_ORDER_REPEATS; ++i) {
      customer->changeMood(WAITING_FOR_ORDER_EVENT);
    }
  };
  for (const RefPtr<Customer> &customer : customers) {
    wait(customer.get());
  }
  for (const RefPtr<CustomerGroup> &group : groups) {
    for (const RefPtr<Customer> &member : group->members) {
      wait(member.get());
    }
  }
}

void CustomerManager::toggleRocketBoots() {
  for (const RefPtr<Staff> &member : staff) {
    // Exact comparison works because the rocket speed is set from the same constant. Any other
    // speed becomes 2000, and the next toggle gives 450, not the speed the worker had before.
    member->speed =
        member->speed == ROCKET_SPEED ? WALKING_SPEED : ROCKET_SPEED;
  }
}
