/*
 * Reads tab-separated question sources into rows and writes rows back in the same column order.
 * ParseSource checks a file line by line, hands each field to the small checkers and returns just
 * the rows without a problem, while the problems go to the caller's error list. The checkers
 * report by returning text, and an empty result means the value is accepted. ReadSourceFolder runs
 * the parser over a folder and keeps unreadable files apart from bad content: the first stop the
 * reading, the second is collected.
 */
#include "source.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "base/fields.h"
#include "commands.h"
#include "questions/records.h"

namespace qst {

namespace {

// At least four hex digits, so a tab shows as U+0009. toUpper raises the hex letters.
QString CodePoint(QChar c) {
  return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// Checks one text field; returns an empty string when it is fine.
QString CheckText(const QString& column, const QString& text, int width, bool required) {
  // Must come first, since front() and back() below may not be called on an empty string. Only the
  // author is passed as not required.
  if (text.isEmpty()) return required ? QStringLiteral("%1 is empty").arg(column) : QString();
  // Export trims spaces from the ends of stored texts, so a padded text would not come back the
  // same.
  if (text.front().isSpace() || text.back().isSpace())
    return QStringLiteral("%1 has spaces at its start or end").arg(column);
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return QStringLiteral("%1 contains a control character (%2)").arg(column, CodePoint(c));
    // Tested one character at a time, so that the message can name the one that does not fit.
    if (!fields::FitsCp1250(QString(c))) {
      return QStringLiteral("%1: character '%2' (%3) has no Windows-1250 code").arg(column, QString(c), CodePoint(c));
    }
  }
  // By now each character has a Windows-1250 code, which is a single byte, so the length in
  // characters is also the length in bytes.
  if (text.size() > width)
    return QStringLiteral("%1 is %2 characters long, the field holds %3").arg(column).arg(text.size()).arg(width);
  return QString();
}

// "7" and "07" both give level 7; "0", "16" and "F6" are refused. slot is written only on success.
bool ParseLevel(const QString& s, Slot* slot) {
  static const QRegularExpression mainLevel(QStringLiteral("^[0-9]{1,2}$"));
  static const QRegularExpression group(QStringLiteral("^F([1-5])$"));
  if (mainLevel.match(s).hasMatch()) {
    const int n = s.toInt();
    if (n < 1 || n > kLevels) return false;
    *slot = {false, n};
    return true;
  }
  if (const auto m = group.match(s); m.hasMatch()) {
    *slot = {true, m.captured(1).toInt()};
    return true;
  }
  return false;
}

// The meaning of the column depends on the slot, so the level must have been parsed before this is
// called.
QString CheckRight(const Slot& slot, const QString& right) {
  if (!slot.qualifier) {
    if (right.size() == 1 && right[0] >= QLatin1Char('A') && right[0] <= QLatin1Char('D')) return QString();
    return QStringLiteral("right letter '%1' must be one of A, B, C, D (upper case)").arg(right);
  }
  // Sorting tests length, letters and repeats in one comparison: "BDAC" becomes "ABCD" and passes,
  // while "AABC" and "ABC" do not.
  QString sorted = right;
  std::sort(sorted.begin(), sorted.end());
  if (sorted == QLatin1String("ABCD")) return QString();
  return QStringLiteral("order '%1' is not a permutation of ABCD (four upper-case letters, each once)").arg(right);
}

// Checks the four source-only columns; returns one message per problem.
QStringList CheckSourceColumns(const SourceRow& row) {
  QStringList problems;
  static const QRegularExpression person(QStringLiteral("^R[0-9]$"));
  // One checker, or a second (third …) one after a "+": "R7+R2".
  static const QRegularExpression checkers(QStringLiteral("^R[0-9](\\+R[0-9])*$"));
  // The pattern fixes the shape and QDate the calendar: 2023-02-30 matches the pattern but is no
  // valid date.
  static const QRegularExpression isoDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  bool knownTopic = false;
  // The topics hold Czech letters, so they are decoded as UTF-8 before comparing.
  for (const char* t : kTopics) knownTopic = knownTopic || row.topic == QString::fromUtf8(t);
  if (!knownTopic) {
    QStringList names;
    for (const char* t : kTopics) names << QString::fromUtf8(t);
    problems << QStringLiteral("topic '%1' is not one of %2").arg(row.topic, names.join(QStringLiteral(", ")));
  }
  if (!person.match(row.writer).hasMatch()) problems << QStringLiteral("writer '%1' must be R0 to R9").arg(row.writer);
  if (!row.checker.isEmpty() && !checkers.match(row.checker).hasMatch())
    problems << QStringLiteral(
                    "checker '%1' must be R0 to R9 (a second one after '+', as R7+R2), or empty while unchecked")
                    .arg(row.checker);
  if (!row.review.isEmpty() &&
      (!isoDate.match(row.review).hasMatch() || !QDate::fromString(row.review, Qt::ISODate).isValid()))
    problems << QStringLiteral("review '%1' must be empty or a date YYYY-MM-DD").arg(row.review);
  return problems;
}

}  // namespace

// Adds to errors without clearing it, so one list can gather the problems of several sources. A
// caller that needs all rows good must look at errors, because bad rows are just absent from the
// result.
QList<SourceRow> ParseSource(const QString& fileName, const QByteArray& bytes, QList<SourceError>* errors) {
  QList<SourceRow> rows;
  QByteArray data = bytes;
  // A byte order mark left in place would become part of the first line and spoil the exact header
  // comparison.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  // Splitting the bytes before decoding keeps a broken character within its own line, and the line
  // numbers stay right. A line break at the end of the file yields one last empty line, which is
  // skipped below.
  const QList<QByteArray> lines = data.split('\n');
  bool haveHeader = false;
  bool fullHeader = false;
  auto fail = [&](int line, const QString& message) { errors->append({fileName, line, message}); };

  for (int i = 0; i < lines.size(); ++i) {
    const int lineNo = i + 1;
    QByteArray raw = lines[i];
    // With Windows line ends the carriage return would otherwise stick to the last column or to
    // the header.
    if (raw.endsWith('\r')) raw.chop(1);
    // A new stateless decoder for each line: an error does not carry over to the next, and a
    // character cut off at the line's end counts as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString line = utf8.decode(raw);
    if (utf8.hasError()) {
      fail(lineNo, QStringLiteral("not valid UTF-8"));
      continue;
    }
    // Applies before the header too, so comments may stand above it. A line of nothing but tabs
    // counts as blank.
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (!haveHeader) {
      haveHeader = true;
      // Exact match: names, order and single tabs. The result also fixes the column count for the
      // whole file.
      fullHeader = line == QString::fromUtf8(kFullHeader);
      if (!fullHeader && line != QLatin1String(kHeader)) {
        fail(lineNo, QStringLiteral("bad header: expected the tab-separated names "
                                    "level question A B C D right author corrected topic writer checker review "
                                    "(or the first nine of them)"));
        // Without a good header the columns cannot be trusted: stop here.
        return {};
      }
      continue;
    }

    // Empty parts are kept, so a full row with an empty review still has its 13 columns, as long
    // as the last tab is there.
    const QStringList cols = line.split(QLatin1Char('\t'));
    const int columns = fullHeader ? 13 : 9;
    if (cols.size() != columns) {
      fail(lineNo, QStringLiteral("expected %1 tab-separated columns, found %2").arg(columns).arg(cols.size()));
      continue;
    }
    SourceRow row;
    row.file = fileName;
    row.line = lineNo;
    QStringList problems;
    // On failure the slot keeps its default, a main level, so the right column is not judged
    // below; an order like "BDAC" would get a misleading message.
    const bool levelOk = ParseLevel(cols[0], &row.slot);
    if (!levelOk) problems << QStringLiteral("level '%1' is not 1 to 15 or F1 to F5").arg(cols[0]);
    row.question = cols[1];
    if (const QString p = CheckText(QStringLiteral("question"), row.question, qbank::kQuestionTextWidth, true);
        !p.isEmpty())
      problems << p;
    // Answers are columns 2 to 5; 'A' + a names the one at fault, so a = 2 reports "answer C".
    for (int a = 0; a < 4; ++a) {
      row.answers[a] = cols[2 + a];
      const QString p =
          CheckText(QStringLiteral("answer %1").arg(QChar('A' + a)), row.answers[a], qbank::kAnswerWidth, true);
      if (!p.isEmpty()) problems << p;
    }
    row.right = cols[6];
    // The right column is read by the level's kind: one letter or an order of four.
    if (levelOk) {
      if (const QString p = CheckRight(row.slot, row.right); !p.isEmpty()) problems << p;
    }
    row.author = cols[7];
    if (const QString p = CheckText(QStringLiteral("author"), row.author, qbank::kAuthorWidth, false); !p.isEmpty())
      problems << p;
    // Compared as text, so "+0", "-01" or an empty column is refused.
    if (cols[8] == QLatin1String("-1")) {
      row.corrected = -1;
    } else if (cols[8] == QLatin1String("0")) {
      row.corrected = 0;
    } else {
      problems << QStringLiteral("corrected value '%1' must be -1 (proof-read) or 0").arg(cols[8]);
    }
    // With the short header these fields stay at their defaults, and hasSourceColumns is not set.
    if (fullHeader) {
      row.hasSourceColumns = true;
      row.topic = cols[9];
      row.writer = cols[10];
      row.checker = cols[11];
      row.review = cols[12];
      problems << CheckSourceColumns(row);
    }
    // A row is checked to its end before reporting, so one run shows all its problems under the
    // same line number.
    for (const QString& p : problems) fail(lineNo, p);
    if (problems.isEmpty()) rows.append(row);
  }
  // Reached for an empty source or one with only blank and comment lines; a wrong header has
  // already returned above.
  if (!haveHeader)
    fail(lines.size(), QStringLiteral("no header line: expected the tab-separated names "
                                      "level question A B C D right author corrected topic writer checker review "
                                      "(or the first nine of them)"));
  return rows;
}

// Returns false only if the folder or a file cannot be opened, after a message; rows may then
// already hold the earlier files. Content errors still return true, so callers must look at errors
// as well. fileNames may be null.
bool ReadSourceFolder(const QString& dirName, QList<SourceRow>* rows, QList<SourceError>* errors,
                      QStringList* fileNames) {
  const QDir dir(dirName);
  if (!QFileInfo(dirName).isDir()) {
    Complain(QStringLiteral("%1: no such folder").arg(dirName));
    return false;
  }
  // Sorted by name, so rows and messages come in a repeatable order. Subfolders are not entered.
  for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      Complain(QStringLiteral("%1: cannot read the source: %2").arg(path, f.errorString()));
      return false;
    }
    *rows += ParseSource(path, f.readAll(), errors);
    // Listed even when the file had errors or gave no rows.
    if (fileNames) fileNames->append(path);
  }
  return true;
}

// The columns follow the order ParseSource reads. Nothing is escaped, so texts must be free of
// tabs and line breaks beforehand; export replaces them by spaces. The caller adds the line break.
QString FormatRow(const SourceRow& row, bool withSourceColumns) {
  QStringList cols;
  cols << row.slot.SourceLevel() << row.question << row.answers[0] << row.answers[1] << row.answers[2] << row.answers[3]
       << row.right << row.author << QString::number(row.corrected);
  // Must agree with the header the caller wrote, as a row of 9 columns under the full header is
  // refused on reading.
  if (withSourceColumns) cols << row.topic << row.writer << row.checker << row.review;
  return cols.join(QLatin1Char('\t'));
}

}  // namespace qst
