/*
 * Runs SettingsStore against the key store in a temporary folder and checks what passes between
 * the settings and the stored values. Tests plant values with storeValue() and read them with
 * stored(), both going around SettingsStore, so loading and saving can be checked separately. The
 * stored "shutdowncorrect" links one run to the next: load() resets it to 0 and saveAtShutdown()
 * sets it to 1.
 */
#include "engine/platform/SettingsStore.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// This is the key that makeStore() names with slashes; the two paths have to change together.
constexpr const char *KEY_PATH = "Software\\Halvo\\Games\\test\\settings";

// Points the key store at a fresh temporary folder.
class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("settings-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder);
  }

  // The values set here differ from what the load test plants, so a test can tell a loaded value
  // from a kept default. Fullscreen is left as a new Settings has it, which is off.
  static std::unique_ptr<SettingsStore> makeStore() {
    auto settings = std::make_unique<Settings>();
    settings->setFullscreenwarning(true);
    settings->setUsehardware(true);
    settings->setUsehints(true);
    settings->setSoundvolume(255);
    settings->setMusicvolume(85);
    auto store = std::make_unique<SettingsStore>(std::move(settings));
    store->setKeyPath("Software/Halvo/Games/test/settings");
    return store;
  }

  // Every value under the key, numbers as numbers and texts as texts.
  static std::map<std::string, std::string>
  stored(const char *path = KEY_PATH) {
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
      return values;
    }
    // No count is asked for: the first index past the last value fails and ends the loop.
    for (DWORD index = 0;; ++index) {
      char name[260];
      uint8_t data[260];
      DWORD nameLength = sizeof name, dataLength = sizeof data, type = 0;
      if (RegEnumValueA(key, index, name, &nameLength, &type, data,
                        &dataLength) != ERROR_SUCCESS) {
        break;
      }
      // Numbers are shown unsigned, so a stored -5 would read as "4294967291"; texts are read up
      // to their terminating zero.
      values[name] = type == REG_DWORD
                         ? std::to_string(*reinterpret_cast<uint32_t *>(data))
                         : std::string(reinterpret_cast<char *>(data));
    }
    RegCloseKey(key);
    return values;
  }

  static void storeValue(const char *name, DWORD type, const void *data,
                         DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, KEY_PATH, KEY_WRITE, &key),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, type, static_cast<const uint8_t *>(data), size);
    RegCloseKey(key);
  }
  static void storeNumber(const char *name, uint32_t number) {
    storeValue(name, REG_DWORD, &number, sizeof number);
  }

  std::filesystem::path folder;
};

TEST_F(SettingsStoreTest, FirstRunKeepsDefaultsAndSaveWritesEverySetting) {
  auto store = makeStore();
  // There is no key yet, so loading has to leave the defaults alone.
  store->load();
  EXPECT_EQ(store->getSettings().getMusicvolume(), 85);
  EXPECT_TRUE(store->getSettings().getUsehints());
  store->save();
  std::map<std::string, std::string> expected = {
      {"fullscreen", "0"},     {"fullscreenwarning", "1"},
      {"usehardware", "1"},    {"usehints", "1"},
      {"soundvolume", "255"},  {"musicvolume", "85"},
      {"shutdowncorrect", "0"}};
  EXPECT_EQ(stored(), expected);
}

TEST_F(SettingsStoreTest, LoadReadsNumbersAndSkipsForeignValues) {
  storeNumber("fullscreen", 1);
  storeNumber("usehints", 0);
  // Both volumes lie outside the range: load() brings 300 down to 255 and the bit pattern of -5 up
  // to 0.
  storeNumber("soundvolume", 300);
  storeNumber("musicvolume", static_cast<uint32_t>(-5));
  // This marks the previous run as properly ended. Without it load() would turn fullscreen off,
  // whatever is stored for it.
  storeNumber("shutdowncorrect", 1);
  const uint8_t blob[] = {1, 2, 3};
  // Binary data is not taken as a number, so the default of true from makeStore() must survive.
  storeValue("usehardware", REG_BINARY, blob, sizeof blob);
  auto store = makeStore();
  store->load();
  const Settings &settings = store->getSettings();
  EXPECT_TRUE(settings.getFullscreen());
  EXPECT_FALSE(settings.getUsehints());
  EXPECT_TRUE(settings.getUsehardware());
  EXPECT_EQ(settings.getSoundvolume(), 255);
  EXPECT_EQ(settings.getMusicvolume(), 0);
}

TEST_F(SettingsStoreTest, ARunAfterACrashStartsInAWindow) {
  auto first = makeStore();
  first->load();
  first->getSettings().setFullscreen(true);
  first->save();
  // The first run ends without a clean shutdown.
  auto second = makeStore();
  // Fullscreen is stored as 1, but save() left "shutdowncorrect" at 0, so this load drops back to
  // a window.
  second->load();
  EXPECT_FALSE(second->getSettings().getFullscreen());
  second->getSettings().setFullscreen(true);
  second->saveAtShutdown();
  EXPECT_EQ(stored()["shutdowncorrect"], "1");
  auto third = makeStore();
  // Loading honours the mark once and resets it at the same time, so this run counts as crashed
  // until it shuts down properly.
  third->load();
  EXPECT_TRUE(third->getSettings().getFullscreen());
  EXPECT_EQ(stored()["shutdowncorrect"], "0");
}

TEST_F(SettingsStoreTest, SlashesOfTheGameIdNestKeys) {
  auto store = makeStore();
  store->setKeyPath("Software/Halvo/Games/a/b");
  store->save();
  // These are the six settings alone; "shutdowncorrect" would be the seventh, but load() has not
  // run here.
  EXPECT_EQ(stored("Software\\Halvo\\Games\\a\\b").size(), 6u);
  EXPECT_TRUE(stored("Software\\Halvo\\Games\\a").empty());
}

} // namespace
