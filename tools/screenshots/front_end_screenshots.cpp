// Builds the front end's screens from the staged descriptions with the
// engine's widgets, lays the dialogs out as the game's screens do, and
// writes each picture as a PNG file.

#include "engine/core/DescriptionFiles.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SceneRootNode.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/InputLabel.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/gui/WidgetState.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Clock.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The size of each picture written; centre() also places dialogs by it.
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
// At most 3000 polls with a 10 ms sleep each, so loading gets about 30 seconds of waiting plus the
// time the loader itself takes.
constexpr int LOAD_POLLS = 3000;
constexpr int POLL_MS = 10;
const std::u16string PLAYER = u"Alice";

// Has to succeed before anything is built, because the scenes, dialogs and surface lookups below
// read what it sets up. Returns false if requests are still pending when the polls run out.
bool loadContent() {
  loadDescriptionFiles();
  DialogDescriptions::create("properties/dialogs.xml");
  ResourceManager::create();
  ResourceManager *manager = ResourceManager::instance();
  manager->descriptionFiles.push_back("properties/resources.xml");
  manager->loadDescriptions();
  // Each described section is requested up front, so the pending check below covers them together
  // and no screen has to ask for its own resources.
  for (const auto &[name, section] : manager->sections) {
    manager->requestSection(name);
  }
  manager->enableLoading();
  // Loading advances through resumeLoader(), so it is called on each turn; the loop ends early
  // once nothing is pending.
  for (int poll = 0; poll < LOAD_POLLS && manager->requestsPending(); ++poll) {
    manager->resumeLoader();
    Sleep(POLL_MS);
  }
  return !manager->requestsPending();
}

// Returns a reference into the document held by the DialogDescriptions singleton, so loadContent()
// must have created it first.
Node &description(const std::string &name) {
  return DialogDescriptions::instance()->document.findNode("dialogs").findNode(
      name);
}

// Checks the engine's type record before the downcast and gives null when the node found is not a
// T. Callers here use the result directly, so the names they pass must exist in the description
// with that type.
template <typename T> T *component(Panel &panel, const std::string &name) {
  GameNode *found = panel.findComponent(name);
  return isKindOf(found, &T::typeRecord) ? static_cast<T *>(found) : nullptr;
}

RefPtr<Scene> buildScene(const std::string &name) {
  RefPtr<Scene> scene(new Scene(&description(name)));
  scene->buildFromDescription();
  return scene;
}

// The engine dialog with the frame painter the game's painter extends.
RefPtr<Dialog> buildDialog(const std::string &name) {
  Node &node = description(name);
  RefPtr<Dialog> dialog(new Dialog(&node));
  // The temporary RefPtr lasts only to the end of this statement, so the dialog has to keep the
  // painter alive from here on.
  dialog->setPainter(
      RefPtr<Painter>(new DialogPainter(&node.findNode("painter"))).get());
  return dialog;
}

// The centre piece with the first frame of the cup, on the top border.
void addOrnament(Dialog &dialog) {
  Surface *piece = findLoaded<Surface>("DIALOGBORDER_CENTERPIECE", "default");
  Surface *cup = findLoaded<Surface>("DIALOGBORDER_COFFEECUP", "default");
  Surface *border = findLoaded<Surface>("DIALOGBORDER_TOP_CENTER", "default");
  // The ornament is optional: with any of the three surfaces absent the dialog is left plain, and
  // the picture is still taken.
  if (piece == nullptr || cup == nullptr || border == nullptr) {
    return;
  }
  // The x comes from the dialog's width at this moment, so the dialog must have its final width
  // before the call. The y is the lower edge of a top border that starts at 0, and the bottom
  // anchor makes the piece stand on it and rise above the dialog.
  RefPtr<Sprite> base(
      new Sprite(dialog.getWidth() / 2, border->getHeight(), piece));
  base->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  RefPtr<Sprite> top(new Sprite(-2, -4, cup));
  // The cup surface is treated as four frames stacked vertically. For a surface 200 high, the
  // sprite becomes 50 high and shows rows 0 to 49.
  top->setHeight(cup->getHeight() / 4);
  top->setSourceRect(0, 0, cup->getWidth(), cup->getHeight() / 4);
  top->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  GameNode::appendChild(base.get(), top.get());
  GameNode::appendChild(&dialog, base.get());
}

// Only moves the dialog; the ornament flag makes room for the piece that addOrnament() attaches
// separately. The dialog's size must already be final.
void centre(Dialog &dialog, bool ornament) {
  int32_t y = (SCREEN_HEIGHT - dialog.getHeight()) / 2;
  Surface *piece = findLoaded<Surface>("DIALOGBORDER_CENTERPIECE", "default");
  Surface *border = findLoaded<Surface>("DIALOGBORDER_TOP_CENTER", "default");
  if (ornament && piece != nullptr && border != nullptr) {
    // Shifts down by half of what the piece sticks out, so dialog and ornament are centred as one.
    // With a dialog 300 high, a piece of 100 and a border of 20, y goes from 150 to 190; the whole
    // then spans 110 to 490, whose middle is 300.
    y += (piece->getHeight() - border->getHeight()) / 2;
  }
  dialog.setX((SCREEN_WIDTH - dialog.getWidth()) / 2);
  dialog.setY(y);
}

