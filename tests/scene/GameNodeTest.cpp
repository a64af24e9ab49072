/*
 * Checks the scene tree: who owns a node as it moves, how its modifiers run, and how the walks
 * over the tree cope with changes made under them. The logging nodes and scripted modifiers write
 * their name when they run and the name with a tilde when they are destroyed, so one list shows
 * both order and lifetime. A ModifierUpdater pass updates nodes and runs their modifiers, which
 * may flag a node for removal; a NodeRemover pass then takes the flagged nodes out. The last test
 * builds a node from XML.
 */
#include "engine/graphics/GameNode.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "tests/scene/SceneTestNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Log = std::vector<std::string>;

std::vector<std::string> childNames(const GameNode *parent) {
  std::vector<std::string> names;
  for (GameNode *c = parent->getFirstChild(); c != nullptr;
       c = c->getNextSibling()) {
    names.push_back(c->name);
  }
  return names;
}

// Hands out a bare pointer; a RefPtr or a parent has to take the node to own it.
GameNode *named(const char *label) {
  auto *node = new GameNode();
  node->name = label;
  return node;
}

TEST(GameNodeTree, ReferenceCountsOfTreeMoves) {
  RefPtr<GameNode> a = named("a");
  RefPtr<GameNode> b = named("b");
  GameNode *child = named("c");
  GameNode *other = named("d");

  struct Step {
    const char *what;
    std::function<void()> action;
    int32_t expectedCount;
    GameNode *expectedParent;
  };
  // The steps run in order on the same child, each starting from what the last one left. A parent
  // holds one reference, so a move between parents keeps the count at 1. detach leaves the caller
  // with a reference: the parent's when there was one, otherwise an extra one, which is why the
  // count climbs to 2 and 3 for an orphan.
  const Step steps[] = {
      {"append a new node", [&] { GameNode::appendChild(a.get(), child); }, 1,
       a.get()},
      {"append again to the same parent",
       [&] { GameNode::appendChild(a.get(), child); }, 1, a.get()},
      {"re-parent", [&] { GameNode::appendChild(b.get(), child); }, 1, b.get()},
      {"insert before a sibling elsewhere",
       [&] {
         GameNode::appendChild(a.get(), other);
         GameNode::insertBefore(child, other);
       },
       1, a.get()},
      {"detach from a parent", [&] { GameNode::detach(child); }, 1, nullptr},
      {"detach an orphan", [&] { GameNode::detach(child); }, 2, nullptr},
      {"detach an orphan again", [&] { GameNode::detach(child); }, 3, nullptr},
  };
  for (const Step &step : steps) {
    step.action();
    EXPECT_EQ(child->referenceCount(), step.expectedCount) << step.what;
    EXPECT_EQ(child->getParent(), step.expectedParent) << step.what;
  }
  EXPECT_EQ(childNames(a.get()), (std::vector<std::string>{"d"}));
  // Gives back the references that the three detach steps left with the caller; the third release
  // destroys the node.
  for (int i = 0; i < 3; ++i) {
    child->release();
  }
}

TEST(GameNodeTree,
     AttachClearsRemovalFlagAndInsertBeforeItsSuccessorDoesNothing) {
  RefPtr<GameNode> parent = named("p");
  GameNode *first = named("1");
  GameNode *second = named("2");
  GameNode::appendChild(parent.get(), first);
  GameNode::appendChild(parent.get(), second);

  second->setRemoveRequested(true);
  // Appending clears the flag even under the same parent. The node was last already, so the order
  // stays as it was.
  GameNode::appendChild(parent.get(), second);
  EXPECT_FALSE(second->isRemoveRequested());
  EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"1", "2"}));

  first->setRemoveRequested(true);
  // first already stands right before second, so nothing is touched, not even the removal flag.
  GameNode::insertBefore(first, second);
  EXPECT_TRUE(first->isRemoveRequested());
  EXPECT_EQ(first->referenceCount(), 1);

  // This one is a real move within the same parent, and the count still ends at 1.
  GameNode::insertBefore(second, first);
  EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(second->referenceCount(), 1);
}

