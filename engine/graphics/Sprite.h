#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/FrameSurfaceCache.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface.h"

#include <cstdint>
#include <memory>
#include <string>

class Abstract;
class Canvas;

// The drawn node: an image cut into animation frames, placed by an anchor
// point, with alpha, rotation and scale and optional clip and stretch
// rectangles.
class Sprite : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum AnchorKind : int32_t {
    ANCHOR_TOP_LEFT = 0,
    ANCHOR_TOP = 1,
    ANCHOR_TOP_RIGHT = 2,
    ANCHOR_LEFT = 3,
    ANCHOR_CENTER = 4,
    ANCHOR_RIGHT = 5,
    ANCHOR_BOTTOM_LEFT = 6,
    ANCHOR_BOTTOM = 7,
    ANCHOR_BOTTOM_RIGHT = 8,
    // Offsets set by hand and never recomputed.
    ANCHOR_CUSTOM = 9,
  };
  enum WrapStyle : int32_t { WRAP_ONCE = 0, WRAP_SWITCH = 1, WRAP_LOOP = 2 };

  Sprite(int32_t x, int32_t y, Surface *image);
  Sprite(int32_t x, int32_t y, int32_t w, int32_t h);
  explicit Sprite(Abstract *description);

  void setX(int32_t value) override;
  void setY(int32_t value) override;
  void setRemoveRequested(bool value) override;
  void setVisible(bool value) override;

  virtual void draw(Canvas *canvas);
  virtual void setWidth(int32_t w);
  virtual void setHeight(int32_t h);
  virtual void setSize(int32_t w, int32_t h);
  virtual void setFrame(int32_t index);
  virtual void setRotation(float angle);
  virtual float getRotation() const { return rotation; }
  virtual void setTooltip(const std::u16string &text);
  virtual bool containsPoint(int32_t px, int32_t py);
  virtual void setImage(Surface *surface);
  virtual void setAlpha(int32_t value);
  virtual void setColor(uint32_t value);

  void fitToImage();
  void nextFrame();
  // A count below 0 keeps the frame count.
  void splitFrames(int32_t count, bool horizontal, bool fromImage);
  void setAnchorKind(int32_t kind);
  // An anchor at that point of the sprite, of kind ANCHOR_CUSTOM.
  void setAnchorPoint(float offsetX, float offsetY);
  // The offset of an anchor kind 0 to 8 for the sprite's size; other kinds
  // leave the pair as it is.
  static void anchorOffset(float &offsetX, float &offsetY, int32_t kind,
                           const Sprite &sprite);

  void setSectionRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
  void setSourceRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
  void setClipRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
  void setDisplayRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh);
  // Null frees the rectangle.
  void setSourceRectFrom(const Rect *rect);
  void setClipRectFrom(const Rect *rect);
  void clearDisplayRect();
  void setDisplaySize(int32_t w, int32_t h);
  void setDisplayWidth(int32_t w);
  void setDisplayHeight(int32_t h);

  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }
  Surface *getImage() const { return image.get(); }
  int32_t getAlpha() const { return alpha; }
  uint32_t getColor() const { return color; }
  int32_t getFrameCount() const { return frameCount; }
  int32_t getCurrentFrame() const { return currentFrame; }
  const Rect *getSectionRect() const { return sectionRect.get(); }
  const Rect *getSourceRect() const { return sourceRect.get(); }
  const Rect *getClipRect() const { return clipRect.get(); }
  const Rect *getDisplayRect() const { return displayRect.get(); }
  float getAnchorOffsetX() const { return anchorOffsetX; }
  float getAnchorOffsetY() const { return anchorOffsetY; }
  int32_t getAnchorKind() const { return anchorKind; }
  const std::u16string *getTooltip() const { return tooltip.get(); }

  bool dirty = true;
  float scale = 1.0f;
  int32_t frameCount = 1;
  int32_t frameOffsetX = 0;
  int32_t frameOffsetY = 0;
  // 0 steps frames forwards, 1 backwards.
  int32_t reverse = 0;
  int32_t wrapStyle = WRAP_LOOP;
  bool smoothRotateScale = false;
  float pivotOffsetX = 0.0f;
  float pivotOffsetY = 0.0f;
  int32_t pivotKind = ANCHOR_CENTER;

protected:
  int32_t width = 0;
  int32_t height = 0;
  float rotation = 0.0f;
  int32_t currentFrame = 0;
  int32_t alpha = 255;
  uint32_t color = 0;
  float anchorOffsetX = 0.0f;
  float anchorOffsetY = 0.0f;
  int32_t anchorKind = ANCHOR_TOP_LEFT;

private:
  void readDescription(Abstract *description);
  void recomputeOffsets();
  // Allocates the rectangle when absent; dirty when it was made or changed.
  void storeRect(std::unique_ptr<Rect> &rect, int32_t rx, int32_t ry,
                 int32_t rw, int32_t rh);
  void copyRectFrom(std::unique_ptr<Rect> &rect, const Rect *from);
  void drawTransformed(Canvas *canvas, int32_t px, int32_t py);

  std::unique_ptr<Rect> sectionRect;
  std::unique_ptr<Rect> sourceRect;
  std::unique_ptr<Rect> clipRect;
  std::unique_ptr<Rect> displayRect;
  RefPtr<Surface> image;
  std::unique_ptr<std::u16string> tooltip;
  FrameSurfaceCache frameSurface;
};
