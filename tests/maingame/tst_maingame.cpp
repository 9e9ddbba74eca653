// Whole timelines of the main game, run on virtual time through the headless driver.
#include <QFile>
#include <QTest>
#include <functional>
#include <vector>

#include "simrun.h"

class MainGameTest : public QObject {
  Q_OBJECT

 private slots:
  void newGameRevealsQuestionThenAnswersOnePerSecond();
  void drawAvoidsRecentNumbersAndRewritesTheLog();
  void resumedGameContinuesAtItsStep();
  void resumeFromABrokenSlotStartsAFreshGame_data();
  void resumeFromABrokenSlotStartsAFreshGame();
  void questionTakesOneOrTwoLines();
  void levelWithoutDrawableQuestionEndsOrderly();
  void emptyLevelEndsOnTheMenu_data();
  void emptyLevelEndsOnTheMenu();
  void questionTextsLoseOnlySpaces();
  void altCombinationsAreKeysByTheirCode();
  void rightAnswerAtResumedStep_data();
  void rightAnswerAtResumedStep();
  void wrongAnswers_data();
  void wrongAnswers();
  void lockSoundOnlyFromStepSix_data();
  void lockSoundOnlyFromStepSix();
  void unknownRightLetterJudgesEverythingWrong();
  void wholeWinningGameRunsToTheMillisecond();
  void audienceVoteFollowsTheStep();
  void missingTargetsFailTheRun_data();
  void missingTargetsFailTheRun();
  void everySharedVariableIsSetAndStatedByItsName();
};

void MainGameTest::newGameRevealsQuestionThenAnswersOnePerSecond() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, Preamble() + "show frmMain\nwait 4000\nclick lblA\nwait 3000\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.At("visible frmMain.lblZadani 1"), 0);
  // The answers come one per second after a one-second gap; input opens with D.
  const struct {
    const char* label;
    qint64 at;
  } reveal[] = {{"visible frmMain.lblA 1", 2000},
                {"visible frmMain.lblB 1", 3000},
                {"visible frmMain.lblC 1", 4000},
                {"visible frmMain.lblD 1", 5000}};
  for (const auto& e : reveal) QVERIFY2(r.At(e.label) == e.at, qPrintable(QString(e.label) + "\n" + r.Dump()));
  const int dShown = r.Index("visible frmMain.lblD 1");
  QCOMPARE(r.At("input frmMain open", dShown), 5000);
  QVERIFY(r.At("input frmMain open", r.Index("question ")) == 5000);
  QCOMPARE(r.At("file frmMain.WMP1 sfx/bgm1.wav"), 0);
  QCOMPARE(r.At("play frmMain.WMP1"), 0);
  QCOMPARE(r.At("file frmMain.WMPfade gfx/fade1.mpg"), 0);
  QCOMPARE(r.At("picture frmMain.picFade FADE1"), 0);
  QCOMPARE(r.At("picture frmMain.imgStupnice S01"), 0);
  // A click before the input opens does nothing.
  QCOMPARE(r.At("picture frmMain.imgA A-O"), -1);
  QCOMPARE(r.At("file frmMain.WMP2"), -1);
}

