/*
 * Runs the career map as a scene and checks what a player meets there: the first questions, the
 * marks on the city buttons, the notices, the popup, the sounds and the start of a game. The
 * fixture registers samples, texts and city descriptions, has the map made from its description
 * and hands it to a SceneManager, whose updates drive it in 16 ms frames. Tests set the map's
 * records and flags directly or click through dialogs with answer(). A player without progress is
 * greeted by two dialogs, so tests that need a quiet map first answer NO and then OK.
 */
#include "game/screens/CareerMapScene.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "platform/WideText.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// FADE_FRAMES of these come to 25 x 16 = 400 ms, which leaves 100 ms after a fade of 300.
constexpr uint32_t FRAME_MS = 16;
// More than the dialogs' 300 ms fades and the frame after the close.
constexpr int FADE_FRAMES = 25;
constexpr const char *SECTION = "SECTION_CAREER_MAP_SCENE";
constexpr const char *SOUNDS = "SECTION_SOUND";
// Buttons of 60 x 40 frames: half their diagonal is 36, the rings' number
// of sparkles and so a ring of 3600 ms.
constexpr int32_t RING_MS = 3600;
// Each of a ring's 36 steps adds this many sparkles, so a full ring has 36 x 7 = 252 child nodes.
constexpr int32_t SPARKLE_BURST = 7;

// In drawing order, the back hill first. The sprites get no picture, as the tests here do not look
// at the hills.
constexpr std::array<const char *, 4> HILLS = {
    "SPRITE_HILL_BACK", "SPRITE_HILL_BIGCITY", "SPRITE_HILL_SMALLCITY",
    "SPRITE_HILL_TOWN"};

// Hills back to front, the overlay, the eight cities and the two buttons of
// the map, with the popup, the award and the question dialog.
std::string dialogs() {
  std::string components;
  for (const char *hill : HILLS) {
    components +=
        std::string("<Sprite name=\"") + hill + "\" x=\"0\" y=\"0\"/>";
  }
  components += R"(<Sprite name="SPRITE_OVERLAY" x="0" y="0"/>)";
  // Steps of 90 keep the 60 wide buttons apart, from 40 for the first to 670 for the eighth, so a
  // click or hover meets one city.
  int32_t x = 40;
  for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
    components += std::string("<Button name=\"") + city.name + "\" x=\"" +
                  std::to_string(x) +
                  "\" y=\"300\" width=\"60\" height=\"160\" "
                  "anchorpoint=\"center\"/>";
    x += 90;
  }
  components +=
      R"(<Button name="BUTTON_BACK" x="0" y="0" width="50" height="80"/>
      <Button name="BUTTON_TUTORIAL" x="700" y="0" width="50" height="80"/>)";
  return R"(<CareerMapScene id="SCENE_CAREER_MAP" width="800" height="600">
        <Vector id="scenecomponents">)" +
         components + R"(</Vector></CareerMapScene>
      <CareerPopupDialog id="DIALOG_CAREER_POPUP" width="200" height="100"/>
      <AwardDialog id="DIALOG_AWARD" width="300" height="200"/>)" +
         question_test::questionDialogDescription();
}

// The order matters: the library numbers samples as they load, so entry i becomes "sample" + (i +
// 1). SOUND_HIGHLIGHT_RESTAURANT, the third entry, is logged as "sample3".
const std::array<const char *, 8> SAMPLES = {
    "SOUND_MAPSCREEN_AMBIENCE_LOOP", "SOUND_CLICK_RESTAURANT",
    "SOUND_HIGHLIGHT_RESTAURANT",    "SOUND_NEW_PERFECT_SCORE",
    "SOUND_ALL_RESTAURANTS",         "SOUND_UNLOCK_RESTAURANT",
    "SOUND_MAPSCREEN_ADVANCES",      "SOUND_CAREER_POPUP"};

