#pragma once
// A fixed-width record described once, as a table of its fields (offset,
// width, codec and the member it fills), which both writes and reads it:
// Windows-1250 text padded with spaces, 16-bit little-endian integers.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fields.h"

namespace fields {

enum class Codec { Text, Int16 };

template <class Record>
struct Field {
  int offset;
  int width;
  Codec codec;
  QString Record::*text = nullptr;
  int16_t Record::*number = nullptr;
};

template <class Record>
constexpr Field<Record> TextField(int offset, int width, QString Record::*member) {
  return {offset, width, Codec::Text, member, nullptr};
}
template <class Record>
constexpr Field<Record> Int16Field(int offset, int16_t Record::*member) {
  return {offset, 2, Codec::Int16, nullptr, member};
}

// A record's size and its fields, which follow one another from offset 0 to
// the end without gaps or overlaps: a table that breaks this does not compile.
template <class Record, std::size_t N>
struct Layout {
  int size;
  std::array<Field<Record>, N> fields;

  consteval Layout(int recordSize, const std::array<Field<Record>, N>& table) : size(recordSize), fields(table) {
    int next = 0;
    for (const Field<Record>& f : fields) {
      if (f.offset != next || f.width <= 0 || (f.codec == Codec::Int16 && f.width != 2))
        throw "the fields of a record must follow one another";
      next += f.width;
    }
    if (next != size) throw "the fields must fill the record";
  }

  QByteArray Write(const Record& r) const {
    QByteArray b(size, '\0');
    for (const Field<Record>& f : fields) {
      if (f.codec == Codec::Text)
        b.replace(f.offset, f.width, FixedField(r.*f.text, f.width));
      else
        PutInt16(b, f.offset, r.*f.number);
    }
    return b;
  }

  // Bytes beyond the record are left out; bytes short of it read as spaces
  // (text) and zeros (integers).
  Record Read(QByteArray bytes) const {
    if (bytes.size() > size) bytes.truncate(size);
    const int had = static_cast<int>(bytes.size());
    bytes.append(QByteArray(size - had, ' '));
    Record r;
    for (const Field<Record>& f : fields) {
      if (f.codec == Codec::Text)
        r.*f.text = DecodeCp1250(bytes.mid(f.offset, f.width));
      else
        r.*f.number = f.offset + 2 <= had ? GetInt16(bytes, f.offset) : 0;
    }
    return r;
  }
};

// Two tables as one: the fields of `head`, then those of `tail`.
template <class Record, std::size_t A, std::size_t B>
constexpr std::array<Field<Record>, A + B> Join(const std::array<Field<Record>, A>& head,
                                                const std::array<Field<Record>, B>& tail) {
  std::array<Field<Record>, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = head[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = tail[i];
  return out;
}

}  // namespace fields
