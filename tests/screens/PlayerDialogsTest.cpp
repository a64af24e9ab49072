/*
 * Tests the player selection and name dialogs against real profile files in the user folders.
 * Input arrives as clicks and window messages, and results are read back from the dialogs, the
 * PlayerManager singleton and the stored files. A test puts its profiles in place, calls start to
 * build the scene with its resources, opens a dialog and acts on it. The fixture holds the scene
 * and the singletons, so a test that runs several cases ends each round with TearDown and SetUp,
 * which gives the next case a new PlayerManager.
 */
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/InputLabel.h"
#include "game/screens/NameInputDialog.h"
#include "game/screens/PlayerSelectDialog.h"
#include "game/screens/SelectionScene.h"
#include "platform/VirtualKeys.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace question_test;

namespace {

// openDialog runs this many frames after showing a dialog, so the fade is over before a test
// clicks, and tests run them again before they ask whether a dialog has closed.
constexpr int DIALOG_FADE_FRAMES = 30;

// A profile whose progress is one number. Its reset counts as a change, so
// a save made after a reset writes the emptied progress.
class ProgressPlayer : public PlayerBase {
public:
  explicit ProgressPlayer(std::string name, int32_t progress)
      : PlayerBase(std::move(name)), progress(progress) {}

  // Saving and loading both clear dirty, since progress then matches the stored value. A test that
  // assigns progress by hand has to set dirty itself, or the change does not count as unsaved.
  void saveProgress(Node &node) override {
    node.add(Value::makeInteger("progress", progress, true));
    dirty = false;
  }
  void loadProgress(Node &node) override {
    progress = node.findValue("progress").toInt();
    dirty = false;
  }
  void reset() override {
    progress = 0;
    dirty = true;
  }

  int32_t progress;
};

// Five 200 x 40 name slots, top-centred from (250, 50) 50 apart, the mark
// 6 px above the current one, and the three buttons along the bottom.
const std::string SELECT_DIALOG = R"(
  <PlayerSelectDialog id="DIALOG_PLAYERSELECT" width="500" height="450">
    <Button id="namebutton" width="200" height="160" anchorpoint="top" y="50">
      <Integer id="spacing" value="50"/>
      <Integer id="offset" value="-6"/>
    </Button>
    <Label id="namelabel" font="font" section="ui" y="10"/>
    <Vector id="components">
      <Sprite name="BORDER" x="250" width="212" height="52" anchorpoint="top"/>
      <Button name="BUTTON_ADD" x="20" y="380" width="80" height="160"/>
      <Button name="BUTTON_REMOVE" x="200" y="380" width="80" height="160"/>
      <Button name="BUTTON_OK" x="380" y="380" width="80" height="160"/>
    </Vector>
  </PlayerSelectDialog>)";

// A field with no length of its own, so only the file name bounds it.
const std::string NAME_DIALOG = R"(
  <NameInputDialog id="DIALOG_NEWPLAYER" width="400" height="250">
    <Vector id="components">
      <InputLabel name="INPUT_NAME" x="50" y="50" width="300" height="24">
        <Label id="label" font="font" section="ui"/>
      </InputLabel>
      <Button name="BUTTON_OK" x="100" y="150" width="80" height="160"/>
      <Button name="BUTTON_CANCEL" x="250" y="150" width="80" height="160"/>
    </Vector>
  </NameInputDialog>)";

// Used by start(true). The label lets a test see that confirming a name also updates the scene
// behind the dialogs.
const std::string MENU_SCENE = R"(<r><SelectionScene id="SCENE_SELECTION">
    <Vector id="scenecomponents">
      <Label name="LABEL_PLAYERNAME_NAME" font="font" section="ui"/>
    </Vector>
  </SelectionScene></r>)";

// The names under which the harness is expected to list the four SOUND_REGISTER_PAY samples that
// start loads. Which of them plays is left open, so a test accepts any one.
const std::vector<std::string> REGISTER_SOUNDS = {"sample3", "sample4",
                                                  "sample5", "sample6"};

