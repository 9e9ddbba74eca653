#include "media/av_stack.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMutex>
#include <QThread>

namespace media {

namespace {

const char kModule[] = "otazovna-media.so";

// Beside the program, then where an installed game keeps it, then where this
// build or the configured installation does.
QStringList Candidates() {
  QStringList out;
  if (QCoreApplication::instance()) {
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The program folder; an installed game (bin/ or games/), and the driver in lib/otazovna/.
    out << here + kModule << QDir::cleanPath(here + QStringLiteral(OTAZOVNA_MODULE_RELATIVE_DIR "/") + kModule)
        << here + QStringLiteral("modules/") + kModule;
  }
  out << QStringLiteral(OTAZOVNA_MODULE_BUILD_DIR "/") + kModule;
  out << QStringLiteral(OTAZOVNA_MODULE_INSTALLED_DIR "/") + kModule;
  return out;
}

QMutex g_lock;
bool g_tried = false;
const AvStack* g_stack = nullptr;

}  // namespace

const AvStack* Av() {
  QMutexLocker hold(&g_lock);
  if (g_tried) return g_stack;
  g_tried = true;
  for (const QString& path : Candidates()) {
    QLibrary lib(path);
    // Kept for the whole run: players and the probe's code live in it.
    lib.setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib.load()) continue;
    if (auto entry = reinterpret_cast<OtazovnaAvStackFn>(lib.resolve("otazovna_av_stack"))) {
      g_stack = entry();
      break;
    }
  }
  return g_stack;
}

void PreloadAv() {
  QThread* t = QThread::create([] { Av(); });
  QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
  t->start();
}

}  // namespace media
