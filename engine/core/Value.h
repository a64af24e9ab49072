#pragma once

#include "engine/core/Abstract.h"

#include <string>
#include <string_view>

// A leaf of the value tree holding a wide text. An untyped value (empty type
// name) is the in-memory form of an XML attribute of a node.
class Value : public Abstract {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  Value(std::string name, std::string typeName, int number);
  Value(std::string name, std::string typeName, std::string_view narrowText);

  static Value *makeInteger(const std::string &name, int number, bool untyped);
  static Value *makeString(const std::string &name, std::string_view text,
                           bool untyped);
  static Value *makeText(const std::string &name, std::u16string text,
                         bool untyped);

  // The text narrowed byte by byte.
  std::string toString() const override;
  void setText(std::string_view narrowText);

  // "#" then hexadecimal, else decimal with an optional sign after leading
  // white space, read up to the first other character; 0 when unreadable.
  int toInt() const;
  // Independent of the locale; 0.0 when unreadable.
  double toDouble() const;
  float toFloat() const;
  // False only for the empty text and exactly "false".
  bool toBool() const;

  std::u16string text;
};

extern Value &DUMMY_VALUE;
