/*
 * Exercises the restaurant's trays through an item's whole life: a place is reserved, the product
 * arrives, is served or dropped, and the rest close up. The fixture creates the shared singletons
 * the trays work with, puts the flight layer and the trays under one stage root, and lets time
 * pass in frames, so flights, blinks and fades run their course. Tests go from reserve either to
 * placeProduct, which sends an icon on a 500 ms flight, or to productReady for an arrival at once,
 * and then to serveItem. Since singletons, money and sound log outlive a loop's case, looping
 * tests reset what the next case depends on.
 */
#include "game/restaurant/Trays.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/PathModifier.h"
#include "engine/graphics/WaitModifier.h"
#include "engine/gui/Button.h"
#include "engine/gui/Scene.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/day/SpriteLabel.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"
#include "tests/data/UserFolders.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/HintStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;
using gui_test::filledSurface;

// The pieces of the picture: a left end, a centre repeated once per place, and a right end. Three
// places give 12 + 3 * 44 + 12 = 156 pixels.
constexpr int32_t LEFT_W = 12;
constexpr int32_t CENTRE_W = 44;
constexpr int32_t RIGHT_W = 12;
constexpr int32_t TRAY_H = 32;
constexpr int32_t ICON_SIDE = 40;
// The three alphas differ (0x80, 0xFF, 0x40), so a single pixel tells which piece was drawn there.
constexpr uint32_t LEFT_PIXEL = 0x80A05020;
constexpr uint32_t CENTRE_PIXEL = 0xFFC08040;
constexpr uint32_t RIGHT_PIXEL = 0x40604020;

constexpr int32_t TRAYS_X = 100;
constexpr int32_t TRAYS_Y = 500;
constexpr int32_t STANDARD_SIZE = 3;
// The second arrival in a row pays this once, the third pays it twice: 10, then 20.
constexpr int32_t ROW_BONUS = 10;

// The coffee machine's button: 30 x 20 at (10, 20) on the machine at
// (300, 200).
constexpr int32_t MACHINE_X = 300;
constexpr int32_t MACHINE_Y = 200;
constexpr int32_t BUTTON_X = 10;
constexpr int32_t BUTTON_Y = 20;
constexpr int32_t BUTTON_W = 30;
constexpr int32_t BUTTON_H = 20;

// The samples are named in the order they are loaded.
constexpr const char *THROW_SOUND = "sample1";
constexpr const char *READY_SOUND = "sample2";

// Index into the game flow's layers of the one that carries the flying icons.
constexpr int32_t FLIGHT_LAYER = 6;

// Walks the sibling links to the end, which gives the most recently appended child, such as a new
// flying icon or bonus floater. A node without children gives null, so callers check the result.
GameNode *lastChild(const GameNode *node) {
  GameNode *last = nullptr;
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    last = child;
  }
  return last;
}

// The middle of a place, measured from the trays' left edge: place 0 is at 12 + 22 = 34, place 1
// at 78, place 2 at 122. Add TRAYS_X for a position on the stage.
int32_t placeX(int32_t place) {
  return LEFT_W + place * CENTRE_W + CENTRE_W / 2;
}

// An appliance with one product and its button.
class CoffeeMachine : public Appliance {
public:
  CoffeeMachine(Abstract *description, const std::string &product)
      : Appliance(description) {
    // The product takes its name from a description node, so a bare node with just that property
    // is enough.
    RefPtr<Node> entry(new Node("", ""));
    entry->add(Value::makeString("name", product, false));
    products.push_back(new Product(entry.get()));
    // The surface stacks the button's frames on top of each other, so it is FRAME_COUNT times as
    // tall as the button itself.
    auto *button = new Button(
        BUTTON_X, BUTTON_Y,
        filledSurface(BUTTON_W, BUTTON_H * Button::FRAME_COUNT, 0xFF000000)
            .get(),
        nullptr, nullptr);
    // The flight finds its starting button by this name; a test renames it to make that search
    // fail.
    button->name = product;
    GameNode::appendChild(productGroup, button);
  }
};

