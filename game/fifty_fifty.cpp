/*
 * Draws two different wrong answers by repeating unsuitable draws; numbers 1 ... 4 index kLetters
 * directly and become 0 ... 3 only on return.
 */
#include "game/fifty_fifty.h"

namespace {
const char* const kLetters[5] = {"", "A", "B", "C", "D"};
}

std::array<int, 2> DrawFiftyFifty(const QString& correctLetter, RandomSource& random) {
  int first = 0;
  do {
    first = RndInt(random, 4);
  } while (correctLetter == QLatin1String(kLetters[first]));
  int second = 0;
  do {
    second = RndInt(random, 4);
  } while (second == first || correctLetter == QLatin1String(kLetters[second]));
  return {first - 1, second - 1};
}
