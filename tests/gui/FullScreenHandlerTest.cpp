/*
 * Runs the full-screen handler's minimise, restore and quit buttons in a small but complete
 * program: a display, a scene manager with two scenes, a frame timer and a settings store. The
 * fixture's open() builds these in order, clicks are sent to the window as messages, and a frame
 * of the timer lets them take effect. Results are read from the scenes' shared log, the posted
 * window messages, the display and the registry. The buttons stay hidden until a scene transition
 * has run, so tests switch scenes before they expect a click to work. The last test needs no
 * scenes and checks which descriptions make a global handler at all.
 */
#include "engine/gui/FullScreenHandler.h"
#include "engine/core/FrameTimer.h"
#include "engine/graphics/SceneManager.h"
#include "engine/platform/SettingsStore.h"
#include "platform/Registry.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t FRAME_MS = 16;
constexpr int32_t HANDLER_X = 814;
constexpr int32_t BUTTON_Y = 5;
// Relative to HKEY_CURRENT_USER. The store writes under this path and storedFullscreen() reads the
// same one back directly.
constexpr const char *KEY_PATH = "Software\\Halvo\\Games\\test";

// Minimise 20 wide, restore 24, quit 28, each 20 high.
const std::string DESCRIPTIONS = R"(
  <FullScreenHandler id="DEFAULT_FSH">
    <Button id="button_minimize" width="20" height="80"/>
    <Button id="button_restore" width="24" height="80"/>
    <Button id="button_quit" width="28" height="80"/>
  </FullScreenHandler>)";

// Writes its label when asked to close, which shows both that quit was pressed and which scene was
// current. It keeps a reference to the log, so the log must outlive the scenes.
class ClosingScene : public Scene {
public:
  ClosingScene(const std::string &label, Log &log)
      : Scene(nullptr), label(label), log(log) {}
  void onCloseRequest() override { log.push_back(label + " close"); }

private:
  std::string label;
  Log &log;
};

// The settings' key store in a folder of its own.
class SettingsScope {
public:
  SettingsScope()
      : folder(std::filesystem::temp_directory_path() /
               ("fsh-test-" + std::to_string(getpid()))),
        configHome("XDG_CONFIG_HOME", folder.c_str()) {
    // Created in the body, after the member initialisers have pointed the configuration home at
    // the folder.
    SettingsStore::create(std::make_unique<Settings>());
    SettingsStore::instance()->setKeyPath(KEY_PATH);
  }
  ~SettingsScope() {
    // The store goes before its folder, so the files are not deleted under a live store.
    SettingsStore::releaseInstance();
    std::filesystem::remove_all(folder);
  }
  // The full-screen value in the registry; false while none is stored.
  static bool storedFullscreen() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KEY_PATH, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
      return false;
    }
    bool fullscreen = false;
    // Walks the values by index until the call reports something other than success, which is also
    // how the end of the list shows.
    for (DWORD index = 0;; ++index) {
      char name[64];
      uint32_t number = 0;
      // Both lengths are set anew on each turn, because the call overwrites them with the sizes it
      // found.
      DWORD nameLength = sizeof name, size = sizeof number, type = 0;
      if (RegEnumValueA(key, index, name, &nameLength, &type,
                        reinterpret_cast<uint8_t *>(&number),
                        &size) != ERROR_SUCCESS) {
        break;
      }
      if (std::string(name) == "fullscreen") {
        // Counts as full screen only for a number equal to 1. A stored 0 therefore looks the same
        // as no value at all.
        fullscreen = type == REG_DWORD && number == 1;
      }
    }
    RegCloseKey(key);
    return fullscreen;
  }

private:
  // Declared before configHome, which is initialised from its path.
  std::filesystem::path folder;
  ScopedVariable configHome;
};

// The picture size and the mode a test asks for. The display may still come up in another mode, as
// with a picture larger than the desktop.
struct Screen {
  const char *what;
  int32_t width;
  int32_t height;
  bool fullscreen;
};

