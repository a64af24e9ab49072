/*
 * Tests how the resource manager reads section descriptions, loads sections on its own thread,
 * reports progress and shuts down. The resources are of a kind whose load stops at a gate until
 * the test grants a permit, so a test can look at the manager in the middle of a load and then let
 * it go on step by step. SetUp reads the descriptions but leaves loading off, so requests can be
 * queued before a test calls enableLoading.
 */
#include "engine/resources/ResourceManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceSection.h"
#include "platform/Clock.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lets the test decide when each load may finish, and records the order in
// which files were loaded.
class Gate {
public:
  // Permits add up, so those granted before a load arrives are kept for it.
  void open(int loads) {
    std::lock_guard lock(mutex);
    permits += loads;
    changed.notify_all();
  }
  void openForever() { open(1 << 20); }
  // Runs on the loading thread. The arrival is counted and announced before the wait, so a test
  // can tell that a load has begun while it is still held here.
  void pass(const std::string &file) {
    std::unique_lock lock(mutex);
    ++entered;
    changed.notify_all();
    changed.wait(lock, [this] { return permits > 0; });
    --permits;
    loadedFiles.push_back(file);
  }
  // The condition runs with the mutex held: it may read the gate's fields directly, but must not
  // call open or loaded, which lock the same mutex. After ten seconds the result is whatever the
  // condition then says.
  bool waitUntil(const std::function<bool()> &condition) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), condition);
  }
  // Returns a copy, so the caller can look through it without the lock.
  std::vector<std::string> loaded() {
    std::lock_guard lock(mutex);
    return loadedFiles;
  }

  std::mutex mutex;
  std::condition_variable changed;
  int permits = 0;
  int entered = 0;
  std::vector<std::string> loadedFiles;
};

// Global because resources are made by the registry from a description alone, which leaves no way
// to hand them a gate. It must be set for as long as a load can run.
Gate *gate = nullptr;

class Payload : public RefCounted {};

// A resource kind of the tests' own: its load waits at the gate.
class GatedResource : public Resource {
public:
  explicit GatedResource(Abstract *description) : Resource(description) {}
  void load() override {
    // Description lookups that run here must not touch the global tables.
    RefPtr<Document> document(new Document(""));
    document->loadText(R"(<r><Sprite id="s" setup="NOT_THERE"/></r>)");
    gate->pass(file);
    // The payload is made before markLoaded, so a resource that reports itself loaded already has
    // one.
    payload = new Payload;
    markLoaded();
  }
  RefCounted *getPayload() override { return payload.get(); }
  void unload() override {
    Resource::unload();
    payload.reset();
  }
  RefPtr<Payload> payload;
};
// Registers the class under its tag name during static initialization, so the name is known before
// the first test reads descriptions.
const ClassRegistration gatedRegistration("GatedResource",
                                          createDescribed<GatedResource>);

// Can be created by name like a resource but does not derive from Resource, which gives the
// section reader something to turn down.
class NotAResource : public RefCounted {
public:
  explicit NotAResource(Abstract *) {}
};
const ClassRegistration otherRegistration("NotAResource",
                                          createDescribed<NotAResource>);

// Section names are given both as a String child and as an attribute. A and X name the same file,
// one with a leading backslash, so they match only after the path is normalized.
constexpr const char *DESCRIPTIONS = R"(<resources>
  <Node id="ResourceDefaults"><Boolean id="oggtowav" value="false"/></Node>
  <Vector id="Sections">
    <Node><String id="name" value="three"/>
      <GatedResource id="A" file="\a.png"/><GatedResource id="B" file="b.png" archive="encryptzip"/><GatedResource id="C" file="c.png"/>
    </Node>
    <Node><String id="name" value="front"/><GatedResource id="F" file="front.png"/></Node>
    <Node name="background" auto="true"><GatedResource id="G" file="background.png"/></Node>
    <Node name="shared"><GatedResource id="X" file="a.png"/><NotAResource id="N"/></Node>
  </Vector>
</resources>)";

class ResourceManagerTest : public ::testing::Test {
protected:
  // The gate is set and the description file written before loadDescriptions runs. Properties is
  // created before the manager and released after it.
  void SetUp() override {
    gate = &testGate;
    Properties::create();
    folder.write("properties/resources.xml", DESCRIPTIONS);
    ResourceManager::create();
    manager = ResourceManager::instance();
    manager->descriptionFiles.push_back("properties/resources.xml");
    manager->loadDescriptions();
  }
  void TearDown() override {
    // Shutdown waits for a load in progress, so a load still held at the gate would block it for
    // good without these permits.
    testGate.openForever();
    EXPECT_TRUE(ResourceManager::shutdown());
    EXPECT_EQ(ResourceManager::instance(), nullptr);
    Properties::releaseInstance();
    gate = nullptr;
  }

  // Polls for about ten seconds at most. The exact float comparison works when wanted is computed
  // by the same division as the progress, such as 1 / 3.0f.
  bool progressReaches(float wanted) {
    for (int poll = 0; poll < 1000; ++poll) {
      // Reads the shared properties on this thread while the loading thread may be parsing a
      // description in GatedResource::load.
      Properties::instance()->getInteger("POLLED");
      if (manager->progress() == wanted) {
        return true;
      }
      Sleep(10);
    }
    return false;
  }
  bool requestsFinish() {
    for (int poll = 0; poll < 1000 && manager->requestsPending(); ++poll) {
      Sleep(10);
    }
    return !manager->requestsPending();
  }

