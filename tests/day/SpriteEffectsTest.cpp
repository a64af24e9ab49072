/*
 * Checks the sprite and dialog effects by stepping time in frames of 10 ms and reading alpha,
 * shown size, position and tree membership after each step. The effects work by queuing modifiers
 * on a node, so nothing moves until a test runs them: through Stage for blinking, through a Scene
 * for dialog fades, or directly with GameNode::runModifiers for jiggling. Several tests queue a
 * modifier of their own before or after the effect, to see whether it is dropped, held back or run
 * at once. Creating objects from descriptions and stretching images with alpha need no frames and
 * are checked on their results.
 */
#include "game/day/SpriteEffects.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int32_t FRAME = 10;
constexpr int32_t WIDTH = 60;
constexpr int32_t HEIGHT = 40;
// The three resizes together.
constexpr int32_t JIGGLE_MS = 350;
// Each modifier finishes in the frame after its time has run out.
constexpr int32_t SLACK = 4 * FRAME;

// One node under a root, run frame by frame by the scene's modifier and
// removal walks. `now` is the time at the start of the next frame.
class Stage {
public:
  explicit Stage(GameNode *node) { GameNode::appendChild(root.get(), node); }

  // Modifiers run before the remover, so a node that asks for removal is out of the tree by the
  // end of the same frame. The clock moves last, so a callback run in this frame reads the frame's
  // start time.
  void frame() {
    updater->update(FRAME);
    remover->update(FRAME);
    now += FRAME;
  }

  // The root must stay declared first: members are built in this order, and the next two take its
  // pointer.
  RefPtr<GameNode> root{new GameNode()};
  RefPtr<ModifierUpdater> updater{new ModifierUpdater(root.get())};
  RefPtr<NodeRemover> remover{new NodeRemover(root.get())};
  int32_t now = 0;
};

// A modifier that notes the time of the frame it ran in.
struct RunNote {
  // Not owned, so the stage must outlive the modifier that carries this note.
  const Stage *stage;
  int32_t ranAt = -1;
};

// A further run would overwrite the time, so ranAt is that of the latest run, or -1 if there was
// none.
void noteRun(void *context, GameNode *) {
  auto *note = static_cast<RunNote *>(context);
  note->ranAt = note->stage->now;
}

struct Shown {
  int32_t w;
  int32_t h;
};

// A resize shows in the display rectangle and leaves the sprite's own width and height alone.
// Without a rectangle the sprite appears at its own size.
Shown shownSize(const Sprite &sprite) {
  const Rect *rect = sprite.getDisplayRect();
  return rect != nullptr ? Shown{rect->w, rect->h}
                         : Shown{sprite.getWidth(), sprite.getHeight()};
}

// The wait is in milliseconds and follows the resizes.
struct JiggleCase {
  const char *what;
  int32_t waitAfter;
  bool remove;
};

struct CreateCase {
  const char *id;
  // The x of the sprite made, or -1 for nothing made.
  int32_t madeX;
};

