/*
 * Turns screen positions and typed bytes into window messages and dispatches them straight to the
 * display's listeners, while spriteMiddle supplies the coordinates for aiming at a sprite.
 */
#include "testtools/bot/PointerMessages.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/WindowListenerList.h"
#include "platform/WindowTypes.h"

namespace {

void send(UINT message, WPARAM flags, LPARAM where) {
  if (Display *display = Display::instance()) {
    display->getWindowListenerList()->dispatch(message, flags, where);
  }
}

} // namespace

void sendMove(int32_t x, int32_t y) { send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

void sendClick(int32_t x, int32_t y) {
  // The move goes first, so the listeners have the pointer on the spot before the button goes
  // down.
  sendMove(x, y);
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void sendRightClick(int32_t x, int32_t y) {
  sendMove(x, y);
  send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  send(WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

void sendText(const std::string &text) {
  for (char character : text) {
    // Without the unsigned cast a byte above 127 could sign-extend into a huge WPARAM.
    send(WM_CHAR, static_cast<unsigned char>(character), 0);
  }
}

bool spriteMiddle(GameNode *node, int32_t &x, int32_t &y) {
  auto *sprite = asKindOf<Sprite>(node);
  if (sprite == nullptr) {
    return false;
  }
  // With the position at 100, an anchor offset of 20 and a width of 50, the middle is 105.
  x = GameNode::absoluteX(sprite) -
      static_cast<int32_t>(sprite->getAnchorOffsetX()) + sprite->getWidth() / 2;
  y = GameNode::absoluteY(sprite) -
      static_cast<int32_t>(sprite->getAnchorOffsetY()) +
      sprite->getHeight() / 2;
  return true;
}
