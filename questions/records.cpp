/*
 * Turns question records into fixed-width bytes and back, and moves them between memory and one
 * file each. Two constant layouts hold the offset of each field, and both reading and writing go
 * through them, so the two directions cannot drift apart. A read takes the head of the file and
 * hands it to the parser; a write serializes the record and passes on the whole buffer. The
 * layouts describe a stored format: moving an offset makes existing files read wrongly.
 */
#include "questions/records.h"

#include <array>
#include <utility>

#include "base/files.h"
#include "base/record_layout.h"

namespace qbank {

using fields::Int16Field;
using fields::TextField;

namespace {
// The question and its four answers open both question records.
template <class R>
constexpr std::array<fields::Field<R>, 5> QuestionAndAnswers() {
  // clang-format off
  return {{
    TextField<R>(  0, kQuestionTextWidth, &R::QuestionText),
    TextField<R>(250, kAnswerWidth,       &R::AnswerA),
    TextField<R>(300, kAnswerWidth,       &R::AnswerB),
    TextField<R>(350, kAnswerWidth,       &R::AnswerC),
    TextField<R>(400, kAnswerWidth,       &R::AnswerD),
  }};
  // clang-format on
}
using Q = QuestionRecord;
using O = QualifierQuestionRecord;
// clang-format off
constexpr fields::Layout<Q, 12> kQuestion(kQuestionRecordSize, fields::Join(QuestionAndAnswers<Q>(), std::array{
  TextField<Q>(450, 1,            &Q::CorrectLetter),
  Int16Field<Q>(451,              &Q::PercentA),
  Int16Field<Q>(453,              &Q::PercentB),
  Int16Field<Q>(455,              &Q::PercentC),
  Int16Field<Q>(457,              &Q::PercentD),
  TextField<Q>(459, kAuthorWidth, &Q::Author),
  Int16Field<Q>(489,              &Q::Corrected),
}));
// The five shared fields end at byte 450; then come the order at 450 ... 453, the author at 454
// ... 483 and the integer at 484 ... 485, which makes 486 bytes.
constexpr fields::Layout<O, 8> kQualifier(kQualifierRecordSize, fields::Join(QuestionAndAnswers<O>(), std::array{
  TextField<O>(450, 4,            &O::CorrectOrder),
  TextField<O>(454, kAuthorWidth, &O::Author),
  Int16Field<O>(484,              &O::Corrected),
}));
// clang-format on
}  // namespace

QByteArray Serialize(const QuestionRecord& r) {
  return kQuestion.Write(r);
}
QByteArray Serialize(const QualifierQuestionRecord& r) {
  return kQualifier.Write(r);
}
// Takes the buffer by value so that it can be moved on into the layout.
QuestionRecord ParseQuestion(QByteArray raw) {
  return kQuestion.Read(std::move(raw));
}
QualifierQuestionRecord ParseQualifier(QByteArray raw) {
  return kQualifier.Read(std::move(raw));
}

namespace {
std::optional<QByteArray> ReadHead(const QString& path, int size) {
  return files::ReadHead(path, size);
}
bool WriteAll(const QString& path, const QByteArray& b) {
  return files::WriteWhole(path, b);
}
}  // namespace

std::optional<QuestionRecord> ReadQuestionFile(const QString& path) {
  auto b = ReadHead(path, kQuestionRecordSize);
  if (!b) return std::nullopt;
  return ParseQuestion(*b);
}

std::optional<QualifierQuestionRecord> ReadQualifierFile(const QString& path) {
  // The size must belong to the layout that parses the bytes: this record is five bytes shorter
  // than the main one, 486 against 491.
  auto b = ReadHead(path, kQualifierRecordSize);
  if (!b) return std::nullopt;
  return ParseQualifier(*b);
}

bool WriteQuestionFile(const QString& path, const QuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}
bool WriteQualifierFile(const QString& path, const QualifierQuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}

}  // namespace qbank
