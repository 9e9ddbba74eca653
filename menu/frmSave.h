#pragma once
// The save screen: over the main game after a right answer the player picks
// one of the nine slots; the game is stored there and the menu follows. Esc
// leaves without saving and the game goes on with its next question.
#include "core/savedgame.h"
#include "menu/slot_rows.h"
#include "ui/screen.h"

class frmSave : public Screen {
 public:
  explicit frmSave(ProgramContext& context);
  Image* Image1;  // the title band
  Label* Label2;
  SlotRows::Pictures picSave;
  SlotRows::Labels lblSave1, lblSave2;
  PictureBox* picBlock;  // the overwrite question
  Label* Label1;
  Label *lblANO, *lblNE;

  void Load() override;
  void KeyPress(int& ascii) override;

  void EnableRows(bool enabled);
  // Saves into slot `CurrentRow` + 1; on success the menu follows.
  void SaveToSlot();

 private:
  void RowClick(int row);
  void AnswerOverwrite(bool overwrite);
  void HoverChoice(Label* over);
  void LeaveWithoutSaving();
  void ReturnToMenu();

  SlotRows rows_;
  saves::SavedGameRecord record_;
  bool askingOverwrite_ = false;  // the "overwrite?" panel is up: A and N answer it
};
