// The lifelines, the menu bar, walking away and the keys of the main game,
// run on virtual time through the headless driver.
#include <QFile>
#include <QTest>

#include "simrun.h"

namespace {

// The text box shows CR LF as one line break in the journal.
QString Escaped(const QString& s) {
  QString e = s;
  e.replace("\r\n", "\\n");
  return e;
}

// A real countdown clip of 120 x 192 pixels (1800 x 2880 twips): three frames, 2 KB.
void WriteCountdownClip(ProgramFolder& f) {
  QFile::remove(f.Path("gfx/odpocet.mpg"));
  QVERIFY(QFile::copy(QStringLiteral(COUNTDOWN_CLIP), f.Path("gfx/odpocet.mpg")));
}

QString Visible(const char* control, bool on) {
  return QStringLiteral("visible frmMain.%1 %2").arg(control).arg(on ? 1 : 0);
}

}  // namespace

class LifelinesTest : public QObject {
  Q_OBJECT

 private slots:
  void audienceVoteAndItsSplitAfterFiftyFifty();
  void audienceAnimationHandsBackTheGraph();
  void fiftyFiftyRemovesTwoWrongAnswers();
  void phoneFriendAnswersByTheTable_data();
  void phoneFriendAnswersByTheTable();
  void phoneAfterFiftyFiftyNamesOneOfTheTwoLeft_data();
  void phoneAfterFiftyFiftyNamesOneOfTheTwoLeft();
  void phoneCallCutByThirtySeconds();
  void countdownTakesTheClipsFrameSize_data();
  void countdownTakesTheClipsFrameSize();
  void phoneCallHidesTheGraphWhileItLasts();
  void menuBarSlidesOpenAndShut();
  void saveRequestNoticeBlinksAndGoes();
  void saveRequestOnTheHalfOpenBarEndsTheOpening();
  void walkAwayAtStepNine();
  void lifelinesUsedBeforeASaveStayUsed();
  void inputThatChangesNothing_data();
  void inputThatChangesNothing();
  void questionInformationBox_data();
  void questionInformationBox();
  void oddQuestionFilesEndOrderly_data();
  void oddQuestionFilesEndOrderly();
};

void LifelinesTest::audienceVoteAndItsSplitAfterFiftyFifty() {
  // Step 7, right answer C, every vote draw 0.5: A 15, B 19, C 50, D 16. The
  // 50:50 removes B (draw 0.25) and D (0.75) and the vote is drawn again; the
  // removed 35 points split 17 to A and 18 to C.
  ProgramFolder f;
  f.AddQuestion(7, 1, "Kdo?", "C");
  const SimResult r = RunSim(f.dir, ResumeAt(f, 7, "rnd 0.0 0.5 0.5 0.5\n") +
                                        "wait 5000\n"
                                        "dump lblNDivA\ndump lblNDivB\ndump lblNDivC\ndump lblNDivD\n"
                                        "rnd 0.25 0.75 0.5 0.5 0.5\nkey F5\nwait 100\n"
                                        "dump lblNDivA\ndump lblNDivB\ndump lblNDivC\ndump lblNDivD\n"
                                        "dump colNDivA\ndump colNDivB\ndump colNDivC\ndump colNDivD\n"
                                        "key F7\nwait 14100\n"
                                        "dump lblNDivA\ndump lblNDivC\ndump colNDivA\ndump colNDivB\ndump colNDivC\n"
                                        "wait 2000\ndump lblNDivC\ndump colNDivC\n");
  QCOMPARE(r.exitCode, 0);
  const char* expected[] = {
      // as drawn with the question
      "dump frmMain.lblNDivA visible=0 enabled=1 left=200 top=100 width=615 height=255 text=\"15%\"",
      "dump frmMain.lblNDivB visible=0 enabled=1 left=680 top=100 width=615 height=255 text=\"19%\"",
      "dump frmMain.lblNDivC visible=0 enabled=1 left=1160 top=100 width=615 height=255 text=\"50%\"",
      "dump frmMain.lblNDivD visible=0 enabled=1 left=1640 top=100 width=615 height=255 text=\"16%\"",
      // after the 50:50
      "dump frmMain.lblNDivA visible=0 enabled=1 left=200 top=100 width=615 height=255 text=\"32%\"",
      "dump frmMain.lblNDivB visible=0 enabled=1 left=680 top=100 width=615 height=255 text=\"0%\"",
      "dump frmMain.lblNDivC visible=0 enabled=1 left=1160 top=100 width=615 height=255 text=\"68%\"",
      "dump frmMain.lblNDivD visible=0 enabled=1 left=1640 top=100 width=615 height=255 text=\"0%\"",
      "dump frmMain.colNDivA visible=0 enabled=1 left=375 top=2007 width=255 height=768",
      "dump frmMain.colNDivB visible=0 enabled=1 left=855 top=2775 width=255 height=0",
      "dump frmMain.colNDivC visible=0 enabled=1 left=1335 top=1143 width=255 height=1632",
      "dump frmMain.colNDivD visible=0 enabled=1 left=1815 top=2775 width=255 height=0",
      // the audience animation builds the same graph
      "dump frmAnim.lblNDivA visible=1 enabled=1 left=200 top=100 width=615 height=255 text=\"32%\"",
      "dump frmAnim.lblNDivC visible=1 enabled=1 left=1160 top=100 width=615 height=255 text=\"68%\"",
      "dump frmAnim.colNDivA visible=1 enabled=1 left=375 top=2007 width=255 height=768",
      "dump frmAnim.colNDivB visible=1 enabled=1 left=855 top=2775 width=255 height=0",
      "dump frmAnim.colNDivC visible=1 enabled=1 left=1320 top=1143 width=255 height=1632",
      // and it stays on the main screen
      "dump frmMain.lblNDivC visible=1 enabled=1 left=1160 top=100 width=615 height=255 text=\"68%\"",
      "dump frmMain.colNDivC visible=1 enabled=1 left=1335 top=1143 width=255 height=1632",
  };
  int from = 0;
  for (const char* e : expected) {
    const int at = r.IndexContaining(e, from);
    QVERIFY2(at >= 0, qPrintable(QString(e) + "\n" + r.Dump()));
    from = at + 1;
  }
}

