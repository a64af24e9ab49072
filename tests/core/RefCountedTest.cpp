/*
 * Tests reference counting, the type records used for kind checks, and the class registry. Tracked
 * objects report their destruction through a counter owned by the test, which serves both the
 * lifecycle table and the registry's instance slots. Type records form a chain through pointers to
 * the parent's record, and the kind checks depend on each class returning its own record. The two
 * registrations run as static objects, before any test starts.
 */
#include "engine/core/ClassRegistration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace {

// Counts its destructions so that a table can check "destroyed exactly once".
class Tracked : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }
  explicit Tracked(int *destroyed) : destroyed(destroyed) {}
  ~Tracked() override { ++*destroyed; }
  // Points at a counter in the test, which must outlive the object because the destructor writes
  // to it.
  int *destroyed;
};
const TypeRecord Tracked::typeRecord{&RefCounted::typeRecord};

// Declares its own record and overrides the getter; without the override its objects would report
// the record of Tracked.
class TrackedChild : public Tracked {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }
  using Tracked::Tracked;
};
const TypeRecord TrackedChild::typeRecord{&Tracked::typeRecord};

// Has the same parent as the record of Tracked, so only its address tells the two apart.
const TypeRecord unrelatedRecord{&RefCounted::typeRecord};

TEST(RefCounted, LifecycleTable) {
  struct Case {
    const char *name;
    // Does something with the object and returns its count at the moment
    // that matters.
    int (*run)(Tracked &object);
    int expectedCount;
    int expectedDestructions;
  };
  const Case cases[] = {
      {"new object holds no reference",
       [](Tracked &object) { return object.referenceCount(); }, 0, 0},
      {"addRef then release",
       [](Tracked &object) {
         object.addRef();
         // Read before the release, which destroys the object when the count returns to 0.
         int held = object.referenceCount();
         object.release();
         return held;
       },
       1, 1},
      {"held and copied",
       [](Tracked &object) {
         RefPtr<Tracked> holder(&object);
         RefPtr<Tracked> copy = holder;
         // The result is computed while both holders still live, so it is 2. They then go out of
         // scope and the object is destroyed once.
         return object.referenceCount();
       },
       2, 1},
      {"moved between holders",
       [](Tracked &object) {
         RefPtr<Tracked> first(&object);
         RefPtr<Tracked> second(std::move(first));
         RefPtr<Tracked> third;
         third = std::move(second);
         // Moving must empty the source without raising the count. A holder that still points
         // somewhere turns the result into -1, which no case expects.
         return first || second ? -1 : object.referenceCount();
       },
       1, 1},
      {"self-assigned",
       [](Tracked &object) {
         RefPtr<Tracked> holder(&object);
         // Assigning the pointer already held must not pass through a count of 0, or the object
         // would be destroyed while its holder still points at it.
         holder = holder.get();
         RefPtr<Tracked> &alias = holder;
         holder = alias;
         return object.referenceCount();
       },
       1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    int destroyed = 0;
    auto *object = new Tracked(&destroyed);
    EXPECT_EQ(c.run(*object), c.expectedCount);
    EXPECT_EQ(destroyed, c.expectedDestructions);
    // Only an object that was never held is still alive here. In the other cases the pointer is
    // already dangling, which is why the test's own counter is asked.
    if (destroyed == 0) {
      delete object;
    }
  }
}

TEST(RefCounted, ReleaseWithoutHolderGoesNegativeAndDestroysNothing) {
  int destroyed = 0;
  Tracked object(&destroyed);
  // The count goes from 0 to -1 without destroying anything. The object is on the stack, so
  // deleting it here would be an error.
  object.release();
  EXPECT_EQ(object.referenceCount(), -1);
  EXPECT_EQ(destroyed, 0);
}

TEST(RefCounted, CopyStartsWithoutHolders) {
  RefPtr<Color> original(new Color(0x123456));
  Color copy = *original;
  // The original has one holder, but its count is not copied along with its value, since nobody
  // holds the copy yet.
  EXPECT_EQ(copy.referenceCount(), 0);
  EXPECT_EQ(copy.value, 0x123456u);
}

TEST(RefCounted, ToStringGivesTheSignedAddress) {
  Color color(0);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Address: %lli; ",
                static_cast<long long>(reinterpret_cast<intptr_t>(&color)));
  EXPECT_EQ(color.toString(), expected);
}

TEST(TypeRecord, IsKindOfTable) {
  int destroyed = 0;
  Tracked base(&destroyed);
  TrackedChild child(&destroyed);
  Color color(0);
  struct Case {
    const RefCounted *object;
    const TypeRecord *record;
    bool expected;
  };
  // An object is of its own kind and of every kind up its parent chain, but a parent is not of its
  // child's kind. A null object is of no kind, not even the root.
  const Case cases[] = {
      {&child, &TrackedChild::typeRecord, true},
      {&child, &Tracked::typeRecord, true},
      {&child, &RefCounted::typeRecord, true},
      {&base, &TrackedChild::typeRecord, false},
      {&base, &unrelatedRecord, false},
      {&color, &RefCounted::typeRecord, true},
      {&color, &Tracked::typeRecord, false},
      {nullptr, &RefCounted::typeRecord, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(isKindOf(c.object, c.record), c.expected);
  }
}

// The two makers differ only in the color value, which shows later which registration was used.
RefCounted *makeFirst(Abstract *) { return new Color(1); }
RefCounted *makeSecond(Abstract *) { return new Color(2); }

// Registered by static objects of this test binary, as the program's own
// classes are: the test shows the registrations survive the link.
const ClassRegistration firstRegistration("RegistryTestClass", makeFirst);
// Static objects in one source file are built in order of definition, so this registration of the
// same name comes second and must be ignored.
const ClassRegistration secondRegistration("RegistryTestClass", makeSecond);

TEST(ClassRegistry, FirstRegistrationWinsAndUnknownNamesMakeNothing) {
  ClassRegistry &registry = ClassRegistry::instance();
  // The holder takes the new object over and destroys it at the end of the test.
  RefPtr<RefCounted> made(registry.create("RegistryTestClass", nullptr));
  ASSERT_NE(made.get(), nullptr);
  EXPECT_EQ(static_cast<Color *>(made.get())->value, 1u);
  EXPECT_EQ(registry.create("NoSuchClass", nullptr), nullptr);
  EXPECT_FALSE(registry.isRegistered("NoSuchClass"));
}

TEST(ClassRegistry, SetInstanceReleasesTheEarlierObject) {
  int destroyed = 0;
  ClassRegistry &registry = ClassRegistry::instance();
  // The registry becomes the only holder, so the counter shows exactly when it lets go.
  registry.setInstance("instanceTest", new Tracked(&destroyed));
  EXPECT_EQ(destroyed, 0);
  registry.setInstance("instanceTest", new Tracked(&destroyed));
  EXPECT_EQ(destroyed, 1);
  // Setting null empties the slot and destroys the second object while the test's counter still
  // exists.
  registry.setInstance("instanceTest", nullptr);
  EXPECT_EQ(destroyed, 2);
}

} // namespace
