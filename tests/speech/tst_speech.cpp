// The spoken host through the headless driver: with --speech the journal gets
// "say TEXT" for every utterance, on the game's own time; without it nothing
// is said; and neither speaking nor muting moves a line of the timeline.
#include <QTest>

#include "maingame/simrun.h"

class SpeechTest : public QObject {
  Q_OBJECT
 private slots:
  void wholeGameIsSpokenOnlyWithSpeech();
  void keysTurnSpeechAndSoundOnAndOff_data();
  void keysTurnSpeechAndSoundOnAndOff();
  void menuEntryIsSaidAsThePointerComesOnIt();
  void qualifierQuestionOrderAndResultAreSaid();
};

namespace {

// The journal without the lines of the given kinds: what the game did.
QStringList Timeline(const SimResult& r, const QStringList& without) {
  QStringList out;
  for (const JournalLine& l : r.lines)
    if (std::none_of(without.begin(), without.end(), [&](const QString& p) { return l.event.startsWith(p); }))
      out << QString::number(l.t) + " " + l.event;
  return out;
}

}  // namespace

void SpeechTest::wholeGameIsSpokenOnlyWithSpeech() {
  // Step 1 answered right; at step 2 the 50:50, the audience and the phone,
  // then a wrong answer ends the game.
  ProgramFolder f;
  const QString script = Preamble() +
                         "show frmMain\nwait 5000\nclick lblB\nuntil frmMain.imgStupnice S02\nwait 5000\n"
                         "key F5\nwait 100\nkey F7\nuntil call frmMain.OziveniPoNDiv 30000\nwait 100\n"
                         "key F6\nuntil call frmMain.OziveniPoNTel 30000\nuntil input frmMain open 60000\nwait 100\n"
                         "click lblC\nuntil close frmMain 60000\n";
  const SimResult spoken = RunSim(f.dir, script, true, SimExpect::Clean, {"--speech"});
  const SimResult quiet = RunSim(f.dir, script, true, SimExpect::Clean, {});
  QCOMPARE(spoken.At("speech on"), 0);
  QCOMPARE(quiet.Count("say "), 0);
  QCOMPARE(quiet.Count("speech "), 0);
  // Saying it moves nothing: the game's own lines are the same, at the same times.
  QCOMPARE(Timeline(spoken, {"say ", "speech "}), Timeline(quiet, {}));

  const int second = spoken.Index("question qst/02-001.qst");
  QVERIFY(second > 0);
  const int fifty = spoken.Index("key F5");
  const int call = spoken.Index("call frmMain.OziveniPoNTel");
  const struct {
    const char* said;
    int from;   // looked for from this line on
    qint64 at;  // -1: at the time of the line named next
    const char* with;
  } expected[] = {
      {"say Otázka za 1.000 Kč. Otázka úrovně 1?", 0, 0, nullptr},
      {"say A: první", 0, 2000, nullptr},
      {"say B: druhá", 0, 3000, nullptr},
      {"say C: třetí", 0, 4000, nullptr},
      {"say D: čtvrtá", 0, 5000, nullptr},
      // the result comes with its sound, after the suspense of step 1
      {"say Správně. Máte 1.000 Kč.", 0, 7000, nullptr},
      {"say Otázka za 2.000 Kč. Otázka úrovně 2?", second, -1, "question qst/02-001.qst"},
      {"say D: čtvrtá", second, -1, "input frmMain open"},
      {"say Zůstaly dvě odpovědi. B: druhá. C: třetí", fifty, -1, "key F5"},
      {"say Publikum hlasovalo: B ", fifty, -1, "call frmMain.OziveniPoNDiv"},
      {"say Přítel: ", call, -1, "call frmMain.OziveniPoNTel"},
      {"say Bohužel, špatně. Správná odpověď je B: druhá. Odnášíte si 0 Kč.", call, -1, nullptr},
  };
  for (const auto& e : expected) {
    const int i = spoken.Index(QString::fromUtf8(e.said), e.from);
    QVERIFY2(i >= 0, qPrintable(QString::fromUtf8(e.said) + "\n" + spoken.Dump()));
    if (e.at >= 0) QCOMPARE(spoken.lines[i].t, e.at);
    if (e.with) QCOMPARE(spoken.lines[i].t, spoken.At(QString::fromUtf8(e.with), e.from));
  }
  // The audience's four shares (two after the 50:50) add up to all of it.
  const QString poll = spoken.lines[spoken.Index("say Publikum hlasovalo: ")].event;
  static const QRegularExpression share(QStringLiteral("([A-D]) (\\d+) %"));
  int sum = 0, shares = 0;
  for (auto m = share.globalMatch(poll); m.hasNext(); ++shares) sum += m.next().captured(2).toInt();
  QCOMPARE(shares, 2);
  QCOMPARE(sum, 100);
  // The friend's reply is what the screen types out of his call.
  const QString reply = spoken.lines[spoken.Index("say Přítel: ")].event.mid(QStringLiteral("say Přítel: ").size());
  QVERIFY(reply.size() > 10);
  // Every answer of the two questions was said once, no more.
  QCOMPARE(spoken.Count("say A: první"), 2);
  QCOMPARE(spoken.Count("say "), 15);
}