void LifelinesTest::audienceAnimationHandsBackTheGraph() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 7) +
                                        "wait 5000\nclick imgNDiv\nwait 16500\n"
                                        "dump imgNDiv\nstate\nkey F7\nwait 500\nkey B\nwait 100\n");
  QCOMPARE(r.exitCode, 0);
  const int click = r.IndexContaining("click frmMain.imgNDiv");
  QVERIFY2(click >= 0, qPrintable(r.Dump()));
  const struct {
    const char* event;
    qint64 at;
  } timeline[] = {
      {"picture frmMain.imgNDiv N-DIVX", 5000},
      {"input frmMain closed", 5000},
      {"show frmAnim", 5000},
      {"file frmAnim.WMPanim gfx/aud.mpg", 5000},
      {"file frmAnim.WMPanimSND sfx/aud.wav", 5000},
      {"stop frmMain.WMP1", 5000},
      {"play frmAnim.WMPanimSND", 5000},
      {"play frmAnim.WMPanim", 5000},
      {"visible frmAnim.picNDivGraf 1", 13000},
      {"visible frmAnim.colNDivA 1", 19000},
      {"visible frmAnim.lblNDivD 1", 19000},
      {"call frmMain.OziveniPoNDiv", 21000},
      {"visible frmMain.picNDivGraf 1", 21000},
      {"visible frmMain.colNDivC 1", 21000},
      {"visible frmMain.lblNDivA 1", 21000},
      {"file frmMain.WMP1 sfx/bgm2.wav", 21000},
      {"play frmMain.WMP1", 21000},
      {"input frmMain open", 21000},
      {"visible frmMain.picFade 0", 21000},
      {"close frmAnim", 21000},
  };
  for (const auto& e : timeline)
    QVERIFY2(r.AtContaining(e.event, click) == e.at, qPrintable(QString(e.event) + "\n" + r.Dump()));
  QVERIFY(r.IndexContaining("dump frmMain.imgNDiv visible=1 enabled=0") >= 0);
  QVERIFY(r.IndexContaining("state frmMain.NDivaci=0") >= 0);
  QVERIFY(r.IndexContaining("state frmMain.NDivNaTetoOt=-1") >= 0);
  // Used once: F7 does nothing more, and the player answers as usual.
  QCOMPARE(r.CountContaining("show frmAnim"), 1);
  QCOMPARE(r.AtContaining("picture frmMain.imgB B-O"), 22000);
}

void LifelinesTest::fiftyFiftyRemovesTwoWrongAnswers() {
  // Right answer B. Draws: 0.0 is A (removed), 0.25 is B (the right one, drawn
  // again), 0.5 is C (removed).
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 3) +
                                        "wait 5000\nrnd 0.0 0.25 0.5\nkey F5\nwait 100\n"
                                        "dump imgA\ndump imgB\ndump imgC\ndump imgN5050\n"
                                        "key A\nkey C\nwait 100\nkey F5\nwait 100\nstate\n"
                                        "key D\nwait 100\n");
  QCOMPARE(r.exitCode, 0);
  const int fifty = r.IndexContaining("key F5");
  QCOMPARE(r.AtContaining(Visible("lblA", false), fifty), 5000);
  QCOMPARE(r.AtContaining(Visible("lblC", false), fifty), 5000);
  QCOMPARE(r.AtContaining("picture frmMain.imgN5050 N-5050X"), 5000);
  QCOMPARE(r.AtContaining("file frmMain.WMP2 sfx/50-50.wav"), 5000);
  QCOMPARE(r.AtContaining("play frmMain.WMP2"), 5000);
  QCOMPARE(r.CountContaining("sfx/50-50.wav"), 1);
  QCOMPARE(r.AtContaining("stop frmMain.WMP1"), -1);  // the music plays on
  QCOMPARE(r.IndexContaining(Visible("lblB", false), fifty), -1);
  QCOMPARE(r.IndexContaining(Visible("lblD", false), fifty), -1);
  // The removed bars keep their picture but take no click.
  QVERIFY2(
      r.IndexContaining("dump frmMain.imgA visible=1 enabled=0 left=0 top=5880 width=4800 height=555 picture=A-M") >= 0,
      qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining(
              "dump frmMain.imgC visible=1 enabled=0 left=0 top=6600 width=4800 height=555 picture=C-M") >= 0);
  QVERIFY(r.IndexContaining("dump frmMain.imgB visible=1 enabled=1") >= 0);
  QVERIFY(r.IndexContaining("dump frmMain.imgN5050 visible=1 enabled=0") >= 0);
  QVERIFY(r.IndexContaining("state frmMain.N5050=0") >= 0);
  // Keys of removed answers do nothing; the input stays open until D is locked.
  QCOMPARE(r.AtContaining("picture frmMain.imgA A-O"), -1);
  QCOMPARE(r.AtContaining("picture frmMain.imgC C-O"), -1);
  QCOMPARE(r.AtContaining("input frmMain closed", fifty), 5300);
  QCOMPARE(r.AtContaining("picture frmMain.imgD D-O"), 5300);
}

