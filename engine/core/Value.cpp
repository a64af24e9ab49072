/*
 * Keeps each value as wide text and converts on demand: numbers and narrow text are widened on the
 * way in, and the numeric readers narrow the text again for the NumberText parsers. The factories
 * return new objects that still need their first holder.
 */
#include "engine/core/Value.h"

#include "engine/core/NumberText.h"
#include "platform/WideText.h"

#include <string>
#include <utility>

const TypeRecord Value::typeRecord{&Abstract::typeRecord};

namespace {
constexpr const char *INTEGER_TYPE = "Integer";
constexpr const char *STRING_TYPE = "String";
constexpr const char *TEXT_TYPE = "Text";
constexpr std::u16string_view FALSE_TEXT = u"false";

// A function-local static is built on the first call, so the object exists by the time DUMMY_VALUE
// is bound to it. The second static makes keepForever() run just once.
Value &dummyValue() {
  static Value dummy("DUMMY_VALUE", "", std::string_view());
  static bool kept = (dummy.keepForever(), true);
  (void)kept;
  return dummy;
}
} // namespace

Value &DUMMY_VALUE = dummyValue();

const TypeRecord *Value::getTypeRecord() const { return &typeRecord; }

Value::Value(std::string name, std::string typeName, int number)
    : Abstract(std::move(name), std::move(typeName), KIND_VALUE),
      text(narrowToWide(std::to_string(number))) {}

Value::Value(std::string name, std::string typeName, std::string_view narrowText)
    : Abstract(std::move(name), std::move(typeName), KIND_VALUE),
      text(narrowToWide(narrowText)) {}

Value *Value::makeInteger(const std::string &name, int number, bool untyped) {
  return new Value(name, untyped ? "" : INTEGER_TYPE, number);
}

Value *Value::makeString(const std::string &name, std::string_view text,
                         bool untyped) {
  return new Value(name, untyped ? "" : STRING_TYPE, text);
}

Value *Value::makeText(const std::string &name, std::u16string text,
                       bool untyped) {
  auto *value = new Value(name, untyped ? "" : TEXT_TYPE, std::string_view());
  // The constructors accept a number or narrow text, so the wide text is moved in afterwards and
  // never passes through a narrow form.
  value->text = std::move(text);
  return value;
}

std::string Value::toString() const { return wideToNarrow(text); }

void Value::setText(std::string_view narrowText) {
  text = narrowToWide(narrowText);
}

// "12px" gives 12 and "#1F" gives 31.
int Value::toInt() const { return parseIntegerText(toString()); }

double Value::toDouble() const { return parseDoubleText(toString()); }

float Value::toFloat() const { return parseFloatText(toString()); }

// The comparison is exact, so "0" and "False" count as true.
bool Value::toBool() const { return !text.empty() && text != FALSE_TEXT; }
