// The main game screen: the screen load and the question cycle.
#include "game/frmMain.h"

#include <QFileInfo>
#include <QPointer>
#include <array>
#include <iterator>

#include "base/files.h"
#include "base/spaces.h"
#include "core/clip_frames.h"
#include "core/prizes.h"
#include "core/savedgame.h"
#include "game/menu_bar_slide.h"
#include "questions/bank.h"
#include "resources/bitmaps.h"
#include "rules/game/audience_vote.h"
#include "session/shared_state.h"
#include "ui/stage.h"

QString frmMain::Path(const QString& rel) const {
  return Rt().ProgramPath(rel);
}

void frmMain::PlayMusic(const QString& rel) {
  WMP1->SetFileName(Path(rel));
  WMP1->Play();
}

void frmMain::RestartMusicByStep() {
  const QString music = MusicForStep(Vars().frmMain.HodnotaOtazky);
  if (!music.isEmpty()) PlayMusic(music);
}

// ---- screen load ---------------------------------------------------------------
void frmMain::Load() {
  Loading = true;
  auto& v = Vars().frmMain;
  // The countdown clip of the phone call is prepared out of sight.
  WMP3->AutoSize = true;
  WMP3->DesignFrame = clip_frames::kCountdown;
  WMP3->SetTop(-2500);
  WMP3->SetFileName(ClipPath(clips::kOdpocet));
  WMP3->Play();
  Rt().DoEvents();
  WMP3->Stop();

  picFade->Move(870, 315, 5100, 2865);
  picFade->SetVisible(false);
  WMPfade->AutoSize = true;
  WMPfade->DesignFrame = clip_frames::kFade;
  WMPfade->Move(0, 0, WMPfade->Width(), WMPfade->Height());

  picUlozeni->SetVisible(false);
  picMimoS->SetVisible(false);
  picMenu[0]->SetWidth(1035);

  v.N5050 = kTrue;
  v.NDivaci = kTrue;
  v.NTelefon = kTrue;
  v.HodnotaOtazky = 0;
  OutOfCompetition = false;

  imgZadani->SetPicture("ZADANI");
  imgN5050->SetPicture("N-5050");
  imgNDiv->SetPicture("N-div");
  imgNTel->SetPicture("N-tel");

  resumedSlot_.clear();
  if (Vars().frmLoad.NactenaHra == kTrue && !ResumeSavedGame()) {
    // The slot could not be used: a fresh game from the first question.
    Vars().frmLoad.NactenaHra = kFalse;
    v.N5050 = v.NDivaci = v.NTelefon = kTrue;
    v.HodnotaOtazky = 0;
    Rt().MessageBox(QStringLiteral("Otazovna"),
                    QStringLiteral("Uloženou hru se nepodařilo načíst.\r\nZačíná nová hra."), MsgButtons::Ok,
                    MsgIcon::Information);
  }

  if (v.N5050 != kTrue) imgN5050->SetPicture("N-5050x");
  if (v.NDivaci != kTrue) imgNDiv->SetPicture("N-divx");
  if (v.NTelefon != kTrue) imgNTel->SetPicture("N-telx");

  NacistOtazku();
  Loading = false;
}

bool frmMain::ResumeSavedGame() {
  auto& v = Vars().frmMain;
  const QString path = saves::SlotPath(Rt().DataDir(), Vars().frmLoad.LoadPos);
  // Gone, damaged or not removable since the load screen looked: left as it is.
  const auto game = saves::ResumableGame(path);
  if (!game) return false;
  Rt().DoEvents();
  // A saved game can be resumed only once: the slot goes as soon as the game
  // is on again, with its first question up.
  resumedSlot_ = path;
  const saves::SavedGameRecord& r = *game;
  Vars().frmMenu.PlayerName = TrimSpaces(r.SavedName);
  v.N5050 = r.FiftyFiftyLeft;
  v.NDivaci = r.AudienceLeft;
  v.NTelefon = r.PhoneLeft;
  v.HodnotaOtazky = static_cast<int16_t>(r.NextQuestion - 1);
  return true;
}

