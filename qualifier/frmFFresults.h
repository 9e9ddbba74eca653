#pragma once
// The qualifier results: ten desks, the player's and nine simulated
// contestants', the right ones green with their times, and the fastest right
// desk blinking. The player who wins goes on into the main game.
#include <array>

#include "ui/screen.h"

class frmFFresults : public Screen {
 public:
  explicit frmFFresults(ProgramContext& context);
  std::array<Image*, 10> imgFFresults;
  std::array<Label*, 10> lblFFresultsName;
  std::array<Label*, 10> lblFFresultsTime;
  PictureBox* pic1;
  Label* Label1;
  PictureBox* picNoWin;
  Label* Label2;
  std::array<Label*, 3> lblNoWin;
  std::array<Shape*, 3> shpNoWin;
  GameTimer* Timer1;

  void Load() override;
  void Activate() override;

  // Shows the main game and closes the results; the transition's end calls it.
  void OZIVIT();

 private:
  void SimulateContestants();
  void AnnounceNewQuestion();
  void BlinkWinner();
  void Timer1Tick();
  void ShowTransition();
  void OfferChoices();
  void HoverChoice(int choice);
  void ChooseAgain();
  void ChooseMainGame();
  void ChooseMenu();
  bool PlayerCorrect() const;

  QStringList ContestantNames;
  int WinnerRow = -1;
  float BestTime = 99.99f;
  bool announced_ = false;
};
