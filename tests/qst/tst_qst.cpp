// otazovna-qst as the build and the question writers use it: import, export
// and check, run as a process on folders made here.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/tool.h"
#include "questions/records.h"
#include "resources/fonts.h"
#include "resources/textfit.h"

namespace {

const QByteArray kHeader = "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected\n";
// Has the nine columns of the short header in the same order plus four more, so cutting a row
// after its ninth column gives a valid short row. The four extra columns live in the sources alone
// and are not stored in the question files.
const QByteArray kFullHeader =
    "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected\ttopic\twriter\tchecker\treview\n";

// A full source row; the checker differs from the writer unless a case says otherwise.
QByteArray Row(const QString& level, const QString& question, const QStringList& answers, const QString& right,
               const QString& checker = "R9", const QString& review = "", const QString& writer = "R0") {
  // Builds thirteen columns in header order: level, question, four answers, right, author,
  // corrected, topic, writer, checker, review. The answers list must hold four entries, or every
  // later value slides into the wrong column. Level and right are not checked here.
  QStringList cols{level, question};
  cols << answers << right << "Redakce Otazovny"
       << "-1"
       << "věda" << writer << checker << review;
  // Nothing is escaped, so no value may hold a tab or a newline. An empty review still leaves its
  // tab in front of the newline, which keeps the row at thirteen columns.
  return cols.join('\t').toUtf8() + '\n';
}

// Runs the built tool as a separate process; QST_TOOL is its path, set by the build. The input
// matters for "import -", which reads its source from there. The result carries the exit code and
// the two output streams, and the tests look at all three.
ToolResult Tool(const QStringList& args, const QByteArray& input = {}) {
  return RunTool(QStringLiteral(QST_TOOL), args, input);
}

// Replaces a file that exists already but does not create folders, so the parent folder has to be
// there first; that is why the tests call mkpath before writing into a subfolder. A short write
// counts as failure, like a file that cannot be opened.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as a file with nothing in it.
// Compared with expected bytes, it then shows up as a difference and needs no error path of its
// own.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder with its bytes: "untouched" means equal snapshots.
QMap<QString, QByteArray> Snapshot(const QString& dir) {
  // The map is keyed by file name, so two equal snapshots agree in names as well as in bytes: an
  // added, renamed or changed file breaks the equality. Subfolders are not entered, and a folder
  // that does not exist gives an empty map.
  QMap<QString, QByteArray> m;
  for (const QString& n : QDir(dir).entryList(QDir::Files | QDir::Hidden)) m[n] = Read(QDir(dir).filePath(n));
  return m;
}

// Text field of the layout: Windows-1250 bytes padded with spaces.
QByteArray Pad(const QByteArray& cp1250, int width) {
  // Nothing is cut: the text must fit the width, or every later field of the assembled record
  // would move. "Labe" in a field of 50 gets 46 spaces. The size counts bytes, which equals
  // letters because Windows-1250 has one byte for each.
  return cp1250 + QByteArray(width - cp1250.size(), ' ');
}

// Gives the offset that a failed layout test prints, to be looked up against the offsets noted in
// the assembled record. If one array is the start of the other, or both are equal, it reports the
// two sizes, so the caller has to test for equality itself.
QString FirstDifference(const QByteArray& a, const QByteArray& b) {
  for (int i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return QStringLiteral("first difference at offset %1").arg(i);
  return QStringLiteral("sizes %1 and %2").arg(a.size()).arg(b.size());
}

// Two distinct, proper questions for every level and group, each with answers
// of its own, so the house style finds nothing either.
QByteArray GoodBank() {
  // Gives 15 levels × 2 + 5 groups × 2 = 40 rows under the nine-column header. Other tests rest on
  // these counts (the summary "30 + 10 questions") and on the exact wording, which they repeat in
  // other letter case to provoke a duplicate, so a change here has to be carried over there.
  QByteArray s = kHeader;
  // Answers "LK1" ... "LK4": level or group, question, answer.
  const auto answers = [](int l, int k, int first) {
    // The number joins level, question and answer: level 3, question 2, first 1 gives 321 to 324.
    // Main rows start at 1 and qualifier rows at 5, so level 3 and group F3 never share an answer:
    // question 2 of F3 has 325 to 328.
    QStringList a;
    for (int n = first; n < first + 4; ++n) a << QString::number(l * 100 + k * 10 + n);
    return a.join('\t');
  };
  // The place marker %1 stands in the text twice and one arg call fills both, so the level number
  // is also in the question and keeps the wording different from level to level. The right answer
  // is A throughout, but its value differs in each row: 111, 121, 211 and so on.
  for (int l = 1; l <= 15; ++l)
    for (int k = 1; k <= 2; ++k)
      s += QStringLiteral("%1\tOtázka %2 úrovně %1?\t%3\tA\tRedakce Otazovny\t-1\n")
               .arg(l)
               .arg(k)
               .arg(answers(l, k, 1))
               .toUtf8();
  // Qualifier rows carry a group name as level and an order of four letters as the right answer.
  // Starting the answers at 5 keeps them apart from those of main levels 1 to 5, which are built
  // from the same l and k.
  for (int g = 1; g <= 5; ++g)
    for (int k = 1; k <= 2; ++k)
      s += QStringLiteral("F%1\tSeřaďte %2 ve skupině %1:\t%3\tBDAC\tRedakce Otazovny\t0\n")
               .arg(g)
               .arg(k)
               .arg(answers(g, k, 5))
               .toUtf8();
  return s;
}

// Builds a record in memory for the library's own writer, which lets a test store values that
// import would refuse, such as the right letter "b". The fields not set here keep their defaults;
// export shows such a record with 0 in the corrected column.
qbank::QuestionRecord MainRecord(const QString& question, const QString& right) {
  qbank::QuestionRecord r;
  r.QuestionText = question;
  r.AnswerA = "Praha";
  r.AnswerB = "Brno";
  r.AnswerC = "Ostrava";
  r.AnswerD = "Plzeň";
  r.CorrectLetter = right;
  r.Author = "Redakce Otazovny";
  return r;
}

// Like the main record, but with an order of four letters. The order is taken as given, so a test
// can put in "ABCA" and see whether check finds the repeated letter.
qbank::QualifierQuestionRecord QualifierRecord(const QString& question, const QString& order) {
  qbank::QualifierQuestionRecord r;
  r.QuestionText = question;
  r.AnswerA = "Praha";
  r.AnswerB = "Brno";
  r.AnswerC = "Ostrava";
  r.AnswerD = "Plzeň";
  r.CorrectOrder = order;
  r.Author = "Redakce Otazovny";
  return r;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with its namesake
// ending in _data, running it once per data row. Each test makes its own temporary folder, so none
// depends on what another left behind. The tool runs as a process, while the record and text-width
// functions are called directly to prepare files and samples.
class TestQst : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot before the others, and a failure here skips them. Without the first
  // check a tool that was not built would fail each test in turn with a less direct message; here
  // the path it was looked for is printed once.
  void initTestCase() {
    QVERIFY2(QFile::exists(QStringLiteral(QST_TOOL)), QST_TOOL);
    // Fonts loaded by an application belong to its own process. The tool's fonts are no help here,
    // so this process needs them too before a test measures a text width itself.
    res::LoadBundledFonts();
  }

  void importWritesTheRecordLayout() {
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src.tsv");
    const QString qst = tmp.filePath("qst");
    // The main row has a wide choice of Czech letters and -1 as corrected; the qualifier row adds
    // Czech quotation marks and a dash, which also have their own codes in Windows-1250, and 0 as
    // corrected. Together they cover both record kinds and both corrected values.
    QVERIFY(Write(src, kHeader +
                           "7\tŽluťoučký kůň úpěl?\tďábelské\tódy\tčeřil\tŠárku\tC\tRedakce Otazovny\t-1\n"
                           "F3\tSeřaďte: „Řeky“ – od severu\tLabe\tVltava\tDyje\tOhře\tDBAC\tRedakce Otazovny\t0\n"));
    const ToolResult r = Tool({"import", src, qst});
    QCOMPARE(r.code, 0);
    // The folder was not made beforehand, so import creates it. A name is the two-digit level or
    // the group, a dash and a three-digit number starting at 001. Comparing the whole list also
    // shows that no other ordinary file was left there.
    QCOMPARE(QDir(qst).entryList(QDir::Files), QStringList({"07-001.qst", "F3-001.qst"}));

    // The main record assembled by offset, Czech letters as Windows-1250 bytes.
    QByteArray main;
    main += Pad("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl?", 250);  // offset 0
    // A hex escape in C++ goes on for as long as hex digits follow. The letters b and e are hex
    // digits, so after \xE1 they are written as \x62\x65; plain "be" would be taken into the
    // escape. The same goes for other letters a to f right after an escape below.
    main += Pad("\xEF\xE1\x62\x65lsk\xE9", 50);                       // 250
    main += Pad("\xF3\x64y", 50);                                     // 300
    main += Pad("\xE8\x65\xF8il", 50);                                // 350
    main += Pad("\x8A\xE1rku", 50);                                   // 400
    main += 'C';                                                      // 450
    // Four 16-bit numbers, low byte first: 19 00 is hexadecimal 0019, that is 25. The length 8 has
    // to be given, because without it the array would end at the first zero byte.
    main += QByteArray("\x19\x00\x19\x00\x19\x00\x19\x00", 8);        // 451..458: 25 each
    main += Pad("Redakce Otazovny", 30);                              // 459
    // The corrected value is a signed 16-bit number, so the -1 of the source row becomes two FF
    // bytes.
    main += QByteArray("\xFF\xFF", 2);                                // 489: -1
    // A check on the expected record itself before it is compared: 250 + 4 × 50 + 1 + 8 + 30 + 2 =
    // 491. A miscounted field above is then reported as such and not blamed on the tool.
    QCOMPARE(main.size(), 491);
    const QByteArray gotMain = Read(QDir(qst).filePath("07-001.qst"));
    QVERIFY2(gotMain == main, qPrintable(FirstDifference(gotMain, main)));

    // The qualifier record is laid out differently after the answers: four order letters in place
    // of one right letter, and no block of four numbers. The author therefore starts at 454 and
    // not at 459.
    QByteArray ff;
    // The bytes 84, 93 and 96 are the opening quote, the closing quote and the dash in
    // Windows-1250. They take one byte each here, though the UTF-8 source needs three for each of
    // them.
    ff += Pad("Se\xF8\x61\xEFte: \x84\xD8\x65ky\x93 \x96 od severu", 250);
    ff += Pad("Labe", 50);
    ff += Pad("Vltava", 50);
    ff += Pad("Dyje", 50);
    ff += Pad("Oh\xF8\x65", 50);
    ff += "DBAC";                       // 450
    ff += Pad("Redakce Otazovny", 30);  // 454
    // The explicit length is needed because the text starts with a zero byte; taken as a C string
    // it would be empty and the record two bytes short.
    ff += QByteArray("\x00\x00", 2);    // 484: 0
    // The sum is 250 + 4 × 50 + 4 + 30 + 2 = 486, five bytes less than a main record.
    QCOMPARE(ff.size(), 486);
    const QByteArray gotFf = Read(QDir(qst).filePath("F3-001.qst"));
    QVERIFY2(gotFf == ff, qPrintable(FirstDifference(gotFf, ff)));
  }

  void importTakesTheLowestFreeNumbers() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(QDir().mkpath(qst));
    // 001 and 003 are used; 005 is used too where case does not matter.
    for (const char* n : {"07-001.qst", "07-003.qst", "07-005.QST"}) QVERIFY(Write(QDir(qst).filePath(n), "old"));
    // Taken before import runs, so the loop near the end can show that the three old files still
    // hold the bytes "old".
    const auto before = Snapshot(qst);
    QVERIFY(Write(tmp.filePath("a.tsv"), kHeader + "7\tprvní?\ta\tb\tc\td\tA\tR\t0\n"
                                                   "F1\tpátá:\ta\tb\tc\td\tABCD\tR\t0\n"
                                                   "7\tdruhá?\ta\tb\tc\td\tA\tR\t0\n"));
    QVERIFY(Write(tmp.filePath("b.tsv"), kHeader + "7\ttřetí?\ta\tb\tc\td\tA\tR\t0\n"
                                                   "7\tčtvrtá?\ta\tb\tc\td\tA\tR\t0\n"));
    // Any number of sources may stand before the folder, which is the last argument. Numbering
    // runs on across them: the two level 7 rows of a.tsv fill the gaps 002 and 004, 005 is taken,
    // and the rows of b.tsv go on with 006 and 007. Group F1 counts for itself and starts at 001.
    const ToolResult r = Tool({"import", tmp.filePath("a.tsv"), tmp.filePath("b.tsv"), qst});
    QCOMPARE(r.code, 0);
    const QList<QPair<QString, QString>> expected = {{"07-002.qst", "první?"},
                                                     {"07-004.qst", "druhá?"},
                                                     {"07-006.qst", "třetí?"},
                                                     {"07-007.qst", "čtvrtá?"},
                                                     {"F1-001.qst", "pátá:"}};
    // The first letter of the name decides which reader is used, since the two record kinds differ
    // in length and layout. Existence is checked first because the result of the reader is
    // dereferenced at once.
    for (const auto& [name, question] : expected) {
      const QString path = QDir(qst).filePath(name);
      QVERIFY2(QFile::exists(path), qPrintable(name));
      const QString stored = name.startsWith('F') ? qbank::ReadQualifierFile(path)->QuestionText
                                                  : qbank::ReadQuestionFile(path)->QuestionText;
      // The question is padded with spaces to 250 bytes in the file, so the comparison leaves out
      // spaces at the ends.
      QCOMPARE(stored.trimmed(), question);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) QCOMPARE(Read(QDir(qst).filePath(it.key())), it.value());
    // Three old files and five new ones must make eight; a stray extra file would pass the checks
    // by name but not this count.
    QCOMPARE(QDir(qst).entryList(QDir::Files).size(), before.size() + expected.size());
  }

  void exportImportExportRoundTrips() {
    QTemporaryDir tmp;
    const QString first = tmp.filePath("first"), second = tmp.filePath("second");
    // The rows are out of order on purpose, with level 10 in front of level 2 and groups between
    // main levels, so that export has something to sort. The last row has an empty author, which
    // must survive the trip as an empty column.
    const QByteArray rows[] = {
        "10\tKterá řeka protéká Brnem?\tSvratka\tOhře\tJizera\tOpava\tA\tRedakce Otazovny\t-1\n",
        "2\tKolik nohou má pavouk?\tšest\tosm\tdeset\tdvanáct\tB\tRedakce Otazovny\t0\n",
        "F2\tSeřaďte od nejmenšího: „čísla“ – pozor\tsto\tdeset\ttisíc\tjedna\tDBAC\tRedakce Otazovny\t-1\n",
        "1\tCo je „Ř“?\tpísmeno\tčíslo\tbarva\tzvuk\tA\tRedakce Otazovny\t-1\n",
        "F1\tSeřaďte podle abecedy:\tžába\tauto\tmost\tkočka\tBDCA\tRedakce Otazovny\t0\n",
        "2\tKolik dní má přestupný rok?\t365\t366\t364\t367\tB\t\t-1\n",
    };
    QByteArray src = kHeader;
    for (const QByteArray& row : rows) src += row;
    QVERIFY(Write(tmp.filePath("src.tsv"), src));
    QCOMPARE(Tool({"import", tmp.filePath("src.tsv"), first}).code, 0);

    const ToolResult e1 = Tool({"export", first});
    QCOMPARE(e1.code, 0);
    // Sorted by level as numbers (2 before 10), the main levels before the groups,
    // and within a level by file number, that is in import order.
    const QByteArray sorted = kHeader + rows[3] + rows[1] + rows[5] + rows[0] + rows[4] + rows[2];
    // Compared as whole bytes, so the header, the tabs, the line ends and the characters converted
    // from Windows-1250 back to UTF-8 all have to match the source text.
    QCOMPARE(e1.out.toUtf8(), sorted);

    // The dash makes import read its source from standard input, so the output of one call can be
    // fed straight to the next.
    const ToolResult imported = Tool({"import", "-", second}, e1.out.toUtf8());
    QCOMPARE(imported.code, 0);
    const ToolResult e2 = Tool({"export", second});
    QCOMPARE(e2.code, 0);
    QCOMPARE(e2.out, e1.out);
    // The files themselves are identical too, number for number.
    QCOMPARE(Snapshot(second), Snapshot(first));
  }

  // The row is kept as bytes and not as a string because one case is not valid UTF-8. The message
  // is the text expected right after the path and the line number, so a case also pins which field
  // is blamed.
  void importRefusesBadRows_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("message");
    // One character over the limit: 250 letters and the question mark make 251. The other two
    // length cases do the same with 51 for an answer and 31 for the author.
    const QByteArray q251 = QByteArray(250, 'x') + "?";
    QTest::newRow("question too long") << "3\t" + q251 + "\ta\tb\tc\td\tA\tR\t0"
                                       << "question is 251 characters long, the field holds 250";
    QTest::newRow("answer too long") << "3\tOtázka?\ta\tb\t" + QByteArray(51, 'c') + "\td\tA\tR\t0"
                                     << "answer C is 51 characters long, the field holds 50";
    QTest::newRow("author too long") << "3\tOtázka?\ta\tb\tc\td\tA\t" + QByteArray(31, 'r') + "\t0"
                                     << "author is 31 characters long, the field holds 30";
    QTest::newRow("sign outside cp1250") << QByteArray("3\tOtázka?\ta\t1 ≈ 2\tc\td\tA\tR\t0")
                                         << "answer B: character '≈' (U+2248) has no Windows-1250 code";
    QTest::newRow("cyrillic") << QByteArray("F2\tГде Москва?\ta\tb\tc\td\tABCD\tR\t0")
                              << "question: character 'Г' (U+0413) has no Windows-1250 code";
    // The byte E1 is "á" in Windows-1250, but in UTF-8 it opens a three-byte sequence, and the "z"
    // after it cannot continue one. A source saved in the old encoding is therefore refused and
    // not read as garbled text.
    QTest::newRow("not utf-8") << QByteArray("3\tOt\xE1zka?\ta\tb\tc\td\tA\tR\t0") << "not valid UTF-8";
    QTest::newRow("letter E") << QByteArray("3\tOtázka?\ta\tb\tc\td\tE\tR\t0") << "right letter 'E'";
    QTest::newRow("lower-case letter") << QByteArray("3\tOtázka?\ta\tb\tc\td\tb\tR\t0") << "right letter 'b'";
    QTest::newRow("order on a main row") << QByteArray("3\tOtázka?\ta\tb\tc\td\tABCD\tR\t0") << "right letter 'ABCD'";
    // Whether the right column needs one letter or an order depends on the level column: the same
    // "A" that suits level 3 is refused for F1, as "ABCD" is refused on a main row above.
    QTest::newRow("letter on a qualifier row") << QByteArray("F1\tSeřaďte:\ta\tb\tc\td\tA\tR\t0") << "order 'A'";
    QTest::newRow("repeated letter") << QByteArray("F1\tSeřaďte:\ta\tb\tc\td\tABCA\tR\t0") << "order 'ABCA'";
    QTest::newRow("lower-case order") << QByteArray("F5\tSeřaďte:\ta\tb\tc\td\tdcba\tR\t0") << "order 'dcba'";
    QTest::newRow("level 0") << QByteArray("0\tOtázka?\ta\tb\tc\td\tA\tR\t0") << "level '0'";
    QTest::newRow("level 16") << QByteArray("16\tOtázka?\ta\tb\tc\td\tA\tR\t0") << "level '16'";
    QTest::newRow("group F6") << QByteArray("F6\tSeřaďte:\ta\tb\tc\td\tABCD\tR\t0") << "level 'F6'";
    QTest::newRow("group F0") << QByteArray("F0\tSeřaďte:\ta\tb\tc\td\tABCD\tR\t0") << "level 'F0'";
    QTest::newRow("eight columns") << QByteArray("3\tOtázka?\ta\tb\tc\td\tA\tR")
                                   << "expected 9 tab-separated columns, found 8";
    // The tab at the end opens a tenth column, and being empty does not excuse it: the count has
    // to be exact. Without that tab the row would be a good one.
    QTest::newRow("ten columns") << QByteArray("3\tOtázka?\ta\tb\tc\td\tA\tR\t0\t")
                                 << "expected 9 tab-separated columns, found 10";
    QTest::newRow("corrected 1") << QByteArray("3\tOtázka?\ta\tb\tc\td\tA\tR\t1") << "corrected value '1'";
    QTest::newRow("corrected word") << QByteArray("3\tOtázka?\ta\tb\tc\td\tA\tR\tano") << "corrected value 'ano'";
    QTest::newRow("empty answer") << QByteArray("3\tOtázka?\ta\tb\tc\t\tA\tR\t0") << "answer D is empty";
    QTest::newRow("space around") << QByteArray("3\t Otázka?\ta\tb\tc\td\tA\tR\t0")
                                  << "question has spaces at its start or end";
  }