// ---- question load ----------------------------------------------------------------
void frmMain::NacistOtazku() {
  auto& v = Vars().frmMain;
  auto& rt = Rt();
  rt.Random().Randomize();
  tmrZvuk->Stop();
  tmrBlik->Stop();
  tmrCastka->Stop();
  tmrZobrazeniOtazky->Stop();

  OutOfCompetition = false;
  AnswerRight = false;
  fifty_ = {};
  v.NDivNaTetoOt = kFalse;
  BlinkTick = 0;
  revealTicks_ = 0;
  Shape1->SetVisible(false);
  phone_.PhoneTypePos = 0;
  txtNTelVypis->SetText(QString());

  EnableInput();
  DisableInput();

  v.HodnotaOtazky = static_cast<int16_t>(v.HodnotaOtazky + 1);
  const int step = v.HodnotaOtazky;

  const bool restartedGame = Vars().frmLoad.NactenaHra == kTrue || v.UlozeniHry == kTrue;
  const QString music = MusicOnQuestionLoad(step, restartedGame);
  if (!music.isEmpty()) PlayMusic(music);

  const int fade = step <= 5 ? 1 : step <= 10 ? 2 : 3;
  static constexpr manifest::Clip kFades[] = {clips::kFade1, clips::kFade2, clips::kFade3};
  WMPfade->SetFileName(ClipPath(kFades[fade - 1]));
  picFade->SetPicture(QStringLiteral("FADE%1").arg(fade));
  picFade->Move(870, 315, 5100, 2865);  // the still keeps the panel's size
  ShowFadeFrame();

  Vars().frmLoad.NactenaHra = kFalse;
  v.UlozeniHry = kFalse;

  imgStupnice->SetPicture(QStringLiteral("S%1").arg(step, 2, 10, QLatin1Char('0')));
  imgStupnice->SetReaderName(
      QStringLiteral("Otázka %1 za %2, jistých %3")
          .arg(step)
          .arg(prizes::OdpovidajiciPenize(step),
               step > 5 ? prizes::OdpovidajiciPenize(step > 10 ? 10 : 5) : QStringLiteral("0 Kč")));
  for (Label* l : {lblA, lblB, lblC, lblD}) l->SetReaderState(QString());

  const qbank::Draw drawn = qbank::DrawMainQuestion(rt.ContentDir(), rt.DataDir(), step, Vars().frmStartUp.PocetOtazek,
                                                    rt.Random(), RecentNumbers);
  if (!drawn.ok) {
    EndWithoutQuestions();
    return;
  }
  v.SouborOtazky = drawn.path;
  rt.Log("question " + rt.JournalPath(drawn.path));

  CurrentQuestion = qbank::ParseQuestion(drawn.bytes);  // as the draw read it
  lblZadani->SetCaption(TrimSpaces(CurrentQuestion.QuestionText));
  lblA->SetCaption(TrimSpaces(CurrentQuestion.AnswerA));
  lblB->SetCaption(TrimSpaces(CurrentQuestion.AnswerB));
  lblC->SetCaption(TrimSpaces(CurrentQuestion.AnswerC));
  lblD->SetCaption(TrimSpaces(CurrentQuestion.AnswerD));

  FitQuestionLabel();

  HideAudienceGraph();
  GenerateAudienceVote();

  lblZadani->SetVisible(false);
  lblA->SetVisible(false);
  lblB->SetVisible(false);
  lblC->SetVisible(false);
  lblD->SetVisible(false);

  RevealTick();
  tmrZobrazeniOtazky->SetInterval(1000);
  tmrZobrazeniOtazky->Start();
  if (!resumedSlot_.isEmpty()) {
    files::Remove(resumedSlot_);
    rt.Log("resumed " + rt.JournalPath(resumedSlot_));
    resumedSlot_.clear();
  }
}

void frmMain::EndWithoutQuestions() {
  // Nothing left to draw for this step: say so and leave the game orderly.
  tmrZobrazeniOtazky->Stop();
  WMP1->Stop();
  if (Loading) {
    // The screen that opened the game closes itself only after this load; the
    // game ends once that hand-over is complete, as any game ends.
    QPointer<frmMain> self(this);
    Rt().Post([self] {
      if (self && !self->IsClosing()) self->EndWithoutQuestions();
    });
    return;
  }
  Rt().MessageBox(QStringLiteral("Otazovna"),
                  QStringLiteral("Pro otázku za %1 nemá hra žádnou otázku k dispozici.\r\nHra končí.")
                      .arg(prizes::OdpovidajiciPenize(Vars().frmMain.HodnotaOtazky)),
                  MsgButtons::Ok, MsgIcon::Warning);
  ShowMenuAndClose();
}

void frmMain::ShowMenuAndClose() {
  Screens().Show(Place::Menu);
  Close();
}

namespace {

// The question comes up one piece a tick of tmrZobrazeniOtazky (the first tick
// at once, then one a second): the question, a second of nothing, then the
// answers A to D. The tick of the last answer opens the input.
struct RevealStep {
  int tick;
  Label* frmMain::*shows;
};
constexpr RevealStep kRevealSteps[] = {
    {1, &frmMain::lblZadani}, {3, &frmMain::lblA}, {4, &frmMain::lblB}, {5, &frmMain::lblC}, {6, &frmMain::lblD},
};
constexpr int kRevealLastTick = kRevealSteps[std::size(kRevealSteps) - 1].tick;

}  // namespace

