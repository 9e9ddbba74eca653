/*
 * Checks a folder of question files, optionally together with a folder of sources, and turns the
 * findings into an exit code. RunCheck walks the folder in name order, classifies each entry,
 * reads its record and hands the texts to CheckTexts. The walk fills the per-slot counts, the
 * duplicate map and the style rows, and the later steps read these, so it has to finish first.
 * House style comes last, over the rows ReadSources builds and ReadPanel rates, or over the
 * folder's own rows in a strict run. Findings collect in one Report, whose tallies decide the
 * result.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/files.h"
#include "commands.h"
#include "names.h"
#include "questions/bank.h"
#include "questions/records.h"
#include "report.h"
#include "resources/textfit.h"
#include "source.h"
#include "style.h"

namespace qst {

namespace {

// Strips plain spaces only, unlike QString::trimmed, so a tab or line break at either end stays.
// For "  ab " from stops at 2 and to at 4, which gives mid(2, 2) = "ab"; a text of spaces alone
// ends with from == to and comes back empty.
QString Trimmed(const QString& s) {
  int from = 0, to = s.size();
  while (from < to && s[from] == QLatin1Char(' ')) ++from;
  while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
  return s.mid(from, to - from);
}

// Used for the number in the message only; res::AnswerFits makes the decision. The font and size
// match those CheckTexts passes when it counts lines.
int Twips(const QString& text) {
  return static_cast<int>(std::lround(res::TextWidthTwips(text, "MS Sans Serif", 13.5)));
}

// The common shape of both record kinds, so one CheckTexts serves them. RunCheck fills it by
// position, so the question must stay first and the answers in A to D order.
struct Texts {
  QString question;
  QString answers[4];
};

// The caller passes answerWidth because qualifier and main answers have different label widths.
// The tests are independent, so one file can collect several findings here.
void CheckTexts(const QString& name, const Texts& t, double answerWidth, Report* report) {
  const QString q = Trimmed(t.question);
  if (q.isEmpty()) {
    report->Add(name, Severity::Error, QStringLiteral("the question text is empty"));
  } else if (!res::QuestionFitsBar(q)) {
    // Counted for the message alone, after QuestionFitsBar has already refused the text.
    const int lines = res::WrappedLineCount(q, res::kQuestionBoxWidth, "MS Sans Serif", 13.5);
    report->Add(name, Severity::Error,
                QStringLiteral("the question takes %1 lines of %2 twips, the bar shows 2: \"%3\"")
                    .arg(lines)
                    .arg(res::kQuestionBoxWidth)
                    .arg(q));
  }
  for (int a = 0; a < 4; ++a) {
    const QString text = Trimmed(t.answers[a]);
    const QChar letter('A' + a);
    if (text.isEmpty()) {
      report->Add(name, Severity::Error, QStringLiteral("answer %1 is empty").arg(letter));
    } else if (!res::AnswerFits(text, answerWidth)) {
      report->Add(name, Severity::Error,
                  QStringLiteral("answer %1 is %2 twips wide, the label holds %3: \"%4\"")
                      .arg(letter)
                      .arg(Twips(text))
                      .arg(answerWidth)
                      .arg(text));
    }
  }
  // The untrimmed texts are joined so that a file gets one warning, however many of its five texts
  // hold the replacement character.
  QString all = t.question;
  for (const QString& a : t.answers) all += a;
  if (all.contains(QChar::ReplacementCharacter))
    report->Add(name, Severity::Warning, QStringLiteral("holds bytes that Windows-1250 does not define"));
}

// The difficulty panel's ratings beside the sources, panel/ratings.tsv: one
// line per rated question, "question<TAB>shares<TAB>round", the shares as
// whole percentages separated by spaces. They are keyed by the question's
// text, so they follow a row that moves; a reworded question is rated anew.
void ReadPanel(const QString& sourceDir, QList<StyleRow>* rows, Report* report) {
  const QString path = QDir(sourceDir).filePath(QStringLiteral("panel/ratings.tsv"));
  QFile f(path);
  // Ratings are optional: a missing file is passed over in silence, while one that exists but does
  // not open earns a warning.
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly)) {
    report->Add(path, Severity::Warning, QStringLiteral("cannot read the ratings: %1").arg(f.errorString()));
    return;
  }
  // Both maps are keyed by the question text and filled together, so a key in one is in the other.
  // lineOf serves the messages about repeated and unused ratings.
  QHash<QString, QList<int>> shares;
  QHash<QString, int> lineOf;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  bool header = true;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    // Splitting at the line feed leaves the carriage return of a CRLF file on the last column.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Skipped ahead of the header test, so comments and blank lines may stand above the header.
    // They still count in i, which keeps the reported line numbers true to the file.
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
    const QStringList cols = line.split(QLatin1Char('\t'));
    if (header) {
      // The first line that gets this far is taken as the header whatever it says, so it is not
      // read as a rating even when the warning fires.
      header = false;
      if (cols.value(0) != QLatin1String("question") || cols.value(1) != QLatin1String("shares"))
        report->Add(where, Severity::Warning, QStringLiteral("expected the header \"question shares round\""));
      continue;
    }
    QList<int> values;
    // Two columns are enough; the round is not looked at here.
    bool ok = cols.size() >= 2 && !cols[0].isEmpty();
    for (const QString& v : cols.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      bool isNumber = false;
      const int n = v.toInt(&isNumber);
      // toInt gives 0 for text that is no number, so isNumber is what tells "x" from a real 0.
      // With "40 x 20" the list becomes 40, 0, 20, but ok is false and the whole line is dropped
      // below.
      ok = ok && isNumber && n >= 0 && n <= 100;
      values << n;
    }
    if (!ok || values.isEmpty()) {
      report->Add(where, Severity::Warning,
                  QStringLiteral("a rating is a question and its shares, whole numbers 0 to 100"));
      continue;
    }
    // The first rating of a question stands; later ones are reported with its line number and
    // ignored.
    if (shares.contains(cols[0])) {
      report->Add(where, Severity::Warning,
                  QStringLiteral("the question is rated already at line %1").arg(lineOf.value(cols[0])));
      continue;
    }
    shares.insert(cols[0], values);
    lineOf.insert(cols[0], i + 1);
  }
  QSet<QString> used;
  // The match is exact, case and spaces included. Rows that share a text all get the same shares,
  // and a rating that matches only a qualifier counts as unused.
  for (StyleRow& row : *rows) {
    if (row.slot.qualifier) continue;
    if (const auto it = shares.constFind(row.question); it != shares.cend()) {
      row.panelShares = it.value();
      used.insert(it.key());
    }
  }
  for (auto it = lineOf.cbegin(); it != lineOf.cend(); ++it)
    if (!used.contains(it.key()))
      report->Add(QStringLiteral("%1:%2").arg(path).arg(it.value()), Severity::Note,
                  QStringLiteral("no main question reads \"%1\" any more: rate the new wording again").arg(it.key()));
}

// The sources as rows for the house style; rows the import would refuse are errors here.
bool ReadSources(const QString& sourceDir, QList<StyleRow>* rows, Report* report) {
  QList<SourceRow> parsed;
  QList<SourceError> errors;
  QStringList files;
  // False makes RunCheck return kIo. Refused rows are different: they are reported as errors below
  // and the parsed ones still go on to the style check.
  if (!ReadSourceFolder(sourceDir, &parsed, &errors, &files)) return false;
  for (const SourceError& e : errors)
    report->Add(QStringLiteral("%1:%2").arg(e.file).arg(e.line), Severity::Error, e.message);
  // A file is flagged for its header only if it gave at least one row and none of its rows had the
  // source columns. A file without rows offers nothing to judge by.
  QSet<QString> withColumns, withRows;
  for (const SourceRow& s : parsed) {
    StyleRow row;
    row.where = QStringLiteral("%1:%2").arg(s.file).arg(s.line);
    row.slot = s.slot;
    row.question = s.question;
    for (int a = 0; a < 4; ++a) row.answers[a] = s.answers[a];
    row.right = s.right;
    row.hasSourceColumns = s.hasSourceColumns;
    row.writer = s.writer;
    row.checker = s.checker;
    row.review = s.review;
    withRows.insert(s.file);
    if (s.hasSourceColumns) withColumns.insert(s.file);
    rows->append(row);
  }
  // Has to follow the loop above, since it writes the shares into rows that are already there.
  ReadPanel(sourceDir, rows, report);
  for (const QString& f : files)
    if (withRows.contains(f) && !withColumns.contains(f))
      report->Add(f, Severity::Warning,
                  QStringLiteral("has the nine-column header: no topic, writer, checker or review to check"));
  return true;
}

}  // namespace

// strict does two things: it runs the house style over the folder when no sources are given, and
// it lets warnings fail the run.
int RunCheck(const QString& qstDir, bool strict, const QString& sourceDir) {
  if (!QFileInfo(qstDir).isDir()) {
    Complain(QStringLiteral("%1: no such folder").arg(qstDir));
    return kIo;
  }
  const QDir dir(qstDir);
  Report report;
  // Both arrays share one index: 1 to kLevels are the levels and the groups follow, so group 1
  // sits at kLevels + 1. Index 0 is left out of the totals.
  int counts[kLevels + kGroups + 1] = {};
  int drawable[kLevels + kGroups + 1] = {};
  QMap<QString, QStringList> byQuestion;  // folded question text -> file names, in name order
  QList<StyleRow> styleRows;              // the folder's own texts, when no sources are given

  // Hidden and system entries are listed too, so they are classified like the rest. Name order
  // also decides which file of a duplicate set the others are compared with.
  const QStringList names =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    // Folders, pipes, devices and links to them are no question files: the game never counts them.
    if (!files::IsRegularFile(dir.filePath(name))) {
      if (ClassifyName(name).looksLikeQuestion)
        report.Add(name, Severity::Warning, QStringLiteral("is not a regular file: not counted, never drawn"));
      continue;
    }
    const NameVerdict v = ClassifyName(name);
    // A file the game cannot read is no question to it: neither counted nor drawn.
    const int size = name.startsWith(QLatin1Char('F')) ? qbank::kQualifierRecordSize : qbank::kQuestionRecordSize;
    // One byte more than the record is enough to tell a longer file from an exact one. Names that
    // are neither counted nor drawable are not opened, which is why the next test repeats the
    // condition before it blames an empty result.
    const auto read = v.countIndex > 0 || v.drawable ? files::ReadHead(dir.filePath(name), size + 1) : std::nullopt;
    if ((v.countIndex > 0 || v.drawable) && !read) {
      report.Add(name, Severity::Error, QStringLiteral("cannot be read: not counted, never drawn"));
      continue;
    }
    // Counted before the drawable test, so a file that is counted but cannot be drawn raises
    // counts and not drawable. The AvoidCount test further down depends on that difference.
    if (v.countIndex > 0) ++counts[v.countIndex];
    if (!v.drawable) {
      report.Add(name, v.looksLikeQuestion ? Severity::Warning : Severity::Note, v.why);
      continue;
    }
    ++drawable[v.countIndex];

    const QByteArray bytes = *read;
    // A short record is reported but still parsed and checked, so more findings for the same file
    // can follow.
    if (bytes.size() < size) {
      report.Add(name, Severity::Error,
                 QStringLiteral("is %1 bytes, shorter than the %2-byte record").arg(bytes.size()).arg(size));
    } else if (bytes.size() > size) {
      report.Add(name, Severity::Note,
                 QStringLiteral("is longer than the %1-byte record; the rest is never read").arg(size));
    }

    Texts texts;
    if (v.slot.qualifier) {
      const auto r = qbank::ParseQualifier(bytes);
      texts = {r.QuestionText, {r.AnswerA, r.AnswerB, r.AnswerC, r.AnswerD}};
      // Sorting a copy tests for a permutation and keeps the original for the message: "CABD"
      // sorts to "ABCD" and passes, while "AABD" and "abcd" do not.
      QString sorted = r.CorrectOrder;
      std::sort(sorted.begin(), sorted.end());
      if (sorted != QLatin1String("ABCD"))
        report.Add(name, Severity::Error,
                   QStringLiteral("order \"%1\" is not a permutation of ABCD in upper case: no entry can match it")
                       .arg(r.CorrectOrder));
      CheckTexts(name, texts, res::kQualifierAnswerLabelWidth, &report);
    } else {
      const auto r = qbank::ParseQuestion(bytes);
      texts = {r.QuestionText, {r.AnswerA, r.AnswerB, r.AnswerC, r.AnswerD}};
      // The length test is needed because contains looks for a substring, so an empty string or
      // "BC" would pass without it.
      if (r.CorrectLetter.size() != 1 || !QStringLiteral("ABCD").contains(r.CorrectLetter))
        report.Add(name, Severity::Error,
                   QStringLiteral("right letter \"%1\" is not A-D in upper case: every answer would be judged wrong")
                       .arg(r.CorrectLetter));
      CheckTexts(name, texts, res::kAnswerLabelWidth, &report);
    }
    StyleRow styleRow;
    styleRow.where = name;
    styleRow.slot = v.slot;
    styleRow.question = Trimmed(texts.question);
    for (int a = 0; a < 4; ++a) styleRow.answers[a] = Trimmed(texts.answers[a]);
    styleRow.right = v.slot.qualifier ? Trimmed(qbank::ParseQualifier(bytes).CorrectOrder)
                                      : Trimmed(qbank::ParseQuestion(bytes).CorrectLetter);
    styleRows.append(styleRow);
    // Texts that differ only in case or outer spaces count as the same question. Empty ones are
    // left out, or blank files would be reported as duplicates of each other on top of their own
    // error.
    const QString key = Trimmed(texts.question).toCaseFolded();
    if (!key.isEmpty()) byQuestion[key].append(name);
  }

  // Duplicates: the same question under two numbers makes repeats more likely.
  QStringList duplicateLines;
  for (auto it = byQuestion.cbegin(); it != byQuestion.cend(); ++it) {
    const QStringList& files = it.value();
    // Every later file is paired with the first: files a, b and c give "b, a" and "c, a". Sorting
    // these lines afterwards orders the report by file name instead of by question text.
    for (int i = 1; i < files.size(); ++i) duplicateLines << files[i] + QLatin1Char('\t') + files[0];
  }
  duplicateLines.sort();
  for (const QString& d : duplicateLines) {
    const QStringList p = d.split(QLatin1Char('\t'));
    report.Add(p[0], Severity::Warning, QStringLiteral("same question as %1").arg(p[1]));
  }

  // Counts the way the start-up makes them; it wants at least 2 in each.
  int mainTotal = 0, qualifierTotal = 0;
  for (int i = 1; i <= kLevels + kGroups; ++i) {
    const Slot slot = i <= kLevels ? Slot{false, i} : Slot{true, i - kLevels};
    const QString where =
        slot.qualifier ? QStringLiteral("group %1").arg(slot.Label()) : QStringLiteral("level %1").arg(slot.Label());
    (slot.qualifier ? qualifierTotal : mainTotal) += counts[i];
    Say(QStringLiteral("%1: %2 question(s), %3 drawable").arg(where).arg(counts[i]).arg(drawable[i]));
    // The chain gives a slot one finding at most. Zero drawable files must be tested before the
    // AvoidCount comparison, which a zero would otherwise satisfy and so get the less direct
    // message.
    if (counts[i] < 2) {
      report.Add(where, Severity::Error,
                 QStringLiteral("fewer than 2 files: the start-up warns \"Chybějící soubory otázek!\""));
    } else if (drawable[i] == 0) {
      report.Add(where, Severity::Error, QStringLiteral("no file the draw can take (numbers 001-999 only)"));
    } else if (qbank::AvoidCount(counts[i]) >= drawable[i]) {
      // The draw avoids the last AvoidCount numbers; when they can cover every
      // drawable file the level stops offering new questions and only repeats.
      report.Add(where, Severity::Error,
                 QStringLiteral("%1 drawable of %2 counted: the last %3 drawn are avoided, so after %1 draw(s) "
                                "the level can only repeat itself; add files or remove the ones never drawn")
                     .arg(drawable[i])
                     .arg(counts[i])
                     .arg(qbank::AvoidCount(counts[i])));
    }
  }

  // The house style: over the sources when given (they know who wrote and
  // checked each row), otherwise over the folder's own texts.
  if (!sourceDir.isEmpty()) {
    QList<StyleRow> sourceRows;
    // Sources that cannot be read end the run here, before the summary line is printed.
    if (!ReadSources(sourceDir, &sourceRows, &report)) return kIo;
    CheckHouseStyle(sourceRows, QDate::currentDate(), &report);
  } else if (strict) {
    CheckHouseStyle(styleRows, QDate::currentDate(), &report);
  }

  // The two question totals add up counted files, including those that cannot be drawn.
  Say(QStringLiteral("summary: %1 + %2 questions, %3 error(s), %4 warning(s), %5 note(s)")
          .arg(mainTotal)
          .arg(qualifierTotal)
          .arg(report.errors)
          .arg(report.warnings)
          .arg(report.notes));
  // Notes do not affect the result. One warning and no errors gives kOk normally and kFindings
  // when strict.
  if (report.errors > 0 || (strict && report.warnings > 0)) return kFindings;
  return kOk;
}

}  // namespace qst