// What the game data says about a city before the player has any progress. The constructor turns
// each entry into a node with a default_state.
struct Described {
  const char *city;
  int32_t defaultState;
};
// The village open, the towns and small cities shown locked, the big city
// hidden.
constexpr std::array<Described, 8> DESCRIBED = {{{"VILLAGE", 2},
                                                 {"TOWN_1", 0},
                                                 {"TOWN_2", 0},
                                                 {"TOWN_3", 0},
                                                 {"SMALLCITY_1", 0},
                                                 {"SMALLCITY_2", 0},
                                                 {"SMALLCITY_3", 0},
                                                 {"BIGCITY", 1}}};

// The marks a button carries, by picture name and place.
struct Mark {
  // For a pulsing mark this holds "GLOW" in place of a picture name, and it is empty for a child
  // without a picture. marksOf fills it, and the defaulted comparison lets whole lists be checked
  // in order.
  std::string image;
  int32_t x;
  bool pulsing;
  bool operator==(const Mark &) const = default;
};

class CareerMapSceneTest : public ::testing::Test {
protected:
  CareerMapSceneTest() {
    // The library names the samples "sample1", "sample2"... as they load.
    for (size_t index = 0; index < SAMPLES.size(); ++index) {
      RefPtr<SoundSample> sample =
          sounds.loadSample(std::string(SAMPLES[index]) + ".wav");
      // Ties the library's running number to the resource name, so that played() can report names
      // which do not change with the loading order.
      sampleNames["sample" + std::to_string(index + 1)] = SAMPLES[index];
      resources.add(SOUNDS, SAMPLES[index], sample.get());
      samples.push_back(sample);
    }
    Properties *properties = Properties::instance();
    // With no stored progress the map takes its cities and their states from this list, so it must
    // be set before the map is first shown.
    RefPtr<Vector> descriptions(new Vector("career_descriptions"));
    for (const Described &city : DESCRIBED) {
      RefPtr<Node> node(new Node(city.city, "Node"));
      node->add(Value::makeInteger("default_state", city.defaultState, false));
      descriptions->add(node.get());
    }
    properties->setVector("career_descriptions", descriptions.get());
    for (const char *text :
         {"TEXT_CAREER_FIRST_TIME_HEADER", "TEXT_AFTER_TUT_TITLE",
          "TEXT_CONTINUESAVEGAME_HEADER", "TEXT_ALL_CITIES_FINISHED_HEADER",
          "TEXT_SCENARIO_UNLOCKED_TITLE"}) {
      // Each text is its own key, so a test can recognise a dialog by the key of its title.
      properties->setText(text, narrowToWide(text));
    }
    for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
      std::string name = city.name;
      // X encodes the group and Y the length of the name: TOWN_1 of group 1 gets 11 and 6, VILLAGE
      // of group 0 gets 1 and 7. Cities alike in both, such as TOWN_1 and TOWN_2, share a place
      // and cannot be told apart by it.
      properties->setInteger("POPUP_LOCATION_X_" + name, 10 * city.group + 1);
      properties->setInteger("POPUP_LOCATION_Y_" + name,
                             static_cast<int32_t>(name.size()));
    }
    for (const char *mark : {"ICON_FINISHED", "ICON_CONTINUE"}) {
      resources.add(SECTION, mark, gui_test::filledSurface(4, 4, 0).get());
    }
    map = static_cast<CareerMapScene *>(
        DialogDescriptions::instance()->createDialog(
            CareerMapScene::SCENE_NAME));
    SceneManager::create();
    SceneManager::instance()->addScene(CareerMapScene::SCENE_NAME, map.get());
  }
  // game is set by prepareGame alone, so it may be null. A game still under way is ended first,
  // while the scene manager and the level data it was started with exist.
  ~CareerMapSceneTest() override {
    if (GameFlow::instance() != nullptr && game) {
      game->deactivate();
    }
    SceneManager::releaseInstance();
    LevelDescription::releaseInstance();
  }

  // After this one frame the map is built and, for a new player, the first question is open.
  void show() {
    SceneManager::instance()->requestScene(map.get(), nullptr);
    frame();
  }
  void frame() { SceneManager::instance()->update(FRAME_MS); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      frame();
    }
  }
  // The effects played since the last call, by resource name.
  std::vector<std::string> played() {
    // Fetching empties the log, so a bare call to played() serves to forget what came before.
    // Samples not loaded by the fixture are left out.
    std::vector<std::string> names;
    for (const std::string &sample : sounds.plays()) {
      auto found = sampleNames.find(sample);
      if (found != sampleNames.end()) {
        names.push_back(found->second);
      }
    }
    return names;
  }

  // Passes over other open dialogs, such as the award, and returns null when no question is open.
  DialogGeneralQuestions *openQuestion() const {
    for (const RefPtr<Dialog> &dialog : map->getOpenDialogs()) {
      if (isKindOf(dialog.get(), &DialogGeneralQuestions::typeRecord)) {
        return static_cast<DialogGeneralQuestions *>(dialog.get());
      }
    }
    return nullptr;
  }
  std::u16string openTitle() const {
    DialogGeneralQuestions *question = openQuestion();
    return question != nullptr ? question->titleLabel->getText()
                               : std::u16string();
  }
  // Needs an open question, as the pointer is used unchecked. The codes come in the order of the
  // dialog's entries, which the expected lists rely on.
  std::vector<int32_t> shownAnswers() const {
    std::vector<int32_t> shown;
    for (const auto &entry : openQuestion()->entries) {
      if (entry->shown) {
        shown.push_back(entry->code);
      }
    }
    return shown;
  }
  // Needs an open question. The first frames let it finish fading in before the click; the second
  // lot covers its fading out, its closing and the opening of whatever the map shows next.
  void answer(int32_t code) {
    frames(FADE_FRAMES);
    for (const auto &entry : openQuestion()->entries) {
      if (entry->code == code) {
        scene_test::sendClickOn(entry->button);
      }
    }
    frames(FADE_FRAMES);
  }

  // Goes by the fixed table of city names and not by the records, so it still finds the button of
  // a city whose record has been erased.
  Button *button(const char *city) const {
    return map->cityButtons[CareerMapScene::cityIndex(city)];
  }
  // The city must have a record in the map, since the result of findCity is used unchecked.
  // Changes to the record show on the button only after updateCityIcon.
  CityRecord &city(const char *name) const { return *map->findCity(name); }
  static std::vector<Mark> marksOf(Button *button) {
    std::vector<Mark> marks;
    for (GameNode *child = button->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      auto *sprite = asKindOf<Sprite>(child);
      std::string image;
      if (sprite != nullptr && sprite->getImage() != nullptr) {
        // Two pictures are told apart here; a picture other than ICON_FINISHED counts as
        // ICON_CONTINUE.
        image = sprite->getImage() == ResourceManager::instance()->getResource(
                                          "ICON_FINISHED", SECTION)
                    ? "ICON_FINISHED"
                    : "ICON_CONTINUE";
      }
      // The glow is known by its first modifier, whatever picture it has, so a glow whose pulse is
      // not first in the list would be reported as a plain mark.
      bool pulsing = !child->getModifiers().empty() &&
                     isKindOf(child->getModifiers().front().get(),
                              &AlphaPulseModifier::typeRecord);
      marks.push_back({pulsing ? "GLOW" : image, child->getX(), pulsing});
    }
    return marks;
  }
  // Direct children alone are counted, which takes in the glow as well as the sparkles of a ring.
  static int childCount(GameNode *node) {
    int count = 0;
    for (GameNode *child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      ++count;
    }
    return count;
  }

  // Takes the map through the question about a stored game; a stored day of 0 stands for a record
  // without one.
  void continueStoredGame(int32_t answerCode, int32_t storedDay = 3);

  // A game scene and the level data a start needs.
  void prepareGame() {
    // To be called before anything starts a city, as the start needs both the level data and a
    // scene registered under the game's name.
    createLevelDescription();
    game = new GameScene(nullptr);
    SceneManager::instance()->addScene(GameScene::SCENE_NAME, game.get());
  }

  // The order of these members matters: the scopes come first and so outlive the map and the game,
  // which are destroyed before them.
  scene_test::DisplayScope display;
  gui_test::ResourceScope resources;
  gui_test::SoundScope sounds;
  scene_test::DescriptionScope descriptions{dialogs()};
  std::map<std::string, std::string> sampleNames;
  std::vector<RefPtr<SoundSample>> samples;
  RefPtr<CareerMapScene> map;
  RefPtr<GameScene> game;
};

