#include "media/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "base/files.h"

#ifndef OTAZOVNA_INSTALLED_DATADIR
#define OTAZOVNA_INSTALLED_DATADIR ""
#endif

namespace {

// Makes a path relative with forward slashes, so "\\sfx\\bgm1.wav" becomes "sfx/bgm1.wav" and can
// be appended to a folder.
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
// The probe is a named file as long as the longest name the game writes, so a
// folder whose path leaves no room for those names fails here and not at the
// first save. (An unnamed temporary file would not test the name at all.)
bool CanWriteInto(const QString& dir) {
  if (!QFileInfo(dir).isDir()) return false;
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray name = QFile::encodeName(dir) + '/' + files::kWriteProbePrefix;
    for (int i = 0; i < files::kWriteProbeLetters; ++i)
      name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(name.constData());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// mkdir -p by the bytes of the path.
bool MakeNativePath(const QByteArray& path) {
  // The search starts at 1 to skip the root slash: "/a/b" makes "/a", then "/a/b". EEXIST also
  // covers a plain file of that name, hence the final stat.
  for (qsizetype at = path.indexOf('/', 1);; at = path.indexOf('/', at + 1)) {
    const QByteArray part = at < 0 ? path : path.left(at);
    if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) return false;
    if (at < 0) break;
  }
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A name for the folder at `path` that Qt can hold: the descriptor of the open
// folder in /proc. Empty when there is none.
QString FolderByDescriptor(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return QString();
  const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
  if (QFileInfo(name).isDir()) return name;  // stays open for the run
  ::close(fd);
  return QString();
}

}  // namespace

bool GameFolders::IsPlayerData(const QString& relative) {
  const QString r = Normalised(relative);
  // Only the whole first component counts, in any case: "Save/01.sav" is player data,
  // "saves/01.sav" is content.
  const QString first = r.section('/', 0, 0).toLower();
  return first == QLatin1String("start.dat") || first == QLatin1String("logs") || first == QLatin1String("save");
}

QString GameFolders::Path(const QString& relative) const {
  const QString r = Normalised(relative);
  return (IsPlayerData(r) ? data : content) + "/" + r;
}

GameFolders ResolveGameFolders(const FolderCandidates& where) {
  GameFolders f;
  // Both conditions must hold; a program folder that is read-only falls through to the player's
  // folder. The writable flags keep their default of true here.
  if (HoldsContent(where.programDir) && CanWriteInto(where.programDir)) {
    f.content = f.data = where.programDir;
    f.portable = true;
    return f;
  }
  // Stays the content folder when no installed candidate holds content.
  f.content = where.programDir;
  for (const QString& dir : where.installedData) {
    if (HoldsContent(dir)) {
      f.content = QDir::cleanPath(dir);
      break;
    }
  }
  // An empty or relative XDG_DATA_HOME is ignored in favour of the home folder.
  const QByteArray base = where.xdgDataHome.startsWith('/') ? where.xdgDataHome : where.home + "/.local/share";
  const QByteArray native = base + "/otazovna";
  bool made;
  // Bytes that do not survive decoding and encoding would name a different folder, so such a path
  // must avoid QString.
  if (QFile::encodeName(QFile::decodeName(native)) == native) {
    f.data = QDir::cleanPath(QFile::decodeName(native));
    made = QDir().mkpath(f.data);
  } else {
    made = MakeNativePath(native);
    f.data = FolderByDescriptor(native);
    f.dataShown = QFile::decodeName(native);  // as near as a text gets
    made = made && !f.data.isEmpty();
    if (f.data.isEmpty()) f.data = QStringLiteral("/proc/self/fd/-1");  // names nothing: nothing is written elsewhere
  }
  const bool saveMade = made && QDir().mkpath(f.data + "/save");
  const bool logsMade = made && QDir().mkpath(f.data + "/logs");
  // start.dat lies directly in the data folder, so that folder and save must both accept a file.
  f.dataWritable = saveMade && CanWriteInto(f.data) && CanWriteInto(f.data + "/save");
  f.logsWritable = logsMade && CanWriteInto(f.data + "/logs");
  return f;
}

FolderCandidates DefaultFolderCandidates(const QString& programDir) {
  FolderCandidates c;
  c.programDir = QDir::cleanPath(programDir);
  c.installedData << QDir::cleanPath(programDir + "/../share/otazovna")
                  << QDir::cleanPath(programDir + "/../../share/otazovna");
  if (*OTAZOVNA_INSTALLED_DATADIR) c.installedData << QString::fromUtf8(OTAZOVNA_INSTALLED_DATADIR);
  c.xdgDataHome = qgetenv("XDG_DATA_HOME");
  c.home = qgetenv("HOME");
  if (c.home.isEmpty()) c.home = QFile::encodeName(QDir::homePath());
  return c;
}
