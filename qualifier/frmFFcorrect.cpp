#include "qualifier/frmFFcorrect.h"

#include "base/spaces.h"
#include "core/media_names.h"
#include "qualifier/frmFFresults.h"
#include "resources/bitmaps.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

constexpr int kBeforeRevealMs = 4000;
constexpr int kRowGapMs = 2000;
constexpr int kHoldMs = 2000;
constexpr qint64 kStepGapMs = 7;  // a step waits until the tick counter has passed this

const QString kLetters = QStringLiteral("ABCD");

}  // namespace

frmFFcorrect::frmFFcorrect(ProgramContext& context) : Screen(context, QStringLiteral("frmFFcorrect")) {
  BackColor = Qt::black;
  Picture1 = Add<PictureBox>("Picture1");
  Picture1->Move(-75, -52, 4545, 7245);
  Picture1->SetPictureImage(res::ScreenPicture("frmFFcorrect.Picture1"), QString());

  lblZadani = Add<Label>("lblZadani");
  lblZadani->Font = {"MS Sans Serif", 13.5, false};
  lblZadani->WordWrap = true;
  lblZadani->Move(4920, 600, 4455, 1575);

  for (int i = 0; i < 4; ++i) {
    pic[i] = Add<PictureBox>("pic", i, nullptr);
    pic[i]->AutoSizeToPicture = true;
    pic[i]->Move(4800, 2400 + 720 * i, 5400, 555);
    lbl[i] = Add<Label>("lbl", i, pic[i]);
    lbl[i]->Font = {"MS Sans Serif", 13.5, false};
    lbl[i]->Move(840, 115, 3135, 375);
  }
}

void frmFFcorrect::Load() {
  const auto& q = Vars().frmFFqst;
  for (PictureBox* p : pic) p->SetLeft(kStartLeft);
  if (auto rec = qbank::ReadQualifierFile(q.SouborOtazkyFF)) Question = *rec;
  lblZadani->SetCaption(TrimSpaces(Question.QuestionText));

  const QString order = Question.CorrectOrder.leftJustified(4, QLatin1Char(' '), true);
  // Only an order of the letters A ... D can be right: the player types nothing else.
  bool lettersOnly = true;
  for (QChar c : order) lettersOnly = lettersOnly && kLetters.contains(c);
  Vars().frmFFcorrect.CorrectAnswer = ToFlag(lettersOnly && order == q.answer.trimmed());

  const QString texts[4] = {Question.AnswerA, Question.AnswerB, Question.AnswerC, Question.AnswerD};
  for (int i = 0; i < 4; ++i) {
    // A place whose letter is none of A ... D (lower case included) shows the
    // bar without a letter and no text: the file names no answer for it.
    const int answer = kLetters.indexOf(order.at(i));
    if (answer >= 0) {
      pic[i]->SetPicture(QStringLiteral("FF-R-") + order.at(i));
      lbl[i]->SetCaption(texts[answer]);
    } else {
      pic[i]->SetPictureImage(res::ScreenPicture("frmFFcorrect.pic"), QStringLiteral("FF-R"));
    }
  }
}

void frmFFcorrect::Activate() {
  if (revealing_) return;
  revealing_ = true;
  QStringList order;
  for (const Label* l : lbl)
    if (!l->Caption().trimmed().isEmpty()) order << l->Caption().trimmed();
  Rt().Say(QStringLiteral("Správné pořadí: ") + order.join(QStringLiteral(", ")) + '.');
  Reveal();
}

void frmFFcorrect::WaitForTick(qint64 tick) {
  auto& rt = Rt();
  const qint64 now = rt.Time().TickCount();
  if (tick > now) rt.Pause(static_cast<int>(tick - now));
}

void frmFFcorrect::Reveal() {
  auto& rt = Rt();
  rt.Media().PlaySoundAsync(rt.ProgramPath(sounds::kFfCor.path));
  rt.Pause(kBeforeRevealMs);
  if (IsClosed()) return;
  RevealStart = rt.Time().TickCount();
  NextStepTime = RevealStart;
  for (int row = 0; row < 4; ++row) {
    // Rows start every two seconds counted from the first, however long a slide took.
    WaitForTick(RevealStart + qint64(kRowGapMs) * row);
    if (IsClosed()) return;
    SlideRow(row);
    if (IsClosed()) return;
  }
  rt.Pause(kHoldMs);
  if (IsClosed()) return;
  Screens().Show<frmFFresults>();
  Close();
}

void frmFFcorrect::SlideRow(int row) {
  auto& rt = Rt();
  PictureBox* p = pic[row];
  while (p->Left() > kStopAbove) {
    WaitForTick(NextStepTime + 1);
    if (IsClosed()) return;
    NextStepTime = rt.Time().TickCount() + kStepGapMs;
    rt.DoEvents();
    p->SetLeft(p->Left() - kStepTwips);
    rt.DoEvents();
    rt.DoEvents();
    if (IsClosed()) return;
  }
}
