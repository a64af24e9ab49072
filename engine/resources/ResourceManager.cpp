/*
 * Runs background loading of resource sections. Callers add sections and queue them by name, then
 * wake the loader thread, which takes one unloaded resource per pass, requested sections before
 * auto-load ones. Sections, queues and weights are shared under `dataMutex`, while a separate
 * mutex and condition handle sleeping, waking and the end of the thread. `create` comes first,
 * `enableLoading` lets passes begin, and `shutdown` ends them.
 */
#include "engine/resources/ResourceManager.h"

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/resources/Resource.h"
#include "engine/resources/TimedLock.h"

#include <algorithm>
#include <cstdio>

const TypeRecord ResourceManager::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *DEFAULTS_NODE = "ResourceDefaults";
constexpr const char *OGG_TO_WAV_KEY = "oggtowav";
constexpr const char *SECTIONS_VECTOR = "Sections";

std::atomic<ResourceManager *> globalManager{nullptr};
} // namespace

const TypeRecord *ResourceManager::getTypeRecord() const { return &typeRecord; }

ResourceManager::ResourceManager() = default;

void ResourceManager::create() {
  Document::setUpParser();
  auto *manager = new ResourceManager;
  // This reference keeps the manager alive until `shutdown` releases it.
  manager->addRef();
  // Set before the thread starts, because `loadNext` refuses to work for a manager that is not the
  // global one.
  globalManager = manager;
  manager->loaderThread = std::thread(&ResourceManager::loaderLoop, manager);
}

ResourceManager *ResourceManager::instance() { return globalManager; }

bool ResourceManager::shutdown() {
  ResourceManager *manager = globalManager;
  if (manager == nullptr) {
    return true;
  }
  manager->resumeLoader();
  {
    // Taking the loader mutex waits for a pass in progress to end.
    TimedLock loaderLock(manager->loaderMutex);
    manager->running = false;
  }
  // The loader may have used up the first wake and gone back to sleep before `running` changed, so
  // it is woken again to see the new value.
  manager->resumeLoader();
  bool ended = false;
  {
    std::unique_lock lock(manager->wakeMutex);
    ended = manager->wakeCondition.wait_for(lock, LOADER_STOP_LIMIT,
                                            [manager] { return manager->loaderEnded; });
  }
  globalManager = nullptr;
  if (!ended) {
    std::fprintf(stderr, "resource manager: the loader did not stop in time\n");
    // A joinable thread must not be destroyed, and the loader still uses the manager, so the
    // thread is detached and the reference from `create` is kept.
    manager->loaderThread.detach();
    return false;
  }
  manager->loaderThread.join();
  manager->release();
  return true;
}

// Needs `basePath` and `descriptionFiles` filled in beforehand. Where several files set the Ogg
// option, the last one wins.
void ResourceManager::loadDescriptions() {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return;
  }
  for (const std::string &name : descriptionFiles) {
    RefPtr<Document> document(new Document(basePath + name));
    document->load();
    Node &defaults = document->findNode(DEFAULTS_NODE);
    if (defaults.contains(OGG_TO_WAV_KEY)) {
      oggToWav = defaults.findValue(OGG_TO_WAV_KEY).toBool();
    }
    for (const RefPtr<Abstract> &item : document->findVector(SECTIONS_VECTOR).children) {
      if (item->kind == Abstract::KIND_NODE) {
        // Each section is added before the next is built, so later sections can share its
        // resources. `addSection` locks `dataMutex` again, which works because it is recursive.
        addSection(new ResourceSection(static_cast<Node &>(*item), this));
      }
    }
  }
}

void ResourceManager::enableLoading() {
  // The flag is set before the wake; the other way round, the loader could wake, still find
  // loading disabled and sleep again.
  loadingEnabled = true;
  resumeLoader();
}

void ResourceManager::addSection(ResourceSection *section) {
  // Takes hold of the section at once, so a newly made one is freed if the method returns early.
  RefPtr<ResourceSection> held(section);
  TimedLock lock(dataMutex);
  if (!lock.owns() || section == nullptr) {
    return;
  }
  sections[section->name] = held;
  if (section->autoLoad && !section->allLoaded()) {
    // Waking before the push loses nothing: `loadNext` must take `dataMutex`, held here, before it
    // reads a queue.
    resumeLoader();
    autoQueue.push_back(section->name);
  }
  // Set for every added section, auto-load or not, since `nextUnloaded` yields nothing until then.
  section->started = true;
}

bool ResourceManager::requestSection(const std::string &name) {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return false;
  }
  auto found = sections.find(name);
  if (found == sections.end() || found->second->allLoaded()) {
    return false;
  }
  // A name already queued still returns true, but its weight is not counted twice.
  if (std::find(requestQueue.begin(), requestQueue.end(), name) == requestQueue.end()) {
    resumeLoader();
    requestQueue.push_back(name);
    requestedWeight += found->second->totalWeight();
  }
  return true;
}