  // Runs import once for each bad row and looks for three things: the exit code 1, a message
  // naming the right line, and a folder that is byte for byte what it was.
  void importRefusesBadRows() {
    QFETCH(QByteArray, row);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(QDir().mkpath(qst));
    // This file is not a valid record. It takes number 001 in the same level as the good row and
    // must still have its odd content afterwards.
    QVERIFY(Write(QDir(qst).filePath("03-001.qst"), "kept as it is"));
    const auto before = Snapshot(qst);
    // A good row comes first: it must not be written either.
    const QByteArray src = "# level 3\n" + kHeader + "3\tDobrá otázka?\ta\tb\tc\td\tA\tR\t0\n\n" + row + "\n";
    const QString path = tmp.filePath("bad.tsv");
    QVERIFY(Write(path, src));
    const ToolResult r = Tool({"import", path, qst});
    QCOMPARE(r.code, 1);
    const QString expected = path + ":5: " + message;
    QVERIFY2(r.err.contains(expected), qPrintable("expected \"" + expected + "\" in:\n" + r.err));
    QVERIFY2(!r.err.contains(":3:"), qPrintable(r.err));  // the good row is not blamed
    // One bad row refuses the whole import. Had rows been written as they were read, the good row
    // would now be here as 03-002.qst.
    QCOMPARE(Snapshot(qst), before);
  }

