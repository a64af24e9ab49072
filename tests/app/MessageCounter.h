#pragma once

#include "engine/platform/WindowMessageListener.h"

// A message of the tests' own, posted to the display's window.
constexpr UINT APPLICATION_MESSAGE = 0x8001;

// Counts the application messages that reach the window's listeners.
class MessageCounter : public WindowMessageListener {
public:
  void onWindowMessage(UINT message, WPARAM, LPARAM) override {
    handled += message == APPLICATION_MESSAGE;
  }
  int handled = 0;
};
