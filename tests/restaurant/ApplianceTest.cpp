/*
 * Builds appliances from descriptions and checks the products, buttons, listeners and worker tasks
 * that come of them. An entry goes through the kitchen into an appliance, whose products on offer
 * today each get a button in its product group. A click on such a button goes through the hub's
 * chain and ends as a queued task, for most kinds with a waiting place on the trays. The offer and
 * the pictures have to be in place before an appliance is built. Sounds, trays and task queue are
 * shared within a test, so steps drain or clear them in between.
 */
#include "game/restaurant/Appliance.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/ApplianceButton.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/ManualApplianceTask.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/StoveTask.h"
#include "tests/restaurant/ApplianceStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace appliance_test;

// The coffee machine stands at (300, 200); its buttons are placed relative
// to that point, anchored on their top left corner.
constexpr int32_t MACHINE_X = 300;
constexpr int32_t MACHINE_Y = 200;
// Offsets from the machine: TEA's button has its top left corner at (300 + 10, 200 - 40) = (310,
// 160), LATE's at (350, 160).
constexpr int32_t TEA_X = 10;
constexpr int32_t TEA_Y = -40;
constexpr int32_t LATE_X = 50;
constexpr int32_t LATE_Y = -40;

class ApplianceTest : public ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    // CAPPU gets a picture as well, so when its button is absent that comes from the day's offer
    // and not from a missing picture.
    for (const char *product : {"TEA", "LATE", "CAPPU"}) {
      addButtonPicture(product);
    }
  }

  // A coffee machine offering TEA and LATE of its three products.
  Appliance *buildCoffeeMachine() {
    offerProducts({"TEA", "LATE"});
    Appliance *machine = build(describeAppliance(
        "COFFEEMACHINE", ManualAppliance::CLASS_NAME, "COFFEE", 2000,
        {{"TEA", TEA_X, TEA_Y},
         {"CAPPU", 90, -40},
         {"LATE", LATE_X, LATE_Y, Product::NOT_COUNTED, 4}},
        "COFFEE"));
    // An ASSERT macro returns without a value and so cannot stand in a function that returns a
    // pointer. A failed build is reported here, and the callers assert on the null they get back.
    EXPECT_NE(machine, nullptr);
    if (machine != nullptr) {
      machine->setPositionAndDepth(MACHINE_X, MACHINE_Y, 0);
    }
    return machine;
  }

  std::vector<GameNode *> buttonsOf(const Appliance &appliance) const {
    std::vector<GameNode *> buttons;
    for (GameNode *child = appliance.productGroup->getFirstChild();
         child != nullptr; child = child->getNextSibling()) {
      buttons.push_back(child);
    }
    return buttons;
  }

  std::vector<InputListener *> hubChain() const {
    return GameController::instance()->getChain().listeners;
  }

  // The pointer on the middle of a button.
  void clickButton(const Button &button) {
    // The button hangs under the product group and the appliance, so its place on the screen is
    // the sum of their offsets. For TEA the click lands at (310 + 15, 160 + 10) = (325, 170).
    click(GameNode::absoluteX(&button) + BUTTON_W / 2,
          GameNode::absoluteY(&button) + BUTTON_H / 2);
  }
};

