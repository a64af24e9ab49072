/*
 * Keeps classes by name and windows by handle in two maps, whose entries stay in place while
 * others come and go, so a pointer from findClass or find holds until its own entry is removed.
 */
#include "platform/sdl/SdlWindowTable.h"

#include <SDL.h>

SdlWindowTable &SdlWindowTable::instance() {
  static SdlWindowTable table;
  return table;
}

bool SdlWindowTable::registerClass(const WNDCLASSA &windowClass) {
  if (windowClass.lpszClassName == nullptr) {
    return false;
  }
  std::string name = windowClass.lpszClassName;
  if (classes.contains(name)) {
    return false;
  }
  // The caller's name may not outlive the call, so the class points at the record's own copy. That
  // pointer is taken once the record sits in the map, because moving a short string would change
  // its address.
  ClassRecord &record = classes[name];
  record.name = name;
  record.windowClass = windowClass;
  record.windowClass.lpszClassName = record.name.c_str();
  return true;
}

bool SdlWindowTable::unregisterClass(const std::string &name) {
  return classes.erase(name) > 0;
}

const WNDCLASSA *SdlWindowTable::findClass(const std::string &name) const {
  auto found = classes.find(name);
  return found == classes.end() ? nullptr : &found->second.windowClass;
}

HWND SdlWindowTable::add(const WindowRecord &record) {
  HWND handle = handleOf(SDL_GetWindowID(record.window));
  windows[handle] = record;
  return handle;
}

void SdlWindowTable::remove(HWND window) { windows.erase(window); }

WindowRecord *SdlWindowTable::find(HWND window) {
  auto found = windows.find(window);
  return found == windows.end() ? nullptr : &found->second;
}

// SDL's ids start at 1, so no window gets the null handle.
HWND SdlWindowTable::handleOf(uint32_t windowId) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(windowId));
}
