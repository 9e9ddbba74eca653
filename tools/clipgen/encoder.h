#pragma once
// Drawing a clip's frames and handing them to ffmpeg for the MPEG-1 file.
#include <QString>

#include "clips.h"

namespace clipgen {

struct EncodeResult {
  bool ok = false;
  int frames = 0;
  QString error;  // why it failed, for the build log
};

// Writes `target` (an MPEG-1 program stream). A failed clip leaves no file
// behind, not even a half-written one.
EncodeResult EncodeClip(const ClipSpec& clip, const QString& ffmpeg, const QString& target);

}  // namespace clipgen
