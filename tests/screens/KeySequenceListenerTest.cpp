/*
 * Checks that typed words and mouse clicks run the action bound to them, and only while the scene
 * they are bound to is current. Input goes in as window messages, the listener gathers it in
 * typedBuffer and matches it against the word table the fixture puts in, and a match calls
 * recordCheat. The tests compare what recordCheat logged in the global "fired" with what they
 * expect, and look at what is left in the buffer. Both outlive a single row of a table, so a row
 * has to clear them before it types.
 */
#include "game/screens/KeySequenceListener.h"
#include "engine/core/FrameTimer.h"
#include "engine/graphics/SceneManager.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scene_test;

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t FRAME_MS = 16;

// What a row types besides characters.
constexpr char LEFT_CLICK = '\x01';
constexpr char MIDDLE_CLICK = '\x02';
constexpr char RIGHT_CLICK = '\x03';
constexpr char KEY_PRESS = '\x04';
constexpr char POINTER_MOVE = '\x05';

Log fired;

// Logs the scene name and the code together, so one string shows both which word fired and where:
// "t6" on the map gives "MAP 10".
void recordCheat(Scene *current, int32_t code) {
  fired.push_back((current != nullptr ? current->name : "none") + " " +
                  std::to_string(code));
}

// The listener as start-up makes it, after the scene manager's task, with
// a map scene and a game scene and words of the test's own.
class KeySequenceListenerTest : public ::testing::Test {
protected:
  KeySequenceListenerTest() {
    SceneManager::create();
    FrameTimer::create();
    FrameTimer::instance()->addTask(SceneManager::instance());
    for (const char *name : {"MAP", "GAME"}) {
      manager().addScene(name, new Scene(nullptr));
    }
    KeySequenceListener::create();
    Scene *map = manager().getScene("MAP");
    Scene *game = manager().getScene("GAME");
    // A null scene binds the word everywhere: "help" gives "MAP 29" or "GAME 29". The last word is
    // made of clicks, which reach the buffer as bytes of their own: 0xFF for left, 0xFE for right
    // and 0xFD for middle.
    words() = {
        {"t6", {recordCheat, 10, map}},
        {"unlockall", {recordCheat, 0, map}},
        {"n", {recordCheat, 1, game}},
        {"people", {recordCheat, 27, game}},
        {"help", {recordCheat, 29, nullptr}},
        {"\xFF\xFE\xFD", {recordCheat, 99, nullptr}},
    };
    fired.clear();
  }
  ~KeySequenceListenerTest() override {
    // The singletons go in the reverse order of their creation. The display is a member, so it is
    // there before the first of them and outlasts the last.
    KeySequenceListener::releaseInstance();
    FrameTimer::releaseInstance();
    SceneManager::releaseInstance();
  }

  static SceneManager &manager() { return *SceneManager::instance(); }
  static KeySequenceListener &listener() {
    return *KeySequenceListener::instance();
  }
  static std::unordered_map<std::string, KeyWordBinding> &words() {
    return listener().keyWords;
  }
  static void frame() { FrameTimer::instance()->runFrame(FRAME_MS); }
  static void show(const char *scene) {
    manager().requestScene(manager().getScene(scene), nullptr);
    // The request is only worked in a frame, so without this one the next code would still meet
    // the old scene.
    frame();
  }

  // Each code arrives through the window and is worked in a frame of its
  // own.
  static void type(const std::string &input) {
    for (char code : input) {
      // The five control characters occur in none of the words, so a row can mix them with its
      // text in one string.
      switch (code) {
      case LEFT_CLICK:
        SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
        SceneFrames::send(WM_LBUTTONUP, 0, 5, 5);
        break;
      case MIDDLE_CLICK:
        SceneFrames::send(WM_MBUTTONDOWN, MK_MBUTTON, 5, 5);
        SceneFrames::send(WM_MBUTTONUP, 0, 5, 5);
        break;
      case RIGHT_CLICK:
        SceneFrames::send(WM_RBUTTONDOWN, MK_RBUTTON, 5, 5);
        SceneFrames::send(WM_RBUTTONUP, 0, 5, 5);
        break;
      case KEY_PRESS:
        // No WM_CHAR follows, so the buffer must stay as it is: "t", a key press, a move and "6"
        // still make "t6".
        SceneFrames::send(WM_KEYDOWN, 'X', 0, 0);
        SceneFrames::send(WM_KEYUP, 'X', 0, 0);
        break;
      case POINTER_MOVE:
        SceneFrames::send(WM_MOUSEMOVE, 0, 7, 7);
        break;
      default:
        // Through unsigned char, a code above 0x7F does not turn into a negative number on its way
        // into the message.
        SceneFrames::send(WM_CHAR, static_cast<unsigned char>(code), 0, 0);
        break;
      }
      frame();
    }
  }

