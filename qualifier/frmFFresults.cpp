/*
 * Shows how the ten desks did and decides where the game goes next. Load simulates the other
 * contestants, fills the rows and ranks the desks; Activate then marks the right ones and branches
 * on WinnerRow. Without a winner a new question follows; otherwise the winning row blinks and
 * Timer1 leads the player into the main game or to a panel with three choices. The contestants'
 * table, the player's desk and the NoWinner flag live in the shared state, so they outlast this
 * screen.
 */
#include "qualifier/frmFFresults.h"

#include <QPainter>

#include "anim/frmAnim.h"
#include "core/media_names.h"
#include "qualifier/frmFFdraw.h"
#include "qualifier/frmFFqst.h"
#include "resources/style.h"
#include "rules/qualifier/contestants.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

const QColor kPanelBlue(0, 0, 192);
const QColor kChoiceGrey(224, 224, 224);

constexpr int kBeforeMarksMs = 600;
constexpr int kBeforeAnnouncementMs = 900;
constexpr int kMessageMs = 2000;
constexpr int kBlankMs = 150;
constexpr int kBeforeBlinkMs = 1200;
constexpr int kBlinkHalfMs = 500;
constexpr int kBlinks = 7;
// Counted from the start of the blinking, which takes 7 x 2 x 500 = 7000 ms of pauses, so the row
// rests for about 2.4 seconds before the tick.
constexpr int kWinnerTimerMs = 9400;

const QString kChoices[3] = {QStringLiteral("zkusit rozstřel znovu"), QStringLiteral("přejít do hlavní hry"),
                             QStringLiteral("návrat do úvodního menu")};
constexpr double kChoiceLefts[3] = {960, 975, 975};

// A choice's dump also tells whether it is highlighted.
class ChoiceLabel : public Label {
 public:
  using Label::Label;
  QString DumpExtra() const override { return Label::DumpExtra() + (Font.bold ? " bold=1" : " bold=0"); }
};

// The round bullet in front of a choice.
class Bullet : public Shape {
 public:
  using Shape::Shape;
  // Fills the control's whole area with an ellipse; the bullets are given equal width and height,
  // which makes it a circle.
  void Paint(QPainter* p) override {
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(FillColor);
    p->drawEllipse(QRectF(0, 0, width_, height_));
  }
};

}  // namespace

frmFFresults::frmFFresults(ProgramContext& context) : Screen(context, QStringLiteral("frmFFresults")) {
  BackColor = Qt::black;
  for (int i = 0; i < kDeskCount; ++i) {
    imgFFresults[i] = Add<Image>("imgFFresults", i, nullptr);
    // Rows are 720 apart, so the last one starts at 83 + 9 * 720 = 6563. The labels sit 90 lower,
    // inside their bar.
    imgFFresults[i]->Move(0, 83 + 720 * i, 9600, 555);
    imgFFresults[i]->SetPicture("FF-M");
  }
  for (int i = 0; i < kDeskCount; ++i) {
    lblFFresultsName[i] = Add<Label>("lblFFresultsName", i, nullptr);
    lblFFresultsName[i]->Font = {"MS Sans Serif", 13.5, false};
    lblFFresultsName[i]->Move(720, 173 + 720 * i, 6000, 360);
    lblFFresultsTime[i] = Add<Label>("lblFFresultsTime", i, nullptr);
    lblFFresultsTime[i]->Font = {"MS Sans Serif", 13.5, false};
    lblFFresultsTime[i]->Alignment = TextAlign::Right;
    lblFFresultsTime[i]->Move(7680, 173 + 720 * i, 1215, 375);
    // Activate shows the time only for desks with the right order; for the others it stays hidden.
    lblFFresultsTime[i]->SetVisible(false);
  }

  pic1 = Add<PictureBox>("pic1");
  pic1->BackColor = kPanelBlue;
  pic1->Move(1793, 2965, 6015, 1270);
  Label1 = Add<Label>("Label1", pic1);
  Label1->Font = {"MS Sans Serif", 17.25, true};
  Label1->Alignment = TextAlign::Center;
  Label1->Move(240, 360, 5535, 495);
  Label1->SetCaption(QStringLiteral("Nikdo neodpověděl správně."));

  picNoWin = Add<PictureBox>("picNoWin");
  picNoWin->BackColor = res::style::kPanelNavy;
  picNoWin->Move(2333, 2085, 4935, 3030);
  // The free area of the panel reports -1, which puts out a highlighted choice when the pointer
  // leaves it.
  picNoWin->OnMouseMove = [this](int, int, double, double) { HoverChoice(-1); };
  Label2 = Add<Label>("Label2", picNoWin);
  Label2->Font = {"MS Sans Serif", 17.25, true};
  Label2->Alignment = TextAlign::Center;
  Label2->Move(240, 240, 4440, 450);
  Label2->SetCaption(QStringLiteral("Nejste vítězem rozstřelu."));
  for (int i = 0; i < 3; ++i) {
    shpNoWin[i] = Add<Bullet>("shpNoWin", i, picNoWin);
    shpNoWin[i]->Move(600, 1220 + 600 * i, 135, 135);
    lblNoWin[i] = Add<ChoiceLabel>("lblNoWin", i, picNoWin);
    lblNoWin[i]->Font = {"MS Sans Serif", 13.5, false};
    lblNoWin[i]->Move(kChoiceLefts[i], 1080 + 600 * i, 3675, 375);
    lblNoWin[i]->SetCaption(kChoices[i]);
    lblNoWin[i]->OnMouseMove = [this, i](int, int, double, double) { HoverChoice(i); };
  }
  lblNoWin[0]->OnClick = [this] { ChooseAgain(); };
  lblNoWin[1]->OnClick = [this] { ChooseMainGame(); };
  lblNoWin[2]->OnClick = [this] { ChooseMenu(); };

  // The interval of 0 is a placeholder; BlinkWinner sets the real one before it starts the timer.
  Timer1 = AddTimer("Timer1", 0, false);
  Timer1->OnTick = [this] { Timer1Tick(); };
}