void LifelinesTest::phoneFriendAnswersByTheTable_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("before");  // script from the open input up to the call
  QTest::addColumn<int>("callAt");
  QTest::addColumn<QString>("draws");  // the friend's draws
  QTest::addColumn<QString>("answers");
  QTest::addColumn<QString>("reply");
  QTest::addColumn<QString>("music");
  const QString all = "A: první,  B: druhá,  C: třetí,  D: čtvrtá";
  // Step 3, every vote draw 0.5: A 6, B 85, C 5, D 4. Step 9: A 24, B 35, C 21, D 20.
  // Draws: the pick (r = 51 is B), the second pick, t of 1 ... 18, the sentence.
  QTest::newRow("sure at step 3, sentence 1")
      << 3 << "" << 5000 << "0.5 0.02 0.5 0.0" << all << "Podle mě to je B: druhá. Na sto procent."
      << "sfx/bgm1.wav";
  QTest::newRow("does not know at step 3 (t = 2)")
      << 3 << "" << 5000 << "0.5 0.02 0.1 0.95" << all << "Promiň, ale tohle opravdu nevím."
      << "sfx/bgm1.wav";
  QTest::newRow("unsure at step 9, either-or") << 9 << "" << 5000 << "0.3 0.1 0.9 0.95" << all
                                               << "Nevím to úplně přesně, ale bude to buď B: druhá nebo A: první."
                                               << "sfx/bgm2.wav";
  QTest::newRow("unsure at step 9, sentence 6")
      << 9 << "" << 5000 << "0.3 0.1 0.9 0.6" << all << "Nejsem zcela jistá, ale asi to bude B: druhá."
      << "sfx/bgm2.wav";
  // The 50:50 removed A and C: the pick is drawn among B 85 and D 4 (0.5 of
  // 89 is B), no second pick, and sentence 9 is drawn again (with t).
  QTest::newRow("after the 50:50") << 3 << "rnd 0.0 0.5 0.5 0.5 0.5\nkey F5\nwait 100\n"
                                   << 5100 << "0.5 0.5 0.95 0.5 0.4"
                                   << "B: druhá nebo D: čtvrtá"
                                   << "Podle mě to je B: druhá. Na sto procent."
                                   << "sfx/bgm1.wav";
}

void LifelinesTest::phoneFriendAnswersByTheTable() {
  QFETCH(int, step);
  QFETCH(QString, before);
  QFETCH(int, callAt);
  QFETCH(QString, draws);
  QFETCH(QString, answers);
  QFETCH(QString, reply);
  QFETCH(QString, music);
  ProgramFolder f;
  WriteCountdownClip(f);
  const QString question = QStringLiteral("Otázka úrovně %1?").arg(step);
  const QString text = question + "\r\n" + answers + "\r\n" + QString(12, ' ') + "\r\n" + reply;
  const qint64 typing = callAt + 3700;  // the phone animation hands back
  const qint64 hangUp = typing + 62 * (text.size() + 5);
  const SimResult r = RunSim(
      f.dir, ResumeAt(f, step, "rnd 0.0 0.5 0.5 0.5\n") + "wait 5000\n" + before + "rnd " + draws + "\nkey F6\n" +
                 QStringLiteral("wait %1\ndump txtNTelVypis\n").arg(3700 + 62 * 10 + 31) +
                 QStringLiteral("wait %1\ndump txtNTelVypis\nstate\n").arg(hangUp + 1400 - typing - 62 * 10 - 31));
  QCOMPARE(r.exitCode, 0);
  const int call = r.IndexContaining("key F6");
  const struct {
    QString event;
    qint64 at;
  } timeline[] = {
      {"picture frmMain.imgNTel N-TELX", callAt},
      {"show frmAnim", callAt},
      {"file frmAnim.WMPanim gfx/tel.mpg", callAt},
      {"file frmMain.WMP2 sfx/tel.wav", callAt},
      {"play frmMain.WMP2", callAt},
      {"stop frmMain.WMP1", callAt},
      {"close frmAnim", typing},
      {"call frmMain.OziveniPoNTel", typing},
      {"play frmMain.WMP3", typing},
      {"place frmMain.WMP3 2520 225", typing},  // centred in the band from 120 to 3210
      {"visible frmMain.WMP3 1", typing},
      {"visible frmMain.Shape1 1", typing},
      {"visible frmMain.txtNTelVypis 1", typing},
      {"stop frmMain.WMP2", hangUp},
      {"file frmMain.WMP2 sfx/tel-end.wav", hangUp},
      {"visible frmMain.txtNTelVypis 0", hangUp},
      {"place frmMain.WMP3 2520 -2500", hangUp},
      {"visible frmMain.WMP3 0", hangUp},
      {"visible frmMain.Shape1 0", hangUp},
      {"file frmMain.WMP1 " + music, hangUp + 1300},
      {"input frmMain open", hangUp + 1300},
  };
  for (const auto& e : timeline) QVERIFY2(r.AtContaining(e.event, call) == e.at, qPrintable(e.event + "\n" + r.Dump()));
  QCOMPARE(r.AtContaining("input frmMain open", call), hangUp + 1300);  // not before
  QCOMPARE(r.AtContaining("visible frmMain.picFade 1", r.IndexContaining("sfx/tel-end.wav")),
           hangUp);  // the fade still is back
  // One character every 62 ms: ten of them 651 ms into the typing.
  QVERIFY2(r.IndexContaining(
               "dump frmMain.txtNTelVypis visible=1 enabled=0 left=293 top=4800 width=9015 height=2295 text=\"" +
               Escaped(text.left(10)) + "\"") >= 0,
           qPrintable(r.Dump()));
  // The whole text stays in the hidden box.
  QVERIFY2(r.IndexContaining(
               "dump frmMain.txtNTelVypis visible=0 enabled=0 left=293 top=4800 width=9015 height=2295 text=\"" +
               Escaped(text) + "\"") >= 0,
           qPrintable(Escaped(text) + "\n" + r.Dump()));
  QVERIFY(r.IndexContaining("state frmMain.NTelefon=0") >= 0);
}

