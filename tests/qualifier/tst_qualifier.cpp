// The qualifier round on virtual time through the headless driver: the desk
// draw, the ordering question, the correct-order reveal and the results.
#include <QFile>
#include <QFontMetricsF>
#include <QTest>

#include "resources/fonts.h"

#include "simrun.h"

namespace {

// A program folder with the ordering question the round's tests play.
struct QualifierFolder : ProgramFolder {
  // "Seřaďte od nejkratšího": sekunda (B), minuta (D), hodina (A), den (C).
  void AddTimeUnits(int group = 1, const QString& order = "BDAC") {
    AddQualifier(group, 1, "Seřaďte od nejkratšího:", {"hodina", "sekunda", "den", "minuta"}, order);
  }
  QString QualifierPath(int group) const { return dir + QStringLiteral("/qst/F%1-001.qst").arg(group); }
};

// The dump lines of one control ("frmFFqst.lblAnswer"), in order.
QStringList Dumps(const SimResult& r, const QString& control) {
  QStringList out;
  for (const auto& l : r.lines)
    if (l.event.startsWith("dump " + control + " ")) out << l.event;
  return out;
}

// Time of the first event that is exactly `event`; -1 if none.
qint64 AtExactly(const SimResult& r, const QString& event) {
  for (const auto& l : r.lines)
    if (l.event == event) return l.t;
  return -1;
}

QString Text(const QString& s) {
  return QStringLiteral("text=\"%1\"").arg(s);
}

// What the results screen needs from the screens before it.
QString ResultsSetUp(int desk, int level, const QString& time, bool right) {
  return Preamble() + QStringLiteral(
                          "set frmMenu.PlayerName Hráč\nset frmFFdraw.PlayerNr %1\nset frmFFqst.level %2\n"
                          "set frmFFqst.AnswerTime %3\nset frmFFcorrect.CorrectAnswer %4\n")
                          .arg(desk)
                          .arg(level)
                          .arg(time)
                          .arg(right ? -1 : 0);
}

// Queued draws for the ten desks: desk k takes name k of the built-in list,
// is right when `right` holds it, and takes r = 0.05 k for its time.
QString Desks(const QList<int>& right) {
  QString s = "rnd";
  for (int k = 0; k < 10; ++k)
    s += QStringLiteral(" %1 %2 %3").arg((k + 0.5) / 250.0).arg(right.contains(k) ? 0.99 : 0.0).arg(0.05 * k);
  return s + "\n";
}

}  // namespace

class QualifierTest : public QObject {
  Q_OBJECT

 private slots:
  void drawStopsOnTheNumberShown_data();
  void drawStopsOnTheNumberShown();
  void drawEndsWithTheProgram();
  void questionScreenTimeline();
  void questionFitsOnOneOrTwoLines();
  void lettersHeldWithAltEnterTheOrder();
  void revealSlidesTheRightOrderIn();
  void rightOnlyForTheExactOrder_data();
  void rightOnlyForTheExactOrder();
  void orderWithOtherLettersShowsEmptyRows();
  void playerWinsIntoTheMainGame();
  void fasterContestantOffersThreeChoices_data();
  void fasterContestantOffersThreeChoices();
  void nobodyRightPutsANewQuestionToTheSameDesks();
  void unconfirmedPlayerCannotWin();
  void timesShowSecondsAndHundredths_data();
  void timesShowSecondsAndHundredths();
  void noQualifierQuestionReturnsToTheMenu();
  void wholeRoundFromTheMenuIntoTheMainGame();
};

// ---- the desk draw --------------------------------------------------------------
void QualifierTest::drawStopsOnTheNumberShown_data() {
  QTest::addColumn<QString>("r");
  QTest::addColumn<QString>("stop");
  QTest::addColumn<QString>("shown");
  // r x 9 + 1 to the nearest whole number: 1 takes r below 0.0556 and 10 from
  // 0.9445 up, half the width that 2 (0.0556 ... 0.1667) and the others take.
  QTest::newRow("0") << "0"
                     << "key Space"
                     << "1";
  QTest::newRow("0.0555") << "0.0555"
                          << "key Space"
                          << "1";
  QTest::newRow("0.0556") << "0.0556"
                          << "key Space"
                          << "2";
  QTest::newRow("0.1666") << "0.1666"
                          << "key Space"
                          << "2";
  QTest::newRow("0.1667") << "0.1667"
                          << "key Space"
                          << "3";
  QTest::newRow("0.5") << "0.5"
                       << "key Space"
                       << "6";
  QTest::newRow("0.9444") << "0.9444"
                          << "key Space"
                          << "9";
  QTest::newRow("0.9445") << "0.9445"
                          << "key Space"
                          << "10";
  QTest::newRow("0.9999 by a click") << "0.9999"
                                     << "click Label1"
                                     << "10";
}

