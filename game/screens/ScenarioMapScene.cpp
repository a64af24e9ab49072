/*
 * Runs a two-page map of scenario photos, from the player's records to a started game and back.
 * Activation rebuilds the records, from the saved progress if there is one and otherwise from the
 * descriptions, and lays out the page from them. Pointer moves and clicks find a slot's record by
 * its number, and a click on an unlocked photo starts its game, after a question if one is stored.
 * onGameFinished then changes the record and writes the list back into progress. Since each reload
 * starts from progress, a changed record must be followed by saveProgress or the change is lost.
 */
#include "game/screens/ScenarioMapScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FastRound.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Button.h"
#include "engine/platform/Display.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameResult.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/FindRecord.h"
#include "game/screens/QuitQuestion.h"
#include "game/screens/SelectionScene.h"

#include <algorithm>

const TypeRecord ScenarioMapScene::typeRecord{&MapScene::typeRecord};

// Static and not part of the saved progress, so both flags belong to the program run and not to a
// player.
bool ScenarioMapScene::nothingUnlockedShown = false;
bool ScenarioMapScene::introShown = false;

namespace {

const ClassRegistration registration(ScenarioMapScene::CLASS_NAME,
                                     ScenarioMapScene::create,
                                     &ScenarioMapScene::typeRecord);

constexpr const char *DESCRIPTIONS = "scenario_descriptions";
constexpr const char *SAVE_NODE_TYPE = "ScenarioSaveNode";
constexpr const char *KEY_DEFAULT_STATE = "default_state";
constexpr const char *KEY_SLOT = "slotnr";
constexpr const char *KEY_MASTER_SCORE = "master_score";
constexpr const char *KEY_STATE = "state";
constexpr const char *KEY_CONTINUE = "scenario_continue";
constexpr const char *KEY_HIGHSCORE = "highscore";
constexpr const char *KEY_FURTHEST_DAY = "furthest_day";

constexpr const char *PHOTO_LAYER = "PhotoLayer";
constexpr const char *BACK_BUTTON = "BUTTON_BACK";
constexpr const char *TUTORIAL_BUTTON = "BUTTON_TUTORIAL";
constexpr const char *FIRST_PAGE_BUTTON = "BUTTON_1";
constexpr const char *SECOND_PAGE_BUTTON = "BUTTON_2";
constexpr const char *FIRST_PAGE_MARK = "PAGE1_NUMBER";
constexpr const char *SECOND_PAGE_MARK = "PAGE2_NUMBER";
constexpr const char *LOCK_PREFIX = "LOCK";
constexpr const char *PHOTO_PLACE_PREFIX = "SCENARIO_PHOTO_";
constexpr const char *COLOR_SUFFIX = "_COLOR";
constexpr const char *GLOW_SUFFIX = "_GLOW";
constexpr const char *DISPLAY_NAME_PREFIX = "TEXT_SCENARIO_MAP_CITY_NAME_";

constexpr const char *LOCKED_TITLE = "TEXT_SCENARIO_LOCKED_TITLE";
constexpr const char *LOCKED_TEXT = "TEXT_SCENARIO_LOCKED_TEXT";
constexpr const char *CONTINUE_TITLE = "TEXT_CONTINUESAVEGAME_HEADER";
constexpr const char *CONTINUE_TEXT = "TEXT_CONTINUESAVEGAME_TEXT";
constexpr const char *NOTHING_UNLOCKED_DIALOG = "DIALOG_NOTHING_UNLOCKED";
constexpr const char *INTRO_DIALOG = "DIALOG_SCENARIO_INTRO";

constexpr const char *SOUND_GLOW = "SOUND_CAREER_POPUP";
constexpr const char *SOUND_CLICK = "SOUND_CLICK_RESTAURANT";

// The menus' music change: a cross-fade to the map's loop.
constexpr const char *MUSIC_PROPERTY = "MUSIC_MAP";
constexpr float MUSIC_GAIN = 1.0f;
constexpr int32_t MUSIC_FADE_IN_MS = 100;
constexpr int32_t MUSIC_FADE_OUT_MS = 1000;
constexpr int32_t MUSIC_START_DELAY_MS = 600;
constexpr unsigned int MUSIC_CROSSFADE_MODE =
    FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;

constexpr int32_t CURSOR_ARROW = 2;
constexpr int32_t CURSOR_HAND = 3;

constexpr int32_t GLOW_FADE_MS = 250;
constexpr int32_t OPAQUE = 255;
constexpr int32_t TRANSPARENT = 0;
constexpr uint32_t GLOW_PULSE_MS = 500;
constexpr uint32_t NO_HOLD = 0;
constexpr int32_t ENDLESS = 0;
// Alpha is the top byte of a 32-bit ARGB word: 0x80FF0000 shifted by 24 gives 0x80, and whatever
// is not 0 counts as opaque.
constexpr uint32_t ALPHA_SHIFT = 24;

ScenarioMapScene &sceneOf(void *context) {
  return *static_cast<ScenarioMapScene *>(context);
}

void markPlayerChanged() { PlayerManager::markCurrentChanged(); }

std::unique_ptr<ScenarioRecord> recordNamed(const std::string &name) {
  auto record = std::make_unique<ScenarioRecord>();
  record->name = name;
  return record;
}

// Whether the image's pixel is not fully transparent. An image whose words
// cannot be read is taken as opaque all over.
bool opaqueAt(Surface *image, int32_t x, int32_t y) {
  // Points beside the image count as transparent. The test comes before the lock, so pixelIndex
  // only gets coordinates inside the image.
  if (x < 0 || x >= image->getWidth() || y < 0 || y >= image->getHeight()) {
    return false;
  }
  if (!isArgb32(image) || !image->lock()) {
    return true;
  }
  const auto *words = static_cast<const uint32_t *>(image->getPixels());
  bool opaque = words == nullptr ||
                (words[image->pixelIndex(x, y)] >> ALPHA_SHIFT) != 0;
  // Reached after each successful lock, also when no words came with it, so that lock and unlock
  // stay paired.
  image->unlock();
  return opaque;
}

} // namespace

