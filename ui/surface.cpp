/*
 * Fits a screen's twip surface into an output of any size, keeping its proportions and centring it
 * on black, and paints the scene there.
 */
#include "ui/surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/twips.h"
#include "ui/screen.h"

QRect FittedSurface(QSizeF surfaceTw, QSize output) {
  const double w = surfaceTw.width() / kTwipsPerPixel, h = surfaceTw.height() / kTwipsPerPixel;
  if (w <= 0 || h <= 0 || output.isEmpty()) return {};
  // The smaller ratio lets both sides fit: 640 by 480 pixels in 1920 by 1080 gives 2.25, so 1440
  // by 1080 at x = 240.
  const double k = std::min(output.width() / w, output.height() / h);
  const int fw = std::min(output.width(), static_cast<int>(std::lround(w * k)));
  const int fh = std::min(output.height(), static_cast<int>(std::lround(h * k)));
  return QRect((output.width() - fw) / 2, (output.height() - fh) / 2, fw, fh);
}

int RenderScreen(Screen* s, QPainter& p, QSize output, PictureTiming timing) {
  p.fillRect(QRect(QPoint(0, 0), output), Qt::black);
  if (!s) return 0;
  const QRect surface = FittedSurface(QSizeF(s->WidthTw(), s->HeightTw()), output);
  if (surface.isEmpty()) return 0;
  p.save();
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // Set before rendering, since the pictures look here for their timing; the count is read before
  // the reset below.
  s->Painting() = {timing, 0};
  // The scene clips to the surface: what lies outside the screen stays black.
  s->Scene()->render(&p, QRectF(surface), QRectF(0, 0, s->WidthTw(), s->HeightTw()), Qt::IgnoreAspectRatio);
  const int stoodIn = s->Painting().stoodIn;
  s->Painting() = {};
  p.restore();
  return stoodIn;
}
