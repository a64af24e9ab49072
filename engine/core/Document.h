#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;
class TiXmlNode;

// The node at the root of one or more XML files: it loads and merges them
// (a later item replaces an earlier one of the same name) and saves itself
// so that it loads back with the same items.
class Document : public Node {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  // Elements nested deeper than this are not read: the parser and the
  // reader both recurse, and a hostile file must not exhaust the stack.
  static constexpr int MAX_NESTING = 200;

  explicit Document(const std::string &fileName);

  // The parser's white-space setting is global: it is set once, and the
  // resource manager sets it before its loader thread can parse.
  static void setUpParser();

  void addFile(const std::string &name);
  // Loads every listed file in order.
  void load();
  // A file that is missing in the document's read mode adds nothing. True
  // when the file was read and parsed whole (a zero byte ends the text
  // early, so a file holding one is not).
  bool loadFile(const std::string &name);
  // Adds the items of an XML text (zero-terminated); a text that does not
  // parse adds what the parser produced, one nested too deep adds nothing.
  // True when the text parsed without error.
  bool loadText(const char *text);
  // Writes `savePath` (with ".!" and scrambled in the scrambled modes; the
  // archive modes save as the plain file of the same scrambling) through a
  // temporary file; false, the old file untouched, when that fails.
  bool save() const;

  static Abstract *readElement(const TiXmlElement &element);
  static void writeElement(const Abstract &item, TiXmlNode &parent,
                           bool insideNode);

  std::vector<std::string> fileNames;
  std::string savePath;
  int32_t readMode = 0;
};

// Hands every child of the node whose type name has a registered creator to
// that creator, and keeps each object made under the child's name in the
// registry's instance table.
void instantiateDescribed(Node &node);