void MainGameTest::drawAvoidsRecentNumbersAndRewritesTheLog() {
  ProgramFolder f;
  f.AddQuestion(1, 500, "Pětistá?", "A");
  f.AddQuestion(1, 999, "Poslední?", "A");
  QFile log(f.Path("logs/01.log"));
  QVERIFY(log.open(QIODevice::WriteOnly));
  log.write("500\r\n777\r\n");
  log.close();
  // Three files avoid one number: 0.5 picks 500 (avoided), 0.9 picks 900 (no file), 0.0 picks 001.
  const SimResult r = RunSim(f.dir, Preamble(3) + "rnd 0.5 0.9 0.0\nshow frmMain\nwait 100\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.At("question qst/01-001.qst") == 0, qPrintable(r.Dump()));
  QVERIFY(log.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = log.readAll().split('\n');
  // 50 lines with CR LF, then nothing after the last line end.
  QCOMPARE(lines.size(), 51);
  QCOMPARE(lines[0], QByteArray("001\r"));
  QCOMPARE(lines[1], QByteArray("500\r"));
  QCOMPARE(lines[2], QByteArray("777\r"));
  QCOMPARE(lines[49], QByteArray("\r"));
}

void MainGameTest::resumedGameContinuesAtItsStep() {
  ProgramFolder f;
  f.WriteSlot(3, 7, "  Jana Nováková  ", /*fifty*/ 0);
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "set frmLoad.NactenaHra -1\nset frmLoad.LoadPos 3\nshow frmMain\n"
                                        "wait 5000\ndump imgN5050\ndump imgNTel\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.At("file frmMain.WMP1 sfx/bgm2.wav") == 0, qPrintable(r.Dump()));
  QCOMPARE(r.At("picture frmMain.picFade FADE2"), 0);
  QCOMPARE(r.At("picture frmMain.imgStupnice S07"), 0);
  QCOMPARE(r.At("question qst/07-001.qst"), 0);
  QVERIFY(r.Index("dump frmMain.imgN5050 visible=1 enabled=0") >= 0);
  QVERIFY(r.IndexContaining("picture=N-5050X") >= 0);
  QVERIFY(r.Index("dump frmMain.imgNTel visible=1 enabled=1") >= 0);
  QVERIFY(r.Index("state frmMenu.PlayerName=Jana Nováková") >= 0);
  QVERIFY(r.Index("state frmLoad.NactenaHra=0") >= 0);
  QVERIFY(!QFile::exists(f.Path("save/03.sav")));

  // An early step after a resume starts the music of step 1 anew.
  ProgramFolder g;
  const SimResult early = RunSim(g.dir, ResumeAt(g, 3) + "wait 100\n");
  QCOMPARE(early.At("file frmMain.WMP1 sfx/bgm1.wav"), 0);
  QCOMPARE(early.At("picture frmMain.imgStupnice S03"), 0);
}

void MainGameTest::resumeFromABrokenSlotStartsAFreshGame_data() {
  QTest::addColumn<QByteArray>("slot");  // empty: no file
  QTest::addColumn<bool>("exists");
  saves::SavedGameRecord rec;
  rec.SavedName = "Petr";
  rec.NextQuestion = 7;
  const QByteArray good = saves::Serialize(rec);
  QTest::newRow("missing") << QByteArray() << false;
  QTest::newRow("short") << good.left(40) << true;
  rec.NextQuestion = 1;
  QTest::newRow("next question 1") << saves::Serialize(rec) << true;
  rec.NextQuestion = 16;
  QTest::newRow("next question 16") << saves::Serialize(rec) << true;
}

void MainGameTest::resumeFromABrokenSlotStartsAFreshGame() {
  QFETCH(QByteArray, slot);
  QFETCH(bool, exists);
  ProgramFolder f;
  if (exists) {
    QFile s(f.Path("save/02.sav"));
    QVERIFY(s.open(QIODevice::WriteOnly));
    s.write(slot);
  }
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "set frmMenu.PlayerName Eva\nset frmLoad.NactenaHra -1\n"
                                        "set frmLoad.LoadPos 2\nshow frmMain\nwait 100\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.Index("msgbox \"Otazovna\" \"Uloženou hru se nepodařilo načíst.") >= 0, qPrintable(r.Dump()));
  QCOMPARE(r.At("picture frmMain.imgStupnice S01"), 0);
  QVERIFY(r.Index("state frmMenu.PlayerName=Eva") >= 0);
  QVERIFY(r.Index("state frmMain.N5050=-1") >= 0);
  // A slot that was not resumed is left as it was.
  QCOMPARE(QFile::exists(f.Path("save/02.sav")), exists);
  if (exists) {
    QFile s(f.Path("save/02.sav"));
    QVERIFY(s.open(QIODevice::ReadOnly));
    QCOMPARE(s.readAll(), slot);
  }
  QCOMPARE(r.Index("resumed "), -1);
}

