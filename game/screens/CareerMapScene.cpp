/*
 * Runs the career map screen: it shows the city buttons by their records, starts games from them
 * and puts up the notices and the popup. activate sets up the hills and records again whenever
 * `built` is false, which takeProgress and forgetProgress bring about. After that, other methods
 * and dialog answers leave flags and counters on the scene, and update acts on them frame by
 * frame. A click goes through onCityClicked, and perhaps a continue question, to startRestaurant,
 * which selects the level before launchGame switches scenes. Question callbacks carry no context,
 * so they find the map again through instance.
 */
#include "game/screens/CareerMapScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/WidgetSound.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantStats.h"
#include "game/day/Sparkles.h"
#include "game/screens/AwardDialog.h"
#include "game/screens/CareerCheats.h"
#include "game/screens/CareerHills.h"
#include "game/screens/CareerProgress.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/FindRecord.h"
#include "game/screens/QuitQuestion.h"
#include "game/screens/ScenarioMapScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Points at the parent's record, so that a kind check can go from this class up to MapScene.
const TypeRecord CareerMapScene::typeRecord{&MapScene::typeRecord};

namespace {

// A static object whose constructor registers the class while the program starts, so that create
// can be reached by the class name.
const ClassRegistration registration(CareerMapScene::CLASS_NAME,
                                     CareerMapScene::create,
                                     &CareerMapScene::typeRecord);

constexpr const char *BACK_BUTTON = "BUTTON_BACK";
constexpr const char *TUTORIAL_BUTTON = "BUTTON_TUTORIAL";
constexpr const char *POPUP_DIALOG = CareerPopupDialog::DIALOG_NAME;
constexpr const char *AWARD_DIALOG = AwardDialog::DIALOG_NAME;
// The popup waits off the picture until a city is hovered.
constexpr int32_t POPUP_PARKED = -1000;

constexpr const char *SOUND_SECTION = "SECTION_SOUND";
constexpr const char *AMBIENCE_SOUND = "SOUND_MAPSCREEN_AMBIENCE_LOOP";
constexpr const char *SOUND_CLICK = "SOUND_CLICK_RESTAURANT";
constexpr const char *SOUND_HIGHLIGHT = "SOUND_HIGHLIGHT_RESTAURANT";
constexpr const char *SOUND_AWARD = "SOUND_NEW_PERFECT_SCORE";
constexpr const char *SOUND_ALL_FINISHED = "SOUND_ALL_RESTAURANTS";

constexpr const char *CHEATS_PROPERTY = "CHEATS_ACTIVE";
constexpr const char *POPUP_X_PREFIX = "POPUP_LOCATION_X_";
constexpr const char *POPUP_Y_PREFIX = "POPUP_LOCATION_Y_";

constexpr const char *FIRST_TIME_TITLE = "TEXT_CAREER_FIRST_TIME_HEADER";
constexpr const char *FIRST_TIME_TEXT = "TEXT_CAREER_FIRST_TIME_TEXT";
constexpr const char *AFTER_TUTORIAL_TITLE = "TEXT_AFTER_TUT_TITLE";
constexpr const char *AFTER_TUTORIAL_TEXT = "TEXT_AFTER_TUT_TEXT";
constexpr const char *CONTINUE_TITLE = "TEXT_CONTINUESAVEGAME_HEADER";
constexpr const char *CONTINUE_TEXT = "TEXT_CONTINUESAVEGAME_TEXT";
constexpr const char *ALL_FINISHED_TITLE = "TEXT_ALL_CITIES_FINISHED_HEADER";
constexpr const char *ALL_FINISHED_TEXT = "TEXT_ALL_CITIES_FINISHED_TEXT";

// The menus' music change: a cross-fade to the map's loop.
constexpr const char *MUSIC_PROPERTY = "MUSIC_MAP";
constexpr float MUSIC_GAIN = 1.0f;
constexpr int32_t MUSIC_FADE_IN_MS = 100;
constexpr int32_t MUSIC_FADE_OUT_MS = 1000;
constexpr int32_t MUSIC_START_DELAY_MS = 600;
constexpr unsigned int MUSIC_CROSSFADE_MODE =
    FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;

// The marks on a city button.
constexpr const char *GLOW_SUFFIX = "_GLOW";
constexpr const char *FINISHED_MARK = "ICON_FINISHED";
constexpr const char *CONTINUE_MARK = "ICON_CONTINUE";
// The two marks sit on opposite sides, so a finished city with a stored game can show both.
constexpr int32_t FINISHED_MARK_X = -38;
constexpr int32_t CONTINUE_MARK_X = 38;
constexpr int32_t GLOW_BRIGHT = 200;
constexpr int32_t GLOW_DIM = 50;
// Used for the way down and the way back; with no hold between them one pulse lasts 2000 ms.
constexpr uint32_t GLOW_FADE_MS = 1000;
constexpr uint32_t NO_HOLD = 0;
constexpr int32_t ENDLESS = 0;

// The rings of sparkles around a city button.
constexpr int32_t FIRST_TIME_RING_DELAY_MS = 1000;
constexpr int32_t NO_DELAY = 0;
constexpr int32_t RING_TURNS = 4;

// The levels started without a city record.
constexpr const char *TUTORIAL_LEVEL = "TUTORIAL";
constexpr int32_t TUTORIAL_FURTHEST_DAY = 0;
constexpr int32_t TABLE_CITY_FURTHEST_DAY = 1;

// The place of VILLAGE in CITY_IDS, and so in cityButtons.
constexpr int32_t VILLAGE_INDEX = 0;

CareerMapScene &sceneOf(void *context) {
  return *static_cast<CareerMapScene *>(context);
}

struct CityLook {
  bool enabled;
  bool visible;
  bool glow;
  bool finished;
};

// A LOCKED_SHOWN city can be seen but not clicked. FINISHED and MASTERED look the same on the map,
// and a state not named here hides the button.
CityLook lookOf(int32_t state) {
  switch (state) {
  case CityRecord::LOCKED_SHOWN:
    return {false, true, false, false};
  case CityRecord::UNLOCKED:
    return {true, true, true, false};
  case CityRecord::FINISHED:
  case CityRecord::MASTERED:
    return {true, true, true, true};
  default:
    return {false, false, false, false};
  }
}

// The local reference ends on return and the button then keeps the mark alive, so the returned
// pointer is good only until removeMarks runs on that button.
Sprite *addMark(Button *button, const std::string &image, int32_t x) {
  RefPtr<Sprite> mark(
      new Sprite(x, 0, effectImage(image, CareerMapScene::SECTION_NAME)));
  mark->setAnchorKind(Sprite::ANCHOR_CENTER);
  GameNode::appendChild(button, mark.get());
  return mark.get();
}

// The marks of an earlier showing go, and whatever else hangs on the
// button.
void removeMarks(Button *button) {
  // Detaching takes the child off the front of the list, which is what moves the loop on to the
  // next one.
  while (GameNode *child = button->getFirstChild()) {
    GameNode::detach(child);
    child->release();
  }
}

// Title and text are property keys, looked up here. The callback may be null for a notice whose
// answer changes nothing.
void askNotice(const char *title, const char *text, int32_t mask,
               DialogGeneralQuestions::AnswerCallback callback) {
  DialogGeneralQuestions::ask(Properties::textOf(title),
                              Properties::textOf(text), mask, callback);
}

void launchGame(GameMode mode, Scene *returnScene) {
  SceneManager *scenes = SceneManager::instance();
  // Looked up before anything is switched, so that without a game scene the player stays on the
  // current screen.
  auto *game =
      scenes != nullptr
          ? asKindOf<GameScene>(scenes->getScene(GameScene::SCENE_NAME))
          : nullptr;
  if (game == nullptr) {
    return;
  }
  scenes->switchScene(GameScene::SCENE_NAME);
  GameScene::startGame(game, mode, returnScene);
}

void selectLevel(const std::string &name, int32_t furthestDay) {
  if (LevelDescription *level = LevelDescription::instance()) {
    level->selectLevel(name, furthestDay);
  }
}

} // namespace

