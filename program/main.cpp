// otazovna: the game in its window.
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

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
// The game takes no options; these two only print and end, before any window opens.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string a = argv[1];
  if (argc == 2 && a == "--version") {
    std::printf("otazovna %s\n", OTAZOVNA_VERSION);
    return 0;
  }
  if (argc == 2 && a == "--help") {
    std::printf(
        "Usage: otazovna\n"
        "       otazovna --help | --version\n"
        "\n"
        "A television-style quiz in Czech: fifteen questions to the top prize, three lifelines,\n"
        "walking away, saved games and a qualifier round. The game takes no options.\n"
        "\n"
        "Its content (qst/, gfx/, sfx/, gfx.ini) is read from the program's own folder when that\n"
        "folder holds it and can be written to; otherwise from the installed data folder, with\n"
        "start.dat, logs/ and save/ kept in $XDG_DATA_HOME/otazovna (~/.local/share/otazovna).\n");
    return 0;
  }
  std::fprintf(stderr, "otazovna: unknown option %s (try --help)\n", argv[1]);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = AnswerCommandLine(argc, argv)) return *answered;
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
  rt.SetFolders(ResolveGameFolders(DefaultFolderCandidates(QCoreApplication::applicationDirPath())));
  // A second copy on the same player's folder would tear the rotation logs and slots.
  const files::FolderLock folderLock(rt.DataDir());
  if (!folderLock.Held()) {
    rt.MessageBox(QStringLiteral("Otazovna"), program::kAlreadyRunning, MsgButtons::Ok, MsgIcon::Information);
    return 1;
  }
  program::RemoveStaleTemporaries(rt.DataDir());

  SharedState vars;
  Stage stage(rt, vars);
  HostWindow window(stage, pointerRaw);
  pointerRaw->WhenChanged = [&window] { window.ApplyCursor(); };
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
