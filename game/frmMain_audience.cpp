// The audience poll: asking the audience and showing its graph afterwards.
#include "anim/frmAnim.h"
#include "game/frmMain.h"
#include "session/shared_state.h"
#include "ui/audience_graph.h"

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
  frmAnim::Start(Screens(), {.action = Anim::Audience, .handBack = HAND_BACK(this, OziveniPoNDiv), .vote = vote_});
  WMP1->Stop();
  imgNDiv->SetEnabled(false);
  imgNDiv->SetReaderState(QStringLiteral("použitá"));
  imgNDiv->SetPointer(PointerShape::Default);
}

void frmMain::OziveniPoNDiv() {
  ZobrazitGrafNDiv();
  QStringList shares;
  for (size_t i = 0; i < 4; ++i)
    if (!fifty_.removed[i]) shares << QStringLiteral("%1 %2 %").arg(QChar(u'A' + int(i))).arg(vote_.percent[i]);
  Rt().Say(QStringLiteral("Publikum hlasovalo: ") + shares.join(QStringLiteral(", ")) + '.');
  RestartMusicByStep();
  EnableInput();
  picFade->SetVisible(false);
}

void frmMain::ZobrazitGrafNDiv() {
  picNDivGraf->SetVisible(true);
  for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(true);
  for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(true);
}