CareerMapScene::CareerMapScene(Abstract *description) : MapScene(description) {}

CareerMapScene::~CareerMapScene() = default;

RefCounted *CareerMapScene::create(Abstract *description) {
  return createDescribed<CareerMapScene>(description);
}

// Also null when the scene under that name is of another kind, so each callback checks the result
// before using it.
CareerMapScene *CareerMapScene::instance() {
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr
             ? asKindOf<CareerMapScene>(scenes->getScene(SCENE_NAME))
             : nullptr;
}

int32_t CareerMapScene::cityIndex(const std::string &name) {
  for (size_t index = 0; index < CITY_IDS.size(); ++index) {
    // TABLECITY is not in the list and gives -1, which updateCityIcon takes as having no button to
    // change.
    if (name == CITY_IDS[index].name) {
      return static_cast<int32_t>(index);
    }
  }
  return -1;
}

CityRecord *CareerMapScene::findCity(const std::string &name) const {
  return findRecord(cities, name);
}

// ---- build, activation, the frame -------------------------------------------

void CareerMapScene::buildFromDescription() {
  MapScene::buildFromDescription();
  bindComponent(BACK_BUTTON, this, ScenarioMapScene::backToSelection, chain);
  bindComponent(TUTORIAL_BUTTON, this, startTutorial, chain);
  for (const CityId &city : CITY_IDS) {
    bindComponent(city.name, this, onCityClicked, chain);
  }
  ambienceSound = findLoaded<SoundSample>(AMBIENCE_SOUND, SOUND_SECTION);
  // Fetched only while there is none, so that a later build does not hang the popup under the root
  // again.
  if (!popup) {
    popup = asKindOf<CareerPopupDialog>(getDialog(POPUP_DIALOG, false));
    if (popup) {
      popup->setX(POPUP_PARKED);
      popup->setY(POPUP_PARKED);
      GameNode::appendChild(getRoot(), popup.get());
    }
  }
  Properties *properties = Properties::instance();
  if (properties != nullptr && properties->getBoolean(CHEATS_PROPERTY)) {
    registerCheatWords();
  }
}

