#pragma once
// The main menu: a new game (name and mode), continuing a saved game, the
// rules and leaving the game. Owns PlayerName and skipFF for the whole run.
#include "ui/screen.h"

class frmMenu : public Screen {
 public:
  explicit frmMenu(ProgramContext& context);
  PictureBox* picBG;
  PictureBox* picMenu;
  Label *lblNova, *lblNacist, *lblPrav, *lblKonec;
  PictureBox* picSetNew;
  Label* Label1;
  TextBox* txtJmeno;
  Label* lblNameCheck;
  Shape* ImageLine[2];
  LineCtl* Line1[2];
  LineCtl* Line2[2];
  Label* lblSet[2];
  PictureBox* picNoSaved;
  Label* lblNoSaved;
  GameTimer* tmrNoSaved;
  MediaPlayer* WMPintro;

  void Load() override;
  void Activate() override;
  void KeyPress(int& ascii) override;
  // The animation screen's hand-back before a game without the qualifier: starts the main game.
  void OZIVIT();

  // The widest name, in twips of the 12-pt measuring font, that still takes
  // one more character.
  static constexpr double kNameWidthLimit = 2760;

 private:
  void NewGameClick();
  void ChooseMode(int mode);
  void ShowModeMark();
  void NameChanged();
  void StartGame();
  void StartQualifier();
  void ContinueClick();
  void NoSavedTick();
  void NoSavedClick();
  void RulesClick();
  void QuitClick();
  void Hover(Label* entry);

  bool newGameOpen_ = false;  // the new-game panel is up
  // The "nothing saved" notice: up, then (after a second) it may go on a click
  // and goes by itself 2.5 s later.
  enum class NoSaved { None, Up, Dismissible } noSaved_ = NoSaved::None;
};