void QualifierTest::drawStopsOnTheNumberShown() {
  QFETCH(QString, r);
  QFETCH(QString, stop);
  QFETCH(QString, shown);
  QualifierFolder f;
  f.AddTimeUnits();
  // The stop arrives in the second turn of the draw (at 25 ms), which shows the second value.
  const SimResult res = RunSim(f.dir, Preamble() + "rnd " + r + " " + r + "\nshow frmFFdraw\n" + stop +
                                          "\nwait 30\ndump Label1\nwait 1000\ndump Label1\nwait 20\nstate\n");
  QCOMPARE(res.exitCode, 0);
  const QStringList d = Dumps(res, "frmFFdraw.Label1");
  QCOMPARE(d.size(), 2);
  QVERIFY2(d[0].endsWith(Text(shown)), qPrintable(res.Dump()));
  QCOMPARE(d[1], d[0]);  // the number stays
  // Stopped at 25 ms, the turn ends at 50, then the number stays 1000 ms.
  QCOMPARE(res.AtContaining("close frmFFdraw"), 1050);
  QCOMPARE(res.AtContaining("show frmFFqst"), 1050);
  QVERIFY(res.IndexContaining("state frmFFdraw.PlayerNr=" + QString::number(shown.toInt() - 1)) >= 0);
  QVERIFY(res.IndexContaining("state frmFFresults.NoWinner=0") >= 0);
}

// ---- the ordering question -------------------------------------------------------
void QualifierTest::drawEndsWithTheProgram() {
  // The script ends (and with it the program) while the numbers run: the draw
  // stops there, and no question screen comes up to draw a question and
  // rewrite its rotation log.
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r = RunSim(f.dir, Preamble() + "show frmFFdraw\nwait 500\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.Index("activate frmFFdraw") >= 0, qPrintable(r.Dump()));
  QVERIFY(!QFile::exists(f.Path("logs/F1.log")));
}

void QualifierTest::questionScreenTimeline() {
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "set frmFFqst.AnswerTime 9.99\nset frmFFqst.answer XY\nrnd 0 0\n"
                                        "show frmFFqst\n"
                                        "wait 1000\nkey A\n"  // under the intro clip
                                        "wait 4000\n"         // 5000: the question shows, no input yet
                                        "keyup A\ndump imgButt(0)\nkeydown A\ndump imgButt(0)\nkeyup A\n"
                                        "dump imgButt(0)\nkey B\nkey Enter\nclick imgButt(2)\nkey Delete\n"
                                        "dump lblAnswer\nstate\n"
                                        "wait 6400\n"  // 11400: the answers appear
                                        "click imgButt(0)\nclick imgButt(2)\nclick imgButt(0)\nkey B\nkey D\n"
                                        "key A\nclick imgButt(3)\ndump lblAnswer\n"
                                        "wait 4567\nkey Enter\n"  // confirmed 4567 ms after the answers
                                        "key Delete\nclick imgClear\ndump lblAnswer\nstate\n"
                                        "wait 15433\nwait 10\nstate\nwait 1700\n");
  QCOMPARE(r.exitCode, 0);
  const struct {
    const char* event;
    qint64 at;
  } timeline[] = {{"question qst/F1-001.qst", 0},
                  {"file frmFFqst.MediaPlayer2 sfx/ff-int.wav", 0},
                  {"play frmFFqst.MediaPlayer2", 0},
                  {"file frmFFqst.MediaPlayer1 sfx/ff.wav", 0},
                  {"show frmAnim", 0},
                  {"file frmAnim.WMPanim gfx/ff-int.mpg", 0},
                  {"close frmAnim", 3600},
                  {"visible frmFFqst.lblA 1", 11400},
                  {"visible frmFFqst.lblD 1", 11400},
                  {"play frmFFqst.MediaPlayer1", 11400},
                  {"input frmFFqst open", 11400},
                  {"input frmFFqst closed", 15967},
                  {"show frmFFcorrect", 33100},
                  {"close frmFFqst", 33100}};
  for (const auto& e : timeline)
    QVERIFY2(r.AtContaining(e.event) == e.at, qPrintable(QString("%1 at %2\n").arg(e.event).arg(e.at) + r.Dump()));
  QCOMPARE(r.AtContaining("state frmAnim.AKCE=6"), 5000);

  // Before the answers: the pressed look, nothing else.
  const QStringList butt = Dumps(r, "frmFFqst.imgButt(0)");
  QCOMPARE(butt.size(), 3);
  QVERIFY(butt[0].endsWith("look=flat"));
  QVERIFY(butt[1].endsWith("look=sunken"));
  QVERIFY(butt[2].endsWith("look=flat"));
  const QStringList entry = Dumps(r, "frmFFqst.lblAnswer");
  QCOMPARE(entry.size(), 3);
  QVERIFY2(entry[0].endsWith(Text("")), qPrintable(entry[0]));
  // A, C, A (again), B, D, A (a fifth), D (again): A C B D.
  QVERIFY2(entry[1].endsWith(Text("ACBD")), qPrintable(entry[1]));
  // Delete and clicks after the confirmation change nothing.
  QVERIFY2(entry[2].endsWith(Text("ACBD")), qPrintable(entry[2]));

  // AnswerTime only on the confirmation, answer only when the time is up.
  QCOMPARE(r.AtContaining("state frmFFqst.AnswerTime=9.99"), 5000);
  QCOMPARE(r.AtContaining("state frmFFqst.AnswerTime=4.57"), 15967);
  QCOMPARE(r.AtContaining("state frmFFqst.answer=XY"), 5000);
  QCOMPARE(r.AtContaining("state frmFFqst.answer=ACBD"), 31410);
  QCOMPARE(r.AtContaining("state frmFFqst.SouborOtazkyFF=" + f.QualifierPath(1)), 5000);
  QCOMPARE(r.AtContaining("state frmFFqst.level=1"), 5000);
}

