#pragma once

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/gui/Button.h"
#include "engine/platform/SoundSample.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/Worker.h"
#include "platform/WindowTypes.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/StaffStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace appliance_test {

constexpr int32_t FRAME_MS = 16;
// Every product button picture: four frames of this size stacked.
constexpr int32_t BUTTON_W = 30;
constexpr int32_t BUTTON_H = 20;
// Every appliance picture: one frame of this size unless told otherwise.
constexpr int32_t PICTURE_W = 60;
constexpr int32_t PICTURE_H = 50;

// One entry of an appliance's "products" list.
struct ProductSpec {
  std::string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t stock = Product::NOT_COUNTED;
  int32_t price = 0;
};

// A description entry as data/appliance_descriptions.xml holds it; the
// kinds' own keys are added to it with addInteger and addText.
inline RefPtr<Node> describeAppliance(const std::string &name,
                                      const std::string &className,
                                      const std::string &graphic,
                                      int32_t productionTime,
                                      const std::vector<ProductSpec> &products,
                                      const std::string &soundPrefix = "") {
  RefPtr<Node> entry(new Node(name, className));
  entry->add(Value::makeString("graphic", graphic, false));
  entry->add(Value::makeString("sound_prefix", soundPrefix, false));
  entry->add(Value::makeInteger("production_time", productionTime, false));
  RefPtr<Vector> list(new Vector("products"));
  for (const ProductSpec &spec : products) {
    RefPtr<Node> product(new Node("", "Node"));
    product->add(Value::makeString("name", spec.name, false));
    product->add(Value::makeInteger("prodx", spec.x, false));
    product->add(Value::makeInteger("prody", spec.y, false));
    product->add(Value::makeInteger("stock", spec.stock, false));
    product->add(Value::makeInteger("price", spec.price, false));
    list->add(product.get());
  }
  entry->add(list.get());
  return entry;
}

inline void addInteger(Node &entry, const std::string &key, int32_t value) {
  entry.add(Value::makeInteger(key, value, false));
}

inline void addText(Node &entry, const std::string &key,
                    const std::string &value) {
  entry.add(Value::makeString(key, value, false));
}

// A strip of `frames` frames of w x h stacked downwards whose pixels hold
// their frame's index in the low byte.
inline RefPtr<MemorySurface32> strip(int32_t w, int32_t h, int32_t frames) {
  RefPtr<MemorySurface32> surface(new MemorySurface32(w, h * frames));
  for (int32_t y = 0; y < h * frames; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      surface->pixelWords()[surface->pixelIndex(x, y)] =
          0xFF000000u | static_cast<uint32_t>(y / h);
    }
  }
  return surface;
}

// The frame of its strip a sprite shows.
inline int32_t shownFrame(const Sprite &sprite) {
  const Rect *source = sprite.getSourceRect();
  return source != nullptr && source->h > 0 ? source->y / source->h : 0;
}

// The staff's stage with what appliances reach besides: the resources (test
// pictures in the game's picture section, samples in the sound sections,
// the stock counter's font), the product catalogue, the day's products at
// start, the appliance descriptions for the kitchen, and a scene root
// holding the hub and the game layers, run frame by frame through the real
// walks. Pointer input goes through the hub's own dispatcher.
class ApplianceStage : public StaffStage {
protected:
  void SetUp() override {
    StaffStage::SetUp();
    ResourceManager::create();
    ProductCatalogue::create();
    applianceDescriptions = new Node("appliance_descriptions", "Node");
    Properties::instance()->setNode("appliance_descriptions",
                                    applianceDescriptions.get());
    counterFont = gui_test::fixtureFont();
    addResource(GAME_PICTURES_SECTION, "FONT_PRODUCT_COUNTER",
                counterFont.get());
    addSound("preloading", "SOUND_MOUSECLICK");
    addSound(GAME_SOUNDS_SECTION, "SOUND_TRAY_FULL");
    GameNode::appendChild(root.get(), GameController::instance());
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::appendChild(root.get(), layer.get());
    }
    sound.plays();
  }

  void TearDown() override {
    GameNode::releaseChildren(root.get());
    ProductCatalogue::releaseInstance();
    ResourceManager::shutdown();
    StaffStage::TearDown();
  }

  // A worker standing on node 1 of the graph, in the floor layer and in the
  // customer manager's staff.
  RefPtr<Worker> hire(PathGraph *graph) {
    RefPtr<Node> entry(new Node("WORKER", "Node"));
    entry->add(Value::makeInteger("walk_speed", 330, false));
    RefPtr<Worker> worker(new Worker(entry.get()));
    worker->walker.graph = graph;
    worker->walker.arrive(1);
    GameNode::appendChild(GameFlow::instance()->layers[3].get(), worker.get());
    CustomerManager::instance()->addWorker(worker.get());
    return worker;
  }

  void addResource(const std::string &section, const std::string &name,
                   RefCounted *payload) {
    gui_test::addReadyResource(section, name, payload);
  }
  // A picture of the game's section; see strip.
  void addPicture(const std::string &name, int32_t w, int32_t h,
                  int32_t frames = 1) {
    addResource(GAME_PICTURES_SECTION, name, strip(w, h, frames).get());
  }
  // A product button's picture: four frames stacked, as every button's.
  void addButtonPicture(const std::string &product) {
    addPicture(product, BUTTON_W, BUTTON_H, Button::FRAME_COUNT);
  }
  // A sample that soundsPlayed names by its resource name.
  void addSound(const std::string &section, const std::string &name) {
    RefPtr<SoundSample> sample = sound.loadSample(name + ".wav");
    sampleNames["sample" + std::to_string(++samplesLoaded)] = name;
    addResource(section, name, sample.get());
  }
  // The sounds played since the last call, by resource name, in order.
  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> played;
    for (const std::string &handle : sound.plays()) {
      auto found = sampleNames.find(handle);
      played.push_back(found != sampleNames.end() ? found->second : handle);
    }
    return played;
  }

  // The products the day makes available; set before building appliances.
  void offerProducts(const std::vector<std::string> &names) {
    LevelDescription::instance()->productsAtStart = names;
  }
  // Made as the kitchen makes it: through the class registry by the entry's
  // type name, its graphic built once, hung into the floor layer.
  Appliance *build(const RefPtr<Node> &entry) {
    applianceDescriptions->add(entry.get());
    return Kitchen::instance()->createAppliance(entry->name);
  }

  void frame(int32_t ms = FRAME_MS) {
    updater.update(ms);
    remover.update(ms);
  }
  void runFor(int32_t ms) {
    for (int32_t time = 0; time < ms; time += FRAME_MS) {
      frame();
    }
  }

  // The player's pointer, one window message and one frame each.
  void move(int32_t x, int32_t y) { send(WM_MOUSEMOVE, 0, x, y); }
  void drag(int32_t x, int32_t y) { send(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
  void press(int32_t x, int32_t y) { send(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
  void release(int32_t x, int32_t y) { send(WM_LBUTTONUP, 0, x, y); }
  void click(int32_t x, int32_t y) {
    move(x, y);
    press(x, y);
    release(x, y);
  }

  gui_test::SoundScope sound;
  RefPtr<Node> applianceDescriptions;
  RefPtr<BitmapFont> counterFont;
  RefPtr<GameNode> root{new GameNode()};
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};

private:
  void send(UINT message, WPARAM flags, int32_t x, int32_t y) {
    GameController::instance()->getDispatcher()->onWindowMessage(
        message, flags, MAKELPARAM(x, y));
    frame();
  }

  std::map<std::string, std::string> sampleNames;
  int32_t samplesLoaded = 0;
};

} // namespace appliance_test