// The question dialog's own layout: one centred row of the shown buttons.
void askQuestion(Dialog &dialog, const std::u16string &title,
                 const std::u16string &question,
                 const std::vector<std::string> &shown) {
  constexpr int32_t BUTTON_GAP = 30;
  constexpr int32_t HEIGHT_EXTRA = 65;
  constexpr int32_t WIDTH_EXTRA = 80;
  constexpr int32_t ROW_FROM_BOTTOM = 83;
  auto *titleLabel = component<Label>(dialog, "LABEL_TITLE");
  auto *questionLabel = component<Label>(dialog, "LABEL_QUESTION");
  // Both texts are set before any measuring, since the label sizes read below decide the dialog's
  // size.
  titleLabel->setText(title);
  questionLabel->setText(question);
  std::vector<Button *> buttons;
  int32_t rowWidth = 0;
  int32_t rowHeight = 0;
  // Hides each button directly in the container first, so that only those named in shown appear,
  // whatever the description made visible.
  for (GameNode *child = dialog.getContainer()->getFirstChild();
       child != nullptr; child = child->getNextSibling()) {
    if (isKindOf(child, &Button::typeRecord)) {
      child->setVisible(false);
    }
  }
  for (const std::string &name : shown) {
    Button *button = component<Button>(dialog, name);
    button->setVisible(true);
    buttons.push_back(button);
    // Adds a gap after every button, the last included; two buttons 100 wide give 260. The surplus
    // gap is taken off again when the row is positioned.
    rowWidth += button->getWidth() + BUTTON_GAP;
    rowHeight = std::max(rowHeight, button->getHeight());
  }
  int32_t contentWidth = std::max<int32_t>(
      {titleLabel->getWidth(), questionLabel->getWidth(), rowWidth});
  int32_t height = questionLabel->getY() + questionLabel->getHeight() +
                   rowHeight + HEIGHT_EXTRA;
  dialog.setHeight(height);
  dialog.setWidth(contentWidth + WIDTH_EXTRA);
  // Read back from the dialog, so the positions below follow the width it reports.
  int32_t width = dialog.getWidth();
  titleLabel->setX(width / 2);
  questionLabel->setX(width / 2);
  // Left edge of the row without the trailing gap. For a dialog 400 wide and a rowWidth of 260,
  // this is 200 - 115 = 85.
  int32_t rowX = width / 2 - (rowWidth - BUTTON_GAP) / 2;
  for (Button *button : buttons) {
    // A button's x is treated as its middle. Continuing the example, the two buttons get 135 and
    // 265, evenly placed around 200.
    button->setX(rowX + button->getWidth() / 2);
    button->setY(height - ROW_FROM_BOTTOM);
    rowX += button->getWidth() + BUTTON_GAP;
  }
  // 400 is half the screen width. Vertically, 30 percent of the dialog lies above y 180 and the
  // rest below: a height of 200 gives a y of 120.
  dialog.setX(static_cast<int32_t>(400 - 0.5 * width));
  dialog.setY(static_cast<int32_t>(180 - 0.3 * dialog.getHeight()));
}

// Five slots from the templates, the first three taken, the second marked.
void fillPlayerSlots(Dialog &dialog) {
  constexpr int SLOTS = 5;
  const std::u16string names[] = {u"Alice", u"Bruno", u"Chiara"};
  Node &node = description("DIALOG_PLAYERSELECT");
  Node &buttonTemplate = node.findNode("namebutton");
  int32_t spacing = buttonTemplate.findValue("spacing").toInt();
  int32_t offset = buttonTemplate.findValue("offset").toInt();
  auto *border = component<Sprite>(dialog, "BORDER");
  for (int slot = 0; slot < SLOTS; ++slot) {
    RefPtr<Button> button(new Button(&buttonTemplate));
    button->setX(dialog.getWidth() / 2);
    // Each button starts at the template's own y, so slot 0 stays there and later slots move down
    // by one spacing each.
    button->setY(button->getY() + slot * spacing);
    RefPtr<Label> label(new Label(&node.findNode("namelabel")));
    // Matches the length of names; the remaining slots keep the label as the template describes
    // it.
    if (slot < 3) {
      label->setText(names[slot]);
    }
    // The label is a child of its button, so its position is relative to that slot.
    GameNode::appendChild(button.get(), label.get());
    dialog.addComponent(button.get());
    if (slot == 1) {
      border->setY(button->getY() + offset);
    }
    if (slot == 2) {
      button->setState(STATE_OVER);
    }
  }
  // Moved last, so the mark is drawn over the slots.
  GameNode::appendChild(dialog.getContainer(), border);
}