TEST_F(ApplianceTest, IsBuiltFromItsDescriptionWithTheDaysProductsOnly) {
  offerProducts({"TEA", "LATE"});
  RefPtr<Node> entry = describeAppliance(
      "COFFEEMACHINE", ManualAppliance::CLASS_NAME, "COFFEE", 2000,
      {{"TEA", TEA_X, TEA_Y}, {"CAPPU", 90, -40}, {"LATE", LATE_X, LATE_Y}},
      "COFFEE");
  addInteger(*entry, "new_anim_centre_x", 12);
  addInteger(*entry, "new_anim_centre_y", -30);
  addInteger(*entry, "new_anim_radius", 45);
  entry->add(Value::makeText("displayName", u"Coffee machine", false));
  // An entry of the list that is not a node makes nothing.
  entry->findVector("products").add(Value::makeString("", "TEA", false));
  Appliance *machine = build(entry);
  ASSERT_NE(machine, nullptr);

  EXPECT_EQ(machine->getName(), "COFFEEMACHINE");
  EXPECT_EQ(machine->graphic, "COFFEE");
  EXPECT_EQ(machine->soundPrefix, "COFFEE");
  EXPECT_EQ(machine->productionTime, 2000);
  EXPECT_EQ(machine->newAnimCentreX, 12);
  EXPECT_EQ(machine->newAnimCentreY, -30);
  EXPECT_EQ(machine->newAnimRadius, 45);
  EXPECT_EQ(machine->displayName, u"Coffee machine");
  EXPECT_TRUE(machine->isAppliance());

  // CAPPU is not offered today: no product, no catalogue entry, no button.
  EXPECT_EQ(machine->productNames(), (std::vector<std::string>{"TEA", "LATE"}));
  EXPECT_EQ(machine->firstProductName(), "TEA");
  EXPECT_FALSE(machine->hasProduct("CAPPU"));
  EXPECT_EQ(machine->findProduct("CAPPU"), nullptr);
  EXPECT_EQ(machine->findProductButton("CAPPU"), nullptr);
  ProductCatalogue &catalogue = *ProductCatalogue::instance();
  ASSERT_EQ(catalogue.products.size(), 2u);
  EXPECT_EQ(catalogue.find("CAPPU"), nullptr);
  for (const RefPtr<Product> &product : catalogue.products) {
    EXPECT_EQ(product->appliance, machine);
    EXPECT_EQ(machine->findProduct(product->name), product.get());
  }
  // Case matters.
  EXPECT_FALSE(machine->hasProduct("tea"));

  // The product group is the last child of the appliance; the buttons stand
  // at their places with their pictures, behind the hub in its chain.
  GameNode *last = nullptr;
  for (GameNode *child = machine->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    last = child;
  }
  EXPECT_EQ(last, machine->productGroup);
  EXPECT_EQ(machine->productGroup->getX(), 0);
  EXPECT_EQ(machine->productGroup->getY(), 0);
  std::vector<GameNode *> buttons = buttonsOf(*machine);
  ASSERT_EQ(buttons.size(), 2u);
  auto *tea = asKindOf<ApplianceButton>(buttons[0]);
  auto *late = asKindOf<ApplianceButton>(buttons[1]);
  ASSERT_NE(tea, nullptr);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(machine->findProductButton("TEA"), tea);
  EXPECT_EQ(machine->findProductButton("LATE"), late);
  EXPECT_EQ(tea->name, "TEA");
  EXPECT_EQ(tea->getX(), TEA_X);
  EXPECT_EQ(tea->getY(), TEA_Y);
  EXPECT_EQ(late->getX(), LATE_X);
  EXPECT_EQ(tea->getAnchorKind(), Sprite::ANCHOR_TOP_LEFT);
  EXPECT_EQ(tea->getWidth(), BUTTON_W);
  EXPECT_EQ(tea->getHeight(), BUTTON_H);
  EXPECT_EQ(tea->context, machine->findProduct("TEA"));
  EXPECT_EQ(hubChain(), (std::vector<InputListener *>{
                            GameController::instance(), tea, late}));
  frame();
}

TEST_F(ApplianceTest, NoProductsWithoutADescriptionOrAnOfferedProduct) {
  offerProducts({});
  // TEA is in the description, but an empty offer filters it out, so neither product, button nor
  // catalogue entry appears. The firstProductName of such an appliance is an empty text, not a
  // failure.
  Appliance *machine =
      build(describeAppliance("COFFEEMACHINE", ManualAppliance::CLASS_NAME,
                              "COFFEE", 2000, {{"TEA", TEA_X, TEA_Y}}));
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->products.empty());
  EXPECT_EQ(machine->firstProductName(), "");
  EXPECT_TRUE(machine->productNames().empty());
  EXPECT_EQ(machine->productGroup->getFirstChild(), nullptr);
  EXPECT_TRUE(ProductCatalogue::instance()->products.empty());

  // A bare entry reads as empty texts and zeros.
  RefPtr<ManualAppliance> bare = makeAppliance<ManualAppliance>("BARE");
  EXPECT_EQ(bare->getName(), "BARE");
  EXPECT_EQ(bare->graphic, "");
  EXPECT_EQ(bare->productionTime, 0);
  EXPECT_TRUE(bare->products.empty());
  RefPtr<Value> text(Value::makeString("X", "", false));
  RefPtr<ManualAppliance> notANode(new ManualAppliance(text.get()));
  EXPECT_EQ(notANode->getName(), DUMMY_NODE.name);
  EXPECT_TRUE(notANode->products.empty());
}

