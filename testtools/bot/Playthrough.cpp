/*
 * Plays the whole career as a new player would, from the loading screen to the last city, and
 * gathers what went wrong as readable failures. The steps run in a fixed order, since each one
 * starts from the screen the one before it left. Between games waitFor runs the frames and lets
 * answerNotice press the dialogs, while during a game a LevelRun and its player take over. What
 * was met is noted in order, and checkEnd compares that list, the records, the scores, the skills
 * and the saved files with what a finished career should leave.
 */
#include "testtools/bot/Playthrough.h"

#include "engine/core/Properties.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/data/ScoreTable.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/SkillTree.h"
#include "game/screens/AwardDialog.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/NameInputDialog.h"
#include "game/screens/ScenarioCompleteDialog.h"
#include "game/screens/ScenarioMapScene.h"
#include "game/screens/ScenarioRecord.h"
#include "game/screens/SelectionScene.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/CheatWinner.h"
#include "testtools/bot/CompetentPlayer.h"
#include "testtools/bot/LevelRun.h"
#include "testtools/bot/SavedFiles.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

constexpr const char *PLAYER_NAME = "Chef";
constexpr const char *TUTORIAL = "TUTORIAL";
// The days of every city of the career.
constexpr int32_t CITY_DAYS = 5;

// A player's reaction to what shows, and the shortest time between clicks.
constexpr uint32_t REACTION_MS = 400;
constexpr uint32_t CLICK_GAP_MS = 250;
// How long a step may take at the most, on the program's clock: a scene
// switch or a dialog, and the map's notices one after the other with the
// hills' rise. A game's days are held to their shifts by the level run.
constexpr uint32_t STEP_LIMIT_MS = 20000;
constexpr uint32_t NOTICES_LIMIT_MS = 60000;
// The map has nothing more to show once it has been still this long.
constexpr uint32_t MAP_STILL_MS = 1500;

// The middle of the 800x600 picture: a click anywhere leaves the loading.
constexpr int32_t SCREEN_MIDDLE_X = 400;
constexpr int32_t SCREEN_MIDDLE_Y = 300;

constexpr const char *READY_TEXT = "READYTEXT";
constexpr const char *CAREER_MODE_BUTTON = "BUTTON_CAREER_MODE";
constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *QUESTION_YES = "QUESTION_BUTTON_YES";
constexpr const char *QUESTION_NO = "QUESTION_BUTTON_NO";
constexpr const char *QUESTION_OK = "QUESTION_BUTTON_OK";
constexpr const char *QUESTION_TITLE = "LABEL_TITLE";
constexpr const char *QUESTION_TEXT = "LABEL_QUESTION";
constexpr const char *AWARD_HEADER = "LABEL_HEADER";
constexpr const char *AWARD_TEXT_PREFIX = "TEXT_AWARD_";
constexpr const char *AWARD_HEADER_SUFFIX = "_HEADER";
constexpr const char *CAREER_TABLE_PREFIX = "CAREER_";

// The questions and notices of the loading and the maps, told apart by
// their titles, with the answer a new player gives.
struct Question {
  // The key of the title's text; answerNotice looks the text up and compares it with the label
  // shown.
  const char *title;
  // What is noted once the dialog is answered. expectedNotices uses the same constants, so both
  // lists compare as equal text.
  const char *notice;
  // The name of the button to press, looked up inside the dialog.
  const char *answer;
};
// These names must hold no colon: checkEnd cuts a noted text at its first colon to get its kind.
constexpr const char *FULLSCREEN_QUESTION = "full-screen question";
constexpr const char *FIRST_TIME_QUESTION = "first-time question";
constexpr const char *AFTER_TUTORIAL_NOTICE = "after-tutorial notice";
constexpr const char *SCENARIO_NOTICE = "scenario unlocked";
constexpr const char *END_OF_CAREER_NOTICE = "end of career";
constexpr const char *AWARD_NOTICE = "award";
constexpr const char *HILLS_RISE = "hills rise";
constexpr std::array<Question, 5> QUESTIONS = {{
    {"TEXT_FULLSCREEN_SWITCH_TITLE", FULLSCREEN_QUESTION, QUESTION_NO},
    {"TEXT_CAREER_FIRST_TIME_HEADER", FIRST_TIME_QUESTION, QUESTION_YES},
    {"TEXT_AFTER_TUT_TITLE", AFTER_TUTORIAL_NOTICE, QUESTION_OK},
    {"TEXT_SCENARIO_UNLOCKED_TITLE", SCENARIO_NOTICE, QUESTION_OK},
    {"TEXT_ALL_CITIES_FINISHED_HEADER", END_OF_CAREER_NOTICE, QUESTION_OK},
}};

