/*
 * Shows the best scores of each described restaurant on a scenario and a career page, and overall
 * figures on a third, all inside one scroll panel. The constructor builds the pages from templates
 * and fills them; the tabs then only change which page is visible and how high the scrolled
 * content is. Filling is split into building entries and writing texts, so that clearing the
 * scores rewrites the same labels without making new ones. Entries, tables and description lists
 * are tied together by position and name, so every step walks the lists in the same order.
 */
#include "game/screens/DialogHighScore.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/core/Vector.h"
#include "engine/data/HighScoreTables.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/gui/Switch.h"
#include "game/day/GameFlow.h"
#include "game/day/LastHighScoreRank.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantState.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "platform/WideText.h"

#include <array>
#include <string>

const TypeRecord DialogHighScore::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(DialogHighScore::CLASS_NAME,
                                     DialogHighScore::create,
                                     &DialogHighScore::typeRecord);

constexpr const char *ITEM_TEMPLATE = "LEVELLIST_ITEM";
constexpr const char *SUMMARY_TEMPLATE = "SUMMARY";
constexpr const char *LEVEL_LIST = "LEVELLIST_PANEL";
constexpr const char *SWITCH1 = "SWITCH1";
constexpr const char *SWITCH2 = "SWITCH2";
constexpr const char *SWITCH3 = "SWITCH3";
constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *CLEAR_BUTTON = "BUTTON_CLEAR";
constexpr int32_t TAB_GROUP = 0;
// The tab of a page shown alone stands first; the first two tabs trade
// places for it.
constexpr int32_t FIRST_TAB_X = 114;
constexpr int32_t SECOND_TAB_X = 260;

constexpr const char *SCENARIO_LIST = "scenario_descriptions";
constexpr const char *CAREER_LIST = "career_descriptions";
constexpr const char *CAREER_TABLE_PREFIX = "CAREER_";
constexpr int32_t TABLE_SIZE = 3;
constexpr int32_t ROW_COUNT = 3;

constexpr const char *STATISTICS_PAGE = "STATISTICS";
constexpr const char *ENTRY_PREFIX = "PANEL";
constexpr const char *BACK_SPRITE = "BACK";
constexpr const char *NAME_LABEL_PREFIX = "LABEL_NAME";
constexpr const char *SCORE_LABEL_PREFIX = "LABEL_SCORE";
constexpr const char *BANNER_SECTION = "SECTION_DIALOGS";
// Each page wears the other kind's banners.
constexpr const char *SCENARIO_BANNER_PREFIX = "HIGHSCORE_PANEL_CAREER_";
constexpr const char *CAREER_BANNER_PREFIX = "HIGHSCORE_PANEL_SCENARIO_";
constexpr const char *EMPTY_ROW = "DOTDOTDOT";

constexpr const char *CLEAR_HEADER = "TEXT_CLEAR_HIGHSCORES_HEADER";
constexpr const char *CLEAR_QUESTION = "TEXT_CLEAR_HIGHSCORES_TEXT";

constexpr const char *CAREER_MAP = "SCENE_CAREER_MAP";
constexpr const char *SCENARIO_MAP = "SCENE_SCENARIO_MAP";

// The page shows the walked distance in thousands, the trash in tens.
constexpr int32_t DISTANCE_DIVISOR = 1000;
constexpr int32_t TRASH_DIVISOR = 10;

