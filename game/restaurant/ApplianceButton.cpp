#include "game/restaurant/ApplianceButton.h"

#include "engine/core/RefPtr.h"
#include "game/restaurant/GameController.h"
#include "platform/WindowTypes.h"

const TypeRecord ApplianceButton::typeRecord{&Button::typeRecord};

ApplianceButton::ApplianceButton(int32_t x, int32_t y, Surface *image,
                                 void *context, Function function)
    : Button(x, y, image, context, function) {}

ApplianceButton::~ApplianceButton() {
  // The hub's chain holds no reference; a day's reset drops the buttons.
  if (GameController *hub = GameController::instance()) {
    hub->getChain().removeListener(this);
  }
}

void ApplianceButton::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  if ((keyFlags & MK_LBUTTON) == 0) {
    Button::onMouseMove(x, y, keyFlags);
    return;
  }
  // A press stays pressed off the button, so its release still clicks.
  if (state == STATE_OVER && containsPoint(x, y)) {
    setState(STATE_PRESSED);
  }
}

bool ApplianceButton::onLeftButtonUp(int32_t x, int32_t y, uint32_t) {
  RefPtr<ApplianceButton> keep(this);
  bool clicked = enabled && state == STATE_PRESSED;
  if (clicked) {
    invoke(this);
  }
  setState(containsPoint(x, y) && !clicked ? STATE_OVER : STATE_NORMAL);
  return clicked;
}
