#include "questions/bank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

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

// Numbers 001 ... 999 present in qst for a prefix ("01" or "F3").
QSet<int> NumbersOnDisk(const QString& contentDir, const QString& prefix) {
  QSet<int> out;
  const QStringList names = QDir(contentDir + "/qst").entryList({prefix + "-*.qst"}, QDir::Files);
  static const QRegularExpression re(QStringLiteral("^..-(\\d{3})\\.qst$"));
  for (const QString& n : names) {
    const auto m = re.match(n);
    if (!m.hasMatch()) continue;
    const int num = m.captured(1).toInt();
    if (num >= 1 && num <= 999) out.insert(num);
  }
  return out;
}

bool AnyDrawable(const QSet<int>& onDisk, const QStringList& recent, int avoid) {
  for (int num : onDisk)
    if (!Avoided(Three(num), recent, avoid)) return true;
  return false;
}

}  // namespace

QString CountQuestions(const QString& contentDir, QuestionCounts& counts) {
  counts.fill(0);
  static const QRegularExpression mainName(QStringLiteral("^\\d\\d-\\d\\d\\d\\.qst$"));
  static const QRegularExpression groupName(QStringLiteral("^F\\d-\\d\\d\\d\\.qst$"));
  const QStringList names = QDir(contentDir + "/qst").entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (mainName.match(name).hasMatch()) {
      const int n = name.left(2).toInt();
      if (n >= 1 && n <= 20) counts[n] += 1;
    } else if (groupName.match(name).hasMatch()) {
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
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) {
    while (out.size() < kRecentSize && !f.atEnd()) {
      QByteArray line = f.readLine();
      while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
      out << QString::fromLatin1(line);
    }
  }
  while (out.size() < kRecentSize) out << QString();
  return out;
}

bool WriteRotationLog(const QString& path, const QString& number, const QStringList& recent) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray text = number.toLatin1() + "\r\n";
  for (int i = 0; i < kRecentSize - 1; ++i) text += (i < recent.size() ? recent[i].toLatin1() : QByteArray()) + "\r\n";
  return f.write(text) == text.size();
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
  const int avoid = (level >= 1 && level <= 20) ? AvoidCount(counts[level]) : 0;
  // The attempts below would never end without a drawable file: say so instead.
  if (!AnyDrawable(NumbersOnDisk(contentDir, ll), recent, avoid)) return {};
  for (;;) {
    const int num = static_cast<int>(rnd.Rnd() * 999.0f) + 1;
    const QString nnn = Three(num);
    const QString path = contentDir + "/qst/" + ll + "-" + nnn + ".qst";
    if (!QFileInfo::exists(path)) continue;
    if (Avoided(nnn, recent, avoid)) continue;
    WriteRotationLog(logPath, nnn, recent);  // an unwritable log is skipped
    return {true, path, 0};
  }
}

Draw DrawQualifierQuestion(const QString& contentDir, const QString& dataDir, const QuestionCounts& counts,
                           RandomSource& rnd, QStringList& recent) {
  bool any = false;
  for (int g = 1; g <= 5 && !any; ++g)
    any = AnyDrawable(NumbersOnDisk(contentDir, "F" + QString::number(g)),
                      ReadRotationLog(QualifierLogPath(dataDir, g)), AvoidCount(counts[15 + g]));
  if (!any) return {};
  for (;;) {
    const float r1 = rnd.Rnd();
    const float r2 = rnd.Rnd();
    const int g = static_cast<int>(r2 * 5.0f) + 1;
    const QString nnn = Three(static_cast<int>(r1 * 999.0f) + 1);
    const QString path = contentDir + "/qst/F" + QString::number(g) + "-" + nnn + ".qst";
    if (!QFileInfo::exists(path)) continue;
    const QString logPath = QualifierLogPath(dataDir, g);
    recent = ReadRotationLog(logPath);
    if (Avoided(nnn, recent, AvoidCount(counts[15 + g]))) continue;
    WriteRotationLog(logPath, nnn, recent);
    return {true, path, g};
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
