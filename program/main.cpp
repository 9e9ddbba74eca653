// otazovna: the game in its window.
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>

#include "app/frmStart2.h"
#include "media/display.h"
#include "media/real_backend.h"
#include "media/runtime.h"
#include "program/program.h"
#include "questions/files.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"
#include "ui/host_window.h"
#include "ui/shared_state.h"
#include "ui/stage.h"

namespace {
int g_signalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char c = 1;
  if (write(g_signalPipe[1], &c, 1) < 0) {
  }
}
}  // namespace

int main(int argc, char** argv) {
  // MPEG-1 and AVI clips play through FFmpeg, without any other plugins.
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Otazovna"));
  res::LoadBundledFonts();
  QApplication::setWindowIcon(res::ProgramIcon());

  auto pointer = std::make_unique<RealPointer>();
  RealPointer* pointerRaw = pointer.get();
  auto dialogs = std::make_unique<RealDialogs>();
  RealDialogs* dialogsRaw = dialogs.get();
  Runtime rt;
  rt.Install(std::make_unique<RealTime>(), std::make_unique<RealMedia>(), std::move(dialogs), std::move(pointer),
             std::make_unique<RealRandom>(), std::make_unique<RealCalendar>());
  rt.SetProgramDir(QCoreApplication::applicationDirPath());
  // A second copy on the same folder would tear the rotation logs and slots.
  const files::FolderLock folderLock(rt.ProgramDir());
  if (!folderLock.Held()) {
    rt.MessageBox(QStringLiteral("Otazovna"), program::kAlreadyRunning, MsgButtons::Ok, MsgIcon::Information);
    return 1;
  }

  SharedState vars;
  Stage stage(rt, vars);
  HostWindow window(stage, pointerRaw);
  stage.SetHost(&window);
  pointerRaw->Changed = [&window] { window.ApplyCursor(); };
  dialogsRaw->Parent = [&window]() -> QWidget* { return window.isVisible() ? &window : nullptr; };
  rt.SetIdleHook([&stage] { stage.Reap(); });
  // Full screen is the game window covering the display; the desktop stays as it is.
  auto displayModes = std::make_unique<RealDisplayModes>();
  displayModes->FullScreen = [&window](bool full) { window.SetFullScreen(full); };
  display::Install(std::move(displayModes));
  frmStart2::UseNativeDialog = true;
  // The end returns through the event loop, so files close and destructors run.
  rt.SetEndHook([&window](int code) {
    window.hide();
    QApplication::restoreOverrideCursor();
    QApplication::exit(code);
  });

  // Ending the process from outside (SIGTERM, Ctrl+C) ends the game orderly.
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, [&rt] { rt.End(0); });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
  }

  program::RegisterScreens(stage);
  QTimer::singleShot(0, [&rt, &stage] {
    rt.Enter();
    program::Start(stage);
    rt.Leave();
    rt.RunPending();
  });
  return app.exec();
}
