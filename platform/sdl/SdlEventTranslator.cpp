/*
 * Translates each SDL event into zero or more window messages, returned in the order they are to
 * be handled. Two pieces of state outlast a call: the buttons held and the keys held, both updated
 * from the events themselves, so events must be passed in the order they occurred and none left
 * out. Gaining the focus prunes the held keys before its messages are made. The window table
 * supplies the handle for a window number and the record that tells class style and SDL window.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "platform/VirtualKeys.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlWindowTable.h"
#include "platform/sdl/Windows1252.h"

#include <SDL.h>

#include <array>

namespace {

// Each mask covers the left and right key of its kind.
constexpr std::array<uint16_t, 4> MODIFIER_GROUPS = {KMOD_SHIFT, KMOD_CTRL,
                                                     KMOD_ALT, KMOD_GUI};
constexpr uint16_t CHORD_MODIFIERS =
    KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI;

// Tells whether every kind of modifier in the chord is still down, on either side: a key pressed
// with left Shift still passes when only right Shift is held. An empty chord fails, so keys
// pressed without modifiers are forgotten when the focus comes.
bool chordHeld(uint16_t chord, uint16_t held) {
  for (uint16_t group : MODIFIER_GROUPS) {
    if ((chord & group) != 0 && (held & group) == 0) {
      return false;
    }
  }
  return chord != 0;
}

} // namespace

std::vector<MSG> SdlEventTranslator::translate(const SDL_Event &event) {
  std::vector<MSG> messages;
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    translateKey(event, messages);
    break;
  case SDL_TEXTINPUT:
    translateText(event, messages);
    break;
  case SDL_MOUSEMOTION:
    // Motion events carry their own button state, so heldButtons is not used here.
    messages.push_back({SdlWindowTable::handleOf(event.motion.windowID),
                        WM_MOUSEMOVE, keyFlags(event.motion.state),
                        MAKELPARAM(event.motion.x, event.motion.y)});
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    translateButton(event, messages);
    break;
  case SDL_WINDOWEVENT:
    translateWindowEvent(event, messages);
    break;
  default:
    break;
  }
  return messages;
}

// Keys without a virtual-key number give no message and are not tracked. A first press has lParam
// 1, with Alt held 0x20000001; a release without Alt has 0xC0000001.
void SdlEventTranslator::translateKey(const SDL_Event &event,
                                      std::vector<MSG> &messages) {
  WPARAM key = virtualKeyFor(event.key.keysym.sym);
  if (key == 0) {
    return;
  }
  bool down = event.type == SDL_KEYDOWN;
  HWND window = SdlWindowTable::handleOf(event.key.windowID);
  // Returning before the erase keeps the key in heldKeys, so its next press can carry the
  // previously-down bit. A release with window number 0 is still handled.
  if (!down && event.key.windowID != 0 &&
      SdlWindowTable::instance().find(window) == nullptr) {
    // SDL lets go of every key as the focused window is destroyed; the
    // player may hold them still, as when the window is made anew for the
    // other mode.
    return;
  }
  // Must be read before heldKeys changes below, or every press would look like a repeat.
  bool previouslyDown = event.key.repeat != 0 || heldKeys.contains(key);
  if (down) {
    heldKeys[key] = event.key.keysym.mod & CHORD_MODIFIERS;
  } else {
    heldKeys.erase(key);
  }
  bool altHeld = (event.key.keysym.mod & KMOD_ALT) != 0;
  // VK_MENU is named separately because the Alt state may already be clear when Alt itself is
  // released.
  bool system = altHeld || key == VK_F10 || key == VK_MENU;
  LPARAM lParam = KEY_REPEAT_COUNT_ONE;
  if (altHeld) {
    lParam |= KEY_CONTEXT_ALT;
  }
  if (!down) {
    lParam |= KEY_PREVIOUSLY_DOWN | KEY_RELEASED;
  } else if (previouslyDown) {
    lParam |= KEY_PREVIOUSLY_DOWN;
  }
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                      : (system ? WM_SYSKEYUP : WM_KEYUP);
  messages.push_back({window, message, key, lParam});
}

// As a window gains the focus SDL reads which modifiers are down, and no
// other key: a key held on from a window that went counts as held while
// the modifiers it was pressed with still are, and as let go otherwise.
void SdlEventTranslator::forgetKeysLetGo() {
  uint16_t modifiers = SDL_GetModState();
  // Keys dropped here count as new when next pressed.
  std::erase_if(heldKeys, [modifiers](const auto &held) {
    return !chordHeld(held.second, modifiers);
  });
}

void SdlEventTranslator::translateText(const SDL_Event &event,
                                       std::vector<MSG> &messages) {
  HWND window = SdlWindowTable::handleOf(event.text.windowID);
  // One text event may hold several characters, and each becomes its own WM_CHAR.
  for (uint8_t character : utf8ToWindows1252(event.text.text)) {
    messages.push_back({window, WM_CHAR, character, KEY_REPEAT_COUNT_ONE});
  }
}

void SdlEventTranslator::translateButton(const SDL_Event &event,
                                         std::vector<MSG> &messages) {
  const SDL_MouseButtonEvent &button = event.button;
  UINT down = 0;
  switch (button.button) {
  case SDL_BUTTON_LEFT:
    down = WM_LBUTTONDOWN;
    break;
  case SDL_BUTTON_RIGHT:
    down = WM_RBUTTONDOWN;
    break;
  case SDL_BUTTON_MIDDLE:
    down = WM_MBUTTONDOWN;
    break;
  default:
    // Other buttons give no message and never enter heldButtons.
    return;
  }
  HWND window = SdlWindowTable::handleOf(button.windowID);
  UINT message = down;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // Updated before keyFlags reads it, so a press includes its own button and a release does not.
    heldButtons |= SDL_BUTTON(button.button);
    // Every second click of a quick series is the double click, as the
    // clicks after a double click start a new pair.
    const WindowRecord *record = SdlWindowTable::instance().find(window);
    bool wantsDoubleClicks =
        record != nullptr && (record->classStyle & CS_DBLCLKS) != 0;
    if (wantsDoubleClicks && button.clicks >= 2 && button.clicks % 2 == 0) {
      // Down, up and double click are numbered in the same order for each button: right down
      // 0x0204 plus 2 is 0x0206.
      message = down + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
  } else {
    heldButtons &= ~SDL_BUTTON(button.button);
    // The up message follows its down message by 1, so right down 0x0204 gives 0x0205.
    message = down + (WM_LBUTTONUP - WM_LBUTTONDOWN);
  }
  messages.push_back(
      {window, message, keyFlags(heldButtons), MAKELPARAM(button.x, button.y)});
}

void SdlEventTranslator::translateWindowEvent(const SDL_Event &event,
                                              std::vector<MSG> &messages) {
  HWND window = SdlWindowTable::handleOf(event.window.windowID);
  // May be null for a window no longer in the table; only the maximised case needs it.
  const WindowRecord *record = SdlWindowTable::instance().find(window);
  switch (event.window.event) {
  case SDL_WINDOWEVENT_EXPOSED:
    messages.push_back({window, WM_PAINT, 0, 0});
    break;
  case SDL_WINDOWEVENT_MOVED:
    messages.push_back({window, WM_MOVE, 0,
                        MAKELPARAM(event.window.data1, event.window.data2)});
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    messages.push_back({window, WM_SIZE, SIZE_MINIMIZED, 0});
    break;
  case SDL_WINDOWEVENT_MAXIMIZED:
    // A window shown full screen may be reported maximised by the window
    // manager; only a framed window's maximise button counts.
    if (record != nullptr &&
        (SDL_GetWindowFlags(record->window) & SDL_WINDOW_FULLSCREEN) == 0) {
      messages.push_back({window, WM_SIZE, SIZE_MAXIMIZED, 0});
    }
    break;
  case SDL_WINDOWEVENT_RESTORED:
    messages.push_back({window, WM_SIZE, SIZE_RESTORED, 0});
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    forgetKeysLetGo();
    // Activation comes before focus here, and the order is reversed when the focus is lost.
    messages.push_back({window, WM_ACTIVATEAPP, 1, 0});
    messages.push_back({window, WM_SETFOCUS, 0, 0});
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    messages.push_back({window, WM_KILLFOCUS, 0, 0});
    messages.push_back({window, WM_ACTIVATEAPP, 0, 0});
    break;
  case SDL_WINDOWEVENT_CLOSE:
    messages.push_back({window, WM_CLOSE, 0, 0});
    break;
  default:
    break;
  }
}

// The buttons come from the caller, but Shift and Ctrl are read from SDL's state at the time of
// the call.
WPARAM SdlEventTranslator::keyFlags(uint32_t buttons) const {
  WPARAM flags = 0;
  if ((buttons & SDL_BUTTON_LMASK) != 0) {
    flags |= MK_LBUTTON;
  }
  if ((buttons & SDL_BUTTON_RMASK) != 0) {
    flags |= MK_RBUTTON;
  }
  if ((buttons & SDL_BUTTON_MMASK) != 0) {
    flags |= MK_MBUTTON;
  }
  SDL_Keymod modifiers = SDL_GetModState();
  if ((modifiers & KMOD_SHIFT) != 0) {
    flags |= MK_SHIFT;
  }
  if ((modifiers & KMOD_CTRL) != 0) {
    flags |= MK_CONTROL;
  }
  return flags;
}
