#pragma once
// The game's clips and sounds as core/media_files.txt lists them: the start-up
// checks look for each, the generators make each, the tests stand in for each.
#include <QStringList>

namespace manifest {

// Clip names without folder and extension: "aud" is gfx/aud.mpg or gfx/aud.avi.
const QStringList& Clips();
// Sound names without folder and extension: "bgm1" is sfx/bgm1.wav.
const QStringList& Sounds();

// A generator's recipes held against the names the manifest lists. The
// generators make exactly the listed files, so any gap stops them before
// they write anything.
struct Coverage {
  QStringList unmade;    // listed, but no recipe makes it
  QStringList unlisted;  // a recipe for a name the manifest does not list
  QStringList doubled;   // a name given twice, in the manifest or among the recipes
  bool Complete() const { return unmade.isEmpty() && unlisted.isEmpty() && doubled.isEmpty(); }
  // One line per gap, for the generator's error output.
  QStringList Gaps() const;
};
Coverage Cover(const QStringList& listed, const QStringList& recipes);

}  // namespace manifest
