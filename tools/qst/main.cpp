// otazovna-qst: the question bank tool.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

#include "commands.h"
#include "resources/fonts.h"

namespace {

const char kUsage[] =
    "usage: otazovna-qst import SOURCE... QSTDIR\n"
    "       otazovna-qst export QSTDIR\n"
    "       otazovna-qst check [--strict] QSTDIR\n"
    "       otazovna-qst --help\n";

const char kHelp[] =
    "\n"
    "import  Reads question sources (UTF-8, tab-separated, header\n"
    "        'level question A B C D right author corrected'; '-' reads stdin)\n"
    "        and writes one Windows-1250 question file per row into QSTDIR,\n"
    "        taking the lowest free numbers 001-999 of each level (LL-NNN.qst)\n"
    "        or qualifier group (FG-NNN.qst). Every row is checked first; if any\n"
    "        is refused, each problem is listed as file:line: message and\n"
    "        nothing is written.\n"
    "export  Writes the questions of QSTDIR to stdout in the source format,\n"
    "        sorted by level 1-15, then F1-F5, then number.\n"
    "check   Counts QSTDIR the way the game's start-up does and lists, one line\n"
    "        each, the names the counting ignores or never draws, right letters\n"
    "        and orders the game would judge wrong, texts too wide for the\n"
    "        screen, and repeated questions; then a summary.\n"
    "        --strict also fails on warnings (repeats, ignored names).\n"
    "\n"
    "exit status:\n"
    "  0  done; for check: nothing the game would object to\n"
    "  1  import refused the source, or check found an error (a level or group\n"
    "     under 2 files, a wrong letter or order, a text that does not fit)\n"
    "  2  bad command line\n"
    "  3  a file or folder could not be read or written\n";

// Qt's own chatter (for example about a missing runtime folder on a headless
// machine) would mix with the findings; only serious messages get through.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qst::Complain(message);
}

int Usage() {
  std::fputs(kUsage, stderr);
  return qst::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.isEmpty()) return Usage();
  const QString command = args.takeFirst();
  if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return qst::kOk;
  }

  if (command == QLatin1String("import")) {
    if (args.size() < 2) return Usage();
    QCoreApplication app(argc, argv);
    const QString dir = args.takeLast();
    return qst::RunImport(args, dir);
  }
  if (command == QLatin1String("export")) {
    if (args.size() != 1) return Usage();
    QCoreApplication app(argc, argv);
    return qst::RunExport(args[0]);
  }
  if (command == QLatin1String("check")) {
    const bool strict = args.removeAll(QStringLiteral("--strict")) > 0;
    if (args.size() != 1) return Usage();
    // Measuring needs the game's fonts and nothing on screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQt);
    QGuiApplication app(argc, argv);
    res::LoadBundledFonts();
    return qst::RunCheck(args[0], strict);
  }
  qst::Complain(QStringLiteral("otazovna-qst: unknown command \"%1\"").arg(command));
  return Usage();
}