void CareerMapScene::activate() {
  MapScene::activate();
  SoundSystem *sound = SoundSystem::instance();
  Properties *properties = Properties::instance();
  if (sound != nullptr && properties != nullptr) {
    // The new loop starts after 600 ms while the old music takes 1000 ms to fade out, so the two
    // overlap for a moment.
    sound->crossfadeMusic(
        MUSIC_GAIN, MUSIC_FADE_IN_MS, properties->getString(MUSIC_PROPERTY),
        MUSIC_START_DELAY_MS, MUSIC_CROSSFADE_MODE, MUSIC_FADE_OUT_MS);
  }
  // The sound section may have come in after the build.
  if (ambienceSound == nullptr) {
    ambienceSound = findLoaded<SoundSample>(AMBIENCE_SOUND, SOUND_SECTION);
  }
  // The channel is kept so that deactivate can stop the loop.
  ambienceChannel = ambienceSound != nullptr
                        ? ambienceSound->play(WidgetSound::VOLUME,
                                              SoundSample::CENTRE_PAN, true)
                        : NO_CHANNEL;
  if (!built) {
    // The records it pointed at go with the rebuild.
    pendingCity = nullptr;
    // This has to come before the records are loaded: it fills cityButtons, and updateCityIcon
    // skips a city that has no button there.
    buildHills();
    if (progress) {
      loadProgress();
    } else {
      loadCareerDescriptions();
    }
    // Set at once: shownGroup then equals reachedGroup, and update plays no rise for progress that
    // was merely loaded.
    animateHills(reachedGroup, false);
  }
  if (popup) {
    // Makes the next hover refill the popup even for the same city, whose record may have changed
    // during a game.
    popup->currentCity = nullptr;
  }
  // A filled awardSkill is the signal that an award is waiting. Both strings are cleared even when
  // the dialog is missing, so the award is tried only once.
  if (!awardSkill.empty()) {
    if (Dialog *award = getDialog(AWARD_DIALOG, true)) {
      AwardDialog::setup(award, awardCity);
      // The award fades itself in.
      award->setAlpha(0);
      showDialog(award);
      playEffect(SOUND_AWARD);
    }
    awardSkill.clear();
    awardCity.clear();
  }
}

