// The studio stills: the empty round stage at three levels of light, and the
// blue starburst.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "art.h"
#include "resources/style.h"

namespace res::art {
namespace {

// Paints the stills with a caller's QPainter, layer over layer from back to front, so the order of
// the drawing steps decides what covers what. A level picks a set of colours and counts, and the
// stage painter combines these with positions scaled from the target rectangle. Both painters clip
// to that rectangle and restore the painter's state when done. The fade stills are the stage
// painted into an image of their own, with a fixed seed for each level.
struct Mood {
  QColor skyTop, skyLow;  // back of the studio
  QColor beamA, beamB;    // light colours, alternating
  QColor floorCore, floorRim;
  int beams;
  int beamAlpha;
  int lamps;
  int glints;
};

// The values are positional and must follow the field order of the struct. Light grows with the
// level: 5, 8, then 11 beams. Any level other than 2 or 3 gets the dimmest set.
Mood MoodOf(int level) {
  using namespace style;
  switch (level) {
    case 3:
      return {QColor(44, 10, 78),
              QColor(10, 2, 26),
              kGoldLight,
              QColor(200, 120, 255),
              QColor(255, 214, 140),
              kGold,
              11,
              120,
              22,
              9};
    case 2:
      return {QColor(12, 30, 104),
              QColor(3, 6, 34),
              kCyan,
              QColor(150, 180, 255),
              QColor(170, 220, 255),
              kCyan,
              8,
              92,
              18,
              3};
    case 1:
    default:
      return {QColor(6, 14, 58),
              QColor(2, 3, 20),
              QColor(80, 120, 230),
              QColor(60, 90, 200),
              QColor(90, 130, 230),
              kNavyLight,
              5,
              60,
              14,
              0};
  }
}

}  // namespace

void PaintStage(QPainter& p, const QRectF& r, int level, quint32 seed) {
  const Mood m = MoodOf(level);
  QRandomGenerator rng(seed);
  p.save();
  p.setClipRect(r);
  const double w = r.width(), h = r.height();
  const double cx = r.center().x();
  const double floorY = r.top() + h * (h > w ? 0.8 : 0.76);
  // The width normally sets the stage's size; the height takes over once the picture is wider than
  // about 2.14 times its height. At 336 x 191 the radii are about 141 and 28.
  const double floorRx = std::min(w * 0.42, h * 0.9);
  const double floorRy = floorRx * 0.2;

  // Back of the studio and a haze behind the stage.
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0.0, m.skyTop);
  sky.setColorAt(0.7, m.skyLow);
  sky.setColorAt(1.0, QColor(0, 0, 0));
  p.fillRect(r, sky);
  Glow(p, QPointF(cx, floorY - floorRy * 3), w * 0.55, m.floorRim, 40 + 22 * level);

  // The arch of the back wall with its row of lamps.
  const QPointF archC(cx, floorY);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    const double rx = floorRx * (1.25 + 0.22 * i), ry = (floorY - r.top()) * (0.82 - 0.1 * i);
    p.setPen(QPen(Alpha(m.floorRim, 70 - 18 * i), 1.2 + 0.6 * (2 - i)));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so this
    // is the upper half. Its ends stand on the floor line, and each further arch is wider but
    // lower.
    p.drawArc(QRectF(archC.x() - rx, archC.y() - ry, 2 * rx, 2 * ry), 0, 180 * 16);
  }
  {
    const double rx = floorRx * 1.25, ry = (floorY - r.top()) * 0.82;
    // Starts at 1 and stops before the count, which leaves out both ends at floor level: 22 gives
    // 21 lamps. The radii repeat those of the innermost arch.
    for (int i = 1; i < m.lamps; ++i) {
      const double a = M_PI * i / m.lamps;
      const QPointF lamp(archC.x() + rx * std::cos(a), archC.y() - ry * std::sin(a));
      Glow(p, lamp, 3.5 + level, Mix(m.beamA, Qt::white, 0.5), 150 + 30 * (level - 1));
    }
  }

  // Beams from the rig above, meeting on the stage.
  QPointF pools[16];
  for (int i = 0; i < m.beams; ++i) {
    // Spreads the beams evenly from 4% to 96% of the width; a single beam goes in the middle,
    // avoiding a division by zero.
    const double t = m.beams == 1 ? 0.5 : double(i) / (m.beams - 1);
    const QPointF top(r.left() + w * (0.04 + 0.92 * t), r.top() - 4);
    // At most 0.45 of the stage radius to either side, so each beam lands on the disc.
    const double spread = (rng.bounded(1000) / 1000.0 - 0.5) * floorRx * 0.9;
    const QPointF bottom(cx + spread, floorY + floorRy * 0.2);
    Glow(p, top + QPointF(0, 4), 6 + 2 * level, Mix(i % 2 ? m.beamB : m.beamA, Qt::white, 0.5), 200);
    Beam(p, top, 5, bottom, floorRx * (0.28 + 0.1 * level), i % 2 ? m.beamB : m.beamA, m.beamAlpha);
    pools[i] = bottom;
  }

  // Haze lying on the floor softens where the beams end.
  {
    QLinearGradient haze(QPointF(0, floorY - floorRy * 2.2), QPointF(0, floorY + floorRy * 1.6));
    haze.setColorAt(0.0, Alpha(m.skyLow, 0));
    haze.setColorAt(0.5, Alpha(Mix(m.skyLow, m.floorRim, 0.15), 170));
    haze.setColorAt(1.0, Alpha(QColor(0, 0, 0), 220));
    p.fillRect(QRectF(r.left(), floorY - floorRy * 2.2, w, floorRy * 3.8), haze);
  }
  // The round stage: a disc of light with rings and a bright rim.
  QRadialGradient fl(QPointF(0, 0), floorRx);
  fl.setColorAt(0.0, Alpha(Mix(m.floorCore, Qt::white, 0.25 * level), 230));
  fl.setColorAt(0.35, Alpha(m.floorCore, 150));
  fl.setColorAt(0.85, Alpha(Mix(m.floorRim, style::kNight, 0.6), 200));
  fl.setColorAt(1.0, Alpha(style::kNight, 255));
  p.save();
  p.translate(cx, floorY);
  // Squashes circles into the floor's ellipse, gradient and pen widths included: the rim's 3.0 pen
  // is only 0.6 thick at front and back.
  p.scale(1.0, floorRy / floorRx);
  p.setPen(Qt::NoPen);
  p.setBrush(fl);
  p.drawEllipse(QPointF(0, 0), floorRx, floorRx);
  for (int i = 1; i <= 4; ++i) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Alpha(i == 4 ? m.floorRim : Qt::white, i == 4 ? 230 : 40 + 10 * level), i == 4 ? 3.0 : 1.2));
    p.drawEllipse(QPointF(0, 0), floorRx * i / 4.0, floorRx * i / 4.0);
  }
  p.restore();
  // Where the beams fall, the floor lights up in soft pools.
  for (int i = 0; i < m.beams; ++i) {
    p.save();
    p.translate(pools[i].x(), floorY);
    p.scale(1.0, 0.22);
    Glow(p, QPointF(0, 0), floorRx * 0.3, i % 2 ? m.beamB : m.beamA, 40 + 20 * level);
    p.restore();
  }
  // The front edge of the stage: a thin lit band.
  p.setPen(QPen(Alpha(m.floorRim, 120), 2.0));
  p.drawArc(QRectF(cx - floorRx, floorY - floorRy + 4, 2 * floorRx, 2 * floorRy), 180 * 16, 180 * 16);

  // Glints on the brightest stills.
  for (int i = 0; i < m.glints; ++i) {
    // Keeps glints between 6% and 56% of the height, above the floor line.
    const QPointF at(r.left() + w * (0.08 + 0.84 * rng.bounded(1000) / 1000.0),
                     r.top() + h * (0.06 + 0.5 * rng.bounded(1000) / 1000.0));
    Glint(p, at, 3 + rng.bounded(4), i % 2 ? m.beamA : style::kGoldLight);
  }
  Vignette(p, r, 150);
  p.restore();
}

