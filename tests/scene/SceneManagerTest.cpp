/*
 * Checks the order in which the scene manager activates, runs, switches and drops scenes.
 * Recording scenes, their nodes and the tooltip write into one shared log; frame() sends a key,
 * lets the manager update once and returns the entries of that frame for comparison with ran() and
 * ranWithInput(). A switch spans two frames: the first only activates the new scene, the second
 * deactivates the old one and runs the new. Other tests cover removal, replacement by name, the
 * window's close message and the tooltip's place in the listener chains.
 */
#include "engine/graphics/SceneManager.h"
#include "tests/gui/SceneHarness.h"
#include "tests/scene/SceneTestNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

using Log = std::vector<std::string>;

constexpr WPARAM KEY_A = 0x41;
constexpr uint32_t FRAME_MS = 16;

// A scene that writes into the log what the scene manager does with it:
// activation, its input, its update, its drawing, the modifier walk over
// its tree (through a logging node) and its removal walk (through a node
// flagged for removal before each frame).
class RecordingScene : public Scene {
public:
  RecordingScene(const std::string &label, Log &log)
      : Scene(nullptr), label(label), log(log), keys(label, log) {
    chain.addListener(&keys, true);
    GameNode::appendChild(getRoot(), new LoggingNode(label + " node", log));
  }

  void activate() override {
    log.push_back(label + " activate");
    Scene::activate();
  }
  void deactivate() override {
    log.push_back(label + " deactivate");
    Scene::deactivate();
  }
  void update(int32_t) override { log.push_back(label + " update"); }
  void draw(Canvas *canvas) override {
    log.push_back(label + " draw");
    Scene::draw(canvas);
  }
  void onCloseRequest() override { log.push_back(label + " close"); }

  // One node waits for the removal walk at a time.
  void doomOneNode() {
    // The fixture calls this on its scenes before each frame, also on those that do not run.
    // Without the check their flagged nodes would pile up, and the first removal walk would log
    // several entries.
    for (GameNode *node = getRoot()->getFirstChild(); node != nullptr;
         node = node->getNextSibling()) {
      if (node->isRemoveRequested()) {
        return;
      }
    }
    auto *doomed = new LoggingNode(label + " removal", log);
    GameNode::appendChild(getRoot(), doomed);
    doomed->setRemoveRequested(true);
  }

private:
  class KeyProbe : public InputListener {
  public:
    KeyProbe(const std::string &label, Log &log) : label(label), log(log) {}
    bool onKeyDown(uint32_t) override {
      log.push_back(label + " key");
      return true;
    }

  private:
    std::string label;
    Log &log;
  };

  std::string label;
  Log &log;
  KeyProbe keys;
};

class LoggingToolTip : public ToolTip {
public:
  explicit LoggingToolTip(Log &log) : ToolTip(nullptr), log(log) {}
  void update(uint32_t) override { log.push_back("tooltip"); }

private:
  Log &log;
};

class SceneManagerTest : public ::testing::Test {
protected:
  SceneManagerTest() {
    SceneManager::create();
    for (const char *label : {"A", "B", "C"}) {
      RefPtr<RecordingScene> scene(new RecordingScene(label, log));
      manager().addScene(label, scene.get());
      // The map holds a reference of its own, so a test can still look at a scene that the manager
      // has dropped.
      scenes[label] = scene;
    }
    manager().setToolTip(new LoggingToolTip(log));
  }
  ~SceneManagerTest() override { SceneManager::releaseInstance(); }

  static SceneManager &manager() { return *SceneManager::instance(); }
  RecordingScene *scene(const std::string &label) {
    return scenes.at(label).get();
  }
  void request(const std::string &label) {
    manager().requestScene(manager().getScene(label), nullptr);
  }

  // One frame as the player makes it: a key arrives, then the scene
  // manager's task runs.
  Log frame() {
    // The key goes out before the update, so the log shows whether the manager passed it on or
    // dropped it.
    SceneFrames::send(WM_KEYDOWN, KEY_A, 0, 0);
    for (auto &[label, scene] : scenes) {
      scene->doomOneNode();
    }
    manager().update(FRAME_MS);
    return std::exchange(log, {});
  }

  // The node entry comes from the modifier walk, and the last one from the destructor of the node
  // that doomOneNode() flagged.
  static Log ran(const std::string &label) {
    return {label + " update", label + " node", label + " draw", "tooltip",
            "~" + label + " removal"};
  }
  static Log ranWithInput(const std::string &label) {
    Log all{label + " key"};
    for (const std::string &entry : ran(label)) {
      all.push_back(entry);
    }
    return all;
  }
  static Log after(Log first, const Log &then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  }

  // The order matters: members are destroyed in reverse, so the scenes, whose nodes log from their
  // destructors, are gone before the log, and both before the display.
  DisplayScope display;
  Log log;
  std::map<std::string, RefPtr<RecordingScene>> scenes;
};

// One frame and what leads up to it. The rows share one manager that keeps its state, so moving a
// row changes what the later ones see.
struct FrameRow {
  const char *what;
  std::function<void()> before;
  Log expected;
};

