#include "questions/bank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "base/files.h"
#include "questions/records.h"

namespace qbank {

namespace {

QString Two(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
QString Three(int n) {
  return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool Avoided(const QString& number, const QStringList& recent, int avoid) {
  for (int i = 0; i < avoid && i < recent.size(); ++i)
    if (recent[i] == number) return true;
  return false;
}

const QRegularExpression& MainName() {
  static const QRegularExpression re(QStringLiteral("^(\\d\\d)-(\\d\\d\\d)\\.qst$"));
  return re;
}
const QRegularExpression& GroupName() {
  static const QRegularExpression re(QStringLiteral("^F(\\d)-(\\d\\d\\d)\\.qst$"));
  return re;
}

// The record a question file of this name holds: what a draw reads of it.
int RecordSize(const QString& name) {
  return name.startsWith(QLatin1Char('F')) ? kQualifierRecordSize : kQuestionRecordSize;
}

// The record of a question file, when it can be read.
std::optional<QByteArray> ReadRecord(const QString& qst, const QString& name) {
  return files::ReadHead(qst + name, RecordSize(name));
}

// Names in qst that are regular files (or links to one); folders, pipes and
// devices are no question files whatever their names. With `readableOnly`
// also a file that cannot be read is none.
QStringList QuestionFileNames(const QString& contentDir, bool readableOnly = false) {
  const QString qst = contentDir + "/qst/";
  QStringList out;
  for (const QString& name : QDir(qst).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if ((MainName().match(name).hasMatch() || GroupName().match(name).hasMatch()) && files::IsRegularFile(qst + name) &&
        (!readableOnly || ReadRecord(qst, name)))
      out << name;
  return out;
}

// Numbers 001 ... 999 present in qst for a prefix ("01" or "F3"), names exactly as counted.
QSet<int> NumbersOnDisk(const QStringList& names, const QString& prefix) {
  QSet<int> out;
  for (const QString& n : names) {
    if (!n.startsWith(prefix + "-")) continue;
    const int num = n.mid(3, 3).toInt();
    if (num >= 1 && num <= 999) out.insert(num);
  }
  return out;
}

bool AnyDrawable(const QSet<int>& onDisk, const QStringList& recent, int avoid) {
  for (int num : onDisk)
    if (!Avoided(Three(num), recent, avoid)) return true;
  return false;
}

// When only the avoid list stands between the draw and a question, a repeat is
// better than no game: the avoided numbers are drawn again.
int EffectiveAvoid(const QSet<int>& onDisk, const QStringList& recent, int avoid) {
  return AnyDrawable(onDisk, recent, avoid) ? avoid : 0;
}

}  // namespace

QString CountQuestions(const QString& contentDir, QuestionCounts& counts) {
  counts.fill(0);
  for (const QString& name : QuestionFileNames(contentDir, true)) {
    if (MainName().match(name).hasMatch()) {
      const int n = name.left(2).toInt();
      if (n >= 1 && n <= 20) counts[n] += 1;
    } else {
      const int g = name.mid(1, 1).toInt();
      if (g >= 1 && g <= 5) counts[15 + g] += 1;
    }
  }
  int mainSum = 0, qualSum = 0;
  for (int i = 1; i <= 15; ++i) mainSum += counts[i];
  for (int i = 16; i <= 20; ++i) qualSum += counts[i];
  return QStringLiteral("%1 + %2").arg(mainSum).arg(qualSum);
}

QStringList ReadRotationLog(const QString& path) {
  QStringList out;
  // A line means a question number: a few bytes of each are kept, the rest is
  // dropped, and a log is read no further than 50 sane lines can reach.
  if (const auto lines = files::ReadLines(path, kRecentSize, kLogLineKeep, kLogScanLimit))
    for (const QByteArray& line : *lines) out << QString::fromLatin1(line);
  while (out.size() < kRecentSize) out << QString();
  return out;
}

bool WriteRotationLog(const QString& path, const QString& number, const QStringList& recent) {
  QByteArray text = number.toLatin1() + "\r\n";
  for (int i = 0; i < kRecentSize - 1; ++i) text += (i < recent.size() ? recent[i].toLatin1() : QByteArray()) + "\r\n";
  return files::WriteWhole(path, text);
}

int AvoidCount(int fileCount) {
  return std::min(std::max(fileCount, 0) / 2, 50);
}

QString MainLogPath(const QString& dataDir, int level) {
  return dataDir + "/logs/" + Two(level) + ".log";
}
QString QualifierLogPath(const QString& dataDir, int group) {
  return dataDir + "/logs/F" + QString::number(group) + ".log";
}

Draw DrawMainQuestion(const QString& contentDir, const QString& dataDir, int level, const QuestionCounts& counts,
                      RandomSource& rnd, QStringList& recent) {
  const QString ll = Two(level);
  const QString logPath = MainLogPath(dataDir, level);
  recent = ReadRotationLog(logPath);
  QSet<int> onDisk = NumbersOnDisk(QuestionFileNames(contentDir), ll);
  const int wanted = (level >= 1 && level <= 20) ? AvoidCount(counts[level]) : 0;
  // The attempts below would never end without a drawable file: say so instead.
  if (onDisk.isEmpty()) return {};
  int avoid = EffectiveAvoid(onDisk, recent, wanted);
  for (;;) {
    const int num = static_cast<int>(rnd.Rnd() * 999.0f) + 1;
    const QString nnn = Three(num);
    if (!onDisk.contains(num)) continue;
    if (Avoided(nnn, recent, avoid)) continue;
    const QString name = ll + "-" + nnn + ".qst";
    const auto bytes = ReadRecord(contentDir + "/qst/", name);
    if (!bytes) {
      // A file that cannot be read is no question: the draw goes on without it.
      onDisk.remove(num);
      if (onDisk.isEmpty()) return {};
      avoid = EffectiveAvoid(onDisk, recent, wanted);
      continue;
    }
    WriteRotationLog(logPath, nnn, recent);  // an unwritable log is skipped
    return {true, contentDir + "/qst/" + name, 0, *bytes};
  }
}

Draw DrawQualifierQuestion(const QString& contentDir, const QString& dataDir, const QuestionCounts& counts,
                           RandomSource& rnd, QStringList& recent) {
  const QStringList names = QuestionFileNames(contentDir);
  QSet<int> onDisk[6];
  bool any = false;
  for (int g = 1; g <= 5; ++g) {
    onDisk[g] = NumbersOnDisk(names, "F" + QString::number(g));
    any = any || !onDisk[g].isEmpty();
  }
  if (!any) return {};
  for (;;) {
    const float r1 = rnd.Rnd();
    const float r2 = rnd.Rnd();
    const int g = static_cast<int>(r2 * 5.0f) + 1;
    const int num = static_cast<int>(r1 * 999.0f) + 1;
    const QString nnn = Three(num);
    if (!onDisk[g].contains(num)) continue;
    const QString logPath = QualifierLogPath(dataDir, g);
    recent = ReadRotationLog(logPath);
    if (Avoided(nnn, recent, EffectiveAvoid(onDisk[g], recent, AvoidCount(counts[15 + g])))) continue;
    const QString name = "F" + QString::number(g) + "-" + nnn + ".qst";
    const auto bytes = ReadRecord(contentDir + "/qst/", name);
    if (!bytes) {
      // A file that cannot be read is no question: the draw goes on without it.
      onDisk[g].remove(num);
      bool left = false;
      for (int h = 1; h <= 5; ++h) left = left || !onDisk[h].isEmpty();
      if (!left) return {};
      continue;
    }
    WriteRotationLog(logPath, nnn, recent);
    return {true, contentDir + "/qst/" + name, g, *bytes};
  }
}

Draw DrawMainQuestion(const QString& programDir, int level, const QuestionCounts& counts, RandomSource& rnd,
                      QStringList& recent) {
  return DrawMainQuestion(programDir, programDir, level, counts, rnd, recent);
}

Draw DrawQualifierQuestion(const QString& programDir, const QuestionCounts& counts, RandomSource& rnd,
                           QStringList& recent) {
  return DrawQualifierQuestion(programDir, programDir, counts, rnd, recent);
}

}  // namespace qbank