// The program as start-up leaves it: scenes A and B, the scene manager and
// the handler's dispatcher as tasks of the frame timer, the handler at
// (814, 0), and the player's input arriving through the window.
class FullScreenHandlerTest : public ::testing::Test {
protected:
  // The steps depend on each other: the scene manager must exist to become a timer task, and the
  // handler is made last, from the descriptions the fixture already holds.
  void open(const Screen &screen) {
    Display::create("Full-screen test", screen.width, screen.height,
                    screen.fullscreen, 0, 0);
    Display::instance()->focused = false;
    SceneManager::create();
    FrameTimer::create();
    FrameTimer::instance()->addTask(SceneManager::instance());
    for (const char *label : {"A", "B"}) {
      SceneManager::instance()->addScene(label, new ClosingScene(label, log));
    }
    FullScreenHandler::createDefault();
    ASSERT_NE(handler(), nullptr);
    handler()->setX(HANDLER_X);
    // Requested without a transition, so scene A becomes current in the frame below while the
    // handler stays hidden.
    manager().requestScene(manager().getScene("A"), nullptr);
    frame();
  }
  // Releases the handler first and the display it works on last. This runs before the fixture's
  // members go, so the log and settings are still there.
  void TearDown() override {
    FullScreenHandler::releaseInstance();
    FrameTimer::releaseInstance();
    SceneManager::releaseInstance();
    if (Display *display = Display::instance()) {
      display->destroyWindow();
    }
    Display::releaseInstance();
    // The thread's message queue outlives the test, and a leftover minimise message could satisfy
    // the next test's check.
    drainMessages();
  }

  static FullScreenHandler *handler() { return FullScreenHandler::instance(); }
  static SceneManager &manager() { return *SceneManager::instance(); }
  static Display &display() { return *Display::instance(); }

  void frame() { FrameTimer::instance()->runFrame(FRAME_MS); }
  // Until the running fade has handed over and is gone.
  void finishFade() {
    // The limit of 100 frames, or 1600 ms, makes a fade that never ends fail the checks that
    // follow instead of hanging the run.
    for (int frames = 0; frames < 100 && manager().getTransition() != nullptr;
         ++frames) {
      frame();
    }
    frame();
  }
  void switchTo(const char *label) {
    manager().switchScene(label);
    finishFade();
  }
  // Aims at the middle of the button: restore lies at 814 - 52 = 762 and is 24 wide, so the click
  // goes to x = 774. The frame at the end lets the handler work the queued messages.
  void clickOn(Button *button) {
    int32_t x = GameNode::absoluteX(button) + button->getWidth() / 2;
    SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, x, BUTTON_Y);
    SceneFrames::send(WM_LBUTTONUP, 0, x, BUTTON_Y);
    frame();
  }
  static std::vector<UINT> drainMessages() {
    std::vector<UINT> messages;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      messages.push_back(message.message);
    }
    return messages;
  }
  // Takes messages off the queue up to and including the first minimise command, so a second call
  // asks about later ones.
  static bool minimizeWasPosted() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_SYSCOMMAND && message.wParam == SC_MINIMIZE) {
        return true;
      }
    }
    return false;
  }
  // Hands over the entries and leaves the log empty for the next check.
  Log taken() { return std::exchange(log, {}); }

  DescriptionScope descriptions{DESCRIPTIONS};
  SettingsScope settings;
  Log log;
};

TEST_F(FullScreenHandlerTest, ThreeButtonsWhenTheScreenHoldsAWindow) {
  open({"window allowed", 800, 600, true});
  ASSERT_TRUE(display().isWindowAllowed());
  ASSERT_NE(handler()->getRestoreButton(), nullptr);
  // Buttons are laid out leftwards from the handler's own x: quit at -28, restore at -28 - 24 =
  // -52, minimise at -52 - 20 = -72. The listeners follow the same order.
  EXPECT_EQ(handler()->getQuitButton()->getX(), -28);
  EXPECT_EQ(handler()->getRestoreButton()->getX(), -52);
  EXPECT_EQ(handler()->getMinimizeButton()->getX(), -72);
  EXPECT_EQ(handler()->chain.listeners,
            (std::vector<InputListener *>{handler()->getQuitButton(),
                                          handler()->getRestoreButton(),
                                          handler()->getMinimizeButton()}));
}

TEST_F(FullScreenHandlerTest, QuitAndMinimiseOnlyWhenTheScreenHoldsNoWindow) {
  // A picture larger than the dummy driver's 1024 x 768 desktop.
  open({"no window", 1280, 1024, false});
  ASSERT_FALSE(display().isWindowAllowed());
  // Full screen was not asked for, but a picture that fits no window is shown that way regardless.
  EXPECT_TRUE(display().isFullscreen());
  EXPECT_EQ(handler()->getRestoreButton(), nullptr);
  EXPECT_EQ(handler()->getQuitButton()->getX(), -28);
  // With restore left out minimise closes the gap: -28 - 20 = -48.
  EXPECT_EQ(handler()->getMinimizeButton()->getX(), -48);
  EXPECT_EQ(handler()->chain.listeners,
            (std::vector<InputListener *>{handler()->getQuitButton(),
                                          handler()->getMinimizeButton()}));

  // The handler starts out hidden, and a transition is needed before its buttons take clicks.
  switchTo("B");
  clickOn(handler()->getMinimizeButton());
  EXPECT_TRUE(minimizeWasPosted());
  clickOn(handler()->getQuitButton());
  // A single entry shows that the minimise click did not reach the scene as a close request.
  EXPECT_EQ(taken(), Log{"B close"});
}