  // The line number in a message is that of the first line that is neither blank nor a comment: 3
  // after a comment and an empty line, 2 when a data row stands where the header belongs. A source
  // with comments alone has no such line, and its message is matched without a number.
  void importRefusesBadHeaders_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");
    const QByteArray row = "1\tOtázka?\ta\tb\tc\td\tA\tR\t0\n";
    QTest::newRow("renamed column") << "# bank\n\nlevel\tquestion\tA\tB\tC\tD\tletter\tauthor\tcorrected\n" + row
                                    << ":3: bad header";
    QTest::newRow("spaces for tabs") << "level question A B C D right author corrected\n" + row << ":1: bad header";
    QTest::newRow("no header") << "# bank\n" + row << ":2: bad header";
    QTest::newRow("comments only") << QByteArray("# nothing yet\n") << "no header line";
  }

  void importRefusesBadHeaders() {
    QFETCH(QByteArray, source);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    QVERIFY(Write(tmp.filePath("h.tsv"), source));
    const ToolResult r = Tool({"import", tmp.filePath("h.tsv"), tmp.filePath("qst")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The header is judged before the target folder is made, so a refused source leaves no empty
    // folder behind.
    QVERIFY(!QDir(tmp.filePath("qst")).exists());
  }

  void importRefusesAFullLevel() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(QDir().mkpath(qst));
    // Numbers have three digits, so 999 files fill a level. The padding turns 7 into "007"; the
    // content does not matter because the name alone marks a number as used.
    for (int n = 1; n <= 999; ++n)
      QVERIFY(Write(QDir(qst).filePath(QStringLiteral("03-%1.qst").arg(n, 3, 10, QLatin1Char('0'))), "x"));
    const int before = QDir(qst).entryList(QDir::Files).size();
    QVERIFY(Write(tmp.filePath("s.tsv"), kHeader + "2\tJiná úroveň?\ta\tb\tc\td\tA\tR\t0\n"
                                                   "3\tJedna navíc?\ta\tb\tc\td\tA\tR\t0\n"));
    const ToolResult r = Tool({"import", tmp.filePath("s.tsv"), qst});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(tmp.filePath("s.tsv") + ":3: level 3 is full"), qPrintable(r.err));
    QCOMPARE(QDir(qst).entryList(QDir::Files).size(), before);
    QVERIFY(!QFile::exists(QDir(qst).filePath("02-001.qst")));
  }

  // Starts from a bank without findings and adds files with one planned fault each, so that every
  // expected line can be traced to a single cause. A few good files are looked up at the end to
  // show that they are not blamed.
  void checkFindsWhatTheGameWouldObjectTo() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(Write(tmp.filePath("good.tsv"), GoodBank()));
    QCOMPARE(Tool({"import", tmp.filePath("good.tsv"), qst}).code, 0);
    const QDir d(qst);

    // Fits the main game's label but not the narrower qualifier one.
    const QString between = QStringLiteral("Střední Čechy a Vysočinou");
    const double w = res::TextWidthTwips(between, "MS Sans Serif", 13.5);
    // Guards the sample, not the tool: the text has to be wider than a qualifier label and
    // narrower than a main one. If the fonts or the label widths change, this fails with the
    // measured width, and a new sample text is needed.
    QVERIFY2(w > res::kQualifierAnswerLabelWidth && w < res::kAnswerLabelWidth, qPrintable(QString::number(w)));
    auto narrow = QualifierRecord("Seřaďte od západu:", "ABCD");
    narrow.AnswerC = between;
    auto wideMain = MainRecord("Kde leží Jihlava?", "B");
    wideMain.AnswerB = between;  // fits a main answer: no finding
    auto tooWide = MainRecord("Která odpověď je dlouhá?", "A");
    // At 46 characters this fits the 50-byte answer field, so the record can hold it, but it is
    // too wide for the label. The length of the field and the width on screen are separate limits.
    tooWide.AnswerD = "Nejdelší odpověď, která se na tlačítko nevejde";
    QString threeLines;
    // Makes 24 × 6 + 1 = 145 characters, well under the 250 the field holds, so the finding is
    // about the number of lines and not about the length.
    for (int i = 0; i < 24; ++i) threeLines += QStringLiteral("slovo ");
    threeLines += "?";

    // These files are written directly because import would turn some of them away, for instance
    // the letter "b". Number 003 is the next free one after the two questions per level of the
    // good bank.
    QVERIFY(qbank::WriteQuestionFile(d.filePath("02-003.qst"), MainRecord("Malé písmeno?", "b")));
    QVERIFY(qbank::WriteQuestionFile(d.filePath("03-003.qst"), wideMain));
    QVERIFY(qbank::WriteQuestionFile(d.filePath("04-003.qst"), tooWide));
    QVERIFY(qbank::WriteQuestionFile(d.filePath("05-003.qst"), MainRecord(threeLines, "C")));
    // The good bank has "Otázka 1 úrovně 6?" as 06-001. Here the same words come in capitals with
    // two spaces in front, so the comparison has to ignore both letter case and outer spaces.
    QVERIFY(qbank::WriteQuestionFile(d.filePath("06-003.qst"), MainRecord("  OTÁZKA 1 ÚROVNĚ 6?", "A")));
    QVERIFY(Write(d.filePath("07-003.qst"), "too short"));
    QVERIFY(qbank::WriteQualifierFile(d.filePath("F2-003.qst"), QualifierRecord("Seřaďte:", "ABCA")));
    QVERIFY(qbank::WriteQualifierFile(d.filePath("F4-003.qst"), narrow));
    // The content of these files is a proper record, so what is reported about them comes from
    // their names: number 000, a wrong case, a prefix or group outside the range, or a name of
    // another form.
    for (const char* n : {"01-000.qst", "16-001.qst", "01-004.QST", "f1-004.qst", "F6-001.qst", "00-001.qst",
                          "21-001.qst", "poznámky.txt"})
      QVERIFY(qbank::WriteQuestionFile(d.filePath(n), MainRecord("Ignorovaná?", "A")));

    const ToolResult r = Tool({"check", qst});
    QCOMPARE(r.code, 1);
    const QStringList lines = r.out.split('\n');
    // A file may get several lines of findings. They are joined into one text so that a test can
    // look for its fragment in any of them, and an empty text means that nothing was reported for
    // that name.
    auto findings = [&](const QString& name) {
      QStringList found;
      for (const QString& l : lines)
        if (l.startsWith(name + ": ")) found << l;
      return found.join(" | ");
    };
    // Prefixes 16 to 20 stand for the groups F1 to F5, which is why 16-001 is reported with group
    // F1 while 21 falls outside the range. Fragments are matched and not whole lines, so measured
    // widths need not be written down here.
    const QList<QPair<QString, QString>> expected = {
        {"02-003.qst", "error: right letter \"b\""},
        {"04-003.qst", "error: answer D is"},
        {"05-003.qst", "error: the question takes 3 lines"},
        {"06-003.qst", "warning: same question as 06-001.qst"},
        {"07-003.qst", "error: is 9 bytes, shorter than the 491-byte record"},
        {"F2-003.qst", "error: order \"ABCA\""},
        {"F4-003.qst", "error: answer C is"},
        {"01-000.qst", "never drawn"},
        {"16-001.qst", "qualifier group F1 but is never drawn"},
        {"01-004.QST", "case-sensitive"},
        {"f1-004.qst", "case-sensitive"},
        {"F6-001.qst", "group F6 does not exist"},
        {"00-001.qst", "prefix 00 is outside 01-20"},
        {"21-001.qst", "prefix 21 is outside 01-20"},
        {"poznámky.txt", "not a question file name"},
    };
    for (const auto& [name, fragment] : expected) {
      const QString found = findings(name);
      QVERIFY2(found.contains(fragment), qPrintable(name + " should report \"" + fragment + "\", got: " + found));
    }
    // Good files are not reported, and 03-003's answer fits the wider main label.
    for (const char* name : {"01-001.qst", "06-001.qst", "F4-001.qst", "03-003.qst"})
      QVERIFY2(findings(QString::fromLatin1(name)).isEmpty(), qPrintable(findings(QString::fromLatin1(name))));
    // Counted as the start-up counts: 000 counts for level 1, prefix 16 for F1.
    QVERIFY2(r.out.contains("level 01: 3 question(s), 2 drawable"), qPrintable(r.out));
    // The three are F1-001, F1-002 and 16-001. The last one is counted but cannot be drawn, so two
    // remain.
    QVERIFY2(r.out.contains("group F1: 3 question(s), 2 drawable"), qPrintable(r.out));
    // Main: 30 good files, 003 in levels 2 to 7 and 01-000 make 37; the nine-byte file counts too.
    // Qualifier: 10 good files, F2-003, F4-003 and 16-001 make 13. Names in the wrong case, with
    // an unknown prefix or of another form are not counted.
    QVERIFY2(r.out.contains("summary: 37 + 13 questions"), qPrintable(r.out));
  }

  void checkExitStatus() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(Write(tmp.filePath("good.tsv"), GoodBank()));
    QCOMPARE(Tool({"import", tmp.filePath("good.tsv"), qst}).code, 0);
    QDir d(qst);

    // The good bank has to pass even the strict check; otherwise the exit codes below could come
    // from the bank and not from the change made in each step.
    ToolResult r = Tool({"check", "--strict", qst});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains("summary: 30 + 10 questions, 0 error(s), 0 warning(s)"), qPrintable(r.out));

    // A repeated question is a warning: fatal only with --strict.
    QVERIFY(qbank::WriteQuestionFile(d.filePath("08-003.qst"), MainRecord("otázka 2 úrovně 8?", "A")));
    QCOMPARE(Tool({"check", qst}).code, 0);
    QCOMPARE(Tool({"check", "--strict", qst}).code, 1);
    // Each step undoes its change before the next one starts, so that a code of 1 can be put down
    // to one cause.
    QVERIFY(d.remove("08-003.qst"));

    // One file left in a level: the start-up would warn.
    QVERIFY(d.remove("09-002.qst"));
    r = Tool({"check", qst});
    // A level with too few files is an error and not a warning, so the exit code is 1 even without
    // --strict.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("level 09: error: fewer than 2 files"), qPrintable(r.out));
    QVERIFY(qbank::WriteQuestionFile(d.filePath("09-002.qst"), MainRecord("Náhradní?", "A")));

    // Enough files counted, but none the draw can take.
    QVERIFY(d.rename("F3-001.qst", "18-001.qst"));
    // Prefix 18 counts for group F3 (18 - 15 = 3), so after both renames the group still has its
    // two files by count. The draw takes only names with the F prefix, so nothing is left for it
    // and check reports an error of a different kind.
    QVERIFY(d.rename("F3-002.qst", "18-002.qst"));
    r = Tool({"check", qst});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("group F3: error: no file the draw can take"), qPrintable(r.out));
  }

  // The codes tell the causes apart: 0 for help and version, 2 for a command line that makes no
  // sense, 3 for a path that cannot be used. Code 1 is left to the tests on refused rows and
  // findings. An "@" stands for the temporary folder, which does not exist yet when this table is
  // built.
  void badCommandLinesEndInOrder_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QStringList() << 2 << "usage:";
    QTest::newRow("unknown command") << QStringList{"compile", "x"} << 2 << "unknown command";
    QTest::newRow("import without folder") << QStringList{"import", "x.tsv"} << 2 << "usage:";
    QTest::newRow("export two folders") << QStringList{"export", "a", "b"} << 2 << "usage:";
    QTest::newRow("check without folder") << QStringList{"check", "--strict"} << 2 << "usage:";
    // The option is the last word, so it has no folder to go with it. That is a usage error,
    // unlike the next case, where a folder is named but does not exist.
    QTest::newRow("sources without folder") << QStringList{"check", "@", "--sources"} << 2 << "usage:";
    QTest::newRow("check missing sources") << QStringList{"check", "--sources", "@/none", "@"} << 3 << "no such folder";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "exit status";
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "exit status";
    // The version macro sits between two string literals, which the compiler joins into one. The
    // newline at the end makes sure that nothing follows the version on its line.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "otazovna-qst " OTAZOVNA_VERSION "\n";
    QTest::newRow("version with more") << QStringList{"--version", "x"} << 2 << "usage:";
    QTest::newRow("missing source") << QStringList{"import", "@/missing.tsv", "@/qst"} << 3 << "cannot read the source";
    QTest::newRow("source is a folder") << QStringList{"import", "@", "@/qst"} << 3 << "it is a folder";
    QTest::newRow("export missing folder") << QStringList{"export", "@/none"} << 3 << "no such folder";
    QTest::newRow("check missing folder") << QStringList{"check", "@/none"} << 3 << "no such folder";
  }

  void badCommandLinesEndInOrder() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, text);
    QTemporaryDir tmp;
    // Every "@" in an argument is replaced, so "@/qst" becomes the path of qst inside the
    // temporary folder and arguments without the sign stay as they are.
    for (QString& a : args) a.replace('@', tmp.path());
    const ToolResult r = Tool(args);
    QCOMPARE(r.code, code);
    // Both streams are searched as one text, so a case need not say whether its message belongs to
    // the output or to the errors.
    QVERIFY2((r.out + r.err).contains(text), qPrintable(r.out + r.err));
    // No case may create the target folder, including the two imports that name it but fail on
    // their source.
    QVERIFY(!QDir(tmp.filePath("qst")).exists());
  }

  // Export tells about damaged files on the error stream and goes on, with exit code 0, so the
  // readable questions can still be saved. Three files cover this: an empty main file, a cut
  // qualifier file and a good main one.
  void brokenFilesDoNotStopExport() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(QDir().mkpath(qst));
    QVERIFY(Write(QDir(qst).filePath("01-001.qst"), ""));
    QVERIFY(Write(QDir(qst).filePath("F1-001.qst"), "Se\xF8\x61\xEFte"));
    QVERIFY(qbank::WriteQuestionFile(QDir(qst).filePath("01-002.qst"), MainRecord("Celá?", "D")));
    const ToolResult r = Tool({"export", qst});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains("01-001.qst: shorter than the 491-byte record"), qPrintable(r.err));
    QVERIFY2(r.out.contains("1\tCelá?\tPraha\tBrno\tOstrava\tPlzeň\tD\tRedakce Otazovny\t0\n"), qPrintable(r.out));
    // The cut file holds just the seven bytes of "Seřaďte". What is there is exported, the four
    // answers, the order and the author come out empty and the corrected value as 0, which still
    // makes nine columns. Import would not take such a row back, because empty answers are
    // refused.
    QVERIFY2(r.out.contains("F1\tSeřaďte\t\t\t\t\t\t\t0\n"), qPrintable(r.out));
  }

  void fullHeaderKeepsItsColumnsInTheSource() {
    QTemporaryDir tmp;
    // The two rows differ in which optional columns are filled: the first has a review date and no
    // checker, the second a checker and no review date. Both kinds of gap have to come back from
    // export in their own place.
    const QByteArray full =
        Row("3", "Který plyn rostliny přijímají ze vzduchu při fotosyntéze?",
            {"oxid uhličitý", "helium", "kyslík", "dusík"}, "A", "", "2028-12-31", "R1") +
        Row("F2", "Seřaďte od nejmenšího:", {"sto", "deset", "tisíc", "jedna"}, "DBAC", "R3", "", "R4");
    QVERIFY(QDir().mkpath(tmp.filePath("src")));
    QVERIFY(Write(tmp.filePath("src/full.tsv"), kFullHeader + full));
    // The same rows with the old nine-column header.
    QByteArray nine = kHeader;
    // The text ends in a newline, so the split gives an empty last piece, which is skipped.
    // Keeping the first nine columns yields the same questions without topic, writer, checker and
    // review.
    for (const QByteArray& line : full.split('\n'))
      if (!line.isEmpty()) nine += line.split('\t').mid(0, 9).join('\t') + '\n';
    QVERIFY(Write(tmp.filePath("nine.tsv"), nine));

    QCOMPARE(Tool({"import", tmp.filePath("src/full.tsv"), tmp.filePath("a")}).code, 0);
    QCOMPARE(Tool({"import", tmp.filePath("nine.tsv"), tmp.filePath("b")}).code, 0);
    // The source-only columns never reach the question files.
    QCOMPARE(Snapshot(tmp.filePath("a")), Snapshot(tmp.filePath("b")));
    // Without this count the comparison above would also hold for two empty folders.
    QCOMPARE(Snapshot(tmp.filePath("a")).size(), 2);

    // Export takes them back from the sources; without sources it writes nine columns.
    const ToolResult withSources = Tool({"export", "--sources", tmp.filePath("src"), tmp.filePath("a")});
    QCOMPARE(withSources.code, 0);
    // The full rows are already in export order, the main level before the group, so the output
    // can be compared with the source byte for byte.
    QCOMPARE(withSources.out.toUtf8(), kFullHeader + full);
    const ToolResult plain = Tool({"export", tmp.filePath("a")});
    // The same folder exported without --sources has nowhere to take the four extra columns from,
    // so the short header and short rows come out.
    QCOMPARE(plain.out.toUtf8(), nine);
  }

  void importRefusesBadSourceColumns_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("message");
    // Holds nine good columns and the tab that opens the tenth. A case adds topic, writer, checker
    // and review with three tabs between them, which makes thirteen, so the value named in the
    // message is the one thing wrong.
    const QByteArray head = "3\tOtázka?\ta\tb\tc\td\tA\tR\t0\t";
    QTest::newRow("unknown topic") << head + "chemie\tR1\t\t"
                                   << "topic 'chemie' is not one of historie, zeměpis";
    QTest::newRow("empty topic") << head + "\tR1\t\t"
                                 << "topic '' is not one of";
    QTest::newRow("writer R10") << head + "věda\tR10\t\t"
                                << "writer 'R10' must be R0 to R9";
    QTest::newRow("no writer") << head + "věda\t\t\t"
                               << "writer '' must be R0 to R9";
    QTest::newRow("checker by name") << head + "věda\tR1\tPetr\t"
                                     << "checker 'Petr' must be R0 to R9";
    // A plus sign joins two checkers, as in "R2+R3", and both sides need a name. Here the second
    // side is empty, and the message quotes the whole value.
    QTest::newRow("second checker missing") << head + "věda\tR1\tR2+\t"
                                            << "checker 'R2+' must be R0 to R9";
    QTest::newRow("checkers by comma") << head + "věda\tR1\tR2,R3\t"
                                       << "checker 'R2,R3' must be R0 to R9";
    // The form of the date is right but there is no month 13, so matching digits and dashes is not
    // enough. The next case is a real date written in another form and is refused as well.
    QTest::newRow("month 13") << head + "věda\tR1\tR2\t2028-13-01"
                              << "review '2028-13-01' must be empty or a date";
    QTest::newRow("Czech date") << head + "věda\tR1\tR2\t31.12.2028"
                                << "review '31.12.2028' must be empty or a date";
    // A row is measured against the header of its own source. These nine columns would be accepted
    // under the short header.
    QTest::newRow("nine columns") << QByteArray("3\tOtázka?\ta\tb\tc\td\tA\tR\t0")
                                  << "expected 13 tab-separated columns, found 9";
  }

  void importRefusesBadSourceColumns() {
    QFETCH(QByteArray, row);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("bad.tsv");
    QVERIFY(Write(path, kFullHeader + "3\tDobrá?\ta\tb\tc\td\tA\tR\t0\tvěda\tR1\tR2\t2028-12-31\n" + row + "\n"));
    const ToolResult r = Tool({"import", path, tmp.filePath("qst")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(path + ":3: " + message), qPrintable(r.err));
    QVERIFY2(!r.err.contains(":2:"), qPrintable(r.err));
    QVERIFY(!QDir(tmp.filePath("qst")).exists());
  }

  // Each case: rows of the bank that broke the house style, the finding on
  // the given line, and the same rows put right, which get no warning.
  void houseStyleFindsRealFaults_data() {
    QTest::addColumn<QByteArray>("faulty");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("fixed");
    const QString nb = QString(QChar(0x00A0));

    // Where a line ends depends on the width the game has for the question. In the corrected row
    // the no-break space ties "o" and "z" to the words after them, so neither can be left at the
    // end of a line, wherever it breaks.
    QTest::newRow("one-letter word at a line end")
        << Row("4", "Jak se jmenuje kniha Antoina de Saint-Exupéryho o chlapci z planetky?",
               {"Malý lord", "Princ a chuďas", "Petr Pan", "Malý princ"}, "D")
        << 2
        << "the one-letter word \"z\" ends line 1 of the question as the game lays it out (\"Jak se jmenuje "
           "kniha Antoina de Saint-Exupéryho o chlapci z\")"
        << Row("4", "Jak se jmenuje kniha Antoina de Saint-Exupéryho o" + nb + "chlapci z" + nb + "planetky?",
               {"Malý lord", "Princ a chuďas", "Petr Pan", "Malý princ"}, "D");
    QTest::newRow("one-letter word before the year")
        << Row("12", "Ve kterém roce se Československo poprvé stalo mistrem světa v ledním hokeji?",
               {"1933", "1947", "1949", "1972"}, "B")
        << 2 << "the one-letter word \"v\" ends line 1"
        << Row("12", "Ve kterém roce se Československo poprvé stalo mistrem světa v" + nb + "ledním hokeji?",
               {"1933", "1947", "1949", "1972"}, "B");
    QTest::newRow("hyphen for minus") << Row("9", "Jaká teplota odpovídá absolutní nule?",
                                             {"-173,15 °C", "-196,00 °C", "-273,15 °C", "-459,67 °C"}, "C")
                                      << 2 << "answer C \"-273,15 °C\" writes a minus as a hyphen: use \"–\" (U+2013)"
                                      << Row("9", "Jaká teplota odpovídá absolutní nule?",
                                             {"–173,15 °C", "–196,00 °C", "–273,15 °C", "–459,67 °C"}, "C");
    // Five rows of level 6 that capitalised common words, and rows of other
    // levels that write the same words in lower case.
    const QByteArray lowerElsewhere =
        Row("11", "Kolik očí má včela medonosná?", {"dvě", "tři", "pět", "osm"}, "C") +
        Row("13", "Který prvek byl objeven ve spektru Slunce dříve než na Zemi?", {"helium", "neon", "argon", "vodík"},
            "A") +
        Row("4", "Z čeho se vyrábí tofu?", {"ze sóji", "z rýže", "z kukuřice", "z čočky"}, "A") +
        Row("5", "Ve kterém sportu se používá výraz birdie?", {"v baseballu", "v kriketu", "v ragby", "v golfu"}, "D") +
        Row("4", "Které suchozemské zvíře je nejrychlejší?", {"gepard", "antilopa", "lev", "kůň"}, "A");
    // The finding needs several rows: "Argon" alone could be a name, but the rows added from other
    // levels write "argon" small. They are therefore part of both versions. The message stops
    // after "at " because the path of the other row follows.
    QTest::newRow("capitalised level")
        << Row("6", "Který plyn tvoří většinu zemské atmosféry?", {"Kyslík", "Oxid uhličitý", "Argon", "Dusík"}, "D") +
               Row("6", "Kolik linek má notová osnova?", {"Pět", "Šest", "Sedm", "Osm"}, "A") +
               Row("6", "Z čeho se především připravuje hummus?", {"Z cizrny", "Z čočky", "Z fazolí", "Z hrachu"},
                   "A") +
               Row("6", "Ve kterém sportu se hraje o Stanleyův pohár?",
                   {"V ledním hokeji", "V basketbalu", "V baseballu", "V americkém fotbalu"}, "A") +
               Row("6", "Která kočkovitá šelma je největší na světě?", {"Lev", "Jaguár", "Tygr", "Levhart"}, "C") +
               lowerElsewhere
        << 2
        << "answer C \"Argon\" is written \"argon\" at "
        // Lower case, and a name that is also a common word in one row is no habit.
        << Row("6", "Který plyn tvoří většinu zemské atmosféry?", {"kyslík", "oxid uhličitý", "argon", "dusík"}, "D") +
               Row("6", "Kolik linek má notová osnova?", {"pět", "šest", "sedm", "osm"}, "A") +
               Row("6", "Z čeho se především připravuje hummus?", {"z cizrny", "z čočky", "z fazolí", "z hrachu"},
                   "A") +
               Row("6", "Ve kterém sportu se hraje o Stanleyův pohár?",
                   {"v ledním hokeji", "v basketbalu", "v baseballu", "v americkém fotbalu"}, "A") +
               Row("6", "Která kočkovitá šelma je největší na světě?", {"lev", "jaguár", "tygr", "levhart"}, "C") +
               lowerElsewhere +
               Row("3", "Jak se jmenuje věrný společník Robinsona Crusoe?", {"Pátek", "Sobota", "Neděle", "Úterý"},
                   "A") +
               Row("F1", "Seřaďte dny v týdnu, jak jdou po sobě od pondělí:", {"pátek", "úterý", "neděle", "středa"},
                   "BDAC");
    QTest::newRow("svatý in capitals")
        << Row("6", "Který český světec byl zavražděn ve Staré Boleslavi?",
               {"Svatý Vojtěch", "Svatý Václav", "Svatý Prokop", "Svatý Jan Nepomucký"}, "B")
        << 2
        << "4 answers start with \"svatý\" in capitals"
        // A song called "Svatý Václave" is a title, and Země or Měsíc a name.
        << Row("6", "Který český světec byl zavražděn ve Staré Boleslavi?",
               {"svatý Vojtěch", "svatý Václav", "svatý Prokop", "svatý Jan Nepomucký"}, "B") +
               Row("14", "Která píseň je považována za nejstarší dochovanou českou píseň?",
                   {"Svatý Václave", "Ktož jsú boží bojovníci", "Slovo do světa stvořenie", "Hospodine, pomiluj ny"},
                   "D") +
               Row("3", "Co oběhne Zemi zhruba za čtyři týdny?", {"Měsíc", "Slunce", "Mars", "Venuše"}, "A") +
               Row("1", "Kolik dní má nejkratší měsíc roku?", {"měsíc", "týden", "den", "rok"}, "B");
    // Here the right answer stands out because it is written in full while the three others have
    // initials. The next case is the reverse, with initials on the right answer alone. Either way
    // a player could pick it by its form.
    QTest::newRow("initials around a full name")
        << Row("12", "Který skladatel složil oratorium Stvoření světa?",
               {"Joseph Haydn", "G. F. Händel", "J. S. Bach", "W. A. Mozart"}, "A")
        << 2 << "the right answer A \"Joseph Haydn\" is the only full name among initials"
        << Row("12", "Který skladatel složil oratorium Stvoření světa?", {"Haydn", "Händel", "Bach", "Mozart"}, "A");
    QTest::newRow("initials among full names")
        << Row("12", "Kdo v roce 1897 objevil elektron?",
               {"Ernest Rutherford", "Niels Bohr", "J. J. Thomson", "Max Planck"}, "C")
        << 2 << "the right answer C \"J. J. Thomson\" is the only one with initials"
        << Row("12", "Kdo v roce 1897 objevil elektron?",
               {"Ernest Rutherford", "Niels Bohr", "Joseph John Thomson", "Max Planck"}, "C");
    // "Giotto di Bondone" has 17 characters and the longest of the others, "Fra Angelico", has 12.
    // Cut to "Giotto" the right answer has 6, and being shorter than the others is not reported.
    QTest::newRow("right answer much longer") << Row("14", "Kdo vyzdobil freskami kapli Scrovegniů v Padově?",
                                                     {"Masaccio", "Cimabue", "Fra Angelico", "Giotto di Bondone"}, "D")
                                              << 2
                                              << "the right answer D \"Giotto di Bondone\" is much longer than the "
                                                 "others (17 characters, the others at most 12)"
                                              << Row("14", "Kdo vyzdobil freskami kapli Scrovegniů v Padově?",
                                                     {"Masaccio", "Cimabue", "Fra Angelico", "Giotto"}, "D");
    QTest::newRow("same four answers in the qualifier")
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B") +
               Row("F3",
                   "Seřaďte oceány podle rozlohy od největšího:", {"Indický", "Severní ledový", "Tichý", "Atlantský"},
                   "CDAB")
        << 3 << "the same four answers as "
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B") +
               Row("F3", "Seřaďte moře podle rozlohy od největšího:", {"Baltské", "Středozemní", "Černé", "Severní"},
                   "BCDA");
    QTest::newRow("near-duplicate ordering questions")
        << Row("F4", "Seřaďte předpony jednotek od nejmenší po největší:", {"mili", "nano", "mikro", "piko"}, "DBCA") +
               Row("F5",
                   "Seřaďte tyto předpony jednotek SI od nejmenší po největší:", {"piko", "femto", "atto", "nano"},
                   "CBAD")
        << 3
        << "near-duplicate of "
        // Same words around different things asked, with the same right answer: no duplicate.
        << Row("F4", "Seřaďte předpony jednotek od nejmenší po největší:", {"mili", "nano", "mikro", "piko"}, "DBCA") +
               Row("F5", "Seřaďte státy podle počtu obyvatel od nejmenšího:", {"Island", "Malta", "Andorra", "Monako"},
                   "DCBA") +
               Row("2", "Ze které země pochází pizza?", {"z Francie", "ze Španělska", "z Řecka", "z Itálie"}, "D") +
               Row("4", "Ze které země pochází sýr parmazán?",
                   {"z Itálie", "z Nizozemska", "z Francie", "ze Švýcarska"}, "A");
    QTest::newRow("right answer three times in a band")
        << Row("1", "Kolik je pět plus sedm?", {"9", "10", "11", "12"}, "D") +
               Row("1", "Kolik měsíců má jeden rok?", {"8", "10", "12", "14"}, "C") +
               Row("4", "Kolik je druhá odmocnina ze 144?", {"11", "12", "14", "16"}, "B")
        << 4 << "the right answer \"12\" is right already at "
        << Row("1", "Kolik je pět plus sedm?", {"9", "10", "11", "12"}, "D") +
               Row("1", "Kolik měsíců má jeden rok?", {"8", "10", "12", "14"}, "C") +
               Row("6", "Kolik je druhá odmocnina ze 144?", {"11", "12", "14", "16"}, "B");
    // The result depends on today's date. The early date is in the past, and the late one keeps
    // the corrected row free of warnings until the end of 2099. The checker is written out because
    // review comes after it in the parameters of Row.
    QTest::newRow("review date passed")
        << Row("7", "Kolik obyvatel měla Česká republika k 1. lednu 2020 (zaokrouhleně)?",
               {"9,7 milionu", "10,7 milionu", "11,7 milionu", "12,7 milionu"}, "B", "R9", "2025-06-30")
        << 2 << "review date 2025-06-30 has passed"
        << Row("7", "Kolik obyvatel měla Česká republika k 1. lednu 2020 (zaokrouhleně)?",
               {"9,7 milionu", "10,7 milionu", "11,7 milionu", "12,7 milionu"}, "B", "R9", "2099-12-31");
    // The empty checker has to be passed by hand, since Row would otherwise fill in "R9". That
    // default keeps this finding out of the other cases.
    QTest::newRow("nobody checked") << Row("3", "Který oceán je největší?",
                                           {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "")
                                    << 2 << "nobody has checked this row yet"
                                    << Row("3", "Který oceán je největší?",
                                           {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "R2");
    // With "R2+R1" the first checker is somebody else, but the second is the writer, and that is
    // enough for the warning. Each name between the plus signs is compared with the writer.
    QTest::newRow("second check by its writer")
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "R2+R1", "",
               "R1")
        << 2 << "checked by its own writer R1"
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "R2+R3", "",
               "R1");
    QTest::newRow("checked by its writer")
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "R1", "",
               "R1")
        << 2 << "checked by its own writer R1"
        << Row("3", "Který oceán je největší?", {"Indický", "Tichý", "Atlantský", "Severní ledový"}, "B", "R2", "",
               "R1");
    // A right answer that repeats a stem of the question, whatever its case,
    // ending or vowel length, while no wrong answer does.
    QTest::newRow("give-away: case and ending")
        << Row("15", "Která řeka protéká centrem slovinské Lublaně?", {"Lublanice", "Sáva", "Mura", "Dráva"}, "A") << 2
        << "the right answer A \"Lublanice\" shares a stem with the question (\"Lublaně\" / \"Lublanice\") and no "
           "other answer does: it gives itself away"
        << Row("15", "Která řeka protéká centrem hlavního města Slovinska?", {"Lublanice", "Sáva", "Mura", "Dráva"},
               "A");
    // "Kámen" and "kamenictví" differ in the length of the first vowel, so the stems match only
    // when á counts as a. The corrected row changes the question and leaves the answers alone.
    QTest::newRow("give-away: vowel length")
        << Row("3", "Které řemeslo opracovává kámen?", {"truhlářství", "kamenictví", "kovářství", "sklářství"}, "B")
        << 2 << "the right answer B \"kamenictví\" shares a stem with the question (\"kámen\" / \"kamenictví\")"
        << Row("3", "Které řemeslo opracovává žulu a mramor?", {"truhlářství", "kamenictví", "kovářství", "sklářství"},
               "B");
    // With a wrong answer of the same stem the stem gives nothing away.
    QTest::newRow("give-away: no wrong answer shares the stem")
        << Row("1", "Jak se říká člověku, který hraje na housle?",
               {"klavírista", "bubeník", "trumpetista", "houslista"}, "D")
        << 2 << "the right answer D \"houslista\" shares a stem with the question"
        << Row("1", "Jak se říká člověku, který hraje na housle?",
               {"klavírista", "houslař", "trumpetista", "houslista"}, "D");
    // Three wrong answers alike in a word the right one lacks; a word all four share, or a preposition, is fine.
    QTest::newRow("give-away: the odd one out")
        << Row("10", "Která sladkovodní ryba dorůstá v" + nb + "českých vodách největších rozměrů?",
               {"štika obecná", "sumec velký", "kapr obecný", "candát obecný"}, "B")
        << 2
        << "the three wrong answers share \"obecná\" and the right answer B \"sumec velký\" does not: its form gives "
           "it away"
        << Row("10", "Která sladkovodní ryba dorůstá v" + nb + "českých vodách největších rozměrů?",
               {"štika", "sumec", "kapr", "candát"}, "B") +
               Row("11", "Na soutoku kterých řek leží Hradec Králové?",
                   {"Labe a Metuje", "Labe a Cidlina", "Labe a Úpa", "Labe a Orlice"}, "D") +
               Row("7", "Ve kterém státě leží Vysoké Tatry?", {"v Polsku", "v Rakousku", "v Maďarsku", "na Slovensku"},
                   "D");
    // Place answers in the locative; titles, battles and years are no places.
    QTest::newRow("locative: nominative answers")
        << Row("7", "Ve kterém státě leží jezero Balaton?", {"Rakousko", "Maďarsko", "Slovensko", "Slovinsko"}, "B")
        << 2
        << "the question starts \"Ve kterém\": answer in the locative with its preposition (\"v Paříži\", \"na "
           "Slovensku\"), not A \"Rakousko\", B \"Maďarsko\", C \"Slovensko\", D \"Slovinsko\""
        << Row("7", "Ve kterém státě leží jezero Balaton?",
               {"v Rakousku", "v Maďarsku", "na Slovensku", "ve Slovinsku"}, "B") +
               Row("13", "Ve kterém filmu hraje Humphrey Bogart postavu Ricka Blaina?",
                   {"Casablanca", "Africká královna", "Maltézský sokol", "Velký spánek"}, "A") +
               Row("13", "Ve které bitvě padl roku 1278 Přemysl Otakar II.?",
                   {"u Lipan", "u Kressenbrunnu", "na Moravském poli", "u Moháče"}, "C") +
               Row("8", "V jakém roce přistál první člověk na Měsíci?", {"1961", "1965", "1969", "1972"}, "C") +
               Row("11", "V jaké jednotce se měří indukčnost cívky?", {"farad", "henry", "weber", "tesla"}, "B");
    // The three answers that already have a preposition are left out of the message, which names
    // just C. One answer in the wrong form is enough for a finding.
    QTest::newRow("locative: one answer in the nominative")
        << Row("9", "V jaké zemi leží převážná část pouště Atacama?", {"v Peru", "v Argentině", "Mexiko", "v Chile"},
               "D")
        << 2
        << "the question starts \"V jaké\": answer in the locative with its preposition (\"v Paříži\", \"na "
           "Slovensku\"), not C \"Mexiko\""
        << Row("9", "V jaké zemi leží převážná část pouště Atacama?", {"v Peru", "v Argentině", "v Mexiku", "v Chile"},
               "D");
    // After "Na které …" and "Se kterým …" the answers take the preposition and its case.
    QTest::newRow("preposition: rivers in the nominative")
        << Row("10", "Na které řece leží Kyjev?", {"Dněstr", "Don", "Bug", "Dněpr"}, "D") << 2
        << "the question starts \"Na které\": answer with the preposition and the case it asks (\"na Labi\", \"na "
           "Sicílii\"), not A \"Dněstr\", B \"Don\", C \"Bug\", D \"Dněpr\""
        // A question on what something is played on, a count and a rank take no preposition.
        << Row("10", "Na které řece leží Kyjev?", {"na Dněstru", "na Donu", "na Bugu", "na Dněpru"}, "D") +
               Row("6", "Na kterém ostrově leží město Palma?",
                   {"na Ibize", "na Gran Canarii", "na Menorce", "na Mallorce"}, "D") +
               Row("1", "Na který z těchto nástrojů se hraje pomocí kláves?", {"housle", "klavír", "trubka", "buben"},
                   "B") +
               Row("9", "Na kolik vítězných setů se hraje zápas v" + nb + "badmintonu?", {"1", "2", "3", "4"}, "B") +
               Row("12", "Na kterém místě skončili čeští fotbalisté na mistrovství Evropy 1996?",
                   {"1.", "2.", "3.", "4."}, "B");
    // Works like the locative case with one odd answer, but for the preposition "se". The
    // corrected rows mix "s" and "se" among the answers, and both are accepted.
    QTest::newRow("preposition: one state in the nominative")
        << Row("7", "Se kterým státem sdílí Slovensko pohoří Tatry?",
               {"s Ukrajinou", "Polsko", "s Maďarskem", "s Rumunskem"}, "B")
        << 2
        << "the question starts \"Se kterým\": answer with the preposition and the case it asks (\"s Polskem\", "
           "\"se Slovenskem\"), not B \"Polsko\""
        << Row("7", "Se kterým státem sdílí Slovensko pohoří Tatry?",
               {"s Ukrajinou", "s Polskem", "s Maďarskem", "s Rumunskem"}, "B") +
               Row("14", "Se kterou řekou se v" + nb + "Lyonu stéká Saôna?",
                   {"s Rhônou", "s Loirou", "se Seinou", "s Garonnou"}, "A");
    // A nickname is written small; a title or a name that starts with the same word is not a nickname.
    QTest::newRow("nickname capitalised")
        << Row("3", "Kterému zpěvákovi se přezdívalo Král rokenrolu?",
               {"Chuck Berry", "Little Richard", "Elvis Presley", "Buddy Holly"}, "C")
        << 2
        << "the nickname \"Král rokenrolu\" starts with a capital: Czech writes \"král rokenrolu\" (as \"král "
           "popu\")"
        << Row("3", "Kterému zpěvákovi se přezdívalo král rokenrolu?",
               {"Chuck Berry", "Little Richard", "Elvis Presley", "Buddy Holly"}, "C") +
               Row("10", "Kdo napsal satirickou skladbu Král Lávra?",
                   {"Karel Havlíček Borovský", "Josef Kajetán Tyl", "Jan Neruda", "Karel Jaromír Erben"}, "A") +
               Row("9", "Kterému panovníkovi se přezdívalo Zimní král?",
                   {"Fridrichu Falckému", "Rudolfu II.", "Matyášovi", "Ferdinandu II."}, "A") +
               Row("14", "Kdo napsal román Král krysa o zajatcích v" + nb + "Singapuru?",
                   {"James Clavell", "Pierre Boulle", "Nevil Shute", "J. G. Ballard"}, "A");
    // The nickname stands in quotation marks here and is still recognised; the message quotes the
    // words without the Czech marks.
    QTest::newRow("nickname capitalised in quotes")
        << Row("6", "Kterému panovníkovi se říká „Otec vlasti“?",
               {"Karlu IV.", "Václavu IV.", "Janu Lucemburskému", "Přemyslu Otakaru II."}, "A")
        << 2 << "the nickname \"Otec vlasti\" starts with a capital: Czech writes \"otec vlasti\""
        << Row("6", "Kterému panovníkovi se říká „otec vlasti“?",
               {"Karlu IV.", "Václavu IV.", "Janu Lucemburskému", "Přemyslu Otakaru II."}, "A");
    QTest::newRow("straight apostrophe") << Row("3", "Jak se jmenuje nejslavnější cyklistický etapový závod na světě?",
                                                {"Tour de France", "Giro d'Italia", "Vuelta", "Paříž–Roubaix"}, "A")
                                         << 2
                                         << "answer B \"Giro d'Italia\" has a straight apostrophe: use \"’\" (U+2019)"
                                         << Row("3", "Jak se jmenuje nejslavnější cyklistický etapový závod na světě?",
                                                {"Tour de France", "Giro d’Italia", "Vuelta", "Paříž–Roubaix"}, "A");
    // A number of five digits has to be grouped. Four-digit years such as 1961 pass, and so do the
    // five digits after the comma in "3,14159", because they are decimals.
    QTest::newRow("number not grouped")
        << Row("6", "Kolik metrů čtverečních má jeden hektar?", {"100", "1 000", "10000", "100 000"}, "C") << 2
        << "answer C \"10000\" writes the number 10000 ungrouped: write 10 000"
        // Grouped by a space or a non-breaking space; years and decimals stay as they are.
        << Row("6", "Kolik metrů čtverečních má jeden hektar?", {"100", "1 000", "10 000", "100 000"}, "C") +
               Row("8", "Kolik kol na 400metrové dráze má běh na 10" + nb + "000 metrů?", {"20", "24", "25", "30"},
                   "C") +
               Row("9", "Jak začíná zápis Ludolfova čísla?", {"3,14159", "3,15149", "3,14195", "3,41159"}, "A") +
               Row("8", "V jakém roce přistál první člověk na Měsíci?", {"1961", "1965", "1969", "1972"}, "C");
  }

  // One fact asked twice is for the editor to judge: a note, never a failure.
  void sameFactsAreNoted() {
    QTemporaryDir tmp;
    // The question folder has to exist for check to run, but it stays empty, and check has things
    // to say about levels without files. The test therefore picks out the lines that begin with
    // the path of the source.
    QVERIFY(QDir().mkpath(tmp.filePath("src")));
    QVERIFY(QDir().mkpath(tmp.filePath("qst")));
    const QString path = tmp.filePath("src/bank.tsv");
    QVERIFY(Write(
        path, kFullHeader +
                  // 2, 3: the same right answer and two words in common.
                  Row("5", "Které hlavní město leží na řece Visle?", {"Praha", "Varšava", "Vídeň", "Budapešť"}, "B") +
                  Row("4", "Které město je hlavním městem Polska?", {"Krakov", "Gdaňsk", "Varšava", "Poznaň"}, "C") +
                  // 4, 5: each question names the other's right answer.
                  Row("5", "Ve které disciplíně získal Roman Šebrle olympijské zlato?",
                      {"ve skoku o tyči", "v hodu oštěpem", "v desetiboji", "v běhu na 400 m"}, "C") +
                  Row("11", "Kdo vyhrál desetiboj na olympijských hrách v Aténách roku 2004?",
                      {"Tomáš Dvořák", "Roman Šebrle", "Bryan Clay", "Dmitrij Karpov"}, "B") +
                  // 6, 7: an ordering question that ends with what a main question asks.
                  Row("9", "Který kov má nejvyšší teplotu tání?", {"železo", "platina", "titan", "wolfram"}, "D") +
                  Row("F5", "Seřaďte kovy podle teploty tání od nejnižší po nejvyšší:",
                      {"wolfram", "olovo", "železo", "hliník"}, "BDCA") +
                  // 8, 9: one composer, two operas: only the deed and the kind of work in common.
                  Row("4", "Kdo složil operu Rusalka?",
                      {"Bedřich Smetana", "Antonín Dvořák", "Leoš Janáček", "Zdeněk Fibich"}, "B") +
                  Row("12", "Kdo složil operu Jakobín?",
                      {"Antonín Dvořák", "Josef Suk", "Bohuslav Martinů", "Bedřich Smetana"}, "A")));
    const ToolResult r = Tool({"check", "--strict", "--sources", tmp.filePath("src"), tmp.filePath("qst")});
    QStringList notes;
    for (const QString& l : r.out.split('\n'))
      if (l.startsWith(path) && l.contains("one fact asked twice")) notes << l.mid(path.size());
    const QStringList expected = {
        ":3: note: the same right answer \"Varšava\" as " + path + ":2, with the words město, hlavním in common",
        ":5: note: mirrors " + path + ":4: each question names the other's right answer",
        ":7: note: the same right answer \"wolfram\" as " + path + ":6, with the words teploty, nejvyšší in common",
    };
    // The count is checked before the loop indexes the notes, and it also catches a note about a
    // pair that should have been left alone.
    QCOMPARE(notes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
      QVERIFY2(notes[i].startsWith(expected[i]), qPrintable(notes[i] + "\nexpected: " + expected[i]));
  }

  // The panel's median places a rated question; one level either way is its level's spread, two or more is a
  // row to move. Ratings follow the question's text, so a reworded one is left for the next panel.
  void panelPlacesRatedQuestions() {
    QTemporaryDir tmp;
    QVERIFY(QDir().mkpath(tmp.filePath("src/panel")));
    QVERIFY(QDir().mkpath(tmp.filePath("qst")));
    const QString bank = tmp.filePath("src/bank.tsv");
    const QString ratings = tmp.filePath("src/panel/ratings.tsv");
    // Answers are built from k, so question 3 has 31 to 34 and no two rows share one. That keeps
    // findings about equal answers out of the result and leaves the ratings as the one subject.
    const auto q = [](const QString& level, const QString& text, int k) {
      QStringList a;
      for (int n = 1; n <= 4; ++n) a << QString::number(k * 10 + n);
      return Row(level, text, a, "A");
    };
    QVERIFY(Write(bank, kFullHeader + q("15", "Otázka pro znalce?", 1) +  // 2: median 5 -> 15
                            q("13", "Otázka pro sečtělé?", 2) +           // 3: 10 -> 13
                            q("11", "Otázka příliš snadná?", 3) +         // 4: 45 -> 8
                            q("12", "Otázka dvou hodnotitelů?", 4) +      // 5: 22.5 -> 11
                            q("6", "Otázka pro děti?", 5) +               // 6: 90 -> 3
                            q("10", "Otázka na hranici?", 6) +            // 7: 20 -> 11
                            q("9", "Otázka těsně pod hranicí?", 7) +      // 8: 19 -> 12
                            q("14", "Otázka bez hodnocení?", 8)));        // 9: not rated
    // The ratings lie in a subfolder of the sources and are found there without an option of their
    // own. Shares need not be sorted: "50 40 45" has the median 45. With two shares the median is
    // their mean, 22.5 for 20 and 25. The medians 20 and 19 lie on either side of the step from
    // level 11 to level 12.
    QVERIFY(Write(ratings,
                  "# Hodnocení panelu\n"
                  "question\tshares\tround\n"
                  "Otázka pro znalce?\t3 5 8\t1\n"
                  "Otázka pro sečtělé?\t8 10 12\t1\n"
                  "Otázka příliš snadná?\t50 40 45\t1\n"
                  "Otázka dvou hodnotitelů?\t20 25\t1\n"
                  "Otázka pro děti?\t95 85 90\t1\n"
                  "Otázka na hranici?\t19 20 21\t1\n"
                  "Otázka těsně pod hranicí?\t19 19 20\t1\n"
                  "Otázka, která se přeformulovala?\t30 30 30\t1\n"
                  "Otázka pro znalce?\t4 4 4\t1\n"
                  "Otázka se špatným číslem?\t10 x 120\t1\n"));
    const ToolResult r = Tool({"check", "--strict", "--sources", tmp.filePath("src"), tmp.filePath("qst")});
    QStringList found;
    for (const QString& l : r.out.split('\n'))
      if ((l.startsWith(bank) || l.startsWith(ratings)) && !l.contains("nobody has checked")) found << l;
    const QStringList expected = {
        bank +
            ":4: warning: the panel places this question at level 8 (median share 45 %), 3 levels from its "
            "level 11: move it there or rewrite it",
        bank +
            ":6: warning: the panel places this question at level 3 (median share 90 %), 3 levels from its "
            "level 6: move it there or rewrite it",
        bank +
            ":8: warning: the panel places this question at level 12 (median share 19 %), 3 levels from its "
            "level 9: move it there or rewrite it",
        ratings + ":11: warning: the question is rated already at line 3",
        ratings + ":12: warning: a rating is a question and its shares, whole numbers 0 to 100",
        ratings +
            ":10: note: no main question reads \"Otázka, která se přeformulovala?\" any more: rate the new "
            "wording again",
    };
    for (const QString& e : expected) QVERIFY2(found.contains(e), qPrintable("expected: " + e + "\nin:\n" + r.out));
    // Together with the loop this makes the match exact: no line may be added for the question
    // without ratings or for those placed within one level.
    QCOMPARE(found.size(), expected.size());
    QCOMPARE(r.code, 1);
  }

  // Runs each case twice in a fresh folder, once with the faulty rows and once with the corrected
  // ones. The first run shows that the rule finds the fault, the second that it leaves good rows
  // alone, including the similar-looking rows added to the corrected version.
  void houseStyleFindsRealFaults() {
    QFETCH(QByteArray, faulty);
    QFETCH(int, line);
    QFETCH(QString, message);
    QFETCH(QByteArray, fixed);
    for (const bool isFaulty : {true, false}) {
      QTemporaryDir tmp;
      QVERIFY(QDir().mkpath(tmp.filePath("src")));
      QVERIFY(QDir().mkpath(tmp.filePath("qst")));
      const QString path = tmp.filePath("src/bank.tsv");
      QVERIFY(Write(path, kFullHeader + (isFaulty ? faulty : fixed)));
      const ToolResult r = Tool({"check", "--strict", "--sources", tmp.filePath("src"), tmp.filePath("qst")});
      QStringList aboutTheSource;
      // Notes are left out, because a note is for the editor to judge and does not count against a
      // corrected row. Lines about the empty question folder do not begin with the source path and
      // drop out too.
      for (const QString& l : r.out.split('\n'))
        if (l.startsWith(path) && !l.contains(": note: ")) aboutTheSource << l;
      if (isFaulty) {
        // The message is filled in last, so a percent sign with a digit in it could not be
        // mistaken for a place marker by a later arg call.
        const QString expected = QStringLiteral("%1:%2: warning: %3").arg(path).arg(line).arg(message);
        QVERIFY2(r.out.contains(expected), qPrintable("expected \"" + expected + "\" in:\n" + r.out));
        QCOMPARE(r.code, 1);
      } else {
        QVERIFY2(aboutTheSource.isEmpty(), qPrintable(aboutTheSource.join('\n')));
      }
    }
  }

  void houseStyleWithoutSources() {
    QTemporaryDir tmp;
    const QString qst = tmp.filePath("qst");
    QVERIFY(Write(tmp.filePath("good.tsv"), GoodBank()));
    // The good bank already has two questions at level 9, so this row becomes 09-003.qst, the name
    // the strict check has to report. Import itself accepts the hyphen, since it is a matter of
    // style and not of the record.
    QVERIFY(Write(tmp.filePath("minus.tsv"),
                  kHeader + "9\tJaká teplota odpovídá absolutní nule?\t-173,15 °C\t-196,00 °C\t-273,15 °C\t"
                            "-459,67 °C\tC\tRedakce Otazovny\t-1\n"));
    QCOMPARE(Tool({"import", tmp.filePath("good.tsv"), tmp.filePath("minus.tsv"), qst}).code, 0);
    // Without --strict the game's own checks only; with it the house style over the files' texts.
    ToolResult r = Tool({"check", qst});
    QCOMPARE(r.code, 0);
    QVERIFY2(!r.out.contains("minus"), qPrintable(r.out));
    r = Tool({"check", "--strict", qst});
    QCOMPARE(r.code, 1);
    // Without sources the finding names the question file, as there is no source line to point to.
    QVERIFY2(r.out.contains("09-003.qst: warning: answer A \"-173,15 °C\" writes a minus as a hyphen"),
             qPrintable(r.out));

    // A nine-column source has nothing to say about who checked it.
    QVERIFY(QDir().mkpath(tmp.filePath("src")));
    // The copy leaves out the minus row, so the sources and the question folder now differ in
    // exactly that row.
    QVERIFY(QFile::copy(tmp.filePath("good.tsv"), tmp.filePath("src/good.tsv")));
    r = Tool({"check", "--strict", "--sources", tmp.filePath("src"), qst});
    // The warning about the short header concerns the source as a whole, so no line number follows
    // the path. Under --strict it is enough for exit code 1.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(tmp.filePath("src/good.tsv") + ": warning: has the nine-column header"), qPrintable(r.out));
    // The sources replace the files' texts: the minus row is not in them.
    QVERIFY2(!r.out.contains("minus"), qPrintable(r.out));
  }
};

// Supplies main with an application object and runs the slots of the class. The include after it
// brings in the generated code that Q_OBJECT needs when a class is declared in a .cpp file; it has
// to come after the class because it refers to it.
QTEST_MAIN(TestQst)
#include "tst_qst.moc"