// The fixture font with a glyph for every byte but backspace, so only the
// name's own rules keep a character out.
RefPtr<BitmapFont> everyByteFont() {
  // Every code from 1 to 255 but backspace shares the glyph of A, which is enough because the
  // tests compare text and not drawing.
  RefPtr<BitmapFont> font = gui_test::fixtureFont();
  for (int c = 1; c < 256; ++c) {
    if (c != '\b') {
      font->glyphs[c] = font->glyphs['A'];
    }
  }
  return font;
}

class PlayerDialogsTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    PlayerManager::create();
    Random::create(7);
  }
  // Undoes SetUp in reverse order. The scope goes first, while the scene it was built on and the
  // singletons are still there; the scene itself stays until the next start replaces it or the
  // fixture ends.
  void TearDown() override {
    scope.reset();
    Random::releaseInstance();
    PlayerManager::releaseInstance();
    UserFolders::TearDown();
  }

  // The scene starts once the test's profiles are in place.
  void start(bool menu = false) {
    // The description is kept in a member so that the node handed to the scene outlives this call.
    if (menu) {
      menuDescription = std::make_unique<gui_test::Description>(MENU_SCENE);
      scene = new SelectionScene(menuDescription->node());
    } else {
      scene = new Scene(nullptr);
    }
    // Both descriptions are joined so that the selection dialog can open the name dialog in the
    // same scene.
    scope = std::make_unique<QuestionScope>(scene.get(),
                                            SELECT_DIALOG + NAME_DIALOG);
    scope->resources.add("ui", "font", font.get());
    for (int i = 1; i <= 4; ++i) {
      std::string name = "SOUND_REGISTER_PAY_" + std::to_string(i);
      // The vector is not emptied between rounds of one test, so back() is used to register the
      // sample just loaded and not one from an earlier round.
      registerSounds.push_back(scope->sounds.loadSample(name + ".wav"));
      scope->resources.add("SECTION_SOUND", name, registerSounds.back().get());
    }
    Properties::instance()->setText("TEXT_REMOVE_PLAYER_TITLE", u"Remove");
    Properties::instance()->setText("TEXT_REMOVE_PLAYER_TEXT", u"Sure?");
  }

  // The pointer is borrowed: the manager's list holds the reference, so it must not be used after
  // the profile is removed or TearDown has run. The first profile added becomes the current one
  // and later ones do not, which is why tests that add Ann and then Bob start with Ann.
  ProgressPlayer *addPlayer(const std::string &name, int32_t progress) {
    auto *player = new ProgressPlayer(name, progress);
    EXPECT_NE(players()->addPlayer(player), nullptr);
    return player;
  }
  static PlayerManager *players() { return PlayerManager::instance(); }
  std::vector<std::string> names() const {
    std::vector<std::string> listed;
    for (const RefPtr<PlayerBase> &player : players()->players) {
      listed.push_back(player->name);
    }
    return listed;
  }
  std::string currentName() const {
    return players()->getCurrent() != nullptr ? players()->getCurrent()->name
                                              : "";
  }
  // Loads the file into a separate player, so the live one keeps its progress and its dirty flag.
  // The result stays -1 if loadProgress is never reached, a value no test stores.
  int32_t storedProgress(const std::string &name) {
    ProgressPlayer reader(name, -1);
    players()->loadPlayer(reader);
    return reader.progress;
  }

  // T has to be the class that the description gives under this name, because the cast relies on
  // the type check before it.
  template <typename T> T *openDialog(const char *dialogName) {
    Dialog *made = scene->getDialog(dialogName, true);
    EXPECT_TRUE(isKindOf(made, &T::typeRecord));
    scene->showDialog(made);
    scope->frames(DIALOG_FADE_FRAMES);
    return static_cast<T *>(made);
  }
  // Null means that no open dialog has both this name and this class, whether it was closed or
  // never opened.
  template <typename T> T *openDialogOf(const char *dialogName) const {
    for (const RefPtr<Dialog> &open : scene->getOpenDialogs()) {
      if (open->name == dialogName && isKindOf(open.get(), &T::typeRecord)) {
        return static_cast<T *>(open.get());
      }
    }
    return nullptr;
  }

  void click(Sprite *target) { scope->clickWidget(target); }
  // A failed assert leaves only this helper, so the calling test goes on without the click having
  // happened.
  void click(Dialog *dialog, const char *componentName) {
    GameNode *component = dialog->findComponent(componentName);
    ASSERT_TRUE(isKindOf(component, &Sprite::typeRecord)) << componentName;
    click(static_cast<Sprite *>(component));
  }
  // All characters are sent before the single frame runs, so a test that needs a result after each
  // character calls this once for each.
  void type(const std::u16string &text) {
    for (char16_t c : text) {
      scene_test::SceneFrames::send(WM_CHAR, c, 0, 0);
    }
    scope->frame();
  }
  // Sends the key messages without a WM_CHAR, so Enter and the arrow are tested as keys and not as
  // typed characters.
  void key(WPARAM virtualKey) {
    scene_test::SceneFrames::send(WM_KEYDOWN, virtualKey, 0, 0);
    scene_test::SceneFrames::send(WM_KEYUP, virtualKey, 0, 0);
    scope->frame();
  }
  // The cast is not checked, so the name has to belong to a Button that this dialog holds.
  static Button *button(Dialog *dialog, const char *componentName) {
    return static_cast<Button *>(dialog->findComponent(componentName));
  }

  RefPtr<BitmapFont> font = everyByteFont();
  // Declared before the scene, so that at the end of the fixture the scene is destroyed before the
  // description it was built from.
  std::unique_ptr<gui_test::Description> menuDescription;
  RefPtr<Scene> scene;
  std::unique_ptr<QuestionScope> scope;
  std::vector<RefPtr<SoundSample>> registerSounds;
};

