// The save slots as files: how a slot is listed, what a save writes, and
// that a slot that cannot be written stays as it was.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/savedgame.h"
#include "slotfiles.h"

// Exercises the save slot functions on real files in temporary folders, comparing listed text,
// stored bytes and failure messages exactly. RecordBytes supplies the bytes to plant in a slot or
// to expect from one. Writing goes through RecordForSave, which turns a game and a time into a
// record, and then WriteSlot; reading goes through ListSlot for the menu text or ResumableGame for
// a game to continue. Each test makes its own folder, so the tests share no state and need no
// order among themselves.
class SlotsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the two by name: it calls listing_data() first, then runs listing() once per
  // row, so renaming one without the other breaks the link.
  void listing_data();
  void listing();
  void emptyAndOddSlotsList_data();
  void emptyAndOddSlotsList();
  void saveWritesTheGameAsTheRecordHoldsIt();
  void namesTheCodePageCannotHoldGetStandIns_data();
  void namesTheCodePageCannotHoldGetStandIns();
  void slotThatCannotBeWrittenStaysAsItWas_data();
  void slotThatCannotBeWrittenStaysAsItWas();
  void saveKeepsEveryByteAfterTheRecord();
  void onlyAWholeRemovableGameCanBeResumed_data();
  void onlyAWholeRemovableGameCanBeResumed();
};

// Expected lines are the name, four spaces and the amount, then the date, two spaces and the time.
// The step picks the amount: 2 gives 2.000, 9 gives 160.000 and 15 gives 10,000.000.
void SlotsTest::listing_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  const QByteArray day = "16.12.2026";
  // The padding around the name goes, and the hour loses its leading zero: 09:05 is listed as
  // 9:05.
  QTest::newRow("step 9, 09:05") << RecordBytes("  Jana Nováková  ", 9, day, "09:05") << "Jana Nováková    160.000 Kč"
                                 << "středa 16. prosince 2026  9:05";
  QTest::newRow("step 15") << RecordBytes("Petr", 15, day, "23:59") << "Petr    10,000.000 Kč"
                           << "středa 16. prosince 2026  23:59";
  QTest::newRow("step 12") << RecordBytes("Petr", 12, "05.01.2026", "00:00") << "Petr    1,250.000 Kč"
                           << "pondělí 5. ledna 2026  0:00";
  QTest::newRow("step 2") << RecordBytes("Petr", 2, day, "10:30") << "Petr    2.000 Kč"
                          << "středa 16. prosince 2026  10:30";
  // Steps 0, 16 and -1 have no amount, yet the name and the four spaces after it stay.
  QTest::newRow("step 0: no amount") << RecordBytes("Petr", 0, day, "10:30") << "Petr    "
                                     << "středa 16. prosince 2026  10:30";
  QTest::newRow("step 16: no amount") << RecordBytes("Petr", 16, day, "10:30") << "Petr    "
                                      << "středa 16. prosince 2026  10:30";
  QTest::newRow("step -1: no amount") << RecordBytes("Petr", -1, day, "10:30") << "Petr    "
                                      << "středa 16. prosince 2026  10:30";
  QTest::newRow("empty name") << RecordBytes("", 5, day, "10:30") << "    10.000 Kč"
                              << "středa 16. prosince 2026  10:30";
  QTest::newRow("40-character name") << RecordBytes(QString(40, 'x'), 3, day, "10:30")
                                     << QString(40, 'x') + "    3.000 Kč"
                                     << "středa 16. prosince 2026  10:30";
  // A date that is not in the calendar is shown as the raw text from the file. Date and time fall
  // back separately, so a bad date leaves the time in place, and hour 25 further down leaves the
  // long date in place.
  QTest::newRow("no such day") << RecordBytes("Eva", 4, "31.02.2026", "10:30") << "Eva    5.000 Kč"
                               << "31.02.2026  10:30";
  QTest::newRow("date of letters") << RecordBytes("Eva", 4, "ab.cd.efgh", "10:30") << "Eva    5.000 Kč"
                                   << "ab.cd.efgh  10:30";
  QTest::newRow("hour 25") << RecordBytes("Eva", 4, day, "25:00") << "Eva    5.000 Kč"
                           << "středa 16. prosince 2026  25:00";
  QTest::newRow("time of letters") << RecordBytes("Eva", 4, day, "hh:mm") << "Eva    5.000 Kč"
                                   << "středa 16. prosince 2026  hh:mm";
  // With both parts blank, the two separating spaces must go as well, leaving an empty line.
  QTest::newRow("blank date and time") << RecordBytes("Eva", 4, "", "") << "Eva    5.000 Kč"
                                       << "";
  // 63 bytes of record plus these 7 make 70; the extra bytes must not alter either line.
  QTest::newRow("70 bytes: the first 63 count") << RecordBytes("Eva", 6, day, "08:15") + "1234567"
                                                << "Eva    20.000 Kč"
                                                << "středa 16. prosince 2026  8:15";
  // Short files list what they hold.
  QTest::newRow("empty file") << QByteArray() << "    "
                              << "";
  // The name fills bytes 0 to 39, so a cut at 40 loses the step and with it the amount.
  QTest::newRow("name only") << RecordBytes("Eva", 6, day, "08:15").left(40) << "Eva    "
                             << "";
  // The step takes bytes 40 and 41 and the date starts at 42, so 45 bytes keep the step and only
  // "16." of the date.
  QTest::newRow("cut in the date") << RecordBytes("Eva", 6, day, "08:15").left(45) << "Eva    20.000 Kč"
                                   << "16.";
  // Date (10 bytes) and time (5) end at byte 57. Only the three 16-bit values after them are cut
  // off, and the listing doesn't need those.
  QTest::newRow("cut before the flags") << RecordBytes("Eva", 6, day, "08:15").left(57) << "Eva    20.000 Kč"
                                        << "středa 16. prosince 2026  8:15";
}