// Ties a label to a field of OverallStats through a member pointer, so that one loop can write the
// whole page. A new figure needs only a new row in the table below.
struct StatisticLabel {
  const char *labelName;
  int32_t OverallStats::*field;
  int32_t divisor;
};
constexpr std::array<StatisticLabel, 15> STATISTIC_LABELS = {{
    {"LABEL_TOTAL_CUSTOMERS_SERVED_AMOUNT", &OverallStats::customersServedAll,
     1},
    {"LABEL_TOTAL_LEFT_ANGRY_AMOUNT", &OverallStats::customersLeftAll, 1},
    {"LABEL_TOTAL_COFFEE_SERVED_AMOUNT", &OverallStats::coffeeServedAll, 1},
    {"LABEL_TOTAL_MONEY_EARNED_AMOUNT", &OverallStats::moneyEarnedAll, 1},
    {"LABEL_TOTAL_DISTANCE_WALKED_AMOUNT", &OverallStats::distanceWalkedAll,
     DISTANCE_DIVISOR},
    {"LABEL_TOTAL_TRASH_CLEANED_AMOUNT", &OverallStats::trashCleanedAll,
     TRASH_DIVISOR},
    {"LABEL_TOTAL_OVEN_BURNED_AMOUNT", &OverallStats::ovenBurnedAll, 1},
    {"LABEL_TOTAL_SOUP_OVERCOOKED_AMOUNT", &OverallStats::soupSpilledAll, 1},
    {"LABEL_TOTAL_WORKING_DAYS_TOTAL_AMOUNT", &OverallStats::workingDaysDoneAll,
     1},
    {"LABEL_TOTAL_TIPS_EARNING_AMOUNT", &OverallStats::tipsEarnedAll, 1},
    {"LABEL_TOTAL_COOKIES_SERVED_AMOUNT", &OverallStats::cookiesServedAll, 1},
    {"LABEL_HIGHEST_SERVED_ONE_DAY_AMOUNT", &OverallStats::customersServedMax,
     1},
    {"LABEL_HIGHEST_LEFT_ANGRY_ONE_DAY_AMOUNT", &OverallStats::customersLeftMax,
     1},
    {"LABEL_HIGHEST_EARNED_ONE_DAY_AMOUNT", &OverallStats::moneyEarnedMax, 1},
    {"LABEL_HIGHEST_TIPS_ONE_DAY_AMOUNT", &OverallStats::tipsEarnedMax, 1},
}};

RefPtr<Vector> descriptionList(const char *name) {
  Properties *properties = Properties::instance();
  // An empty pointer stands for no properties at all; the callers test for it before they walk the
  // list.
  return properties != nullptr ? properties->getVector(name) : RefPtr<Vector>();
}

std::string tableName(const char *prefix, const Abstract &item) {
  // The prefix keeps the two modes apart: an item named A has its scenario scores under A and its
  // career scores under CAREER_A.
  return prefix + item.name;
}

// The list's tables, one per described restaurant.
void addMissingTables(HighScoreTables &tables, const char *listName,
                      const char *prefix) {
  RefPtr<Vector> list = descriptionList(listName);
  if (!list) {
    return;
  }
  for (const RefPtr<Abstract> &item : list->children) {
    std::string name = tableName(prefix, *item);
    // A table that is already there keeps its scores; only the gaps are filled.
    if (tables.getTable(name) == nullptr) {
      tables.setTable(name, new ScoreTable(true, TABLE_SIZE));
    }
  }
}

// One entry per described restaurant, stacked from the top; the page's
// height.
int32_t buildEntries(Panel &page, const Node &itemTemplate,
                     const char *listName, const char *bannerPrefix) {
  RefPtr<Vector> list = descriptionList(listName);
  int32_t y = 0;
  if (!list) {
    return y;
  }
  ClassRegistry &registry = ClassRegistry::instance();
  // Counted from 1, as the number goes into the entry's name and its banner's name: PANEL1 is the
  // first list item.
  for (int32_t i = 1; i <= list->count(); ++i) {
    // Held here so that an object of the wrong type is released when the loop skips it. The cast
    // drops const only because the registry takes a plain Node pointer.
    RefPtr<RefCounted> made(
        registry.createFromNode(const_cast<Node *>(&itemTemplate)));
    auto *entry = asKindOf<Sprite>(made.get());
    // A skipped item takes no height, and the later ones keep their own numbers, so writeScores
    // still pairs them with the right restaurant.
    if (entry == nullptr) {
      continue;
    }
    entry->setY(y);
    entry->name = ENTRY_PREFIX + std::to_string(i);
    page.addComponent(entry);
    // Three entries 90 high land at 0, 90 and 180, and the page height returned is 270.
    y += entry->getHeight();
    auto *entryPanel = asKindOf<Panel>(entry);
    Sprite *back = entryPanel != nullptr
                       ? entryPanel->findComponentOf<Sprite>(BACK_SPRITE)
                       : nullptr;
    Surface *banner =
        findLoaded<Surface>(bannerPrefix + std::to_string(i), BANNER_SECTION);
    // Without a banner the entry keeps the image its template gave it.
    if (back != nullptr && banner != nullptr) {
      back->setImage(banner);
    }
  }
  return y;
}

