// What a player's folder may hold must never crash, hang or leak the game:
// links, pipes, folders and devices in place of files, cut and random clips,
// endless lines, undefined bytes, a level the avoid list locks, a second copy.
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include "base/fields.h"
#include "base/files.h"
#include "common/scripted_random.h"
#include "common/tool.h"
#include "core/savedgame.h"
#include "media/end_request.h"
#include "media/folders.h"
#include "media/probe.h"
#include "questions/bank.h"
#include "questions/records.h"
#include "simrun.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool WriteBytes(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}
mode_t Mode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
bool IsLink(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
void SetMode(const QString& path, mode_t m) {
  QVERIFY(::chmod(QFile::encodeName(path).constData(), m) == 0);
}

// The question tool with a 30 s limit: a pipe or a device in its folder must not stall it.
ToolResult Tool(const QStringList& args, const QByteArray& input = {}) {
  return RunTool(QStringLiteral(QST_TOOL), args, input, 30000);
}

// 8000 Hz, mono, 16 bit, 4000 silent samples.
QByteArray SilentWav() {
  const auto le = [](quint32 v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
  };
  return "RIFF" + le(36 + 8000, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) +
         le(2, 2) + le(16, 2) + "data" + le(8000, 4) + QByteArray(8000, '\0');
}

QString Built(const QString& clip) {
  return QStringLiteral(BUILT_GFX "/") + clip;
}

}  // namespace

class tst_hardening : public QObject {
  Q_OBJECT

