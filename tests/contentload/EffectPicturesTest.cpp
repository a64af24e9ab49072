/*
 * Runs visual effects of the game off screen, saves a picture of each as a PNG and fails if an
 * effect leaves no visible trace. Each effect is started under a fresh root node and stepped in
 * fixed frames over a piece of the menu's background, then compared with the same background
 * without an effect. The effects share the random generator and the game flow, which must exist
 * before the first one starts. A second test draws the whole menu and compares it with its night
 * overlay in the same way.
 */
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/CheatText.h"
#include "game/day/FlyingSprites.h"
#include "game/day/GameFlow.h"
#include "game/day/MoneyFloater.h"
#include "game/day/NightBalance.h"
#include "game/day/Sparkles.h"
#include "game/day/TreatHearts.h"
#include "tests/contentload/StagedContent.h"

#include <png.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The pictures land in the working folder's "effects", to be looked at.
const std::filesystem::path PICTURES = "effects";
constexpr int32_t WIDTH = 240;
constexpr int32_t HEIGHT = 160;
constexpr int32_t CENTRE_X = WIDTH / 2;
constexpr int32_t CENTRE_Y = HEIGHT / 2;
// A moment is reached in whole steps of this length, so its time is in effect rounded up: 150 ms
// is 15 frames, and 155 would be 16.
constexpr int32_t FRAME_MS = 10;
constexpr uint32_t SEED = 2024;
// A stretch of the menu's wall and counter behind each effect.
constexpr int32_t WALL_X = 240;
constexpr int32_t WALL_Y = 370;

// Copies the pixels row by row into packed RGB bytes and has libpng write them. The top byte of
// each pixel is dropped, so the file has no alpha. Returns false if the file can't be written.
bool writePicture(const MemorySurface32 &surface, const std::string &name) {
  std::vector<uint8_t> rgb;
  for (int32_t y = 0; y < surface.getHeight(); ++y) {
    for (int32_t x = 0; x < surface.getWidth(); ++x) {
      uint32_t pixel = surface.pixelWords()[surface.pixelIndex(x, y)];
      // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut off the rest.
      // A pixel 0x00FF8040 gives the bytes FF, 80, 40.
      rgb.insert(rgb.end(), {static_cast<uint8_t>(pixel >> 16),
                             static_cast<uint8_t>(pixel >> 8),
                             static_cast<uint8_t>(pixel)});
    }
  }
  png_image image{};
  // libpng refuses an image whose version is not set; the fields not named here stay zero from the
  // initialiser.
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.getWidth());
  image.height = static_cast<png_uint_32>(surface.getHeight());
  image.format = PNG_FORMAT_RGB;
  std::filesystem::create_directories(PICTURES);
  std::string path = (PICTURES / (name + ".png")).string();
  // The second 0 is the row stride, which tells libpng that the rows follow each other without
  // padding, as they do in rgb.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0,
                                 nullptr) != 0;
}

struct Moment {
  const char *name;
  int32_t at;
  // Starts the effect under the parent, centred on the picture.
  std::function<void(GameNode *parent)> start;
};

// A picture of the effect `at` ms after it began, over the menu's wall,
// run through the scene's walks frame by frame as the game runs it.
RefPtr<MemorySurface32> picture(const Moment &moment, Surface *wall) {
  // Declared before the updater and the remover, which work on it by plain pointer, so it is
  // destroyed after them.
  RefPtr<GameNode> root(new GameNode);
  ModifierUpdater updater(root.get());
  NodeRemover remover(root.get());
  RefPtr<MemorySurface32> screen(new MemorySurface32(WIDTH, HEIGHT));
  RefPtr<Canvas> canvas(screen->createCanvas());
  moment.start(root.get());
  // For `at` = 420, t goes from 0 to 410, which makes 42 frames. With 0 no frame would run and
  // nothing would be drawn.
  for (int32_t t = 0; t < moment.at; t += FRAME_MS) {
    updater.update(FRAME_MS);
    if (wall != nullptr) {
      // Copied again in each frame to cover what the last one drew; otherwise a moving effect
      // would leave a trail.
      canvas->copyImage(wall, 0, 0, WALL_X, WALL_Y, WIDTH, HEIGHT);
    }
    RenderTask::renderWalk(canvas.get(), root.get(), root.get());
    // Comes after the drawing, so a node taken out in this frame has still been drawn in it.
    remover.update(FRAME_MS);
  }
  return screen;
}

// Compares the colour bits only and ignores the top byte. The loop runs over the size of a, so b
// must have the same size.
bool differs(const MemorySurface32 &a, const MemorySurface32 &b) {
  for (int32_t i = 0; i < a.getWidth() * a.getHeight(); ++i) {
    if ((a.pixelWords()[i] ^ b.pixelWords()[i]) & 0xFFFFFF) {
      return true;
    }
  }
  return false;
}

} // namespace

