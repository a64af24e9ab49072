/*
 * Carries a party of customers through its visit as one unit. The constructor has the customer
 * manager create the people, and from then on the members vector decides what happens: index 0 is
 * the head, and the other positions set the entry and exit delays. Members report in one by one,
 * but the seating and serving steps hold back until the last of them is ready, then move the whole
 * party to its next state. The shared order is created on first demand between those two steps.
 * Leaving starts the walk out, and removal of the last member takes the group off the manager's
 * list, which may destroy it.
 */
#include "game/restaurant/CustomerGroup.h"

#include "engine/core/Random.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

const TypeRecord CustomerGroup::typeRecord{&RefCounted::typeRecord};

namespace {
// A number from 0 to EATING_SOUNDS - 1 is appended to this to form the resource name.
constexpr const char *EATING_SOUND_PREFIX = "SOUND_CUSTOMER_EATING_LOOP_";
constexpr uint32_t EATING_SOUNDS = 3;
constexpr int32_t EATING_VOLUME = 255;
// The group's bubble stands this far above the table's origin.
constexpr int32_t TABLE_BUBBLE_X = 0;
constexpr int32_t TABLE_BUBBLE_Y = -73;

constexpr int32_t TUTORIAL_GROUP_SEATED = 5;
constexpr int32_t TUTORIAL_MEMBER_EATS = 7;
constexpr int32_t TUTORIAL_GROUP_GONE = 11;

// Without a kitchen or tables the result is 0, which makes the constructor cut its name list to
// nothing.
int32_t largestTable() {
  const Kitchen *kitchen = Kitchen::instance();
  int32_t largest = 0;
  if (kitchen != nullptr) {
    for (const RefPtr<Table> &table : kitchen->tables) {
      largest = std::max(largest, table->getChairCount());
    }
  }
  return largest;
}

void tellTutorial(int32_t event) {
  if (GameFlow *flow = GameFlow::instance()) {
    flow->showTutorialHint(event);
  }
}

// Detaching hands over the parent's reference, which is then dropped.
void releaseAllChildren(GameNode *node) {
  // Asks for the first child afresh on every pass, because detaching changes the list being
  // walked.
  while (GameNode *child = node->getFirstChild()) {
    GameNode::detach(child);
    child->release();
  }
}

// Links the node directly behind the sibling, under the sibling's parent.
void linkBehind(GameNode *node, GameNode *sibling) {
  // There is no insert-after here, so the node goes before the next sibling, or to the end of the
  // parent's children when the sibling is the last one. The sibling must already hang under a
  // parent.
  if (GameNode *next = sibling->getNextSibling()) {
    GameNode::insertBefore(node, next);
  } else {
    GameNode::appendChild(sibling->getParent(), node);
  }
  // A removal requested earlier would otherwise still stand against the node that was just linked.
  node->setRemoveRequested(false);
}
} // namespace

CustomerGroup::CustomerGroup() : bubble(new SpeechBubble(true)) {
  bubble->shrinking = true;
}

CustomerGroup::CustomerGroup(const std::vector<std::string> &typeNames,
                             int32_t groupItemsMin, int32_t groupItemsMax)
    : CustomerGroup() {
  itemsMin = groupItemsMin;
  itemsMax = groupItemsMax;
  std::vector<std::string> names = typeNames;
  // The minimum means this can shorten the list but not pad it with empty names: six names with a
  // largest table of four chairs keep the first four.
  names.resize(std::min(names.size(), static_cast<size_t>(largestTable())));
  if (CustomerManager *manager = CustomerManager::instance()) {
    for (const std::string &name : names) {
      // Passing true keeps the member out of the manager's own list of single customers, so the
      // group's vector is what lists it.
      Customer *member = manager->addCustomer(name, true);
      // A type that names no customer adds nobody; the others still enter
      // one interval apart.
      if (member == nullptr) {
        continue;
      }
      // Counted from the members added so far, before this one joins: the delays run 0, 550, 1100,
      // and a skipped name leaves no gap.
      member->enterDelay =
          MEMBER_ENTER_INTERVAL * static_cast<int32_t>(members.size());
      members.emplace_back(member);
      member->group = this;
      member->inGroup = true;
    }
  }

  Random *random = Random::instance();
  // Made unsigned so that a negative draw still gives a remainder from 0 to 2: -1 becomes
  // 4294967295, which picks sound 0. Without a Random instance the pick is 0 as well.
  const uint32_t draw =
      random != nullptr ? static_cast<uint32_t>(random->nextInt()) : 0;
  eatingSound = findLoaded<SoundSample>(
      EATING_SOUND_PREFIX + std::to_string(draw % EATING_SOUNDS),
      GAME_SOUNDS_SECTION);
}