TEST_F(ApplianceTest, CountedStockShowsItsLabelOnTheButton) {
  offerProducts({"COOKIES", "PIE", "TEA"});
  for (const char *product : {"COOKIES", "PIE"}) {
    addButtonPicture(product);
  }
  Appliance *jar = build(
      describeAppliance("COOKYJAR", ManualAppliance::CLASS_NAME, "AJAR", 500,
                        {{"COOKIES", 0, 0, 7},
                         {"PIE", 40, 0, 0},
                         {"TEA", 80, 0, Product::NOT_COUNTED}},
                        "AJAR"));
  ASSERT_NE(jar, nullptr);
  struct LabelCase {
    const char *product;
    bool labelled;
    const char16_t *text;
  };
  // A stock of 0 still counts and gets a label reading 0; NOT_COUNTED is what leaves the button
  // without a child. Testing the stock for being nonzero would strip PIE of its label.
  const LabelCase cases[] = {
      {"COOKIES", true, u"7"}, {"PIE", true, u"0"}, {"TEA", false, u""}};
  for (const LabelCase &labelCase : cases) {
    SCOPED_TRACE(labelCase.product);
    Product *product = jar->findProduct(labelCase.product);
    Button *button = jar->findProductButton(labelCase.product);
    ASSERT_NE(product, nullptr);
    ASSERT_NE(button, nullptr);
    GameNode *child = button->getFirstChild();
    if (labelCase.labelled) {
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child, product->counterLabel.get());
      EXPECT_EQ(child->getNextSibling(), nullptr);
      EXPECT_EQ(product->counterLabel->getText(), labelCase.text);
    } else {
      EXPECT_EQ(child, nullptr);
    }
  }
  // A used unit shows on the button.
  Product *cookies = jar->findProduct("COOKIES");
  --cookies->stock;
  cookies->refreshLabel();
  EXPECT_EQ(cookies->counterLabel->getText(), u"6");
  frame();
}

TEST_F(ApplianceTest, GlowSwitchesTheButtonsFrames) {
  Appliance *machine = buildCoffeeMachine();
  ASSERT_NE(machine, nullptr);
  // Reads each button's frame from its source rectangle, y divided by height: a rectangle starting
  // at 60 with a height of 20 is frame 3. The frames seen here are 0 for normal, 1 for under the
  // pointer and 3 for disabled.
  auto frames = [&] {
    std::vector<int32_t> shown;
    for (GameNode *button : buttonsOf(*machine)) {
      shown.push_back(shownFrame(*static_cast<Sprite *>(button)));
    }
    return shown;
  };
  EXPECT_EQ(frames(), (std::vector<int32_t>{0, 0}));
  machine->glowOff();
  EXPECT_EQ(frames(), (std::vector<int32_t>{3, 3}));
  // A disabled button takes no click.
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  // With TEA ordered, a click that got through would queue a task. Without the order the empty
  // queue below would prove nothing about the disabled button.
  RefPtr<CustomerOrder> tea(new CustomerOrder());
  order(*customer, *tea, {"TEA"});
  Button *teaButton = machine->findProductButton("TEA");
  clickButton(*teaButton);
  EXPECT_TRUE(manager().getQueued().empty());
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_EQ(frames(), (std::vector<int32_t>{3, 3}));

  // The pointer still stands over the tea button.
  machine->glowOn();
  // The disabled button went on noting the pointer, so once enabled it shows frame 1 at once, with
  // no new move; LATE, not pointed at, goes back to 0.
  EXPECT_EQ(frames(), (std::vector<int32_t>{1, 0}));
  move(0, 0);
  EXPECT_EQ(frames(), (std::vector<int32_t>{0, 0}));
  move(GameNode::absoluteX(teaButton) + 1, GameNode::absoluteY(teaButton) + 1);
  EXPECT_EQ(frames(), (std::vector<int32_t>{1, 0}));
}

