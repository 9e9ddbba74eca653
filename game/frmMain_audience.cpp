// The audience poll: the vote drawn with every question, its bar graph and
// asking the audience.
#include <cmath>

#include "app/frmAnim.h"
#include "game/frmMain.h"
#include "ui/audience_graph.h"
#include "ui/shared_state.h"

namespace {
// Base share and spread of the right answer, by step.
constexpr int kBase[16] = {0, 92, 85, 80, 68, 60, 50, 40, 32, 25, 25, 23, 21, 20, 20, 20};
constexpr int kSpread[16] = {0, 6, 8, 10, 17, 20, 22, 20, 20, 20, 20, 15, 15, 15, 15, 15};
}  // namespace

void frmMain::GenerateAudienceVote() {
  auto& rt = Rt();
  rt.Random().Randomize();
  const int step = Vars().frmMain.HodnotaOtazky;
  const int a = (step >= 1 && step <= 15) ? kBase[step] : 0;
  const int b = (step >= 1 && step <= 15) ? kSpread[step] : 0;
  int16_t* share[4] = {&CurrentQuestion.PercentA, &CurrentQuestion.PercentB, &CurrentQuestion.PercentC,
                       &CurrentQuestion.PercentD};
  const QString right = CurrentQuestion.CorrectLetter;
  const int r = right == "A" ? 0 : right == "B" ? 1 : right == "C" ? 2 : right == "D" ? 3 : -1;
  if (r >= 0) {
    // Rounded half to even.
    const float raw = static_cast<float>(a) + static_cast<float>(b) * rt.Random().Rnd();
    const int p = static_cast<int>(std::nearbyint(raw));
    const int q = (100 - p) / 4;
    const int rest = 100 - p - 3 * q;
    const int x1 = static_cast<int>(static_cast<float>(rest) * rt.Random().Rnd());
    const int x2 = static_cast<int>(static_cast<float>(rest - x1) * rt.Random().Rnd());
    const int x3 = rest - x1 - x2;
    // Who gets x1, x2, x3 depends on the right answer.
    static const int order[4][3] = {{1, 2, 3}, {0, 3, 2}, {1, 0, 3}, {2, 1, 0}};
    for (int i = 0; i < 4; ++i) *share[i] = static_cast<int16_t>(q);
    *share[r] = static_cast<int16_t>(p);
    *share[order[r][0]] = static_cast<int16_t>(q + x1);
    *share[order[r][1]] = static_cast<int16_t>(q + x2);
    *share[order[r][2]] = static_cast<int16_t>(q + x3);
  }
  int shown[4];
  for (int i = 0; i < 4; ++i) shown[i] = *share[i];
  if (FiftyFiftyThisQuestion) {
    Label* answer[4] = {lblA, lblB, lblC, lblD};
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {2, 3}};
    for (const auto& pr : pairs) {
      if (!answer[pr[0]]->Visible() || !answer[pr[1]]->Visible()) continue;
      int s = 0;
      for (int i = 0; i < 4; ++i)
        if (i != pr[0] && i != pr[1]) s += shown[i];
      const int lo = s / 2, hi = s - lo;
      for (int i = 0; i < 4; ++i)
        if (i != pr[0] && i != pr[1]) shown[i] = 0;
      shown[pr[0]] += lo;
      shown[pr[1]] += hi;
      break;
    }
  }
  for (int i = 0; i < 4; ++i) Vote.percent[static_cast<size_t>(i)] = shown[i];
  ShowVote(Vote, {colNDivA, colNDivB, colNDivC, colNDivD}, {lblNDivA, lblNDivB, lblNDivC, lblNDivD});
}

void frmMain::ClickAudience() {
  auto& v = Vars().frmMain;
  if (InputLocked || OutOfCompetition) return;
  v.NDivNaTetoOt = kTrue;
  imgNDiv->SetPicture("N-divx");
  v.NDivaci = kFalse;
  DisableInput();
  Rt().DoEvents();
  // The audience votes on the animation screen, which builds this graph and
  // hands back to OziveniPoNDiv.
  frmAnim::Start(Screens(), {4, QString(), HandBack(this, "OziveniPoNDiv", &frmMain::OziveniPoNDiv), Vote});
  WMP1->Stop();
  imgNDiv->SetEnabled(false);
  imgNDiv->SetPointer(PointerShape::Default);
}

void frmMain::OziveniPoNDiv() {
  ZobrazitGrafNDiv();
  RestartMusicByStep();
  EnableInput();
  picFade->SetVisible(false);
}

void frmMain::HideAudienceGraph() {
  for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(false);
  for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(false);
  picNDivGraf->SetVisible(false);
  picFade->SetVisible(true);
}

void frmMain::ZobrazitGrafNDiv() {
  picNDivGraf->SetVisible(true);
  for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(true);
  for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(true);
}
