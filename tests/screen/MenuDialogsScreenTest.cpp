// The main menu's settings and help on the real program: the player drags
// the music slider's thumb with the mouse and keeps it with OK; after a
// restart the thumb stands where it was left and the key store holds the
// new volume. The help turns a page and closes.

#include "platform/KeyStore.h"
#include "tests/screen/GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace screen_test;

constexpr const char *PLAYER = "Chef";
// Where the program keeps its settings: the key store file under the
// user's configuration folder, and the key of the game's settings.
constexpr const char *KEY_STORE_FILE = "config/culinaro/registry";
constexpr const char *SETTINGS_KEY = "Software\\Halvo\\Games\\Culinaro";
constexpr const char *MUSIC_VOLUME = "musicvolume";
constexpr int32_t DEFAULT_MUSIC_VOLUME = 85;
constexpr int32_t MAX_VOLUME = 255;

constexpr Rgb TRACK_SHADE{242, 226, 198};
constexpr Rgb TRACK_GROOVE{212, 193, 168};
// The thumb is drawn in the frame's red, lighter while the pointer is on it
// and darker while it is held.
constexpr Rgb THUMB_RED = FRAME_RED;
constexpr Rgb THUMB_LIGHT{242, 108, 88};
constexpr Rgb THUMB_HELD{206, 63, 50};

// The main menu's help button.
const Point HELP{477, 405};

// The settings dialog, centred: its frame's left side, and the music
// slider, whose thumb (22 pixels wide, standing 8 above the track) runs
// from the track's left end to its right end less the thumb's width.
const Point SETTINGS_FRAME{154, 300};
constexpr int32_t MUSIC_SLIDER_LEFT = 364;
constexpr int32_t MUSIC_SLIDER_WIDTH = 200;
constexpr int32_t MUSIC_SLIDER_Y = 386;
constexpr int32_t THUMB_WIDTH = 22;
constexpr int32_t TRACK_LENGTH = MUSIC_SLIDER_WIDTH - THUMB_WIDTH;
const Point SETTINGS_OK{398, 442};
const Point SETTINGS_CANCEL{548, 442};

// The thumb's middle for a volume, as the slider places it.
Point thumbAt(int32_t volume) {
  return {MUSIC_SLIDER_LEFT + TRACK_LENGTH * volume / MAX_VOLUME +
              THUMB_WIDTH / 2,
          MUSIC_SLIDER_Y};
}

// The thumb where the volume puts it, the track where it does not.
Look settingsWithThumbAt(int32_t volume, int32_t elsewhere) {
  return {{SETTINGS_FRAME, {FRAME_RED}},
          {thumbAt(volume), {THUMB_RED, THUMB_LIGHT, THUMB_HELD}},
          {thumbAt(elsewhere), {TRACK_SHADE, TRACK_GROOVE}}};
}

// The drag: from the thumb at the default volume out of the window past
// its right edge, where the pointer rests while the button is held (the
// thumb goes to the track's end and stays there), and back to three
// quarters of the track. The volume follows the thumb's move.
const Point PAST_THE_PICTURE{860, MUSIC_SLIDER_Y};
constexpr int32_t DRAG_DISTANCE = 80;
const Point DRAG_END{thumbAt(DEFAULT_MUSIC_VOLUME).x + DRAG_DISTANCE,
                     MUSIC_SLIDER_Y};
// The thumb stands at a whole pixel of the track.
constexpr int32_t VOLUME_TOLERANCE = 2;

int32_t draggedVolume() {
  int32_t thumbStart = TRACK_LENGTH * DEFAULT_MUSIC_VOLUME / MAX_VOLUME;
  return (thumbStart + DRAG_DISTANCE) * MAX_VOLUME / TRACK_LENGTH;
}

// The help dialog stands at (75, 75): its frame's left side; its page
// index between the page buttons under the page, and its next and OK
// buttons. Its back button is disabled on the first page only.
constexpr Rgb DISABLED_STONE{200, 192, 182};
const Point HELP_FRAME{78, 300};
const Look HELP_DIALOG = {{HELP_FRAME, {FRAME_RED}}};
const Point HELP_BACK{150, 470};
const Look HELP_FIRST_PAGE = {{HELP_FRAME, {FRAME_RED}},
                              {HELP_BACK, {DISABLED_STONE}}};
const Look HELP_LATER_PAGE = {{HELP_FRAME, {FRAME_RED}},
                              {HELP_BACK, {MENU_YELLOW}}};
const Point HELP_NEXT{475, 481};
const Point HELP_OK{620, 481};

// Where the help shows its index and its page.
const Box HELP_INDEX{290, 460, 390, 485};
const Box HELP_PAGE{130, 160, 650, 430};
constexpr int32_t CHANGED_PIXELS = 20;

