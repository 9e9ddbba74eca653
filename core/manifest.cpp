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

// Adds to `twice` each name that `names` holds more than once.
void AddDoubled(const QStringList& names, QStringList& twice) {
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names.indexOf(names[i]) < i && !twice.contains(names[i])) twice << names[i];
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

Coverage Cover(const QStringList& listed, const QStringList& recipes) {
  Coverage c;
  for (const QString& n : listed)
    if (!recipes.contains(n) && !c.unmade.contains(n)) c.unmade << n;
  for (const QString& n : recipes)
    if (!listed.contains(n) && !c.unlisted.contains(n)) c.unlisted << n;
  AddDoubled(listed, c.doubled);
  AddDoubled(recipes, c.doubled);
  return c;
}

QStringList Coverage::Gaps() const {
  QStringList lines;
  for (const QString& n : unmade) lines << QStringLiteral("\"%1\" is in core/media_files.txt but has no recipe").arg(n);
  for (const QString& n : unlisted)
    lines << QStringLiteral("\"%1\" has a recipe but is not in core/media_files.txt").arg(n);
  for (const QString& n : doubled) lines << QStringLiteral("\"%1\" is given twice").arg(n);
  return lines;
}

}  // namespace manifest
