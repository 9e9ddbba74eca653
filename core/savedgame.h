#pragma once
// A save slot: one 63-byte record at offset 0 of "save\NN.sav".
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace saves {

inline constexpr int kSavedGameRecordSize = 63;
inline constexpr int kSlotCount = 9;

struct SavedGameRecord {
  QString SavedName;         // 40 characters, space padded
  int16_t NextQuestion = 0;  // 2 ... 15 when written by the game
  QString SavedDate;         // "dd.mm.yyyy"
  QString SavedTime;         // "hh:mm"
  int16_t AudienceLeft = 0;  // flags: -1 available, 0 used
  int16_t FiftyFiftyLeft = 0;
  int16_t PhoneLeft = 0;
};

QByteArray Serialize(const SavedGameRecord& r);
// Bytes short of 63 read as spaces (text) and zeros (integers).
SavedGameRecord Parse(const QByteArray& bytes);

// "<dir>/save/NN.sav" for slot 1 ... 9.
QString SlotPath(const QString& programDir, int slot);

struct SlotRead {
  SavedGameRecord record;
  int bytesRead = 0;  // how much of the record the file really held
};
std::optional<SlotRead> ReadSlot(const QString& path);
// Writes the 63 bytes at offset 0, creating the file if needed and keeping what a
// regular file held beyond them; the slot is replaced whole, never through a link.
bool WriteSlot(const QString& path, const SavedGameRecord& r);

}  // namespace saves
