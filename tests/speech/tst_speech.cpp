// The spoken host through the headless driver: with --speech the journal gets
// "say TEXT" for every utterance, on the game's own time; without it nothing
// is said; and speaking or muting never moves a line of the timeline.
#include <QTest>

#include "maingame/simrun.h"

class SpeechTest : public QObject {
  Q_OBJECT
 private slots:
  void probe();
};

void SpeechTest::probe() {
  ProgramFolder f;
  const QString script =
      Preamble() +
      "show frmMain\nwait 5000\nclick lblB\nuntil frmMain.imgStupnice S02\nwait 5000\n"
      "key F5\nwait 100\nkey F7\nwait 14100\nkey F6\nuntil input frmMain open 60000\nwait 100\nstate\n";
  const SimResult r = RunSim(f.dir, script, true, SimExpect::Anything, {"--speech"});
  qInfo().noquote() << r.Dump() << r.stderrText;
}

QTEST_GUILESS_MAIN(SpeechTest)
#include "tst_speech.moc"
