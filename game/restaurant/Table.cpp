/*
 * Runs a table from seating to clearing: it builds its chairs from a description, answers
 * questions about who sits there and what lies on it, and turns clicks into tasks or treats. The
 * chairs hold occupancy and plates, while the customers are looked up through the CustomerManager
 * on each question, so the table keeps no list of them. The glow works in two stages: refreshGlow
 * decides whether it is wanted, and update fades the sprite towards that decision. loadChairs must
 * run after construction, because the questions and the drawing go by the chair count.
 */
#include "game/restaurant/Table.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <algorithm>
#include <cstdio>

const TypeRecord Table::typeRecord{&RestaurantObject::typeRecord};

namespace {
constexpr const char *GLOW_SUFFIX = "_GLOW";
constexpr const char *FOUR_PERSON_TYPE = "FOUR_PERSON_TABLE";
constexpr int32_t FRAMES_PER_SECOND = 25;

constexpr int32_t GLOW_X = 1;
constexpr int32_t GLOW_Y = 38;
// The four-person picture is lower, so its glow, chairs and mark sit higher.
constexpr int32_t FOUR_PERSON_GLOW_Y = 23;
constexpr int32_t FOUR_PERSON_MARK_RAISE = -12;
constexpr const char *MARK_OFFSET_X = "table_exclamation_offset_x";
constexpr const char *MARK_OFFSET_Y = "table_exclamation_offset_y";

constexpr const char *CHAIRS_KEY = "Chairs";
constexpr const char *LEFT_DIRECTION = "LEFT";
constexpr const char *RIGHT_DIRECTION = "RIGHT";

constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";
// Clicks and hovers on the lowest pixels of the table (its legs, the floor
// in front of it) do not count.
constexpr int32_t CLICK_MARGIN = 20;
constexpr int32_t OPAQUE = 255;
constexpr int32_t REFRESH_MILLISECONDS = 1000;
constexpr const char *GHOST_EVENT = "EVENT_GHOSTLY_ENCOUNTER";

constexpr const char *DRESSING_TWO = "TABLE_DRESSING_2";
constexpr const char *DRESSING_FOUR = "TABLE_DRESSING_4";
constexpr const char *FLOWERS = "TABLE_DRESSING_FLOWERS";
constexpr int32_t DRESSING_DX = -25;
constexpr int32_t FLOWERS_DX = -13;
constexpr int32_t MATS_DY_TWO = -96;
constexpr int32_t MATS_DY_OTHER = -105;

// A plate lies on the side of the table the chair faces.
constexpr const char *FULL_PLATE_LEFT = "PLATE_FULL_PERSON_TO_LEFT";
constexpr const char *EMPTY_PLATE_LEFT = "PLATE_EMPTY_PERSON_TO_LEFT";
constexpr const char *FULL_PLATE_RIGHT = "PLATE_FULL_PERSON_TO_RIGHT";
constexpr const char *EMPTY_PLATE_RIGHT = "PLATE_EMPTY_PERSON_TO_RIGHT";
constexpr int32_t PLATE_DX_FACING_RIGHT = 59;
constexpr int32_t PLATE_DX_FACING_LEFT = -39;
constexpr int32_t PLATE_DY_TWO = 48;
constexpr int32_t PLATE_DY_OTHER = 28;

Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

int32_t tuning(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}

void drawPicture(Canvas *canvas, const char *name, int32_t x, int32_t y) {
  if (Surface *image = picture(name)) {
    canvas->drawImage(image, x, y);
  }
}

bool hasPlacedOrder(const Customer *customer) {
  // Both conditions are needed: an order that exists but is not yet marked as ordered does not
  // count.
  return customer != nullptr && customer->order != nullptr && customer->ordered;
}
} // namespace