TEST_F(SceneManagerTest, FramesOfRequestsAndSwitches) {
  const std::vector<FrameRow> rows = {
      {"nothing to run yet", [] {}, {}},
      // Activation drops the key that came before it.
      {"the first request runs at once", [&] { request("A"); },
       after({"A activate"}, ran("A"))},
      {"a plain frame", [] {}, ranWithInput("A")},
      {"a switch runs nothing else", [&] { request("B"); }, {"B activate"}},
      {"the old scene goes a frame later", [] {},
       after({"A deactivate", "~A removal"}, ranWithInput("B"))},
      {"the last of two requests wins",
       [&] {
         request("A");
         // Replaces the request for A before a frame has run, so A is not activated here.
         request("C");
       },
       {"C activate"}},
      {"", [] {}, after({"B deactivate", "~B removal"}, ranWithInput("C"))},
      {"the scene already shown is no switch", [&] { request("C"); },
       ranWithInput("C")},
      {"", [] {}, ranWithInput("C")},
      {"switching goes on afterwards", [&] { request("A"); }, {"A activate"}},
      {"", [] {}, after({"C deactivate", "~C removal"}, ranWithInput("A"))},
      {"a current scene that is not active ignores requests",
       [&] {
         // Set by hand: A stays current and goes on running, while the request for B stays
         // pending, as the check after the loop confirms.
         scene("A")->state = Scene::STATE_INACTIVE;
         request("B");
       },
       ranWithInput("A")},
  };
  for (const FrameRow &row : rows) {
    row.before();
    EXPECT_EQ(frame(), row.expected) << row.what;
  }
  EXPECT_EQ(manager().getRequested(), scene("B"));
}

TEST_F(SceneManagerTest, ScenesFlaggedForRemovalGoOnceInactive) {
  request("A");
  frame();
  // Being the current scene keeps A in place for now; B is inactive and goes within the next
  // frame.
  scene("A")->setRemoveRequested(true);
  scene("B")->setRemoveRequested(true);
  frame();
  EXPECT_EQ(manager().getScene("A"), scene("A"));
  EXPECT_EQ(manager().getScene("B"), nullptr);
  EXPECT_EQ(manager().getScene("C"), scene("C"));

  request("C");
  // The first frame activates C and the second deactivates A; the flag on A takes effect only in
  // the third.
  frame();
  frame();
  EXPECT_EQ(scene("A")->state, Scene::STATE_INACTIVE);
  EXPECT_EQ(manager().getScene("A"), scene("A"));
  frame();
  EXPECT_EQ(manager().getScene("A"), nullptr);
}

TEST_F(SceneManagerTest, AddingUnderAKnownNameReplacesAndRenames) {
  RefPtr<RecordingScene> other(new RecordingScene("other", log));
  manager().addScene("A", other.get());
  EXPECT_EQ(manager().getScene("A"), other.get());
  EXPECT_EQ(other->name, "A");
  // Only the fixture's map still holds the old scene.
  EXPECT_EQ(scene("A")->referenceCount(), 1);
  EXPECT_EQ(manager().getScene("SCENE_NONE"), nullptr);
}

// The window's close button asks the current scene; with none the window
// closes and the program quits.
TEST_F(SceneManagerTest, WindowCloseGoesToTheCurrentScene) {
  // Takes every waiting message out of the queue, so a later call sees only what has come since.
  auto quitPosted = [] {
    bool quit = false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      quit = quit || message.message == WM_QUIT;
    }
    return quit;
  };
  request("B");
  frame();
  SendMessageA(Display::instance()->getWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(std::exchange(log, {}), Log{"B close"});
  EXPECT_FALSE(quitPosted());
  ASSERT_NE(Display::instance()->getWindow(), nullptr);

  // A new manager has no current scene, so this time the close message reaches the window itself.
  // The fixture's destructor releases this second instance.
  SceneManager::releaseInstance();
  SceneManager::create();
  SendMessageA(Display::instance()->getWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(quitPosted());
  EXPECT_EQ(Display::instance()->getWindow(), nullptr);
}

TEST_F(SceneManagerTest, ToolTipListensFirstInEveryScene) {
  ToolTip *first = manager().getToolTip();
  EXPECT_EQ(first->root.get(), nullptr);
  request("A");
  frame();
  EXPECT_EQ(first->root.get(), scene("A")->getRoot());
  // A dialog has a listener chain of its own. Opened on B, which is not the current scene, it
  // shows that such chains follow a tooltip change too.
  Dialog *open = new Dialog(nullptr);
  scene("B")->showDialog(open);
  ASSERT_EQ(scene("B")->chain.listeners.front(), first);
  EXPECT_EQ(ToolTip::global(), first);

  RefPtr<ToolTip> second(new LoggingToolTip(log));
  request("C");
  manager().setToolTip(second.get());
  // No frame has run since the request, so A has not been left yet, but the tooltip already takes
  // the root of the requested C.
  EXPECT_EQ(second->root.get(), scene("C")->getRoot());
  for (const char *label : {"A", "B", "C"}) {
    const auto &listeners = scene(label)->chain.listeners;
    EXPECT_EQ(listeners.front(), second.get()) << label;
    EXPECT_FALSE(scene(label)->chain.contains(first)) << label;
  }
  EXPECT_EQ(open->chain.listeners.front(), second.get());
  EXPECT_EQ(std::count(open->chain.listeners.begin(),
                       open->chain.listeners.end(), second.get()),
            1);
  EXPECT_EQ(ToolTip::global(), second.get());

  manager().setToolTip(nullptr);
  EXPECT_FALSE(open->chain.contains(second.get()));
  EXPECT_EQ(ToolTip::global(), nullptr);
}

} // namespace
