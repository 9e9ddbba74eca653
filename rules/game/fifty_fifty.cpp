/*
 * Draws two different wrong answers by rejection; first and second count from 1, hence the - 1
 * against AnswerIndex and on return.
 */
#include "rules/game/fifty_fifty.h"

#include "rules/game/answer_letters.h"

std::array<int, 2> DrawFiftyFifty(const QString& correctLetter, RandomSource& random) {
  int first = 0;
  do {
    first = RndInt(random, 4);
  } while (AnswerIndex(correctLetter) == first - 1);
  int second = 0;
  do {
    second = RndInt(random, 4);
  } while (second == first || AnswerIndex(correctLetter) == second - 1);
  return {first - 1, second - 1};
}