TEST_F(CareerMapSceneTest, ANewPlayerAnsweringNoGetsTheRingAndTheNotice) {
  show();
  ASSERT_TRUE(map->built);
  ASSERT_EQ(map->cities.size(), DESCRIBED.size());
  EXPECT_EQ(openTitle(), u"TEXT_CAREER_FIRST_TIME_HEADER");
  EXPECT_EQ(shownAnswers(), (std::vector<int32_t>{ANSWER_YES, ANSWER_NO}));
  // Forgets the sounds of the first showing, so that the list fetched below belongs to the answer.
  played();

  answer(ANSWER_NO);
  std::vector<std::string> sounds = played();
  EXPECT_NE(
      std::find(sounds.begin(), sounds.end(), "SOUND_HIGHLIGHT_RESTAURANT"),
      sounds.end());
  // 36 bursts of sparkles, shown at once, around the village.
  EXPECT_EQ(childCount(button("VILLAGE")) - 1, 36 * SPARKLE_BURST);
  // The notice opened within the frames that answer() ran after the click, so no further frame is
  // needed.
  EXPECT_EQ(openTitle(), u"TEXT_AFTER_TUT_TITLE");
  EXPECT_EQ(shownAnswers(), std::vector<int32_t>{ANSWER_OK});
  answer(ANSWER_OK);
  EXPECT_EQ(openQuestion(), nullptr);
  EXPECT_FALSE(map->afterTutorialPending);
}

