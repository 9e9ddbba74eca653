// The prize ladder "S00" ... "S15" and the amount banners "C00" ... "C15".
#include <QFontMetricsF>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>

#include "art.h"
#include "core/prizes.h"
#include "resources/style.h"

namespace res::art {
namespace {

constexpr int kRowH = 19;
constexpr int kRowsTop = 6;
constexpr int kVisibleHeight = kLadderShownHeight;
constexpr int kBannerPad = 34;  // space between the text and each tip of the banner

QFont LadderFont() {
  return Font(14, true);
}
QFont BannerFont() {
  return Font(27, true);
}

}  // namespace

QVector<LadderRow> LadderRows() {
  QVector<LadderRow> rows;
  for (int step = 15; step >= 1; --step)
    rows.push_back({step, QStringLiteral("%1").arg(step, 2, 10, QLatin1Char('0')), prizes::OdpovidajiciPenize(step),
                    prizes::IsSafeStep(step)});
  return rows;
}

QString LadderRowText(int step) {
  if (step < 1 || step > 15) return {};
  const LadderRow row = LadderRows().at(15 - step);
  return row.number + QStringLiteral("  ") + row.amount;
}

QRect LadderRowRect(int step) {
  if (step < 1 || step > 15) return {};
  return QRect(3, kRowsTop + (15 - step) * kRowH, kLadderWidth - 6, kRowH);
}

QImage Ladder(int highlight, const Resolution& at) {
  QImage img = Canvas(kLadderWidth, kLadderHeight, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  // Panel: studio night fading to black, a glow behind the top prize and a
  // thin steel edge on the left that fades out at both ends.
  QLinearGradient bg(0, 0, 0, kVisibleHeight);
  bg.setColorAt(0.0, Mix(style::kNight, style::kNavy, 0.35));
  bg.setColorAt(0.6, style::kNight);
  bg.setColorAt(0.92, QColor(2, 3, 14));
  bg.setColorAt(1.0, style::kScreen);
  p.fillRect(img.rect(), bg);
  Glow(p, QPointF(kLadderWidth / 2.0, 10), 90, style::kNavyLight, 70);
  QLinearGradient edge(0, 0, 0, kVisibleHeight);
  edge.setColorAt(0.0, Alpha(style::kSteel, 0));
  edge.setColorAt(0.25, Alpha(style::kSteel, 150));
  edge.setColorAt(0.75, Alpha(style::kSteel, 150));
  edge.setColorAt(1.0, Alpha(style::kSteel, 0));
  p.setPen(QPen(QBrush(edge), 1.0));
  p.drawLine(QPointF(0.5, 0), QPointF(0.5, kVisibleHeight));

  const QFont font = LadderFont();
  for (const LadderRow& row : LadderRows()) {
    const QRectF r = LadderRowRect(row.step);
    const bool lit = row.step == highlight;
    // The safe steps get a faint line under them: the floors of the game.
    if (row.safe && !lit) {
      p.setPen(QPen(Alpha(style::kWhite, 40), 1.0));
      p.drawLine(QPointF(r.left() + 6, r.bottom() - 0.5), QPointF(r.right() - 6, r.bottom() - 0.5));
    }
    if (lit) DrawLozenge(p, r.adjusted(1, 1.5, -1, -1.5), 8, Tone::Locked);
    const QColor ink = lit ? style::kNight : row.safe ? style::kWhite : style::kGold;
    const QRectF numberBox(r.left() + 6, r.top(), 24, r.height());
    const QRectF amountBox(r.left() + 42, r.top(), r.width() - 44, r.height());
    const int flags = Qt::AlignVCenter;
    if (lit) {
      p.setFont(font);
      p.setPen(ink);
      p.drawText(numberBox, flags | Qt::AlignRight, row.number);
      p.drawText(amountBox, flags | Qt::AlignLeft, row.amount);
    } else {
      ShadowText(p, numberBox, flags | Qt::AlignRight, row.number, font, ink);
      ShadowText(p, amountBox, flags | Qt::AlignLeft, row.amount, font, ink);
    }
    // A small diamond between number and amount.
    const QPointF d(r.left() + 36, r.center().y());
    QPolygonF dia;
    dia << d + QPointF(0, -3) << d + QPointF(3, 0) << d + QPointF(0, 3) << d + QPointF(-3, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(style::kNight) : Alpha(ink, 190));
    p.drawPolygon(dia);
  }
  p.end();
  return Finish(img, at);
}

QString BannerText(int step) {
  if (step == 0) return QStringLiteral("0 Kč");
  return prizes::OdpovidajiciPenize(step);
}

int BannerWidthFor(const QString& text) {
  const double w = QFontMetricsF(BannerFont()).horizontalAdvance(text);
  return std::clamp(int(std::ceil(w)) + 2 * kBannerPad, kBannerMinWidth, kBannerMaxWidth);
}

QImage Banner(int step, const Resolution& at) {
  if (step < 0 || step > 15) return {};
  const QString text = BannerText(step);
  const int w = BannerWidthFor(text);
  QImage img = Canvas(w, kBannerHeight, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  // The banner stands over the clips: a dark plate with thin gold edges, so its
  // corners read as part of the design rather than as a black box.
  QLinearGradient plate(0, 0, 0, kBannerHeight);
  plate.setColorAt(0.0, QColor(10, 16, 52));
  plate.setColorAt(0.5, QColor(4, 8, 30));
  plate.setColorAt(1.0, QColor(10, 16, 52));
  p.fillRect(QRectF(0, 0, w, kBannerHeight), plate);
  QColor edge = style::kGold;
  edge.setAlpha(150);
  p.setPen(QPen(edge, 1));
  p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
  p.drawLine(QPointF(0, kBannerHeight - 0.5), QPointF(w, kBannerHeight - 0.5));
  DrawRail(p, kBannerHeight / 2.0, 0, w);
  const QRectF lozenge(7, 2.5, w - 14, kBannerHeight - 5);
  DrawLozenge(p, lozenge, 15, Tone::Normal, style::kGold);
  GoldText(p, lozenge.adjusted(0, 0, 0, 1), Qt::AlignCenter, text, BannerFont());
  p.end();
  return Finish(img, at);
}

}  // namespace res::art
