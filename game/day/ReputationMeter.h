#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

// The reputation gauge of a scenario game. So far it only counts the
// customers who left angry, up to its last stage.
class ReputationMeter : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t LAST_STAGE = 3;

  // One more customer left angry.
  void addAngryCustomer();

  // Angry customers counted, at most LAST_STAGE.
  int32_t stage = 0;
};