CustomerGroup::~CustomerGroup() {
  members.clear();
  order = nullptr;
  if (bubble) {
    // The bubble may be linked into the scene beside the table's anchor, so dropping the group's
    // reference alone would not take it off the screen.
    bubble->setRemoveRequested(true);
    bubble = nullptr;
  }
  stopEatingLoop();
}

void CustomerGroup::stopEatingLoop() {
  // The channel is forgotten even when sound is unavailable, so a second call in a row has nothing
  // to stop.
  if (eatingChannel != NO_CHANNEL && soundAvailable) {
    SoundSystem::library().stopSound(eatingChannel);
  }
  eatingChannel = NO_CHANNEL;
}

void CustomerGroup::seatAtTable(Table *table) {
  const auto size = static_cast<int32_t>(members.size());
  // The head asks for a table that seats the whole group; one that does not
  // would leave members without a chair, waiting for ever.
  if (table == nullptr || table->getChairCount() < size) {
    leave(false);
    return;
  }
  // Holds the chair numbers 0 to size - 1, so a group of three at a table of four uses chairs 0 to
  // 2 and leaves chair 3 empty.
  std::vector<int32_t> seats(members.size());
  std::iota(seats.begin(), seats.end(), 0);
  // Fisher-Yates shuffle: position i swaps with a random one from 0 to i, itself included, then is
  // settled. No chair number is lost or doubled, so no two members share a chair.
  for (int32_t i = size - 1; i > 0; --i) {
    std::swap(seats[i], seats[std::rand() % (i + 1)]);
  }
  for (size_t i = 0; i < members.size(); ++i) {
    members[i]->chair = table->getChair(seats[i]);
  }
  // A second pass, so that every member has its chair before the first one sets off.
  for (const RefPtr<Customer> &member : members) {
    member->goToTable();
  }
}

void CustomerGroup::sendMembersToTable() {
  // Starts behind the head, for whom the others wait. Members in another state, such as those
  // already walking, are left as they are.
  for (size_t i = 1; i < members.size(); ++i) {
    if (members[i]->state == CustomerState::GM_WFGH) {
      members[i]->goToTable();
    }
  }
}

void CustomerGroup::memberSeated() {
  const bool allSeated = std::all_of(members.begin(), members.end(),
                                     [](const RefPtr<Customer> &member) {
                                       return member->isSeatedGroupMember();
                                     });
  // Runs for each arrival and does nothing until the last one, so the states below change for the
  // whole group at once.
  if (!allSeated) {
    return;
  }
  for (const RefPtr<Customer> &member : members) {
    member->state = CustomerState::SIT_ORD;
  }
  tellTutorial(TUTORIAL_GROUP_SEATED);
}

CustomerOrder *CustomerGroup::getOrder(Customer *customer) {
  // Later callers get the same order and their own wish lists go unread. The customer is used only
  // when the order is first made, and must not be null then.
  if (order) {
    return order.get();
  }
  order = new CustomerOrder(customer->wishList, itemsMin, itemsMax);
  bubble->layoutOrder(order->products);
  bubble->show(SpeechBubble::ORDER);
  // The table is reached through the head's chair. If the head has none yet, the order is still
  // made and the bubble shown, but it is not linked beside a table.
  const Customer *groupHead = head();
  Table *table = groupHead != nullptr && groupHead->chair != nullptr
                     ? groupHead->chair->table
                     : nullptr;
  if (table != nullptr) {
    GameNode *anchor = table->getBubbleAnchor();
    releaseAllChildren(anchor);
    // Skips the relinking when the bubble already stands directly behind the anchor.
    if (anchor->getNextSibling() != bubble.get()) {
      linkBehind(bubble.get(), anchor);
    }
  }
  bubble->setPosition(TABLE_BUBBLE_X, TABLE_BUBBLE_Y);
  return order.get();
}

