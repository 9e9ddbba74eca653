#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "commands.h"
#include "questions/records.h"
#include "source.h"

namespace qst {

namespace {

QByteArray RecordBytes(const SourceRow& row) {
  // Both record kinds take the same texts; only the right-answer field differs.
  const auto fill = [&row](auto& r) {
    r.QuestionText = row.question;
    r.AnswerA = row.answers[0];
    r.AnswerB = row.answers[1];
    r.AnswerC = row.answers[2];
    r.AnswerD = row.answers[3];
    r.Author = row.author;
    r.Corrected = row.corrected;
  };
  if (row.slot.qualifier) {
    qbank::QualifierQuestionRecord r;
    fill(r);
    r.CorrectOrder = row.right;
    return qbank::Serialize(r);
  }
  qbank::QuestionRecord r;
  fill(r);
  r.CorrectLetter = row.right;
  // Every load replaces the shares with a fresh audience vote; the stored
  // values only matter for a record without a valid letter.
  r.PercentA = r.PercentB = r.PercentC = r.PercentD = 25;
  return qbank::Serialize(r);
}

bool ReadSource(const QString& path, QByteArray* bytes, QString* shownName) {
  QFile f;
  if (path == QLatin1String("-")) {
    *shownName = QStringLiteral("<stdin>");
    if (!f.open(stdin, QIODevice::ReadOnly)) return false;
  } else {
    *shownName = path;
    f.setFileName(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
      Complain(QStringLiteral("%1: cannot read the source: %2")
                   .arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : f.errorString()));
      return false;
    }
  }
  *bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    Complain(QStringLiteral("%1: cannot read the source: %2").arg(*shownName, f.errorString()));
    return false;
  }
  return true;
}

}  // namespace

int RunImport(const QStringList& sources, const QString& qstDir) {
  // 1. Read and validate every source; nothing is written unless all of it is good.
  QList<SourceRow> rows;
  QList<SourceError> errors;
  for (const QString& src : sources) {
    QByteArray bytes;
    QString shown;
    if (!ReadSource(src, &bytes, &shown)) return kIo;
    rows += ParseSource(shown, bytes, &errors);
  }

  const QFileInfo dirInfo(qstDir);
  if (dirInfo.exists() && !dirInfo.isDir()) {
    Complain(QStringLiteral("%1: not a folder").arg(qstDir));
    return kIo;
  }

  // 2. Numbers: the lowest free ones of each level, so a build is repeatable.
  // Any spelling of a name counts as taken, so nothing clashes where case is ignored.
  QSet<QString> taken;
  if (dirInfo.exists()) {
    const QStringList names =
        QDir(qstDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : names) {
      Slot s;
      int number = 0;
      if (MatchAnyCase(n, &s, &number)) taken.insert(FileName(s, number));
    }
  }
  QHash<int, int> nextTry;  // count index -> first number worth trying
  QList<QString> targetNames;
  for (const SourceRow& row : rows) {
    int n = nextTry.value(row.slot.CountIndex(), 1);
    while (n <= kMaxNumber && taken.contains(FileName(row.slot, n))) ++n;
    if (n > kMaxNumber) {
      errors.append({row.file, row.line,
                     QStringLiteral("level %1 is full: every number 001-999 is taken in %2")
                         .arg(row.slot.SourceLevel(), qstDir)});
      nextTry[row.slot.CountIndex()] = n;
      targetNames.append(QString());
      continue;
    }
    taken.insert(FileName(row.slot, n));
    nextTry[row.slot.CountIndex()] = n + 1;
    targetNames.append(FileName(row.slot, n));
  }

  if (!errors.isEmpty()) {
    for (const SourceError& e : errors) Complain(e.Text());
    Complain(QStringLiteral("import: %1 problem(s), nothing written").arg(errors.size()));
    return kFindings;
  }

  // 3. Write. A failed write takes back everything this run wrote.
  if (!QDir().mkpath(qstDir)) {
    Complain(QStringLiteral("%1: cannot create the folder").arg(qstDir));
    return kIo;
  }
  const QDir dir(qstDir);
  QStringList written;
  for (int i = 0; i < rows.size(); ++i) {
    const QString path = dir.filePath(targetNames[i]);
    const QByteArray bytes = RecordBytes(rows[i]);
    QFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (ok) {
      written.append(path);
      ok = f.write(bytes) == bytes.size() && f.flush();
      f.close();
      ok = ok && f.error() == QFileDevice::NoError;
    }
    if (!ok) {
      Complain(QStringLiteral("%1: cannot write: %2").arg(path, f.errorString()));
      for (const QString& w : written) QFile::remove(w);
      Complain(QStringLiteral("import: stopped, the %1 file(s) written by this run were removed").arg(written.size()));
      return kIo;
    }
  }
  Say(QStringLiteral("imported %1 question(s) into %2").arg(rows.size()).arg(QDir::toNativeSeparators(qstDir)));
  return kOk;
}

}  // namespace qst