void LifelinesTest::phoneAfterFiftyFiftyNamesOneOfTheTwoLeft_data() {
  QTest::addColumn<int>("callAt");
  QTest::addColumn<QString>("draws");  // the friend's draws; none: drawn from the clock
  QTest::addColumn<QString>("reply");  // empty: any reply that names A, C or nothing
  // Step 7, right answer C, stored shares A 15, B 19, C 50, D 16; the 50:50
  // removes B and D. The pick is drawn among A's 15 and C's 50: 1 ... 15 of
  // 65 is A. Then t = 18 (he knows) and sentence 5.
  QTest::newRow("draw 14 of 65 names A") << 5013 << "0.2 0.99 0.5"
                                         << "Jistě to sice nevím, ale řekla bych, že je to A: první.";
  QTest::newRow("draw 16 of 65 names C") << 5013 << "0.24 0.99 0.5"
                                         << "Jistě to sice nevím, ale řekla bych, že je to C: třetí.";
  // The clock's own draw at 5013 ms names a removed answer first: the friend
  // must not draw again for ever on a clock that stands still.
  QTest::newRow("the clock's draw") << 5013 << ""
                                    << "";
  QTest::newRow("the clock's draw a moment earlier") << 5012 << ""
                                                     << "";
}

void LifelinesTest::phoneAfterFiftyFiftyNamesOneOfTheTwoLeft() {
  QFETCH(int, callAt);
  QFETCH(QString, draws);
  QFETCH(QString, reply);
  ProgramFolder f;
  f.AddQuestion(7, 1, "Kdo?", "C");
  const SimResult r =
      RunSim(f.dir, ResumeAt(f, 7, "rnd 0.0 0.5 0.5 0.5\n") + "wait 5000\nrnd 0.25 0.75 0.5 0.5 0.5\nkey F5\n" +
                        QStringLiteral("wait %1\n").arg(callAt - 5000) +
                        (draws.isEmpty() ? "" : "rnd " + draws + "\n") + "key F6\nwait 40000\ndump txtNTelVypis\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.AtContaining("key F6"), qint64(callAt));
  const int dump = r.IndexContaining("dump frmMain.txtNTelVypis");
  QVERIFY2(dump >= 0, qPrintable(r.Dump()));
  const QString text = r.lines[dump].event;
  const QString listed = "\\nA: první nebo C: třetí\\n" + QString(12, ' ') + "\\n";
  QVERIFY2(text.contains(listed), qPrintable(text));
  const qsizetype from = text.indexOf(listed) + listed.size();
  const QString said = text.mid(from, text.indexOf('"', from) - from);  // up to the closing quote
  if (!reply.isEmpty()) {
    QCOMPARE(said, reply);
  } else {
    QVERIFY2(!said.contains("B: ") && !said.contains("D: ") && !said.contains(" nebo "), qPrintable(said));
  }
}

void LifelinesTest::phoneCallCutByThirtySeconds() {
  // 250 characters of question and four answers of 50: more than 30 s of typing.
  ProgramFolder f;
  qbank::QuestionRecord q;
  q.QuestionText = QString("Která z těchto dlouhých odpovědí je ta správná? ").repeated(6).left(249) + "?";
  q.AnswerA = QString("a").repeated(50);
  q.AnswerB = QString("b").repeated(50);
  q.AnswerC = QString("c").repeated(50);
  q.AnswerD = QString("d").repeated(50);
  q.CorrectLetter = "B";
  QVERIFY(qbank::WriteQuestionFile(f.Path("qst/02-001.qst"), q));
  const SimResult r = RunSim(f.dir, ResumeAt(f, 2) + "wait 5000\nkey F6\nwait 35000\ndump txtNTelVypis\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 typing = 5000 + 3700, end = typing + 30000;
  QCOMPARE(r.AtContaining("call frmMain.OziveniPoNTel"), typing);
  QCOMPARE(r.AtContaining("visible frmMain.txtNTelVypis 0", r.IndexContaining("call frmMain.OziveniPoNTel")), end);
  QCOMPARE(r.AtContaining("place frmMain.WMP3 2520 -2500", r.IndexContaining("call frmMain.OziveniPoNTel")), end);
  QCOMPARE(r.AtContaining("tel-end"), -1);
  QCOMPARE(r.AtContaining("stop frmMain.WMP2"), -1);  // the ringing runs out by itself
  QCOMPARE(r.AtContaining("file frmMain.WMP1 sfx/bgm1.wav", r.IndexContaining("key F6")), end + 1300);
  QCOMPARE(r.AtContaining("input frmMain open", r.IndexContaining("key F6")), end + 1300);
  // 483 ticks fit in the 30 s: the question, the answers and eight of the twelve spaces.
  const QString answers = "A: " + q.AnswerA + ",  B: " + q.AnswerB + ",  C: " + q.AnswerC + ",  D: " + q.AnswerD;
  QVERIFY2(r.IndexContaining(
               "dump frmMain.txtNTelVypis visible=0 enabled=0 left=293 top=4800 width=9015 height=2295 text=\"" +
               q.QuestionText + "\\n" + answers + "\\n" + QString(8, ' ') + "\"") >= 0,
           qPrintable(r.Dump()));
}

void LifelinesTest::countdownTakesTheClipsFrameSize_data() {
  QTest::addColumn<QString>("format");  // gfx.ini's choice
  QTest::addColumn<QString>("source");
  QTest::addColumn<int>("cutTo");  // 0: whole
  QTest::addColumn<QString>("placed");
  const QString mpeg = QStringLiteral(COUNTDOWN_CLIP);
  // 120 x 192 pixels, centred in the band from 120 to 3210.
  const QString ownSize = "left=2520 top=225 width=1800 height=2880";
  QTest::newRow("MPEG") << "mpg" << mpeg << 0 << ownSize;
  QTest::newRow("MPEG-4 in AVI") << "avi" << QStringLiteral(COUNTDOWN_AVI) << 0 << ownSize;
  // The game's own, made at 240 x 384, takes the same place at the same size.
  QTest::newRow("the built clip at twice its size") << "mpg" << QStringLiteral(BUILT_COUNTDOWN) << 0 << ownSize;
  // A clip the probe refuses keeps the player's own size.
  QTest::newRow("a cut clip") << "mpg" << mpeg << 100 << "left=2520 top=465 width=9600 height=2400";
}

void LifelinesTest::countdownTakesTheClipsFrameSize() {
  QFETCH(QString, format);
  QFETCH(QString, source);
  QFETCH(int, cutTo);
  QFETCH(QString, placed);
  ProgramFolder f;
  for (const QString& clip : manifest::Clips()) f.Touch(QStringLiteral("gfx/%1.%2").arg(clip, format));
  QFile in(source);
  QVERIFY(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  if (cutTo > 0) bytes.truncate(cutTo);
  QFile out(f.Path("gfx/odpocet." + format));
  QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
  out.close();
  const SimResult r = RunSim(f.dir, ResumeAt(f, 2, "set frmStartUp.FormatAnimace " + format + "\n") +
                                        "wait 5000\nkey F6\nwait 3800\ndump WMP3\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.IndexContaining("file frmMain.WMP3 gfx/odpocet." + format) >= 0, qPrintable(r.Dump()));
  const int dump = r.IndexContaining("dump frmMain.WMP3 ");
  QVERIFY2(dump >= 0, qPrintable(r.Dump()));
  QVERIFY2(r.lines[dump].event.contains(" " + placed + " "), qPrintable(r.lines[dump].event));
}

void LifelinesTest::phoneCallHidesTheGraphWhileItLasts() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 4) + "wait 5000\nkey F7\nwait 16100\nkey F6\nwait 20000\n");
  QCOMPARE(r.exitCode, 0);
  const int call = r.IndexContaining("call frmMain.OziveniPoNTel");
  QVERIFY2(call >= 0, qPrintable(r.Dump()));
  const qint64 typing = 21100 + 3700;
  QCOMPARE(r.lines[call].t, typing);
  QCOMPARE(r.AtContaining(Visible("picNDivGraf", false), call), typing);
  const qint64 hangUp = r.AtContaining("file frmMain.WMP2 sfx/tel-end.wav");
  QVERIFY(hangUp > typing);
  QCOMPARE(r.AtContaining(Visible("picNDivGraf", true), call), hangUp);
  QCOMPARE(r.AtContaining(Visible("colNDivA", true), call), hangUp);
  // The graph, not the fade still, is back.
  QCOMPARE(r.AtContaining(Visible("picFade", true), r.IndexContaining("file frmMain.WMP2 sfx/tel-end.wav")), -1);
}

void LifelinesTest::menuBarSlidesOpenAndShut() {
  // 93 steps of 45 twips, one every 4 ms.
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 2) +
                                        "dump picMenu(0)\nwait 5000\nclick picMenu(1)\n"
                                        "wait 42\ndump picMenu(0)\nclick picMenu(1)\n"
                                        "wait 358\ndump picMenu(0)\n"
                                        "click picMenu(1)\nwait 198\ndump picMenu(0)\nwait 202\ndump picMenu(0)\n");
  QCOMPARE(r.exitCode, 0);
  const char* widths[] = {
      "dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=1035 height=300",
      "dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=1530 height=300",  // 11 steps
      "dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=5220 height=300",  // open
      "dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=2970 height=300",  // 50 steps back
      "dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=1035 height=300",  // shut
  };
  int from = 0;
  for (const char* w : widths) {
    const int at = r.IndexContaining(w, from);
    QVERIFY2(at >= 0, qPrintable(QString(w) + "\n" + r.Dump()));
    from = at + 1;
  }
  // The click in the middle of the slide changed nothing: the bar went on opening.
  QCOMPARE(r.CountContaining("click frmMain.picMenu(1)"), 3);
  QCOMPARE(r.CountContaining("picMenu(1) ignored"), 0);
}

