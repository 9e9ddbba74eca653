#pragma once
// Slot files spelled out byte by byte, and what can stand in the way of a
// save (a folder in the slot file's place, a read-only slot, no save folder, a
// file named save, a full disk): shared by the tests of the slot record and of the save
// screen, so both meet the same obstacles and expect the same words.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QStringEncoder>
#include <QTest>

#include "common/mounts.h"

inline QByteArray Cp1250(const QString& s) {
  QStringEncoder enc("windows-1250");
  return enc.encode(s);
}

inline QByteArray Le16(int v) {
  const auto u = static_cast<quint16>(static_cast<int16_t>(v));
  return QByteArray(1, char(u & 0xFF)) + QByteArray(1, char(u >> 8));
}

// A slot record: name (40 bytes), next step, date (10), time (5) and the
// lifeline flags in the file's order.
inline QByteArray RecordBytes(const QString& name, int next, const QByteArray& date, const QByteArray& time,
                              int audience = -1, int fifty = -1, int phone = -1) {
  QByteArray b = Cp1250(name).leftJustified(40, ' ', true);
  b += Le16(next);
  b += date.leftJustified(10, ' ', true);
  b += time.leftJustified(5, ' ', true);
  b += Le16(audience) + Le16(fifty) + Le16(phone);
  return b;
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
  QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// ---- What stands in the way of a save into slot 3 ----------------------------

enum class Obstacle { FolderInSlotsPlace, ReadOnlySlot, NoSaveFolder, SaveIsAFile, FullDisk };
Q_DECLARE_METATYPE(Obstacle)

// The slot file the obstacles stand in front of, in `saveDir`.
inline QString ObstructedSlot(const QString& saveDir) {
  return saveDir + "/03.sav";
}

// Columns `obstacle` and `reason` (the second line of the game's message)
// with one row for each obstacle.
inline void AddObstacleRows() {
  QTest::addColumn<Obstacle>("obstacle");
  QTest::addColumn<QString>("reason");
  QTest::newRow("folder in the file's place") << Obstacle::FolderInSlotsPlace << "Na místě souboru 03.sav je složka.";
  QTest::newRow("read-only file") << Obstacle::ReadOnlySlot << "Soubor 03.sav je jen pro čtení.";
  QTest::newRow("no save folder") << Obstacle::NoSaveFolder << "Chybí složka save.";
  QTest::newRow("save is a file") << Obstacle::SaveIsAFile << "Chybí složka save.";
  QTest::newRow("full disk") << Obstacle::FullDisk << "Na disku už není místo.";
}

// The full disk is a file system of one page mounted over the save folder,
// which slot 3 fills; false (the case cannot be made here) where this process
// may not mount. Every other obstacle needs nothing beforehand.
inline bool PrepareObstacle(Obstacle o, const QString& saveDir, TestMounts& mounts) {
  return o != Obstacle::FullDisk || mounts.SmallDisk(saveDir);
}

// True when slot 3 holds a game before the save, so that saving asks first.
inline bool SlotHoldsAGame(Obstacle o) {
  return o == Obstacle::ReadOnlySlot || o == Obstacle::FullDisk;
}

// True when no slot at all can be written, not just slot 3.
inline bool BlocksEverySlot(Obstacle o) {
  return o == Obstacle::NoSaveFolder || o == Obstacle::SaveIsAFile || o == Obstacle::FullDisk;
}

// Content of the file that takes the save folder's place.
inline QByteArray NotAFolder() {
  return "not a folder";
}

// Puts the obstacle in place (after PrepareObstacle); `saveDir` may or may not
// exist beforehand. The read-only slot, and the slot on the full disk, hold `old`.
inline void PlaceObstacle(Obstacle o, const QString& saveDir, const QByteArray& old) {
  const QString slot = ObstructedSlot(saveDir);
  switch (o) {
    case Obstacle::FolderInSlotsPlace:
      QVERIFY(QDir().mkpath(slot));
      break;
    case Obstacle::ReadOnlySlot:
      QVERIFY(QDir().mkpath(saveDir));
      WriteFile(slot, old);
      QVERIFY(QFile::setPermissions(slot, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
      break;
    case Obstacle::NoSaveFolder:
      QVERIFY(QDir(saveDir).removeRecursively());
      QVERIFY(!QFileInfo::exists(saveDir));
      break;
    case Obstacle::SaveIsAFile:
      QVERIFY(QDir(saveDir).removeRecursively());
      WriteFile(saveDir, NotAFolder());
      break;
    case Obstacle::FullDisk:
      WriteFile(slot, old);
      break;
  }
}

// The obstacle is still there as it was: the failed save changed nothing.
inline void VerifyObstacleStays(Obstacle o, const QString& saveDir, const QByteArray& old) {
  const QString slot = ObstructedSlot(saveDir);
  switch (o) {
    case Obstacle::FolderInSlotsPlace:
      QVERIFY(QFileInfo(slot).isDir());
      break;
    case Obstacle::ReadOnlySlot:
    case Obstacle::FullDisk:
      QCOMPARE(ReadAll(slot), old);
      break;
    case Obstacle::NoSaveFolder:
      QVERIFY(!QFileInfo::exists(saveDir));
      break;
    case Obstacle::SaveIsAFile:
      QVERIFY(QFileInfo(saveDir).isFile());
      QCOMPARE(ReadAll(saveDir), NotAFolder());
      break;
  }
}