// The game's texts are plain ASCII.
std::string narrow(const std::u16string &text) {
  return std::string(text.begin(), text.end());
}

// A missing label reads the same as an empty one, so callers need no check of their own.
std::u16string labelText(Dialog *dialog, const char *label) {
  const Label *found = dialog->findComponentOf<Label>(label);
  return found != nullptr ? found->getText() : std::u16string();
}

bool isShown(BotHarness &harness, const Scene *scene) {
  // A scene that is still current while a switch is requested does not count as shown; a click on
  // it could land during the fade.
  return scene != nullptr && harness.currentScene() == scene &&
         SceneManager::instance()->getRequested() == nullptr;
}

bool onCareerMap(BotHarness &harness) {
  // The absence of a game flow makes sure that a finished game has been taken down, not just
  // covered by the map.
  return GameFlow::instance() == nullptr &&
         isShown(harness, CareerMapScene::instance());
}

bool onSelection(BotHarness &harness) {
  SceneManager *scenes = SceneManager::instance();
  return isShown(harness, scenes->getScene(SelectionScene::SCENE_NAME));
}

// The cities a player may open with these finished: a group opens once
// every city of the groups before it is finished.
std::set<std::string> openCities(const std::vector<std::string> &finished) {
  std::set<std::string> open;
  bool earlierDone = true;
  // Groups are numbered from 0 without gaps. With nothing finished, group 0 opens and the loop
  // ends there; with group 0 finished, group 1 opens too. When every city is finished, the first
  // number without a city ends the loop through anyInGroup.
  for (int32_t group = 0; earlierDone; ++group) {
    bool groupDone = true;
    bool anyInGroup = false;
    for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
      if (city.group != group) {
        continue;
      }
      anyInGroup = true;
      open.insert(city.name);
      groupDone = groupDone && std::find(finished.begin(), finished.end(),
                                         city.name) != finished.end();
    }
    earlierDone = anyInGroup && groupDone;
  }
  return open;
}

// The cities whose buttons show enabled on the map.
std::set<std::string> enabledCities(const CareerMapScene &map) {
  std::set<std::string> enabled;
  // Buttons and CITY_IDS share their index, so both must keep the same order.
  for (size_t index = 0; index < map.cityButtons.size(); ++index) {
    const Button *button = map.cityButtons[index];
    if (button != nullptr && button->isEnabled() && button->isVisible()) {
      enabled.insert(CareerMapScene::CITY_IDS[index].name);
    }
  }
  return enabled;
}

std::string joined(const std::set<std::string> &names) {
  std::string text;
  for (const std::string &name : names) {
    text += (text.empty() ? "" : " ") + name;
  }
  return text;
}

// What a new player meets, in order, playing the cities in the order of
// their buttons: the questions of the first run, then after each city its
// award and its scenario's notice, the hills rising once a group is done;
// the last city's end-of-career notice leads to the menu, and its
// scenario's notice comes on the next visit of the map. A scenario's
// notice is listed without its name.
std::vector<std::string> expectedNotices() {
  // For three cities in groups 0, 0 and 1 this gives 11 entries: three for the first run, two for
  // the first city, three for the second with the hills' rise, two for the third, and the late
  // scenario notice.
  std::vector<std::string> notices = {FULLSCREEN_QUESTION, FIRST_TIME_QUESTION,
                                      AFTER_TUTORIAL_NOTICE};
  const auto &cities = CareerMapScene::CITY_IDS;
  for (size_t index = 0; index < cities.size(); ++index) {
    notices.push_back(std::string(AWARD_NOTICE) + " " + cities[index].name);
    if (index + 1 == cities.size()) {
      notices.push_back(END_OF_CAREER_NOTICE);
    } else {
      notices.push_back(SCENARIO_NOTICE);
    }
    if (index + 1 < cities.size() &&
        cities[index + 1].group != cities[index].group) {
      notices.push_back(std::string(HILLS_RISE) + " after " +
                        cities[index].name);
    }
  }
  notices.push_back(SCENARIO_NOTICE);
  return notices;
}