void MainGameTest::questionTakesOneOrTwoLines() {
  const struct {
    QString text;
    const char* expected;
  } cases[] = {{"Které město je hlavním městem Francie?", "top=4955 width=7800 height=380"},
               {"Který z uvedených panovníků nechal v polovině čtrnáctého století založit v Praze "
                "univerzitu, Nové Město a most přes Vltavu?",
                "top=4800 width=7800 height=840"}};
  for (const auto& c : cases) {
    ProgramFolder f;
    f.AddQuestion(1, 1, c.text, "A");
    const SimResult r = RunSim(f.dir, Preamble() + "show frmMain\ndump lblZadani\n");
    QVERIFY2(r.Index(QString("dump frmMain.lblZadani visible=1 enabled=1 left=900 ") + c.expected) >= 0,
             qPrintable(r.Dump()));
  }
}

void MainGameTest::levelWithoutDrawableQuestionEndsOrderly() {
  ProgramFolder f;
  QVERIFY(QFile::remove(f.Path("qst/01-001.qst")));
  f.AddQuestion(1, 0, "Nikdy nevylosovaná?", "A");  // 000 is counted but never drawn
  const SimResult r = RunSim(f.dir, Preamble() + "show frmMain\nwait 1000\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.Index("msgbox \"Otazovna\" \"Pro otázku za 1.000 Kč nemá hra žádnou otázku") >= 0, qPrintable(r.Dump()));
  QVERIFY(r.Index("close frmMain") >= 0);
  QVERIFY(r.Index("question ") < 0);
}

void MainGameTest::emptyLevelEndsOnTheMenu_data() {
  QTest::addColumn<int>("emptyLevel");  // holds only its file 000, or only a file that cannot be read
  QTest::addColumn<bool>("unreadable");
  QTest::addColumn<QString>("play");  // from the hand-over into the main game on
  QTest::addColumn<QString>("amount");
  QTest::newRow("first question, from the menu") << 1 << false << "wait 100\n"
                                                 << "1.000 Kč";
  // The question of step 1 is answered right (B) and step 2 has nothing to draw.
  QTest::newRow("second question, mid-game") << 2 << false << "wait 5100\nclick lblB\nwait 20000\n"
                                             << "2.000 Kč";
  // A file that cannot be read is no question: the first one does not stay up as the second.
  QTest::newRow("second question unreadable") << 2 << true << "wait 5100\nclick lblB\nwait 20000\n"
                                              << "2.000 Kč";
}

