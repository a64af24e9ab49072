#include "game/screens/SettingsDialog.h"

#include "engine/data/PlayerManager.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/CulinaroPlayer.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/QuestionHarness.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;
constexpr const char *KEY_PATH = "Software/Halvo/Games/test/settings";

// A 400 x 300 dialog at the origin. Each slider's track is 255 pixels long
// (275 less the 20 px thumb), so a thumb stands at its value's pixel; the
// switches are 20 x 20 (eight frames in 160), the buttons 80 x 40.
const std::string SETTINGS_DESCRIPTIONS = R"(
  <SettingsDialog id="DIALOG_SETTINGS" width="400" height="300">
    <Vector id="components">
      <Switch name="SWITCH_FULLSCREEN" x="20" y="20" width="20" height="160"/>
      <Label name="LABEL_FULLSCREEN" x="50" y="20" width="100" height="20"
             autofitsize="false"/>
      <Switch name="SWITCH_SHOWHINTS" x="20" y="60" width="20" height="160"/>
      <Label name="LABEL_SHOWHINTS" x="50" y="60" width="100" height="20"
             autofitsize="false"/>
      <Slider name="SLIDER_FXVOL" x="20" y="100" width="275" height="20"
              minvalue="0" maxvalue="255">
        <Button id="button" width="20" height="80"/>
      </Slider>
      <Slider name="SLIDER_MUSICVOL" x="20" y="140" width="275" height="20"
              minvalue="0" maxvalue="255">
        <Button id="button" width="20" height="80"/>
      </Slider>
      <Button name="BUTTON_OK" x="20" y="200" width="80" height="160"/>
      <Button name="BUTTON_CANCEL" x="120" y="200" width="80" height="160"/>
      <Button name="BUTTON_ABOUT" x="220" y="200" width="80" height="160"/>
    </Vector>
  </SettingsDialog>
  <CulinaroDialog id="DIALOG_INFO" width="200" height="100"/>)";

constexpr int32_t TRACK_X = 20;
constexpr int32_t THUMB_HALF = 10;
constexpr int32_t EFFECT_Y = 110;
constexpr int32_t MUSIC_Y = 150;

// What start-up leaves: a settings store whose stored values differ from
// every default and from the display's mode, a display in a window, the
// sound system, and the player "Ann" with hints on.
class SettingsDialogTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    scope = std::make_unique<QuestionScope>(scene.get(), SETTINGS_DESCRIPTIONS);
    alert = scope->sounds.loadSample("alert.wav");
    scope->resources.add("SECTION_SOUND", SettingsDialog::PREVIEW_SOUND,
                         alert.get());
    auto settings = std::make_unique<CulinaroSettings>();
    settings->setFullscreen(true);
    settings->setFullscreenwarning(false);
    settings->setUsehardware(false);
    settings->setUsehints(false);
    settings->setSoundvolume(200);
    settings->setMusicvolume(100);
    settings->setHighquality(false);
    SettingsStore::create(std::move(settings));
    SettingsStore::instance()->setKeyPath(KEY_PATH);
    PlayerManager::create();
    player = new CulinaroPlayer("Ann");
    ASSERT_NE(PlayerManager::instance()->addPlayer(player), nullptr);
    ASSERT_FALSE(player->dirty);
  }
  void TearDown() override {
    PlayerManager::releaseInstance();
    SettingsStore::releaseInstance();
    alert.reset();
    scope.reset();
    UserFolders::TearDown();
  }

  SettingsDialog *open() {
    Dialog *made = scene->getDialog(SettingsDialog::DIALOG_NAME, true);
    EXPECT_TRUE(isKindOf(made, &SettingsDialog::typeRecord));
    scene->showDialog(made);
    scope->frames(DIALOG_FADE_FRAMES);
    scope->sounds.plays();
    return static_cast<SettingsDialog *>(made);
  }
  void click(Dialog *dialog, const char *componentName) {
    scope->clickWidget(
        static_cast<Sprite *>(dialog->findComponent(componentName)));
  }
  // The thumb taken by its middle and dragged to the pointer's x.
  void press(const Slider &slider, int32_t y) {
    int32_t x = GameNode::absoluteX(slider.getThumbHolder()) + THUMB_HALF;
    scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    scope->frame();
  }
  void dragTo(int32_t x, int32_t y) {
    scene_test::SceneFrames::send(WM_MOUSEMOVE, MK_LBUTTON, x, y);
    scope->frame();
  }
  void release(int32_t x, int32_t y) {
    scene_test::SceneFrames::send(WM_LBUTTONUP, 0, x, y);
    scope->frame();
  }
  void drag(const Slider &slider, int32_t y, int32_t toX) {
    press(slider, y);
    dragTo(toX, y);
    release(toX, y);
  }

  static SoundSystem &sound() { return *SoundSystem::instance(); }
  static Settings &stored() { return SettingsStore::instance()->getSettings(); }
  // The master volumes the sound library was given since the last look.
  std::vector<std::string> masterVolumes() {
    std::vector<std::string> calls;
    for (const std::string &call : scope->sounds.library.takeLog()) {
      if (call.rfind("SetSFXMasterVolume", 0) == 0) {
        calls.push_back(call);
      }
    }
    return calls;
  }

  RefPtr<Scene> scene{new Scene(nullptr)};
  std::unique_ptr<QuestionScope> scope;
  RefPtr<SoundSample> alert;
  CulinaroPlayer *player = nullptr;
};

