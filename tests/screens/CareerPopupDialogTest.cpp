/*
 * Checks a city popup made from an XML description: the text of its lines, its layout, its two
 * stretched background strips and its fade. The fixture registers the font, the coloured strip
 * pieces, the sound and the texts before the class registry makes the popup, so they are there
 * when it looks them up. Tests hand a city record to setup and read the result back from labels
 * and sprites found by name. Fades advance as the updater is stepped by hand. Expected sizes are
 * worked out from the fixture font and the piece widths, so changing either moves the expected
 * numbers.
 */
#include "game/screens/CareerPopupDialog.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/gui/Label.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/CityRecord.h"
#include "platform/WideText.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr const char *MAP_SECTION = "SECTION_CAREER_MAP_SCENE";

// Five labels in the fixture font, anchored by their top centre, the first
// at y 12; two strips anchored by their top centre.
constexpr const char *POPUP_DESCRIPTION = R"(<r>
  <CareerPopupDialog id="DIALOG_CAREER_POPUP" width="300" height="200">
    <Vector id="components">
      <Sprite name="HEADER_BACK" y="10" anchorpoint="top"/>
      <Sprite name="EARNINGS_BACK" anchorpoint="top"/>
      <Label name="LABEL_1" y="12" font="FONT_FIXTURE" section="default" anchorpoint="top"/>
      <Label name="LABEL_2" font="FONT_FIXTURE" section="default" anchorpoint="top"/>
      <Label name="LABEL_3" font="FONT_FIXTURE" section="default" anchorpoint="top"/>
      <Label name="LABEL_4" font="FONT_FIXTURE" section="default" anchorpoint="top"/>
      <Label name="LABEL_5" font="FONT_FIXTURE" section="default" anchorpoint="top"/>
    </Vector>
  </CareerPopupDialog></r>)";

// The fixture font's single line is 15 high, a line and a break 29; a word
// of n glyphs is 10 n + 2 wide as a label.
constexpr int32_t ONE_LINE_HEIGHT = 15;
constexpr int32_t TWO_LINE_HEIGHT = 29;
// "Village" has 7 glyphs and gives 10 x 7 + 2 = 72.
constexpr int32_t labelWidth(int32_t glyphs) { return 10 * glyphs + 2; }

// The strip pieces: the header's 6 + 5 n + 6 by 20, the lower strip's
// 5 + 3 n + 7 by 30. The header's left piece is half transparent.
constexpr int32_t HEADER_LEFT_W = 6;
constexpr int32_t HEADER_MIDDLE_W = 5;
constexpr int32_t HEADER_RIGHT_W = 6;
constexpr int32_t HEADER_H = 20;
constexpr int32_t LOWER_LEFT_W = 5;
constexpr int32_t LOWER_MIDDLE_W = 3;
constexpr int32_t LOWER_RIGHT_W = 7;
constexpr int32_t LOWER_H = 30;
// The top byte is the alpha: 0x80 here against 0xFF in the two opaque colours, so a strip that
// lost a piece's own transparency is noticed.
constexpr uint32_t HALF_RED = 0x80FF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;

