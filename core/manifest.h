#pragma once
// The game's clips and sounds as core/media_files.txt lists them: the start-up
// checks look for each, the generators make each, the tests stand in for each.
#include <QStringList>

namespace manifest {

// Clip names without folder and extension: "aud" is gfx/aud.mpg or gfx/aud.avi.
const QStringList& Clips();
// Sound names without folder and extension: "bgm1" is sfx/bgm1.wav.
const QStringList& Sounds();

}  // namespace manifest
