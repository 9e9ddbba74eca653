#include "base/fields.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace fields {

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

}  // namespace fields
