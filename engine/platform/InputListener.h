#pragma once

#include <cstdint>

// Something that takes keyboard and mouse input: dialogs, scenes, widgets.
// Coordinates are picture pixels, key flags the MK_ bits of the message;
// a handler returns true when it consumed the event.
class InputListener {
public:
  virtual ~InputListener() = default;
  virtual bool onKeyDown(uint32_t virtualKey);
  virtual bool onKeyUp(uint32_t virtualKey);
  virtual bool onChar(uint32_t character);
  virtual void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags);
  virtual bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                bool doubleClick);
  virtual bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags);
  virtual bool onMiddleButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                  bool doubleClick);
  virtual bool onMiddleButtonUp(int32_t x, int32_t y, uint32_t keyFlags);
  virtual bool onRightButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                 bool doubleClick);
  virtual bool onRightButtonUp(int32_t x, int32_t y, uint32_t keyFlags);
  virtual void setInputEnabled(bool enabled);
  virtual bool isInputEnabled() const;

private:
  bool enabled = true;
};
