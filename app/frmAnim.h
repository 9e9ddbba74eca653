#pragma once
// The animation screen: the full-screen clips after answers, for two
// lifelines, the qualifier intro and the light-show transitions.
#include "app/screen.h"

class frmAnim : public Screen {
 public:
  frmAnim();
  PictureBox* picAnim;
  MediaPlayer *WMPanim, *WMPanim2, *WMPanimSND;
  PictureBox* pic;
  PictureBox* picNDivGraf;
  Shape *colNDivA, *colNDivB, *colNDivC, *colNDivD;
  Label *lblNDivA, *lblNDivB, *lblNDivC, *lblNDivD;
  GameTimer *Timer1, *Timer2, *Timer3;

  void Load() override;
  void Activate() override;
  void Unload() override;

 private:
  void Timer1Tick();
  void Timer2Tick();
  void Timer3Tick();
  QString Clip(const QString& name) const;
  int action_ = 0;
  bool pointerHidden_ = false;
};