void SlotsTest::listing() {
  QFETCH(QByteArray, file);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/03.sav";
  WriteFile(path, file);
  const saves::SlotListing l = saves::ListSlot(path);
  // Even a file of no bytes counts as an existing slot, unlike the cases in
  // emptyAndOddSlotsList().
  QVERIFY(l.exists);
  QCOMPARE(l.first, first);
  QCOMPARE(l.second, second);
  QCOMPARE(ReadAll(path), file);  // listing never touches the file
}

void SlotsTest::emptyAndOddSlotsList_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("no file") << "none";
  QTest::newRow("folder in the slot's place") << "folder";
  QTest::newRow("dangling link") << "link";
}

void SlotsTest::emptyAndOddSlotsList() {
  QFETCH(QString, kind);
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/07.sav";
  if (kind == "folder") QVERIFY(QDir().mkpath(path));
  // The target comes first and the link second. The target is never created, so the link itself
  // exists but leads nowhere.
  if (kind == "link") QVERIFY(QFile::link(tmp.path() + "/nowhere.sav", path));
  const saves::SlotListing l = saves::ListSlot(path);
  QVERIFY(!l.exists);
  QCOMPARE(l.first, QString());
  QCOMPARE(l.second, QString());
}

void SlotsTest::saveWritesTheGameAsTheRecordHoldsIt() {
  QTemporaryDir tmp;
  QVERIFY(QDir(tmp.path()).mkpath("save"));
  QCOMPARE(saves::SlotPath(tmp.path(), 1), tmp.path() + "/save/01.sav");
  QCOMPARE(saves::SlotPath(tmp.path(), 9), tmp.path() + "/save/09.sav");
  const QString path = saves::SlotPath(tmp.path(), 3);
  // The 41 seconds have no place in the record: the expected time is 09:05.
  const QDateTime morning(QDate(2026, 12, 16), QTime(9, 5, 41));
  const struct {
    QString name;
    int next;
    int audience, fifty, phone;
    QByteArray bytes;
  } cases[] = {
      {"  Jiří Novák  ", 9, -1, 0, -1, RecordBytes("Jiří Novák", 9, "16.12.2026", "09:05", -1, 0, -1)},
      {"Žofie Marie Alžběta Kateřina Ludmila Nováčková", 15, 0, 0, 0,
       RecordBytes("Žofie Marie Alžběta Kateřina Ludmila Nov", 15, "16.12.2026", "09:05", 0, 0, 0)},
  };
  // Both cases go to slot 3, so the second save also shows that an existing game is replaced. Its
  // name is cut after 40 characters, in the middle of the surname.
  for (const auto& c : cases) {
    const saves::SavedGameRecord r =
        saves::RecordForSave({c.name, c.next, int16_t(c.audience), int16_t(c.fifty), int16_t(c.phone)}, morning);
    QString why;
    QVERIFY2(saves::WriteSlot(path, r, &why), qPrintable(why));
    QCOMPARE(ReadAll(path), c.bytes);
    // Listed back exactly as stored.
    const saves::SlotListing l = saves::ListSlot(path);
    // Cutting at the first run of four spaces yields the name only because neither test name
    // contains such a run.
    QCOMPARE(l.first.left(l.first.indexOf("    ")), r.SavedName);
  }
  // Evening times keep two digits in the file.
  const saves::SavedGameRecord late =
      saves::RecordForSave({"Eva", 2, -1, -1, -1}, QDateTime(QDate(2027, 1, 2), QTime(23, 59)));
  QCOMPARE(late.SavedDate, QString("02.01.2027"));
  QCOMPARE(late.SavedTime, QString("23:59"));
}

