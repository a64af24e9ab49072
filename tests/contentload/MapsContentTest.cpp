/*
 * Checks the staged content of the career map, the scenario map and the dialogs they use by
 * comparing one source with another: property lists, pictures, texts, dialog descriptions and
 * level files. Lists come in through entries(), which turns a list property into nodes, and
 * widgets come from freshly built scenes and dialogs and are measured against an 800 by 600
 * screen. A city button's own place is relative to its hill, so risenCities() must convert it
 * before it can be compared with the screen or a popup. The constants at the top are the other
 * side of these comparisons and have to change together with the content.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/FastRound.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Switch.h"
#include "game/day/GameMode.h"
#include "game/screens/AwardDialog.h"
#include "game/screens/CareerPopupDialog.h"
#include "game/screens/CityRecord.h"
#include "tests/contentload/StagedContent.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The two maps' content checked across its files: the city and scenario
// lists against the map scenes, the pictures, the texts, the properties
// and the level files.

namespace {

constexpr const char *CAREER_LIST = "career_descriptions";
constexpr const char *SCENARIO_LIST = "scenario_descriptions";
constexpr const char *CAREER_PICTURES = "SECTION_CAREER_MAP_SCENE";
constexpr const char *SCENARIO_PICTURES = "SECTION_SCENARIO_MAP_SCENE";
constexpr const char *DIALOG_PICTURES = "SECTION_DIALOGS";
constexpr int32_t SCREEN_W = 800;
constexpr int32_t SCREEN_H = 600;

// The map's buttons by index, which the career list must name in order.
constexpr std::array<const char *, 8> CITY_IDS = {
    "VILLAGE",     "TOWN_1",      "TOWN_2",      "TOWN_3",
    "SMALLCITY_1", "SMALLCITY_2", "SMALLCITY_3", "BIGCITY"};
constexpr const char *FIRST_CITY = "VILLAGE";
constexpr const char *LAST_CITY = "BIGCITY";
// Values of default_state in the career list: the first city starts at 2, the last at 1 and the
// six between them at 0. They don't rise with progress, so they are compared for equality only.
constexpr int32_t UNLOCKED = 2;
constexpr int32_t SHOWN_LOCKED = 0;
constexpr int32_t HIDDEN = 1;

// A hill, the button or overlay its cities hang under and the property
// suffix of its heights.
struct Hill {
  const char *sprite;
  // Completes the keys CAREER_HILL_INITIAL_Y_ and CAREER_HILL_FINAL_Y_. It can't be derived from
  // the sprite's name, since SPRITE_HILL_SMALLCITY goes with SMALL.
  const char *suffix;
  // Empty for a hill that carries no city but whose heights and picture are still checked.
  std::vector<const char *> cities;
};
// The village is left out because it stands on the overlay, which doesn't rise. Any other id in
// CITY_IDS must appear under a hill here, or risenCities() gives it no box and the button test
// stops at that city.
const std::vector<Hill> HILLS = {
    {"SPRITE_HILL_TOWN", "TOWN", {"TOWN_1", "TOWN_2", "TOWN_3"}},
    {"SPRITE_HILL_SMALLCITY",
     "SMALL",
     {"SMALLCITY_1", "SMALLCITY_2", "SMALLCITY_3"}},
    {"SPRITE_HILL_BIGCITY", "BIG", {"BIGCITY"}},
    {"SPRITE_HILL_BACK", "BACK", {}},
};
constexpr const char *OVERLAY = "SPRITE_OVERLAY";

constexpr int32_t SLOTS = 8;
// Half of SLOTS, so the eight scenarios share four places over two pages. Photo places and locks
// are therefore looked up for 1 to 4 only.
constexpr int32_t PAGE_SLOTS = 4;
// The high-score dialog places the career and scenario tabs here.
constexpr std::array<int32_t, 2> MOVED_TAB_XS = {114, 260};

// Neither this name nor the tutorial's is among the cities the career list must hold, so the level
// file test adds both by hand.
constexpr const char *TABLE_CITY = "TABLECITY";
constexpr const char *TUTORIAL = "TUTORIAL";
constexpr const char *SKILLS_ENTRY = "skill_node";

// Collects the children of a list property as nodes, in list order. A child of another kind fails
// the expectation and is then left out instead of being cast, so the caller goes on with a shorter
// vector. The returned pointers hold no reference: they stay valid only while the property list
// keeps its children.
std::vector<Node *> entries(const char *list) {
  std::vector<Node *> nodes;
  for (const RefPtr<Abstract> &item :
       Properties::instance()->getVector(list)->children) {
    EXPECT_EQ(item->kind, Abstract::KIND_NODE) << list << " " << item->name;
    if (item->kind == Abstract::KIND_NODE) {
      nodes.push_back(static_cast<Node *>(item.get()));
    }
  }
  return nodes;
}

// A set drops duplicates, so the result serves membership tests and can't show that a name was
// listed twice.
std::set<std::string> namesOf(const std::vector<Node *> &nodes) {
  std::set<std::string> names;
  for (const Node *node : nodes) {
    names.insert(node->name);
  }
  return names;
}

// Keeps the order and any duplicates of the list; the caller that compares a whole group turns the
// result into a set first.
std::vector<std::string> listed(Node &node, const char *key) {
  std::vector<std::string> names;
  for (const RefPtr<Abstract> &item : node.findVector(key).children) {
    names.push_back(asValue(item.get()).toString());
  }
  return names;
}

int32_t integer(Node &node, const char *key) {
  return node.findValue(key).toInt();
}

// Alpha is the top byte of a 32-bit pixel word, so 0xFF102030 gives 0xFF and 0x00102030 gives 0.
// The cast is unchecked: the picture must be a MemorySurface32, and x and y must lie inside it.
uint32_t alphaAt(Surface *picture, int32_t x, int32_t y) {
  auto *pixels = static_cast<MemorySurface32 *>(picture);
  return pixels->pixelWords()[pixels->pixelIndex(x, y)] >> 24;
}

// The skills a new player starts with: (current, top level) by name.
std::map<std::string, std::pair<int32_t, int32_t>> skills() {
  std::map<std::string, std::pair<int32_t, int32_t>> found;
  RefPtr<Node> people = Properties::instance()->findNode("people_descriptions");
  // ASSERT macros return without a value and can't be used in a function that returns a map. The
  // null case is handled by hand instead, and the caller stops on the empty map.
  EXPECT_TRUE(people);
  if (!people) {
    return found;
  }
  for (const RefPtr<Abstract> &skill :
       people->findNode(SKILLS_ENTRY).findVector("skills_vector").children) {
    Node &node = asNode(skill.get());
    found[node.name] = {integer(node, "current"), integer(node, "levels")};
  }
  return found;
}

RefPtr<Scene> builtScene(const char *name) {
  Node &description =
      DialogDescriptions::instance()->document.findNode("dialogs").findNode(
          name);
  // The lookup returns a reference, so a missing description shows up as the shared dummy node and
  // is recognised by its address.
  EXPECT_NE(&description, &DUMMY_NODE) << name;
  RefPtr<Scene> scene(new Scene(&description));
  scene->buildFromDescription();
  return scene;
}

Node &dialogDescription(const char *name) {
  return DialogDescriptions::instance()->document.findNode("dialogs").findNode(
      name);
}

// A sprite's position is that of its anchor, not of its corner. One at x 400 with an anchor offset
// of 40 begins at 360. The result is relative to the sprite's parent.
int32_t leftOf(const Sprite &sprite) {
  return sprite.getX() - fastRound(sprite.getAnchorOffsetX());
}
int32_t topOf(const Sprite &sprite) {
  return sprite.getY() - fastRound(sprite.getAnchorOffsetY());
}

// A button with its four frames, standing by its centre.
void expectCentredButton(Button *button) {
  // A failed ASSERT leaves this helper only; the test that called it carries on.
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->getImage(), nullptr);
  // The frames are stacked vertically in one picture, and the button is as tall as a single frame:
  // with four frames of 60 the picture must be 240 high.
  EXPECT_EQ(button->getHeight() * Button::FRAME_COUNT,
            button->getImage()->getHeight());
  // Integer division, so a button 81 wide expects a rounded anchor offset of 40.
  EXPECT_EQ(fastRound(button->getAnchorOffsetX()), button->getWidth() / 2);
  EXPECT_EQ(fastRound(button->getAnchorOffsetY()), button->getHeight() / 2);
}

// Right and bottom lie one past the last pixel, so a box flush with the screen's right edge has
// right equal to 800.
struct Box {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Only a vertical shift is offered: the parent's left edge is taken as 0, which fits hills as wide
// as the screen.
Box boxOf(const Sprite &sprite, int32_t parentTop = 0) {
  int32_t top = parentTop + topOf(sprite);
  return {leftOf(sprite), top, leftOf(sprite) + sprite.getWidth(),
          top + sprite.getHeight()};
}

// The comparisons are strict, so boxes that merely touch don't overlap: one from 0 to 100 and one
// from 100 to 200 are clear of each other.
bool overlap(const Box &a, const Box &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom &&
         b.top < a.bottom;
}

// Where each city's button stands on screen once every hill has risen:
// its place is on its hill, or on the village's ground.
std::map<std::string, Box> risenCities(Scene &map) {
  std::map<std::string, Box> boxes;
  // A button that isn't found gets no box, so a missing city shows as an absent key and not as an
  // empty box.
  auto place = [&](const char *city, int32_t groundTop) {
    if (auto *button = map.findComponentOf<Button>(city)) {
      boxes[city] = boxOf(*button, groundTop);
    }
  };
  for (const Hill &hill : HILLS) {
    // The height comes from the property and not from the hill sprite, because nothing has raised
    // the hills in a scene that was only built. A button whose top is 120 on a hill with a final
    // height of 300 gets a box starting at 420.
    int32_t final = Properties::instance()->getInteger(
        std::string("CAREER_HILL_FINAL_Y_") + hill.suffix);
    for (const char *city : hill.cities) {
      place(city, final);
    }
  }
  if (auto *overlay = map.findComponentOf<Sprite>(OVERLAY)) {
    // The overlay has no heights in the properties, so its present top already is the village's
    // ground.
    place(FIRST_CITY, topOf(*overlay));
  }
  return boxes;
}

} // namespace

// The career goes village, towns, small cities, big city: each city but
// the village is unlocked by a finished one, a group list names exactly
// the cities that unlock it, and the rewards bring every skill to its top.
TEST_F(StagedContent, TheCareerListsTheMapsCitiesWithReachableUnlocks) {
  std::vector<Node *> cities = entries(CAREER_LIST);
  // The loop below indexes the cities by the positions of CITY_IDS, so a list of another length
  // has to end the test here.
  ASSERT_EQ(cities.size(), CITY_IDS.size());
  for (size_t index = 0; index < CITY_IDS.size(); ++index) {
    EXPECT_EQ(cities[index]->name, CITY_IDS[index]);
  }
  std::set<std::string> cityNames = namesOf(cities);
  std::set<std::string> scenarioNames = namesOf(entries(SCENARIO_LIST));
  std::map<std::string, std::pair<int32_t, int32_t>> skillLevels = skills();
  ASSERT_FALSE(skillLevels.empty());

  // The unlock lists turned round: if VILLAGE lists TOWN_1, then unlockedBy["TOWN_1"] holds
  // VILLAGE. The first loop must run over all cities before the second reads this, since a city
  // may be unlocked by one that comes anywhere in the list.
  std::map<std::string, std::set<std::string>> unlockedBy;
  std::map<std::string, int32_t> rewards;
  for (Node *city : cities) {
    SCOPED_TRACE(city->name);
    int32_t state = integer(*city, "default_state");
    if (city->name == FIRST_CITY) {
      EXPECT_EQ(state, UNLOCKED);
    } else {
      EXPECT_EQ(state, city->name == LAST_CITY ? HIDDEN : SHOWN_LOCKED);
    }
    EXPECT_GT(integer(*city, "master_score"), 0);
    for (const std::string &next : listed(*city, "unlock_list")) {
      EXPECT_TRUE(cityNames.contains(next)) << next;
      // A city that named itself would otherwise satisfy the later check that something unlocks
      // it.
      EXPECT_NE(next, city->name);
      unlockedBy[next].insert(city->name);
    }
    for (const std::string &needed : listed(*city, "unlocked_by_group_list")) {
      EXPECT_TRUE(cityNames.contains(needed)) << needed;
    }
    EXPECT_TRUE(
        scenarioNames.contains(city->findValue("unlock_scenario").toString()));
    std::string skill = city->findValue("skill_reward").toString();
    EXPECT_TRUE(skillLevels.contains(skill)) << skill;
    ++rewards[skill];
  }
  for (Node *city : cities) {
    SCOPED_TRACE(city->name);
    if (city->name == FIRST_CITY) {
      EXPECT_FALSE(unlockedBy.contains(city->name));
      continue;
    }
    // Indexing adds an empty set for a city that no list names, and that empty set then fails the
    // check.
    EXPECT_FALSE(unlockedBy[city->name].empty());
    // The group list is optional. Without one, a city only needs some other city that names it.
    std::vector<std::string> group = listed(*city, "unlocked_by_group_list");
    if (!group.empty()) {
      // Whichever of the group is finished last must unlock the city.
      EXPECT_EQ(std::set<std::string>(group.begin(), group.end()),
                unlockedBy[city->name]);
    }
  }
  for (const auto &[skill, levels] : skillLevels) {
    // Too few and too many rewards both fail: a skill that starts at 1 with 3 levels must be the
    // reward of exactly two cities. A skill that no city rewards counts as 0, which is right only
    // if it starts at its top.
    EXPECT_EQ(rewards[skill], levels.second - levels.first) << skill;
  }
}

// Each city: its button under its hill or the village's ground, standing
// on screen once the hills have risen, its glow, texts, popup place and
// award picture.
TEST_F(StagedContent, EveryCityHasItsButtonGlowTextsAndAward) {
  RefPtr<Scene> map = builtScene("SCENE_CAREER_MAP");
  Dialog *award = map->getDialog("DIALOG_AWARD", true);
  ASSERT_NE(award, nullptr);
  expectCentredButton(map->findComponentOf<Button>("BUTTON_BACK"));
  expectCentredButton(map->findComponentOf<Button>("BUTTON_TUTORIAL"));

  for (const Hill &hill : HILLS) {
    SCOPED_TRACE(hill.sprite);
    auto *sprite = map->findComponentOf<Sprite>(hill.sprite);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getImage(), nullptr);
    int32_t initial = properties().getInteger(
        std::string("CAREER_HILL_INITIAL_Y_") + hill.suffix);
    int32_t final = properties().getInteger(
        std::string("CAREER_HILL_FINAL_Y_") + hill.suffix);
    EXPECT_GT(final, 0);
    // Y grows downwards, so a rising hill ends at a smaller value than it starts at.
    EXPECT_GT(initial, final);
    // Risen all the way, the hill still reaches the screen's bottom.
    EXPECT_GE(final + sprite->getHeight(), SCREEN_H);
    // risenCities() leaves the hill's left edge out of its sums, which relies on hills that span
    // the screen.
    EXPECT_EQ(sprite->getWidth(), SCREEN_W);
  }
  auto *overlay = map->findComponentOf<Sprite>(OVERLAY);
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->getImage(), nullptr);
  // Exact, where a hill may reach below the screen: an overlay 150 high must have its top at 450.
  EXPECT_EQ(topOf(*overlay) + overlay->getHeight(), SCREEN_H);
  std::map<std::string, Box> risen = risenCities(*map);

  for (const char *city : CITY_IDS) {
    SCOPED_TRACE(city);
    const std::string name = city;
    auto *button = map->findComponentOf<Button>(name);
    expectCentredButton(button);
    // If the button is missing, expectCentredButton() has failed but returned only from itself.
    // risenCities() has no box for such a city either, so this line ends the test before the
    // button is dereferenced below.
    ASSERT_TRUE(risen.contains(name));
    const Box &box = risen[name];
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, SCREEN_W);
    EXPECT_LE(box.bottom, SCREEN_H);

    Surface *glow = findLoaded<Surface>(name + "_GLOW", CAREER_PICTURES);
    ASSERT_NE(glow, nullptr);
    // The button's size is that of one frame, not of its whole picture, so the glow has to cover a
    // single frame.
    EXPECT_GE(glow->getWidth(), button->getWidth());
    EXPECT_GE(glow->getHeight(), button->getHeight());

    EXPECT_FALSE(
        properties().getString("TEXT_CAREER_MAP_CITY_NAME_" + name).empty());
    for (const std::string &key :
         {"TEXT_CAREER_MAP_DESCRIPTION_" + name, "TEXT_AWARD_" + name,
          "TEXT_AWARD_" + name + "_HEADER", "TEXT_AWARD_POPUP_" + name}) {
      EXPECT_FALSE(properties().getText(key).empty()) << key;
    }
    Surface *picture =
        findLoaded<Surface>("AWARD_SKILL_" + name, DIALOG_PICTURES);
    ASSERT_NE(picture, nullptr);
    // Only the width can be judged here. The height depends on how the text is laid out, which the
    // award picture test measures.
    EXPECT_LE(picture->getWidth(), award->getWidth());
  }
}

// Filled with its longest lines (a stored game of an unlocked city, a
// mastered city's seven-digit score), each city's popup stays on screen
// at its place, clear of its city and of the map's buttons once the hills
// have risen.
TEST_F(StagedContent, EveryCitysPopupFitsOnScreenBesideItsCity) {
  constexpr int32_t LONGEST_SCORE = 9999999;
  RefPtr<Scene> map = builtScene("SCENE_CAREER_MAP");
  std::map<std::string, Box> risen = risenCities(*map);
  std::vector<Box> buttons;
  for (const char *name : {"BUTTON_BACK", "BUTTON_TUTORIAL"}) {
    auto *button = map->findComponentOf<Button>(name);
    ASSERT_NE(button, nullptr) << name;
    // These two buttons are looked up on the map itself and don't ride on a hill, so no parent
    // height is added.
    buttons.push_back(boxOf(*button));
  }
  // The description must produce this very class, because the test calls its setup() and not just
  // that of a plain dialog.
  auto *popup = asKindOf<CareerPopupDialog>(
      map->getDialog(CareerPopupDialog::DIALOG_NAME, false));
  ASSERT_NE(popup, nullptr);
  for (const char *city : CITY_IDS) {
    const std::string name = city;
    int32_t x = properties().getInteger("POPUP_LOCATION_X_" + name);
    int32_t y = properties().getInteger("POPUP_LOCATION_Y_" + name);
    CityRecord stored;
    stored.name = name;
    stored.description =
        properties().getText("TEXT_CAREER_MAP_DESCRIPTION_" + name);
    stored.state = CityRecord::UNLOCKED;
    stored.continueGame = true;
    // Copied after the name and description are set, so both records carry the same texts and
    // differ only in state, stored game and score.
    CityRecord mastered = stored;
    mastered.state = CityRecord::MASTERED;
    mastered.continueGame = false;
    mastered.highscore = LONGEST_SCORE;
    for (CityRecord *record : {&stored, &mastered}) {
      SCOPED_TRACE(name + " in state " + std::to_string(record->state));
      // One popup serves all sixteen setups, two for each of eight cities, so the edges are read
      // again after each call.
      popup->setup(x, y, record);
      EXPECT_GE(popup->getX(), 0);
      EXPECT_GE(popup->getY(), 0);
      EXPECT_LE(popup->getX() + popup->getWidth(), SCREEN_W);
      EXPECT_LE(popup->getY() + popup->getHeight(), SCREEN_H);
      Box shown = boxOf(*popup);
      EXPECT_FALSE(overlap(shown, risen[name]));
      for (const Box &button : buttons) {
        EXPECT_FALSE(overlap(shown, button));
      }
    }
  }
}

// Each city's award, its text laid out, keeps its picture between the
// text and the OK button and inside the dialog.
TEST_F(StagedContent, EveryCitysAwardPictureFitsBetweenItsTextAndButton) {
  // A scene without a description is enough here: it only serves to make the dialog.
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *award = scene->getDialog("DIALOG_AWARD", true);
  ASSERT_NE(award, nullptr);
  auto *text = award->findComponentOf<Label>("LABEL_TEXT");
  auto *picture = award->findComponentOf<Sprite>("SPRITE_SKILL");
  auto *ok = award->findComponentOf<Button>("BUTTON_OK");
  ASSERT_TRUE(text != nullptr && picture != nullptr && ok != nullptr);
  for (const char *city : CITY_IDS) {
    SCOPED_TRACE(city);
    // Called on the same dialog for each city. The text and picture pointers fetched above are
    // kept, so the measurements below must come after this call to belong to the current city.
    AwardDialog::setup(award, city);
    ASSERT_NE(picture->getImage(), nullptr);
    // Touching is allowed, overlapping is not. If the text ends at 180 and the picture is 90 high,
    // the picture may start at 180 and the OK button may not start above 270.
    EXPECT_GE(topOf(*picture), text->getY() + text->getHeight());
    EXPECT_LE(topOf(*picture) + picture->getHeight(), topOf(*ok));
    EXPECT_GE(leftOf(*picture), 0);
    EXPECT_LE(leftOf(*picture) + picture->getWidth(), award->getWidth());
    EXPECT_LE(leftOf(*text) + text->getWidth(), award->getWidth());
  }
}

// The marks on a city button and the popup's strips: each strip's three
// pieces of one height, a middle piece to repeat.
TEST_F(StagedContent, TheCityMarksAndPopupStripPiecesLoad) {
  for (const char *mark : {"ICON_FINISHED", "ICON_CONTINUE", "ICON_MASTERED"}) {
    Surface *picture = findLoaded<Surface>(mark, CAREER_PICTURES);
    ASSERT_NE(picture, nullptr) << mark;
    // A mark lies over a city button, and without alpha its whole rectangle would cover what is
    // beneath it.
    EXPECT_TRUE(picture->hasAlpha) << mark;
  }
  for (const char *stripName : {"POPUP_HEADER_", "POPUP_EARNINGS_"}) {
    SCOPED_TRACE(stripName);
    const std::string strip = stripName;
    Surface *left = findLoaded<Surface>(strip + "LEFT", CAREER_PICTURES);
    Surface *middle = findLoaded<Surface>(strip + "MIDDLE", CAREER_PICTURES);
    Surface *right = findLoaded<Surface>(strip + "RIGHT", CAREER_PICTURES);
    ASSERT_TRUE(left != nullptr && middle != nullptr && right != nullptr);
    // A middle piece without width could be repeated forever and never fill the strip.
    EXPECT_GT(middle->getWidth(), 0);
    // A piece of another height would leave a step where it meets the middle.
    EXPECT_EQ(left->getHeight(), middle->getHeight());
    EXPECT_EQ(right->getHeight(), middle->getHeight());
  }
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *popup = scene->getDialog("DIALOG_CAREER_POPUP", false);
  ASSERT_NE(popup, nullptr);
  for (const char *line :
       {"LABEL_1", "LABEL_2", "LABEL_3", "LABEL_4", "LABEL_5"}) {
    auto *label = popup->findComponentOf<Label>(line);
    ASSERT_NE(label, nullptr) << line;
    EXPECT_NE(label->getFont(), nullptr) << line;
  }
  EXPECT_NE(popup->findComponentOf<Sprite>("HEADER_BACK"), nullptr);
  EXPECT_NE(popup->findComponentOf<Sprite>("EARNINGS_BACK"), nullptr);
}

// Slots 1 to 8 once each; every scenario locked at first, unlocked by a
// city, named, with a master score. The cities unlock the slots in the
// order they are finished, one each.
TEST_F(StagedContent, TheScenarioListFillsEachPhotoSlotOnce) {
  std::vector<Node *> scenarios = entries(SCENARIO_LIST);
  ASSERT_EQ(static_cast<int32_t>(scenarios.size()), SLOTS);
  std::map<std::string, int32_t> unlocked;
  // Cities are taken in list order, so the first must unlock the scenario in slot 1 and the eighth
  // the one in slot 8.
  int32_t nextSlot = 1;
  for (Node *city : entries(CAREER_LIST)) {
    // emplace() leaves the first entry in place and reports false when a second city names the
    // same scenario. The slot number still advances, so one duplicate doesn't shift the slots
    // expected of the cities after it.
    EXPECT_TRUE(
        unlocked
            .emplace(city->findValue("unlock_scenario").toString(), nextSlot++)
            .second)
        << city->name << " unlocks a scenario another city unlocks";
  }
  std::set<int32_t> slots;
  for (Node *scenario : scenarios) {
    SCOPED_TRACE(scenario->name);
    int32_t slot = integer(*scenario, "slotnr");
    EXPECT_GE(slot, 1);
    EXPECT_LE(slot, SLOTS);
    // insert() reports false for a slot already seen. Eight scenarios, each within 1 to 8 and
    // without repeats, leave no slot empty.
    EXPECT_TRUE(slots.insert(slot).second) << slot;
    EXPECT_EQ(integer(*scenario, "default_state"), 0);
    EXPECT_GT(integer(*scenario, "master_score"), 0);
    // Tested before the lookup below, because indexing a missing name would add it with slot 0.
    ASSERT_TRUE(unlocked.contains(scenario->name));
    EXPECT_EQ(unlocked[scenario->name], slot);
    EXPECT_FALSE(properties()
                     .getString("TEXT_SCENARIO_MAP_CITY_NAME_" + scenario->name)
                     .empty());
  }
}

// Every photo of one size, its round corners clear so that they neither
// glow nor take the pointer; the glow lies on the photo alone. The slots
// sit apart on screen, each under its lock.
TEST_F(StagedContent, EveryScenarioHasItsPhotosOfOneSizeWithClearCorners) {
  RefPtr<Scene> map = builtScene("SCENE_SCENARIO_MAP");
  // The first picture loaded sets the size for all scenarios, not just for its own three pictures.
  Surface *first = nullptr;
  for (Node *scenario : entries(SCENARIO_LIST)) {
    SCOPED_TRACE(scenario->name);
    for (const std::string &name : {scenario->name, scenario->name + "_COLOR",
                                    scenario->name + "_GLOW"}) {
      Surface *picture = findLoaded<Surface>(name, SCENARIO_PICTURES);
      ASSERT_NE(picture, nullptr) << name;
      ASSERT_TRUE(picture->hasAlpha) << name;
      first = first != nullptr ? first : picture;
      EXPECT_EQ(picture->getWidth(), first->getWidth()) << name;
      EXPECT_EQ(picture->getHeight(), first->getHeight()) << name;
      int32_t right = picture->getWidth() - 1;
      int32_t bottom = picture->getHeight() - 1;
      const std::array<std::pair<int32_t, int32_t>, 4> corners = {
          {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}};
      for (auto [x, y] : corners) {
        EXPECT_EQ(alphaAt(picture, x, y), 0u) << name << " " << x << "," << y;
      }
    }
    // The centre tells the photo from its glow: the photo must be fully opaque there and the glow
    // fully clear. The _COLOR picture is not sampled at this point. Both names have passed the
    // null check in the loop above.
    int32_t middleX = first->getWidth() / 2;
    int32_t middleY = first->getHeight() / 2;
    EXPECT_EQ(alphaAt(findLoaded<Surface>(scenario->name, SCENARIO_PICTURES),
                      middleX, middleY),
              0xFFu);
    EXPECT_EQ(alphaAt(findLoaded<Surface>(scenario->name + "_GLOW",
                                          SCENARIO_PICTURES),
                      middleX, middleY),
              0u);
  }
  // Still null only if the scenario list was empty and the loop never ran.
  ASSERT_NE(first, nullptr);

  // Each slot is compared with those before it, so four slots make six pairs and none is tested
  // twice.
  std::vector<std::pair<int32_t, int32_t>> places;
  for (int32_t slot = 1; slot <= PAGE_SLOTS; ++slot) {
    SCOPED_TRACE(slot);
    RefPtr<Node> place =
        properties().getNode("SCENARIO_PHOTO_" + std::to_string(slot));
    int32_t x = integer(*place, "x");
    int32_t y = integer(*place, "y");
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + first->getWidth(), SCREEN_W);
    EXPECT_LE(y + first->getHeight(), SCREEN_H);
    for (auto [otherX, otherY] : places) {
      // Being clear on one axis is enough, and touching counts as apart: with photos 200 wide, one
      // at x 50 and one at x 250 pass even at the same height.
      bool apart =
          x >= otherX + first->getWidth() || otherX >= x + first->getWidth() ||
          y >= otherY + first->getHeight() || otherY >= y + first->getHeight();
      EXPECT_TRUE(apart);
    }
    places.emplace_back(x, y);
    auto *lock = map->findComponentOf<Sprite>("LOCK" + std::to_string(slot));
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(lock->getImage(), nullptr);
    // The lock has to lie wholly within its photo's rectangle, edges included.
    EXPECT_GE(leftOf(*lock), x);
    EXPECT_GE(topOf(*lock), y);
    EXPECT_LE(leftOf(*lock) + lock->getWidth(), x + first->getWidth());
    EXPECT_LE(topOf(*lock) + lock->getHeight(), y + first->getHeight());
  }
  EXPECT_NE(map->findComponent("PhotoLayer"), nullptr);
  for (const char *button :
       {"BUTTON_1", "BUTTON_2", "BUTTON_BACK", "BUTTON_TUTORIAL"}) {
    SCOPED_TRACE(button);
    expectCentredButton(map->findComponentOf<Button>(button));
  }
  for (const char *mark : {"PAGE1_NUMBER", "PAGE2_NUMBER"}) {
    auto *sprite = map->findComponentOf<Sprite>(mark);
    ASSERT_NE(sprite, nullptr) << mark;
    EXPECT_NE(sprite->getImage(), nullptr) << mark;
  }
}

// One banner per list entry on each page, as large as an entry, the
// scenario page taking the CAREER names and the career page the SCENARIO
// ones; the tabs stay apart where the dialog moves them.
TEST_F(StagedContent, TheHighScoreBannersAndPagesMatchTheLists) {
  Node &description = dialogDescription("DIALOG_HIGHSCORE");
  // The list entry is not part of the built dialog; it is made on its own from a node inside the
  // dialog's description. The kind is checked before the cast to Panel, and the entry pointer is
  // borrowed, so this RefPtr must outlive it.
  RefPtr<RefCounted> item(ClassRegistry::instance().createFromNode(
      &description.findNode("LEVELLIST_ITEM")));
  ASSERT_TRUE(isKindOf(item.get(), &Panel::typeRecord));
  auto *entry = static_cast<Panel *>(item.get());
  ASSERT_NE(entry->findComponentOf<Sprite>("BACK"), nullptr);
  for (int32_t row = 1; row <= 3; ++row) {
    for (const char *label : {"LABEL_NAME", "LABEL_SCORE"}) {
      auto *found = entry->findComponentOf<Label>(std::string(label) +
                                                  std::to_string(row));
      ASSERT_NE(found, nullptr) << label << row;
      EXPECT_NE(found->getFont(), nullptr);
    }
  }
  struct Page {
    const char *list;
    const char *banners;
  };
  for (Page page : {Page{SCENARIO_LIST, "HIGHSCORE_PANEL_CAREER_"},
                    Page{CAREER_LIST, "HIGHSCORE_PANEL_SCENARIO_"}}) {
    SCOPED_TRACE(page.banners);
    int32_t count = static_cast<int32_t>(entries(page.list).size());
    // Runs one past the list on purpose: with eight entries, banners 1 to 8 must load and banner 9
    // must not, so a surplus banner fails as well as a missing one.
    for (int32_t index = 1; index <= count + 1; ++index) {
      Surface *banner = findLoaded<Surface>(
          page.banners + std::to_string(index), DIALOG_PICTURES);
      if (index > count) {
        EXPECT_EQ(banner, nullptr) << index;
        continue;
      }
      ASSERT_NE(banner, nullptr) << index;
      EXPECT_EQ(banner->getWidth(), entry->getWidth());
      EXPECT_EQ(banner->getHeight(), entry->getHeight());
    }
  }

  // Built straight from the description, so the tabs still stand where the content puts them and
  // not where the dialog moves them.
  RefPtr<Dialog> dialog(new Dialog(&description));
  auto *list = dialog->findComponentOf<ScrollPanel>("LEVELLIST_PANEL");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->getVerticalBar(), nullptr);
  EXPECT_LE(entry->getWidth(), list->getWidth());
  std::vector<Switch *> tabs;
  for (const char *name : {"SWITCH1", "SWITCH2", "SWITCH3"}) {
    auto *tab = dialog->findComponentOf<Switch>(name);
    ASSERT_NE(tab, nullptr) << name;
    ASSERT_NE(tab->getImage(), nullptr) << name;
    tabs.push_back(tab);
  }
  // The first tab's width stands for all three. The first two are judged at their moved places,
  // which allows a width of at most 146 (260 - 114), while the third keeps its own x.
  int32_t tabWidth = tabs[0]->getWidth();
  EXPECT_LE(MOVED_TAB_XS[0] + tabWidth, MOVED_TAB_XS[1]);
  EXPECT_LE(MOVED_TAB_XS[1] + tabWidth, tabs[2]->getX());
  EXPECT_LE(tabs[2]->getX() + tabWidth, dialog->getWidth());
  for (const char *button : {"BUTTON_OK", "BUTTON_CLEAR"}) {
    EXPECT_NE(dialog->findComponentOf<Button>(button), nullptr) << button;
  }

  // The summary is another separate panel under the same description, made and checked in the same
  // way as the list entry.
  RefPtr<RefCounted> summary(ClassRegistry::instance().createFromNode(
      &description.findNode("SUMMARY")));
  ASSERT_TRUE(isKindOf(summary.get(), &Panel::typeRecord));
  for (const char *amount :
       {"LABEL_TOTAL_CUSTOMERS_SERVED_AMOUNT", "LABEL_TOTAL_LEFT_ANGRY_AMOUNT",
        "LABEL_TOTAL_COFFEE_SERVED_AMOUNT", "LABEL_TOTAL_MONEY_EARNED_AMOUNT",
        "LABEL_TOTAL_DISTANCE_WALKED_AMOUNT",
        "LABEL_TOTAL_TRASH_CLEANED_AMOUNT", "LABEL_TOTAL_OVEN_BURNED_AMOUNT",
        "LABEL_TOTAL_SOUP_OVERCOOKED_AMOUNT",
        "LABEL_TOTAL_WORKING_DAYS_TOTAL_AMOUNT",
        "LABEL_TOTAL_TIPS_EARNING_AMOUNT", "LABEL_TOTAL_COOKIES_SERVED_AMOUNT",
        "LABEL_HIGHEST_SERVED_ONE_DAY_AMOUNT",
        "LABEL_HIGHEST_LEFT_ANGRY_ONE_DAY_AMOUNT",
        "LABEL_HIGHEST_EARNED_ONE_DAY_AMOUNT",
        "LABEL_HIGHEST_TIPS_ONE_DAY_AMOUNT"}) {
    auto *label =
        static_cast<Panel *>(summary.get())->findComponentOf<Label>(amount);
    ASSERT_NE(label, nullptr) << amount;
    EXPECT_NE(label->getFont(), nullptr) << amount;
  }
}

// The award dialog and the scenario map's two notices.
TEST_F(StagedContent, TheMapNoticesHaveTheirComponents) {
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *award = scene->getDialog("DIALOG_AWARD", true);
  ASSERT_NE(award, nullptr);
  EXPECT_NE(award->findComponentOf<Label>("LABEL_HEADER"), nullptr);
  EXPECT_NE(award->findComponentOf<Label>("LABEL_TEXT"), nullptr);
  EXPECT_NE(award->findComponentOf<Sprite>("SPRITE_SKILL"), nullptr);
  for (const char *name :
       {"DIALOG_AWARD", "DIALOG_NOTHING_UNLOCKED", "DIALOG_SCENARIO_INTRO"}) {
    Dialog *dialog = scene->getDialog(name, true);
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_NE(dialog->findComponentOf<Button>("BUTTON_OK"), nullptr) << name;
  }
  for (const char *text : {"TEXT_CAREER_FIRST_TIME_HEADER",
                           "TEXT_CAREER_FIRST_TIME_TEXT",
                           "TEXT_AFTER_TUT_TITLE",
                           "TEXT_AFTER_TUT_TEXT",
                           "TEXT_CONTINUESAVEGAME_HEADER",
                           "TEXT_CONTINUESAVEGAME_TEXT",
                           "TEXT_ALL_CITIES_FINISHED_HEADER",
                           "TEXT_ALL_CITIES_FINISHED_TEXT",
                           "TEXT_SCENARIO_UNLOCKED_TITLE",
                           "TEXT_SCENARIO_LOCKED_TITLE",
                           "TEXT_SCENARIO_LOCKED_TEXT",
                           "TEXT_CAREER_MAP_CLICK_TO_FINISH_AND",
                           "TEXT_CAREER_MAP_CLICK_TO_PLAY",
                           "TEXT_CAREER_MAP_HIGHEST_SCORE",
                           "TEXT_CAREER_MAP_CLICK_TO_REPLAY",
                           "TEXT_CAREER_MAP_STOPPED_AT_DAY",
                           "TEXT_CAREER_MAP_CLICK_TO_CONTINUE",
                           "DOTDOTDOT",
                           "TEXT_CLEAR_HIGHSCORES_HEADER",
                           "TEXT_CLEAR_HIGHSCORES_TEXT"}) {
    EXPECT_FALSE(properties().getText(text).empty()) << text;
  }
  EXPECT_FALSE(properties().getString("MUSIC_MAP").empty());
  // Content staged with cheats left on fails here.
  EXPECT_FALSE(properties().getBoolean("CHEATS_ACTIVE"));
}

// Every restaurant a map can start has its level file in its mode's
// folder: the cities, the table city, the scenarios and the tutorial.
TEST_F(StagedContent, EveryRestaurantTheMapsStartHasItsLevelFile) {
  // Starts with the two restaurants that come from neither list; the cities and scenarios are
  // added with the mode that picks their folder.
  std::vector<std::pair<GameMode, std::string>> levels = {
      {GameMode::Career, TABLE_CITY}, {GameMode::Tutorial, TUTORIAL}};
  for (Node *city : entries(CAREER_LIST)) {
    levels.emplace_back(GameMode::Career, city->name);
  }
  for (Node *scenario : entries(SCENARIO_LIST)) {
    levels.emplace_back(GameMode::Scenario, scenario->name);
  }
  for (const auto &[mode, name] : levels) {
    SCOPED_TRACE(name);
    // A new document for each level, so a node left from the previous file can't satisfy the
    // lookup.
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadFile(levelFileName(mode, name)));
    Node &level = document->findNode(name);
    // The level must be a node named after the restaurant, so a file that loads but describes
    // another one fails here.
    ASSERT_NE(&level, &DUMMY_NODE);
    EXPECT_FALSE(level.findVector("daysDescriptions").children.empty());
  }
}
