/*
 * Keeps a named, ordered group of resources and tells the manager what to load next and how much
 * is done. Resources sit in a vector in the order they were added, with a map from name to index
 * beside it. A section built from a description may share resources with sections the manager
 * already holds, so their loaded state can change from outside.
 */
#include "engine/resources/ResourceSection.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/resources/ResourceManager.h"

#include <cstdio>

const TypeRecord ResourceSection::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *NAME_KEY = "name";
constexpr const char *AUTO_KEY = "auto";

const char *yesOrNo(bool value) { return value ? "yes" : "no"; }
} // namespace

const TypeRecord *ResourceSection::getTypeRecord() const { return &typeRecord; }

ResourceSection::ResourceSection(std::string name) : name(std::move(name)) {}

ResourceSection::ResourceSection(Node &description, ResourceManager *manager)
    : name(description.findValue(NAME_KEY).toString()),
      autoLoad(description.contains(AUTO_KEY) &&
               description.findValue(AUTO_KEY).toBool()) {
  ClassRegistry &registry = ClassRegistry::instance();
  for (const RefPtr<Abstract> &child : description.children) {
    if (child->kind != Abstract::KIND_NODE) {
      continue;
    }
    // `made` owns the new object for this round only; if it is the wrong kind or a shared one
    // replaces it, it is let go at the end of the round.
    RefPtr<RefCounted> made = registry.createFromNode(child.get());
    // The description names the class: only resource kinds are taken.
    if (!isKindOf(made.get(), &Resource::typeRecord)) {
      continue;
    }
    RefPtr<Resource> resource(static_cast<Resource *>(made.get()));
    if (manager != nullptr) {
      // Searches only sections already added, so two matching children of this same section stay
      // separate resources.
      if (Resource *shared = manager->findResource(*resource)) {
        resource = shared;
      }
    }
    addResource(child->name, resource.get());
  }
}

void ResourceSection::addResource(const std::string &resourceName,
                                  Resource *resource) {
  auto found = indexByName.find(resourceName);
  if (found != indexByName.end()) {
    // A replacement keeps its old place in the load order.
    resources[found->second].second = resource;
  } else {
    // The size before the append is the new index: the third resource gets 2. Erasing or
    // reordering `resources` directly would break these indices.
    indexByName.emplace(resourceName, resources.size());
    resources.emplace_back(resourceName, resource);
  }
  // A replacement may lie before the position, so the search starts over.
  loadPosition = 0;
}

Resource *ResourceSection::findResource(const std::string &resourceName) const {
  auto found = indexByName.find(resourceName);
  return found == indexByName.end() ? nullptr
                                    : resources[found->second].second.get();
}

Resource *ResourceSection::nextUnloaded() {
  if (!started) {
    return nullptr;
  }
  // With three resources, the position at 2 and only the first unloaded, the first sweep runs to 3
  // and rewinds, and the second returns index 0. The position stays on the returned resource until
  // a later call finds it loaded.
  for (int sweep = 0; sweep < 2; ++sweep) {
    while (loadPosition < resources.size() &&
           resources[loadPosition].second->isLoaded()) {
      ++loadPosition;
    }
    if (loadPosition < resources.size()) {
      return resources[loadPosition].second.get();
    }
    loadPosition = 0;
  }
  loadPosition = resources.size();
  return nullptr;
}

// An empty section counts as loaded, so it is never queued.
bool ResourceSection::allLoaded() const {
  for (const auto &[resourceName, resource] : resources) {
    if (!resource->isLoaded()) {
      return false;
    }
  }
  return true;
}

int32_t ResourceSection::totalWeight() const {
  int32_t sum = 0;
  for (const auto &[resourceName, resource] : resources) {
    sum += resource->weight;
  }
  return sum;
}

// Unloaded resources add 0, as their loaded weight is set only by `markLoaded` and cleared by
// `unload`.
int32_t ResourceSection::totalLoadedWeight() const {
  int32_t sum = 0;
  for (const auto &[resourceName, resource] : resources) {
    sum += resource->getLoadedWeight();
  }
  return sum;
}

// A shared resource is unloaded for every section that holds it.
void ResourceSection::unload() {
  for (const auto &[resourceName, resource] : resources) {
    if (resource->isLoaded()) {
      resource->unload();
    }
  }
  loadPosition = 0;
}

std::string ResourceSection::toString() const {
  char text[1024];
  // Only this header line is limited by the buffer; the resource lines are appended to a growing
  // string.
  std::snprintf(text, sizeof text,
                "Auto Load: %s; Has Started: %s; Name: %s;\n\tObjects:",
                yesOrNo(autoLoad), yesOrNo(started), name.c_str());
  std::string result = RefCounted::toString() + text;
  for (const auto &[resourceName, resource] : resources) {
    result += "\n\t\t" + resource->toString();
  }
  return result;
}