class CareerPopupDialogTest : public ::testing::Test {
protected:
  CareerPopupDialogTest() {
    resources.add("default", "FONT_FIXTURE", gui_test::fixtureFont().get());
    addPiece("POPUP_HEADER_LEFT", HEADER_LEFT_W, HEADER_H, HALF_RED);
    addPiece("POPUP_HEADER_MIDDLE", HEADER_MIDDLE_W, HEADER_H, GREEN);
    addPiece("POPUP_HEADER_RIGHT", HEADER_RIGHT_W, HEADER_H, BLUE);
    addPiece("POPUP_EARNINGS_LEFT", LOWER_LEFT_W, LOWER_H, BLUE);
    addPiece("POPUP_EARNINGS_MIDDLE", LOWER_MIDDLE_W, LOWER_H, GREEN);
    addPiece("POPUP_EARNINGS_RIGHT", LOWER_RIGHT_W, LOWER_H, BLUE);
    addPiece("ICON_MASTERED", 10, 10, GREEN);
    // The first sample loaded in this scope, which is why the fade test expects it to be logged as
    // "sample1". Loading another sound before it would change that name.
    popupSound = sounds.loadSample("popup.wav");
    resources.add("SECTION_SOUND", "SOUND_CAREER_POPUP", popupSound.get());

    Properties *properties = Properties::instance();
    // With this separator a highscore of 1234567 reads "1,234,567".
    properties->setString("CFG_THOUSANDSEPERATOR", ",");
    // The end of the key is the city record's name, so a record named "VILLAGE" shows "Village".
    // The award texts below are keyed the same way.
    properties->setString("TEXT_CAREER_MAP_CITY_NAME_VILLAGE", "Village");
    properties->setString("TEXT_CAREER_MAP_CITY_NAME_TOWN_1", "Town");
    properties->setText("TEXT_AWARD_POPUP_VILLAGE", u"quicker feet");
    properties->setText("TEXT_AWARD_POPUP_TOWN_1", u"a bigger tray");
    properties->setText("TEXT_CAREER_MAP_CLICK_TO_FINISH_AND", u"Finish for");
    properties->setText("TEXT_CAREER_MAP_CLICK_TO_PLAY", u"Click to play");
    properties->setText("TEXT_CAREER_MAP_HIGHEST_SCORE", u"Best score");
    properties->setText("TEXT_CAREER_MAP_CLICK_TO_REPLAY", u"Click to replay");
    properties->setText("TEXT_CAREER_MAP_STOPPED_AT_DAY", u"Stopped at day");
    properties->setText("TEXT_CAREER_MAP_CLICK_TO_CONTINUE", u"Go on");

    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(description.node()));
    // The static cast below checks nothing itself, so the kind is tested first. It is an EXPECT
    // because gtest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(isKindOf(made.get(), &CareerPopupDialog::typeRecord));
    popup = static_cast<CareerPopupDialog *>(made.get());
    // Stands in for the frame loop: the popup's fades move on when a test steps this updater.
    updater = new ModifierUpdater(popup.get());
  }

  void addPiece(const char *name, int32_t w, int32_t h, uint32_t pixel) {
    resources.add(MAP_SECTION, name,
                  gui_test::filledSurface(w, h, pixel).get());
  }
  // Dereferences the lookup at once, so the name has to be one the description holds.
  Label &label(const std::string &name) {
    return *popup->findComponentOf<Label>(name);
  }
  Sprite &strip(const std::string &name) {
    return *popup->findComponentOf<Sprite>(name);
  }
  // Only the name, state and description are filled in; tests add the highscore or a stored game
  // where a case needs them.
  static CityRecord city(const std::string &name, int32_t state) {
    CityRecord record;
    record.name = name;
    record.state = state;
    record.description = u"A quiet place";
    return record;
  }
  // Produces the node a record keeps for an interrupted game, written by the same code the game
  // uses, so the popup reads the day from a real layout.
  static RefPtr<Node> storedDay(int32_t day) {
    RefPtr<OverallStats> stats(new OverallStats());
    stats->currentDay = day;
    return RestaurantStats::write(*stats);
  }
  // Steps the fades count times by elapsed milliseconds each, so frames(4, 50) covers 200 ms.
  void frames(int count, uint32_t elapsed) {
    for (int i = 0; i < count; ++i) {
      updater->update(elapsed);
    }
  }

  gui_test::ResourceScope resources;
  gui_test::SoundScope sounds;
  RefPtr<SoundSample> popupSound;
  gui_test::Description description{POPUP_DESCRIPTION};
  RefPtr<CareerPopupDialog> popup;
  RefPtr<ModifierUpdater> updater;
};

struct PopupCase {
  const char *what;
  int32_t state;
  // Set apart from the stored day, so that a record can claim a game to continue without holding
  // one.
  bool continueGame;
  // The stored game's day; below 0 none is stored.
  int32_t stored;
  int32_t highscore;
  // The expected texts of LABEL_2 to LABEL_5; LABEL_1 is the city's name whatever its state.
  std::array<const char *, 4> lines;
  bool badges;
};

