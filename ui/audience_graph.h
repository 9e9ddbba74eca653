#pragma once
// The audience graph panel: four red columns standing on one base line and
// four share labels above them. The main game and the animation screen each
// carry one, laid out alike.
#include <array>

#include "ui/screen.h"

// Adds the eight controls inside `panel` (column C at `columnCLeft`) and hands
// them to the screen's members for A ... D.
void AddAudienceGraph(Screen* screen, PictureBox* panel, double columnCLeft, const std::array<Shape**, 4>& columns,
                      const std::array<Label**, 4>& labels);

// The vote as the graph shows it: the shares of A ... D in per cent.
struct AudienceVote {
  std::array<int, 4> percent{};
};

// Captions "NN%" and columns standing on the base line, 24 twips per per cent.
void ShowVote(const AudienceVote& vote, const std::array<Shape*, 4>& columns, const std::array<Label*, 4>& labels);

inline constexpr double kGraphBaseLine = 2775;  // twips from the panel's top
inline constexpr double kGraphTwipsPerPercent = 24;
