/*
 * Routes a markup tag to the first handler that lists its name and passes on which of that
 * handler's names matched, so one handler can serve both the opening and the closing form. The
 * handler list is filled in the constructor, which runs on the first request and again on the
 * first one after a discard.
 */
#include "engine/gui/MarkupParser.h"

#include "engine/gui/AlignHTag.h"
#include "engine/gui/AlignVTag.h"
#include "engine/gui/BreakTag.h"
#include "engine/gui/ColorTag.h"
#include "engine/gui/FontTag.h"
#include "engine/gui/ImageTag.h"
#include "engine/gui/TabsTag.h"
#include "engine/gui/WrapStyleTag.h"

const TypeRecord MarkupParser::typeRecord{&RefCounted::typeRecord};

namespace {
RefPtr<MarkupParser> globalParser;
} // namespace

MarkupParser &MarkupParser::instance() {
  if (!globalParser) {
    globalParser = new MarkupParser();
  }
  return *globalParser;
}

// A reference obtained from instance() must not be used after this unless something else still
// holds the parser.
void MarkupParser::discard() { globalParser.reset(); }

void MarkupParser::registerTags() {
  tags = {new BreakTag(),     new ColorTag(),  new FontTag(),   new ImageTag(),
          new WrapStyleTag(), new AlignVTag(), new AlignHTag(), new TabsTag()};
}

bool MarkupParser::applyTag(const std::u16string &name,
                            const std::u16string &value, StyleLabel &label) {
  for (const RefPtr<MarkupTag> &tag : tags) {
    for (uint32_t index = 0; index < tag->names.size(); ++index) {
      if (tag->names[index] == name) {
        tag->apply(index, value, label);
        return true;
      }
    }
  }
  return false;
}
