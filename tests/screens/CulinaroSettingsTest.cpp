/*
 * Checks that the highquality setting survives being written to a node, read back from a stored
 * node and copied between settings objects. A second test writes a fresh object to a node and
 * compares seven values with the defaults a first run should store.
 */
#include "game/screens/CulinaroSettings.h"

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"

#include <gtest/gtest.h>

namespace {

TEST(CulinaroSettings, CarriesHighQualityThroughNodesAndCopies) {
  CulinaroSettings settings;
  EXPECT_TRUE(settings.getHighquality());
  settings.setHighquality(false);
  RefPtr<Node> node(new Node("GameSettngs", ""));
  settings.writeTo(*node);
  const Value &written = node->findValue("highquality");
  EXPECT_EQ(written.typeName, "Boolean");
  EXPECT_EQ(written.toString(), "false");

  // Read back from the registry's form: numbers as untyped texts.
  RefPtr<Node> stored(new Node("GameSettngs", ""));
  RefPtr<Value> one(Value::makeString("highquality", "1", true));
  stored->add(one.get());
  CulinaroSettings loaded;
  // A new object already holds true, so without this the check below would pass even if readFrom
  // did nothing.
  loaded.setHighquality(false);
  loaded.readFrom(*stored);
  EXPECT_TRUE(loaded.getHighquality());

  CulinaroSettings copy;
  copy.copyFrom(settings);
  EXPECT_FALSE(copy.getHighquality());
  // A plain Settings has no highquality to give, so the copy must keep the false it took before
  // and not fall back to true.
  Settings plain;
  copy.copyFrom(plain);
  EXPECT_FALSE(copy.getHighquality());
}

// A first run keeps what a new record holds: these values reach the key
// store when nothing was stored before.
TEST(CulinaroSettings, ANewRecordHoldsTheGamesDefaults) {
  CulinaroSettings settings;
  RefPtr<Node> node(new Node("GameSettngs", ""));
  settings.writeTo(*node);
  const struct {
    const char *name;
    const char *text;
  } defaults[] = {{"fullscreen", "false"}, {"fullscreenwarning", "true"},
                  {"usehardware", "true"}, {"usehints", "true"},
                  {"soundvolume", "255"},  {"musicvolume", "85"},
                  {"highquality", "true"}};
  for (const auto &expected : defaults) {
    EXPECT_EQ(node->findValue(expected.name).toString(), expected.text)
        << expected.name;
  }
}

} // namespace
