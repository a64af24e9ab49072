/*
 * Fills, sizes and fades the popup of one city. setup picks five texts from the city's record,
 * stacks the labels that carry them and takes the popup's size from the widest and the lowest. It
 * then has setupEarnings compose an image for each of the two strips from that same width, so the
 * labels must be measured first. The two mastered badges hang under the lower strip and are placed
 * from the finished strip widths. activate and deactivate change no contents; they swap one fade
 * for the opposite one.
 */
#include "game/screens/CareerPopupDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/NumberUtilities.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/CityRecord.h"

#include <algorithm>
#include <array>

const TypeRecord CareerPopupDialog::typeRecord{&Dialog::typeRecord};

namespace {

const ClassRegistration registration(CareerPopupDialog::CLASS_NAME,
                                     CareerPopupDialog::create,
                                     &CareerPopupDialog::typeRecord);

constexpr const char *CAREER_MAP_SECTION = "SECTION_CAREER_MAP_SCENE";
constexpr const char *DESCRIPTIONS_VECTOR = "career_descriptions";
constexpr const char *POPUP_SOUND = "SOUND_CAREER_POPUP";
constexpr const char *MASTERED_ICON = "ICON_MASTERED";

constexpr const char *HEADER_STRIP = "HEADER_BACK";
constexpr const char *LOWER_STRIP = "EARNINGS_BACK";
constexpr const char *HEADER_LEFT = "POPUP_HEADER_LEFT";
constexpr const char *HEADER_MIDDLE = "POPUP_HEADER_MIDDLE";
constexpr const char *HEADER_RIGHT = "POPUP_HEADER_RIGHT";
constexpr const char *LOWER_LEFT = "POPUP_EARNINGS_LEFT";
constexpr const char *LOWER_MIDDLE = "POPUP_EARNINGS_MIDDLE";
constexpr const char *LOWER_RIGHT = "POPUP_EARNINGS_RIGHT";

constexpr const char *CITY_NAME_PREFIX = "TEXT_CAREER_MAP_CITY_NAME_";
constexpr const char *AWARD_PREFIX = "TEXT_AWARD_POPUP_";
constexpr const char *FINISH_TEXT = "TEXT_CAREER_MAP_CLICK_TO_FINISH_AND";
constexpr const char *PLAY_TEXT = "TEXT_CAREER_MAP_CLICK_TO_PLAY";
constexpr const char *HIGHEST_SCORE_TEXT = "TEXT_CAREER_MAP_HIGHEST_SCORE";
constexpr const char *REPLAY_TEXT = "TEXT_CAREER_MAP_CLICK_TO_REPLAY";
constexpr const char *STOPPED_TEXT = "TEXT_CAREER_MAP_STOPPED_AT_DAY";
constexpr const char *CONTINUE_TEXT = "TEXT_CAREER_MAP_CLICK_TO_CONTINUE";

constexpr int32_t FADE_MS = 150;
constexpr int32_t TRANSPARENT = 0;
constexpr int32_t OPAQUE = 255;

// The lines top to bottom, each with the gap below it.
struct Line {
  const char *label;
  int32_t gapBelow;
};
// setup pairs entry i with texts[i], so the order here must match the order in which the texts are
// filled, and SCORE_LINE counts along the same list.
constexpr std::array<Line, 5> LINES{{{"LABEL_1", 2},
                                     {"LABEL_2", 5},
                                     {"LABEL_3", 2},
                                     {"LABEL_4", 5},
                                     {"LABEL_5", 2}}};
// An index, not a label number: 3 is LABEL_4, the line with the award or the score, and the lower
// strip is placed level with it.
constexpr size_t SCORE_LINE = 3;

// Room beside the widest line, for the popup and for its strips.
constexpr int32_t POPUP_MARGIN_X = 50;
constexpr int32_t POPUP_MARGIN_BOTTOM = 20;
constexpr int32_t STRIP_MARGIN_X = 16;

// The badges sit inside the ends of the lower strip.
constexpr int32_t LEFT_BADGE_INSET = 9;
constexpr int32_t RIGHT_BADGE_INSET = 13;
constexpr int32_t BADGE_Y = 7;

// Rounds the count of middle pieces up without counting an exact fit twice.
constexpr double PIECE_ROUNDING = 0.999;

constexpr char16_t LINE_BREAK = u'\n';

std::u16string text(const std::string &id) { return Properties::textOf(id); }

// A missing piece counts as zero wide, so it drops out of the width sums without a special case.
int32_t widthOf(const Surface *image) {
  return image != nullptr ? image->getWidth() : 0;
}

RefPtr<Sprite> makeBadge() {
  RefPtr<Sprite> badge(
      new Sprite(0, 0, findLoaded<Surface>(MASTERED_ICON, CAREER_MAP_SECTION)));
  // Anchored at its centre, so the positions given in setup are those of the badge's middle.
  badge->setAnchorKind(Sprite::ANCHOR_CENTER);
  badge->setVisible(false);
  return badge;
}

// Draws a piece whole and takes its alpha with it.
void drawPiece(Canvas &canvas, Surface *piece, int32_t x) {
  if (piece != nullptr) {
    canvas.drawImage(piece, x, 0);
    canvas.copyChannel(piece, ALPHA_CHANNEL, x, 0);
  }
}

} // namespace

