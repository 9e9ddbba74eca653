// otazovna-qst: the question bank tool.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

#include "commands.h"
#include "resources/fonts.h"

namespace {

// Usage() prints this to stderr after a bad command line. The help command prints it to stdout
// just ahead of kHelp, so the synopsis is kept once, here, and must name every command and option
// that main() accepts.
const char kUsage[] =
    "usage: otazovna-qst import SOURCE... QSTDIR\n"
    "       otazovna-qst export [--sources SRCDIR] QSTDIR\n"
    "       otazovna-qst check [--strict] [--sources SRCDIR] QSTDIR\n"
    "       otazovna-qst --help | --version\n";

// Goes out through fputs, so its single '%' signs ("75 % or more") are plain text; used as a
// printf format they would be read as conversions. It opens with a blank line because it follows
// kUsage. Many numbers repeat values the code holds elsewhere and have to be changed together with
// them: 5 rows is kCapitalHabitRows, 7815 is kQualifierQuestionBoxWidth, 75 % and 85 % are the
// Dice limits in CheckRepeats, the share list is kPanelFloors, and the exit statuses are enum
// Exit.
const char kHelp[] =
    "\n"
    "Sources are UTF-8, tab-separated, '#' lines are comments. The header is\n"
    "  level question A B C D right author corrected topic writer checker review\n"
    "or its first nine names alone. Only the first nine columns reach the\n"
    "question files; the other four are checked and kept in the source:\n"
    "  topic    historie, zeměpis, jazyk, literatura, hudba, film, věda,\n"
    "           příroda, sport, umění or život\n"
    "  writer   who wrote the row: R0 ... R9\n"
    "  checker  who checked it: R0 ... R9, empty while nobody has; a second\n"
    "           check is added after a '+' (R7+R2)\n"
    "  review   empty, or a date YYYY-MM-DD after which a fact that may\n"
    "           change must be looked at again\n"
    "\n"
    "import  Reads question sources ('-' reads stdin) and writes one\n"
    "        Windows-1250 question file per row into QSTDIR, taking the lowest\n"
    "        free numbers 001-999 of each level (LL-NNN.qst) or qualifier group\n"
    "        (FG-NNN.qst). Every row is checked first; if any is refused, each\n"
    "        problem is listed as file:line: message and nothing is written.\n"
    "export  Writes the questions of QSTDIR to stdout in the source format,\n"
    "        sorted by level 1-15, then F1-F5, then number. With --sources the\n"
    "        full header is written and the last four columns are taken from\n"
    "        the row of SRCDIR/*.tsv with the same level, texts and right answer.\n"
    "check   Counts QSTDIR the way the game's start-up does and lists, one line\n"
    "        each, the names the counting ignores or never draws, right letters\n"
    "        and orders the game would judge wrong, texts too wide for the\n"
    "        screen, and repeated questions; then a summary.\n"
    "        --strict also fails on warnings (repeats, ignored names) and adds\n"
    "        the house style below, over the texts of QSTDIR.\n"
    "        --sources SRCDIR runs the house style over SRCDIR/*.tsv instead,\n"
    "        with file:line for each finding, and adds the checks that need the\n"
    "        source-only columns. The bank is checked with\n"
    "          otazovna-qst check --strict --sources questions/bank build/otazovna/qst\n"
    "\n"
    "house style (each finding is a warning unless said otherwise):\n"
    "  - answers are lower case except names and sentence-like answers (four\n"
    "    words or more); numbers and abbreviations (DNA, K2) count as neither.\n"
    "    Found: capitalised answers that another row writes in lower case, in\n"
    "    5 or more rows of one level (one style across the bank; in fewer rows\n"
    "    they are notes, as a name may also be a common word: \"Pátek\"; Země,\n"
    "    Slunce, Měsíc and Titan are never reported); two or more answers of a\n"
    "    row starting with a capitalised word Czech writes small before a name\n"
    "    (svatý, král, císař, papež, řeka, jezero ...).\n"
    "  - a minus is '–' (U+2013): a hyphen at the start or after a space or\n"
    "    bracket, before a digit, is found.\n"
    "  - no one-letter word (a i k o s u v z, also capitalised) ends a line of\n"
    "    the question as the game lays it out with its own font in its box\n"
    "    (7800 twips in the main game, 7815 in the qualifier); join it to the\n"
    "    next word with a non-breaking space (U+00A0).\n"
    "  - the right answer is not alone in its form among the four: the only one\n"
    "    with initials (\"J. S. Bach\") or the only full name among them, the\n"
    "    only one with or without digits, or more (fewer) words than every\n"
    "    other and over a third longer (shorter) than the longest (shortest).\n"
    "  - no two questions have the same four answers, in any order, main game\n"
    "    and qualifier alike.\n"
    "  - no near-duplicate questions: the words of two questions (case,\n"
    "    punctuation and endings after five letters ignored) shared at 75 % or\n"
    "    more with the same right answer or order, or at 85 % or more with two\n"
    "    answers in common.\n"
    "  - one right answer at most twice in each band of levels 1-5, 6-10, 11-15.\n"
    "  - the right answer is not the only one to share a stem (five letters in\n"
    "    common at the start, case and diacritics ignored) with the question:\n"
    "    \"Lublaně\" / \"Lublanice\" gives the answer away.\n"
    "  - the three wrong answers do not share a word (four letters or more)\n"
    "    that the right answer lacks: \"štika obecná\", \"kapr obecný\",\n"
    "    \"candát obecný\" give away \"sumec velký\".\n"
    "  - a question starting \"Ve kterém\", \"V jaké\" ... is answered in the\n"
    "    locative with its preposition (\"v Paříži\", \"na Slovensku\"); answers\n"
    "    that are titles (film, hra, pohádka ...), battles or numbers are not.\n"
    "  - a question starting \"Na které\", \"Na kterém\" ... is answered with\n"
    "    \"na\" (\"na Labi\"), one starting \"Se kterým\", \"S kterou\" ... with\n"
    "    \"s\" or \"se\" (\"s Polskem\"); numbers are not.\n"
    "  - a nickname after \"přezdívalo\", \"zvaný\", \"říká\" ... starts small when\n"
    "    its head is a common word: \"král rokenrolu\", \"otec vlasti\".\n"
    "  - an apostrophe is '’' (U+2019), and a number of five or more digits is\n"
    "    grouped by threes (\"10 000\").\n"
    "  - notes, not failures: two rows with the same right answer and key words\n"
    "    in common (two between main questions; an ordering question counts\n"
    "    its first and last item), or two rows that each name the other's\n"
    "    right answer: one fact may be asked twice.\n"
    "  - with --sources: every row checked by someone other than its writer,\n"
    "    and no review date before today.\n"
    "  - with --sources and SRCDIR/panel/ratings.tsv (question, shares 0-100\n"
    "    separated by spaces, round): a rated main question stands within one\n"
    "    level of where the median share places it (98 % and more: 1, 94: 2,\n"
    "    88: 3, 80: 4, 70: 5, 60: 6, 55: 7, 45: 8, 40: 9, 30: 10, 20: 11,\n"
    "    15: 12, 10: 13, 6: 14, less: 15); a rating no question reads any more\n"
    "    is a note.\n"
    "\n"
    "exit status:\n"
    "  0  done; for check: nothing the game would object to\n"
    "  1  import refused the source, or check found an error (a level or group\n"
    "     under 2 files, a wrong letter or order, a text that does not fit, a\n"
    "     source row import would refuse), or with --strict a warning\n"
    "  2  bad command line\n"
    "  3  a file or folder could not be read or written\n";

// Qt's own chatter (for example about a missing runtime folder on a headless
// machine) would mix with the findings; only serious messages get through.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Debug, info and warning messages are dropped. Returning from here after a fatal message does
  // not keep the program alive: Qt still aborts it.
  if (type == QtCriticalMsg || type == QtFatalMsg) qst::Complain(message);
}