bool hillsMoving(const CareerMapScene &map) {
  // A hill counts as moving for as long as it carries a modifier.
  return std::any_of(map.hills.begin(), map.hills.end(),
                     [](const Sprite *hill) {
                       return hill != nullptr && !hill->getModifiers().empty();
                     });
}

// The game's own dialogs besides the day's, which the cheat winner answers:
// the end of a city's run.
class CityPlayer : public BotPlayer {
public:
  // While the completion dialog is open the cheat winner gets no turn, so the two cannot click in
  // the same frame.
  void act(BotHarness &harness) override {
    Dialog *dialog = harness.openDialog();
    if (dialog != nullptr &&
        dialog->name == ScenarioCompleteDialog::DIALOG_NAME) {
      // A dialog not seen before starts the reaction time. A click that lands starts it again, so
      // a dialog that stays up is pressed again after another 400 ms; a click that fails is tried
      // again on the next turn.
      if (dialog != completeDialog) {
        completeDialog = dialog;
        completeSince = harness.now();
      } else if (harness.now() - completeSince >= REACTION_MS &&
                 harness.clickOn(dialog->findComponent(OK_BUTTON))) {
        completeSince = harness.now();
      }
      return;
    }
    winner.act(harness);
  }

private:
  CheatWinner winner;
  // Kept just to tell one dialog from the next by address, and not read through, as the dialog may
  // be gone by then.
  const Dialog *completeDialog = nullptr;
  uint32_t completeSince = 0;
};

} // namespace

// The seed ends up in the table's rows. LevelRun::playStarted, unlike play, does not reseed the
// harness with it.
Playthrough::Playthrough(BotHarness &harness, uint32_t seed)
    : harness(harness), seed(seed) {}

// Returns false in every case, so a step can end with "return fail(...)" or put it after "||" as
// the unhappy branch. The place is read at the time of the call, so it must come before anything
// else moves the program on.
bool Playthrough::fail(const std::string &failure) {
  // Where the program stood, for the failure's reader.
  const Scene *scene = harness.currentScene();
  std::string where = scene != nullptr ? scene->name : "no scene";
  if (Dialog *dialog = harness.openDialog()) {
    where += ", " + dialog->name + " open";
    const std::u16string title = labelText(dialog, QUESTION_TITLE);
    if (!title.empty()) {
      where += " (\"" + narrow(title) + "\")";
    }
  }
  failures.push_back(failure + " [" + where + "]");
  return false;
}

bool Playthrough::play() {
  // The short circuit stops at the first step that fails, because the later ones would click on a
  // screen that is not there.
  if (!leaveLoading() || !makePlayer() || !enterCareerMap() ||
      !playTutorial()) {
    return false;
  }
  std::vector<std::string> finished;
  for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
    if (!playCity(city.name, finished)) {
      return false;
    }
  }
  if (!meetLastNotice()) {
    return false;
  }
  // Unlike the steps, this adds every difference it finds, so the result depends on the list of
  // failures and not on a return value.
  checkEnd();
  return failures.empty();
}

// The condition is tested once a frame, before the dialog is answered, so it may keep state
// between calls, as meetNotices does. It is tested once more after the limit, for the last frame
// run. A program that has quit counts as a failure even if the condition holds.
bool Playthrough::waitFor(const std::function<bool()> &done, uint32_t limitMs) {
  for (uint32_t start = harness.now();
       !harness.hasQuit() && harness.now() - start < limitMs;) {
    if (done()) {
      return true;
    }
    answerNotice();
    harness.frame();
  }
  return !harness.hasQuit() && done();
}

