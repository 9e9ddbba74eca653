#pragma once
// The correct-order reveal: the question again, and the four answers sliding
// in from the right in the right order, one every two seconds.
#include <array>

#include "questions/records.h"
#include "ui/screen.h"

class frmFFcorrect : public Screen {
 public:
  explicit frmFFcorrect(ProgramContext& context);
  PictureBox* Picture1;
  Label* lblZadani;
  std::array<PictureBox*, 4> pic;
  std::array<Label*, 4> lbl;

  void Load() override;
  void Activate() override;

  // Where the rows wait before they slide in, and where they come to rest.
  static constexpr double kStartLeft = 9680;
  static constexpr double kStepTwips = 135;
  static constexpr double kStopAbove = 4850;

 private:
  void Reveal();
  void SlideRow(int row);
  void WaitForTick(qint64 tick);

  qbank::QualifierQuestionRecord Question;
  qint64 RevealStart = 0;
  qint64 NextStepTime = 0;
  bool revealing_ = false;
};
