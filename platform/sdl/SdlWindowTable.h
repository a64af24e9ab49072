#pragma once

#include "platform/WindowTypes.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Window;

// What the layer keeps of one window besides SDL's own.
struct WindowRecord {
  SDL_Window *window = nullptr;
  WNDPROC procedure = nullptr;
  UINT classStyle = 0;
  uint32_t style = 0;
  // Where the program last put the client area on the screen.
  int32_t left = 0;
  int32_t top = 0;
};

// The registered window classes and the live windows. A window's handle is
// its SDL window id, which SDL never reuses, so a message still queued for a
// destroyed window finds no record instead of a stranger's.
class SdlWindowTable {
public:
  static SdlWindowTable &instance();

  bool registerClass(const WNDCLASSA &windowClass);
  bool unregisterClass(const std::string &name);
  const WNDCLASSA *findClass(const std::string &name) const;

  HWND add(const WindowRecord &record);
  void remove(HWND window);
  WindowRecord *find(HWND window);
  static HWND handleOf(uint32_t windowId);

private:
  struct ClassRecord {
    WNDCLASSA windowClass;
    std::string name;
  };
  std::map<std::string, ClassRecord> classes;
  std::map<HWND, WindowRecord> windows;
};
