/*
 * Checks how a ScrollPanel's size, its bars and the position of its content depend on each other.
 * Panels are built from description text by scrollPanel(), with a page of chosen height from
 * tallContent(). A bar's value is a fraction of the scroll range, which is the content's height
 * less the visible height, and scrolling shows as a negative y on the content. The bars also fix
 * the panel's outer size.
 */
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Dialog.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace gui_test;

namespace {

// A vertical bar 16 wide and 200 long with a 16 x 20 thumb.
constexpr const char *VERTICAL_BAR =
    R"(<Slider id="scrollbar_vertical" vertical="true" width="16" height="200"><Button id="button" width="16" height="80"/></Slider>)";
// A horizontal bar 150 long between step buttons 10 wide.
constexpr const char *HORIZONTAL_BAR =
    R"(<Slider id="scrollbar_horizontal" width="150" height="12"><Button id="button" width="12" height="48"/><Button id="decbutton" width="10" height="48"/><Button id="incbutton" width="10" height="48"/></Slider>)";

// The description is destroyed on return, so the panel outlives the node it was made from.
RefPtr<ScrollPanel> scrollPanel(const std::string &attributes,
                                const std::string &inside) {
  Description description("<r><ScrollPanel " + attributes + ">" + inside +
                          "</ScrollPanel></r>");
  return RefPtr<ScrollPanel>(new ScrollPanel(description.node()));
}

std::string tallContent(int32_t height) {
  return R"(<Vector id="panelcomponents"><Sprite name="page" width="100" height=")" +
         std::to_string(height) + R"("/></Vector>)";
}

TEST(ScrollPanel, VerticalBarScrollsTheContent) {
  RefPtr<ScrollPanel> panel = scrollPanel(
      R"(x="5" y="7" width="100" height="200")",
      tallContent(500) + VERTICAL_BAR +
          R"(<Vector id="components"><Sprite name="title" width="10" height="10"/></Vector>)");
  Slider *bar = panel->getVerticalBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(panel->getHeight(), 200);
  // The 16 wide bar stands beside the area, not over it: 100 + 16 = 116. The range is 500 - 200 =
  // 300.
  EXPECT_EQ(panel->getWidth(), 116);
  EXPECT_EQ(bar->getX(), 100);
  EXPECT_EQ(panel->verticalRange(), 300);
  ASSERT_NE(panel->getContent()->getClipRect(), nullptr);
  EXPECT_EQ(panel->getContent()->getClipRect()->x, 5);
  EXPECT_EQ(panel->getContent()->getClipRect()->w, 100);

  // The owner binds the bar; a move of the bar reports its value.
  ListenerChain chain;
  Dialog::registerComponent(bar, panel.get(), ScrollPanel::onVerticalBar,
                            chain);
  // Setting the value alone moves nothing; invoke() runs the bound callback, which scrolls by 0.5
  // * 300 = 150.
  bar->value = 0.5f;
  bar->invoke(bar);
  EXPECT_EQ(panel->getContent()->getY(), -150);
  const Rect *pageClip =
      static_cast<Sprite *>(panel->findComponent("page"))->getClipRect();
  ASSERT_NE(pageClip, nullptr);
  EXPECT_EQ(pageClip->h, 200);

  // A request past the range of 300 is held at LAST_FRACTION, which leaves the content one pixel
  // short of the full range, at -299. Negative requests stop at 0.
  panel->setScrollY(600);
  EXPECT_FLOAT_EQ(bar->value, ScrollPanel::LAST_FRACTION);
  EXPECT_EQ(panel->getContent()->getY(), -299);
  panel->setScrollY(-40);
  EXPECT_EQ(bar->value, 0.0f);
  EXPECT_EQ(panel->getContent()->getY(), 0);

  // The fixed components stay put; both kinds are found.
  GameNode *title = panel->findComponent("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getParent(), panel->getContainer());
  EXPECT_EQ(panel->findComponent("page")->getParent()->getParent(),
            panel->getContent());
}

TEST(ScrollPanel, ContentSmallerThanTheAreaDoesNotScroll) {
  RefPtr<ScrollPanel> panel = scrollPanel(R"(width="100" height="200")",
                                          tallContent(50) + VERTICAL_BAR);
  // The plain difference 50 - 200 = -150 would push the content down by 105 at this value, so a
  // negative range must count as no scrolling.
  panel->scrollVerticalTo(0.7f);
  EXPECT_EQ(panel->getContent()->getY(), 0);
  panel->setScrollY(30);
  EXPECT_EQ(panel->getContent()->getY(), 0);
  // The bar shows the top, not the end.
  EXPECT_EQ(panel->getVerticalBar()->value, 0.0f);
  EXPECT_EQ(panel->getVerticalBar()->getThumbHolder()->getY(), 0);
}

TEST(ScrollPanel, GrowsWithoutABarAndFollowsTheBarWithOne) {
  RefPtr<ScrollPanel> plain = scrollPanel(R"(width="300" height="100")", "");
  RefPtr<Sprite> wide(new Sprite(250, 0, 100, 10));
  plain->addComponent(wide.get());
  // The sprite starts at 250 and is 100 wide, so its right edge sets the width.
  EXPECT_EQ(plain->getWidth(), 350);
  EXPECT_EQ(plain->getContent()->getWidth(), 350);

  RefPtr<ScrollPanel> barred =
      scrollPanel(R"(width="300" height="100")", HORIZONTAL_BAR);
  Slider *bar = barred->getHorizontalBar();
  ASSERT_NE(bar, nullptr);
  // With a bar the described width of 300 gives way to the bar's 150 plus two step buttons of 10.
  // The bar starts at 10 to leave room for the first button, and its height of 12 is added below
  // the area.
  EXPECT_EQ(barred->getWidth(), 170);
  EXPECT_EQ(bar->getX(), 10);
  EXPECT_EQ(bar->getY(), 100);
  EXPECT_EQ(barred->getHeight(), 112);
  barred->setWidth(900);
  EXPECT_EQ(barred->getWidth(), 170);
}

TEST(ScrollPanel, ABarThatIsNoSliderIsRefused) {
  RefPtr<ScrollPanel> panel = scrollPanel(
      R"(width="100" height="200")",
      R"(<Sprite id="scrollbar_vertical" width="16" height="200"/><NoSuchClass id="scrollbar_horizontal"/>)");
  // A known class that is no Slider and an unknown class both leave the bar null, and no room is
  // set aside for it.
  EXPECT_EQ(panel->getVerticalBar(), nullptr);
  EXPECT_EQ(panel->getHorizontalBar(), nullptr);
  EXPECT_EQ(panel->getWidth(), 100);
  panel->setScrollY(10);
  EXPECT_EQ(panel->getContent()->getY(), 0);
}

} // namespace
