#pragma once
// The rules screen: a presentation of the rules and the keys that runs by
// itself over the menu (modal), takes no input and closes itself after 31 s.
#include "ui/screen.h"

class frmRules : public Screen {
 public:
  explicit frmRules(ProgramContext& context);
  Label* lblPravidla;
  PictureBox* picStup;
  LineCtl* Line1;
  Image* k[9];
  Label* l[9];
  Image* imgLogo;

  void Load() override;
  void Activate() override;

 private:
  void Present();
  bool Hold(int ms);  // a pause; false once the screen has been closed meanwhile
  void ShowLadder(int step);
  void SetText(const QString& text);
  void AppendText(const QString& text);
  void ShowLegendRow(int row, bool shown);
  bool started_ = false;
};