// Resets the progress sums too. The auto-load queue is untouched, and a resource already being
// read still finishes loading.
void ResourceManager::clearQueue() {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return;
  }
  requestQueue.clear();
  requestedWeight = finishedWeight = 0;
}

float ResourceManager::progress() {
  TimedLock lock(dataMutex);
  if (!lock.owns() || requestedWeight == 0) {
    return 1.0f;
  }
  // Sections dropped from the queue count through `finishedWeight`, queued ones by what they have
  // loaded. With weights 4 and 6 requested, the first finished and 3 loaded of the second, the
  // result is (4 + 3) / 10 = 0.7.
  int32_t loaded = finishedWeight;
  for (const std::string &name : requestQueue) {
    auto found = sections.find(name);
    if (found != sections.end()) {
      loaded += found->second->totalLoadedWeight();
    }
  }
  return static_cast<float>(loaded) / static_cast<float>(requestedWeight);
}

// The returned pointer is kept alive only by `sections`, so the caller should hold `dataMutex`
// while using it.
ResourceSection *ResourceManager::nextSectionToLoad(std::vector<std::string> &queue,
                                                    bool countFinished) {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return nullptr;
  }
  while (!queue.empty()) {
    auto found = sections.find(queue.front());
    if (found != sections.end() && !found->second->allLoaded()) {
      return found->second.get();
    }
    // Names without a section are dropped uncounted. Auto-load sections pass false, as their
    // weight was never added to `requestedWeight`.
    if (found != sections.end() && countFinished) {
      finishedWeight += found->second->totalWeight();
    }
    queue.erase(queue.begin());
  }
  return nullptr;
}

// Not a pure query: it wakes the loader, drops finished sections from the queue and moves their
// weight to `finishedWeight`.
bool ResourceManager::requestsPending() {
  resumeLoader();
  TimedLock lock(dataMutex);
  return lock.owns() && nextSectionToLoad(requestQueue, true) != nullptr;
}

RefCounted *ResourceManager::getResource(const std::string &resourceName,
                                         const std::string &sectionName) {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return nullptr;
  }
  auto found = sections.find(sectionName);
  if (found == sections.end()) {
    return nullptr;
  }
  Resource *resource = found->second->findResource(resourceName);
  return resource != nullptr && resource->isLoaded() ? resource->getPayload()
                                                     : nullptr;
}

// Lets a new section share a resource that an added section already holds. The map has no fixed
// order, so which of several matches is returned is not defined.
Resource *ResourceManager::findResource(const Resource &resource) {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return nullptr;
  }
  for (const auto &[sectionName, section] : sections) {
    for (const auto &[resourceName, candidate] : section->resources) {
      if (candidate->matches(resource)) {
        return candidate.get();
      }
    }
  }
  return nullptr;
}

void ResourceManager::unloadSection(const std::string &name) {
  TimedLock lock(dataMutex);
  if (!lock.owns()) {
    return;
  }
  auto found = sections.find(name);
  if (found != sections.end()) {
    found->second->unload();
  }
}

void ResourceManager::resumeLoader() {
  {
    // Setting the flag under the mutex keeps a wake from slipping between the loader's test and
    // its wait.
    std::lock_guard lock(wakeMutex);
    wakeRequested = true;
  }
  wakeCondition.notify_all();
}

void ResourceManager::sleepUntilWoken() {
  std::unique_lock lock(wakeMutex);
  wakeCondition.wait(lock, [this] { return wakeRequested || !running; });
  // Clears the latch, so several wakes during one busy spell lead to a single return from here.
  wakeRequested = false;
}

bool ResourceManager::loadNext() {
  TimedLock loaderLock(loaderMutex);
  // `running` is tested again under the loader mutex, since `shutdown` may have cleared it while
  // this pass waited.
  if (!loaderLock.owns() || !running || globalManager != this) {
    return false;
  }
  TimedLock dataLock(dataMutex);
  if (!dataLock.owns()) {
    return false;
  }
  ResourceSection *section = nextSectionToLoad(requestQueue, true);
  if (section == nullptr) {
    section = nextSectionToLoad(autoQueue, false);
  }
  // The reference keeps the resource alive while `dataMutex` is released below, when its section
  // may be replaced. `section` itself must not be used after the unlock.
  RefPtr<Resource> resource = section != nullptr ? section->nextUnloaded() : nullptr;
  if (!resource) {
    return false;
  }
  // The main thread keeps fetching resources while a file is read.
  dataLock.unlock();
  resource->load();
  std::this_thread::yield();
  dataLock.relock();
  return true;
}

void ResourceManager::loaderLoop() {
  while (running) {
    // After a successful pass the loop tries again at once; it sleeps only when loading is
    // disabled or a pass found nothing to do.
    if (!loadingEnabled || !loadNext()) {
      sleepUntilWoken();
    }
  }
  {
    std::lock_guard lock(wakeMutex);
    loaderEnded = true;
  }
  // Wakes `shutdown`, which waits on the same condition for `loaderEnded`.
  wakeCondition.notify_all();
}
