// Lifeline icons, the emblem and the arrow pointer.
#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "resources/style.h"

namespace res::art {
namespace {

// Paints the icon's ground from the outside in: halo, body, gloss, rim. `dim` swaps in greyer
// colours and weaker alphas for a used lifeline but leaves the geometry alone.
void OvalBase(QPainter& p, const QRectF& r, bool dim) {
  QPainterPath oval;
  oval.addEllipse(r);
  // Strokes 4.5, 3 and 1.5 wide lie on each other, so the halo is densest at the edge and thins
  // outwards. The body painted next hides their inner halves.
  for (int i = 3; i >= 1; --i) {
    p.setPen(QPen(Alpha(style::kNavyLight, dim ? 14 : 30), 1.5 * i));
    p.setBrush(Qt::NoBrush);
    p.drawPath(oval);
  }
  QRadialGradient g(QPointF(r.center().x(), r.top() + r.height() * 0.3), r.width() * 0.62);
  g.setColorAt(0.0, dim ? QColor(34, 40, 78) : Mix(style::kNavyLight, style::kNavy, 0.25));
  g.setColorAt(0.6, dim ? QColor(14, 18, 42) : style::kNavy);
  g.setColorAt(1.0, style::kNavyDeep);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(oval);
  // Gloss on the upper half.
  QLinearGradient gl(r.topLeft(), QPointF(r.left(), r.center().y()));
  gl.setColorAt(0, QColor(255, 255, 255, dim ? 25 : 60));
  gl.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(gl);
  // For the 64 x 41 oval at (4, 3) the gloss ends at y 24.3, while its gradient is already clear
  // at y 23.5, so no lower edge shows.
  p.drawEllipse(r.adjusted(r.width() * 0.1, 1.5, -r.width() * 0.1, -r.height() * 0.48));
  QLinearGradient rim(r.topLeft(), r.bottomLeft());
  rim.setColorAt(0, dim ? QColor(120, 124, 140) : Mix(style::kSteel, Qt::white, 0.45));
  rim.setColorAt(1, dim ? QColor(60, 64, 80) : Mix(style::kSteel, style::kNavy, 0.4));
  // Without this reset the gloss brush would fill the oval a second time when the rim is stroked.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(rim), 1.4));
  p.drawPath(oval);
}

void RedCross(QPainter& p, const QRectF& r) {
  const QPointF a = r.topLeft(), b = r.bottomRight(), c = r.topRight(), d = r.bottomLeft();
  // Widest stroke first: dark edge, red body, light core. Both diagonals are drawn in each pass,
  // so at the crossing the red of one arm is not cut by the dark edge of the other.
  for (const auto& [w, col] : {std::pair{8.0, QColor(40, 0, 0, 200)}, std::pair{5.6, QColor(style::kRed)},
                               std::pair{1.6, QColor(255, 120, 110)}}) {
    p.setPen(QPen(col, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.drawLine(c, d);
  }
}

}  // namespace

// Draws in the icon's own 72 x 47 units; Canvas and Smooth must get the same `at`, or the drawing
// would not fit the image. The symbol goes on the oval and the cross over both.
QImage LifelineIcon(Lifeline which, bool used, const Resolution& at) {
  QImage img = Canvas(72, 47, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF oval(4, 3, 64, 41);
  OvalBase(p, oval, used);
  const QColor ink = used ? QColor(150, 154, 170) : style::kWhite;
  const QColor accent = used ? QColor(150, 130, 90) : style::kGold;
  switch (which) {
    case Lifeline::FiftyFifty:
      ShadowText(p, oval.adjusted(0, 0, 0, 1), Qt::AlignCenter, QStringLiteral("50:50"), Font(16, true), ink);
      break;
    case Lifeline::Phone:
      Handset(p, QRectF(15, 7, 42, 33), ink, QColor(0, 0, 0, 170));
      break;
    case Lifeline::Audience: {
      // A small bar chart with the audience's heads along its foot.
      const double base = 31.5;
      const double heights[4] = {9, 18, 12, 6};
      // Bars 5 wide stand 7 apart from x 23 and grow up from the base. The second, the tallest,
      // reaches from y 31.5 to 13.5 and alone takes the accent colour.
      for (int i = 0; i < 4; ++i) {
        const QRectF bar(23 + i * 7.0, base - heights[i], 5, heights[i]);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, i == 1 ? Mix(accent, Qt::white, 0.4) : ink);
        g.setColorAt(1, i == 1 ? accent : Mix(ink, style::kNavy, 0.35));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(bar);
      }
      p.setPen(QPen(ink, 1.2));
      p.drawLine(QPointF(20, base + 0.6), QPointF(52, base + 0.6));
      p.setPen(Qt::NoPen);
      p.setBrush(Mix(ink, style::kNavy, 0.25));
      for (int i = 0; i < 5; ++i) {
        const double x = 22 + i * 7.0;
        p.drawEllipse(QPointF(x, base + 4.2), 2.1, 2.1);
        // Angles count in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse:
        // shoulders under each head.
        p.drawChord(QRectF(x - 3.2, base + 6.2, 6.4, 6), 0, 180 * 16);
      }
      break;
    }
  }
  if (used) RedCross(p, QRectF(17, 8, 38, 31));
  p.end();
  return Finish(img, at);
}

// Sizes follow R, half the shorter side of `r`, so one drawing serves a small icon and a large
// still. The outer save and restore give the caller back its pen, brush, clip and transform. The
// background glow reaches 1.15 R, beyond `r`.
void PaintEmblem(QPainter& p, const QRectF& r, bool withBackground) {
  const QPointF c = r.center();
  const double R = std::min(r.width(), r.height()) / 2.0;
  p.save();
  if (withBackground) Glow(p, c, R * 1.15, style::kNavyLight, 120);
  // The disc with a faint burst inside it.
  const double disc = R * 0.9;
  // The off-centre start lies 0.46 disc radii from the middle, so the farthest rim point is 1.46
  // away and still inside the gradient's 1.5.
  QRadialGradient g(c + QPointF(-disc * 0.3, -disc * 0.35), disc * 1.5);
  g.setColorAt(0.0, Mix(style::kNavyLight, style::kCyan, 0.2));
  g.setColorAt(0.5, style::kNavy);
  g.setColorAt(1.0, style::kNavyDeep);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, disc, disc);
  QPainterPath clip;
  clip.addEllipse(c, disc, disc);
  p.setClipPath(clip);
  // Sixteen rays, 22.5 degrees apart and about 10 wide. They run to 1.2 disc radii so that the
  // clip, not their straight ends, forms the round edge.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    QPolygonF ray;
    ray << c << c + QPointF(std::cos(a - 0.09), std::sin(a - 0.09)) * disc * 1.2
        << c + QPointF(std::cos(a + 0.09), std::sin(a + 0.09)) * disc * 1.2;
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawPolygon(ray);
  }
  // The orbit behind the question mark.
  p.setClipping(false);
  p.translate(c);
  p.rotate(-18);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Alpha(style::kCyan, 150), std::max(1.0, R * 0.025)));
  p.drawEllipse(QPointF(0, 0), R * 0.98, R * 0.3);
  // Undoes the tilt and the shift in reverse order, since the steps below use the absolute centre
  // `c` again.
  p.rotate(18);
  p.translate(-c);
  // Gold ring with a thin steel ring inside.
  QConicalGradient ring(c, 60);
  ring.setColorAt(0.0, style::kGoldLight);
  ring.setColorAt(0.25, style::kGoldDark);
  ring.setColorAt(0.5, style::kGoldLight);
  ring.setColorAt(0.75, style::kGoldDark);
  ring.setColorAt(1.0, style::kGoldLight);
  p.setPen(QPen(QBrush(ring), std::max(1.5, R * 0.075)));
  p.drawEllipse(c, disc, disc);
  p.setPen(QPen(Alpha(style::kSteel, 170), std::max(0.8, R * 0.015)));
  p.drawEllipse(c, disc * 0.86, disc * 0.86);
  // The question mark.
  const QFont f = Font(int(R * 1.3), true);
  GoldText(p, QRectF(c.x() - R, c.y() - R * 0.96, 2 * R, 2 * R), Qt::AlignCenter, QStringLiteral("?"), f);
  // Small emblems go without the glint: a 32 pixel icon has R 15.5, a 64 pixel one R 31.5.
  if (R > 30) Glint(p, c + QPointF(disc * 0.62, -disc * 0.6), R * 0.12, style::kGoldLight);
  p.restore();
}