void QualifierTest::questionFitsOnOneOrTwoLines() {
  res::LoadBundledFonts();
  // How many lines a text takes on the question bar, wrapped at word boundaries.
  const auto lines = [](const QString& t) {
    const QFontMetricsF fm(res::TwipFont("MS Sans Serif", 13.5));
    return qRound(fm.boundingRect(QRectF(0, 0, 7815, 1e6), Qt::TextWordWrap, t).height() / fm.lineSpacing());
  };
  const struct {
    QString text;
    const char* box;
    bool cut;  // longer than two lines: only the words of the first two show
  } cases[] = {{"Seřaďte od nejkratšího:", "left=892.50 top=4950 width=7815 height=480", false},
               {"Seřaďte tyto české panovníky podle toho, kdy usedli na trůn, od nejdříve korunovaného "
                "po toho, který vládl nejpozději:",
                "left=892.50 top=4800 width=7815 height=840", false},
               {"Seřaďte tyto vynálezy podle roku, kdy byl každý z nich poprvé předveden veřejnosti, a to "
                "od nejstaršího po nejmladší, přičemž rozhoduje první veřejná ukázka:",
                "left=892.50 top=4800 width=7815 height=840", true}};
  for (const auto& c : cases) {
    QualifierFolder f;
    f.AddQualifier(2, 7, c.text, {"a", "b", "c", "d"}, "ABCD");
    const SimResult r = RunSim(f.dir, Preamble() + "rnd 0.0065 0.3\nshow frmFFqst\nwait 4000\ndump lblZadani\n");
    const int dump = r.IndexContaining(QString("dump frmFFqst.lblZadani visible=1 enabled=1 ") + c.box);
    QVERIFY2(dump >= 0, qPrintable(r.Dump()));
    QCOMPARE(r.AtContaining("question qst/F2-007.qst"), 0);
    const QString event = r.lines[dump].event;
    const QString shown = event.mid(event.indexOf("text=\"") + 6).chopped(1);
    if (!c.cut) {
      QCOMPARE(shown, c.text);
      continue;
    }
    QCOMPARE(lines(c.text), 3);
    // Whole words up to the end of the second line: one word more would start a third.
    QVERIFY2(c.text.startsWith(shown + " "), qPrintable(shown));
    QCOMPARE(lines(shown), 2);
    QCOMPARE(lines(c.text.left(c.text.indexOf(' ', shown.size() + 1))), 3);
  }
}

