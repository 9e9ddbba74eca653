/*
 * Runs one qualifier question from the draw to the hand-over of the player's entry. Load draws and
 * parses a question and fills the labels while the answers stay hidden; Activate plays the intro
 * and starts Timer1, whose tick shows the answers and starts tmrFF. While tmrFF runs and nothing
 * is confirmed, mouse clicks and keys edit the same entry, which is kept only as the caption of
 * lblAnswer. When tmrFF ticks, TimeUp writes the entry to the shared state and opens frmFFcorrect.
 * Steps that pause or process events check IsClosed afterwards, because the screen may be gone by
 * then.
 */
#include "qualifier/frmFFqst.h"

#include <QTextLayout>

#include "anim/frmAnim.h"
#include "base/spaces.h"
#include "core/media_names.h"
#include "qualifier/frmFFcorrect.h"
#include "questions/bank.h"
#include "resources/bitmaps.h"
#include "resources/style.h"
#include "rules/qualifier/contestants.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

const QColor kOpenBack(0, 0, 64);
const QColor kLockedBack(52, 52, 52);
const QColor kLockedFrame(128, 128, 128);

constexpr int kIntroMs = 11400;   // from the activation to the answers
constexpr int kAnswerMs = 20000;  // the answer time
constexpr int kAfterTimeUpMs = 1700;
// The question bar takes one line up to this width, else two.
constexpr double kQuestionWidth = 7815;

// The key code of the letter A; the codes of B, C and D follow it. Subtracting it gives the index
// into kLetters and imgButt, so key 67 (C) gives 2.
constexpr int kKeyA = 65;
const QString kLetters = QStringLiteral("ABCD");

// The words of `text` that fill its first `lines` lines when it wraps at word
// boundaries in `width` (as a label wraps it); the whole text if it needs no more.
QString FirstLines(const QString& text, const QFont& font, double width, int lines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qsizetype end = text.size();
  for (int n = 0;; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width decides where this line ends, so it must be set before the next createLine, which
    // continues from that point.
    line.setLineWidth(width);
    // Lines count from 0, so with lines = 2 this is reached at n = 2, the third line. Its first
    // character is where the text is cut. If the text runs out earlier, `end` keeps the full
    // length.
    if (n == lines) {
      end = line.textStart();
      break;
    }
  }
  layout.endLayout();
  return text.left(end).trimmed();
}

}  // namespace