// The trays of a game at (100, 500) with three places, the game flow's
// layers, the restaurant state and the day's goals, a kitchen, the order
// list, the current player, the game scene, and the effects' globals, run
// frame by frame through the real walks.
class TraysTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    // The throw sound has to be loaded before the ready sound, because the samples are named by
    // loading order and THROW_SOUND and READY_SOUND rely on it.
    stage.resources.add("SECTION_SOUND", "SOUND_TRAY_THROW",
                        sound.loadSample("throw.wav").get());
    stage.resources.add("SECTION_SOUND", "SOUND_TRAY_READY",
                        sound.loadSample("ready.wav").get());
    addPicture("TRAY_LEFT", LEFT_W, TRAY_H, LEFT_PIXEL);
    addPicture("TRAY_CENTER", CENTRE_W, TRAY_H, CENTRE_PIXEL);
    addPicture("TRAY_RIGHT", RIGHT_W, TRAY_H, RIGHT_PIXEL);
    for (const char *product : {"COFFEE", "TEA", "TOMATO"}) {
      addPicture(std::string("ICON_") + product, ICON_SIDE, ICON_SIDE,
                 0xFF3060C0);
      addPicture(std::string("ICON_") + product + "_GLOW", ICON_SIDE, ICON_SIDE,
                 0x80FFFFFF);
    }
    Properties *properties = Properties::instance();
    properties->setInteger("STANDARD_TRAY_SIZE", STANDARD_SIZE);
    properties->setInteger("PRODUCTS_IN_A_ROW_BONUS", ROW_BONUS);

    createLevelDescription();
    ASSERT_NO_FATAL_FAILURE(hints.create(
        R"(<SpriteLabel id="LABEL_FLOATER" anchorpoint="center"
                alignh="center"/>)"));

    GameFlow::create();
    // The flying icons hang in this layer, so it must be under the stage's root for the frames to
    // move them.
    GameNode::appendChild(stage.root.get(), flightLayer());
    RestaurantState::create();
    Kitchen::create();
    OrderList::create();
    Trays::create();
    trays = Trays::instance();
    GameNode::appendChild(stage.root.get(), trays);
    trays->setX(TRAYS_X);
    trays->setY(TRAYS_Y);
    trays->setSize(STANDARD_SIZE);
    // Reading the log also empties it, so a test sees only the sounds played after this point.
    sound.plays();
  }
  // Takes the nodes off the stage first, then releases the singletons in the reverse order of
  // their creation, so that the trays go before the order list, kitchen and game flow they work
  // with.
  void TearDown() override {
    GameNode::releaseChildren(stage.root.get());
    Trays::releaseInstance();
    OrderList::releaseInstance();
    Kitchen::releaseInstance();
    RestaurantState::releaseInstance();
    GameFlow::releaseInstance();
    hints.release();
    LevelDescription::releaseInstance();
    UserFolders::TearDown();
  }

  void addPicture(const std::string &name, int32_t w, int32_t h,
                  uint32_t pixel) {
    stage.resources.add("SECTION_LUNCHROOMDEFAULT", name,
                        filledSurface(w, h, pixel).get());
  }
  GameNode *flightLayer() const {
    return GameFlow::instance()->layers[FLIGHT_LAYER].get();
  }
  // The stage runs to an absolute time, so the span is added to what has already elapsed.
  void runFor(int32_t ms) { stage.runTo(stage.elapsed + ms); }

  // Reserves the products and lets each arrive at once.
  void putReady(const std::vector<std::string> &products) {
    // Reserving comes first because an arrival fills a waiting place of that name. A refused
    // reservation ends this helper but not the test that called it.
    for (const std::string &product : products) {
      ASSERT_TRUE(trays->reserve(product));
      trays->productReady(product);
    }
  }
  // Where the items stand, left to right.
  std::vector<std::string> itemsByPlace() const {
    std::vector<std::string> shown;
    const std::vector<TrayItem> &items = trays->getItems();
    // Also checks that each icon stands exactly at the place of its index, so call this only when
    // no item is still sliding to a new place.
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].icon->getX(), placeX(static_cast<int32_t>(i)));
      shown.push_back(items[i].product);
    }
    return shown;
  }
  std::vector<Sprite *> pulsing() const {
    std::vector<Sprite *> sprites;
    // Plain pointers, meant for counting and comparing; hold a RefPtr to an icon that is to be
    // looked at after it leaves.
    for (const RefPtr<Sprite> &sprite : trays->getWaitingPulse()->sprites) {
      sprites.push_back(sprite.get());
    }
    return sprites;
  }

  day_test::EffectStage stage;
  gui_test::SoundScope sound;
  HintStage hints;
  // Borrowed from the singleton, and valid only between SetUp and TearDown.
  Trays *trays = nullptr;
};

