// The phone call: a short animation, then the countdown clip while the
// question, the answers and the friend's reply type themselves out.
#include <algorithm>
#include <array>

#include "app/frmAnim.h"
#include "game/frmMain.h"
#include "base/spaces.h"
#include "ui/shared_state.h"
#include "ui/stage.h"

namespace {

// The friend's sentences, by the drawn number 1 ... 9: when he does not know,
// when he is sure (steps 1 ... 5) and when he is unsure (steps 6 ... 15).
// {P} is the answer he names, {Q} the second one.
struct FriendReplies {
  const char* doesNotKnow;
  const char* sure;
  const char* unsure;
};
// clang-format off
constexpr FriendReplies kReplies[9] = {
  {"Vůbec nemám tušení jaká možnost by to mohla být. Omlouvám se...",
   "Podle mě to je {P}. Na sto procent.",
   "Úplně jistý si sice nejsem, ale řekl bych že to je {P}."},
  {"Bohužel vůbec netuším co by to mohlo být.",
   "Určitě to bude {P}.",
   "Řekla bych, že tohle vím. Zkus dát {P}."},
  {"Tak to je oříšek... Ne. Bohužel nevím.",
   "Řekl bych, že to bude {P}.",
   "Řekl bych, že to bude {P}, ale není to stoprocentně jistý."},
  {"Bohužel vůbec netuším co by to mohlo být.",
   "Podle mě to je {P}. Na sto procent.",
   "Podle mě to asi je {P}, ale nejsem si příliš jistý."},
  {"Tak to bohužel nevím. A tipovat si netroufám.",
   "Určitě to bude {P}.",
   "Jistě to sice nevím, ale řekla bych, že je to {P}."},
  {"Tak tohle bohužel nevím.",
   "Řekla bych, že to bude {P}, ale není to stoprocentní.",
   "Nejsem zcela jistá, ale asi to bude {P}."},
  {"S touto otázkou ti bohužel moc neporadím.",
   "Podle mě to je {P}. Skoro jistě.",
   "Nejsem si úplně jistý, ale asi to je {P}."},
  {"To je na mě moc, ani netuším co by to tak mohlo být.",
   "Určitě to bude {P}.",
   "Myslím, že by to mohla být možnost {P}."},
  {"Promiň, ale tohle opravdu nevím.",
   "Řekl bych, že to bude {P}, ale není to stoprocentně jistý.",
   "Nevím to úplně přesně, ale bude to buď {P} nebo {Q}."},
};
// clang-format on
constexpr int kSentenceNeedingSecondPick = 9;

const QString kCrLf = QStringLiteral("\r\n");

// The answer (0 ... 3) a draw r of 1 ... 100 names with these shares, or -1.
int PickByShares(int r, const std::array<int, 4>& shares) {
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += shares[i];
    if (r <= sum) return i;
  }
  return -1;
}

// How many of the draws 1 ... 100 name each answer, counting only the answers
// still on the screen. With the usual shares these are the shares themselves.
std::array<int, 4> DrawsNaming(const std::array<int, 4>& shares, const std::array<bool, 4>& shown) {
  std::array<int, 4> count{};
  for (int r = 1; r <= 100; ++r) {
    const int i = PickByShares(r, shares);
    if (i >= 0 && shown[static_cast<size_t>(i)]) ++count[static_cast<size_t>(i)];
  }
  return count;
}

// One draw among those: Int(Rnd * total) + 1 walked through the counts.
int PickAmong(RandomSource& rnd, const std::array<int, 4>& count) {
  int total = 0;
  for (int c : count) total += c;
  if (total <= 0) return -1;
  const int r = RndInt(rnd, total);
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += count[static_cast<size_t>(i)];
    if (r <= sum) return i;
  }
  return -1;
}

}  // namespace

void frmMain::ClickPhone() {
  auto& v = Vars().frmMain;
  if (InputLocked || OutOfCompetition) return;
  imgNTel->SetPicture("N-telx");
  v.NTelefon = kFalse;
  DisableInput();
  // The animation screen rings for a moment and hands back to OziveniPoNTel.
  frmAnim::Start(Screens(), {5, QString(), HandBack(this, "OziveniPoNTel", &frmMain::OziveniPoNTel), {}});
  ComposeFriendAnswer();
  picFade->SetVisible(false);
  imgNTel->SetEnabled(false);
  imgNTel->SetPointer(PointerShape::Default);
}