TEST_F(CareerPopupDialogTest, TheLinesFollowTheCitysStateAndStoredGame) {
  const PopupCase cases[] = {
      {"locked and shown",
       CityRecord::LOCKED_SHOWN,
       false,
       -1,
       0,
       {"", "", "", ""},
       false},
      {"locked and hidden",
       CityRecord::LOCKED_HIDDEN,
       false,
       -1,
       0,
       {"", "", "", ""},
       false},
      {"unlocked",
       CityRecord::UNLOCKED,
       false,
       -1,
       0,
       {"A quiet place", "Finish for", "quicker feet", "Click to play"},
       false},
      {"unlocked with a stored game",
       CityRecord::UNLOCKED,
       true,
       4,
       0,
       {"Stopped at day 4\n", "Finish for", "quicker feet", "Go on"},
       false},
      {"stored without its day",
       CityRecord::UNLOCKED,
       true,
       -1,
       0,
       {"Stopped at day 0\n", "Finish for", "quicker feet", "Go on"},
       false},
      {"finished with seven digits",
       CityRecord::FINISHED,
       false,
       -1,
       1234567,
       {"A quiet place", "Best score", "1,234,567\n", "Click to replay"},
       false},
      {"mastered",
       CityRecord::MASTERED,
       false,
       -1,
       900,
       {"A quiet place", "Best score", "900\n", "Click to replay"},
       true},
      {"a state of no meaning", 7, false, -1, 0, {"", "", "", ""}, false},
  };
  // One popup is refilled for the cases in turn, so text or badges left over from the case before
  // would fail. The last case follows the mastered one and has to clear all four lines and hide
  // both badges.
  for (const PopupCase &c : cases) {
    SCOPED_TRACE(c.what);
    CityRecord record = city("VILLAGE", c.state);
    record.continueGame = c.continueGame;
    record.highscore = c.highscore;
    // Below 0 the record keeps no statistics at all, and the popup then names day 0.
    if (c.stored >= 0) {
      record.restaurantStats = storedDay(c.stored);
    }
    popup->setup(0, 0, &record);
    // The popup keeps the record's address and not a copy, so a record has to outlive the popup's
    // use of it.
    EXPECT_EQ(popup->currentCity, &record);
    EXPECT_EQ(wideToNarrow(label("LABEL_1").getText()), "Village");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(wideToNarrow(label("LABEL_" + std::to_string(i + 2)).getText()),
                c.lines[i])
          << "line " << i + 2;
    }
    EXPECT_EQ(popup->leftMasteredIcon->isVisible(), c.badges);
    EXPECT_EQ(popup->rightMasteredIcon->isVisible(), c.badges);
  }
}

// With the other four lines empty only the name counts: 72 for the 7 glyphs of "Village" and 50 of
// margin make 122.
TEST_F(CareerPopupDialogTest, ALockedCityIsItsNameLineWideAndFifty) {
  CityRecord record = city("VILLAGE", CityRecord::LOCKED_SHOWN);
  popup->setup(0, 0, &record);
  EXPECT_EQ(popup->getWidth(), labelWidth(7) + 50);
}