TEST_F(CareerMapSceneTest, ANewPlayerAnsweringYesPlaysTheTutorial) {
  // YES starts a game at once, so the game scene has to be registered before the question is
  // answered.
  prepareGame();
  show();
  answer(ANSWER_YES);
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "TUTORIAL");
  EXPECT_EQ(LevelDescription::instance()->furthestDay, 0);
  ASSERT_NE(GameFlow::instance(), nullptr);
  EXPECT_EQ(GameFlow::instance()->mode, GameMode::Tutorial);
  EXPECT_EQ(GameFlow::instance()->returnScene, map.get());
  EXPECT_NE(SceneManager::instance()->getCurrent(), map.get());
  EXPECT_TRUE(map->highlightSoundPending);
  EXPECT_FALSE(map->afterTutorialPending);
  // The ring waits for the way back.
  GameNode *sparkle = button("VILLAGE")->getFirstChild()->getNextSibling();
  // The first child is the village's glow, so its sibling is the ring's first sparkle: already
  // made, but hidden.
  ASSERT_NE(sparkle, nullptr);
  EXPECT_FALSE(sparkle->isVisible());
}

TEST_F(CareerMapSceneTest, TheWayBackFromTheTutorialGreetsThePlayer) {
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  played();
  // What the YES and the tutorial's end leave due.
  map->highlightSoundPending = true;
  // Both flags are set by hand, because the tutorial itself is not played here. One frame has to
  // act on the two of them together.
  map->afterTutorialPending = true;
  frame();
  EXPECT_EQ(openTitle(), u"TEXT_AFTER_TUT_TITLE");
  EXPECT_EQ(shownAnswers(), std::vector<int32_t>{ANSWER_OK});
  EXPECT_FALSE(map->highlightSoundPending);
  std::vector<std::string> sounds = played();
  EXPECT_EQ(
      std::count(sounds.begin(), sounds.end(), "SOUND_HIGHLIGHT_RESTAURANT"),
      1);
  // The flags were cleared when they were acted on, so further frames must not repeat the sound.
  frames(FADE_FRAMES);
  EXPECT_TRUE(played().empty());
}

