// Locking an answer, the suspense, the result and the hand-over to the
// animation screen.
#include "app/frmAnim.h"
#include "core/prizes.h"
#include "game/frmMain.h"
#include "ui/shared_state.h"
#include "ui/stage.h"

Image* frmMain::BarOf(const QString& letter) const {
  if (letter == "A") return imgA;
  if (letter == "B") return imgB;
  if (letter == "C") return imgC;
  if (letter == "D") return imgD;
  return nullptr;
}

Label* frmMain::LabelOf(const QString& letter) const {
  if (letter == "A") return lblA;
  if (letter == "B") return lblB;
  if (letter == "C") return lblC;
  if (letter == "D") return lblD;
  return nullptr;
}

void frmMain::ChooseAnswer(const QString& letter) {
  if (InputLocked) return;
  ChosenLetter = letter;
  LockAnswer();
}

void frmMain::LockAnswer() {
  const int step = Vars().frmMain.HodnotaOtazky;
  tmrMimoS->Stop();
  if (step >= 6 && !OutOfCompetition) {
    WMP2->SetFileName(Path("sfx/sel.wav"));
    WMP2->Play();
    WMP1->Stop();
  }
  if (Image* bar = BarOf(ChosenLetter)) bar->SetPicture(ChosenLetter + "-O");
  DisableInput();
  EvaluateAnswer();
}

void frmMain::EvaluateAnswer() {
  const prizes::StepRow* row = prizes::Step(Vars().frmMain.HodnotaOtazky);
  AnswerRight = ChosenLetter == CurrentQuestion.CorrectLetter;
  tmrZvuk->SetInterval(row ? row->waitMs : 0);
  if (OutOfCompetition) tmrZvuk->SetInterval(3500);
  tmrZvuk->Start();
}

void frmMain::ResultTick() {
  auto& v = Vars().frmMain;
  const int step = v.HodnotaOtazky;
  const prizes::StepRow* row = prizes::Step(step);
  if (!OutOfCompetition && row) {
    WMP2->SetFileName(Path(QString::fromUtf8(AnswerRight ? row->soundRight : row->soundWrong)));
    WMP2->Play();
    if (!(AnswerRight && step <= 4)) WMP1->Stop();
    if (step >= 6) {
      WMPfade->SetTop(0);
      WMPfade->Play();
    }
  }
  if (AnswerRight) {
    tmrBlik->Start();
    if (!OutOfCompetition) v.HodnotaOtazkyShow = static_cast<int16_t>(step);
    BlinkTickFired();
  } else {
    // A letter other than A ... D greens no bar.
    if (Image* right = BarOf(CurrentQuestion.CorrectLetter)) right->SetPicture(CurrentQuestion.CorrectLetter + "-Z");
    if (!OutOfCompetition) v.HodnotaOtazkyShow = static_cast<int16_t>(row ? row->securedWrong : 0);
    OutOfCompetition = true;
    tmrCastka->SetInterval(step == 15 ? 6900 : 3300);
    tmrCastka->Start();
  }
  tmrZvuk->Stop();
}

void frmMain::BlinkTickFired() {
  const int tick = BlinkTick++;
  Image* bar = BarOf(CurrentQuestion.CorrectLetter);
  const QString letter = CurrentQuestion.CorrectLetter;
  switch (tick) {
    case 0:
      if (bar) bar->SetPicture(letter + "-Z");
      break;
    case 1:
      if (bar) bar->SetPicture(letter + "-O");
      break;
    case 2:
      if (bar) bar->SetPicture(letter + "-Z");
      tmrBlik->Stop();
      tmrCastka->SetInterval(1500);
      tmrCastka->Start();
      break;
    default:
      break;
  }
}

void frmMain::HandOverTick() {
  auto& v = Vars().frmMain;
  const int step = v.HodnotaOtazky;
  int action = 3;
  if (!OutOfCompetition) {
    const prizes::StepRow* row = prizes::Step(step);
    action = row ? row->animationRight : 3;
  }
  frmAnim::Start(Screens(), {action, QString(), HandBack(this, "OziveniPoOdpovedi", &frmMain::OziveniPoOdpovedi), {}});
  if (step == 15) OutOfCompetition = true;
  lblZadani->SetVisible(false);
  lblA->SetVisible(false);
  lblB->SetVisible(false);
  lblC->SetVisible(false);
  lblD->SetVisible(false);
  HideAudienceGraph();
  tmrCastka->Stop();
}

void frmMain::OziveniPoOdpovedi() {
  auto& v = Vars().frmMain;
  if (v.UlozeniHry == kTrue && AnswerRight) {
    if (!OutOfCompetition) {
      Rt().Media().PlaySoundAsync(Path("sfx/klakson.wav"));
      WMP1->Stop();
      Screens().Show(Landmark::Save);
      return;
    }
  } else if (!OutOfCompetition) {
    NacistOtazku();
    return;
  }
  ShowMenuAndClose();
}
