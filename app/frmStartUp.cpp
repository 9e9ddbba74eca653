/*
 * Builds the start-up window, then works through its checks in one pass inside the first
 * activation, writing each step's name and result into a row of labels. The constructor must fill
 * the label arrays before loading blanks them and the checks write to them. The question counts
 * and the animation extension go into shared variables, and the counts are read again by the group
 * check near the end. A missing gfx.ini ends the run outright, while other gaps are put to the
 * player, and a No stops the pass before the next screen opens.
 */
#include "app/frmStartUp.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "app/frmSplash.h"
#include "base/files.h"
#include "base/spaces.h"
#include "core/media_names.h"
#include "core/twips.h"
#include "questions/bank.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

constexpr double kTw = kTwipsPerPixel;
const QColor kGrey(192, 192, 192);

// A titled frame with an etched border.
class FrameBox : public Control {
 public:
  using Control::Control;
  QString Caption;
  FontSpec Font{"MS Sans Serif", 9.75, true};
  // The top line runs through the middle of the caption's height. The grey and white rectangles
  // lie one pixel apart, which gives the etched look. Taking two pixels off the width leaves room
  // for the shifted copy: its right line is centred at width_ - kTw / 2, so its outer edge falls
  // exactly on width_.
  void Paint(QPainter* p) override {
    const QFont f = Font.ToFont();
    const QFontMetricsF fm(f);
    const double top = fm.height() / 2;
    const QRectF r(kTw / 2, top + kTw / 2, width_ - 2 * kTw, height_ - top - 2 * kTw);
    p->setPen(QPen(QColor(128, 128, 128), kTw));
    p->drawRect(r);
    p->setPen(QPen(QColor(255, 255, 255), kTw));
    p->drawRect(r.translated(kTw, kTw));
    const QRectF text(8 * kTw, 0, fm.horizontalAdvance(Caption), fm.height());
    // Wipes the border behind the caption, so it must come after both rectangles and before the
    // text.
    p->fillRect(text, kGrey);
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Caption);
  }
};

}  // namespace

frmStartUp::frmStartUp(ProgramContext& context) : Screen(context, QStringLiteral("frmStartUp"), 3255, 2820) {
  Caption = QStringLiteral("Otazovna   Start-Up");
  BackColor = kGrey;
  Scene()->setBackgroundBrush(BackColor);
  // The window's own grey, under everything.
  auto* back = Add<Shape>("Back");
  back->FillColor = kGrey;
  back->Move(0, 0, WidthTw(), HeightTw());
  auto* frame = Add<FrameBox>("Frame1");
  frame->Caption = QStringLiteral(" Start-Up ");
  frame->Move(120, 60, 3015, 2655);
  Frame1 = frame;

  Label7 = Add<Label>("Label7", frame);
  Label7->Font = {"MS Sans Serif", 8.25, false};
  Label7->ForeColor = Qt::black;
  Label7->BackColor = kGrey;
  Label7->Transparent = false;
  Label7->Alignment = TextAlign::Right;
  Label7->Move(2445, 30, 0, 0);
  Label7->SetAutoSize(true);
  Label7->SetCaption(QStringLiteral(" v 1.4 "));

  // Each entry points at the first element of a member array, so storing through rows[r] fills the
  // members themselves. Rows start at 360 and step by 360, which puts the fifth at 1800, above
  // Label6 at 2250.
  Label** rows[5] = {Label1, Label2, Label3, Label4, Label5};
  const char* names[5] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
  for (int r = 0; r < 5; ++r) {
    const double top = 360 + 360 * r;
    Label* step = Add<Label>(names[r], 0, frame);
    step->Font = {"MS Sans Serif", 8.25, false};
    step->ForeColor = Qt::black;
    step->Move(240, top, 1575, 255);
    Label* result = Add<Label>(names[r], 1, frame);
    result->Font = {"MS Sans Serif", 8.25, true};
    result->ForeColor = Qt::black;
    result->Move(1680, top, 1215, 255);
    rows[r][0] = step;
    rows[r][1] = result;
  }
  Label6 = Add<Label>("Label6", frame);
  Label6->Font = {"MS Sans Serif", 8.25, true};
  Label6->ForeColor = Qt::black;
  Label6->Alignment = TextAlign::Center;
  Label6->Move(120, 2250, 2775, 255);
}

AnimationFormat FormatFromFirstLine(const QString& firstLine) {
  // The match is case-sensitive and looks only at the end: "x MPEG" gives mpg, while "mpeg", "MPEG
  // 1" and an empty line give avi.
  if (TrimSpaces(firstLine).endsWith(QLatin1String("MPEG"))) return {"mpg", "MPEG-1"};
  return {"avi", "AVI"};
}

AnimationFormat ReadAnimationFormat(const QString& iniPath) {
  // Nothing past this many bytes of the first line is read.
  constexpr int kLineLimit = 64 * 1024;
  QByteArray line = files::ReadFirstLine(iniPath, kLineLimit, kLineLimit).value_or(QByteArray());
  // The reader has already dropped a CR standing right before the line feed. This cuts at any CR
  // left inside, so "MPEG", CR, "abc" still reads as "MPEG".
  const int brk = line.indexOf('\r');
  if (brk >= 0) line.truncate(brk);
  return FormatFromFirstLine(QString::fromLatin1(line));
}