// The icon for a finished city sits at -38 and the one for a stored game at 38, so a city can show
// both beside its glow.
TEST_F(CareerMapSceneTest, EachStateShowsItsButtonAndMarksOnce) {
  struct Row {
    int32_t state;
    bool continueGame;
    bool enabled;
    bool visible;
    std::vector<Mark> marks;
  };
  const Mark glow{"GLOW", 0, true};
  const Mark finished{"ICON_FINISHED", -38, false};
  const Mark continued{"ICON_CONTINUE", 38, false};
  // States 3 and 4 look alike, and 5 and -1 are hidden like state 1. A stored game adds its mark
  // even to a locked, disabled city, as the row with state 0 shows.
  const Row rows[] = {
      {0, false, false, true, {}},
      {1, false, false, false, {}},
      {2, false, true, true, {glow}},
      {3, false, true, true, {glow, finished}},
      {4, false, true, true, {glow, finished}},
      {5, false, false, false, {}},
      {-1, false, false, false, {}},
      {0, true, false, true, {continued}},
      {4, true, true, true, {glow, finished, continued}},
  };
  show();
  CityRecord &town = city("TOWN_2");
  for (const Row &row : rows) {
    SCOPED_TRACE(testing::Message() << row.state << " " << row.continueGame);
    // The same record and button serve all rows, so marks left over from the row before would make
    // the next one fail.
    town.state = row.state;
    town.continueGame = row.continueGame;
    // Refreshed twice: the marks of the first showing go.
    map->updateCityIcon(town);
    map->updateCityIcon(town);
    EXPECT_EQ(button("TOWN_2")->isEnabled(), row.enabled);
    EXPECT_EQ(button("TOWN_2")->isVisible(), row.visible);
    EXPECT_EQ(marksOf(button("TOWN_2")), row.marks);
  }
}

TEST_F(CareerMapSceneTest,
       AnEnabledCityRaisesTheReachedGroupAndNothingLowersIt) {
  show();
  EXPECT_EQ(map->reachedGroup, 0);
  struct Step {
    const char *city;
    int32_t state;
    int32_t reached;
  };
  // The group rises with cities that can be entered and keeps its highest value: SMALLCITY_2 lifts
  // it to 2, TOWN_3 of group 1 leaves it there, BIGCITY lifts it to 3, and locking BIGCITY again
  // does not take it back. Locked and hidden cities do not count.
  const Step steps[] = {{"TOWN_1", 0, 0},      {"SMALLCITY_1", 1, 0},
                        {"SMALLCITY_2", 2, 2}, {"TOWN_3", 4, 2},
                        {"BIGCITY", 3, 3},     {"BIGCITY", 0, 3}};
  for (const Step &step : steps) {
    SCOPED_TRACE(step.city);
    city(step.city).state = step.state;
    map->updateCityIcon(city(step.city));
    EXPECT_EQ(map->reachedGroup, step.reached);
  }
  // A record that is none of the eight cities has no button.
  CityRecord stranger;
  // The call has to cope with a name that leads to no button; the test passes if it returns.
  stranger.name = "ELSEWHERE";
  stranger.state = CityRecord::MASTERED;
  map->updateCityIcon(stranger);
}

