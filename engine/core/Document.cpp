/*
 * Turns XML text into a tree of values, nodes and vectors, and writes such a tree back as XML.
 * Loading goes from the file's bytes through a nesting check to the parser, and then readElement
 * builds the items recursively and add merges them by name. Saving runs the other way:
 * writeElement builds an XML tree, which is printed, scrambled if the mode asks for it, and
 * written through a temporary file. Items are created without a reference, so each must go
 * straight into a container.
 */
#include "engine/core/Document.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/resources/DataBuffer.h"
#include "engine/resources/DataScrambler.h"
#include "engine/resources/ReadMode.h"
#include "engine/resources/WholeFile.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WideText.h"

#include <tinyxml.h>

#include <array>
#include <cstring>
#include <string_view>

const TypeRecord Document::typeRecord{&Node::typeRecord};

namespace {

constexpr const char *ROOT_TYPE = "root";
constexpr const char *ID_ATTRIBUTE = "id";
constexpr const char *VALUE_ATTRIBUTE = "value";
constexpr const char *SETUP_ATTRIBUTE = "setup";
// Editors that save as UTF-8 may put this mark before the first element;
// the parser, taking bytes as they are, would find no element after it.
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 6> VALUE_ELEMENTS = {
    Value::INTEGER_TYPE, Value::DOUBLE_TYPE, Value::FLOAT_TYPE,
    Value::BOOLEAN_TYPE, Value::STRING_TYPE, Value::TEXT_TYPE};

bool isValueElement(std::string_view name) {
  for (std::string_view valueName : VALUE_ELEMENTS) {
    if (name == valueName) {
      return true;
    }
  }
  return false;
}

// Null for a missing terminator ends the caller's scan, as nothing after that point can be markup.
const char *skipPast(const char *at, const char *terminator) {
  const char *found = std::strstr(at, terminator);
  return found == nullptr ? nullptr : found + std::strlen(terminator);
}

// Whether no element of the text lies deeper than MAX_NESTING. Comments,
// declarations and quoted attribute values are skipped, so their content
// never counts as markup.
bool nestingWithinLimit(const char *text) {
  int depth = 0;
  const char *at = text;
  while (at != nullptr && (at = std::strchr(at, '<')) != nullptr) {
    ++at;
    if (std::strncmp(at, "!--", 3) == 0) {
      at = skipPast(at, "-->");
    } else if (std::strncmp(at, "![CDATA[", 8) == 0) {
      at = skipPast(at, "]]>");
    } else if (*at == '!' || *at == '?') {
      at = skipPast(at, ">");
    } else if (*at == '/') {
      --depth;
      at = skipPast(at, ">");
    } else {
      // Each opening tag counts as one level. For <a><b/></a> the depth goes 1, 2, back to 1 at
      // the self-closing b, and 0 at the closing tag.
      if (++depth > Document::MAX_NESTING) {
        return false;
      }
      char quote = 0;
      char previous = 0;
      for (; *at != 0; ++at) {
        if (quote != 0) {
          // Only the quote character that opened the value closes it, so a '>' or the other kind
          // of quote inside is passed over.
          quote = *at == quote ? 0 : quote;
        } else if (*at == '"' || *at == '\'') {
          quote = *at;
        } else if (*at == '>') {
          break;
        } else {
          previous = *at;
        }
      }
      // Holds the last character outside quotes before the '>', so <a x="/"> stays open (it holds
      // '=') while <a x="1"/> is closed at once.
      if (previous == '/') {
        --depth;
      }
    }
  }
  return true;
}

void readAttributes(const TiXmlElement &element, Abstract &item) {
  for (const TiXmlAttribute *attribute = element.FirstAttribute();
       attribute != nullptr; attribute = attribute->Next()) {
    std::string_view attributeName = attribute->Name();
    // The id has already become the item's name in readElement.
    if (attributeName == ID_ATTRIBUTE) {
      continue;
    }
    // A typed value keeps its "value" attribute and drops the others; a node turns each attribute
    // into an untyped value child. Vectors must not be passed in, because the other branch casts
    // to Node.
    if (item.kind == Abstract::KIND_VALUE) {
      if (attributeName == VALUE_ATTRIBUTE) {
        static_cast<Value &>(item).text = narrowToWide(attribute->Value());
      }
    } else {
      static_cast<Node &>(item).add(new Value(
          attribute->Name(), "", std::string_view(attribute->Value())));
    }
  }
}

void readText(const TiXmlElement &element, Abstract &item) {
  for (const TiXmlNode *child = element.FirstChild(); child != nullptr;
       child = child->NextSibling()) {
    if (child->ToText() == nullptr) {
      continue;
    }
    std::string_view content = child->Value();
    // For a value, the text replaces what the "value" attribute gave, as the attributes are read
    // first. For a node it becomes a typed child named "value", which likewise replaces an
    // attribute of that name.
    if (item.kind == Abstract::KIND_VALUE) {
      static_cast<Value &>(item).text = narrowToWide(content);
    } else {
      static_cast<Node &>(item).add(
          new Value(VALUE_ATTRIBUTE, Value::TEXT_TYPE, content));
    }
    // Only the first piece of text counts; any later piece, such as one after a child element, is
    // ignored.
    return;
  }
}

// A node inherits the children of the properties node that its "setup"
// names; the lookup never adds to the properties, as it also runs on the
// resource loader's thread.
void inheritSetup(const TiXmlElement &element, Node &node) {
  const char *setup = element.Attribute(SETUP_ATTRIBUTE);
  Properties *properties = Properties::instance();
  if (setup == nullptr || *setup == 0 || properties == nullptr) {
    return;
  }
  RefPtr<Node> source = properties->findNode(setup);
  if (!source) {
    return;
  }
  // The children are shared with the source node, not copied, so a change to one shows in both.
  // They arrive in the map's order, not in the source's list order.
  for (const auto &[childName, child] : source->byName) {
    node.add(child.get());
  }
}

} // namespace