void LifelinesTest::saveRequestNoticeBlinksAndGoes() {
  // The bar opens (372 ms), ULOŽIT HRU is clicked; the input closes and the
  // bar slides shut (372 ms), then the notice shows.
  ProgramFolder f;
  const SimResult r = RunSim(
      f.dir, ResumeAt(f, 4) +
                 "wait 5000\nclick picMenu(1)\nwait 400\nclick picMenu(2)\n"
                 "wait 400\nstate\nkey B\nwait 100\nclick picUlozeni\nwait 3500\ndump picMenu(0)\nkey B\nwait 10\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 shown = 5400 + 372;
  const int request = r.IndexContaining("click frmMain.picMenu(2)");
  QVERIFY2(request >= 0, qPrintable(r.Dump()));
  QCOMPARE(r.AtContaining("input frmMain closed", request), 5400);
  QCOMPARE(r.AtContaining(Visible("picUlozeni", true), request), shown);
  QCOMPARE(r.AtContaining(Visible("Shape1", true), request), shown);
  QVERIFY(r.IndexContaining("state frmMain.UlozeniHry=-1") >= 0);
  // Three blinks 500 ms later: 99 ms bright, 100 ms dark between them.
  const qint64 blinks = shown + 500;
  const struct {
    const char* color;
    qint64 at;
  } blink[] = {{"0 0 255", blinks},       {"0 0 192", blinks + 99},  {"0 0 255", blinks + 199},
               {"0 0 192", blinks + 298}, {"0 0 255", blinks + 398}, {"0 0 192", blinks + 497}};
  int from = request;
  for (const auto& b : blink) {
    const int at = r.IndexContaining(QStringLiteral("color frmMain.picUlozeni %1").arg(b.color), from);
    QVERIFY2(at >= 0 && r.lines[at].t == b.at, qPrintable(QString(b.color) + "\n" + r.Dump()));
    from = at + 1;
  }
  QCOMPARE(r.CountContaining("color frmMain.picUlozeni"), 6);
  // The click during the blinks and the answer key while the notice is up do nothing.
  // The answer key before the notice has gone does nothing; afterwards it locks.
  QCOMPARE(r.AtContaining("picture frmMain.imgB B-O"), 9400);
  QCOMPARE(r.AtContaining(Visible("picUlozeni", false), request), blinks + 497 + 2500);
  QCOMPARE(r.AtContaining(Visible("Shape1", false), request), blinks + 497 + 2500);
  QCOMPARE(r.AtContaining("input frmMain open", request), blinks + 497 + 2500);
  QVERIFY(r.IndexContaining("dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=1035 height=300") >= 0);
}

void LifelinesTest::saveRequestOnTheHalfOpenBarEndsTheOpening() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 4) +
                                        "wait 5000\nclick picMenu(1)\nwait 100\nclick picMenu(2)\n"
                                        "wait 500\ndump picMenu(0)\ndump picUlozeni\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 shown = r.AtContaining(Visible("picUlozeni", true));
  QVERIFY2(shown > 5100 && shown < 5372, qPrintable(r.Dump()));  // before the bar could have opened fully
  QVERIFY2(r.IndexContaining("dump frmMain.picMenu(0) visible=1 enabled=1 left=120 top=105 width=1035 height=300") >= 0,
           qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining("dump frmMain.picUlozeni visible=1") >= 0);
}

