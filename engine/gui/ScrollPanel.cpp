/*
 * Scrolls a content panel behind a fixed visible area by giving it a negative position. A bar's
 * callback hands its value to a scroll method as a fraction; that method moves the content, writes
 * the fraction back to the bar and renews the clipping. Sizes depend on which bars exist: a bar
 * fixes the panel's size in its own direction, and without one the panel grows with its content.
 * The bars' values are used directly as fractions, so they have to run from 0 to 1.
 */
#include "engine/gui/ScrollPanel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Vector.h"

const TypeRecord ScrollPanel::typeRecord{&Panel::typeRecord};

namespace {

const ClassRegistration registration("ScrollPanel",
                                     createDescribed<ScrollPanel>,
                                     &ScrollPanel::typeRecord);

int32_t widthOf(const Sprite *sprite) {
  return sprite != nullptr ? sprite->getWidth() : 0;
}

int32_t heightOf(const Sprite *sprite) {
  return sprite != nullptr ? sprite->getHeight() : 0;
}

// Truncates to whole pixels: a range of 320 at 0.5 gives 160. A zero or negative range means that
// everything fits, so the offset is 0.
int32_t scrollOffset(int32_t range, float fraction) {
  return range > 0 ? static_cast<int32_t>(static_cast<float>(range) * fraction)
                   : 0;
}

} // namespace

ScrollPanel::ScrollPanel(Abstract *description)
    : Panel(description), content(new Panel()) {
  const Node &node = asNode(description);
  if (node.contains("panelcomponents")) {
    for (const RefPtr<Abstract> &entry :
         node.findVector("panelcomponents").children) {
      RefPtr<RefCounted> made(
          ClassRegistry::instance().createFromNode(entry.get()));
      if (isKindOf(made.get(), &GameNode::typeRecord)) {
        // No bar exists yet, so each component can still enlarge the panel in both directions; the
        // sizing below settles the final size.
        addComponent(static_cast<GameNode *>(made.get()));
      }
    }
  }
  // The qualified call avoids the override, which would add the content to itself.
  Panel::addComponent(content.get());
  if (node.contains("scrollbar_horizontal")) {
    horizontalBar = makeBar(&node.findNode("scrollbar_horizontal"));
  }
  if (node.contains("scrollbar_vertical")) {
    verticalBar = makeBar(&node.findNode("scrollbar_vertical"));
  }
  // Asks for the size again now that the bars exist, since they affect the panel's size and have
  // to be positioned.
  setSize(width, height);
  if (verticalBar) {
    // The track now spans the bar's length less its thumb, replacing a track read from the bar's
    // description.
    verticalBar->resetTrack();
  }
  if (horizontalBar) {
    horizontalBar->resetTrack();
  }
  applyClip();
}

RefPtr<Slider> ScrollPanel::makeBar(Abstract *description) {
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(description));
  if (!isKindOf(made.get(), &Slider::typeRecord)) {
    return RefPtr<Slider>();
  }
  RefPtr<Slider> bar(static_cast<Slider *>(made.get()));
  // Added to the panel's own container, so the bar does not scroll with the content.
  Panel::addComponent(bar.get());
  return bar;
}

int32_t ScrollPanel::verticalBarWidth() const {
  return widthOf(verticalBar.get());
}

int32_t ScrollPanel::horizontalBarHeight() const {
  return heightOf(horizontalBar.get());
}

int32_t ScrollPanel::verticalRange() const {
  // Content height less visible height: content of 500 in a panel of 200 with a bar of 20 shows
  // 180, so the range is 320. It is negative when the content is smaller than the visible area.
  return content->getHeight() + horizontalBarHeight() - height;
}

int32_t ScrollPanel::horizontalRange() const {
  return content->getWidth() + verticalBarWidth() - width;
}

void ScrollPanel::addComponent(GameNode *component) {
  content->addComponent(component);
  if (isKindOf(component, &Sprite::typeRecord)) {
    const auto &sprite = static_cast<const Sprite &>(*component);
    int32_t right = sprite.getX() + sprite.getWidth();
    int32_t bottom = sprite.getY() + sprite.getHeight();
    // With only a vertical bar 16 wide and a panel width of 116, 100 is visible. A component
    // ending at 120 makes setWidth(120) move the bar to 120 and widen the panel to 136.
    if (!horizontalBar && width - verticalBarWidth() < right) {
      setWidth(right);
    }
    if (!verticalBar && height - horizontalBarHeight() < bottom) {
      setHeight(bottom);
    }
    if (content->getWidth() < right) {
      content->setWidth(right);
    }
    if (content->getHeight() < bottom) {
      content->setHeight(bottom);
    }
  }
  applyClip();
}