// Sizes are held within 0 to 40: -4 gives no places and a 24 pixel picture of the two ends,
// 1000000 gives 40 places and 12 + 40 * 44 + 12 = 1784 pixels.
TEST_F(TraysTest, PictureHasOnePlaceAPieceWide) {
  struct Case {
    int32_t size;
    int32_t places;
  };
  // The standard three and two levels of the tray skill make five.
  for (const Case &c : {Case{STANDARD_SIZE + 2, 5}, Case{STANDARD_SIZE, 3},
                        Case{0, 0}, Case{-4, 0}, Case{1000000, 40}}) {
    SCOPED_TRACE(c.size);
    trays->setSize(c.size);
    EXPECT_EQ(trays->getSize(), c.places);
    int32_t width = LEFT_W + c.places * CENTRE_W + RIGHT_W;
    EXPECT_EQ(trays->getWidth(), width);
    EXPECT_EQ(trays->getHeight(), TRAY_H);
    Surface *picture = trays->getImage();
    ASSERT_EQ(picture->getWidth(), width);
    auto *words = static_cast<MemorySurface32 *>(picture)->pixelWords();
    // Row 10 is simply a row inside the 32 pixel height; the checks differ only in x.
    auto at = [&](int32_t x) { return words[picture->pixelIndex(x, 10)]; };
    // Each piece is drawn whole with its own alpha.
    EXPECT_EQ(at(0) >> 24, LEFT_PIXEL >> 24);
    EXPECT_EQ(at(width - 1) >> 24, RIGHT_PIXEL >> 24);
    // With no places the two ends meet and there is no centre pixel to look at.
    if (c.places > 0) {
      EXPECT_EQ(at(LEFT_W), CENTRE_PIXEL);
      // The last centre column; for five places that is 12 + 220 - 1 = 231, right before the right
      // end.
      EXPECT_EQ(at(LEFT_W + c.places * CENTRE_W - 1), CENTRE_PIXEL);
    }
    stage.frame();
  }
  // Anchored at the middle of its left edge, whatever its size.
  EXPECT_EQ(trays->getAnchorKind(), Sprite::ANCHOR_LEFT);
  EXPECT_EQ(trays->getAnchorOffsetX(), 0.0f);
  EXPECT_EQ(trays->getAnchorOffsetY(), TRAY_H / 2.0f);
}

// One item has arrived and one still waits, so both kinds must go, along with their icons and the
// waiting one's blink, before any frame has run.
TEST_F(TraysTest, ResizingEmptiesTheTrays) {
  putReady({"COFFEE"});
  ASSERT_TRUE(trays->reserve("TEA"));
  trays->setSize(4);
  EXPECT_EQ(trays->itemCount(), 0);
  EXPECT_EQ(trays->getIconLayer()->getFirstChild(), nullptr);
  EXPECT_TRUE(pulsing().empty());
  stage.frame();
}

TEST_F(TraysTest, WithoutItsPiecesThePictureIsOneClearPixel) {
  // Drops the icons' pictures as well as the tray pieces, so the reservation below shows that an
  // item can be taken without any picture.
  ResourceManager::instance()->sections.clear();
  trays->setSize(STANDARD_SIZE);
  EXPECT_EQ(trays->getWidth(), 1);
  EXPECT_EQ(trays->getHeight(), 1);
  EXPECT_TRUE(trays->reserve("COFFEE"));
  stage.frame();
}

TEST_F(TraysTest, TraysAreFullWhileServedItemsLeave) {
  // Starts above zero so that the zero afterwards proves a reset.
  OrderList::instance()->allInOnceStreak = 4;
  putReady({"COFFEE", "TEA", "COFFEE"});
  EXPECT_EQ(OrderList::instance()->allInOnceStreak, 0)
      << "every reservation ends the all-in-once streak";
  OrderList::instance()->allInOnceStreak = 2;
  EXPECT_FALSE(trays->reserve("TEA"));
  EXPECT_EQ(OrderList::instance()->allInOnceStreak, 0)
      << "a refused one as well";

  // Of the two coffees the leftmost is served. It is marked as leaving and no longer counts as
  // coffee, but it stays in the list and still fills the third place.
  trays->serveItem("COFFEE");
  EXPECT_TRUE(trays->getItems()[0].leaving);
  EXPECT_EQ(trays->countItems("COFFEE", false), 1);
  EXPECT_EQ(trays->itemCount(), 3);
  EXPECT_FALSE(trays->reserve("TEA")) << "the leaving item keeps its place";
  // At 400 ms the item still blocks its place; at 600 ms it is gone and the others have moved up.
  runFor(400);
  EXPECT_FALSE(trays->reserve("TEA"));
  runFor(200);
  EXPECT_EQ(itemsByPlace(), (std::vector<std::string>{"TEA", "COFFEE"}));
  EXPECT_TRUE(trays->reserve("TEA"));
}

