#pragma once
// What the animation screen plays: the action a caller starts it with. The
// number is the one the shared variable AKCE holds (and the journal shows).
#include <cstdint>

enum class Anim : int16_t {
  Right = 0,           // a right answer at steps 1 ... 4
  RightLights = 1,     // a right answer at steps 6 ... 9 and 11 ... 14, then the light show
  TopPrize = 2,        // the top prize won
  GameOver = 3,        // the game lost or left
  Audience = 4,        // the audience poll
  Phone = 5,           // the phone call rings
  QualifierIntro = 6,  // the qualifier question's intro
  Transition = 9,      // the light show into the main game, back to whoever the mark names
  SafeStep = 10,       // a right answer at the safe steps 5 and 10
};
