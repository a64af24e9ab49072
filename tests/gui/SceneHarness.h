#pragma once

#include "engine/data/DialogDescriptions.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ToolTip.h"
#include "engine/platform/Display.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scene_test {

// The display for one test, 800 x 600. Its window is not focused, so the
// dispatchers see only the messages a test sends, not the pointer's poll.
class DisplayScope {
public:
  DisplayScope() {
    Display::create("Scene test", 800, 600, false, 0, 0);
    Display::instance()->focused = false;
  }
  ~DisplayScope() {
    Display::instance()->destroyWindow();
    Display::releaseInstance();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  DisplayScope(const DisplayScope &) = delete;
  DisplayScope &operator=(const DisplayScope &) = delete;
};

// The scene and dialog descriptions of one test.
class DescriptionScope {
public:
  explicit DescriptionScope(const std::string &dialogs) {
    DialogDescriptions::create("no such file.xml");
    std::string xml = "<d><Node id=\"dialogs\">" + dialogs + "</Node></d>";
    EXPECT_TRUE(DialogDescriptions::instance()->document.loadText(xml.c_str()));
  }
  ~DescriptionScope() { DialogDescriptions::releaseInstance(); }
  DescriptionScope(const DescriptionScope &) = delete;
  DescriptionScope &operator=(const DescriptionScope &) = delete;
};

// Runs a scene frame by frame as the scene manager does, with its input
// arriving through the display's window listeners as the player makes it.
class SceneFrames {
public:
  explicit SceneFrames(Scene &scene) : scene(scene) {
    scene.activate();
    scene.state = Scene::STATE_ACTIVE;
  }

  void frame(uint32_t elapsed = 16) {
    scene.getInputDispatcher()->update(elapsed);
    scene.update(static_cast<int32_t>(elapsed));
    scene.getModifierUpdater()->update(elapsed);
    if (Canvas *canvas = Display::instance()->getCanvas()) {
      scene.draw(canvas);
    }
    scene.getRenderTask()->update(elapsed);
    if (ToolTip *toolTip = ToolTip::global()) {
      toolTip->update(elapsed);
    }
    scene.getNodeRemover()->update(elapsed);
  }

  static void send(UINT message, WPARAM wParam, int32_t x, int32_t y) {
    Display::instance()->getWindowListenerList()->dispatch(message, wParam,
                                                           MAKELPARAM(x, y));
  }
  void press(int32_t x, int32_t y) { send(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
  void release(int32_t x, int32_t y) { send(WM_LBUTTONUP, 0, x, y); }
  void move(int32_t x, int32_t y, WPARAM flags = 0) {
    send(WM_MOUSEMOVE, flags, x, y);
  }
  void key(WPARAM virtualKey) { send(WM_KEYDOWN, virtualKey, 0, 0); }
  void click(int32_t x, int32_t y) {
    press(x, y);
    release(x, y);
    frame();
  }

  Scene &scene;
};

// Writes what it is offered into a log and consumes buttons and keys when
// told to.
class Probe : public InputListener {
public:
  Probe(std::vector<std::string> &log, std::string name, bool consumes)
      : log(log), name(std::move(name)), consumes(consumes) {}

  bool onKeyDown(uint32_t key) override {
    return note("key " + std::to_string(key));
  }
  void onMouseMove(int32_t x, int32_t y, uint32_t) override {
    note("move " + std::to_string(x) + "," + std::to_string(y));
  }
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t, bool) override {
    return note("down " + std::to_string(x) + "," + std::to_string(y));
  }
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t) override {
    return note("up " + std::to_string(x) + "," + std::to_string(y));
  }

  std::function<void()> whenMoved;

private:
  bool note(const std::string &event) {
    log.push_back(name + " " + event);
    if (whenMoved && event.rfind("move", 0) == 0) {
      whenMoved();
    }
    return consumes;
  }

  std::vector<std::string> &log;
  std::string name;
  bool consumes;
};

// The pointer moved to the middle of the widget, pressed and released
// there; worked in the current scene's next frame.
inline void sendClickOn(Sprite *widget) {
  int32_t x = GameNode::absoluteX(widget) -
              static_cast<int32_t>(widget->getAnchorOffsetX()) +
              widget->getWidth() / 2;
  int32_t y = GameNode::absoluteY(widget) -
              static_cast<int32_t>(widget->getAnchorOffsetY()) +
              widget->getHeight() / 2;
  SceneFrames::send(WM_MOUSEMOVE, 0, x, y);
  SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  SceneFrames::send(WM_LBUTTONUP, 0, x, y);
}

} // namespace scene_test