ScenarioMapScene::ScenarioMapScene(Abstract *description)
    : MapScene(description), photoLayer(new GameNode()) {}

// Asks for the removal of the nodes instead of deleting them. Photos and glows are null if no page
// was ever built, the layer exists from the constructor on.
ScenarioMapScene::~ScenarioMapScene() {
  for (const RefPtr<Sprite> &photo : photos) {
    if (photo) {
      photo->setRemoveRequested(true);
    }
  }
  for (const RefPtr<Sprite> &glow : glows) {
    if (glow) {
      glow->setRemoveRequested(true);
    }
  }
  photoLayer->setRemoveRequested(true);
}

RefCounted *ScenarioMapScene::create(Abstract *description) {
  return createDescribed<ScenarioMapScene>(description);
}

// Looks the scene up by name in the scene manager; null without a manager or when the scene of
// that name is of another type.
ScenarioMapScene *ScenarioMapScene::instance() {
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr
             ? asKindOf<ScenarioMapScene>(scenes->getScene(SCENE_NAME))
             : nullptr;
}

void ScenarioMapScene::buildFromDescription() {
  // The base goes first, so that the components looked up and bound below can exist.
  MapScene::buildFromDescription();
  if (GameNode *holder = findComponent(PHOTO_LAYER)) {
    // The layer was made in the constructor and is only hung into the scene here; without a holder
    // it stays out of the scene, photos included.
    GameNode::appendChild(holder, photoLayer.get());
  }
  bindComponent(BACK_BUTTON, this, backToSelection, chain);
  // The tutorial comes back here.
  bindComponent(TUTORIAL_BUTTON, static_cast<Scene *>(this),
                CareerMapScene::startTutorial, chain);
  bindComponent(SECOND_PAGE_BUTTON, this, showSecondPage, chain);
  bindComponent(FIRST_PAGE_BUTTON, this, showFirstPage, chain);
  // The photos are no widgets: the scene answers the pointer itself, after
  // its buttons.
  chain.addListener(this, false);
}

