#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>
#include <vector>

// The paper bags on the counter, one place per counter queue: a bag fades in
// when the customer at the front of its queue is served and fades out with
// sparkles when that customer pays or leaves.
class FoodBags : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // More queues than this each get a bag; fewer still show this many places.
  static constexpr int32_t LEAST_BAGS = 3;
  static constexpr int32_t MOST_BAGS = 5;
  static constexpr int32_t FADE_IN_MILLISECONDS = 500;
  static constexpr int32_t FADE_OUT_MILLISECONDS = 300;
  static constexpr int32_t SPARKLES = 5;

  FoodBags();

  // Spreads the bag places evenly over the counter stretch, all unseen. A
  // count of 0 or less makes no bags.
  void layout(int32_t queueCount);
  // An index without a bag does nothing.
  void fadeIn(int32_t index);
  void fadeOut(int32_t index);
  void sparkle(int32_t index);

  // Null where the index has no bag.
  Sprite *bagAt(int32_t index) const;

  std::vector<RefPtr<Sprite>> bags;
  int32_t width;
  int32_t count = 0;
  int32_t spacing = 0;
};
