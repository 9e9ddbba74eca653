/*
 * Changes the bar's width by whole steps: 5220 - 1035 is 93 times 45, so an uninterrupted slide
 * ends exactly on the width ClickMenu compares with.
 */
#include "game/menu_bar_slide.h"

#include "media/runtime.h"
#include "ui/controls.h"

namespace menubar {

void Collapse(Runtime& rt, PictureBox& bar) {
  while (bar.Width() > kCollapsed) {
    bar.SetWidth(bar.Width() - kStep);
    rt.Pause(kStepMs);
  }
}

void Open(Runtime& rt, PictureBox& bar, const std::function<bool()>& goOn) {
  while (bar.Width() < kOpen && goOn()) {
    bar.SetWidth(bar.Width() + kStep);
    rt.Pause(kStepMs);
  }
}

}  // namespace menubar