// The order is award, all cities finished, scenario unlocked, and then the rise of the hills. Each
// step waits until the dialog before it has closed.
TEST_F(CareerMapSceneTest, TheNoticesComeOneAtATimeEachOnceNothingIsOpen) {
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  ASSERT_EQ(openQuestion(), nullptr);
  played();

  // What a finished big city leaves behind.
  map->awardSkill = "TRAY";
  map->awardCity = "BIGCITY";
  map->allCitiesFinishedPending = true;
  map->unlockedScenarioName = "MARKETHALL";
  city("BIGCITY").state = CityRecord::FINISHED;
  // The finished big city lifts reachedGroup to 3 while shownGroup stays behind, so a rise of the
  // hills is due as well and has to wait its turn.
  map->updateCityIcon(city("BIGCITY"));
  ASSERT_GT(map->reachedGroup, map->shownGroup);
  // Leaving and entering again makes the map look at the award, which opens inside activate.
  map->deactivate();
  map->activate();
  ASSERT_EQ(map->getOpenDialogs().size(), 1U);
  Dialog *award = map->getOpenDialogs().front().get();
  EXPECT_EQ(award->name, "DIALOG_AWARD");
  // No frame has run since activate, so the award is open but its fade has not begun.
  EXPECT_EQ(award->getAlpha(), 0);
  // The ambience starts again with the map.
  EXPECT_EQ(played(), (std::vector<std::string>{"SOUND_MAPSCREEN_AMBIENCE_LOOP",
                                                "SOUND_NEW_PERFECT_SCORE"}));
  EXPECT_TRUE(map->awardSkill.empty());
  EXPECT_TRUE(map->awardCity.empty());

  // Time alone must not bring the next notice; the flag stays set while the award is open.
  frames(FADE_FRAMES);
  EXPECT_EQ(openQuestion(), nullptr);
  EXPECT_TRUE(map->allCitiesFinishedPending);
  // Closed directly, as the award is no question and answer() could not find it. Two frames later
  // the next notice is up.
  map->closeDialog(award);
  frames(2);
  EXPECT_EQ(openTitle(), u"TEXT_ALL_CITIES_FINISHED_HEADER");
  EXPECT_EQ(shownAnswers(), std::vector<int32_t>{ANSWER_OK});
  std::vector<std::string> sounds = played();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "SOUND_ALL_RESTAURANTS"),
            sounds.end());
  EXPECT_FALSE(map->unlockedScenarioName.empty());

  answer(ANSWER_OK);
  EXPECT_EQ(openTitle(), u"TEXT_SCENARIO_UNLOCKED_TITLE");
  // With the last notice still open the hills have not risen; shownGroup catches up once it is
  // answered.
  EXPECT_LT(map->shownGroup, map->reachedGroup);

  answer(ANSWER_OK);
  EXPECT_EQ(openQuestion(), nullptr);
  EXPECT_TRUE(map->unlockedScenarioName.empty());
  EXPECT_EQ(map->shownGroup, map->reachedGroup);
}

TEST_F(CareerMapSceneTest, ThePopupFollowsTheHoveredCityOnceTheRingsAreOver) {
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  city("TOWN_1").state = CityRecord::UNLOCKED;
  map->updateCityIcon(city("TOWN_1"));
  // Makes the two groups equal, so that no rise of the map's own starts and sets the delay anew.
  map->shownGroup = map->reachedGroup;

  CareerMapScene::onHillsRaised(map.get(), nullptr);
  EXPECT_EQ(map->popupDelay, RING_MS);
  button("TOWN_1")->setState(Button::STATE_OVER);
  // 3600 / 16 makes 225 frames. After 224 of them 16 ms are left, so the popup must still be
  // hidden; the two frames that follow pass the end.
  frames(RING_MS / FRAME_MS - 1);
  EXPECT_FALSE(map->popup->chain.useList);
  EXPECT_EQ(map->popup->currentCity, nullptr);
  frames(2);
  ASSERT_TRUE(map->popup->chain.useList);
  EXPECT_EQ(map->popup->currentCity, &city("TOWN_1"));
  // The place set for TOWN_1 by the constructor: 10 x 1 + 1 and the six letters of its name.
  EXPECT_EQ(map->popup->getX(), 11);
  EXPECT_EQ(map->popup->getY(), 6);

  // Straight to another city: refilled and moved, never hidden.
  button("TOWN_1")->setState(Button::STATE_NORMAL);
  // One button leaves the hovered state and the other enters it before the next frame, so the map
  // sees no frame without a hovered city.
  button("VILLAGE")->setState(Button::STATE_OVER);
  frame();
  EXPECT_TRUE(map->popup->chain.useList);
  EXPECT_EQ(map->popup->currentCity, &city("VILLAGE"));
  EXPECT_EQ(map->popup->getX(), 1);
  EXPECT_EQ(map->popup->getY(), 7);

  // A locked city tells nothing, so the popup goes.
  button("VILLAGE")->setState(Button::STATE_NORMAL);
  button("TOWN_2")->setState(Button::STATE_OVER);
  frame();
  EXPECT_FALSE(map->popup->chain.useList);
}