void ScenarioMapScene::activate() {
  MapScene::activate();
  SoundSystem *sound = SoundSystem::instance();
  Properties *properties = Properties::instance();
  if (sound != nullptr && properties != nullptr) {
    sound->crossfadeMusic(
        MUSIC_GAIN, MUSIC_FADE_IN_MS, properties->getString(MUSIC_PROPERTY),
        MUSIC_START_DELAY_MS, MUSIC_CROSSFADE_MODE, MUSIC_FADE_OUT_MS);
  }
  // The records come before the page, which is laid out from them, and before the check for open
  // scenarios below.
  reloadRecords();
  buildPage();
  bool anyUnlocked =
      std::any_of(records.begin(), records.end(), [](const auto &record) {
        return record->state != ScenarioRecord::LOCKED;
      });
  // At most one notice comes up per activation. With all scenarios locked the first visit shows
  // the notice about that, and the introduction waits for the next one.
  if (!anyUnlocked && !nothingUnlockedShown) {
    showNotice(NOTHING_UNLOCKED_DIALOG);
    nothingUnlockedShown = true;
  } else if (!introShown) {
    showNotice(INTRO_DIALOG);
    introShown = true;
  }
}

void ScenarioMapScene::deactivate() {
  MapScene::deactivate();
  // The hand set by onMouseMove would otherwise stay on in the next scene when the pointer leaves
  // the map over a photo.
  if (Display *display = Display::instance()) {
    display->setCursorShape(CURSOR_ARROW);
  }
}

void ScenarioMapScene::onCloseRequest() { askQuitQuestion(); }

// Keeps the given list itself and leaves the records alone until the next reloadRecords. A null
// list has the same effect as forgetProgress: the descriptions are used again.
void ScenarioMapScene::takeProgress(Vector *read) { progress = read; }

void ScenarioMapScene::forgetProgress() { progress.reset(); }

void ScenarioMapScene::showNotice(const char *dialogName) {
  if (Dialog *dialog = getDialog(dialogName, true)) {
    // The notice fades itself in.
    dialog->setAlpha(TRANSPARENT);
    showDialog(dialog);
  }
}

// ---- the records ------------------------------------------------------------

ScenarioRecord *ScenarioMapScene::findScenario(const Records &list,
                                               const std::string &name) {
  return findRecord(list, name);
}

Node *ScenarioMapScene::findScenarioDescription(const std::string &name) {
  Properties *properties = Properties::instance();
  RefPtr<Vector> descriptions = properties != nullptr
                                    ? properties->getVector(DESCRIPTIONS)
                                    : RefPtr<Vector>();
  if (!descriptions) {
    return nullptr;
  }
  for (const RefPtr<Abstract> &item : descriptions->children) {
    // The kind is tested first because only a node may be cast to Node below.
    if (item && item->kind == Abstract::KIND_NODE && item->name == name) {
      return static_cast<Node *>(item.get());
    }
  }
  return nullptr;
}

// Either branch replaces every record, so a ScenarioRecord pointer taken earlier must not be used
// after this call.
void ScenarioMapScene::reloadRecords() {
  if (progress) {
    loadProgress();
  } else {
    loadScenarioDescriptions();
  }
}

void ScenarioMapScene::loadScenarioDescriptions() {
  // The open question's record goes with the list.
  pendingScenario = nullptr;
  records.clear();
  Properties *properties = Properties::instance();
  RefPtr<Vector> descriptions = properties != nullptr
                                    ? properties->getVector(DESCRIPTIONS)
                                    : RefPtr<Vector>();
  if (!descriptions) {
    return;
  }
  for (const RefPtr<Abstract> &item : descriptions->children) {
    if (!item || item->kind != Abstract::KIND_NODE) {
      continue;
    }
    const Node &description = asNode(item.get());
    std::unique_ptr<ScenarioRecord> record = recordNamed(description.name);
    // A player without progress starts from the state the description gives; the score, the
    // furthest day and the stored game keep the record's defaults.
    record->state = description.findValue(KEY_DEFAULT_STATE).toInt();
    record->slotnr = description.findValue(KEY_SLOT).toInt();
    records.push_back(std::move(record));
  }
}

