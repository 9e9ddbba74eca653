#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "base/files.h"
#include "commands.h"
#include "names.h"
#include "questions/records.h"
#include "source.h"

namespace qst {

namespace {

// The screens drop leading and trailing spaces; a stored text never holds a
// tab or a line break that would tear the row apart, but a hand-made file might.
QString Field(const QString& stored, bool* altered) {
  QString t = stored;
  for (QChar& c : t) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
      c = QLatin1Char(' ');
      *altered = true;
    }
  }
  int from = 0, to = t.size();
  while (from < to && t[from] == QLatin1Char(' ')) ++from;
  while (to > from && t[to - 1] == QLatin1Char(' ')) --to;
  return t.mid(from, to - from);
}

struct Entry {
  Slot slot;
  int number = 0;
  QString name;
};

// What identifies a row between a source and the question file made from it.
QString RowKey(const SourceRow& r) {
  QStringList parts{r.slot.SourceLevel(), r.question, r.answers[0], r.answers[1], r.answers[2], r.answers[3], r.right};
  return parts.join(QLatin1Char('\t'));
}

}  // namespace

int RunExport(const QString& qstDir, const QString& sourceDir) {
  const QDir dir(qstDir);
  if (!QFileInfo(qstDir).isDir()) {
    Complain(QStringLiteral("%1: no such folder").arg(qstDir));
    return kIo;
  }
  QList<Entry> entries;
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // Only regular files are question files, as in the game.
    if (!files::IsRegularFile(dir.filePath(name))) continue;
    const NameVerdict v = ClassifyName(name);
    if (v.countIndex == 0 || v.countIndex > kLevels + kGroups) continue;
    if (v.countIndex > kLevels && !name.startsWith(QLatin1Char('F'))) {
      Complain(QStringLiteral("%1: skipped, prefixes 16-20 are never drawn").arg(name));
      continue;
    }
    const bool qualifier = v.countIndex > kLevels;
    entries.append({Slot{qualifier, qualifier ? v.countIndex - kLevels : v.countIndex}, v.number, name});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.slot.CountIndex() != b.slot.CountIndex()) return a.slot.CountIndex() < b.slot.CountIndex();
    return a.number < b.number;
  });

  // The source-only columns come from the source row with the same texts.
  const bool full = !sourceDir.isEmpty();
  QHash<QString, SourceRow> sourceRows;
  if (full) {
    QList<SourceRow> rows;
    QList<SourceError> errors;
    if (!ReadSourceFolder(sourceDir, &rows, &errors)) return kIo;
    for (const SourceError& e : errors) Complain(e.Text());
    for (const SourceRow& r : rows) sourceRows.insert(RowKey(r), r);
  }

  int status = kOk;
  QFile out;
  if (!out.open(stdout, QIODevice::WriteOnly)) return kIo;
  out.write(QByteArray(full ? kFullHeader : kHeader) + '\n');
  for (const Entry& e : entries) {
    const QString path = dir.filePath(e.name);
    const int size = e.slot.qualifier ? qbank::kQualifierRecordSize : qbank::kQuestionRecordSize;
    SourceRow row;
    row.slot = e.slot;
    QString answers[4], question, right, author;
    int16_t corrected = 0;
    // Both record kinds carry the same texts; only the right-answer field differs.
    const auto take = [&](const auto& r, const QString& rightField) {
      question = r.QuestionText;
      answers[0] = r.AnswerA, answers[1] = r.AnswerB, answers[2] = r.AnswerC, answers[3] = r.AnswerD;
      right = rightField;
      author = r.Author;
      corrected = r.Corrected;
    };
    bool read = false;
    if (e.slot.qualifier) {
      if (const auto r = qbank::ReadQualifierFile(path)) take(*r, r->CorrectOrder), read = true;
    } else {
      if (const auto r = qbank::ReadQuestionFile(path)) take(*r, r->CorrectLetter), read = true;
    }
    if (!read) {
      Complain(QStringLiteral("%1: cannot read, skipped").arg(e.name));
      status = kIo;
      continue;
    }
    if (QFileInfo(path).size() < size)
      Complain(
          QStringLiteral("%1: shorter than the %2-byte record, the missing part reads as blank").arg(e.name).arg(size));
    bool altered = false;
    row.question = Field(question, &altered);
    for (int a = 0; a < 4; ++a) row.answers[a] = Field(answers[a], &altered);
    row.right = Field(right, &altered);
    row.author = Field(author, &altered);
    // Only -1 means proof-read; every other stored value reads as "not yet".
    row.corrected = corrected == -1 ? -1 : 0;
    if (altered) Complain(QStringLiteral("%1: control characters replaced by spaces").arg(e.name));
    if (full) {
      if (const auto it = sourceRows.constFind(RowKey(row)); it != sourceRows.cend()) {
        row.topic = it->topic;
        row.writer = it->writer;
        row.checker = it->checker;
        row.review = it->review;
      } else {
        Complain(QStringLiteral("%1: no source row has these texts; topic and writer left empty").arg(e.name));
      }
    }
    out.write(FormatRow(row, full).toUtf8() + '\n');
  }
  out.flush();
  return status;
}

}  // namespace qst
