/*
 * Keeps a sprite's picture, size, anchor and rectangles, and draws it. The size drives the anchor
 * and pivot offsets, so setWidth and setHeight recompute them and then re-fit a display rectangle.
 * For animation, splitFrames cuts a strip into frames and stores the first as the section
 * rectangle, setFrame moves the source rectangle along the strip, and nextFrame chooses the next
 * index. Changes to what is shown, such as a new alpha or rectangle, set dirty, and draw clears
 * it.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FastRound.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>

const TypeRecord Sprite::typeRecord{&GameNode::typeRecord};

static const ClassRegistration registration("Sprite", createDescribed<Sprite>);

namespace {

// Indexed by anchor kind.
constexpr std::array<std::string_view, 9> ANCHOR_NAMES = {
    "topleft", "top",        "topright", "left",       "center",
    "right",   "bottomleft", "bottom",   "bottomright"};
// Indexed by wrap style.
constexpr std::array<std::string_view, 3> WRAP_STYLE_NAMES = {"once", "switch",
                                                              "loop"};
constexpr float HALF = 0.5f;

// Gives -1 for an unknown name; the callers then keep the value they had.
template <size_t N>
int32_t indexOfName(const std::array<std::string_view, N> &names,
                    const std::string &text) {
  auto found = std::find(names.begin(), names.end(), text);
  return found == names.end() ? -1
                              : static_cast<int32_t>(found - names.begin());
}

} // namespace

Sprite::Sprite(int32_t x, int32_t y, Surface *image) {
  this->x = x;
  this->y = y;
  if (image != nullptr) {
    this->image = image;
    fitToImage();
  }
}

Sprite::Sprite(int32_t x, int32_t y, int32_t w, int32_t h) {
  this->x = x;
  this->y = y;
  width = w;
  height = h;
  recomputeOffsets();
}

Sprite::Sprite(Abstract *description) : GameNode(description) {
  if (description != nullptr) {
    readDescription(description);
  }
}

// The order of the keys matters. The image comes first because it sets the size, which width and
// height may then override. The frame count has to be known before initanimation splits the strip
// at the end, and that split replaces the frame offsets read here.
void Sprite::readDescription(Abstract *description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto value = [&](const char *key) -> Value & { return node.findValue(key); };

  if (has("image")) {
    std::string section = has("section") ? value("section").toString() : "";
    RefCounted *found = nullptr;
    if (ResourceManager *manager = ResourceManager::instance()) {
      found = manager->getResource(value("image").toString(), section);
    }
    // A resource that is not a Surface counts as no image.
    setImage(isKindOf(found, &Surface::typeRecord)
                 ? static_cast<Surface *>(found)
                 : nullptr);
  }
  if (has("width")) {
    setWidth(value("width").toInt());
  }
  if (has("height")) {
    setHeight(value("height").toInt());
  }
  if (has("alpha")) {
    setAlpha(value("alpha").toInt());
  }
  if (has("color")) {
    setColor(static_cast<uint32_t>(value("color").toInt()));
  }
  if (has("frameoffset_x")) {
    frameOffsetX = value("frameoffset_x").toInt();
  }
  if (has("frameoffset_y")) {
    frameOffsetY = value("frameoffset_y").toInt();
  }
  if (has("framecount")) {
    frameCount = value("framecount").toInt();
  }
  if (has("reverseframes")) {
    reverse = value("reverseframes").toBool() ? 1 : 0;
  }
  if (has("framewrapstyle")) {
    int32_t style =
        indexOfName(WRAP_STYLE_NAMES, value("framewrapstyle").toString());
    if (style >= 0) {
      wrapStyle = style;
    }
  }
  // A custom point wins over a named anchor, and a missing y counts as 0.
  if (has("anchorpoint_x")) {
    anchorOffsetX = static_cast<float>(value("anchorpoint_x").toDouble());
    anchorOffsetY = has("anchorpoint_y")
                        ? static_cast<float>(value("anchorpoint_y").toDouble())
                        : 0.0f;
    anchorKind = ANCHOR_CUSTOM;
    dirty = true;
  } else if (has("anchorpoint")) {
    int32_t kind = indexOfName(ANCHOR_NAMES, value("anchorpoint").toString());
    if (kind >= 0) {
      setAnchorKind(kind);
    }
  }
  if (has("tooltip")) {
    if (Properties *properties = Properties::instance()) {
      setTooltip(properties->getText(value("tooltip").toString()));
    }
  }
  if (has("initanimation") && value("initanimation").toBool()) {
    if (has("horizontalframelayout")) {
      splitFrames(frameCount, value("horizontalframelayout").toBool(), true);
    } else {
      // -1 keeps the frame count read above; the frames are taken as stacked from top to bottom.
      splitFrames(-1, false, true);
    }
  }
  if (has("smoothrotatescale")) {
    smoothRotateScale = value("smoothrotatescale").toBool();
  }
}

// Moving puts an existing display rectangle back to the natural size around the new position, so a
// stretch has to be set again after a move.
void Sprite::setX(int32_t value) {
  x = value;
  if (displayRect) {
    setDisplayWidth(width);
    setDisplayHeight(height);
  }
}

void Sprite::setY(int32_t value) {
  y = value;
  if (displayRect) {
    setDisplayWidth(width);
    setDisplayHeight(height);
  }
}

void Sprite::setRemoveRequested(bool value) {
  if (removeRequested != value) {
    dirty = true;
  }
  removeRequested = value;
}

void Sprite::setVisible(bool value) {
  if (visible != value) {
    dirty = true;
  }
  visible = value;
}

void Sprite::anchorOffset(float &offsetX, float &offsetY, int32_t kind,
                          const Sprite &sprite) {
  // A kind outside the nine named points leaves both offsets as they were.
  if (kind < ANCHOR_TOP_LEFT || kind > ANCHOR_BOTTOM_RIGHT) {
    return;
  }
  // Kinds run left to right, then top to bottom, in thirds of the frame.
  const float w = static_cast<float>(sprite.width);
  const float h = static_cast<float>(sprite.height);
  const float steps[] = {0.0f, HALF, 1.0f};
  // For kind 5, "right", the column is 5 % 3 = 2 and the row 5 / 3 = 1, so a 40 x 20 sprite gets
  // the offset (40, 10).
  offsetX = w * steps[kind % 3];
  offsetY = h * steps[kind / 3];
}

void Sprite::recomputeOffsets() {
  anchorOffset(anchorOffsetX, anchorOffsetY, anchorKind, *this);
  anchorOffset(pivotOffsetX, pivotOffsetY, pivotKind, *this);
}

void Sprite::setAnchorKind(int32_t kind) {
  // An unchanged kind needs no work, because the size setters already keep its offsets up to date.
  if (kind == anchorKind) {
    return;
  }
  anchorOffset(anchorOffsetX, anchorOffsetY, kind, *this);
  anchorKind = kind;
  dirty = true;
}

void Sprite::setAnchorPoint(float offsetX, float offsetY) {
  anchorOffsetX = offsetX;
  anchorOffsetY = offsetY;
  anchorKind = ANCHOR_CUSTOM;
  dirty = true;
}

void Sprite::setWidth(int32_t w) {
  width = w;
  // Has to come before the display rectangle is re-fitted, which reads the new anchor offset.
  recomputeOffsets();
  if (displayRect) {
    setDisplayWidth(w);
  }
}

void Sprite::setHeight(int32_t h) {
  height = h;
  recomputeOffsets();
  if (displayRect) {
    setDisplayHeight(h);
  }
}

void Sprite::setSize(int32_t w, int32_t h) {
  setWidth(w);
  setHeight(h);
}

void Sprite::fitToImage() {
  setWidth(image ? image->getWidth() : 0);
  setHeight(image ? image->getHeight() : 0);
}

// A new image replaces a size set by hand with its own; setting the same image again leaves the
// size alone.
void Sprite::setImage(Surface *surface) {
  if (surface == image.get()) {
    return;
  }
  image = surface;
  fitToImage();
  dirty = true;
}

void Sprite::setAlpha(int32_t value) {
  if (alpha != value) {
    dirty = true;
  }
  alpha = value;
}

void Sprite::setColor(uint32_t value) {
  if (color != value) {
    dirty = true;
  }
  color = value;
}

void Sprite::setRotation(float angle) {
  rotation = angle;
  dirty = true;
}

void Sprite::setTooltip(const std::u16string &text) {
  if (text.empty()) {
    tooltip.reset();
    return;
  }
  if (!tooltip) {
    tooltip.reset(new (std::nothrow) std::u16string());
    // When memory runs out the sprite simply has no tooltip.
    if (!tooltip) {
      return;
    }
  }
  *tooltip = text;
}

// Marks the sprite dirty only if the stored values change. A failed allocation leaves the pointer
// null, so callers that go on to use the rectangle must test it again.
void Sprite::storeRect(std::unique_ptr<Rect> &rect, int32_t rx, int32_t ry,
                       int32_t rw, int32_t rh) {
  Rect wanted{rx, ry, rw, rh};
  if (!rect) {
    rect.reset(new (std::nothrow) Rect(wanted));
    dirty = true;
    return;
  }
  if (*rect != wanted) {
    *rect = wanted;
    dirty = true;
  }
}

void Sprite::copyRectFrom(std::unique_ptr<Rect> &rect, const Rect *from) {
  if (from == nullptr) {
    if (rect) {
      rect.reset();
      dirty = true;
    }
    return;
  }
  storeRect(rect, from->x, from->y, from->w, from->h);
}

void Sprite::setSectionRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  storeRect(sectionRect, rx, ry, rw, rh);
}

void Sprite::setSourceRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  storeRect(sourceRect, rx, ry, rw, rh);
}

void Sprite::setClipRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  storeRect(clipRect, rx, ry, rw, rh);
}

void Sprite::setDisplayRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  storeRect(displayRect, rx, ry, rw, rh);
}

void Sprite::setSourceRectFrom(const Rect *rect) {
  copyRectFrom(sourceRect, rect);
}

void Sprite::setClipRectFrom(const Rect *rect) { copyRectFrom(clipRect, rect); }

void Sprite::clearDisplayRect() { copyRectFrom(displayRect, nullptr); }

// A sprite without a natural size has no anchor to scale about, so its
// display rectangle keeps the unscaled position.
void Sprite::setDisplaySize(int32_t w, int32_t h) {
  float left = static_cast<float>(x);
  float top = static_cast<float>(y);
  if (width != 0) {
    left -= anchorOffsetX * static_cast<float>(w) / static_cast<float>(width);
  }
  if (height != 0) {
    top -= anchorOffsetY * static_cast<float>(h) / static_cast<float>(height);
  }
  setDisplayRect(fastRound(left), fastRound(top), w, h);
}

// Stretches about the anchor, so that point stays put. With x 100, width 40 and a centred anchor
// of 20, a display width of 80 puts the left side at 100 - 20 * 80 / 40 = 60, and the picture
// spans 60 to 140.
void Sprite::setDisplayWidth(int32_t w) {
  if (!displayRect) {
    setDisplayRect(x, y, width, height);
  }
  // A width of 0 would divide by zero, and the rectangle can still be null if its allocation
  // failed.
  if (width != 0 && displayRect) {
    displayRect->x = fastRound(static_cast<float>(x) -
                               anchorOffsetX * static_cast<float>(w) /
                                   static_cast<float>(width));
    displayRect->w = w;
    dirty = true;
  }
}

void Sprite::setDisplayHeight(int32_t h) {
  if (!displayRect) {
    setDisplayRect(x, y, width, height);
  }
  if (height != 0 && displayRect) {
    displayRect->y = fastRound(static_cast<float>(y) -
                               anchorOffsetY * static_cast<float>(h) /
                                   static_cast<float>(height));
    displayRect->h = h;
    dirty = true;
  }
}

// Indices outside the strip would read beyond the frames the image holds,
// so they are brought back to its first or last frame.
void Sprite::setFrame(int32_t index) {
  if (!sectionRect) {
    return;
  }
  // The inner max keeps the upper bound at 0 or more, since clamp needs its bounds in order even
  // with a frame count of 0.
  index = std::clamp(index, 0, std::max(frameCount, 1) - 1);
  // The first call must go on even for the current index, because no source rectangle exists yet.
  if (index == currentFrame && sourceRect) {
    return;
  }
  currentFrame = index;
  // With a section at (0, 0), 32 wide, and a horizontal offset of 32, index 3 starts at x 96.
  setSourceRect(sectionRect->x + frameOffsetX * index,
                sectionRect->y + frameOffsetY * index, sectionRect->w,
                sectionRect->h);
}

// Steps by one in the current direction and applies the wrap style at either end. With four frames
// the switch style turns round without repeating the end frame: 0, 1, 2, 3, 2, 1, 0, 1.
void Sprite::nextFrame() {
  int32_t n = reverse != 0 ? currentFrame - 1 : currentFrame + 1;
  if (n >= frameCount) {
    if (wrapStyle == WRAP_SWITCH) {
      n -= 2;
      reverse = reverse != 0 ? 0 : 1;
    } else if (wrapStyle == WRAP_LOOP) {
      n = 0;
    }
  } else if (n < 0) {
    if (wrapStyle == WRAP_SWITCH) {
      n += 2;
      reverse = reverse != 0 ? 0 : 1;
    } else if (wrapStyle == WRAP_LOOP) {
      n = frameCount - 1;
    }
  }
  // Catches an index the wrap style left out of range; switching with a single frame gives 1 - 2 =
  // -1, which becomes 0.
  if (n < 0 || n >= frameCount) {
    n = 0;
  }
  setFrame(n);
}

// A count that would leave no frame makes the whole picture one frame
// rather than divide by zero.
void Sprite::splitFrames(int32_t count, bool horizontal, bool fromImage) {
  if (count >= 0) {
    frameCount = count;
  }
  if (frameCount < 1) {
    frameCount = 1;
  }
  // Measuring the image allows a repeated split, since the sprite's own size has by then shrunk to
  // one frame.
  bool useImage = fromImage && image;
  int32_t w = useImage ? image->getWidth() : width;
  int32_t h = useImage ? image->getHeight() : height;
  if (horizontal) {
    // Whole division: 130 pixels in 4 frames gives 32 each, and the last 2 pixels belong to no
    // frame.
    int32_t frameWidth = w / frameCount;
    setWidth(frameWidth);
    setSectionRect(0, 0, frameWidth, h);
    frameOffsetX = frameWidth;
    frameOffsetY = 0;
  } else {
    int32_t frameHeight = h / frameCount;
    setHeight(frameHeight);
    setSectionRect(0, 0, w, frameHeight);
    frameOffsetX = 0;
    frameOffsetY = frameHeight;
  }
  // Needs the section rectangle and offsets set above.
  setFrame(0);
}

// Tests the natural frame around the anchor and ignores display rectangle, rotation and scale. At
// absolute x 100 with an anchor of 20 and width 40, the hits run from 80 to 119.
bool Sprite::containsPoint(int32_t px, int32_t py) {
  int32_t localX = px - absoluteX(this) + fastRound(anchorOffsetX);
  int32_t localY = py - absoluteY(this) + fastRound(anchorOffsetY);
  return localX >= 0 && localX < width && localY >= 0 && localY < height;
}

void Sprite::draw(Canvas *canvas) {
  if (!image) {
    dirty = false;
    return;
  }
  // The canvas is shared with the sprites drawn after this one, so alpha and clip are put back at
  // the end.
  int32_t savedAlpha = canvas->getAlpha();
  canvas->setAlpha(alpha);
  int32_t px = getX() - fastRound(anchorOffsetX);
  int32_t py = getY() - fastRound(anchorOffsetY);
  Rect savedClip;
  if (clipRect) {
    savedClip = canvas->getClip();
    canvas->setClip(*clipRect);
  }
  Rect whole{0, 0, image->getWidth(), image->getHeight()};
  const Rect &source = sourceRect ? *sourceRect : whole;
  // Only an untransformed sprite uses its display rectangle; once rotated or scaled, it is drawn
  // from its position, pivot and scale alone.
  if (rotation == 0.0f && scale == 1.0f) {
    if (displayRect) {
      canvas->drawStretched(image.get(), source.x, source.y, source.w, source.h,
                            displayRect->x, displayRect->y, displayRect->w,
                            displayRect->h);
    } else {
      canvas->drawImage(image.get(), px, py, source);
    }
  } else {
    drawTransformed(canvas, px, py);
  }
  canvas->setAlpha(savedAlpha);
  if (clipRect) {
    canvas->setClip(savedClip);
  }
  dirty = false;
}

// The transforming forms take a whole surface, so an animated sprite hands
// them a copy of its current frame rather than the whole strip.
void Sprite::drawTransformed(Canvas *canvas, int32_t px, int32_t py) {
  Surface *picture =
      sourceRect ? frameSurface.frameOf(image.get(), *sourceRect) : image.get();
  int32_t pivotX = fastRound(pivotOffsetX);
  int32_t pivotY = fastRound(pivotOffsetY);
  if (smoothRotateScale) {
    canvas->drawRotatedScaledSmooth(picture, rotation, scale, px, py, pivotX,
                                    pivotY);
  } else {
    canvas->drawRotatedScaled(picture, rotation, scale, px, py, pivotX, pivotY);
  }
}