void QualifierTest::lettersHeldWithAltEnterTheOrder() {
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "rnd 0 0\nshow frmFFqst\nwait 11400\n"
                                        "key Alt+B\nkey Alt+Shift+D\nkeyup Alt+A\ndump imgButt(0)\nkeydown Alt+A\n"
                                        "dump imgButt(0)\nkeyup Alt+A\ndump imgButt(0)\nkey Alt+C\ndump lblAnswer\n");
  QCOMPARE(r.exitCode, 0);
  // The button of A: released, pressed, released.
  const QStringList butt = Dumps(r, "frmFFqst.imgButt(0)");
  QCOMPARE(butt.size(), 3);
  QVERIFY(butt[0].endsWith("look=flat"));
  QVERIFY(butt[1].endsWith("look=sunken"));
  QVERIFY(butt[2].endsWith("look=flat"));
  const QStringList entry = Dumps(r, "frmFFqst.lblAnswer");
  QCOMPARE(entry.size(), 1);
  QVERIFY2(entry[0].endsWith(Text("BDAC")), qPrintable(entry[0]));
}

// ---- the correct-order reveal ------------------------------------------------------
void QualifierTest::revealSlidesTheRightOrderIn() {
  QualifierFolder f;
  f.AddTimeUnits(2);
  const SimResult r = RunSim(f.dir, Preamble() + "set frmFFqst.SouborOtazkyFF " + f.QualifierPath(2) +
                                        "\nset frmFFqst.answer BDAC\nset frmFFqst.level 2\nshow frmFFcorrect\n"
                                        "dump lblZadani\ndump pic(0)\ndump lbl(0)\ndump lbl(1)\ndump lbl(2)\n"
                                        "dump lbl(3)\nstate\n"
                                        "wait 4100\ndump pic(0)\n"  // 13 steps made
                                        "wait 900\ndump pic(0)\ndump pic(1)\n"
                                        "wait 1100\ndump pic(1)\n"  // row 1 started at 6000
                                        "wait 6000\ndump pic(0)\ndump pic(1)\ndump pic(2)\ndump pic(3)\n"
                                        "wait 200\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.AtContaining("sound sfx/ff-cor.wav"), 0);
  QVERIFY(
      r.IndexContaining("dump frmFFcorrect.lblZadani visible=1 enabled=1 left=4920 top=600 width=4455 height=1575 " +
                        Text("Seřaďte od nejkratšího:")) >= 0);
  QVERIFY(r.IndexContaining("state frmFFcorrect.CorrectAnswer=-1") >= 0);
  const struct {
    int row;
    const char* picture;
    const char* text;
  } rows[] = {{0, "FF-R-B", "sekunda"}, {1, "FF-R-D", "minuta"}, {2, "FF-R-A", "hodina"}, {3, "FF-R-C", "den"}};
  for (const auto& row : rows) {
    QCOMPARE(AtExactly(r, QStringLiteral("picture frmFFcorrect.pic(%1) %2").arg(row.row).arg(row.picture)), 0);
    // The answer goes in as stored, padded to 50 characters.
    const QString label = Dumps(r, QStringLiteral("frmFFcorrect.lbl(%1)").arg(row.row)).value(0);
    QVERIFY2(label.endsWith(Text(QString(row.text).leftJustified(50))), qPrintable(label));
  }
  const QStringList p0 = Dumps(r, "frmFFcorrect.pic(0)");
  const QStringList p1 = Dumps(r, "frmFFcorrect.pic(1)");
  QCOMPARE(p0.size(), 4);
  QVERIFY2(p0[0].contains("left=9680 top=2400 width=5400 height=555"), qPrintable(p0[0]));
  QVERIFY2(p0[1].contains("left=7925 top=2400"), qPrintable(p0[1]));  // 9680 - 13 x 135
  QVERIFY2(p0[2].contains("left=4820 top=2400"), qPrintable(p0[2]));  // 9680 - 36 x 135
  QVERIFY2(p1[0].contains("left=9680 top=3120"), qPrintable(p1[0]));
  QVERIFY2(p1[1].contains("left=7925 top=3120"), qPrintable(p1[1]));
  const double tops[4] = {2400, 3120, 3840, 4560};
  for (int i = 0; i < 4; ++i) {
    const QString last = Dumps(r, QStringLiteral("frmFFcorrect.pic(%1)").arg(i)).last();
    QVERIFY2(last.contains(QStringLiteral("left=4820 top=%1").arg(tops[i])), qPrintable(last));
  }
  // Row 3 starts at 10000 and rests after 36 steps 8 ms apart; 2000 ms later the results.
  QCOMPARE(r.AtContaining("show frmFFresults"), 12280);
  QCOMPARE(r.AtContaining("close frmFFcorrect"), 12280);
}

void QualifierTest::rightOnlyForTheExactOrder_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("right");
  QTest::newRow("the right order") << "BDAC"
                                   << "-1";
  QTest::newRow("with blanks around") << "  BDAC "
                                      << "-1";
  QTest::newRow("another order") << "ABDC"
                                 << "0";
  QTest::newRow("three letters") << "BDA"
                                 << "0";
  QTest::newRow("not confirmed") << ""
                                 << "0";
  QTest::newRow("lower case") << "bdac"
                              << "0";
}