void LifelinesTest::walkAwayAtStepNine() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, 9) +
                                        "wait 5000\nkey Shift+Esc\nwait 100\nstate\n"
                                        "wait 19900\nkey A\nwait 15000\n");
  QCOMPARE(r.exitCode, 0);
  const int away = r.IndexContaining("key Shift+Esc");
  const struct {
    const char* event;
    qint64 at;
  } timeline[] = {
      {"stop frmMain.WMP1", 5000},
      {"place frmMain.WMPfade 0 0", 5000},
      {"play frmMain.WMPfade", 5000},
      {"visible frmMain.picMimoS 1", 5000},
      {"visible frmMain.Shape1 1", 5000},
      {"color frmMain.picMimoS 0 0 255", 5500},
      {"color frmMain.picMimoS 0 0 192", 5599},
      {"visible frmMain.picMimoS 0", 5000 + 500 + 3 * 99 + 2 * 100 + 1500},
      // again 15 s later
      {"visible frmMain.picMimoS 1", 20000},
      {"visible frmMain.picMimoS 0", 22497},
  };
  int from = away;
  for (const auto& e : timeline) {
    const int at = r.IndexContaining(e.event, from);
    QVERIFY2(at >= 0 && r.lines[at].t == e.at, qPrintable(QString(e.event) + "\n" + r.Dump()));
    from = at + 1;
  }
  QCOMPARE(r.CountContaining("color frmMain.picMimoS 0 0 255"), 6);
  QVERIFY(r.IndexContaining("state frmMain.HodnotaOtazkyShow=8") >= 0);
  // The answer locked at 25 s plays out without a sound and ends the game with
  // the banner of step 8; the notice comes no more.
  QCOMPARE(r.AtContaining("picture frmMain.imgA A-O"), 25000);
  QCOMPARE(r.AtContaining("picture frmMain.imgB B-Z"), 28500);
  QCOMPARE(r.AtContaining("file frmMain.WMP2"), -1);
  QCOMPARE(r.AtContaining("file frmAnim.WMPanim gfx/ex.mpg"), 28500 + 3300);
  QCOMPARE(r.AtContaining("picture frmAnim.pic C08"), 28500 + 3300);
  QCOMPARE(r.CountContaining("visible frmMain.picMimoS 1"), 2);
}

