/*
 * Checks how SDL events are turned into window messages and how the message queue orders and
 * delivers them. The first tests feed hand-made events to a translator without a window. The
 * WindowEvents tests register a class, create a window and address events to it by its id, because
 * double clicks, window changes and held keys depend on a window. Some translations depend on
 * earlier events: the translator remembers keys that were down, so the order of calls to one
 * translator matters.
 */
#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/Windows1252.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Holds only the parts that most comparisons need; lParam is checked separately where its bits
// matter.
struct Expected {
  UINT message;
  WPARAM wParam;
  bool operator==(const Expected &) const = default;
};

std::vector<Expected> messagesOf(const std::vector<MSG> &messages) {
  std::vector<Expected> result;
  for (const MSG &message : messages) {
    result.push_back({message.message, message.wParam});
  }
  return result;
}

// The window id stays 0 from the zeroed event, so tests that need a particular window set it
// afterwards.
SDL_Event keyEvent(uint32_t type, SDL_Keycode key, uint16_t modifiers,
                   uint8_t repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat;
  return event;
}

// Letters give the code of the capital whether or not Shift is held, and Shift leaves '7' as '7'.
// Alt turns a press or a release into its system form; F10 gets that form without Alt, and the Alt
// key itself arrives as VK_MENU.
TEST(MessageTranslation, KeysBecomeVirtualKeysAndAltOrF10SystemKeys) {
  struct Case {
    SDL_Event event;
    Expected expected;
  };
  const Case cases[] = {
      {keyEvent(SDL_KEYDOWN, SDLK_a, 0), {WM_KEYDOWN, 'A'}},
      {keyEvent(SDL_KEYUP, SDLK_z, 0), {WM_KEYUP, 'Z'}},
      {keyEvent(SDL_KEYDOWN, SDLK_7, KMOD_LSHIFT), {WM_KEYDOWN, '7'}},
      {keyEvent(SDL_KEYDOWN, SDLK_F9, 0), {WM_KEYDOWN, VK_F9}},
      {keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
       {WM_SYSKEYDOWN, VK_RETURN}},
      {keyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_RALT), {WM_SYSKEYUP, VK_RETURN}},
      {keyEvent(SDL_KEYDOWN, SDLK_F10, 0), {WM_SYSKEYDOWN, VK_F10}},
      {keyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), {WM_SYSKEYDOWN, VK_MENU}},
      {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 0), {WM_KEYDOWN, VK_ESCAPE}},
      {keyEvent(SDL_KEYDOWN, SDLK_LEFT, 0), {WM_KEYDOWN, VK_LEFT}},
      {keyEvent(SDL_KEYDOWN, SDLK_KP_5, 0), {WM_KEYDOWN, VK_NUMPAD0 + 5}},
  };
  SdlEventTranslator translator;
  for (const Case &c : cases) {
    EXPECT_EQ(messagesOf(translator.translate(c.event)),
              std::vector<Expected>{c.expected})
        << c.event.key.keysym.sym;
  }
  // A key without a virtual key code yields no message at all, rather than one with code 0.
  SDL_Event unknown = keyEvent(SDL_KEYDOWN, SDLK_AUDIOPLAY, 0);
  EXPECT_TRUE(translator.translate(unknown).empty());
}

TEST(MessageTranslation, KeyMessagesCarryRepeatAndReleaseBits) {
  SdlEventTranslator translator;
  SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDLK_a, 0, 1);
  SDL_Event release = keyEvent(SDL_KEYUP, SDLK_a, 0);
  // The repeat flag of the event becomes the bit for a key that was already down. A release
  // carries that bit in any case, together with the release bit.
  EXPECT_EQ(translator.translate(repeat)[0].lParam,
            KEY_REPEAT_COUNT_ONE | KEY_PREVIOUSLY_DOWN);
  EXPECT_EQ(translator.translate(release)[0].lParam,
            KEY_REPEAT_COUNT_ONE | KEY_PREVIOUSLY_DOWN | KEY_RELEASED);
}

TEST(MessageTranslation, TypedTextBecomesWindows1252Characters) {
  // The bytes after 'a' are an e with acute accent, the euro sign and an opening double quote. The
  // first keeps its code 0xE9; the other two lie in the range that Windows-1252 fills in its own
  // way, at 0x80 and 0x93.
  EXPECT_EQ(utf8ToWindows1252("a\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C"),
            (std::vector<uint8_t>{'a', 0xE9, 0x80, 0x93}));
  // No byte for a Greek alpha or an emoji; a broken sequence is skipped.
  EXPECT_EQ(utf8ToWindows1252("\xCE\xB1x\xF0\x9F\x98\x80\xC3y"),
            (std::vector<uint8_t>{'x', 'y'}));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // One text event with two characters must give two WM_CHAR messages, in order.
  std::strcpy(text.text.text, "\xC3\xBC!");
  SdlEventTranslator translator;
  EXPECT_EQ(messagesOf(translator.translate(text)),
            (std::vector<Expected>{{WM_CHAR, 0xFC}, {WM_CHAR, '!'}}));
}

