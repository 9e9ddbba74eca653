// otazovna-sim [--dir DIR] [--bare] [--window | --fullscreen | --ask-display] [--speech] [--mute] < SCRIPT > JOURNAL
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "app/frmStart2.h"
#include "base/files.h"
#include "media/display.h"
#include "media/runtime.h"
#include "media/virtual_backend.h"
#include "program/program.h"
#include "program/sim_driver.h"
#include "resources/fonts.h"
#include "session/shared_state.h"
#include "ui/stage.h"

// Reads and checks everything the run depends on first: a bad option, a missing folder or a faulty
// script returns 2 before the backends are installed and before any game folder is touched.
int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform as it is built. A value already
  // set is kept, so the run can be watched in a real window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QString dir;
  bool bare = false;
  bool speech = false;
  bool mute = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == "--dir" && i + 1 < argc) {
      // Takes the next word as the folder. A --dir at the very end has no such word and falls
      // through to the usage text.
      dir = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--bare") {
      bare = true;
    } else if (a == "--speech") {
      speech = true;
    } else if (a == "--mute") {
      mute = true;
    } else if (const auto request = program::DisplayRequestOf(a);
               request && frmStart2::Request == DisplayRequest::Stored) {
      // Only one display option is accepted: after the first, Request is no longer Stored, so
      // "--window --fullscreen" ends in the usage text.
      frmStart2::Request = *request;
    } else {
      std::fprintf(stderr,
                   "usage: otazovna-sim [--dir DIR] [--bare] [--window | --fullscreen | --ask-display] [--speech] "
                   "[--mute] < SCRIPT > JOURNAL\n");
      return 2;
    }
  }
  if (!dir.isEmpty() && !QDir(dir).exists()) {
    std::fprintf(stderr, "otazovna-sim: no such program folder: %s\n", qPrintable(dir));
    return 2;
  }
  QApplication app(argc, argv);
  res::LoadBundledFonts();

  auto time = std::make_unique<VirtualTime>();
  auto rnd = std::make_unique<VirtualRandom>();
  auto dialogs = std::make_unique<VirtualDialogs>();
  auto calendar = std::make_unique<VirtualCalendar>();
  // The clocks below need a pointer that survives the move into the runtime; the unique_ptr itself
  // is empty after that.
  VirtualTime* timeRaw = time.get();
  rnd->Clock = [timeRaw] { return timeRaw->Now(); };
  calendar->Clock = [timeRaw] { return timeRaw->Now(); };
  // The order matters: locals go away in reverse, so the driver and the stage are gone before the
  // variables and the runtime they refer to.
  Runtime rt;
  SharedState vars;
  Stage stage(rt, vars);
  SimDriver driver(stage, time.get(), rnd.get(), dialogs.get(), calendar.get());

  QFile in;
  if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
  const QString script = QString::fromUtf8(in.readAll());
  QString error;
  if (!driver.Parse(script, &error)) {
    std::fprintf(stderr, "otazovna-sim: %s\n", qPrintable(error));
    return 2;
  }

  rt.Install(std::move(time), std::make_unique<VirtualMedia>(), std::move(dialogs), std::make_unique<VirtualPointer>(),
             std::move(rnd), std::move(calendar));
  // Without --dir the driver finds its folders the way the installed game does.
  if (dir.isEmpty())
    rt.SetFolders(ResolveGameFolders(DefaultFolderCandidates(QCoreApplication::applicationDirPath())));
  else
    rt.SetProgramDir(dir);
  // Connected before the folder check and the display setup, so that what they report is in the
  // journal too.
  rt.SetJournal([&driver](qint64 t, const QString& event) { driver.Write(t, event); });
  // The spoken host says its lines into the journal ("say TEXT").
  rt.SetSpeechFactory([] { return std::make_unique<VirtualSpeech>(); });
  rt.SetSpeaking(speech);
  rt.SetMuted(mute);
  // Held by a local of main, so the folder stays locked until the whole run is over.
  const files::FolderLock folderLock(rt.DataDir());
  // There is no early return without the lock: the runtime is ended, and the driver's loop stops
  // on that before its next command.
  if (!folderLock.Held()) {
    rt.MessageBox(QStringLiteral("Otazovna"), program::kAlreadyRunning, MsgButtons::Ok, MsgIcon::Information);
    rt.End(1);
  } else {
    // Done only under the lock, or it could delete files another running copy is still writing.
    program::RemoveStaleTemporaries(rt.DataDir());
  }
  // A 1024 x 768 desktop that also offers 640 x 480 and 800 x 600; changes show as "display W H".
  display::Install(std::make_unique<TestDisplayModes>(
      QSize(1024, 768), std::vector<DisplayMode>{{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}}, &rt));
  program::RegisterScreens(stage);
  // With --bare no screen is opened, and the script brings up its own with show.
  if (!bare) {
    rt.Enter();
    program::Start(stage);
    rt.Leave();
    // What Start left pending runs now, before Run takes up the script.
    rt.RunPending();
  }
  // Goes on from the driver's current position: if Start paused or opened a modal screen, some
  // commands have already run.
  const int code = driver.Run();
  // What the screens do as they go away is no part of the timeline.
  rt.SetJournal(nullptr);
  std::fflush(stdout);
  return code;
}
