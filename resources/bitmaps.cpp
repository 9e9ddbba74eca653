// Plain first drawings of the named bitmaps; the artwork pass replaces them.
#include "bitmaps.h"

#include <QHash>
#include <QMutex>
#include <QPainter>

#include "fonts.h"
#include "style.h"

namespace res {
namespace {

QSize SizeOf(const QString& n) {
  if (n.size() == 3 && n[1] == '-' && (n[2] == 'M' || n[2] == 'O' || n[2] == 'Z') && n[0] >= 'A' && n[0] <= 'D')
    return {320, 37};
  if (n == "ZADANI") return {640, 95};
  if (n.size() == 3 && n[0] == 'S' && n.mid(1).toInt() <= 15 && n[1].isDigit() && n[2].isDigit()) return {170, 311};
  if (n.startsWith("FADE") && n.size() == 5) return {336, 191};
  if (n.startsWith("N-")) return {72, 47};
  if (n == "FF-M" || n == "FF-O" || n == "FF-Z") return {640, 37};
  if (n.startsWith("FF-R-")) return {360, 37};
  return {};
}

const char* kAmounts[16] = {"0 Kč", "1.000 Kč", "2.000 Kč", "3.000 Kč", "5.000 Kč", "10.000 Kč",
                            "20.000 Kč", "40.000 Kč", "80.000 Kč", "160.000 Kč", "320.000 Kč",
                            "640.000 Kč", "1,250.000 Kč", "2,500.000 Kč", "5,000.000 Kč",
                            "10,000.000 Kč"};

QImage Draw(const QString& n) {
  using namespace style;
  if (n.size() == 3 && n[0] == 'C' && n[1].isDigit() && n[2].isDigit() && n.mid(1).toInt() <= 15) {
    const QString text = QString::fromUtf8(kAmounts[n.mid(1).toInt()]);
    QFont f = PixelFont("Arial", 28, true);
    const int w = std::clamp(QFontMetrics(f).horizontalAdvance(text) + 60, 130, 434);
    QImage img(w, 41, QImage::Format_RGB888);
    img.fill(kNavy);
    QPainter p(&img);
    p.setPen(kGold);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
  }
  const QSize s = SizeOf(n);
  if (s.isEmpty()) return {};
  QImage img(s, QImage::Format_RGB888);
  QColor back = kNavy;
  if (n.endsWith("-O")) back = kOrange;
  if (n.endsWith("-Z")) back = kGreen;
  img.fill(back);
  QPainter p(&img);
  p.setPen(kWhite);
  p.setFont(PixelFont("Arial", 14, true));
  if (n.size() == 3 && n[1] == '-') p.drawText(QRect(20, 0, 40, 37), Qt::AlignVCenter, QString(n[0]) + ":");
  else p.drawText(img.rect(), Qt::AlignCenter, n);
  return img;
}

QHash<QString, QImage>& Cache() {
  static QHash<QString, QImage> c;
  return c;
}
QMutex g_lock;

}  // namespace

QImage NamedBitmap(const QString& name) {
  const QString n = name.trimmed().toUpper();
  QMutexLocker lock(&g_lock);
  auto it = Cache().find(n);
  if (it != Cache().end()) return *it;
  QImage img = Draw(n);
  Cache().insert(n, img);
  return img;
}

QStringList NamedBitmapNames() {
  QStringList out;
  for (QChar l : QString("ABCD"))
    for (QChar k : QString("MOZ")) out << QString(l) + "-" + k;
  out << "ZADANI";
  for (int i = 0; i <= 15; ++i) out << QString("S%1").arg(i, 2, 10, QChar('0'));
  for (int i = 0; i <= 15; ++i) out << QString("C%1").arg(i, 2, 10, QChar('0'));
  out << "FADE1" << "FADE2" << "FADE3";
  out << "N-5050" << "N-TEL" << "N-DIV" << "N-5050X" << "N-TELX" << "N-DIVX";
  out << "FF-M" << "FF-O" << "FF-Z" << "FF-R-A" << "FF-R-B" << "FF-R-C" << "FF-R-D";
  return out;
}

QImage ScreenPicture(const QString&) { return {}; }
QStringList ScreenPictureNames() { return {}; }

QImage ArrowImage() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF arrow{{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}};
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(style::kGold);
  p.drawPolygon(arrow);
  return img;
}

QCursor ArrowCursor() { return QCursor(QPixmap::fromImage(ArrowImage()), 1, 1); }
QIcon ProgramIcon() { return QIcon(); }

}  // namespace res