frmFFqst::frmFFqst(ProgramContext& context) : Screen(context, QStringLiteral("frmFFqst")) {
  BackColor = Qt::black;
  Shape1 = Add<Shape>("Shape1");
  Shape1->FillColor = QColor(64, 64, 64);
  Shape1->HasBorder = true;
  Shape1->BorderColor = QColor(128, 128, 128);
  Shape1->BorderWidth = 2;
  Shape1->Move(2700, 1320, 4215, 2055);

  // Builds one of the six buttons and gives it its pressed and released look. The look changes
  // even while the input is closed; what a click does is set by the caller, behind an InputOpen
  // check.
  const auto button = [this](const char* name, int index, double left, double top, const QString& picture) {
    auto* b = Add<ImageButton>(name, index, nullptr);
    b->Move(left, top, 630, 630);
    b->SetPictureImage(res::ScreenPicture(picture), QString());
    b->OnMouseDown = [b](int, int, double, double) { b->SetLook(ImageButton::Look::Sunken); };
    b->OnMouseUp = [b](int, int, double, double) { b->SetLook(ImageButton::Look::Flat); };
    return b;
  };
  imgClear = button("imgClear", -1, 3015, 1560, "frmFFqst.imgClear");
  imgClear->OnClick = [this] {
    if (InputOpen()) ClearEntry();
  };

  // The entry with its frame drawn over it.
  lblAnswer = Add<Label>("lblAnswer");
  lblAnswer->Font = {"Arial", 26.25, true};
  lblAnswer->ForeColor = Qt::white;
  lblAnswer->Transparent = false;
  lblAnswer->Alignment = TextAlign::Center;
  lblAnswer->Move(3915, 1560, 1815, 615);
  shpAnswer = Add<Shape>("shpAnswer");
  shpAnswer->Filled = false;
  shpAnswer->HasBorder = true;
  shpAnswer->Move(3915, 1560, 1815, 615);

  imgConfirm = button("imgConfirm", -1, 5970, 1560, "frmFFqst.imgConfirm");
  imgConfirm->OnClick = [this] {
    if (InputOpen()) ConfirmEntry();
  };
  const double lefts[4] = {3045, 4005, 4965, 5925};
  for (int i = 0; i < 4; ++i) {
    imgButt[i] = button("imgButt", i, lefts[i], 2520, QStringLiteral("frmFFqst.imgButt(%1)").arg(i));
    imgButt[i]->OnClick = [this, i] {
      if (InputOpen()) AddLetter(i);
    };
  }

  imgZadani = Add<Image>("imgZadani");
  imgZadani->Move(0, 4440, 9600, 1425);
  lblZadani = Add<Label>("lblZadani");
  lblZadani->Font = {"MS Sans Serif", 13.5, false};
  lblZadani->Move(1080, 4800, 7455, 735);

  // The table holds the addresses of the members, so the loops below can store each new control
  // straight into imgA to imgD and lblA to lblD.
  const struct {
    Image** bar;
    Label** text;
    const char* barName;
    const char* textName;
    double left, top;
  } answers[] = {{&imgA, &lblA, "imgA", "lblA", 0, 5880},
                 {&imgB, &lblB, "imgB", "lblB", 4800, 5880},
                 {&imgC, &lblC, "imgC", "lblC", 0, 6600},
                 {&imgD, &lblD, "imgD", "lblD", 4800, 6600}};
  for (const auto& a : answers) {
    *a.bar = Add<Image>(a.barName);
    (*a.bar)->Move(a.left, a.top, 4800, 555);
  }
  for (const auto& a : answers) {
    *a.text = Add<Label>(a.textName);
    (*a.text)->Font = {"MS Sans Serif", 13.5, false};
    (*a.text)->Move(a.left + 1200, a.top + 120, 3135, 375);
  }

  // What a screen reader hears of the drawn buttons and the answers.
  imgClear->ReaderName = QStringLiteral("Smazat pořadí");
  imgConfirm->ReaderName = QStringLiteral("Potvrdit pořadí");
  lblAnswer->ReaderName = QStringLiteral("Pořadí: %1");
  lblAnswer->Role = ReaderRole::Text;
  const char* const letters[4] = {"A", "B", "C", "D"};
  // Copies the label pointers, so it has to come after the loop that creates the labels.
  Label* const texts[4] = {lblA, lblB, lblC, lblD};
  for (int i = 0; i < 4; ++i) {
    imgButt[i]->ReaderName = QLatin1String(letters[i]);
    texts[i]->ReaderName = QLatin1String(letters[i]) + QStringLiteral(": %1");
  }

  // Neither clock is started here: Activate starts Timer1, and its tick starts tmrFF. Starting
  // tmrFF is also what opens the input.
  Timer1 = AddTimer("Timer1", kIntroMs, false);
  Timer1->OnTick = [this] { AnswersAppear(); };
  tmrFF = AddTimer("tmrFF", kAnswerMs, false);
  tmrFF->OnTick = [this] { TimeUp(); };
  MediaPlayer1 = Add<MediaPlayer>("MediaPlayer1", -1, nullptr, false);
  MediaPlayer2 = Add<MediaPlayer>("MediaPlayer2", -1, nullptr, false);
}

