#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "game/restaurant/Customer.h"

#include <cstdint>
#include <string>
#include <vector>

class CustomerOrder;
class SoundSample;
class SpeechBubble;
class Table;

// The customers who came together to sit at one table: they share one
// order, one bubble over the table and one meal, and the first member, the
// head, stands for the group's mood and pays for it.
class CustomerGroup : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The think time before the head has drawn one.
  static constexpr int32_t NO_THINK_TIME = -1;
  static constexpr int32_t NO_CHANNEL = -1;
  // Members enter, and leave behind the head, this far apart.
  static constexpr int32_t MEMBER_ENTER_INTERVAL = 550;
  static constexpr int32_t MEMBER_EXIT_INTERVAL = 550;

  // Without members yet; the bubble is there from the start.
  CustomerGroup();
  // One member per type name, as many as the largest table seats; a type
  // that names no customer adds nobody.
  CustomerGroup(const std::vector<std::string> &typeNames, int32_t itemsMin,
                int32_t itemsMax);
  ~CustomerGroup() override;

  // The first member; its mood stands for the group. Null without members.
  Customer *head() const {
    return members.empty() ? nullptr : members.front().get();
  }

  // Gives the members the table's chairs in a random order and sends them
  // there; a table too small for them sends the group away.
  void seatAtTable(Table *table);
  // The members still waiting for the head walk to their chairs.
  void sendMembersToTable();
  // A member has sat down: once all sit, they think about their order.
  void memberSeated();
  // The group's one order, made from the first caller's wish list.
  CustomerOrder *getOrder(Customer *customer);
  // Once every member is served, the meal starts with the eating loop.
  void startEating();
  // The members' looks follow the head's mood again.
  void refreshLooks();

  // The first member whose sprite box holds the screen point, or null.
  Customer *memberAtPoint(int32_t px, int32_t py) const;
  // Every member has faded out; true without members.
  bool allFadedOut() const;
  // A member's fade has ended: it leaves the scene and the group, and the
  // last one to go takes the group out of the customer manager.
  void removeMember(Customer *customer);

  // Every member walks out, 550 ms apart behind the head unless immediate.
  void leave(bool immediate);
  // The members who have entered wait for the head again.
  void recallMembers();

  // In creation order.
  std::vector<RefPtr<Customer>> members;
  RefPtr<SpeechBubble> bubble;
  RefPtr<CustomerOrder> order;
  int32_t thinkTime = NO_THINK_TIME;
  int32_t itemsMin = 0;
  int32_t itemsMax = 0;
  RefPtr<SoundSample> eatingSound;
  int32_t eatingChannel = NO_CHANNEL;

private:
  void stopEatingLoop();
};
