// The 50:50: two wrong answers leave the open question. No animation, and the
// player may answer at once.
#include "game/frmMain.h"
#include "ui/shared_state.h"

namespace {
const char* const kLetters[5] = {"", "A", "B", "C", "D"};
}

void frmMain::ClickFiftyFifty() {
  auto& v = Vars().frmMain;
  auto& rnd = Rt().Random();
  if (InputLocked || OutOfCompetition) return;
  fifty_.thisQuestion = true;
  imgN5050->SetPicture("N-5050x");
  v.N5050 = kFalse;
  rnd.Randomize();
  // Each draw is a fresh uniform 1 ... 4; the right answer is never taken.
  // With no valid right letter every answer counts as wrong.
  const QString right = CurrentQuestion.CorrectLetter;
  int first = 0;
  do {
    first = RndInt(rnd, 4);
  } while (right == QLatin1String(kLetters[first]));
  RemoveAnswer(first);
  int second = 0;
  do {
    second = RndInt(rnd, 4);
  } while (second == first || right == QLatin1String(kLetters[second]));
  RemoveAnswer(second);

  WMP2->SetFileName(Path("sfx/50-50.wav"));
  WMP2->Play();  // the music plays on
  imgN5050->SetEnabled(false);
  imgN5050->SetPointer(PointerShape::Default);
  // Not yet asked: the audience votes anew and splits the removed answers'
  // shares between the two left. Already asked: its graph stays as it is.
  if (v.NDivNaTetoOt != kTrue) GenerateAudienceVote();
}

void frmMain::RemoveAnswer(int number) {
  // The label goes; the bar keeps its picture.
  if (number < 1 || number > 4) return;
  fifty_.removed[static_cast<size_t>(number - 1)] = true;
  Label* label = LabelOf(QLatin1String(kLetters[number]));
  Image* bar = BarOf(QLatin1String(kLetters[number]));
  if (!label || !bar) return;
  label->SetVisible(false);
  bar->SetEnabled(false);
  bar->SetPointer(PointerShape::Default);
}