void setLabel(Panel &panel, const std::string &labelName,
              const std::u16string &text) {
  // A label the template lacks is passed over, so templates need not hold every one.
  if (auto *label = panel.findComponentOf<Label>(labelName)) {
    label->setText(text);
  }
}

// A figure of a user-writable profile may be negative; it shows as 0.
std::u16string shownAmount(int32_t value) {
  // The sign is tested before the cast, since -5 cast directly would show as a number above four
  // billion.
  return formatThousands(value > 0 ? static_cast<uint32_t>(value) : 0U);
}

void writeScores(Panel &page, const HighScoreTables *tables,
                 const char *listName, const char *prefix) {
  RefPtr<Vector> list = descriptionList(listName);
  if (!list) {
    return;
  }
  std::u16string empty = Properties::textOf(EMPTY_ROW);
  for (int32_t i = 1; i <= list->count(); ++i) {
    auto *entry = page.findComponentOf<Panel>(ENTRY_PREFIX + std::to_string(i));
    if (entry == nullptr) {
      continue;
    }
    // The list counts from 0 and the entry names from 1. Without tables every row gets the
    // placeholder text.
    const ScoreTable *table =
        tables != nullptr
            ? tables->getTable(tableName(prefix, *list->children[i - 1]))
            : nullptr;
    // All three rows are written each time, so that a refill after clearing also overwrites old
    // names. A table with one score fills row 1 and puts the placeholder in rows 2 and 3.
    for (int32_t row = 1; row <= ROW_COUNT; ++row) {
      std::u16string name = empty;
      std::u16string score = empty;
      if (table != nullptr &&
          static_cast<int32_t>(table->entries.size()) >= row) {
        const HighScoreEntry &held = *table->entries[row - 1];
        name = narrowToWide(held.playername);
        score = shownAmount(held.score);
      }
      setLabel(*entry, NAME_LABEL_PREFIX + std::to_string(row), name);
      setLabel(*entry, SCORE_LABEL_PREFIX + std::to_string(row), score);
    }
  }
}

void writeStatistics(Panel &statisticsPanel) {
  auto *page = statisticsPanel.findComponentOf<Panel>(STATISTICS_PAGE);
  const OverallStats *stats = OverallStats::instance();
  if (page == nullptr || stats == nullptr) {
    return;
  }
  for (const StatisticLabel &shown : STATISTIC_LABELS) {
    // The division is by whole numbers and drops the rest: a distance of 12999 shows as 12, trash
    // of 57 as 5.
    setLabel(*page, shown.labelName,
             shownAmount(stats->*shown.field / shown.divisor));
  }
}

// The index of the last described restaurant of that name, or -1.
int32_t lastIndexOf(const Vector &list, const std::string &name) {
  int32_t found = -1;
  for (int32_t i = 0; i < list.count(); ++i) {
    if (list.children[i]->name == name) {
      found = i;
    }
  }
  return found;
}

// A tab of the page shown alone, or one hidden beside it.
void showTab(Switch *tab, bool shown) {
  if (tab == nullptr) {
    return;
  }
  tab->setVisible(shown);
  tab->setChecked(shown);
  tab->setEnabled(shown);
}

void placeTab(Switch *tab, int32_t x) {
  if (tab != nullptr) {
    tab->setX(x);
  }
}

} // namespace