// The lines stack below the name with their gaps, the popup is sized
// round them and moved, and lines and strips stand at its centre.
TEST_F(CareerPopupDialogTest, ThePopupIsLaidOutRoundItsLinesAndMoved) {
  CityRecord record = city("VILLAGE", CityRecord::MASTERED);
  // The score line is "900\n". Its closing break makes it two lines high, which is why the fourth
  // height below differs from the others.
  record.highscore = 900;
  popup->setup(120, 340, &record);

  EXPECT_EQ(popup->getX(), 120);
  EXPECT_EQ(popup->getY(), 340);
  // "Click to replay" is the widest line.
  int32_t widest = labelWidth(15);
  EXPECT_EQ(popup->getWidth(), widest + 50);
  // The widest line is 152, so the popup is 202 wide and its centre is at 101. Lines and strips
  // are anchored by their top centre, so that is the x each of them should report.
  int32_t centre = (widest + 50) / 2;

  const int32_t heights[] = {ONE_LINE_HEIGHT, ONE_LINE_HEIGHT, ONE_LINE_HEIGHT,
                             TWO_LINE_HEIGHT, ONE_LINE_HEIGHT};
  // The space after each line. The tops come out at 12, 29, 49, 66 and 100, and y ends at 117 with
  // the last gap counted in.
  const int32_t gaps[] = {2, 5, 2, 5, 2};
  int32_t y = 12;
  for (int i = 0; i < 5; ++i) {
    Label &line = label("LABEL_" + std::to_string(i + 1));
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(line.getY(), y);
    EXPECT_EQ(line.getHeight(), heights[i]);
    EXPECT_EQ(line.getX(), centre);
    y += heights[i] + gaps[i];
  }
  // 117 and a lower margin of 20 make 137.
  EXPECT_EQ(popup->getHeight(), y + 20);

  Sprite &header = strip("HEADER_BACK");
  EXPECT_EQ(header.getX(), centre);
  EXPECT_EQ(header.getY(), 10);
  // At least the widest line and 16: 6 + 5 x 32 + 6 for 168.
  EXPECT_EQ(header.getWidth(), 172);
  EXPECT_EQ(header.getHeight(), HEADER_H);
  Sprite &lower = strip("EARNINGS_BACK");
  EXPECT_EQ(lower.getX(), centre);
  // The lower strip starts level with the score line, at 66, and so moves with the lines above it.
  EXPECT_EQ(lower.getY(), label("LABEL_4").getY());
  // 5 + 3 x 52 + 7 for 168.
  EXPECT_EQ(lower.getWidth(), 168);
  EXPECT_EQ(lower.getHeight(), LOWER_H);

  // The badges are the lower strip's children, inside its ends.
  EXPECT_EQ(popup->leftMasteredIcon->getParent(), &lower);
  EXPECT_EQ(popup->rightMasteredIcon->getParent(), &lower);
  // The x of a badge counts from the strip's centre: 9 - 86 = -77 on the left and 84 - 13 = 71 on
  // the right. The left one is worked out from the header's width of 172, the right one from the
  // lower strip's 168.
  EXPECT_EQ(popup->leftMasteredIcon->getX(), 9 - 172 / 2);
  EXPECT_EQ(popup->rightMasteredIcon->getX(), 168 / 2 - 13);
  EXPECT_EQ(popup->leftMasteredIcon->getY(), 7);
  EXPECT_EQ(popup->rightMasteredIcon->getY(), 7);
}

TEST_F(CareerPopupDialogTest, RefillingForAnotherCityHidesTheBadgesAndMovesIt) {
  // Both records live to the end of the test because the popup points at whichever was set up
  // last.
  CityRecord village = city("VILLAGE", CityRecord::MASTERED);
  CityRecord town = city("TOWN_1", CityRecord::UNLOCKED);
  popup->setup(100, 100, &village);
  ASSERT_TRUE(popup->leftMasteredIcon->isVisible());
  popup->activate();
  // Four frames finish the fade in, so the popup is fully opaque before it is moved.
  frames(4, 50);

  // Moving to the next city's button neither fades it out nor deafens it.
  popup->setup(400, 250, &town);
  // A fade out started by setup would show in the alpha only once a frame has run.
  frames(1, 50);
  EXPECT_EQ(popup->getAlpha(), 255);
  EXPECT_TRUE(popup->chain.useList);
  EXPECT_EQ(popup->currentCity, &town);
  EXPECT_FALSE(popup->leftMasteredIcon->isVisible());
  EXPECT_FALSE(popup->rightMasteredIcon->isVisible());
  EXPECT_EQ(wideToNarrow(label("LABEL_1").getText()), "Town");
  EXPECT_EQ(wideToNarrow(label("LABEL_4").getText()), "a bigger tray");
  EXPECT_EQ(popup->getX(), 400);
  EXPECT_EQ(popup->getY(), 250);
  // "a bigger tray" and "Click to play" are the widest, 13 glyphs.
  EXPECT_EQ(popup->getWidth(), labelWidth(13) + 50);
}

struct StripCase {
  const char *what;
  int32_t width;
  // How many middle pieces are expected between the two ends.
  int32_t middlePieces;
};

