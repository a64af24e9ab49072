/*
 * Checks the run-time type system of the game's classes from two sides. One table pairs class
 * names with the type records that objects made through the ClassRegistry must report; the other
 * lists the parent that each record must link to. On top of these, the tests ask isKindOf about
 * objects and records, which depends on the links being right, and try to register a name a second
 * time. Records are compared by address throughout, so each class needs one record of its own.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/data/PlayerBase.h"
#include "engine/graphics/PositionModifier.h"
#include "engine/gui/Button.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "engine/platform/Settings.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/DayClock.h"
#include "game/day/DayGoals.h"
#include "game/day/EasedMoveModifier.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/MapScene.h"
#include "game/day/OvenTimer.h"
#include "game/day/OverallStats.h"
#include "game/day/PulseModifier.h"
#include "game/day/ReputationMeter.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/day/SpriteLabel.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/AnimatedSprite.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/ApplianceButton.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CleanStoveMessTask.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/FillJarTask.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/ManualApplianceTask.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/Person.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/RegisterTask.h"
#include "game/restaurant/RestaurantObject.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/StirSoupTask.h"
#include "game/restaurant/StoveTask.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/TreatButton.h"
#include "game/restaurant/UseApplianceTask.h"
#include "game/restaurant/Worker.h"
#include "game/restaurant/WorkerTask.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "game/screens/AwardDialog.h"
#include "game/screens/BlockingHintDialog.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/CareerPopupDialog.h"
#include "game/screens/CulinaroDialog.h"
#include "game/screens/CulinaroPainter.h"
#include "game/screens/CulinaroSettings.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/DialogHighScore.h"
#include "game/screens/EndDayDialog.h"
#include "game/screens/GameMenuDialog.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/HintDialog.h"
#include "game/screens/InfoDialog.h"
#include "game/screens/KeySequenceListener.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/NameInputDialog.h"
#include "game/screens/NonBlockingHintDialog.h"
#include "game/screens/NothingUnlockedDialog.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/PlayerSelectDialog.h"
#include "game/screens/ScenarioCompleteDialog.h"
#include "game/screens/ScenarioIntroDialog.h"
#include "game/screens/ScenarioMapScene.h"
#include "game/screens/SelectionScene.h"
#include "game/screens/SettingsDialog.h"
#include "game/screens/SettingsView.h"
#include "game/screens/StartDayDialog.h"
#include "game/screens/TutorialHintDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expectation for the registry: asking for this name must give an object whose record is this
// very one. The name is written out by hand because it is what the data spells, and a renamed
// class must not silently change it.
struct Registered {
  const char *name;
  // Points at the class's static record and is never owned or freed here.
  const TypeRecord *record;
};

// The game's classes made by name from descriptions, level files and the
// player list.
const Registered REGISTERED[] = {
    {"CleanerGuy", &CleanerGuy::typeRecord},
    {"Customer", &Customer::typeRecord},
    {"Worker", &Worker::typeRecord},
    {"AlwaysReadyAppliance", &AlwaysReadyAppliance::typeRecord},
    {"AutoAppliance", &AutoAppliance::typeRecord},
    {"BlenderAppliance", &BlenderAppliance::typeRecord},
    {"ManualAppliance", &ManualAppliance::typeRecord},
    {"GameScene", &GameScene::typeRecord},
    {"LoadingScene", &LoadingScene::typeRecord},
    {"SelectionScene", &SelectionScene::typeRecord},
    {"CareerMapScene", &CareerMapScene::typeRecord},
    {"SpriteLabel", &SpriteLabel::typeRecord},
    {"BlockingHintDialog", &BlockingHintDialog::typeRecord},
    {"CareerPopupDialog", &CareerPopupDialog::typeRecord},
    {"CulinaroDialog", &CulinaroDialog::typeRecord},
    {"CulinaroPainter", &CulinaroPainter::typeRecord},
    {"DialogGeneralQuestions", &DialogGeneralQuestions::typeRecord},
    {"DialogHighScore", &DialogHighScore::typeRecord},
    {"EndDayDialog", &EndDayDialog::typeRecord},
    {"GameMenuDialog", &GameMenuDialog::typeRecord},
    {"GameOverDialog", &GameOverDialog::typeRecord},
    {"HelpDialog", &HelpDialog::typeRecord},
    {"InfoDialog", &InfoDialog::typeRecord},
    {"NameInputDialog", &NameInputDialog::typeRecord},
    {"NonBlockingHintDialog", &NonBlockingHintDialog::typeRecord},
    {"PauseDialog", &PauseDialog::typeRecord},
    {"PlayerSelectDialog", &PlayerSelectDialog::typeRecord},
    {"ScenarioCompleteDialog", &ScenarioCompleteDialog::typeRecord},
    {"ScenarioMapScene", &ScenarioMapScene::typeRecord},
    {"AwardDialog", &AwardDialog::typeRecord},
    {"NothingUnlockedDialog", &NothingUnlockedDialog::typeRecord},
    {"ScenarioIntroDialog", &ScenarioIntroDialog::typeRecord},
    {"SettingsDialog", &SettingsDialog::typeRecord},
    {"StartDayDialog", &StartDayDialog::typeRecord},
    {"TutorialHintDialog", &TutorialHintDialog::typeRecord},
    {"CulinaroPlayer", &CulinaroPlayer::typeRecord},
};

// One expected step in the chain of parents. Longer chains are covered by several rows:
// TutorialHintDialog to HintDialog, HintDialog to CulinaroDialog and CulinaroDialog to Dialog
// together make up the path that a type test follows.
struct ParentLink {
  // Used only to name the row in a failure message.
  const char *child;
  const TypeRecord *record;
  const TypeRecord *parent;
};

// Takes the text and the record from the same token, so the name in a message cannot disagree with
// the class that was checked. LINK(Worker, Staff) becomes { "Worker", &Worker::typeRecord,
// &Staff::typeRecord }. It is undefined again after the table, as a macro would otherwise reach
// past the namespace.
#define LINK(child, parent)                                                    \
  { #child, &child::typeRecord, &parent::typeRecord }

// Each game record and the record it links to.
const ParentLink LINKS[] = {
    LINK(CustomerGroup, RefCounted),
    LINK(OverallStats, RefCounted),
    LINK(PathGraph, RefCounted),
    LINK(Product, RefCounted),
    LINK(SkillTree, RefCounted),
    LINK(CustomerOrder, GameNode),
    LINK(FoodBags, GameNode),
    LINK(GameController, GameNode),
    LINK(TreatButton, GameNode),
    LINK(WorkerTask, GameNode),
    LINK(AnimatedSprite, Sprite),
    LINK(DayClock, Sprite),
    LINK(OrderQueues, Sprite),
    LINK(OvenTimer, Sprite),
    LINK(ReputationMeter, Sprite),
    LINK(RestaurantState, Sprite),
    LINK(Trays, Sprite),
    LINK(CustomerManager, ControllerListener),
    LINK(CustomerSpawner, ControllerListener),
    LINK(DayGoals, ControllerListener),
    LINK(GameFlow, ControllerListener),
    LINK(Kitchen, ControllerListener),
    LINK(LevelDescription, ControllerListener),
    LINK(WorkerTaskManager, ControllerListener),
    LINK(Person, AnimatedSprite),
    LINK(RestaurantObject, AnimatedSprite),
    LINK(Customer, Person),
    LINK(Staff, Person),
    LINK(Worker, Staff),
    LINK(CleanerGuy, Staff),
    LINK(Appliance, RestaurantObject),
    LINK(Chair, RestaurantObject),
    LINK(Decoration, RestaurantObject),
    LINK(Register, RestaurantObject),
    LINK(Table, RestaurantObject),
    LINK(AlwaysReadyAppliance, Appliance),
    LINK(AutoAppliance, Appliance),
    LINK(BlenderAppliance, Appliance),
    LINK(ManualAppliance, Appliance),
    LINK(ApplianceButton, Button),
    LINK(SpriteLabel, Label),
    LINK(PulseModifier, Modifier),
    LINK(EasedMoveModifier, PositionModifier),
    LINK(GameScene, Scene),
    LINK(LoadingScene, Scene),
    LINK(SelectionScene, Scene),
    LINK(MapScene, Scene),
    LINK(ScenarioMapScene, MapScene),
    LINK(CareerMapScene, MapScene),
    LINK(CulinaroDialog, Dialog),
    LINK(CareerPopupDialog, Dialog),
    LINK(DialogGeneralQuestions, Dialog),
    LINK(DialogHighScore, CulinaroDialog),
    LINK(EndDayDialog, CulinaroDialog),
    LINK(GameMenuDialog, CulinaroDialog),
    LINK(GameOverDialog, CulinaroDialog),
    LINK(HelpDialog, CulinaroDialog),
    LINK(HintDialog, CulinaroDialog),
    LINK(InfoDialog, CulinaroDialog),
    LINK(NameInputDialog, CulinaroDialog),
    LINK(PauseDialog, CulinaroDialog),
    LINK(PlayerSelectDialog, CulinaroDialog),
    LINK(ScenarioCompleteDialog, CulinaroDialog),
    LINK(AwardDialog, CulinaroDialog),
    LINK(NothingUnlockedDialog, CulinaroDialog),
    LINK(ScenarioIntroDialog, CulinaroDialog),
    LINK(SettingsDialog, CulinaroDialog),
    LINK(StartDayDialog, CulinaroDialog),
    LINK(BlockingHintDialog, HintDialog),
    LINK(TutorialHintDialog, HintDialog),
    LINK(NonBlockingHintDialog, HintDialog),
    LINK(CulinaroPainter, DialogPainter),
    LINK(CulinaroSettings, Settings),
    LINK(SettingsView, CulinaroSettings),
    LINK(CulinaroPlayer, PlayerBase),
    LINK(BlenderTask, WorkerTask),
    LINK(CleanStoveMessTask, WorkerTask),
    LINK(CleanTableTask, WorkerTask),
    LINK(FillJarTask, WorkerTask),
    LINK(OvenTask, WorkerTask),
    LINK(RegisterTask, WorkerTask),
    LINK(ServeTask, WorkerTask),
    LINK(StirSoupTask, WorkerTask),
    LINK(UseApplianceTask, WorkerTask),
    LINK(ManualApplianceTask, UseApplianceTask),
    LINK(StoveTask, UseApplianceTask),
};

#undef LINK

// Builds the smallest description that the registry can work from, a node without children that
// carries the class name both as its name and as its type. Classes in the table must therefore
// cope with a description that has no settings in it. The result can be null, so callers assert on
// it before using the object.
RefPtr<RefCounted> makeByName(const std::string &name) {
  // Counted: a dialog keeps its description.
  RefPtr<Node> description(new Node(name, name));
  // The new object is counted from here on and is freed when the caller's reference goes, which in
  // these tests is at the end of each loop pass.
  return RefPtr<RefCounted>(
      ClassRegistry::instance().createFromNode(description.get()));
}

TEST(RegistrationsTest, EachNameMakesAnObjectOfItsOwnClass) {
  for (const Registered &entry : REGISTERED) {
    // Adds the class name to any failure below, which would otherwise show only record addresses.
    SCOPED_TRACE(entry.name);
    RefPtr<RefCounted> made = makeByName(entry.name);
    // Stops the whole test at the first name that makes nothing, since the next line would go
    // through a null pointer. A wrong record only fails its own row and lets the loop go on.
    ASSERT_NE(made, nullptr);
    // Asked through the base class, so it also catches a class that does not report its own
    // record. A BlockingHintDialog answering with HintDialog's record would be made without
    // trouble and fail only here.
    EXPECT_EQ(made->getTypeRecord(), entry.record);
  }
}

// Works on the static records alone and makes no objects, so it can also cover classes that are
// absent from the name table, such as Person, Table and the worker tasks.
TEST(RegistrationsTest, EachRecordLinksToItsParent) {
  for (const ParentLink &link : LINKS) {
    EXPECT_EQ(link.record->parent, link.parent) << link.child;
  }
  // The listener base is a root of its own: a walk up from Kitchen or DayGoals ends here and does
  // not reach RefCounted.
  EXPECT_EQ(ControllerListener::typeRecord.parent, nullptr);
}

// A question to isKindOf with its answer: is an object made under this name of that kind, directly
// or through its parents?
struct KindCase {
  const char *name;
  const TypeRecord *kind;
  // False rows matter as much as true ones, because a test that answered yes to everything would
  // pass the others.
  bool isKind;
};

TEST(RegistrationsTest, TypeTestsWalkThroughTheSubclasses) {
  // The true rows climb one to three links; TutorialHintDialog reaches Dialog only by way of
  // HintDialog and CulinaroDialog. The false rows pick classes that share an ancestor, such as
  // PauseDialog and HintDialog under CulinaroDialog, or CleanerGuy and Customer under Person, so a
  // common parent alone must not count as a match.
  const KindCase cases[] = {
      {"TutorialHintDialog", &HintDialog::typeRecord, true},
      {"TutorialHintDialog", &CulinaroDialog::typeRecord, true},
      {"TutorialHintDialog", &Dialog::typeRecord, true},
      {"BlockingHintDialog", &HintDialog::typeRecord, true},
      {"PauseDialog", &HintDialog::typeRecord, false},
      // The question dialog is the engine's kind of dialog, not the game's.
      {"DialogGeneralQuestions", &Dialog::typeRecord, true},
      {"DialogGeneralQuestions", &CulinaroDialog::typeRecord, false},
      {"CareerPopupDialog", &Dialog::typeRecord, true},
      {"CareerPopupDialog", &CulinaroDialog::typeRecord, false},
      {"ManualAppliance", &Appliance::typeRecord, true},
      {"ManualAppliance", &RestaurantObject::typeRecord, true},
      {"Worker", &Person::typeRecord, true},
      {"CleanerGuy", &Customer::typeRecord, false},
      {"GameScene", &Scene::typeRecord, true},
  };
  for (const KindCase &kind : cases) {
    // A fresh object for each row, even where the name repeats, so no row depends on what an
    // earlier one did.
    RefPtr<RefCounted> made = makeByName(kind.name);
    ASSERT_NE(made, nullptr) << kind.name;
    EXPECT_EQ(isKindOf(made.get(), kind.kind), kind.isKind) << kind.name;
  }
  // Tables are made by the level's loader, not by name.
  EXPECT_TRUE(isKindOf(&Table::typeRecord, &RestaurantObject::typeRecord));
  // Both classes descend from RestaurantObject, but the walk goes only upwards from Table and
  // never down into a sibling branch. This form of isKindOf takes two records and needs no object.
  EXPECT_FALSE(isKindOf(&Table::typeRecord, &Appliance::typeRecord));
}

// A factory with the signature that the registry expects. It ignores the description and returns
// an uncounted object, which makeByName then takes into a RefPtr. Its class differs from Worker,
// so the record of the result tells which factory was used.
RefCounted *makeNode(Abstract *) { return new GameNode(); }

// Needs Worker to be registered before the test starts, as otherwise makeNode would be the first
// entry and would win. The registry is shared by the whole test program, so the refusal also
// matters to other tests: a replaced entry would go on making plain nodes for whatever runs later.
TEST(RegistrationsTest, TheFirstRegistrationOfANameWins) {
  // Factory and record are both offered anew, and neither may replace what is stored under the
  // name.
  ClassRegistry::instance().registerClass("Worker", makeNode,
                                          &GameNode::typeRecord);
  RefPtr<RefCounted> made = makeByName("Worker");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getTypeRecord(), &Worker::typeRecord);
}

} // namespace
