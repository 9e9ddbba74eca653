/*
 * Supplies the canvas, colour, text and light-effect helpers the pictures are built from. A
 * picture is made in a fixed order: Canvas allocates the pixels, Smooth sets the painter's hints
 * and scale, drawing follows in logical units, and Finish converts the result. Canvas and Smooth
 * both ask Resolution::Layout, so they need the same Resolution to agree on size and transform.
 * The drawing helpers save and restore the painter, so a caller's pen, brush and clip survive
 * them.
 */
#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "resources/fonts.h"
#include "resources/style.h"

namespace res::art {

Resolution::Resolution(QSize logical, QSize device, QRect part)
    : atSize_(true), logical_(logical), device_(device), part_(part) {}

// Works out the pixel size and transform for a w x h picture. With logical 640 x 480 on device
// 1280 x 960, a 360 x 37 row becomes 720 x 74. On false neither output is touched, and callers
// rely on the values they put there before.
bool Resolution::Layout(int w, int h, QSize* size, QTransform* toDevice) const {
  if (!atSize_ || logical_.isEmpty() || device_.isEmpty()) return false;
  const double sx = double(device_.width()) / logical_.width();
  const double sy = double(device_.height()) / logical_.height();
  QSize whole(int(std::lround(w * sx)), int(std::lround(h * sy)));
  // A full-size picture takes the device size as it is, with no rounding involved.
  if (QSize(w, h) == logical_) whole = device_;
  // A very thin picture can round to 0 pixels; at least 1 x 1 keeps the image from being null.
  const QRect all(QPoint(0, 0), whole.expandedTo(QSize(1, 1)));
  // `part_` counts in device pixels and is cut to the picture. A part wholly outside it counts as
  // no part: the size is then that of the whole picture, with no shift.
  const QRect part = part_.isEmpty() ? all : (part_ & all);
  *size = part.isEmpty() ? all.size() : part.size();
  // Scale first, then shift the window's corner to the canvas origin.
  *toDevice = QTransform::fromScale(sx, sy) *
              QTransform::fromTranslate(part.isEmpty() ? 0 : -part.left(), part.isEmpty() ? 0 : -part.top());
  return true;
}

QImage Canvas(int w, int h, const QColor& fill, const Resolution& at) {
  QSize size(std::max(1, w), std::max(1, h));
  QTransform toDevice;
  // When Layout declines, `size` keeps the logical size set above. The transform is dropped here;
  // Smooth works it out again for the painter.
  at.Layout(size.width(), size.height(), &size, &toDevice);
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  // The fill's alpha is left out, so the canvas starts opaque and Finish loses nothing when it
  // drops the alpha channel.
  img.fill(QColor(fill.red(), fill.green(), fill.blue()));
  return img;
}

// Returns a converted copy: packed 24-bit pixels at the plain size, 32-bit ones without alpha when
// drawn at a resolution.
QImage Finish(const QImage& img, const Resolution& at) {
  return img.convertToFormat(at.AtSize() ? QImage::Format_RGB32 : QImage::Format_RGB888);
}

void Smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Call it before the first drawing step: what is painted earlier is not scaled. At the plain size
// just the hints are set.
void Smooth(QPainter& p, const Resolution& at) {
  Smooth(p);
  // A picture's canvas has the picture's own size, laid out at the resolution.
  QSize canvas;
  QTransform toDevice;
  const QSize logical = at.Logical();
  // Combined with the painter's present transform rather than replacing it.
  if (at.Layout(logical.width(), logical.height(), &canvas, &toDevice)) p.setWorldTransform(toDevice, true);
}

// `t` is the share of `b`: 0 gives `a`, 1 gives `b`, and 0.25 between reds 0 and 200 gives 50.
// Alpha is mixed as well.
QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Replaces the colour's alpha, it does not scale it: a half-clear colour given 200 comes out at
// 200.
QColor Alpha(const QColor& c, int alpha) {
  QColor out = c;
  out.setAlpha(std::clamp(alpha, 0, 255));
  return out;
}

QFont Font(int px, bool bold, const QString& face) {
  QFont f = PixelFont(face, px, bold);
  // Hinting would snap the outlines to whole pixels and change the letters' proportions from one
  // scale to another.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// A hexagon with its tips at mid-height. The answer bar at x 10, width 308, taper 12 has tips at x
// 10 and 318 and a flat top from 22 to 306. The taper must stay within half the width, or the
// slanted sides cross.
QPainterPath LozengePath(const QRectF& r, double taper) {
  const double cy = r.center().y();
  QPainterPath path;
  path.moveTo(r.left(), cy);
  path.lineTo(r.left() + taper, r.top());
  path.lineTo(r.right() - taper, r.top());
  path.lineTo(r.right(), cy);
  path.lineTo(r.right() - taper, r.bottom());
  path.lineTo(r.left() + taper, r.bottom());
  path.closeSubpath();
  return path;
}

namespace {

// `top`, `mid` and `low` shade the body downwards; `rim` is the default edge colour and `halo` the
// glow outside it.
struct TonePalette {
  QColor top, mid, low, rim, halo;
};

TonePalette PaletteOf(Tone tone) {
  using namespace style;
  switch (tone) {
    case Tone::Locked:
      return {kOrangeLight, QColor(204, 94, 12), QColor(132, 52, 4), kGoldLight, kOrange};
    case Tone::Right:
      return {kGreenLight, QColor(22, 134, 54), QColor(8, 80, 30), QColor(200, 255, 200), kGreen};
    case Tone::Normal:
    default:
      return {kNavyLight, kNavy, QColor(3, 8, 40), kSteel, kNavyLight};
  }
}

}  // namespace

void DrawLozenge(QPainter& p, const QRectF& r, double taper, Tone tone) {
  DrawLozenge(p, r, taper, tone, PaletteOf(tone).rim);
}

// Paints in layers: halo, body, gloss and sheen, inner line, rim. Only the rim follows the `rim`
// argument; the rest comes from the tone, so a gold-edged band keeps its navy body.
void DrawLozenge(QPainter& p, const QRectF& r, double taper, Tone tone, const QColor& rim) {
  const TonePalette pal = PaletteOf(tone);
  const QPainterPath path = LozengePath(r, taper);
  p.save();
  // Soft halo outside the rim.
  for (int i = 3; i >= 1; --i) {
    p.setPen(QPen(Alpha(pal.halo, 26), 1.6 * i, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  // Body: a short bright band at the top, then a calm body colour.
  QLinearGradient body(r.topLeft(), r.bottomLeft());
  body.setColorAt(0.0, pal.top);
  body.setColorAt(0.12, Mix(pal.top, pal.mid, 0.75));
  body.setColorAt(0.42, pal.mid);
  body.setColorAt(0.78, Mix(pal.mid, pal.low, 0.55));
  body.setColorAt(1.0, pal.low);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawPath(path);
  // Gloss on the upper half and a faint horizontal sheen towards the tips.
  p.setClipPath(path);
  QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
  gloss.setColorAt(0.0, QColor(255, 255, 255, 60));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  // The gradient ends at half height but the rectangle at 48%, where the alpha has dropped from 60
  // to about 2, so its lower edge does not show.
  p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.48));
  QLinearGradient sheen(r.topLeft(), r.topRight());
  sheen.setColorAt(0.0, QColor(255, 255, 255, 16));
  sheen.setColorAt(0.08, QColor(255, 255, 255, 0));
  sheen.setColorAt(0.92, QColor(255, 255, 255, 0));
  sheen.setColorAt(1.0, QColor(255, 255, 255, 16));
  p.setBrush(sheen);
  p.drawRect(r);
  // The rim straddles the path, and with the clip on its outer half would be lost.
  p.setClipping(false);
  // Dark inner line, then the thin bright rim (brighter on top).
  p.setBrush(Qt::NoBrush);
  const QPainterPath inner = LozengePath(r.adjusted(2.2, 1.6, -2.2, -1.6), std::max(1.0, taper - 1.0));
  p.setPen(QPen(Alpha(pal.low, 150), 1.0));
  p.drawPath(inner);
  QLinearGradient rg(r.topLeft(), r.bottomLeft());
  rg.setColorAt(0.0, Mix(rim, Qt::white, 0.45));
  rg.setColorAt(0.5, rim);
  rg.setColorAt(1.0, Mix(rim, pal.low, 0.35));
  p.setPen(QPen(QBrush(rg), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.restore();
}

// A faint 4 pixel glow under a thin bright line. Flat caps end it exactly at x0 and x1. Draw it
// before a lozenge, whose body then covers the middle.
void DrawRail(QPainter& p, double y, double x0, double x1) {
  p.save();
  p.setPen(QPen(Alpha(style::kNavyLight, 70), 4.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.setPen(QPen(Mix(style::kSteel, Qt::white, 0.25), 1.3, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.restore();
}

void DrawTitleBand(QPainter& p, const QRectF& band, double taper, double railX0, double railX1) {
  DrawRail(p, band.center().y(), railX0, railX1);
  DrawLozenge(p, band, taper, Tone::Normal, style::kGold);
}

// `radius` runs from the centre to each corner, so the diamond is twice that wide and high.
void DrawStud(QPainter& p, QPointF centre, double radius) {
  QPolygonF d;
  d << QPointF(centre.x(), centre.y() - radius) << QPointF(centre.x() + radius, centre.y())
    << QPointF(centre.x(), centre.y() + radius) << QPointF(centre.x() - radius, centre.y());
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(style::kGold);
  p.drawPolygon(d);
  p.restore();
}

void ShadowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f, const QColor& fill,
                const QColor& shadow) {
  p.save();
  p.setFont(f);
  // Two shadow passes soften the edge: with shadow alpha 200, the farther copy gets 100 and the
  // nearer one 200. The rectangle moves, not the alignment, so all three copies line up.
  p.setPen(Alpha(shadow, shadow.alpha() / 2));
  p.drawText(r.translated(1.6, 1.6), flags, text);
  p.setPen(shadow);
  p.drawText(r.translated(1.0, 1.0), flags, text);
  p.setPen(fill);
  p.drawText(r, flags, text);
  p.restore();
}

void GlowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f, const QColor& fill,
              const QColor& glow, int radius) {
  p.save();
  p.setFont(f);
  // Overlapping copies add up, so each gets a share: alpha 255 and radius 2 give 85 to each of 12
  // copies. The floor of 10 keeps a wide glow visible. `radius` must be 0 or more, and 0 draws no
  // glow.
  const int a = std::max(10, glow.alpha() / (radius + 1));
  p.setPen(Alpha(glow, a));
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius && (dx || dy)) p.drawText(r.translated(dx, dy), flags, text);
  p.setPen(fill);
  p.drawText(r, flags, text);
  p.restore();
}

// Sets one line without wrapping or clipping; text wider than `r` runs past it. Without a matching
// flag it goes to the left and top.
void GoldText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f) {
  // Lay the text out as a path so it can take a gradient and an outline.
  const QFontMetricsF fm(f);
  const double w = fm.horizontalAdvance(text);
  double x = r.left();
  if (flags & Qt::AlignHCenter)
    x = r.center().x() - w / 2;
  else if (flags & Qt::AlignRight)
    x = r.right() - w;
  double base = r.top() + fm.ascent();
  if (flags & Qt::AlignVCenter)
    base = r.center().y() + (fm.ascent() - fm.descent()) / 2;
  else if (flags & Qt::AlignBottom)
    base = r.bottom() - fm.descent();
  QPainterPath path;
  path.addText(QPointF(x, base), f, text);
  const QRectF b = path.boundingRect();
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 150), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path.translated(0.8, 1.2));
  // Stroked before the fill, which covers the inner half of the outline and so keeps the letters
  // at full weight.
  p.setPen(QPen(QColor(60, 30, 0, 220), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  // The gradient spans the glyphs' own bounds, not `r`, so the text shows the full run of gold in
  // a tall box too.
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0.0, QColor(255, 246, 200));
  g.setColorAt(0.35, style::kGoldLight);
  g.setColorAt(0.6, style::kGold);
  g.setColorAt(1.0, QColor(178, 112, 18));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
  p.restore();
}

void Beam(QPainter& p, QPointF top, double topWidth, QPointF bottom, double bottomWidth, const QColor& c, int alpha) {
  const QPointF axis = bottom - top;
  const double len = std::hypot(axis.x(), axis.y());
  // A beam of no length has no direction; going on would divide by zero.
  if (len <= 0) return;
  // The unit normal to the axis: half widths laid off along it keep the ends square to the beam at
  // any slant.
  const QPointF n(-axis.y() / len, axis.x() / len);
  QPolygonF poly;
  poly << top + n * (topWidth / 2) << bottom + n * (bottomWidth / 2) << bottom - n * (bottomWidth / 2)
       << top - n * (topWidth / 2);
  QLinearGradient g(top, bottom);
  g.setColorAt(0.0, Alpha(Mix(c, Qt::white, 0.35), alpha));
  // Multiplied before dividing, since these are integers: alpha 100 gives 60 here and 20 at the
  // next stop.
  g.setColorAt(0.5, Alpha(c, alpha * 6 / 10));
  g.setColorAt(0.82, Alpha(c, alpha * 2 / 10));
  g.setColorAt(1.0, Alpha(c, 0));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(poly);
  // A brighter core along the axis.
  QPolygonF core;
  core << top + n * (topWidth / 6) << bottom + n * (bottomWidth / 7) << bottom - n * (bottomWidth / 7)
       << top - n * (topWidth / 6);
  QLinearGradient gc(top, bottom);
  gc.setColorAt(0.0, Alpha(Qt::white, alpha / 2));
  gc.setColorAt(0.7, Alpha(c, alpha / 4));
  gc.setColorAt(1.0, Alpha(c, 0));
  p.setBrush(gc);
  p.drawPolygon(core);
  p.restore();
}

// Full alpha at the centre, a third at 40% of the radius and none at the edge, so the circle has
// no visible border. The colour's own alpha is not used.
void Glow(QPainter& p, QPointF c, double radius, const QColor& col, int alpha) {
  QRadialGradient g(c, radius);
  g.setColorAt(0.0, Alpha(col, alpha));
  g.setColorAt(0.4, Alpha(col, alpha / 3));
  g.setColorAt(1.0, Alpha(col, 0));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
  p.restore();
}

void Glint(QPainter& p, QPointF c, double radius, const QColor& col) {
  Glow(p, c, radius * 0.9, col, 150);
  QPainterPath star;
  // The curves' control points lie this far from the centre on both axes, 1.6 for radius 10, which
  // pulls the sides in and leaves four thin points.
  const double w = radius * 0.16;
  star.moveTo(c.x(), c.y() - radius);
  star.quadTo(c.x() + w, c.y() - w, c.x() + radius, c.y());
  star.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + radius);
  star.quadTo(c.x() - w, c.y() + w, c.x() - radius, c.y());
  star.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - radius);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Mix(col, Qt::white, 0.6));
  p.drawPath(star);
  p.restore();
}

void Vignette(QPainter& p, const QRectF& r, int strength) {
  // The corners lie at 0.5 of the diagonal, about 81% of this radius, so they get some 57% of
  // `strength`; the full value falls outside `r`.
  const double rad = std::hypot(r.width(), r.height()) * 0.62;
  QRadialGradient g(r.center(), rad);
  g.setColorAt(0.0, QColor(0, 0, 0, 0));
  g.setColorAt(0.55, QColor(0, 0, 0, 0));
  g.setColorAt(1.0, QColor(0, 0, 0, std::clamp(strength, 0, 255)));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(r);
  p.restore();
}

void Handset(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline) {
  // A classic handset: a curved grip with a cup at each end, drawn in a
  // 100 x 100 box and scaled into r.
  QPainterPath h;
  h.moveTo(18, 30);
  h.cubicTo(30, 14, 70, 14, 82, 30);  // top of the grip
  h.lineTo(96, 46);                   // right cup, outer
  h.cubicTo(98, 52, 94, 58, 88, 58);
  h.lineTo(72, 58);
  h.cubicTo(66, 58, 63, 53, 65, 48);
  h.lineTo(68, 40);
  h.cubicTo(58, 33, 42, 33, 32, 40);  // inner curve of the grip
  h.lineTo(35, 48);
  h.cubicTo(37, 53, 34, 58, 28, 58);
  h.lineTo(12, 58);
  h.cubicTo(6, 58, 2, 52, 4, 46);
  h.closeSubpath();
  p.save();
  p.translate(r.topLeft());
  // 72 units of height fill `r`. The outline's width is scaled too: in the 42 x 33 phone icon 3
  // units become about 1.3 pixels.
  p.scale(r.width() / 100.0, r.height() / 72.0);
  p.translate(0, 2);
  p.setPen(QPen(outline, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient g(QPointF(0, 14), QPointF(0, 58));
  g.setColorAt(0.0, Mix(fill, Qt::white, 0.5));
  g.setColorAt(1.0, fill);
  p.setBrush(g);
  p.drawPath(h);
  p.restore();
}

}  // namespace res::art