// The verdict comes from the shared state of frmFFcorrect and is not worked out again here, so it
// must be set before this screen loads.
bool frmFFresults::PlayerCorrect() const {
  return Vars().frmFFcorrect.CorrectAnswer == kTrue;
}

// ---- loading ---------------------------------------------------------------------
void frmFFresults::Load() {
  Rt().Random().Randomize();
  WinnerRow = -1;
  BestTime = 99.99f;
  pic1->SetVisible(false);
  picNoWin->SetVisible(false);
  // The names must be fetched before the simulation, which receives them.
  ContestantNames = qualifier::ContestantNames();
  SimulateContestants();
}

// Fills the shared table, copies it into the rows and ranks the desks. The NoWinner flag is passed
// on so that a repeated round can keep its contestants; frmFFdraw clears it for a new draw.
void frmFFresults::SimulateContestants() {
  auto& v = Vars();
  auto& table = v.frmFFresults.Contestants;
  const QString& playerName = v.frmMenu.PlayerName;
  const float answerTime = v.frmFFqst.AnswerTime;
  // A row index from 0: frmFFdraw subtracts 1 from the number shown, so desk 7 is row 6.
  const int p = v.frmFFdraw.PlayerNr;
  qualifier::SimulateContestants(table, ContestantNames, v.frmFFqst.level, v.frmFFresults.NoWinner == kTrue, playerName,
                                 answerTime, Rt().Random());
  for (int i = 0; i < kDeskCount; ++i) {
    // The player's row takes the name and time from the player's own state, not from the table
    // entry at that index.
    const bool player = i == p;
    lblFFresultsName[i]->SetCaption(player ? playerName : table[i].Name);
    lblFFresultsTime[i]->SetCaption(qualifier::FormatResultTime(player ? answerTime : table[i].Time));
  }
  // The player's verdict and time are handed over separately from the table. A negative winnerRow
  // means that no desk was right.
  const qualifier::Ranking r = qualifier::RankDesks(table, p, PlayerCorrect(), answerTime);
  WinnerRow = r.winnerRow;
  BestTime = r.bestTime;
}

// ---- activation ------------------------------------------------------------------
void frmFFresults::Activate() {
  // The screen is active again when a transition over it ends.
  if (announced_) return;
  // Set before the first pause, so that an activation during the pauses below cannot start the
  // sequence a second time.
  announced_ = true;
  auto& rt = Rt();
  const auto& table = Vars().frmFFresults.Contestants;
  const int p = Vars().frmFFdraw.PlayerNr;
  rt.Media().PlaySoundAsync(rt.ProgramPath(sounds::kFfR.path));
  rt.Pause(kBeforeMarksMs);
  if (IsClosed()) return;
  for (int i = 0; i < kDeskCount; ++i) {
    // The player's desk is judged by the player's own verdict, the others by the table. A wrong
    // desk keeps its first picture and its hidden time.
    const bool right = i == p ? PlayerCorrect() : table[i].Correct == kTrue;
    if (!right) continue;
    lblFFresultsTime[i]->SetVisible(true);
    imgFFresults[i]->SetPicture("FF-Z");
  }
  if (WinnerRow < 0) {
    rt.Say(QStringLiteral("Nikdo neodpověděl správně."));
    AnnounceNewQuestion();
  } else {
    // The time as it is said: "3:20" on the board is 3,20 seconds.
    rt.Say(WinnerRow == p
               ? QStringLiteral("Vyhráváte rozstřel s časem %1 sekundy.")
                     .arg(QString(lblFFresultsTime[WinnerRow]->Caption()).replace(QLatin1Char(':'), QLatin1Char(',')))
               : QStringLiteral("Rozstřel vyhrává %1. %2")
                     .arg(lblFFresultsName[WinnerRow]->Caption(),
                          PlayerCorrect() ? QStringLiteral("Odpověděl jste správně, ale pomaleji.")
                                          : QStringLiteral("Vaše pořadí nebylo správné.")));
    BlinkWinner();
  }
}

