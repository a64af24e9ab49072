/*
 * Maps SDL key codes to virtual-key numbers, by arithmetic where both sides run in sequence and by
 * a table for the rest. Several keys may share one number, so the result cannot always be turned
 * back into the SDL key.
 */
#include "platform/sdl/SdlKeyMap.h"

#include "platform/VirtualKeys.h"

#include <SDL.h>

#include <unordered_map>

uint32_t virtualKeyFor(int32_t sdlKey) {
  // SDL codes letters in lower case and virtual keys use upper case: 'c' is 2 past 'a' and gives
  // 'C'.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
    return 'A' + static_cast<uint32_t>(sdlKey - SDLK_a);
  }
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
    return '0' + static_cast<uint32_t>(sdlKey - SDLK_0);
  }
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
    return VK_F1 + static_cast<uint32_t>(sdlKey - SDLK_F1);
  }
  // SDL places keypad 0 after keypad 9, so it is left to the table; keypad 3 gives VK_NUMPAD0 + 3.
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
    return VK_NUMPAD0 + 1 + static_cast<uint32_t>(sdlKey - SDLK_KP_1);
  }
  // Built once, on the first lookup that gets this far. Left and right modifiers give the same
  // number.
  static const std::unordered_map<int32_t, uint32_t> keys = {
      {SDLK_BACKSPACE, VK_BACK},
      {SDLK_TAB, VK_TAB},
      {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_LSHIFT, VK_SHIFT},
      {SDLK_RSHIFT, VK_SHIFT},
      {SDLK_LCTRL, VK_CONTROL},
      {SDLK_RCTRL, VK_CONTROL},
      {SDLK_LALT, VK_MENU},
      {SDLK_RALT, VK_MENU},
      {SDLK_PAUSE, VK_PAUSE},
      {SDLK_CAPSLOCK, VK_CAPITAL},
      {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_SPACE, VK_SPACE},
      {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_END, VK_END},
      {SDLK_HOME, VK_HOME},
      {SDLK_LEFT, VK_LEFT},
      {SDLK_UP, VK_UP},
      {SDLK_RIGHT, VK_RIGHT},
      {SDLK_DOWN, VK_DOWN},
      {SDLK_PRINTSCREEN, VK_SNAPSHOT},
      {SDLK_INSERT, VK_INSERT},
      {SDLK_DELETE, VK_DELETE},
      {SDLK_KP_0, VK_NUMPAD0},
      {SDLK_KP_MULTIPLY, VK_MULTIPLY},
      {SDLK_KP_PLUS, VK_ADD},
      {SDLK_KP_MINUS, VK_SUBTRACT},
      {SDLK_KP_PERIOD, VK_DECIMAL},
      {SDLK_KP_DIVIDE, VK_DIVIDE},
      {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
      {SDLK_SCROLLLOCK, VK_SCROLL},
      {SDLK_SEMICOLON, VK_OEM_1},
      {SDLK_EQUALS, VK_OEM_PLUS},
      {SDLK_COMMA, VK_OEM_COMMA},
      {SDLK_MINUS, VK_OEM_MINUS},
      {SDLK_PERIOD, VK_OEM_PERIOD},
      {SDLK_SLASH, VK_OEM_2},
      {SDLK_BACKQUOTE, VK_OEM_3},
      {SDLK_LEFTBRACKET, VK_OEM_4},
      {SDLK_BACKSLASH, VK_OEM_5},
      {SDLK_RIGHTBRACKET, VK_OEM_6},
      {SDLK_QUOTE, VK_OEM_7},
  };
  auto found = keys.find(sdlKey);
  // Callers take 0 as no key.
  return found == keys.end() ? 0 : found->second;
}