void Playthrough::answerNotice() {
  Dialog *dialog = harness.openDialog();
  const uint32_t now = harness.now();
  // A change of dialog, including to none, is only noted in this call; the reaction time counts
  // from here.
  if (dialog != seenDialog) {
    seenDialog = dialog;
    seenSince = now;
    seenAnswered = false;
    return;
  }
  // Both waits must be over. A dialog first seen at 1000 ms could be answered from 1400 ms, but
  // after a click at 1200 ms the gap holds it back until 1450 ms. An answered dialog is left alone
  // while it closes, so it is noted once.
  if (dialog == nullptr || seenAnswered || now - seenSince < REACTION_MS ||
      now - lastClick < CLICK_GAP_MS) {
    return;
  }
  const char *answer = nullptr;
  std::string notice;
  if (dialog->name == AwardDialog::DIALOG_NAME) {
    const std::u16string header = labelText(dialog, AWARD_HEADER);
    // The question mark stays when no city's header matches, and then shows up in checkEnd as a
    // notice that was not due.
    notice = std::string(AWARD_NOTICE) + " ?";
    for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
      if (header ==
          Properties::textOf(AWARD_TEXT_PREFIX + std::string(city.name) +
                             AWARD_HEADER_SUFFIX)) {
        notice = std::string(AWARD_NOTICE) + " " + city.name;
      }
    }
    answer = OK_BUTTON;
  } else if (dialog->name == DialogGeneralQuestions::DIALOG_NAME) {
    const std::u16string title = labelText(dialog, QUESTION_TITLE);
    for (const Question &question : QUESTIONS) {
      if (title == Properties::textOf(question.title)) {
        notice = question.notice;
        answer = question.answer;
      }
    }
    if (notice == SCENARIO_NOTICE) {
      // The dialog's text tells one scenario from another, which checkEnd needs to count the
      // different ones.
      notice += ": " + narrow(labelText(dialog, QUESTION_TEXT));
    }
  }
  // A dialog without a known answer stays open for the step that handles it. Its first sighting is
  // noted all the same, and makePlayer relies on that time.
  if (answer == nullptr) {
    return;
  }
  // The notice is noted only when the click lands; otherwise the next frame tries again.
  if (harness.clickOn(dialog->findComponent(answer))) {
    shown.push_back(notice);
    seenAnswered = true;
    lastClick = now;
  }
}

bool Playthrough::leaveLoading() {
  // The program's first run asks about the full screen while it loads; the
  // ready text then asks for a click.
  const bool loaded = waitFor(
      [&] {
        auto *loading = asKindOf<LoadingScene>(harness.currentScene());
        GameNode *ready =
            loading != nullptr ? loading->findComponent(READY_TEXT) : nullptr;
        // The full-screen question must be gone as well, or the click meant for the loading screen
        // would meet the dialog.
        return ready != nullptr && ready->isVisible() &&
               loading->getOpenDialogs().empty();
      },
      STEP_LIMIT_MS);
  if (!loaded) {
    return fail("the loading did not end ready for a click");
  }
  harness.click(SCREEN_MIDDLE_X, SCREEN_MIDDLE_Y);
  return waitFor([&] { return onSelection(harness); }, STEP_LIMIT_MS) ||
         fail("the click on the loaded screen did not lead to the menu");
}

bool Playthrough::makePlayer() {
  Dialog *nameDialog = nullptr;
  const bool asked = waitFor(
      [&] {
        // Set anew each frame and used after the wait, so it holds the dialog for which the
        // condition came true. The comparison with seenDialog makes sure that seenSince belongs to
        // this dialog and not to an earlier one.
        nameDialog = harness.openDialog();
        return nameDialog != nullptr &&
               nameDialog->name == NameInputDialog::DIALOG_NAME &&
               nameDialog == seenDialog &&
               harness.now() - seenSince >= REACTION_MS;
      },
      STEP_LIMIT_MS);
  if (!asked) {
    return fail("the menu did not ask a new player's name");
  }
  harness.typeText(PLAYER_NAME);
  harness.frame();
  if (!harness.clickOn(nameDialog->findComponent(OK_BUTTON))) {
    return fail("the name dialog showed no OK button");
  }
  const bool made = waitFor(
      [&] {
        // The player alone is not enough: the dialogs must have closed too before the next step
        // can press the menu's button.
        const PlayerBase *player = PlayerManager::instance()->getCurrent();
        return player != nullptr && player->name == PLAYER_NAME &&
               harness.currentScene()->getOpenDialogs().empty();
      },
      STEP_LIMIT_MS);
  return made || fail("the name typed made no player");
}

bool Playthrough::enterCareerMap() {
  // Relies on the menu being the current scene, which holds after makePlayer and after the
  // end-of-career notice.
  Scene *menu = harness.currentScene();
  if (!harness.clickOn(menu->findComponent(CAREER_MODE_BUTTON))) {
    return fail("the menu showed no career button");
  }
  // The map may already have a question open when this returns; the next step's wait answers it.
  return waitFor([&] { return onCareerMap(harness); }, STEP_LIMIT_MS) ||
         fail("the career button did not lead to the career map");
}