// Builds no chairs: until loadChairs runs the count is 0, so the table reports itself free,
// without trash, and is drawn with the offsets for tables that are not two-person.
Table::Table(const std::string &type, bool mats) : mats(mats), type(type) {
  addAnimation(picture(type), 1, FRAMES_PER_SECOND, false);
  const bool fourPerson = type == FOUR_PERSON_TYPE;
  glowSprite = new Sprite(GLOW_X, fourPerson ? FOUR_PERSON_GLOW_Y : GLOW_Y,
                          picture(type + GLOW_SUFFIX));
  glowSprite->setAlpha(0);
  glowSprite->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  exclamation.create(ExclamationMark::TABLE);
  // The tuned offset applies to all tables, with the raise added for four persons: a tuned y of 50
  // becomes 38 there.
  exclamation.attach(this, tuning(MARK_OFFSET_X),
                     tuning(MARK_OFFSET_Y) +
                         (fourPerson ? FOUR_PERSON_MARK_RAISE : 0));
  GameNode::appendChild(this, glowSprite.get());
  subscribe(MSG_TREAT_TAKEN, &Table::onTreatTaken);
  subscribe(MSG_TREAT_RELEASED, &Table::onTreatReleased);
  bubbleAnchor = new GameNode;
  GameNode::appendChild(this, bubbleAnchor.get());
}

Table::~Table() {
  // Customers may still hold a chair for a moment; it no longer has a table.
  for (RefPtr<Chair> &chair : chairs) {
    if (chair) {
      chair->table = nullptr;
    }
    chair = nullptr;
  }
}

// Chairs ---------------------------------------------------------------------

void Table::loadChairs() {
  // Grows only with accepted chairs, so the slots below chairCount are never null, which the loops
  // in the other methods rely on. A list of LEFT, UP, RIGHT gives two chairs in slots 0 and 1, and
  // the table then counts as a two-person one.
  chairCount = 0;
  Properties *properties = Properties::instance();
  RefPtr<Node> description =
      properties != nullptr ? properties->getNode(type) : RefPtr<Node>();
  // The cast gives both branches the same type, so the reference binds to the existing vector and
  // not to a copy.
  Vector &list = description ? description->findVector(CHAIRS_KEY)
                             : static_cast<Vector &>(DUMMY_VECTOR);
  if (list.count() > static_cast<int32_t>(MAX_CHAIRS)) {
    std::fprintf(stderr, "table %s lists %d chairs; only %zu are built\n",
                 type.c_str(), list.count(), MAX_CHAIRS);
  }
  for (const RefPtr<Abstract> &item : list.children) {
    if (chairCount == static_cast<int32_t>(MAX_CHAIRS)) {
      break;
    }
    Node &entry = asNode(item.get());
    const std::string direction = entry.findValue("direction").toString();
    int32_t facing;
    if (direction == LEFT_DIRECTION) {
      facing = Chair::FACING_LEFT;
    } else if (direction == RIGHT_DIRECTION) {
      facing = Chair::FACING_RIGHT;
    } else {
      std::fprintf(stderr, "table %s: chair direction \"%s\" skipped\n",
                   type.c_str(), direction.c_str());
      continue;
    }
    RefPtr<Chair> chair(new Chair(facing));
    chair->table = this;
    // Chairs hang under the glow sprite, so its offset moves them too: at 23 instead of 38 the
    // four-person chairs sit 15 pixels higher.
    GameNode::appendChild(glowSprite.get(), chair.get());
    chair->setX(entry.findValue("x").toInt());
    chair->setY(entry.findValue("y").toInt());
    chair->setAnchorKind(Sprite::ANCHOR_TOP_LEFT);
    chairs[chairCount] = chair;
    ++chairCount;
  }
}

// Questions ------------------------------------------------------------------

bool Table::isFree() const {
  // Goes by the chairs' own flags, unlike seatedCustomers, which asks the manager; a table without
  // chairs is free.
  for (int32_t i = 0; i < chairCount; ++i) {
    if (chairs[i]->occupied) {
      return false;
    }
  }
  return true;
}

bool Table::hasTrash() const {
  for (int32_t i = 0; i < chairCount; ++i) {
    if (chairs[i]->plateState == Chair::EMPTY_PLATE) {
      return true;
    }
  }
  return false;
}

std::vector<Customer *> Table::seatedCustomers() const {
  std::vector<Customer *> seated;
  CustomerManager *manager = CustomerManager::instance();
  if (manager == nullptr) {
    return seated;
  }
  // The result follows chair order and leaves out empty chairs, so it holds no nulls, and its
  // first entry is the customer on the lowest-numbered taken chair.
  for (int32_t i = 0; i < chairCount; ++i) {
    if (Customer *customer = manager->customerOnChair(chairs[i].get())) {
      seated.push_back(customer);
    }
  }
  return seated;
}

