#pragma once
// The ordering question: four answers to be put in the right order with the
// letter keys within 20 seconds of their appearance, then confirmed.
#include <array>

#include "qualifier/image_button.h"
#include "questions/records.h"
#include "ui/screen.h"

class frmFFqst : public Screen {
 public:
  explicit frmFFqst(ProgramContext& context);
  Shape* Shape1;
  ImageButton* imgClear;
  Label* lblAnswer;
  Shape* shpAnswer;
  ImageButton* imgConfirm;
  std::array<ImageButton*, 4> imgButt;
  Image* imgZadani;
  Label* lblZadani;
  Image *imgA, *imgB, *imgC, *imgD;
  Label *lblA, *lblB, *lblC, *lblD;
  GameTimer *Timer1, *tmrFF;
  MediaPlayer *MediaPlayer1, *MediaPlayer2;

  void Load() override;
  void Activate() override;
  void KeyDown(int& keyCode, int shift) override;
  void KeyUp(int& keyCode, int shift) override;

 private:
  bool InputOpen() const;
  void AddLetter(int index);
  void ClearEntry();
  void ConfirmEntry();
  void AnswersAppear();
  void TimeUp();
  void FitQualifierQuestion();
  void EndWithoutQuestions();
  ImageButton* ButtonForKey(int keyCode) const;

  bool Confirmed = false;
  bool introPlayed_ = false;  // the intro runs once; the screen activates again after it
  qint64 ClockStart = 0;
  qint64 ClockEnd = 0;
  qbank::QualifierQuestionRecord Question;
  QStringList RecentNumbers;
};
