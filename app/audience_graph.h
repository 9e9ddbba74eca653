#pragma once
// The audience graph panel: four red columns standing on one base line and
// four share labels above them. The main game and the animation screen each
// carry one, laid out alike.
#include "app/screen.h"

struct AudienceGraphControls {
  Shape* columns[4];
  Label* labels[4];
};

// Adds the eight controls inside `panel`; column C stands at `columnCLeft`.
AudienceGraphControls AddAudienceGraph(Screen* screen, PictureBox* panel, double columnCLeft);

inline constexpr double kGraphBaseLine = 2775;   // twips from the panel's top
inline constexpr double kGraphTwipsPerPercent = 24;