void frmStartUp::Load() {
  for (Label** row : {Label1, Label2, Label3, Label4, Label5}) {
    row[0]->SetCaption(QString());
    row[1]->SetCaption(QString());
  }
  Label6->SetCaption(QString());
  // The checks only ever clear these flags, so they have to start out true.
  graphicsOk_ = soundsOk_ = questionsOk_ = true;
}

void frmStartUp::Activate() {
  // The checks run once, at the first activation.
  if (started_) return;
  // Set before the checks begin, because they let pending events run and a further activation
  // arriving then must not start a second pass.
  started_ = true;
  RunChecks();
}

bool frmStartUp::AskToGoOn(const QString& what, Label* result) {
  const MsgAnswer a = Rt().MessageBox(QStringLiteral("chyba"), what + QStringLiteral("\r\nChcete hru přesto spustit?"),
                                      MsgButtons::YesNo, MsgIcon::Warning);
  if (a == MsgAnswer::No) {
    // End comes back here, so the false result is what makes the caller stop.
    Rt().End(0);
    return false;
  }
  result->SetCaption(QStringLiteral("chyba"));
  return true;
}

void frmStartUp::RunChecks() {
  auto& rt = Rt();
  auto& vars = Vars().frmStartUp;
  // A group for which no count is stored stays at 0 and so fails the later test for two files.
  vars.PocetOtazek.fill(0);
  rt.DoEvents();

  // Questions.
  Label1[0]->SetCaption(QStringLiteral("počítám otázky..."));
  rt.Pause(100);
  Label1[1]->SetCaption(qbank::CountQuestions(rt.ContentDir(), vars.PocetOtazek));
  rt.Pause(100);

  // Animation format. A gfx.ini that cannot be read counts as an empty line.
  Label2[0]->SetCaption(QStringLiteral("formát animací..."));
  rt.Pause(100);
  const QString ini = rt.ProgramPath("gfx.ini");
  // A folder or pipe of this name counts as missing too. A regular file without read permission
  // passes here and ends up as AVI.
  if (!files::IsRegularFile(ini)) {
    rt.MessageBox(QStringLiteral("chyba"), QStringLiteral("Nenalezen soubor gfx.ini!"), MsgButtons::Ok, MsgIcon::Error);
    rt.End(0);
    return;
  }
  const AnimationFormat fmt = ReadAnimationFormat(ini);
  vars.FormatAnimace = fmt.extension;
  Label2[1]->SetCaption(fmt.label);
  rt.Pause(100);

  // Clips.
  Label3[0]->SetCaption(QStringLiteral("kontroluji gfx..."));
  rt.Pause(100);
  // Asked to end meanwhile, the check stops at once: the event loop ends the game.
  for (const manifest::Clip& clip : clips::kAll) {
    // A failed clip does not end the loop, so the player is asked once however many are missing.
    if (!rt.Media().Playable(ClipPath(clip))) graphicsOk_ = false;
    if (rt.Ending()) return;
  }
  if (graphicsOk_)
    Label3[1]->SetCaption(QStringLiteral("OK"));
  else if (!AskToGoOn(QStringLiteral("Chybějící soubor(y) grafiky!"), Label3[1]))
    return;
  rt.Pause(100);

  // Sounds.
  Label4[0]->SetCaption(QStringLiteral("kontroluji sfx..."));
  rt.Pause(100);
  for (const manifest::Sound& sound : sounds::kAll) {
    if (!rt.Media().Playable(rt.ProgramPath(sound.path))) soundsOk_ = false;
    if (rt.Ending()) return;
  }
  if (soundsOk_)
    Label4[1]->SetCaption(QStringLiteral("OK"));
  else if (!AskToGoOn(QStringLiteral("Chybějící soubor(y) zvuků!"), Label4[1]))
    return;
  rt.Pause(100);

  // Question groups: each needs at least two files.
  Label5[0]->SetCaption(QStringLiteral("kontroluji qst..."));
  rt.Pause(100);
  for (int i = 1; i <= 20; ++i)
    if (vars.PocetOtazek[i] < 2) questionsOk_ = false;
  if (questionsOk_)
    Label5[1]->SetCaption(QStringLiteral("OK"));
  else if (!AskToGoOn(QStringLiteral("Chybějící soubory otázek!"), Label5[1]))
    return;
  rt.Pause(100);

  Label6->SetCaption(QStringLiteral("připravuji hru ke spuštění..."));
  rt.Pause(100);
  // The rotation logs must stay writable; a missing one is written anew by the draw.
  for (int i = 1; i <= 15; ++i) {
    const QString p = qbank::MainLogPath(rt.DataDir(), i);
    // The result is ignored on purpose of the flow: a missing log or a link gives false and the
    // start goes on.
    files::AddOwnerReadWrite(p);
  }
  for (int g = 1; g <= 5; ++g) {
    const QString p = qbank::QualifierLogPath(rt.DataDir(), g);
    files::AddOwnerReadWrite(p);
  }
  rt.Pause(200);

  Label6->SetCaption(QStringLiteral("spouštím hru..."));
  rt.Pause(100);
  // This method is still running when the window closes. Closed screens are destroyed later, by
  // the stage's Reap, so the object can still be used to show the next one.
  Close();
  Screens().Show<frmSplash>();
}
