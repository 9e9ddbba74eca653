#pragma once
// The credits: three title pictures and the closing credit, then the display
// comes back and the program ends.
#include "ui/screen.h"

class frmCredits : public Screen {
 public:
  explicit frmCredits(ProgramContext& context);
  PictureBox *tit1, *tit2, *tit3;
  PictureBox* Picture1;
  Label* Label1;
  Image* Image1;

  void Load() override;
  void Activate() override;

 private:
  bool started_ = false;
};
