// The pictures of the save and the load screen: the title band both share and
// the panel that asks before a slot is overwritten.
#include <QLinearGradient>

#include "art.h"
#include "resources/style.h"

namespace res::art {

QImage SlotScreenTitle(const Resolution& at) {
  // 640 x 49: the title label lies on it at x 8 ... 633, y 10 ... 36.
  QImage img = Canvas(640, 49, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF band(2, 7, 636, 33);
  DrawTitleBand(p, band, 16, 0, 640);
  // Gold studs where the band meets the rail, as on the other title pieces.
  for (double x : {26.0, 614.0}) DrawStud(p, QPointF(x, band.center().y()), 5);
  // A thin line under the band leads the eye down to the rows.
  QLinearGradient under(QPointF(0, 0), QPointF(640, 0));
  under.setColorAt(0.0, Alpha(style::kSteel, 0));
  under.setColorAt(0.5, Alpha(style::kSteel, 150));
  under.setColorAt(1.0, Alpha(style::kSteel, 0));
  p.setPen(QPen(QBrush(under), 1.0));
  p.drawLine(QPointF(40, 45.5), QPointF(600, 45.5));
  p.end();
  return Finish(img, at);
}

QImage OverwritePanel(const Resolution& at) {
  // 457 x 97: the question at y 18 ... 51, "ANO" at x 159 ... 208 and "NE" at
  // x 244 ... 277, both at y 58 ... 83.
  QImage img = Canvas(457, 97, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF body(0.5, 0.5, 456, 96);
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0.0, Mix(style::kNavyLight, style::kNavy, 0.55));
  g.setColorAt(0.5, style::kNavy);
  g.setColorAt(1.0, style::kNavyDeep);
  p.setPen(QPen(style::kGold, 1.5));
  p.setBrush(g);
  p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p.setPen(QPen(Alpha(style::kSteel, 90), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(body.adjusted(4, 4, -4, -4), 5, 5);
  // The two answers stand on small lozenges hung on a rail.
  DrawRail(p, 70.5, 60, 397);
  DrawLozenge(p, QRectF(146, 57, 76, 27), 9, Tone::Normal);
  DrawLozenge(p, QRectF(228, 57, 66, 27), 9, Tone::Normal);
  p.end();
  return Finish(img, at);
}

}  // namespace res::art
