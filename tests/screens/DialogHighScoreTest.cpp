/*
 * Checks the high score dialog from the outside: what its three pages show, which tabs and scroll
 * position it opens with, and what the clear button removes. The fixture builds a small dialog
 * description, fills the global property, score and statistics singletons, and drives the dialog
 * through simulated frames and clicks. A test calls start() first, since it makes the scene and
 * the scope the other helpers use, then stores scores or figures, and then opens the dialog.
 * Opening happens directly through open(), from the menu, or by quitting a lost game. Two tests
 * repeat TearDown() and SetUp() inside a loop, so both must leave the globals ready for another
 * round.
 */
#include "game/screens/DialogHighScore.h"
#include "engine/core/Properties.h"
#include "engine/core/Vector.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Switch.h"
#include "game/day/GameFlow.h"
#include "game/day/LastHighScoreRank.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantState.h"
#include "game/screens/SelectionScene.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/QuestionHarness.h"
#include "tests/support/StatisticLabels.h"
#include "tests/support/TestMapScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace question_test;

namespace {

// Run after showing or closing a dialog, so that its fade has time to finish before the next check
// or click.
constexpr int DIALOG_FADE_FRAMES = 30;
constexpr int32_t RESTAURANT_COUNT = 8;
constexpr int32_t ENTRY_HEIGHT = 90;
// 8 entries of 90 px make 720 px. The panel shows 200 of them, so scroll positions up to 520 are
// within the list, including the 270 and 300 used below.
constexpr int32_t LIST_HEIGHT = RESTAURANT_COUNT * ENTRY_HEIGHT;

std::string entryLabels() {
  std::string labels;
  for (int row = 1; row <= 3; ++row) {
    labels += "<Label name=\"LABEL_NAME" + std::to_string(row) +
              "\" width=\"100\" height=\"20\" autofitsize=\"false\"/>"
              "<Label name=\"LABEL_SCORE" +
              std::to_string(row) +
              "\" x=\"200\" width=\"100\" height=\"20\" "
              "autofitsize=\"false\"/>";
  }
  return labels;
}

// Takes its names from the shared list, so the labels the statistics test asks for have to be in
// STATISTIC_LABELS.
std::string summaryLabels() {
  std::string labels;
  for (const char *name : STATISTIC_LABELS) {
    labels += std::string("<Label name=\"") + name +
              "\" width=\"100\" height=\"20\" autofitsize=\"false\"/>";
  }
  return labels;
}

// Three tabs of eight 20 px frames along the top, a 200 px high list with
// its bar, the two buttons below, entries of 90 px and the statistics
// page.
std::string highScoreDescription() {
  // The tabs do not stand in the order of their numbers: SWITCH2 is leftmost at 114, SWITCH1 in
  // the middle at 260 and SWITCH3 at 406. The tests compare against these x values, so they must
  // change together.
  return R"(<DialogHighScore id="DIALOG_HIGHSCORE" width="600" height="500">
      <Vector id="components">
        <Switch name="SWITCH1" x="260" y="10" width="100" height="160"/>
        <Switch name="SWITCH2" x="114" y="10" width="100" height="160"/>
        <Switch name="SWITCH3" x="406" y="10" width="100" height="160"/>
        <ScrollPanel name="LEVELLIST_PANEL" x="20" y="60" width="400" height="200">
          <Slider id="scrollbar_vertical" vertical="true" width="16" height="200">
            <Button id="button" width="16" height="80"/>
          </Slider>
        </ScrollPanel>
        <Button name="BUTTON_CLEAR" x="100" y="400" width="80" height="160"/>
        <Button name="BUTTON_OK" x="300" y="400" width="80" height="160"/>
      </Vector>
      <Panel id="LEVELLIST_ITEM" width="380" height="90">
        <Vector id="components"><Sprite name="BACK"/>)" +
         entryLabels() + R"(</Vector>
      </Panel>
      <Panel id="SUMMARY" width="380" height="350">
        <Vector id="components">)" +
         summaryLabels() + R"(</Vector>
      </Panel>
    </DialogHighScore>)";
}

// Numbered from 1, like the panels and the banner names. The "CAREER_" of a city's score table is
// not part of this name; callers add it.
std::string cityName(int32_t i) { return "CITY_" + std::to_string(i); }
std::string scenarioName(int32_t i) { return "HALL_" + std::to_string(i); }

