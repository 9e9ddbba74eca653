#include "base/files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>

namespace files {

namespace {

QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

// An open descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

ssize_t ReadSome(int fd, char* buf, size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, buf, n);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

}  // namespace

int OpenRegular(const QString& path) {
  const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool IsRegularFile(const QString& path) {
  struct stat st {};
  return ::stat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<QByteArray> ReadHead(const QString& path, qint64 maxBytes) {
  Fd fd(OpenRegular(path));
  if (fd.get() < 0) return std::nullopt;
  QByteArray out;
  out.resize(maxBytes);
  qint64 have = 0;
  while (have < maxBytes) {
    const ssize_t got = ReadSome(fd.get(), out.data() + have, static_cast<size_t>(maxBytes - have));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    have += got;
  }
  out.truncate(have);
  return out;
}

std::optional<QList<QByteArray>> ReadLines(const QString& path, int maxLines, qint64 keepPerLine, qint64 scanLimit) {
  Fd fd(OpenRegular(path));
  if (fd.get() < 0) return std::nullopt;
  QList<QByteArray> lines;
  QByteArray current;
  bool inLine = false;
  qint64 scanned = 0;
  char buf[4096];
  while (lines.size() < maxLines && scanned < scanLimit) {
    const ssize_t got = ReadSome(fd.get(), buf, static_cast<size_t>(std::min<qint64>(sizeof buf, scanLimit - scanned)));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    scanned += got;
    for (ssize_t i = 0; i < got && lines.size() < maxLines; ++i) {
      const char c = buf[i];
      if (c == '\n') {
        if (current.endsWith('\r')) current.chop(1);
        lines.append(current);
        current.clear();
        inLine = false;
        continue;
      }
      inLine = true;
      // One byte more than kept, so that a CR right after the kept part still drops.
      if (current.size() < keepPerLine + 1) current.append(c);
    }
  }
  if (inLine && lines.size() < maxLines) {
    if (current.endsWith('\r')) current.chop(1);
    lines.append(current);
  }
  for (QByteArray& l : lines)
    if (l.size() > keepPerLine) l.truncate(keepPerLine);
  return lines;
}

std::optional<QByteArray> ReadFirstLine(const QString& path, qint64 keep, qint64 scanLimit) {
  auto lines = ReadLines(path, 1, keep, scanLimit);
  if (!lines) return std::nullopt;
  return lines->isEmpty() ? QByteArray() : lines->front();
}

namespace {

// Writes all of `n` bytes; false with errno set when the system takes no more.
bool WriteFully(int fd, const char* bytes, qint64 n) {
  qint64 done = 0;
  while (done < n) {
    errno = 0;
    const ssize_t put = ::write(fd, bytes + done, static_cast<size_t>(n - done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (errno == 0) errno = EIO;
      return false;
    }
    done += put;
  }
  return true;
}

// Replaces `path` through a temporary file with `data` and, when `tailFd` is an
// open file, everything that file holds from its current offset on.
bool WriteThroughTemporary(const QString& path, const QByteArray& data, int tailFd, int* error, bool* readError) {
  auto failed = [error](int e) {
    if (error) *error = e;
    return false;
  };
  const QByteArray target = Native(path);
  // The mode of the file being replaced; a link or anything else gets a fresh file.
  mode_t mode = 0666;
  bool keepMode = false;
  struct stat old {};
  if (::lstat(target.constData(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return failed(EISDIR);
    if (S_ISREG(old.st_mode)) {
      // A mode that keeps the owner from reading it back is no mode for a file the game lives on.
      mode = (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
      keepMode = true;
    }
  }
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp" + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failed(errno);
  }
  if (fd < 0) return failed(EEXIST);
  Fd guard(fd);
  int why = 0;
  auto step = [&why](bool done) {
    if (!done && why == 0) why = errno != 0 ? errno : EIO;
    return done;
  };
  bool ok = true;
  if (keepMode) ok = step(::fchmod(fd, mode) == 0);
  ok = ok && step(WriteFully(fd, data.constData(), data.size()));
  if (ok && tailFd >= 0) {
    // The rest of the old file follows as it stands, a piece at a time, however long.
    char buf[64 * 1024];
    for (;;) {
      errno = 0;
      const ssize_t got = ReadSome(tailFd, buf, sizeof buf);
      if (got < 0) {
        if (readError) *readError = true;
        ok = step(false);
        break;
      }
      if (got == 0) break;
      if (!(ok = step(WriteFully(fd, buf, got)))) break;
    }
  }
  ok = ok && step(::fsync(fd) == 0);
  ok = step(::close(guard.release()) == 0) && ok;
  ok = ok && step(::rename(temp.constData(), target.constData()) == 0);
  if (!ok) {
    ::unlink(temp.constData());
    return failed(why);
  }
  return true;
}

}  // namespace

bool WriteWhole(const QString& path, const QByteArray& data, int* error) {
  return WriteThroughTemporary(path, data, -1, error, nullptr);
}

bool ReplaceHead(const QString& path, const QByteArray& head, int* error, bool* readError) {
  Fd old(OpenRegular(path));
  if (old.get() < 0 || ::lseek(old.get(), head.size(), SEEK_SET) < 0) {
    if (error) *error = errno;
    if (readError) *readError = true;
    return false;
  }
  return WriteThroughTemporary(path, head, old.get(), error, readError);
}

bool IsOwnTemporary(const QString& fileName) {
  // Only the names WriteWhole gives (the file's own name, ".tmp", the process
  // number, "-" and the attempt; the files the game writes are start.dat, the
  // rotation logs and the slots) and those of the probe that asks whether a
  // folder can be written (".write-test-" and its letters or digits). The whole
  // name must match: "$" alone would let a line break follow.
  static const QRegularExpression re(QStringLiteral("\\A(?:(?:start\\.dat|\\d\\d\\.log|F\\d\\.log|\\d\\d\\.sav)\\."
                                                    "tmp\\d{1,10}-\\d{1,3}|\\.write-test-[A-Za-z0-9]{6,%1})\\z")
                                         .arg(kWriteProbeLetters));
  return re.match(fileName).hasMatch();
}

namespace {
// The folder's real path (links resolved), or empty.
QByteArray RealPath(const QString& path) {
  char* real = ::realpath(Native(path).constData(), nullptr);
  if (!real) return {};
  const QByteArray out(real);
  ::free(real);
  return out;
}
}  // namespace

int RemoveStaleTemporaries(const QString& folder, const QString& within) {
  // A folder the player linked to somewhere else is used as it is, but nothing
  // there is removed: what lies beside another program's files is not ours to judge.
  const QByteArray real = RealPath(folder);
  const QByteArray root = RealPath(within);
  if (real.isEmpty() || root.isEmpty()) return 0;
  if (real != root && !real.startsWith(root.endsWith('/') ? root : root + '/')) return 0;
  int removed = 0;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    if (!IsOwnTemporary(name)) continue;
    struct stat st {};
    const QByteArray p = Native(folder + QLatin1Char('/') + name);
    // Only a file this user made: another user's file of the same name stays.
    if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::unlink(p.constData()) == 0)
      ++removed;
  }
  return removed;
}

bool Remove(const QString& path) {
  return QFile::remove(path);
}

bool CanRemove(const QString& path) {
  Fd fd(OpenRegular(path));
  if (fd.get() < 0) return false;
  int flags = 0;
  if (::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) return false;
  QTemporaryFile probe(QFileInfo(path).absolutePath() + QLatin1Char('/') + QLatin1String(kWriteProbePrefix) +
                       QLatin1String("XXXXXX"));
  probe.setAutoRemove(false);
  if (!probe.open()) return false;
  probe.close();
  return ::unlink(Native(probe.fileName()).constData()) == 0;
}

bool AddOwnerReadWrite(const QString& path) {
  Fd fd(::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    // A file without read permission for its owner cannot be opened this way;
    // such a file is still changed only when it is no link.
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR)) return true;
    return ::chmod(Native(path).constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR)) return true;
  return ::fchmod(fd.get(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

FolderLock::FolderLock(const QString& folder) {
  fd_ = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int r;
  do r = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0 && errno == EWOULDBLOCK) held_ = false;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace files
