#pragma once

#include "platform/WindowTypes.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

// Turns one SDL event into the window messages it stands for: keys with
// virtual-key numbers (Alt-held keys and F10 as system keys), typed text as
// Windows-1252 characters, the pointer and its buttons with MK_ flags and
// packed signed coordinates, double clicks for classes that ask for them,
// and the window's minimise, restore, focus, expose and close. A key
// message's previous-state bit tells whether the key was already down,
// across windows as well.
class SdlEventTranslator {
public:
  std::vector<MSG> translate(const SDL_Event &event);

private:
  void translateKey(const SDL_Event &event, std::vector<MSG> &messages);
  void translateText(const SDL_Event &event, std::vector<MSG> &messages);
  void translateButton(const SDL_Event &event, std::vector<MSG> &messages);
  void translateWindowEvent(const SDL_Event &event, std::vector<MSG> &messages);
  WPARAM keyFlags(uint32_t buttons) const;
  void forgetKeysLetGo();

  // Buttons held as the events told, so that a button message's flags match
  // the events before it rather than the state at the time of polling.
  uint32_t heldButtons = 0;
  // Keys held, each with the modifiers it was pressed with.
  std::map<WPARAM, uint16_t> heldKeys;
};
