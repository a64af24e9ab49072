#pragma once

#include "engine/platform/InputDispatcher.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/ListenerChain.h"
#include "game/screens/KeyWordBinding.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// Watches everything typed, whatever scene is current, for the cheat words:
// typed characters and mouse button releases are collected, and a word's
// binding fires as soon as the collected codes equal the word. It has its
// own dispatcher and chain, so it never takes input from anyone else.
class KeySequenceListener : public InputDispatcher, public InputListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Button releases enter codes no typed word contains, so a click ends any
  // word in progress.
  static constexpr char LEFT_BUTTON_CODE = '\xFF';
  static constexpr char RIGHT_BUTTON_CODE = '\xFE';
  static constexpr char MIDDLE_BUTTON_CODE = '\xFD';

  // Joins the window's listeners and the frame timer's tasks.
  KeySequenceListener();
  ~KeySequenceListener() override;

  static void create();
  static KeySequenceListener *instance();
  static void releaseInstance();

  bool onChar(uint32_t character) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onMiddleButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onRightButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // Trims the front of the buffer until it is empty or begins some word.
  void processBuffer();
  // Fires the word the buffer equals, when its scene is current, and
  // empties the buffer; true also while the buffer begins some word.
  bool matchBuffer();

  // Registering a word again replaces its binding.
  std::unordered_map<std::string, KeyWordBinding> keyWords;
  std::string typedBuffer;

private:
  bool enter(char code);

  ListenerChain chain;
};
