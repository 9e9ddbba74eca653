/*
 * Reads bounded parts of regular files, replaces files whole through a temporary one, adds the
 * owner's write permission and locks a folder, all on POSIX calls. The two base readers open
 * through OpenRegular and loop over ReadSome, and they return nullopt on failure, which keeps an
 * unreadable file apart from an empty one. Descriptors opened inside a function pass to an Fd once
 * they are to be kept, so early returns close them, while FolderLock keeps its own for as long as
 * it lives.
 */
#include "questions/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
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
  // Hands the descriptor to the caller, and the destructor then closes nothing. WriteWhole needs
  // this to check the result of close itself.
  int release() {
    const int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

// Opens a regular file for reading without waiting on a pipe or a device.
int OpenRegular(const QString& path) {
  // O_NONBLOCK keeps the open from waiting for a writer on a pipe. The type is then checked on the
  // descriptor, so the answer concerns the very file that was opened, even if the path changes
  // meanwhile.
  const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ssize_t ReadSome(int fd, char* buf, size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, buf, n);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

}  // namespace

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
  // A read may deliver less than asked, so the loop goes on until the limit or the end of the
  // file. A shorter file gives a shorter array, and an empty one an empty array, not nullopt.
  while (have < maxBytes) {
    const ssize_t got = ReadSome(fd.get(), out.data() + have, static_cast<size_t>(maxBytes - have));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    have += got;
  }
  out.truncate(have);
  return out;
}

// Splits the file at LF and drops one CR before it. Reading stops at maxLines or after scanLimit
// bytes, whichever comes first; a line cut off by the scan limit is still returned with what was
// read of it.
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
      // Set even for bytes that are not kept, so a last line without LF counts, while a final LF
      // adds no empty line.
      inLine = true;
      // One byte more than kept, so that a CR right after the kept part still drops.
      if (current.size() < keepPerLine + 1) current.append(c);
    }
  }
  if (inLine && lines.size() < maxLines) {
    if (current.endsWith('\r')) current.chop(1);
    lines.append(current);
  }
  // With keepPerLine 8, "12345678" and CR are held as nine bytes and lose the CR, leaving eight;
  // "123456789" is also held as nine and is cut here.
  for (QByteArray& l : lines)
    if (l.size() > keepPerLine) l.truncate(keepPerLine);
  return lines;
}

std::optional<QByteArray> ReadFirstLine(const QString& path, qint64 keep, qint64 scanLimit) {
  auto lines = ReadLines(path, 1, keep, scanLimit);
  if (!lines) return std::nullopt;
  return lines->isEmpty() ? QByteArray() : lines->front();
}

bool WriteWhole(const QString& path, const QByteArray& data) {
  const QByteArray target = Native(path);
  // The mode of the file being replaced; a link or anything else gets a fresh file.
  mode_t mode = 0666;
  bool keepMode = false;
  struct stat old {};
  if (::lstat(target.constData(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return false;
    if (S_ISREG(old.st_mode)) {
      mode = old.st_mode & 07777;
      keepMode = true;
    }
  }
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The temporary file sits beside the target, so the rename stays within one file system.
    // O_EXCL refuses a name already taken, and the next attempt number is tried, up to 100 times.
    temp = target + ".tmp" + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  Fd guard(fd);
  bool ok = true;
  // The mode given to open is reduced by the umask, so the old file's mode has to be set
  // explicitly.
  if (keepMode) ok = ::fchmod(fd, mode) == 0;
  qint64 done = 0;
  while (ok && done < data.size()) {
    const ssize_t put = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0)
      ok = false;
    else
      done += put;
  }
  // The data is flushed before the rename, so the target's name does not point to contents still
  // unwritten.
  ok = ok && ::fsync(fd) == 0;
  // The close stands left of the && so that it runs even after an earlier failure.
  ok = ::close(guard.release()) == 0 && ok;
  ok = ok && ::rename(temp.constData(), target.constData()) == 0;
  // On failure only the temporary file goes; the old target keeps its contents.
  if (!ok) ::unlink(temp.constData());
  return ok;
}

bool AddOwnerWrite(const QString& path) {
  Fd fd(::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    // A file without read permission for its owner cannot be opened this way;
    // such a file is still changed only when it is no link.
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mode & S_IWUSR) return true;
    return ::chmod(Native(path).constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_mode & S_IWUSR) return true;
  return ::fchmod(fd.get(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

FolderLock::FolderLock(const QString& folder) {
  fd_ = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int r;
  do r = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  // Only a lock held elsewhere clears held_. A folder that cannot be opened, or another flock
  // error, leaves held_ at its initial value.
  if (r != 0 && errno == EWOULDBLOCK) held_ = false;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace files