void CareerMapScene::deactivate() {
  if (ambienceChannel != NO_CHANNEL) {
    if (soundAvailable) {
      SoundSystem::library().stopSound(ambienceChannel);
    }
    // Forgetting the number keeps a second call from stopping a channel that may belong to another
    // sound by then.
    ambienceChannel = NO_CHANNEL;
  }
  // useList tells whether the popup is showing. It is hidden at once and its modifiers are dropped
  // last, so that no half-run fade is left for the next visit.
  if (popup && popup->chain.useList) {
    popup->setAlpha(0);
    popup->deactivate();
    GameNode::clearModifiers(popup.get());
  }
  for (Button *button : cityButtons) {
    if (button != nullptr) {
      // showCityPopup takes an enabled button outside the normal state as hovered, so a leftover
      // state would bring the popup up on return.
      button->setState(Button::STATE_NORMAL);
    }
  }
  MapScene::deactivate();
}

void CareerMapScene::update(int32_t elapsedMilliseconds) {
  MapScene::update(elapsedMilliseconds);
  auto noDialogOpen = [this] { return getOpenDialogs().empty(); };
  if (firstTimePending) {
    askNotice(FIRST_TIME_TITLE, FIRST_TIME_TEXT, ANSWER_YES | ANSWER_NO,
              onFirstTimeAnswer);
    firstTimePending = false;
  }
  // One notice a frame, each once nothing else is open.
  if (allCitiesFinishedPending && noDialogOpen()) {
    showAllCitiesFinished();
  } else if (!unlockedScenarioName.empty() && noDialogOpen()) {
    showScenarioUnlocked();
  } else if (noDialogOpen() && shownGroup < reachedGroup) {
    animateHills(reachedGroup, true);
  } else if (afterTutorialPending) {
    askNotice(AFTER_TUTORIAL_TITLE, AFTER_TUTORIAL_TEXT, ANSWER_OK, nullptr);
    afterTutorialPending = false;
  } else if (popupDelay == 0) {
    showCityPopup();
  }
  if (popupDelay > 0) {
    // Counted down after the check above, so the popup returns in the frame after the delay has
    // run out. With 10 left and 16 elapsed it stops at 0; a value of -6 would never match that
    // check.
    popupDelay = std::max(0, popupDelay - elapsedMilliseconds);
  }
  if (highlightSoundPending) {
    playEffect(SOUND_HIGHLIGHT);
    highlightSoundPending = false;
  }
}

void CareerMapScene::onCloseRequest() { askQuitQuestion(); }

void CareerMapScene::takeProgress(Vector *read) {
  // Only stores the data; the next activate finds `built` false and reads the records from it.
  progress = read;
  built = false;
}

void CareerMapScene::forgetProgress() {
  progress.reset();
  // With no progress and `built` false, the next activate starts again from the career
  // descriptions.
  built = false;
  allCitiesFinishedPending = false;
  pendingCity = nullptr;
  // Has to be reset here, because updateCityIcon only ever raises it.
  reachedGroup = 0;
  shownGroup = 0;
}

// ---- progress, hills and cheat words ----------------------------------------

void CareerMapScene::loadCareerDescriptions() {
  CareerProgress(*this).loadCareerDescriptions();
}

void CareerMapScene::loadProgress() { CareerProgress(*this).loadProgress(); }

void CareerMapScene::saveProgress() { CareerProgress(*this).saveProgress(); }

void CareerMapScene::onDayFinished(int32_t result) {
  CareerProgress(*this).onDayFinished(result);
}

void CareerMapScene::processUnlocks(CityRecord &record) {
  CareerProgress(*this).processUnlocks(record);
}

void CareerMapScene::updateStoredGame(CityRecord &record, bool keep) {
  CareerProgress(*this).updateStoredGame(record, keep);
}

void CareerMapScene::showScenarioUnlocked() {
  CareerProgress(*this).showScenarioUnlocked();
}

void CareerMapScene::unlockAllCities() {
  CareerProgress(*this).unlockAllCities();
}

void CareerMapScene::buildHills() { CareerHills(*this).buildHills(); }

void CareerMapScene::animateHills(int32_t group, bool animate) {
  CareerHills(*this).animateHills(group, animate);
}