// The current value is an index into profiles and also the slot where the mark is expected.
struct ListCase {
  std::vector<std::string> profiles;
  int32_t current;
  bool addEnabled;
  bool removeEnabled;
};

TEST_F(PlayerDialogsTest, SlotsShowTheProfilesAndTheButtonsFollowTheirCount) {
  // The first and last case are the limits: a single profile cannot be removed, and five fill
  // every slot, so none can be added. Between them both buttons are enabled.
  const ListCase cases[] = {
      {{"Ann"}, 0, true, false},
      {{"Ann", "Bob", "Cy"}, 1, true, true},
      {{"Ann", "Bob", "Cy", "Di", "Ed"}, 4, false, true},
  };
  for (const ListCase &list : cases) {
    SCOPED_TRACE(list.profiles.size());
    for (const std::string &name : list.profiles) {
      addPlayer(name, 1);
    }
    // The choice is made before the dialog exists, so the dialog has to find the current slot by
    // itself when it opens.
    players()->selectPlayer(list.profiles[list.current]);
    start();
    auto *dialog =
        openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);
    for (int32_t slot = 0; slot < PlayerSelectDialog::SLOT_COUNT; ++slot) {
      Button *name = dialog->nameButtons[slot];
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->getParent(), dialog->getContainer());
      EXPECT_EQ(name->getX(), 250);
      EXPECT_EQ(name->getY(), 50 + 50 * slot);
      EXPECT_EQ(dialog->nameLabels[slot]->getParent(), name);
      // Slots past the end of the list have to be blank. Widening byte by byte is enough here
      // because the names are plain ASCII.
      std::u16string shown = slot < static_cast<int32_t>(list.profiles.size())
                                 ? std::u16string(list.profiles[slot].begin(),
                                                  list.profiles[slot].end())
                                 : u"";
      EXPECT_EQ(dialog->nameLabels[slot]->getText(), shown);
    }
    EXPECT_EQ(dialog->selectedIndex, list.current);
    // With Ed current at index 4 the slot lies at 50 + 200 = 250, and the mark 6 px above it at
    // 244.
    EXPECT_EQ(dialog->border->getY(), 50 + 50 * list.current - 6);
    EXPECT_EQ(button(dialog, "BUTTON_ADD")->isEnabled(), list.addEnabled);
    EXPECT_EQ(button(dialog, "BUTTON_REMOVE")->isEnabled(), list.removeEnabled);
    // The mark is drawn over the slots.
    GameNode *last = dialog->getContainer()->getFirstChild();
    while (last->getNextSibling() != nullptr) {
      last = last->getNextSibling();
    }
    EXPECT_EQ(last, dialog->border);
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerDialogsTest, AnEmptySlotOrTheAddButtonOpensTheNameDialog) {
  for (const char *way : {"slot", "add"}) {
    SCOPED_TRACE(way);
    addPlayer("Ann", 1);
    addPlayer("Bob", 1);
    start();
    auto *dialog =
        openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);
    if (std::string(way) == "slot") {
      // Ann and Bob fill slots 0 and 1. Slot 3 is not the first free one, which shows that any gap
      // behind the list will do as long as it is empty.
      click(dialog->nameButtons[3]);
    } else {
      click(dialog, "BUTTON_ADD");
    }
    EXPECT_NE(openDialogOf<NameInputDialog>(NameInputDialog::DIALOG_NAME),
              nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerDialogsTest, ASwitchSavesTheOutgoingPlayerAndLoadsTheOther) {
  ProgressPlayer *ann = addPlayer("Ann", 5);
  ProgressPlayer *bob = addPlayer("Bob", 3);
  // Changed in memory only, so the 8 read from Ann's file later can only have been written by the
  // switch.
  ann->progress = 8;
  ann->dirty = true;
  start();
  // Taken before Bob is ever current. He is reset when Ann returns, which leaves him at 0 and
  // dirty, and the same text afterwards proves that this emptied state did not reach his file.
  std::string bobFile = readText(players()->playerFilePath("Bob"));
  auto *dialog =
      openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);

  click(dialog->nameButtons[1]);
  EXPECT_EQ(currentName(), "Bob");
  EXPECT_EQ(dialog->selectedIndex, 1);
  EXPECT_EQ(dialog->border->getY(), 100 - 6);
  EXPECT_EQ(storedProgress("Ann"), 8);
  EXPECT_EQ(ann->progress, 0) << "reset once saved";
  EXPECT_EQ(bob->progress, 3);

  click(dialog->nameButtons[0]);
  EXPECT_EQ(currentName(), "Ann");
  // Ann went from 8 to 0 when she was reset, so this 8 has been loaded back from her file.
  EXPECT_EQ(ann->progress, 8);
  EXPECT_EQ(readText(players()->playerFilePath("Bob")), bobFile)
      << "the reset player is not written";
}

