/*
 * Turns a step and a result into waits, sounds, the secured step and the animation, and picks the
 * music bed, without keeping state or playing anything. The step's row in the prize table supplies
 * the sounds and the suspense; a step without a row gets no suspense, no sound and the GameOver
 * animation.
 */
#include "rules/game/answer_outcome.h"

#include "core/prizes.h"

namespace {
// The blink of the right answer lasts until the hand-over's own wait starts.
constexpr int kAfterBlinkMs = 1500;
constexpr int kAfterWrongMs = 3300;
constexpr int kAfterWrongTopMs = 6900;
constexpr int kWalkedAwaySuspenseMs = 3500;
}  // namespace

AnswerOutcome DecideAnswer(int step, bool right, bool walkedAway) {
  const prizes::StepRow* row = prizes::Step(step);
  AnswerOutcome out;
  out.suspenseMs = walkedAway ? kWalkedAwaySuspenseMs : row ? row->waitMs : 0;
  if (!walkedAway && row) {
    out.sound = right ? &row->right : &row->wrong;
    out.stopsMusic = !(right && step <= 4);
    out.playsFade = step >= 6;
  }
  if (!walkedAway) out.secured = right ? step : row ? row->securedWrong : 0;
  // A wrong answer and a walk-away both leave the animation at its GameOver default, so the
  // assignment below needs right and not walkedAway.
  if (right) {
    out.handOverMs = kAfterBlinkMs;
    if (!walkedAway) out.animation = row ? row->animationRight : Anim::GameOver;
  } else {
    out.handOverMs = step == 15 ? kAfterWrongTopMs : kAfterWrongMs;
  }
  return out;
}

QString MusicForStep(int step) {
  if (step >= 1 && step <= 5) return QString::fromLatin1(sounds::kBgm1.path);
  if (step >= 6 && step <= 10) return QString::fromLatin1(sounds::kBgm2.path);
  if (step >= 11 && step <= 14) return QString::fromLatin1(sounds::kBgm3.path);
  if (step == 15) return QString::fromLatin1(sounds::kBgm4.path);
  return QString();
}

QString MusicOnQuestionLoad(int step, bool restartedGame) {
  if (step <= 5 && restartedGame) return QString::fromLatin1(sounds::kBgm1.path);
  if (step >= 2 && step <= 5) return QString();
  return MusicForStep(step);
}