void frmFFresults::AnnounceNewQuestion() {
  auto& rt = Rt();
  rt.Pause(kBeforeAnnouncementMs);
  if (IsClosed()) return;
  Label1->SetCaption(QStringLiteral("Nikdo neodpověděl správně."));
  pic1->SetVisible(true);
  rt.Pause(kMessageMs);
  if (IsClosed()) return;
  Label1->SetCaption(QString());
  rt.Pause(kBlankMs);
  if (IsClosed()) return;
  Label1->SetCaption(QStringLiteral("Bude položena nová otázka..."));
  rt.Pause(kMessageMs);
  if (IsClosed()) return;
  // The same desks and names with a new question.
  Vars().frmFFresults.NoWinner = kTrue;
  // Goes straight to the question and past frmFFdraw, whose Load would clear NoWinner and whose
  // draw would change the player's desk.
  Screens().Show<frmFFqst>();
  Close();
}

// Needs a valid WinnerRow, since it indexes the row pictures; Activate calls it only when there is
// a winner.
void frmFFresults::BlinkWinner() {
  auto& rt = Rt();
  rt.Pause(kBeforeBlinkMs);
  if (IsClosed()) return;
  rt.Media().PlaySoundAsync(rt.ProgramPath(sounds::kFfLet.path));
  Timer1->SetInterval(kWinnerTimerMs);
  // The timer starts before the blinking and runs alongside it, so changing the number or length
  // of the blinks means checking kWinnerTimerMs too.
  Timer1->Start();
  Image* row = imgFFresults[WinnerRow];
  for (int i = 0; i < kBlinks; ++i) {
    row->SetPicture("FF-O");
    rt.Pause(kBlinkHalfMs);
    if (IsClosed()) return;
    row->SetPicture("FF-Z");
    rt.Pause(kBlinkHalfMs);
    if (IsClosed()) return;
    // Leaves the row on FF-O after the last round; in the earlier rounds the next pass sets the
    // same picture again.
    row->SetPicture("FF-O");
  }
}

void frmFFresults::Timer1Tick() {
  // Stopped first, so the step to the next screen is taken once.
  Timer1->Stop();
  if (WinnerRow == Vars().frmFFdraw.PlayerNr) {
    ShowTransition();
  } else {
    OfferChoices();
  }
}

void frmFFresults::ShowTransition() {
  // The light show leads into the main game; its end calls OZIVIT.
  frmAnim::Start(Screens(),
                 {.action = Anim::Transition, .mark = AnimMark::QualifierResults, .handBack = HAND_BACK(this, OZIVIT)});
}

void frmFFresults::OZIVIT() {
  Screens().Show(Place::MainGame);
  Close();
}

// ---- the panel of a player who did not win -----------------------------------------
void frmFFresults::OfferChoices() {
  // Puts all three choices back to grey before the panel shows, so none starts out highlighted.
  for (int i = 0; i < 3; ++i) {
    shpNoWin[i]->SetFillColor(kChoiceGrey);
    lblNoWin[i]->ForeColor = kChoiceGrey;
    lblNoWin[i]->SetBold(false);
  }
  picNoWin->SetVisible(true);
}

void frmFFresults::HoverChoice(int choice) {
  // Over a choice: it turns white and bold. Over the free area: all grey again.
  for (int i = 0; i < 3; ++i) {
    const bool lit = i == choice;
    // With choice = 1 only row 1 changes; with -1 no row is lit and all three turn grey. The
    // choices are 375 high and 600 apart, so a pointer moving between them crosses 225 of free
    // panel, which resets them.
    if (choice >= 0 && !lit) continue;
    const QColor c = lit ? QColor(255, 255, 255) : kChoiceGrey;
    shpNoWin[i]->SetFillColor(c);
    lblNoWin[i]->ForeColor = c;
    lblNoWin[i]->SetBold(lit);
  }
}

void frmFFresults::ChooseAgain() {
  auto& rt = Rt();
  rt.SetAppPointer(AppPointer::Busy);
  // Goes back to the draw, so the player gets a new desk, and the draw's Load clears NoWinner for
  // new contestants.
  Screens().Show<frmFFdraw>();
  rt.SetAppPointer(AppPointer::Arrow);
  Close();
}

void frmFFresults::ChooseMainGame() {
  // The results stay beneath the transition until its end calls OZIVIT.
  ShowTransition();
}

void frmFFresults::ChooseMenu() {
  Screens().Show(Place::Menu);
  Close();
}