// The switches show what is, not what was stored: the display's mode and
// the current player's flag; without a player there are no hints to show.
TEST_F(SettingsDialogTest, TheSwitchesShowTheActualModeAndThePlayersFlag) {
  struct Case {
    const char *what;
    bool fullscreen;
    bool storedFullscreen;
    int playerHints; // -1: no current player
    bool storedHints;
  };
  const Case cases[] = {
      {"in a window, stored full screen", false, true, 1, false},
      {"full screen, stored in a window", true, false, 0, true},
      {"no player", false, false, -1, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Display::instance()->setFullscreen(c.fullscreen);
    stored().setFullscreen(c.storedFullscreen);
    stored().setUsehints(c.storedHints);
    if (c.playerHints < 0) {
      PlayerManager::releaseInstance();
      PlayerManager::create();
    } else {
      player->showHints = c.playerHints == 1;
    }
    RefPtr<SettingsDialog> dialog(open());
    SettingsView &view = dialog->getSettingsView();
    EXPECT_EQ(view.getFullscreenSwitch()->isChecked(), c.fullscreen);
    EXPECT_EQ(view.getHintsSwitch()->isChecked(), c.playerHints == 1);
    EXPECT_TRUE(view.getFullscreenSwitch()->isEnabled());
    // The sliders show the stored volumes; the rest stays as stored.
    EXPECT_EQ(view.getEffectSlider()->getThumbHolder()->getX(), 200);
    EXPECT_EQ(view.getMusicSlider()->getThumbHolder()->getX(), 100);
    EXPECT_FALSE(view.getFullscreenwarning());
    EXPECT_FALSE(view.getUsehardware());
    CulinaroDialog::closeAtOnce(dialog.get());
    scope->frame();
  }
  Display::instance()->setFullscreen(false);
}

// Each slider changes its volume while it moves, kept within 0 to 255
// however far the thumb is dragged; cancel puts the stored ones back and
// stores nothing.
TEST_F(SettingsDialogTest, SlidersChangeTheVolumesAtOnceAndCancelRestores) {
  SettingsDialog *dialog = open();
  SettingsView &view = dialog->getSettingsView();
  masterVolumes();

  drag(*view.getEffectSlider(), EFFECT_Y, TRACK_X + THUMB_HALF + 50);
  EXPECT_EQ(sound().soundVolume, 50);
  EXPECT_EQ(masterVolumes().back(), "SetSFXMasterVolume 50");
  drag(*view.getEffectSlider(), EFFECT_Y, 790);
  EXPECT_EQ(sound().soundVolume, 255);

  drag(*view.getMusicSlider(), MUSIC_Y, TRACK_X + THUMB_HALF + 30);
  EXPECT_EQ(sound().slotA.volume, 30);
  EXPECT_EQ(sound().slotB.volume, 30);
  drag(*view.getMusicSlider(), MUSIC_Y, 1);
  EXPECT_EQ(sound().slotA.volume, 0);

  // Muted, the effect volume is kept for later and not applied.
  sound().mute();
  masterVolumes();
  drag(*view.getEffectSlider(), EFFECT_Y, TRACK_X + THUMB_HALF + 70);
  EXPECT_EQ(sound().soundVolume, 70);
  EXPECT_TRUE(masterVolumes().empty());
  sound().unmute();

  click(dialog, "BUTTON_CANCEL");
  EXPECT_EQ(sound().soundVolume, 200);
  EXPECT_EQ(sound().slotA.volume, 100);
  EXPECT_EQ(sound().slotB.volume, 100);
  EXPECT_EQ(stored().getSoundvolume(), 200);
  EXPECT_EQ(stored().getMusicvolume(), 100);
  scope->frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(dialog));
  SettingsStore fresh(std::make_unique<CulinaroSettings>());
  fresh.setKeyPath(KEY_PATH);
  fresh.load();
  EXPECT_EQ(fresh.getSettings().getSoundvolume(), Settings::MAX_VOLUME);
}