  TemporaryFolder folder;
  Gate testGate;
  ResourceManager *manager = nullptr;
};

TEST_F(ResourceManagerTest, DescriptionsAreRead) {
  EXPECT_FALSE(manager->oggToWav);
  ASSERT_EQ(manager->sections.size(), 4u);
  ResourceSection &three = *manager->sections["three"];
  EXPECT_EQ(three.findResource("A")->file, "a.png");
  EXPECT_EQ(three.findResource("B")->readMode, 4);
  EXPECT_TRUE(manager->sections["background"]->autoLoad);
  // The same file is one shared resource; a class that is no resource kind
  // is not taken.
  ResourceSection &shared = *manager->sections["shared"];
  EXPECT_EQ(shared.findResource("X"), three.findResource("A"));
  EXPECT_EQ(shared.findResource("N"), nullptr);
  // With nothing requested, progress is complete instead of 0 divided by 0.
  EXPECT_EQ(manager->progress(), 1.0f);
}

TEST_F(ResourceManagerTest, ProgressFollowsTheLoader) {
  // Requested before loading starts, so the background section waits.
  ASSERT_TRUE(manager->requestSection("three"));
  // Asking again is accepted while the section is unfinished but adds no weight: A, B and C count
  // 3 together, not 6.
  ASSERT_TRUE(manager->requestSection("three"));
  manager->enableLoading();
  EXPECT_EQ(manager->requestedWeight, 3);
  // No permit has been granted yet, so A cannot be loaded, however fast the loading thread is.
  EXPECT_EQ(manager->getResource("A", "three"), nullptr);
  ASSERT_TRUE(testGate.waitUntil([this] { return testGate.entered == 1; }));
  EXPECT_EQ(manager->progress(), 0.0f);
  // One permit for each load moves progress through 1/3, 2/3 and 1.
  for (int loaded = 1; loaded <= 3; ++loaded) {
    testGate.open(1);
    ASSERT_TRUE(progressReaches(loaded / 3.0f)) << loaded;
  }
  // The background section gets no permit here, and it must not keep the requests pending.
  EXPECT_TRUE(requestsFinish());
  EXPECT_NE(manager->getResource("A", "three"), nullptr);
  EXPECT_EQ(manager->getResource("A", "nowhere"), nullptr);
  EXPECT_EQ(manager->getResource("nothing", "three"), nullptr);

  // All loaded: a request changes nothing.
  EXPECT_FALSE(manager->requestSection("three"));
  EXPECT_EQ(manager->requestedWeight, 3);
  EXPECT_FALSE(manager->requestSection("no such section"));
  manager->clearQueue();
  EXPECT_EQ(manager->requestedWeight, 0);
  EXPECT_EQ(manager->finishedWeight, 0);
  EXPECT_EQ(manager->progress(), 1.0f);
}

TEST_F(ResourceManagerTest, AutoSectionWaitsForRequests) {
  ASSERT_TRUE(manager->requestSection("front"));
  manager->enableLoading();
  // A single permit lets just one load through, so the file recorded first shows which section
  // went first.
  testGate.open(1);
  ASSERT_TRUE(
      testGate.waitUntil([this] { return testGate.loadedFiles.size() == 1; }));
  testGate.open(1);
  ASSERT_TRUE(
      testGate.waitUntil([this] { return testGate.loadedFiles.size() == 2; }));
  std::vector<std::string> order = testGate.loaded();
  EXPECT_EQ(order[0], "front.png");
  EXPECT_EQ(order[1], "background.png");
}

TEST_F(ResourceManagerTest, UnloadingASharedResourceLetsTheOtherSectionFinish) {
  testGate.openForever();
  manager->enableLoading();
  ASSERT_TRUE(manager->requestSection("three"));
  ASSERT_TRUE(manager->requestSection("shared"));
  ASSERT_TRUE(requestsFinish());

  manager->unloadSection("shared");
  // A and X are one object, so unloading "shared" takes A away from "three" as well.
  EXPECT_EQ(manager->getResource("A", "three"), nullptr);
  manager->clearQueue();
  ASSERT_TRUE(manager->requestSection("three"));
  EXPECT_TRUE(requestsFinish());
  EXPECT_NE(manager->getResource("A", "three"), nullptr);
  // Loading it again through "three" also brings it back for "shared", which was not requested a
  // second time.
  EXPECT_NE(manager->getResource("X", "shared"), nullptr);
}

TEST_F(ResourceManagerTest, ShutdownWhileLoadingWaitsForTheLoad) {
  ASSERT_TRUE(manager->requestSection("three"));
  manager->enableLoading();
  ASSERT_TRUE(testGate.waitUntil([this] { return testGate.entered == 1; }));
  // This thread is about to block in shutdown, so another one has to release the held load.
  std::thread opener([this] {
    Sleep(50);
    testGate.open(1);
  });
  // TearDown calls shutdown once more, and that call must succeed too.
  EXPECT_TRUE(ResourceManager::shutdown());
  opener.join();
  // The load in progress was finished, but B and C were not started.
  EXPECT_EQ(testGate.loaded().size(), 1u);
}

TEST_F(ResourceManagerTest, ASectionAddedTwiceIsReplaced) {
  auto *later = new ResourceSection("front");
  manager->addSection(later);
  EXPECT_EQ(manager->sections["front"].get(), later);
  EXPECT_TRUE(later->started);
  // An empty section is loaded already.
  EXPECT_FALSE(manager->requestSection("front"));
}

} // namespace