void SlotsTest::namesTheCodePageCannotHoldGetStandIns_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("stored");
  QTest::newRow("Czech letters stay") << "Řehoř Šťastný"
                                      << "Řehoř Šťastný";
  QTest::newRow("other letters of the code page stay") << "Zoë Łukasiewicz Größe €"
                                                       << "Zoë Łukasiewicz Größe €";
  // These letters have a base letter the code page does hold, so only the mark is dropped: ñ
  // becomes n and Å becomes A.
  QTest::newRow("letter with a mark the code page lacks") << "Peña Åsa"
                                                          << "Pena Asa";
  // Ø does not decompose in Unicode into O and a mark, so there is no base letter to keep and it
  // becomes a question mark.
  QTest::newRow("letter without a base") << "Øystein"
                                         << "?ystein";
  QTest::newRow("another script") << "李 Wei"
                                  << "? Wei";
  // \U takes exactly eight hex digits, so the final B is a letter of its own. The emoji is two
  // UTF-16 units in a QString but must give one question mark, not two.
  QTest::newRow("one stand-in for a character beyond 16 bits") << "A\U0001F600B"
                                                               << "A?B";
  // U+030C is the combining caron; with the e before it, it composes to ě, which the code page
  // has.
  QTest::newRow("base letter and combining mark are one letter") << "Ve\u030Cra"
                                                                 << "Věra";
  QTest::newRow("control character") << "Tab\tX"
                                     << "Tab?X";
  QTest::newRow("question mark stays") << "Kdo?"
                                       << "Kdo?";
}