void CareerMapScene::onHillsRaised(void *scene, GameNode *target) {
  CareerHills::onHillsRaised(scene, target);
}

void CareerMapScene::registerCheatWords() {
  CareerCheats::registerWords(*this);
}

void CareerMapScene::onCheat(Scene *current, int32_t code) {
  CareerCheats::onCheat(current, code);
}

// ---- the city buttons -------------------------------------------------------

int32_t CareerMapScene::ringCity(Button *button, int32_t delay) {
  // Callers may pass a cityButtons entry unchecked; a missing button has a ring of length 0.
  if (button == nullptr) {
    return 0;
  }
  // Half the diagonal, each step cut toward zero.
  auto width = static_cast<double>(button->getWidth());
  auto height = static_cast<double>(button->getHeight());
  // A button of 60 by 80 has a diagonal of 100 and gets a ring of radius 50.
  int32_t size =
      static_cast<int32_t>(std::sqrt(width * width + height * height)) / 2;
  return sparkleRing(delay, button, 0, 0, size, RING_TURNS);
}

void CareerMapScene::updateCityIcon(CityRecord &record) {
  int32_t index = cityIndex(record.name);
  if (index < 0 || cityButtons[index] == nullptr) {
    return;
  }
  Button *button = cityButtons[index];
  // The marks are built anew on each call, so showing the same record twice does not double them.
  removeMarks(button);
  CityLook look = lookOf(record.state);
  if (look.glow) {
    // The picture is named after the city, for example TOWN_1_GLOW.
    Sprite *glow = addMark(button, record.name + GLOW_SUFFIX, 0);
    // Down from bright and back, without end.
    chainModifier(glow, new AlphaPulseModifier(GLOW_BRIGHT, GLOW_DIM,
                                               GLOW_FADE_MS, GLOW_FADE_MS,
                                               NO_HOLD, NO_HOLD, ENDLESS));
  }
  if (look.finished) {
    addMark(button, FINISHED_MARK, FINISHED_MARK_X);
  }
  // A stored game is marked whatever the city's state is.
  if (record.continueGame) {
    addMark(button, CONTINUE_MARK, CONTINUE_MARK_X);
  }
  button->setEnabled(look.enabled);
  button->setVisible(look.visible);
  int32_t group = CITY_IDS[index].group;
  // Lifting reachedGroup above shownGroup is what makes update raise the hills. With both at 0,
  // enabling TOWN_1 of group 1 sets reachedGroup to 1, and the rise starts in a frame with no
  // dialog open.
  if (look.enabled && group > reachedGroup) {
    reachedGroup = group;
  }
}

void CareerMapScene::showCityPopup() {
  if (!popup) {
    return;
  }
  CityRecord *hovered = nullptr;
  for (Button *button : cityButtons) {
    // The first enabled button that is not in its normal state counts as hovered; a locked city
    // gets no popup.
    if (button != nullptr && button->isEnabled() &&
        button->getState() != Button::STATE_NORMAL) {
      hovered = findCity(button->name);
      break;
    }
  }
  bool shown = popup->chain.useList;
  // A button without a record has nothing to tell.
  if (hovered == nullptr) {
    if (shown) {
      popup->deactivate();
    }
    return;
  }
  // The setup runs only when the city changes, so a steady hover does not refill the popup every
  // frame.
  if (popup->currentCity != hovered) {
    Properties *properties = Properties::instance();
    // Each city has its own property for the place, for example POPUP_LOCATION_X_TOWN_1.
    int32_t x = properties != nullptr
                    ? properties->getInteger(POPUP_X_PREFIX + hovered->name)
                    : 0;
    int32_t y = properties != nullptr
                    ? properties->getInteger(POPUP_Y_PREFIX + hovered->name)
                    : 0;
    popup->setup(x, y, hovered);
  }
  if (!shown) {
    popup->activate();
  }
}

// ---- clicks and games -------------------------------------------------------