TEST_F(TraysTest, CountsLeaveOutLeavingAndOptionallyWaitingItems) {
  putReady({"COFFEE", "COFFEE"});
  ASSERT_TRUE(trays->reserve("COFFEE"));
  trays->serveItem("COFFEE");
  // After the serving one coffee is ready, one waits and one is leaving. The flag adds the waiting
  // one, so the counts are 1 and 2.
  EXPECT_EQ(trays->countItems("COFFEE", false), 1);
  EXPECT_EQ(trays->countItems("COFFEE", true), 2);
  EXPECT_EQ(trays->countItems("TEA", true), 0);
  // Nothing ready of it: serving leaves the items as they are.
  trays->serveItem("TEA");
  EXPECT_EQ(trays->countItems("COFFEE", true), 2);
}

// The product flies from the centre of its appliance's button, or from its
// own place when its appliance or button is missing, onto the leftmost
// waiting place of its name, and lights up there.
TEST_F(TraysTest, ProductFliesOntoTheLeftmostWaitingPlaceOfItsName) {
  struct Case {
    const char *what;
    bool machine;
    // The name given to the machine's button, which may differ from the product the machine makes.
    std::string buttonProduct;
    int32_t startX;
    int32_t startY;
  };
  // Place 2 on the stage: 100 + 122 = 222.
  const int32_t landX = TRAYS_X + placeX(2);
  const std::vector<Case> cases = {
      {"from the button", true, "COFFEE", MACHINE_X + BUTTON_X + BUTTON_W / 2,
       MACHINE_Y + BUTTON_Y + BUTTON_H / 2},
      {"no appliance makes it", false, "", landX, TRAYS_Y},
      {"its appliance has no such button", true, "ESPRESSO", landX, TRAYS_Y},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The machine of an earlier case is still in the scene; it is the kitchen's list that decides
    // whether an appliance is found.
    Kitchen::instance()->appliances.clear();
    if (c.machine) {
      RefPtr<Node> description(new Node("COFFEEMAKER", "ManualAppliance"));
      RefPtr<Appliance> machine(new CoffeeMachine(description.get(), "COFFEE"));
      // Only the button is renamed. The machine still makes coffee, so the last case has an
      // appliance but no matching button.
      machine->productGroup->getFirstChild()->name = c.buttonProduct;
      machine->setX(MACHINE_X);
      machine->setY(MACHINE_Y);
      GameNode::appendChild(stage.root.get(), machine.get());
      Kitchen::instance()->appliances.push_back(machine);
    }
    trays->setSize(STANDARD_SIZE);
    // Lays out a ready coffee, a waiting tea and a waiting coffee. The arriving coffee must skip
    // the first two and land on place 2.
    putReady({"COFFEE"});
    ASSERT_TRUE(trays->reserve("TEA"));
    ASSERT_TRUE(trays->reserve("COFFEE"));
    // Discards the sound of the coffee that has just arrived, so the next reading holds only the
    // throw.
    sound.plays();

    ASSERT_TRUE(trays->placeProduct("COFFEE"));
    EXPECT_EQ(sound.plays(), std::vector<std::string>{THROW_SOUND});
    // The reference keeps the icon alive after it leaves the layer, so its parent can still be
    // checked after the landing.
    RefPtr<Sprite> flyer = static_cast<Sprite *>(lastChild(flightLayer()));
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->name, "COFFEE");
    EXPECT_EQ(flyer->getAnchorKind(), Sprite::ANCHOR_CENTER);
    auto *flight = static_cast<PathModifier *>(flyer->getModifiers()[0].get());
    ASSERT_TRUE(isKindOf(flight, &PathModifier::typeRecord));
    EXPECT_EQ(flight->duration, 500);
    const Path &path = *flight->path;
    EXPECT_EQ(path.point(0).x, c.startX);
    EXPECT_EQ(path.point(0).y, c.startY);
    EXPECT_EQ(path.point(path.count() - 1).x, landX);
    EXPECT_EQ(path.point(path.count() - 1).y, TRAYS_Y);
    // Y grows downwards, so the crest is the smaller value: from the button min(230, 500) - 150 =
    // 80, from its own place 350.
    EXPECT_LE(path.getBounds().y, std::min(c.startY, TRAYS_Y) - 150)
        << "an arc cresting 150 pixels above the higher end";

    // The tea's icon comes first and the coffee's second; after the landing only the tea's may be
    // left blinking.
    std::vector<Sprite *> waiting = pulsing();
    ASSERT_EQ(waiting.size(), 2u);
    // 450 ms is short of the 500 ms flight, and the next 100 ms go past its end.
    runFor(450);
    EXPECT_TRUE(trays->getItems()[2].waiting) << "still in the air";
    runFor(100);
    EXPECT_EQ(flyer->getParent(), nullptr) << "the flying icon has gone";
    EXPECT_EQ(sound.plays(), std::vector<std::string>{READY_SOUND});
    const TrayItem &landed = trays->getItems()[2];
    EXPECT_FALSE(landed.waiting);
    EXPECT_TRUE(trays->getItems()[1].waiting);
    EXPECT_EQ(pulsing(), std::vector<Sprite *>{waiting[0]});
    EXPECT_EQ(landed.icon->getAlpha(), 255);
    ASSERT_NE(landed.icon->getFirstChild(), nullptr) << "the arrival glow";
    runFor(1000);
    EXPECT_EQ(landed.icon->getFirstChild(), nullptr)
        << "three flashes and the glow goes";

    // The tea still waits, but the name has to match: the call is refused and no icon takes off.
    EXPECT_FALSE(trays->placeProduct("COFFEE")) << "no waiting place left";
    EXPECT_EQ(flightLayer()->getFirstChild(), nullptr);
  }
}