TEST(CreateByClassName, MakesTheRegisteredClassOfARootDescription) {
  RefPtr<DialogDescriptions> descriptions(
      new DialogDescriptions("no such file.xml"));
  // The named file does not exist, so the descriptions come from this text alone.
  ASSERT_TRUE(descriptions->document.loadText(R"(<d>
      <Sprite id="SPRITE_AT_ROOT" x="7"/>
      <Integer id="NUMBER">3</Integer>
      <Vector id="LIST"><Sprite x="1"/></Vector>
      <NoSuchClass id="UNREGISTERED"/>
      <Node id="dialogs"><Sprite id="SPRITE_IN_DIALOGS" x="9"/></Node>
    </d>)"));
  const std::vector<CreateCase> cases = {
      {"SPRITE_AT_ROOT", 7},
      {"MISSING", -1},
      // Only the root is looked at, not the dialogs below it.
      {"SPRITE_IN_DIALOGS", -1},
      {"NUMBER", -1},
      {"LIST", -1},
      {"UNREGISTERED", -1},
  };
  for (const CreateCase &c : cases) {
    SCOPED_TRACE(c.id);
    // The RefPtr is to be the only holder. The count of 1 checked below shows that
    // createByClassName gives away the new object without keeping a reference.
    RefPtr<RefCounted> made(createByClassName(descriptions.get(), c.id));
    if (c.madeX < 0) {
      EXPECT_EQ(made.get(), nullptr);
      continue;
    }
    // The kind is checked first because the cast below does no check of its own.
    ASSERT_TRUE(isKindOf(made.get(), &Sprite::typeRecord));
    EXPECT_EQ(static_cast<Sprite *>(made.get())->getX(), c.madeX);
    EXPECT_EQ(made->referenceCount(), 1);
  }
  // Null descriptions give null, just as an unknown id does.
  EXPECT_EQ(createByClassName(nullptr, "SPRITE_AT_ROOT"), nullptr);
}

// Five dips of 200 ms down and 100 ms back, 200 ms opaque between them.
constexpr int32_t FLASH_MS = 2300;

struct FlashCase {
  bool removeWhenDone;
  // When a modifier added after the blink first runs.
  int32_t laterRunsAt;
  // When the sprite has left the tree, or -1.
  int32_t goneAt;
};

// Each dip and the pause after it take 500 ms, so the second dip starts at 500: at 600 it is
// halfway down, alpha 127, and at 700 it is at 0. The fifth starts at 2000, reaches 0 at 2200, and
// 90 of its 100 ms back give 255 * 90 / 100 = 229 at 2290. No pause follows it, hence 5 * 300 + 4
// * 200 = 2300.
TEST(FlashSprite, DipsFiveTimesThenHoldsBackOrRemoves) {
  // Alpha by the time of the frame that shows it.
  const std::map<int32_t, int32_t> trace = {
      {0, 255},   {100, 127},  {200, 0},       {250, 127},
      {300, 255}, {450, 255},  {600, 127},     {700, 0},
      {2200, 0},  {2290, 229}, {FLASH_MS, 255}};
  const std::vector<FlashCase> cases = {
      {false, FLASH_MS, -1},
      {true, 0, FLASH_MS},
  };
  for (const FlashCase &c : cases) {
    SCOPED_TRACE(c.removeWhenDone);
    RefPtr<Sprite> sprite(new Sprite(0, 0, WIDTH, HEIGHT));
    // The blink does not start from the sprite's alpha: this 40 must become 255 as soon as
    // flashSprite returns.
    sprite->setAlpha(40);
    Stage stage(sprite.get());
    flashSprite(sprite.get(), c.removeWhenDone);
    EXPECT_EQ(sprite->getAlpha(), 255);
    // Added behind the blink. When the sprite is kept, the blink holds it back until 2300; when
    // the sprite is to be removed, it runs in the very first frame.
    RunNote later{&stage};
    GameNode::addModifier(sprite.get(), new CallbackModifier(&later, noteRun));

    int32_t dips = 0;
    int32_t goneAt = -1;
    while (stage.now <= FLASH_MS + SLACK) {
      // Read before the frame, because frame() moves the clock on.
      int32_t shownAt = stage.now;
      stage.frame();
      auto expected = trace.find(shownAt);
      if (expected != trace.end()) {
        EXPECT_EQ(sprite->getAlpha(), expected->second) << "at " << shownAt;
      }
      // Alpha is 0 in a single frame of each dip, so counting such frames counts the dips.
      dips += sprite->getAlpha() == 0 ? 1 : 0;
      if (goneAt < 0 && sprite->getParent() == nullptr) {
        goneAt = shownAt;
      }
    }
    EXPECT_EQ(dips, 5);
    // Full alpha is restored in both cases, also on the sprite that has left the tree, which the
    // RefPtr above keeps readable.
    EXPECT_EQ(sprite->getAlpha(), 255);
    EXPECT_TRUE(sprite->getModifiers().empty());
    EXPECT_EQ(later.ranAt, c.laterRunsAt);
    EXPECT_EQ(goneAt, c.goneAt);
  }
}

// A 2 x 2 picture with the alphas 0, 85, 170 and 255.
constexpr uint32_t ALPHAS[4] = {0, 85, 170, 255};
// No test pixel has this value, so a pixel that was not written stands out.
constexpr uint32_t JUNK = 0x12345678u;

// Fills row by row: alphas 0 and 85 on top, 170 and 255 below.
RefPtr<MemorySurface32> twoByTwo(uint32_t (*pixel)(uint32_t alpha)) {
  RefPtr<MemorySurface32> source(makeMemorySurface32(2, 2));
  for (int32_t i = 0; i < 4; ++i) {
    source->pixelWords()[source->pixelIndex(i % 2, i / 2)] = pixel(ALPHAS[i]);
  }
  return source;
}

RefPtr<MemorySurface32> junkFilled(int32_t width, int32_t height) {
  RefPtr<MemorySurface32> surface(makeMemorySurface32(width, height));
  std::fill(surface->pixelWords(), surface->pixelWords() + width * height,
            JUNK);
  // Cleared here so that a true flag afterwards must have been set by the stretch.
  surface->hasAlpha = false;
  return surface;
}

// Colours that have nothing to do with the alphas.
uint32_t colouredPixel(uint32_t alpha) {
  // Alpha 85, for example, gives 85 / 5 = 17, so the pixel is 0x552180DF. An alpha taken from a
  // colour byte would not match.
  return alpha << 24 | (0x10u + alpha / 5) << 16 | 0x80u << 8 |
         (0xF0u - alpha / 5);
}

// Grey as light as the pixel is opaque: alpha scaled as the colour is
// keeps the bytes equal.
uint32_t greyOfAlpha(uint32_t alpha) {
  return alpha << 24 | alpha << 16 | alpha << 8 | alpha;
}

TEST(StretchImageWithAlpha, PlainCopiesEachPixelWithItsAlpha) {
  RefPtr<MemorySurface32> source = twoByTwo(colouredPixel);
  RefPtr<MemorySurface32> destination = junkFilled(4, 4);
  stretchImageWithAlpha(source.get(), destination.get(), false);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      // Each source pixel covers a block of 2 x 2. For x = 3 and y = 1 the index is 0 * 2 + 1 = 1,
      // the pixel with alpha 85.
      EXPECT_EQ(destination->pixelWords()[destination->pixelIndex(x, y)],
                colouredPixel(ALPHAS[(y / 2) * 2 + x / 2]));
    }
  }
  EXPECT_TRUE(destination->hasAlpha);
  EXPECT_TRUE(source->hasAlpha);
}

