/*
 * Turns the face names used by the screens into QFont objects backed by two bundled families.
 * Loading stores the family names Qt reports, and both font builders look them up through
 * FamilyFor, so fonts built before loading rely on the default names.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace res {

namespace {
QString g_sans = QStringLiteral("Liberation Sans");
QString g_wide = QStringLiteral("DejaVu Sans");
bool g_loaded = false;
}  // namespace

void LoadBundledFonts() {
  if (g_loaded) return;
  g_loaded = true;
  const char* files[] = {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                         ":/fonts/DejaVuSans.ttf", ":/fonts/DejaVuSans-Bold.ttf"};
  for (const char* f : files) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    // A font that cannot be registered is skipped, leaving the default family name in place.
    if (id < 0) continue;
    const QStringList fams = QFontDatabase::applicationFontFamilies(id);
    if (fams.isEmpty()) continue;
    if (fams.first().startsWith(QLatin1String("Liberation"))) g_sans = fams.first();
    if (fams.first().startsWith(QLatin1String("DejaVu"))) g_wide = fams.first();
  }
}

QString FamilyFor(const QString& face) {
  if (face.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) return g_wide;
  return g_sans;  // "MS Sans Serif", "Arial" and anything else
}

QFont TwipFont(const QString& face, double points, bool bold) {
  QFont f(FamilyFor(face));
  // 13.5 points become 270 pixels, one per twip. The floor of 1 is needed because Qt rejects pixel
  // sizes of zero or less.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  // Hinting would bend glyph shapes towards the pixel grid, while these scenes are scaled
  // afterwards.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  return f;
}

QFont PixelFont(const QString& face, int pixels, bool bold) {
  QFont f(FamilyFor(face));
  f.setPixelSize(std::max(1, pixels));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace res