CareerPopupDialog::CareerPopupDialog(Abstract *description)
    : Dialog(description), leftMasteredIcon(makeBadge()),
      rightMasteredIcon(makeBadge()) {
  // Without a lower strip the badges belong to no parent, but the members still hold them, so
  // setup can use them without null checks.
  if (GameNode *strip = findComponent(LOWER_STRIP)) {
    GameNode::appendChild(strip, leftMasteredIcon.get());
    GameNode::appendChild(strip, rightMasteredIcon.get());
  }
  // Drawn from its buffer, the lines, strips and badges take the popup's
  // alpha: it stays in the map's tree, hidden only by its fade.
  setBuffered(true);
}

RefCounted *CareerPopupDialog::create(Abstract *description) {
  return createDescribed<CareerPopupDialog>(description);
}

void CareerPopupDialog::activate() {
  Dialog::activate();
  // Drops a fade-out that may still be running; otherwise two fades would set the alpha against
  // each other.
  GameNode::clearModifiers(this);
  GameNode::addModifier(this,
                        new AlphaFadeModifier(TRANSPARENT, OPAQUE, FADE_MS));
  playEffect(POPUP_SOUND);
}

void CareerPopupDialog::deactivate() {
  // The same holds the other way round: a fade-in cut short by leaving the city must not go on
  // beside the fade-out.
  GameNode::clearModifiers(this);
  GameNode::addModifier(this,
                        new AlphaFadeModifier(OPAQUE, TRANSPARENT, FADE_MS));
  Dialog::deactivate();
}

void CareerPopupDialog::setup(int32_t x, int32_t y, CityRecord *city) {
  // Both badges are hidden before anything else, so those of a mastered city do not linger when
  // the next city is not mastered or is null.
  leftMasteredIcon->setVisible(false);
  rightMasteredIcon->setVisible(false);
  // Recorded even when null. In that case the texts, size and position of the last filling stay as
  // they were.
  currentCity = city;
  if (city == nullptr) {
    return;
  }

  std::array<std::u16string, LINES.size()> texts;
  texts[0] = textToWideForDisplay(
      Properties::instance() != nullptr
          ? Properties::instance()->getString(CITY_NAME_PREFIX + city->name)
          : std::string());
  // A locked city matches no case and keeps four empty texts below its name. The labels are still
  // given them, which wipes what the previous city left there.
  switch (city->state) {
  case CityRecord::UNLOCKED:
    texts[1] = city->description;
    texts[2] = text(FINISH_TEXT);
    texts[3] = text(AWARD_PREFIX + city->name);
    texts[4] = text(PLAY_TEXT);
    break;
  case CityRecord::FINISHED:
  case CityRecord::MASTERED:
    texts[1] = city->description;
    texts[2] = text(HIGHEST_SCORE_TEXT);
    // A negative score is raised to 0 before the cast, since the unsigned conversion would turn -5
    // into 4294967291.
    texts[3] =
        formatThousands(static_cast<uint32_t>(std::max(0, city->highscore))) + LINE_BREAK;
    texts[4] = text(REPLAY_TEXT);
    break;
  default:
    break;
  }
  // Applied after the switch because it replaces two of its lines, the second and the fifth. A
  // finished city with a stored game therefore still shows its highest score in between. The day
  // reads 0 when the record has the flag but no stored game.
  if (city->continueGame) {
    int32_t day = city->restaurantStats
                      ? RestaurantStats::currentDay(*city->restaurantStats)
                      : 0;
    texts[1] = text(STOPPED_TEXT) + u' ' + intToWideDecimal(day) + LINE_BREAK;
    texts[4] = text(CONTINUE_TEXT);
  }

  std::array<Label *, LINES.size()> labels{};
  int32_t widest = 0;
  int32_t nextY = 0;
  // The first label keeps its own y and each later one goes below the last label found. With
  // LABEL_1 at y 10 and 20 high, nextY becomes 10 + 20 + 2 = 32 for LABEL_2. A label that is
  // missing leaves nextY alone, so the following lines close up.
  for (size_t i = 0; i < LINES.size(); ++i) {
    labels[i] = findComponentOf<Label>(LINES[i].label);
    if (labels[i] == nullptr) {
      continue;
    }
    // Set before the width and height are read, because the layout below is meant to fit the new
    // text.
    labels[i]->setText(texts[i]);
    if (i > 0) {
      labels[i]->setY(nextY);
    }
    widest = std::max(widest, labels[i]->getWidth());
    nextY = labels[i]->getY() + labels[i]->getHeight() + LINES[i].gapBelow;
  }

  // A widest line of 200 gives a popup 250 wide and strips asked to be 216 wide.
  setWidth(widest + POPUP_MARGIN_X);
  setHeight(nextY + POPUP_MARGIN_BOTTOM);
  setX(x);
  setY(y);

  // Read after setWidth, and used in a second loop, because the centre is known only once all
  // labels have been measured.
  int32_t centreX = getWidth() / 2;
  for (Label *label : labels) {
    if (label != nullptr) {
      label->setX(centreX);
    }
  }
  bool mastered = city->state == CityRecord::MASTERED;
  if (auto *header = findComponentOf<Sprite>(HEADER_STRIP)) {
    header->setX(centreX);
    setupEarnings(header, widest + STRIP_MARGIN_X, true);
    if (mastered) {
      // Must follow setupEarnings, which gives the header its new width. Positions count from the
      // strip's middle: a header 300 wide puts the badge at 9 - 150 = -141.
      leftMasteredIcon->setX(LEFT_BADGE_INSET - header->getWidth() / 2);
      leftMasteredIcon->setY(BADGE_Y);
      leftMasteredIcon->setVisible(true);
    }
  }
  if (auto *lower = findComponentOf<Sprite>(LOWER_STRIP)) {
    lower->setX(centreX);
    // Without the score label the strip keeps the y it already has.
    if (Label *scoreLabel = labels[SCORE_LINE]) {
      lower->setY(scoreLabel->getY());
    }
    setupEarnings(lower, widest + STRIP_MARGIN_X, false);
    if (mastered) {
      // Measured from the strip's middle to its right end: a width of 300 gives 150 - 13 = 137.
      rightMasteredIcon->setX(lower->getWidth() / 2 - RIGHT_BADGE_INSET);
      rightMasteredIcon->setY(BADGE_Y);
      rightMasteredIcon->setVisible(true);
    }
  }
}