void PaintStarburst(QPainter& p, const QRectF& r, QPointF centre, int rays) {
  p.save();
  p.setClipRect(r);
  // The diagonal reaches past every corner from any centre inside the rectangle; the clip trims
  // the excess.
  const double reach = std::hypot(r.width(), r.height());
  QRadialGradient bg(centre, reach * 0.6);
  bg.setColorAt(0.0, style::kNavyLight);
  bg.setColorAt(0.35, style::kNavy);
  bg.setColorAt(1.0, style::kNight);
  p.fillRect(r, bg);
  // Rays alternating light and dark, each lit near the centre.
  for (int i = 0; i < rays; ++i) {
    // Each ray fills the first half of its slot, and the bare background is the dark half. With 12
    // rays, ray 0 spans 0 to 15 degrees and ray 1 starts at 30.
    const double a0 = 2 * M_PI * i / rays, a1 = 2 * M_PI * (i + 0.5) / rays;
    QPolygonF ray;
    ray << centre << centre + QPointF(std::cos(a0), std::sin(a0)) * reach
        << centre + QPointF(std::cos(a1), std::sin(a1)) * reach;
    QRadialGradient g(centre, reach * 0.55);
    g.setColorAt(0.0, QColor(120, 170, 255, 120));
    g.setColorAt(0.5, QColor(60, 100, 220, 40));
    g.setColorAt(1.0, QColor(60, 100, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(ray);
  }
  // Thin bright needles between some rays.
  for (int i = 0; i < rays; i += 2) {
    // A quarter slot in is the middle of a lit ray: 7.5 degrees for the first of 12.
    const double a = 2 * M_PI * (i + 0.25) / rays;
    QLinearGradient g(centre, centre + QPointF(std::cos(a), std::sin(a)) * reach * 0.5);
    g.setColorAt(0, QColor(200, 230, 255, 150));
    g.setColorAt(1, QColor(200, 230, 255, 0));
    p.setPen(QPen(QBrush(g), 1.2));
    p.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * reach * 0.5);
  }
  // Rings of light around the centre.
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 5; ++i) {
    // Squaring the index widens the gaps outward: 0.042, 0.168, then 0.378 of the reach, while the
    // rings grow fainter and thicker.
    const double rad = reach * 0.07 * i * i * 0.6;
    p.setPen(QPen(QColor(140, 180, 255, 60 - 9 * i), 1.0 + 0.5 * i));
    p.drawEllipse(centre, rad, rad);
  }
  Glow(p, centre, reach * 0.2, QColor(190, 220, 255), 200);
  Glow(p, centre, reach * 0.05, Qt::white, 230);
  Vignette(p, r, 210);
  p.restore();
}

QImage FadeStill(int level, const Resolution& at) {
  if (level < 1 || level > 3) return {};
  QImage img = Canvas(336, 191, style::kNight, at);
  QPainter p(&img);
  Smooth(p, at);
  // The seed depends on the level alone, so every drawing of a still has the same layout. Bands of
  // one picture drawn separately rely on this to join up.
  PaintStage(p, QRectF(0, 0, 336, 191), level, 7001u + quint32(level));
  // Painting must be finished before the image is handed on.
  p.end();
  return Finish(img, at);
}

}  // namespace res::art
