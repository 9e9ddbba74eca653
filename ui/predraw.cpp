#include "ui/predraw.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QThreadPool>
#include <cmath>

#include "core/twips.h"
#include "resources/bitmaps.h"
#include "ui/screen.h"
#include "ui/surface.h"

namespace {

struct Shown {
  QString source;
  QRectF sceneTw;
};

struct Known {
  QSizeF surfaceTw{640 * kTwipsPerPixel, 480 * kTwipsPerPixel};
  QList<Shown> pictures;
};

// What the menu and the main game show when they first come up, before either
// has been seen: the menu's background and the main game's still, bars,
// lifelines, ladder and menu strip, where their screens put them. Their sizes
// are the pictures' own, found when they are drawn ahead.
QHash<QString, Known> Seeded() {
  // clang-format off
  const struct { const char* screen; const char* source; double x, y; } seeds[] = {
      {"frmMenu", "screen:frmMenu.picBG",         -1200, -1185},
      {"frmMain", "named:FADE1",                    870,   315},
      {"frmMain", "named:ZADANI",                     0,  4440},
      {"frmMain", "named:S00",                     6840,   -20},
      {"frmMain", "named:S01",                     6840,   -20},
      {"frmMain", "named:N-5050",                  1440,  3600},
      {"frmMain", "named:N-TEL",                   2880,  3600},
      {"frmMain", "named:N-DIV",                   4320,  3600},
      {"frmMain", "named:A-M",                        0,  5880},
      {"frmMain", "named:B-M",                     4800,  5880},
      {"frmMain", "named:C-M",                        0,  6600},
      {"frmMain", "named:D-M",                     4800,  6600},
      {"frmMain", "screen:frmMain.picMenu(1)",      120,   105},
      {"frmMain", "screen:frmMain.picMenu(2)",     1155,   105},
      {"frmMain", "screen:frmMain.picMenu(3)",     3060,   105},
  };
  // clang-format on
  QHash<QString, Known> known;
  for (const auto& s : seeds)
    known[QLatin1String(s.screen)].pictures.append({QLatin1String(s.source), QRectF(s.x, s.y, 0, 0)});
  return known;
}

// A seed's size: its picture's own, in twips.
QSizeF OwnSizeTw(const QString& source) {
  const int colon = source.indexOf(QLatin1Char(':'));
  const QString name = source.mid(colon + 1);
  const QImage img = source.startsWith(QLatin1String("named:")) ? res::NamedBitmap(name) : res::ScreenPicture(name);
  return QSizeF(img.size()) * kTwipsPerPixel;
}

// Screen by screen, what it was seen to show (bounded), beside the seeds.
// Noted by the window's paints, read by the drawing ahead on a worker thread.
QMutex g_knownLock;
QHash<QString, Known>& KnownScreens() {
  static QHash<QString, Known> known = Seeded();
  return known;
}
constexpr int kMostPerScreen = 64;

// What usually comes after a screen, most likely first.
// clang-format off
const struct { const char* shown; const char* next[3]; } kFollows[] = {
    {"frmSplash",    {"frmMenu", nullptr, nullptr}},
    {"frmMenu",      {"frmAnim", "frmFFdraw", "frmMain"}},
    {"frmAnim",      {"frmMain", nullptr, nullptr}},
    {"frmFFdraw",    {"frmFFqst", "frmMain", nullptr}},
    {"frmFFqst",     {"frmFFcorrect", "frmMain", nullptr}},
    {"frmFFcorrect", {"frmFFresults", "frmMain", nullptr}},
    {"frmFFresults", {"frmAnim", "frmMain", "frmFFqst"}},
    {"frmMain",      {"frmAnim", "frmMenu", nullptr}},
};
// clang-format on

QRect OnWholePixels(const QRectF& r) {
  const int left = int(std::lround(r.left())), top = int(std::lround(r.top()));
  const int right = int(std::lround(r.right())), bottom = int(std::lround(r.bottom()));
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

void NoteShownPicture(const Screen& screen, const QString& source, const QRectF& sceneTw) {
  QMutexLocker lock(&g_knownLock);
  Known& k = KnownScreens()[screen.Name()];
  k.surfaceTw = QSizeF(screen.WidthTw(), screen.HeightTw());
  for (const Shown& s : std::as_const(k.pictures))
    if (s.source == source && s.sceneTw == sceneTw) return;
  if (k.pictures.size() < kMostPerScreen) k.pictures.append({source, sceneTw});
}

void DrawAheadOf(const QString& shown, QSize output, qreal dpr) {
  if (output.isEmpty()) return;
  QList<Known> next;
  {
    QMutexLocker lock(&g_knownLock);
    for (const auto& f : kFollows)
      if (shown == QLatin1String(f.shown))
        for (const char* n : f.next) {
          const auto k = n ? KnownScreens().constFind(QLatin1String(n)) : KnownScreens().constEnd();
          if (k != KnownScreens().constEnd()) next.append(*k);
        }
  }
  if (next.isEmpty()) return;
  // Planned on a worker thread too: a seed's size needs its picture drawn once.
  QThreadPool::globalInstance()->start([next, output, dpr] {
    for (const Known& k : next) {
      // The same places the screen's paint gives them: its surface fitted to
      // the output, each picture on whole device pixels, only what lies on it.
      const QRect surface = FittedSurface(k.surfaceTw, output);
      if (surface.isEmpty()) continue;
      // A window shows the screen 1:1, with the pictures as they are.
      if (std::abs(surface.width() * dpr * kTwipsPerPixel - k.surfaceTw.width()) < 1e-9 &&
          std::abs(surface.height() * dpr * kTwipsPerPixel - k.surfaceTw.height()) < 1e-9)
        continue;
      const double sx = surface.width() / k.surfaceTw.width(), sy = surface.height() / k.surfaceTw.height();
      const QRect onDevice = OnWholePixels(QRectF(QPointF(surface.topLeft()) * dpr, QSizeF(surface.size()) * dpr));
      for (Shown s : k.pictures) {
        if (s.sceneTw.isEmpty()) s.sceneTw.setSize(OwnSizeTw(s.source));
        const QRect whole =
            OnWholePixels(QRectF((surface.x() + s.sceneTw.x() * sx) * dpr, (surface.y() + s.sceneTw.y() * sy) * dpr,
                                 s.sceneTw.width() * sx * dpr, s.sceneTw.height() * sy * dpr));
        const QRect part = whole & onDevice;
        if (whole.isEmpty() || part.isEmpty()) continue;
        if (!res::DrawAhead(s.source, whole.size(), part.translated(-whole.topLeft()))) return;
      }
    }
  });
}
