#pragma once
// The notice screen: two pages of notices, each left with a key once the
// prompt has appeared; then the menu. Switches to full screen when chosen.
#include "ui/screen.h"

class frmSplash : public Screen {
 public:
  explicit frmSplash(ProgramContext& context);
  PictureBox* Picture1;
  PictureBox* Picture2;
  Label *Label1, *Label3, *Label9, *Label5, *Label6, *Label8, *Label10, *Label7;
  Image *Image1, *Image2, *Image3;
  Label* Label4;
  Label* Label2;
  GameTimer* Timer1;

  void Load() override;
  void Activate() override;
  void KeyPress(int& ascii) override;

  // F11: full screen or the window for the rest of this run, start.dat untouched.
  // Before this screen has loaded it changes the choice it will apply; from then
  // on it switches at once and keeps the desktop size for the end of the run.
  static void ToggleFullScreen(SharedState& vars);

 private:
  void Timer1Tick();

  // Where the notice stands: its second page is up, and the prompt to go on
  // has come (a key before it does nothing).
  struct Notice {
    bool secondPage = false;
    bool promptShown = false;
  } notice_;
};