void ScenarioMapScene::loadProgress() {
  // The pointer leads into the list cleared next. An answer to a question still open then finds
  // null and is dropped.
  pendingScenario = nullptr;
  records.clear();
  if (!progress) {
    return;
  }
  for (const RefPtr<Abstract> &item : progress->children) {
    const Node &stored = asNode(item.get());
    std::unique_ptr<ScenarioRecord> record = recordNamed(
        item && item->kind == Abstract::KIND_NODE ? item->name : std::string());
    record->slotnr = stored.findValue(KEY_SLOT).toInt();
    record->state = stored.findValue(KEY_STATE).toInt();
    record->highscore = stored.findValue(KEY_HIGHSCORE).toInt();
    record->furthestDay = stored.findValue(KEY_FURTHEST_DAY).toInt();
    std::string continueText = stored.findValue(KEY_CONTINUE).toString();
    // Read as text: everything but an empty value and the text for false counts as true, so a "1"
    // does as well.
    record->continueGame =
        !continueText.empty() && continueText != Value::FALSE_TEXT;
    Abstract *game = stored.find(RestaurantStats::NODE_NAME);
    if (game != nullptr && game->kind == Abstract::KIND_NODE) {
      // The record shares the node with the progress list and does not copy it.
      record->restaurantStats = static_cast<Node *>(game);
    }
    records.push_back(std::move(record));
  }
}

// Builds a new list from the records instead of changing the old one. The keys must match those
// loadProgress reads. It only fills progress in memory; the callers mark the player as changed
// afterwards.
void ScenarioMapScene::saveProgress() {
  progress = new Vector(PROGRESS_NAME);
  for (const auto &record : records) {
    RefPtr<Node> item(new Node(record->name, SAVE_NODE_TYPE));
    item->add(Value::makeInteger(KEY_SLOT, record->slotnr, false));
    item->add(Value::makeInteger(KEY_STATE, record->state, false));
    item->add(Value::makeBoolean(KEY_CONTINUE, record->continueGame));
    item->add(Value::makeInteger(KEY_HIGHSCORE, record->highscore, false));
    item->add(Value::makeInteger(KEY_FURTHEST_DAY, record->furthestDay, false));
    if (record->restaurantStats) {
      // Left out when no game is stored, which loadProgress takes as a record without a snapshot.
      item->add(record->restaurantStats.get());
    }
    progress->add(item.get());
  }
}

// Both ends of the range count as unlocked. A null record, as slotRecord returns for an unclaimed
// slot, counts as locked.
bool ScenarioMapScene::isUnlocked(const ScenarioRecord *record) {
  return record != nullptr && record->state >= ScenarioRecord::UNLOCKED &&
         record->state <= ScenarioRecord::MASTERED;
}

ScenarioRecord *ScenarioMapScene::slotRecord(int32_t slot) const {
  // Scenario numbers start at 1 and run on across the pages: slot 0 of page 0 is number 1, slot 0
  // of page 1 is SLOTS_PER_PAGE + 1. If two records share a number, the first in the list is
  // taken.
  int32_t slotnr = page * SLOTS_PER_PAGE + slot + 1;
  for (const auto &record : records) {
    if (record->slotnr == slotnr) {
      return record.get();
    }
  }
  return nullptr;
}

// ---- the page ---------------------------------------------------------------