// OK applies and stores what the widgets show, keeps the two values the
// dialog does not show, always stores high quality, and gives the player
// the hint flag; the next run's store reads it all back from the key store.
TEST_F(SettingsDialogTest, OkStoresEverythingAndTheNextRunReadsItBack) {
  SettingsDialog *dialog = open();
  SettingsView &view = dialog->getSettingsView();
  drag(*view.getEffectSlider(), EFFECT_Y, TRACK_X + THUMB_HALF + 50);
  drag(*view.getMusicSlider(), MUSIC_Y, TRACK_X + THUMB_HALF + 30);
  // A click on the label counts as one on the switch.
  click(dialog, "LABEL_SHOWHINTS");
  ASSERT_FALSE(view.getHintsSwitch()->isChecked());
  click(dialog, "BUTTON_OK");

  EXPECT_FALSE(player->showHints);
  EXPECT_TRUE(player->dirty);
  EXPECT_FALSE(Display::instance()->isFullscreen());
  EXPECT_EQ(sound().soundVolume, 50);
  EXPECT_EQ(sound().slotA.volume, 30);
  auto *kept = static_cast<CulinaroSettings *>(&stored());
  EXPECT_TRUE(kept->getHighquality());

  SettingsStore fresh(std::make_unique<CulinaroSettings>());
  fresh.setKeyPath(KEY_PATH);
  auto &read = static_cast<CulinaroSettings &>(fresh.getSettings());
  read.setHighquality(false);
  fresh.load();
  EXPECT_FALSE(read.getFullscreen());
  EXPECT_FALSE(read.getFullscreenwarning());
  EXPECT_FALSE(read.getUsehardware());
  EXPECT_FALSE(read.getUsehints());
  EXPECT_EQ(read.getSoundvolume(), 50);
  EXPECT_EQ(read.getMusicvolume(), 30);
  EXPECT_TRUE(read.getHighquality());

  scope->frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(dialog));
}

// Without a current player the switch still works for the stored flag, and
// OK changes no profile.
TEST_F(SettingsDialogTest, WithoutAPlayerOkTouchesNoPlayer) {
  for (bool manager : {true, false}) {
    SCOPED_TRACE(manager ? "no current player" : "no player manager");
    PlayerManager::releaseInstance();
    if (manager) {
      PlayerManager::create();
    }
    player = nullptr;
    SettingsDialog *dialog = open();
    EXPECT_FALSE(dialog->getSettingsView().getHintsSwitch()->isChecked());
    click(dialog, "SWITCH_SHOWHINTS");
    click(dialog, "BUTTON_OK");
    EXPECT_TRUE(stored().getUsehints());
    scope->frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(dialog));
  }
}

