#pragma once
// Program start shared by the game and the headless driver.
#include <QString>

namespace program {

// Registers every screen class with the stage.
void RegisterScreens();

// The animation format from the first line of gfx.ini: a line ending in "MPEG"
// (after trimming) means "mpg" (shown as "MPEG-1"), any other line "avi" ("AVI").
struct AnimationFormat {
  QString extension;
  QString label;
};
AnimationFormat FormatFromFirstLine(const QString& firstLine);

// Shows the program's first screen.
void Start();

}  // namespace program
