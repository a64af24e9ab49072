#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"

#include <gtest/gtest.h>

#include <string>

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
    ResourceManager *manager = ResourceManager::instance();
    auto found = manager->sections.find(section);
    if (found == manager->sections.end()) {
      manager->addSection(new ResourceSection(section));
      found = manager->sections.find(section);
    }
    found->second->addResource(name, new ReadyResource(payload));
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

} // namespace gui_test