void frmMain::ComposeFriendAnswer() {
  auto& rnd = Rt().Random();
  const int step = Vars().frmMain.HodnotaOtazky;
  Label* const labels[4] = {lblA, lblB, lblC, lblD};
  const QString answers[4] = {TrimSpaces(CurrentQuestion.AnswerA), TrimSpaces(CurrentQuestion.AnswerB),
                              TrimSpaces(CurrentQuestion.AnswerC), TrimSpaces(CurrentQuestion.AnswerD)};
  const auto named = [&](int i) { return QString(QChar('A' + i)) + ": " + answers[i]; };
  const std::array<int, 4> shares = {CurrentQuestion.PercentA, CurrentQuestion.PercentB, CurrentQuestion.PercentC,
                                     CurrentQuestion.PercentD};
  std::array<bool, 4> shown{};
  for (size_t i = 0; i < 4; ++i) shown[i] = labels[i]->Visible();

  rnd.Randomize();
  phone_.PhoneQuestionText = TrimSpaces(CurrentQuestion.QuestionText);
  if (FiftyFiftyThisQuestion) {
    QStringList left;
    for (int i = 0; i < 4; ++i)
      if (shown[static_cast<size_t>(i)]) left << named(i);
    phone_.PhoneAnswersLine = left.join(QStringLiteral(" nebo "));
  } else {
    phone_.PhoneAnswersLine = QStringList{named(0), named(1), named(2), named(3)}.join(QStringLiteral(",  "));
  }
  // The friend names an answer still on the screen, drawn by the stored shares:
  // after the 50:50 one of the two left, in proportion to their shares. A
  // question file's own shares need not add up to 100: when no answer on the
  // screen can come out of a draw, the friend simply does not know.
  const int pick = PickAmong(rnd, DrawsNaming(shares, shown));
  phone_.FriendPick = pick >= 0 ? named(pick) : QString();
  phone_.FriendSecondPick.clear();

  if (pick >= 0 && !FiftyFiftyThisQuestion && std::count(shares.begin(), shares.end(), 100) == 0) {
    // Drawn again until it names another answer: a draw among the other three.
    std::array<bool, 4> others{true, true, true, true};
    others[static_cast<size_t>(pick)] = false;
    const int second = PickAmong(rnd, DrawsNaming(shares, others));
    if (second >= 0) phone_.FriendSecondPick = named(second);
  }

  // Without a second answer the friend keeps to sentences that name one.
  int t = 0;
  const bool oneAnswerOnly = FiftyFiftyThisQuestion || (pick >= 0 && phone_.FriendSecondPick.isEmpty());
  do {
    t = RndInt(rnd, 18);
    phone_.FriendSentence = RndInt(rnd, 9);
  } while (phone_.FriendSentence == kSentenceNeedingSecondPick && oneAnswerOnly);

  const FriendReplies& row = kReplies[phone_.FriendSentence - 1];
  QString reply;
  if (pick < 0 || t <= step) {
    reply = QString::fromUtf8(row.doesNotKnow);
  } else {
    reply = QString::fromUtf8(step <= 5 ? row.sure : row.unsure);
    reply.replace(QLatin1String("{P}"), phone_.FriendPick);
    reply.replace(QLatin1String("{Q}"), phone_.FriendSecondPick);
  }
  phone_.FriendReply = reply;
  phone_.PhoneText = phone_.PhoneQuestionText + kCrLf + phone_.PhoneAnswersLine + kCrLf + QString(12, QChar(' ')) +
                     kCrLf + phone_.FriendReply;

  WMP2->SetFileName(Path("sfx/tel.wav"));
  WMP2->Play();
  WMP1->Stop();
}

void frmMain::OziveniPoNTel() {
  auto& rt = Rt();
  HideAudienceGraph();
  rt.DoEvents();
  picFade->SetVisible(false);
  // The countdown runs in the band above the question.
  WMP3->Play();
  WMP3->Move(2520, 120 + (3090 - WMP3->Height()) / 2, WMP3->Width(), WMP3->Height());
  WMP3->SetVisible(true);
  rt.DoEvents();
  Shape1->SetVisible(true);
  txtNTelVypis->SetVisible(true);
  rt.DoEvents();
  tmrNTel1->Stop();
  tmrNTel1->SetInterval(30000);
  tmrNTel1->Start();
  tmrNTel2->Start();
}

void frmMain::PhoneTypeTick() {
  ++phone_.PhoneTypePos;
  if (phone_.PhoneTypePos <= phone_.PhoneText.size())
    txtNTelVypis->SetText(txtNTelVypis->Text() + phone_.PhoneText.at(phone_.PhoneTypePos - 1));
  if (phone_.PhoneTypePos < phone_.PhoneText.size() + 5) return;
  // Typed out, and a short moment later the friend hangs up.
  WMP2->Stop();
  WMP2->SetFileName(Path("sfx/tel-end.wav"));
  WMP2->Play();
  tmrNTel1->Stop();
  tmrNTel1->SetInterval(30000);
  PhoneCallTick();
  tmrNTel2->Stop();
}

void frmMain::PhoneCallTick() {
  auto& v = Vars().frmMain;
  if (tmrNTel1->Interval() == 30000) {
    // The end of the call, after 30 s or when the text is out.
    tmrNTel1->SetInterval(1300);
    tmrNTel1->Start();
    tmrNTel2->Stop();
    txtNTelVypis->SetVisible(false);
    WMP3->Stop();
    WMP3->SetTop(-2500);
    WMP3->SetVisible(false);
    Shape1->SetVisible(false);
    Rt().DoEvents();
    if (v.NDivNaTetoOt == kTrue) {
      ZobrazitGrafNDiv();
      picFade->SetVisible(false);
    } else {
      ShowFadeFrame();
    }
  } else if (tmrNTel1->Interval() == 1300) {
    // Back to the game.
    tmrNTel1->Stop();
    RestartMusicByStep();
    EnableInput();
  }
}