DialogHighScore::DialogHighScore(Abstract *item) : CulinaroDialog(item) {
  // Here description is the base class's field, which is why the parameter bears another name. The
  // two templates are kept for fill to build from.
  itemTemplate = &description->findNode(ITEM_TEMPLATE);
  summaryTemplate = &description->findNode(SUMMARY_TEMPLATE);
  levelList = findComponentOf<ScrollPanel>(LEVEL_LIST);
  if (levelList) {
    // The bars' callbacks get the scroll panel as their context, not this dialog, as they are the
    // panel's own handlers.
    if (Slider *bar = levelList->getHorizontalBar()) {
      registerComponent(bar, levelList.get(), ScrollPanel::onHorizontalBar,
                        chain);
    }
    if (Slider *bar = levelList->getVerticalBar()) {
      registerComponent(bar, levelList.get(), ScrollPanel::onVerticalBar,
                        chain);
    }
  }
  // A tab that is missing or no Switch becomes null, and the later uses allow for that.
  switch1 = asKindOf<Switch>(bindComponent(SWITCH1, this, onSwitch, chain));
  switch2 = asKindOf<Switch>(bindComponent(SWITCH2, this, onSwitch, chain));
  switch3 = asKindOf<Switch>(bindComponent(SWITCH3, this, onSwitch, chain));
  enableClear(true);
  bindComponent(OK_BUTTON, this, CulinaroDialog::close, chain);
  bindComponent(CLEAR_BUTTON, this, onClear, chain);
  for (Switch *tab : {switch1, switch2, switch3}) {
    if (tab != nullptr) {
      tab->groupId = TAB_GROUP;
    }
  }

  // The pages must exist before fill, which adds entries to them without testing for null.
  scenarioPanel = new Panel();
  careerPanel = new Panel();
  statisticsPanel = new Panel();
  // The dialog opens on the career page, with the second tab checked to match.
  careerPanel->setVisible(true);
  if (switch2 != nullptr) {
    switch2->setChecked(true);
  }
  if (levelList) {
    levelList->addComponent(scenarioPanel.get());
    levelList->addComponent(careerPanel.get());
    levelList->addComponent(statisticsPanel.get());
  }
  scenarioPanel->setVisible(false);
  statisticsPanel->setVisible(false);

  // Needs the templates and pages set above, and yields the heights used below.
  fill(this, true);
  scenarioPanel->applyClip();
  careerPanel->applyClip();
  statisticsPanel->applyClip();
  // The career page shows under the scenario page's height: both lists
  // are built from one entry, so they match when their counts do.
  showListOfHeight(scenarioListHeight);
  // Comes after showListOfHeight, which scrolls to the top and would undo this position.
  if (lastHighScoreRank != NO_HIGH_SCORE_RANK) {
    scrollToPlayedRestaurant();
  }
}

RefCounted *DialogHighScore::create(Abstract *description) {
  return createDescribed<DialogHighScore>(description);
}

void DialogHighScore::scrollToPlayedRestaurant() {
  // The played restaurant and its mode are the running game's.
  GameFlow *flow = GameFlow::instance();
  if (flow == nullptr || !levelList) {
    return;
  }
  const char *listName = nullptr;
  int32_t listHeight = 0;
  if (flow->mode == GameMode::Scenario) {
    listName = SCENARIO_LIST;
    listHeight = scenarioListHeight;
  } else if (flow->mode == GameMode::Career) {
    listName = CAREER_LIST;
    listHeight = careerListHeight;
  } else {
    return;
  }
  RefPtr<Vector> list = descriptionList(listName);
  if (!list) {
    return;
  }
  // The list is searched by name, as the running game knows its restaurant only by that. An
  // unlisted name leaves the scroll position alone.
  int32_t index = lastIndexOf(*list, currentRestaurantName);
  if (index < 0) {
    return;
  }
  // The height of one entry times the index: a list 500 high with 5 items and index 2 scrolls to
  // 200. This counts on entries of equal height. The list cannot be empty here, since an index was
  // found in it.
  levelList->setScrollY(listHeight / list->count() * index);
  levelList->applyClip();
}

