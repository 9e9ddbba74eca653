#pragma once
// Screen coordinates are twips: 15 to a pixel of the 640 x 480 surface.
inline constexpr double kTwipsPerPixel = 15.0;