void ScenarioMapScene::buildPage() {
  Properties *properties = Properties::instance();
  for (int32_t slot = 0; slot < SLOTS_PER_PAGE; ++slot) {
    // The sprites are made once, on the first page built, and only change their images later. A
    // place without a description falls to 0, 0.
    if (!photos[slot]) {
      RefPtr<Node> place = properties != nullptr
                               ? properties->findNode(PHOTO_PLACE_PREFIX +
                                                      std::to_string(slot + 1))
                               : RefPtr<Node>();
      int32_t x = place ? place->findValue("x").toInt() : 0;
      int32_t y = place ? place->findValue("y").toInt() : 0;
      photos[slot] = new Sprite(x, y, nullptr);
      glows[slot] = new Sprite(x, y, nullptr);
      glows[slot]->setVisible(false);
      GameNode::appendChild(photoLayer.get(), photos[slot].get());
      // Appended after its photo, so that the glow is drawn over it.
      GameNode::appendChild(photoLayer.get(), glows[slot].get());
    }
    ScenarioRecord *record = slotRecord(slot);
    bool locked = !isUnlocked(record);
    // A slot no scenario claims stays empty.
    photos[slot]->setVisible(record != nullptr);
    // The plain name is the locked picture: a scenario "A" shows image "A" while locked and
    // "A_COLOR" once open, with "A_GLOW" for the glow.
    photos[slot]->setImage(
        record == nullptr
            ? nullptr
            : effectImage(locked ? record->name : record->name + COLOR_SUFFIX,
                          SECTION_NAME));
    if (GameNode *lock =
            findComponent(LOCK_PREFIX + std::to_string(slot + 1))) {
      lock->setVisible(record != nullptr && locked);
    }
    glows[slot]->setImage(
        record == nullptr
            ? nullptr
            : effectImage(record->name + GLOW_SUFFIX, SECTION_NAME));
  }
  // The button of the page on show is disabled and its number mark visible; the other page has it
  // the other way round.
  bool firstPage = page == 0;
  if (auto *button = findComponentOf<Button>(FIRST_PAGE_BUTTON)) {
    button->setEnabled(!firstPage);
  }
  if (auto *button = findComponentOf<Button>(SECOND_PAGE_BUTTON)) {
    button->setEnabled(firstPage);
  }
  if (GameNode *mark = findComponent(FIRST_PAGE_MARK)) {
    mark->setVisible(firstPage);
  }
  if (GameNode *mark = findComponent(SECOND_PAGE_MARK)) {
    mark->setVisible(!firstPage);
  }
}

void ScenarioMapScene::showFirstPage(void *scene, RefCounted *) {
  ScenarioMapScene &map = sceneOf(scene);
  // The page is set before the build, because slotRecord works out the scenario numbers from it.
  map.page = 0;
  map.buildPage();
}

void ScenarioMapScene::showSecondPage(void *scene, RefCounted *) {
  ScenarioMapScene &map = sceneOf(scene);
  map.page = 1;
  map.buildPage();
}

// ---- the pointer ------------------------------------------------------------

bool ScenarioMapScene::isOverPhoto(int32_t slot, int32_t x, int32_t y) const {
  Sprite *photo = photos[slot].get();
  Surface *image = photo != nullptr ? photo->getImage() : nullptr;
  // The test against the sprite's area comes first, so the image is only locked for points that
  // can hit it.
  if (image == nullptr || !photo->containsPoint(x, y)) {
    return false;
  }
  // Against the photo's place on the screen, wherever its layer lies.
  int32_t left = absoluteX(photo) - fastRound(photo->getAnchorOffsetX());
  int32_t top = absoluteY(photo) - fastRound(photo->getAnchorOffsetY());
  // From screen to image coordinates: a photo at 300 with an anchor offset of 40 begins at 260, so
  // a pointer at 275 asks for column 15.
  return opaqueAt(image, x - left, y - top);
}

void ScenarioMapScene::startGlow(Sprite *glow) {
  playEffect(SOUND_GLOW);
  glow->setVisible(true);
  // Drops a fade-out still running from stopGlow, which would otherwise work against the new fade.
  clearModifiers(glow);
  // Starts from the alpha the glow has now, so a glow caught halfway through fading out does not
  // jump. The pulse chained after it begins at the full alpha this fade ends on.
  chainModifier(glow,
                new AlphaFadeModifier(glow->getAlpha(), OPAQUE, GLOW_FADE_MS),
                Modifier::BLOCKING);
  // Down from full and back, without end.
  chainModifier(glow, new AlphaPulseModifier(OPAQUE, TRANSPARENT, GLOW_PULSE_MS,
                                             GLOW_PULSE_MS, NO_HOLD, NO_HOLD,
                                             ENDLESS));
  hoverGlow = glow;
}

// Fades from the present alpha to 0 and leaves the sprite visible; startGlow can pick it up from
// there.
void ScenarioMapScene::stopGlow(Sprite *glow) {
  clearModifiers(glow);
  chainModifier(
      glow, new AlphaFadeModifier(glow->getAlpha(), TRANSPARENT, GLOW_FADE_MS));
  // onMouseMove calls this for every unlocked photo the pointer is not over, so another slot's
  // glow may be the hovered one and must stay noted.
  if (hoverGlow == glow) {
    hoverGlow = nullptr;
  }
}