void DialogHighScore::fill(DialogHighScore *dialog, bool build) {
  // The scores are loaded anew on every fill, so whatever changed them must have saved them first.
  loadTables();
  if (build) {
    RefPtr<RefCounted> made(ClassRegistry::instance().createFromNode(
        dialog->summaryTemplate.get()));
    // writeStatistics finds the page by this name; if the template makes no GameNode, the
    // statistics page stays empty.
    if (auto *page = asKindOf<GameNode>(made.get())) {
      dialog->statisticsPanel->addComponent(page);
      page->name = STATISTICS_PAGE;
    }
    // A fixed height, unlike those of the two lists, which are summed from their entries.
    dialog->statisticsHeight = STATISTICS_HEIGHT;
    dialog->scenarioListHeight =
        buildEntries(*dialog->scenarioPanel, *dialog->itemTemplate,
                     SCENARIO_LIST, SCENARIO_BANNER_PREFIX);
    dialog->careerListHeight =
        buildEntries(*dialog->careerPanel, *dialog->itemTemplate, CAREER_LIST,
                     CAREER_BANNER_PREFIX);
  }
  // May be null, in which case the rows show their placeholders.
  const HighScoreTables *tables = HighScoreTables::instance();
  writeScores(*dialog->scenarioPanel, tables, SCENARIO_LIST, "");
  writeScores(*dialog->careerPanel, tables, CAREER_LIST, CAREER_TABLE_PREFIX);
  writeStatistics(*dialog->statisticsPanel);
}

void DialogHighScore::loadTables() {
  HighScoreTables *tables = HighScoreTables::instance();
  if (tables == nullptr) {
    return;
  }
  // Loading comes first, so that empty tables are made only for restaurants the loaded data does
  // not cover.
  tables->load();
  addMissingTables(*tables, SCENARIO_LIST, "");
  addMissingTables(*tables, CAREER_LIST, CAREER_TABLE_PREFIX);
}

void DialogHighScore::selectTab(DialogHighScore *dialog, int32_t index) {
  // The first two cases leave one tab visible and show its page; the third brings back all tabs
  // without changing the page or the checked tab. None of them scrolls, so the position the
  // constructor chose for the played restaurant survives. An unknown index changes nothing.
  switch (index) {
  case TAB_SCENARIO:
    showTab(dialog->switch1, true);
    showTab(dialog->switch2, false);
    showTab(dialog->switch3, false);
    // The scenario tab moves to 114 and the hidden career tab to 260, the reverse of their places
    // when all tabs show.
    placeTab(dialog->switch1, FIRST_TAB_X);
    placeTab(dialog->switch2, SECOND_TAB_X);
    dialog->showOnly(dialog->scenarioPanel.get());
    break;
  case TAB_CAREER:
    showTab(dialog->switch2, true);
    showTab(dialog->switch1, false);
    showTab(dialog->switch3, false);
    placeTab(dialog->switch2, FIRST_TAB_X);
    placeTab(dialog->switch1, SECOND_TAB_X);
    dialog->showOnly(dialog->careerPanel.get());
    break;
  case TAB_ALL:
    for (Switch *tab : {dialog->switch1, dialog->switch2, dialog->switch3}) {
      if (tab != nullptr) {
        tab->setVisible(true);
        tab->setEnabled(true);
      }
    }
    placeTab(dialog->switch2, FIRST_TAB_X);
    placeTab(dialog->switch1, SECOND_TAB_X);
    break;
  default:
    break;
  }
}

void DialogHighScore::showAfterGameOver(GameMode mode) {
  // Other modes have no map and so open no dialog.
  const char *mapName = mode == GameMode::Career     ? CAREER_MAP
                        : mode == GameMode::Scenario ? SCENARIO_MAP
                                                     : nullptr;
  SceneManager *scenes = SceneManager::instance();
  Scene *map = mapName != nullptr && scenes != nullptr
                   ? scenes->getScene(mapName)
                   : nullptr;
  if (map == nullptr) {
    return;
  }
  // The dialog belongs to the map scene found by name, which need not be the current one.
  auto *dialog = asKindOf<DialogHighScore>(map->getDialog(DIALOG_NAME, true));
  if (dialog == nullptr) {
    return;
  }
  map->showDialog(dialog);
  selectTab(dialog, mode == GameMode::Career ? TAB_CAREER : TAB_SCENARIO);
  // It starts fully transparent, leaving it to the fade to bring it into view.
  dialog->setAlpha(0);
}

