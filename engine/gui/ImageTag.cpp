/*
 * Builds a sprite from the tag's four comma-separated values at the label's pen and line, lets the
 * flow adjust the label's layout and adds the sprite to its inline images.
 */
#include "engine/gui/ImageTag.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/StyleLabel.h"

#include <algorithm>

const TypeRecord ImageTag::typeRecord{&MarkupTag::typeRecord};

void ImageTag::apply(uint32_t, const std::u16string &value, StyleLabel &label) {
  auto [name, afterName] = splitAtComma(value);
  auto [section, afterSection] = splitAtComma(afterName);
  auto [place, flow] = splitAtComma(afterSection);
  Surface *image = findLoaded<Surface>(narrow(name), narrow(section));
  if (image == nullptr) {
    return;
  }
  RefPtr<Sprite> sprite(new Sprite(label.penX, label.lineY, image));
  std::string where = narrow(place);
  if (where == "left") {
    sprite->setX(0);
  } else if (where == "center") {
    sprite->setX((label.getWidth() - sprite->getWidth()) / 2);
  } else if (where == "right") {
    sprite->setX(label.getWidth() - sprite->getWidth());
  }
  std::string how = narrow(flow);
  // The sprite got its y before finishLine ran, so y is read again from lineY, which then grows by
  // the image: 100 with a 30 high image becomes 130.
  if (how == "none") {
    if (label.penX != 0) {
      label.finishLine();
    }
    sprite->setY(label.lineY);
    label.lineY += sprite->getHeight();
  } else if (how == "single") {
    label.lineHeight = std::max(label.lineHeight, sprite->getHeight());
  }
  label.inlineImages.push_back(sprite);
}