TEST(StretchImageWithAlpha, SmoothScalesTheAlphaAsTheColour) {
  RefPtr<MemorySurface32> source = twoByTwo(greyOfAlpha);
  RefPtr<MemorySurface32> destination = junkFilled(4, 4);
  stretchImageWithAlpha(source.get(), destination.get(), true);
  std::set<uint32_t> alphas;
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      uint32_t pixel = destination->pixelWords()[destination->pixelIndex(x, y)];
      uint32_t alpha = pixel >> 24;
      // The source has four equal bytes in each pixel, so alpha put through a different filter or
      // rounding than the colour would break this equality.
      EXPECT_EQ(pixel, greyOfAlpha(alpha));
      alphas.insert(alpha);
    }
  }
  // Some pixels lie between the source's: the smoothing interpolated.
  EXPECT_GT(alphas.size(), 4u);
  EXPECT_TRUE(destination->hasAlpha);
  EXPECT_TRUE(source->hasAlpha);
}

// A 16-bit or null surface on either side makes the call return without touching the other. The
// junk pixel and the cleared alpha flag show that the destination was left as it was.
TEST(StretchImageWithAlpha, LeavesAnythingButTwo32BitSurfacesAlone) {
  RefPtr<MemorySurface32> source = twoByTwo(colouredPixel);
  RefPtr<MemorySurface16> narrow(makeMemorySurface16(2, 2));
  RefPtr<MemorySurface32> destination = junkFilled(4, 4);
  stretchImageWithAlpha(narrow.get(), destination.get(), true);
  stretchImageWithAlpha(nullptr, destination.get(), false);
  EXPECT_EQ(destination->pixelWords()[destination->pixelIndex(1, 1)], JUNK);
  EXPECT_FALSE(destination->hasAlpha);
  stretchImageWithAlpha(source.get(), narrow.get(), false);
  EXPECT_EQ(narrow->pixelWords()[0], 0);
  stretchImageWithAlpha(source.get(), nullptr, false);
}

// A scene of its own on the test display, run frame by frame.
class DialogFadeTest : public ::testing::Test {
protected:
  // A time that is not a multiple of FRAME is rounded up to a whole frame.
  void frames(int32_t milliseconds) {
    for (int32_t t = 0; t < milliseconds; t += FRAME) {
      run.frame(FRAME);
    }
  }

  scene_test::DisplayScope display;
  scene_test::DescriptionScope descriptions{
      R"(<Dialog id="DIALOG_PLAIN" width="100" height="50"/>)"};
  // Must stay declared before run, which is built from *scene.
  RefPtr<Scene> scene{new Scene(nullptr)};
  scene_test::SceneFrames run{*scene};
};

