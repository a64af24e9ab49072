#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/BubbleItem.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a customer thinks or wants, shown over its head or its table: a
// question mark while it thinks, the products it still waits for, or the
// money when it wants to pay. The picture is composed at each rebuild from
// the frame pieces and the icons, with three smaller copies between which
// a shrinking bubble steps while the pointer stays away. The node draws
// nothing itself: the pictures and the overlay of icon animations are its
// children, standing on its origin.
class SpeechBubble : public GameNode {
public:
  enum Mode : int32_t { HIDDEN = 0, THINKING = 1, ORDER = 2, PAYMENT = 3 };
  // The full picture and its three smaller sizes.
  static constexpr int32_t PICTURE_SIZES = 4;

  explicit SpeechBubble(bool pointerCentred);
  ~SpeechBubble() override;

  // A switch from the order to the payment waits until the order's icons
  // have gone.
  void show(int32_t newMode);
  // Starts the appearing and vanishing of the icons that differ from the
  // names last passed; the caller shows or rebuilds afterwards.
  void layoutOrder(const std::vector<std::string> &names);
  void rebuild();
  // In the thinking mode the think bubble's offset is added.
  void setPosition(int32_t newX, int32_t newY);
  void update(int32_t elapsedMilliseconds) override;

  int32_t getMode() const { return mode; }
  bool isPaymentPending() const { return paymentPending; }
  const std::vector<BubbleItem> &getItems() const { return items; }
  const std::vector<RefPtr<Sprite>> &getContent() const { return content; }
  GameNode *getContentNode() const { return contentNode.get(); }
  GameNode *getOverlay() const { return overlay.get(); }
  // Null while nothing is shown; 0 is the full size.
  Sprite *getPicture(int32_t size) const { return pictures[size].get(); }
  int32_t getContentWidth() const { return contentWidth; }
  int32_t getContentHeight() const { return contentHeight; }
  int32_t getShrinkState() const { return shrinkState; }
  int32_t getQuestionMarkFrame() const { return questionMarkFrame; }

  // Set by a group for its table's bubble.
  bool shrinking = false;

private:
  // The room the content sprites take, from the content node's origin.
  struct Extent {
    int32_t width = 0;
    int32_t height = 0;
  };

  void buildContent();
  Extent measureContent();
  RefPtr<MemorySurface32> buildFrame();
  void flatten(bool unframed, const Extent &extent);
  void dropPictures();
  void placePictures();
  void applyShrinkVisibility();
  void shrinkStep(int32_t elapsedMilliseconds, bool near);
  bool pointerNear() const;
  void startIconAnimations();

  std::array<RefPtr<Sprite>, PICTURE_SIZES> pictures;
  int32_t contentWidth = 0;
  int32_t contentHeight = 0;
  std::vector<std::string> shownNames;
  std::vector<BubbleItem> items;
  std::vector<RefPtr<Sprite>> content;
  int32_t mode = HIDDEN;
  bool paymentPending = false;
  // Not in the scene: the icons and the frame are drawn into the pictures.
  RefPtr<GameNode> contentNode;
  RefPtr<GameNode> overlay;
  RefPtr<GameNode> frameNode;
  bool pointerCentred;
  int32_t shrinkState = 0;
  int32_t previousShrinkState = 0;
  int32_t shrinkCountdown;
  int32_t questionMarkCountdown = 0;
  int32_t questionMarkFrame = 0;
};
