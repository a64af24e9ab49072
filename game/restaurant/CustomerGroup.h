#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "game/restaurant/Customer.h"

#include <vector>

// The customers who came together to sit at one table.
class CustomerGroup : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The first member; its mood stands for the group. Null without members.
  Customer *head() const {
    return members.empty() ? nullptr : members.front().get();
  }

  // In creation order.
  std::vector<RefPtr<Customer>> members;
};
