// The 50:50: two wrong answers leave the open question. No animation, and the
// player may answer at once.
#include "game/frmMain.h"
#include "rules/game/answer_letters.h"
#include "rules/game/fifty_fifty.h"
#include "session/shared_state.h"

void frmMain::ClickFiftyFifty() {
  auto& v = Vars().frmMain;
  auto& rnd = Rt().Random();
  if (InputLocked || OutOfCompetition) return;
  imgN5050->SetPicture("N-5050x");
  v.N5050 = kFalse;
  rnd.Randomize();
  for (int taken : DrawFiftyFifty(CurrentQuestion.CorrectLetter, rnd)) RemoveAnswer(taken);

  QStringList left;
  for (int i = 0; i < 4; ++i)
    if (!fifty_.removed[static_cast<size_t>(i)]) left << AnswerSpoken(LabelOf(AnswerLetter(i)));
  Rt().Say(QStringLiteral("Zůstaly dvě odpovědi. ") + left.join(QStringLiteral(". ")));

  WMP2->SetFileName(Path(sounds::k50_50.path));
  WMP2->Play();  // the music plays on
  imgN5050->SetEnabled(false);
  imgN5050->SetReaderState(QStringLiteral("použitá"));
  imgN5050->SetPointer(PointerShape::Default);
  // Not yet asked: the audience votes anew and splits the removed answers'
  // shares between the two left. Already asked: its graph stays as it is.
  if (v.NDivNaTetoOt != kTrue) GenerateAudienceVote();
}

void frmMain::RemoveAnswer(int answer) {
  // The label goes; the bar keeps its picture.
  if (answer < 0 || answer > 3) return;
  fifty_.removed[static_cast<size_t>(answer)] = true;
  Label* label = LabelOf(AnswerLetter(answer));
  Image* bar = BarOf(AnswerLetter(answer));
  if (!label || !bar) return;
  label->SetVisible(false);
  bar->SetEnabled(false);
  bar->SetPointer(PointerShape::Default);
}
