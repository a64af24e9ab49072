#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Slider.h"

#include <cstdint>

class Abstract;

// A panel that shows a larger content panel through its visible area and
// moves it with one or two slider scroll bars. Components given as
// "panelcomponents" scroll; the bars and the plain "components" stay put.
// The bars report through their callbacks, which the owning dialog binds
// to `onHorizontalBar` and `onVerticalBar` with the panel as context.
class ScrollPanel : public Panel {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // A fraction past the end that still shows the last pixel row.
  static constexpr float LAST_FRACTION = 0.999f;

  explicit ScrollPanel(Abstract *description);

  // With a bar in that direction the size follows the bar and its step
  // buttons, whatever is asked; the other bar's thickness is added.
  void setWidth(int32_t w) override;
  void setHeight(int32_t h) override;
  // Into the content, which grows to hold it (and the panel too in a
  // direction without a bar).
  void addComponent(GameNode *component) override;
  // Clips the content to the visible area.
  void applyClip() override;

  void scrollHorizontalTo(float fraction);
  void scrollVerticalTo(float fraction);
  // Scrolls to a pixel offset; past the end shows the end, before the
  // start the start.
  void setScrollY(int32_t pixels);
  static void onHorizontalBar(void *context, RefCounted *source);
  static void onVerticalBar(void *context, RefCounted *source);

  Panel *getContent() const { return content.get(); }
  Slider *getHorizontalBar() const { return horizontalBar.get(); }
  Slider *getVerticalBar() const { return verticalBar.get(); }
  int32_t horizontalRange() const;
  int32_t verticalRange() const;

private:
  // A bar whose class is not registered or is no slider is left out.
  RefPtr<Slider> makeBar(Abstract *description);
  int32_t verticalBarWidth() const;
  int32_t horizontalBarHeight() const;

  RefPtr<Panel> content;
  RefPtr<Slider> horizontalBar;
  RefPtr<Slider> verticalBar;
};
