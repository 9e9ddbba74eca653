#pragma once
// The fixed-width question records: one record per file, Windows-1250 text
// padded with spaces, 16-bit little-endian integers, no padding between fields.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace qbank {

inline constexpr int kQuestionRecordSize = 491;
inline constexpr int kQualifierRecordSize = 486;
inline constexpr int kQuestionTextWidth = 250;
inline constexpr int kAnswerWidth = 50;
inline constexpr int kAuthorWidth = 30;

struct QuestionRecord {
  QString QuestionText;  // as stored: padded to 250 characters
  QString AnswerA, AnswerB, AnswerC, AnswerD;
  QString CorrectLetter;  // one character
  int16_t PercentA = 0, PercentB = 0, PercentC = 0, PercentD = 0;
  QString Author;
  int16_t Corrected = 0;
};

struct QualifierQuestionRecord {
  QString QuestionText;
  QString AnswerA, AnswerB, AnswerC, AnswerD;
  QString CorrectOrder;  // four letters
  QString Author;
  int16_t Corrected = 0;
};

QByteArray Serialize(const QuestionRecord& r);
QByteArray Serialize(const QualifierQuestionRecord& r);
// Bytes shorter than the record read as spaces (text) and zeros (integers).
QuestionRecord ParseQuestion(QByteArray bytes);
QualifierQuestionRecord ParseQualifier(QByteArray bytes);

// Reads record 1 of a file; nullopt when the file cannot be opened or read.
std::optional<QuestionRecord> ReadQuestionFile(const QString& path);
std::optional<QualifierQuestionRecord> ReadQualifierFile(const QString& path);
bool WriteQuestionFile(const QString& path, const QuestionRecord& r);
bool WriteQualifierFile(const QString& path, const QualifierQuestionRecord& r);

}  // namespace qbank