TEST_F(PlayerDialogsTest, APlayerWhoseChangesCannotBeWrittenStaysCurrent) {
  ProgressPlayer *ann = addPlayer("Ann", 5);
  addPlayer("Bob", 3);
  ann->progress = 8;
  ann->dirty = true;
  // A folder where Ann's file goes: her save fails.
  std::filesystem::path annFile = players()->playerFilePath("Ann");
  // The file that addPlayer wrote has to go first, as a folder cannot be created on a path that a
  // file still holds.
  std::filesystem::remove(annFile);
  std::filesystem::create_directory(annFile);
  start();
  auto *dialog =
      openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);

  click(dialog->nameButtons[1]);
  EXPECT_EQ(currentName(), "Ann");
  // The reset has to wait for a successful save. Had it run anyway, the 8 would now exist neither
  // in memory nor on disk.
  EXPECT_EQ(ann->progress, 8);
  EXPECT_EQ(dialog->selectedIndex, 0);
  EXPECT_EQ(dialog->border->getY(), 50 - 6);
}

struct RemoveCase {
  const char *removed;
  const char *nextCurrent;
};

TEST_F(PlayerDialogsTest, RemovingTheCurrentPlayerMakesItsNeighbourCurrent) {
  // Removing Bob from the middle moves Cy up into index 1. Removing Cy, the last, leaves nobody
  // behind that place, so the choice falls back to Bob, who is also at index 1.
  const RemoveCase cases[] = {
      {"Bob", "Cy"},
      {"Cy", "Bob"},
  };
  for (const RemoveCase &removal : cases) {
    SCOPED_TRACE(removal.removed);
    addPlayer("Ann", 1);
    addPlayer("Bob", 2);
    addPlayer("Cy", 3);
    players()->selectPlayer(removal.removed);
    start();
    auto *dialog =
        openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);

    click(dialog, "BUTTON_REMOVE");
    DialogGeneralQuestions *question = scope->openQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel->getText(), u"Remove");
    // The question is expected 100 px below the place worked out from its height. For a height of
    // 205 that place is 180 - 61.5 = 118.5, cut to 118, and the expected y is 218.
    int32_t ownPlace =
        static_cast<int32_t>(180.0f - 0.3f * question->getHeight());
    EXPECT_EQ(question->getY(), ownPlace + 100);
    scope->answer(ANSWER_YES);

    std::vector<std::string> left = {"Ann", "Bob", "Cy"};
    std::erase(left, removal.removed);
    EXPECT_EQ(names(), left);
    EXPECT_EQ(currentName(), removal.nextCurrent);
    EXPECT_FALSE(
        std::filesystem::exists(players()->playerFilePath(removal.removed)));
    // Two profiles are left, so the third slot must be blanked and not keep its old name.
    EXPECT_EQ(dialog->nameLabels[2]->getText(), u"");
    // Either way the new current player stands second.
    EXPECT_EQ(dialog->selectedIndex, 1);
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerDialogsTest, NoKeepsEveryPlayer) {
  addPlayer("Ann", 1);
  addPlayer("Bob", 2);
  start();
  auto *dialog =
      openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);
  click(dialog, "BUTTON_REMOVE");
  scope->answer(ANSWER_NO);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(currentName(), "Ann");
}

