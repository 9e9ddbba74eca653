#pragma once
// Folders a test puts something over: a tiny file system that fills up, a
// read-only view. Everything is undone when the object goes, so declare it
// after the temporary folder it mounts into.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>

class TestMounts {
 public:
  TestMounts() = default;
  TestMounts(const TestMounts&) = delete;
  TestMounts& operator=(const TestMounts&) = delete;
  ~TestMounts() {
    for (auto it = mounted_.crbegin(); it != mounted_.crend(); ++it)
      ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
    for (const QString& dir : chmodded_) ::chmod(QFile::encodeName(dir).constData(), 0755);
  }

  // A file system of one 4 KiB page over `dir` (made if missing): the first
  // file with any content fills it. False where this process may not mount.
  bool SmallDisk(const QString& dir) {
    if (!QDir().mkpath(dir)) return false;
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=4k") != 0) return false;
    mounted_ << dir;
    return true;
  }

  // `dir` can no longer be changed: files in it can be neither made nor
  // removed. For root (whom modes do not stop) a read-only view of the folder
  // mounted over itself; for others the mode 0555.
  bool ReadOnly(const QString& dir) {
    const QByteArray d = QFile::encodeName(dir);
    if (::geteuid() != 0) {
      if (::chmod(d.constData(), 0555) != 0) return false;
      chmodded_ << dir;
      return true;
    }
    if (::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
    mounted_ << dir;
    return ::mount(nullptr, d.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }

 private:
  QStringList mounted_;
  QStringList chmodded_;
};