void MainGameTest::emptyLevelEndsOnTheMenu() {
  QFETCH(int, emptyLevel);
  QFETCH(bool, unreadable);
  QFETCH(QString, play);
  QFETCH(QString, amount);
  ProgramFolder f;
  const QString only = QStringLiteral("qst/%1-001.qst").arg(emptyLevel, 2, 10, QChar('0'));
  if (unreadable) {
    f.MakeUnreadable(only);
  } else {
    QVERIFY(QFile::remove(f.Path(only)));
    f.AddQuestion(emptyLevel, 0, "Nikdy nevylosovaná?", "A");
  }
  // A new game straight into the main game: the light show, then the hand-over at 4510.
  const QString fromMenu = Preamble() +
                           "show frmMenu\nwait 10\nclick lblNova\nclick lblSet(1)\ntype Jana\nkey Enter\n"
                           "wait 4500\n";
  const QString afterwards =
      "state\ndump picMenu\nmove lblNova\ndump lblNova\nclick lblNova\nwait 10\ndump picSetNew\n";
  const SimResult r = RunSim(f.dir, fromMenu + play + afterwards);
  QVERIFY2(r.exitCode == 0 && !r.stderrText.contains("error"), qPrintable(r.Dump() + r.stderrText));
  const int message = r.Index("msgbox \"Otazovna\" \"Pro otázku za " + amount + " nemá hra žádnou otázku");
  QVERIFY2(message > 0, qPrintable(r.Dump()));
  QCOMPARE(r.Index("question " + only), -1);
  // The game ends on a freshly opened menu with its music, and the menu stays.
  QVERIFY(r.Index("show frmMenu", message) > message);
  QVERIFY(r.Index("play frmMenu.WMPintro", message) > message);
  QVERIFY(r.Index("close frmMain", message) > message);
  QCOMPARE(r.Index("close frmMenu", message), -1);
  // Each light show or prize clip plays once, and every pointer hide has its show.
  int clips = 0;
  for (const auto& l : r.lines) clips += l.event == QLatin1String("play frmAnim.WMPanim") ? 1 : 0;
  QCOMPARE(clips, r.Count("show frmAnim"));
  QCOMPARE(r.Count("activate frmAnim"), r.Count("show frmAnim"));
  QVERIFY(r.Index("state cursor=0") > message);
  int busy = -1, arrow = -1;
  for (int i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].event == QLatin1String("cursor busy")) busy = i;
    if (r.lines[i].event == QLatin1String("cursor arrow")) arrow = i;
  }
  QVERIFY(arrow > busy);
  // The menu is on top and answers the mouse.
  QVERIFY(r.Index("dump frmMenu.picMenu visible=1 enabled=1", message) > message);
  QVERIFY(r.Index("dump frmMenu.lblNova ", message) > 0);
  QVERIFY(r.lines[r.Index("dump frmMenu.lblNova ", message)].event.endsWith("bold=1"));
  QVERIFY(r.Index("dump frmMenu.picSetNew visible=1", message) > message);
}

void MainGameTest::questionTextsLoseOnlySpaces() {
  // The fixed-width fields are padded with spaces; a tab or a non-breaking
  // space is part of the text.
  const struct {
    QString stored;
    QString shown;
  } cases[] = {{QStringLiteral("  Kolik je hodin?\u00a0"), QStringLiteral("Kolik je hodin?\u00a0")},
               {QStringLiteral("\tKolik je hodin?"), QStringLiteral("\tKolik je hodin?")},
               {QStringLiteral("   Kolik je hodin?   "), QStringLiteral("Kolik je hodin?")}};
  for (const auto& c : cases) {
    ProgramFolder f;
    f.AddQuestion(1, 1, c.stored, "B");
    const SimResult r = RunSim(f.dir, Preamble() + "show frmMain\ndump lblZadani\n");
    QVERIFY2(r.IndexContaining("text=\"" + c.shown + "\"") >= 0, qPrintable(r.Dump()));
  }
}