void QualifierTest::rightOnlyForTheExactOrder() {
  QFETCH(QString, answer);
  QFETCH(QString, right);
  QualifierFolder f;
  f.AddTimeUnits(4);
  const SimResult r = RunSim(f.dir, Preamble() + "set frmFFqst.SouborOtazkyFF " + f.QualifierPath(4) +
                                        "\nset frmFFqst.answer " + answer + "\nshow frmFFcorrect\nstate\n");
  QVERIFY2(r.IndexContaining("state frmFFcorrect.CorrectAnswer=" + right) >= 0, qPrintable(r.Dump()));
  // The reveal is the same either way.
  QCOMPARE(r.AtContaining("picture frmFFcorrect.pic(0) FF-R-B"), 0);
}

void QualifierTest::orderWithOtherLettersShowsEmptyRows() {
  // A damaged right order: places 1 and 2 hold "X" and "b". The player can never
  // match it, not even by typing the same characters; those rows show a bar
  // without a letter and no text, and the reveal goes on to the results.
  QualifierFolder f;
  f.AddTimeUnits(3, "AXbD");
  const SimResult r = RunSim(f.dir, Preamble() + "set frmFFqst.SouborOtazkyFF " + f.QualifierPath(3) +
                                        "\nset frmFFqst.answer AXbD\nset frmFFqst.level 3\nshow frmFFcorrect\n"
                                        "state\ndump lbl(0)\ndump lbl(1)\ndump lbl(2)\ndump lbl(3)\nwait 12300\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY(r.IndexContaining("state frmFFcorrect.CorrectAnswer=0") >= 0);
  const struct {
    int row;
    const char* picture;
    QString text;
  } rows[] = {{0, "FF-R-A", QString("hodina").leftJustified(50)},
              {1, "FF-R", ""},
              {2, "FF-R", ""},
              {3, "FF-R-D", QString("minuta").leftJustified(50)}};
  for (const auto& row : rows) {
    QVERIFY2(AtExactly(r, QStringLiteral("picture frmFFcorrect.pic(%1) %2").arg(row.row).arg(row.picture)) == 0,
             qPrintable(r.Dump()));
    QVERIFY(Dumps(r, QStringLiteral("frmFFcorrect.lbl(%1)").arg(row.row)).value(0).endsWith(Text(row.text)));
  }
  QCOMPARE(r.AtContaining("show frmFFresults"), 12280);
}

// ---- the results -------------------------------------------------------------------
void QualifierTest::playerWinsIntoTheMainGame() {
  // Right in 3.20 s at L = 1: no contestant can be under 3.50 s.
  QualifierFolder f;
  const SimResult r = RunSim(f.dir, ResultsSetUp(4, 1, "3.2", true) +
                                        "show frmFFresults\nwait 700\ndump lblFFresultsName(4)\n"
                                        "dump lblFFresultsTime(4)\nwait 10600\ndump Timer3\nwait 4600\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.AtContaining("sound sfx/ff-r.wav"), 0);
  QCOMPARE(r.AtContaining("picture frmFFresults.imgFFresults(4) FF-Z"), 600);
  QCOMPARE(r.AtContaining("visible frmFFresults.lblFFresultsTime(4) 1"), 600);
  QVERIFY(Dumps(r, "frmFFresults.lblFFresultsName(4)").value(0).endsWith(Text("Hráč")));
  QVERIFY(Dumps(r, "frmFFresults.lblFFresultsTime(4)").value(0).endsWith(Text("3:20")));
  QCOMPARE(r.AtContaining("sound sfx/ff-let.wav"), 1800);
  // Seven blinks: orange and green in turn every 500 ms, ending orange.
  QList<qint64> orange, green;
  for (const auto& l : r.lines) {
    if (l.event == "picture frmFFresults.imgFFresults(4) FF-O") orange << l.t;
    if (l.event == "picture frmFFresults.imgFFresults(4) FF-Z") green << l.t;
  }
  QCOMPARE(orange, (QList<qint64>{1800, 2800, 3800, 4800, 5800, 6800, 7800, 8800}));
  QCOMPARE(green, (QList<qint64>{600, 2300, 3300, 4300, 5300, 6300, 7300, 8300}));
  // Timer1 ticks 9400 ms after the blinking began: the light show, mark "R".
  QCOMPARE(r.AtContaining("show frmAnim"), 11200);
  QVERIFY(Dumps(r, "frmAnim.Timer3").value(0).endsWith("tag=\"R\""));
  QCOMPARE(r.AtContaining("call frmFFresults.OZIVIT"), 15700);
  QCOMPARE(r.AtContaining("show frmMain"), 15700);
  QCOMPARE(r.AtContaining("close frmFFresults"), 15700);
  QVERIFY(r.IndexContaining("state frmAnim.AKCE=9") >= 0);
  QVERIFY(r.IndexContaining("picNoWin 1") < 0);
}

void QualifierTest::fasterContestantOffersThreeChoices_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<QStringList>("atClick");     // events at the click, in this order
  QTest::addColumn<QStringList>("afterwards");  // events 4500 ms later
  QTest::newRow("zkusit rozstřel znovu") << 0
                                         << QStringList{"cursor busy", "show frmFFdraw", "cursor arrow",
                                                        "close frmFFresults", "activate frmFFdraw"}
                                         << QStringList{};
  QTest::newRow("přejít do hlavní hry") << 1 << QStringList{"show frmAnim"}
                                        << QStringList{"call frmFFresults.OZIVIT", "show frmMain",
                                                       "close frmFFresults"};
  QTest::newRow("návrat do úvodního menu")
      << 2 << QStringList{"show frmMenu", "close frmFFresults", "activate frmMenu"} << QStringList{};
}

void QualifierTest::fasterContestantOffersThreeChoices() {
  QFETCH(int, choice);
  QFETCH(QStringList, atClick);
  QFETCH(QStringList, afterwards);
  // The player is right in 5.00 s at desk 4; desk 0 is right in 3.50 s.
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r =
      RunSim(f.dir, ResultsSetUp(4, 1, "5", true) + Desks({0}) +
                        "show frmFFresults\nwait 11300\n"
                        "move lblNoWin(1)\ndump lblNoWin(1)\ndump lblNoWin(0)\nmove picNoWin\ndump lblNoWin(1)\n"
                        "click shpNoWin(0)\nclick Label2\nwait 100\nset frmFFresults.NoWinner -1\n" +
                        QStringLiteral("click lblNoWin(%1)\nwait 4600\nstate\n").arg(choice));
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.AtContaining("picture frmFFresults.imgFFresults(0) FF-Z"), 600);
  QCOMPARE(r.AtContaining("picture frmFFresults.imgFFresults(4) FF-Z"), 600);
  QCOMPARE(r.AtContaining("picture frmFFresults.imgFFresults(0) FF-O"), 1800);
  QCOMPARE(r.AtContaining("picture frmFFresults.imgFFresults(4) FF-O"), -1);
  QCOMPARE(r.AtContaining("visible frmFFresults.picNoWin 1"), 11200);
  // Hover: the choice under the pointer white and bold, the free area greys all.
  const QStringList hovered = Dumps(r, "frmFFresults.lblNoWin(1)");
  QVERIFY2(hovered.value(0).endsWith(Text("přejít do hlavní hry") + " bold=1"), qPrintable(r.Dump()));
  QVERIFY(hovered.value(1).endsWith("bold=0"));
  QVERIFY(Dumps(r, "frmFFresults.lblNoWin(0)").value(0).endsWith(Text("zkusit rozstřel znovu") + " bold=0"));
  // Bullets and the panel's own texts do nothing.
  const int clicked = r.IndexContaining(QStringLiteral("click frmFFresults.lblNoWin(%1)").arg(choice));
  QVERIFY(clicked > r.IndexContaining("click frmFFresults.Label2"));
  for (int i = r.IndexContaining("click frmFFresults.shpNoWin(0)"); i < clicked; ++i)
    QVERIFY2(!r.lines[i].event.startsWith("show ") && !r.lines[i].event.startsWith("close "),
             qPrintable(r.lines[i].event));
  int from = clicked;
  for (const QString& e : atClick) {
    const int i = r.IndexContaining(e, from);
    QVERIFY2(i > 0 && r.lines[i].t == 11400, qPrintable(e + "\n" + r.Dump()));
    from = i;
  }
  for (const QString& e : afterwards) {
    const int i = r.IndexContaining(e, clicked);
    QVERIFY2(i > 0 && r.lines[i].t == 15900, qPrintable(e + "\n" + r.Dump()));
  }
  if (choice == 0) QVERIFY(r.IndexContaining("state frmFFresults.NoWinner=0") >= 0);  // the draw: new names next time
  if (choice == 1) QCOMPARE(r.AtContaining("close frmFFresults"), 15900);             // it stays beneath the light show
}