void frmMain::RevealTick() {
  ++revealTicks_;
  for (const RevealStep& step : kRevealSteps) {
    if (step.tick != revealTicks_) continue;
    Label* shown = this->*step.shows;
    shown->SetVisible(true);
    // The host reads the question with its amount, then each answer as it comes
    // up, after what he is still saying.
    if (shown == lblZadani)
      Rt().Say(QStringLiteral("Otázka za %1. %2")
                   .arg(prizes::OdpovidajiciPenize(Vars().frmMain.HodnotaOtazky), shown->Caption()));
    else
      Rt().SayNext(AnswerSpoken(shown));
  }
  if (revealTicks_ == kRevealLastTick) {
    EnableInput();
    tmrZobrazeniOtazky->Stop();
  }
}

QString frmMain::AnswerSpoken(const Label* answer) const {
  const QString letter = answer == lblA ? "A" : answer == lblB ? "B" : answer == lblC ? "C" : "D";
  return letter + ": " + answer->Caption();
}

void frmMain::FitQuestionLabel() {
  lblZadani->SetWordWrap(false);
  lblZadani->SetAutoSize(true);
  const double oneLine = lblZadani->Width();
  lblZadani->SetAutoSize(false);
  const double barWidth = imgZadani->Width();
  if (oneLine <= 7800) {
    lblZadani->Alignment = TextAlign::Center;
    lblZadani->Move((barWidth - 7800) / 2, 4955, 7800, 380);
  } else {
    lblZadani->Alignment = TextAlign::Center;
    lblZadani->Move((barWidth - 7800) / 2, 4800, 7800, 840);
  }
  lblZadani->SetWordWrap(true);
  lblZadani->Update();
}

void frmMain::EnableInput() {
  auto& v = Vars().frmMain;
  if (InputLocked) Rt().Log("input frmMain open");
  InputLocked = false;
  for (Control* c : std::initializer_list<Control*>{imgA, imgB, imgC, imgD, lblA, lblB, lblC, lblD})
    c->SetPointer(PointerShape::Hand);
  imgA->SetPicture("A-M");
  imgB->SetPicture("B-M");
  imgC->SetPicture("C-M");
  imgD->SetPicture("D-M");
  const std::array bars{imgA, imgB, imgC, imgD};
  for (size_t i = 0; i < bars.size(); ++i) bars[i]->SetEnabled(!fifty_.removed[i]);
  const struct {
    Image* icon;
    Flag flag;
  } lifelines[] = {{imgN5050, v.N5050}, {imgNDiv, v.NDivaci}, {imgNTel, v.NTelefon}};
  for (const auto& l : lifelines) {
    const bool available = l.flag == kTrue;
    l.icon->SetPointer(available ? PointerShape::Hand : PointerShape::Default);
    l.icon->SetEnabled(available);
    l.icon->SetReaderState(available ? QStringLiteral("k dispozici") : QStringLiteral("použitá"));
  }
  for (int i = 1; i <= 3; ++i) picMenu[i]->SetEnabled(true);
  if (fifty_.Taken()) return;
  lblA->SetVisible(true);
  lblB->SetVisible(true);
  lblC->SetVisible(true);
  lblD->SetVisible(true);
}

void frmMain::DisableInput() {
  if (!InputLocked) Rt().Log("input frmMain closed");
  InputLocked = true;
  for (Image* bar : {imgA, imgB, imgC, imgD}) {
    bar->SetPointer(PointerShape::Default);
    bar->SetEnabled(false);
  }
  for (Label* l : {lblA, lblB, lblC, lblD}) l->SetPointer(PointerShape::Default);
  for (Image* icon : {imgN5050, imgNTel, imgNDiv}) {
    icon->SetPointer(PointerShape::Default);
    icon->SetEnabled(false);
  }
  menubar::Collapse(Rt(), *picMenu[0]);
  for (int i = 1; i <= 3; ++i) picMenu[i]->SetEnabled(false);
}

void frmMain::ShowFadeFrame() {
  WMPfade->Play();
  Rt().DoEvents();
  WMPfade->Stop();
  picFade->SetVisible(true);
  WMPfade->SetTop(9999);
}

// ---- the audience's vote ----------------------------------------------------------
// Drawn with every question (and split anew after the 50:50); the graph stays
// hidden until the audience is asked.
void frmMain::GenerateAudienceVote() {
  auto& rt = Rt();
  rt.Random().Randomize();
  std::array<bool, 4> shown{};
  for (size_t i = 0; i < 4; ++i) shown[i] = !fifty_.removed[i];
  vote_.percent = DrawAudienceVote(Vars().frmMain.HodnotaOtazky, CurrentQuestion, fifty_.Taken(), shown, rt.Random());
  ShowVote(vote_, {colNDivA, colNDivB, colNDivC, colNDivD}, {lblNDivA, lblNDivB, lblNDivC, lblNDivD});
}

void frmMain::HideAudienceGraph() {
  for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(false);
  for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(false);
  picNDivGraf->SetVisible(false);
  picFade->SetVisible(true);
}
