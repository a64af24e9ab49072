/*
 * Pages through the help texts inside a scroll panel. The constructor finds the headers, the page
 * descriptions and the components; the two page buttons then move currentPage within its range and
 * call showPage, which rebuilds everything that depends on it. Headers and page descriptions are
 * parallel lists matched by index. Since the page widget is clipped to the panel, the clip is
 * renewed after a page change, during a drag and on each mouse release.
 */
#include "game/screens/HelpDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollPanel.h"
#include "game/day/FormatText.h"

const TypeRecord HelpDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(HelpDialog::CLASS_NAME, HelpDialog::create,
                                     &HelpDialog::typeRecord);

constexpr const char *HEADERS = "HELP_HEADERS";
constexpr const char *PAGES = "labels";
constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *INDEX_LABEL = "LABEL_INDEX";
constexpr const char *SCROLL_PANEL = "SCROLLPANEL";
constexpr const char *PREV_BUTTON = "BUTTON_PREV";
constexpr const char *NEXT_BUTTON = "BUTTON_NEXT";
constexpr const char *OK_BUTTON = "BUTTON_OK";
// "Page %d of %d": the page's number, then the number of pages.
constexpr const char *PAGE_FORMAT = "TEXT_PAGE_FORMAT";
// Room under a page's last line.
constexpr int32_t PAGE_BOTTOM_MARGIN = 40;

// An absent item, or one that is not a plain value, gives an empty header instead of a failed
// cast.
std::u16string headerText(const Vector &headers, int32_t index) {
  Abstract *item = headers.at(index);
  return item != nullptr && item->kind == Abstract::KIND_VALUE
             ? asValue(item).text
             : std::u16string();
}

} // namespace

HelpDialog::HelpDialog(Abstract *item) : CulinaroDialog(item) {
  if (Properties *properties = Properties::instance()) {
    headers = properties->getVector(HEADERS);
  }
  if (!headers) {
    // An empty list stands in for missing headers, so the later uses need no null check.
    headers = new Vector(HEADERS);
  }
  // Shared with the description, which outlives every dialog made from it.
  pageDescriptions = &description->findVector(PAGES);
  // The headers alone set the number of pages: a page description beyond the last header can never
  // be reached.
  pageCount = headers->count();
  headerLabel = findComponentOf<Label>(HEADER_LABEL);
  indexLabel = findComponentOf<Label>(INDEX_LABEL);
  scrollPanel = findComponentOf<ScrollPanel>(SCROLL_PANEL);
  if (scrollPanel != nullptr) {
    // The panel, not the dialog, is the context here, so moving a bar scrolls the panel directly.
    if (Slider *bar = scrollPanel->getHorizontalBar()) {
      registerComponent(bar, scrollPanel, ScrollPanel::onHorizontalBar, chain);
    }
    if (Slider *bar = scrollPanel->getVerticalBar()) {
      registerComponent(bar, scrollPanel, ScrollPanel::onVerticalBar, chain);
    }
  }
  prevButton =
      asKindOf<Button>(bindComponent(PREV_BUTTON, this, previousPage, chain));
  nextButton =
      asKindOf<Button>(bindComponent(NEXT_BUTTON, this, nextPage, chain));
  okButton = asKindOf<Button>(
      bindComponent(OK_BUTTON, this, CulinaroDialog::close, chain));
}

RefCounted *HelpDialog::create(Abstract *description) {
  return createDescribed<HelpDialog>(description);
}

void HelpDialog::previousPage(void *context, RefCounted *) {
  auto *dialog = static_cast<HelpDialog *>(context);
  if (dialog->currentPage > 0) {
    --dialog->currentPage;
  }
  dialog->showPage();
}

void HelpDialog::nextPage(void *context, RefCounted *) {
  auto *dialog = static_cast<HelpDialog *>(context);
  // With 5 pages the index runs from 0 to 4: from 3 it goes to 4, where showPage disables the next
  // button and the label counts page 5 of 5. A further call would leave it at 4.
  if (dialog->currentPage < dialog->pageCount - 1) {
    ++dialog->currentPage;
  }
  dialog->showPage();
}

void HelpDialog::showPage() {
  if (prevButton != nullptr) {
    prevButton->setEnabled(currentPage > 0);
  }
  if (nextButton != nullptr) {
    nextButton->setEnabled(currentPage < pageCount - 1);
  }
  if (indexLabel != nullptr) {
    indexLabel->setText(formatText(Properties::textOf(PAGE_FORMAT),
                                   {currentPage + 1, pageCount}));
  }
  if (headerLabel != nullptr) {
    headerLabel->setText(headerText(*headers, currentPage));
  }
  if (pageContent) {
    // The old page is only marked for removal and then let go, so it has to be marked before the
    // pointer to it is dropped.
    pageContent->setRemoveRequested(true);
    pageContent.reset();
  }
  if (scrollPanel == nullptr) {
    return;
  }
  // A page naming no widget class stays empty, as a page of no height.
  RefPtr<RefCounted> made(ClassRegistry::instance().createFromNode(
      pageDescriptions->at(currentPage)));
  int32_t pageHeight = 0;
  // A widget that is not a Sprite is not added, and it is released when the local pointer goes out
  // of scope.
  if (auto *page = asKindOf<Sprite>(made.get())) {
    pageContent = page;
    scrollPanel->addComponent(page);
    pageHeight = page->getHeight();
  }
  scrollPanel->applyClip();
  if (Panel *content = scrollPanel->getContent()) {
    // A page 300 high gives a content height of 340, and an empty page gives 40. The height is set
    // before the scroll to the top, so that the scroll works on the new page's size.
    content->setHeight(pageHeight + PAGE_BOTTOM_MARGIN);
  }
  scrollPanel->scrollVerticalTo(0.0f);
}

void HelpDialog::activate() {
  showPage();
  CulinaroDialog::activate();
  // Set after the base class has activated, so this place overrides one it may have chosen.
  setX(PLACE_X);
  setY(PLACE_Y);
}

void HelpDialog::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  CulinaroDialog::onMouseMove(x, y, keyFlags);
  if (getDragState() == DRAG_DRAGGING && scrollPanel != nullptr) {
    scrollPanel->applyClip();
  }
}

bool HelpDialog::onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  // The base class handles the release first, as that may end a drag or change the page; the clip
  // then follows the final state, and the base's result is passed on.
  bool handled = CulinaroDialog::onLeftButtonUp(x, y, keyFlags);
  if (scrollPanel != nullptr) {
    scrollPanel->applyClip();
  }
  return handled;
}