void QualifierTest::nobodyRightPutsANewQuestionToTheSameDesks() {
  QualifierFolder f;
  f.AddTimeUnits();
  QString names;
  for (int i = 0; i < 10; ++i) names += QStringLiteral("dump lblFFresultsName(%1)\n").arg(i);
  // L = 5, nobody right; the second results come after a whole question and reveal.
  const SimResult r =
      RunSim(f.dir, ResultsSetUp(2, 5, "6", false) + Desks({}) + "rnd 0 0\nshow frmFFresults\nwait 700\n" + names +
                        "wait 900\ndump Label1\nwait 2000\ndump Label1\nwait 150\ndump Label1\nwait 2000\nstate\n"
                        "until show frmFFresults 60000\nwait 100\n" +
                        names);
  QCOMPARE(r.exitCode, 0);
  const int firstClose = r.IndexContaining("close frmFFresults");
  QVERIFY(firstClose > 0);
  for (int i = 0; i < firstClose; ++i) QVERIFY2(!r.lines[i].event.contains("FF-Z"), qPrintable(r.lines[i].event));
  QCOMPARE(r.AtContaining("visible frmFFresults.pic1 1"), 1500);
  const QStringList label = Dumps(r, "frmFFresults.Label1");
  QCOMPARE(label.size(), 3);
  QVERIFY(label[0].endsWith(Text("Nikdo neodpověděl správně.")));
  QVERIFY(label[1].endsWith(Text("")));
  QVERIFY(label[2].endsWith(Text("Bude položena nová otázka...")));
  QCOMPARE(r.AtContaining("state frmFFresults.NoWinner=-1"), 5750);
  QCOMPARE(r.AtContaining("show frmFFqst"), 5650);
  QCOMPARE(r.AtContaining("close frmFFresults"), 5650);
  QCOMPARE(r.AtContaining("question qst/F1-001.qst"), 5650);
  QCOMPARE(r.AtContaining("show frmFFresults", r.IndexContaining("show frmFFresults") + 1), 5650 + 33100 + 12280);
  // The same names at the same desks; the player keeps desk 2.
  for (int i = 0; i < 10; ++i) {
    const QStringList d = Dumps(r, QStringLiteral("frmFFresults.lblFFresultsName(%1)").arg(i));
    QCOMPARE(d.size(), 2);
    QCOMPARE(d[1], d[0]);
    if (i == 2)
      QVERIFY(d[0].endsWith(Text("Hráč")));
    else
      QVERIFY(!d[0].endsWith(Text("")));
  }
}