void MainGameTest::altCombinationsAreKeysByTheirCode() {
  // The game's keys held with Alt act as the keys alone: Alt+B locks B, Alt+F5
  // takes the 50:50.
  const struct {
    const char* key;
    const char* effect;
  } cases[] = {{"Alt+B", "picture frmMain.imgB B-O"}, {"Alt+F5", "picture frmMain.imgN5050 N-5050X"}};
  for (const auto& c : cases) {
    ProgramFolder f;
    const SimResult r = RunSim(f.dir, ResumeAt(f, 3) + "wait 5000\nkey " + c.key + "\nwait 100\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Dump()));
    QVERIFY2(r.At(c.effect) == 5000, qPrintable(c.key + QString("\n") + r.Dump()));
  }
}

namespace {

// A right answer (B) at a resumed step: the sound after the step's suspense,
// the pause before the animation, its clip, and what only that row shows.
struct RightAnswerRow {
  int step;
  bool saveRequested;  // the menu bar asked to save before the answer
  QString sound;
  qint64 suspense;  // click to the result sound
  qint64 pause;     // result sound to the animation screen
  QString clip;
  std::function<void(const SimResult&, qint64 result, qint64 anim)> more;
};

const std::vector<RightAnswerRow>& RightAnswerRows() {
  static const std::vector<RightAnswerRow> rows{
      {3, false, "sfx/r1.wav", 4000, 700 + 1500, "gfx/r1.mpg",
       [](const SimResult& r, qint64 result, qint64 anim) {
         QCOMPARE(r.At("picture frmMain.imgB B-O"), 5000);
         QCOMPARE(r.At("stop frmMain.WMP1"), -1);          // the music runs on
         QCOMPARE(r.At("place frmMain.WMPfade 0 0"), -1);  // no fade clip below step 6
         const int z = r.Index("picture frmMain.imgB B-Z");
         QCOMPARE(r.lines[z].t, result);
         QCOMPARE(r.At("picture frmMain.imgB B-O", z), result + 350);
         QCOMPARE(r.At("picture frmMain.imgB B-Z", z + 1), result + 700);
         QCOMPARE(r.At("picture frmAnim.pic C03"), anim);
         QCOMPARE(r.At("visible frmAnim.pic 1"), anim);
         QCOMPARE(r.At("call frmMain.OziveniPoOdpovedi"), anim + 4000);
         QCOMPARE(r.At("picture frmMain.imgStupnice S04"), anim + 4000);
         QCOMPARE(r.At("close frmAnim"), anim + 4000);
       }},
      {5, false, "sfx/zb.wav", 6500, 2200, "gfx/r23.mpg",
       [](const SimResult& r, qint64 result, qint64 anim) {
         QCOMPARE(r.At("stop frmMain.WMP1"), result);
         QVERIFY(r.Index("rate frmAnim.WMPanim 0.8") >= 0);
         QCOMPARE(r.At("rate frmAnim.WMPanim2 0.8"), anim);
         QCOMPARE(r.At("file frmAnim.WMPanim2 gfx/lights-st.mpg"), anim);
         QCOMPARE(r.At("play frmAnim.WMPanim2"), anim + 4500);
         QCOMPARE(r.At("visible frmAnim.pic 0", r.Index("visible frmAnim.pic 1")), anim + 4500);
         QCOMPARE(r.At("call frmMain.OziveniPoOdpovedi"), anim + 9550);
         QVERIFY(r.Index("state frmMain.HodnotaOtazkyShow=5") >= 0);
       }},
      {15, true, "sfx/r4.wav", 20000, 700 + 1500, "gfx/r4.mpg",
       [](const SimResult& r, qint64, qint64 anim) {
         // The top prize ends the game: no banner, no save, no horn.
         QCOMPARE(r.At("picture frmAnim.pic C15"), anim);
         QCOMPARE(r.At("visible frmAnim.pic 1"), -1);
         QCOMPARE(r.At("close frmMain"), anim + 19800);
         QCOMPARE(r.IndexContaining("frmSave"), -1);
         QCOMPARE(r.IndexContaining("klakson"), -1);
       }},
      {8, true, "sfx/r2.wav", 9500, 2200, "gfx/r23.mpg",
       [](const SimResult& r, qint64, qint64 anim) {
         // A save request shortens the animation and sounds the horn, then the save screen comes.
         QCOMPARE(r.At("call frmMain.OziveniPoOdpovedi"), anim + 3000);
         QCOMPARE(r.At("play frmAnim.WMPanim2"), -1);
         QCOMPARE(r.At("play frmAnim.WMPanimSND"), -1);
         QCOMPARE(r.At("sound sfx/klakson.wav"), anim + 3000);
         QCOMPARE(r.At("stop frmMain.WMP1", r.Index("sound sfx/klakson.wav")), anim + 3000);
         QCOMPARE(r.At("show frmSave"), anim + 3000);
         QCOMPARE(r.At("picture frmMain.imgStupnice S09"), -1);
       }},
  };
  return rows;
}

}  // namespace

void MainGameTest::rightAnswerAtResumedStep_data() {
  QTest::addColumn<int>("row");
  const auto& rows = RightAnswerRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    QTest::newRow(
        qPrintable(QStringLiteral("step %1%2").arg(rows[i].step).arg(rows[i].saveRequested ? ", save asked" : "")))
        << i;
}

void MainGameTest::rightAnswerAtResumedStep() {
  QFETCH(int, row);
  const RightAnswerRow& w = RightAnswerRows()[row];
  ProgramFolder f;
  const SimResult r =
      RunSim(f.dir, ResumeAt(f, w.step) + "wait 5000\n" + (w.saveRequested ? "set frmMain.UlozeniHry -1\n" : "") +
                        "click lblB\nwait 50000\nstate\n");
  const qint64 result = 5000 + w.suspense, anim = result + w.pause;
  QCOMPARE(r.At("file frmMain.WMP2 " + w.sound), result);
  QCOMPARE(r.At("show frmAnim"), anim);
  QCOMPARE(r.At("file frmAnim.WMPanim " + w.clip), anim);
  w.more(r, result, anim);
}

void MainGameTest::wrongAnswers_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("sound");
  QTest::addColumn<int>("pause");
  QTest::addColumn<int>("secured");
  QTest::addColumn<int>("suspense");
  QTest::newRow("step 2") << 2 << "sfx/w1.wav" << 3300 << 0 << 3000;
  QTest::newRow("step 6 still w1") << 6 << "sfx/w1.wav" << 3300 << 5 << 7000;
  QTest::newRow("step 10") << 10 << "sfx/w23.wav" << 3300 << 5 << 13000;
  QTest::newRow("step 15") << 15 << "sfx/w4.wav" << 6900 << 10 << 20000;
}

