// The question bank on disk: counting, rotation logs, the draws, and the
// fixed records read from short or odd files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/fields.h"
#include "common/scripted_random.h"
#include "core/savedgame.h"
#include "questions/bank.h"
#include "questions/records.h"

namespace {

// A throwaway game folder with the qst and logs directories the bank expects. QTemporaryDir
// deletes it when the object goes out of scope, so tests share no files.
struct Folder {
  QTemporaryDir tmp;
  Folder() {
    QDir(tmp.path()).mkpath("qst");
    QDir(tmp.path()).mkpath("logs");
  }
  QString dir() const { return tmp.path(); }
  // An empty file is enough here, since counting and drawing are checked by file name and not by
  // content.
  void Touch(const QString& name) {
    QFile f(tmp.path() + "/qst/" + name);
    f.open(QIODevice::WriteOnly);
  }
  // Replaces the whole log. The QFile destructor closes and flushes it at the end of the call, so
  // the bank can read it at once.
  void Log(const QString& name, const QByteArray& text) {
    QFile f(tmp.path() + "/logs/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
  // Splitting at the line feed leaves the carriage return on each line and adds an empty element
  // after the final line break. A log of 50 lines therefore comes back as 51 elements.
  QList<QByteArray> LogLines(const QString& name) {
    QFile f(tmp.path() + "/logs/" + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll().split('\n');
  }
};

}  // namespace

class BankTest : public QObject {
  Q_OBJECT
 private slots:
  void countingFollowsTheNamePatterns();
  void avoidCountIsHalfCappedAtFifty();
  void rewriteKeepsFiftyLinesNewestFirst();
  void mainDrawAvoidsOnlyTheLeadingEntries();
  void mainDrawReportsWhenNothingIsDrawable();
  void mainDrawRepeatsWhenOnlyTheAvoidListStandsInTheWay();
  void qualifierDrawUsesItsGroupsLog();
  void shortQuestionFileReadsAsSpacesAndZeros();
  void savedRecordMatchesItsByteLayout();
};

void BankTest::countingFollowsTheNamePatterns() {
  Folder f;
  const struct {
    const char* name;
    int index;
  } counted[] = {{"01-001.qst", 1},  {"01-000.qst", 1},  {"15-999.qst", 15}, {"16-001.qst", 16},
                 {"20-010.qst", 20}, {"F1-001.qst", 16}, {"F5-123.qst", 20}};
  // Each name breaks the pattern in one way: a level or group out of range, a wrong letter case, a
  // missing digit or a longer ending.
  const char* ignored[] = {"00-001.qst", "21-001.qst", "F0-001.qst", "F6-001.qst",     "01-001.QST",
                           "1-001.qst",  "01-01.qst",  "f1-001.qst", "01-001.qst.bak", "readme.txt"};
  for (const auto& c : counted) f.Touch(c.name);
  for (const char* n : ignored) f.Touch(n);
  qbank::QuestionCounts counts;
  // The text gives main questions, then qualifier ones: 01-001, 01-000 and 15-999 make 3; 16-001,
  // 20-010, F1-001 and F5-123 make 4. Number 000 is counted here although the main draw never
  // takes it.
  QCOMPARE(qbank::CountQuestions(f.dir(), counts), QString("3 + 4"));
  QCOMPARE(counts[1], 2);
  QCOMPARE(counts[15], 1);
  QCOMPARE(counts[16], 2);  // 16-001 and F1-001
  QCOMPARE(counts[20], 2);
  QCOMPARE(counts[2] + counts[17] + counts[18] + counts[19], 0);

  // counts still holds the numbers from above. A folder without qst must give a result rather than
  // fail.
  Folder empty;
  QDir(empty.dir()).rmdir("qst");
  QCOMPARE(qbank::CountQuestions(empty.dir(), counts), QString("0 + 0"));
}

void BankTest::avoidCountIsHalfCappedAtFifty() {
  // Odd counts round down, so 7 gives 3 and a single question avoids nothing. The cap is first
  // reached at 100.
  const int table[][2] = {{0, 0}, {1, 0}, {2, 1}, {7, 3}, {100, 50}, {101, 50}, {250, 50}};
  for (const auto& row : table) QCOMPARE(qbank::AvoidCount(row[0]), row[1]);
}

void BankTest::rewriteKeepsFiftyLinesNewestFirst() {
  Folder f;
  const QString path = f.dir() + "/logs/03.log";
  // A missing log: the number followed by 49 empty lines.
  QVERIFY(qbank::WriteRotationLog(path, "042", qbank::ReadRotationLog(path)));
  QList<QByteArray> lines = f.LogLines("03.log");
  QCOMPARE(lines.size(), 51);
  QCOMPARE(lines[0], QByteArray("042\r"));
  QCOMPARE(lines[1], QByteArray("\r"));
  QCOMPARE(lines[50], QByteArray());
  // A full log of garbage and overlong content: 49 old lines kept, the 50th drops out.
  QByteArray old;
  for (int i = 1; i <= 60; ++i) old += QByteArray::number(i) + (i == 7 ? "xyz" : "") + "\r\n";
  f.Log("03.log", old);
  QStringList recent = qbank::ReadRotationLog(path);
  QCOMPARE(recent.size(), 50);
  QCOMPARE(recent[6], QString("7xyz"));
  QVERIFY(qbank::WriteRotationLog(path, "100", recent));
  lines = f.LogLines("03.log");
  QCOMPARE(lines[0], QByteArray("100\r"));
  QCOMPARE(lines[1], QByteArray("1\r"));
  QCOMPARE(lines[49], QByteArray("49\r"));
  QCOMPARE(lines.size(), 51);
  // An unwritable log is reported, not fatal.
  QVERIFY(!qbank::WriteRotationLog(f.dir() + "/no/such/folder.log", "001", recent));
}

void BankTest::mainDrawAvoidsOnlyTheLeadingEntries() {
  Folder f;
  for (const char* n : {"07-001.qst", "07-500.qst", "07-999.qst"}) f.Touch(n);
  f.Log("07.log", "500\r\n001\r\n");
  qbank::QuestionCounts counts{};
  counts[7] = 3;  // avoid 1: only "500" is avoided, "001" on line 2 is not
  // The expected numbers fit Int(value x 999) + 1: 0.5 gives 500, 0.3 gives 300 and 0.0 gives 001.
  // Number 300 has no file, so it costs a value without ending the draw.
  ScriptedRandom rnd({0.5f, 0.3f, 0.0f}, Sweep());
  QStringList recent;
  const qbank::Draw d = qbank::DrawMainQuestion(f.dir(), 7, counts, rnd, recent);
  QVERIFY(d.ok);
  QCOMPARE(d.path, f.dir() + "/qst/07-001.qst");
  QCOMPARE(rnd.drawn, 3);  // 500 avoided, 300 missing, 001 taken: one value per attempt
  QCOMPARE(f.LogLines("07.log")[0], QByteArray("001\r"));
  QCOMPARE(f.LogLines("07.log")[1], QByteArray("500\r"));

  // A single file is drawn every time.
  Folder one;
  one.Touch("02-777.qst");
  qbank::QuestionCounts c1{};
  c1[2] = 1;
  // A count of 1 avoids 0 entries, so the question may follow itself. Each round adds a line,
  // which puts 777 at index 2 after the third.
  for (int i = 0; i < 3; ++i) {
    ScriptedRandom r({0.7772f}, Sweep());
    QVERIFY(qbank::DrawMainQuestion(one.dir(), 2, c1, r, recent).ok);
  }
  QCOMPARE(one.LogLines("02.log")[2], QByteArray("777\r"));
}

void BankTest::mainDrawReportsWhenNothingIsDrawable() {
  const struct {
    const char* files[2];
    const char* log;
    int count;
  } cases[] = {
      {{nullptr, nullptr}, "", 0},       // no file at all
      {{"04-000.qst", nullptr}, "", 1},  // only the never-drawn 000
  };
  for (const auto& c : cases) {
    Folder f;
    for (const char* n : c.files)
      if (n) f.Touch(n);
    if (*c.log) f.Log("04.log", c.log);
    qbank::QuestionCounts counts{};
    // In the second case the doubled count claims two questions while only 000 is on disk. The
    // draw has to look at the files themselves, and must give up before it uses a random value;
    // otherwise it would search for ever.
    counts[4] = c.count * 2;
    ScriptedRandom rnd({}, Sweep());
    QStringList recent;
    const qbank::Draw d = qbank::DrawMainQuestion(f.dir(), 4, counts, rnd, recent);
    QVERIFY(!d.ok);
    QCOMPARE(rnd.drawn, 0);
  }
}

void BankTest::mainDrawRepeatsWhenOnlyTheAvoidListStandsInTheWay() {
  // Counted twice at start-up (avoid 1), but only 002 is left and it is the newest log entry.
  Folder f;
  f.Touch("04-002.qst");
  f.Log("04.log", "002\r\n");
  qbank::QuestionCounts counts{};
  counts[4] = 2;
  // By Int(value x 999) + 1, 0.0011 gives 1 + 1 = 2. It is accepted although 002 heads the log,
  // because no other file is left to draw.
  ScriptedRandom rnd({0.0f, 0.0011f}, Sweep());  // 001 missing, then 002
  QStringList recent;
  const qbank::Draw d = qbank::DrawMainQuestion(f.dir(), 4, counts, rnd, recent);
  QVERIFY(d.ok);
  QCOMPARE(d.path, f.dir() + "/qst/04-002.qst");
  QCOMPARE(rnd.drawn, 2);
  // The repeat is logged like any other draw, so 002 stands twice and the empty padding follows.
  const QList<QByteArray> lines = f.LogLines("04.log");
  QCOMPARE(lines.mid(0, 3), (QList<QByteArray>{"002\r", "002\r", "\r"}));
}

void BankTest::qualifierDrawUsesItsGroupsLog() {
  Folder f;
  f.Touch("F3-010.qst");
  f.Touch("F3-020.qst");
  f.Log("F3.log", "010\r\n");
  qbank::QuestionCounts counts{};
  // Group n of the qualifier is counted at index 15 + n, so F3 is at 18.
  counts[18] = 2;  // group F3: avoid 1
  // r1 picks the number, r2 the group: (0.0092 -> 010, 0.5 -> F3) avoided, then (0.0192 -> 020, 0.5).
  ScriptedRandom rnd({0.0092f, 0.5f, 0.0192f, 0.5f}, Sweep());
  QStringList recent;
  const qbank::Draw d = qbank::DrawQualifierQuestion(f.dir(), counts, rnd, recent);
  QVERIFY(d.ok);
  QCOMPARE(d.group, 3);
  QCOMPARE(d.path, f.dir() + "/qst/F3-020.qst");
  QCOMPARE(f.LogLines("F3.log")[0], QByteArray("020\r"));
  QCOMPARE(f.LogLines("F3.log")[1], QByteArray("010\r"));

  Folder none;
  ScriptedRandom idle({}, Sweep());
  // counts still promises two questions in F3, but this folder has no files, so the draw must fail
  // rather than trust the count.
  QVERIFY(!qbank::DrawQualifierQuestion(none.dir(), counts, idle, recent).ok);
}

void BankTest::shortQuestionFileReadsAsSpacesAndZeros() {
  QTemporaryDir tmp;
  QByteArray bytes(455, ' ');
  bytes.replace(0, 6, "Otázka");
  bytes[450] = 'C';
  // Numbers are stored low byte first, so 40 followed by 0 reads as 40.
  bytes[451] = char(40);  // PercentA = 40
  bytes[452] = 0;
  bytes[453] = char(0xFF);  // PercentB: one byte only, the file ends inside it
  const QString path = tmp.path() + "/01-001.qst";
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // Cutting at 454 bytes leaves the low byte of PercentB without its high byte. The half-read
  // number must come out as 0, not 255, and the fields after it as spaces and zeros.
  f.write(bytes.left(454));
  f.close();
  const auto r = qbank::ReadQuestionFile(path);
  QVERIFY(r.has_value());
  QCOMPARE(r->CorrectLetter, QString("C"));
  QCOMPARE(r->PercentA, int16_t(40));
  QCOMPARE(r->PercentB, int16_t(0));
  QCOMPARE(r->Author, QString(30, ' '));
  QCOMPARE(r->Corrected, int16_t(0));
  QVERIFY(!qbank::ReadQuestionFile(tmp.path() + "/missing.qst").has_value());
}

void BankTest::savedRecordMatchesItsByteLayout() {
  // Built by hand from the layout: name 40, next question, date 10, time 5, three flags.
  QByteArray expected = fields::EncodeCp1250(QString::fromUtf8("Jiří")).leftJustified(40, ' ');
  expected += QByteArray::fromHex("0700");
  expected +=
      "16.12.2026"
      "09:05";
  // The flags follow in the order audience, 50:50, phone; -1 is stored as ffff and 0 as 0000.
  expected += QByteArray::fromHex(
      "ffff"
      "0000"
      "ffff");
  // The parts add up to 40 + 2 + 10 + 5 + 6 = 63 bytes, the length the checks on the written file
  // rely on.
  QCOMPARE(expected.size(), saves::kSavedGameRecordSize);
  saves::SavedGameRecord r;
  r.SavedName = QString::fromUtf8("Jiří");
  r.NextQuestion = 7;
  r.SavedDate = "16.12.2026";
  r.SavedTime = "09:05";
  r.AudienceLeft = -1;
  r.FiftyFiftyLeft = 0;
  r.PhoneLeft = -1;
  QCOMPARE(saves::Serialize(r), expected);
  // Parse has to take the record from the front and ignore what follows.
  const saves::SavedGameRecord back = saves::Parse(expected + "extra bytes");
  QCOMPARE(back.SavedName.trimmed(), QString::fromUtf8("Jiří"));
  QCOMPARE(back.NextQuestion, int16_t(7));
  QCOMPARE(back.FiftyFiftyLeft, int16_t(0));

  // Writing over a longer file keeps what lies beyond the record.
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/05.sav";
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // Seventy bytes are 7 more than the record. A write that truncated the file would lose them, and
  // the size check below would show it.
  f.write(QByteArray(70, 'x'));
  f.close();
  QVERIFY(saves::WriteSlot(path, r));
  // The same QFile object can be opened again because it was closed before WriteSlot ran.
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray onDisk = f.readAll();
  QCOMPARE(onDisk.size(), 70);
  QCOMPARE(onDisk.left(63), expected);
  QCOMPARE(onDisk.mid(63), QByteArray(7, 'x'));
}

// Runs the private slots in turn without a GUI application. The moc include below is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(BankTest)
#include "tst_bank.moc"
