/*
 * Runs the main menu, whose buttons lead to the maps, the dialogs or the quit question. Building
 * the scene ties each button in the table to a static handler, which gets the scene back through
 * the context pointer. Activation then asks for a name if there are no profiles, fills the name
 * plate and picks the way the music starts from the scene shown before. A mode button requests its
 * map's section, waits for it, builds the map scene on first use and switches to it; without the
 * section or the scene, the menu stays current.
 */
#include "game/screens/SelectionScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/SectionWait.h"
#include "game/day/LastHighScoreRank.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/QuitQuestion.h"
#include "platform/WideText.h"

#include <array>
#include <optional>

const TypeRecord SelectionScene::typeRecord{&Scene::typeRecord};

namespace {

constexpr const char *PLAYER_NAME_LABEL = "LABEL_PLAYERNAME_NAME";

// Being a namespace-scope object, it hands over the class name, the factory and the type record
// during static initialisation, with no call from elsewhere in the file.
const ClassRegistration registration(SelectionScene::CLASS_NAME,
                                     createDescribed<SelectionScene>,
                                     &SelectionScene::typeRecord);

struct ButtonBinding {
  const char *componentName;
  Callback::Function handler;
};

const std::array<ButtonBinding, 7> BUTTONS = {{
    {"BUTTON_CAREER_MODE", SelectionScene::startCareerMode},
    {"BUTTON_SCENARIO_MODE", SelectionScene::startScenarioMode},
    {"BUTTON_SETTINGS", SelectionScene::openSettings},
    {"BUTTON_HELP", SelectionScene::openHelp},
    {"BUTTON_HIGHSCORE", SelectionScene::openHighScore},
    {"BUTTON_STOP", SelectionScene::quit},
    {"BUTTON_CHANGE_NAME", SelectionScene::openPlayerSelect},
}};

constexpr const char *DIALOG_NEWPLAYER = "DIALOG_NEWPLAYER";
constexpr const char *DIALOG_SETTINGS = "DIALOG_SETTINGS";
constexpr const char *DIALOG_HELP = "DIALOG_HELP";
constexpr const char *DIALOG_HIGHSCORE = "DIALOG_HIGHSCORE";
constexpr const char *DIALOG_PLAYERSELECT = "DIALOG_PLAYERSELECT";

// The menu's high-score dialog shows every tab, whatever the game's last
// opening did with them; only the first two change places.
struct TabSwitch {
  const char *componentName;
  // Empty means the tab keeps the x it already has, as SWITCH3 does.
  std::optional<int32_t> x;
};
constexpr std::array<TabSwitch, 3> HIGH_SCORE_TABS = {{
    {"SWITCH1", 260},
    {"SWITCH2", 114},
    {"SWITCH3", std::nullopt},
}};

constexpr const char *CAREER_SECTION = "SECTION_CAREER_MAP_SCENE";
constexpr const char *CAREER_SCENE = "SCENE_CAREER_MAP";
// These two literals repeat SECTION_NAME and SCENE_NAME of ScenarioMapScene, so a rename has to be
// made in both places.
constexpr const char *SCENARIO_SECTION = "SECTION_SCENARIO_MAP_SCENE";
constexpr const char *SCENARIO_SCENE = "SCENE_SCENARIO_MAP";
constexpr const char *MAP_LATE_TITLE = "TEXT_MAP_LOADING_TITLE";
constexpr const char *MAP_LATE_TEXT = "TEXT_MAP_LOADING_TEXT";

constexpr const char *MUSIC_PROPERTY = "MUSIC_SELECTION";
constexpr const char *SCENE_LOADING = "SCENE_LOADING";
// The first showing: the music rises from silence over a second.
constexpr int32_t MUSIC_RISE_MS = 1000;
constexpr unsigned int MUSIC_LOOP = FSOUND_LOOP_NORMAL;
// Coming back from a map: a cross-fade.
constexpr float MUSIC_GAIN = 1.0f;
constexpr int32_t MUSIC_FADE_IN_MS = 100;
constexpr int32_t MUSIC_FADE_OUT_MS = 1000;
constexpr int32_t MUSIC_START_DELAY_MS = 600;
constexpr unsigned int MUSIC_CROSSFADE_MODE =
    FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;

// The cast is unchecked. It holds because buildFromDescription binds every handler with this scene
// as the context; a handler bound with another object must not use it.
SelectionScene &sceneOf(void *context) {
  return *static_cast<SelectionScene *>(context);
}

} // namespace

SelectionScene::SelectionScene(Abstract *description) : Scene(description) {}

SelectionScene *SelectionScene::current() {
  return asKindOf<SelectionScene>(SceneManager::currentScene());
}

void SelectionScene::buildFromDescription() {
  Scene::buildFromDescription();
  // The base class builds first, because the buttons are looked up by component name.
  for (const ButtonBinding &button : BUTTONS) {
    bindComponent(button.componentName, this, button.handler, chain);
  }
}

void SelectionScene::activate() {
  Scene::activate();
  PlayerManager *players = PlayerManager::instance();
  if (players != nullptr && players->players.empty()) {
    // The name dialog fades itself in.
    if (Dialog *newPlayer = getDialog(DIALOG_NEWPLAYER, true)) {
      // Set before the dialog is shown, so that it does not appear at full opacity ahead of its
      // fade.
      newPlayer->setAlpha(0);
      showDialog(newPlayer);
    }
  }
  showPlayerName();
  startMusic();
}

void SelectionScene::onCloseRequest() { askQuitQuestion(); }

