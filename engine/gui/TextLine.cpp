/*
 * Registers the text line's class; create ignores the description and returns an empty line, or
 * null when memory runs out.
 */
#include "engine/gui/TextLine.h"

#include "engine/core/ClassRegistration.h"

#include <new>

const TypeRecord TextLine::typeRecord{&RefCounted::typeRecord};

namespace {
const ClassRegistration registration("TextLine", TextLine::create,
                                     &TextLine::typeRecord);
} // namespace

RefCounted *TextLine::create(Abstract *) {
  return new (std::nothrow) TextLine();
}