TEST_F(TraysTest, WaitingIconsBlinkAndLeaveTheBlinkWhenDropped) {
  for (const char *product : {"TOMATO", "COFFEE", "TOMATO"}) {
    ASSERT_TRUE(trays->reserve(product));
  }
  EXPECT_EQ(pulsing().size(), 3u);
  // Catches the blink on its way, with the alpha strictly between 50 and 148, which a steady icon
  // would not show.
  runFor(300);
  const int32_t midRise = trays->getItems()[0].icon->getAlpha();
  EXPECT_GT(midRise, 50);
  EXPECT_LT(midRise, 148);
  // Held here because the trays drop their item on removal, and the icon's parent is checked
  // afterwards.
  RefPtr<Sprite> firstTomato = trays->getItems()[0].icon;

  // Takes the left one of the two tomatoes. The rest stand at their new places at once, unlike
  // after a serving, where the gap closes only when the item has gone.
  trays->removeOneWaiting("TOMATO");
  EXPECT_EQ(itemsByPlace(), (std::vector<std::string>{"COFFEE", "TOMATO"}));
  EXPECT_EQ(pulsing().size(), 2u);
  // The icon's removal from the scene is checked a frame after the item has left the list.
  stage.frame();
  EXPECT_EQ(firstTomato->getParent(), nullptr) << "removed from the scene";

  // Makes two waiting tomatoes again, so the next call shows that it removes both rather than just
  // one.
  ASSERT_TRUE(trays->reserve("TOMATO"));
  trays->removeWaiting("TOMATO");
  EXPECT_EQ(itemsByPlace(), std::vector<std::string>{"COFFEE"});
  EXPECT_EQ(pulsing().size(), 1u);
  // Nothing of that name waits, so both calls leave the coffee alone.
  trays->removeWaiting("TEA");
  trays->removeOneWaiting("TEA");
  EXPECT_EQ(trays->itemCount(), 1);
}

