#pragma once
// Reading and writing the player's folder safely: only regular files are read,
// a read never blocks on a pipe or a device, a write replaces the file whole
// (a temporary file and a rename) and never goes through a symbolic link.
#include <QByteArray>
#include <QString>
#include <optional>

namespace files {

// A regular file, or a link to one. Folders, pipes, devices and sockets are not.
bool IsRegularFile(const QString& path);

// Opens a regular file for reading without ever waiting on it: a FIFO, a device
// or anything else is refused. The descriptor, or -1; the caller closes it.
int OpenRegular(const QString& path);

// At most `maxBytes` from the start of a regular file; nullopt when the path is
// no regular file or cannot be read.
std::optional<QByteArray> ReadHead(const QString& path, qint64 maxBytes);

// The first line (without its CR/LF) of a regular file. At most `scanLimit` bytes
// are looked at; of a longer line only its first `keep` bytes are kept.
std::optional<QByteArray> ReadFirstLine(const QString& path, qint64 keep, qint64 scanLimit);

// Up to `maxLines` lines, each cut to `keepPerLine` bytes (the rest of a line is
// dropped unread as far as possible); reading stops after `scanLimit` bytes.
std::optional<QList<QByteArray>> ReadLines(const QString& path, int maxLines, qint64 keepPerLine, qint64 scanLimit);

// Replaces `path` with `data` through a temporary file in the same folder and a
// rename: the file is whole or not written at all. A symbolic link in its place
// is replaced by the file, never followed; an existing file keeps its mode, with
// read and write for its owner (what the game writes it must read again). On
// failure `error` (if given) holds the system's error number.
bool WriteWhole(const QString& path, const QByteArray& data, int* error = nullptr);

// As WriteWhole for an existing regular file whose first head.size() bytes
// `head` replaces: every byte the file holds after them follows unchanged,
// however many (copied a piece at a time, never all held at once). On failure
// the file is as it was; `readError` tells that the old file could not be read.
bool ReplaceHead(const QString& path, const QByteArray& head, int* error = nullptr, bool* readError = nullptr);

// The name of a temporary file the game makes in its folders: WriteWhole's
// "<name>.tmp<pid>-<n>" beside start.dat, a log or a slot, and the write probe's
// ".write-test-" and letters. A process killed at the wrong moment leaves one behind.
bool IsOwnTemporary(const QString& fileName);
// The prefix of the write probe's temporary files, and how many letters at most
// follow it: the probe that tests a folder is as long as the longest name the
// game writes there ("start.dat.tmp" with a ten-digit process number and "-99").
inline constexpr char kWriteProbePrefix[] = ".write-test-";
inline constexpr int kWriteProbeLetters = 14;
// Removes the temporaries a cut-short write left in `folder` (files of this
// user only, never folders or links, nothing else) when `folder` lies within
// `within`, the player's folder, once links are resolved; a folder linked
// from elsewhere is left alone. Returns how many went.
int RemoveStaleTemporaries(const QString& folder, const QString& within);

// Removes the file, or a link in its place (never what the link points to);
// false when nothing went.
bool Remove(const QString& path);

// Whether this process could remove the regular file: its folder lets files be
// made and removed (asked of the file system with a probe file, since mode bits
// say nothing for root or a read-only mount) and the file is not marked
// immutable or append-only.
bool CanRemove(const QString& path);

// Gives the owner read and write permission if the regular file lacks either;
// nothing else changes and a link is never followed. False when the path is no
// such file.
bool AddOwnerReadWrite(const QString& path);

// One running game per program folder: the folder itself is locked while the
// lock lives. The system drops the lock with the process, so a crashed game
// never leaves it stuck.
class FolderLock {
 public:
  explicit FolderLock(const QString& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // False only when another running copy holds the folder; a folder that
  // cannot be locked at all (no such folder, no support) does not stop a game.
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = true;
};

}  // namespace files