// The number the key store holds under the game's settings key, if any.
std::optional<int32_t> storedNumber(const std::filesystem::path &file,
                                    const std::string &name) {
  KeyStore store(file.string());
  store.load();
  const KeyStore::Key *key = store.findKey(SETTINGS_KEY);
  if (key == nullptr) {
    return std::nullopt;
  }
  for (const KeyStore::Value &value : key->values) {
    int32_t number = 0;
    if (value.name == name && value.data.size() == sizeof number) {
      std::memcpy(&number, value.data.data(), sizeof number);
      return number;
    }
  }
  return std::nullopt;
}

void expectVolumeNear(std::optional<int32_t> stored, int32_t expected) {
  ASSERT_TRUE(stored.has_value());
  EXPECT_NEAR(*stored, expected, VOLUME_TOLERANCE);
}

class MenuDialogsScreenTest : public ::testing::TestWithParam<const char *> {};

TEST_P(MenuDialogsScreenTest,
       MusicVolumeDraggedStaysAcrossARestartAndHelpTurnsItsPages) {
  namespace fs = std::filesystem;
  std::string depth = GetParam();
  fs::path shots =
      fs::current_path() / "screenshots" / ("menu-dialogs-depth-" + depth);
  fs::remove_all(shots);
  fs::create_directories(shots);
  fs::path folders =
      fs::temp_directory_path() /
      ("culinaro-menu-dialogs-" + depth + "-" + std::to_string(getpid()));
  fs::remove_all(folders);
  fs::path keyStore = folders / KEY_STORE_FILE;
  VirtualScreen screen("1024x768x" + depth);
  ASSERT_FALSE(screen.display.empty());
  const int32_t dragged = draggedVolume();

  {
    GameRun run(PROGRAM_PATH, screen, folders, shots, "1");
    ASSERT_TRUE(run.reachMenuAsNewPlayer(PLAYER));
    run.click(SETTINGS);
    ASSERT_TRUE(run.waitForLook(
        "05-settings", settingsWithThumbAt(DEFAULT_MUSIC_VOLUME, dragged)));
    // The wait for each step lets the pointer rest there for a while.
    run.press(thumbAt(DEFAULT_MUSIC_VOLUME));
    run.moveTo(PAST_THE_PICTURE);
    ASSERT_TRUE(
        run.waitForLook("06-thumb-at-the-end-pointer-outside",
                        settingsWithThumbAt(MAX_VOLUME, DEFAULT_MUSIC_VOLUME)));
    run.moveTo(DRAG_END);
    ASSERT_TRUE(run.waitForLook("07-thumb-dragged-back",
                                settingsWithThumbAt(dragged, MAX_VOLUME)));
    run.release();
    ASSERT_TRUE(
        run.waitForLook("08-thumb-released",
                        settingsWithThumbAt(dragged, DEFAULT_MUSIC_VOLUME)));
    run.click(SETTINGS_OK);
    ASSERT_TRUE(run.waitForLook("09-menu", MENU));
    // OK stores at once, before any shutdown.
    expectVolumeNear(storedNumber(keyStore, MUSIC_VOLUME), dragged);
    EXPECT_EQ(run.quitFromMenu("10-quit-question"), 0);
  }
  expectVolumeNear(storedNumber(keyStore, MUSIC_VOLUME), dragged);

  {
    GameRun run(PROGRAM_PATH, screen, folders, shots, "2");
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    run.click(LOADED_CLICK);
    ASSERT_TRUE(run.waitForLook("02-menu", MENU));
    run.click(SETTINGS);
    ASSERT_TRUE(
        run.waitForLook("03-settings-as-left",
                        settingsWithThumbAt(dragged, DEFAULT_MUSIC_VOLUME)));
    run.click(SETTINGS_CANCEL);
    ASSERT_TRUE(run.waitForLook("04-menu", MENU));

    run.click(HELP);
    ASSERT_TRUE(run.waitForLook("05-help-first-page", HELP_FIRST_PAGE));
    const WindowDump firstPage = run.lastShot();
    run.click(HELP_NEXT);
    ASSERT_TRUE(run.waitFor("06-help-next-page", [&](const WindowDump &dump) {
      return shows(dump, HELP_LATER_PAGE) &&
             countChanged(firstPage, dump, HELP_INDEX) > CHANGED_PIXELS &&
             countChanged(firstPage, dump, HELP_PAGE) > CHANGED_PIXELS;
    }));
    run.click(HELP_OK);
    ASSERT_TRUE(run.waitFor("07-help-closed", [](const WindowDump &dump) {
      return shows(dump, MENU) && !shows(dump, HELP_DIALOG);
    }));
    EXPECT_EQ(run.quitFromMenu("08-quit-question"), 0);
  }
  expectVolumeNear(storedNumber(keyStore, MUSIC_VOLUME), dragged);
  fs::remove_all(folders);
}

INSTANTIATE_TEST_SUITE_P(Depths, MenuDialogsScreenTest,
                         ::testing::Values("24", "16"));

} // namespace