// The name function is a parameter so that cities and scenarios share one builder. The order of
// the list matters: the node at position i is expected to appear in entry PANEL i.
RefPtr<Vector> descriptionList(const std::string &listName,
                               std::string (*nameOf)(int32_t)) {
  RefPtr<Vector> list(new Vector(listName));
  for (int32_t i = 1; i <= RESTAURANT_COUNT; ++i) {
    list->add(new Node(nameOf(i), "Node"));
  }
  return list;
}

// The dialog over a plain scene, with the maps a game returns to, eight
// scenarios and eight cities with their banners, and the scores file.
class DialogHighScoreTest : public UserFolders {
protected:
  // The base class goes first because the players folder is made inside the folders it prepares,
  // and that folder is there before the player and score singletons are created.
  void SetUp() override {
    UserFolders::SetUp();
    std::filesystem::create_directories(playersFolder());
    PlayerManager::create();
    HighScoreTables::create();
    createLevelDescription();
  }
  // The rank and the restaurant name are plain globals that outlive the fixture. Without the
  // reset, a score entered in one round would still be marked when the next one opens the dialog.
  void TearDown() override {
    GameFlow::releaseInstance();
    scope.reset();
    LevelDescription::releaseInstance();
    HighScoreTables::releaseInstance();
    PlayerManager::releaseInstance();
    lastHighScoreRank = NO_HIGH_SCORE_RANK;
    currentRestaurantName.clear();
    UserFolders::TearDown();
  }

  // Without an argument a plain scene is used; a scene passed in is held by the fixture from here
  // on. The map pointers are replaced on each call, so pointers kept from an earlier round are
  // stale.
  void start(Scene *current = nullptr) {
    scene = current != nullptr ? current : new Scene(nullptr);
    // The new scope is built before the assignment drops the old one. Looping tests therefore
    // reset it in TearDown() first, so that two scopes never overlap.
    scope =
        std::make_unique<QuestionScope>(scene.get(), highScoreDescription());
    careerMap = TestMapScene::registerAs(TestMapScene::CAREER);
    scenarioMap = TestMapScene::registerAs(TestMapScene::SCENARIO);
    Properties *properties = Properties::instance();
    properties->setVector(
        "scenario_descriptions",
        descriptionList("scenario_descriptions", scenarioName).get());
    properties->setVector(
        "career_descriptions",
        descriptionList("career_descriptions", cityName).get());
    // These two decide the expected strings: a row without a score reads "...", and 12345 is
    // grouped as 12,345.
    properties->setText("DOTDOTDOT", u"...");
    properties->setString("CFG_THOUSANDSEPERATOR", ",");
    properties->setText("TEXT_CLEAR_HIGHSCORES_HEADER", u"Clear");
    properties->setText("TEXT_CLEAR_HIGHSCORES_TEXT", u"Sure?");
    // The career banner is added before the scenario banner of the same number, so restaurant i
    // has them at 2 * (i - 1) and 2 * (i - 1) + 1. The vector is not emptied between calls, so
    // this indexing holds only after a single start().
    for (int32_t i = 1; i <= RESTAURANT_COUNT; ++i) {
      for (const char *kind : {"CAREER_", "SCENARIO_"}) {
        banners.push_back(gui_test::filledSurface(380, ENTRY_HEIGHT, 0));
        scope->resources.add("SECTION_DIALOGS",
                             std::string("HIGHSCORE_PANEL_") + kind +
                                 std::to_string(i),
                             banners.back().get());
      }
    }
  }