void ScenarioMapScene::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  MapScene::onMouseMove(x, y, keyFlags);
  bool overUnlocked = false;
  for (int32_t slot = 0; slot < SLOTS_PER_PAGE; ++slot) {
    // Locked photos neither glow nor change the cursor.
    if (!isUnlocked(slotRecord(slot)) || !glows[slot]) {
      continue;
    }
    Sprite *glow = glows[slot].get();
    if (isOverPhoto(slot, x, y)) {
      overUnlocked = true;
      // Starts the glow only on entering the photo; without the test each move over it would play
      // the sound and restart the fade.
      if (glow != hoverGlow) {
        startGlow(glow);
      }
    } else {
      stopGlow(glow);
    }
  }
  if (Display *display = Display::instance()) {
    display->setCursorShape(overUnlocked ? CURSOR_HAND : CURSOR_ARROW);
  }
}

bool ScenarioMapScene::onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  for (int32_t slot = 0; slot < SLOTS_PER_PAGE; ++slot) {
    ScenarioRecord *record = slotRecord(slot);
    Sprite *photo = photos[slot].get();
    if (record == nullptr || photo == nullptr || !photo->containsPoint(x, y)) {
      continue;
    }
    // A locked photo brings up the notice without taking the click: the search goes on, and the
    // base gets the click if no unlocked photo lies under it.
    if (!isUnlocked(record)) {
      DialogGeneralQuestions::ask(Properties::textOf(LOCKED_TITLE),
                                  Properties::textOf(LOCKED_TEXT), ANSWER_OK,
                                  nullptr);
      continue;
    }
    askContinueScenario(*record);
    return true;
  }
  return MapScene::onLeftButtonUp(x, y, keyFlags);
}

// ---- starting a game --------------------------------------------------------

void ScenarioMapScene::askContinueScenario(ScenarioRecord &record) {
  playEffect(SOUND_CLICK);
  if (record.continueGame) {
    // The callback receives only the answer, so the record it concerns is remembered here.
    pendingScenario = &record;
    DialogGeneralQuestions::ask(Properties::textOf(CONTINUE_TITLE),
                                Properties::textOf(CONTINUE_TEXT),
                                ANSWER_YES | ANSWER_NO, onContinueAnswer);
    return;
  }
  startScenario(record, false);
}

void ScenarioMapScene::onContinueAnswer(int32_t answer) {
  ScenarioMapScene *map = instance();
  // No record is pending if the list was reloaded while the question was open; the answer then
  // does nothing.
  if (map == nullptr || map->pendingScenario == nullptr) {
    return;
  }
  ScenarioRecord *record = map->pendingScenario;
  // Cleared before the start, so that one question starts one game.
  map->pendingScenario = nullptr;
  // "No" does not cancel: it starts the scenario afresh, without the stored game.
  map->startScenario(*record, answer == ANSWER_YES);
}

void ScenarioMapScene::startScenario(ScenarioRecord &record, bool continuing) {
  LevelDescription *level = LevelDescription::instance();
  SceneManager *scenes = SceneManager::instance();
  if (level == nullptr || scenes == nullptr) {
    return;
  }
  // Selected before the snapshot is read, since the level's current day is the lower limit for the
  // stored one below.
  level->selectLevel(record.name, record.furthestDay);
  OverallStats *stats = OverallStats::instance();
  if (continuing && record.restaurantStats && stats != nullptr) {
    RestaurantStats::read(*record.restaurantStats, *stats);
    // A hand-edited snapshot without its day resumes on the first.
    stats->currentDay = std::max(stats->currentDay, level->currentDay);
    level->currentDay = stats->currentDay;
  }
  // Looked up before the switch, so that the map stays on show if there is no game scene to start.
  auto *game = asKindOf<GameScene>(scenes->getScene(GameScene::SCENE_NAME));
  if (game == nullptr) {
    return;
  }
  scenes->switchScene(GameScene::SCENE_NAME);
  GameScene::startGame(game, GameMode::Scenario, this);
}

void ScenarioMapScene::backToSelection(void *, RefCounted *) {
  if (SceneManager *scenes = SceneManager::instance()) {
    scenes->switchScene(SelectionScene::SCENE_NAME);
  }
}