// Both ways are needed: the dialog takes no input itself, and its chain does not use its list of
// widgets.
bool isDeaf(const Dialog &dialog) {
  return !dialog.isInputEnabled() && !dialog.chain.useList;
}

// The fade turns buffering on whatever the dialog had before and leaves it off at the end, so the
// pass that starts buffered ends unbuffered as well.
TEST_F(DialogFadeTest, FadesInDeafAndAsOnePictureThenGoesLive) {
  for (bool buffered : {false, true}) {
    SCOPED_TRACE(buffered);
    RefPtr<Dialog> dialog(new Dialog(nullptr));
    dialog->setBuffered(buffered);
    scene->showDialog(dialog.get());
    // Queued before the fade and meant to move the dialog to x = 50. It must never run, because
    // fadeInDialog clears the modifiers already there.
    GameNode::addModifier(dialog.get(),
                          new MoveModifier(0, 0, 50, 0, 0, false));
    fadeInDialog(dialog.get());
    EXPECT_EQ(dialog->getAlpha(), 0);
    EXPECT_TRUE(isDeaf(*dialog));
    EXPECT_TRUE(dialog->isBuffered());
    EXPECT_FALSE(dialog->getContainer()->isVisible());

    frames(150);
    EXPECT_GT(dialog->getAlpha(), 0);
    EXPECT_LT(dialog->getAlpha(), 255);
    EXPECT_TRUE(isDeaf(*dialog));
    EXPECT_TRUE(dialog->isBuffered());

    // Brings the total to 320 ms, two frames beyond the 300 ms by which the fade is due to end.
    frames(150 + 2 * FRAME);
    EXPECT_EQ(dialog->getAlpha(), 255);
    EXPECT_TRUE(dialog->isInputEnabled());
    EXPECT_TRUE(dialog->chain.useList);
    EXPECT_FALSE(dialog->isBuffered());
    EXPECT_TRUE(dialog->getContainer()->isVisible());
    // What it had before the fade was dropped.
    EXPECT_EQ(dialog->getX(), 0);
    // Closed and given a frame, so that the next pass starts without this dialog in the scene.
    scene->closeDialog(dialog.get());
    run.frame(FRAME);
  }
}

TEST_F(DialogFadeTest, CentresTheQuestionHighWithItsWidgetsLive) {
  RefPtr<Dialog> dialog(new Dialog(nullptr));
  dialog->setWidth(380);
  dialog->setHeight(215);
  // Turned off first, so that the true value below is the work of centreQuestionDialog.
  dialog->chain.useList = false;
  centreQuestionDialog(dialog.get());
  // A width of 380 with 210 on either side makes 800.
  EXPECT_EQ(dialog->getX(), 210);
  EXPECT_EQ(dialog->getY(), 115);
  EXPECT_TRUE(dialog->chain.useList);
}

TEST_F(DialogFadeTest, FadesOutDeafThenClosesAndLeavesTheTable) {
  constexpr int32_t DURATION = 200;
  Dialog *dialog = scene->getDialog("DIALOG_PLAIN", true);
  ASSERT_NE(dialog, nullptr);
  // Keeps the dialog alive once the scene lets go of it. The pointer stays readable, and its
  // address cannot be reused by the new dialog it is compared with at the end.
  RefPtr<Dialog> faded(dialog);
  scene->showDialog(dialog);
  fadeOutAndCloseDialog(dialog, scene.get(), DURATION);
  EXPECT_EQ(dialog->getAlpha(), 255);
  EXPECT_TRUE(isDeaf(*dialog));
  EXPECT_TRUE(dialog->isBuffered());

  // At 180 of 200 ms the dialog must still be open: closing comes after the fade, not at its
  // start.
  frames(DURATION - 2 * FRAME);
  EXPECT_TRUE(scene->isOpen(dialog));
  EXPECT_LT(dialog->getAlpha(), 255);
  EXPECT_TRUE(isDeaf(*dialog));

  // Now 220 ms have passed, which leaves two frames for the closing callback to run after the
  // fade.
  frames(4 * FRAME);
  EXPECT_FALSE(scene->isOpen(dialog));
  EXPECT_EQ(dialog->getParent(), nullptr);
  // The next request makes a new one.
  EXPECT_NE(scene->getDialog("DIALOG_PLAIN", true), dialog);
}

