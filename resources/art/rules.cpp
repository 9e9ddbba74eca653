// The pictures of the rules screen: the nine keys of the legend and the logo
// that peeks up from the lower right corner.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "resources/style.h"

namespace res::art {
namespace {

// The legend's keys, top to bottom, with their picture widths.
struct LegendKey {
  const char* caption;
  int width;
  bool answer;  // an answer letter, lettered in gold like on the answer bars
};
constexpr LegendKey kLegendKeys[kRulesKeyCount] = {
    {"A", 36, true},   {"B", 36, true},   {"C", 36, true},      {"D", 36, true},       {"F5", 36, false},
    {"F6", 36, false}, {"F7", 36, false}, {"Enter", 56, false}, {"Delete", 55, false},
};
constexpr int kKeyHeight = 35;

// The little bent arrow of the Enter key.
void ReturnArrow(QPainter& p, const QRectF& r, const QColor& c) {
  const double y = r.center().y();
  QPainterPath path;
  path.moveTo(r.right(), r.top());
  path.lineTo(r.right(), y);
  path.lineTo(r.left() + 2.5, y);
  p.setPen(QPen(c, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  QPolygonF head{{r.left(), y}, {r.left() + 3.5, y - 2.6}, {r.left() + 3.5, y + 2.6}};
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(head);
}

}  // namespace

QImage RulesKey(int row, const Resolution& at) {
  if (row < 0 || row >= kRulesKeyCount) return {};
  const LegendKey& key = kLegendKeys[row];
  const int w = key.width, h = kKeyHeight;
  QImage img = Canvas(w, h, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  // A soft blue halo on the black, as around the bars.
  const QRectF body(2, 1.5, w - 4, h - 3.5);
  for (int i = 3; i >= 1; --i) {
    p.setPen(QPen(Alpha(style::kNavyLight, 26), 1.4 * i));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 5, 5);
  }
  // The skirt: navy, darker to the bottom, with the steel rim.
  QLinearGradient skirt(body.topLeft(), body.bottomLeft());
  skirt.setColorAt(0, Mix(style::kNavyLight, style::kNavy, 0.3));
  skirt.setColorAt(1, style::kNavyDeep);
  p.setPen(QPen(Mix(style::kSteel, style::kNavy, 0.25), 1.0));
  p.setBrush(skirt);
  p.drawRoundedRect(body, 5, 5);
  // The top face, lit from above, with its gloss.
  const QRectF face = body.adjusted(3, 2, -3, -6);
  QLinearGradient top(face.topLeft(), face.bottomLeft());
  top.setColorAt(0, Mix(style::kNavyLight, Qt::white, 0.18));
  top.setColorAt(0.55, style::kNavyLight);
  top.setColorAt(1, Mix(style::kNavyLight, style::kNavy, 0.6));
  p.setPen(QPen(Alpha(style::kSteel, 150), 0.8));
  p.setBrush(top);
  p.drawRoundedRect(face, 3.5, 3.5);
  QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
  gloss.setColorAt(0, QColor(255, 255, 255, 70));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawRoundedRect(face.adjusted(1.5, 1, -1.5, -face.height() * 0.5), 2.5, 2.5);

  const QString caption = QString::fromLatin1(key.caption);
  if (key.answer) {
    GoldText(p, face.adjusted(0, 0, 0, 1), Qt::AlignCenter, caption, Font(17, true));
  } else if (caption == QLatin1String("Enter")) {
    ShadowText(p, face.adjusted(4, 0, -3, -6), Qt::AlignLeft | Qt::AlignVCenter, caption, Font(10, true),
               style::kWhite);
    ReturnArrow(p, QRectF(face.right() - 14, face.center().y() - 1, 10, 6), style::kGoldLight);
  } else {
    const int px = caption.size() <= 2 ? 13 : 10;
    ShadowText(p, face.adjusted(0, 0, 0, 1), Qt::AlignCenter, caption, Font(px, true), style::kWhite);
  }
  p.end();
  return Finish(img, at);
}

QImage RulesLogo(const Resolution& at) {
  // 230 x 230, of which the screen shows the upper 136 pixels: the emblem and
  // the name sit there; below, the studio glow fades into the black.
  constexpr int kSize = 230;
  QImage img = Canvas(kSize, kSize, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  QRadialGradient bg(QPointF(kSize / 2.0, 62), kSize * 0.55);
  bg.setColorAt(0, Mix(style::kNight, style::kNavy, 0.55));
  bg.setColorAt(0.7, style::kNight);
  bg.setColorAt(1, style::kScreen);
  p.fillRect(img.rect(), bg);
  for (double x : {40.0, 190.0})
    Beam(p, QPointF(x, 0), 6, QPointF(kSize / 2.0 + (x - kSize / 2.0) * 0.35, 128), 70, style::kCyan, 26);
  PaintEmblem(p, QRectF(kSize / 2.0 - 52, 4, 104, 104), true);
  // A faint reflection of the name on the studio floor.
  p.save();
  p.translate(kSize / 2.0, 138);
  p.scale(1, 0.28);
  QRadialGradient floor(QPointF(0, 0), 100);
  floor.setColorAt(0, Alpha(style::kNavyLight, 80));
  floor.setColorAt(1, Alpha(style::kNavyLight, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(floor);
  p.drawEllipse(QPointF(0, 0), 100, 100);
  p.restore();
  // The glow fades out at the picture's edges, so it has no visible border
  // on the black screen.
  const struct {
    QPointF from, to;
    QRectF band;
  } fades[] = {{{0, 0}, {0, 26}, {0, 0, kSize, 26}},
               {{0, 0}, {24, 0}, {0, 0, 24, kSize}},
               {{kSize, 0}, {kSize - 24, 0}, {kSize - 24, 0, 24, kSize}}};
  for (const auto& f : fades) {
    QLinearGradient g(f.from, f.to);
    g.setColorAt(0, style::kScreen);
    g.setColorAt(1, Alpha(style::kScreen, 0));
    p.fillRect(f.band, g);
  }
  PaintWordmark(p, QRectF(10, 103, kSize - 20, 29));
  p.end();
  return Finish(img, at);
}

}  // namespace res::art
