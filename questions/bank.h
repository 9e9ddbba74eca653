#pragma once
// The question bank on disk: counting the files, the rotation logs and the
// two random draws that avoid recently used questions.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "base/random.h"

namespace qbank {

// Index 1 ... 15 main levels, 16 ... 20 qualifier groups F1 ... F5; index 0 unused.
using QuestionCounts = std::array<int, 21>;

inline constexpr int kRecentSize = 50;
// A log line names a question number: longer lines are cut to this many bytes,
// and no more of a log than this is ever read.
inline constexpr int kLogLineKeep = 8;
inline constexpr int kLogScanLimit = 64 * 1024;

// Counts the files of "<contentDir>/qst" and returns the counting text "main + qualifier".
// Only a file that can be read is a question: one that cannot is neither counted
// nor drawn.
QString CountQuestions(const QString& contentDir, QuestionCounts& counts);

// 50 entries; missing lines read as empty.
QStringList ReadRotationLog(const QString& path);
// Line 1 the new number, then the old entries 1 ... 49, replacing the file whole;
// false when it cannot be written.
bool WriteRotationLog(const QString& path, const QString& number, const QStringList& recent);

int AvoidCount(int fileCount);

struct Draw {
  bool ok = false;   // false: nothing drawable (no readable file, only 000, or all avoided)
  QString path;      // full path of the drawn file
  int group = 0;     // qualifier group 1 ... 5
  QByteArray bytes;  // what the drawn file held, its record and no more
};

// `recent` is the drawing screen's own list of the last numbers (filled here from the log).
// The question files are read from "<contentDir>/qst", the rotation logs kept in "<dataDir>/logs".
Draw DrawMainQuestion(const QString& contentDir, const QString& dataDir, int level, const QuestionCounts& counts,
                      RandomSource& rnd, QStringList& recent);
Draw DrawQualifierQuestion(const QString& contentDir, const QString& dataDir, const QuestionCounts& counts,
                           RandomSource& rnd, QStringList& recent);
// The same for a program folder that holds both.
Draw DrawMainQuestion(const QString& programDir, int level, const QuestionCounts& counts, RandomSource& rnd,
                      QStringList& recent);
Draw DrawQualifierQuestion(const QString& programDir, const QuestionCounts& counts, RandomSource& rnd,
                           QStringList& recent);

QString MainLogPath(const QString& dataDir, int level);
QString QualifierLogPath(const QString& dataDir, int group);

}  // namespace qbank