bool Table::hasWaitingCustomer() const {
  std::vector<Customer *> seated = seatedCustomers();
  return std::any_of(seated.begin(), seated.end(), hasPlacedOrder);
}

Customer *Table::orderingGroupHead() const {
  for (Customer *customer : seatedCustomers()) {
    // The head must sit here and have ordered himself. If only another member has ordered the
    // result is null, although hasWaitingCustomer is true.
    if (hasPlacedOrder(customer) && customer->group != nullptr &&
        customer->group->head() == customer) {
      return customer;
    }
  }
  return nullptr;
}

Customer *Table::groupHead() const {
  std::vector<Customer *> seated = seatedCustomers();
  // Only the first seated customer is asked for his group; whether its head has ordered, or sits
  // at this table, is not looked at.
  if (seated.empty() || seated.front()->group == nullptr) {
    return nullptr;
  }
  return seated.front()->group->head();
}

// Commands -------------------------------------------------------------------

void Table::clearPlates() {
  for (int32_t i = 0; i < chairCount; ++i) {
    chairs[i]->plateState = Chair::NO_PLATE;
  }
  exclamation.setState(ExclamationMark::HIDDEN,
                       ExclamationMark::DEFAULT_DURATION);
  // Comes after the plates are gone, so that hasTrash no longer keeps a hovered table glowing.
  refreshGlow();
}

void Table::scareSeatedCustomers() {
  for (Customer *customer : seatedCustomers()) {
    customer->changeMood(GHOST_EVENT);
  }
}

// Queued work, either cleaning this table or serving its group head, makes the table glow wherever
// the pointer is. Trash, a waiting order or a possible treat do so only under the pointer, as a
// hint that a click would do something. Only the wish is stored; the sprite's alpha is left to
// update.
void Table::refreshGlow() {
  bool wanted = false;
  if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
    for (CleanTableTask *task : manager->cleanTasksForTable()) {
      wanted = wanted || task->target == this;
    }
    if (Customer *head = orderingGroupHead()) {
      for (ServeTask *task : manager->serveTasks()) {
        wanted = wanted || task->customer.get() == head;
      }
    }
  }
  if (hovered) {
    wanted = wanted || hasTrash() || hasWaitingCustomer() ||
             (treatMode && !isFree());
  }
  glowWanted = wanted;
}

bool Table::onTreatTaken(ControllerListener *listener, ControllerListener *,
                         std::string) {
  // Only the flag changes here; the glow follows at the next refresh, when the hover changes or
  // about a second later.
  static_cast<Table *>(listener)->treatMode = true;
  return false;
}

bool Table::onTreatReleased(ControllerListener *listener, ControllerListener *,
                            std::string) {
  static_cast<Table *>(listener)->treatMode = false;
  return false;
}

// The click ------------------------------------------------------------------

bool Table::onClick() {
  // Played before the position is checked, so a click that is then refused is heard as well.
  playEffect(CLICK_SOUND);
  GameController *hub = GameController::instance();
  // For a table at y 400 the limit is 380: a click at 380 counts, one at 381 does not.
  if (hub == nullptr || hub->clickY > getY() - CLICK_MARGIN) {
    return false;
  }
  // In treat mode a click never queues work, so orders and plates wait until the treat is
  // released.
  if (treatMode) {
    if (isFree()) {
      postMessage(MSG_TREAT_MISSED_OBJECT, this);
      return false;
    }
    Customer *head = groupHead();
    // A given treat takes the click, so nothing behind the table counts it
    // as missed as well.
    postMessage(head != nullptr && head->giveTreat() ? MSG_TREAT_GIVEN
                                                     : MSG_TREAT_MISSED_OBJECT,
                this);
    return true;
  }
  WorkerTaskManager *manager = WorkerTaskManager::instance();
  // An order goes before trash: while somebody waits, plates on the same table cannot be cleared,
  // even if queueServe refuses or the head has not ordered.
  if (hasWaitingCustomer()) {
    Customer *head = orderingGroupHead();
    if (head != nullptr && manager != nullptr && manager->queueServe(head)) {
      refreshGlow();
      return true;
    }
    return false;
  }
  if (hasTrash()) {
    refreshGlow();
    if (manager != nullptr) {
      manager->queueCleanTable(this);
    }
    return true;
  }
  return false;
}