  // Scores written to the file, as a finished game leaves them.
  static void
  storeScores(const std::string &table,
              const std::vector<std::pair<std::string, int32_t>> &scores) {
    HighScoreTables *tables = HighScoreTables::instance();
    auto *made = new ScoreTable(true, 3);
    tables->setTable(table, made);
    for (const auto &[name, score] : scores) {
      made->addScore(name, score);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
    // and is reported as failed.
    ASSERT_TRUE(tables->save());
  }

  DialogHighScore *open() {
    auto *dialog = asKindOf<DialogHighScore>(
        scene->getDialog(DialogHighScore::DIALOG_NAME, true));
    EXPECT_NE(dialog, nullptr);
    scene->showDialog(dialog);
    scope->frames(DIALOG_FADE_FRAMES);
    return dialog;
  }
  // Looks only among the dialogs already open and gives null if there is none, which lets a test
  // tell on which scene the dialog appeared.
  static DialogHighScore *openOn(Scene *on) {
    for (const RefPtr<Dialog> &dialog : on->getOpenDialogs()) {
      if (auto *found = asKindOf<DialogHighScore>(dialog.get())) {
        return found;
      }
    }
    return nullptr;
  }

  // A missing label gives a text no label is expected to have, so the comparison fails with a
  // readable value instead of reading through null.
  static std::u16string text(Panel &panel, const std::string &labelName) {
    auto *label = panel.findComponentOf<Label>(labelName);
    return label != nullptr ? label->getText() : u"<none>";
  }
  // The index must be from 1 to RESTAURANT_COUNT, as the found panel is dereferenced directly.
  static Panel &entry(Panel &page, int32_t i) {
    return *page.findComponentOf<Panel>("PANEL" + std::to_string(i));
  }
  // Gives six strings, name and score alternating from the best row down, so one comparison covers
  // the contents and the order.
  static std::vector<std::u16string> rows(Panel &page, int32_t i) {
    std::vector<std::u16string> shown;
    for (int row = 1; row <= 3; ++row) {
      shown.push_back(text(entry(page, i), "LABEL_NAME" + std::to_string(row)));
      shown.push_back(
          text(entry(page, i), "LABEL_SCORE" + std::to_string(row)));
    }
    return shown;
  }
  // Scrolling down moves the content up, so its y is negative: a content at -270 is scrolled by
  // 270.
  static int32_t scrolled(const DialogHighScore &dialog) {
    return -dialog.levelList->getContent()->getY();
  }
  // The arguments follow the switch numbers (scenario, career, statistics), not the places on
  // screen. Both visibility and enabling are checked, so a hidden tab must be disabled as well.
  static void expectTabs(DialogHighScore &dialog, bool scenario, bool career,
                         bool statistics) {
    const std::pair<Switch *, bool> tabs[] = {{dialog.switch1, scenario},
                                              {dialog.switch2, career},
                                              {dialog.switch3, statistics}};
    for (const auto &[tab, shown] : tabs) {
      SCOPED_TRACE(tab->name);
      EXPECT_EQ(tab->isVisible(), shown);
      EXPECT_EQ(tab->isEnabled(), shown);
    }
  }
  // Goes through the scope's simulated click rather than calling the handler, so a button that is
  // disabled or covered is tested as a player would meet it.
  void click(Dialog *dialog, const char *componentName) {
    scope->clickWidget(
        static_cast<Sprite *>(dialog->findComponent(componentName)));
  }
  static bool clearEnabled(DialogHighScore &dialog) {
    return dialog.findComponentOf<Button>("BUTTON_CLEAR")->isEnabled();
  }

  // Declared before the scope, which is given the bare scene pointer, so the scene is destroyed
  // after it.
  RefPtr<Scene> scene;
  std::unique_ptr<QuestionScope> scope;
  TestMapScene *careerMap = nullptr;
  TestMapScene *scenarioMap = nullptr;
  std::vector<RefPtr<MemorySurface32>> banners;
};

TEST_F(DialogHighScoreTest, EachRestaurantShowsItsBestThreeAndDotsBelow) {
  start();
  // Scenario tables go by the bare level name, cities' by "CAREER_" and
  // theirs.
  storeScores("CAREER_CITY_2", {{"Ann", 12345}, {"Bob", 800}});
  storeScores("HALL_3", {{"Cy", 1000000}, {"Di", 50}, {"Ed", 40}, {"Fay", 1}});
  // A decoy: a city's table without its prefix. If the career page looked up the bare name, its
  // second entry would show "Wrong" instead of Ann and Bob.
  storeScores("CITY_2", {{"Wrong", 1}});
  DialogHighScore *dialog = open();

  EXPECT_EQ(rows(*dialog->careerPanel, 2),
            (std::vector<std::u16string>{u"Ann", u"12,345", u"Bob", u"800",
                                         u"...", u"..."}));
  // Four scores were stored for this scenario, but an entry has three rows, so Fay's 1 is the one
  // left out.
  EXPECT_EQ(rows(*dialog->scenarioPanel, 3),
            (std::vector<std::u16string>{u"Cy", u"1,000,000", u"Di", u"50",
                                         u"Ed", u"40"}));
  EXPECT_EQ(rows(*dialog->scenarioPanel, 1),
            std::vector<std::u16string>(6, u"..."));
  EXPECT_EQ(rows(*dialog->careerPanel, 8),
            std::vector<std::u16string>(6, u"..."));
  // Every restaurant has a table now, empty until a game enters a score.
  HighScoreTables *tables = HighScoreTables::instance();
  for (int32_t i = 1; i <= RESTAURANT_COUNT; ++i) {
    EXPECT_NE(tables->getTable(scenarioName(i)), nullptr);
    EXPECT_NE(tables->getTable("CAREER_" + cityName(i)), nullptr);
  }
  // Stacked entries, each page wearing the other kind's banners.
  EXPECT_EQ(dialog->scenarioListHeight, LIST_HEIGHT);
  EXPECT_EQ(dialog->careerListHeight, LIST_HEIGHT);
  for (int32_t i = 1; i <= RESTAURANT_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry(*dialog->scenarioPanel, i).getY(), (i - 1) * ENTRY_HEIGHT);
    auto *scenarioBack =
        entry(*dialog->scenarioPanel, i).findComponentOf<Sprite>("BACK");
    auto *careerBack =
        entry(*dialog->careerPanel, i).findComponentOf<Sprite>("BACK");
    // The even index is the career banner and the odd one the scenario banner. For i = 3 the
    // scenario entry must show banner 4 and the career entry banner 5.
    EXPECT_EQ(scenarioBack->getImage(), banners[2 * (i - 1)].get());
    EXPECT_EQ(careerBack->getImage(), banners[2 * (i - 1) + 1].get());
  }
}

