#pragma once
// The sizes, in pixels on the 640 x 480 surface, that the game's clips are drawn
// for and shown at. The clip generator makes each at a whole multiple of its
// size; a player shows such a clip at this size.
#include <QSize>

namespace clip_frames {

inline constexpr QSize kFull{640, 480};       // the animation screen's clips
inline constexpr QSize kCountdown{120, 192};  // the phone call's countdown
inline constexpr QSize kFade{336, 192};       // the fades behind the question, one row below the still's 191

}  // namespace clip_frames