void SlotsTest::namesTheCodePageCannotHoldGetStandIns() {
  QFETCH(QString, name);
  QFETCH(QString, stored);
  QCOMPARE(saves::StoreableName(name), stored);
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/01.sav";
  const auto r = saves::RecordForSave({name, 4, -1, -1, -1}, QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
  QVERIFY(saves::WriteSlot(path, r));
  const QByteArray bytes = ReadAll(path);
  // The code page uses one byte per character, so the 40-byte field is the stored name padded with
  // spaces.
  QCOMPARE(bytes.left(40), Cp1250(stored).leftJustified(40, ' '));
  // 0x1A is the ASCII substitute character; an unstorable letter must reach the file as a question
  // mark instead.
  QVERIFY(!bytes.left(40).contains('\x1a'));
  // What the list shows is what the file holds.
  QCOMPARE(saves::ListSlot(path).first, stored + "    5.000 Kč");
}

void SlotsTest::slotThatCannotBeWrittenStaysAsItWas_data() {
  AddObstacleRows();
}

void SlotsTest::slotThatCannotBeWrittenStaysAsItWas() {
  QFETCH(Obstacle, obstacle);
  QFETCH(QString, reason);
  QTemporaryDir tmp;
  const QString saveDir = tmp.path() + "/save";
  const QString path = ObstructedSlot(saveDir);
  const QByteArray old = RecordBytes("Stará hra", 7, "01.01.2026", "10:00");
  // Declared after tmp and therefore destroyed before it, so the mounts object is gone by the time
  // the folder is removed.
  TestMounts mounts;
  if (!PrepareObstacle(obstacle, saveDir, mounts)) QSKIP("no small file system can be mounted here");
  PlaceObstacle(obstacle, saveDir, old);
  // A failed check inside a helper only returns from that helper, so the test has to ask and stop
  // by itself.
  if (QTest::currentTestFailed()) return;
  const auto r = saves::RecordForSave({"Nová hra", 9, -1, -1, -1}, QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
  QString why;
  QVERIFY(!saves::WriteSlot(path, r, &why));
  QCOMPARE(why, reason);
  VerifyObstacleStays(obstacle, saveDir, old);
  if (QTest::currentTestFailed()) return;
  // Nothing half-written is left behind beside the slot either.
  if (QFileInfo(saveDir).isDir()) {
    // Without QDir::Hidden a leftover whose name begins with a dot would go unnoticed.
    const QStringList left = QDir(saveDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, QStringList{"03.sav"});
  }
}

void SlotsTest::saveKeepsEveryByteAfterTheRecord() {
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/04.sav";
  const auto r = saves::RecordForSave({"Nová hra", 9, -1, 0, -1}, QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
  // Short, exactly at 64 KiB beyond the record, and far beyond it.
  for (const int size : {7, 64 * 1024, 300 * 1024 + 3}) {
    QByteArray tail(size, '\0');
    // Since 31 is odd, the pattern runs through all 256 byte values before repeating: 7, 38, 69
    // and so on, with 255 at i = 8 wrapping to 30 at i = 9. Zero bytes are included, and a tail
    // shifted by a few bytes would not match.
    for (int i = 0; i < size; ++i) tail[i] = char((i * 31 + 7) & 0xFF);
    WriteFile(path, RecordBytes("Stará hra", 4, "01.01.2026", "10:00") + tail);
    QVERIFY(saves::WriteSlot(path, r));
    const QByteArray now = ReadAll(path);
    // For the 7-byte tail this is 70: the record is overwritten in place of the old one, and the
    // file neither shrinks nor grows.
    QCOMPARE(now.size(), 63 + size);
    QVERIFY(now == saves::Serialize(r) + tail);
  }
}

namespace {
// Sets or clears the immutable mark of a file; false where the file system has none.
bool SetImmutable(const QString& path, bool on) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Starts from the flags just read, so the file's other attributes survive. If that read failed,
  // the && below keeps the set call from being made. Linux also demands a privilege for this flag,
  // so an ordinary user gets false too.
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

void SlotsTest::onlyAWholeRemovableGameCanBeResumed_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("why");  // empty: it can be resumed
  QTest::newRow("whole game") << "whole"
                              << "";
  // One byte short of a record. ListSlot shows what a short file holds, but resuming needs all 63
  // bytes.
  QTest::newRow("62 bytes") << "short"
                            << "Soubor 06.sav je poškozený.";
  QTest::newRow("step 16") << "step 16"
                           << "Soubor 06.sav je poškozený.";
  QTest::newRow("folder in its place") << "folder"
                                       << "Soubor 06.sav nelze přečíst.";
  // A saved game may be loaded only once, so a slot that cannot be deleted is refused although its
  // content is whole.
  QTest::newRow("read-only save folder") << "read-only folder"
                                         << "Soubor 06.sav nelze smazat, a uloženou hru lze načíst jen jednou.";
  QTest::newRow("immutable file") << "immutable"
                                  << "Soubor 06.sav nelze smazat, a uloženou hru lze načíst jen jednou.";
}

void SlotsTest::onlyAWholeRemovableGameCanBeResumed() {
  QFETCH(QString, slot);
  QFETCH(QString, why);
  QTemporaryDir tmp;
  const QString saveDir = tmp.path() + "/save";
  QVERIFY(QDir().mkpath(saveDir));
  const QString path = saveDir + "/06.sav";
  const QByteArray whole = RecordBytes("Eva", 12, "14.12.2026", "21:47", -1, 0, -1);
  if (slot == "folder")
    QVERIFY(QDir().mkpath(path));
  else
    WriteFile(path, slot == "short" ? whole.left(62) : slot == "step 16" ? RecordBytes("Eva", 16, "", "") : whole);
  TestMounts mounts;
  // The file has to be written before this, as nothing can be created once the folder is
  // read-only.
  if (slot == "read-only folder") QVERIFY(mounts.ReadOnly(saveDir));
  if (slot == "immutable" && !SetImmutable(path, true)) QSKIP("no immutable files here");
  QString said;
  const auto game = saves::ResumableGame(path, &said);
  // Cleared before the comparisons, because a failing one returns at once and the temporary folder
  // could not then delete the file.
  if (slot == "immutable") QVERIFY(SetImmutable(path, false));
  QCOMPARE(said, why);
  QCOMPARE(game.has_value(), why.isEmpty());
  if (game) {
    QCOMPARE(game->SavedName.trimmed(), QStringLiteral("Eva"));
    QCOMPARE(game->NextQuestion, int16_t(12));
    // The stored values were -1, 0, -1, so a 0 here shows that the middle one was read.
    QCOMPARE(game->FiftyFiftyLeft, int16_t(0));
  }
  // Asking changes nothing: the slot stays, and no probe is left beside it.
  QVERIFY(QFileInfo::exists(path));
  QCOMPARE(QDir(saveDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"06.sav"});
}

// Runs without a GUI application, so no display is needed. The .moc include has to follow because
// a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SlotsTest)
#include "tst_slots.moc"