// The middle pieces are rounded up and never fall below none. The ends take 12, so 27 leaves 15
// for exactly three pieces of 5, while 28 leaves 16, takes a fourth and comes out 32 wide.
// Anything up to 12 gives the bare ends.
TEST_F(CareerPopupDialogTest, AStripTakesMiddlePiecesUpToItsWidth) {
  const int32_t ends = HEADER_LEFT_W + HEADER_RIGHT_W;
  const StripCase cases[] = {
      {"exactly three pieces", ends + 3 * HEADER_MIDDLE_W, 3},
      {"one pixel more", ends + 3 * HEADER_MIDDLE_W + 1, 4},
      {"just the ends", ends, 0},
      {"below both ends", ends - 5, 0},
      {"nothing asked", 0, 0},
  };
  for (const StripCase &c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh sprite without an image for each case, so its size can only come from the strip just
    // built.
    RefPtr<Sprite> target(new Sprite(0, 0, nullptr));
    // The last argument picks the pieces: true for the header's, false for the lower strip's.
    popup->setupEarnings(target.get(), c.width, true);
    int32_t expected = ends + c.middlePieces * HEADER_MIDDLE_W;
    // Fatal, since the next line reads through the image.
    ASSERT_NE(target->getImage(), nullptr);
    EXPECT_EQ(target->getImage()->getWidth(), expected);
    EXPECT_EQ(target->getWidth(), expected);
    EXPECT_EQ(target->getHeight(), HEADER_H);
  }
}

// Whether two pixels match within the blend's rounding, channel by channel.
bool nearly(uint32_t pixel, uint32_t expected) {
  // Measured per channel: 251 still passes for 255, 250 does not.
  constexpr int32_t ROUNDING = 4;
  for (int shift = 0; shift < 32; shift += 8) {
    // Signed, so that a smaller channel gives a negative difference; unsigned values would wrap to
    // a huge one.
    int32_t a = static_cast<int32_t>((pixel >> shift) & 0xFF);
    int32_t b = static_cast<int32_t>((expected >> shift) & 0xFF);
    if (a - b > ROUNDING || b - a > ROUNDING) {
      return false;
    }
  }
  return true;
}

// Each piece keeps its own pixels and transparency in its place.
TEST_F(CareerPopupDialogTest, AStripIsItsPiecesSideBySide) {
  RefPtr<Sprite> target(new Sprite(0, 0, nullptr));
  // Asked for 20, the strip needs 8 between its ends and takes two middle pieces, 22 in all. The
  // left piece covers columns 0 to 5, the middle ones 6 to 15 and the right one 16 to 21; the
  // pixels read below are at the outer corners of those ranges.
  popup->setupEarnings(target.get(), 20, true);
  auto &image = static_cast<MemorySurface32 &>(*target->getImage());
  ASSERT_EQ(image.getWidth(), 6 + 2 * 5 + 6);
  // Only the alpha of the half transparent piece is compared; the shift leaves 0x80.
  EXPECT_EQ(gui_test::pixelAt(image, 0, 0) >> 24, HALF_RED >> 24);
  EXPECT_EQ(gui_test::pixelAt(image, 5, 19) >> 24, HALF_RED >> 24);
  EXPECT_TRUE(nearly(gui_test::pixelAt(image, 6, 0), GREEN));
  EXPECT_TRUE(nearly(gui_test::pixelAt(image, 15, 19), GREEN));
  EXPECT_TRUE(nearly(gui_test::pixelAt(image, 16, 0), BLUE));
  EXPECT_TRUE(nearly(gui_test::pixelAt(image, 21, 19), BLUE));
}

// A middle piece that is missing or has no width cannot fill the gap: the
// strip is its two ends.
TEST_F(CareerPopupDialogTest, AStripWithoutAUsableMiddlePieceIsItsEnds) {
  // 0 registers a middle piece without width, -1 stands for registering none.
  const int32_t middleWidths[] = {0, -1};
  for (int32_t middleWidth : middleWidths) {
    SCOPED_TRACE(middleWidth);
    // Starting the manager afresh drops the pieces the constructor added and those of the pass
    // before. The popup made earlier still sees the change, because it looks the pieces up each
    // time a strip is built.
    ResourceManager::shutdown();
    ResourceManager::create();
    addPiece("POPUP_EARNINGS_LEFT", LOWER_LEFT_W, LOWER_H, BLUE);
    addPiece("POPUP_EARNINGS_RIGHT", LOWER_RIGHT_W, LOWER_H, BLUE);
    if (middleWidth == 0) {
      addPiece("POPUP_EARNINGS_MIDDLE", 0, LOWER_H, GREEN);
    }
    RefPtr<Sprite> target(new Sprite(0, 0, nullptr));
    // The ends leave 88 of the 100 unfilled, which no number of pieces without width could cover.
    popup->setupEarnings(target.get(), 100, false);
    ASSERT_NE(target->getImage(), nullptr);
    EXPECT_EQ(target->getWidth(), LOWER_LEFT_W + LOWER_RIGHT_W);
    EXPECT_EQ(target->getHeight(), LOWER_H);
  }
}

