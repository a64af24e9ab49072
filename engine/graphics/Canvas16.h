#pragma once

#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface16.h"

// The canvas of 16-bit surfaces. It writes the colour packed as 5-6-5 and
// draws every image from the image's 5-6-5 display copy, converted once and
// again only after the image changed. Alpha bytes of the target are touched
// only by the channel and copy operations, and only where the target has
// them.
class Canvas16 : public Canvas {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit Canvas16(MemorySurface16 *surface);

  using Canvas::copyChannel;
  using Canvas::drawImage;
  using Canvas::drawLine;
  using Canvas::drawMask;
  using Canvas::drawSmoothLine;
  using Canvas::fillChannelRect;
  using Canvas::fillRect;
  using Canvas::maxChannel;
  using Canvas::minChannel;
  using Canvas::setChannelLine;
  using Canvas::writeChannel;

  void drawPixel(int32_t x, int32_t y) override;
  void setChannelPixel(int32_t channel, int32_t value, int32_t x,
                       int32_t y) override;
  void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void setChannelLine(int32_t channel, int32_t value, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2) override;
  void drawSmoothLine(float x1, float y1, float x2, float y2) override;
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void fillChannelRect(int32_t channel, int32_t value, int32_t x, int32_t y,
                       int32_t w, int32_t h) override;
  // Channels of a 16-bit target are not written by polygon fills.
  void fillPathChannel(int32_t channel, int32_t value, const Path &path,
                       bool smooth) override;
  void drawImage(Surface *image, int32_t x, int32_t y, int32_t sx, int32_t sy,
                 int32_t sw, int32_t sh) override;
  void drawRotatedScaled(Surface *image, double angle, double scale, int32_t x,
                         int32_t y, int32_t pivotX, int32_t pivotY) override;
  // There is no smoothing at 16 bits.
  void drawRotatedScaledSmooth(Surface *image, double angle, double scale,
                               int32_t x, int32_t y, int32_t pivotX,
                               int32_t pivotY) override;
  void drawStretched(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                     int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                     int32_t dh) override;
  // Draws nothing at 16 bits.
  void drawStretchedSmooth(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                           int32_t dh) override;
  void copyImage(Surface *image, int32_t x, int32_t y, int32_t sx, int32_t sy,
                 int32_t sw, int32_t sh) override;
  void drawMask(ChannelMap *map, int32_t x, int32_t y, int32_t sx, int32_t sy,
                int32_t sw, int32_t sh) override;
  // The alpha bytes, whatever the channel number.
  void copyChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                   int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void writeChannel(ChannelMap *map, int32_t channel, int32_t x, int32_t y,
                    int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  // Nothing at 16 bits.
  void minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh) override;
  void prepareImage(Surface *image) override;
  void drawSpan(int32_t x1, int32_t x2, int32_t y) override;
  void setColor(const Color &color) override;

  uint16_t getPackedColor() const { return packedColour; }

private:
  MemorySurface16 *target() const;
  // Clips the blit, prepares the image and locks both; work gets the rows
  // of the display copy and the target.
  template <typename Work>
  void blitDisplayCopy(Surface *image, int32_t x, int32_t y, int32_t sx,
                       int32_t sy, int32_t sw, int32_t sh, bool needsAlpha,
                       Work work);
  template <typename Plot> void plotLocked(int32_t x, int32_t y, Plot plot);
  void writeOrBlend(uint16_t &pixel) const;

  uint16_t packedColour = 0;
};