// The callback looks the dialog up by name in the scene's table. The loose dialog is shown but not
// listed there, so it stays open, and a null scene is ignored. The listed dialog can still be
// taken from the table afterwards.
TEST_F(DialogFadeTest, ClosingANameNotInTheTableDoesNothing) {
  Dialog *listed = scene->getDialog("DIALOG_PLAIN", true);
  RefPtr<Dialog> loose(new Dialog(nullptr));
  loose->name = "DIALOG_LOOSE";
  scene->showDialog(listed);
  scene->showDialog(loose.get());
  closeDialogCallback(scene.get(), loose.get());
  closeDialogCallback(nullptr, listed);
  run.frame(FRAME);
  EXPECT_TRUE(scene->isOpen(loose.get()));
  EXPECT_TRUE(scene->isOpen(listed));
  EXPECT_EQ(scene->takeDialog("DIALOG_PLAIN").get(), listed);
}

// From 60 x 40 the sprite goes to 85 x 25 at its widest and 40 x 55 at its tallest. Then it either
// returns to its own size or shrinks to nothing.
TEST(JiggleSprite, SquashesStretchesThenSettlesOrGoes) {
  const std::vector<JiggleCase> cases = {
      {"settles back", 0, false},
      {"settles back, then waits", 1500, false},
      {"shrinks away and goes", 0, true},
      {"shrinks away and goes after the wait", 1500, true},
  };
  for (const JiggleCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Sprite> sprite(new Sprite(0, 0, WIDTH, HEIGHT));
    jiggleSprite(sprite.get(), c.waitAfter, c.remove);
    int32_t end = JIGGLE_MS + c.waitAfter;
    int32_t removedAt = -1;
    Shown widest{0, 0};
    Shown tallest{0, 0};
    for (int32_t t = FRAME; t <= end + SLACK; t += FRAME) {
      // There is no root or remover here, so a removal appears as a request on the sprite, not as
      // a lost parent.
      GameNode::runModifiers(sprite.get(), FRAME);
      Shown now = shownSize(*sprite);
      // Width and height are stored together from the first frame that reaches the peak, so the
      // checks below compare both sides at one moment.
      if (now.w > widest.w) {
        widest = now;
      }
      if (now.h > tallest.h) {
        tallest = now;
      }
      if (removedAt < 0 && sprite->isRemoveRequested()) {
        removedAt = t;
      }
    }
    EXPECT_EQ(widest.w, WIDTH + 25);
    EXPECT_EQ(widest.h, HEIGHT - 15);
    EXPECT_EQ(tallest.w, WIDTH - 20);
    EXPECT_EQ(tallest.h, HEIGHT + 15);
    EXPECT_TRUE(sprite->getModifiers().empty());
    if (c.remove) {
      // The request may come only after the wait: from 350 ms without one, from 1850 ms with 1500.
      EXPECT_GE(removedAt, end);
      EXPECT_LE(removedAt, end + SLACK);
      EXPECT_EQ(shownSize(*sprite).w, 0);
      EXPECT_EQ(shownSize(*sprite).h, 0);
    } else {
      EXPECT_EQ(removedAt, -1);
      // The display rectangle is dropped once the sprite has settled, so later changes to its own
      // size show again.
      EXPECT_EQ(sprite->getDisplayRect(), nullptr);
    }
  }
}

TEST(JiggleSprite, HoldsBackWhatIsAddedAfterItUntilTheWaitEnds) {
  constexpr int32_t WAIT = 1500;
  RefPtr<Sprite> sprite(new Sprite(0, 0, WIDTH, HEIGHT));
  jiggleSprite(sprite.get(), WAIT, false);
  // A fade of no duration takes alpha to 0 as soon as it runs, so alpha tells whether the queue
  // has got past the jiggle and its wait.
  GameNode::addModifier(sprite.get(), new AlphaFadeModifier(255, 0, 0));
  int32_t t = 0;
  // Stops 40 ms short of 1850, while the wait still blocks the queue.
  for (; t < JIGGLE_MS + WAIT - SLACK; t += FRAME) {
    GameNode::runModifiers(sprite.get(), FRAME);
  }
  EXPECT_EQ(sprite->getAlpha(), 255);
  // Goes on from the same t, to 40 ms past the end of the wait.
  for (; t <= JIGGLE_MS + WAIT + SLACK; t += FRAME) {
    GameNode::runModifiers(sprite.get(), FRAME);
  }
  EXPECT_EQ(sprite->getAlpha(), 0);
}

} // namespace