TEST_F(CareerMapSceneTest,
       LeavingStopsTheAmbienceHidesThePopupAndCalmsTheButtons) {
  show();
  EXPECT_NE(map->ambienceChannel, CareerMapScene::NO_CHANNEL);
  // Kept in a local, because deactivate resets the member and the number is needed to find the
  // stop in the log.
  int32_t channel = map->ambienceChannel;
  EXPECT_EQ(played(),
            std::vector<std::string>{"SOUND_MAPSCREEN_AMBIENCE_LOOP"});
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  button("VILLAGE")->setState(Button::STATE_OVER);
  frame();
  ASSERT_TRUE(map->popup->chain.useList);
  // Empties the library's log, so that a stop found below must come from deactivate.
  sounds.library.takeLog();

  map->deactivate();
  EXPECT_EQ(map->ambienceChannel, CareerMapScene::NO_CHANNEL);
  std::vector<std::string> calls = sounds.library.takeLog();
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "StopSound " + std::to_string(channel)),
            calls.end());
  EXPECT_FALSE(map->popup->chain.useList);
  // Hidden at once: the alpha is 0 and no modifier is left that could go on fading the popup.
  EXPECT_EQ(map->popup->getAlpha(), 0);
  EXPECT_TRUE(map->popup->getModifiers().empty());
  // The popup follows a button in STATE_OVER, so the village has to leave that state along with
  // the map.
  EXPECT_EQ(button("VILLAGE")->getState(), Button::STATE_NORMAL);
}

// A click on the village with a game stored on that day with 1200 earned,
// answered as given.
void CareerMapSceneTest::continueStoredGame(int32_t answerCode,
                                            int32_t storedDay) {
  prepareGame();
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  CityRecord &village = city("VILLAGE");
  // Differs from the stored day 3 on purpose of the checks below: the furthest day comes from the
  // record, the current day from the stored stats.
  village.furthestDay = 4;
  village.continueGame = true;
  // The shared stats serve to write the stored game: they are filled, saved into the record, and
  // then set back.
  OverallStats &stats = *OverallStats::instance();
  stats.currentDay = storedDay;
  stats.money = 1200;
  village.restaurantStats = RestaurantStats::write(stats);
  map->updateCityIcon(village);
  // Back to day 1 and no money, so that a later 1200 can only have come out of the record.
  stats.currentDay = 1;
  stats.money = 0;
  played();

  scene_test::sendClickOn(button("VILLAGE"));
  frame();
  std::vector<std::string> sounds = played();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "SOUND_CLICK_RESTAURANT"),
            sounds.end());
  EXPECT_EQ(openTitle(), u"TEXT_CONTINUESAVEGAME_HEADER");
  EXPECT_EQ(shownAnswers(), (std::vector<int32_t>{ANSWER_YES, ANSWER_NO}));
  // The clicked city is remembered while the question is open, and the answer clears it.
  EXPECT_EQ(map->pendingCity, &village);
  answer(answerCode);
  EXPECT_EQ(map->pendingCity, nullptr);
  ASSERT_NE(GameFlow::instance(), nullptr);
  EXPECT_EQ(GameFlow::instance()->mode, GameMode::Career);
  EXPECT_EQ(GameFlow::instance()->returnScene, map.get());
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "VILLAGE");
  // The furthest day is handed over for YES and NO alike.
  EXPECT_EQ(LevelDescription::instance()->furthestDay, 4);
  // Until the new game's result replaces it.
  EXPECT_TRUE(village.continueGame);
  EXPECT_TRUE(village.restaurantStats);
}

TEST_F(CareerMapSceneTest, YesContinuesTheStoredDayAndMoney) {
  continueStoredGame(ANSWER_YES);
  EXPECT_EQ(LevelDescription::instance()->currentDay, 3);
  EXPECT_EQ(OverallStats::instance()->money, 1200);
}

// Day 0 lies before the first day, so the start is lifted to 1, yet the stored money is still
// taken over.
TEST_F(CareerMapSceneTest, AStoredGameWithoutADayResumesOnTheFirst) {
  continueStoredGame(ANSWER_YES, 0);
  EXPECT_EQ(LevelDescription::instance()->currentDay, 1);
  EXPECT_EQ(OverallStats::instance()->currentDay, 1);
  EXPECT_EQ(OverallStats::instance()->money, 1200);
}

