#pragma once

#include "engine/gui/Button.h"

#include <cstdint>

class Surface;

// The product button of an appliance. A press sticks while the mouse
// button is held: dragged off and released anywhere, the press still
// completes its click, so the player's order is never lost to a shaky
// hand. It stands in the hub's input chain and leaves it when destroyed.
class ApplianceButton : public Button {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ApplianceButton(int32_t x, int32_t y, Surface *image, void *context,
                  Function function);
  ~ApplianceButton() override;

  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;
};
