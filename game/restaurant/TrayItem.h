#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

#include <string>

// One occupied place on the trays. It goes from waiting (reserved, the
// product not made yet) to ready to leaving (served, fading away), or from
// waiting straight out.
struct TrayItem {
  std::string product;
  bool waiting = true;
  bool leaving = false;
  // The product's icon, a child of the trays' icon layer.
  RefPtr<Sprite> icon;
};