void MainGameTest::wrongAnswers() {
  QFETCH(int, step);
  QFETCH(QString, sound);
  QFETCH(int, pause);
  QFETCH(int, secured);
  QFETCH(int, suspense);
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, step) + "wait 5000\nclick lblA\nwait 40000\nstate\n");
  const qint64 result = 5000 + suspense;
  QCOMPARE(r.At("file frmMain.WMP2 " + sound), result);
  QCOMPARE(r.At("picture frmMain.imgB B-Z"), result);  // the right answer beside the chosen orange one
  QCOMPARE(r.At("picture frmMain.imgA A-O"), 5000);
  QCOMPARE(r.At("show frmAnim"), result + pause);
  QCOMPARE(r.At("file frmAnim.WMPanim gfx/ex.mpg"), result + pause);
  QCOMPARE(r.At("file frmAnim.WMPanimSND sfx/ex.wav"), result + pause);
  QCOMPARE(r.At(QStringLiteral("picture frmAnim.pic C%1").arg(secured, 2, 10, QChar('0'))), result + pause);
  // The game ends after the end animation.
  QCOMPARE(r.At("close frmMain"), result + pause + 7200);
}

void MainGameTest::lockSoundOnlyFromStepSix_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<bool>("lockSound");
  QTest::newRow("step 1") << 1 << false;
  QTest::newRow("step 5") << 5 << false;
  QTest::newRow("step 6") << 6 << true;
  QTest::newRow("step 11") << 11 << true;
}

void MainGameTest::lockSoundOnlyFromStepSix() {
  QFETCH(int, step);
  QFETCH(bool, lockSound);
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, step) + "wait 5000\nkey B\nwait 100\n");
  QCOMPARE(r.At("picture frmMain.imgB B-O"), 5000);  // the key acts as a click on the answer
  QCOMPARE(r.At("file frmMain.WMP2 sfx/sel.wav"), lockSound ? 5000 : -1);
  QCOMPARE(r.At("stop frmMain.WMP1"), lockSound ? 5000 : -1);
}

