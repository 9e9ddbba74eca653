// Locking an answer, the suspense, the result and the hand-over to the
// animation screen.
#include <array>

#include "anim/frmAnim.h"
#include "core/prizes.h"
#include "game/frmMain.h"
#include "rules/game/answer_letters.h"
#include "session/shared_state.h"
#include "ui/stage.h"

// Carries a picked answer from the click or key to the next screen, with timers between the steps.
// LockAnswer marks the bar and has the outcome worked out at once; tmrZvuk then holds the suspense
// until ResultTick reveals it. A right answer blinks on tmrBlik first, a wrong one goes straight
// to tmrCastka, whose tick starts the animation. The animation hands back to OziveniPoOdpovedi,
// which picks the next question, the save screen or the menu. The steps share ChosenLetter,
// AnswerRight and outcome_, so these must stay unchanged until the last step that reads them.
Image* frmMain::BarOf(const QString& letter) const {
  const int i = AnswerIndex(letter);
  return i < 0 ? nullptr : std::array{imgA, imgB, imgC, imgD}[static_cast<size_t>(i)];
}

Label* frmMain::LabelOf(const QString& letter) const {
  const int i = AnswerIndex(letter);
  return i < 0 ? nullptr : std::array{lblA, lblB, lblC, lblD}[static_cast<size_t>(i)];
}

// Bars, labels and letter keys all end here. The 50:50 is not checked: KeyUp filters the removed
// letters, and RemoveAnswer hides the label and disables the bar.
void frmMain::ChooseAnswer(const QString& letter) {
  if (InputLocked) return;
  ChosenLetter = letter;
  LockAnswer();
}

void frmMain::LockAnswer() {
  const int step = Vars().frmMain.HodnotaOtazky;
  // An answer given after walking away ends the 15 s repeats of the notice, which would otherwise
  // blink over the result.
  tmrMimoS->Stop();
  if (step >= 6 && !OutOfCompetition) {
    WMP2->SetFileName(Path(sounds::kSel.path));
    WMP2->Play();
    WMP1->Stop();
  }
  if (Image* bar = BarOf(ChosenLetter)) bar->SetPicture(ChosenLetter + "-O");
  if (Label* chosen = LabelOf(ChosenLetter)) chosen->SetReaderState(QStringLiteral("zamčená"));
  DisableInput();
  EvaluateAnswer();
}

void frmMain::EvaluateAnswer() {
  AnswerRight = ChosenLetter == CurrentQuestion.CorrectLetter;
  // Decided once, before the suspense; the reveal and the hand-over only read outcome_.
  outcome_ = DecideAnswer(Vars().frmMain.HodnotaOtazky, AnswerRight, OutOfCompetition);
  tmrZvuk->SetInterval(outcome_.suspenseMs);
  tmrZvuk->Start();
}

void frmMain::ResultTick() {
  auto& v = Vars().frmMain;
  if (outcome_.sound) {
    WMP2->SetFileName(Path(QString::fromLatin1(outcome_.sound->path)));
    WMP2->Play();
    if (outcome_.stopsMusic) WMP1->Stop();
    if (outcome_.playsFade) {
      WMPfade->SetTop(0);
      WMPfade->Play();
    }
  }
  if (Label* chosen = LabelOf(ChosenLetter)) chosen->SetReaderState(AnswerRight ? "správná" : "špatná");
  if (Label* right = LabelOf(CurrentQuestion.CorrectLetter); right && !AnswerRight) right->SetReaderState("správná");
  // Must come before the wrong branch below sets OutOfCompetition, or a player who has just lost
  // would hear the answer without the amount kept.
  if (Label* right = LabelOf(CurrentQuestion.CorrectLetter); OutOfCompetition && right)
    Rt().Say(QStringLiteral("Správná odpověď byla %1.").arg(AnswerSpoken(right)));
  else if (AnswerRight)
    Rt().Say(QStringLiteral("Správně. Máte %1.").arg(prizes::OdpovidajiciPenize(v.HodnotaOtazky)));
  else if (right)
    Rt().Say(QStringLiteral("Bohužel, špatně. Správná odpověď je %1. Odnášíte si %2.")
                 .arg(AnswerSpoken(right), outcome_.secured && *outcome_.secured > 0
                                               ? prizes::OdpovidajiciPenize(*outcome_.secured)
                                               : QStringLiteral("0 Kč")));
  if (AnswerRight) {
    tmrBlik->Start();
    if (outcome_.secured) v.HodnotaOtazkyShow = static_cast<int16_t>(*outcome_.secured);
    // The first blink step runs at once and the timer brings the other two, so the bar changes at
    // about 0, 350 and 700 ms.
    BlinkTickFired();
  } else {
    // A letter other than A ... D greens no bar.
    if (Image* right = BarOf(CurrentQuestion.CorrectLetter)) right->SetPicture(CurrentQuestion.CorrectLetter + "-Z");
    if (outcome_.secured) v.HodnotaOtazkyShow = static_cast<int16_t>(*outcome_.secured);
    OutOfCompetition = true;
    tmrCastka->SetInterval(outcome_.handOverMs);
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
      tmrCastka->SetInterval(outcome_.handOverMs);
      tmrCastka->Start();
      break;
    default:
      break;
  }
}

void frmMain::HandOverTick() {
  const int step = Vars().frmMain.HodnotaOtazky;
  frmAnim::Start(Screens(), {.action = outcome_.animation, .handBack = HAND_BACK(this, OziveniPoOdpovedi)});
  // After question 15 there is no next one: the flag makes OziveniPoOdpovedi end at the menu, even
  // with a save requested.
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
      Rt().Media().PlaySoundAsync(Path(sounds::kKlakson.path));
      WMP1->Stop();
      Screens().Show(Place::Save, HAND_BACK(this, NacistOtazku));
      return;
    }
  } else if (!OutOfCompetition) {
    NacistOtazku();
    return;
  }
  ShowMenuAndClose();
}
