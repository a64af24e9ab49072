/*
 * Exchanges the label's font and keeps the replaced one, with a reference of its own, on the
 * label's stack.
 */
#include "engine/gui/FontTag.h"

#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/StyleLabel.h"

const TypeRecord FontTag::typeRecord{&MarkupTag::typeRecord};

void FontTag::apply(uint32_t nameIndex, const std::u16string &value,
                    StyleLabel &label) {
  if (nameIndex == OPENING) {
    // Saved even when the lookup below fails, so that the closing tag has this entry to take back
    // and not one from an outer tag.
    save(label.fontStack, RefPtr<BitmapFont>(label.getFont()));
    auto [resource, section] = splitAtComma(value);
    if (BitmapFont *found =
            findLoaded<BitmapFont>(narrow(resource), narrow(section))) {
      label.font = found;
    }
  } else if (std::optional<RefPtr<BitmapFont>> saved =
                 restore(label.fontStack)) {
    label.font = *saved;
  }
}