void CustomerGroup::startEating() {
  const bool allServed = std::all_of(
      members.begin(), members.end(),
      [](const RefPtr<Customer> &member) { return member->served; });
  // Members are served separately, so this waits until the last one has been.
  if (!allServed) {
    return;
  }
  for (const RefPtr<Customer> &member : members) {
    if (member->chair != nullptr) {
      member->chair->plateState = Chair::FULL_PLATE;
    }
    member->state = CustomerState::SIT_EAT;
    // Sits inside the loop, so a group of four asks for the hint four times.
    tellTutorial(TUTORIAL_MEMBER_EATS);
  }
  // A meal started again must not leave the earlier loop playing for ever.
  stopEatingLoop();
  if (soundAvailable && eatingSound) {
    eatingChannel =
        eatingSound->play(EATING_VOLUME, SoundSample::CENTRE_PAN, true);
  }
}

void CustomerGroup::refreshLooks() {
  for (const RefPtr<Customer> &member : members) {
    // The seated and standing looks are refreshed by different calls, and a group can be part
    // seated while some members are still on their way.
    if (member->isSeatedGroupMember()) {
      member->refreshSitLook(0, true);
    } else {
      member->refreshStandLook();
    }
  }
}

Customer *CustomerGroup::memberAtPoint(int32_t px, int32_t py) const {
  for (const RefPtr<Customer> &member : members) {
    if (member->containsPoint(px, py)) {
      return member.get();
    }
  }
  return nullptr;
}

bool CustomerGroup::allFadedOut() const {
  return std::all_of(
      members.begin(), members.end(),
      [](const RefPtr<Customer> &member) { return member->getAlpha() == 0; });
}

void CustomerGroup::removeMember(Customer *customer) {
  auto found = std::find(members.begin(), members.end(), customer);
  if (found != members.end()) {
    // The customer is marked and taken from the scene before the erase, which may drop a reference
    // that keeps it alive. CustomerManager::removeCustomer holds one of its own across this call.
    customer->removed = true;
    customer->moodIcon->setRemoveRequested(true);
    customer->setRemoveRequested(true);
    members.erase(found);
  }
  if (!members.empty()) {
    return;
  }
  tellTutorial(TUTORIAL_GROUP_GONE);
  CustomerManager *manager = CustomerManager::instance();
  if (manager == nullptr) {
    return;
  }
  std::vector<RefPtr<CustomerGroup>> &groups = manager->groups;
  auto listed = std::find(groups.begin(), groups.end(), this);
  if (listed != groups.end()) {
    // The list's reference may be the last one: nothing of the group is
    // touched after this.
    groups.erase(listed);
  }
}

void CustomerGroup::leave(bool immediate) {
  if (order) {
    // Emptied before the reference is dropped, so that anyone else still holding the order finds
    // no products in it.
    order->products.clear();
    order = nullptr;
  }
  stopEatingLoop();
  if (bubble) {
    bubble->show(SpeechBubble::HIDDEN);
  }
  for (size_t i = 0; i < members.size(); ++i) {
    Customer &member = *members[i];
    // The waits follow the vector: the head goes at 0, the second member at 550, the third at
    // 1100. With immediate they are all 0.
    member.exitWaitPending = true;
    member.exitWait =
        immediate ? 0 : MEMBER_EXIT_INTERVAL * static_cast<int32_t>(i);
    member.bubble->show(SpeechBubble::HIDDEN);
    member.state = CustomerState::WLK_EXIT;
  }
}

void CustomerGroup::recallMembers() {
  for (size_t i = 1; i < members.size(); ++i) {
    // Members not visible yet keep their state and so their pending entry. Those set back here are
    // the ones sendMembersToTable later picks up.
    if (members[i]->isVisible()) {
      members[i]->state = CustomerState::GM_WFGH;
    }
  }
}
