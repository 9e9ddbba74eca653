// otazovna: the game in its window.
#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/frmStart2.h"
#include "base/files.h"
#include "media/display.h"
#include "media/real_backend.h"
#include "media/runtime.h"
#include "program/program.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"
#include "session/shared_state.h"
#include "ui/host_window.h"
#include "ui/stage.h"

namespace {
const char kUsage[] =
    "Usage: otazovna [--window | --fullscreen | --ask-display] [--speech] [--mute]\n"
    "       otazovna -h | --help | --version\n";
// What --help prints after the usage.
const char kHelp[] =
    "\n"
    "A television-style quiz in Czech: fifteen questions to the top prize, three lifelines,\n"
    "walking away, saved games and a qualifier round.\n"
    "\n"
    "  --window       play in a window this time, without the display dialog\n"
    "  --fullscreen   play full screen this time, without the display dialog\n"
    "  --ask-display  show the display dialog even if it was told not to ask again\n"
    "  --speech       the host reads the questions, answers and results aloud (Czech voice)\n"
    "  --mute         no music and no sounds this time\n"
    "  -h, --help     print this help\n"
    "  --version      print the version\n"
    "\n"
    "F11 switches between the window and full screen while the game runs; neither it nor\n"
    "--window and --fullscreen change what start.dat remembers. F8 turns the spoken host\n"
    "on or off, F9 mutes the music and the sounds or brings them back.\n"
    "\n"
    "Its content (qst/, gfx/, sfx/, gfx.ini) is read from the program's own folder when that\n"
    "folder holds it and can be written to; otherwise from the installed data folder, with\n"
    "start.dat, logs/ and save/ kept in $XDG_DATA_HOME/otazovna (~/.local/share/otazovna).\n";

// What the command line asks for. Help and the version need no display, so they are
// answered before the application starts; the rest once Qt has taken its own options.
struct CommandLine {
  bool ok = false;
  QString error;
  bool help = false;
  bool version = false;
  DisplayRequest display = DisplayRequest::Stored;
  bool speech = false;
  bool mute = false;
};

// Qt's own options (QGuiApplication and QApplication), which Qt takes from the line
// itself; those in the first list take the next word as their value.
const char* const kQtValueOptions[] = {"platform",    "platformpluginpath", "platformtheme", "plugin",
                                       "display",     "geometry",           "title",         "name",
                                       "style",       "stylesheet",         "session",       "qwindowgeometry",
                                       "qwindowicon", "qwindowtitle",       "visual",        "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "qwindowalwaysontop"};

// The line without Qt's own options, so that the game's answer to the rest needs
// no display: "-platform offscreen", "--style=Fusion" and the like go to Qt.
QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList rest;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (i == 0 || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("--")) {
      rest << a;
      continue;
    }
    QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const bool joined = name.contains(QLatin1Char('='));
    name = name.section(QLatin1Char('='), 0, 0);
    bool qt = false;
    for (const char* o : kQtValueOptions) {
      if (name == QLatin1String(o)) {
        qt = true;
        if (!joined) ++i;  // and its value
      }
    }
    for (const char* o : kQtFlagOptions) qt = qt || name == QLatin1String(o);
    if (!qt) rest << a;
  }
  return rest;
}

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  const QCommandLineOption window(QStringLiteral("window"));
  const QCommandLineOption fullscreen(QStringLiteral("fullscreen"));
  const QCommandLineOption ask(QStringLiteral("ask-display"));
  const QCommandLineOption speech(QStringLiteral("speech"));
  const QCommandLineOption mute(QStringLiteral("mute"));
  parser.addOptions({help, version, window, fullscreen, ask, speech, mute});
  CommandLine c;
  if (!parser.parse(arguments)) {
    c.error = parser.errorText();
    if (c.error.endsWith(QLatin1Char('.'))) c.error.chop(1);
    return c;
  }
  if (!parser.positionalArguments().isEmpty()) {
    c.error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    return c;
  }
  c.help = parser.isSet(help);
  c.version = parser.isSet(version);
  c.speech = parser.isSet(speech);
  c.mute = parser.isSet(mute);
  int displays = 0;
  for (const QString& name : parser.optionNames()) {
    if (const auto request = program::DisplayRequestOf(QStringLiteral("--") + name)) {
      c.display = *request;
      ++displays;
    }
  }
  if (displays > 1) {
    c.error = QStringLiteral("--window, --fullscreen and --ask-display exclude each other");
    return c;
  }
  c.ok = true;
  return c;
}

// Help or the version: printed, and the program ends.
std::optional<int> Answer(const CommandLine& c) {
  if (c.help) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (c.version) {
    std::printf("otazovna %s\n", OTAZOVNA_VERSION);
    return 0;
  }
  return std::nullopt;
}

// A normal run says nothing on the terminal: no decoder probing, no Qt debug lines.
// Rules in QT_LOGGING_RULES are read after these, so they bring the messages back;
// with them set, the media module leaves FFmpeg's level as it is.
void QuietTerminal() {
  QLoggingCategory::setFilterRules(
      QStringLiteral("*.debug=false\n"
                     "*.info=false\n"
                     "qt.multimedia*.warning=false\n"));
}

}  // namespace

int main(int argc, char** argv) {
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  // Help, the version and a wrong line are answered before any display is opened.
  const CommandLine line = ReadCommandLine(WithoutQtOptions(raw));
  if (!line.ok) {
    std::fprintf(stderr, "otazovna: %s (try --help)\n%s", qPrintable(line.error), kUsage);
    return 2;
  }
  if (const auto answered = Answer(line)) return *answered;
  // MPEG-1 and AVI clips play through FFmpeg, without any other plugins.
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QuietTerminal();
  QApplication app(argc, argv);
  // The window's class and the desktop entry name the same program.
  QApplication::setApplicationName(QStringLiteral("Otazovna"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.otazovna.Otazovna"));
  frmStart2::Request = line.display;
  // The clips are small enough for any processor; FFmpeg's hardware decoders would
  // only open the X display again, and where it has no VDPAU driver (a Wayland
  // desktop, a virtual display) that library prints its failure for every clip.
  // Qt holds its own connection by now; nothing else of the game needs the name.
  qunsetenv("DISPLAY");
  res::LoadBundledFonts();
  // The icon (seven sizes of the emblem, about 20 ms of drawing) is drawn beside
  // the first screen, not before it; every window takes it from the application.
  QThreadPool::globalInstance()->start([] {
    res::ProgramIconImages();
    QMetaObject::invokeMethod(
        qApp, [] { QApplication::setWindowIcon(res::ProgramIcon()); }, Qt::QueuedConnection);
  });

  auto pointer = std::make_unique<RealPointer>();
  RealPointer* pointerRaw = pointer.get();
  auto dialogs = std::make_unique<RealDialogs>();
  RealDialogs* dialogsRaw = dialogs.get();
  Runtime rt;
  rt.Install(std::make_unique<RealTime>(), std::make_unique<RealMedia>(), std::move(dialogs), std::move(pointer),
             std::make_unique<RealRandom>(), std::make_unique<RealCalendar>());
  rt.SetFolders(ResolveGameFolders(DefaultFolderCandidates(QCoreApplication::applicationDirPath())));
  rt.SetSpeechFactory([] { return std::make_unique<RealSpeech>(); });
  rt.SetSpeaking(line.speech);
  rt.SetMuted(line.mute);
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

  program::EndOnSignals(rt, &app);

  program::RegisterScreens(stage);
  QTimer::singleShot(0, [&rt, &stage] {
    rt.Enter();
    program::Start(stage);
    rt.Leave();
    rt.RunPending();
  });
  return app.exec();
}
