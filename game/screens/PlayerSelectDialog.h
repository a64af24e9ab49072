#pragma once

#include "game/screens/CulinaroDialog.h"

#include <array>
#include <cstdint>

class Abstract;
class Button;
class GameNode;
class Label;

// The main menu's list of player profiles: five name slots, the current
// player's slot marked, a click on a name switching to that player, and
// buttons that add a profile through the name dialog and remove the current
// one after a question.
class PlayerSelectDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "PlayerSelectDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_PLAYERSELECT";
  static constexpr int32_t SLOT_COUNT = 5;
  static constexpr int32_t NO_SELECTION = -100;

  explicit PlayerSelectDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  void rebuildList();

  static void onNameClicked(void *dialog, RefCounted *button);
  static void onAdd(void *dialog, RefCounted *button);
  static void onRemove(void *dialog, RefCounted *button);
  static void onRemoveAnswer(int32_t answer);
  static void onOk(void *dialog, RefCounted *button);

  int32_t selectedIndex = NO_SELECTION;
  Button *addButton = nullptr;
  Button *removeButton = nullptr;
  GameNode *border = nullptr;
  int32_t borderOffset = 0;
  std::array<Button *, SLOT_COUNT> nameButtons{};
  std::array<Label *, SLOT_COUNT> nameLabels{};

private:
  void markSlot(int32_t slot);
};