  DisplayScope display;
};

TEST_F(KeySequenceListenerTest, WordsFireAsTheirLastCodeIsTyped) {
  struct Row {
    const char *scene;
    std::string typed;
    Log fired;
    std::string left;
  };
  // The buffer keeps only an ending that can still grow into a word. After a right and a left
  // click 0xFE starts no word and is dropped, while 0xFF starts the click word and stays. For the
  // same reason a click between "t" and "6" spoils "t6".
  const std::vector<Row> rows = {
      {"MAP", "t6", {"MAP 10"}, ""},
      {"MAP", "xt6", {"MAP 10"}, ""},
      {"MAP", std::string("t") + LEFT_CLICK + "6", {}, ""},
      {"MAP",
       std::string("t") + KEY_PRESS + POINTER_MOVE + "6",
       {"MAP 10"},
       ""},
      {"MAP", "T6", {}, ""},
      {"MAP", "unlockal", {}, "unlockal"},
      {"MAP", "unlockall", {"MAP 0"}, ""},
      {"GAME", "unlockall", {}, "unlockall"},
      // The next code pushes the waiting word out, down to "n".
      {"GAME", "unlockalln", {"GAME 1"}, ""},
      {"GAME", "peopl", {}, "peopl"},
      {"GAME", "people", {"GAME 27"}, ""},
      {"GAME", "n", {"GAME 1"}, ""},
      {"GAME", "xn", {"GAME 1"}, ""},
      // A word of another scene waits in the buffer.
      {"MAP", "n", {}, "n"},
      {"MAP", "help", {"MAP 29"}, ""},
      {"GAME", "help", {"GAME 29"}, ""},
      {"GAME",
       std::string() + LEFT_CLICK + RIGHT_CLICK + MIDDLE_CLICK,
       {"GAME 99"},
       ""},
      {"GAME", std::string() + RIGHT_CLICK + LEFT_CLICK, {}, "\xFF"},
  };
  for (const Row &row : rows) {
    show(row.scene);
    // Cleared after the scene change, so that codes left waiting by the row before, such as
    // "unlockal", cannot join this one.
    listener().typedBuffer.clear();
    fired.clear();
    type(row.typed);
    EXPECT_EQ(fired, row.fired) << row.scene << " " << row.typed;
    EXPECT_EQ(listener().typedBuffer, row.left)
        << row.scene << " " << row.typed;
  }
}

TEST_F(KeySequenceListenerTest, IsKindOfItsBases) {
  for (const TypeRecord *base :
       {&KeySequenceListener::typeRecord, &InputDispatcher::typeRecord,
        &Task::typeRecord}) {
    EXPECT_TRUE(isKindOf(&listener(), base));
  }
}

TEST_F(KeySequenceListenerTest, WithoutWordsNothingStays) {
  // With no word to begin, each code is dropped as it comes.
  words().clear();
  type("help");
  EXPECT_EQ(listener().typedBuffer, "");
  EXPECT_EQ(fired, Log{});
}

// The listener takes nothing away from the scene's own widgets.
TEST_F(KeySequenceListenerTest, TheSceneStillGetsEveryCode) {
  Log seen;
  Probe sceneWidget(seen, "scene", false);
  manager().getScene("GAME")->chain.addListener(&sceneWidget, true);
  show("GAME");
  type(std::string("n") + LEFT_CLICK);
  EXPECT_EQ(fired, Log{"GAME 1"});
  EXPECT_EQ(seen, (Log{"scene down 5,5", "scene up 5,5"}));
  // The probe lives on this test's stack while the scene lives until the fixture ends, so it must
  // leave the chain here.
  manager().getScene("GAME")->chain.removeListener(&sceneWidget);
}

} // namespace