TEST_F(TraysTest, ServedItemGrowsFadesAndTheRestCloseUp) {
  putReady({"COFFEE", "TEA", "TOMATO"});
  const RefPtr<Sprite> coffee = trays->getItems()[0].icon;
  // An arrival through productReady lights the glow too, so there is one for the serving to take
  // off.
  ASSERT_NE(coffee->getFirstChild(), nullptr);
  trays->serveItem("COFFEE");
  stage.frame();
  EXPECT_EQ(coffee->getFirstChild(), nullptr) << "its glow is taken off";
  // Part of the way through: the icon is half faded and slightly wider than its 40 pixels, and its
  // neighbours have not moved yet.
  runFor(240);
  EXPECT_EQ(itemsByPlace(),
            (std::vector<std::string>{"COFFEE", "TEA", "TOMATO"}));
  EXPECT_GT(coffee->getAlpha(), 0);
  EXPECT_LT(coffee->getAlpha(), 255);
  ASSERT_NE(coffee->getDisplayRect(), nullptr);
  EXPECT_GT(coffee->getDisplayRect()->w, ICON_SIDE);
  EXPECT_LT(coffee->getDisplayRect()->w, ICON_SIDE + 10);
  runFor(300);
  EXPECT_EQ(itemsByPlace(), (std::vector<std::string>{"TEA", "TOMATO"}));
  EXPECT_EQ(coffee->getParent(), nullptr);

  // The middle one leaves: only the one to its right moves.
  trays->serveItem("TOMATO");
  runFor(600);
  EXPECT_EQ(itemsByPlace(), std::vector<std::string>{"TEA"});
}

// What the money counter, the bonus floaters and the streak show after a
// run of arrivals; "-" serves a ready item of the product that follows.
TEST_F(TraysTest, ProductsInARowPayAGrowingBonus) {
  struct Floater {
    std::u16string text;
    // Milliseconds the floater waits before it starts, 0 when it has no wait.
    int32_t delay;
  };
  struct Case {
    const char *what;
    std::vector<std::string> steps;
    int32_t money;
    std::vector<Floater> floaters;
    // Arrivals that followed a first one of the same product, so a single arrival leaves 0.
    int32_t inARow;
  };
  // The bonus is ROW_BONUS times the row's count: three coffees pay 0, 10 and 20, together 30.
  // Another product or a real serving starts over, so two pairs pay 10 each. The second floater of
  // a row starts 200 ms later than the first.
  const std::vector<Case> cases = {
      {"one arrival", {"COFFEE"}, 0, {}, 0},
      {"two in a row", {"COFFEE", "COFFEE"}, 10, {{u"+10", 0}}, 1},
      {"three in a row",
       {"COFFEE", "COFFEE", "COFFEE"},
       30,
       {{u"+10", 0}, {u"+20", 200}},
       2},
      {"a tea between",
       {"COFFEE", "COFFEE", "TEA", "COFFEE", "COFFEE"},
       20,
       {{u"+10", 0}, {u"+10", 0}},
       1},
      {"a serving between",
       {"COFFEE", "COFFEE", "-COFFEE", "COFFEE", "COFFEE"},
       20,
       {{u"+10", 0}, {u"+10", 0}},
       1},
      {"serving nothing keeps the row",
       {"COFFEE", "COFFEE", "-TEA", "COFFEE"},
       30,
       {{u"+10", 0}, {u"+20", 200}},
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A serving ends any row left by the case before.
    putReady({"TOMATO"});
    trays->serveItem("TOMATO");
    // Empties the trays and leaves room for the longest case, five arrivals, even while a served
    // item still holds its place.
    trays->setSize(8);
    RestaurantState::instance()->counters.moneyEarned = 0;
    for (const std::string &step : c.steps) {
      if (step[0] == '-') {
        // The name follows the dash. With nothing ready of it, as for the tea, the call changes
        // nothing and the row goes on.
        trays->serveItem(step.substr(1));
      } else {
        putReady({step});
      }
    }
    EXPECT_EQ(RestaurantState::instance()->counters.moneyEarned, c.money);
    EXPECT_EQ(trays->getInARow(), c.inARow);
    std::vector<Floater> shown;
    // The floaters are children of the trays, next to other nodes such as the icon layer, so only
    // labels are picked out.
    for (GameNode *child = trays->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      if (auto *label = asKindOf<SpriteLabel>(child)) {
        auto *wait = asKindOf<WaitModifier>(
            label->getModifiers().empty() ? nullptr
                                          : label->getModifiers()[0].get());
        // The wait counts as a delay only when another modifier follows it. No frame has run since
        // the arrivals, so the countdown still holds its full value.
        shown.push_back({label->getText(),
                         wait != nullptr && label->getModifiers().size() > 1
                             ? wait->countdown
                             : 0});
        EXPECT_EQ(label->getY(), -50);
        // Takes effect in the frame at the end of the case, so the next case doesn't count this
        // floater again.
        child->setRemoveRequested(true);
      }
    }
    ASSERT_EQ(shown.size(), c.floaters.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].text, c.floaters[i].text);
      EXPECT_EQ(shown[i].delay, c.floaters[i].delay);
    }
    stage.frame();
  }
}

