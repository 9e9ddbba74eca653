#pragma once
// The game's yes and no as its variables and records store them.
#include <cstdint>

using Flag = int16_t;  // true = -1, false = 0
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
inline Flag ToFlag(bool b) {
  return b ? kTrue : kFalse;
}
