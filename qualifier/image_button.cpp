/*
 * Frames an image according to its stored look, flat or sunken. A change of look requests a
 * repaint, Paint draws the frame over the base image, and DumpExtra adds the same look to the base
 * class's dump text.
 */
#include "qualifier/image_button.h"

#include <QPainter>

namespace {
constexpr double kPixel = 15.0;  // twips
}

void ImageButton::SetLook(Look look) {
  if (look == look_) return;
  look_ = look;
  Update();
}

void ImageButton::Paint(QPainter* p) {
  Image::Paint(p);
  const QRectF box(0, 0, width_, height_);
  p->setBrush(Qt::NoBrush);
  if (look_ == Look::Flat) {
    p->setPen(QPen(QColor(128, 128, 128), kPixel));
    // Qt centres a stroke on its path, so the inset of 7.5 units keeps the 15-unit line inside the
    // box.
    p->drawRect(box.adjusted(kPixel / 2, kPixel / 2, -kPixel / 2, -kPixel / 2));
    return;
  }
  // Sunken: two pixels of shadow at the top and left, light at the bottom and right.
  const QColor shadow[2] = {QColor(64, 64, 64), QColor(0, 0, 0)};
  const QColor light[2] = {QColor(255, 255, 255), QColor(192, 192, 192)};
  for (int i = 0; i < 2; ++i) {
    // The insets are 7.5 and then 22.5, so the second ring lies directly inside the first.
    const double o = kPixel * i + kPixel / 2;
    const QRectF r = box.adjusted(o, o, -o, -o);
    p->setPen(QPen(shadow[i], kPixel));
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the shadow, so light wins the two corners that both colours share.
    p->setPen(QPen(light[i], kPixel));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
  }
}

QString ImageButton::DumpExtra() const {
  const QString base = Image::DumpExtra();
  const QString look = look_ == Look::Sunken ? QStringLiteral("look=sunken") : QStringLiteral("look=flat");
  return base.isEmpty() ? look : base + QLatin1Char(' ') + look;
}
