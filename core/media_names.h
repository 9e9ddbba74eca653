#pragma once
// The game's clips and sounds by name: one constant for each line of
// core/media_files.txt, written by the build from that file, so a name the
// manifest does not list does not compile.
//
// A name's constant is "k", then the name's parts between dashes, each begun
// with a capital; a part that begins with a digit is joined with "_" instead:
//   clip aud        clips::kAud          sound bgm1     sounds::kBgm1
//   clip lights-r2  clips::kLightsR2     sound ff-let   sounds::kFfLet
//   clip fade1      clips::kFade1        sound 50-50    sounds::k50_50
// clips::kAll and sounds::kAll hold every constant in the manifest's order.
#include <QString>

namespace manifest {

// A clip: gfx/NAME.mpg or gfx/NAME.avi, whichever gfx.ini chose.
struct Clip {
  const char* name;
  // The clip's path relative to the program folder, for the format "mpg" or "avi".
  QString Path(const QString& format) const { return QStringLiteral("gfx/%1.%2").arg(QLatin1String(name), format); }
};

// A sound: sfx/NAME.wav.
struct Sound {
  const char* name;
  const char* path;  // relative to the program folder ("sfx/ff-let.wav")
};

}  // namespace manifest

#include "core/media_names.inc"