void CareerMapScene::onCityClicked(void *scene, RefCounted *clicked) {
  playEffect(SOUND_CLICK);
  CareerMapScene &map = sceneOf(scene);
  auto *button = asKindOf<GameNode>(clicked);
  if (button == nullptr) {
    return;
  }
  // Of several records of the name, the last.
  auto found = std::find_if(
      map.cities.rbegin(), map.cities.rend(),
      [button](const auto &record) { return record->name == button->name; });
  if (found == map.cities.rend()) {
    return;
  }
  CityRecord &record = **found;
  if (record.continueGame) {
    // A raw pointer to a record in `cities`, held until the answer comes. If activate rebuilds the
    // records in between it is cleared, and the answer then starts nothing.
    map.pendingCity = &record;
    askNotice(CONTINUE_TITLE, CONTINUE_TEXT, ANSWER_YES | ANSWER_NO,
              onContinueAnswer);
    return;
  }
  map.startRestaurant(record, &map, false);
}

void CareerMapScene::onContinueAnswer(int32_t answer) {
  CareerMapScene *map = instance();
  if (map == nullptr || map->pendingCity == nullptr) {
    return;
  }
  // Cleared as it is taken, so that a further answer finds no city waiting.
  CityRecord *record = std::exchange(map->pendingCity, nullptr);
  // Starting afresh keeps the stored game until the new result replaces it.
  map->startRestaurant(*record, map, answer == ANSWER_YES);
}

void CareerMapScene::startRestaurant(CityRecord &record, Scene *returnScene,
                                     bool continuing) {
  // The level has to be selected first, because the snapshot's day is compared with its currentDay
  // and then replaces it.
  selectLevel(record.name, record.furthestDay);
  LevelDescription *level = LevelDescription::instance();
  OverallStats *stats = OverallStats::instance();
  if (continuing && record.restaurantStats && level != nullptr &&
      stats != nullptr) {
    // Overwrites the shared stats with the snapshot; a fresh start does not touch them here.
    RestaurantStats::read(*record.restaurantStats, *stats);
    // A hand-edited snapshot without its day resumes on the first.
    stats->currentDay = std::max(stats->currentDay, level->currentDay);
    // Both must agree on the day. With the level at 1, a stored day of 5 puts both at 5, and a
    // stored 0 puts both at 1.
    level->currentDay = stats->currentDay;
  }
  launchGame(GameMode::Career, returnScene);
}

void CareerMapScene::startTutorial(void *scene, RefCounted *) {
  selectLevel(TUTORIAL_LEVEL, TUTORIAL_FURTHEST_DAY);
  launchGame(GameMode::Tutorial, static_cast<Scene *>(scene));
}

void CareerMapScene::startTableCity(Scene *returnScene) {
  // There is no CityRecord behind this game, so the furthest day is a constant and no stored game
  // can be continued.
  selectLevel(TABLE_CITY, TABLE_CITY_FURTHEST_DAY);
  launchGame(GameMode::Career, returnScene);
}

// ---- questions and notices --------------------------------------------------

void CareerMapScene::onFirstTimeAnswer(int32_t answer) {
  CareerMapScene *map = instance();
  if (map == nullptr) {
    return;
  }
  // May be null when the button was not found; ringCity then does nothing.
  Button *village = map->cityButtons[VILLAGE_INDEX];
  if (answer == ANSWER_YES) {
    // The ring and the sound greet the player back from the tutorial.
    ringCity(village, FIRST_TIME_RING_DELAY_MS);
    startTutorial(static_cast<Scene *>(map), nullptr);
    map->highlightSoundPending = true;
    return;
  }
  // Without the tutorial the village is pointed out at once, and the flag leaves the next notice
  // to update.
  playEffect(SOUND_HIGHLIGHT);
  ringCity(village, NO_DELAY);
  map->afterTutorialPending = true;
}

void CareerMapScene::showAllCitiesFinished() {
  playEffect(SOUND_ALL_FINISHED);
  askNotice(ALL_FINISHED_TITLE, ALL_FINISHED_TEXT, ANSWER_OK,
            onAllCitiesFinishedAnswer);
  // Cleared once asked, or update would ask again as soon as the dialog closes.
  allCitiesFinishedPending = false;
}

// The answer is not looked at, since OK is the only one offered. Leaving takes the same way as the
// back button.
void CareerMapScene::onAllCitiesFinishedAnswer(int32_t) {
  if (CareerMapScene *map = instance()) {
    ScenarioMapScene::backToSelection(map, nullptr);
  }
}
