#pragma once
// The 50:50: which two wrong answers it takes.
#include <QString>
#include <array>

#include "base/random.h"

// The two answers (0 ... 3 for A ... D, in the order they go) the 50:50
// takes from a question whose right answer is `correctLetter`. Each is a
// fresh draw 1 ... 4, drawn again while it hits the right answer or the one
// already taken; with no valid right letter every answer counts as wrong.
std::array<int, 2> DrawFiftyFifty(const QString& correctLetter, RandomSource& random);
