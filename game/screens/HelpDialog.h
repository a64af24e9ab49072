#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;
class Button;
class Label;
class ScrollPanel;
class Sprite;

// The help pages, one at a time in a scroll panel: each page is a widget
// made from the description's "labels", headed by its item of the
// "HELP_HEADERS" texts. Every opening builds the dialog anew, so the help
// always opens on its first page.
class HelpDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "HelpDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_HELP";
  // Where the help stands on the screen, open and closing.
  static constexpr int32_t PLACE_X = 75;
  static constexpr int32_t PLACE_Y = 75;

  explicit HelpDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  static void previousPage(void *dialog, RefCounted *button);
  static void nextPage(void *dialog, RefCounted *button);

  void activate() override;
  // The page's clip follows the dialog when it is dragged.
  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // Shows the page `currentPage`: its buttons, index, header and widget,
  // scrolled to the top.
  void showPage();

  RefPtr<Vector> headers;
  RefPtr<Vector> pageDescriptions;
  // The components, held by the dialog's tree.
  Label *headerLabel = nullptr;
  Label *indexLabel = nullptr;
  ScrollPanel *scrollPanel = nullptr;
  Button *prevButton = nullptr;
  Button *nextButton = nullptr;
  Button *okButton = nullptr;
  // The page on show; none when its description names no widget class.
  RefPtr<Sprite> pageContent;
  int32_t pageCount = 0;
  int32_t currentPage = 0;
};
