// The lozenge bars: answers, question, slot rows and qualifier order rows.
#include "art.h"
#include "resources/style.h"

namespace res::art {
namespace {

constexpr int kBarW = 320;
constexpr int kBarH = 37;
constexpr double kRailY = 18.5;
// Lozenge of a bar: 3 ... 34 high, tips 10 px in from the outer screen edge
// and 2 px short of the middle, so the two columns sit symmetric on the rail.
constexpr double kBarTop = 3.0;
constexpr double kBarBottom = 34.0;
constexpr double kTaper = 12.0;

void Letter(QPainter& p, QChar letter, double x, double cy, Tone tone, int px) {
  const QFont f = Font(px, true);
  const QRectF box(x, cy - px, 60, 2.0 * px);
  const QString text = QString(letter) + QLatin1Char(':');
  if (tone == Tone::Normal) {
    GoldText(p, box, Qt::AlignLeft | Qt::AlignVCenter, QString(letter), f);
    const double w = QFontMetricsF(f).horizontalAdvance(QString(letter));
    ShadowText(p, box.translated(w + 1, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(":"), f, style::kWhite);
  } else {
    ShadowText(p, box, Qt::AlignLeft | Qt::AlignVCenter, text, f, style::kWhite, QColor(0, 0, 0, 200));
  }
}

}  // namespace

QImage AnswerBar(QChar letter, Tone tone, const Resolution& at) {
  const bool left = letter == QLatin1Char('A') || letter == QLatin1Char('C');
  QImage img = Canvas(kBarW, kBarH, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  DrawRail(p, kRailY, 0, kBarW);
  const QRectF lozenge =
      left ? QRectF(10, kBarTop, 308, kBarBottom - kBarTop) : QRectF(2, kBarTop, 308, kBarBottom - kBarTop);
  DrawLozenge(p, lozenge, kTaper, tone);
  Letter(p, letter, lozenge.left() + 26, kRailY, tone, 17);
  return Finish(img, at);
}

QImage QuestionBar(const Resolution& at) {
  QImage img = Canvas(640, 95, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF lozenge(18, 14, 604, 76);
  DrawRail(p, lozenge.center().y(), 0, 640);
  // Thin hangers from the bar down towards the two answer columns.
  p.setPen(QPen(Alpha(style::kSteel, 120), 1.0));
  for (double x : {160.0, 480.0}) p.drawLine(QPointF(x, lozenge.bottom()), QPointF(x, 95));
  DrawLozenge(p, lozenge, 30, Tone::Normal);
  // A second, inner rim line gives the question bar more weight than the answers.
  p.setPen(QPen(Alpha(style::kSteel, 60), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(LozengePath(lozenge.adjusted(7, 4, -7, -4), 26));
  return Finish(img, at);
}

QImage WideRow(Tone tone, const Resolution& at) {
  QImage img = Canvas(640, kBarH, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  DrawRail(p, kRailY, 0, 640);
  DrawLozenge(p, QRectF(12, kBarTop, 616, kBarBottom - kBarTop), 14, tone);
  // A faint divider between the two labels of a row.
  p.setPen(QPen(Alpha(style::kWhite, 36), 1.0));
  p.drawLine(QPointF(368.5, 9), QPointF(368.5, 28));
  return Finish(img, at);
}

QImage OrderRow(QChar letter, const Resolution& at) {
  QImage img = Canvas(360, kBarH, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  DrawRail(p, kRailY, 0, 360);
  const QRectF lozenge(4, kBarTop, 350, kBarBottom - kBarTop);
  DrawLozenge(p, lozenge, kTaper, Tone::Normal);
  Letter(p, letter, 22, kRailY, Tone::Normal, 17);
  return Finish(img, at);
}

}  // namespace res::art
