#pragma once
// What follows a locked answer, and which music plays at which step: the
// prize ladder's rules, free of the screen that plays them out.
#include <QString>
#include <optional>

#include "core/anim_action.h"
#include "core/media_names.h"

struct AnswerOutcome {
  int suspenseMs = 0;                      // from the lock to the result
  const manifest::Sound* sound = nullptr;  // right or wrong sound; none after walking away
  bool stopsMusic = false;                 // the result silences the music (all but a right answer at steps 1 ... 4)
  bool playsFade = false;                  // the fade clip runs in place of its still (steps 6 and up)
  std::optional<int> secured;              // the step whose amount is secured; unchanged after walking away
  int handOverMs = 0;                      // from the result (the blink's end when right) to the animation
  Anim animation = Anim::GameOver;
};

// The outcome of a right or wrong answer at `step`; `walkedAway` is an answer
// given outside the competition, which plays no sound and ends the game.
AnswerOutcome DecideAnswer(int step, bool right, bool walkedAway);

// The music bed of a step ("sfx/bgm1.wav" ... "sfx/bgm4.wav"), as it restarts
// after a lifeline; empty outside 1 ... 15.
QString MusicForStep(int step);

// The music a question load starts; empty when the music of the steps before
// plays on (steps 2 ... 5 of a game going on). A resumed game, or one coming
// back from a save request, starts it anew.
QString MusicOnQuestionLoad(int step, bool restartedGame);
