/*
 * Converts question records between structs and fixed byte layouts, and reads or writes them as
 * whole files. Reading takes at most one record's bytes, pads them and slices the fields out by
 * offset; writing appends the fields in the same order and replaces the file. The layout carries
 * no names or lengths, so a changed width or order must be made in both the Serialize and the
 * Parse function, and in the record size.
 */
#include "questions/records.h"

#include <QFile>

#include "base/fields.h"
#include "base/files.h"

namespace qbank {

using fields::DecodeCp1250;
using fields::FixedField;
using fields::GetInt16;
using fields::PutInt16;

namespace {
QByteArray Padded(QByteArray bytes, int size) {
  // Missing text bytes read as spaces; the integer fields are zeroed by the caller.
  if (bytes.size() > size) bytes.truncate(size);
  const int had = bytes.size();
  bytes.append(QByteArray(size - had, ' '));
  return bytes;
}
QString Text(const QByteArray& b, int off, int width) {
  return DecodeCp1250(b.mid(off, width));
}
// Judges by the length before padding, since two padding spaces would read as 8224 (0x2020). The
// integer at 451 needs at least 453 bytes; with 452 it is 0.
int16_t IntOrZero(const QByteArray& b, int had, int off) {
  return off + 2 <= had ? GetInt16(b, off) : 0;
}
}  // namespace

// The text fields take 250 + 4 * 50 + 1 = 451 bytes, the percentages 8, the author 30 and the last
// integer 2, which makes 491.
QByteArray Serialize(const QuestionRecord& r) {
  QByteArray b;
  b += FixedField(r.QuestionText, 250);
  b += FixedField(r.AnswerA, 50);
  b += FixedField(r.AnswerB, 50);
  b += FixedField(r.AnswerC, 50);
  b += FixedField(r.AnswerD, 50);
  b += FixedField(r.CorrectLetter, 1);
  // Holds the place of the four integers at 451 to 458, so that the author, appended next, starts
  // at 459.
  b += QByteArray(8, '\0');
  PutInt16(b, 451, r.PercentA);
  PutInt16(b, 453, r.PercentB);
  PutInt16(b, 455, r.PercentC);
  PutInt16(b, 457, r.PercentD);
  b += FixedField(r.Author, 30);
  b += QByteArray(2, '\0');
  PutInt16(b, 489, r.Corrected);
  return b;
}

// Has four order letters and no percentages, so the author starts at 454 and the integer at 484,
// for 486 bytes in all.
QByteArray Serialize(const QualifierQuestionRecord& r) {
  QByteArray b;
  b += FixedField(r.QuestionText, 250);
  b += FixedField(r.AnswerA, 50);
  b += FixedField(r.AnswerB, 50);
  b += FixedField(r.AnswerC, 50);
  b += FixedField(r.AnswerD, 50);
  b += FixedField(r.CorrectOrder, 4);
  b += FixedField(r.Author, 30);
  b += QByteArray(2, '\0');
  PutInt16(b, 484, r.Corrected);
  return b;
}

QuestionRecord ParseQuestion(QByteArray raw) {
  // Taken before Padded fills the record up, because afterwards missing integers could not be told
  // from stored ones.
  const int had = static_cast<int>(raw.size());
  const QByteArray b = Padded(raw, kQuestionRecordSize);
  QuestionRecord r;
  r.QuestionText = Text(b, 0, 250);
  r.AnswerA = Text(b, 250, 50);
  r.AnswerB = Text(b, 300, 50);
  r.AnswerC = Text(b, 350, 50);
  r.AnswerD = Text(b, 400, 50);
  r.CorrectLetter = Text(b, 450, 1);
  r.PercentA = IntOrZero(b, had, 451);
  r.PercentB = IntOrZero(b, had, 453);
  r.PercentC = IntOrZero(b, had, 455);
  r.PercentD = IntOrZero(b, had, 457);
  r.Author = Text(b, 459, 30);
  r.Corrected = IntOrZero(b, had, 489);
  return r;
}

QualifierQuestionRecord ParseQualifier(QByteArray raw) {
  const int had = static_cast<int>(raw.size());
  const QByteArray b = Padded(raw, kQualifierRecordSize);
  QualifierQuestionRecord r;
  r.QuestionText = Text(b, 0, 250);
  r.AnswerA = Text(b, 250, 50);
  r.AnswerB = Text(b, 300, 50);
  r.AnswerC = Text(b, 350, 50);
  r.AnswerD = Text(b, 400, 50);
  r.CorrectOrder = Text(b, 450, 4);
  r.Author = Text(b, 454, 30);
  r.Corrected = IntOrZero(b, had, 484);
  return r;
}

namespace {
std::optional<QByteArray> ReadHead(const QString& path, int size) {
  return files::ReadHead(path, size);
}
bool WriteAll(const QString& path, const QByteArray& b) {
  return files::WriteWhole(path, b);
}
}  // namespace

// Only a failed read gives nullopt. A short file is still parsed, and an empty one yields blank
// texts and zero integers.
std::optional<QuestionRecord> ReadQuestionFile(const QString& path) {
  auto b = ReadHead(path, kQuestionRecordSize);
  if (!b) return std::nullopt;
  return ParseQuestion(*b);
}

std::optional<QualifierQuestionRecord> ReadQualifierFile(const QString& path) {
  auto b = ReadHead(path, kQualifierRecordSize);
  if (!b) return std::nullopt;
  return ParseQualifier(*b);
}

// Replaces any existing file whole, and returns false when that fails.
bool WriteQuestionFile(const QString& path, const QuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}
bool WriteQualifierFile(const QString& path, const QualifierQuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}

}  // namespace qbank
