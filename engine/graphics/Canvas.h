/*
 * Declares the drawing interface that code uses without knowing the target's pixel format. Image,
 * mask and channel copies come as a pure virtual full form plus shorter overloads that forward to
 * it, so a concrete canvas implements the full form and gets the others with it. Blits are meant
 * to run through clipBlit() first, while the protected helpers give derived classes the clip test
 * and the raw colour. The order of calls matters only in that colour, alpha, origin and clip must
 * be set before the drawing they are to affect.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/CanvasFont.h"
#include "engine/graphics/ChannelMap.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/Path.h"
#include "engine/graphics/PointF.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface.h"

#include <cstdint>
#include <string>

// A drawing context bound to one surface: current colour, alpha, clip
// rectangle (in surface coordinates), origin (added to every position an
// operation receives) and font. The pixel work here is for 32-bit ARGB
// targets; the 16-bit canvas replaces what touches pixels.
class Canvas : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Needs a surface that is not null. Drawing starts with the whole surface as clip, no offset and
  // full alpha.
  explicit Canvas(Surface *surface);
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  virtual void clear();
  virtual void drawPixel(int32_t x, int32_t y);
  virtual void setChannelPixel(int32_t channel, int32_t value, int32_t x,
                               int32_t y);
  // Rounds both points to whole pixels and calls the integer form.
  virtual void drawLine(PointF a, PointF b);
  virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual void setChannelLine(int32_t channel, int32_t value, PointF a,
                              PointF b);
  virtual void setChannelLine(int32_t channel, int32_t value, int32_t x1,
                              int32_t y1, int32_t x2, int32_t y2);
  virtual void drawSmoothLine(PointF a, PointF b);
  virtual void drawSmoothLine(float x1, float y1, float x2, float y2);
  virtual void drawRect(const Rect &rect);
  virtual void drawRect(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual void fillRect(const Rect &rect);
  virtual void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual void fillChannelRect(int32_t channel, int32_t value, int32_t x,
                               int32_t y, int32_t w, int32_t h);
  virtual void fillChannelRect(int32_t channel, int32_t value,
                               const Rect &rect);
  // Takes only a starting corner; the area has the surface's own size.
  virtual void fillChannel(int32_t channel, int32_t value, int32_t x,
                           int32_t y);
  virtual void drawPath(const Path &path, bool smooth);
  virtual void fillPath(const Path &path, bool smooth);
  virtual void fillPathChannel(int32_t channel, int32_t value, const Path &path,
                               bool smooth);
  // A derived class that overrides this hides the other drawImage() overloads for calls made
  // through its own type, unless it adds a using-declaration. The same goes for each overloaded
  // name below.
  virtual void drawImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) = 0;
  virtual void drawImage(Surface *image, int32_t x, int32_t y,
                         const Rect &source);
  virtual void drawImage(Surface *image, int32_t x, int32_t y);
  // Here x and y are the destination, to which the origin is added; the pivot is passed to the
  // mapping without it.
  virtual void drawRotatedScaled(Surface *image, double angle, double scale,
                                 int32_t x, int32_t y, int32_t pivotX,
                                 int32_t pivotY);
  virtual void drawRotatedScaledSmooth(Surface *image, double angle,
                                       double scale, int32_t x, int32_t y,
                                       int32_t pivotX, int32_t pivotY);
  virtual void drawStretched(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                             int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                             int32_t dh);
  virtual void drawStretchedSmooth(Surface *image, int32_t sx, int32_t sy,
                                   int32_t sw, int32_t sh, int32_t dx,
                                   int32_t dy, int32_t dw, int32_t dh);
  virtual void copyImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) = 0;
  virtual void drawMask(ChannelMap *map, int32_t x, int32_t y, int32_t sx,
                        int32_t sy, int32_t sw, int32_t sh) = 0;
  virtual void drawMask(ChannelMap *map, int32_t x, int32_t y,
                        const Rect &source);
  virtual void drawMask(ChannelMap *map, int32_t x, int32_t y);
  virtual void copyChannel(Surface *image, int32_t channel, int32_t x,
                           int32_t y, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh) = 0;
  virtual void copyChannel(Surface *image, int32_t channel, int32_t x,
                           int32_t y, const Rect &source);
  virtual void copyChannel(Surface *image, int32_t channel, int32_t x,
                           int32_t y);
  virtual void writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                            int32_t y, int32_t sx, int32_t sy, int32_t sw,
                            int32_t sh) = 0;
  virtual void writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                            int32_t y, const Rect &source);
  virtual void writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                            int32_t y);
  virtual void minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh) = 0;
  virtual void minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          const Rect &source);
  virtual void minChannel(Surface *image, int32_t channel, int32_t x,
                          int32_t y);
  virtual void maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh) = 0;
  virtual void maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          const Rect &source);
  virtual void maxChannel(Surface *image, int32_t channel, int32_t x,
                          int32_t y);
  virtual void drawText(const std::u16string &text, int32_t x, int32_t y);
  // Has no default, since what an image needs before drawing depends on the concrete canvas.
  virtual void prepareImage(Surface *image) = 0;
  // The end x2 is not painted, and nothing happens below full alpha.
  virtual void drawSpan(int32_t x1, int32_t x2, int32_t y);
  virtual void setColor(const Color &color);
  virtual Color getColor() const;
  // Values out of range are clamped, so getAlpha() may return something other than what was set.
  virtual void setAlpha(int32_t value);
  virtual int32_t getAlpha() const;
  // Affects later drawing only. The clip does not move with the origin.
  virtual void setOriginX(int32_t x);
  virtual int32_t getOriginX() const;
  virtual void setOriginY(int32_t y);
  virtual int32_t getOriginY() const;
  virtual void setOrigin(int32_t x, int32_t y);
  virtual void translateX(int32_t dx);
  virtual void translateY(int32_t dy);
  virtual void translate(int32_t dx, int32_t dy);
  virtual void resetClip();
  // Replaces the clip, whereas intersectClip() narrows the one in force.
  virtual void setClip(const Rect &rect);
  virtual void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual void intersectClip(const Rect &rect);
  virtual void intersectClip(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual Rect getClip() const;
  // Null is allowed and turns drawText() into a no-op.
  virtual void setFont(CanvasFont *newFont);
  virtual CanvasFont *getFont() const;
  virtual Surface *getSurface() const;

protected:
  // Destination and source of a blit; the destination already carries the
  // origin.
  struct BlitArea {
    // Trimming the left or top edge moves this position and the source position by the same
    // amount.
    int32_t dx;
    int32_t dy;
    int32_t sx;
    int32_t sy;
    // One size serves both sides, because a blit copies pixel for pixel; scaled drawing uses spans
    // instead.
    int32_t sw;
    int32_t sh;
  };

  // Trims a blit against its source, the clip and the target; true when
  // nothing is left to draw.
  bool clipBlit(int32_t sourceWidth, int32_t sourceHeight,
                BlitArea &area) const;
  // Expects the origin to be added already.
  bool insideClip(int32_t x, int32_t y) const;
  uint32_t colorValue() const { return colour.value; }

private:
  // Expects a position without the origin and adds it.
  void drawRotatedScaledSampled(Surface *image, double angle, double scale,
                                int32_t x, int32_t y, int32_t pivotX,
                                int32_t pivotY, bool smooth);
  // Expects a destination that already includes the origin.
  void drawStretchedSampled(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                            int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                            int32_t dh, bool smooth);

  Color colour{0};
  // Stays between 0 and OPAQUE_ALPHA, as setAlpha() is the only writer.
  int32_t alpha = OPAQUE_ALPHA;
  // Kept within the surface by every method that sets it. Pixel operations rely on this and test
  // the clip alone, not the surface's bounds, before indexing pixels.
  Rect clip;
  int32_t originX = 0;
  int32_t originY = 0;
  RefPtr<CanvasFont> font;
  // The counted reference keeps the target alive as long as the canvas. It is private, so derived
  // classes reach it through getSurface().
  RefPtr<Surface> surface;
};
