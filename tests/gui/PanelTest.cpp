/*
 * Checks that a Panel builds its components from a description, finds them by name and passes its
 * clip rectangle down. Components are siblings under a container node inside the panel, and a
 * component may be a panel itself, so searching and clipping have to reach through nested panels.
 */
#include "engine/gui/Panel.h"
#include "engine/core/Document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RefPtr<Document> parse(const std::string &xml) {
  RefPtr<Document> document(new Document(""));
  document->loadText(xml.c_str());
  return document;
}

// The panel's element needs the id "panel", since the lookup goes by it.
RefPtr<Panel> describedPanel(const std::string &xml) {
  RefPtr<Document> document = parse(xml);
  return RefPtr<Panel>(new Panel(&document->findNode("panel")));
}

TEST(Panel, ComponentsFromTheDescriptionSkipUnknownClasses) {
  // NoSuchClass names no known class and Integer makes no node. Both are dropped without leaving a
  // gap, so "inner" directly follows "first".
  RefPtr<Panel> panel =
      describedPanel(R"(<r><Panel id="panel"><Vector id="components">
      <Sprite name="first" x="5"/>
      <NoSuchClass name="lost"/>
      <Integer id="notANode" value="1"/>
      <Panel name="inner"><Vector id="components"><Sprite name="deep"/></Vector></Panel>
    </Vector></Panel></r>)");
  GameNode *container = panel->getContainer();
  ASSERT_EQ(container->getParent(), panel.get());
  EXPECT_EQ(container->getNextSibling(), nullptr);
  GameNode *first = container->getFirstChild();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "first");
  ASSERT_NE(first->getNextSibling(), nullptr);
  EXPECT_EQ(first->getNextSibling()->name, "inner");
  EXPECT_EQ(first->getNextSibling()->getNextSibling(), nullptr);
  EXPECT_EQ(panel->findComponent("deep")->name, "deep");
  EXPECT_EQ(panel->findComponent("lost"), nullptr);
}

TEST(Panel, FindComponentSearchesDepthFirstAndNotInsideRemovedPanels) {
  RefPtr<Panel> panel(new Panel());
  RefPtr<Panel> inner(new Panel());
  inner->name = "inner";
  RefPtr<Sprite> hidden(new Sprite(0, 0, 1, 1));
  hidden->name = "twin";
  inner->addComponent(hidden.get());
  panel->addComponent(inner.get());
  RefPtr<Sprite> later(new Sprite(0, 0, 1, 1));
  later->name = "twin";
  panel->addComponent(later.get());

  // The inner panel comes first in the list, so its component is found.
  EXPECT_EQ(panel->findComponent("twin"), hidden.get());
  // Removal at this point just raises a flag. The inner panel stays in the list and is still found
  // by its own name, but the search no longer goes into it, so the second twin becomes the match.
  panel->removeComponent(inner.get());
  EXPECT_TRUE(inner->isRemoveRequested());
  EXPECT_EQ(panel->findComponent("inner"), inner.get());
  EXPECT_EQ(panel->findComponent("twin"), later.get());
  // Adding again clears the flag and moves the component to the end.
  panel->addComponent(inner.get());
  EXPECT_FALSE(inner->isRemoveRequested());
  EXPECT_EQ(panel->findComponent("twin"), later.get());
}

TEST(Panel, ClipReachesSpritesAtEveryDepth) {
  RefPtr<Panel> panel(new Panel());
  RefPtr<Panel> inner(new Panel());
  RefPtr<Sprite> deep(new Sprite(0, 0, 4, 4));
  inner->addComponent(deep.get());
  panel->addComponent(inner.get());

  panel->applyClip();
  EXPECT_EQ(deep->getClipRect(), nullptr);

  // The values are x, y, width and height; applyClip must hand them to the inner panel as well as
  // to the sprite inside it.
  panel->setClipRect(1, 2, 30, 40);
  panel->applyClip();
  ASSERT_NE(deep->getClipRect(), nullptr);
  EXPECT_EQ(deep->getClipRect()->x, 1);
  EXPECT_EQ(deep->getClipRect()->h, 40);
  ASSERT_NE(inner->getClipRect(), nullptr);
  EXPECT_EQ(inner->getClipRect()->w, 30);
}

} // namespace
