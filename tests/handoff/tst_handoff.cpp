// Typed hand-offs between screens, run in-process: the screens of one program
// on the virtual backends, with the journal read back here.
#include <QTemporaryDir>
#include <QTest>

#include "media/virtual_backend.h"
#include "menu/frmMenu.h"
#include "program/program.h"
#include "session/shared_state.h"
#include "ui/hand_back.h"
#include "ui/stage.h"

namespace {

struct Lines {
  QStringList events;
  void Write(qint64, const QString& event) { events << event; }
};

// One program: runtime, shared variables and stage, every screen registered.
struct Program {
  Runtime rt;
  SharedState vars;
  Stage stage{rt, vars};
  Lines journal;
  QTemporaryDir dir;
  // Every screen of the game, or only the menu.
  explicit Program(bool everyScreen = true) {
    rt.Install(std::make_unique<VirtualTime>(), std::make_unique<VirtualMedia>(), std::make_unique<VirtualDialogs>(),
               std::make_unique<VirtualPointer>(), std::make_unique<VirtualRandom>(),
               std::make_unique<VirtualCalendar>());
    rt.SetProgramDir(dir.path());
    rt.SetJournal([this](qint64 t, const QString& event) { journal.Write(t, event); });
    if (everyScreen) {
      program::RegisterScreens(stage);
    } else {
      stage.Register<frmMenu>("frmMenu");
      stage.Bind<frmMenu>(Place::Menu);
    }
  }
  ~Program() { rt.SetJournal(nullptr); }
};

}  // namespace

class HandOffTest : public QObject {
  Q_OBJECT
 private slots:
  void showGivesBackTheScreenOnTop() {
    Program p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    QCOMPARE(p.stage.Top(), static_cast<Screen*>(menu));
    QCOMPARE(p.stage.Find<frmMenu>(), menu);
    QCOMPARE(p.journal.events.first(), QStringLiteral("show frmMenu"));
    // A second show keeps the open screen; a closed one is found no more.
    QCOMPARE(p.stage.Show<frmMenu>(), menu);
    menu->Close();
    QCOMPARE(p.stage.Find<frmMenu>(), nullptr);
    QCOMPARE(p.rt.Faults(), 0);
  }

  void handBackReachesOnlyAnOpenScreen() {
    Program p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    const HandBack back(menu, "OZIVIT", &frmMenu::OZIVIT);
    QCOMPARE(back.Name(), QStringLiteral("frmMenu.OZIVIT"));
    // The menu's hand-back starts the main game.
    back(p.rt, "frmAnim");
    const int call = static_cast<int>(p.journal.events.indexOf("call frmMenu.OZIVIT"));
    QVERIFY(call >= 0);
    QVERIFY(p.journal.events.indexOf("show frmMain", call) > call);
    QCOMPARE(p.rt.Faults(), 0);
    // Once the menu has closed, the same hand-back is a fault and runs nothing.
    QVERIFY(menu->IsClosed());
    p.journal.events.clear();
    back(p.rt, "frmAnim");
    QCOMPARE(p.journal.events, QStringList{"error call frmMenu.OZIVIT: the screen is no longer open"});
    QCOMPARE(p.rt.Faults(), 1);
    // An empty hand-back is a fault as well, never a silent skip.
    const HandBack none;
    QVERIFY(!none);
    none(p.rt, "frmAnim");
    QCOMPARE(p.journal.events.last(), QStringLiteral("error frmAnim ended with no hand-back to call"));
    QCOMPARE(p.rt.Faults(), 2);
  }

  void placesLeadToTheirScreens() {
    Program p;
    QCOMPARE(p.stage.Show(Place::Menu)->Name(), QStringLiteral("frmMenu"));
    QCOMPARE(p.stage.Show(Place::Save)->Name(), QStringLiteral("frmSave"));
    QCOMPARE(p.stage.Top()->Name(), QStringLiteral("frmSave"));
    QCOMPARE(p.rt.Faults(), 0);
    // Every place of the game is bound to the screen class it names.
    for (const PlaceEntry& e : kPlaces) {
      QVERIFY2(p.stage.Load(QLatin1String(e.screen)), e.screen);
      QCOMPARE(p.stage.Find(e.place), p.stage.Find(QLatin1String(e.screen)));
    }
    QCOMPARE(p.rt.Faults(), 0);
  }

  void aPlaceHandsBackToWhoeverShowedIt() {
    Program p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    QVERIFY(!p.stage.ReturnOf(Place::Save));
    p.stage.Show(Place::Save, HAND_BACK(menu, OZIVIT));
    QCOMPARE(p.stage.ReturnOf(Place::Save).Name(), QStringLiteral("frmMenu.OZIVIT"));
    QVERIFY(p.stage.ReturnOf(Place::Save).Reaches());
    // Shown again without one, it has none; a closed caller is reached no more.
    p.stage.Show(Place::Save);
    QVERIFY(!p.stage.ReturnOf(Place::Save));
    p.stage.Show(Place::Save, HAND_BACK(menu, OZIVIT));
    menu->Close();
    QVERIFY(!p.stage.ReturnOf(Place::Save).Reaches());
    QCOMPARE(p.rt.Faults(), 0);
  }

  void unboundPlaceIsAFault() {
    Program p(false);
    // Only the menu is bound here; nothing is bound to the save request.
    QVERIFY(qobject_cast<QObject*>(p.stage.Show(Place::Menu)));
    QCOMPARE(p.stage.Top()->Name(), QStringLiteral("frmMenu"));
    QCOMPARE(p.stage.Show(Place::Save), nullptr);
    QCOMPARE(p.journal.events.last(), QStringLiteral("error no screen for saving a game (frmSave)"));
    QCOMPARE(p.rt.Faults(), 1);
  }
};

QTEST_MAIN(HandOffTest)
#include "tst_handoff.moc"