void QualifierTest::unconfirmedPlayerCannotWin() {
  // Letters entered but never confirmed: the answer is empty, the earlier
  // (very fast) time stays, and the player's desk shows no time and no green.
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "set frmMenu.PlayerName Hráč\nset frmFFdraw.PlayerNr 6\n"
                                        "set frmFFqst.AnswerTime 1\nrnd 0 0\nshow frmFFqst\n"
                                        "until input frmFFqst open\nwait 1000\ntype bdac\n"
                                        "until show frmFFresults 60000\nwait 2000\ndump lblFFresultsTime(6)\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.AtContaining("input frmFFqst open"), 11400);
  QCOMPARE(r.AtContaining("input frmFFqst closed"), 31400);  // the time is up
  QVERIFY(r.IndexContaining("state frmFFqst.answer=") >= 0);
  QVERIFY(r.IndexContaining("state frmFFqst.answer=BDAC") < 0);
  QVERIFY(r.IndexContaining("state frmFFqst.AnswerTime=1") >= 0);
  QVERIFY(r.IndexContaining("state frmFFcorrect.CorrectAnswer=0") >= 0);
  QVERIFY(r.IndexContaining("imgFFresults(6) FF-Z") < 0);
  QVERIFY(r.IndexContaining("imgFFresults(6) FF-O") < 0);
  QVERIFY(Dumps(r, "frmFFresults.lblFFresultsTime(6)").value(0).contains("visible=0"));
}

