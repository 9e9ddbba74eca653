#pragma once
// The audience graph panel: four red columns standing on one base line and
// four share labels above them. The main game and the animation screen each
// carry one, laid out alike.
#include "app/screen.h"

#include <array>

// Adds the eight controls inside `panel` (column C at `columnCLeft`) and hands
// them to the screen's members for A ... D.
void AddAudienceGraph(Screen* screen, PictureBox* panel, double columnCLeft, const std::array<Shape**, 4>& columns,
                      const std::array<Label**, 4>& labels);

inline constexpr double kGraphBaseLine = 2775;  // twips from the panel's top
inline constexpr double kGraphTwipsPerPercent = 24;