void PaintWordmark(QPainter& p, const QRectF& r) {
  DrawRail(p, r.center().y(), r.left(), r.right());
  // The band starts 3% in from each side, which leaves the rail visible beyond both tips.
  const QRectF band = r.adjusted(r.width() * 0.03, 0, -r.width() * 0.03, 0);
  DrawLozenge(p, band, r.height() * 0.45, Tone::Normal, style::kGold);
  QFont f = Font(int(r.height() * 0.62), true);
  f.setLetterSpacing(QFont::PercentageSpacing, 108);
  GoldText(p, band.adjusted(0, 0, 0, r.height() * 0.04), Qt::AlignCenter, QStringLiteral("OTAZOVNA"), f);
}

QImage Emblem(int size) {
  // Keeps its alpha channel and skips Finish, whose formats have none; the surround must stay
  // transparent.
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Smooth(p);
  // The half pixel inset keeps the antialiased edge inside the image.
  PaintEmblem(p, QRectF(0, 0, size, size).adjusted(0.5, 0.5, -0.5, -0.5), false);
  return img;
}

QImage Arrow() {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Smooth(p);
  // The first point is the tip and must agree with kArrowHotX and kArrowHotY, or clicks land
  // beside the visible point.
  QPolygonF arrow{{1, 1}, {1, 21}, {6, 16.5}, {9.6, 24.6}, {13, 23.2}, {9.5, 15.2}, {15.6, 15.2}};
  // Soft shadow, dark outline, light body with a hint of gold at the tip.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawPolygon(arrow.translated(1.6, 1.6));
  QLinearGradient g(QPointF(1, 1), QPointF(12, 24));
  g.setColorAt(0, style::kWhite);
  g.setColorAt(1, QColor(214, 222, 240));
  // The miter join keeps the tip sharp; a round join would blunt it.
  p.setPen(QPen(style::kNight, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  p.setBrush(g);
  p.drawPolygon(arrow);
  return img;
}

}  // namespace res::art
