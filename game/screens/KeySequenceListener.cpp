/*
 * Collects typed characters and mouse button releases in one buffer and runs a registered word's
 * callback when the buffer equals it. The input handlers pass a code to enter, which appends it
 * and has processBuffer drop codes from the front until matchBuffer accepts the rest. One shared
 * instance lives behind a file-level pointer, null until create runs and again after
 * releaseInstance.
 */
#include "game/screens/KeySequenceListener.h"

#include "engine/core/FrameTimer.h"
#include "engine/graphics/SceneManager.h"
#include "engine/platform/Display.h"

#include <utility>

const TypeRecord KeySequenceListener::typeRecord{&InputDispatcher::typeRecord};

namespace {

KeySequenceListener *keySequenceListener = nullptr;

WindowListenerList *windowListeners() {
  Display *display = Display::instance();
  return display != nullptr ? display->getWindowListenerList() : nullptr;
}

} // namespace

KeySequenceListener::KeySequenceListener() {
  chain.useList = true;
  chain.addListener(this, false);
  addListener(&chain);
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->add(this);
  }
  if (FrameTimer *frameTimer = FrameTimer::instance()) {
    frameTimer->addTask(this);
  }
}

KeySequenceListener::~KeySequenceListener() {
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(this);
  }
}

void KeySequenceListener::create() {
  releaseInstance();
  keySequenceListener = new KeySequenceListener;
  keySequenceListener->addRef();
}

KeySequenceListener *KeySequenceListener::instance() {
  return keySequenceListener;
}

void KeySequenceListener::releaseInstance() {
  if (keySequenceListener != nullptr) {
    // The pointer is cleared before the release, so a destructor run by it already finds
    // instance() null.
    std::exchange(keySequenceListener, nullptr)->release();
  }
}

bool KeySequenceListener::onChar(uint32_t character) {
  // Words are compared byte for byte.
  return enter(static_cast<char>(character & 0xFF));
}

bool KeySequenceListener::onLeftButtonUp(int32_t, int32_t, uint32_t) {
  return enter(LEFT_BUTTON_CODE);
}

bool KeySequenceListener::onMiddleButtonUp(int32_t, int32_t, uint32_t) {
  return enter(MIDDLE_BUTTON_CODE);
}

bool KeySequenceListener::onRightButtonUp(int32_t, int32_t, uint32_t) {
  return enter(RIGHT_BUTTON_CODE);
}

// Input is never consumed: the scenes see it as well.
bool KeySequenceListener::enter(char code) {
  typedBuffer.push_back(code);
  processBuffer();
  return false;
}

void KeySequenceListener::processBuffer() {
  while (!typedBuffer.empty()) {
    if (matchBuffer()) {
      return;
    }
    // A failed start may hide a later one: with the words "abx" and "bc", typing "abc" drops the
    // "a" and fires "bc".
    typedBuffer.erase(0, 1);
  }
}

bool KeySequenceListener::matchBuffer() {
  Scene *current = SceneManager::currentScene();
  // Equality goes before the prefix test, so with "ab" and "abc" the shorter word fires first and
  // empties the buffer. While the scene of "ab" is not current, it stays buffered and "abc" can
  // complete.
  auto word = keyWords.find(typedBuffer);
  if (word != keyWords.end() &&
      (!word->second.scene || word->second.scene.get() == current)) {
    // A copy: the callback may register words.
    KeyWordBinding binding = word->second;
    if (binding.callback != nullptr) {
      binding.callback(current, binding.code);
    }
    typedBuffer.clear();
    return true;
  }
  for (const auto &[known, binding] : keyWords) {
    if (known.starts_with(typedBuffer)) {
      return true;
    }
  }
  return false;
}
