// Entries into the game that cannot go on: the qualifier round without a
// question, and the main game reached from the load screen or from the
// qualifier's results with nothing to draw. Each ends on the menu, one screen
// always up, the pointer's hides and shows in pairs. Whole timelines on the
// headless driver.
#include <QTest>

#include "simrun.h"

namespace {

// The journal lines that make up a hand-over between screens.
bool IsHandOver(const QString& event) {
  for (const char* kind : {"show ", "close ", "activate ", "call ", "msgbox ", "cursor hide", "cursor show"})
    if (event.startsWith(QLatin1String(kind))) return true;
  return false;
}

// The hand-over lines from the first one starting with `from` on.
QStringList HandOversFrom(const SimResult& r, const QString& from) {
  QStringList out;
  for (int i = std::max(0, r.Index(from)); i < r.lines.size(); ++i)
    if (IsHandOver(r.lines[i].event)) out << r.lines[i].event;
  return out;
}

// The fewest screens open at once from the first show to the end of the run.
int FewestOpenScreens(const SimResult& r) {
  QStringList open;
  bool started = false;
  int fewest = 0;
  for (const auto& l : r.lines) {
    if (l.event.startsWith("show ")) {
      open << l.event.mid(5);
      if (!started) fewest = int(open.size());
      started = true;
    }
    if (l.event.startsWith("close ")) open.removeOne(l.event.mid(6));
    if (started) fewest = std::min(fewest, int(open.size()));
  }
  return fewest;
}

int CountExactly(const SimResult& r, const QString& event) {
  return int(std::count_if(r.lines.begin(), r.lines.end(), [&](const JournalLine& l) { return l.event == event; }));
}

const QString kNothingToDraw = QStringLiteral("msgbox \"Otazovna\" \"Pro otázku za %1 nemá hra žádnou otázku");
const QString kNoQualifierQuestion = QStringLiteral("msgbox \"Otazovna\" \"Pro rozstřel nemá hra žádnou otázku");

}  // namespace

class EntriesTest : public QObject {
  Q_OBJECT
 private slots:
  void entryThatCannotGoOnEndsOnTheMenu_data();
  void entryThatCannotGoOnEndsOnTheMenu();
};

void EntriesTest::entryThatCannotGoOnEndsOnTheMenu_data() {
  QTest::addColumn<int>("emptyLevel");  // holds only its file 000, which is never drawn; 0: none
  QTest::addColumn<int>("savedStep");   // the step of the game saved in slot 1; 0: none
  QTest::addColumn<bool>("qualifier");  // a qualifier question is there
  QTest::addColumn<QString>("play");    // from the menu on
  QTest::addColumn<QString>("from");    // where the hand-overs below begin
  QTest::addColumn<QStringList>("handOvers");

  QTest::newRow("qualifier round without a question")
      << 0 << 0 << false << "click lblNova\ntype Hráč\nkey Enter\nwait 100\nkey Space\nwait 2000\n"
      << "show frmFFdraw"
      << QStringList{"show frmFFdraw", "close frmMenu",  "activate frmFFdraw", "show frmFFqst",   kNoQualifierQuestion,
                     "show frmMenu",   "close frmFFqst", "close frmFFdraw",    "activate frmMenu"};

  QTest::newRow("resumed game, its level empty")
      << 4 << 4 << false << "click lblNacist\nwait 100\nclick picLoad(0)\nwait 8000\n"
      << "show frmLoad"
      << QStringList{"show frmLoad",
                     "activate frmLoad",
                     "close frmMenu",
                     "show frmAnim",
                     "activate frmAnim",
                     "cursor hide",
                     "call frmLoad.FinishLoad",
                     "show frmMain",
                     "close frmLoad",
                     "cursor show",
                     kNothingToDraw.arg("5.000 Kč"),
                     "show frmMenu",
                     "close frmMain",
                     "activate frmMenu",
                     "close frmAnim"};

  QTest::newRow("won qualifier, first level empty")
      << 1 << 0 << true
      << "click lblNova\ntype Hráč\nkey Enter\nwait 100\nkey Space\n"
         "until input frmFFqst open 60000\nwait 3200\ntype bdac\nkey Enter\nuntil show frmMain 90000\nwait 3000\n"
      << "show frmFFresults"
      << QStringList{"show frmFFresults",
                     "close frmFFcorrect",
                     "activate frmFFresults",
                     "show frmAnim",
                     "activate frmAnim",
                     "cursor hide",
                     "call frmFFresults.OZIVIT",
                     "show frmMain",
                     "close frmFFresults",
                     "cursor show",
                     kNothingToDraw.arg("1.000 Kč"),
                     "show frmMenu",
                     "close frmMain",
                     "activate frmMenu",
                     "close frmAnim"};
}

void EntriesTest::entryThatCannotGoOnEndsOnTheMenu() {
  QFETCH(int, emptyLevel);
  QFETCH(int, savedStep);
  QFETCH(bool, qualifier);
  QFETCH(QString, play);
  QFETCH(QString, from);
  QFETCH(QStringList, handOvers);
  ProgramFolder f;
  if (emptyLevel) {
    QVERIFY(QFile::remove(f.Path(QStringLiteral("qst/%1-001.qst").arg(emptyLevel, 2, 10, QChar('0')))));
    f.AddQuestion(emptyLevel, 0, "Nikdy nevylosovaná?", "A");
  }
  if (savedStep) f.WriteSlot(1, savedStep, "Hráč");
  if (qualifier) f.AddQualifier(1, 1, "Seřaďte od nejkratšího:", {"hodina", "sekunda", "den", "minuta"}, "BDAC");
  const SimResult r =
      RunSim(f.dir, Preamble() + "show frmMenu\nwait 100\n" + play + "state\nclick lblNova\nwait 10\ndump picSetNew\n");
  QVERIFY2(r.exitCode == 0 && r.Index("error") < 0, qPrintable(r.Dump() + r.stderrText));

  // The screens hand over in this order and no other: nothing closes twice,
  // no closing screen is activated again, no light show plays twice.
  const QStringList seen = HandOversFrom(r, from);
  bool same = seen.size() == handOvers.size();
  for (int i = 0; same && i < seen.size(); ++i) same = seen[i].startsWith(handOvers[i]);
  QVERIFY2(same, qPrintable("expected:\n" + handOvers.join('\n') + "\n\nseen:\n" + seen.join('\n')));
  QCOMPARE(CountExactly(r, "play frmAnim.WMPanim"), r.Count("show frmAnim"));
  QVERIFY2(FewestOpenScreens(r) >= 1, qPrintable(r.Dump()));

  // The pointer is shown again, and the menu is up and answers the mouse.
  QCOMPARE(r.Count("cursor hide"), r.Count("cursor show"));
  QVERIFY(r.Index("state cursor=0") >= 0);
  const int message = r.Index("msgbox ");
  QVERIFY(r.Index("play frmMenu.WMPintro", message) > message);
  QVERIFY(r.Index("click frmMenu.lblNova", message) > message);
  QCOMPARE(r.IndexContaining("ignored", message), -1);
  QVERIFY(r.Index("dump frmMenu.picSetNew visible=1 enabled=1", message) > message);
  // A resumed game that found no question to go on with has not used up its slot.
  if (savedStep) {
    QVERIFY(QFile::exists(f.Path("save/01.sav")));
    QCOMPARE(r.Index("resumed "), -1);
  }
}

QTEST_GUILESS_MAIN(EntriesTest)
#include "tst_entries.moc"