bool Playthrough::playTutorial() {
  // "Yes" to the first-time question starts the tutorial.
  const bool started = waitFor(
      [&] {
        return GameFlow::instance() != nullptr &&
               isShown(harness, harness.gameScene());
      },
      STEP_LIMIT_MS);
  // The last notice answered has to be the first-time question, which ties the start of the game
  // to its "yes".
  if (!started || shown.empty() || shown.back() != FIRST_TIME_QUESTION) {
    return fail("the career map's first-time question did not start the "
                "tutorial");
  }
  if (LevelDescription::instance()->getCurrentLevelName() != TUTORIAL) {
    return fail("the first-time question started " +
                LevelDescription::instance()->getCurrentLevelName());
  }
  CompetentPlayer player;
  if (!playGame(TUTORIAL, player)) {
    return false;
  }
  return meetNotices(TUTORIAL);
}

bool Playthrough::playGame(const std::string &level, BotPlayer &player) {
  LevelRun run(harness, player, "playthrough");
  // The table keeps the rows of all earlier games, so the checks below begin at the first row this
  // run adds.
  const size_t firstRow = table.rows().size();
  const GameMode mode =
      level == TUTORIAL ? GameMode::Tutorial : GameMode::Career;
  run.playStarted(mode, level, seed, LevelRun::ALL_DAYS, table);
  if (!run.endedOnMap()) {
    return fail(level + ": the game did not go back to the career map");
  }
  // The cities' days are won one after the other; the tutorial's one day
  // ends as the player follows its hints.
  int32_t day = 1;
  // Rows must carry the days 1, 2, 3 and so on without a gap. Rows for days 1, 2 and 4 fail at the
  // third, where day 3 was expected. A city's return to the map adds no row, since its last day
  // has been recorded by then.
  for (size_t row = firstRow; row < table.rows().size(); ++row, ++day) {
    const DayOutcome &outcome = table.rows()[row];
    const bool ended =
        outcome.result == DayResult::Won ||
        (mode == GameMode::Tutorial && outcome.result == DayResult::BackOnMap);
    if (outcome.day != day || !ended) {
      return fail(level + ": day " + std::to_string(outcome.day) + " came " +
                  dayResultName(outcome.result) + " where day " +
                  std::to_string(day) + " should end won");
    }
  }
  // The counter stands one past the last row: five rows leave it at 6, so 5 days were played.
  const int32_t days = day - 1;
  const int32_t expected = mode == GameMode::Tutorial ? 1 : CITY_DAYS;
  if (days != expected) {
    return fail(level + ": " + std::to_string(days) + " days played where " +
                std::to_string(expected) + " make the game");
  }
  return true;
}

bool Playthrough::playCity(const std::string &city,
                           std::vector<std::string> &finished) {
  CareerMapScene *map = CareerMapScene::instance();
  const std::set<std::string> enabled = enabledCities(*map);
  const std::set<std::string> open = openCities(finished);
  // Equality catches both errors, a city open too early and one still locked. Finished cities
  // belong to both sets, as their buttons are expected to stay enabled.
  if (enabled != open) {
    return fail("after " + lastFinished + " the map opens " + joined(enabled) +
                " where it should open " + joined(open));
  }
  const int32_t index = CareerMapScene::cityIndex(city);
  if (!harness.clickOn(map->cityButtons[index])) {
    return fail(city + ": its button is not shown");
  }
  const bool started = waitFor(
      [&] {
        return GameFlow::instance() != nullptr &&
               isShown(harness, harness.gameScene());
      },
      STEP_LIMIT_MS);
  if (!started || LevelDescription::instance()->getCurrentLevelName() != city) {
    return fail(city + ": the click on it did not start its restaurant");
  }
  CityPlayer player;
  if (!playGame(city, player)) {
    return false;
  }
  // Added before the notices are met, so that the next city's check of the map counts this one as
  // finished.
  finished.push_back(city);
  return meetNotices(city);
}

