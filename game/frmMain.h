#pragma once
// The main game screen: fifteen questions on the prize ladder.
#include <array>

#include "questions/records.h"
#include "ui/audience_graph.h"
#include "ui/screen.h"

class frmMain : public Screen {
 public:
  explicit frmMain(ProgramContext& context);

  // ---- controls (twips, as laid out on the screen) ----
  Image* imgZadani;
  Image* imgStupnice;
  Image *imgN5050, *imgNTel, *imgNDiv;
  Image *imgA, *imgB, *imgC, *imgD;
  Label* lblZadani;
  Label *lblA, *lblB, *lblC, *lblD;
  PictureBox* picFade;
  MediaPlayer* WMPfade;
  PictureBox* picNDivGraf;
  Shape *colNDivA, *colNDivB, *colNDivC, *colNDivD;
  Label *lblNDivA, *lblNDivB, *lblNDivC, *lblNDivD;
  Shape* Shape1;
  std::array<PictureBox*, 4> picMenu;
  PictureBox* picUlozeni;
  Label* lblUlozeni;
  PictureBox* picMimoS;
  Label* lblMimoS;
  TextBox* txtNTelVypis;
  MediaPlayer *WMP1, *WMP2, *WMP3;
  GameTimer *tmrZobrazeniOtazky, *tmrZvuk, *tmrBlik, *tmrCastka, *tmrMimoS, *tmrUlozeni, *tmrNTel1, *tmrNTel2;

  // ---- public procedures ----
  void NacistOtazku();
  // Hand-backs of the animation screen: after an answer, after the audience
  // animation and after the phone-call animation.
  void OziveniPoOdpovedi();
  void OziveniPoNDiv();
  void OziveniPoNTel();

  // ---- screen events ----
  void Load() override;
  void KeyUp(int& keyCode, int shift) override;

 private:
  // question cycle
  bool ResumeSavedGame();
  void RevealTick();
  void FitQuestionLabel();
  void EnableInput();
  void DisableInput();
  void ShowFadeFrame();
  void EndWithoutQuestions();
  void ShowMenuAndClose();
  // answering
  void ChooseAnswer(const QString& letter);
  void LockAnswer();
  void EvaluateAnswer();
  void ResultTick();
  void BlinkTickFired();
  void HandOverTick();
  Image* BarOf(const QString& letter) const;
  Label* LabelOf(const QString& letter) const;
  // audience graph
  void GenerateAudienceVote();
  void HideAudienceGraph();
  void ZobrazitGrafNDiv();
  // menu bar
  void SlideMenuBar(int direction);

  QString Path(const QString& rel) const;
  QString Clip(const QString& name) const;
  void PlayMusic(const QString& rel);

  // ---- private state ----
  qbank::QuestionRecord CurrentQuestion;
  QString ChosenLetter;
  bool InputLocked = true;
  bool AnswerRight = false;
  int BlinkTick = 0;
  int RevealTickCount = 0;
  bool OutOfCompetition = false;
  bool FiftyFiftyThisQuestion = false;
  QStringList RecentNumbers;
  int PhoneTypePos = 0;
  AudienceVote Vote;  // as the graph shows it
};