// Writes the surface as 8-bit RGB without alpha. Returns false if the file cannot be opened,
// libpng reports an error or closing fails.
bool writePng(MemorySurface32 &surface, const std::string &file) {
  FILE *out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this must be set before the first write call;
  // the branch then releases the structures and the file.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, surface.getWidth(), surface.getHeight(), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(3 * surface.getWidth());
  for (int32_t y = 0; y < surface.getHeight(); ++y) {
    for (int32_t x = 0; x < surface.getWidth(); ++x) {
      uint32_t word = surface.pixelWords()[surface.pixelIndex(x, y)];
      // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
      // The word 0xFF336699 becomes the bytes 0x33, 0x66, 0x99.
      row[3 * x] = static_cast<png_byte>(word >> 16);
      row[3 * x + 1] = static_cast<png_byte>(word >> 8);
      row[3 * x + 2] = static_cast<png_byte>(word);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a failed close counts as a failed
  // picture.
  return std::fclose(out) == 0;
}

// Renders onto a fresh surface each time, so nothing carries over from an earlier picture.
bool shoot(Scene &scene, const std::string &file) {
  RefPtr<MemorySurface32> surface(
      new MemorySurface32(SCREEN_WIDTH, SCREEN_HEIGHT));
  RefPtr<Canvas> canvas(surface->createCanvas());
  scene.draw(canvas.get());
  RenderTask::renderWalk(canvas.get(), scene.getRoot(), scene.getRoot());
  bool written = writePng(*surface, file);
  std::printf("%s %s\n", written ? "wrote" : "cannot write", file.c_str());
  return written;
}

// The main menu with one button under the pointer and one pressed.
RefPtr<Scene> buildMenu() {
  RefPtr<Scene> menu = buildScene("SCENE_SELECTION");
  component<Label>(*menu, "LABEL_PLAYERNAME_NAME")->setText(PLAYER);
  component<Button>(*menu, "BUTTON_CAREER_MODE")->setState(STATE_OVER);
  component<Button>(*menu, "BUTTON_HELP")->setState(STATE_PRESSED);
  return menu;
}

// The dialog open over a fresh main menu.
bool shootOverMenu(Dialog &dialog, const std::string &file) {
  // A new menu for every call keeps earlier dialogs out of the picture. The dialog is appended
  // last to the root, which puts it above the menu's own nodes.
  RefPtr<Scene> menu = buildMenu();
  GameNode::appendChild(menu->getRoot(), &dialog);
  return shoot(*menu, file);
}

} // namespace

// Exits with 2 for wrong usage, 1 if loading or any picture fails, and 0 otherwise.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
    return 2;
  }
  // The folder must already exist, because opening a file for writing does not create it.
  std::string out = std::string(argv[1]) + "/";
  if (!loadContent()) {
    std::fprintf(stderr, "the resources did not finish loading\n");
    return 1;
  }
  Properties &texts = *Properties::instance();
  // Combined with &=, which always evaluates its right side, so one failed picture does not stop
  // the later ones but still fails the run.
  bool written = true;
  {
    RefPtr<Scene> loading = buildScene("SCENE_LOADING");
    // Swaps the two sprites to show the loading screen in its finished state.
    component<Sprite>(*loading, "LOADINGTEXT")->setVisible(false);
    component<Sprite>(*loading, "READYTEXT")->setVisible(true);
    written &= shoot(*loading, out + "loading.png");
  }
  written &= shoot(*buildMenu(), out + "main_menu.png");

  RefPtr<Dialog> question = buildDialog("DIALOG_GENERAL_QUESTIONS");
  askQuestion(*question, texts.getText("TEXT_QUIT_HEADER"),
              texts.getText("TEXT_QUESTION_QUIT"),
              {"QUESTION_BUTTON_YES", "QUESTION_BUTTON_NO"});
  // Set after the layout, so the picture shows one button highlighted; the fullscreen question
  // below leaves both in their normal state.
  component<Button>(*question, "QUESTION_BUTTON_NO")->setState(STATE_OVER);
  written &= shootOverMenu(*question, out + "question.png");

  RefPtr<Dialog> fullscreen = buildDialog("DIALOG_GENERAL_QUESTIONS");
  askQuestion(*fullscreen, texts.getText("TEXT_FULLSCREEN_SWITCH_TITLE"),
              texts.getText("TEXT_FULLSCREEN_SWITCH_TEXT"),
              {"QUESTION_BUTTON_YES", "QUESTION_BUTTON_NO"});
  written &= shootOverMenu(*fullscreen, out + "fullscreen_question.png");

  RefPtr<Dialog> players = buildDialog("DIALOG_PLAYERSELECT");
  // The slots are placed by the dialog's width and lie inside its container, so centring the
  // dialog afterwards moves them along.
  fillPlayerSlots(*players);
  centre(*players, true);
  addOrnament(*players);
  written &= shootOverMenu(*players, out + "player_select.png");

  RefPtr<Dialog> name = buildDialog("DIALOG_NEWPLAYER");
  auto *input = component<InputLabel>(*name, "INPUT_NAME");
  input->setText(PLAYER, true);
  input->setFocus(true);
  centre(*name, true);
  addOrnament(*name);
  written &= shootOverMenu(*name, out + "name_input.png");

  ResourceManager::shutdown();
  DialogDescriptions::releaseInstance();
  Properties::releaseInstance();
  return written ? 0 : 1;
}
