// From program start to the menu and out, played by the headless driver on
// program folders made here: the display-mode dialog and start.dat, the
// start-up checks, the notice pages, the menu and the credits.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/simrun.h"
#include "core/manifest.h"
#include "resources/fonts.h"

namespace {

// From the start-up to the menu: both notice pages left as soon as their prompt shows.
const QString kToMenu = QStringLiteral(
    "until activate frmSplash\n"
    "wait 1600\nkey Space\n"
    "wait 1600\nkey Space\n"
    "wait 10\n");

// True only if the file opened and took the whole of `bytes`. Truncate matters when a test
// replaces a file with shorter content: "2-1" over "1-1\r\n" must not leave the old line break
// behind.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A missing file, an unreadable one and an empty one give the same empty array. Tests that must
// tell them apart also ask QFile::exists, as escEndsWithoutWriting does.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A complete program folder: two question files for every level and group
// (001 and 002; the start-up only counts them), empty stand-ins for every
// clip and sound, gfx.ini "MPEG" and start.dat saying "a window, do not ask".
class Folder {
 public:
  // `dir` is declared last, but members are constructed before this body runs, so the temporary
  // folder exists by now. Tests start from this complete state and then take away or replace what
  // they are about.
  Folder() {
    QDir d(dir.path());
    for (const char* sub : {"qst", "logs", "save", "gfx", "sfx"}) d.mkpath(sub);
    // 1 to 15 give the prefixes "01" to "15", and 16 to 20 give "F1" to "F5". With two files for
    // each prefix that makes 30 + 10, the text cleanRunTakesItsPauses expects on the start-up
    // screen.
    for (int g = 1; g <= 20; ++g) {
      const QString prefix =
          g <= 15 ? QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')) : QStringLiteral("F%1").arg(g - 15);
      // Two is the number that keeps the start-up quiet: with just F3-001 left in its group,
      // missingFilesAsk expects the question about missing question files.
      for (const char* number : {"001", "002"})
        WriteFile(Path(QStringLiteral("qst/%1-%2.qst").arg(prefix, QLatin1String(number))), QByteArray());
    }
    // Clips exist with both extensions, so a test can switch gfx.ini between MPEG and AVI without
    // a missing-file message. gfxIni removes the .avi half to provoke one.
    for (const QString& c : manifest::Clips()) {
      WriteFile(Path(QStringLiteral("gfx/%1.mpg").arg(c)), QByteArray());
      WriteFile(Path(QStringLiteral("gfx/%1.avi").arg(c)), QByteArray());
    }
    for (const QString& s : manifest::Sounds()) WriteFile(Path(QStringLiteral("sfx/%1.wav").arg(s)), QByteArray());
    // Without gfx.ini the program ends with a message at 300 ms.
    WriteFile(Path("gfx.ini"), "MPEG\r\n");
    // Without this line the display-mode dialog would open first, and scripts that begin with
    // kToMenu would never reach frmSplash.
    WriteFile(Path("start.dat"), "1-1\r\n");
  }
  QString Path(const QString& rel) const { return dir.path() + "/" + rel; }
  // A QVERIFY that fails here leaves only this helper: the test is marked as failed, but its next
  // lines still run.
  void Write(const QString& rel, const QByteArray& bytes) const { QVERIFY(WriteFile(Path(rel), bytes)); }
  // The write permission comes first because some platforms refuse to delete a read-only file.
  // Both results are dropped, so a file that is not there is no error.
  void Remove(const QString& rel) const {
    QFile::setPermissions(Path(rel), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(Path(rel));
  }
  // The pattern is a file-name wildcard such as "*.avi". Only files directly in `sub` go; the
  // folder itself stays, and a folder that does not exist gives an empty list.
  void RemoveAll(const QString& sub, const QString& pattern) const {
    QDir d(Path(sub));
    for (const QString& n : d.entryList({pattern}, QDir::Files)) QFile::remove(d.filePath(n));
  }
  // Deletes the program folder when the Folder goes out of scope, so a test must look at files on
  // disk while its Folder lives. Two runs with the same Folder see each other's files, which is
  // how the tests check what the next start reads.
  QTemporaryDir dir;
};

// One run of the driver and its journal, with what these tests ask of it.
struct Run : SimResult {
  // Index of the first matching line at or after `from`, negative when there is none. The match is
  // on the start of the event, so a value has to be part of the prefix where it matters: "visible
  // frmSplash.Label2 1" and "... 0" are different events.
  int Find(const QString& prefix, int from = 0) const { return Index(prefix, from); }
  bool Has(const QString& prefix) const { return Index(prefix) >= 0; }
  // Time of the first match in milliseconds, or -1 when the event never came. Two missing events
  // would compare as equal, so tests that compare times also check that at least one of the lines
  // exists, e.g. `enter > 0` in straightToTheMainGame.
  qint64 TimeOf(const QString& prefix, int from = 0) const { return At(prefix, from); }
  // The n-th dump of a control ("frmMenu.txtJmeno"), counted from 0.
  QString Dump(const QString& control, int nth = 0) const {
    // `seen` goes up only on lines of this control, because && does not reach seen++ on others.
    // The space after the name in the prefix keeps "Option1" from matching a longer name that
    // begins the same way.
    int seen = 0;
    for (const auto& l : lines)
      if (l.event.startsWith("dump " + control + " ") && seen++ == nth) return l.event;
    return {};
  }
  // Value in the first "state" line of that name; later ones have to be looked up with Find, as
  // secondNewGameShowsLastChoice does.
  QString State(const QString& name) const {
    const int i = Index("state " + name + "=");
    return i < 0 ? QStringLiteral("<none>") : lines[i].event.mid(7 + name.size());
  }
  // Text for failure messages. The class name is needed because Run's own Dump hides the inherited
  // one.
  QString Journal() const { return SimResult::Dump() + stderrText; }
};

// A field of a dump line: text="..." (unescaped) or visible=1.
QString Field(const QString& dump, const QString& name) {
  // The space before the name stops a match inside a longer field name. Between the quotes a
  // backslash is taken together with the character after it, so an escaped quote inside the text
  // does not end the value.
  const QRegularExpression text(" " + name + "=\"((?:[^\"\\\\]|\\\\.)*)\"");
  const auto m = text.match(dump);
  if (m.hasMatch()) {
    QString v = m.captured(1);
    v.replace("\\n", "\n").replace("\\\"", "\"").replace("\\\\", "\\");
    return v;
  }
  const QRegularExpression plain(" " + name + "=(\\S*)");
  const auto p = plain.match(dump);
  return p.hasMatch() ? p.captured(1) : QStringLiteral("<none>");
}

// `where` is a default argument, so it is evaluated at the call and holds the place in the test,
// not in this helper. It has to be handed on for RunSim to know that place.
Run Sim(const Folder& f, const QString& script, const QStringList& options = {}, SimExpect expect = SimExpect::Clean,
        std::source_location where = std::source_location::current()) {
  // Run adds methods but no data to SimResult, so assigning the base part fills the whole object.
  Run r;
  static_cast<SimResult&>(r) = RunSim(f.dir.path(), script, false, expect, options, where);
  return r;
}

// The display sizes the journal shows, in order ("640 480", ...).
QStringList Displays(const Run& r) {
  // "display " is 8 characters long, so "display 640 480" becomes "640 480". A run that never
  // touched the display gives an empty list.
  QStringList sizes;
  for (const auto& l : r.lines)
    if (l.event.startsWith("display ")) sizes << l.event.mid(8);
  return sizes;
}

// The start of the journal line for a start-up question. The journal writes a line break in a
// message as a backslash and an n, hence the doubled backslash here.
QString Question(const QString& what) {
  return QStringLiteral("msgbox \"chyba\" \"%1\\nChcete hru přesto spustit?\" YesNo").arg(what);
}

}  // namespace

// The tests share no files: each one, and each data row, makes its own Folder, lets Sim play a
// script on it to the end, and only then examines the journal and the folder. Times are the
// journal's milliseconds, so they can be compared exactly. A _data method fills the table for the
// test of the same name, which runs once for each row.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. The name-box tests measure text themselves with res::TwipFont, and
  // their widths mean something only with the bundled fonts loaded.
  void initTestCase() { res::LoadBundledFonts(); }

