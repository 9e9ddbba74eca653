// The save screen after a right answer and the load screen from the menu,
// whole timelines on the headless driver.
#include <QDir>
#include <QFile>
#include <QTest>

#include "simrun.h"
#include "slotfiles.h"

namespace {

// Folders and hidden entries are listed too, so a comparison with a one-name list also proves that
// nothing else was left beside the slot, such as a temporary file.
QStringList SaveFolder(const ProgramFolder& f) {
  return QDir(f.Path("save")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The game resumed at step 8 from slot 1 (which the resume removes), a save
// requested during the question and answer B given right at 5000 ms: the
// result comes at 14500, the answer animation at 16700 and, cut short by the
// save request, hands over to the save screen at 19700.
constexpr qint64 kSaveScreenAt = 19700;
// The slot is written while the script is being built, so it is on disk before RunSim starts even
// when this call stands inside RunSim's arguments. The script ends at the moment the save screen
// shows, and the commands a test appends run from 19700 on. Mind the order of the flags: fifty,
// audience, phone here, but audience, fifty, phone in RecordBytes.
QString ToSaveScreen(ProgramFolder& f, int16_t fifty = -1, int16_t audience = -1, int16_t phone = -1) {
  f.WriteSlot(1, 8, "Hráč", fifty, audience, phone);
  return Preamble() +
         "date 16.12.2026 09:05\n"
         "set frmLoad.NactenaHra -1\nset frmLoad.LoadPos 1\nshow frmMain\n"
         "wait 5000\nset frmMain.UlozeniHry -1\nclick lblB\nuntil show frmSave\n";
}

// A new game with a save requested at its first question.
QString FreshToSaveScreen() {
  // Writes no slot, so a test can put its own obstacle in an untouched save folder. The moment the
  // save screen comes is not pinned down for this path, so its user measures from the click on a
  // row instead of from kSaveScreenAt.
  return Preamble() +
         "date 16.12.2026 09:05\n"
         "show frmMain\nwait 5000\nset frmMain.UlozeniHry -1\nclick lblB\nuntil show frmSave\n";
}

}  // namespace

// Each test makes its own ProgramFolder, runs the driver on a script and then checks the logged
// timeline and the files left behind, so no test depends on another. A function ending in _data
// supplies the rows for the test of the same name, and Qt Test runs that test once for each row.
class SaveLoadTest : public QObject {
  Q_OBJECT

 private slots:
  void savingIntoAFreeSlotWritesTheGameAndEndsIt();
  void rowsHighlightUnderThePointer();
  void occupiedSlotAsksBeforeItIsOverwritten();
  void escLeavesWithoutSavingAndTheGameGoesOn_data();
  void escLeavesWithoutSavingAndTheGameGoesOn();
  void keysWaitWhileTheChosenSlotBlinks();
  void slotThatCannotBeWrittenSaysSoAndTheScreenStays_data();
  void slotThatCannotBeWrittenSaysSoAndTheScreenStays();
  void loadingResumesTheGameOnceFromThePickedSlot();
  void slotThatCannotBeResumedStaysAndTheListStays_data();
  void slotThatCannotBeResumedStaysAndTheListStays();
  void loadScreenWithoutSlots_data();
  void loadScreenWithoutSlots();
  void escOnTheLoadScreenReturnsToTheMenu();
};

void SaveLoadTest::savingIntoAFreeSlotWritesTheGameAndEndsIt() {
  ProgramFolder f;
  // The audience flag differs from the other two, so exchanging it with either of them would
  // change the bytes compared at the end. The player name is given extra spaces in front and is
  // longer than the 40 bytes a record has for it.
  const SimResult r = RunSim(f.dir, ToSaveScreen(f, /*fifty*/ 0, /*audience*/ -1, /*phone*/ 0) +
                                        "set frmMenu.PlayerName    Žofie Marie Alžběta Kateřina Ludmila Nováčková\n"
                                        "move lblSave1(2)\nclick picSave(2)\n"
                                        "wait 100\ndump lblSave1(2)\ndump lblSave2(2)\nwait 5000\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 t = kSaveScreenAt;
  QVERIFY2(r.AtContaining("sound sfx/klakson.wav") == t, qPrintable(r.Dump()));
  QCOMPARE(r.AtContaining("show frmSave"), t);
  QCOMPARE(r.AtContaining("picture frmSave.picSave(2) FF-O"), t);
  // Saved at once, listed again, then the blink: 500 / 500 and 2000 ms.
  const int chosen = r.IndexContaining("picture frmSave.picSave(2) FF-Z");
  // Rows count from 0 and files from 1, so picSave(2) stands for 03.sav.
  QCOMPARE(r.lines[chosen].t, t);
  // The search starts at the chosen line to pass over the FF-O that the pointer caused earlier,
  // also at t. The next search starts one line further, or it would find the first FF-Z again.
  QCOMPARE(r.AtContaining("picture frmSave.picSave(2) FF-O", chosen), t + 500);
  QCOMPARE(r.AtContaining("picture frmSave.picSave(2) FF-Z", chosen + 1), t + 1000);
  // The row already shows the new record during the blink. The game resumed at step 8 and the
  // right answer made it 9, listed as 160.000 Kč. The name is cut to 40 characters without the
  // spaces in front: 37 up to the last word, then "Nov".
  QVERIFY(r.IndexContaining("dump frmSave.lblSave1(2) visible=1 enabled=1 left=690 top=120 width=4800 height=360 "
                            "text=\"Žofie Marie Alžběta Kateřina Ludmila Nov    160.000 Kč\"") >= 0);
  QVERIFY(r.IndexContaining("dump frmSave.lblSave2(2) visible=1 enabled=1 left=5565 top=120 width=3375 height=360 "
                            "text=\"středa 16. prosince 2026  9:05\" points=12") >= 0);
  // The game ends: the main game closes, the menu comes.
  QCOMPARE(r.AtContaining("close frmMain"), t + 3000);
  QCOMPARE(r.AtContaining("show frmMenu"), t + 3000);
  QCOMPARE(r.AtContaining("close frmSave"), t + 3000);
  // A saved game must not go on: the ladder would move to S09 if the next question were loaded, as
  // it does after Esc.
  QCOMPARE(r.AtContaining("picture frmMain.imgStupnice S09"), -1);
  // The game came from slot 1, which the resume removed, so the new slot is the only entry.
  QCOMPARE(SaveFolder(f), QStringList{"03.sav"});
  QCOMPARE(ReadAll(f.Path("save/03.sav")),
           RecordBytes("Žofie Marie Alžběta Kateřina Ludmila Nov", 9, "16.12.2026", "09:05", -1, 0, 0));
}

void SaveLoadTest::rowsHighlightUnderThePointer() {
  ProgramFolder f;
  // The first three moves touch three different controls of the same row, which must count as one
  // row. The fourth goes to another row.
  const SimResult r = RunSim(f.dir, ToSaveScreen(f) +
                                        "move lblSave1(0)\nmove lblSave2(0)\nmove picSave(0)\n"
                                        "move lblSave2(4)\nwait 10\ndump picSave(0)\ndump picSave(4)\n");
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.CountContaining("picture frmSave.picSave(0) FF-O"), 1);  // the same row again changes nothing
  // The old row must be put back before the new one is lit. Both happen in the same millisecond,
  // so the order is checked by index and not by time.
  const int lit = r.IndexContaining("picture frmSave.picSave(0) FF-O");
  const int back = r.IndexContaining("picture frmSave.picSave(0) FF-M", lit);
  QVERIFY2(lit >= 0 && back > lit, qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining("picture frmSave.picSave(4) FF-O", back) > back);
  // Rows are 720 apart: row 0 is at 735 and row 4 at 735 + 4 * 720 = 3615.
  QVERIFY(r.IndexContaining(
              "dump frmSave.picSave(0) visible=1 enabled=1 left=0 top=735 width=9600 height=615 picture=FF-M") >= 0);
  QVERIFY(r.IndexContaining(
              "dump frmSave.picSave(4) visible=1 enabled=1 left=0 top=3615 width=9600 height=615 picture=FF-O") >= 0);
}

void SaveLoadTest::occupiedSlotAsksBeforeItIsOverwritten() {
  ProgramFolder f;
  // A record takes 40 + 2 + 10 + 5 + 6 = 63 bytes, and seven more make 70. The surplus shows
  // whether saving rewrites the record in place or replaces the whole file.
  const QByteArray old = RecordBytes("Stará hra", 4, "01.01.2026", "10:00", -1, -1, -1) + "ABCDEFG";
  QCOMPARE(old.size(), 70);
  const QString script = ToSaveScreen(f, -1, 0, -1);
  WriteFile(f.Path("save/03.sav"), old);
  // The choice is made on a label this time, which must work like a click on the row's picture.
  const SimResult r = RunSim(f.dir, script +
                                        "click lblSave2(2)\nwait 100\n"
                                        // While asking the rows take neither clicks nor the pointer.
                                        "click picSave(5)\nmove picSave(6)\n"
                                        "move lblANO\ndump lblANO\ndump lblNE\n"
                                        "move lblNE\ndump lblANO\ndump lblNE\n"
                                        "move picBlock\ndump lblANO\ndump lblNE\n"
                                        "key N\nwait 100\n"
                                        // Now yes: saved over the old game.
                                        "click picSave(2)\nwait 100\nkey A\nwait 4000\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 t = kSaveScreenAt;
  QVERIFY2(r.AtContaining("visible frmSave.picBlock 1") == t, qPrintable(r.Dump()));
  QCOMPARE(r.AtContaining("click frmSave.picSave(5) ignored"), t + 100);
  QCOMPARE(r.AtContaining("picture frmSave.picSave(6) FF-O"), -1);
  // One pair of looks for each stop of the pointer: on ANO, on NE, then on the box around them.
  // Going straight from ANO to NE takes the white from ANO but leaves it bold; only the move onto
  // picBlock makes both plain.
  const char* looks[] = {
      "lblANO visible=1 enabled=1 left=2385 top=870 width=735 height=375 text=\"ANO\" bold=1 color=#ffffff",
      "lblNE visible=1 enabled=1 left=3660 top=870 width=495 height=375 text=\"NE\" bold=0 color=#e0e0e0",
      "lblANO visible=1 enabled=1 left=2385 top=870 width=735 height=375 text=\"ANO\" bold=1 color=#e0e0e0",
      "lblNE visible=1 enabled=1 left=3660 top=870 width=495 height=375 text=\"NE\" bold=1 color=#ffffff",
      "lblANO visible=1 enabled=1 left=2385 top=870 width=735 height=375 text=\"ANO\" bold=0 color=#e0e0e0",
      "lblNE visible=1 enabled=1 left=3660 top=870 width=495 height=375 text=\"NE\" bold=0 color=#e0e0e0"};
  int from = 0;
  for (const char* look : looks) {
    // Each search begins at the previous match, which enforces the order of the dumps. It need not
    // begin one line later, because neighbouring looks name different labels.
    from = r.IndexContaining(QStringLiteral("dump frmSave.") + look, from);
    QVERIFY2(from >= 0, look);
  }
  const int asked = r.IndexContaining("visible frmSave.picBlock 1");
  // The question came at t and the N key follows 100 ms later. The second click is at t + 200 and
  // the A key at t + 300, where the blink and its 3000 ms begin.
  QCOMPARE(r.AtContaining("visible frmSave.picBlock 0", asked), t + 100);
  // "NE" wrote nothing; the second choice asked again and "ANO" saved.
  QCOMPARE(r.AtContaining("visible frmSave.picBlock 1", asked + 1), t + 200);
  QCOMPARE(r.AtContaining("picture frmSave.picSave(2) FF-Z"), t + 300);
  QCOMPARE(r.AtContaining("close frmSave"), t + 300 + 3000);
  // The longer file keeps its last seven bytes.
  QCOMPARE(ReadAll(f.Path("save/03.sav")), RecordBytes("Hráč", 9, "16.12.2026", "09:05", 0, -1, -1) + "ABCDEFG");
}

void SaveLoadTest::escLeavesWithoutSavingAndTheGameGoesOn_data() {
  QTest::addColumn<QString>("before");
  QTest::newRow("while choosing") << "";
  // Esc during the question must leave the whole screen, unlike N, which only takes the question
  // away and lets the player choose again.
  QTest::newRow("while asking") << "click picSave(2)\nwait 100\n";
}

void SaveLoadTest::escLeavesWithoutSavingAndTheGameGoesOn() {
  QFETCH(QString, before);
  ProgramFolder f;
  const QString script = ToSaveScreen(f);
  const QByteArray old = RecordBytes("Stará hra", 4, "01.01.2026", "10:00", -1, -1, -1);
  WriteFile(f.Path("save/03.sav"), old);
  const SimResult r = RunSim(f.dir, script + before + "key Esc\nwait 100\nstate\n");
  QCOMPARE(r.exitCode, 0);
  // Read from the timeline, because the two rows press Esc 100 ms apart.
  const qint64 esc = r.AtContaining("key Esc");
  QVERIFY2(esc >= kSaveScreenAt, qPrintable(r.Dump()));
  QCOMPARE(r.AtContaining("close frmSave"), esc);
  QCOMPARE(r.AtContaining("call frmMain.NacistOtazku"), esc);
  QCOMPARE(r.AtContaining("picture frmMain.imgStupnice S09"), esc);
  // Searched from the Esc on, so that music started earlier in the game cannot be taken for the
  // music of the next question.
  QCOMPARE(r.AtContaining("file frmMain.WMP1 sfx/bgm2.wav", r.IndexContaining("key Esc")), esc);
  QCOMPARE(r.AtContaining("show frmMenu"), -1);
  // The request has to be cleared, or it would still stand at the next question.
  QVERIFY(r.IndexContaining("state frmMain.UlozeniHry=0") >= 0);
  QCOMPARE(SaveFolder(f), QStringList{"03.sav"});
  QCOMPARE(ReadAll(f.Path("save/03.sav")), old);
}

// Esc falls 200 ms into the blink and the pointer moves at 800 ms. Both must be without effect,
// then and later: the screen closes once, at its usual 3000 ms, and the game is not continued.
void SaveLoadTest::keysWaitWhileTheChosenSlotBlinks() {
  ProgramFolder f;
  const SimResult r =
      RunSim(f.dir, ToSaveScreen(f) + "click picSave(0)\nwait 200\nkey Esc\nwait 600\nmove picSave(3)\nwait 5000\n");
  QCOMPARE(r.exitCode, 0);
  const qint64 t = kSaveScreenAt;
  QCOMPARE(r.AtContaining("picture frmSave.picSave(0) FF-Z"), t);
  QCOMPARE(r.AtContaining("picture frmSave.picSave(3) FF-O"), -1);
  QCOMPARE(r.CountContaining("close frmSave"), 1);
  QCOMPARE(r.AtContaining("close frmSave"), t + 3000);
  QCOMPARE(r.AtContaining("show frmMenu"), t + 3000);
  QCOMPARE(r.AtContaining("NacistOtazku"), -1);
  // The resume had removed this very file, so its presence means that the save wrote it anew.
  QVERIFY(QFile::exists(f.Path("save/01.sav")));
}

void SaveLoadTest::slotThatCannotBeWrittenSaysSoAndTheScreenStays_data() {
  AddObstacleRows();
}

void SaveLoadTest::slotThatCannotBeWrittenSaysSoAndTheScreenStays() {
  QFETCH(Obstacle, obstacle);
  QFETCH(QString, reason);
  ProgramFolder f;
  const QString script = FreshToSaveScreen();
  const QString saveDir = f.Path("save");
  const QByteArray old = RecordBytes("Stará hra", 4, "01.01.2026", "10:00", -1, -1, -1);
  // Declared after the folder and therefore destroyed before it.
  TestMounts mounts;
  // The small disk has to be mounted before the obstacle is placed, because the old slot must lie
  // on that disk and fill it. Only the full disk can lead to the skip.
  if (!PrepareObstacle(obstacle, saveDir, mounts)) QSKIP("no small file system can be mounted here");
  PlaceObstacle(obstacle, saveDir, old);
  // A failed check inside a helper returns from the helper alone, so the test has to ask for the
  // failure and stop by itself.
  if (QTest::currentTestFailed()) return;
  QString choose = "click picSave(2)\n";
  if (SlotHoldsAGame(obstacle)) choose += "wait 100\nkey A\n";  // occupied: asked first
  // The wait of 5000 ms is longer than the 3000 ms of a blink with its close, so a save wrongly
  // taken as done would show before the dump.
  const SimResult r = RunSim(f.dir, script + choose + "wait 5000\ndump picSave(2)\nclick picSave(4)\nwait 5000\n");
  QCOMPARE(r.exitCode, 0);
  const int box = r.IndexContaining("msgbox \"chyba\" \"Hru se nepodařilo uložit na pozici 3.\\n" + reason + "\" OK");
  QVERIFY2(box >= 0, qPrintable(r.Dump()));
  // Nothing looks saved: no blink, no menu, the screen stays and the row is as it was.
  QCOMPARE(r.AtContaining("picture frmSave.picSave(2) FF-Z"), -1);
  QVERIFY(r.IndexContaining(
              "dump frmSave.picSave(2) visible=1 enabled=1 left=0 top=2175 width=9600 height=615 picture=FF-M") >= 0);
  VerifyObstacleStays(obstacle, saveDir, old);
  if (QTest::currentTestFailed()) return;
  // The screen still works: another slot is saved, or says why not.
  if (BlocksEverySlot(obstacle)) {
    // The obstacle concerns the whole folder, so slot 5 must fail for the same reason, in a second
    // message after the first.
    QVERIFY(r.IndexContaining("msgbox \"chyba\" \"Hru se nepodařilo uložit na pozici 5.\\n" + reason + "\" OK") > box);
    QCOMPARE(r.AtContaining("close frmSave"), -1);
  } else {
    const qint64 second = r.AtContaining("click frmSave.picSave(4)");
    QCOMPARE(r.AtContaining("picture frmSave.picSave(4) FF-Z"), second);
    QCOMPARE(r.AtContaining("close frmSave"), second + 3000);
    // The exact length of one record, with nothing appended.
    QCOMPARE(ReadAll(f.Path("save/05.sav")).size(), 63);
  }
}

void SaveLoadTest::loadingResumesTheGameOnceFromThePickedSlot() {
  ProgramFolder f;
  // The spaces around the name must be gone both in the list and in PlayerName after the resume.
  f.WriteSlot(3, 9, "  Jana Nováková  ", /*fifty*/ 0, /*audience*/ -1, /*phone*/ -1);
  f.WriteSlot(5, 4, "Petr");
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "show frmMenu\nwait 100\nclick lblNacist\nwait 100\n"
                                        "dump lblLoad1(2)\ndump lblLoad2(2)\ndump lblLoad1(4)\ndump lblLoad1(0)\n"
                                        "move picLoad(2)\nclick lblLoad1(2)\n"
                                        "wait 300\nmove picLoad(4)\nkeydown Esc\nkeyup Esc\n"
                                        "wait 8000\ndump imgN5050\ndump imgNDiv\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.AtContaining("show frmLoad") == 100, qPrintable(r.Dump()));
  const char* rows[] = {
      "lblLoad1(2) visible=1 enabled=1 left=690 top=120 width=4800 height=360 "
      "text=\"Jana Nováková    160.000 Kč\"",
      "lblLoad2(2) visible=1 enabled=1 left=5565 top=120 width=3375 height=360 "
      "text=\"středa 16. prosince 2026  9:05\"",
      "lblLoad1(4) visible=1 enabled=1 left=690 top=120 width=4800 height=360 "
      "text=\"Petr    5.000 Kč\"",
      "lblLoad1(0) visible=1 enabled=1 left=690 top=120 width=4800 height=360 text=\"\""};
  for (const char* row : rows) QVERIFY2(r.IndexContaining(QStringLiteral("dump frmLoad.") + row) >= 0, row);
  // The pick closes the menu and blinks the row: 500 / 500, then 1000 ms.
  const qint64 pick = 200;
  QCOMPARE(r.AtContaining("close frmMenu"), pick);
  const int chosen = r.IndexContaining("picture frmLoad.picLoad(2) FF-Z");
  QCOMPARE(r.lines[chosen].t, pick);
  QCOMPARE(r.AtContaining("picture frmLoad.picLoad(2) FF-O", chosen), pick + 500);
  QCOMPARE(r.AtContaining("picture frmLoad.picLoad(2) FF-Z", chosen + 1), pick + 1000);
  QCOMPARE(r.AtContaining("picture frmLoad.picLoad(4) FF-O"), -1);  // the pointer changes nothing any more
  // Then the light show of action 9, handing back to the load screen.
  const qint64 anim = pick + 2000;
  QCOMPARE(r.AtContaining("show frmAnim"), anim);
  QCOMPARE(r.AtContaining("file frmAnim.WMPanim gfx/lights-st.mpg"), anim);
  // The load screen stays open behind the light show for its 4500 ms and only then hands over, all
  // in one millisecond. The script sends Esc as press and release because this screen reacts to
  // the release.
  QCOMPARE(r.AtContaining("close frmLoad"), anim + 4500);  // Esc during the blink did not close it
  QCOMPARE(r.AtContaining("call frmLoad.FinishLoad"), anim + 4500);
  QCOMPARE(r.AtContaining("show frmMain"), anim + 4500);
  QCOMPARE(r.AtContaining("picture frmMain.imgStupnice S09"), anim + 4500);
  QCOMPARE(r.AtContaining("question qst/09-001.qst"), anim + 4500);
  // The slot goes once the resumed game's question is up, not before.
  const int shown = r.IndexContaining("visible frmMain.lblZadani 1");
  const int resumed = r.IndexContaining("resumed save/03.sav");
  // Compared by index, since events of one millisecond still have an order. Removing the slot
  // earlier would lose the game if the resume failed on the way.
  QVERIFY2(shown > r.IndexContaining("question qst/09-001.qst") && resumed > shown, qPrintable(r.Dump()));
  QCOMPARE(r.CountContaining("resumed "), 1);
  // The flag 0 from the slot gives a disabled button with the X picture; -1 leaves the lifeline
  // available.
  QVERIFY(r.IndexContaining(
              "dump frmMain.imgN5050 visible=1 enabled=0 left=1440 top=3600 width=1080 height=705 picture=N-5050X") >=
          0);
  // The first text is also found inside N-DIVX, so the second check is needed to rule that picture
  // out.
  QVERIFY(r.IndexContaining("picture=N-DIV") >= 0 && r.IndexContaining("picture=N-DIVX") < 0);
  // NactenaHra is back at 0 once the game is resumed, while LoadPos keeps the slot number: row 2
  // is slot 3.
  const char* states[] = {"state frmMenu.PlayerName=Jana Nováková",
                          "state frmMain.HodnotaOtazky=9",
                          "state frmMain.N5050=0",
                          "state frmMain.NDivaci=-1",
                          "state frmMain.NTelefon=-1",
                          "state frmLoad.NactenaHra=0",
                          "state frmLoad.LoadPos=3"};
  for (const char* s : states) QVERIFY2(r.IndexContaining(s) >= 0, s);
  QCOMPARE(SaveFolder(f), QStringList{"05.sav"});

  // The same game cannot be resumed a second time: its row is empty now.
  const SimResult again = RunSim(f.dir, Preamble() + "show frmLoad\nclick picLoad(2)\nwait 3000\ndump lblLoad1(2)\n");
  QCOMPARE(again.exitCode, 0);
  QVERIFY(again.IndexContaining(
              "dump frmLoad.lblLoad1(2) visible=1 enabled=1 left=690 top=120 width=4800 height=360 text=\"\"") >= 0);
  QCOMPARE(again.AtContaining("picture frmLoad.picLoad(2) FF-Z"), -1);
  QCOMPARE(again.AtContaining("show frmAnim"), -1);
  QCOMPARE(again.AtContaining("msgbox"), -1);
}

void SaveLoadTest::slotThatCannotBeResumedStaysAndTheListStays_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("reason");
  QTest::newRow("cut short") << "short"
                             << "Soubor 02.sav je poškozený.";
  QTest::newRow("no question to go on at") << "step 0"
                                           << "Soubor 02.sav je poškozený.";
  QTest::newRow("cannot be read") << "unreadable"
                                  << "Soubor 02.sav nelze přečíst.";
  // The record itself is whole here. It is refused because its file could not be removed, and the
  // game could then be resumed again and again.
  QTest::newRow("save folder cannot change") << "read-only folder"
                                             << "Soubor 02.sav nelze smazat, a uloženou hru lze načíst jen jednou.";
}

void SaveLoadTest::slotThatCannotBeResumedStaysAndTheListStays() {
  QFETCH(QString, damage);
  QFETCH(QString, reason);
  ProgramFolder f;
  f.WriteSlot(5, 4, "Petr");
  const QByteArray whole = RecordBytes("Eva", 7, "14.12.2026", "21:47");
  const QString slot = f.Path("save/02.sav");
  // 50 of the 63 bytes: the name and step are complete, and the cut falls inside the date.
  if (damage == "short") WriteFile(slot, whole.left(50));
  if (damage == "step 0") WriteFile(slot, RecordBytes("Eva", 0, "14.12.2026", "21:47"));
  if (damage == "unreadable") QVERIFY(QFile::link("/proc/self/mem", slot));  // every read of it fails
  if (damage == "read-only folder") WriteFile(slot, whole);
  const QByteArray before = ReadAll(slot);
  TestMounts mounts;
  // Comes after the slots are written, since nothing can be created in the folder from here on.
  if (damage == "read-only folder") QVERIFY(mounts.ReadOnly(f.Path("save")));
  // A pick would reach the main game after 2000 + 4500 = 6500 ms, so the 8000 ms wait is long
  // enough to expose one that was wrongly accepted.
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "show frmMenu\nwait 100\nclick lblNacist\nwait 100\n"
                                        "click lblLoad1(1)\nwait 8000\nstate\ndump picLoad(1)\n"
                                        "click lblLoad1(4)\nwait 8000\n");
  QCOMPARE(r.exitCode, 0);
  const int box = r.IndexContaining("msgbox \"chyba\" \"Hru z pozice 2 nelze načíst.\\n" + reason + "\" OK");
  QVERIFY2(box >= 0 && r.lines[box].t == 200, qPrintable(r.Dump()));
  // Nothing was picked: the menu and the list stay, no light show, no game.
  const int pickOfRow4 = r.IndexContaining("click frmLoad.lblLoad1(4)");
  // The later click on row 4 may cause these events rightly. Each search gives the first
  // occurrence, so it is enough that this one does not come before that click.
  for (const char* none :
       {"close frmMenu", "close frmLoad", "show frmAnim", "show frmMain", "picture frmLoad.picLoad(1) FF-Z"})
    QVERIFY2(r.IndexContaining(none) < 0 || r.IndexContaining(none) > pickOfRow4, none);
  QVERIFY(r.IndexContaining("state frmLoad.NactenaHra=0") >= 0);
  QVERIFY(r.IndexContaining("dump frmLoad.picLoad(1) visible=1 enabled=1") >= 0);
  // The slot is still there as it was; another slot still goes on as usual.
  if (damage == "unreadable")
    QVERIFY(QFileInfo(slot).isSymLink());
  else
    QCOMPARE(ReadAll(slot), before);
  if (damage == "read-only folder") {
    // The read-only folder stops slot 5 as well, with its own number in the message.
    QVERIFY2(
        r.IndexContaining("msgbox \"chyba\" \"Hru z pozice 5 nelze načíst.\\nSoubor 05.sav nelze smazat") > pickOfRow4,
        qPrintable(r.Dump()));
    QVERIFY(QFile::exists(f.Path("save/05.sav")));
  } else {
    QVERIFY2(r.IndexContaining("question qst/04-001.qst") > pickOfRow4, qPrintable(r.Dump()));
  }
}

void SaveLoadTest::loadScreenWithoutSlots_data() {
  QTest::addColumn<bool>("folderInSlot");
  QTest::newRow("empty save folder") << false;
  QTest::newRow("a folder in a slot's place") << true;
}

void SaveLoadTest::loadScreenWithoutSlots() {
  QFETCH(bool, folderInSlot);
  ProgramFolder f;
  if (folderInSlot) QVERIFY(QDir().mkpath(f.Path("save/01.sav")));
  // The message comes at once, when the screen opens, for an empty folder and for a folder named
  // like a slot alike. The click on the empty row then does nothing.
  const SimResult r = RunSim(f.dir,
                             "show frmLoad\nclick picLoad(0)\nwait 2000\ndump lblLoad1(0)\n"
                             "keydown Esc\nwait 10\nkeyup Esc\nwait 10\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.AtContaining("msgbox \"Otazovna\" \"žádné uložené\" OK") == 0, qPrintable(r.Dump()));
  QVERIFY(r.IndexContaining(
              "dump frmLoad.lblLoad1(0) visible=1 enabled=1 left=690 top=120 width=4800 height=360 text=\"\"") >= 0);
  QCOMPARE(r.AtContaining("picture frmLoad.picLoad(0) FF-Z"), -1);
  QCOMPARE(r.AtContaining("show frmAnim"), -1);
  // Esc leaves on its release.
  QCOMPARE(r.AtContaining("close frmLoad"), 2010);
  QVERIFY(r.IndexContaining("state frmLoad.NactenaHra=0") >= 0);
  if (folderInSlot) QVERIFY(QFileInfo(f.Path("save/01.sav")).isDir());
}