TEST_F(ApplianceTest, AClickOnFullTraysWarnsThenClicksAndQueuesNothing) {
  Appliance *machine = buildCoffeeMachine();
  ASSERT_NE(machine, nullptr);
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> tea(new CustomerOrder());
  order(*customer, *tea, {"TEA", "TEA"});
  // Takes up the trays with a product nobody ordered. The two ordered teas then fail for lack of
  // room, not because they are already covered.
  for (int32_t place = 0; place < TRAY_SIZE; ++place) {
    trays().reserve("CAPPU");
  }
  Button *teaButton = machine->findProductButton("TEA");
  clickButton(*teaButton);
  EXPECT_EQ(soundsPlayed(),
            (std::vector<std::string>{"SOUND_TRAY_FULL", "SOUND_MOUSECLICK"}));
  EXPECT_TRUE(manager().getQueued().empty());
  EXPECT_EQ(trays().countItems("TEA", true), 0);
  EXPECT_EQ(teaButton->getState(), Button::STATE_NORMAL);

  // With room, each click asks for one more until the order is covered.
  trays().removeWaiting("CAPPU");
  // Two teas are ordered, so the first click queues one task, the second another, and the third
  // finds both covered by waiting places and adds none. It still plays the click sound.
  for (size_t queued : {1u, 2u, 2u}) {
    clickButton(*teaButton);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_MOUSECLICK"});
    ASSERT_EQ(manager().getQueued().size(), queued);
    EXPECT_EQ(trays().countItems("TEA", true), static_cast<int32_t>(queued));
  }
  const WorkerTask *task = manager().getQueued().front();
  ASSERT_EQ(task->getTypeRecord(), &ManualApplianceTask::typeRecord);
  EXPECT_EQ(task->target, machine);
  EXPECT_EQ(static_cast<const ManualApplianceTask *>(task)->product,
            machine->findProduct("TEA"));
  // The machine's production time is 2000, so 3000 shows that the duration comes from the
  // multiplier, here a factor of 1.5, and not from the plain time.
  EXPECT_EQ(task->duration, 3000);

  // Nothing ordered: only the click.
  clickButton(*machine->findProductButton("LATE"));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_MOUSECLICK"});
  EXPECT_EQ(manager().getQueued().size(), 2u);
}

TEST_F(ApplianceTest, TheKindQueriesChooseTheTask) {
  struct KindCase {
    const char *name;
    std::function<RefPtr<Appliance>()> make;
    const TypeRecord *task;
    // The oven's batch goes to the jars, not onto the trays.
    int32_t waitingPlaces;
  };
  const KindCase cases[] = {
      {"manual",
       [] { return RefPtr<Appliance>(makeAppliance<ManualAppliance>("M")); },
       &ManualApplianceTask::typeRecord, 1},
      {"stove",
       [] {
         // Stirred often enough not to drop the soup task at once.
         RefPtr<Node> description(new Node("S", "Node"));
         addInteger(*description, "stir_needed_time", 100000);
         return RefPtr<Appliance>(new AlwaysReadyAppliance(description.get()));
       },
       &StoveTask::typeRecord, 1},
      {"blender",
       [] { return RefPtr<Appliance>(makeAppliance<BlenderAppliance>("B")); },
       &BlenderTask::typeRecord, 1},
      {"oven",
       [] { return RefPtr<Appliance>(makeAppliance<AutoAppliance>("O")); },
       &OvenTask::typeRecord, 0},
  };
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> tea(new CustomerOrder());
  order(*customer, *tea, {"TEA"});
  for (const KindCase &kind : cases) {
    SCOPED_TRACE(kind.name);
    RefPtr<Appliance> appliance = kind.make();
    appliance->setPositionAndDepth(MACHINE_X, MACHINE_Y, 0);
    GameNode::appendChild(
        GameFlow::instance()->layers[Kitchen::FLOOR_LAYER].get(),
        appliance.get());
    RefPtr<Product> product(new CountingProduct("TEA", Product::NOT_COUNTED));
    // Adds the product and its button directly, past the description and the day's offer, so one
    // call serves the four kinds alike.
    appliance->loadProductSprites(product.get(), TEA_X, TEA_Y);
    clickButton(*appliance->findProductButton("TEA"));
    ASSERT_EQ(manager().getQueued().size(), 1u);
    EXPECT_EQ(manager().getQueued().front()->getTypeRecord(), kind.task);
    EXPECT_EQ(trays().countItems("TEA", true), kind.waitingPlaces);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_MOUSECLICK"});
    // One tea is ordered and the next case clicks for the same one. A task left in the queue would
    // make its count 2, and a place left waiting would make the order look covered, so both go
    // before the next round.
    manager().clear();
    trays().removeWaiting("TEA");
    GameNode::detach(appliance.get());
    // detach unlinks the node but leaves the layer's reference to the caller, who has to drop it
    // here. The RefPtr still holds its own until the end of the round.
    appliance->release();
  }
  RefPtr<ManualAppliance> manual = makeAppliance<ManualAppliance>("M");
  EXPECT_TRUE(manual->isManual());
  EXPECT_FALSE(manual->isAlwaysReady());
  EXPECT_FALSE(manual->isAuto());
  EXPECT_FALSE(manual->isBlender());
}