void ScrollPanel::setWidth(int32_t w) {
  int32_t inner = w;
  if (horizontalBar) {
    Button *decrement = horizontalBar->getDecrementButton();
    if (decrement != nullptr) {
      horizontalBar->setX(decrement->getWidth());
    }
    // The step buttons lie outside the bar's own width: buttons of 16 around a bar of 168 give
    // 200, whatever w was.
    inner = horizontalBar->getWidth() + widthOf(decrement) +
            widthOf(horizontalBar->getIncrementButton());
  }
  if (verticalBar) {
    verticalBar->setX(inner);
    Sprite::setWidth(inner + verticalBar->getWidth());
  } else {
    Sprite::setWidth(inner);
    // Only widened, never narrowed, so components already placed still fit.
    if (content->getWidth() < inner) {
      content->setWidth(inner);
    }
  }
  applyClip();
}

void ScrollPanel::setHeight(int32_t h) {
  int32_t inner = h;
  // Mirrors setWidth: the vertical bar decides the height and the horizontal bar adds its
  // thickness below.
  if (verticalBar) {
    Button *decrement = verticalBar->getDecrementButton();
    if (decrement != nullptr) {
      verticalBar->setY(decrement->getHeight());
    }
    inner = verticalBar->getHeight() + heightOf(decrement) +
            heightOf(verticalBar->getIncrementButton());
  }
  if (horizontalBar) {
    horizontalBar->setY(inner);
    Sprite::setHeight(inner + horizontalBar->getHeight());
  } else {
    Sprite::setHeight(inner);
    if (content->getHeight() < inner) {
      content->setHeight(inner);
    }
  }
  applyClip();
}

void ScrollPanel::applyClip() {
  // The rectangle is in absolute coordinates, so it has to be set again after the panel moves. The
  // bars are outside the content and are not clipped by it.
  content->setClipRect(absoluteX(this), absoluteY(this),
                       width - verticalBarWidth(),
                       height - horizontalBarHeight());
  content->applyClip();
}

void ScrollPanel::scrollHorizontalTo(float fraction) {
  content->setX(-scrollOffset(horizontalRange(), fraction));
  if (horizontalBar) {
    // Setting the value directly and placing the thumb does not call the slider's changed(), so a
    // scroll started by the bar does not report back to it.
    horizontalBar->value = fraction;
    horizontalBar->placeThumb();
  }
  applyClip();
}

void ScrollPanel::scrollVerticalTo(float fraction) {
  content->setY(-scrollOffset(verticalRange(), fraction));
  if (verticalBar) {
    verticalBar->value = fraction;
    verticalBar->placeThumb();
  }
  applyClip();
}

void ScrollPanel::setScrollY(int32_t pixels) {
  content->setY(-pixels);
  int32_t range = verticalRange();
  // Content no taller than the visible area does not scroll: its bar
  // stays at the top.
  float fraction =
      range > 0 ? static_cast<float>(pixels) / static_cast<float>(range) : 0.0f;
  // With a range of 320, asking for 400 gives 1.25, which is cut to 0.999 and yields an offset of
  // 319.
  if (fraction > 1.0f) {
    fraction = LAST_FRACTION;
  } else if (fraction < 0.0f) {
    fraction = 0.0f;
  }
  scrollVerticalTo(fraction);
  applyClip();
}

// The context is cast without a check, so it must be the ScrollPanel itself.
void ScrollPanel::onHorizontalBar(void *context, RefCounted *source) {
  if (isKindOf(source, &Slider::typeRecord)) {
    static_cast<ScrollPanel *>(context)->scrollHorizontalTo(
        static_cast<Slider *>(source)->value);
  }
}

void ScrollPanel::onVerticalBar(void *context, RefCounted *source) {
  if (isKindOf(source, &Slider::typeRecord)) {
    static_cast<ScrollPanel *>(context)->scrollVerticalTo(
        static_cast<Slider *>(source)->value);
  }
}