TEST_F(DialogHighScoreTest,
       TheStatisticsShowDistanceInThousandsAndTrashInTens) {
  start();
  struct Case {
    int32_t OverallStats::*field;
    int32_t value;
    const char *label;
    const char16_t *shown;
  };
  // The values sit just below a step to prove that the division cuts off and does not round: 999
  // gives 0, 12999 gives 12 and 59 gives 5.
  const Case cases[] = {
      {&OverallStats::customersServedAll, 1234567,
       "LABEL_TOTAL_CUSTOMERS_SERVED_AMOUNT", u"1,234,567"},
      {&OverallStats::distanceWalkedAll, 999,
       "LABEL_TOTAL_DISTANCE_WALKED_AMOUNT", u"0"},
      {&OverallStats::distanceWalkedAll, 12999,
       "LABEL_TOTAL_DISTANCE_WALKED_AMOUNT", u"12"},
      {&OverallStats::trashCleanedAll, 59, "LABEL_TOTAL_TRASH_CLEANED_AMOUNT",
       u"5"},
      {&OverallStats::soupSpilledAll, 7, "LABEL_TOTAL_SOUP_OVERCOOKED_AMOUNT",
       u"7"},
      {&OverallStats::tipsEarnedMax, 4321, "LABEL_HIGHEST_TIPS_ONE_DAY_AMOUNT",
       u"4,321"},
      // A profile is a user's file: a negative figure shows as 0.
      {&OverallStats::moneyEarnedAll, -5, "LABEL_TOTAL_MONEY_EARNED_AMOUNT",
       u"0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    // The member access binds tighter than ->*, so this writes the field that the case's member
    // pointer selects. It comes before open(), so the page is shown with the new figure.
    OverallStats::instance()->*c.field = c.value;
    DialogHighScore *dialog = open();
    auto *page = dialog->statisticsPanel->findComponentOf<Panel>("STATISTICS");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(*page, c.label), c.shown);
    EXPECT_EQ(dialog->statisticsHeight, DialogHighScore::STATISTICS_HEIGHT);
    DialogHighScore::close(dialog, nullptr);
    scope->frames(DIALOG_FADE_FRAMES);
  }
}