// Waits until the map has nothing more to show after a game, while waitFor answers the dialogs
// that come up. The name given is kept for the message of the next city's check.
bool Playthrough::meetNotices(const std::string &after) {
  lastFinished = after;
  const CareerMapScene *map = CareerMapScene::instance();
  uint32_t stillSince = harness.now();
  const bool settled = waitFor(
      [&] {
        // The end-of-career notice leads to the menu.
        if (!shown.empty() && shown.back() == END_OF_CAREER_NOTICE) {
          return onSelection(harness);
        }
        const bool moving = hillsMoving(*map);
        // Only the change from still to moving is noted, so one rise that lasts many frames gives
        // one entry.
        if (moving && !hillsWereMoving) {
          shown.push_back(std::string(HILLS_RISE) + " after " + after);
        }
        hillsWereMoving = moving;
        // Movement, another scene or an open dialog starts the still time again. If the last of
        // these is seen at 5000 ms, the map counts as settled from 6500 ms.
        if (moving || !onCareerMap(harness) ||
            harness.openDialog() != nullptr) {
          stillSince = harness.now();
        }
        return harness.now() - stillSince >= MAP_STILL_MS;
      },
      NOTICES_LIMIT_MS);
  return settled || fail("after " + after + " the map did not settle");
}

// The end-of-career notice is still the last one noted on entering the map again. Until another
// notice follows it, meetNotices waits for the menu and cannot settle, so a missing scenario
// notice runs into the time limit.
bool Playthrough::meetLastNotice() {
  if (shown.empty() || shown.back() != END_OF_CAREER_NOTICE) {
    return fail("the last city ended without the end-of-career notice");
  }
  // The scenario the last city opened is told on the next visit.
  return enterCareerMap() && meetNotices("the return to the map");
}

void Playthrough::checkEnd() {
  const CareerMapScene *careerMap = CareerMapScene::instance();
  for (const auto &city : careerMap->cities) {
    // The states are ordered, so anything from FINISHED upwards passes.
    if (city->state < CityRecord::FINISHED) {
      failures.push_back(city->name + " is not finished (state " +
                         std::to_string(city->state) + ")");
    }
    const ScoreTable *scores =
        HighScoreTables::instance()->getTable(CAREER_TABLE_PREFIX + city->name);
    const bool listed =
        scores != nullptr &&
        std::any_of(scores->entries.begin(), scores->entries.end(),
                    [](const RefPtr<HighScoreEntry> &entry) {
                      return entry->playername == PLAYER_NAME;
                    });
    if (!listed) {
      failures.push_back(std::string("no ") + CAREER_TABLE_PREFIX + city->name +
                         " score table lists the player");
    }
  }
  for (const auto &[name, skill] : SkillTree::instance()->skills) {
    // A full career should raise each skill to exactly its number of levels; one raise too many is
    // reported like one too few.
    if (skill.current != skill.levels) {
      failures.push_back(name + " stands at " + std::to_string(skill.current) +
                         " of " + std::to_string(skill.levels));
    }
  }
  ScenarioMapScene *scenarioMap = ScenarioMapScene::instance();
  // The playthrough does not visit the scenario map, so its records are loaded again before they
  // are read.
  scenarioMap->reloadRecords();
  for (const auto &record : scenarioMap->records) {
    if (record->state < ScenarioRecord::UNLOCKED) {
      failures.push_back("the scenario " + record->name + " is locked");
    }
  }
  std::vector<std::string> kinds;
  std::set<std::string> scenarioNotices;
  for (const std::string &notice : shown) {
    // Cuts "scenario unlocked: some text" down to "scenario unlocked"; a notice without a colon is
    // kept whole. The full text goes into the set, where a repeated notice counts once.
    kinds.push_back(notice.substr(0, notice.find(':')));
    if (kinds.back() == SCENARIO_NOTICE) {
      scenarioNotices.insert(notice);
    }
  }
  const std::vector<std::string> expected = expectedNotices();
  // Stops at the first difference or at the end of the shorter list, so a missing and a surplus
  // notice are both found. If a, b, c were due and a, c came, the message says that notice 2 came
  // as c where b was due.
  const auto [came, due] = std::mismatch(kinds.begin(), kinds.end(),
                                         expected.begin(), expected.end());
  if (came != kinds.end() || due != expected.end()) {
    failures.push_back(
        "notice " + std::to_string(came - kinds.begin() + 1) + " came as \"" +
        (came != kinds.end() ? *came : "nothing") + "\" where \"" +
        (due != expected.end() ? *due : "nothing") + "\" was due");
  }
  // As the set holds different texts, a scenario told twice cannot make up for one that was not
  // told.
  if (scenarioNotices.size() != scenarioMap->records.size()) {
    failures.push_back(std::to_string(scenarioNotices.size()) +
                       " scenarios told as unlocked, of " +
                       std::to_string(scenarioMap->records.size()));
  }
  for (const std::string &mismatch : savedFilesMismatches()) {
    failures.push_back(mismatch);
  }
}