const TypeRecord *Document::getTypeRecord() const { return &typeRecord; }

void Document::setUpParser() {
  // The initialiser of a function-local static runs once, even if several threads arrive together.
  static const bool set = (TiXmlBase::SetCondenseWhiteSpace(true), true);
  (void)set;
}

Document::Document(const std::string &fileName) : Node("", ROOT_TYPE) {
  // An empty name leaves the list empty, for documents that get their files through addFile or
  // their text through loadText.
  if (!fileName.empty()) {
    fileNames.push_back(fileName);
  }
}

void Document::addFile(const std::string &name) { fileNames.push_back(name); }

void Document::load() {
  for (const std::string &name : fileNames) {
    loadFile(name);
  }
}

bool Document::loadFile(const std::string &name) {
  DataBuffer buffer;
  // A true result means the read failed.
  if (readWholeFile(name, buffer, readMode)) {
    return false;
  }
  return loadText(reinterpret_cast<const char *>(buffer.data.get()));
}

bool Document::loadText(const char *text) {
  if (std::string_view(text).starts_with(UTF8_BYTE_ORDER_MARK)) {
    text += UTF8_BYTE_ORDER_MARK.size();
  }
  if (!nestingWithinLimit(text)) {
    return false;
  }
  setUpParser();
  TiXmlDocument xml;
  // Bytes are taken as they are (the texts convert byte by byte), so the
  // parser never switches to UTF-8 and its multi-byte steps.
  xml.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
  // The top-level elements are mere wrappers: their own names and attributes are dropped and their
  // children become the document's items. This also runs after a parse error, to keep what was
  // parsed before it.
  for (const TiXmlElement *container = xml.FirstChildElement();
       container != nullptr; container = container->NextSiblingElement()) {
    for (const TiXmlElement *child = container->FirstChildElement();
         child != nullptr; child = child->NextSiblingElement()) {
      add(readElement(*child));
    }
  }
  return !xml.Error();
}