TEST_F(DialogHighScoreTest, TheMenuOpensEveryTabOnTheCareerPageAtTheTop) {
  auto *menu = new SelectionScene(nullptr);
  start(menu);
  // A game in the fourth city has just entered a score; the menu shows
  // the tables unmarked all the same.
  GameFlow::create(GameMode::Career);
  // City 4 with rank 0 is the state that scrolls the list to 270 after a quit. Here the expected
  // scroll is 0, which shows that the menu ignores it.
  currentRestaurantName = cityName(4);
  lastHighScoreRank = 0;
  SelectionScene::openHighScore(menu, nullptr);
  scope->frames(DIALOG_FADE_FRAMES);

  DialogHighScore *dialog = openOn(menu);
  ASSERT_NE(dialog, nullptr);
  expectTabs(*dialog, true, true, true);
  EXPECT_EQ(dialog->switch2->getX(), 114);
  EXPECT_EQ(dialog->switch1->getX(), 260);
  EXPECT_EQ(dialog->switch3->getX(), 406);
  EXPECT_TRUE(dialog->switch2->isChecked());
  EXPECT_FALSE(dialog->switch1->isChecked());
  EXPECT_TRUE(dialog->careerPanel->isVisible());
  EXPECT_FALSE(dialog->scenarioPanel->isVisible());
  EXPECT_FALSE(dialog->statisticsPanel->isVisible());
  EXPECT_EQ(scrolled(*dialog), 0);
  EXPECT_EQ(dialog->levelList->getContent()->getHeight(), LIST_HEIGHT);
}