TEST_F(TraysTest, BonusShowsOverItsPlaceAndMeetsTheGoal) {
  // The second tea brings 20 + 10 = 30, short of the target, and the third 30 + 20 = 50, past it.
  DayGoals::instance()->moneyTarget = 35;
  RestaurantState::instance()->counters.moneyEarned = 20;
  putReady({"TEA", "TEA"});
  EXPECT_EQ(RestaurantState::instance()->counters.moneyEarned, 30);
  EXPECT_FALSE(DayGoals::instance()->moneyReached);
  auto *floater = asKindOf<SpriteLabel>(lastChild(trays));
  ASSERT_NE(floater, nullptr);
  // The floater is a child of the trays, so its x is counted from their left edge: 78 for the
  // second place.
  EXPECT_EQ(floater->getX(), placeX(1));
  putReady({"TEA"});
  EXPECT_EQ(RestaurantState::instance()->counters.moneyEarned, 50);
  EXPECT_TRUE(DayGoals::instance()->moneyReached);

  // A bonus that takes money away stops at nothing.
  Properties::instance()->setInteger("PRODUCTS_IN_A_ROW_BONUS", -100);
  trays->setSize(STANDARD_SIZE);
  // Taking 100 from the 50 earned would leave -50; the counter stops at 0 instead.
  putReady({"TEA", "TEA"});
  EXPECT_EQ(RestaurantState::instance()->counters.moneyEarned, 0);
  stage.frame();
}

// Enlarged trays explain themselves once, while the player has hints on,
// outside the tutorial's first day.
TEST_F(TraysTest, EnlargedTraysShowTheirHintOnce) {
  struct Case {
    int32_t size;
    HintCase hint;
  };
  // The lists hold the hints the player has already seen. 103 is the one for enlarged trays;
  // having seen 101 does not hold it back.
  const std::vector<Case> cases = {
      {STANDARD_SIZE, {"standard trays", true, {}, GameMode::Career, 1, false}},
      {STANDARD_SIZE + 1,
       {"enlarged trays", true, {101}, GameMode::Career, 1, true}},
      {STANDARD_SIZE + 1,
       {"already seen", true, {103}, GameMode::Career, 1, false}},
      {STANDARD_SIZE + 1, {"hints off", false, {}, GameMode::Career, 1, false}},
      {STANDARD_SIZE + 1,
       {"the tutorial's first day", true, {}, GameMode::Tutorial, 1, false}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.hint.what);
    Scene &gameScene = *hints.gameScene;
    // Clears away a dialog left open by the case before, so the count below concerns this case
    // alone.
    gameScene.closeAllDialogs();
    stage.frame();
    hints.apply(c.hint);
    trays->setSize(c.size);
    ASSERT_TRUE(trays->reserve("COFFEE"));
    // The second reservation gives the repeated placeProduct below a waiting place of its own.
    ASSERT_TRUE(trays->reserve("COFFEE"));
    trays->placeProduct("COFFEE");
    ASSERT_EQ(gameScene.getOpenDialogs().size(), c.hint.opens ? 1u : 0u);
    if (c.hint.opens) {
      EXPECT_EQ(gameScene.getOpenDialogs()[0]->name, "DIALOG_BLOCKING_HINT");
      EXPECT_TRUE(gameScene.getOpenDialogs()[0]->chain.blocking);
      // Open, the hint is not opened over itself; once recorded as shown,
      // it no longer comes.
      trays->placeProduct("COFFEE");
      EXPECT_EQ(gameScene.getOpenDialogs().size(), 1u);
      // Recorded by hand, so the closed dialog is not followed by another when the next product is
      // placed.
      hints.player->shownHints.push_back(103);
      gameScene.closeAllDialogs();
      ASSERT_TRUE(trays->reserve("COFFEE"));
      trays->placeProduct("COFFEE");
      EXPECT_TRUE(gameScene.getOpenDialogs().empty());
    }
    // Outlasts the 500 ms flights, so no icon is still in the air when the next case resizes the
    // trays.
    runFor(600);
  }
}

} // namespace
