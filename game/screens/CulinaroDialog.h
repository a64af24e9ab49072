#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/Dialog.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>

class Abstract;
class GameNode;
class Scene;
class Sprite;

// The base of the game's dialogs: it fades in and out, takes no input until
// it has faded in, can centre itself on the picture and wear a coffee cup on
// its top border, and can post game messages. Its close ends with the dialog
// gone from its scene's table, so the next opening builds it anew.
class CulinaroDialog : public Dialog, public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CulinaroDialog";
  static constexpr int32_t FADE_MS = 400;

  explicit CulinaroDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  void setWidth(int32_t w) override;
  void setHeight(int32_t h) override;
  void setAlpha(int32_t value) override;
  void activate() override;
  void deactivate() override;

  // Shaped as a widget callback, the context being the dialog.
  static void close(void *dialog, RefCounted *widget);
  // Out of its scene without the fade, for the dialogs that go as soon as
  // they are answered; the next opening builds it anew.
  static void closeAtOnce(CulinaroDialog *dialog);
  static void layoutBorder(CulinaroDialog *dialog);
  static void onFadeInDone(void *dialog, GameNode *target);
  static void onFadeOutDone(void *dialog, GameNode *target);

  bool autoCenter = false;
  bool coffeeCups = false;
  bool savedUseBuffer = false;
  RefPtr<Node> description;
  // Held by the tree: the centre piece is the dialog's child, the cup the
  // centre piece's.
  Sprite *coffeeCupSprite = nullptr;
  Sprite *centerPieceSprite = nullptr;
  // The scene it was shown in, which closes it at the end of its fade; a
  // scene outlives its dialogs.
  Scene *scene = nullptr;

protected:
  // The sounds of opening and closing, in one place for the dialogs that
  // sound otherwise.
  virtual void playPopupSound();
  virtual void playCloseSound();
  // Once its close has taken it off its scene, for what is to follow it.
  virtual void afterClose() {}

private:
  void forceBuffering();
  // A blocking fade of the dialog followed by `whenFaded`, the ornament
  // fading alongside.
  void fade(int32_t fromAlpha, int32_t toAlpha,
            void (*whenFaded)(void *context, GameNode *target));
};