TEST_F(DialogHighScoreTest, AQuitAfterALostDayShowsThePlayedPageOnItsMap) {
  struct Case {
    const char *what;
    GameMode mode;
    std::string restaurant;
    // The lost day's money: any enters a first score.
    int32_t moneyToday;
    bool onCareerMap;
    bool onScenarioMap;
    int32_t scroll;
  };
  // The scroll is the top of the played entry: 720 / 8 * 3 = 270 for the fourth city and 90 for
  // the second scenario. It stays 0 without a new score, and also for a city that has no entry to
  // scroll to.
  const Case cases[] = {
      {"fourth city, new score", GameMode::Career, cityName(4), 500, true,
       false, LIST_HEIGHT / 8 * 3},
      {"fourth city, no new score", GameMode::Career, cityName(4), 0, true,
       false, 0},
      {"unknown city", GameMode::Career, "ELSEWHERE", 500, true, false, 0},
      {"second scenario, new score", GameMode::Scenario, scenarioName(2), 500,
       false, true, LIST_HEIGHT / 8},
      {"tutorial", GameMode::Tutorial, "TUTORIAL", 500, false, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    start();
    RestaurantState::create();
    GameFlow::create(c.mode);
    LevelDescription::instance()->selectLevel(c.restaurant, 0);
    currentRestaurantName = c.restaurant;
    RestaurantState::instance()->counters.moneyEarned = c.moneyToday;
    // The tutorial gets the career map too, so its case shows that no dialog opens even though
    // there is a map to return to.
    GameFlow::instance()->returnScene =
        c.mode == GameMode::Scenario ? scenarioMap : careerMap;
    GameFlow::instance()->onGameOverQuit();

    DialogHighScore *onCareer = openOn(careerMap);
    DialogHighScore *onScenario = openOn(scenarioMap);
    EXPECT_EQ(onCareer != nullptr, c.onCareerMap);
    EXPECT_EQ(onScenario != nullptr, c.onScenarioMap);
    if (onCareer != nullptr) {
      expectTabs(*onCareer, false, true, false);
      EXPECT_EQ(onCareer->switch2->getX(), 114);
      EXPECT_EQ(onCareer->switch1->getX(), 260);
      EXPECT_TRUE(onCareer->careerPanel->isVisible());
      EXPECT_FALSE(onCareer->scenarioPanel->isVisible());
      // No frame has run since the quit, so the dialog is open but its fade has not yet raised the
      // alpha.
      EXPECT_EQ(onCareer->getAlpha(), 0);
      EXPECT_EQ(scrolled(*onCareer), c.scroll);
    }
    if (onScenario != nullptr) {
      expectTabs(*onScenario, true, false, false);
      // The two tabs have changed places: the scenario tab, the only one visible, takes the
      // leftmost spot at 114.
      EXPECT_EQ(onScenario->switch1->getX(), 114);
      EXPECT_EQ(onScenario->switch2->getX(), 260);
      EXPECT_TRUE(onScenario->scenarioPanel->isVisible());
      EXPECT_FALSE(onScenario->careerPanel->isVisible());
      EXPECT_EQ(scrolled(*onScenario), c.scroll);
    }
    // TearDown() does not release the restaurant state, so each round does it here, after the game
    // flow.
    GameFlow::releaseInstance();
    RestaurantState::releaseInstance();
    // A fresh fixture keeps one round's score and globals out of the next. Ending on SetUp()
    // matches the TearDown() the test framework still calls after the last round.
    TearDown();
    SetUp();
  }
}

TEST_F(DialogHighScoreTest, TheTabsSwitchPagesAndOnlyTheStatisticsCannotClear) {
  start();
  DialogHighScore *dialog = open();
  dialog->levelList->setScrollY(300);
  ASSERT_EQ(scrolled(*dialog), 300);

  click(dialog, "SWITCH3");
  EXPECT_TRUE(dialog->statisticsPanel->isVisible());
  EXPECT_FALSE(dialog->careerPanel->isVisible());
  EXPECT_FALSE(clearEnabled(*dialog));
  EXPECT_EQ(dialog->levelList->getContent()->getHeight(),
            DialogHighScore::STATISTICS_HEIGHT);
  EXPECT_TRUE(dialog->switch3->isChecked());
  EXPECT_FALSE(dialog->switch2->isChecked());

  click(dialog, "SWITCH1");
  EXPECT_TRUE(dialog->scenarioPanel->isVisible());
  EXPECT_FALSE(dialog->statisticsPanel->isVisible());
  EXPECT_TRUE(clearEnabled(*dialog));
  EXPECT_EQ(dialog->levelList->getContent()->getHeight(), LIST_HEIGHT);

  // Scrolled again so that the 0 expected after the next click comes from the tab change and not
  // from an earlier reset.
  dialog->levelList->setScrollY(300);
  click(dialog, "SWITCH2");
  EXPECT_TRUE(dialog->careerPanel->isVisible());
  EXPECT_FALSE(dialog->scenarioPanel->isVisible());
  EXPECT_TRUE(clearEnabled(*dialog));
  EXPECT_EQ(scrolled(*dialog), 0);
}

TEST_F(DialogHighScoreTest, ClearingEmptiesEveryTableOnlyOnYes) {
  for (int32_t answer : {ANSWER_NO, ANSWER_YES}) {
    SCOPED_TRACE(answer);
    start();
    storeScores("CAREER_CITY_1", {{"Ann", 300}});
    storeScores("HALL_8", {{"Bob", 200}});
    // The tips are there to show what clearing leaves alone: 77 must still be displayed after
    // either answer.
    OverallStats::instance()->tipsEarnedAll = 77;
    DialogHighScore *dialog = open();

    click(dialog, "BUTTON_CLEAR");
    ASSERT_NE(scope->openQuestion(), nullptr);
    scope->answer(answer);

    bool cleared = answer == ANSWER_YES;
    EXPECT_EQ(openOn(scene.get()), dialog);
    EXPECT_TRUE(dialog->careerPanel->isVisible());
    EXPECT_EQ(text(entry(*dialog->careerPanel, 1), "LABEL_NAME1"),
              cleared ? u"..." : u"Ann");
    EXPECT_EQ(text(entry(*dialog->scenarioPanel, 8), "LABEL_SCORE1"),
              cleared ? u"..." : u"200");
    auto *page = dialog->statisticsPanel->findComponentOf<Panel>("STATISTICS");
    EXPECT_EQ(text(*page, "LABEL_TOTAL_TIPS_EARNING_AMOUNT"), u"77");
    // The file says the same.
    HighScoreTables::instance()->load();
    // The table itself must survive the clearing and the reload, only without entries; it is
    // dereferenced here without a check.
    EXPECT_EQ(
        HighScoreTables::instance()->getTable("CAREER_CITY_1")->entries.size(),
        cleared ? 0U : 1U);
    TearDown();
    SetUp();
  }
}

} // namespace
