/*
 * The default handlers do nothing, and those with a result report the event as not consumed, so a
 * subclass overrides only what it needs and other events pass on to later listeners. The enabled
 * flag is merely stored here; InputDispatcher asks for it before each offer.
 */
#include "engine/platform/InputListener.h"

bool InputListener::onKeyDown(uint32_t) { return false; }

bool InputListener::onKeyUp(uint32_t) { return false; }

bool InputListener::onChar(uint32_t) { return false; }

void InputListener::onMouseMove(int32_t, int32_t, uint32_t) {}

bool InputListener::onLeftButtonDown(int32_t, int32_t, uint32_t, bool) {
  return false;
}

bool InputListener::onLeftButtonUp(int32_t, int32_t, uint32_t) { return false; }

bool InputListener::onMiddleButtonDown(int32_t, int32_t, uint32_t, bool) {
  return false;
}

bool InputListener::onMiddleButtonUp(int32_t, int32_t, uint32_t) {
  return false;
}

bool InputListener::onRightButtonDown(int32_t, int32_t, uint32_t, bool) {
  return false;
}

bool InputListener::onRightButtonUp(int32_t, int32_t, uint32_t) {
  return false;
}

void InputListener::setInputEnabled(bool enabled) { this->enabled = enabled; }

bool InputListener::isInputEnabled() const { return enabled; }
