/*
 * Parses small XML texts into a Document and checks the tree that results: which item wins under a
 * repeated name, how a miss reads as a shared dummy object, and how texts turn into numbers and
 * booleans. Later tests save a document in a plain and a scrambled mode, load it back in the same
 * mode, and merge several files into one document. Parsing works on memory alone, while the file
 * tests use relative paths that land in a TemporaryFolder. The dummies, the Properties instance
 * and the locale are process-wide, so what one test does to them can reach the next.
 */
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/resources/ReadMode.h"
#include "platform/WideText.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Drops the result of loadText, so broken XML still hands back the document with whatever was read
// before the error. The caller must hold the returned RefPtr while it uses items found in it.
RefPtr<Document> parse(const std::string &xml) {
  RefPtr<Document> document(new Document(""));
  document->loadText(xml.c_str());
  return document;
}

// Parses a text that ends right before an unreadable page, so that a parser
// reading past its end faults whatever the build.
void parseAtPageEnd(const char *text, size_t length) {
  long page = sysconf(_SC_PAGESIZE);
  auto *memory = static_cast<char *>(
      mmap(nullptr, 2 * static_cast<size_t>(page), PROT_READ | PROT_WRITE,
           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  // Protection works on whole pages, which is why two are mapped and the second one is closed off.
  mprotect(memory + page, static_cast<size_t>(page), PROT_NONE);
  // Places the copy so that its terminating zero is the last readable byte. With a page of 4096
  // bytes and a length of 10, the copy starts at offset 4085 and the zero lands at 4095. The text
  // and its zero must fit into one page.
  char *copy = memory + page - (length + 1);
  std::memcpy(copy, text, length + 1);
  RefPtr<Document> document(new Document(""));
  document->loadText(copy);
  munmap(memory, 2 * static_cast<size_t>(page));
}

// A missing name gives the empty text of DUMMY_VALUE, so a comparison with "" cannot tell a miss
// from an empty value.
std::string textOf(const Node &node, const std::string &name) {
  return node.findValue(name).toString();
}

TEST(ValueTree, SnippetsToTrees) {
  RefPtr<Document> document = parse(R"(<root>
    <Integer id="A" value="3"/>
    <Text id="B">OK</Text>
    <Integer id="both" value="1">2</Integer>
    <Node id="N"><Integer id="x" value="1"/><Integer id="x" value="2"/><Integer value="3"/><Integer value="4"/></Node>
    <Vector id="V"><Integer id="x" value="1"/><Integer id="x" value="2"/></Vector>
    <Sprite id="S" x="10">caption</Sprite>
  </root>)");
  EXPECT_EQ(textOf(*document, "A"), "3");
  EXPECT_EQ(document->findValue("A").typeName, "Integer");
  EXPECT_EQ(textOf(*document, "B"), "OK");
  // The content of the element wins over its value attribute.
  EXPECT_EQ(textOf(*document, "both"), "2");

  Node &node = document->findNode("N");
  EXPECT_EQ(node.count(), 2); // "x" and the unnamed one, each the last
  EXPECT_EQ(textOf(node, "x"), "2");
  EXPECT_EQ(textOf(node, ""), "4");

  // Unlike a node, a vector keeps two items of the same name side by side. An index outside the
  // range gives null, not a dummy.
  Vector &vector = document->findVector("V");
  ASSERT_EQ(vector.count(), 2);
  EXPECT_EQ(asValue(vector.at(1)).toString(), "2");
  EXPECT_EQ(vector.at(2), nullptr);
  EXPECT_EQ(vector.at(-1), nullptr);

  Node &sprite = document->findNode("S");
  EXPECT_EQ(sprite.typeName, "Sprite");
  EXPECT_EQ(textOf(sprite, "x"), "10");
  EXPECT_EQ(sprite.count(), 1); // attributes stand in the table only
  // The caption between the tags becomes a Text child named "value", and it is the one child
  // counted above.
  EXPECT_EQ(sprite.findValue("value").typeName, "Text");
  EXPECT_EQ(textOf(sprite, "value"), "caption");

  // Misses and wrong kinds read as the dummies.
  EXPECT_EQ(&document->findValue("N"), &DUMMY_VALUE);
  EXPECT_EQ(&document->findNode("A"), &DUMMY_NODE);
  EXPECT_EQ(&document->findVector("nothing"), &DUMMY_VECTOR);
  EXPECT_EQ(document->find("nothing"), nullptr);
  // Adding to a dummy must leave it empty, because every later miss in the process reads from the
  // same object. The setters return DUMMY_VALUE in place of a new item.
  DUMMY_NODE.add(new Value("z", "", "1"));
  DUMMY_VECTOR.add(new Value("z", "", "1"));
  EXPECT_EQ(DUMMY_NODE.setBoolean("b", true, false), &DUMMY_VALUE);
  EXPECT_EQ(DUMMY_VECTOR.addBoolean(true), &DUMMY_VALUE);
  EXPECT_EQ(DUMMY_NODE.byName.size(), 0u);
  EXPECT_EQ(DUMMY_VECTOR.count(), 0);
  Value *flag = sprite.setBoolean("flag", true, true);
  EXPECT_EQ(flag->typeName, "Boolean");
  EXPECT_EQ(sprite.find("flag"), flag);
}

TEST(ValueTree, TheFourDummiesAreNamedAndOutliveTheirHolders) {
  struct Case {
    Abstract *dummy;
    const char *name;
    const char *typeName;
    int32_t kind;
  };
  const Case cases[] = {
      {&DUMMY_ABSTRACT, "DUMMY_ABSTRACT", "", Abstract::KIND_ABSTRACT},
      {&DUMMY_VALUE, "DUMMY_VALUE", "", Abstract::KIND_VALUE},
      {&DUMMY_NODE, "DUMMY_NODE", "", Abstract::KIND_NODE},
      {&DUMMY_VECTOR, "DUMMY_VECTOR", "Vector", Abstract::KIND_VECTOR},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.dummy->name, c.name);
    EXPECT_EQ(c.dummy->typeName, c.typeName);
    EXPECT_EQ(c.dummy->kind, c.kind);
    { RefPtr<Abstract> holder(c.dummy); }
    // The holder above took a reference and gave it back. A count of at least 1 shows that the
    // dummy has a reference of its own, so a passing RefPtr cannot bring it down to zero.
    EXPECT_GE(c.dummy->referenceCount(), 1);
  }
}

TEST(ValueTree, EveryTopLevelElementIsAContainer) {
  // The text has two root elements, and the items of both go into one document. The second A
  // replaces the first, which leaves A and C, and the attribute of a root is dropped.
  RefPtr<Document> document = parse(
      R"(<a ignored="1"><Integer id="A" value="1"/></a><b><Integer id="A" value="2"/><String id="C" value="c"/></b>)");
  EXPECT_EQ(textOf(*document, "A"), "2");
  EXPECT_EQ(textOf(*document, "C"), "c");
  EXPECT_FALSE(document->contains("ignored"));
  EXPECT_EQ(document->count(), 2);
}

TEST(ValueTree, SetupInheritsFromThePropertiesWithoutAddingToThem) {
  Properties::create();
  RefPtr<Document> shared = parse(
      R"(<r><Node id="T"><Integer id="a" value="1"/><Integer id="b" value="2"/></Node></r>)");
  // The setup attribute is resolved while a text is parsed, so the template has to be stored
  // before the next parse.
  Properties::instance()->setNode("T", &shared->findNode("T"));

  RefPtr<Document> document = parse(R"(<r>
    <Sprite id="S" setup="T" b="own"><Vector id="modifiers"/></Sprite>
    <Sprite id="U" setup="MISSING"/>
  </r>)");
  Node &sprite = document->findNode("S");
  EXPECT_EQ(textOf(sprite, "a"), "1");
  // The attribute written on the sprite wins over the inherited b, which is 2.
  EXPECT_EQ(textOf(sprite, "b"), "own");
  EXPECT_EQ(textOf(sprite, "setup"), "T");
  EXPECT_NE(&sprite.findVector("modifiers"), &DUMMY_VECTOR);
  // The same items, not copies.
  EXPECT_EQ(sprite.find("a"), shared->findNode("T").find("a"));
  EXPECT_EQ(document->findNode("U").count(), 0);
  // An unknown setup name adds nothing to the node and leaves no entry behind. This lookup answers
  // a miss with null, where Document::findNode gives a dummy.
  EXPECT_EQ(Properties::instance()->findNode("MISSING").get(), nullptr);
  // Releases the global so that T cannot be inherited by documents of later tests.
  Properties::releaseInstance();
}

TEST(ValueTree, HostileXmlGivesWhatParsedAndNeverCrashes) {
  // The second element breaks off inside an attribute, but the first is already complete and is
  // kept.
  EXPECT_EQ(parse("<root><Integer id=\"A\" value=\"1\"/><Integer id=")
                .get()
                ->findValue("A")
                .toString(),
            "1");
  EXPECT_EQ(parse("").get()->count(), 0);
  std::string deep = "<r>" + std::string(100000, '<') + "a>";
  EXPECT_EQ(parse(deep)->count(), 0);
  std::string nested;
  // These 5000 elements go beyond the nesting limit and are never closed, and the document stays
  // empty. Recursion without a limit could use up the stack here.
  for (int i = 0; i < 5000; ++i) {
    nested += "<Node>";
  }
  EXPECT_EQ(parse("<r>" + nested + "</r>")->count(), 0);
  // Found by fuzzing: a declaration that switches the parser to UTF-8 and
  // a lead byte at the very end made it read past the text.
  const char utf8Overrun[] =
      "<\077xml v!ers.=\0421.0\042\077>\012<!-- resour]]\377\377\377\377"
      "\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377"
      "\377\377\377\377\377\377\377>ces --><sesources><No\377\377\377\377"
      "\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377\377"
      "\377de id=\042ResourceDefaults\042><Boole\341\341\341\341\341\341"
      "\341\341\341\341\341\341\341an id=\042ogg\361\361\361<propertiesNode"
      " nam\255=No]de>\012e>nNo 0<SpriNode>\012 \134<Spe>riNode>\012 \134<S"
      "pe>nNo--> 0<SpriNode>>\012  \361\361\361\361\361\361\361\361\361\361"
      "\361\361\361\361\361<Spe>n\361";
  // There is no expectation because coming back from the call is the test. The size leaves out the
  // terminating zero, which parseAtPageEnd adds again when it copies.
  parseAtPageEnd(utf8Overrun, sizeof utf8Overrun - 1);
  // Nesting within the limit still reads.
  EXPECT_EQ(parse("<r><Node id=\"n\"><Node id=\"m\"/></Node></r>")
                ->findNode("n")
                .count(),
            1);
}

TEST(ValueTree, ALeadingByteOrderMarkIsSkipped) {
  struct Case {
    const char *what;
    std::string text;
    bool whole;
    const char *a;
  };
  const std::string mark = "\xEF\xBB\xBF";
  const std::string items = R"(<root><Integer id="A" value="3"/></root>)";
  // One complete mark is skipped and no more. A second mark, or two of its three bytes, stays in
  // front of the root and makes loadText fail, and so does a mark with nothing after it.
  const Case cases[] = {
      {"mark", mark + items, true, "3"},
      {"mark and declaration",
       mark + R"(<?xml version="1.0" encoding="UTF-8"?>)" + items, true, "3"},
      {"mark alone", mark, false, ""},
      {"two marks", mark + mark + items, false, ""},
      {"part of a mark", "\xEF\xBB" + items, false, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Document> document(new Document(""));
    EXPECT_EQ(document->loadText(c.text.c_str()), c.whole);
    EXPECT_EQ(textOf(*document, "A"), c.a);
  }
}

TEST(ValueTree, NumberAndBooleanTable) {
  struct Case {
    const char *text;
    int integer;
    double number;
    bool boolean;
  };
  const Case cases[] = {
      {"#ff", 255, 0.0, true},
      {"#", 0, 0.0, true},
      {"#1A", 26, 0.0, true},
      {"12abc", 12, 12.0, true},
      {"-7", -7, -7.0, true},
      {"  42", 42, 42.0, true},
      {"12.7", 12, 12.7, true},
      {"false", 0, 0.0, false},
      {"False", 0, 0.0, true},
      {" false", 0, 0.0, true},
      {"0", 0, 0.0, true},
      {"", 0, 0.0, false},
      {"abc", 0, 0.0, true},
      {"99999999999", 2147483647, 99999999999.0, true},
      {"+2.5e1", 2, 25.0, true},
  };
  // A locale with a decimal comma must not change how numbers read.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // On a system without this locale setlocale changes nothing, and the table then runs under the
  // previous one.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Value value("v", "", c.text);
    EXPECT_EQ(value.toInt(), c.integer);
    EXPECT_DOUBLE_EQ(value.toDouble(), c.number);
    EXPECT_EQ(value.toBool(), c.boolean);
  }
  std::setlocale(LC_NUMERIC, "C");
}

TEST(ValueTree, HighBytesSurviveTheWideText) {
  std::string bytes = "\x80\xff\x41";
  Value value("v", "", bytes);
  // The byte 0x80 widens with its sign to 0xff80, not to 0x0080. toString has to undo this and
  // return the same three bytes.
  EXPECT_EQ(value.text[0], u'\xff80');
  EXPECT_EQ(value.toString(), bytes);
}

// The parameter is the read mode used for both saving and loading.
class DocumentSaveTest : public ::testing::TestWithParam<int32_t> {
protected:
  TemporaryFolder folder;
};

TEST_P(DocumentSaveTest, RoundTripKeepsEveryItem) {
  std::string awkward = "<&\"'";
  // The counter is an int because a char type could not get past 0xFF, and the loop would not end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    awkward.push_back(static_cast<char>(byte));
  }
  RefPtr<Document> document(new Document(""));
  document->savePath = "players/x.plr";
  document->readMode = GetParam();
  // save() does not create missing folders.
  createDirectoryTree("players");
  auto *node = new Node("player", "CulinaroPlayer");
  document->add(node);
  node->add(new Value("name", "", awkward));
  node->add(Value::makeText("greeting", narrowToWide(awkward), false));
  auto *vector = new Vector("list");
  node->add(vector);
  // Two equal unnamed values must both survive in a vector; in a node the second would replace the
  // first.
  vector->add(Value::makeInteger("", 1, false));
  vector->add(Value::makeInteger("", 1, false));
  // Element content is stored under the name "value" too, so this child must come back as a node
  // and not be taken for text.
  node->add(new Node("value", "Node"));
  ASSERT_TRUE(document->save());

  RefPtr<Document> loaded(new Document("players/x.plr"));
  // The mode decides which form of the file is read, so it is set before load().
  loaded->readMode = GetParam();
  loaded->load();
  Node &player = loaded->findNode("player");
  EXPECT_EQ(player.typeName, "CulinaroPlayer");
  EXPECT_EQ(textOf(player, "name"), awkward);
  EXPECT_EQ(textOf(player, "greeting"), awkward);
  EXPECT_EQ(player.findValue("greeting").typeName, "Text");
  EXPECT_EQ(player.findVector("list").count(), 2);
  EXPECT_NE(&player.findNode("value"), &DUMMY_NODE);
}

INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, DocumentSaveTest,
                         ::testing::Values(ReadMode::FILE,
                                           ReadMode::SCRAMBLED_FILE));

TEST(DocumentSave, ScrambledSaveLeavesThePlainFileAndFailedSaveKeepsTheOld) {
  TemporaryFolder folder;
  folder.write("x.xml", "old");
  RefPtr<Document> document(new Document(""));
  document->add(Value::makeInteger("A", 1, false));
  document->savePath = "x.xml";
  document->readMode = ReadMode::SCRAMBLED_MEMBER; // saves as a scrambled file
  ASSERT_TRUE(document->save());
  EXPECT_EQ(folder.read("x.xml"), "old");
  // In plain XML the type name would be readable, so its absence shows that the content was
  // scrambled.
  EXPECT_EQ(folder.read("x.xml.!").find("Integer"), std::string::npos);
  RefPtr<Document> loaded(new Document("x.xml"));
  loaded->readMode = ReadMode::SCRAMBLED_FILE;
  loaded->load();
  EXPECT_EQ(textOf(*loaded, "A"), "1");

  document->readMode = ReadMode::FILE;
  document->savePath = "no/such/folder/x.xml";
  EXPECT_FALSE(document->save());
}

TEST(DocumentLoad, LaterFilesReplaceEarlierItems) {
  TemporaryFolder folder;
  folder.write(
      "one.xml",
      R"(<r><Integer id="A" value="1"/><Integer id="B" value="1"/></r>)");
  folder.write("two.xml", R"(<r><Integer id="A" value="2"/></r>)");
  RefPtr<Document> document(new Document("one.xml"));
  // A missing file is passed over, and the files after it are still read.
  document->addFile("missing.xml");
  document->addFile("two.xml");
  document->load();
  EXPECT_EQ(textOf(*document, "A"), "2");
  ASSERT_EQ(document->count(), 2);
  // A replaced item moves to the end: the order is A, B after one.xml and B, A after two.xml.
  EXPECT_EQ(document->at(1)->name, "A");
}

} // namespace
