// The pictures of the qualifier round: the desk draw's title, the ordering
// keys, the studio along the correct-order screen and a row without a letter.
#include <QLinearGradient>

#include "art.h"
#include "resources/style.h"

namespace res::art {

// The title sits in gold between two pieces of rail, with the hint line under it. Rails and studs
// are placed from the measured title, so they follow a change of wording or font.
QImage DeskDrawTitle(const Resolution& at) {
  QImage img = Canvas(591, 66, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QString title = QStringLiteral("Vylosujte si svůj pult");
  const QFont tf = Font(26, true);
  const double tw = QFontMetricsF(tf).horizontalAdvance(title);
  // The rails stop 22 pixels beyond the text and the studs sit at 14: with a radius of 5 they
  // reach from 9 to 19, clear of both letters and rail. Height 19 is the middle of the title's
  // box, 2 + 34 / 2.
  DrawRail(p, 19, 4, 295 - tw / 2 - 22);
  DrawRail(p, 19, 295 + tw / 2 + 22, 587);
  for (double x : {295 - tw / 2 - 14, 295 + tw / 2 + 14}) DrawStud(p, QPointF(x, 19), 5);
  GoldText(p, QRectF(0, 2, 591, 34), Qt::AlignCenter, title, tf);
  ShadowText(p, QRectF(0, 40, 591, 22), Qt::AlignCenter,
             QStringLiteral("Běžící čísla zastavíte mezerníkem nebo kliknutím na ně."), Font(15, false), style::kWhite);
  p.end();
  return Finish(img, at);
}

QImage OrderKey(QChar letter, int size, const Resolution& at) {
  QImage img = Canvas(size, size, style::kNavy, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF r(0, 0, size, size);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, style::kNavyLight);
  g.setColorAt(0.45, style::kNavy);
  g.setColorAt(1, style::kNavyDeep);
  p.fillRect(r, g);
  p.setPen(QPen(Alpha(style::kSteel, 200), 1.0));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts the 1-pixel pen exactly on the outermost pixels instead of across
  // two rows.
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(QPen(Alpha(style::kWhite, 50), 1.0));
  p.drawLine(QPointF(2, 1.5), QPointF(size - 2, 1.5));
  // The letter scales with the key: size 42 gives 42 * 11 / 21 = 22 pixels. Multiplying first
  // matters, as 11 / 21 alone is 0 in integers.
  ShadowText(p, r, Qt::AlignCenter, QString(letter), Font(size * 11 / 21, true), style::kWhite);
  p.end();
  return Finish(img, at);
}

QImage OrderControlKey(const QColor& colour, int size, const Resolution& at) {
  QImage img = Canvas(size, size, colour, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF r(0, 0, size, size);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, Mix(colour, Qt::white, 0.35));
  g.setColorAt(0.5, colour);
  g.setColorAt(1, Mix(colour, Qt::black, 0.45));
  p.fillRect(r, g);
  p.setPen(QPen(Mix(colour, Qt::white, 0.55), 1.0));
  p.drawLine(QPointF(0.5, 0.5), QPointF(size - 0.5, 0.5));
  p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, size - 0.5));
  // The dark edges come after the light ones and so win the two corners they share, which keeps
  // the key looking raised.
  p.setPen(QPen(Mix(colour, Qt::black, 0.6), 1.0));
  p.drawLine(QPointF(0.5, size - 0.5), QPointF(size - 0.5, size - 0.5));
  p.drawLine(QPointF(size - 0.5, 0.5), QPointF(size - 0.5, size - 0.5));
  p.end();
  return Finish(img, at);
}

// The tall stage in blue light with the game's emblem hanging above it; the
// right edge fades into the black of the screen.
QImage CorrectOrderStudio(const Resolution& at) {
  QImage img = Canvas(303, 483, style::kNight, at);
  QPainter p(&img);
  Smooth(p, at);
  PaintStage(p, QRectF(0, 0, 303, 483), 2, 4242u);
  // A black glow dims the stage around (140, 190), the centre of the emblem painted next, so the
  // emblem stands out.
  Glow(p, QPointF(140, 190), 120, QColor(0, 0, 0), 150);
  PaintEmblem(p, QRectF(62, 112, 156, 156), true);
  QLinearGradient fade(QPointF(250, 0), QPointF(303, 0));
  fade.setColorAt(0, QColor(0, 0, 0, 0));
  fade.setColorAt(1, QColor(0, 0, 0, 255));
  p.fillRect(QRectF(250, 0, 53, 483), fade);
  p.end();
  return Finish(img, at);
}

QImage OrderRowWithoutLetter(const Resolution& at) {
  // The same rail and lozenge as the lettered order rows, left empty.
  QImage img = Canvas(360, 37, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  // Height 18.5 is also the lozenge's middle line, 3 + 31 / 2. The lozenge goes on top, leaving
  // the rail visible beyond both tips.
  DrawRail(p, 18.5, 0, 360);
  DrawLozenge(p, QRectF(4, 3, 350, 31), 12, Tone::Normal);
  p.end();
  return Finish(img, at);
}

}  // namespace res::art