void LifelinesTest::lifelinesUsedBeforeASaveStayUsed() {
  ProgramFolder f;
  f.WriteSlot(1, 4, "Hráč", /*fifty*/ 0, /*audience*/ 0, /*phone*/ 0);
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "set frmLoad.NactenaHra -1\nset frmLoad.LoadPos 1\nshow frmMain\n"
                                        "wait 5000\nkey F5\nkey F6\nkey F7\nwait 5000\n"
                                        "dump imgN5050\ndump imgNTel\ndump imgNDiv\n");
  QCOMPARE(r.exitCode, 0);
  for (const char* icon : {"imgN5050", "imgNTel", "imgNDiv"})
    QVERIFY2(r.IndexContaining(QStringLiteral("dump frmMain.%1 visible=1 enabled=0").arg(icon)) >= 0,
             qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining("picture=N-5050X") >= 0);
  QVERIFY(r.IndexContaining("picture=N-TELX") >= 0);
  QVERIFY(r.IndexContaining("picture=N-DIVX") >= 0);
  // None of the keys does anything: no sound, no animation, all four answers stay.
  QCOMPARE(r.AtContaining("file frmMain.WMP2"), -1);
  QCOMPARE(r.AtContaining("show frmAnim"), -1);
  QCOMPARE(r.IndexContaining("visible frmMain.lblA 0", r.IndexContaining("key F5")), -1);
}

void LifelinesTest::inputThatChangesNothing_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("script");
  QTest::addColumn<QStringList>("never");
  const QStringList anyLifeline = {"sfx/50-50.wav", "show frmAnim", "N-5050X", "N-TELX", "N-DIVX"};
  QTest::newRow("lifeline keys during the reveal") << 3 << "wait 2000\nkey F5\nkey F6\nkey F7\nwait 4000\n"
                                                   << anyLifeline;
  QTest::newRow("Shift+Esc during the reveal") << 9 << "wait 4000\nkey Shift+Esc\nwait 3000\n"
                                               << QStringList{"picMimoS 1", "WMPfade 0 0", "stop frmMain.WMP1"};
  QTest::newRow("Ctrl+Shift+Esc and Esc")
      << 9 << "wait 5000\nkey Ctrl+Shift+Esc\nkey Esc\nkey Alt+Shift+Esc\nwait 3000\n"
      << QStringList{"picMimoS 1", "WMPfade 0 0", "stop frmMain.WMP1"};
  QTest::newRow("lifelines and MENU after walking away")
      << 9 << "wait 5000\nkey Shift+Esc\nwait 3000\nkey F5\nkey F6\nkey F7\nclick picMenu(1)\nwait 500\n"
      << (anyLifeline + QStringList{"width=5220"});
  QTest::newRow("walking away twice") << 9 << "wait 5000\nkey Shift+Esc\nwait 3000\nkey Shift+Esc\nwait 3000\n"
                                      << QStringList{"visible frmMain.picMimoS 1"};
  QTest::newRow("other lifelines and keys during the phone call")
      << 3 << "wait 5000\nkey F6\nwait 5000\nkey F5\nkey F7\nkey Shift+Esc\nkey A\nclick picMenu(1)\nwait 100\n"
      << QStringList{"sfx/50-50.wav", "N-DIVX", "picMimoS 1", "A-O", "width=5220"};
  QTest::newRow("lifeline keys while the answer is locked")
      << 3 << "wait 5000\nkey B\nwait 1000\nkey F5\nkey F6\nkey F7\nkey Shift+Esc\nwait 1000\n"
      << (anyLifeline + QStringList{"picMimoS 1"});
}

void LifelinesTest::inputThatChangesNothing() {
  QFETCH(int, step);
  QFETCH(QString, script);
  QFETCH(QStringList, never);
  ProgramFolder f;
  const SimResult r = RunSim(f.dir, ResumeAt(f, step) + script + "dump picMenu(0)\nstate\n");
  QCOMPARE(r.exitCode, 0);
  const int first = r.IndexContaining("key ");
  QVERIFY(first >= 0);
  for (const QString& n : never) {
    // A walk-away shows its notice once; everything else must not happen at all.
    const int at = r.IndexContaining(n, first);
    const bool firstWalkAway = n == "visible frmMain.picMimoS 1" && at >= 0 && r.lines[at].t == 5000;
    const int next = firstWalkAway ? r.IndexContaining(n, at + 1) : at;
    QVERIFY2(next < 0, qPrintable(n + "\n" + r.Dump()));
  }
}

