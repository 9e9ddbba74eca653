#include "media/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifndef OTAZOVNA_INSTALLED_DATADIR
#define OTAZOVNA_INSTALLED_DATADIR ""
#endif

namespace {

QString Normalised(const QString& relative) {
  QString r = relative;
  r.replace('\\', '/');
  while (r.startsWith('/')) r.remove(0, 1);
  return r;
}

bool HoldsContent(const QString& dir) {
  return !dir.isEmpty() && QFileInfo(dir + "/qst").isDir() && QFileInfo(dir + "/gfx.ini").isFile();
}

// Asks the file system itself: permission bits say nothing for root or read-only mounts.
bool CanWriteInto(const QString& dir) {
  if (!QFileInfo(dir).isDir()) return false;
  QTemporaryFile probe(dir + "/.write-test-XXXXXX");
  return probe.open();
}

}  // namespace

bool GameFolders::IsPlayerData(const QString& relative) {
  const QString r = Normalised(relative);
  const QString first = r.section('/', 0, 0).toLower();
  return first == QLatin1String("start.dat") || first == QLatin1String("logs") || first == QLatin1String("save");
}

QString GameFolders::Path(const QString& relative) const {
  const QString r = Normalised(relative);
  return (IsPlayerData(r) ? data : content) + "/" + r;
}

GameFolders ResolveGameFolders(const FolderCandidates& where) {
  GameFolders f;
  if (HoldsContent(where.programDir) && CanWriteInto(where.programDir)) {
    f.content = f.data = where.programDir;
    f.portable = true;
    return f;
  }
  f.content = where.programDir;
  for (const QString& dir : where.installedData) {
    if (HoldsContent(dir)) {
      f.content = QDir::cleanPath(dir);
      break;
    }
  }
  const QString base = !where.xdgDataHome.isEmpty() && QDir::isAbsolutePath(where.xdgDataHome)
                           ? where.xdgDataHome
                           : where.home + "/.local/share";
  f.data = QDir::cleanPath(base + "/otazovna");
  bool made = QDir().mkpath(f.data);
  for (const char* sub : {"logs", "save"}) made = QDir().mkpath(f.data + "/" + sub) && made;
  f.dataWritable = made && CanWriteInto(f.data) && CanWriteInto(f.data + "/save");
  return f;
}

FolderCandidates DefaultFolderCandidates(const QString& programDir) {
  FolderCandidates c;
  c.programDir = QDir::cleanPath(programDir);
  c.installedData << QDir::cleanPath(programDir + "/../share/otazovna")
                  << QDir::cleanPath(programDir + "/../../share/otazovna");
  if (*OTAZOVNA_INSTALLED_DATADIR) c.installedData << QString::fromUtf8(OTAZOVNA_INSTALLED_DATADIR);
  c.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
  c.home = QDir::homePath();
  return c;
}
