// The registry of the game's pictures: names to drawings, drawn once on first
// use and kept. The drawings themselves live in resources/art/.
#include "bitmaps.h"

#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>
#include <cmath>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

#include "art/art.h"
#include "fonts.h"

namespace res {
namespace {

using Draw = std::function<QImage(const art::Resolution&)>;

// Every named bitmap with its drawing, keyed by the upper-case name.
const QList<QPair<QString, Draw>>& Named() {
  static const QList<QPair<QString, Draw>> table = [] {
    using art::Tone;
    QList<QPair<QString, Draw>> t;
    const QPair<QChar, Tone> tones[3] = {{'M', Tone::Normal}, {'O', Tone::Locked}, {'Z', Tone::Right}};
    for (const auto& [suffix, tone] : tones)
      for (QChar l : QStringLiteral("ABCD"))
        t.append({QString(l) + QLatin1Char('-') + suffix,
                  [l, tone = tone](const art::Resolution& at) { return art::AnswerBar(l, tone, at); }});
    t.append({QStringLiteral("ZADANI"), art::QuestionBar});
    for (int i = 0; i <= 15; ++i)
      t.append({QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                [i](const art::Resolution& at) { return art::Ladder(i, at); }});
    for (int i = 0; i <= 15; ++i)
      t.append({QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')),
                [i](const art::Resolution& at) { return art::Banner(i, at); }});
    for (int i = 1; i <= 3; ++i)
      t.append({QStringLiteral("FADE%1").arg(i), [i](const art::Resolution& at) { return art::FadeStill(i, at); }});
    const QPair<QString, art::Lifeline> lifelines[3] = {{QStringLiteral("N-5050"), art::Lifeline::FiftyFifty},
                                                        {QStringLiteral("N-TEL"), art::Lifeline::Phone},
                                                        {QStringLiteral("N-DIV"), art::Lifeline::Audience}};
    for (const auto& [name, which] : lifelines) {
      t.append({name, [which = which](const art::Resolution& at) { return art::LifelineIcon(which, false, at); }});
      t.append({name + QLatin1Char('X'),
                [which = which](const art::Resolution& at) { return art::LifelineIcon(which, true, at); }});
    }
    t.append({QStringLiteral("FF-M"), [](const art::Resolution& at) { return art::WideRow(Tone::Normal, at); }});
    t.append({QStringLiteral("FF-O"), [](const art::Resolution& at) { return art::WideRow(Tone::Locked, at); }});
    t.append({QStringLiteral("FF-Z"), [](const art::Resolution& at) { return art::WideRow(Tone::Right, at); }});
    for (QChar l : QStringLiteral("ABCD"))
      t.append({QStringLiteral("FF-R-") + l, [l](const art::Resolution& at) { return art::OrderRow(l, at); }});
    return t;
  }();
  return table;
}

// One lock for the caches and the drawing; a drawing may ask for another
// picture, so the lock may be taken again by the same thread.
QRecursiveMutex g_lock;
QHash<QString, QImage> g_named;
QHash<QString, QImage> g_screens;

// Where a 1:1 picture came from: "named:S07" or "screen:FRMMENU.PICBG".
const QString kSourceKey = QStringLiteral("otazovna-source");
const QString kNamedPrefix = QStringLiteral("named:");
const QString kScreenPrefix = QStringLiteral("screen:");

// Pictures drawn at the size they are shown at, by source, size and window.
struct Sized {
  QImage img;
  quint64 used;  // the use count when it was last asked for
};
QHash<QString, Sized> g_sized;
qint64 g_sizedBytes = 0;
quint64 g_uses = 0;
qint64 g_drawnAtSize = 0;

qint64 BytesOf(const QImage& img) {
  return img.sizeInBytes();
}

qint64 g_budget = kPictureCacheBudget;

// Drops the least recently used pictures until `incoming` more bytes fit.
void MakeRoom(qint64 incoming) {
  while (!g_sized.isEmpty() && g_sizedBytes + incoming > g_budget) {
    auto oldest = g_sized.begin();
    for (auto it = g_sized.begin(); it != g_sized.end(); ++it)
      if (it->used < oldest->used) oldest = it;
    g_sizedBytes -= BytesOf(oldest->img);
    g_sized.erase(oldest);
  }
}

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
      img = draw(art::Resolution());
      break;
    }
  if (!img.isNull()) {
    img.setText(kSourceKey, kNamedPrefix + key);
    g_named.insert(key, img);
  }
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
  QImage img = art::ScreenPictureFor(key.trimmed());
  if (!img.isNull()) {
    img.setText(kSourceKey, kScreenPrefix + key.trimmed());
    g_screens.insert(folded, img);
  }
  return img;
}