void DialogHighScore::onSwitch(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<DialogHighScore *>(context);
  // Tabs may be null, so a null widget would otherwise match a missing one.
  if (clicked == nullptr) {
    return;
  }
  if (clicked == dialog->switch1) {
    dialog->showListOfHeight(dialog->scenarioListHeight);
    dialog->showOnly(dialog->scenarioPanel.get());
    dialog->enableClear(true);
  } else if (clicked == dialog->switch2) {
    dialog->showListOfHeight(dialog->careerListHeight);
    dialog->showOnly(dialog->careerPanel.get());
    dialog->enableClear(true);
  } else if (clicked == dialog->switch3) {
    dialog->showOnly(dialog->statisticsPanel.get());
    dialog->showListOfHeight(dialog->statisticsHeight);
    // Clearing empties the score tables, while this page's figures come from OverallStats, so the
    // button has no use here.
    dialog->enableClear(false);
  }
}

void DialogHighScore::onClear(void *, RefCounted *) {
  // The answer callback takes only a number, so this dialog cannot be passed along; onClearAnswer
  // finds it again among the open ones.
  DialogGeneralQuestions::ask(Properties::textOf(CLEAR_HEADER),
                              Properties::textOf(CLEAR_QUESTION),
                              ANSWER_YES | ANSWER_NO, onClearAnswer);
}

void DialogHighScore::onClearAnswer(int32_t answer) {
  // No, or any other answer, leaves the scores as they are.
  if (answer != ANSWER_YES) {
    return;
  }
  if (HighScoreTables *tables = HighScoreTables::instance()) {
    tables->clearAllEntries();
    // Must come before the refill below, because fill starts by loading the tables again.
    tables->save();
  }
  Scene *scene = SceneManager::currentScene();
  if (scene == nullptr) {
    return;
  }
  for (const RefPtr<Dialog> &open : scene->getOpenDialogs()) {
    // Other dialogs may be open in the same scene, so both name and type are tested before the
    // cast.
    if (open->name == DIALOG_NAME && isKindOf(open.get(), &typeRecord)) {
      auto *dialog = static_cast<DialogHighScore *>(open.get());
      // Only the texts are written; building again would add a second set of entries to the pages.
      fill(dialog, false);
      dialog->applyClip();
    }
  }
}

void DialogHighScore::applyClip() {
  // Nothing to clip before the constructor has made the pages.
  for (Panel *page :
       {scenarioPanel.get(), careerPanel.get(), statisticsPanel.get()}) {
    if (page != nullptr) {
      page->applyClip();
    }
  }
}

void DialogHighScore::showListOfHeight(int32_t height) {
  if (!levelList) {
    return;
  }
  if (Panel *content = levelList->getContent()) {
    content->setHeight(height);
  }
  // An offset chosen for the former page could lie beyond the end of a shorter one. The clip
  // follows last, so that it is worked out from the new height and position.
  levelList->scrollVerticalTo(0.0f);
  levelList->applyClip();
}

void DialogHighScore::showOnly(Panel *shown) {
  for (Panel *page :
       {scenarioPanel.get(), careerPanel.get(), statisticsPanel.get()}) {
    // Unlike applyClip this does not test for null, so it may run only once the constructor has
    // made all three pages.
    page->setVisible(page == shown);
  }
}

void DialogHighScore::enableClear(bool enabled) {
  // Looked up on each call, and a dialog without this button is left as it is.
  if (auto *clear = findComponentOf<Button>(CLEAR_BUTTON)) {
    clear->setEnabled(enabled);
  }
}
