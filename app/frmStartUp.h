#pragma once
// The start-up window: counts the questions, reads gfx.ini, checks the clips,
// sounds and question groups, prepares the rotation logs, then opens the
// notice screen.
#include "ui/screen.h"

// The animation format from the first line of gfx.ini: a line ending in "MPEG"
// (after trimming) means "mpg" (shown as "MPEG-1"), any other line "avi" ("AVI").
struct AnimationFormat {
  QString extension;
  QString label;
};
AnimationFormat FormatFromFirstLine(const QString& firstLine);
// The format that gfx.ini names: its first line, read whole up to a sane limit
// (a file that cannot be read counts as an empty line).
AnimationFormat ReadAnimationFormat(const QString& iniPath);

class frmStartUp : public Screen {
 public:
  explicit frmStartUp(ProgramContext& context);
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

 private:
  void RunChecks();
  // Asks whether to start with the gap; No ends the program (false: return at once).
  bool AskToGoOn(const QString& what, Label* result);
  bool graphicsOk_ = true, soundsOk_ = true, questionsOk_ = true;
  bool started_ = false;
};
