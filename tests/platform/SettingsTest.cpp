/*
 * Checks copyFrom() with a subclass that never touches the base class's own values. The data
 * travels from one subclass object into a plain Settings and from there into a second subclass
 * object, so reading or writing the base fields directly would lose it on one of the two legs.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Settings whose values live elsewhere: every getter answers from `shown`
// and every setter writes there.
class ElsewhereSettings : public Settings {
public:
  bool getFullscreen() const override { return shown.fullscreen; }
  bool getFullscreenwarning() const override { return shown.warning; }
  bool getUsehardware() const override { return shown.hardware; }
  bool getUsehints() const override { return shown.hints; }
  int32_t getSoundvolume() const override { return shown.sound; }
  int32_t getMusicvolume() const override { return shown.music; }
  void setFullscreen(bool value) override { shown.fullscreen = value; }
  void setFullscreenwarning(bool value) override { shown.warning = value; }
  void setUsehardware(bool value) override { shown.hardware = value; }
  void setUsehints(bool value) override { shown.hints = value; }
  void setSoundvolume(int32_t value) override { shown.sound = value; }
  void setMusicvolume(int32_t value) override { shown.music = value; }

  // The struct is public so that the test can fill and inspect the values without the accessors.
  struct {
    bool fullscreen = false;
    bool warning = false;
    bool hardware = false;
    bool hints = false;
    int32_t sound = 0;
    int32_t music = 0;
  } shown;
};

// A copy goes through the source's getters and the target's setters, so
// it reaches a subclass in either direction.
TEST(Settings, CopiesReachSubclassAccessorsBothWays) {
  ElsewhereSettings elsewhere;
  // The values follow the member order, and each differs from its default, so a setting left out
  // of the copy shows up.
  elsewhere.shown = {true, true, true, true, 40, 50};
  Settings plain;
  plain.copyFrom(elsewhere);
  EXPECT_TRUE(plain.getFullscreen());
  EXPECT_TRUE(plain.getFullscreenwarning());
  EXPECT_TRUE(plain.getUsehardware());
  EXPECT_TRUE(plain.getUsehints());
  EXPECT_EQ(plain.getSoundvolume(), 40);
  EXPECT_EQ(plain.getMusicvolume(), 50);

  // Two values change between the copies: music must arrive as 7, while sound has to come through
  // both copies as 40.
  plain.setUsehardware(false);
  plain.setMusicvolume(7);
  ElsewhereSettings target;
  target.copyFrom(plain);
  EXPECT_TRUE(target.shown.fullscreen);
  EXPECT_FALSE(target.shown.hardware);
  EXPECT_EQ(target.shown.sound, 40);
  EXPECT_EQ(target.shown.music, 7);
}

} // namespace
