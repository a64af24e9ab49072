/*
 * Tests the typed tables of the shared properties object. The first test writes small description
 * files to a temporary folder, loads them and reads the values back through the getters. The
 * others create the object empty and look at missing names and at items of the wrong class.
 */
#include "engine/core/Properties.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/DescriptionFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

class PropertiesTest : public ::testing::Test {
protected:
  // The instance is shared by the whole program, so it is released after each test to keep entries
  // from leaking into the next one.
  void TearDown() override { Properties::releaseInstance(); }
  TemporaryFolder folder;
};

TEST_F(PropertiesTest, ValueReadersFillTheirTables) {
  folder.write("properties/default.xml", R"(<properties>
    <Integer id="HEX" value="#1A"/>
    <Integer id="CUT" value="12.7"/>
    <Double id="D" value="2.5"/>
    <Float id="F" value="0.25"/>
    <Boolean id="ZERO" value="0"/>
    <Boolean id="NO" value="false"/>
    <String id="GAME_NAME" value="Culinaro"/>
    <Text id="TEXT_HELLO">Hello</Text>
    <Node id="SHARED"><Integer id="a" value="1"/></Node>
    <Vector id="LIST"><Integer value="1"/></Vector>
    <Node id="WRONG_KIND_AS_INTEGER"/>
    <Unregistered id="SKIPPED"/>
    <Integer id="MIXED" value="1"/>
  </properties>)");
  folder.write(
      "data/default_level_parameters.xml",
      R"(<p><Integer id="SAME" value="1"/><Integer id="KEPT" value="5"/></p>)");
  // SAME and MIXED repeat names from the other files to show which definition survives, while KEPT
  // stands only in the level parameters and must not be lost.
  folder.write(
      "properties/text.xml",
      R"(<p><Integer id="SAME" value="2"/><String id="MIXED" value="s"/></p>)");
  loadDescriptionFiles();
  Properties &properties = *Properties::instance();
  // A leading # marks hexadecimal: #1A is 1 * 16 + 10 = 26.
  EXPECT_EQ(properties.getInteger("HEX"), 26);
  // The fraction is cut off, not rounded, so 12.7 gives 12.
  EXPECT_EQ(properties.getInteger("CUT"), 12);
  EXPECT_DOUBLE_EQ(properties.getDouble("D"), 2.5);
  EXPECT_FLOAT_EQ(properties.getFloat("F"), 0.25f);
  // The text "0" counts as true, unlike in many formats; the text "false" gives false.
  EXPECT_TRUE(properties.getBoolean("ZERO"));
  EXPECT_FALSE(properties.getBoolean("NO"));
  EXPECT_EQ(properties.getString("GAME_NAME"), "Culinaro");
  EXPECT_EQ(properties.getText("TEXT_HELLO"), u"Hello");
  ASSERT_TRUE(properties.getNode("SHARED"));
  EXPECT_EQ(properties.getNode("SHARED")->findValue("a").toInt(), 1);
  ASSERT_TRUE(properties.getVector("LIST"));
  EXPECT_EQ(properties.getVector("LIST")->count(), 1);
  // The later description file wins.
  EXPECT_EQ(properties.getInteger("SAME"), 2);
  EXPECT_EQ(properties.getInteger("KEPT"), 5);
  // Replacement is by name, whatever the kind: the earlier Integer is gone.
  EXPECT_EQ(properties.getString("MIXED"), "s");
  EXPECT_EQ(properties.getInteger("MIXED"), 0);
  // Tables are independent.
  EXPECT_FALSE(properties.getNode("HEX"));
}

TEST_F(PropertiesTest, AMissingNameIsEnteredWithItsDefault) {
  Properties::create();
  Properties &properties = *Properties::instance();
  // A lookup with findNode gives an empty pointer for an unknown name, while the getters below
  // answer with the default of their own kind.
  EXPECT_FALSE(properties.findNode("NOTHING"));
  EXPECT_EQ(properties.getInteger("NOTHING"), 0);
  EXPECT_EQ(properties.getString("NOTHING"), "");
  EXPECT_FALSE(properties.getNode("NOTHING"));
  // The default entered by the earlier read must not block a later set.
  properties.setInteger("NOTHING", 3);
  EXPECT_EQ(properties.getInteger("NOTHING"), 3);
}

TEST_F(PropertiesTest, ReadersGivenAnotherKindStoreTheDummy) {
  Properties::create();
  // The item is a Node that claims the class Integer, so the Integer reader receives an object
  // that is no Value. It returns no object and the number reads as 0.
  RefPtr<Node> item(new Node("N", "Integer"));
  EXPECT_EQ(ClassRegistry::instance().createFromNode(item.get()), nullptr);
  EXPECT_EQ(Properties::instance()->getInteger("N"), 0);
  RefPtr<Value> notANode(new Value("V", "Node", "x"));
  ClassRegistry::instance().createFromNode(notANode.get());
  // Compared by address: the table holds the shared dummy itself, not null and not a copy.
  EXPECT_EQ(Properties::instance()->getNode("V").get(), &DUMMY_NODE);
}

} // namespace
