// The keyboard of the main game: Shift+Esc walks away (on key down); the
// answers, the lifelines and the question information on key up.
#include "game/frmMain.h"
#include "rules/game/answer_letters.h"
#include "session/shared_state.h"

void frmMain::KeyDown(int& keyCode, int shift) {
  // Shift alone: Ctrl+Shift+Esc or Alt+Shift+Esc do nothing.
  if (keyCode == keys::kEsc && shift == keys::kShift && !InputLocked) ClickMenu(kMenuWalkAway);
}

void frmMain::KeyUp(int& keyCode, int) {
  const auto& v = Vars().frmMain;
  // The answer keys act only on answers the 50:50 left.
  for (size_t i = 0; i < kAnswerLetters.size(); ++i)
    if (keyCode == kAnswerLetters[i] && !fifty_.removed[i]) ChooseAnswer(AnswerLetter(static_cast<int>(i)));
  // A lifeline already used has no key any more.
  if (keyCode == keys::kF5 && v.N5050 == kTrue) ClickFiftyFifty();
  if (keyCode == keys::kF6 && v.NTelefon == kTrue) ClickPhone();
  if (keyCode == keys::kF7 && v.NDivaci == kTrue) ClickAudience();
  if (keyCode == keys::kF10) ShowQuestionInfo();
}

void frmMain::ShowQuestionInfo() {
  const auto& v = Vars().frmMain;
  const QString crLf = QStringLiteral("\r\n");
  const QString text = v.SouborOtazky.right(10) + crLf + crLf + QStringLiteral("autor: ") + CurrentQuestion.Author +
                       crLf + QStringLiteral("korekce ") +
                       (CurrentQuestion.Corrected == -1 ? QStringLiteral("provedena") : QStringLiteral("neprovedena"));
  Rt().MessageBox(QStringLiteral("= info o otázce ="), text, MsgButtons::Ok, MsgIcon::Information);
}
