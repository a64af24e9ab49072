#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/gui/BitmapFont.h"
#include "engine/platform/InputDispatcher.h"
#include "engine/platform/ListenerChain.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "platform/WindowTypes.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gui_test {

// A resource that is loaded from the start with a payload made by the test.
class ReadyResource : public Resource {
public:
  explicit ReadyResource(RefCounted *object)
      : Resource(std::string("ready")), payload(object) {
    markLoaded();
  }
  void load() override {}
  RefCounted *getPayload() override { return payload.get(); }
  RefPtr<RefCounted> payload;
};

// Puts a ready payload into the resource manager's section, making the
// section when it has none yet.
inline void addReadyResource(const std::string &section,
                             const std::string &name, RefCounted *payload) {
  ResourceManager *manager = ResourceManager::instance();
  auto found = manager->sections.find(section);
  if (found == manager->sections.end()) {
    manager->addSection(new ResourceSection(section));
    found = manager->sections.find(section);
  }
  found->second->addResource(name, new ReadyResource(payload));
}

// The global properties and resource manager for one test, with sections
// that the test fills with ready payloads.
class ResourceScope {
public:
  ResourceScope() {
    Properties::create();
    ResourceManager::create();
  }
  ~ResourceScope() {
    ResourceManager::shutdown();
    Properties::releaseInstance();
  }
  ResourceScope(const ResourceScope &) = delete;
  ResourceScope &operator=(const ResourceScope &) = delete;

  void add(const std::string &section, const std::string &name,
           RefCounted *payload) {
    addReadyResource(section, name, payload);
  }
};

// A 32-bit image with every pixel set to one word.
inline RefPtr<MemorySurface32> filledSurface(int32_t width, int32_t height,
                                             uint32_t pixel) {
  RefPtr<MemorySurface32> surface(new MemorySurface32(width, height));
  for (int32_t i = 0; i < width * height; ++i) {
    surface->pixelWords()[i] = pixel;
  }
  return surface;
}

inline uint32_t pixelAt(MemorySurface32 &surface, int32_t x, int32_t y) {
  return surface.pixelWords()[surface.pixelIndex(x, y)];
}

// The first node of an XML text, read as the value tree reads a
// description.
class Description {
public:
  explicit Description(const std::string &xml) : document(new Document("")) {
    EXPECT_TRUE(document->loadText(xml.c_str()));
  }
  Abstract *node() const { return document->at(0); }

private:
  RefPtr<Document> document;
};

// A font of fixed metrics: every printable glyph advances 10 pixels, so a
// word of n letters measures 10n + 1 and a space 10. Lines are 14 apart,
// glyphs 12 high, with 2 pixels of top and 3 of bottom padding.
constexpr int32_t FONT_ADVANCE = 10;
constexpr int32_t FONT_GLYPH_HEIGHT = 12;
constexpr int32_t FONT_LINE_HEIGHT = 14;
constexpr int32_t FONT_TOP_PAD = 2;
constexpr int32_t FONT_BOTTOM_PAD = 3;
constexpr uint32_t FONT_INK = 0xFFFFFFFF;

inline RefPtr<BitmapFont> fixtureFont() {
  RefPtr<BitmapFont> font(new BitmapFont);
  font->image = filledSurface(FONT_ADVANCE, FONT_GLYPH_HEIGHT, FONT_INK);
  for (int c = 33; c < 127; ++c) {
    Glyph &glyph = font->glyphs[c];
    glyph.defined = true;
    glyph.rect = {0, 0, FONT_ADVANCE - 1, FONT_GLYPH_HEIGHT};
    glyph.width = FONT_ADVANCE;
  }
  font->glyphHeight = FONT_GLYPH_HEIGHT;
  font->lineheight = FONT_LINE_HEIGHT;
  font->spacewidth = FONT_ADVANCE;
  font->toppad = FONT_TOP_PAD;
  font->bottompad = FONT_BOTTOM_PAD;
  return font;
}

// A player's input as it arrives: window messages queued on a dispatcher
// and worked in its update, offered to one chain of listeners, the one
// added last first.
class PlayerInput {
public:
  PlayerInput() {
    chain.useList = true;
    dispatcher.addListener(&chain);
  }
  ~PlayerInput() { dispatcher.removeListener(&chain); }
  PlayerInput(const PlayerInput &) = delete;
  PlayerInput &operator=(const PlayerInput &) = delete;

  void add(InputListener *listener) { chain.addListener(listener, true); }

  void move(int32_t x, int32_t y) { send(WM_MOUSEMOVE, 0, x, y); }
  void drag(int32_t x, int32_t y) { send(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
  void press(int32_t x, int32_t y) { send(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
  void doubleClick(int32_t x, int32_t y) {
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  }
  void release(int32_t x, int32_t y) { send(WM_LBUTTONUP, 0, x, y); }
  void click(int32_t x, int32_t y) {
    press(x, y);
    release(x, y);
  }
  void keyDown(uint32_t key) { sendKey(WM_KEYDOWN, key); }
  void keyUp(uint32_t key) { sendKey(WM_KEYUP, key); }
  void key(uint32_t key) {
    keyDown(key);
    keyUp(key);
  }
  void type(const std::u16string &text) {
    for (char16_t c : text) {
      sendKey(WM_CHAR, c);
    }
  }

  InputDispatcher dispatcher;
  ListenerChain chain;

private:
  void send(UINT message, WPARAM flags, int32_t x, int32_t y) {
    dispatcher.onWindowMessage(message, flags, MAKELPARAM(x, y));
    dispatcher.update(0);
  }
  void sendKey(UINT message, WPARAM key) {
    dispatcher.onWindowMessage(message, key, 0);
    dispatcher.update(0);
  }
};

// Takes what the listeners before it leave, to show what was consumed.
class BackstopListener : public InputListener {
public:
  bool onLeftButtonDown(int32_t, int32_t, uint32_t, bool) override {
    ++presses;
    return false;
  }
  bool onChar(uint32_t) override {
    ++characters;
    return false;
  }
  int presses = 0;
  int characters = 0;
};

// Counts a widget's callbacks.
struct CallbackLog {
  static void record(void *context, RefCounted *source) {
    auto *log = static_cast<CallbackLog *>(context);
    log->sources.push_back(source);
  }
  std::vector<RefCounted *> sources;
};

// A sound system over a recording library, with samples that widgets find
// as sound resources.
class SoundScope {
public:
  SoundScope() {
    SoundSystem::create(44100, 32, library);
    library.takeLog();
  }
  ~SoundScope() { SoundSystem::releaseInstance(); }
  SoundScope(const SoundScope &) = delete;
  SoundScope &operator=(const SoundScope &) = delete;

  // Samples are named "sample1", "sample2"... by the library in the order
  // they are loaded.
  RefPtr<SoundSample> loadSample(const std::string &file) {
    RefPtr<SoundSample> sample(new SoundSample);
    sample->load(file, FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED);
    library.takeLog();
    return sample;
  }
  // The samples played since the last call.
  std::vector<std::string> plays() {
    std::vector<std::string> played;
    for (const std::string &call : library.takeLog()) {
      if (call.rfind("PlaySound", 0) == 0) {
        // "PlaySound channel sample ..."
        size_t start = call.find(' ', call.find(' ') + 1) + 1;
        played.push_back(call.substr(start, call.find(' ', start) - start));
      }
    }
    return played;
  }

  RecordingSoundLibrary library;
};

} // namespace gui_test
