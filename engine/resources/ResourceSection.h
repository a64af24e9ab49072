#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/Resource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Node;
class ResourceManager;

// Named resources that are loaded together. Guarded by the manager's data
// mutex.
class ResourceSection : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  explicit ResourceSection(std::string name);
  // From a section description: "name", "auto", and one resource per child
  // node made through the class registry. A resource that `matches` one of
  // a section the manager already holds is that shared resource instead.
  ResourceSection(Node &description, ResourceManager *manager);

  // A resource of the same name is replaced.
  void addResource(const std::string &resourceName, Resource *resource);
  Resource *findResource(const std::string &resourceName) const;

  // The next resource to load, or null when the section is not started or
  // all is loaded. It looks again from the start when the position reaches
  // the end, since another section may have unloaded a shared resource
  // behind it.
  Resource *nextUnloaded();
  bool allLoaded() const;
  int32_t totalWeight() const;
  int32_t totalLoadedWeight() const;
  // Unloads every loaded resource and rewinds the position.
  void unload();

  std::string toString() const override;

  std::vector<std::pair<std::string, RefPtr<Resource>>> resources;
  std::string name;
  size_t loadPosition = 0;
  bool autoLoad = false;
  bool started = false;

private:
  std::unordered_map<std::string, size_t> indexByName;
};
