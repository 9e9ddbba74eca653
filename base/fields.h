#pragma once
// The fields of the game's fixed-width records: Windows-1250 text padded with
// spaces, 16-bit little-endian integers.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace fields {

// Encoding pads with spaces or cuts to the width.
QString DecodeCp1250(const QByteArray& bytes);
QByteArray EncodeCp1250(const QString& text, bool* ok = nullptr);  // ok=false if a character has no code
bool FitsCp1250(const QString& text);
QByteArray FixedField(const QString& text, int width);

// 0 when the record ends before the field.
int16_t GetInt16(const QByteArray& b, int offset);
void PutInt16(QByteArray& b, int offset, int16_t v);

}  // namespace fields