// ---- loading -------------------------------------------------------------------
void frmFFqst::Load() {
  auto& rt = Rt();
  auto& v = Vars().frmFFqst;
  imgZadani->SetPicture("ZADANI");
  imgA->SetPicture("A-M");
  imgB->SetPicture("B-M");
  imgC->SetPicture("C-M");
  imgD->SetPicture("D-M");
  rt.Random().Randomize();
  Confirmed = false;
  lblAnswer->SetCaption(QString());
  lblAnswer->BackColor = kOpenBack;
  shpAnswer->BorderColor = res::style::kPanelNavy;
  // The answers get their captions below but stay hidden until AnswersAppear, so they cannot be
  // read before the clock runs.
  for (Label* l : {lblA, lblB, lblC, lblD}) l->SetVisible(false);

  const qbank::Draw drawn = qbank::DrawQualifierQuestion(rt.ContentDir(), rt.DataDir(), Vars().frmStartUp.PocetOtazek,
                                                         rt.Random(), RecentNumbers);
  // The draw fails when no group has a question file, or when the files it tried could not be read
  // and none is left. Nothing below may use `drawn` in that case.
  if (!drawn.ok) {
    EndWithoutQuestions();
    return;
  }
  // The level is the question's group, 1 to 5; frmFFresults passes it on when it simulates the
  // other contestants.
  v.SouborOtazkyFF = drawn.path;
  v.level = static_cast<int16_t>(drawn.group);
  rt.Log("question " + rt.JournalPath(drawn.path));

  Question = qbank::ParseQualifier(drawn.bytes);  // as the draw read it
  lblZadani->SetCaption(TrimSpaces(Question.QuestionText));
  lblA->SetCaption(TrimSpaces(Question.AnswerA));
  lblB->SetCaption(TrimSpaces(Question.AnswerB));
  lblC->SetCaption(TrimSpaces(Question.AnswerC));
  lblD->SetCaption(TrimSpaces(Question.AnswerD));
  // Measures the caption, so it must follow the SetCaption of lblZadani.
  FitQualifierQuestion();
}

// Switches wrapping off and automatic size on just long enough to read the width of the text on a
// single line, then fixes the size again and picks the one-line or two-line box.
void frmFFqst::FitQualifierQuestion() {
  lblZadani->SetWordWrap(false);
  lblZadani->SetAutoSize(true);
  const double oneLine = lblZadani->Width();
  lblZadani->SetAutoSize(false);
  lblZadani->Alignment = TextAlign::Center;
  // Centres the text box on the bar: with the bar at 0 and 9600 wide, left is (9600 - 7815) / 2 =
  // 892.5.
  const double left = imgZadani->Left() + (imgZadani->Width() - kQuestionWidth) / 2;
  if (oneLine <= kQuestionWidth) {
    lblZadani->Move(left, 4950, kQuestionWidth, 480);
  } else {
    // Two lines at most: the text stops after the second, and no part of a
    // third line shows.
    lblZadani->SetWordWrap(true);
    lblZadani->Move(left, 4800, kQuestionWidth, 840);
    // Only the caption is shortened. Question.QuestionText stays whole, and AnswersAppear speaks
    // that one.
    lblZadani->SetCaption(FirstLines(lblZadani->Caption(), lblZadani->Font.ToFont(), kQuestionWidth, 2));
  }
}

void frmFFqst::EndWithoutQuestions() {
  // No qualifier question can be drawn: the round cannot be played. The player
  // goes back to the menu, where the game can start without the qualifier.
  Rt().MessageBox(QStringLiteral("Otazovna"),
                  QStringLiteral("Pro rozstřel nemá hra žádnou otázku k dispozici.\r\n"
                                 "V menu můžete přejít rovnou do hlavní hry."),
                  MsgButtons::Ok, MsgIcon::Warning);
  Screens().Show(Place::Menu);
  Close();
}

// ---- activation and the clock ------------------------------------------------------
void frmFFqst::Activate() {
  // The screen becomes active again when the intro clip's screen closes.
  if (introPlayed_) return;
  auto& rt = Rt();
  MediaPlayer1->SetFileName(rt.ProgramPath(sounds::kFf.path));
  MediaPlayer2->SetFileName(rt.ProgramPath(sounds::kFfInt.path));
  MediaPlayer2->Play();
  // The intro clip over this screen; it hands nothing back.
  frmAnim::Start(Screens(), {.action = Anim::QualifierIntro});
  // Lets pending events run, which may close this screen; the timer must not be started after
  // that.
  rt.DoEvents();
  if (IsClosed()) return;
  Timer1->Start();
  Timer1->Tag = QStringLiteral("X");
  introPlayed_ = true;
}