QStringList ScreenPictureNames() {
  return art::ScreenPictureKeys();
}

QString PictureSource(const QImage& img) {
  return img.text(kSourceKey);
}

namespace {

// What drawing a picture at a size takes, found under the lock.
struct SizedJob {
  QString cacheKey;
  QSize logical, device;
  QRect window;  // empty: the whole picture
  Draw draw;
};

// Finds the job for a request; false when there is nothing to draw.
bool PlanSized(const QString& source, QSize device, QRect part, SizedJob* job) {
  bool ladder = false;
  if (source.startsWith(kNamedPrefix)) {
    const QString name = source.mid(kNamedPrefix.size());
    job->logical = NamedBitmap(name).size();
    for (const auto& [n, d] : Named())
      if (n == name) job->draw = d;
    ladder = name.size() == 3 && name.startsWith(QLatin1Char('S'));
  } else if (source.startsWith(kScreenPrefix)) {
    const QString key = source.mid(kScreenPrefix.size());
    job->logical = ScreenPicture(key).size();
    job->draw = [key](const art::Resolution& at) { return art::ScreenPictureFor(key, at); };
  }
  if (!job->draw || job->logical.isEmpty()) return false;
  const QRect whole(QPoint(0, 0), device);
  QRect window = part.isEmpty() ? whole : part & whole;
  // The ladder's foot stays off the question bar in front of it: a panel
  // enlarged on whole pixels would cut a notch into the bar's rim and glow.
  if (ladder)
    window &= QRect(0, 0, device.width(),
                    int(std::lround(double(art::kLadderShownHeight) * device.height() / job->logical.height())));
  if (window.isEmpty()) return false;
  job->device = device;
  job->window = window == whole ? QRect() : window;
  job->cacheKey = QStringLiteral("%1@%2x%3+%4,%5,%6x%7")
                      .arg(source)
                      .arg(device.width())
                      .arg(device.height())
                      .arg(window.x())
                      .arg(window.y())
                      .arg(window.width())
                      .arg(window.height());
  return true;
}

// Draws outside the lock, so other pictures can be had meanwhile.
QImage DrawSized(const SizedJob& job) {
  return job.draw(art::Resolution(job.logical, job.device, job.window));
}

void Keep(const QString& cacheKey, const QImage& img) {
  if (img.isNull() || g_sized.contains(cacheKey)) return;
  ++g_drawnAtSize;
  MakeRoom(BytesOf(img));
  g_sized.insert(cacheKey, {img, ++g_uses});
  g_sizedBytes += BytesOf(img);
}

QSet<QString> g_drawing;   // cache keys queued or being drawn on a worker thread
QList<SizedJob> g_queued;  // asked for Later, not started yet
qint64 g_aheadBytes = 0;   // what the drawings ahead under way will take
std::atomic<bool> g_stopped{false};
constexpr qint64 kBandPixels = 2 * 1024 * 1024;

}  // namespace

QImage PictureAt(const QString& source, QSize device, QRect part, PictureWait wait) {
  if (!CanDraw() || device.isEmpty()) return {};
  SizedJob job;
  {
    QMutexLocker lock(&g_lock);
    if (!PlanSized(source, device, part, &job)) return {};
    auto hit = g_sized.find(job.cacheKey);
    if (hit != g_sized.end()) {
      hit->used = ++g_uses;
      return hit->img;
    }
    if (wait == PictureWait::Later) {
      if (!g_drawing.contains(job.cacheKey)) {
        g_drawing.insert(job.cacheKey);
        g_queued.append(job);
      }
      return {};
    }
  }
  const QImage img = DrawSized(job);
  QMutexLocker lock(&g_lock);
  Keep(job.cacheKey, img);
  return img;
}

namespace {
// Signalled whenever a picture drawn on a worker thread has landed.
QMutex g_landedLock;
QWaitCondition g_landed;
}  // namespace

namespace {
// Draws a job on a worker thread; `ahead` bytes were set aside for it.
void StartDrawing(const SizedJob& job, qint64 ahead) {
  QThreadPool::globalInstance()->start([job, ahead] {
    const QImage img = g_stopped ? QImage() : DrawSized(job);
    {
      QMutexLocker lock(&g_lock);
      g_drawing.remove(job.cacheKey);
      g_aheadBytes -= ahead;
      Keep(job.cacheKey, img);
    }
    QMutexLocker landed(&g_landedLock);
    g_landed.wakeAll();
  });
}
}  // namespace

