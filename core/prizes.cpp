/*
 * Keeps the prize ladder as one constant table and looks steps up in it. Step does the bounds
 * check for the table, and OdpovidajiciPenize relies on it, turning its null pointer into an empty
 * text.
 */
#include "core/prizes.h"

namespace prizes {
namespace {
// clang-format off
const StepRow kLadder[15] = {
  // step  amount            wait  right        wrong        secW  animation when right
  { 1, "1.000 Kč",          2000, sounds::kR1, sounds::kW1,   0, Anim::Right},
  { 2, "2.000 Kč",          3000, sounds::kR1, sounds::kW1,   0, Anim::Right},
  { 3, "3.000 Kč",          4000, sounds::kR1, sounds::kW1,   0, Anim::Right},
  { 4, "5.000 Kč",          5000, sounds::kR1, sounds::kW1,   0, Anim::Right},
  { 5, "10.000 Kč",         6500, sounds::kZb, sounds::kW1,   0, Anim::SafeStep},
  { 6, "20.000 Kč",         7000, sounds::kR2, sounds::kW1,   5, Anim::RightLights},
  { 7, "40.000 Kč",         8000, sounds::kR2, sounds::kW23,  5, Anim::RightLights},
  { 8, "80.000 Kč",         9500, sounds::kR2, sounds::kW23,  5, Anim::RightLights},
  { 9, "160.000 Kč",       11000, sounds::kR2, sounds::kW23,  5, Anim::RightLights},
  {10, "320.000 Kč",       13000, sounds::kZb, sounds::kW23,  5, Anim::SafeStep},
  {11, "640.000 Kč",       14500, sounds::kR3, sounds::kW23, 10, Anim::RightLights},
  {12, "1,250.000 Kč",     16000, sounds::kR3, sounds::kW23, 10, Anim::RightLights},
  {13, "2,500.000 Kč",     17500, sounds::kR3, sounds::kW23, 10, Anim::RightLights},
  {14, "5,000.000 Kč",     19000, sounds::kR3, sounds::kW23, 10, Anim::RightLights},
  {15, "10,000.000 Kč",    20000, sounds::kR4, sounds::kW4,  10, Anim::TopPrize},
};
// clang-format on
}  // namespace

const StepRow* Step(int step) {
  // The row of step n sits at index n - 1, so the rows must stay in step order without gaps: step
  // 5 reads kLadder[4].
  return step >= 1 && step <= 15 ? &kLadder[step - 1] : nullptr;
}

QString OdpovidajiciPenize(int step) {
  const StepRow* r = Step(step);
  return r ? QString::fromUtf8(r->amount) : QString();
}

bool IsSafeStep(int step) {
  // This pair must agree with securedWrong in the table, which turns to 5 at step 6 and to 10 at
  // step 11. A wrong answer at step 10 itself still falls to 5.
  return step == 5 || step == 10;
}

}  // namespace prizes