TEST(GameNodeTree, DestroyingAParentReleasesChildrenLastFirst) {
  Log log;
  auto *parent = new LoggingNode("p", log);
  for (const char *label : {"1", "2", "3"}) {
    GameNode::appendChild(parent, new LoggingNode(label, log));
  }
  // The temporary RefPtr is the only owner, so reset() destroys the parent. Its own entry comes
  // before those of its children.
  RefPtr<GameNode>(parent).reset();
  EXPECT_EQ(log, (Log{"~p", "~3", "~2", "~1"}));
}

TEST(GameNodeTree, AbsolutePositionSumsAncestors) {
  RefPtr<GameNode> root = named("r");
  GameNode *middle = named("m");
  GameNode *leaf = named("l");
  GameNode::appendChild(root.get(), middle);
  GameNode::appendChild(middle, leaf);
  root->setX(5);
  middle->setX(10);
  middle->setY(-4);
  leaf->setX(1);
  leaf->setY(2);
  // x is 5 + 10 + 1 = 16 and y is 0 - 4 + 2 = -2, so the node's own offset counts too.
  EXPECT_EQ(GameNode::absoluteX(leaf), 16);
  EXPECT_EQ(GameNode::absoluteY(leaf), -2);
}

TEST(GameNodeModifiers, SameModifierTwiceKeepsOneEntryAndItsPlace) {
  Log log;
  RefPtr<GameNode> node = named("n");
  auto *a = new ScriptedModifier("a", log, 0);
  auto *b = new ScriptedModifier("b", log, 0);
  GameNode::addModifier(node.get(), a, true);
  GameNode::addModifier(node.get(), b, true);
  // Adding a again, with a different third argument, leaves it in slot 0 and takes no second
  // reference.
  GameNode::addModifier(node.get(), a, false);
  ASSERT_EQ(node->getModifiers().size(), 2u);
  EXPECT_EQ(node->getModifiers()[0].get(), a);
  EXPECT_EQ(a->referenceCount(), 1);
  EXPECT_EQ(a->getTarget(), node.get());
}

TEST(GameNodeModifiers, ListRulesOfBlockingDropAndRemove) {
  struct Case {
    const char *what;
    // 1 makes the modifier finish in the single run this test does; 0 leaves it unfinished.
    int finishA;
    uint32_t flagsA;
    int finishB;
    uint32_t flagsB;
    Log expected;
    size_t remaining;
    bool flagged;
  };
  // A finished modifier is released before the next one runs, hence "~a" ahead of "b". An
  // unfinished one with BLOCKING ends the run, so in the first case b gets no turn.
  // DROP_EARLIER_WHEN_FINISHED takes a out although a has not finished.
  // REMOVE_TARGET_WHEN_FINISHED only flags the node, and b still runs.
  const Case cases[] = {
      {"a blocking modifier holds back the next",
       0,
       Modifier::BLOCKING,
       1,
       0,
       {"a"},
       2,
       false},
      {"a finished blocking modifier lets the next run",
       1,
       Modifier::BLOCKING,
       0,
       0,
       {"a", "~a", "b"},
       1,
       false},
      {"dropping earlier modifiers",
       0,
       0,
       1,
       Modifier::DROP_EARLIER_WHEN_FINISHED,
       {"a", "b", "~a", "~b"},
       0,
       false},
      {"removing the target",
       1,
       Modifier::REMOVE_TARGET_WHEN_FINISHED,
       0,
       0,
       {"a", "~a", "b"},
       1,
       true},
  };
  for (const Case &c : cases) {
    // Declared before the node so that it outlives the modifiers, which write to it when they are
    // destroyed.
    Log log;
    RefPtr<GameNode> node = named("n");
    GameNode::addModifier(node.get(),
                          new ScriptedModifier("a", log, c.finishA, c.flagsA));
    GameNode::addModifier(node.get(),
                          new ScriptedModifier("b", log, c.finishB, c.flagsB));
    GameNode::runModifiers(node.get(), 16);
    // Compared while the node is alive, so the modifiers still on it have not logged their
    // destruction.
    EXPECT_EQ(log, c.expected) << c.what;
    EXPECT_EQ(node->getModifiers().size(), c.remaining) << c.what;
    EXPECT_EQ(node->isRemoveRequested(), c.flagged) << c.what;
  }
}