// Hidden and deaf until a transition shows it, deaf during the fade, and
// from then on shown and listening exactly in full screen.
TEST_F(FullScreenHandlerTest, ButtonsWorkOnlyWhileShownInFullScreen) {
  open({"window allowed", 800, 600, true});
  Button *quit = handler()->getQuitButton();
  // One stage of a continuing story, with the state expected after it. The steps share one
  // program, so their order matters; a null scene label means the handler has no parent yet.
  struct Step {
    const char *what;
    std::function<void()> act;
    const char *under;
    bool visible;
    bool fullscreen;
    bool stored;
    Log clicked;
  };
  const std::vector<Step> steps = {
      {"before any transition", [] {}, nullptr, false, true, false, {}},
      {"during the fade",
       [&] {
         manager().switchScene("B");
         frame();
       },
       "B",
       true,
       true,
       false,
       {}},
      {"after the fade",
       [&] { finishFade(); },
       "B",
       true,
       true,
       false,
       {"B close"}},
      {"back to a window",
       [&] { clickOn(handler()->getRestoreButton()); },
       "B",
       false,
       false,
       false,
       {}},
      {"a transition in a window",
       [&] { switchTo("A"); },
       "A",
       false,
       false,
       false,
       {}},
      {"full screen again",
       [&] { display().setFullscreen(true); },
       "A",
       true,
       true,
       true,
       {"A close"}},
  };
  for (const Step &step : steps) {
    step.act();
    // Drops whatever the step itself logged, so the check below sees the quit click alone.
    taken();
    GameNode *root = step.under == nullptr
                         ? nullptr
                         : manager().getScene(step.under)->getRoot();
    EXPECT_EQ(handler()->getParent(), root) << step.what;
    EXPECT_EQ(handler()->isVisible(), step.visible) << step.what;
    EXPECT_EQ(display().isFullscreen(), step.fullscreen) << step.what;
    EXPECT_EQ(SettingsScope::storedFullscreen(), step.stored) << step.what;
    // Quit is clicked in every state, as an empty log is what proves the handler deaf. The click
    // also runs a frame, which moves a running fade on by 16 ms.
    clickOn(quit);
    EXPECT_EQ(taken(), step.clicked) << step.what;
  }
}

// Focus messages sent straight to the window take effect before the call returns, so no frame is
// run. The program is in a window here, so the muting does not depend on full screen.
TEST_F(FullScreenHandlerTest, LosingTheWindowSilencesTheSound) {
  gui_test::SoundScope sound;
  open({"window allowed", 800, 600, false});
  SendMessageA(display().getWindow(), WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(SoundSystem::instance()->muted);
  SendMessageA(display().getWindow(), WM_SETFOCUS, 0, 0);
  EXPECT_FALSE(SoundSystem::instance()->muted);
}

// The global needs both the id DEFAULT_FSH and a class that is a FullScreenHandler: a known class
// of another kind, such as Sprite, makes none.
TEST(FullScreenHandlerDefault, OnlyAHandlerDescriptionMakesTheGlobal) {
  DisplayScope display;
  struct Case {
    const char *descriptions;
    bool made;
  };
  const Case cases[] = {
      {R"(<FullScreenHandler id="DEFAULT_FSH">
            <Button id="button_quit" width="28" height="80"/>
            <NoSuchClass id="button_minimize"/>
          </FullScreenHandler>)",
       true},
      {R"(<NoSuchClass id="DEFAULT_FSH"/>)", false},
      {R"(<Sprite id="DEFAULT_FSH"/>)", false},
      {R"(<FullScreenHandler id="OTHER_FSH"/>)", false},
  };
  for (const Case &c : cases) {
    DescriptionScope descriptions(c.descriptions);
    FullScreenHandler::createDefault();
    FullScreenHandler *made = FullScreenHandler::instance();
    EXPECT_EQ(made != nullptr, c.made) << c.descriptions;
    if (made != nullptr) {
      EXPECT_EQ(made->getQuitButton()->getX(), -28);
      // A button that is missing from the description or has an unknown class stays null and takes
      // no place in the chain, while quit keeps its position.
      EXPECT_EQ(made->getRestoreButton(), nullptr);
      EXPECT_EQ(made->getMinimizeButton(), nullptr);
      EXPECT_EQ(made->chain.listeners.size(), 1u);
    }
    // Each case must start without a global, or the handler of the case before would be taken for
    // its own.
    FullScreenHandler::releaseInstance();
  }
}

} // namespace