// Every effect mid-flight, pictured with the game's own fonts and pictures
// in effects/*.png below the working folder.
TEST_F(StagedContent, EffectsMidFlightArePictured) {
  // A fixed seed makes the random draws repeat from run to run, so the pictures can be compared by
  // eye.
  Random::create(SEED);
  GameFlow::create();
  Surface *wall =
      findLoaded<Surface>("BACKGROUND_MENU", "SECTION_SELECTION_SCENE");
  ASSERT_NE(wall, nullptr);
  // Gives back a start function for one style. The style is captured by value because the outer
  // call has ended by the time the effect starts.
  auto floater = [](int32_t style) {
    return [style](GameNode *parent) {
      RefPtr<SpriteLabel> label =
          showMoneyFloater(u"+1,234$", CENTRE_X, CENTRE_Y, style, 0);
      // Leaves only this start function, not the test. The picture then shows the bare wall and
      // fails the comparison below as well.
      ASSERT_TRUE(label);
      GameNode::appendChild(parent, label.get());
    };
  };
  const std::vector<Moment> moments = {
      {"floater_style1_dropping", 300, floater(1)},
      {"floater_style1_standing", 1500, floater(1)},
      {"floater_style0", 500, floater(0)},
      {"floater_style2", 350, floater(2)},
      {"floater_style4", 600, floater(4)},
      {"floater_style6", 700, floater(6)},
      {"floater_style7", 400, floater(7)},
      {"sparkle_burst", 150,
       [](GameNode *parent) {
         showSparkle(parent, CENTRE_X, CENTRE_Y, 7, 30, 400, 0);
       }},
      {"sparkle_ring", 350,
       [](GameNode *parent) {
         sparkleRing(0, parent, CENTRE_X, CENTRE_Y, 40, 4);
       }},
      {"treat_hearts_small", 330,
       [](GameNode *parent) {
         // The small hearts are given no parent, so the game flow's own layer is hung under the
         // picture's root for the walk to reach them.
         GameNode::appendChild(parent, GameFlow::instance()->layers[5].get());
         showTreatHeartsSmall(CENTRE_X, CENTRE_Y);
       }},
      {"treat_heart_big", 900,
       [](GameNode *parent) {
         GameNode::appendChild(parent,
                               showTreatHeartBig(CENTRE_X, HEIGHT - 20).get());
       }},
      // The register's arc, from a register standing below the middle.
      {"coins", 420,
       [](GameNode *parent) {
         // The register stands at (139, 215), below the 160 high picture. Adding the path's
         // offsets to that gives (120, 40) and (120, 110), both on the picture's middle column.
         RefPtr<GameNode> cashRegister(new GameNode);
         cashRegister->setX(CENTRE_X + 19);
         cashRegister->setY(HEIGHT + 55);
         GameNode::appendChild(parent, cashRegister.get());
         flySpriteAlongPath(
             cashRegister.get(), -19, -175, -19, -105,
             findLoaded<Surface>("COIN_ROTATE", "SECTION_LUNCHROOMDEFAULT"), 3,
             18);
       }},
      {"cheat_text", 1000,
       [](GameNode *parent) {
         showCheatText(parent, 20, CENTRE_Y - 12, "Day won!", 2000);
       }},
  };
  // One frame with no effect, the measure for all the shots: a shot equal to it means the effect
  // had not appeared or was already over.
  RefPtr<MemorySurface32> empty = picture({"", 10, [](GameNode *) {}}, wall);
  for (const Moment &moment : moments) {
    SCOPED_TRACE(moment.name);
    RefPtr<MemorySurface32> shot = picture(moment, wall);
    EXPECT_TRUE(differs(*shot, *empty)) << "nothing shows";
    EXPECT_TRUE(writePicture(*shot, moment.name));
  }
  GameFlow::releaseInstance();
  Random::releaseInstance();
}

// The main menu as it shows, and under the night overlay of the staged
// settings, as a pause would show it.
TEST_F(StagedContent, TheNightOverlayIsPictured) {
  RefPtr<Scene> scene(new Scene(&descriptions().findNode("SCENE_SELECTION")));
  scene->buildFromDescription();
  RefPtr<MemorySurface32> day(new MemorySurface32(800, 600));
  RefPtr<Canvas> canvas(day->createCanvas());
  // The scene's own drawing comes first, and the walk then draws its nodes over it.
  scene->draw(canvas.get());
  RenderTask::renderWalk(canvas.get(), scene->getRoot(), scene->getRoot());
  RefPtr<Sprite> night = makeNightBalanceSprite(scene.get());
  // The cast is not checked at run time: it relies on the night sprite's image being a 32-bit
  // memory surface. The pointer is used only while the sprite is held.
  auto *overlay = static_cast<MemorySurface32 *>(night->getImage());
  EXPECT_TRUE(differs(*day, *overlay));
  EXPECT_TRUE(writePicture(*day, "night_before"));
  EXPECT_TRUE(writePicture(*overlay, "night_overlay"));
}