// ---- a game's result --------------------------------------------------------

void ScenarioMapScene::onGameFinished(int32_t result) {
  LevelDescription *level = LevelDescription::instance();
  // The record is found by the name of the level just played; a level that is no scenario here
  // changes and saves nothing.
  ScenarioRecord *record =
      level != nullptr ? findScenario(level->getCurrentLevelName()) : nullptr;
  if (record == nullptr) {
    return;
  }
  switch (result) {
  case RESULT_FINISHED:
    applyMasterScore(*record);
    break;
  case RESULT_GAME_OVER_QUIT:
    // Giving up after a game over drops the stored game but keeps the furthest day reached, which
    // startScenario hands to the level next time.
    record->furthestDay = std::max(record->furthestDay, level->furthestDay);
    record->continueGame = false;
    record->restaurantStats.reset();
    break;
  case RESULT_STOPPED:
  case RESULT_DAY_WON:
    // A stopped game and a won day are stored alike, each replacing the snapshot before it.
    updateStoredGame(*record, true);
    break;
  default:
    break;
  }
  // Runs for each result once a record was found, including those the switch leaves alone.
  saveProgress();
  markPlayerChanged();
}

void ScenarioMapScene::applyMasterScore(ScenarioRecord &record) {
  record.continueGame = false;
  record.restaurantStats.reset();
  if (LevelDescription *level = LevelDescription::instance()) {
    record.furthestDay = std::max(record.furthestDay, level->furthestDay);
  }
  if (OverallStats *stats = OverallStats::instance()) {
    // The money at the end is the score. With a master score of 5000, a first run of 4000 gives
    // FINISHED, a second of 6000 MASTERED, and a third of 3000 leaves the best at 6000.
    record.highscore = std::max(record.highscore, stats->money);
  }
  Node *description = findScenarioDescription(record.name);
  // Without a description the threshold is 0, which a high score of 0 already meets.
  int32_t masterScore = description != nullptr
                            ? description->findValue(KEY_MASTER_SCORE).toInt()
                            : 0;
  // A mastered scenario stays mastered: the best score only grows.
  record.state = record.highscore >= masterScore ? ScenarioRecord::MASTERED
                                                 : ScenarioRecord::FINISHED;
}

void ScenarioMapScene::updateStoredGame(ScenarioRecord &record, bool keep) {
  if (LevelDescription *level = LevelDescription::instance()) {
    record.furthestDay = std::max(record.furthestDay, level->furthestDay);
  }
  OverallStats *stats = OverallStats::instance();
  // A game stopped on its first day leaves nothing to continue.
  if (keep && stats != nullptr && stats->currentDay > 1) {
    record.continueGame = true;
    // Written anew from the present stats, so an earlier snapshot is replaced and not merged.
    record.restaurantStats = RestaurantStats::write(*stats);
    return;
  }
  // Also clears a game stored earlier: starting afresh and stopping on day 1 leaves the older one
  // no longer to be continued.
  record.continueGame = false;
  record.restaurantStats.reset();
}

std::string ScenarioMapScene::unlockScenario(const std::string &name) {
  // The records may be out of date or still empty when the map is not on show, so they are read
  // again before the change.
  reloadRecords();
  ScenarioRecord *record = findScenario(name);
  if (record == nullptr || record->state != ScenarioRecord::LOCKED) {
    // An empty name tells the caller that nothing was unlocked, the scenario being unknown or open
    // already.
    return std::string();
  }
  record->state = ScenarioRecord::UNLOCKED;
  saveProgress();
  markPlayerChanged();
  Properties *properties = Properties::instance();
  return properties != nullptr
             ? properties->getString(DISPLAY_NAME_PREFIX + name)
             : std::string();
}

void ScenarioMapScene::unlockAll() {
  reloadRecords();
  for (const auto &record : records) {
    // Only raises states below UNLOCKED, so finished and mastered scenarios keep theirs.
    if (record->state < ScenarioRecord::UNLOCKED) {
      record->state = ScenarioRecord::UNLOCKED;
    }
  }
  saveProgress();
  markPlayerChanged();
}
