#include "game/restaurant/CustomerGroup.h"

#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/SpeechBubble.h"

#include <algorithm>

const TypeRecord CustomerGroup::typeRecord{&RefCounted::typeRecord};

CustomerGroup::CustomerGroup() = default;

CustomerGroup::CustomerGroup(const std::vector<std::string> &typeNames,
                             int32_t itemsMin, int32_t itemsMax)
    : itemsMin(itemsMin), itemsMax(itemsMax) {
  (void)typeNames;
}

CustomerGroup::~CustomerGroup() {
  members.clear();
  order = nullptr;
  if (bubble) {
    bubble->setRemoveRequested(true);
    bubble = nullptr;
  }
  if (eatingChannel != NO_CHANNEL) {
    SoundSystem::library().stopSound(eatingChannel);
  }
}

// Filled with the seating and the meal.
void CustomerGroup::seatAtTable(Table *) {}
void CustomerGroup::sendMembersToTable() {}
void CustomerGroup::memberSeated() {}
CustomerOrder *CustomerGroup::getOrder(Customer *) { return order.get(); }
void CustomerGroup::startEating() {}
void CustomerGroup::refreshLooks() {}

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
    customer->removed = true;
    customer->moodIcon->setRemoveRequested(true);
    customer->setRemoveRequested(true);
    members.erase(found);
  }
  if (!members.empty()) {
    return;
  }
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
    order->products.clear();
    order = nullptr;
  }
  if (eatingChannel != NO_CHANNEL) {
    SoundSystem::library().stopSound(eatingChannel);
    eatingChannel = NO_CHANNEL;
  }
  if (bubble) {
    bubble->show(SpeechBubble::HIDDEN);
  }
  for (size_t i = 0; i < members.size(); ++i) {
    Customer &member = *members[i];
    member.exitWaitPending = true;
    member.exitWait =
        immediate ? 0 : MEMBER_EXIT_INTERVAL * static_cast<int32_t>(i);
    member.bubble->show(SpeechBubble::HIDDEN);
    member.state = CustomerState::WLK_EXIT;
  }
}

void CustomerGroup::recallMembers() {
  for (size_t i = 1; i < members.size(); ++i) {
    if (members[i]->isVisible()) {
      members[i]->state = CustomerState::GM_WFGH;
    }
  }
}