 private slots:
  // ---- writes: whole, never through a link, modes kept ----
  void writesNeverFollowLinks_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("log") << "logs/01.log";
    QTest::newRow("start.dat") << "start.dat";
    QTest::newRow("slot") << "save/01.sav";
  }
  void writesNeverFollowLinks() {
    QFETCH(QString, relative);
    QTemporaryDir outside, folder;
    QDir(folder.path()).mkpath("logs");
    QDir(folder.path()).mkpath("save");
    const QString victim = outside.path() + "/victim";
    QVERIFY(WriteBytes(victim, "keep me\n"));
    SetMode(victim, 0640);
    const QString path = folder.path() + "/" + relative;
    QVERIFY(QFile::link(victim, path));
    QVERIFY(!files::AddOwnerReadWrite(path));  // a link is no file to reset
    QVERIFY(files::WriteWhole(path, "001\r\n"));
    QCOMPARE(ReadAll(victim), QByteArray("keep me\n"));
    QCOMPARE(Mode(victim), mode_t(0640));
    QVERIFY(!IsLink(path));
    QCOMPARE(ReadAll(path), QByteArray("001\r\n"));
    // No temporary file is left behind.
    QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).size(), 1);
  }

  // The whole game on a folder whose start.dat, rotation log and a slot are links to files
  // elsewhere: it asks for the display, plays the first question, stores the game, and what
  // the links point to stays as it was, bytes and mode; the folder's own logs keep their modes (the linked slot counts
  // as taken: the game asks first).
  void gameLeavesLinkedFilesAlone() {
    ProgramFolder f;
    QTemporaryDir outside;
    const struct {
      const char* inFolder;
      mode_t mode;
    } links[] = {{"start.dat", 0600}, {"logs/01.log", 0640}, {"save/02.sav", 0444}};
    for (const auto& l : links) {
      const QString victim = outside.path() + "/" + QFileInfo(l.inFolder).fileName();
      QVERIFY(WriteBytes(victim, "keep me\r\n"));
      SetMode(victim, l.mode);
      QVERIFY(QFile::link(victim, f.Path(l.inFolder)));
    }
    // Logs of the folder itself keep their modes through the start-up's reset.
    const struct {
      const char* log;
      mode_t mode;
    } logs[] = {{"logs/03.log", 0600}, {"logs/04.log", 0664}};
    for (const auto& l : logs) {
      QVERIFY(WriteBytes(f.Path(l.log), "001\r\n"));
      SetMode(f.Path(l.log), l.mode);
    }
    const SimResult r = RunSim(f.dir,
                               "wait 100\nclick Option1\nclick Check1\nclick Command1\n"
                               "until show frmSplash 20000\nwait 1600\nkey Space\nwait 1600\nkey Space\n"
                               "wait 500\nclick lblNova\nclick lblSet(1)\ntype Opice\nkey Enter\n"
                               "until show frmMain 60000\nwait 5000\nset frmMain.UlozeniHry -1\nclick lblB\n"
                               "until show frmSave 60000\nclick picSave(1)\nwait 200\nclick lblANO\nwait 5000\n",
                               false);
    QVERIFY2(r.exitCode == 0, qPrintable(r.stderrText + r.Dump()));
    QVERIFY2(r.Index("question qst/01-001.qst") >= 0 && r.Index("saved save/02.sav") >= 0, qPrintable(r.Dump()));
    for (const auto& l : links) {
      const QString victim = outside.path() + "/" + QFileInfo(l.inFolder).fileName();
      QCOMPARE(ReadAll(victim), QByteArray("keep me\r\n"));
      QCOMPARE(Mode(victim), l.mode);
      QVERIFY2(!IsLink(f.Path(l.inFolder)), l.inFolder);  // the game's own file took the link's place
    }
    for (const auto& l : logs) QCOMPARE(Mode(f.Path(l.log)), l.mode);
    QCOMPARE(ReadAll(f.Path("start.dat")), QByteArray("1-1\r\n"));
    QVERIFY(ReadAll(f.Path("logs/01.log")).startsWith("001\r\n"));
    const auto slot = saves::ReadSlot(f.Path("save/02.sav"));
    QVERIFY(slot && slot->record.SavedName.startsWith("Opice") && slot->record.NextQuestion == 2);
  }

  void writeKeepsModeAndFailsWhole() {
    QTemporaryDir folder;
    const QString path = folder.path() + "/01.log";
    QVERIFY(WriteBytes(path, "old\r\n"));
    SetMode(path, 0600);
    QVERIFY(files::WriteWhole(path, "new\r\n"));
    QCOMPARE(Mode(path), mode_t(0600));
    QCOMPARE(ReadAll(path), QByteArray("new\r\n"));
    // Rewritten, a file its owner could not read becomes one it can; other bits stay.
    for (const auto& m : {std::pair<mode_t, mode_t>{0000, 0600}, {0200, 0600}, {0244, 0644}}) {
      SetMode(path, m.first);
      QVERIFY(files::WriteWhole(path, "again\r\n"));
      QCOMPARE(Mode(path), m.second);
    }
    // A folder in the file's place: nothing is written and nothing is left behind.
    const QString dirInPlace = folder.path() + "/02.log";
    QVERIFY(QDir(folder.path()).mkdir("02.log"));
    QVERIFY(!files::WriteWhole(dirInPlace, "x"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"01.log"});
  }

  void resetOnlyAddsOwnerReadWrite_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("0600 stays") << 0600 << 0600;
    QTest::newRow("group-writable log stays") << 0664 << 0664;
    QTest::newRow("read-only gains owner write") << 0444 << 0644;
    QTest::newRow("0400 gains owner write only") << 0400 << 0600;
    QTest::newRow("odd bits stay") << 0751 << 0751;
    // A file the owner could not read back is no better than one it cannot write.
    QTest::newRow("0000 gains owner read and write") << 0000 << 0600;
    QTest::newRow("write-only gains owner read") << 0200 << 0600;
  }
  void resetOnlyAddsOwnerReadWrite() {
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir folder;
    const QString path = folder.path() + "/01.log";
    QVERIFY(WriteBytes(path, "001\r\n"));
    SetMode(path, static_cast<mode_t>(before));
    QVERIFY(files::AddOwnerReadWrite(path));
    QCOMPARE(Mode(path), static_cast<mode_t>(after));
  }

  // ---- only regular files count; counting and draw agree on names ----
  void specialEntriesAreNoQuestions() {
    ProgramFolder f;
    const QString qst = f.Path("qst/");
    QVERIFY(::mkfifo(QFile::encodeName(qst + "02-002.qst").constData(), 0644) == 0);
    QVERIFY(QDir(qst).mkdir("03-002.qst"));
    QVERIFY(QFile::link("/dev/zero", qst + "04-002.qst"));
    QVERIFY(QFile::link(qst + "nowhere", qst + "05-002.qst"));
    f.AddQuestion(6, 2, "Druhá otázka?", "A");
    QVERIFY(QFile::link(qst + "06-002.qst", qst + "07-002.qst"));  // a link to a file is a file
    WriteBytes(qst + "f1-001.qst", QByteArray(486, ' '));          // not counted: the name is case-sensitive

    qbank::QuestionCounts counts{};
    QCOMPARE(qbank::CountQuestions(f.dir, counts), QStringLiteral("17 + 0"));
    const int expected[] = {0, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 20; ++i) QCOMPARE(counts[i], expected[i]);

    ScriptedRandom rnd({}, Walk(0.000731f));
    QStringList recent;
    for (int level = 2; level <= 5; ++level) {
      const auto d = qbank::DrawMainQuestion(f.dir, level, counts, rnd, recent);
      QVERIFY(d.ok);
      QVERIFY2(d.path.endsWith(QStringLiteral("-001.qst")), qPrintable(d.path));
    }
    // The lower-case qualifier name is neither counted nor drawn: no endless draw.
    QVERIFY(!qbank::DrawQualifierQuestion(f.dir, counts, rnd, recent).ok);
    // Reading a pipe never waits for a writer.
    QVERIFY(!qbank::ReadQuestionFile(qst + "02-002.qst"));
    QVERIFY(!qbank::ReadQuestionFile(qst + "04-002.qst"));
  }

  // ---- a file that cannot be read is no question: counting, draws and the tool agree ----
  void unreadableFilesAreNoQuestions() {
    ProgramFolder f;
    f.AddQuestion(2, 2, "Druhá otázka?", "A");
    f.MakeUnreadable("qst/02-001.qst");  // level 2 keeps one question it can read
    f.MakeUnreadable("qst/03-001.qst");  // level 3 has none left
    f.AddQualifier(1, 1, "Seřaďte:", {"a", "b", "c", "d"}, "ABCD");
    f.AddQualifier(1, 2, "Seřaďte znovu:", {"a", "b", "c", "d"}, "DCBA");
    f.MakeUnreadable("qst/F1-001.qst");
    if (QTest::currentTestFailed()) return;

    qbank::QuestionCounts counts{};
    QCOMPARE(qbank::CountQuestions(f.dir, counts), QStringLiteral("14 + 1"));
    QCOMPARE(counts[2], 1);
    QCOMPARE(counts[3], 0);
    QCOMPARE(counts[16], 1);
    ScriptedRandom rnd({}, Walk(0.000731f));
    QStringList recent;
    for (int i = 0; i < 5; ++i) {
      const auto d = qbank::DrawMainQuestion(f.dir, 2, counts, rnd, recent);
      QVERIFY(d.ok);
      QCOMPARE(d.path, f.Path("qst/02-002.qst"));
      QCOMPARE(qbank::ParseQuestion(d.bytes).QuestionText.trimmed(), QStringLiteral("Druhá otázka?"));
      const auto q = qbank::DrawQualifierQuestion(f.dir, counts, rnd, recent);
      QVERIFY(q.ok);
      QCOMPARE(q.path, f.Path("qst/F1-002.qst"));
      QCOMPARE(qbank::ParseQualifier(q.bytes).CorrectOrder, QStringLiteral("DCBA"));
    }
    QVERIFY(!qbank::DrawMainQuestion(f.dir, 3, counts, rnd, recent).ok);

    // The tool counts as the game does and says why.
    const ToolResult check = Tool({"check", f.Path("qst")});
    const QString said = check.out + check.err;
    QVERIFY2(said.contains("summary: 14 + 1 questions"), qPrintable(said));
    for (const char* name : {"02-001.qst", "03-001.qst", "F1-001.qst"})
      QVERIFY2(said.contains(QStringLiteral("%1: error: cannot be read: not counted, never drawn").arg(name)),
               qPrintable(said));
    QVERIFY2(said.contains("level 03: 0 question(s), 0 drawable"), qPrintable(said));
  }

  void toolFinishesOnSpecialEntries() {
    ProgramFolder f;
    const QString qst = f.Path("qst/");
    QVERIFY(::mkfifo(QFile::encodeName(qst + "01-002.qst").constData(), 0644) == 0);
    QVERIFY(QDir(qst).mkdir("01-003.qst"));
    QVERIFY(QFile::link("/dev/zero", qst + "01-004.qst"));
    const ToolResult check = Tool({"check", qst});
    QCOMPARE(check.code == -3, false);
    QVERIFY2(check.out.contains("01-002.qst: warning: is not a regular file"), qPrintable(check.out));
    QVERIFY2(check.out.contains("01-004.qst: warning: is not a regular file"), qPrintable(check.out));
    QVERIFY(check.out.contains("level 01: 1 question(s), 1 drawable"));
    const ToolResult exported = Tool({"export", qst});
    QCOMPARE(exported.code, 0);
    QCOMPARE(exported.out.count('\n'), 1 + 15);  // the header and the one real file per level
  }

  // ---- a level the avoid list locks draws among the avoided ones ----
  void lockedLevelRepeats() {
    ProgramFolder f;
    f.AddQuestion(1, 0, "Nikdy losovaná?", "A");
    qbank::QuestionCounts counts{};
    qbank::CountQuestions(f.dir, counts);
    QCOMPARE(counts[1], 2);
    ScriptedRandom rnd({}, Walk(0.000731f));
    QStringList recent;
    for (int game = 1; game <= 3; ++game) {
      const auto d = qbank::DrawMainQuestion(f.dir, 1, counts, rnd, recent);
      QVERIFY2(d.ok, qPrintable(QStringLiteral("game %1").arg(game)));
      QCOMPARE(QFileInfo(d.path).fileName(), QStringLiteral("01-001.qst"));
    }
    const QByteArray log = ReadAll(qbank::MainLogPath(f.dir, 1));
    QVERIFY(log.startsWith("001\r\n001\r\n001\r\n\r\n"));
    QCOMPARE(log.count("\r\n"), 50);

    // The tool calls such a level an error.
    const ToolResult check = Tool({"check", f.Path("qst")});
    QCOMPARE(check.code, 1);
    QVERIFY2(check.out.contains("level 01: error: 1 drawable of 2 counted"), qPrintable(check.out));
  }

  // ---- bounded reading ----
  void hugeLogLineIsReadBounded() {
    QTemporaryDir folder;
    const QString path = folder.path() + "/01.log";
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("007");
      QVERIFY(f.resize(300LL * 1024 * 1024));  // one 300 MB line, sparse
    }
    QElapsedTimer t;
    t.start();
    const QStringList recent = qbank::ReadRotationLog(path);
    QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(recent.size(), 50);
    QCOMPARE(recent[0].size(), qbank::kLogLineKeep);
    QVERIFY(recent[0].startsWith("007"));
    QVERIFY(qbank::WriteRotationLog(path, "001", recent));
    QVERIFY(QFileInfo(path).size() < 1000);
  }

  void logLinesTable_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("CRLF") << QByteArray("001\r\n002\r\n") << QStringList{"001", "002", ""};
    QTest::newRow("LF, no end") << QByteArray("003\n004") << QStringList{"003", "004", ""};
    QTest::newRow("long line cut") << QByteArray("0123456789abc\r\n005\r\n") << QStringList{"01234567", "005", ""};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n006\r\n") << QStringList{"", "", "006"};
  }
  void logLinesTable() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, first);
    QTemporaryDir folder;
    const QString path = folder.path() + "/01.log";
    QVERIFY(WriteBytes(path, content));
    const QStringList recent = qbank::ReadRotationLog(path);
    QCOMPARE(recent.size(), 50);
    QCOMPARE(recent.mid(0, first.size()), first);
  }

  // ---- Windows-1250: the five undefined codes ----
  void undefinedCp1250() {
    for (const char byte : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
      QCOMPARE(fields::DecodeCp1250(QByteArray("a") + byte), QString("a") + QChar(QChar::ReplacementCharacter));
      QVERIFY(!fields::FitsCp1250(QString(QChar(static_cast<uchar>(byte)))));
    }
    QCOMPARE(fields::DecodeCp1250("\x8a\x9a\xe8"), QStringLiteral("Ššč"));
    QVERIFY(fields::FitsCp1250(QStringLiteral("Příliš žluťoučký kůň")));
  }

  void toolRefusesAndWarnsUndefined() {
    QTemporaryDir folder;
    const QString qst = folder.path() + "/qst";
    QDir().mkpath(qst);
    const QByteArray header = "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected\n";
    const QByteArray row = QStringLiteral("1\tOtázka?\tjedna\tdv\u0088a\ttři\tčtyři\tA\tRedakce\t-1\n").toUtf8();
    const QString source = folder.path() + "/bad.tsv";
    QVERIFY(WriteBytes(source, header + row));
    const ToolResult import = Tool({"import", source, qst});
    QVERIFY(import.code != 0);
    QVERIFY2(import.err.contains("bad.tsv:2") && import.err.contains("U+0088"), qPrintable(import.err));
    QVERIFY2(import.err.contains("B:"), qPrintable(import.err));
    QVERIFY(QDir(qst).isEmpty());

    // A file holding an undefined byte: check says so.
    qbank::QuestionRecord r;
    r.QuestionText = "Kolik je dva a dva?";
    r.AnswerA = "tři";
    r.AnswerB = "čtyři";
    r.AnswerC = "pět";
    r.AnswerD = "šest";
    r.CorrectLetter = "B";
    QByteArray bytes = qbank::Serialize(r);
    bytes[5] = '\x90';
    QVERIFY(WriteBytes(qst + "/01-001.qst", bytes));
    const ToolResult check = Tool({"check", qst});
    QVERIFY2(check.out.contains("01-001.qst: warning: holds bytes that Windows-1250 does not define"),
             qPrintable(check.out));
  }

  // ---- clips and sounds: probed before any player gets them ----
  void damagedMediaIsNotPlayable_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("cutTo");  // 0: the whole clip; -1: random bytes of the clip's length
    for (const char* clip : {"lights-st.mpg", "ex.mpg"}) {
      QTest::addRow("%s whole", clip) << clip << 0;
      for (int cut : {100, 1000, 2048, 4096}) QTest::addRow("%s cut to %d", clip, cut) << clip << cut;
      QTest::addRow("%s random", clip) << clip << -1;
    }
  }
  void damagedMediaIsNotPlayable() {
    QFETCH(QString, clip);
    QFETCH(int, cutTo);
    QByteArray bytes = ReadAll(Built(clip));
    QVERIFY(bytes.size() > 8192);
    if (cutTo > 0) bytes.truncate(cutTo);
    if (cutTo < 0) {
      QRandomGenerator noise(20261216);  // the same random bytes in every run
      for (auto& b : bytes) b = static_cast<char>(noise.bounded(256));
    }
    QTemporaryDir folder;
    const QString path = folder.path() + "/" + clip;
    QVERIFY(WriteBytes(path, bytes));
    QCOMPARE(media::ProbePlayable(path), cutTo == 0);
  }

  void damagedSoundsAreNotPlayable() {
    QTemporaryDir folder;
    const QString wav = folder.path() + "/w.wav";
    // 8000 Hz, mono, 16 bit, 4000 silent samples.
    const auto le = [](quint32 v, int bytes) {
      QByteArray b;
      for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
      return b;
    };
    QByteArray good = "RIFF" + le(36 + 8000, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
                      le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(8000, 4);
    good += QByteArray(8000, '\0');
    QVERIFY(WriteBytes(wav, good));
    QVERIFY(media::ProbePlayable(wav));
    QVERIFY(WriteBytes(wav, good.left(30)));
    QVERIFY(!media::ProbePlayable(wav));
    QVERIFY(WriteBytes(wav, QByteArray(4000, '\x55')));
    QVERIFY(!media::ProbePlayable(wav));
    QVERIFY(::mkfifo(QFile::encodeName(folder.path() + "/pipe.wav").constData(), 0644) == 0);
    QVERIFY(!media::ProbePlayable(folder.path() + "/pipe.wav"));
  }

  // ---- a clip is opened only as a clip, a sound only as a sound ----
  void onlyTheGamesOwnFormatsPlay_data() {
    QTest::addColumn<QString>("name");     // the name it is saved under
    QTest::addColumn<QString>("content");  // "clip", "sound", "giant" or a text
    QTest::addColumn<bool>("playable");
    QTest::newRow("a clip") << "x.mpg"
                            << "clip" << true;
    QTest::newRow("a clip with the AVI extension") << "x.avi"
                                                   << "clip" << true;
    QTest::newRow("a sound") << "x.wav"
                             << "sound" << true;
    QTest::newRow("a clip saved as a sound") << "x.wav"
                                             << "clip" << false;
    QTest::newRow("a sound saved as a clip") << "x.mpg"
                                             << "sound" << false;
    QTest::newRow("a 4000 x 4000 clip") << "x.mpg"
                                        << "giant" << false;
    // Playlists that name a whole clip beside them: nothing but the file itself is read.
    QTest::newRow("concat list") << "x.mpg"
                                 << "ffconcat version 1.0\nfile good.mpg\n"
                                 << false;
    QTest::newRow("HLS list") << "x.mpg"
                              << "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\ngood.mpg\n#EXT-X-ENDLIST\n"
                              << false;
    QTest::newRow("concat list as a sound") << "x.wav"
                                            << "ffconcat version 1.0\nfile good.wav\n"
                                            << false;
  }
  void onlyTheGamesOwnFormatsPlay() {
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, playable);
    QTemporaryDir folder;
    const QByteArray clip = ReadAll(Built("ex.mpg"));
    QVERIFY(clip.size() > 8192);
    QVERIFY(WriteBytes(folder.path() + "/good.mpg", clip));
    QVERIFY(WriteBytes(folder.path() + "/good.wav", SilentWav()));
    QByteArray bytes = content.toUtf8();
    if (content == "clip") bytes = clip;
    if (content == "sound") bytes = SilentWav();
    // One whole picture of 4000 x 4000 pixels, kept compressed (235 KB as a clip).
    if (content == "giant") bytes = qUncompress(ReadAll(QStringLiteral(GIANT_CLIP)));
    QVERIFY(!bytes.isEmpty());
    const QString path = folder.path() + "/" + name;
    QVERIFY(WriteBytes(path, bytes));
    QCOMPARE(media::ProbePlayable(path), playable);
  }

  // Playlists in a clip's place, naming a pipe nobody writes or themselves: the
  // start-up counts the clip as missing and goes on (a driver that hangs is
  // ended after two minutes and fails).
  void playlistClipsCountAsMissing_data() {
    QTest::addColumn<QByteArray>("playlist");
    QTest::newRow("a whole clip (no question)") << QByteArray();
    QTest::newRow("concat list naming a pipe") << QByteArray("ffconcat version 1.0\nfile pipe.mpg\n");
    QTest::newRow("HLS list naming a pipe")
        << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\npipe.mpg\n#EXT-X-ENDLIST\n");
    QTest::newRow("DASH manifest naming a pipe") << QByteArray(
        "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
        "mediaPresentationDuration=\"PT10S\" minBufferTime=\"PT1S\" "
        "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\"><Period><AdaptationSet "
        "mimeType=\"video/mp4\"><Representation id=\"1\" bandwidth=\"1000\" width=\"16\" "
        "height=\"16\"><BaseURL>pipe.mpg</BaseURL></Representation></AdaptationSet></Period></MPD>\n");
    QTest::newRow("concat list naming itself")
        << QByteArray("ffconcat version 1.0\nfile lights-st.mpg\nfile lights-st.mpg\n");
  }
  void playlistClipsCountAsMissing() {
    QFETCH(QByteArray, playlist);
    ProgramFolder f;
    for (const QString& clip : manifest::Clips())
      QVERIFY(WriteBytes(f.Path("gfx/" + clip + ".mpg"), ReadAll(Built(clip + ".mpg"))));
    if (!playlist.isEmpty()) QVERIFY(WriteBytes(f.Path("gfx/lights-st.mpg"), playlist));
    QVERIFY(::mkfifo(QFile::encodeName(f.Path("gfx/pipe.mpg")).constData(), 0644) == 0);
    WriteBytes(f.Path("start.dat"), "1-1\r\n");
    const SimResult r = RunSim(f.dir, "answer Yes\nanswer Yes\nanswer Yes\nuntil activate frmSplash\n", false);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.Index("msgbox \"chyba\" \"Chybějící soubor(y) grafiky!") >= 0, !playlist.isEmpty());
    QVERIFY2(r.Index("activate frmSplash") >= 0, qPrintable(r.Dump()));
  }

  // The start-up counts a damaged clip as missing; the animation still ends on time.
  void damagedClipThroughTheGame() {
    ProgramFolder f;
    QByteArray cut = ReadAll(Built("ex.mpg"));
    cut.truncate(2048);
    QVERIFY(WriteBytes(f.Path("gfx/ex.mpg"), cut));
    WriteBytes(f.Path("start.dat"), "1-1\r\n");
    const SimResult startup = RunSim(f.dir, "answer Yes\nuntil activate frmSplash\n", false);
    QCOMPARE(startup.exitCode, 0);
    QVERIFY2(startup.Index("msgbox \"chyba\" \"Chybějící soubor(y) grafiky!") >= 0, qPrintable(startup.Dump()));

    // A wrong answer plays ex.mpg: skipped, and the menu comes after the same 7.2 s.
    const SimResult end = RunSim(f.dir, ResumeAt(f, 3) + "wait 5000\nclick lblA\nwait 30000\n");
    QCOMPARE(end.exitCode, 0);
    const int file = end.Index("file frmAnim.WMPanim gfx/ex.mpg damaged");
    QVERIFY2(file >= 0, qPrintable(end.Dump()));
    const qint64 shown = end.At("show frmAnim");
    const qint64 menu = end.At("show frmMenu");
    QVERIFY2(shown >= 0 && menu >= 0, qPrintable(end.Dump()));
    QCOMPARE(menu - shown, qint64(7200));
  }

  // ---- a clip's frame size comes from the probe that checks it ----
  void probeGivesTheFrameSize_data() {
    QTest::addColumn<QString>("source");  // a file, or "sound"
    QTest::addColumn<QString>("name");    // the name it is saved under
    QTest::addColumn<int>("cutTo");       // 0: whole
    QTest::addColumn<bool>("playable");
    QTest::addColumn<QSize>("frame");
    const QString countdown = QStringLiteral(COUNTDOWN_CLIP);
    QTest::newRow("the countdown, MPEG") << countdown << "x.mpg" << 0 << true << QSize(120, 192);
    // MPEG-4 video carries the bytes of an MPEG-1 sequence header as a group
    // start, which a reading of the header bytes took for a 1 x 7 picture.
    QTest::newRow("the countdown, MPEG-4 in AVI")
        << QStringLiteral(COUNTDOWN_AVI) << "x.avi" << 0 << true << QSize(120, 192);
    QTest::newRow("a built full-screen clip") << Built("ex.mpg") << "x.mpg" << 0 << true << QSize(1280, 960);
    QTest::newRow("a built clip with a sound") << Built("r4.mpg") << "x.mpg" << 0 << true << QSize(1280, 960);
    QTest::newRow("a sound") << "sound"
                             << "x.wav" << 0 << true << QSize();
    QTest::newRow("a cut clip") << countdown << "x.mpg" << 100 << false << QSize();
    QTest::newRow("a 4000 x 4000 clip") << QStringLiteral(GIANT_CLIP) << "x.mpg" << 0 << false << QSize();
    QTest::newRow("an empty file") << ""
                                   << "x.mpg" << 0 << false << QSize();
  }
  void probeGivesTheFrameSize() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(int, cutTo);
    QFETCH(bool, playable);
    QFETCH(QSize, frame);
    QByteArray bytes;
    if (source == "sound")
      bytes = SilentWav();
    else if (source == QStringLiteral(GIANT_CLIP))
      bytes = qUncompress(ReadAll(source));
    else if (!source.isEmpty())
      bytes = ReadAll(source);
    QVERIFY(source.isEmpty() || bytes.size() > 1024);
    if (cutTo > 0) bytes.truncate(cutTo);
    QTemporaryDir folder;
    const QString path = folder.path() + "/" + name;
    QVERIFY(WriteBytes(path, bytes));
    const media::ProbeResult found = media::Probe(path);
    QCOMPARE(found.playable, playable);
    QCOMPARE(found.frame, frame);
    // The verdict and the size the players take come from one probe, kept together.
    QCOMPARE(media::Playable(path), playable);
    QCOMPARE(media::FrameSize(path), frame);
  }

  // ---- the end of the program stops a probe ----
  // Asked to end (SIGTERM), a probe stops reading at once and its verdict is not
  // kept: the same file, probed later, plays.
  void endingStopsTheProbe() {
    QTemporaryDir dir;
    const QString clip = dir.filePath("fade1.mpg");
    QVERIFY(QFile::copy(QStringLiteral(BUILT_GFX "/fade1.mpg"), clip));
    QVERIFY(media::Probe(clip).playable);
    media::RequestEnd();
    const bool whileEnding = media::Playable(clip);
    const QSize sizeWhileEnding = media::FrameSize(clip);
    media::ClearEndRequest();
    QVERIFY(!whileEnding);
    QVERIFY(sizeWhileEnding.isEmpty());
    QVERIFY(media::Playable(clip));
    QVERIFY(!media::FrameSize(clip).isEmpty());
  }

  // ---- gfx.ini's first line is read whole ----
  void longIniLine() {
    ProgramFolder f;
    WriteBytes(f.Path("gfx.ini"), QByteArray(5000, ' ') + "MPEG\r\nAVI\r\n");
    WriteBytes(f.Path("start.dat"), "1-1\r\n");
    const SimResult r = RunSim(f.dir, "until activate frmSplash\n", false);
    QCOMPARE(r.exitCode, 0);
    // The .mpg clips were found: MPEG was read.
    QVERIFY2(r.Index("Chybějící soubor(y) grafiky!") < 0, qPrintable(r.Dump()));
  }

  // ---- what a killed game left behind ----
  void staleTemporariesGoAtStart() {
    ProgramFolder f;
    // What a write cut short leaves (named as the whole-write and the write probe name theirs) ...
    const QStringList stale = {"start.dat.tmp4242-0",   "logs/07.log.tmp4242-0", "logs/F2.log.tmp17-3",
                               "save/03.sav.tmp4242-1", ".write-test-Ab12Cd",    "save/.write-test-x9Y8z7"};
    // ... and what only looks like it: other names, other folders, a folder, a link, the files themselves.
    const QStringList kept = {"logs/07.log",           "save/03.sav",          "start.dat.tmp",
                              "notes.txt.tmp12-0",     "logs/07.log.tmp12a-0", "logs/07.log.tmp12-0.bak",
                              "qst/01-001.qst.tmp5-0", "save/03.sav.old",      ".write-test-short"};
    for (const QString& rel : stale + kept) QVERIFY2(WriteBytes(f.Path(rel), "x"), qPrintable(rel));
    // A name the game never makes, however close: a line break after a temporary's name.
    const QStringList lookAlikes = {"save/01.sav.tmp123-1\n", "start.dat.tmp9-0\n", ".write-test-Ab12Cd\n"};
    for (const QString& rel : lookAlikes) QVERIFY2(WriteBytes(f.Path(rel), "x"), qPrintable(rel));
    // Another user's file of a temporary's name is not the game's either.
    QVERIFY(WriteBytes(f.Path("logs/02.log.tmp77-0"), "x"));
    QCOMPARE(::chown(QFile::encodeName(f.Path("logs/02.log.tmp77-0")).constData(), 65534, 65534), 0);
    QVERIFY(QDir(f.dir).mkpath("save/04.sav.tmp9-0"));
    QVERIFY(QFile::link(f.Path("save/03.sav"), f.Path("save/05.sav.tmp9-0")));
    const SimResult r = RunSim(f.dir, "wait 10\n");
    QCOMPARE(r.exitCode, 0);
    for (const QString& rel : stale) QVERIFY2(!QFileInfo::exists(f.Path(rel)), qPrintable(rel));
    for (const QString& rel : kept + lookAlikes) QCOMPARE(ReadAll(f.Path(rel)), QByteArray("x"));
    QCOMPARE(ReadAll(f.Path("logs/02.log.tmp77-0")), QByteArray("x"));
    QVERIFY(QFileInfo(f.Path("save/04.sav.tmp9-0")).isDir());
    QVERIFY(IsLink(f.Path("save/05.sav.tmp9-0")));
  }

  // A save folder the player keeps elsewhere (a link out of the folder) is used for
  // the game's saves, but the cleanup removes nothing there.
  void staleTemporariesStayInALinkedSaveFolder() {
    ProgramFolder f;
    QTemporaryDir elsewhere;
    QVERIFY(QDir(f.Path("save")).removeRecursively());
    QVERIFY(QFile::link(elsewhere.path(), f.Path("save")));
    const QString leftover = elsewhere.filePath("03.sav.tmp4242-1");
    QVERIFY(WriteBytes(leftover, "x"));
    QVERIFY(WriteBytes(f.Path("start.dat.tmp4242-0"), "x"));
    const SimResult r = RunSim(f.dir, "wait 10\n");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ReadAll(leftover), QByteArray("x"));
    QVERIFY(!QFileInfo::exists(f.Path("start.dat.tmp4242-0")));  // the folder's own cleanup still runs
    // The game's own writes still go through the link.
    QVERIFY(files::WriteWhole(f.Path("save/02.sav"), QByteArray(63, 'y')));
    QCOMPARE(ReadAll(elsewhere.filePath("02.sav")), QByteArray(63, 'y'));
  }

  // ---- a player's folder whose path leaves no room for the game's names ----
  // Near the system's limit on a path the folder itself can be made and a short
  // name written, but not the names the game writes (a slot's temporary): the
  // folder then counts as one that cannot be written, and the player is told.
  void longDataPathCountsAsUnwritable_data() {
    QTest::addColumn<int>("spare");  // bytes left for names after "<data folder>/"
    QTest::addColumn<bool>("usable");
    QTest::newRow("room for every name") << 40 << true;
    QTest::newRow("room for the write probe only") << 20 << false;
    QTest::newRow("room for start.dat alone") << 12 << false;
  }
  void longDataPathCountsAsUnwritable() {
    QFETCH(int, spare);
    QFETCH(bool, usable);
    QTemporaryDir top;
    // PATH_MAX counts the closing zero: a path of 4095 bytes is the longest that opens.
    const int dataLength = 4095 - spare;
    QString base = top.path();
    // Folders of 200 letters until the data folder ("<base>/otazovna") is exactly dataLength long.
    const int wanted = dataLength - int(QStringLiteral("/otazovna").size());
    while (wanted - base.size() > 250) base += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    base += QLatin1Char('/') + QString(wanted - base.size() - 1, QLatin1Char('d'));
    QCOMPARE(int(base.size()), wanted);
    QVERIFY(QDir().mkpath(base));
    FolderCandidates where;
    where.programDir = top.path() + "/nothing-here";
    where.xdgDataHome = QFile::encodeName(base);
    const GameFolders folders = ResolveGameFolders(where);
    QCOMPARE(int(folders.data.size()), dataLength);
    QCOMPARE(folders.dataWritable, usable);
    if (usable) {
      // What the probe allowed, the game really writes: start.dat, a slot and a log.
      QVERIFY(files::WriteWhole(folders.data + "/start.dat", "1-1\r\n"));
      QVERIFY(files::WriteWhole(folders.data + "/save/09.sav", QByteArray(63, ' ')));
      QVERIFY(files::WriteWhole(folders.data + "/logs/15.log", "001\r\n"));
    } else {
      // The player is told at start, as for any folder that cannot be written.
      QVERIFY(!files::WriteWhole(folders.data + "/save/09.sav", QByteArray(63, ' ')));
    }
  }

  // ---- one running game per folder ----
  void secondCopyEnds() {
    ProgramFolder f;
    {
      const files::FolderLock first(f.dir);
      QVERIFY(first.Held());
      const files::FolderLock again(f.dir);
      QVERIFY(!again.Held());
      const SimResult second = RunSim(f.dir, "wait 1000\n", false, SimExpect::Anything);
      QCOMPARE(second.exitCode, 1);
      QVERIFY2(second.Index("msgbox \"Otazovna\" \"Hra už běží.") >= 0, qPrintable(second.Dump()));
      QVERIFY(second.Index("show frmStart2") < 0);
    }
    // The first copy gone (or crashed), the folder is free again.
    const files::FolderLock later(f.dir);
    QVERIFY(later.Held());
  }
};

QTEST_GUILESS_MAIN(tst_hardening)
#include "tst_hardening.moc"
