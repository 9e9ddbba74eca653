#pragma once
// The menu bar in the top left corner slides open and shut in steps of 45
// twips; every step is painted and pending events run before the next one, so
// a click in the middle of a slide finds the bar neither open nor collapsed.
#include <functional>

class PictureBox;
class Runtime;

namespace menubar {

constexpr double kCollapsed = 1035;
constexpr double kOpen = 5220;
constexpr double kStep = 45;  // 93 steps from collapsed to open
constexpr int kStepMs = 4;

// Slides the bar shut.
void Collapse(Runtime& rt, PictureBox& bar);
// Slides the bar open, step by step while `goOn` allows.
void Open(Runtime& rt, PictureBox& bar, const std::function<bool()>& goOn);

}  // namespace menubar
