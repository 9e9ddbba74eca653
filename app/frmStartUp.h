#pragma once
// The start-up window: counts the questions, reads gfx.ini, checks the clips,
// sounds and question groups, prepares the rotation logs, then opens the
// notice screen.
#include "app/screen.h"

class frmStartUp : public Screen {
 public:
  frmStartUp();
  Control* Frame1;
  Label* Label7;
  Label* Label1[2];
  Label* Label2[2];
  Label* Label3[2];
  Label* Label4[2];
  Label* Label5[2];
  Label* Label6;

  void Load() override;
  void Activate() override;

  // What the checks look for, relative to the program folder.
  static const char* const kClips[14];  // without the extension
  static const char* const kSounds[27];

 private:
  void RunChecks();
  // Asks whether to start with the gap; No ends the program.
  void AskToGoOn(const QString& what, Label* result);
  bool graphicsOk_ = true, soundsOk_ = true, questionsOk_ = true;
  bool started_ = false;
};
