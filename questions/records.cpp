#include "questions/records.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include "questions/files.h"

namespace qbank {

namespace {
// Windows-1250 leaves these five bytes without a character; the converter
// would pass them through as C1 controls.
constexpr unsigned char kUndefinedBytes[] = {0x81, 0x83, 0x88, 0x90, 0x98};
bool UndefinedByte(unsigned char b) {
  for (unsigned char u : kUndefinedBytes)
    if (u == b) return true;
  return false;
}
}  // namespace

QString DecodeCp1250(const QByteArray& bytes) {
  QStringDecoder dec("windows-1250");
  QString out = dec.decode(bytes);
  // One character per byte: an undefined byte reads as the replacement character.
  if (out.size() == bytes.size())
    for (qsizetype i = 0; i < bytes.size(); ++i)
      if (UndefinedByte(static_cast<unsigned char>(bytes[i]))) out[i] = QChar::ReplacementCharacter;
  return out;
}

QByteArray EncodeCp1250(const QString& text, bool* ok) {
  QStringEncoder enc("windows-1250", QStringConverter::Flag::Stateless);
  QByteArray out = enc.encode(text);
  if (ok) {
    // A character without a code comes out as '?': compare the round trip.
    *ok = !enc.hasError() && DecodeCp1250(out) == text && !text.contains(QChar::ReplacementCharacter);
  }
  return out;
}

bool FitsCp1250(const QString& text) {
  // Every character the code page defines, decoded once: a lookup per
  // character instead of a converter per call.
  static const QSet<char16_t> defined = [] {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
      if (!UndefinedByte(static_cast<unsigned char>(b))) bytes.append(static_cast<char>(b));
    QStringDecoder decoder("windows-1250");
    const QString decoded = decoder.decode(bytes);
    QSet<char16_t> out;
    for (const QChar c : decoded) out.insert(c.unicode());
    return out;
  }();
  for (const QChar c : text)
    if (!defined.contains(c.unicode())) return false;
  return true;
}

QByteArray FixedField(const QString& text, int width) {
  QByteArray b = EncodeCp1250(text);
  if (b.size() > width) b.truncate(width);
  while (b.size() < width) b.append(' ');
  return b;
}

int16_t GetInt16(const QByteArray& b, int offset) {
  if (offset + 1 >= b.size()) return 0;
  const auto lo = static_cast<uint8_t>(b[offset]);
  const auto hi = static_cast<uint8_t>(b[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void PutInt16(QByteArray& b, int offset, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  b[offset] = static_cast<char>(u & 0xff);
  b[offset + 1] = static_cast<char>(u >> 8);
}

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
int16_t IntOrZero(const QByteArray& b, int had, int off) {
  return off + 2 <= had ? GetInt16(b, off) : 0;
}
}  // namespace

QByteArray Serialize(const QuestionRecord& r) {
  QByteArray b;
  b += FixedField(r.QuestionText, 250);
  b += FixedField(r.AnswerA, 50);
  b += FixedField(r.AnswerB, 50);
  b += FixedField(r.AnswerC, 50);
  b += FixedField(r.AnswerD, 50);
  b += FixedField(r.CorrectLetter, 1);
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

bool WriteQuestionFile(const QString& path, const QuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}
bool WriteQualifierFile(const QString& path, const QualifierQuestionRecord& r) {
  return WriteAll(path, Serialize(r));
}

}  // namespace qbank