// Builds the strip as left piece, repeated middle pieces, right piece. Whole pieces are used, so
// the result can come out wider than asked.
void CareerPopupDialog::setupEarnings(Sprite *strip, int32_t width,
                                      bool header) {
  Surface *left = findLoaded<Surface>(header ? HEADER_LEFT : LOWER_LEFT,
                                      CAREER_MAP_SECTION);
  Surface *middle = findLoaded<Surface>(header ? HEADER_MIDDLE : LOWER_MIDDLE,
                                        CAREER_MAP_SECTION);
  Surface *right = findLoaded<Surface>(header ? HEADER_RIGHT : LOWER_RIGHT,
                                       CAREER_MAP_SECTION);
  int32_t leftWidth = widthOf(left);
  int32_t middleWidth = widthOf(middle);
  int32_t rightWidth = widthOf(right);

  // Without a middle piece of some width nothing can fill the gap.
  int32_t middleCount = 0;
  if (middleWidth > 0) {
    // With width 216, ends of 20 each and a middle of 10, 176 / 10 + 0.999 = 18.599 gives 18
    // pieces and an image 220 wide. An exact 170 / 10 + 0.999 = 17.999 stays at 17. When the ends
    // alone exceed the width, the count is held at 0.
    double pieces =
        static_cast<double>(width - leftWidth - rightWidth) / middleWidth +
        PIECE_ROUNDING;
    middleCount = pieces > 0.0 ? static_cast<int32_t>(pieces) : 0;
  }
  int32_t imageWidth = leftWidth + middleCount * middleWidth + rightWidth;
  // The left piece alone sets the height, so without it the strip gets no image even if the other
  // pieces are there.
  int32_t imageHeight = left != nullptr ? left->getHeight() : 0;

  // A strip of no area has nothing to draw into.
  RefPtr<Surface> image;
  if (imageWidth > 0 && imageHeight > 0) {
    image = makeMemorySurface32(imageWidth, imageHeight);
    RefPtr<Canvas> canvas(image->createCanvas());
    drawPiece(*canvas, left, 0);
    for (int32_t k = 0; k < middleCount; ++k) {
      drawPiece(*canvas, middle, leftWidth + k * middleWidth);
    }
    drawPiece(*canvas, right, leftWidth + middleCount * middleWidth);
    image->changed = true;
  }
  // Reached with a null image too: the strip then loses its old picture and shrinks to 0 by 0
  // instead of showing the previous city's.
  strip->setImage(image.get());
  strip->setSize(image ? image->getWidth() : 0, image ? image->getHeight() : 0);
  strip->dirty = true;
}

RefPtr<Node> CareerPopupDialog::findCityDescription(const std::string &city) {
  Properties *properties = Properties::instance();
  if (properties == nullptr) {
    return nullptr;
  }
  RefPtr<Vector> descriptions = properties->getVector(DESCRIPTIONS_VECTOR);
  if (!descriptions) {
    return nullptr;
  }
  // The first match wins. An item of the right name but another kind is passed over, which is what
  // allows the cast to Node below.
  for (const RefPtr<Abstract> &item : descriptions->children) {
    if (item && item->name == city && item->kind == Abstract::KIND_NODE) {
      return RefPtr<Node>(static_cast<Node *>(item.get()));
    }
  }
  return nullptr;
}