Abstract *Document::readElement(const TiXmlElement &element) {
  const char *id = element.Attribute(ID_ATTRIBUTE);
  // Items without an id get the empty name, so inside a node a later one replaces an earlier one.
  std::string name = id == nullptr ? "" : id;
  std::string typeName = element.Value();
  // Returned with no reference: the caller's container takes the first.
  Abstract *item = nullptr;
  if (typeName == Vector::TYPE_NAME) {
    item = new Vector(name);
  } else if (isValueElement(typeName)) {
    item = new Value(name, typeName, std::string_view());
  } else {
    auto *node = new Node(name, typeName);
    // Inheriting comes before the element's own attributes, text and children, so that these
    // replace inherited items of the same name.
    inheritSetup(element, *node);
    item = node;
  }
  if (item->kind != KIND_VECTOR) {
    readAttributes(element, *item);
    readText(element, *item);
  }
  // A node is a vector too, and add is virtual, so one loop serves both: in a node the child
  // replaces its namesake.
  if (item->kind != KIND_VALUE) {
    auto &container = static_cast<Vector &>(*item);
    for (const TiXmlElement *child = element.FirstChildElement();
         child != nullptr; child = child->NextSiblingElement()) {
      container.add(readElement(*child));
    }
  }
  return item;
}

void Document::writeElement(const Abstract &item, TiXmlNode &parent,
                            bool insideNode) {
  // The reverse of readAttributes: an untyped value in a node goes back to being an attribute of
  // the parent element.
  bool untypedValue = item.kind == KIND_VALUE && item.typeName.empty();
  if (untypedValue && insideNode) {
    if (TiXmlElement *element = parent.ToElement()) {
      element->SetAttribute(item.name, item.toString());
    }
    return;
  }
  auto *element = new TiXmlElement(item.typeName);
  // The parent owns the element from here on and deletes it with the XML tree.
  parent.LinkEndChild(element);
  if (!item.name.empty()) {
    element->SetAttribute(ID_ATTRIBUTE, item.name);
  }
  switch (item.kind) {
  case KIND_VALUE:
    element->SetAttribute(VALUE_ATTRIBUTE, item.toString());
    break;
  case KIND_NODE:
    // The map is walked instead of the ordered list because untyped values are only in the map.
    // The order of the elements in the file therefore follows the map.
    for (const auto &[childName, child] :
         static_cast<const Node &>(item).byName) {
      writeElement(*child, *element, true);
    }
    break;
  case KIND_VECTOR:
    for (const RefPtr<Abstract> &child :
         static_cast<const Vector &>(item).children) {
      writeElement(*child, *element, false);
    }
    break;
  default:
    break;
  }
}

bool Document::save() const {
  TiXmlDocument xml;
  // The document itself is written as the outer "root" element, which loadText strips again on
  // reading.
  writeElement(*this, xml, false);
  TiXmlPrinter printer;
  xml.Accept(&printer);
  std::string bytes = printer.Str();

  int32_t mode = resolveReadMode(readMode);
  bool scrambled = ReadMode::isScrambled(mode);
  std::string path = savePath;
  if (scrambled) {
    path += ReadMode::SCRAMBLED_SUFFIX;
    // Scrambling works in place on the printed text, so the size stays the same.
    DataScrambler::apply(reinterpret_cast<uint8_t *>(bytes.data()),
                         bytes.size());
  }
  AtomicFileWriter writer(path);
  // The commit is tried only after a complete write.
  return writer.write(bytes.data(), bytes.size()) && writer.commit();
}

void instantiateDescribed(Node &node) {
  ClassRegistry &registry = ClassRegistry::instance();
  // Copied first: a creator may store into the tree it is read from.
  auto described = node.byName;
  for (const auto &[childName, child] : described) {
    // This holder takes the first reference to the new object and the instance table takes its
    // own, so the object outlives the loop pass. Children without a creator give null and are
    // skipped.
    RefPtr<RefCounted> made = registry.createFromNode(child.get());
    if (made) {
      registry.setInstance(childName, made.get());
    }
  }
}