void SaveLoadTest::escOnTheLoadScreenReturnsToTheMenu() {
  ProgramFolder f;
  WriteFile(f.Path("save/09.sav"), RecordBytes("Eva", 14, "14.12.2026", "21:47", -1, -1, -1));
  const SimResult r = RunSim(f.dir, Preamble() +
                                        "show frmMenu\nwait 100\nclick lblNacist\nwait 100\n"
                                        "dump lblLoad1(8)\ndump lblLoad2(8)\n"
                                        "key Esc\nwait 100\nstate\n");
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.IndexContaining("dump frmLoad.lblLoad1(8) visible=1 enabled=1 left=690 top=120 width=4800 height=360 "
                             "text=\"Eva    5,000.000 Kč\"") >= 0,
           qPrintable(r.Dump()));
  // A long weekday and month are set a little smaller so that they fit the label.
  const int date = r.IndexContaining(
      "dump frmLoad.lblLoad2(8) visible=1 enabled=1 left=5565 top=120 width=3375 height=360 "
      "text=\"pondělí 14. prosince 2026  21:47\" points=");
  QVERIFY2(date >= 0, qPrintable(r.Dump()));
  // The conversion accepts nothing after the number, so points must be the last field of the dump
  // line.
  const double points = r.lines[date].event.section("points=", 1).toDouble();
  // Only a range is asked for: below the 12 points of a date that fits, but not under 9.
  QVERIFY2(points >= 9 && points < 12, qPrintable(r.lines[date].event));
  QCOMPARE(r.AtContaining("close frmLoad"), 200);
  // Searched from the close on, so that an activation from the menu's first opening does not
  // count.
  QVERIFY(r.IndexContaining("activate frmMenu", r.IndexContaining("close frmLoad")) >= 0);
  QCOMPARE(r.AtContaining("close frmMenu"), -1);
  QVERIFY(r.IndexContaining("state frmLoad.NactenaHra=0") >= 0);
  // Looking at the list and leaving uses up no slot; only a resumed game does.
  QVERIFY(QFile::exists(f.Path("save/09.sav")));
}

// Starts a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(SaveLoadTest)
#include "tst_saveload.moc"