TEST(MessageTranslation, PointerMessagesPackSignedCoordinatesAndButtons) {
  SdlEventTranslator translator;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = -12;
  motion.motion.y = 640;
  motion.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
  MSG move = translator.translate(motion)[0];
  EXPECT_EQ(move.message, WM_MOUSEMOVE);
  // The mask leaves out other bits of wParam, such as those for Shift and Control, which this test
  // does not set up.
  EXPECT_EQ(move.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON),
            MK_LBUTTON | MK_RBUTTON);
  // -12 is packed as 0xFFF4 in the low half and 640 as 0x0280 in the high half. Only the cast to a
  // signed 16-bit type brings the negative value back; without it x would read as 65524.
  EXPECT_EQ(static_cast<int16_t>(move.lParam & 0xFFFF), -12);
  EXPECT_EQ(static_cast<int16_t>(move.lParam >> 16), 640);

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_MIDDLE;
  button.button.clicks = 2;
  button.button.x = 3;
  button.button.y = 4;
  MSG down = translator.translate(button)[0];
  // No window that asks for double clicks: a plain press.
  EXPECT_EQ(down.message, WM_MBUTTONDOWN);
  EXPECT_EQ(down.wParam & MK_MBUTTON, MK_MBUTTON);
  EXPECT_EQ(down.lParam, MAKELPARAM(3, 4));
  button.type = SDL_MOUSEBUTTONUP;
  MSG up = translator.translate(button)[0];
  EXPECT_EQ(up.message, WM_MBUTTONUP);
  // The button state is the one after the event, so the released button is no longer among those
  // held.
  EXPECT_EQ(up.wParam & MK_MBUTTON, 0u);
}

constexpr UINT APPLICATION_MESSAGE = 0x8001;
// A global, because the window procedure is a plain function with no fixture to write to.
int applicationMessagesDelivered = 0;

LRESULT countApplicationMessages(HWND, UINT message, WPARAM, LPARAM) {
  // The comparison adds 1 or 0, so messages that arrive while the window is created or destroyed
  // are not counted.
  applicationMessagesDelivered += message == APPLICATION_MESSAGE;
  return 0;
}

// A real window on the dummy driver, of a class that asks for double
// clicks.
class WindowEvents : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSA windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = countApplicationMessages;
    windowClass.lpszClassName = "translation test";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    window = CreateWindowExA(0, "translation test", "", WS_POPUP, 0, 0, 80, 60);
    ASSERT_NE(window, nullptr);
    // The window handle is the SDL window id in pointer form, so events can be addressed to the
    // window by casting it back.
    windowId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
  }
  // The class name must be free again, because the next test's SetUp registers it anew.
  void TearDown() override {
    DestroyWindow(window);
    UnregisterClassA("translation test");
  }
  SDL_Event windowEvent(uint8_t kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = kind;
    return event;
  }

  HWND window = nullptr;
  uint32_t windowId = 0;
  SdlEventTranslator translator;
};

// SDL keeps counting the clicks of a series, while the messages alternate between press and double
// click. So counts 2 and 4 are double clicks, and 3 is a plain press again.
TEST_F(WindowEvents, EverySecondClickOfASeriesIsADoubleClick) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = windowId;
  press.button.button = SDL_BUTTON_LEFT;
  const std::pair<uint8_t, UINT> clicks[] = {{1, WM_LBUTTONDOWN},
                                             {2, WM_LBUTTONDBLCLK},
                                             {3, WM_LBUTTONDOWN},
                                             {4, WM_LBUTTONDBLCLK}};
  for (auto [count, expected] : clicks) {
    press.button.clicks = count;
    MSG message = translator.translate(press)[0];
    EXPECT_EQ(message.message, expected) << int(count);
    EXPECT_EQ(message.hwnd, window);
  }
}