TEST(GameNodeModifiers, ModifierThatClearsItsOwnListDuringApply) {
  Log log;
  RefPtr<GameNode> node = named("n");
  auto *clearing = new ScriptedModifier("a", log, 0);
  // Empties the list while it is being run. b is released without ever running, and a, whose apply
  // is under way, is released last.
  clearing->onApply = [&] { GameNode::clearModifiers(node.get()); };
  GameNode::addModifier(node.get(), clearing);
  GameNode::addModifier(node.get(), new ScriptedModifier("b", log, 0));
  GameNode::runModifiers(node.get(), 16);
  EXPECT_EQ(log, (Log{"a", "~b", "~a"}));
  EXPECT_TRUE(node->getModifiers().empty());
}

// The log is declared first, so it exists when root is built and outlives the nodes that write to
// it as they are destroyed.
struct WalkFixture : ::testing::Test {
  Log log;
  RefPtr<GameNode> root = new LoggingNode("root", log);
  // The parent owns the new node; the returned pointer holds no reference of its own.
  LoggingNode *add(GameNode *parent, const char *label) {
    auto *node = new LoggingNode(label, log);
    GameNode::appendChild(parent, node);
    return node;
  }
};

// Suspension and the removal flag stop a node and everything below it. Being invisible does not,
// so h and its child still update.
TEST_F(WalkFixture, SuspendedAndFlaggedNodesFreezeTheirSubtree) {
  LoggingNode *suspended = add(root.get(), "s");
  add(suspended, "s.child");
  LoggingNode *flagged = add(root.get(), "f");
  add(flagged, "f.child");
  LoggingNode *hidden = add(root.get(), "h");
  add(hidden, "h.child");
  suspended->suspended = true;
  flagged->setRemoveRequested(true);
  hidden->setVisible(false);

  ModifierUpdater(root.get()).update(16);
  EXPECT_EQ(log, (Log{"root", "h", "h.child"}));
}

// A node's children are walked after its own update, so a child added there is reached in the same
// pass instead of a frame later.
TEST_F(WalkFixture, ChildAddedDuringUpdateRunsInTheSameFrame) {
  LoggingNode *parent = add(root.get(), "p");
  parent->onUpdate = [&] {
    parent->onUpdate = nullptr;
    add(parent, "new");
  };
  ModifierUpdater(root.get()).update(16);
  EXPECT_EQ(log, (Log{"root", "p", "new"}));
}

// The running node and its next sibling both leave the tree in mid-walk. The walk must still find
// "last", and "doomed" must not run.
TEST_F(WalkFixture, NodesThatDetachOrReleaseThemselvesDuringTheWalk) {
  LoggingNode *leaving = add(root.get(), "leaving");
  LoggingNode *doomed = add(root.get(), "doomed");
  add(root.get(), "last");
  leaving->onUpdate = [&] {
    GameNode::detach(leaving);
    leaving->release();
    GameNode::detach(doomed);
    doomed->release();
  };
  ModifierUpdater(root.get()).update(16);
  EXPECT_EQ(log, (Log{"root", "leaving", "~leaving", "~doomed", "last"}));
}

// A node that re-sorts itself among its siblings during its update, as the
// floor's people do, must neither make the walk skip the siblings it passed
// nor run them, or itself, twice.
TEST_F(WalkFixture, NodesMovingAmongTheirSiblingsRunOnceEach) {
  struct Case {
    const char *moving;
    const char *placeBefore; // null: last
  };
  // In the first case the order becomes b, c, a, d while a is updating, so going on from a's new
  // place would lose b and c. Moving d before a does the reverse: it puts a, b and c, which have
  // already run, behind the current node.
  const Case cases[] = {
      {"a", "d"}, {"a", nullptr}, {"b", nullptr}, {"c", "a"}, {"d", "a"}};
  const Log everyNode{"a", "b", "c", "d"};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.moving) + " before " +
                 (c.placeBefore ? c.placeBefore : "the end"));
    RefPtr<GameNode> parent = new GameNode();
    std::map<std::string, LoggingNode *> nodes;
    for (const std::string &label : everyNode) {
      nodes[label] = add(parent.get(), label.c_str());
    }
    LoggingNode *moving = nodes[c.moving];
    GameNode *before = c.placeBefore ? nodes[c.placeBefore] : nullptr;
    // Limits the case to one move. The second frame then shows that nodes passed over as already
    // run in one pass do run again in the next.
    bool moved = false;
    moving->onUpdate = [&] {
      if (moved) {
        return;
      }
      moved = true;
      if (before) {
        GameNode::insertBefore(moving, before);
      } else {
        GameNode::appendChild(parent.get(), moving);
      }
    };
    for (int frame = 0; frame < 2; ++frame) {
      log.clear();
      ModifierUpdater(parent.get()).update(16);
      // The order of the run may differ after a move. Sorted, the log equals the four names only
      // if each ran exactly once.
      std::sort(log.begin(), log.end());
      EXPECT_EQ(log, everyNode) << "frame " << frame;
    }
    log.clear();
    // Destroys the four nodes, which log it; those entries are wiped before the next case.
    parent = nullptr;
    log.clear();
  }
}

