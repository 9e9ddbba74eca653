// The real window and the real message boxes, driven offscreen with the
// events a player's keyboard and mouse produce.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "app/frmSplash.h"
#include "app/frmStart2.h"
#include "app/frmStartUp.h"
#include "core/media_names.h"
#include "media/display.h"
#include "media/end_request.h"
#include "media/real_backend.h"
#include "media/virtual_backend.h"
#include "menu/frmMenu.h"
#include "menu/frmRules.h"
#include "program/program.h"
#include "resources/fonts.h"
#include "session/shared_state.h"
#include "ui/host_window.h"
#include "ui/keys.h"
#include "ui/stage.h"

namespace {

// One program in its real window: real time, dialogs and pointer; silent media.
struct WindowedProgram {
  Runtime rt;
  SharedState vars;
  Stage stage{rt, vars};
  QTemporaryDir dir;
  std::unique_ptr<HostWindow> window;
  explicit WindowedProgram(std::unique_ptr<MediaBackend> media = std::make_unique<VirtualMedia>()) {
    auto pointer = std::make_unique<RealPointer>();
    RealPointer* pointerRaw = pointer.get();
    rt.Install(std::make_unique<RealTime>(), std::move(media), std::make_unique<RealDialogs>(), std::move(pointer),
               std::make_unique<RealRandom>(), std::make_unique<RealCalendar>());
    rt.SetProgramDir(dir.path());
    window = std::make_unique<HostWindow>(stage, pointerRaw);
    program::RegisterScreens(stage);
  }
  // Where a point of a control (twips from its top left) lies in the window.
  QPoint At(Control* c, QPointF local) const { return window->mapFromScene(c->Item()->mapToScene(local)); }
  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = window->viewport();
    QMouseEvent e(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, mods);
    QApplication::sendEvent(target, &e);
  }
  void Click(Control* c, QPointF local, Qt::KeyboardModifiers mods = {}) {
    const QPoint pos = At(c, local);
    Mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
    Mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(window.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(window.get(), &release);
  }
};

// Silent media whose check of the files is interrupted: at the given call the
// process gets SIGTERM, as from `kill` while the start-up checks run.
class SignalledMedia : public VirtualMedia {
 public:
  explicit SignalledMedia(int signalAt) : signalAt_(signalAt) {}
  bool Playable(const QString&) override {
    if (++calls == signalAt_) ::raise(SIGTERM);
    return true;
  }
  int calls = 0;

 private:
  int signalAt_;
};

// A screen with a focused text box that notes every key its handlers see.
class KeyRecorder : public Screen {
 public:
  explicit KeyRecorder(ProgramContext& context) : Screen(context, QStringLiteral("frmKeys")) {
    txt = Add<TextBox>("txt");
    txt->Font = {"MS Sans Serif", 13.5, false};
    txt->Move(960, 720, 4215, 375);
    Focus = txt;
  }
  TextBox* txt;
  QStringList seen;
  void KeyDown(int& keyCode, int shift) override { seen << QStringLiteral("down %1 %2").arg(keyCode).arg(shift); }
  void KeyUp(int& keyCode, int shift) override { seen << QStringLiteral("up %1 %2").arg(keyCode).arg(shift); }
};

// The x of the boundary after `n` characters of a text box's text, in its twips.
double Boundary(TextBox* box, int n) {
  return 45 + QFontMetricsF(box->Font.ToFont()).horizontalAdvance(box->Text().left(n));
}

}  // namespace

class RealWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { res::LoadBundledFonts(); }

  // ---- the Yes/No boxes of the start-up ------------------------------------------
  void yesNoBoxMustBeAnswered_data() {
    QTest::addColumn<QString>("attempt");  // what should not close the box
    QTest::addColumn<QString>("answer");   // the button pressed afterwards
    QTest::addColumn<int>("expected");
    QTest::newRow("Esc, then Ne") << "esc"
                                  << "Ne" << int(MsgAnswer::No);
    QTest::newRow("Esc, then Ano") << "esc"
                                   << "Ano" << int(MsgAnswer::Yes);
    QTest::newRow("the window's close, then Ano") << "close"
                                                  << "Ano" << int(MsgAnswer::Yes);
    QTest::newRow("Esc and close, then Enter (Ano)") << "esc close"
                                                     << "Enter" << int(MsgAnswer::Yes);
  }
  void yesNoBoxMustBeAnswered() {
    QFETCH(QString, attempt);
    QFETCH(QString, answer);
    QFETCH(int, expected);
    RealDialogs dialogs;
    bool openAfterAttempt = false;
    QTimer::singleShot(0, [&] {
      QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (const QString& a : attempt.split(' ')) {
        if (a == "esc") QTest::keyClick(box, Qt::Key_Escape);
        if (a == "close" && box) box->close();
      }
      openAfterAttempt = box && box->isVisible();
      if (!openAfterAttempt) return;
      if (answer == "Enter") {
        QTest::keyClick(box, Qt::Key_Return);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == answer) b->click();
    });
    const MsgAnswer got = dialogs.MessageBox(QStringLiteral("chyba"),
                                             QStringLiteral("Chybějící soubor(y) zvuků!\r\nChcete hru přesto spustit?"),
                                             MsgButtons::YesNo, MsgIcon::Warning);
    QVERIFY(openAfterAttempt);
    QCOMPARE(int(got), expected);
  }

  // ---- the end of the program (SIGTERM, Ctrl+C) ends every wait ----------------------
  void endingReturnsFromEveryWait_data() {
    QTest::addColumn<QString>("wait");
    QTest::newRow("Yes/No box") << "yesno";
    QTest::newRow("OK box") << "ok";
    QTest::newRow("pause of an hour") << "pause";
    QTest::newRow("modal screen") << "modal";
  }
  void endingReturnsFromEveryWait() {
    QFETCH(QString, wait);
    {
      WindowedProgram p;
      // As in the game: the end asks the event loops to return.
      p.rt.SetEndHook([](int code) { QApplication::exit(code); });
      bool boxWasUp = wait == "pause" || wait == "modal";
      QTimer::singleShot(100, [&] {
        boxWasUp = boxWasUp || QApplication::activeModalWidget() != nullptr;
        p.rt.End(0);
      });
      const QString text = QStringLiteral("Chybějící soubor(y) zvuků!\r\nChcete hru přesto spustit?");
      if (wait == "yesno") {
        QCOMPARE(int(p.rt.MessageBox("chyba", text, MsgButtons::YesNo, MsgIcon::Warning)), int(MsgAnswer::No));
      } else if (wait == "ok") {
        QCOMPARE(int(p.rt.MessageBox("chyba", "Nenalezen soubor gfx.ini!", MsgButtons::Ok, MsgIcon::Error)),
                 int(MsgAnswer::Ok));
      } else if (wait == "pause") {
        p.rt.Pause(3600000);
      } else {
        QVERIFY(p.stage.Show<frmMenu>());
        p.stage.Show<frmRules>();  // returns once its modal loop is over
      }
      QVERIFY(boxWasUp);
      QVERIFY(p.rt.Ended());
      QCOMPARE(QApplication::activeModalWidget(), nullptr);
      // Asked for after the end, a box does not wait for an answer either.
      QCOMPARE(int(p.rt.MessageBox("chyba", text, MsgButtons::YesNo, MsgIcon::Warning)), int(MsgAnswer::No));
    }
    // The event loops may run again for the tests that follow.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
  }

  // SIGTERM while the start-up checks the clips and sounds: the check stops at the
  // file it is at, no message comes, and the game ends as soon as the loop runs.
  void signalStopsTheStartUpChecks_data() {
    QTest::addColumn<int>("signalAt");
    QTest::newRow("at the third clip") << 3;
    QTest::newRow("at the second sound") << int(std::size(clips::kAll)) + 2;
  }
  void signalStopsTheStartUpChecks() {
    QFETCH(int, signalAt);
    auto media = std::make_unique<SignalledMedia>(signalAt);
    SignalledMedia* checks = media.get();
    {
      WindowedProgram p(std::move(media));
      QFile ini(p.dir.filePath("gfx.ini"));
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write("MPEG\r\n");
      ini.close();
      QObject owner;
      program::EndOnSignals(p.rt, &owner);
      bool boxCameUp = false;
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] { boxCameUp = boxCameUp || QApplication::activeModalWidget(); });
      watch.start(5);
      QVERIFY(p.stage.Show<frmStartUp>());
      QTRY_VERIFY(p.rt.Ended());
      QCOMPARE(checks->calls, signalAt);
      QVERIFY(!boxCameUp);
      QCOMPARE(p.stage.Find<frmSplash>(), nullptr);
      std::signal(SIGTERM, SIG_DFL);
      std::signal(SIGINT, SIG_DFL);
      media::ClearEndRequest();
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
  }

  // ---- the name box ----------------------------------------------------------------
  void nameBoxTakesTheMouseAndTheKeys() {
    WindowedProgram p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    p.Click(menu->lblNova, {1700, 200});
    QVERIFY(menu->picSetNew->Visible());
    TextBox* box = menu->txtJmeno;
    QTest::keyClicks(p.window.get(), "Jana Nova");
    QCOMPARE(box->Text(), QStringLiteral("Jana Nova"));

    // A click between "Ja" and "na" puts the caret there.
    p.Click(box, {Boundary(box, 2) + 10, 180});
    QCOMPARE(box->SelStart, 2);
    QTest::keyClick(p.window.get(), Qt::Key_X);
    QCOMPARE(box->Text(), QStringLiteral("Jaxna Nova"));
    QTest::keyClick(p.window.get(), Qt::Key_Backspace);
    // Home, Delete, End, Left and Right as in any text field.
    p.Key(Qt::Key_Home);
    p.Key(Qt::Key_Delete);
    QCOMPARE(box->Text(), QStringLiteral("ana Nova"));
    QTest::keyClicks(p.window.get(), "J");
    p.Key(Qt::Key_End);
    p.Key(Qt::Key_Left);
    p.Key(Qt::Key_Left);
    QTest::keyClicks(p.window.get(), "v");
    QCOMPARE(box->Text(), QStringLiteral("Jana Novva"));
    p.Key(Qt::Key_Right);
    p.Key(Qt::Key_Delete);
    QCOMPARE(box->Text(), QStringLiteral("Jana Novv"));

    // A drag from after "Jana N" to the end selects "ovv"; typing replaces it.
    const QPoint from = p.At(box, {Boundary(box, 6), 180});
    const QPoint to = p.At(box, {Boundary(box, 9), 180});
    p.Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    p.Mouse(QEvent::MouseMove, to, Qt::LeftButton);
    p.Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCOMPARE(box->SelStart, 6);
    QCOMPARE(box->SelLength, 3);
    QTest::keyClicks(p.window.get(), QStringLiteral("ova"));
    QCOMPARE(box->Text(), QStringLiteral("Jana Nova"));

    // A double click takes the word under the pointer; a paste replaces it.
    const QPoint onJana = p.At(box, {Boundary(box, 2), 180});
    p.Mouse(QEvent::MouseButtonPress, onJana, Qt::LeftButton);
    p.Mouse(QEvent::MouseButtonRelease, onJana, Qt::NoButton);
    p.Mouse(QEvent::MouseButtonDblClick, onJana, Qt::LeftButton);
    p.Mouse(QEvent::MouseButtonRelease, onJana, Qt::NoButton);
    QCOMPARE(box->SelStart, 0);
    QCOMPARE(box->SelLength, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("Petra"));
    p.Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCOMPARE(box->Text(), QStringLiteral("Petra Nova"));

    // Shift+click extends from the caret; Shift+Delete cuts to the clipboard.
    p.Click(box, {Boundary(box, 6), 180}, Qt::ShiftModifier);
    QCOMPARE(box->SelStart, 5);
    QCOMPARE(box->SelLength, 1);
    p.Key(Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(box->Text(), QStringLiteral("PetraNova"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" "));
  }

  // A character outside the Basic Multilingual Plane comes as one key with two
  // units of text: it goes in whole, and Backspace, Left and Delete take it whole.
  void nameBoxKeepsWholeCharacters() {
    WindowedProgram p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    p.Click(menu->lblNova, {1700, 200});
    const QString smile = QString::fromUtf8("\U0001F600");
    const QString star = QString::fromUtf8("\U0001F31F");
    p.Key(Qt::Key_unknown, {}, smile);
    p.Key(Qt::Key_A, {}, QStringLiteral("a"));
    p.Key(Qt::Key_unknown, {}, star);
    QCOMPARE(menu->txtJmeno->Text(), smile + "a" + star);
    QTest::keyClick(p.window.get(), Qt::Key_Backspace);
    QCOMPARE(menu->txtJmeno->Text(), smile + "a");
    p.Key(Qt::Key_Left);
    p.Key(Qt::Key_Left);
    QCOMPARE(menu->txtJmeno->SelStart, 0);
    p.Key(Qt::Key_Delete);
    QCOMPARE(menu->txtJmeno->Text(), QStringLiteral("a"));
  }

  void pasteStopsAtTheMeasuredWidth() {
    WindowedProgram p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    p.Click(menu->lblNova, {1700, 200});
    QGuiApplication::clipboard()->setText(QString(60, QLatin1Char('M')));
    p.Key(Qt::Key_Insert, Qt::ShiftModifier);
    const QString name = menu->txtJmeno->Text();
    const QFontMetricsF measure(res::TwipFont("MS Sans Serif", 12));
    QVERIFY2(name.size() > 1 && name.size() < 60, qPrintable(name));
    QVERIFY(measure.horizontalAdvance(name.chopped(1)) < 2760);
    QVERIFY(measure.horizontalAdvance(name) >= 2760);
    QTest::keyClicks(p.window.get(), "M");
    QCOMPARE(menu->txtJmeno->Text(), name);
  }

  // ---- F11 ----------------------------------------------------------------------------
  // The real window goes to full screen and back, whichever screen is up, and the
  // key reaches no screen: the name box being typed into takes nothing from it.
  // What the player sees follows every change of the shown screen, not only
  // the change of screen: the new-game panel opens over the menu and goes again.
  void changesOnTheShownScreenReachTheWindow() {
    WindowedProgram p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    // Left of the menu panel, inside the new-game panel (pixels of the 1:1 window).
    const QPoint left(130, 250);
    const QColor navy(0, 0, 128);
    const auto shown = [&p, left] {
      return p.window->screen()->grabWindow(p.window->winId()).toImage().pixelColor(left);
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown().isValid() && shown() != navy, 10000);
    p.Click(menu->lblNova, {1700, 200});
    QVERIFY(menu->picSetNew->Visible());
    QTRY_COMPARE_WITH_TIMEOUT(shown(), navy, 10000);
    p.Key(Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    QVERIFY(!menu->picSetNew->Visible());
    QTRY_VERIFY_WITH_TIMEOUT(shown() != navy, 10000);
  }

  void f11SwitchesTheWindow() {
    WindowedProgram p;
    auto modes = std::make_unique<RealDisplayModes>();
    QPointer<HostWindow> window = p.window.get();
    modes->FullScreen = [window](bool full) {
      if (window) window->SetFullScreen(full);
    };
    display::Install(std::move(modes));
    p.vars.frmSplash.spusteno = kTrue;  // past the notice screen, in a window
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    p.Click(menu->lblNova, {1700, 200});
    QTest::keyClicks(p.window.get(), "Jan");
    QVERIFY(!p.window->isFullScreen());

    p.Key(Qt::Key_F11);
    QVERIFY(p.window->isFullScreen());
    QCOMPARE(p.vars.frmSplash.FULL, kTrue);
    p.Key(Qt::Key_F11);
    QVERIFY(!p.window->isFullScreen());
    QCOMPARE(p.vars.frmSplash.FULL, kFalse);
    QCOMPARE(p.window->size(), QSize(640, 480));
    // With a modifier it is no switch.
    p.Key(Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY(!p.window->isFullScreen());

    QCOMPARE(menu->txtJmeno->Text(), QStringLiteral("Jan"));
    QVERIFY(menu->picSetNew->Visible());
    display::Install(nullptr);
  }

  // ---- Alt combinations ----------------------------------------------------------------
  void altLettersTypeNothing() {
    WindowedProgram p;
    frmMenu* menu = p.stage.Show<frmMenu>();
    QVERIFY(menu);
    p.Click(menu->lblNova, {1700, 200});
    QTest::keyClicks(p.window.get(), "Jan");
    // What the window system delivers for Alt+A and Alt+Shift+N: the key with its letter.
    p.Key(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    p.Key(Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("N"));
    QCOMPARE(menu->txtJmeno->Text(), QStringLiteral("Jan"));
    QTest::keyClicks(p.window.get(), "a");
    QCOMPARE(menu->txtJmeno->Text(), QStringLiteral("Jana"));
  }

  void altKeysReachTheScreenByTheirCode() {
    WindowedProgram p;
    p.stage.Register<KeyRecorder>(QStringLiteral("frmKeys"));
    auto* screen = static_cast<KeyRecorder*>(p.stage.Show(QStringLiteral("frmKeys")));
    QVERIFY(screen);
    QTest::keyClicks(p.window.get(), "Jana");
    p.Key(Qt::Key_Home);
    screen->seen.clear();
    // Alt+B, Alt+F5 and Alt+Delete as the window system delivers them.
    const int alt = keys::kAlt, altShift = keys::kAlt | keys::kShift;
    p.Key(Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
    p.Key(Qt::Key_F5, Qt::AltModifier);
    p.Key(Qt::Key_Delete, Qt::AltModifier);
    p.Key(Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("D"));
    const QStringList expected = {QStringLiteral("down 66 %1").arg(alt),      QStringLiteral("up 66 %1").arg(alt),
                                  QStringLiteral("down 116 %1").arg(alt),     QStringLiteral("up 116 %1").arg(alt),
                                  QStringLiteral("down 46 %1").arg(alt),      QStringLiteral("up 46 %1").arg(alt),
                                  QStringLiteral("down 68 %1").arg(altShift), QStringLiteral("up 68 %1").arg(altShift)};
    QCOMPARE(screen->seen, expected);
    // The text box neither typed nor deleted anything.
    QCOMPARE(screen->txt->Text(), QStringLiteral("Jana"));
    QCOMPARE(screen->txt->SelStart, 0);
    p.Key(Qt::Key_Delete);
    QCOMPARE(screen->txt->Text(), QStringLiteral("ana"));
  }

  // ---- the display dialog of the real program ---------------------------------------
  // The native dialog opens with the stored choice, and what the player picks
  // there is what OK stores; its controls lie where the drawn dialog has them.
  void nativeDisplayDialogTakesAndGivesTheChoice() {
    WindowedProgram p;
    p.rt.SetEndHook([](int code) { QApplication::exit(code); });
    QFile stored(p.dir.filePath("start.dat"));
    QVERIFY(stored.open(QIODevice::WriteOnly) && stored.write("2-1\r\n") == 5);
    stored.close();
    frmStart2::UseNativeDialog = true;
    frmStart2::Request = DisplayRequest::Ask;  // shown although it says not to ask
    QStringList opened;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      for (auto* b : d->findChildren<QAbstractButton*>())
        opened << QStringLiteral("%1 %2 (%3,%4 %5x%6)")
                      .arg(b->text())
                      .arg(b->isChecked())
                      .arg(b->x())
                      .arg(b->y())
                      .arg(b->width())
                      .arg(b->height());
      // The window instead, and ask again next time.
      for (auto* b : d->findChildren<QAbstractButton*>())
        if (b->text().contains(QStringLiteral("okně")) || b->text().contains(QStringLiteral("neptat"))) b->click();
      QTest::keyClick(d, Qt::Key_Return);
      // The start-up checks that follow end with the program.
      QTimer::singleShot(0, [&] { p.rt.End(0); });
    });
    p.stage.Show<frmStart2>();
    frmStart2::UseNativeDialog = false;
    frmStart2::Request = DisplayRequest::Stored;
    const QStringList expected = {QStringLiteral(" spustit hru v okně 640 x 480 0 (14,14 260x22)"),
                                  QStringLiteral(" spustit hru v režimu full-screen 1 (14,42 260x22)"),
                                  QStringLiteral(" příště se již neptat 1 (14,77 211x15)"),
                                  QStringLiteral("OK 0 (80,107 64x22)")};
    QCOMPARE(opened, expected);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("1-0\r\n"));
    QCOMPARE(p.vars.frmSplash.FULL, kFalse);
    // The event loops may run again for the tests that follow.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
  }

  // ---- the key table -------------------------------------------------------------------
  // Every key a script can name is one real key and one code, and the window
  // hands that code to the screen. All are held with Alt, so that no key goes
  // to the program (F11) or types into the box.
  void everyNamedKeyReachesTheScreenByItsCode() {
    WindowedProgram p;
    p.stage.Register<KeyRecorder>(QStringLiteral("frmKeys"));
    auto* screen = static_cast<KeyRecorder*>(p.stage.Show(QStringLiteral("frmKeys")));
    QVERIFY(screen);
    // What the screen saw, without the shift bits (a modifier key holds itself).
    const auto seenCodes = [&](Qt::Key key) {
      screen->seen.clear();
      p.Key(key, Qt::AltModifier);
      QStringList codes;
      for (const QString& s : screen->seen) codes << s.section(' ', 0, 1);
      return codes;
    };
    const auto pressed = [](int code) {
      return QStringList{QStringLiteral("down %1").arg(code), QStringLiteral("up %1").arg(code)};
    };
    QSet<int> codes;
    for (const keys::Key& k : keys::All()) {
      const QString name = QString::fromLatin1(k.name);
      QVERIFY2(keys::Named(name) == &k, qPrintable(name));
      QVERIFY2(keys::OfQt(k.qt) == &k, qPrintable(name));
      QVERIFY2(k.code > 0 && !codes.contains(k.code), qPrintable(name));
      codes.insert(k.code);
      QCOMPARE(seenCodes(k.qt), pressed(k.code));
    }
    // The keypad's Enter is Enter; a key outside the table reaches no screen.
    QCOMPARE(seenCodes(Qt::Key_Enter), pressed(keys::kEnter));
    QVERIFY(!keys::Named(u"F13") && !keys::OfQt(Qt::Key_F13));
    QCOMPARE(seenCodes(Qt::Key_F13), QStringList());
    QCOMPARE(screen->txt->Text(), QString());
  }
};

QTEST_MAIN(RealWindowTest)
#include "tst_realwindow.moc"
