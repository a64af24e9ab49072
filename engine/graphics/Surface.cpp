#include "engine/graphics/Surface.h"

const TypeRecord Surface::typeRecord{&RefCounted::typeRecord};

Surface::~Surface() { setDisplayCopy(this); }

void Surface::setDisplayCopy(Surface *copy) {
  // The surface never references itself, or it could not be destroyed.
  if (copy != this) {
    copy->addRef();
  }
  if (displayCopy != this) {
    displayCopy->release();
  }
  displayCopy = copy;
}