void QualifierTest::timesShowSecondsAndHundredths_data() {
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("shown");
  QTest::newRow("10.05 s") << "10.05"
                           << "10:05";
  QTest::newRow("7.4 s") << "7.4"
                         << "7:40";
  QTest::newRow("12.5 s") << "12.5"
                          << "12:50";
}

void QualifierTest::timesShowSecondsAndHundredths() {
  QFETCH(QString, time);
  QFETCH(QString, shown);
  QualifierFolder f;
  const SimResult r =
      RunSim(f.dir, ResultsSetUp(9, 5, time, true) + "show frmFFresults\nwait 700\ndump lblFFresultsTime(9)\n");
  QVERIFY2(Dumps(r, "frmFFresults.lblFFresultsTime(9)").value(0).endsWith(Text(shown)), qPrintable(r.Dump()));
}

// ---- from the menu -------------------------------------------------------------------
void QualifierTest::noQualifierQuestionReturnsToTheMenu() {
  // No qualifier file at all: the round cannot be played. A message, the menu
  // again, nothing left playing or hidden.
  QualifierFolder f;
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "show frmMenu\nclick lblNova\ntype Hráč\nkey Enter\nwait 100\nkey Space\n"
                                        "wait 2000\nstate\nclick lblNova\ndump picSetNew\n");
  QCOMPARE(r.exitCode, 0);
  const int msg = r.IndexContaining("msgbox \"Otazovna\" \"Pro rozstřel nemá hra žádnou otázku k dispozici.");
  QVERIFY2(msg > r.IndexContaining("show frmFFdraw"), qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining("close frmMenu") < msg);
  QVERIFY(r.IndexContaining("activate frmFFdraw") < msg);
  for (const char* e : {"show frmMenu", "close frmFFqst", "close frmFFdraw", "activate frmMenu"})
    QVERIFY2(r.IndexContaining(e, msg) > msg, e);
  QVERIFY(r.IndexContaining("show frmAnim") < 0);
  QVERIFY(r.IndexContaining("file frmFFqst.") < 0);
  QVERIFY(r.IndexContaining("play frmFFqst.") < 0);
  QVERIFY(r.IndexContaining("state cursor=0") >= 0);
  QVERIFY(r.IndexContaining("play frmMenu.WMPintro", msg) > msg);
  QVERIFY(r.IndexContaining("dump frmMenu.picSetNew visible=1") >= 0);
}

void QualifierTest::wholeRoundFromTheMenuIntoTheMainGame() {
  // Mode 0 from the menu: draw, question answered right in 3.20 s, reveal,
  // results, the light show and the main game.
  QualifierFolder f;
  f.AddTimeUnits();
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "show frmMenu\nclick lblNova\ntype Hráč\nkey Enter\nwait 100\nkey Space\n"
                                        "until input frmFFqst open 60000\nwait 3200\ntype bdac\nkey Enter\n"
                                        "until show frmMain 90000\nstate\n");
  QCOMPARE(r.exitCode, 0);
  const char* chain[] = {"show frmFFdraw",     "close frmMenu",        "show frmFFqst",  "close frmFFdraw",
                         "show frmAnim",       "show frmFFcorrect",    "close frmFFqst", "show frmFFresults",
                         "close frmFFcorrect", "sound sfx/ff-let.wav", "show frmAnim",   "call frmFFresults.OZIVIT",
                         "show frmMain"};
  int at = 0;
  for (const char* e : chain) {
    const int i = r.IndexContaining(e, at);
    QVERIFY2(i >= at, qPrintable(QString(e) + "\n" + r.Dump()));
    at = i;
  }
  QVERIFY(r.IndexContaining("state frmFFqst.AnswerTime=3.2") >= 0);
  QVERIFY(r.IndexContaining("state frmFFcorrect.CorrectAnswer=-1") >= 0);
  QVERIFY(r.IndexContaining("state frmMenu.PlayerName=Hráč") >= 0);
  QVERIFY(r.IndexContaining("state cursor=0") >= 0);
}

QTEST_MAIN(QualifierTest)
#include "tst_qualifier.moc"