void MainGameTest::unknownRightLetterJudgesEverythingWrong() {
  ProgramFolder f;
  f.AddQuestion(4, 1, "Otázka bez správné odpovědi?", "x");
  const SimResult r = RunSim(f.dir, ResumeAt(f, 4) + "wait 5000\nclick lblC\nwait 20000\n");
  const qint64 result = 5000 + 5000;
  QCOMPARE(r.At("file frmMain.WMP2 sfx/w1.wav"), result);
  QCOMPARE(r.IndexContaining("-Z"), -1);
  QCOMPARE(r.At("file frmAnim.WMPanim gfx/ex.mpg"), result + 3300);
}

void MainGameTest::wholeWinningGameRunsToTheMillisecond() {
  ProgramFolder f;
  QString script = Preamble() + "show frmMain\n";
  for (int step = 1; step <= 15; ++step) {
    if (step > 1) script += QStringLiteral("until frmMain.imgStupnice S%1\n").arg(step, 2, 10, QChar('0'));
    script += "wait 5000\nclick lblB\n";
  }
  script += "until close frmMain\nstate\n";
  const SimResult r = RunSim(f.dir, script);
  QVERIFY2(r.exitCode == 0, qPrintable(r.stderrText));
  // Each question: 5 s of reveal, the suspense of its step, the blink and pause, then its animation.
  const int suspense[16] = {0,    2000,  3000,  4000,  5000,  6500,  7000,  8000,
                            9500, 11000, 13000, 14500, 16000, 17500, 19000, 20000};
  qint64 expected = 0;
  for (int step = 1; step <= 15; ++step) {
    QCOMPARE(r.At(QStringLiteral("picture frmMain.imgStupnice S%1").arg(step, 2, 10, QChar('0'))), expected);
    const int anim = step <= 4 ? 4000 : (step == 5 || step == 10) ? 9550 : step == 15 ? 19800 : 6600;
    expected += 5000 + suspense[step] + 700 + 1500 + anim;
  }
  QCOMPARE(r.At("close frmMain"), expected);
  QCOMPARE(r.At("picture frmAnim.pic C15"), expected - 19800);
  // The pointer is hidden once per animation and shown again after each.
  QCOMPARE(r.Count("cursor hide"), 15);
  QCOMPARE(r.Count("cursor show"), 15);
  // The music: bgm1 once for steps 1 ... 5, then every question restarts its bed.
  QCOMPARE(r.Count("file frmMain.WMP1 sfx/bgm1.wav"), 1);
  QCOMPARE(r.Count("file frmMain.WMP1 sfx/bgm2.wav"), 5);
  QCOMPARE(r.Count("file frmMain.WMP1 sfx/bgm3.wav"), 4);
  QCOMPARE(r.Count("file frmMain.WMP1 sfx/bgm4.wav"), 1);
}