void SelectionScene::showPlayerName() {
  auto *label = findComponentOf<Label>(PLAYER_NAME_LABEL);
  if (label == nullptr) {
    return;
  }
  PlayerManager *players = PlayerManager::instance();
  // The current player is asked for only when the list has entries. No manager, an empty list and
  // a null current player all end in a blank plate, which also wipes a name left from an earlier
  // showing.
  PlayerBase *player = players != nullptr && !players->players.empty()
                           ? players->getCurrent()
                           : nullptr;
  label->setText(player != nullptr ? narrowToWide(player->name)
                                   : std::u16string());
}

void SelectionScene::startMusic() {
  SoundSystem *sound = SoundSystem::instance();
  Properties *properties = Properties::instance();
  SceneManager *scenes = SceneManager::instance();
  if (sound == nullptr || properties == nullptr || scenes == nullptr) {
    return;
  }
  std::string music = properties->getString(MUSIC_PROPERTY);
  Scene *previous = scenes->getPrevious();
  // Only arriving straight from the loading scene takes the slow rise further down. Coming from
  // SCENE_SCENARIO_MAP, for example, cross-fades, and so does having no previous scene, which is
  // tested first to keep the name comparison off a null pointer.
  if (previous == nullptr || previous->name != SCENE_LOADING) {
    sound->crossfadeMusic(MUSIC_GAIN, MUSIC_FADE_IN_MS, music,
                          MUSIC_START_DELAY_MS, MUSIC_CROSSFADE_MODE,
                          MUSIC_FADE_OUT_MS);
    return;
  }
  if (sound->crossfading) {
    sound->stopMusic();
    // The fade's end would otherwise close the first slot, which now holds
    // the menu's music.
    sound->crossfading = false;
    sound->startDelay = 0;
  }
  // The gain is zeroed and the fade set up before the music is opened, so that it starts silent
  // rather than at whatever gain the slot had last.
  sound->slotA.currentGain = 0.0f;
  sound->fadeSlot(sound->slotA, MUSIC_GAIN, MUSIC_RISE_MS);
  sound->openMusic(sound->slotA, music, MUSIC_LOOP);
}

Dialog *SelectionScene::openDialog(const char *dialogName) {
  Dialog *dialog = getDialog(dialogName, true);
  if (dialog != nullptr) {
    showDialog(dialog);
  }
  return dialog;
}

void SelectionScene::startMap(const char *section, const char *sceneName) {
  ResourceManager *resources = ResourceManager::instance();
  SceneManager *scenes = SceneManager::instance();
  if (resources == nullptr || scenes == nullptr) {
    return;
  }
  resources->requestSection(section);
  switch (waitForRequestedSections(mapWaitLimitMs)) {
  case SectionWait::LOADED:
    break;
  case SectionWait::GAVE_UP:
    // The section stays queued: the loader goes on with it, and the next
    // try waits only for the rest.
    DialogGeneralQuestions::ask(Properties::textOf(MAP_LATE_TITLE),
                                Properties::textOf(MAP_LATE_TEXT), ANSWER_OK,
                                nullptr);
    return;
  // Unlike the timeout this puts up no notice; it returns without switching and leaves the queue
  // as it is.
  case SectionWait::QUIT:
    return;
  }
  // Reached only once the section is loaded. Clearing any earlier would drop the request that a
  // timed-out wait leaves for the next try.
  resources->clearQueue();
  Scene *map = scenes->getScene(sceneName);
  if (map == nullptr) {
    return;
  }
  // Moving the state on to STATE_INACTIVE makes this a one-time step: a second visit finds the map
  // built and goes straight to the switch.
  if (map->state == STATE_NOT_BUILT) {
    map->buildFromDescription();
    map->state = STATE_INACTIVE;
  }
  scenes->switchScene(sceneName);
}

void SelectionScene::startCareerMode(void *scene, RefCounted *) {
  sceneOf(scene).startMap(CAREER_SECTION, CAREER_SCENE);
}

void SelectionScene::startScenarioMode(void *scene, RefCounted *) {
  sceneOf(scene).startMap(SCENARIO_SECTION, SCENARIO_SCENE);
}

void SelectionScene::openSettings(void *scene, RefCounted *) {
  sceneOf(scene).openDialog(DIALOG_SETTINGS);
}

void SelectionScene::openHelp(void *scene, RefCounted *) {
  sceneOf(scene).openDialog(DIALOG_HELP);
}

void SelectionScene::openHighScore(void *scene, RefCounted *) {
  // Cleared before the dialog is fetched and shown, so that no rank from an earlier game is in
  // place while it opens.
  lastHighScoreRank = NO_HIGH_SCORE_RANK;
  Dialog *dialog = sceneOf(scene).openDialog(DIALOG_HIGHSCORE);
  if (dialog != nullptr) {
    // This runs after the dialog has been shown, so these settings override what opening it did to
    // the tabs. A tab that is not found is skipped and the others are still set.
    for (const TabSwitch &tab : HIGH_SCORE_TABS) {
      GameNode *found = dialog->findComponent(tab.componentName);
      if (found == nullptr) {
        continue;
      }
      found->setVisible(true);
      if (tab.x) {
        found->setX(*tab.x);
      }
      // The lookup returns a plain GameNode, so the type is checked before the cast; a component
      // of another kind is only shown and moved.
      if (isKindOf(found, &Switch::typeRecord)) {
        static_cast<Switch *>(found)->setEnabled(true);
      }
    }
  }
  lastHighScoreRank = NO_HIGH_SCORE_RANK;
}

void SelectionScene::quit(void *, RefCounted *) { askQuitQuestion(); }

void SelectionScene::openPlayerSelect(void *scene, RefCounted *) {
  sceneOf(scene).openDialog(DIALOG_PLAYERSELECT);
}
