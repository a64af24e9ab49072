#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/ResourceSection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class Resource;

// Holds the resource sections by name, loads requested sections on its
// loader thread one resource at a time, reports the progress and hands out
// loaded objects. Lock order: `loaderMutex`, then `dataMutex`; both are
// recursive, and every operation below holds `dataMutex` throughout.
class ResourceManager : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  // How long shutdown waits for a load in progress to end.
  static constexpr std::chrono::milliseconds LOADER_STOP_LIMIT{10000};

  // Makes the global manager and starts its loader thread.
  static void create();
  static ResourceManager *instance();
  // Stops and joins the loader and releases the manager. False when the
  // loader did not stop in time: it is then left running with the manager,
  // rather than freeing what it still uses.
  static bool shutdown();

  // Reads every description file (in the default read mode) and adds its
  // sections.
  void loadDescriptions();
  // Lets the loader start; it sleeps until then.
  void enableLoading();
  // A section of the same name is replaced; an auto-load section with
  // something to load joins the background queue.
  void addSection(ResourceSection *section);
  // False when the manager has no such section or all of it is loaded.
  bool requestSection(const std::string &name);
  void clearQueue();
  // The loaded share of what was requested; 1 when nothing is requested.
  float progress();
  // The first section of the queue with something left to load, dropping
  // the finished ones in front of it (and counting their weight when asked).
  ResourceSection *nextSectionToLoad(std::vector<std::string> &queue,
                                     bool countFinished);
  // True while a requested section still has something to load.
  bool requestsPending();
  // The loaded object of a resource, or null when it is unknown or not
  // loaded yet.
  RefCounted *getResource(const std::string &resourceName,
                          const std::string &sectionName);
  Resource *findResource(const Resource &resource);
  void unloadSection(const std::string &name);
  // Wakes the loader; a wake-up is latched, so one that comes while the
  // loader is busy is not lost.
  void resumeLoader();

  std::unordered_map<std::string, RefPtr<ResourceSection>> sections;
  std::string basePath;
  std::vector<std::string> descriptionFiles;
  std::vector<std::string> requestQueue;
  std::vector<std::string> autoQueue;
  std::atomic<bool> running{true};
  std::atomic<bool> loadingEnabled{false};
  int32_t requestedWeight = 0;
  int32_t finishedWeight = 0;
  std::atomic<bool> oggToWav{true};

  std::recursive_timed_mutex dataMutex;
  std::recursive_timed_mutex loaderMutex;

private:
  ResourceManager();

  void loaderLoop();
  // One pass: loads at most one resource; false when there was nothing.
  bool loadNext();
  void sleepUntilWoken();

  std::thread loaderThread;
  std::mutex wakeMutex;
  std::condition_variable wakeCondition;
  bool wakeRequested = false;
  bool loaderEnded = false;
};
