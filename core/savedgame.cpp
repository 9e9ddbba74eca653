#include "core/savedgame.h"

#include <QFile>

#include "questions/records.h"

namespace saves {

QByteArray Serialize(const SavedGameRecord& r) {
  QByteArray b;
  b += qbank::FixedField(r.SavedName, 40);
  b += QByteArray(2, '\0');
  qbank::PutInt16(b, 40, r.NextQuestion);
  b += qbank::FixedField(r.SavedDate, 10);
  b += qbank::FixedField(r.SavedTime, 5);
  b += QByteArray(6, '\0');
  qbank::PutInt16(b, 57, r.AudienceLeft);
  qbank::PutInt16(b, 59, r.FiftyFiftyLeft);
  qbank::PutInt16(b, 61, r.PhoneLeft);
  return b;
}

SavedGameRecord Parse(const QByteArray& raw) {
  QByteArray b = raw.left(kSavedGameRecordSize);
  const int had = static_cast<int>(b.size());
  b.append(QByteArray(kSavedGameRecordSize - had, ' '));
  auto num = [&](int off) -> int16_t { return off + 2 <= had ? qbank::GetInt16(b, off) : 0; };
  SavedGameRecord r;
  r.SavedName = qbank::DecodeCp1250(b.mid(0, 40));
  r.NextQuestion = num(40);
  r.SavedDate = qbank::DecodeCp1250(b.mid(42, 10));
  r.SavedTime = qbank::DecodeCp1250(b.mid(52, 5));
  r.AudienceLeft = num(57);
  r.FiftyFiftyLeft = num(59);
  r.PhoneLeft = num(61);
  return r;
}

QString SlotPath(const QString& programDir, int slot) {
  return programDir + QStringLiteral("/save/%1.sav").arg(slot, 2, 10, QLatin1Char('0'));
}

std::optional<SlotRead> ReadSlot(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray b = f.read(kSavedGameRecordSize);
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return SlotRead{Parse(b), static_cast<int>(b.size())};
}

bool WriteSlot(const QString& path, const SavedGameRecord& r) {
  QFile f(path);
  // ReadWrite keeps whatever the file holds beyond the record.
  if (!f.open(QIODevice::ReadWrite)) return false;
  if (!f.seek(0)) return false;
  const QByteArray b = Serialize(r);
  return f.write(b) == b.size();
}

}  // namespace saves