TEST_F(PlayerDialogsTest, TheFirstStartHasNoCancelAndACentredOk) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first start" : "profiles exist");
    if (!first) {
      addPlayer("Ann", 1);
    }
    start();
    auto *dialog = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
    Button *ok = button(dialog, "BUTTON_OK");
    EXPECT_FALSE(ok->isEnabled()) << "nothing typed yet";
    if (first) {
      // The button may already be gone or only be marked for removal. Both pass, so the test does
      // not depend on when the scene clears it away.
      EXPECT_TRUE(dialog->findComponent("BUTTON_CANCEL") == nullptr ||
                  dialog->findComponent("BUTTON_CANCEL")->isRemoveRequested());
      // 200 is half the dialog's width of 400, and the top anchor centres the button on it. With a
      // profile present the button keeps the 100 from its description.
      EXPECT_EQ(ok->getX(), 200);
      EXPECT_EQ(ok->getAnchorKind(), Sprite::ANCHOR_TOP);
    } else {
      EXPECT_EQ(ok->getX(), 100);
      click(dialog, "BUTTON_CANCEL");
      scope->frames(DIALOG_FADE_FRAMES);
      EXPECT_FALSE(scene->isOpen(dialog));
      EXPECT_EQ(names(), (std::vector<std::string>{"Ann"}));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerDialogsTest, EachChangePlaysOneRegisterSoundAndALoneBlankGoes) {
  start();
  auto *dialog = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  InputLabel *input = dialog->nameInput;
  Button *ok = button(dialog, "BUTTON_OK");
  EXPECT_TRUE(input->hasFocus());
  // Reading the list also empties it. This call drops whatever opening the dialog played, so that
  // the counts below cover the typing alone.
  scope->sounds.plays();

  // The assert leaves only the lambda, which is enough to keep played[0] from being read when the
  // list is empty.
  auto oneRegisterSound = [&] {
    std::vector<std::string> played = scope->sounds.plays();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(
        std::find(REGISTER_SOUNDS.begin(), REGISTER_SOUNDS.end(), played[0]),
        REGISTER_SOUNDS.end());
  };

  // The blank is taken out again, yet the attempt still plays its one sound.
  type(u" ");
  EXPECT_EQ(input->getText(), u"");
  EXPECT_FALSE(ok->isEnabled());
  oneRegisterSound();

  // Enter with nothing typed adds nothing and keeps the dialog.
  key(VK_RETURN);
  EXPECT_TRUE(players()->players.empty());
  EXPECT_TRUE(scene->isOpen(dialog));
  EXPECT_TRUE(input->hasFocus());

  // A click elsewhere in the dialog leaves the focus on the name.
  scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 380, 240);
  scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 380, 240);
  scope->frame();
  EXPECT_TRUE(input->hasFocus());

  type(u"A");
  EXPECT_EQ(input->getText(), u"A");
  EXPECT_TRUE(ok->isEnabled());
  oneRegisterSound();
  // After a letter the blank stays, unlike the one typed into the empty field above.
  type(u" ");
  EXPECT_EQ(input->getText(), u"A ");
  oneRegisterSound();
  // The two backspaces turn "A " into "A" and then into nothing. These are two changes, hence the
  // two sounds, and the empty name disables OK again.
  type(u"\b\b");
  EXPECT_EQ(input->getText(), u"");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(scope->sounds.plays().size(), 2u);
}

