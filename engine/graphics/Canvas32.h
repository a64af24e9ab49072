#pragma once

#include "engine/graphics/Canvas.h"

// The canvas of 32-bit surfaces: each image operation clips once and hands
// whole rows to a row worker.
class Canvas32 : public Canvas {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit Canvas32(Surface *surface) : Canvas(surface) {}

  using Canvas::copyChannel;
  using Canvas::drawImage;
  using Canvas::drawMask;
  using Canvas::maxChannel;
  using Canvas::minChannel;
  using Canvas::writeChannel;

  void drawImage(Surface *image, int32_t x, int32_t y, int32_t sx, int32_t sy,
                 int32_t sw, int32_t sh) override;
  void copyImage(Surface *image, int32_t x, int32_t y, int32_t sx, int32_t sy,
                 int32_t sw, int32_t sh) override;
  void drawMask(ChannelMap *map, int32_t x, int32_t y, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh) override;
  void copyChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                   int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void writeChannel(ChannelMap *map, int32_t channel, int32_t x, int32_t y,
                    int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  // Makes the image its own display copy again.
  void prepareImage(Surface *image) override;

private:
  // Clips, locks and runs work on the rows of the image and the target;
  // nothing runs when the clip leaves nothing or a lock gives no pixels.
  template <typename Work>
  void blitRows(Surface *image, int32_t x, int32_t y, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh, bool needsAlpha, Work work);
};