// The duration is the production time times the MAX text, cut off towards zero: 0.7 as a float is
// about 0.69999999, and times 1000 that is 699.99999, so 699. The product has to be formed in more
// precision than float, where it would round up to 700. A missing or unreadable text counts as 0,
// as does nan, and results beyond int32_t are held at its limits.
TEST_F(ApplianceTest, WorkDurationIsTheLargerMultiplierAsAFloat) {
  RefPtr<ManualAppliance> machine = makeAppliance<ManualAppliance>("COFFEE");
  constexpr const char *MAX = "WORKER_USE_APPLIANCE_MULTIPLIER_MAX";
  struct DurationCase {
    const char *text;
    int32_t productionTime;
    int32_t duration;
  };
  // 0.7 as a float lies just below 0.7.
  const DurationCase cases[] = {
      {"1.2", 3000, 3600},
      {"0.7", 1000, 699},
      {nullptr, 3000, 0},
      {"soon", 3000, 0},
      {"2", 0, 0},
      {"1e30", 1000, std::numeric_limits<int32_t>::max()},
      {"-1e30", 1000, std::numeric_limits<int32_t>::min()},
      {"nan", 1000, 0},
  };
  // The normal multiplier plays no part.
  setDescriptionText("WORKER_USE_APPLIANCE_MULTIPLIER_NORMAL", "5");
  for (const DurationCase &duration : cases) {
    SCOPED_TRACE(duration.text != nullptr ? duration.text : "missing");
    // Taken out first, so that the case without a text really runs with the key absent instead of
    // with the value of the case before.
    descriptions->remove(MAX);
    if (duration.text != nullptr) {
      setDescriptionText(MAX, duration.text);
    }
    machine->productionTime = duration.productionTime;
    EXPECT_EQ(Appliance::workDuration(machine.get()), duration.duration);
  }
}

TEST_F(ApplianceTest, TwoProductsOfOneName) {
  offerProducts({"TEA"});
  Appliance *machine = build(describeAppliance(
      "COFFEEMACHINE", ManualAppliance::CLASS_NAME, "COFFEE", 2000,
      {{"TEA", 0, 0, Product::NOT_COUNTED, 3},
       {"TEA", 40, 0, Product::NOT_COUNTED, 5}}));
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->products.size(), 2u);
  EXPECT_EQ(ProductCatalogue::instance()->products.size(), 2u);
  // Both products are kept, but a lookup by name stops at the first: price 3 and x 0, not 5 and
  // 40. The second is reached through the list.
  EXPECT_EQ(machine->findProduct("TEA"), machine->products[0].get());
  EXPECT_EQ(machine->findProduct("TEA")->price, 3);
  EXPECT_EQ(machine->findProductButton("TEA")->getX(), 0);

  RefPtr<MemorySurface32> other = strip(BUTTON_W + 4, BUTTON_H, 4);
  // Changes each button of that name, not just the one findProductButton returns, and the width
  // follows the picture: 30 + 4 = 34.
  machine->setButtonImage("TEA", other.get());
  // No button is called LATE here, so the null picture reaches nothing; the loop below confirms
  // that both TEA buttons keep the new one.
  machine->setButtonImage("LATE", nullptr);
  for (GameNode *button : buttonsOf(*machine)) {
    EXPECT_EQ(static_cast<Sprite *>(button)->getImage(), other.get());
    EXPECT_EQ(static_cast<Sprite *>(button)->getWidth(), BUTTON_W + 4);
  }
  frame();
}

TEST_F(ApplianceTest, GoingAwayLeavesTheHubsChainAndTheCatalogue) {
  Appliance *machine = buildCoffeeMachine();
  ASSERT_NE(machine, nullptr);
  // Holds the product beyond its appliance, so that its cleared link can be read after the machine
  // is gone.
  RefPtr<Product> tea(machine->findProduct("TEA"));
  EXPECT_EQ(hubChain().size(), 3u);
  Kitchen::instance()->clear();
  // The floor layer's reference, the last one, goes too.
  GameNode::detach(machine);
  // From here on machine points at a destroyed object. The checks that follow use the chain, the
  // product and the constants instead.
  machine->release();
  EXPECT_EQ(hubChain(),
            std::vector<InputListener *>{GameController::instance()});
  EXPECT_EQ(tea->appliance, nullptr);
  // What is cut is the link to the appliance; the product itself stays in the catalogue and can
  // still be found by name.
  EXPECT_EQ(ProductCatalogue::instance()->find("TEA"), tea.get());
  // The hub's input still works.
  click(MACHINE_X + TEA_X + 1, MACHINE_Y + TEA_Y + 1);
  // The click landed where TEA's button stood, at (311, 161). A button still in the chain would
  // have played the click sound.
  EXPECT_TRUE(soundsPlayed().empty());
}

} // namespace