TEST_F(CareerPopupDialogTest, AStripWithoutPiecesHasNoImageAndNoSize) {
  ResourceManager::shutdown();
  ResourceManager::create();
  // Starts at 40 by 40, so a size of 0 afterwards was set by the call and not simply left alone.
  RefPtr<Sprite> target(new Sprite(0, 0, 40, 40));
  popup->setupEarnings(target.get(), 100, true);
  EXPECT_EQ(target->getImage(), nullptr);
  EXPECT_EQ(target->getWidth(), 0);
  EXPECT_EQ(target->getHeight(), 0);
}

// Showing fades in over 150 ms with the popup's sound and lets the widgets
// hear; hiding fades out, stays in place and deafens them.
TEST_F(CareerPopupDialogTest, ShowingAndHidingFadeThePopup) {
  // Gives the popup a parent, so that hiding can be seen to leave it attached and ready to be
  // shown again.
  RefPtr<GameNode> root(new GameNode());
  GameNode::appendChild(root.get(), popup.get());
  // Empties the sound log, so that what follows lists only the sounds of showing. Reading the
  // plays empties it too: the second showing again reports a single sample.
  sounds.library.takeLog();

  popup->activate();
  EXPECT_TRUE(popup->chain.useList);
  EXPECT_EQ(sounds.plays(), std::vector<std::string>{"sample1"});
  // The first frame only starts the fade, so the alpha is still 0. Two more frames reach 100 of
  // the 150 ms, and the fourth completes it.
  frames(1, 50);
  EXPECT_EQ(popup->getAlpha(), 0);
  frames(2, 50);
  EXPECT_GT(popup->getAlpha(), 0);
  EXPECT_LT(popup->getAlpha(), 255);
  frames(1, 50);
  EXPECT_EQ(popup->getAlpha(), 255);

  // A new showing starts again from transparent, not on top of the last.
  popup->activate();
  EXPECT_EQ(sounds.plays(), std::vector<std::string>{"sample1"});
  frames(1, 50);
  EXPECT_EQ(popup->getAlpha(), 0);
  frames(3, 50);

  popup->deactivate();
  EXPECT_FALSE(popup->chain.useList);
  // Hiding makes no sound.
  EXPECT_TRUE(sounds.plays().empty());
  frames(4, 50);
  EXPECT_EQ(popup->getAlpha(), 0);
  EXPECT_EQ(popup->getParent(), root.get());
  EXPECT_FALSE(popup->isRemoveRequested());
}

TEST(CareerPopupDialogDescriptionsTest, ACityIdFindsItsDescriptionNode) {
  gui_test::ResourceScope resources;
  // Without any descriptions set the lookup gives null and does not fail.
  EXPECT_EQ(CareerPopupDialog::findCityDescription("VILLAGE"), nullptr);

  RefPtr<Vector> descriptions(new Vector("career_descriptions"));
  RefPtr<Node> village(new Node("VILLAGE", "Node"));
  RefPtr<Node> town(new Node("TOWN_1", "Node"));
  descriptions->add(village.get());
  descriptions->add(town.get());
  // A user's file may hold a value where a city's node should be.
  descriptions->add(Value::makeInteger("TOWN_2", 3, false));
  Properties::instance()->setVector("career_descriptions", descriptions.get());

  EXPECT_EQ(CareerPopupDialog::findCityDescription("VILLAGE"), village.get());
  EXPECT_EQ(CareerPopupDialog::findCityDescription("TOWN_1"), town.get());
  // The name matches here, but the item is an integer and not a node, so it counts as not found.
  EXPECT_EQ(CareerPopupDialog::findCityDescription("TOWN_2"), nullptr);
  EXPECT_EQ(CareerPopupDialog::findCityDescription("BIGCITY"), nullptr);
  EXPECT_EQ(CareerPopupDialog::findCityDescription(""), nullptr);
}

} // namespace
