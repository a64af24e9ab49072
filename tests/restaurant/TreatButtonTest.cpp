#include "game/restaurant/TreatButton.h"

#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Scene.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "platform/WindowTypes.h"
#include "tests/data/UserFolders.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/HintStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;

constexpr int32_t RELOAD_MS = 1000;
constexpr int32_t BUTTON_X = 20;
constexpr int32_t BUTTON_Y = 30;
constexpr int32_t BUTTON_W = 60;
constexpr int32_t BUTTON_H = 40;
constexpr int32_t ON_BUTTON_X = BUTTON_X + 20;
constexpr int32_t ON_BUTTON_Y = BUTTON_Y + 10;
// Off the button, where nothing of the restaurant stands.
constexpr int32_t FLOOR_X = 150;
constexpr int32_t FLOOR_Y = 150;
constexpr int32_t SKILLED = 1;
constexpr size_t HEART_LAYER = 5;

// The click samples are named in the order they are loaded.
constexpr const char *PRELOADING_CLICK = "sample1";

// The treat messages the button posts, with their senders.
class MessageLog : public ControllerListener {
public:
  MessageLog() {
    subscribe(MSG_TREAT_TAKEN, record<MSG_TREAT_TAKEN>);
    subscribe(MSG_TREAT_RELEASED, record<MSG_TREAT_RELEASED>);
  }
  std::vector<int32_t> ids;
  std::vector<ControllerListener *> senders;

private:
  template <int32_t ID>
  static bool record(ControllerListener *self, ControllerListener *sender,
                     std::string) {
    auto *log = static_cast<MessageLog *>(self);
    log->ids.push_back(ID);
    log->senders.push_back(sender);
    return false;
  }
};

// Stands in for the customer manager: in treat mode, a click on no
// customer is a missed customer.
class CustomerMisses : public ControllerListener {
public:
  CustomerMisses() {
    subscribe(MSG_TREAT_TAKEN, enter);
    subscribe(MSG_TREAT_RELEASED, leave);
    subscribe(MSG_CLICK, miss);
  }
  bool treatMode = false;

private:
  static bool enter(ControllerListener *self, ControllerListener *,
                    std::string) {
    static_cast<CustomerMisses *>(self)->treatMode = true;
    return false;
  }
  static bool leave(ControllerListener *self, ControllerListener *,
                    std::string) {
    static_cast<CustomerMisses *>(self)->treatMode = false;
    return false;
  }
  static bool miss(ControllerListener *self, ControllerListener *,
                   std::string) {
    if (static_cast<CustomerMisses *>(self)->treatMode) {
      postMessage(MSG_TREAT_MISSED_CUSTOMER, self);
    }
    return false;
  }
};

// A sender of the customers' and tables' notes.
class NoteSender : public ControllerListener {};

