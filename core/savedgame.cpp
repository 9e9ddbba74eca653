#include "core/savedgame.h"

#include <QFile>

#include "questions/files.h"
#include "questions/records.h"

namespace saves {

namespace {
// A slot holds one record; more than this beyond it is not carried over.
constexpr int kSlotKeepLimit = 64 * 1024;
}  // namespace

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
  const auto b = files::ReadHead(path, kSavedGameRecordSize);
  if (!b) return std::nullopt;
  return SlotRead{Parse(*b), static_cast<int>(b->size())};
}

bool WriteSlot(const QString& path, const SavedGameRecord& r) {
  // Whatever a regular file holds beyond the record is kept; the slot is
  // replaced whole, and a link in its place is never written through.
  QByteArray b = Serialize(r);
  if (const auto old = files::ReadHead(path, kSlotKeepLimit); old && old->size() > b.size()) b += old->mid(b.size());
  return files::WriteWhole(path, b);
}

}  // namespace saves