// The helper has already checked that the record still holds its stored game; here the new game
// must not show any of it.
TEST_F(CareerMapSceneTest, NoStartsAtDayOneAndKeepsTheStoredGame) {
  continueStoredGame(ANSWER_NO);
  EXPECT_EQ(LevelDescription::instance()->currentDay, 1);
  EXPECT_EQ(OverallStats::instance()->money, 0);
}

TEST_F(CareerMapSceneTest, AClickStartsItsCityAndTheTableCityStartsWithoutOne) {
  prepareGame();
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  // The village has no stored game here, so the click starts day 1 without a question and passes
  // on the furthest day.
  city("VILLAGE").furthestDay = 6;
  CareerMapScene::onCityClicked(map.get(), button("VILLAGE"));
  EXPECT_EQ(openQuestion(), nullptr);
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "VILLAGE");
  EXPECT_EQ(LevelDescription::instance()->furthestDay, 6);
  EXPECT_EQ(LevelDescription::instance()->currentDay, 1);
  ASSERT_NE(GameFlow::instance(), nullptr);
  // Ends the running game, so that the flow found after startTableCity is a new one.
  game->deactivate();

  // The table city is none of the eight and has no record, so it starts with a furthest day of 1.
  CareerMapScene::startTableCity(map.get());
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "TABLECITY");
  EXPECT_EQ(LevelDescription::instance()->furthestDay, 1);
  ASSERT_NE(GameFlow::instance(), nullptr);
  EXPECT_EQ(GameFlow::instance()->mode, GameMode::Career);
  EXPECT_EQ(GameFlow::instance()->returnScene, map.get());
  game->deactivate();

  // A button no record names only clicks.
  map->cities.erase(map->cities.begin() + 1);
  played();
  // The erased second record was TOWN_1, while its button is still there. The click sounds, but no
  // game starts.
  CareerMapScene::onCityClicked(map.get(), button("TOWN_1"));
  EXPECT_EQ(played(), std::vector<std::string>{"SOUND_CLICK_RESTAURANT"});
  EXPECT_EQ(GameFlow::instance(), nullptr);
}

TEST_F(CareerMapSceneTest, TheProfileHandsOverAndTakesBackTheProgress) {
  show();
  answer(ANSWER_NO);
  answer(ANSWER_OK);
  RefPtr<Vector> stored(new Vector("career_progress"));
  RefPtr<Node> village(new Node("VILLAGE", "CitySaveNode"));
  village->add(Value::makeInteger("state", CityRecord::MASTERED, false));
  stored->add(village.get());
  map->takeProgress(stored.get());
  // The map keeps the very vector it was given, so the same pointer comes back.
  EXPECT_EQ(map->getProgress(), stored.get());
  EXPECT_FALSE(map->built);
  // takeProgress only marks the map as not built; entering it again builds the cities from the
  // stored vector.
  map->deactivate();
  map->activate();
  // One stored node gives one city: the eight descriptions are not mixed in.
  ASSERT_EQ(map->cities.size(), 1U);
  EXPECT_EQ(city("VILLAGE").state, CityRecord::MASTERED);
  // Stored progress greets no one.
  frame();
  EXPECT_EQ(openQuestion(), nullptr);

  // Each value is first moved off its resting state, so that the checks below prove forgetProgress
  // resets it. pendingCity points at a record of the progress being dropped and must not outlast
  // it.
  map->allCitiesFinishedPending = true;
  map->pendingCity = &city("VILLAGE");
  map->reachedGroup = 2;
  map->shownGroup = 1;
  map->forgetProgress();
  EXPECT_EQ(map->getProgress(), nullptr);
  EXPECT_FALSE(map->built);
  EXPECT_FALSE(map->allCitiesFinishedPending);
  EXPECT_EQ(map->pendingCity, nullptr);
  EXPECT_EQ(map->reachedGroup, 0);
  EXPECT_EQ(map->shownGroup, 0);
}

} // namespace