TEST_F(PlayerDialogsTest, OnlyPrintableWindows1252CharactersAreTyped) {
  start();
  auto *dialog = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  InputLabel *input = dialog->nameInput;
  type(u"Ab");
  // With the cursor between the two letters, a refused character that still moved it or replaced a
  // letter would be noticed.
  key(VK_LEFT);
  ASSERT_EQ(input->getCursorPos(), 1u);
  scope->sounds.plays();

  // Control codes, delete, and the five codes that Windows-1252 leaves unassigned. 0x1E9 does not
  // fit in a byte; cut down to one it would be 0xE9, which is accepted below, so it has to be
  // refused before any narrowing.
  const char16_t refused[] = {0x01, 0x1B, 0x7F, 0x81, 0x8D,
                              0x8F, 0x90, 0x9D, 0x1E9};
  for (char16_t c : refused) {
    SCOPED_TRACE(static_cast<int>(c));
    type(std::u16string(1, c));
    EXPECT_EQ(input->getText(), u"Ab");
    EXPECT_EQ(input->getCursorPos(), 1u);
  }
  EXPECT_TRUE(scope->sounds.plays().empty());

  // These are accepted and go in at the cursor in the order typed, which leaves the b at the end.
  type(u"\u00E9\u0080~");
  EXPECT_EQ(input->getText(), u"A\u00E9\u0080~b");
}

TEST_F(PlayerDialogsTest, ANameStopsWhereItsFileNameWouldNotFit) {
  start();
  auto *dialog = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  InputLabel *input = dialog->nameInput;
  // A blank takes three bytes of the file name, a letter one: 240 bytes
  // are left for the name beside ".plr".
  type(std::u16string(100, u'a') + std::u16string(60, u' ') +
       std::u16string(5, u'b'));
  std::string typed(input->getText().begin(), input->getText().end());
  // The 100 letters and 46 blanks take 100 + 138 = 238 bytes. A 47th blank would need 241 and is
  // refused, but a letter needs only one byte, so two of the five still fit and fill the 240
  // exactly.
  EXPECT_EQ(typed,
            std::string(100, 'a') + std::string(46, ' ') + std::string(2, 'b'));
  EXPECT_FALSE(PlayerManager::fileNameFits(typed + "b"));

  click(dialog, "BUTTON_OK");
  EXPECT_EQ(names(), (std::vector<std::string>{typed}));
  EXPECT_TRUE(std::filesystem::exists(players()->playerFilePath(typed)));
}

// The profiles and the current name are what is expected after the name has been confirmed.
struct NameCase {
  std::u16string typed;
  std::vector<std::string> profiles;
  std::string current;
};

