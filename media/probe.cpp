#include "media/probe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "base/files.h"
#include "media/av_stack.h"
#include "media/end_request.h"
#include "media/services.h"

namespace media {

namespace {

// The file's descriptor and size, for a regular file only (never waits on a FIFO or a device).
int OpenRegularFile(const QString& path, qint64* size) {
  const int fd = files::OpenRegular(path);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *size = static_cast<qint64>(st.st_size);
  return fd;
}

}  // namespace

ProbeResult Probe(const QString& path) {
  const AvStack* av = Av();
  if (!av) return {};
  qint64 size = 0;
  const int fd = OpenRegularFile(path, &size);
  if (fd < 0) return {};
  return av->probe(path, fd, size, [] { return EndRequested(); });
}

bool ProbePlayable(const QString& path) {
  return Probe(path).playable;
}

namespace {
// The probe's result, kept per path for as long as the file's size and
// modification time stay the same.
ProbeResult CachedProbe(const QString& path) {
  struct Verdict {
    qint64 size;
    QDateTime modified;
    ProbeResult result;
  };
  static QMutex lock;
  static QHash<QString, Verdict> cache;
  const QFileInfo info(path);
  const qint64 size = info.size();
  const QDateTime modified = info.lastModified();
  {
    QMutexLocker hold(&lock);
    const auto it = cache.constFind(path);
    if (it != cache.cend() && it->size == size && it->modified == modified) return it->result;
  }
  const ProbeResult result = Probe(path);
  // A probe cut short by the end of the program says nothing of the file.
  if (EndRequested()) return result;
  QMutexLocker hold(&lock);
  cache.insert(path, {size, modified, result});
  return result;
}
}  // namespace

bool Playable(const QString& path) {
  return CachedProbe(path).playable;
}

QSize FrameSize(const QString& path) {
  return CachedProbe(path).frame;
}

QString PlayableSuffix(MediaBackend& backend, const QString& path) {
  if (!files::IsRegularFile(path)) return QStringLiteral(" missing");
  return backend.Playable(path) ? QString() : QStringLiteral(" damaged");
}

}  // namespace media