void MainGameTest::audienceVoteFollowsTheStep() {
  // Step 7, right answer C, every draw 0.5: C gets 50, the rest splits 15 / 19 / 16.
  ProgramFolder f;
  f.AddQuestion(7, 1, "Kdo?", "C");
  SimResult r = RunSim(f.dir, ResumeAt(f, 7, "rnd 0.0 0.5 0.5 0.5\n") +
                                  "wait 100\n"
                                  "dump lblNDivA\ndump lblNDivB\ndump lblNDivC\ndump lblNDivD\ndump colNDivC\n");
  const char* expected[] = {
      "dump frmMain.lblNDivA visible=0 enabled=1 left=200 top=100 width=615 height=255 text=\"15%\"",
      "dump frmMain.lblNDivB visible=0 enabled=1 left=680 top=100 width=615 height=255 text=\"19%\"",
      "dump frmMain.lblNDivC visible=0 enabled=1 left=1160 top=100 width=615 height=255 text=\"50%\"",
      "dump frmMain.lblNDivD visible=0 enabled=1 left=1640 top=100 width=615 height=255 text=\"16%\"",
      "dump frmMain.colNDivC visible=0 enabled=1 left=1335 top=1575 width=255 height=1200"};
  for (const char* e : expected) QVERIFY2(r.Index(e) >= 0, qPrintable(QString(e) + "\n" + r.Dump()));

  // A right letter outside A ... D keeps the shares stored in the file.
  ProgramFolder g;
  g.AddQuestion(2, 1, "Bez písmene?", "", {40, 30, 20, 10});
  r = RunSim(g.dir, ResumeAt(g, 2) + "wait 100\ndump lblNDivA\ndump colNDivD\n");
  QVERIFY2(r.Index("dump frmMain.lblNDivA visible=0 enabled=1 left=200 top=100 width=615 height=255 text=\"40%\"") >= 0,
           qPrintable(r.Dump()));
  QVERIFY(r.Index("dump frmMain.colNDivD visible=0 enabled=1 left=1815 top=2535 width=255 height=240") >= 0);
}

void MainGameTest::missingTargetsFailTheRun_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("error");
  // The animation screen shown without a caller has no hand-back to call at its end.
  QTest::newRow("animation without hand-back") << "set frmAnim.AKCE 0\nshow frmAnim\nwait 5000\n"
                                               << 4 << "error frmAnim ended with no hand-back to call";
  QTest::newRow("click on a missing control") << "show frmMain\nwait 6000\nclick lblE\nwait 100\n"
                                              << 4 << "error no control lblE on frmMain";
  QTest::newRow("move over a missing control") << "show frmMain\nwait 100\nmove imgE\nwait 100\n"
                                               << 4 << "error no control imgE on frmMain";
  QTest::newRow("show of a missing screen") << "show frmNikde\n" << 2 << "error no screen frmNikde";
  QTest::newRow("set of a missing variable") << "set frmMain.Nikde 1\n" << 2 << "error cannot set frmMain.Nikde";
}

void MainGameTest::missingTargetsFailTheRun() {
  QFETCH(QString, script);
  QFETCH(int, exitCode);
  QFETCH(QString, error);
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, Preamble() + script, SimExpect::Anything);
  QVERIFY2(r.exitCode == exitCode, qPrintable(r.Dump() + r.stderrText));
  QVERIFY2(r.Index(error) >= 0, qPrintable(r.Dump()));
  QVERIFY2(r.stderrText.contains(error.mid(6)), qPrintable(r.stderrText));
}

// The driver's names of the shared variables: each one "set" writes is the one
// "state" reads, and no two names share a variable.
void MainGameTest::everySharedVariableIsSetAndStatedByItsName() {
  ProgramFolder f;
  const SimResult before = RunSim(f.dir, "state\n");
  QStringList names;
  for (const auto& l : before.lines)
    if (l.event.startsWith("state ") && !l.event.startsWith("state cursor="))
      names << l.event.mid(6).section('=', 0, 0);
  QVERIFY2(names.contains("frmMain.UlozeniHry") && names.contains("frmStartUp.PocetOtazek(20)"),
           qPrintable(before.Dump()));
  // Every variable, whatever its type, takes a whole number of its own.
  QString script;
  for (int i = 0; i < names.size(); ++i) script += QStringLiteral("set %1 %2\n").arg(names[i]).arg(101 + i);
  const SimResult after = RunSim(f.dir, script + "state\n");
  for (int i = 0; i < names.size(); ++i) {
    const QString line = QStringLiteral("state %1=%2").arg(names[i]).arg(101 + i);
    QVERIFY2(after.Index(line) >= 0, qPrintable(line + "\n" + after.Dump()));
  }
}

QTEST_GUILESS_MAIN(MainGameTest)
#include "tst_maingame.moc"
