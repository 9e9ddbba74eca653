#include "core/manifest.h"

namespace manifest {
namespace {
// Written by the build from media_files.txt: kClipNames and kSoundNames.
#include "media_files.inc"

QStringList ToList(const char* const* names, size_t n) {
  QStringList l;
  for (size_t i = 0; i < n; ++i) l << QString::fromLatin1(names[i]);
  return l;
}
}  // namespace

const QStringList& Clips() {
  static const QStringList l = ToList(kClipNames, std::size(kClipNames));
  return l;
}

const QStringList& Sounds() {
  static const QStringList l = ToList(kSoundNames, std::size(kSoundNames));
  return l;
}

}  // namespace manifest