void LifelinesTest::questionInformationBox_data() {
  QTest::addColumn<int>("corrected");
  QTest::addColumn<QString>("verdict");
  QTest::newRow("corrected") << -1 << "korekce provedena";
  QTest::newRow("not corrected") << 0 << "korekce neprovedena";
}

void LifelinesTest::questionInformationBox() {
  QFETCH(int, corrected);
  QFETCH(QString, verdict);
  ProgramFolder f;
  qbank::QuestionRecord q;
  q.QuestionText = "Kolik?";
  q.AnswerA = "1";
  q.AnswerB = "2";
  q.AnswerC = "3";
  q.AnswerD = "4";
  q.CorrectLetter = "B";
  q.Author = "Jan Novák";
  q.Corrected = static_cast<int16_t>(corrected);
  QVERIFY(qbank::WriteQuestionFile(f.Path("qst/06-001.qst"), q));
  // F10 works during the reveal too.
  const SimResult r = RunSim(f.dir, ResumeAt(f, 6) + "wait 1500\nkey F10\nwait 10\n");
  QCOMPARE(r.exitCode, 0);
  // The author as stored: 30 characters, padded with spaces.
  const QString expected = "msgbox \"= info o otázce =\" \"06-001.qst\\n\\nautor: Jan Novák" + QString(21, ' ') +
                           "\\n" + verdict + "\" OK -> OK";
  QVERIFY2(r.AtContaining(expected) == 1500, qPrintable(expected + "\n" + r.Dump()));
}

void LifelinesTest::oddQuestionFilesEndOrderly_data() {
  // A question whose right letter is none of A ... D keeps the shares stored in
  // its file, whatever they are.
  QTest::addColumn<int>("step");
  QTest::addColumn<QList<int>>("shares");
  QTest::addColumn<QString>("script");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("graph of shares outside 0 ... 100")
      << 2 << QList<int>{150, -30, 50, 30}
      << "key F7\nwait 16100\ndump lblNDivA\ndump colNDivA\ndump lblNDivB\ndump colNDivB\n"
      << QStringList{"dump frmMain.lblNDivA visible=1 enabled=1 left=200 top=100 width=615 height=255 text=\"150%\"",
                     "dump frmMain.colNDivA visible=1 enabled=1 left=375 top=375 width=255 height=2400",
                     "dump frmMain.lblNDivB visible=1 enabled=1 left=680 top=100 width=615 height=255 text=\"-30%\"",
                     "dump frmMain.colNDivB visible=1 enabled=1 left=855 top=2775 width=255 height=0"};
  QTest::newRow("no share at all: the friend does not know")
      << 3 << QList<int>{0, 0, 0, 0} << "rnd 0.9 0.0\nkey F6\nwait 20000\ndump txtNTelVypis\n"
      << QStringList{"input frmMain open", "Vůbec nemám tušení jaká možnost by to mohla být. Omlouvám se...\""};
  // Every answer is wrong: 0.0 removes A, 0.25 removes B. Only A has a share.
  QTest::newRow("only a removed answer has a share")
      << 3 << QList<int>{100, 0, 0, 0}
      << "rnd 0.0 0.25\nkey F5\nwait 100\ndump lblNDivC\nrnd 0.9 0.0\nkey F6\nwait 20000\ndump txtNTelVypis\n"
      << QStringList{"visible frmMain.lblA 0", "visible frmMain.lblB 0", "text=\"50%\"", "input frmMain open",
                     "C: třetí nebo D: čtvrtá\\n            \\nVůbec nemám tušení jaká možnost by to mohla být. "
                     "Omlouvám se...\""};
  // Pick A; no other answer can come out, so no second pick and sentence 9
  // (which names two) is drawn again: t 17, sentence 1.
  QTest::newRow("no second answer can be picked")
      << 9 << QList<int>{150, 0, 0, 0} << "rnd 0.5 0.9 0.95 0.9 0.0\nkey F6\nwait 20000\ndump txtNTelVypis\n"
      << QStringList{"input frmMain open", "\\nÚplně jistý si sice nejsem, ale řekl bych že to je A: první.\""};
}

void LifelinesTest::oddQuestionFilesEndOrderly() {
  QFETCH(int, step);
  QFETCH(QList<int>, shares);
  QFETCH(QString, script);
  QFETCH(QStringList, expected);
  ProgramFolder f;
  f.AddQuestion(step, 1, "Otázka bez platného písmene?", "x",
                {static_cast<int16_t>(shares[0]), static_cast<int16_t>(shares[1]), static_cast<int16_t>(shares[2]),
                 static_cast<int16_t>(shares[3])});
  const SimResult r = RunSim(f.dir, ResumeAt(f, step) + "wait 5000\n" + script);
  QVERIFY2(r.exitCode == 0, qPrintable(r.stderrText));
  int from = r.IndexContaining("key F");
  for (const QString& e : expected) {
    const int at = r.IndexContaining(e, from);
    QVERIFY2(at >= 0, qPrintable(e + "\n" + r.Dump()));
    from = at + 1;
  }
}

QTEST_GUILESS_MAIN(LifelinesTest)
#include "tst_lifelines.moc"
