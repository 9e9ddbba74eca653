/*
 * Builds the name lists from the constant tables and compares a generator's recipes with such a
 * list. Cover gathers the gaps in both directions, and Gaps turns them into text.
 */
#include "core/manifest.h"

#include "core/media_names.h"

namespace manifest {
namespace {

template <typename Item, size_t N>
QStringList Names(const Item (&items)[N]) {
  QStringList l;
  for (const Item& i : items) l << QString::fromLatin1(i.name);
  return l;
}

// Adds to `twice` each name that `names` holds more than once.
void AddDoubled(const QStringList& names, QStringList& twice) {
  // indexOf finds the first position of a name, so only a later copy passes the test: in a, b, a,
  // a the third entry is added and the fourth is already in `twice`.
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names.indexOf(names[i]) < i && !twice.contains(names[i])) twice << names[i];
}
}  // namespace

const QStringList& Clips() {
  static const QStringList l = Names(clips::kAll);
  return l;
}

const QStringList& Sounds() {
  static const QStringList l = Names(sounds::kAll);
  return l;
}

Coverage Cover(const QStringList& listed, const QStringList& recipes) {
  Coverage c;
  for (const QString& n : listed)
    if (!recipes.contains(n) && !c.unmade.contains(n)) c.unmade << n;
  for (const QString& n : recipes)
    if (!listed.contains(n) && !c.unlisted.contains(n)) c.unlisted << n;
  // Both calls fill the same list, so a name doubled on both sides is reported once.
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
