#pragma once
// The load screen: over the menu the player picks a saved game; after the
// light show the main game goes on from that slot.
#include "menu/slot_rows.h"
#include "ui/screen.h"

class frmLoad : public Screen {
 public:
  explicit frmLoad(ProgramContext& context);
  Image* Image1;  // the title band
  Label* Label1;
  SlotRows::Pictures picLoad;
  SlotRows::Labels lblLoad1, lblLoad2;

  void Load() override;
  void KeyUp(int& keyCode, int shift) override;

  // The hand-back of the light show into the main game.
  void FinishLoad();

 private:
  void RowClick(int row);
  void StartTransition();

  SlotRows rows_;
};
