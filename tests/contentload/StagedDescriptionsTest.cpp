/*
 * Checks that the staged screen descriptions can be turned into working screens. One test walks
 * the whole description tree and collects names of classes, resources and texts that do not exist.
 * The others build scenes, dialogs and single widgets from their nodes, look up components by
 * name, and check their type, pictures and text sizes. Type checks come before the casts that rely
 * on them, because a static_cast does not test anything itself.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/FastRound.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/InputLabel.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ToolTip.h"
#include "game/screens/PlayerSelectDialog.h"
#include "platform/WideText.h"
#include "tests/contentload/StagedContent.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Classes the game's screens register under these names; each builds its
// engine base (scene, dialog, painter, node) from the description first.
const std::set<std::string> GAME_CLASSES = {
    "LoadingScene",       "SelectionScene",   "CulinaroDialog",
    "PlayerSelectDialog", "NameInputDialog",  "DialogGeneralQuestions",
    "CulinaroPainter",    "FullScreenHandler"};

// Keys that name a resource of the node's "section" or "soundsection", and
// keys that name a text.
const std::vector<std::string> SECTION_RESOURCE_KEYS = {
    "image", "background", "scenebackground", "cursorimage", "hitmask", "font"};
// Looked up in the node's soundsection, while the resource keys above use its section.
const std::vector<std::string> SOUND_KEYS = {
    "oversound", "clicksound", "disabledsound", "onsound", "offsound"};
const std::vector<std::string> TEXT_KEYS = {"textid", "tooltip"};

// Free space a button keeps on each side of its text.
constexpr int32_t BUTTON_TEXT_MARGIN = 8;

// Goes through a description tree depth first, node() and vector() calling on each other's behalf,
// and gathers the problems in faults. Nothing stops at the first one, so a single run lists all of
// them, each with the path that leads to it.
class DescriptionWalk {
public:
  std::vector<std::string> faults;

  void node(const Node &described, const std::string &path) {
    const std::string &type = described.typeName;
    // A class is known if the engine has registered it or if it is one of the game's own, which
    // are listed by hand above. A new game class used in a description must be added to that list.
    if (!GAME_CLASSES.contains(type) &&
        !ClassRegistry::instance().isRegistered(type)) {
      faults.push_back(path + ": no class " + type);
    }
    // The section is read from this node alone. It is not handed down, so a child that names
    // resources needs a section of its own.
    std::string section = described.findValue("section").toString();
    for (const std::string &key : SECTION_RESOURCE_KEYS) {
      resource(described, key, section, path);
    }
    std::string soundSection = described.findValue("soundsection").toString();
    for (const std::string &key : SOUND_KEYS) {
      resource(described, key, soundSection, path);
    }
    for (const std::string &key : TEXT_KEYS) {
      // A missing key is no fault; only a key that is present has to lead to a text that is not
      // empty.
      if (described.contains(key) &&
          Properties::instance()
              ->getText(described.findValue(key).toString())
              .empty()) {
        faults.push_back(path + ": no text " +
                         described.findValue(key).toString());
      }
    }
    // A list of picture names rather than a single one, each looked up in this node's section.
    if (described.contains("images")) {
      for (const RefPtr<Abstract> &item :
           described.findVector("images").children) {
        named(asValue(item.get()).toString(), section, path + "/images");
      }
    }
    for (const RefPtr<Abstract> &child : described.children) {
      // Plain values are not followed, since the checks above have already read the ones that
      // matter.
      if (child->kind == Abstract::KIND_NODE) {
        node(static_cast<Node &>(*child), path + "/" + child->name);
      } else if (child->kind == Abstract::KIND_VECTOR) {
        vector(static_cast<Vector &>(*child), path + "/" + child->name);
      }
    }
  }

private:
  // Entries that are not nodes, such as the names in an images list, are passed over here. The
  // path uses the entry's "name" value to tell the entries of a list apart.
  void vector(const Vector &described, const std::string &path) {
    for (const RefPtr<Abstract> &child : described.children) {
      if (child->kind == Abstract::KIND_NODE) {
        auto &entry = static_cast<Node &>(*child);
        node(entry, path + "/" + entry.findValue("name").toString());
      }
    }
  }
  // Keys are optional, so only one that is present is looked up.
  void resource(const Node &described, const std::string &key,
                const std::string &section, const std::string &path) {
    if (described.contains(key)) {
      named(described.findValue(key).toString(), section, path + "." + key);
    }
  }
  void named(const std::string &name, const std::string &section,
             const std::string &path) {
    if (ResourceManager::instance()->getResource(name, section) == nullptr) {
      faults.push_back(path + ": no resource " + name + " in \"" + section +
                       "\"");
    }
  }
};

// What a component must at least be. It selects the type record to test against and the picture
// checks that apply.
enum class Kind { SPRITE, BUTTON, LABEL, INPUT };

struct Component {
  std::string name;
  Kind kind;
};

// The scene flag chooses how build() makes the screen: as a Scene when true, as a Dialog
// otherwise.
struct Screen {
  std::string description;
  bool scene;
  std::vector<Component> components;
};

// What the front end's screens look up by name in their descriptions.
const std::vector<Screen> SCREENS = {
    {"SCENE_LOADING",
     true,
     {{"PROGRESS_BAR", Kind::SPRITE},
      {"LOADINGTEXT", Kind::SPRITE},
      {"READYTEXT", Kind::SPRITE}}},
    {"SCENE_SELECTION",
     true,
     {{"BUTTON_CAREER_MODE", Kind::BUTTON},
      {"BUTTON_SCENARIO_MODE", Kind::BUTTON},
      {"BUTTON_SETTINGS", Kind::BUTTON},
      {"BUTTON_HELP", Kind::BUTTON},
      {"BUTTON_HIGHSCORE", Kind::BUTTON},
      {"BUTTON_STOP", Kind::BUTTON},
      {"BUTTON_CHANGE_NAME", Kind::BUTTON},
      {"LABEL_PLAYERNAME_NAME", Kind::LABEL}}},
    {"DIALOG_GENERAL_QUESTIONS",
     false,
     {{"QUESTION_BUTTON_OK", Kind::BUTTON},
      {"QUESTION_BUTTON_CANCEL", Kind::BUTTON},
      {"QUESTION_BUTTON_YES", Kind::BUTTON},
      {"QUESTION_BUTTON_NO", Kind::BUTTON},
      {"QUESTION_BUTTON_EASY", Kind::BUTTON},
      {"QUESTION_BUTTON_MEDIUM", Kind::BUTTON},
      {"QUESTION_BUTTON_HARD", Kind::BUTTON},
      {"QUESTION_BUTTON_CONTINUE", Kind::BUTTON},
      {"QUESTION_BUTTON_HERVATTEN", Kind::BUTTON},
      {"QUESTION_BUTTON_NIEUW_SPEL", Kind::BUTTON},
      {"LABEL_TITLE", Kind::LABEL},
      {"LABEL_QUESTION", Kind::LABEL}}},
    {"DIALOG_PLAYERSELECT",
     false,
     {{"BUTTON_ADD", Kind::BUTTON},
      {"BUTTON_REMOVE", Kind::BUTTON},
      {"BUTTON_OK", Kind::BUTTON},
      {"BORDER", Kind::SPRITE},
      {"LABEL_TITLE", Kind::LABEL}}},
    {"DIALOG_NEWPLAYER",
     false,
     {{"INPUT_NAME", Kind::INPUT},
      {"BUTTON_OK", Kind::BUTTON},
      {"BUTTON_CANCEL", Kind::BUTTON},
      {"LABEL_TITLE", Kind::LABEL},
      {"LABEL_TEXT", Kind::LABEL}}},
};

// SPRITE leaves the switch and shares the final return, so the function returns a record on every
// path. A new kind without a case here would be tested as a plain sprite.
const TypeRecord *recordOf(Kind kind) {
  switch (kind) {
  case Kind::BUTTON:
    return &Button::typeRecord;
  case Kind::LABEL:
    return &Label::typeRecord;
  case Kind::INPUT:
    return &InputLabel::typeRecord;
  case Kind::SPRITE:
    break;
  }
  return &Sprite::typeRecord;
}

// The screen built by its engine base, which reads every widget key.
RefPtr<Panel> build(const Screen &screen, Node &description) {
  if (screen.scene) {
    // A scene creates its components in a separate call after construction, while for a dialog the
    // constructor is enough. Without that call findComponent would have nothing to find.
    RefPtr<Scene> scene(new Scene(&description));
    scene->buildFromDescription();
    return scene;
  }
  return RefPtr<Panel>(new Dialog(&description));
}

// A sprite with an image shows it, and a button shows its four frames.
void expectDrawable(Sprite &sprite, Kind kind) {
  // Labels and input fields draw text, so no picture is asked of them.
  if (kind == Kind::BUTTON || kind == Kind::SPRITE) {
    EXPECT_NE(sprite.getImage(), nullptr);
  }
  // The failed EXPECT above does not end the function, so the image is tested again before it is
  // used. The frames are stacked: with four of them, a button 30 high needs a picture 120 high.
  if (kind == Kind::BUTTON && sprite.getImage() != nullptr) {
    EXPECT_EQ(sprite.getHeight() * Button::FRAME_COUNT,
              sprite.getImage()->getHeight());
  }
}

// The labels hung under a button, each with its text inside the button.
int expectTextsFit(Button &button) {
  int labels = 0;
  // Visits the direct children only; a label nested deeper is not counted.
  for (GameNode *child = button.getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (!isKindOf(child, &Label::typeRecord)) {
      continue;
    }
    auto *label = static_cast<Label *>(child);
    ++labels;
    EXPECT_NE(label->getFont(), nullptr);
    EXPECT_FALSE(label->getText().empty());
    // The margin is needed on both sides, so in a button 100 wide the label may take up 100 - 2 *
    // 8 = 84. The height has no margin.
    EXPECT_LE(label->getWidth() + 2 * BUTTON_TEXT_MARGIN, button.getWidth());
    EXPECT_LE(label->getHeight(), button.getHeight());
  }
  // The count lets the caller insist on exactly one label, which also catches a button with no
  // text at all.
  return labels;
}

// Left and right edge of a sprite in its parent's coordinates.
std::pair<int32_t, int32_t> horizontalExtent(const Sprite &sprite) {
  // getX gives the anchor's position, not the left edge. With x 100, an anchor offset of 40 and a
  // width of 80, the sprite reaches from 60 to 140.
  int32_t left = sprite.getX() - fastRound(sprite.getAnchorOffsetX());
  return {left, left + sprite.getWidth()};
}

// The longest name the name field takes, made of the font's widest
// character.
std::u16string widestLongestName(const BitmapFont &font, int32_t maxLength) {
  // Starts from a letter and moves on only to a strictly wider glyph, so the first of several
  // equally wide ones is kept. Characters the font cannot draw are left out.
  char widest = 'A';
  for (int c = BitmapFont::SPACE + 1; c < BitmapFont::GLYPH_COUNT; ++c) {
    if (font.hasGlyph(static_cast<uint8_t>(c)) &&
        font.measureWidth(narrowToWide(std::string(1, static_cast<char>(c)))) >
            font.measureWidth(narrowToWide(std::string(1, widest)))) {
      widest = static_cast<char>(c);
    }
  }
  std::string name(static_cast<size_t>(maxLength), widest);
  // A player's name must also fit into a file name, so the full-length name is cut from its end
  // until it does. The test for empty comes first because pop_back must not be called on an empty
  // string.
  while (!name.empty() && !PlayerManager::fileNameFits(name)) {
    name.pop_back();
  }
  return narrowToWide(name);
}

} // namespace

TEST_F(StagedContent, DescriptionsNameOnlyWhatExists) {
  DescriptionWalk walk;
  for (const RefPtr<Abstract> &item : descriptions().children) {
    // The walk casts each top entry to a node, so anything else has to stop the test here.
    ASSERT_EQ(item->kind, Abstract::KIND_NODE) << item->name;
    walk.node(static_cast<Node &>(*item), item->name);
  }
  // Reports each collected fault as a failure of its own, so they all appear in the output.
  for (const std::string &fault : walk.faults) {
    ADD_FAILURE() << fault;
  }
}

TEST_F(StagedContent, ScreensFindTheComponentsTheyUse) {
  for (const Screen &screen : SCREENS) {
    SCOPED_TRACE(screen.description);
    Node &description = descriptions().findNode(screen.description);
    // A description that is missing or has an unexpected class stops the test here, before a
    // screen is built from it.
    ASSERT_TRUE(GAME_CLASSES.contains(description.typeName));
    RefPtr<Panel> built = build(screen, description);
    for (const Component &component : screen.components) {
      SCOPED_TRACE(component.name);
      GameNode *found = built->findComponent(component.name);
      ASSERT_NE(found, nullptr);
      // Lets a derived class through as well, and has to come before the casts below.
      ASSERT_TRUE(isKindOf(found, recordOf(component.kind)));
      expectDrawable(*static_cast<Sprite *>(found), component.kind);
      if (component.kind == Kind::BUTTON) {
        EXPECT_EQ(expectTextsFit(*static_cast<Button *>(found)), 1);
      }
    }
  }
}

TEST_F(StagedContent, PlayerSlotsAreMadeFromTheirTemplates) {
  Node &description = descriptions().findNode("DIALOG_PLAYERSELECT");
  // The two nodes are templates and not components of the dialog, so they are created through the
  // registry instead of being looked up in a built screen.
  RefPtr<RefCounted> button(ClassRegistry::instance().createFromNode(
      &description.findNode("namebutton")));
  RefPtr<RefCounted> label(ClassRegistry::instance().createFromNode(
      &description.findNode("namelabel")));
  ASSERT_TRUE(isKindOf(button.get(), &Button::typeRecord));
  ASSERT_TRUE(isKindOf(label.get(), &Label::typeRecord));
  auto *slot = static_cast<Button *>(button.get());
  expectDrawable(*slot, Kind::BUTTON);
  EXPECT_NE(static_cast<Label *>(label.get())->getFont(), nullptr);
  // Five slots one below the other, none overlapping the next.
  int32_t spacing =
      description.findNode("namebutton").findValue("spacing").toInt();
  // The spacing must cover at least a button's height: 40 is enough for a button 36 high, 30 is
  // not. Equal values let the slots touch without overlapping.
  EXPECT_GE(spacing, slot->getHeight());
}

// Every place a player's name shows shortens the widest name the name
// field takes to the room it has.
TEST_F(StagedContent, TheWidestLongestNameFitsWhereverItShows) {
  // The name dialog is built only to learn how long a name its input field accepts, so the test
  // follows the description if that limit changes.
  RefPtr<RefCounted> naming(
      DialogDescriptions::instance()->createDialog("DIALOG_NEWPLAYER"));
  ASSERT_TRUE(isKindOf(naming.get(), &Panel::typeRecord));
  auto *field = asKindOf<InputLabel>(
      static_cast<Panel *>(naming.get())->findComponent("INPUT_NAME"));
  ASSERT_NE(field, nullptr);
  ASSERT_GT(field->maxLength, 0);

  RefPtr<RefCounted> select(
      DialogDescriptions::instance()->createDialog("DIALOG_PLAYERSELECT"));
  auto *dialog = asKindOf<PlayerSelectDialog>(select.get());
  ASSERT_NE(dialog, nullptr);
  // build() reads only the scene flag, so the component list can stay empty.
  Screen menuScreen{"SCENE_SELECTION", true, {}};
  RefPtr<Panel> menu =
      build(menuScreen, descriptions().findNode("SCENE_SELECTION"));
  auto *plateLabel =
      asKindOf<Label>(menu->findComponent("LABEL_PLAYERNAME_NAME"));
  auto *plate = asKindOf<Sprite>(menu->findComponent("NAME_PLATE"));
  ASSERT_NE(plateLabel, nullptr);
  ASSERT_NE(plate, nullptr);

  struct Place {
    const char *what;
    Label *label;
    // The room the label has, in the label's parent's coordinates.
    std::pair<int32_t, int32_t> room;
  };
  auto [slotLeft, slotRight] = horizontalExtent(*dialog->nameButtons[0]);
  auto [plateLeft, plateRight] = horizontalExtent(*plate);
  // A slot's label hangs under its button, so the button's own x is subtracted to get the edges in
  // the button's coordinates. With x 200 and edges at 150 and 250 the room is -50 to 50, less the
  // margin of 8 on each side: -42 to 42. The plate's edges are used as they are, which needs the
  // label and the plate to share a parent.
  const Place places[] = {
      {"name slot",
       dialog->nameLabels[0],
       {slotLeft - dialog->nameButtons[0]->getX() + BUTTON_TEXT_MARGIN,
        slotRight - dialog->nameButtons[0]->getX() - BUTTON_TEXT_MARGIN}},
      {"menu plate", plateLabel, {plateLeft, plateRight}},
  };
  for (const Place &place : places) {
    SCOPED_TRACE(place.what);
    ASSERT_NE(place.label, nullptr);
    ASSERT_NE(place.label->getFont(), nullptr);
    // Made anew for each place, because the widest character depends on the font of the label
    // there.
    std::u16string name =
        widestLongestName(*place.label->getFont(), field->maxLength);
    place.label->setText(name);
    ASSERT_EQ(place.label->getLines().size(), 1u);
    // The shown line must differ from the full name, which proves that this name was too wide and
    // really was shortened. A label wide enough for all of it would fail here.
    EXPECT_NE(place.label->getLines()[0], name);
    // Two steps: the text must stay within its label, and the label within its room. Either one
    // alone could still let the name run over the edge.
    EXPECT_LE(place.label->getTextBounds().w, place.label->getWidth());
    auto [left, right] = horizontalExtent(*place.label);
    EXPECT_GE(left, place.room.first);
    EXPECT_LE(right, place.room.second);
  }
}

TEST_F(StagedContent, FullScreenButtonsAndToolTipAreBuilt) {
  Node &handler = descriptions().findNode("DEFAULT_FSH");
  for (const char *key : {"button_minimize", "button_restore", "button_quit"}) {
    SCOPED_TRACE(key);
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(&handler.findNode(key)));
    ASSERT_TRUE(isKindOf(made.get(), &Button::typeRecord));
    expectDrawable(*static_cast<Button *>(made.get()), Kind::BUTTON);
    // The tooltip may be null, so that is tested before the text is read.
    const std::u16string *tooltip =
        static_cast<Button *>(made.get())->getTooltip();
    EXPECT_TRUE(tooltip != nullptr && !tooltip->empty());
  }
  RefPtr<RefCounted> tip(
      DialogDescriptions::instance()->createDialog("DEFAULT_TOOLTIP"));
  ASSERT_TRUE(isKindOf(tip.get(), &ToolTip::typeRecord));
  // The renderer is held as a plain sprite, so its type is checked before it is used as a label.
  // It belongs to the tooltip, which tip keeps alive.
  Sprite *renderer = static_cast<ToolTip *>(tip.get())->renderer.get();
  ASSERT_TRUE(isKindOf(renderer, &Label::typeRecord));
  EXPECT_NE(static_cast<Label *>(renderer)->getFont(), nullptr);
}