// second is walked after first, so the walk meets the moved node again under its new parent and
// must pass it over there.
TEST_F(WalkFixture, NodeMovedToALaterParentRunsOnceInTheWalk) {
  LoggingNode *first = add(root.get(), "first");
  LoggingNode *moved = add(first, "moved");
  LoggingNode *second = add(root.get(), "second");
  moved->onUpdate = [&] {
    moved->onUpdate = nullptr;
    GameNode::appendChild(second, moved);
  };
  ModifierUpdater(root.get()).update(16);
  EXPECT_EQ(log, (Log{"root", "first", "moved", "second"}));
}

// Destroying the parent with the child still inside would log "~p" first. "~c" ahead of it shows
// that flagged nodes are taken out from the bottom up.
TEST_F(WalkFixture, RemoverReleasesFlaggedChildBeforeItsParent) {
  LoggingNode *parent = add(root.get(), "p");
  LoggingNode *child = add(parent, "c");
  add(root.get(), "stays");
  child->setRemoveRequested(true);
  parent->setRemoveRequested(true);
  NodeRemover(root.get()).update(16);
  EXPECT_EQ(log, (Log{"~c", "~p"}));
  EXPECT_EQ(childNames(root.get()), (std::vector<std::string>{"stays"}));
}

// The RefPtr holds a second reference and the remover gives up only the tree's, so nothing is
// destroyed. The flag is cleared as well, so the node does not carry the old request along.
TEST_F(WalkFixture, RemovedNodeHeldElsewhereSurvivesDetachedAndUnflagged) {
  RefPtr<GameNode> keptByTable = add(root.get(), "dialog");
  keptByTable->setRemoveRequested(true);
  NodeRemover(root.get()).update(16);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(keptByTable->referenceCount(), 1);
  EXPECT_EQ(keptByTable->getParent(), nullptr);
  EXPECT_FALSE(keptByTable->isRemoveRequested());
}

TEST_F(WalkFixture,
       FinishedModifierWithRemoveFlagTakesTheNodeOutAfterTheFrame) {
  LoggingNode *node = add(root.get(), "n");
  GameNode::addModifier(
      node,
      new ScriptedModifier("m", log, 1, Modifier::REMOVE_TARGET_WHEN_FINISHED));
  // This pass releases the finished modifier but only flags the node, which stays in the tree
  // until the remover runs. The log also shows that a node's own update comes before its
  // modifiers.
  ModifierUpdater(root.get()).update(16);
  EXPECT_TRUE(node->isRemoveRequested());
  NodeRemover(root.get()).update(16);
  EXPECT_EQ(log, (Log{"root", "n", "m", "~m", "~n"}));
  EXPECT_EQ(root->getFirstChild(), nullptr);
}

TEST(GameNodeDescription, ReadsKeysAndCreatesChildren) {
  RefPtr<Document> document(new Document(""));
  document->loadText(R"(<root><Node id="d" name="top" x="12" y="-3"
      visible="false"><Vector id="children"><GameNode name="kid"/><Unknown/>
      <Integer value="4"/></Vector></Node></root>)");
  // The class follows the name passed here, not the element, which is called Node. Under children,
  // the Unknown and Integer elements are passed over without failing the node, and only the
  // GameNode becomes a child.
  RefPtr<RefCounted> made =
      ClassRegistry::instance().create("GameNode", &document->findNode("d"));
  ASSERT_TRUE(made);
  auto *node = static_cast<GameNode *>(made.get());
  EXPECT_EQ(node->name, "top");
  EXPECT_EQ(node->getX(), 12);
  EXPECT_EQ(node->getY(), -3);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(childNames(node), (std::vector<std::string>{"kid"}));
}

} // namespace