// Holding the effect thumb plays the preview at once, even on a clock that
// has only just started, then only when strictly more than 500 ms have
// passed since it last played.
TEST_F(SettingsDialogTest, ThePreviewPlaysAtOnceThenMoreThan500MsApart) {
  ManualClock clock(100);
  SettingsDialog *dialog = open();
  const Slider &effects = *dialog->getSettingsView().getEffectSlider();
  const std::vector<std::string> once{"sample3"};

  scope->frame();
  EXPECT_TRUE(scope->sounds.plays().empty()) << "only while held";
  press(effects, EFFECT_Y);
  EXPECT_EQ(scope->sounds.plays(), once);
  clock.advance(SettingsDialog::PREVIEW_INTERVAL_MS);
  dragTo(200, EFFECT_Y);
  scope->frames(3);
  EXPECT_TRUE(scope->sounds.plays().empty());
  clock.advance(1);
  scope->frames(3);
  EXPECT_EQ(scope->sounds.plays(), once);

  release(200, EFFECT_Y);
  clock.advance(2 * SettingsDialog::PREVIEW_INTERVAL_MS);
  scope->frame();
  EXPECT_TRUE(scope->sounds.plays().empty()) << "only while held";
  press(effects, EFFECT_Y);
  EXPECT_EQ(scope->sounds.plays(), once);
  release(200, EFFECT_Y);
}

// A screen no larger than the picture leaves no room for a window: the
// game runs full screen and the switch cannot be changed.
TEST_F(SettingsDialogTest, TheFullScreenSwitchIsDisabledWhenNoWindowFits) {
  Display::instance()->destroyWindow();
  Display::releaseInstance();
  // Larger than the dummy driver's 1024 x 768 desktop.
  Display::create("Settings test", 1280, 1024, false, 0, 0);
  Display::instance()->focused = false;
  ASSERT_FALSE(Display::instance()->isWindowAllowed());

  RefPtr<Dialog> made(scene->getDialog(SettingsDialog::DIALOG_NAME, true));
  auto *dialog = asKindOf<SettingsDialog>(made.get());
  ASSERT_NE(dialog, nullptr);
  Switch *fullscreen = dialog->getSettingsView().getFullscreenSwitch();
  EXPECT_FALSE(fullscreen->isEnabled());
  EXPECT_TRUE(fullscreen->isChecked());
  EXPECT_TRUE(dialog->getSettingsView().getHintsSwitch()->isEnabled());
}

// About opens the information over the settings, which stay open below it.
TEST_F(SettingsDialogTest, AboutOpensTheInformationModallyOverTheSettings) {
  SettingsDialog *dialog = open();
  click(dialog, "BUTTON_ABOUT");
  ASSERT_EQ(scene->getOpenDialogs().size(), 2u);
  Dialog *info = scene->getOpenDialogs().front().get();
  EXPECT_EQ(info->name, SettingsDialog::INFO_DIALOG_NAME);
  EXPECT_TRUE(info->chain.blocking);
  EXPECT_TRUE(scene->isOpen(dialog));
}

// The volumes are whole numbers within a byte whatever range the sliders'
// descriptions give: a slider's value is cut toward zero and kept within 0
// to 255, and a volume given to it is kept within the same.
TEST(SettingsView, VolumesAreWholeNumbersWithinAByte) {
  gui_test::Description description(R"(<r><Panel><Vector id="components">
      <Slider name="SLIDER_FXVOL" width="100" height="20" minvalue="-100"
              maxvalue="1000"/>
      <Slider name="SLIDER_MUSICVOL" width="100" height="20" minvalue="-100"
              maxvalue="1000"/>
    </Vector></Panel></r>)");
  RefPtr<Panel> widgets(new Panel(description.node()));
  SettingsView view(*widgets);
  Slider *effects = view.getEffectSlider();
  Slider *music = view.getMusicSlider();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, nullptr);

  const struct {
    float sliderValue;
    int32_t volume;
  } read[] = {{12.9f, 12}, {-50.0f, 0}, {900.0f, 255}, {255.0f, 255}};
  for (const auto &c : read) {
    SCOPED_TRACE(c.sliderValue);
    effects->value = c.sliderValue;
    music->value = c.sliderValue;
    EXPECT_EQ(view.getSoundvolume(), c.volume);
    EXPECT_EQ(view.getMusicvolume(), c.volume);
  }

  const struct {
    int32_t given;
    float shown;
  } written[] = {{300, 255.0f}, {-5, 0.0f}, {77, 77.0f}};
  for (const auto &c : written) {
    SCOPED_TRACE(c.given);
    view.setSoundvolume(c.given);
    view.setMusicvolume(c.given);
    EXPECT_EQ(effects->value, c.shown);
    EXPECT_EQ(music->value, c.shown);
  }
}

} // namespace