void frmFFqst::AnswersAppear() {
  MediaPlayer1->Play();
  for (Label* l : {lblA, lblB, lblC, lblD}) l->SetVisible(true);
  // The host reads the question whole (the screen may show it shortened) and the four answers.
  Rt().Say(QStringLiteral("Seřaďte odpovědi. ") + TrimSpaces(Question.QuestionText));
  const char* letters[] = {"A", "B", "C", "D"};
  const Label* answers[] = {lblA, lblB, lblC, lblD};
  for (int i = 0; i < 4; ++i) Rt().SayNext(QLatin1String(letters[i]) + QStringLiteral(": ") + answers[i]->Caption());
  // Taken right before tmrFF starts, so the measured answer time and the 20-second limit share one
  // starting point.
  ClockStart = Rt().Time().TickCount();
  tmrFF->Start();
  // Makes this a single step: another tick would set ClockStart anew and falsify the answer time.
  Timer1->Stop();
  Rt().Log("input frmFFqst open");
}

// Runs when the 20 seconds are over, even if the player confirmed long before; confirming does not
// shorten the wait. An entry that was typed but not confirmed counts as no answer, so an
// unconfirmed "BDAC" is stored as an empty string.
void frmFFqst::TimeUp() {
  auto& rt = Rt();
  tmrFF->Stop();
  // ConfirmEntry has already logged the closing if the entry was confirmed, so the journal gets
  // one such line per question.
  if (!Confirmed) rt.Log("input frmFFqst closed");
  Vars().frmFFqst.answer = Confirmed ? lblAnswer->Caption() : QString();
  rt.Pause(kAfterTimeUpMs);
  if (IsClosed()) return;
  Screens().Show<frmFFcorrect>();
  Close();
}

// The one gate for clicks and keys. It turns true when AnswersAppear starts tmrFF and false at the
// confirmation or when TimeUp stops the timer.
bool frmFFqst::InputOpen() const {
  return tmrFF->Enabled() && !Confirmed;
}

// ---- entering the order ---------------------------------------------------------------
void frmFFqst::AddLetter(int index) {
  const QChar letter = kLetters.at(index);
  const QString entry = lblAnswer->Caption();
  // A letter already entered is ignored, so the entry never holds more than four letters. From
  // "CA", index 0 changes nothing and index 1 gives "CAB".
  if (!entry.contains(letter)) lblAnswer->SetCaption(entry + letter);
}

void frmFFqst::ClearEntry() {
  lblAnswer->SetCaption(QString());
}

void frmFFqst::ConfirmEntry() {
  auto& rt = Rt();
  // Read first, so that the logging and repainting below do not count towards the player's time.
  ClockEnd = rt.Time().TickCount();
  // Closes the input at once, while tmrFF runs on to TimeUp. From here the caption is final.
  Confirmed = true;
  rt.Log("input frmFFqst closed");
  lblAnswer->BackColor = kLockedBack;
  lblAnswer->Update();
  shpAnswer->BorderColor = kLockedFrame;
  shpAnswer->Update();
  Vars().frmFFqst.AnswerTime = qualifier::SecondsFromMilliseconds(ClockEnd - ClockStart);
}

// Maps a key to the button it stands for, so that KeyDown and KeyUp act on the same one. Other
// keys give nullptr and are ignored by both.
ImageButton* frmFFqst::ButtonForKey(int keyCode) const {
  if (keyCode == keys::kDelete) return imgClear;
  if (keyCode == keys::kEnter) return imgConfirm;
  if (keyCode >= kKeyA && keyCode < kKeyA + 4) return imgButt[keyCode - kKeyA];
  return nullptr;
}

void frmFFqst::KeyDown(int& keyCode, int) {
  ImageButton* b = ButtonForKey(keyCode);
  if (!b) return;
  // The pressed look shows even while the input is closed.
  b->SetLook(ImageButton::Look::Sunken);
  if (!InputOpen()) return;
  if (keyCode == keys::kDelete) {
    ClearEntry();
  } else if (keyCode == keys::kEnter) {
    ConfirmEntry();
  } else if (lblAnswer->Caption().size() < 4) {
    // Only A to D can get here, since ButtonForKey has turned away all other keys; the index is
    // therefore 0 to 3.
    AddLetter(keyCode - kKeyA);
  }
}

// Does not ask InputOpen: a key held down when the time runs out must still release its button.
void frmFFqst::KeyUp(int& keyCode, int) {
  if (ImageButton* b = ButtonForKey(keyCode)) b->SetLook(ImageButton::Look::Flat);
}