// Returns the status as well as printing, so a caller can write "return Usage()". The qualified
// qst::kUsage is the status 2; the bare kUsage is the text above. The text bypasses Complain, so
// SetQuiet has no effect on it.
int Usage() {
  std::fputs(kUsage, stderr);
  return qst::kUsage;
}

// Takes "--sources DIR" out of the arguments; false when DIR is missing.
bool TakeSources(QStringList* args, QString* dir) {
  // Finds the option at any position, so it may stand before or after QSTDIR.
  const int at = args->indexOf(QStringLiteral("--sources"));
  // Leaving it out is no error: *dir stays empty, which the commands take as "no source folder".
  if (at < 0) return true;
  // For "QSTDIR --sources" the option is at 1 and the size is 2, so 1 + 1 >= 2 and there is no
  // value to take.
  if (at + 1 >= args->size()) return false;
  *dir = args->at(at + 1);
  // Takes out the option and its value together, after the value has been copied: "--sources S Q"
  // leaves just "Q", which lets the callers count what remains.
  args->remove(at, 2);
  // A second --sources also makes the result false, rather than one folder silently winning over
  // the other.
  return !args->contains(QStringLiteral("--sources"));
}

}  // namespace

// Picks the command from the first argument and turns its result into the exit status. Arguments
// are checked before an application object is made, and each command makes its own kind inside its
// branch, since Qt allows one at a time and it must outlive the Run call. Help and version need
// none.
int main(int argc, char** argv) {
  QStringList args;
  // Copied from argv before Qt sees it, because the application constructors may remove options
  // they recognise from argv.
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // Has to come before takeFirst(), which must not be called on an empty list.
  if (args.isEmpty()) return Usage();
  const QString command = args.takeFirst();
  if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
    // Help that was asked for goes to stdout with status 0, unlike the same text after a mistake.
    // Further arguments are ignored here, while --version refuses them.
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return qst::kOk;
  }
  if (command == QLatin1String("--version")) {
    if (!args.isEmpty()) return Usage();
    // The macro must expand to a C string, as %s expects.
    std::printf("otazovna-qst %s\n", OTAZOVNA_VERSION);
    return qst::kOk;
  }

  if (command == QLatin1String("import")) {
    // At least one source and the target folder: "import Q" alone is refused.
    if (args.size() < 2) return Usage();
    QCoreApplication app(argc, argv);
    // The last argument is the target, and taking it off leaves only sources: "a.tsv b.tsv Q"
    // becomes the folder Q and the list a.tsv, b.tsv.
    const QString dir = args.takeLast();
    return qst::RunImport(args, dir);
  }
  if (command == QLatin1String("export")) {
    QString sources;
    // TakeSources must run first, since it shortens the list that the size test then looks at:
    // "--sources S Q" goes from three arguments to one. A stray extra argument leaves two and is
    // refused.
    if (!TakeSources(&args, &sources) || args.size() != 1) return Usage();
    QCoreApplication app(argc, argv);
    return qst::RunExport(args[0], sources);
  }
  if (command == QLatin1String("check")) {
    // Removed before the arguments are counted, so it may stand anywhere and be repeated; left in,
    // it would count as a second folder.
    const bool strict = args.removeAll(QStringLiteral("--strict")) > 0;
    QString sources;
    if (!TakeSources(&args, &sources) || args.size() != 1) return Usage();
    // Measuring needs the game's fonts and nothing on screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, whose constructor can already print messages. The
    // platform variable above must also be set by then, because the constructor reads it to choose
    // the plugin.
    qInstallMessageHandler(QuietQt);
    // A QGuiApplication, not the QCoreApplication of the other commands: fonts and text layout
    // need it.
    QGuiApplication app(argc, argv);
    // Needs the application object above and must precede the check: line breaks and widths are
    // measured with these fonts, and a substitute would move them.
    res::LoadBundledFonts();
    return qst::RunCheck(args[0], strict, sources);
  }
  // Reached also when an option comes first: in "--strict check Q" the command is "--strict". The
  // status is 2, as for other usage mistakes.
  qst::Complain(QStringLiteral("otazovna-qst: unknown command \"%1\"").arg(command));
  return Usage();
}
