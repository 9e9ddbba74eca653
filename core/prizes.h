#pragma once
// The prize ladder: amounts, suspense waits, sounds and what each step secures.
#include <QString>

#include "core/anim_action.h"
#include "core/media_names.h"

namespace prizes {

struct StepRow {
  int step;
  const char* amount;     // as shown everywhere ("1.000 Kč")
  int waitMs;             // suspense before the result
  manifest::Sound right;  // the sound of a right answer
  manifest::Sound wrong;  // and of a wrong one
  int securedWrong;       // the safe step below
  Anim animationRight;    // what the animation screen plays after a right answer
};

// Step 1 ... 15; nullptr outside.
const StepRow* Step(int step);

// The amount text of a step; empty for any step outside 1 ... 15.
QString OdpovidajiciPenize(int step);

// Safe steps: a wrong answer above them falls back to them.
bool IsSafeStep(int step);

}  // namespace prizes
