#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Dialog.h"

#include <cstdint>
#include <string>

class Abstract;
struct CityRecord;

// The panel the career map shows beside the hovered city: its name and, by
// its state, what playing it brings or the best score, and whether a stored
// game can be continued. Sized to its texts on each filling; its two strips
// are built from end and middle pieces. The map keeps it in its own tree and
// shows and hides it by fading.
class CareerPopupDialog : public Dialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CareerPopupDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_CAREER_POPUP";

  explicit CareerPopupDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  void activate() override;
  void deactivate() override;

  // Fills and lays out the popup for the city and moves it to (x, y).
  void setup(int32_t x, int32_t y, CityRecord *city);
  // Gives the strip an image at least `width` wide: the header pieces or
  // the lower strip's.
  void setupEarnings(Sprite *strip, int32_t width, bool header);

  // The description of a city id in "career_descriptions", null when there
  // is none.
  static RefPtr<Node> findCityDescription(const std::string &city);

  RefPtr<Sprite> leftMasteredIcon;
  RefPtr<Sprite> rightMasteredIcon;
  // The city last filled for; the map clears it so the next hover refills.
  CityRecord *currentCity = nullptr;
};