  // ---- the display-mode dialog ------------------------------------------------------
  void startDatRead_data() {
    // QByteArray() is null and stands for no file, while QByteArray("") is empty but not null and
    // makes a file of zero bytes. The rows "no file" and "empty" rely on that difference.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("preset");  // option selected: "1", "2" or ""
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("full");  // FULL once the start-up runs
    // In rows where the dialog opens, `full` is not compared: the script gives no answer, so the
    // start-up never runs.
    QTest::newRow("no file") << QByteArray() << true << "" << false << "0";
    QTest::newRow("1-1 skips, window") << QByteArray("1-1\r\n") << false << "1" << true << "0";
    QTest::newRow("2-1 with blanks skips, full") << QByteArray("  2-1 \r\n") << false << "2" << true << "-1";
    QTest::newRow("2-1 without line break") << QByteArray("2-1") << false << "2" << true << "-1";
    QTest::newRow("2-0 asks, full preset") << QByteArray("2-0\r\n") << true << "2" << false << "0";
    QTest::newRow("1-0 asks, window preset") << QByteArray("1-0\r\n") << true << "1" << false << "0";
    // The part after the dash alone decides about skipping here. 3 is neither option, so nothing
    // is preset and the game stays in a window.
    QTest::newRow("3-1 skips into a window") << QByteArray("3-1\r\n") << false << "" << true << "0";
    QTest::newRow("2-7 asks, box unticked") << QByteArray("2-7\r\n") << true << "2" << false << "0";
    QTest::newRow("-0 written without option") << QByteArray("-0\r\n") << true << "" << false << "0";
    // Unlike 3-1 this does not skip, although it also ends in -1: with nothing before the dash the
    // line counts for neither the option nor the box. okWritesStartDat shows how such a file comes
    // about.
    QTest::newRow("-1 written without option") << QByteArray("-1\r\n") << true << "" << false << "0";
    QTest::newRow("only the first line counts") << QByteArray("x\r\n2-1\r\n") << true << "" << false << "0";
    QTest::newRow("garbage") << QByteArray("full screen please") << true << "" << false << "0";
    // The length is given because the array starts with a zero byte; without it the constructor
    // would stop there and the row would repeat "empty".
    QTest::newRow("binary") << QByteArray("\x00\xff\x02-1\x80", 6) << true << "" << false << "0";
    QTest::newRow("empty") << QByteArray("") << true << "" << false << "0";
    // Spaces around the line are dropped (see "2-1 with blanks"), but a tab is not. With one on
    // either side the line is no longer recognised, so not even option 2 is preset.
    QTest::newRow("a tab before 2-1 asks") << QByteArray("\t2-1\r\n") << true << "" << false << "0";
    QTest::newRow("2-1 and a tab asks") << QByteArray("2-1\t\r\n") << true << "" << false << "0";
  }
  void startDatRead() {
    QFETCH(QByteArray, content);
    QFETCH(bool, dialog);
    QFETCH(QString, preset);
    QFETCH(bool, ticked);
    QFETCH(QString, full);
    Folder f;
    // Folder has already written "1-1", which would skip the dialog; it must go before the row's
    // content, or its absence, can be tested.
    f.Remove("start.dat");
    if (!content.isNull()) f.Write("start.dat", content);
    const Run r = Sim(f, "wait 10\ndump\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(r.Has("activate frmStart2"), dialog);
    if (dialog) {
      // -1 means it was never shown: the start-up waits until the dialog is answered.
      QCOMPARE(r.TimeOf("show frmStartUp"), -1);
      // An empty preset expects "0" for both options. The QString around the conditional gives
      // QCOMPARE two operands of the same type.
      QCOMPARE(Field(r.Dump("frmStart2.Option1"), "value"), QString(preset == "1" ? "1" : "0"));
      QCOMPARE(Field(r.Dump("frmStart2.Option2"), "value"), QString(preset == "2" ? "1" : "0"));
      QCOMPARE(Field(r.Dump("frmStart2.Check1"), "value"), QString(ticked ? "1" : "0"));
    } else {
      // Time 0: when start.dat answers the question, the start-up follows without any delay.
      QCOMPARE(r.TimeOf("show frmStartUp"), 0);
      QCOMPARE(r.State("frmSplash.FULL"), full);
    }
  }

  void okWritesStartDat_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("full");
    QTest::addColumn<bool>("asksNextTime");
    QTest::addColumn<QString>("presetNextTime");
    // presetNextTime is read only when the dialog comes back, so it stays empty in this row.
    QTest::newRow("window, do not ask") << "click Option1\nclick Check1\nclick Command1\n"
                                        << QByteArray("1-1\r\n") << "0" << false << "";
    QTest::newRow("full screen, ask") << "click Option2\nkey Enter\n" << QByteArray("2-0\r\n") << "-1" << true << "2";
    // The last option clicked wins and the second click on the box takes the tick away again,
    // which leaves "1-0".
    QTest::newRow("changed mind") << "click Option2\nclick Option1\nclick Check1\nclick Check1\nkey Enter\n"
                                  << QByteArray("1-0\r\n") << "0" << true << "1";
    QTest::newRow("no option") << "key Enter\n" << QByteArray("-0\r\n") << "0" << true << "";
    // The tick is stored, but without an option it has no effect on the next start: "-1" is a line
    // that still asks, with nothing preset.
    QTest::newRow("no option, do not ask") << "click Check1\nclick Command1\n"
                                           << QByteArray("-1\r\n") << "0" << true << "";
  }
  void okWritesStartDat() {
    QFETCH(QString, actions);
    QFETCH(QByteArray, written);
    QFETCH(QString, full);
    QFETCH(bool, asksNextTime);
    QFETCH(QString, presetNextTime);
    Folder f;
    // A read-only file from an earlier run is read and then replaced.
    f.Write("start.dat", "garbage\r\n");
    QFile::setPermissions(f.Path("start.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const Run r = Sim(f, "wait 10\n" + actions + "wait 10\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(ReadFile(f.Path("start.dat")), written);
    // The read-only state of the old file is not carried over, so the answer can be replaced again
    // by a later run.
    QVERIFY(QFile::permissions(f.Path("start.dat")) & QFile::WriteOwner);
    QVERIFY(r.Has("close frmStart2"));
    QVERIFY(r.Has("show frmStartUp"));
    QCOMPARE(r.State("frmSplash.FULL"), full);

    // The same Folder again, so this start reads exactly what the first run stored.
    const Run next = Sim(f, "wait 10\ndump\n");
    QCOMPARE(next.Has("activate frmStart2"), asksNextTime);
    if (asksNextTime) {
      QCOMPARE(Field(next.Dump("frmStart2.Option1"), "value"), QString(presetNextTime == "1" ? "1" : "0"));
      QCOMPARE(Field(next.Dump("frmStart2.Option2"), "value"), QString(presetNextTime == "2" ? "1" : "0"));
      // The box is never ticked when the dialog returns by itself: a tick stored together with an
      // option would have skipped the dialog, and a tick stored without one is not read back.
      QCOMPARE(Field(next.Dump("frmStart2.Check1"), "value"), QStringLiteral("0"));
    }
  }

  void escEndsWithoutWriting() {
    // Null stands for no file, as in startDatRead_data. The two cases show that Esc neither
    // creates start.dat nor changes one that is there.
    for (const QByteArray& before : {QByteArray(), QByteArray("2-0\r\n")}) {
      Folder f;
      f.Remove("start.dat");
      if (!before.isNull()) f.Write("start.dat", before);
      const Run r = Sim(f, "wait 10\nclick Option1\nclick Check1\nkey Esc\nwait 1000\n");
      QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
      // The program ends at the key press itself, so the wait of 1000 ms after it adds nothing.
      // The clicks on Option1 and Check1 before it must not be stored.
      QCOMPARE(r.TimeOf("exit"), 10);
      QVERIFY(!r.Has("show frmStartUp"));
      QCOMPARE(QFile::exists(f.Path("start.dat")), !before.isNull());
      if (!before.isNull()) QCOMPARE(ReadFile(f.Path("start.dat")), before);
    }
  }

  // --window and --fullscreen choose for one run without the dialog; --ask-display
  // brings the dialog back. None of them changes start.dat by itself.
  void displayOptionsHoldForOneRun_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("startDat");  // null: no file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("full");    // FULL once the start-up runs (no dialog)
    QTest::addColumn<QString>("preset");  // the dialog's option and box: "1 1" = Option1, ticked
    // `preset` is compared only when the dialog opens, so rows without it leave it empty.
    QTest::newRow("window over 2-1") << QStringList{"--window"} << QByteArray("2-1\r\n") << 0 << false << "0"
                                     << "";
    QTest::newRow("window over 2-0") << QStringList{"--window"} << QByteArray("2-0\r\n") << 0 << false << "0"
                                     << "";
    QTest::newRow("full screen over 1-1") << QStringList{"--fullscreen"} << QByteArray("1-1\r\n") << 0 << false << "-1"
                                          << "";
    QTest::newRow("full screen, no file") << QStringList{"--fullscreen"} << QByteArray() << 0 << false << "-1"
                                          << "";
    QTest::newRow("ask over 1-1") << QStringList{"--ask-display"} << QByteArray("1-1\r\n") << 0 << true << "0"
                                  << "1 1";
    // The stored line is still read for the preset even though the option overrides its wish to
    // skip: option 2 and the ticked box. The blanks around 2-1 must also survive, since the file
    // is compared byte by byte.
    QTest::newRow("ask over 2-1") << QStringList{"--ask-display"} << QByteArray(" 2-1 \r\n") << 0 << true << "0"
                                  << "2 1";
    QTest::newRow("ask, no file") << QStringList{"--ask-display"} << QByteArray() << 0 << true << "0"
                                  << "0 0";
    // The two options contradict each other, so the program refuses to start with exit code 2.
    // `dialog` and the columns after it are not looked at in this row.
    QTest::newRow("two of them") << QStringList{"--window", "--fullscreen"} << QByteArray("1-1\r\n") << 2 << false << ""
                                 << "";
  }
  void displayOptionsHoldForOneRun() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, startDat);
    QFETCH(int, exitCode);
    QFETCH(bool, dialog);
    QFETCH(QString, full);
    QFETCH(QString, preset);
    Folder f;
    f.Remove("start.dat");
    if (!startDat.isNull()) f.Write("start.dat", startDat);
    // A refused start cannot be held to a clean run, so it asks for SimExpect::Anything and the
    // exit code is compared right below.
    const Run r = Sim(f, "wait 10\ndump\nstate\n", options, exitCode == 0 ? SimExpect::Clean : SimExpect::Anything);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.Journal()));
    QCOMPARE(QFile::exists(f.Path("start.dat")), !startDat.isNull());
    if (!startDat.isNull()) QCOMPARE(ReadFile(f.Path("start.dat")), startDat);
    // A refused start has no dialog and no FULL to examine; start.dat has been checked by now.
    if (exitCode != 0) return;
    QCOMPARE(r.Has("activate frmStart2"), dialog);
    if (dialog) {
      QCOMPARE(r.TimeOf("show frmStartUp"), -1);
      const QString shown = QStringLiteral("%1 %2").arg(Field(r.Dump("frmStart2.Option1"), "value") == "1"   ? "1"
                                                        : Field(r.Dump("frmStart2.Option2"), "value") == "1" ? "2"
                                                                                                             : "0",
                                                        Field(r.Dump("frmStart2.Check1"), "value"));
      QCOMPARE(shown, preset);
    } else {
      QCOMPARE(r.TimeOf("show frmStartUp"), 0);
      QCOMPARE(r.State("frmSplash.FULL"), full);
    }
  }

  // The way back from "do not ask again": the dialog of --ask-display stores its answer.
  void askDisplayStoresTheNewAnswer() {
    Folder f;
    f.Write("start.dat", "1-1\r\n");
    // The dialog opens with the box ticked, from the stored "1-1", so a single click removes the
    // tick and the answer becomes "2-0".
    const Run r = Sim(f, "wait 10\nclick Option2\nclick Check1\nkey Enter\nwait 10\nstate\n", {"--ask-display"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(ReadFile(f.Path("start.dat")), QByteArray("2-0\r\n"));
    QCOMPARE(r.State("frmSplash.FULL"), QStringLiteral("-1"));
    // Without the option the next start asks, as the stored line says.
    const Run next = Sim(f, "wait 10\ndump\n");
    QVERIFY(next.Has("activate frmStart2"));
    QCOMPARE(Field(next.Dump("frmStart2.Option2"), "value"), QStringLiteral("1"));
  }

  // F11 switches between the window and full screen at any moment of the run; the
  // end of the run puts the desktop back as it was, and start.dat stays as it is.
  void f11SwitchesForThisRun_data() {
    QTest::addColumn<QByteArray>("startDat");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("displays");  // every display change of the run, in order
    QTest::addColumn<QString>("full");          // FULL on the menu, after the keys
    // `state` is taken on the menu, before the program is left. The long wait then covers the
    // credits, which take 5600 ms, so the display change at the end of the run is in the journal
    // too.
    const QString quit = QStringLiteral("wait 10\nstate\nclick lblKonec\nwait 10000\n");
    // The first size comes from the key, the second from the end of the run, which puts the
    // desktop back.
    QTest::newRow("window, F11 once") << QByteArray("1-1\r\n") << kToMenu + "key F11\n" + quit
                                      << QStringList{"640 480", "1024 768"} << "-1";
    // The same two sizes as after one press, but here the second press restored the desktop and
    // the end of the run had nothing left to do. FULL tells the two rows apart.
    QTest::newRow("window, F11 twice") << QByteArray("1-1\r\n") << kToMenu + "key F11\nwait 10\nkey F11\n" + quit
                                       << QStringList{"640 480", "1024 768"} << "0";
    QTest::newRow("window, F11 three times")
        << QByteArray("1-1\r\n") << kToMenu + "key F11\nwait 10\nkey F11\nwait 10\nkey F11\n" + quit
        << QStringList{"640 480", "1024 768", "640 480", "1024 768"} << "-1";
    // Here the notice screen makes the first change and F11 the second, so the program leaves from
    // a window and adds no third.
    QTest::newRow("full screen, F11 once")
        << QByteArray("2-1\r\n") << kToMenu + "key F11\n" + quit << QStringList{"640 480", "1024 768"} << "0";
    QTest::newRow("full screen, F11 twice") << QByteArray("2-1\r\n") << kToMenu + "key F11\nwait 10\nkey F11\n" + quit
                                            << QStringList{"640 480", "1024 768", "640 480", "1024 768"} << "-1";
    // Before the notice screen the key changes the choice the notice screen applies.
    QTest::newRow("window, F11 in the start-up")
        << QByteArray("1-1\r\n") << "wait 50\nkey F11\n" + kToMenu + quit << QStringList{"640 480", "1024 768"} << "-1";
    QTest::newRow("Shift+F11 is no switch")
        << QByteArray("1-1\r\n") << kToMenu + "key Shift+F11\n" + quit << QStringList{} << "0";
  }
  void f11SwitchesForThisRun() {
    QFETCH(QByteArray, startDat);
    QFETCH(QString, script);
    QFETCH(QStringList, displays);
    QFETCH(QString, full);
    Folder f;
    f.Write("start.dat", startDat);
    const Run r = Sim(f, script);
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QVERIFY2(r.Has("exit"), qPrintable(r.Journal()));
    QCOMPARE(Displays(r), displays);
    QCOMPARE(r.State("frmSplash.FULL"), full);
    // No switch before the notice screen; every one before the program ends.
    if (!displays.isEmpty()) QVERIFY(r.TimeOf("display ") >= r.TimeOf("show frmSplash"));
    // Find gives the first display line. In the Shift+F11 row there is none, and its negative
    // index satisfies the check as well.
    QVERIFY(r.Find("display ") < r.Find("exit"));
    QCOMPARE(ReadFile(f.Path("start.dat")), startDat);
  }

  // ---- the start-up checks ------------------------------------------------------------
  void gfxIni_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("onlyMpegClips");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("graphics");
    QTest::newRow("MPEG") << QByteArray("MPEG\r\n") << false << "mpg"
                          << "MPEG-1"
                          << "OK";
    QTest::newRow("MPEG with blanks") << QByteArray("  MPEG  \r\n") << false << "mpg"
                                      << "MPEG-1"
                                      << "OK";
    // Read together with the rows "MPEG-1", "lower case" and "MPEG with blanks": once the spaces
    // around it are dropped, the end of the line has to be MPEG in capitals, whatever comes before
    // it. Other content means AVI and is no error.
    QTest::newRow("a word, then MPEG") << QByteArray("word MPEG\r\n") << false << "mpg"
                                       << "MPEG-1"
                                       << "OK";
    QTest::newRow("first line only") << QByteArray("MPEG\r\nAVI\r\n") << false << "mpg"
                                     << "MPEG-1"
                                     << "OK";
    QTest::newRow("MPEG-1") << QByteArray("MPEG-1\r\n") << false << "avi"
                            << "AVI"
                            << "OK";
    QTest::newRow("lower case") << QByteArray("mpeg\r\n") << false << "avi"
                                << "AVI"
                                << "OK";
    QTest::newRow("AVI") << QByteArray("AVI\r\n") << false << "avi"
                         << "AVI"
                         << "OK";
    QTest::newRow("short line") << QByteArray("MPG\r\n") << false << "avi"
                                << "AVI"
                                << "OK";
    QTest::newRow("empty file") << QByteArray("") << false << "avi"
                                << "AVI"
                                << "OK";
    // The length is needed because of the leading zero byte; without it this row would be the
    // empty file again.
    QTest::newRow("binary") << QByteArray("\x00\x01\xfe\xff\x80", 5) << false << "avi"
                            << "AVI"
                            << "OK";
    QTest::newRow("MPEG, then a tab") << QByteArray("MPEG\t\r\n") << false << "avi"
                                      << "AVI"
                                      << "OK";
    // As with the tab, only plain spaces are dropped at the end of the line, so this one no longer
    // ends in MPEG.
    QTest::newRow("MPEG, then a non-breaking space") << QByteArray("MPEG\xa0\r\n") << false << "avi"
                                                     << "AVI"
                                                     << "OK";
    // Only clips with the chosen extension are looked for: the same folder passes in the next row,
    // where gfx.ini says MPEG.
    QTest::newRow("AVI with MPEG clips only") << QByteArray("AVI\r\n") << true << "avi"
                                              << "AVI"
                                              << "chyba";
    QTest::newRow("MPEG with MPEG clips only") << QByteArray("MPEG\r\n") << true << "mpg"
                                               << "MPEG-1"
                                               << "OK";
  }
  void gfxIni() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, onlyMpegClips);
    QFETCH(QString, extension);
    QFETCH(QString, shown);
    QFETCH(QString, graphics);
    Folder f;
    f.Write("gfx.ini", ini);
    if (onlyMpegClips) f.RemoveAll("gfx", "*.avi");
    // 1350 ms is late enough for the results to be on the screen and still before frmStartUp
    // closes at 1400.
    const Run r = Sim(f, "wait 1350\ndump\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(Field(r.Dump("frmStartUp.Label2(1)"), "text"), shown);
    QCOMPARE(r.State("frmStartUp.FormatAnimace"), extension);
    QCOMPARE(Field(r.Dump("frmStartUp.Label3(1)"), "text"), graphics);
    QCOMPARE(r.Count("msgbox"), graphics == "OK" ? 0 : 1);
    if (graphics != "OK") QVERIFY(r.Has(Question("Chybějící soubor(y) grafiky!")));
  }

  void missingGfxIniEnds() {
    // No file, or a folder of that name: the message, then the end; nothing on disk changes.
    for (bool asFolder : {false, true}) {
      // A new Folder for each pass, because the first one has lost its gfx.ini and has a changed
      // log file.
      Folder f;
      f.Remove("gfx.ini");
      if (asFolder) QDir(f.dir.path()).mkdir("gfx.ini");
      // A read-only log serves as a witness: a normal start makes it writable (see
      // cleanRunTakesItsPauses), so if it is still read-only at the end, the program stopped
      // before it touched the logs.
      f.Write("logs/02.log", "7\r\n");
      QFile::setPermissions(f.Path("logs/02.log"), QFile::ReadOwner);
      const Run r = Sim(f, "wait 5000\n");
      QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
      const int box = r.Find("msgbox \"chyba\" \"Nenalezen soubor gfx.ini!\" OK");
      QVERIFY2(box >= 0, qPrintable(r.Journal()));
      QCOMPARE(r.lines[box].t, 300);
      // Index box + 1: the end comes directly after the message, with no other event in between.
      QCOMPARE(r.Find("exit"), box + 1);
      QVERIFY(!r.Has("show frmSplash"));
      QCOMPARE(QFile::permissions(f.Path("logs/02.log")) & QFile::WriteOwner, QFile::Permissions());
    }
  }

  void filesTheOwnerCannotReadAreMadeReadable() {
    // Mode 000 or write-only: after a start the owner may read and write them
    // again (0600), and other bits stay.
    Folder f;
    // {} means no permission at all. The third case starts without read permission for the owner
    // but with it for the group, and has to keep the group's bit.
    const struct {
      const char* file;
      QFile::Permissions before;
      QFile::Permissions after;
    } cases[] = {
        {"start.dat", {}, QFile::ReadOwner | QFile::WriteOwner},
        {"logs/04.log", {}, QFile::ReadOwner | QFile::WriteOwner},
        {"logs/F3.log", QFile::WriteOwner | QFile::ReadGroup, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
    };
    // The logs must be written before their permissions are taken away below. start.dat is already
    // there from Folder.
    f.Write("logs/04.log", "1\r\n");
    f.Write("logs/F3.log", "1\r\n");
    for (const auto& c : cases) QVERIFY(QFile::setPermissions(f.Path(c.file), c.before));
    const Run r = Sim(f, "wait 1500\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QVERIFY(r.Has("show frmSplash"));
    for (const auto& c : cases) {
      // QFile::permissions also reports what the current user may do, in separate bits. The mask
      // leaves owner, group and others, so the comparison with `after` is exact and a bit too many
      // fails as well.
      const QFile::Permissions mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                      QFile::ExeOther;
      QVERIFY2((QFile::permissions(f.Path(c.file)) & mask) == c.after, c.file);
    }
  }

  void cleanRunTakesItsPauses() {
    Folder f;
    f.Write("logs/03.log", "1\r\n");
    f.Write("logs/F2.log", "1\r\n");
    QFile::setPermissions(f.Path("logs/03.log"), QFile::ReadOwner | QFile::ReadGroup);
    QFile::setPermissions(f.Path("logs/F2.log"), QFile::ReadOwner);
    // The dumps at 50 ms catch the first step while it is still working, those at 1350 the
    // finished screen. The last 100 ms go past 1400, when the notice screen takes over.
    const Run r = Sim(f, "wait 50\ndump Label1(0)\ndump Label1(1)\nwait 1300\ndump\nwait 100\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(r.Count("msgbox"), 0);
    QCOMPARE(r.TimeOf("activate frmStartUp"), 0);
    QCOMPARE(r.TimeOf("close frmStartUp"), 1400);
    QCOMPARE(r.TimeOf("show frmSplash"), 1400);
    // Each step's text is painted before its result.
    QCOMPARE(Field(r.Dump("frmStartUp.Label1(0)"), "text"), QStringLiteral("počítám otázky..."));
    QCOMPARE(Field(r.Dump("frmStartUp.Label1(1)"), "text"), QString());
    // Index 1 is the dump at 1350; the one at 50 ms had shown the same label still empty.
    const QString counted = Field(r.Dump("frmStartUp.Label1(1)", 1), "text");
    QCOMPARE(counted, QStringLiteral("30 + 10"));  // two files in each of 15 levels and 5 groups
    for (const char* ok : {"Label3(1)", "Label4(1)", "Label5(1)"})
      QCOMPARE(Field(r.Dump(QStringLiteral("frmStartUp.") + ok), "text"), QStringLiteral("OK"));
    QCOMPARE(Field(r.Dump("frmStartUp.Label6"), "text"), QStringLiteral("spouštím hru..."));
    for (const char* log : {"logs/03.log", "logs/F2.log"})
      QVERIFY2(QFile::permissions(f.Path(log)) & QFile::WriteOwner, log);
  }

  void missingFilesAsk_data() {
    // Entries are split at the first slash into folder and wildcard. Plain "qst" is a special case
    // that removes the folder itself.
    QTest::addColumn<QStringList>("remove");  // "sub/pattern"
    QTest::addColumn<QStringList>("add");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("starts");
    const QString gfx = "Chybějící soubor(y) grafiky!", sfx = "Chybějící soubor(y) zvuků!",
                  qst = "Chybějící soubory otázek!";
    QTest::newRow("two sounds: one question")
        << QStringList{"sfx/bgm2.wav", "sfx/zb.wav"} << QStringList{} << QStringList{"Yes"} << QStringList{sfx} << true;
    // The .mpg is the one that counts, because Folder's gfx.ini says MPEG.
    QTest::newRow("one clip, No") << QStringList{"gfx/tel.mpg"} << QStringList{} << QStringList{"No"}
                                  << QStringList{gfx} << false;
    // The question files are missing too, but the sounds are checked first and No ends the program
    // there, so the second question never appears.
    QTest::newRow("sounds No before questions")
        << QStringList{"sfx/*.wav", "qst/*.qst"} << QStringList{} << QStringList{"No"} << QStringList{sfx} << false;
    QTest::newRow("one question file left in a group") << QStringList{"qst/F3-*.qst"} << QStringList{"qst/F3-001.qst"}
                                                       << QStringList{"Yes"} << QStringList{qst} << true;
    // The order of `questions` is part of the test: graphics, sounds, question files.
    QTest::newRow("everything missing, Yes to all")
        << QStringList{"gfx/*", "sfx/*", "qst/*"} << QStringList{} << QStringList{"Yes", "Yes", "Yes"}
        << QStringList{gfx, sfx, qst} << true;
    QTest::newRow("no qst folder") << QStringList{"qst"} << QStringList{} << QStringList{"Yes"} << QStringList{qst}
                                   << true;
  }
  void missingFilesAsk() {
    QFETCH(QStringList, remove);
    QFETCH(QStringList, add);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, starts);
    Folder f;
    for (const QString& what : remove) {
      if (what == "qst") {
        QVERIFY(QDir(f.Path("qst")).removeRecursively());
      } else {
        f.RemoveAll(what.section('/', 0, 0), what.section('/', 1));
      }
    }
    // Only after the removal: F3-001.qst matches the pattern F3-*.qst and would be deleted again.
    for (const QString& file : add) f.Write(file, QByteArray());
    QString script;
    // The answers stand before the first wait, so that one is ready when a message box opens
    // during the start-up.
    for (const QString& a : answers) script += "answer " + a + "\n";
    script += "wait 1350\ndump\nwait 1000\n";
    const Run r = Sim(f, script);
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(r.Count("msgbox"), questions.size());
    // Each search starts at the line of the question before, so the questions must come in the
    // listed order. After the loop `at` is the line of the last one, and the check for No builds
    // on it.
    int at = 0;
    for (const QString& q : questions) {
      at = r.Find(Question(q), at);
      QVERIFY2(at >= 0, qPrintable(q + "\n" + r.Journal()));
    }
    if (!starts) {
      // No ends the program at once.
      QCOMPARE(r.Find("exit"), at + 1);
      QVERIFY(!r.Has("show frmSplash"));
      return;
    }
    // The same 1400 as in a clean run: answered questions take no time on the game's clock.
    QCOMPARE(r.TimeOf("show frmSplash"), 1400);
    const QString wrong = "chyba";
    QCOMPARE(Field(r.Dump("frmStartUp.Label3(1)"), "text"),
             questions.contains(QStringLiteral("Chybějící soubor(y) grafiky!")) ? wrong : QStringLiteral("OK"));
    QCOMPARE(Field(r.Dump("frmStartUp.Label4(1)"), "text"),
             questions.contains(QStringLiteral("Chybějící soubor(y) zvuků!")) ? wrong : QStringLiteral("OK"));
    QCOMPARE(Field(r.Dump("frmStartUp.Label5(1)"), "text"),
             questions.contains(QStringLiteral("Chybějící soubory otázek!")) ? wrong : QStringLiteral("OK"));
    QCOMPARE(Field(r.Dump("frmStartUp.Label6"), "text"), QStringLiteral("spouštím hru..."));
  }

  // ---- the notice pages ----------------------------------------------------------------
  void noticeKeyTiming() {
    // The prompt appears 1500 ms after a page does, and keys before that are ignored. The early
    // keys must not start the wait anew either: if the one at 2400 did, Label2 would appear at
    // 3900 and not at 1400 + 1500 = 2900.
    Folder f;
    const Run r = Sim(f,
                      "until activate frmSplash\n"
                      "key Space\nwait 1000\nkey A\nwait 499\nkey Enter\n"  // 1400, 2400, 2899: too early
                      "wait 101\nkey Space\n"                               // 3000: page 2
                      "wait 1000\nkey Space\nwait 499\nkey F\n"             // 4000, 4499: too early
                      "wait 101\nkey Space\nwait 10\n");                    // 4600: the menu
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(r.TimeOf("activate frmSplash"), 1400);
    QVERIFY(r.TimeOf("cursor arrow") == 1400);
    const int active = r.Find("activate frmSplash");
    QCOMPARE(r.TimeOf("visible frmSplash.Label2 1", active), 2900);
    QCOMPARE(r.TimeOf("visible frmSplash.Picture2 1", active), 3000);
    QCOMPARE(r.TimeOf("visible frmSplash.Picture1 0", active), 3000);
    QCOMPARE(r.TimeOf("visible frmSplash.Label2 0", active), 3000);
    // The prompt comes back a full 1500 ms after the page change.
    const int back = r.Find("visible frmSplash.Label2 1", r.Find("visible frmSplash.Label2 0", active));
    QVERIFY(back > 0);
    // Page 2 came at 3000, and the ignored keys at 4000 and 4499 did not delay the prompt: 3000 +
    // 1500.
    QCOMPARE(r.lines[back].t, 4500);
    QCOMPARE(r.TimeOf("show frmMenu"), 4600);
    QCOMPARE(r.TimeOf("close frmSplash"), 4600);
    // The accepted key opens the menu once, not a second time.
    QCOMPARE(r.Count("show frmMenu"), 1);
  }

  void fullScreenSwitchesAndRestores() {
    struct Case {
      QByteArray startDat;
      bool full;
    };
    for (const Case& c : {Case{"2-1\r\n", true}, Case{"1-1\r\n", false}}) {
      Folder f;
      f.Write("start.dat", c.startDat);
      const Run r = Sim(f, kToMenu + "state\nclick lblKonec\nwait 10000\n");
      QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
      if (!c.full) {
        // A window never touches the display.
        QCOMPARE(r.Count("display"), 0);
        // No desktop size was stored, since a window has nothing to put back later.
        QCOMPARE(r.State("frmSplash.sirka"), QStringLiteral("0"));
        QCOMPARE(r.State("frmSplash.vyska"), QStringLiteral("0"));
        QVERIFY(r.Has("exit"));
        continue;
      }
      // One change to 640 480 and one back; more would mean a needless switch in between.
      QCOMPARE(r.Count("display"), 2);
      QCOMPARE(r.TimeOf("display 640 480"), r.TimeOf("show frmSplash"));
      QCOMPARE(r.State("frmSplash.sirka"), QStringLiteral("1024"));
      QCOMPARE(r.State("frmSplash.vyska"), QStringLiteral("768"));
      QCOMPARE(r.State("frmSplash.spusteno"), QStringLiteral("-1"));
      // The order at the end of the run: the credits are shown in full screen, then the desktop is
      // restored, then the pointer returns and the program exits. The second Find starts at the
      // credits so that an earlier "cursor show" does not count.
      const int restore = r.Find("display 1024 768");
      QVERIFY(restore > r.Find("show frmCredits"));
      QVERIFY(restore < r.Find("cursor show", r.Find("show frmCredits")));
      QVERIFY(restore < r.Find("exit"));
    }
  }

  // ---- the menu ----------------------------------------------------------------------
  void firstNewGame() {
    Folder f;
    // The dumps are told apart by number. For picSetNew, 0 is the open panel, 1 follows Enter on
    // blanks and 2 follows Esc; for picMenu, 0 is the hidden menu, 1 follows the first Esc and 2
    // the second.
    const Run r = Sim(f, kToMenu +
                             "click lblNova\nwait 10\ndump\n"
                             "type    \nkey Enter\nwait 10\ndump picSetNew\n"  // blanks only: nothing
                             "key Esc\nwait 10\ndump picMenu\ndump picSetNew\n"
                             "key Esc\nwait 10\ndump picMenu\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QVERIFY(r.Has("file frmMenu.WMPintro sfx/menu.wav"));
    QVERIFY(r.Has("play frmMenu.WMPintro"));
    QCOMPARE(Field(r.Dump("frmMenu.picMenu"), "visible"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.picSetNew"), "visible"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "text"), QString());
    // Line1 and Line2 show the two states of the choice. In a first game the Line1 pair is
    // visible, which goes with skipFF = 0.
    for (const char* on : {"Line1(0)", "Line1(1)"})
      QCOMPARE(Field(r.Dump(QStringLiteral("frmMenu.") + on), "visible"), QStringLiteral("1"));
    for (const char* off : {"Line2(0)", "Line2(1)"})
      QCOMPARE(Field(r.Dump(QStringLiteral("frmMenu.") + off), "visible"), QStringLiteral("0"));
    // Enter with blanks keeps the panel and the music.
    QCOMPARE(Field(r.Dump("frmMenu.picSetNew", 1), "visible"), QStringLiteral("1"));
    QVERIFY(!r.Has("stop frmMenu.WMPintro"));
    QCOMPARE(r.State("frmMenu.PlayerName"), QString());
    // Esc goes back to the entries; on the plain menu it does nothing.
    QCOMPARE(Field(r.Dump("frmMenu.picMenu", 1), "visible"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.picSetNew", 2), "visible"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.picMenu", 2), "visible"), QStringLiteral("1"));
    QVERIFY(!r.Has("close frmMenu"));
  }

  void secondNewGameShowsLastChoice() {
    Folder f;
    // Sets up what an earlier game would have left: a name, here with blanks around it, and skipFF
    // = -1. Then the choice is changed twice, once by clicking a label and once by clicking a
    // line, to show that both ways work.
    const Run r = Sim(f, kToMenu +
                             "set frmMenu.PlayerName   Petra Malá  \nset frmMenu.skipFF -1\n"
                             "click lblNova\nwait 10\ndump\n"
                             "click lblSet(0)\nwait 10\ndump Line1(0)\ndump Line2(0)\nstate\n"
                             "click ImageLine(1)\nwait 10\ndump Line1(1)\ndump Line2(1)\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    // The blanks around the stored name are gone when the box is filled.
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "text"), QStringLiteral("Petra Malá"));
    QCOMPARE(Field(r.Dump("frmMenu.Line2(0)"), "visible"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.Line1(0)"), "visible"), QStringLiteral("0"));
    // Index 1 is the dump after the click on lblSet(0); index 0 belongs to the full dump taken
    // when the panel opened.
    QCOMPARE(Field(r.Dump("frmMenu.Line1(0)", 1), "visible"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.Line2(0)", 1), "visible"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.Line1(1)", 1), "visible"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.Line2(1)", 1), "visible"), QStringLiteral("1"));
    // State would return only the first value, so the second is searched from the line after it: 0
    // after lblSet(0), -1 after ImageLine(1).
    const int first = r.Find("state frmMenu.skipFF=");
    QCOMPARE(r.lines[first].event, QStringLiteral("state frmMenu.skipFF=0"));
    QCOMPARE(r.lines[r.Find("state frmMenu.skipFF=", first + 1)].event, QStringLiteral("state frmMenu.skipFF=-1"));
  }

  void nameLengthIsMeasured() {
    Folder f;
    const Run r = Sim(f, kToMenu + "click lblNova\ntype " + QString(40, 'W') +
                             "\nwait 10\ndump txtJmeno\nkey Backspace\ntype i\nwait 10\ndump txtJmeno\n"
                             "type i\nwait 10\ndump txtJmeno\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    // The length must stay under 40, or the number of characters typed, and not the width, would
    // have ended the name.
    const QString full = Field(r.Dump("frmMenu.txtJmeno"), "text");
    const QFontMetricsF fm(res::TwipFont("MS Sans Serif", 12));
    // The character that reaches the limit is still taken; none after it.
    QVERIFY2(full.size() > 1 && full.size() < 40, qPrintable(full));
    // The width is tested before a character goes in. If a W were 200 wide, 13 of them would make
    // 2600, still under 2760, so the 14th is taken and makes 2800; the 15th is refused. The test
    // therefore needs the name without its last letter under the limit and the whole name at or
    // over it.
    QVERIFY(fm.horizontalAdvance(full.chopped(1)) < 2760);
    QVERIFY(fm.horizontalAdvance(full) >= 2760);
    // Deleting makes room again; a narrow letter then fits and one more after it.
    const QString again = Field(r.Dump("frmMenu.txtJmeno", 1), "text");
    QCOMPARE(again, full.chopped(1) + "i");
    const QString more = Field(r.Dump("frmMenu.txtJmeno", 2), "text");
    // Whether a second i fits depends on the font, so the expected text is worked out by the same
    // rule the box follows.
    QCOMPARE(more, fm.horizontalAdvance(again) < 2760 ? again + "i" : again);
  }

  // The name box edits as any one-line text field.
  void nameBoxEditing_data() {
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caret");  // SelStart after the edits
    QTest::newRow("Home and End") << "type ana\nkey Home\ntype J\nkey End\ntype !\n"
                                  << "Jana!"
                                  << "5";
    // Left and Delete take away the x and leave "Janna" with the caret at 5; two steps left bring
    // it to 3, where Delete removes the second n.
    QTest::newRow("Left and Delete") << "type Jannax\nkey Left\nkey Delete\nkey Left\nkey Left\nkey Delete\n"
                                     << "Jana"
                                     << "3";
    QTest::newRow("Right past the end stays") << "type Jan\nkey Right\nkey Right\ntype a\n"
                                              << "Jana"
                                              << "4";
    // Left puts the caret before the a, two Shift+Left mark "xx", and the first letter typed
    // replaces both. The caret ends after "Jan", at 3.
    QTest::newRow("Shift+Left selects, typing replaces")
        << "type Jxxa\nkey Left\nkey Shift+Left\nkey Shift+Left\ntype an\n"
        << "Jana"
        << "3";
    QTest::newRow("Backspace takes a selection")
        << "type Janaxyz\nkey Shift+Left\nkey Shift+Left\nkey Shift+Left\nkey Backspace\n"
        << "Jana"
        << "4";
    QTest::newRow("Ctrl+A, then typing replaces all") << "type Petr\nkey Ctrl+A\ntype Jana\n"
                                                      << "Jana"
                                                      << "4";
    // Home and two Shift+Right mark "na"; cutting leaves "Ja", and the paste at the end gives
    // "Jana".
    QTest::newRow("Ctrl+X and Ctrl+V move a word")
        << "type naJa\nkey Home\nkey Shift+Right\nkey Shift+Right\nkey Ctrl+X\nkey End\nkey Ctrl+V\n"
        << "Jana"
        << "4";
    QTest::newRow("Ctrl+C copies without a change") << "type Ja\nkey Ctrl+A\nkey Ctrl+C\nkey End\nkey Ctrl+V\n"
                                                    << "JaJa"
                                                    << "4";
    QTest::newRow("Shift+Delete cuts, Shift+Insert pastes")
        << "type Jana\nkey Shift+Home\nkey Shift+Delete\ntype X\nkey Shift+Insert\n"
        << "XJana"
        << "5";
    // From the end Ctrl+Left stops before "Nová" at 5, where X goes in. Two more reach 5 and then
    // 0, and Ctrl+Right returns to 5, the start of the next word, so Y lands before X and the
    // caret is at 6.
    QTest::newRow("Ctrl+Left and Ctrl+Right go by words")
        << "type Jana Nová\nkey Ctrl+Left\ntype X\nkey Ctrl+Left\nkey Ctrl+Left\nkey Ctrl+Right\ntype Y\n"
        << "Jana YXNová"
        << "6";
    QTest::newRow("a pasted second line is left out") << "clipboard Jana\\nNová\nkey Ctrl+V\n"
                                                      << "Jana"
                                                      << "4";
  }
  void nameBoxEditing() {
    QFETCH(QString, edits);
    QFETCH(QString, text);
    QFETCH(QString, caret);
    Folder f;
    const Run r = Sim(f, kToMenu + "click lblNova\n" + edits + "wait 10\ndump txtJmeno\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "text"), text);
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "selstart"), caret);
    // Typing, pasting, cutting and moving all leave no selection behind, so this holds for every
    // row.
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "sellength"), QStringLiteral("0"));
  }

  void pasteIsCutWhereTypingStops() {
    // A paste obeys the measured width just as typing does, also in the middle of a name.
    Folder f;
    const QString wide(40, 'W');
    // The typed name is the yardstick: the paste has to stop at the very same letter.
    const Run typed = Sim(f, kToMenu + "click lblNova\ntype " + wide + "\nwait 10\ndump txtJmeno\n");
    const Run pasted = Sim(f, kToMenu + "click lblNova\nclipboard " + wide + "\nkey Ctrl+V\nwait 10\ndump txtJmeno\n");
    // The caret stands between the two i's. After the paste it is behind the last W, so Backspace
    // removes that W and the new i takes its place.
    const Run middle =
        Sim(f, kToMenu + "click lblNova\ntype ii\nkey Left\nclipboard " + wide +
                   "\nkey Ctrl+V\nwait 10\ndump txtJmeno\nkey Backspace\ntype i\nwait 10\ndump txtJmeno\n");
    for (const Run* r : {&typed, &pasted, &middle}) QVERIFY2(r->exitCode == 0, qPrintable(r->Journal()));
    const QString limit = Field(typed.Dump("frmMenu.txtJmeno"), "text");
    const QFontMetricsF fm(res::TwipFont("MS Sans Serif", 12));
    QVERIFY(fm.horizontalAdvance(limit.chopped(1)) < 2760 && fm.horizontalAdvance(limit) >= 2760);
    QCOMPARE(Field(pasted.Dump("frmMenu.txtJmeno"), "text"), limit);
    // Between the two i's the W's go in until the whole name is as wide as the limit allows.
    const QString inMiddle = Field(middle.Dump("frmMenu.txtJmeno"), "text");
    QVERIFY2(inMiddle.startsWith("iW") && inMiddle.endsWith("Wi"), qPrintable(inMiddle));
    // Rebuilds the name as it was before the last W went in: from "iWWWi" it takes "iWW" and puts
    // the closing i back. That name was still under the limit, so the last W was rightly accepted.
    QVERIFY(fm.horizontalAdvance(inMiddle.left(inMiddle.size() - 2) + "i") < 2760);
    QVERIFY(fm.horizontalAdvance(inMiddle) >= 2760);
    // Deleting the last W makes room for a narrow letter in its place.
    QCOMPARE(Field(middle.Dump("frmMenu.txtJmeno", 1), "text"), inMiddle.left(inMiddle.size() - 2) + "ii");
  }

  // A slot holds 40 characters of a name: characters that take no width (which
  // the measured width never stops) end there as well, pasted by the thousand.
  void nameStopsAtWhatASlotHolds_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kept");
    const QString zeroWidth(8000, QChar(0x200B));
    const QString marks(8000, QChar(0x0301));
    // "Jana" uses 4 of the 40 characters, so 36 of the pasted ones remain.
    QTest::newRow("8000 zero-width spaces pasted") << "clipboard Jana" + zeroWidth + "\nkey Ctrl+V\n"
                                                   << "Jana" + zeroWidth.left(36);
    // A letter and its first mark make one character of the slot.
    QTest::newRow("8000 combining marks pasted") << "clipboard a" + marks + "\nkey Ctrl+V\n"
                                                 << "a" + marks.left(40);
    // The first of the three spaces belongs to the script's command, so two are typed. They do not
    // count towards the 40, because blanks around a name are not stored with it.
    QTest::newRow("narrow letters typed, spaces around are free") << "type   " + QString(45, 'i') + "\n"
                                                                  << "  " + QString(40, 'i');
  }
  void nameStopsAtWhatASlotHolds() {
    QFETCH(QString, entry);
    QFETCH(QString, kept);
    // The narrow letters alone would still fit the measured width.
    const QFontMetricsF fm(res::TwipFont("MS Sans Serif", 12));
    // One letter more than is kept would still be narrow enough, which proves that the count of
    // 40, and not the width, cuts the name.
    QVERIFY(fm.horizontalAdvance("  " + QString(41, 'i')) < 2760);
    Folder f;
    const Run r = Sim(f, kToMenu + "click lblNova\n" + entry + "wait 10\ndump txtJmeno\nkey Enter\nwait 10\nstate\n");
    // The journal repeats thousands of pasted characters, so only its start goes into the failure
    // message.
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal().left(2000)));
    QCOMPARE(Field(r.Dump("frmMenu.txtJmeno"), "text"), kept);
  }

  void nameLosesBlanksAround_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");  // empty: not accepted
    QTest::newRow("spaces around a name") << "type   Jana Nová  \n"
                                          << "Jana Nová";
    QTest::newRow("spaces only") << "type    \n"
                                 << "";
    // No-break spaces count as blanks: a name made of them alone is refused, just like one of
    // plain spaces.
    QTest::newRow("no-break spaces only") << QString::fromUtf8("type \u00a0\u00a0\u00a0\n") << QString();
    // Only the ends are trimmed. The no-break space between the two words stays as it is and is
    // not turned into a plain one.
    QTest::newRow("no-break spaces around, one inside")
        << QString::fromUtf8("type \u00a0Jana\u00a0Nová\u202f\n") << QString::fromUtf8("Jana\u00a0Nová");
    QTest::newRow("two tabs, pasted") << "clipboard \\t\\t\nkey Ctrl+V\n"
                                      << "";
  }
  void nameLosesBlanksAround() {
    QFETCH(QString, entry);
    QFETCH(QString, name);
    Folder f;
    // lblSet(1) chooses the way straight into the main game, so an accepted name shows itself at
    // once by frmAnim.
    const Run r = Sim(f, kToMenu + "click lblNova\nclick lblSet(1)\n" + entry + "key Enter\nwait 10\nstate\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(r.State("frmMenu.PlayerName"), name);
    // Works in both directions: a name that is empty after trimming must not start the game.
    QCOMPARE(r.Has("show frmAnim"), !name.isEmpty());
  }

  // At its limit the name box takes a character whole or not at all, also one of
  // two UTF-16 units: the name never ends in half of one.
  void nameKeepsWholeCharactersAtItsLimit_data() {
    QTest::addColumn<QString>("entry");
    const QString emoji = QString::fromUtf8("\U0001F600");
    // Each emoji takes two UTF-16 units, and the single "a" in front shifts them to odd positions.
    // A cut after an even number of units, such as 40, would then fall inside a pair.
    QTest::newRow("typed") << "type a" + emoji.repeated(45) + "\n";
    QTest::newRow("pasted") << "clipboard a" + emoji.repeated(45) + "\nkey Ctrl+V\n";
  }
  void nameKeepsWholeCharactersAtItsLimit() {
    QFETCH(QString, entry);
    const QString emoji = QString::fromUtf8("\U0001F600");
    Folder f;
    const Run r = Sim(f, kToMenu + "click lblNova\nclick lblSet(1)\n" + entry + "wait 10\ndump txtJmeno\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal().left(2000)));
    const QString kept = Field(r.Dump("frmMenu.txtJmeno"), "text");
    // With the "a" taken off, the rest should be an even number of units. Half a character at the
    // end would be lost in this division, and the name rebuilt below would be one unit shorter
    // than `kept`.
    const qsizetype whole = (kept.size() - 1) / 2;
    // Fewer than 45 shows that the limit really cut something off; otherwise the test would say
    // nothing about the cut.
    QVERIFY2(whole > 0 && whole < 45, qPrintable(kept));
    QCOMPARE(kept, "a" + emoji.repeated(whole));
  }

  void hoverMakesEntriesBold() {
    Folder f;
    // Covers both ways to leave an entry: to the empty menu area and on to another entry. lblPrav
    // is dumped three times: under the pointer, after the move to picMenu, and while lblKonec has
    // the pointer.
    const Run r = Sim(f, kToMenu +
                             "move lblPrav\nwait 10\ndump lblPrav\ndump lblNova\n"
                             "move picMenu\nwait 10\ndump lblPrav\n"
                             "move lblKonec\nwait 10\ndump lblKonec\ndump lblPrav\n"
                             "move picMenu\nwait 10\ndump lblKonec\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QCOMPARE(Field(r.Dump("frmMenu.lblPrav", 0), "bold"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.lblNova", 0), "bold"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.lblPrav", 1), "bold"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.lblKonec", 0), "bold"), QStringLiteral("1"));
    QCOMPARE(Field(r.Dump("frmMenu.lblPrav", 2), "bold"), QStringLiteral("0"));
    QCOMPARE(Field(r.Dump("frmMenu.lblKonec", 1), "bold"), QStringLiteral("0"));
  }

  void straightToTheMainGame() {
    Folder f;
    // The state is read 4400 ms after Enter, just before the transition ends at 4500, while
    // frmAnim is still running. The last 200 ms then reach the opening of the main game.
    const Run r = Sim(f, kToMenu +
                             "click lblNova\nclick lblSet(1)\ntype   Jana Nová\nwait 100\nkey Enter\n"
                             "wait 4400\nstate\nwait 200\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    const qint64 enter = r.TimeOf("key Enter");
    // Rules out -1; otherwise two events that never happened would pass as simultaneous below.
    QVERIFY(enter > 0);
    QVERIFY(r.TimeOf("stop frmMenu.WMPintro") == enter);
    QCOMPARE(r.TimeOf("show frmAnim"), enter);
    QCOMPARE(r.State("frmAnim.AKCE"), QStringLiteral("9"));
    QCOMPARE(r.State("frmMenu.PlayerName"), QStringLiteral("Jana Nová"));
    QCOMPARE(r.State("frmMenu.skipFF"), QStringLiteral("-1"));
    // The main game opens when the transition ends, and the menu closes then.
    QCOMPARE(r.TimeOf("call frmMenu.OZIVIT"), enter + 4500);
    QCOMPARE(r.TimeOf("show frmMain"), enter + 4500);
    QCOMPARE(r.TimeOf("close frmMenu"), enter + 4500);
  }

  void noSavedGamesNotice_data() {
    QTest::addColumn<int>("clickAt");  // ms after the notice appeared; -1 none
    QTest::addColumn<int>("goneAt");
    QTest::newRow("untouched") << -1 << 3500;
    // The notice takes a click only after it has been up for a while: at 600 ms it is ignored and
    // the notice stays its full 3500, at 1200 it closes at once.
    QTest::newRow("click too early") << 600 << 3500;
    QTest::newRow("click after a second") << 1200 << 1200;
  }
  void noSavedGamesNotice() {
    QFETCH(int, clickAt);
    QFETCH(int, goneAt);
    Folder f;
    // A file in the save folder that is not a slot must not count as a saved game.
    f.Write("save/readme.txt", "not a slot");
    QString script = kToMenu + "click lblNacist\nwait 1\nclick lblNova\n";  // the entries are disabled
    // One millisecond has already passed in the script since the notice came up, hence the minus
    // one: for 600 it waits 599.
    if (clickAt >= 0) script += QStringLiteral("wait %1\nclick picNoSaved\n").arg(clickAt - 1);
    // Longer than the 3500 ms the notice can last, so the menu is dumped after it has gone.
    script += "wait 4000\ndump picMenu\n";
    const Run r = Sim(f, script);
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    const int at = r.Find("visible frmMenu.picNoSaved 1");
    QVERIFY(at > 0);
    const qint64 shown = r.lines[at].t;
    QVERIFY(r.Has("click frmMenu.lblNova ignored"));
    QCOMPARE(r.TimeOf("visible frmMenu.picNoSaved 0", at), shown + goneAt);
    QCOMPARE(Field(r.Dump("frmMenu.picMenu"), "enabled"), QStringLiteral("1"));
    // The click on a disabled entry is dropped, not kept for the moment when the menu is enabled
    // again.
    QVERIFY(!r.Has("visible frmMenu.picSetNew 1"));
  }

  void aSlotFileMeansNoNotice() {
    Folder f;
    // An empty file is enough: the menu goes by the presence of a slot file, not by what is in it.
    f.Write("save/05.sav", QByteArray());
    // The load screen comes over the menu instead; Esc leads back to it.
    const Run r = Sim(f, kToMenu + "click lblNacist\nwait 4000\nkey Esc\nwait 10\ndump picMenu\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    QVERIFY(!r.Has("visible frmMenu.picNoSaved 1"));
    QVERIFY(r.Has("show frmLoad"));
    QVERIFY(r.Has("close frmLoad"));
    QCOMPARE(Field(r.Dump("frmMenu.picMenu"), "enabled"), QStringLiteral("1"));
  }

  // ---- the credits ---------------------------------------------------------------------
  void creditsEndTheProgram() {
    Folder f;
    // Esc and the click come 2000 ms into the credits, while tit2 is visible. The remaining wait
    // reaches 7000 ms, well past the end at 5600.
    const Run r = Sim(f, kToMenu + "click lblKonec\nwait 2000\nkey Esc\nclick tit2\nwait 5000\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Journal()));
    const qint64 t = r.TimeOf("click frmMenu.lblKonec");
    QVERIFY(t > 0);
    QCOMPARE(r.TimeOf("stop frmMenu.WMPintro"), t);
    QCOMPARE(r.TimeOf("close frmMenu"), t);
    QCOMPARE(r.TimeOf("activate frmCredits"), t);
    // The searches below start here, because events such as "cursor show" may already stand
    // earlier in the journal.
    const int start = r.Find("activate frmCredits");
    QCOMPARE(r.TimeOf("cursor hide", start), t);
    // Times count from the click on lblKonec. Each title stays for 1000 ms and the next follows
    // 100 ms later: 200 to 1200, 1300 to 2300, 2400 to 3400.
    const struct {
      const char* event;
      qint64 at;
    } steps[] = {{"visible frmCredits.tit1 1", 200},
                 {"visible frmCredits.tit1 0", 1200},
                 {"visible frmCredits.tit2 1", 1300},
                 {"visible frmCredits.tit2 0", 2300},
                 {"visible frmCredits.tit3 1", 2400},
                 {"visible frmCredits.tit3 0", 3400},
                 {"visible frmCredits.Label1 1", 3500},
                 {"visible frmCredits.Image1 1", 3500},
                 {"visible frmCredits.Picture1 1", 3500},
                 {"visible frmCredits.Label1 0", 5300},
                 {"cursor show", 5600},
                 {"exit", 5600}};
    // An event that never came has the time -1, which gives a negative difference and cannot
    // match.
    for (const auto& s : steps) QCOMPARE(r.TimeOf(s.event, start) - t, s.at);
    // The pointer is back before the end, and input during the credits changes nothing.
    QVERIFY(r.Find("cursor show", start) < r.Find("exit"));
    // Over the whole run the pointer is shown as often as it is hidden, so the desktop does not
    // get it back invisible.
    QCOMPARE(r.Count("cursor hide"), r.Count("cursor show"));
  }
};

// Not the GUILESS variant: loading fonts and measuring text in this process need a GUI application
// object.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