void DrawQueuedPictures() {
  QMutexLocker lock(&g_lock);
  for (const SizedJob& job : std::as_const(g_queued)) StartDrawing(job, 0);
  g_queued.clear();
}

bool DrawAhead(const QString& source, QSize device, QRect part) {
  if (!CanDraw() || device.isEmpty() || g_stopped) return true;
  SizedJob job;
  QMutexLocker lock(&g_lock);
  if (!PlanSized(source, device, part, &job)) return true;
  if (g_sized.contains(job.cacheKey) || g_drawing.contains(job.cacheKey)) return true;
  const QSize drawn = job.window.isEmpty() ? job.device : job.window.size();
  const qint64 bytes = qint64(drawn.width()) * drawn.height() * 4;
  if (g_sizedBytes + g_aheadBytes + bytes > g_budget) return false;
  g_aheadBytes += bytes;
  g_drawing.insert(job.cacheKey);
  // A large picture is drawn in bands side by side, each on its own, so that
  // the end of the program waits for one band at most, not a whole 8K picture.
  const QRect area = job.window.isEmpty() ? QRect(QPoint(0, 0), job.device) : job.window;
  const int bands = int(std::min<qint64>(64, (qint64(area.width()) * area.height() + kBandPixels - 1) / kBandPixels));
  if (bands <= 1) {
    StartDrawing(job, bytes);
    return true;
  }
  struct Whole {
    QImage img;
    int left;
    bool dropped = false;
  };
  auto whole = std::make_shared<Whole>(Whole{QImage(area.size(), QImage::Format_RGB32), bands});
  for (int i = 0; i < bands; ++i) {
    const int top = area.height() * i / bands, bottom = area.height() * (i + 1) / bands;
    SizedJob band = job;
    band.window = QRect(area.x(), area.y() + top, area.width(), bottom - top);
    QThreadPool::globalInstance()->start([job, band, top, whole, bytes] {
      const QImage img = g_stopped ? QImage() : DrawSized(band);
      {
        QMutexLocker lock(&g_lock);
        if (img.isNull()) {
          whole->dropped = true;
        } else {
          QPainter p(&whole->img);
          p.setCompositionMode(QPainter::CompositionMode_Source);
          p.drawImage(0, top, img);
        }
        if (--whole->left > 0) return;
        g_drawing.remove(job.cacheKey);
        g_aheadBytes -= bytes;
        if (!whole->dropped) Keep(job.cacheKey, whole->img);
      }
#ifdef __GLIBC__
      // The bands' memory, freed on many threads, goes back to the system
      // instead of staying with each thread's heap.
      malloc_trim(0);
#endif
      QMutexLocker landed(&g_landedLock);
      g_landed.wakeAll();
    });
  }
  return true;
}

void StopDrawing() {
  g_stopped = true;
}

void DrawPicturesNow() {
  DrawQueuedPictures();
  // Every drawing ends by itself; the wait wakes with each one that lands.
  QMutexLocker landed(&g_landedLock);
  for (;;) {
    {
      QMutexLocker lock(&g_lock);
      if (g_drawing.isEmpty()) return;
    }
    g_landed.wait(&g_landedLock, 50);
  }
}

void FitPictureCacheTo(QSize output) {
  const qint64 surface = qint64(std::max(0, output.width())) * std::max(0, output.height()) * 4;
  QMutexLocker lock(&g_lock);
  g_budget = std::max(kPictureCacheBudget, surface * 5 / 2);
}

qint64 PictureCacheBudget() {
  QMutexLocker lock(&g_lock);
  return g_budget;
}

bool PicturesBeingDrawn() {
  QMutexLocker lock(&g_lock);
  return !g_drawing.isEmpty();
}

qint64 PictureCacheBytes() {
  QMutexLocker lock(&g_lock);
  return g_sizedBytes;
}

qint64 PicturesDrawnAtSize() {
  QMutexLocker lock(&g_lock);
  return g_drawnAtSize;
}

QImage ArrowImage() {
  QMutexLocker lock(&g_lock);
  static const QImage arrow = art::Arrow();
  return arrow;
}

QCursor ArrowCursor() {
  return QCursor(QPixmap::fromImage(ArrowImage()), art::kArrowHotX, art::kArrowHotY);
}

QList<QImage> ProgramIconImages() {
  if (!CanDraw()) return {};
  QMutexLocker lock(&g_lock);
  static QList<QImage> sizes;
  if (sizes.isEmpty()) {
    LoadBundledFonts();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) sizes.append(art::Emblem(size));
  }
  return sizes;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const QImage& img : ProgramIconImages()) icon.addPixmap(QPixmap::fromImage(img));
  return icon;
}

}  // namespace res