void SpeechTest::keysTurnSpeechAndSoundOnAndOff_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("keys");  // pressed at 2500, before answer B is up
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("absent");
  QTest::newRow("F8 turns the host on") << QStringList{} << "key F8\n"
                                        << QStringList{"2500 speech on", "2500 say Hlas zapnut.", "3000 say B: druhá"}
                                        << QStringList{"say A: ", "say Otázka"};
  QTest::newRow("F8 again turns him off") << QStringList{"--speech"} << "key F8\n"
                                          << QStringList{"0 speech on", "0 say Otázka za 1.000 Kč. Otázka úrovně 1?",
                                                         "2000 say A: první", "2500 speech off"}
                                          << QStringList{"say B: ", "say Hlas"};
  QTest::newRow("--mute, and F9 brings the sound back")
      << QStringList{"--mute"} << "key F9\n"
      << QStringList{"0 mute on", "2500 mute off"} << QStringList{"say "};
  QTest::newRow("F9 mutes, F9 again brings it back")
      << QStringList{} << "key F9\nkey F9\n"
      << QStringList{"2500 mute on", "2500 mute off"} << QStringList{"say "};
  QTest::newRow("with Shift they are no program keys") << QStringList{} << "key Shift+F8\nkey Shift+F9\n"
                                                       << QStringList{} << QStringList{"speech ", "mute ", "say "};
}

void SpeechTest::keysTurnSpeechAndSoundOnAndOff() {
  QFETCH(QStringList, options);
  QFETCH(QString, keys);
  QFETCH(QStringList, lines);
  QFETCH(QStringList, absent);
  ProgramFolder f;
  const QString script = Preamble() + "show frmMain\nwait 2500\n" + keys + "wait 2500\nclick lblB\nwait 3000\n";
  const SimResult r = RunSim(f.dir, script, true, SimExpect::Clean, options);
  const SimResult plain = RunSim(f.dir, Preamble() + "show frmMain\nwait 2500\nwait 2500\nclick lblB\nwait 3000\n",
                                 true, SimExpect::Clean, {});
  const QStringList all = Timeline(r, {});
  for (const QString& l : lines) QVERIFY2(all.contains(l), qPrintable(l + "\n" + r.Dump()));
  for (const QString& a : absent) QVERIFY2(r.Index(a) < 0, qPrintable(a + "\n" + r.Dump()));
  // The sounds and music are journaled as ever; nothing else moves.
  QCOMPARE(Timeline(r, {"say ", "speech ", "mute ", "key "}), Timeline(plain, {}));
}

void SpeechTest::menuEntryIsSaidAsThePointerComesOnIt() {
  ProgramFolder f;
  const SimResult r = RunSim(f.dir,
                             Preamble() +
                                 "show frmMenu\nwait 100\nmove lblNova\nwait 100\nmove lblNova\nwait 100\n"
                                 "move picMenu\nmove lblKonec\nwait 100\n",
                             true, SimExpect::Clean, {"--speech"});
  QCOMPARE(r.Count("say Nová hra"), 1);  // said as it is reached, not again while the pointer stays
  QCOMPARE(r.At("say Nová hra"), 100);
  QCOMPARE(r.At("say Ukončit hru"), 300);
  QCOMPARE(r.Count("say Ukončit hru"), 1);
}

void SpeechTest::qualifierQuestionOrderAndResultAreSaid() {
  // From the menu through the qualifier, answered right in 3.20 s, into the main game.
  ProgramFolder f;
  f.AddQualifier(1, 1, "Seřaďte od nejkratšího:", {"hodina", "sekunda", "den", "minuta"}, "BDAC");
  const SimResult r = RunSim(f.dir,
                             Preamble() +
                                 "show frmMenu\nclick lblNova\ntype Hráč\nkey Enter\nwait 100\nkey Space\n"
                                 "until input frmFFqst open 60000\nwait 3200\ntype bdac\nkey Enter\n"
                                 "until show frmMain 90000\n",
                             true, SimExpect::Clean, {"--speech"});
  const qint64 open = r.At("input frmFFqst open");
  // The player's desk turns green as the result is said.
  qint64 marked = -1;
  for (const JournalLine& l : r.lines)
    if (marked < 0 && l.event.startsWith("picture frmFFresults.imgFFresults(") && l.event.endsWith(" FF-Z"))
      marked = l.t;
  const struct {
    const char* said;
    qint64 at;
  } expected[] = {
      {"say Seřaďte odpovědi. Seřaďte od nejkratšího:", open},
      {"say A: hodina", open},
      {"say D: minuta", open},
      {"say Správné pořadí: sekunda, minuta, hodina, den.", r.At("activate frmFFcorrect")},
      {"say Vyhráváte rozstřel s časem 3,20 sekundy.", marked},
  };
  for (const auto& e : expected) {
    QVERIFY2(r.Index(QString::fromUtf8(e.said)) >= 0, qPrintable(QString::fromUtf8(e.said) + "\n" + r.Dump()));
    QCOMPARE(r.At(QString::fromUtf8(e.said)), e.at);
  }
}

QTEST_GUILESS_MAIN(SpeechTest)
#include "tst_speech.moc"
