#pragma once
#include <QFont>
#include <QString>

namespace res {

// Registers the fonts that ship inside the program. Call once after the
// application object exists; later calls do nothing.
void LoadBundledFonts();

// The family the game really draws with for a face name used by the screens
// ("MS Sans Serif", "Arial", "Verdana"); unknown faces fall back to the sans face.
QString FamilyFor(const QString& face);

// A font for the twip-unit scenes: the pixel size is the point size in twips
// (1 pt = 20 twips), so metrics come out in twips directly.
QFont TwipFont(const QString& face, double points, bool bold = false);

// The same face at a pixel size, for drawing pictures at 1:1.
QFont PixelFont(const QString& face, int pixels, bool bold = false);

}  // namespace res