TEST_F(PlayerDialogsTest, OkAddsANewNameOrSelectsAnExistingOne) {
  const NameCase cases[] = {
      {u"Cy", {"Ann", "Bob", "Cy"}, "Cy"},
      {u"Bob", {"Ann", "Bob"}, "Bob"},
      {u"Ann", {"Ann", "Bob"}, "Ann"},
      // Player files are found without regard to letter case: a name that
      // differs only in case is the profile whose file it would share.
      {u"bob", {"Ann", "Bob"}, "Bob"},
      {u"ANN", {"Ann", "Bob"}, "Ann"},
  };
  for (const NameCase &name : cases) {
    SCOPED_TRACE(std::string(name.typed.begin(), name.typed.end()));
    addPlayer("Ann", 4);
    addPlayer("Bob", 6);
    start(true);
    openDialog<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME);
    // Both dialogs are open now, with the name dialog shown last, so confirming has two dialogs to
    // close.
    auto *naming = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
    type(name.typed);
    key(VK_RETURN);
    EXPECT_EQ(names(), name.profiles);
    EXPECT_EQ(currentName(), name.current);
    // The selection dialog has to leave the open list within the one frame that key runs, while
    // the name dialog is given its fade further down.
    EXPECT_EQ(openDialogOf<PlayerSelectDialog>(PlayerSelectDialog::DIALOG_NAME),
              nullptr);
    EXPECT_NE(scene->getDialog(PlayerSelectDialog::DIALOG_NAME, true), nullptr);
    auto *plate =
        static_cast<Label *>(scene->findComponent("LABEL_PLAYERNAME_NAME"));
    ASSERT_NE(plate, nullptr);
    // The label shows the profile's stored spelling and not the typed one: "bob" selects and shows
    // Bob.
    EXPECT_EQ(plate->getText(),
              std::u16string(name.current.begin(), name.current.end()));
    scope->frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(naming));
    // Switching away resets a player in memory, so these values show that no emptied progress was
    // written over either file.
    EXPECT_EQ(storedProgress("Ann"), 4);
    EXPECT_EQ(storedProgress("Bob"), 6);
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerDialogsTest, AddingAPlayerLeavesThePreviousOnesFileAsItWas) {
  ProgressPlayer *ann = addPlayer("Ann", 4);
  start();
  std::string before = readText(players()->playerFilePath("Ann"));
  // Without this check, two empty reads would compare equal below even if Ann had no file at all.
  ASSERT_FALSE(before.empty());
  auto *naming = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  type(u"Bob");
  click(naming, "BUTTON_OK");
  EXPECT_EQ(currentName(), "Bob");
  EXPECT_EQ(ann->progress, 0) << "reset after the switch";
  EXPECT_EQ(readText(players()->playerFilePath("Ann")), before);
  scope->frames(DIALOG_FADE_FRAMES);

  // Unsaved progress is written before the reset drops it.
  players()->selectPlayer("Ann");
  // Set after Ann is selected again, because the reset had put her at 0 and selecting loads her
  // stored progress over whatever is in memory.
  ann->progress = 9;
  ann->dirty = true;
  naming = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  type(u"Cy");
  click(naming, "BUTTON_OK");
  EXPECT_EQ(currentName(), "Cy");
  EXPECT_EQ(storedProgress("Ann"), 9);
}

TEST_F(PlayerDialogsTest, TheFirstNameEnteredBecomesTheOnlyProfile) {
  start();
  auto *naming = openDialog<NameInputDialog>(NameInputDialog::DIALOG_NAME);
  type(u"Zoe");
  key(VK_RETURN);
  EXPECT_EQ(names(), (std::vector<std::string>{"Zoe"}));
  EXPECT_EQ(currentName(), "Zoe");
  // The list has to be on disk as soon as the name is confirmed, not only once the PlayerManager
  // is released.
  EXPECT_TRUE(std::filesystem::exists(players()->playersListPath()));
  scope->frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(naming));
}

} // namespace