TEST_F(WindowEvents, WindowChangesBecomeTheirMessages) {
  struct Case {
    uint8_t kind;
    std::vector<Expected> expected;
  };
  // Focus changes give two messages whose order is mirrored: activation comes before the focus on
  // gaining it and after it on losing it. The pointer entering the window gives none.
  const Case cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, {{WM_SIZE, SIZE_MINIMIZED}}},
      {SDL_WINDOWEVENT_RESTORED, {{WM_SIZE, SIZE_RESTORED}}},
      {SDL_WINDOWEVENT_MAXIMIZED, {{WM_SIZE, SIZE_MAXIMIZED}}},
      {SDL_WINDOWEVENT_FOCUS_GAINED, {{WM_ACTIVATEAPP, 1}, {WM_SETFOCUS, 0}}},
      {SDL_WINDOWEVENT_FOCUS_LOST, {{WM_KILLFOCUS, 0}, {WM_ACTIVATEAPP, 0}}},
      {SDL_WINDOWEVENT_EXPOSED, {{WM_PAINT, 0}}},
      {SDL_WINDOWEVENT_CLOSE, {{WM_CLOSE, 0}}},
      {SDL_WINDOWEVENT_ENTER, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(messagesOf(translator.translate(windowEvent(c.kind))), c.expected)
        << int(c.kind);
  }
}

// Switching modes makes the window anew while the player may still hold
// Alt+Return: SDL lets go of the keys as the old window goes and reports the
// key's next repeat as a press in the new one.
TEST_F(WindowEvents, AKeyHeldOnIntoANewWindowWasAlreadyDown) {
  struct Case {
    const char *what;
    uint16_t modifiersAtFocus;
    bool releasedInNewWindow;
    bool previouslyDown;
  };
  const Case cases[] = {
      {"held on", KMOD_LALT, false, true},
      {"let go while no window had the focus", KMOD_NONE, false, false},
      {"let go of Return, Alt still held", KMOD_LALT, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Remembered keys belong to a translator, so each case begins with a new one.
    SdlEventTranslator fresh;
    HWND old = CreateWindowExA(0, "translation test", "", WS_POPUP, 0, 0, 8, 8);
    ASSERT_NE(old, nullptr);
    SDL_Event press = keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    press.key.windowID =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(old));
    EXPECT_EQ(fresh.translate(press)[0].lParam & KEY_PREVIOUSLY_DOWN, 0);
    DestroyWindow(old);
    SDL_Event letGo = press;
    letGo.type = SDL_KEYUP;
    // The release still names the old window, which is gone, so no message comes of it. The key's
    // fate is settled only when the new window gets the focus.
    EXPECT_TRUE(fresh.translate(letGo).empty());

    // The modifiers at the moment of focus decide: with Alt still held the key counts as held on,
    // and with none it counts as released.
    SDL_SetModState(static_cast<SDL_Keymod>(c.modifiersAtFocus));
    fresh.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    press.key.windowID = windowId;
    if (c.releasedInNewWindow) {
      // A release in the new window does count, so the press after it is a fresh one although Alt
      // is still down.
      letGo.key.windowID = windowId;
      fresh.translate(letGo);
    }
    std::vector<MSG> again = fresh.translate(press);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ((again[0].lParam & KEY_PREVIOUSLY_DOWN) != 0, c.previouslyDown);
    // The modifier state is global to SDL and would otherwise carry over into later cases and
    // tests.
    SDL_SetModState(KMOD_NONE);
  }
}

TEST_F(WindowEvents, TheQueueKeepsQuitAndPaintBehindOtherMessages) {
  MSG message;
  // Takes out what creating the window has queued, so that taken holds only what this test causes.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  // The quit is posted first but expected last, and the two invalidations are expected as a single
  // WM_PAINT.
  PostQuitMessage(0);
  InvalidateRect(window);
  InvalidateRect(window);
  PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  std::vector<Expected> taken;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back({message.message, message.wParam});
    // This turns the key press into a WM_CHAR during the loop. It is queued after the paint
    // request, yet it must still come out ahead of it.
    TranslateMessage(&message);
  }
  EXPECT_EQ(taken, (std::vector<Expected>{{WM_KEYDOWN, VK_RETURN},
                                          {WM_CHAR, VK_RETURN},
                                          {WM_PAINT, 0},
                                          {WM_QUIT, 0}}));
}

TEST_F(WindowEvents, MessagesForADestroyedWindowAreDropped) {
  PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
  PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&message);
  EXPECT_EQ(applicationMessagesDelivered, 1);
  DestroyWindow(window);
  // The second message is still handed out after the window is gone, but dispatching it must not
  // reach the window procedure, so the count stays at 1.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&message);
  EXPECT_EQ(applicationMessagesDelivered, 1);
  // TearDown passes this member to DestroyWindow, so it must not keep the handle of the window
  // destroyed above.
  window = nullptr;
}

} // namespace
