// The registry of the game's pictures: names to drawings, drawn once on first
// use and kept. The drawings themselves live in resources/art/.
#include "bitmaps.h"

#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <functional>

#include "art/art.h"
#include "fonts.h"

namespace res {
namespace {

using Draw = std::function<QImage()>;

// Every named bitmap with its drawing, keyed by the upper-case name.
const QList<QPair<QString, Draw>>& Named() {
  static const QList<QPair<QString, Draw>> table = [] {
    using art::Tone;
    QList<QPair<QString, Draw>> t;
    const QPair<QChar, Tone> tones[3] = {{'M', Tone::Normal}, {'O', Tone::Locked}, {'Z', Tone::Right}};
    for (const auto& [suffix, tone] : tones)
      for (QChar l : QStringLiteral("ABCD"))
        t.append({QString(l) + QLatin1Char('-') + suffix, [l, tone = tone] { return art::AnswerBar(l, tone); }});
    t.append({QStringLiteral("ZADANI"), art::QuestionBar});
    for (int i = 0; i <= 15; ++i)
      t.append({QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), [i] { return art::Ladder(i); }});
    for (int i = 0; i <= 15; ++i)
      t.append({QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), [i] { return art::Banner(i); }});
    for (int i = 1; i <= 3; ++i) t.append({QStringLiteral("FADE%1").arg(i), [i] { return art::FadeStill(i); }});
    const QPair<QString, art::Lifeline> lifelines[3] = {{QStringLiteral("N-5050"), art::Lifeline::FiftyFifty},
                                                        {QStringLiteral("N-TEL"), art::Lifeline::Phone},
                                                        {QStringLiteral("N-DIV"), art::Lifeline::Audience}};
    for (const auto& [name, which] : lifelines) {
      t.append({name, [which = which] { return art::LifelineIcon(which, false); }});
      t.append({name + QLatin1Char('X'), [which = which] { return art::LifelineIcon(which, true); }});
    }
    t.append({QStringLiteral("FF-M"), [] { return art::WideRow(Tone::Normal); }});
    t.append({QStringLiteral("FF-O"), [] { return art::WideRow(Tone::Locked); }});
    t.append({QStringLiteral("FF-Z"), [] { return art::WideRow(Tone::Right); }});
    for (QChar l : QStringLiteral("ABCD")) t.append({QStringLiteral("FF-R-") + l, [l] { return art::OrderRow(l); }});
    return t;
  }();
  return table;
}

// One lock for the caches and the drawing; a drawing may ask for another
// picture, so the lock may be taken again by the same thread.
QRecursiveMutex g_lock;
QHash<QString, QImage> g_named;
QHash<QString, QImage> g_screens;

}  // namespace

// Text needs the fonts of a running QGuiApplication; without one there is
// nothing to draw with, and the caller simply gets no picture.
static bool CanDraw() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QImage NamedBitmap(const QString& name) {
  if (!CanDraw()) return {};
  const QString key = name.trimmed().toUpper();
  QMutexLocker lock(&g_lock);
  const auto hit = g_named.constFind(key);
  if (hit != g_named.constEnd()) return *hit;
  QImage img;
  for (const auto& [n, draw] : Named())
    if (n == key) {
      LoadBundledFonts();
      img = draw();
      break;
    }
  if (!img.isNull()) g_named.insert(key, img);
  return img;
}

QStringList NamedBitmapNames() {
  QStringList out;
  for (const auto& entry : Named()) out << entry.first;
  return out;
}

QImage ScreenPicture(const QString& key) {
  if (!CanDraw()) return {};
  const QString folded = key.trimmed().toUpper();
  QMutexLocker lock(&g_lock);
  const auto hit = g_screens.constFind(folded);
  if (hit != g_screens.constEnd()) return *hit;
  if (!art::ScreenPictureKeys().contains(key.trimmed(), Qt::CaseInsensitive)) return {};
  LoadBundledFonts();
  const QImage img = art::ScreenPictureFor(key.trimmed());
  if (!img.isNull()) g_screens.insert(folded, img);
  return img;
}

QStringList ScreenPictureNames() {
  return art::ScreenPictureKeys();
}

QImage ArrowImage() {
  QMutexLocker lock(&g_lock);
  static const QImage arrow = art::Arrow();
  return arrow;
}

QCursor ArrowCursor() {
  return QCursor(QPixmap::fromImage(ArrowImage()), art::kArrowHotX, art::kArrowHotY);
}

QIcon ProgramIcon() {
  if (!CanDraw()) return {};
  QMutexLocker lock(&g_lock);
  static QList<QImage> sizes;
  if (sizes.isEmpty()) {
    LoadBundledFonts();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) sizes.append(art::Emblem(size));
  }
  QIcon icon;
  for (const QImage& img : sizes) icon.addPixmap(QPixmap::fromImage(img));
  return icon;
}

}  // namespace res
