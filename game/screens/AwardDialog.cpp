/*
 * Fills a notice with texts and a picture whose names are put together from a city name, and
 * registers the class with its creating function. The constructor only binds the button that
 * closes the dialog. The content comes separately through the static setup, which looks up each
 * part in the given dialog by name and passes over those it does not find.
 */
#include "game/screens/AwardDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Label.h"
#include "game/day/EffectSupport.h"

const TypeRecord AwardDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(AwardDialog::CLASS_NAME,
                                     AwardDialog::create,
                                     &AwardDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *TEXT_LABEL = "LABEL_TEXT";
constexpr const char *PICTURE = "SPRITE_SKILL";
constexpr const char *TEXT_PREFIX = "TEXT_AWARD_";
constexpr const char *HEADER_SUFFIX = "_HEADER";
constexpr const char *PICTURE_PREFIX = "AWARD_SKILL_";
constexpr const char *PICTURE_SECTION = "SECTION_DIALOGS";

} // namespace

AwardDialog::AwardDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(OK_BUTTON, this, close, chain);
}

RefCounted *AwardDialog::create(Abstract *description) {
  return createDescribed<AwardDialog>(description);
}

void AwardDialog::setup(Dialog *dialog, const std::string &city) {
  if (dialog == nullptr) {
    return;
  }
  if (auto *header = dialog->findComponentOf<Label>(HEADER_LABEL)) {
    // For a city "X" the header is the text "TEXT_AWARD_X_HEADER", the body "TEXT_AWARD_X" and the
    // picture "AWARD_SKILL_X".
    header->setText(Properties::textOf(TEXT_PREFIX + city + HEADER_SUFFIX));
  }
  auto *text = dialog->findComponentOf<Label>(TEXT_LABEL);
  if (text != nullptr) {
    text->setText(Properties::textOf(TEXT_PREFIX + city));
  }
  auto *picture = dialog->findComponentOf<Sprite>(PICTURE);
  if (picture == nullptr) {
    return;
  }
  picture->setImage(effectImage(PICTURE_PREFIX + city, PICTURE_SECTION));
  // Must follow setText, since the label's height depends on its text. A label at 100 with a
  // height of 60 puts the picture at 175. Without the label the picture keeps its described
  // position.
  if (text != nullptr) {
    picture->setY(text->getY() + text->getHeight() + PICTURE_GAP);
  }
}
