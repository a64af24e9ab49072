#pragma once

#include <cstdint>
#include <string>

class Dialog;
class DialogDescriptions;
class GameNode;
class RefCounted;
class Scene;
class Sprite;
class Surface;

// A new object (no reference taken) made by the class registry from the
// description `id` directly under the descriptions' root, by its element
// name; null when there is no such node or its class is not registered.
RefCounted *createByClassName(const DialogDescriptions *descriptions,
                              const std::string &id);

// Five quick dips to transparent and back, ending opaque about 2300 ms
// later. The blink either removes the sprite when done or holds back the
// modifiers added after it.
void flashSprite(Sprite *sprite, bool removeWhenDone);

// Squash and stretch about the sprite's natural size: wider and flatter,
// then narrower and taller, then back to its size (or shrunk away and
// removed when `remove`), followed by a pause of `waitAfter` ms.
void jiggleSprite(Sprite *sprite, int32_t waitAfter, bool remove);

// Overwrites the whole destination with the whole source scaled to fit,
// its alpha scaled the same way. Both must be 32-bit; anything else is
// left as it is.
void stretchImageWithAlpha(Surface *source, Surface *destination, bool smooth);

// Centred across and high on the picture, its widgets live.
void centreQuestionDialog(Dialog *dialog);
// Fades the dialog in as one picture, deaf until it is opaque.
void fadeInDialog(Dialog *dialog);
// Deaf at once, faded out over `duration` ms, then closed in `scene` and
// out of its table.
void fadeOutAndCloseDialog(Dialog *dialog, Scene *scene, int32_t duration);

// Callbacks of the fades' closing `CallbackModifier`s.
// The dialog (the context) drawn live again and listening.
void enableDialogCallback(void *dialog, GameNode *target);
// The dialog (the target) taken out of the scene's (the context's) table
// and closed; nothing when its name is not in the table.
void closeDialogCallback(void *scene, GameNode *dialog);
