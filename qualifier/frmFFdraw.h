#pragma once
// The desk draw: a number from 1 to 10 runs until the player stops it with
// the space bar or a click; it fixes the player's desk in the results.
#include "ui/screen.h"

class frmFFdraw : public Screen {
 public:
  explicit frmFFdraw(ProgramContext& context);
  Image* Image1;
  PictureBox* Picture1;
  Label* Label1;

  void Load() override;
  void Activate() override;
  void KeyDown(int& keyCode, int shift) override;

 private:
  void RunDraw();
  void StopTheDraw() { StopDraw = true; }

  bool StopDraw = false;
  bool drawing_ = false;  // the draw runs once per showing
};