// The drawn part -------------------------------------------------------------

bool Table::pointerIsOver() {
  GameController *hub = GameController::instance();
  if (hub == nullptr) {
    return false;
  }
  // The hover test takes absolute coordinates, because the pointer is not given relative to the
  // table's parent.
  return containsPoint(hub->pointerX, hub->pointerY) &&
         hub->pointerY < GameNode::absoluteY(this) - CLICK_MARGIN;
}

void Table::update(int32_t elapsedMilliseconds) {
  const int32_t alpha = glowSprite->getAlpha();
  if (glowWanted && alpha < OPAQUE) {
    // Alpha moves by one per millisecond, so a full fade takes 255 ms. The clamp catches the last
    // step: 250 plus 16 would be 266 and becomes 255.
    glowSprite->setAlpha(std::min(OPAQUE, alpha + elapsedMilliseconds));
  } else if (!glowWanted && alpha > 0) {
    glowSprite->setAlpha(std::max(0, alpha - elapsedMilliseconds));
  }
  const bool nowHovered = pointerIsOver();
  const bool changed = nowHovered != hovered;
  // Must be stored before refreshGlow runs, since that reads it.
  hovered = nowHovered;
  refreshTimer += elapsedMilliseconds;
  // A hover change refreshes at once; the timer picks up what happens without the pointer moving,
  // such as a new order or a task that has ended. Both restart the interval.
  if (changed || refreshTimer > REFRESH_MILLISECONDS) {
    refreshTimer = 0;
    refreshGlow();
  }
}

void Table::draw(Canvas *canvas) {
  Sprite::draw(canvas);
  // The dressing and plates are drawn by hand, so they need the table's alpha to fade along with
  // it. It is set back to opaque at the end, so that later drawing on the same canvas does not
  // inherit it.
  canvas->setAlpha(getAlpha());
  const int32_t x = getX();
  const int32_t y = getY();
  const int32_t matsY = y + (isTwoPerson() ? MATS_DY_TWO : MATS_DY_OTHER);
  // The order of drawing is the stacking: mats first, plates on them, flowers last and thus in
  // front of the plates.
  if (mats) {
    drawPicture(canvas, isTwoPerson() ? DRESSING_TWO : DRESSING_FOUR,
                x + DRESSING_DX, matsY);
  }
  for (int32_t i = 0; i < chairCount; ++i) {
    const Chair &chair = *chairs[i];
    if (chair.plateState == Chair::NO_PLATE) {
      continue;
    }
    const bool full = chair.plateState == Chair::FULL_PLATE;
    const bool facingRight = chair.facing == Chair::FACING_RIGHT;
    // A customer facing right sits to the left of his plate, hence the LEFT picture for a
    // right-facing chair.
    const char *plate = facingRight
                            ? (full ? FULL_PLATE_LEFT : EMPTY_PLATE_LEFT)
                            : (full ? FULL_PLATE_RIGHT : EMPTY_PLATE_RIGHT);
    const int32_t dx =
        facingRight ? PLATE_DX_FACING_RIGHT : PLATE_DX_FACING_LEFT;
    const int32_t dy = isTwoPerson() ? PLATE_DY_TWO : PLATE_DY_OTHER;
    // With the table at x 300 and a chair at x 10, the plate lands at 369 if the chair faces right
    // and at 271 if it faces left. The glow sprite's own offset is not added, so the plate offsets
    // have to cover it: a change to GLOW_X or GLOW_Y moves the chairs but not the plates.
    drawPicture(canvas, plate, chair.getX() + x + dx, chair.getY() + y + dy);
  }
  if (mats) {
    drawPicture(canvas, FLOWERS, x + FLOWERS_DX, matsY);
  }
  canvas->setAlpha(OPAQUE);
}
