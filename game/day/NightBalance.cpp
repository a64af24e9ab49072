/*
 * Recolours whole 32-bit surfaces in place, either into a tinted grey picture of a scene or by
 * lowering the three colour channels by one amount. For the night picture the scene is drawn into
 * a new off-screen surface, a table with one colour per grey is built from two settings, and the
 * pixels are mapped through that table. Both uses share one loop that writes while the surface is
 * locked. Both also clamp the channels before packing them, so no channel can spill into its
 * neighbour.
 */
#include "game/day/NightBalance.h"

#include "engine/core/Properties.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
constexpr const char *TINT_PROPERTY = "NIGHT_BALANCE_OFFSET";
constexpr const char *CONTRAST_PROPERTY = "NIGHT_BALANCE_CONTRAST_OFFSET";
// Red keeps more of the grey than green; blue gains the whole tint.
constexpr float RED_SHARE = 0.4f;
constexpr float GREEN_SHARE = 0.6666667f;
constexpr int32_t MID_GREY = 128;
constexpr float MID_GREY_SPAN = 128.0f;
constexpr int32_t CHANNEL_MAX = 255;
constexpr uint32_t OPAQUE = 0xFF000000u;
constexpr uint32_t ALPHA_BITS = 0xFF000000u;

int32_t channel(int32_t value) { return std::clamp(value, 0, CHANNEL_MAX); }

// Clamping has to come before the shifts: a blue of 256 would set the lowest green bit, and a
// negative one would set all the bits above it. The top byte stays 0 for the caller to fill.
uint32_t packRgb(int32_t red, int32_t green, int32_t blue) {
  return static_cast<uint32_t>(channel(red)) << 16 |
         static_cast<uint32_t>(channel(green)) << 8 |
         static_cast<uint32_t>(channel(blue));
}

// The night colour of every grey: a pixel's colour depends on nothing else.
class NightTint {
public:
  // With an offset of 30 and a contrast of 64, red loses 12 and green 20. Grey 192 lies 64 above
  // the middle, so it is stretched by 32 to 224 and stored as red 212, green 204, blue 254.
  explicit NightTint(Properties *properties) {
    int32_t offset = clampedSetting(properties, TINT_PROPERTY);
    auto contrast =
        static_cast<float>(clampedSetting(properties, CONTRAST_PROPERTY));
    auto redLoss = static_cast<int32_t>(RED_SHARE * static_cast<float>(offset));
    auto greenLoss =
        static_cast<int32_t>(GREEN_SHARE * static_cast<float>(offset));
    for (int32_t grey = 0; grey <= CHANNEL_MAX; ++grey) {
      auto stretch =
          static_cast<int32_t>(static_cast<float>(std::abs(grey - MID_GREY)) /
                               MID_GREY_SPAN * contrast);
      // Clamped before the tint, so the tint starts from a real grey: a stretched white is 255
      // again and still loses its full share of red and green.
      int32_t v = channel(grey > MID_GREY ? grey + stretch : grey - stretch);
      byGrey[static_cast<size_t>(grey)] =
          OPAQUE | packRgb(v - redLoss, v - greenLoss, v + offset);
    }
  }

  uint32_t operator()(uint32_t pixel) const {
    // Three channels sum to 765 at most, so the average never passes the table's last index, 255.
    // The pixel's own alpha is ignored.
    uint32_t sum = (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
    return byGrey[sum / 3];
  }

private:
  // Settings beyond these give the same colours as the limits: every
  // channel has long reached 0 or 255.
  static int32_t clampedSetting(Properties *properties, const char *name) {
    constexpr int32_t SATURATED = 1 << 15;
    // Without properties both settings are 0, and the table then gives plain opaque greys.
    int32_t value = properties != nullptr ? properties->getInteger(name) : 0;
    return std::clamp(value, -SATURATED, SATURATED);
  }

  std::array<uint32_t, CHANNEL_MAX + 1> byGrey{};
};

// Every 32-bit pixel of the surface, row by row by its pitch.
template <typename Change> void recolour(Surface *surface, Change change) {
  surface->lock();
  auto *rows = static_cast<uint8_t *>(surface->getPixels());
  if (rows != nullptr) {
    for (int32_t y = 0; y < surface->getHeight(); ++y) {
      // The pitch counts bytes, so the row's start is found on the byte pointer before it is
      // viewed as 32-bit pixels.
      auto *row = reinterpret_cast<uint32_t *>(
          rows + static_cast<ptrdiff_t>(y) * surface->getPitch());
      for (int32_t x = 0; x < surface->getWidth(); ++x) {
        row[x] = change(row[x]);
      }
    }
  }
  surface->changed = true;
  surface->unlock();
}

} // namespace

RefPtr<Sprite> makeNightBalanceSprite(Scene *scene) {
  RefPtr<MemorySurface32> picture(
      makeMemorySurface32(SCREEN_WIDTH, SCREEN_HEIGHT));
  picture->hasAlpha = false;
  RefPtr<Sprite> night(new Sprite(0, 0, picture.get()));
  // Without a scene or a root nothing is drawn, and the new surface is recoloured as it stands.
  if (scene != nullptr && scene->getRoot() != nullptr) {
    RefPtr<Canvas> canvas(picture->createCanvas());
    scene->draw(canvas.get());
    RenderTask::renderWalk(canvas.get(), scene->getRoot(), scene->getRoot());
  }
  recolour(picture.get(), NightTint(Properties::instance()));
  return night;
}

void darkenSurface(Surface *surface, float fraction) {
  if (surface == nullptr || !isArgb32(surface)) {
    return;
  }
  // Beyond a whole channel every fraction darkens (or lightens) alike.
  float share = std::isnan(fraction) ? 0.0f : std::clamp(fraction, -1.0f, 1.0f);
  // A fraction of 0.5 gives a loss of 127, so a channel of 200 becomes 73 and one of 100 stops at
  // 0. A negative fraction gives a negative loss and brightens instead; a NaN changes no colour.
  auto loss = static_cast<int32_t>(share * static_cast<float>(CHANNEL_MAX));
  recolour(surface, [loss](uint32_t pixel) {
    return (pixel & ALPHA_BITS) |
           packRgb(static_cast<int32_t>(pixel >> 16 & 0xFF) - loss,
                   static_cast<int32_t>(pixel >> 8 & 0xFF) - loss,
                   static_cast<int32_t>(pixel & 0xFF) - loss);
  });
}