// The hub, the game flow's layers, the kitchen, the current player and the
// game scene, run frame by frame through the real walks; the treat button
// is made by each test, its button first in the hub's input chain as the
// restaurant assembly puts it.
class TreatButtonTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    stage.resources.add("preloading", "SOUND_MOUSECLICK",
                        sound.loadSample("click.wav").get());
    stage.resources.add("SECTION_SOUND", "SOUND_MOUSECLICK",
                        sound.loadSample("other_click.wav").get());
    stage.resources.add("SECTION_LUNCHROOMDEFAULT", "TREAT_BUTTON",
                        gui_test::filledSurface(BUTTON_W,
                                                BUTTON_H * Button::FRAME_COUNT,
                                                0xFFC04080)
                            .get());
    Properties::instance()->setInteger("TREAT_BUTTON_RELOAD_TIME", RELOAD_MS);

    createLevelDescription();
    ASSERT_NO_FATAL_FAILURE(hints.create());
    hints.player->showHints = true;
    hints.player->shownHints = {TreatButton::RELOADED_HINT};

    GameController::create();
    GameFlow::create();
    Kitchen::create();
    log = std::make_unique<MessageLog>();
    sound.plays();
  }

  void TearDown() override {
    clearStage();
    treat = nullptr;
    log.reset();
    Kitchen::releaseInstance();
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    hints.release();
    LevelDescription::releaseInstance();
    UserFolders::TearDown();
  }

  void clearStage() {
    GameNode::releaseChildren(stage.root.get());
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::releaseChildren(layer.get());
    }
  }

  // Replaces the stage's treat button and the hearts of the one before.
  void makeButton(int32_t skillLevel, int32_t treats) {
    clearStage();
    GameController::instance()->reset();
    GameNode::appendChild(stage.root.get(), GameController::instance());
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::appendChild(stage.root.get(), layer.get());
    }
    treat = new TreatButton(BUTTON_X, BUTTON_Y, skillLevel, treats);
    GameNode::appendChild(stage.root.get(), treat.get());
    GameController::instance()->getChain().addListener(treat->button.get(),
                                                       true);
    log->ids.clear();
    log->senders.clear();
  }

  // Input queued now is worked in the next frame.
  static void input(UINT message, int32_t x, int32_t y) {
    GameController::instance()->getDispatcher()->onWindowMessage(
        message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  static void click(int32_t x, int32_t y) {
    input(WM_MOUSEMOVE, x, y);
    input(WM_LBUTTONDOWN, x, y);
    input(WM_LBUTTONUP, x, y);
  }
  void pickUp() {
    click(ON_BUTTON_X, ON_BUTTON_Y);
    stage.frame();
  }
  // The notes come from their senders and are handed out in the next frame.
  void post(const std::vector<int32_t> &notes) {
    for (int32_t id : notes) {
      GameController::instance()->post(&sender, id);
    }
    stage.frame();
  }
  void run(int32_t ms) { stage.runTo(stage.elapsed + ms); }

  std::u16string shownCount() const { return treat->counterLabel->getText(); }
  bool pulsing() const {
    for (const RefPtr<Modifier> &modifier : treat->button->getModifiers()) {
      if (isKindOf(modifier.get(), &AlphaPulseModifier::typeRecord)) {
        return true;
      }
    }
    return false;
  }
  size_t hearts() const {
    return day_test::spritesUnder(*GameFlow::instance()->layers[HEART_LAYER])
        .size();
  }
  // Carrying, the button is disabled and its count dimmed; otherwise it
  // shows its stock.
  void expectCarried(bool carried) const {
    EXPECT_EQ(treat->taken, carried);
    EXPECT_EQ(treat->button->isEnabled(), !carried);
    EXPECT_EQ(treat->counterLabel->getAlpha(), carried ? 50 : 255);
  }

  gui_test::SoundScope sound;
  day_test::EffectStage stage;
  NoteSender sender;
  std::unique_ptr<MessageLog> log;
  HintStage hints;
  RefPtr<TreatButton> treat;
};

TEST_F(TreatButtonTest, AClickPicksATreatUpAndTheTwoMissNotesPutItBack) {
  struct Case {
    const char *what;
    // The notes of each frame, and whether the treat is still carried
    // after it.
    std::vector<std::vector<int32_t>> frames;
    std::vector<bool> carried;
  };
  const std::vector<Case> cases = {
      {"customer, then object",
       {{MSG_TREAT_MISSED_CUSTOMER}, {MSG_TREAT_MISSED_OBJECT}},
       {true, false}},
      {"object, then customer",
       {{MSG_TREAT_MISSED_OBJECT}, {MSG_TREAT_MISSED_CUSTOMER}},
       {true, false}},
      {"both in one frame",
       {{MSG_TREAT_MISSED_OBJECT, MSG_TREAT_MISSED_CUSTOMER}},
       {false}},
      {"one note twice",
       {{MSG_TREAT_MISSED_CUSTOMER}, {MSG_TREAT_MISSED_CUSTOMER}},
       {true, true}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    makeButton(SKILLED, 2);
    pickUp();
    expectCarried(true);
    EXPECT_EQ(sound.plays(), std::vector<std::string>{PRELOADING_CLICK});
    for (size_t f = 0; f < c.frames.size(); ++f) {
      post(c.frames[f]);
      expectCarried(c.carried[f]);
    }
    stage.frame();
    std::vector<int32_t> posted = {MSG_TREAT_TAKEN};
    if (!c.carried.back()) {
      posted.push_back(MSG_TREAT_RELEASED);
    }
    EXPECT_EQ(log->ids, posted);
    for (ControllerListener *from : log->senders) {
      EXPECT_EQ(from, treat.get());
    }
    EXPECT_EQ(treat->treats, 2);
    EXPECT_EQ(shownCount(), u"2");
  }
}

TEST_F(TreatButtonTest, AFloorClickWhileCarryingBringsBothNotes) {
  CustomerMisses customers;
  makeButton(SKILLED, 2);
  pickUp();
  stage.frame();
  EXPECT_TRUE(customers.treatMode);

  click(FLOOR_X, FLOOR_Y);
  for (int32_t frame = 0; frame < 3; ++frame) {
    stage.frame();
  }
  expectCarried(false);
  EXPECT_FALSE(customers.treatMode);
  EXPECT_EQ(log->ids,
            (std::vector<int32_t>{MSG_TREAT_TAKEN, MSG_TREAT_RELEASED}));
  EXPECT_EQ(treat->treats, 2);
}

TEST_F(TreatButtonTest, AGiftSpendsOnlyACarriedTreat) {
  struct Case {
    const char *what;
    int32_t stock;
    bool carrying;
    int32_t left;
    bool reloading;
    bool empty;
  };
  const std::vector<Case> cases = {
      {"carried from a full stock", 3, true, 2, true, false},
      {"carried, the last one", 1, true, 0, true, true},
      {"none carried", 3, false, 3, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    makeButton(SKILLED, c.stock);
    if (c.carrying) {
      pickUp();
    }
    post({MSG_TREAT_GIVEN});
    stage.frame();
    EXPECT_FALSE(treat->taken);
    EXPECT_EQ(treat->treats, c.left);
    EXPECT_EQ(shownCount(), intToWideDecimal(c.left));
    EXPECT_EQ(treat->reloadTimer < RELOAD_MS, c.reloading);
    EXPECT_EQ(treat->button->isEnabled(), !c.empty);
    EXPECT_EQ(pulsing(), c.empty);
    EXPECT_EQ(treat->counterLabel->getAlpha(), c.empty ? 50 : 255);
    // Treat mode always ends.
    EXPECT_EQ(log->ids.back(), MSG_TREAT_RELEASED);
  }
}

// A gift on a table brings the customer manager's miss as well; it must not
// count toward the next treat, which a single miss keeps in the hand.
TEST_F(TreatButtonTest, ANoteAfterAGiftLeavesTheNextTreatInTheHand) {
  makeButton(SKILLED, 3);
  pickUp();
  post({MSG_TREAT_GIVEN, MSG_TREAT_MISSED_CUSTOMER});
  EXPECT_EQ(treat->treats, 2);
  post({MSG_TREAT_MISSED_OBJECT});
  expectCarried(false);

  pickUp();
  post({MSG_TREAT_MISSED_OBJECT});
  expectCarried(true);
  post({MSG_TREAT_MISSED_CUSTOMER});
  expectCarried(false);
  EXPECT_EQ(treat->treats, 2);
}

TEST_F(TreatButtonTest, TheStockReloadsOneTreatAtATimeUpToThree) {
  struct Case {
    const char *what;
    int32_t skillLevel;
    int32_t stock;
    // The count after each further reload time, and whether the button
    // takes clicks and shows at the start.
    std::vector<int32_t> counts;
    bool enabled;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"from none", SKILLED, 0, {1, 2, 3, 3}, false, true},
      {"from below none", SKILLED, -2, {1, 2}, false, true},
      {"from a full stock", SKILLED, 3, {3}, true, true},
      {"from four", SKILLED, 4, {4}, true, true},
      {"without the skill", 0, 0, {0, 0}, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    makeButton(c.skillLevel, c.stock);
    int32_t start = treat->treats;
    EXPECT_EQ(shownCount(), intToWideDecimal(start));
    EXPECT_EQ(treat->button->isEnabled(), c.enabled);
    EXPECT_EQ(treat->button->isVisible(), c.visible);
    EXPECT_EQ(pulsing(), start == 0);
    for (int32_t count : c.counts) {
      run(RELOAD_MS - EFFECT_FRAME_MS);
      EXPECT_EQ(treat->treats, start);
      run(EFFECT_FRAME_MS);
      EXPECT_EQ(treat->treats, count);
      EXPECT_EQ(shownCount(), intToWideDecimal(count));
      start = count;
    }
    if (c.skillLevel != 0) {
      EXPECT_FALSE(pulsing());
      EXPECT_EQ(treat->button->getAlpha(), 255);
      expectCarried(false);
    }
  }

  // Without the skill the hidden button takes no click.
  pickUp();
  EXPECT_FALSE(treat->taken);
  EXPECT_TRUE(log->ids.empty());
}

TEST_F(TreatButtonTest, AUsedTreatOfFourIsReloadedAndTheStockStaysAtFour) {
  makeButton(SKILLED, 4);
  pickUp();
  post({MSG_TREAT_GIVEN});
  EXPECT_EQ(treat->treats, 3);
  run(RELOAD_MS);
  EXPECT_EQ(treat->treats, 4);
  run(2 * RELOAD_MS);
  EXPECT_EQ(treat->treats, 4);

  // Carrying holds the reload.
  makeButton(SKILLED, 1);
  run(RELOAD_MS / 2);
  pickUp();
  run(2 * RELOAD_MS);
  EXPECT_EQ(treat->treats, 1);
  EXPECT_TRUE(treat->taken);
}

// The reload's hint opens once per player, while hints are on, outside the
// tutorial's first day.
TEST_F(TreatButtonTest, AReloadOpensItsHintWhenDue) {
  for (const HintCase &c :
       oneTimeHintCases(TreatButton::RELOADED_HINT, {101})) {
    SCOPED_TRACE(c.what);
    hints.gameScene->closeAllDialogs();
    hints.apply(c);
    makeButton(SKILLED, 0);
    run(RELOAD_MS - EFFECT_FRAME_MS);
    EXPECT_TRUE(hints.gameScene->getOpenDialogs().empty());
    run(EFFECT_FRAME_MS);
    ASSERT_EQ(hints.gameScene->getOpenDialogs().size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(hints.gameScene->getOpenDialogs()[0]->name,
                "DIALOG_BLOCKING_HINT");
    }
    EXPECT_EQ(treat->treats, 1);
  }
}

TEST_F(TreatButtonTest, APointerJumpOverTenPixelsDoublesTheHeartTime) {
  // Still, the trail's first two hearts come in the first two frames and
  // the next one after more than 500 ms; a jump in the 30th frame doubles
  // the 280 ms gathered.
  constexpr int32_t JUMP_FRAME = 30;
  struct Case {
    const char *what;
    int32_t dx;
    int32_t dy;
    int32_t thirdHeartFrame;
  };
  const std::vector<Case> cases = {
      {"still", 0, 0, 53},         {"10 pixels", 10, 0, 53},
      {"11 pixels", 11, 0, 31},    {"7 by 7 pixels", 7, 7, 53},
      {"8 by 8 pixels", 8, 8, 31},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    makeButton(SKILLED, 2);
    size_t before = hearts();
    click(ON_BUTTON_X, ON_BUTTON_Y);
    int32_t frame = 0;
    while (hearts() < before + 3 && frame < 100) {
      ++frame;
      if (frame == JUMP_FRAME) {
        input(WM_MOUSEMOVE, ON_BUTTON_X + c.dx, ON_BUTTON_Y + c.dy);
      }
      stage.frame();
      if (frame == 1) {
        Sprite *heart =
            day_test::spritesUnder(*GameFlow::instance()->layers[HEART_LAYER])
                .back();
        EXPECT_EQ(heart->getX(), ON_BUTTON_X);
        EXPECT_EQ(heart->getY(), ON_BUTTON_Y);
      }
    }
    EXPECT_EQ(frame, c.thirdHeartFrame);
  }

  // Put back, the trail stops.
  treat->releaseTreat();
  size_t trail = hearts();
  run(RELOAD_MS / 2);
  EXPECT_LE(hearts(), trail);
}

} // namespace
