#pragma once
// A save slot: one 63-byte record at offset 0 of "save\NN.sav", and how a slot
// is listed on the save and load screens.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace saves {

inline constexpr int kSavedGameRecordSize = 63;
inline constexpr int kSlotCount = 9;
inline constexpr int kNameWidth = 40;

struct SavedGameRecord {
  QString SavedName;         // 40 characters, space padded
  int16_t NextQuestion = 0;  // 2 ... 15 when written by the game
  QString SavedDate;         // "dd.mm.yyyy"
  QString SavedTime;         // "hh:mm"
  int16_t AudienceLeft = 0;  // flags: -1 available, 0 used
  int16_t FiftyFiftyLeft = 0;
  int16_t PhoneLeft = 0;
};

// The name as the slot can hold it: every character Windows-1250 has no code
// for is replaced by a visible stand-in, one for one: its base letter when it
// is a letter with marks the code page lacks ("ñ" -> "n"), otherwise "?".
// Control characters become "?" as well.
QString StoreableName(const QString& name);

QByteArray Serialize(const SavedGameRecord& r);
// Bytes short of 63 read as spaces (text) and zeros (integers).
SavedGameRecord Parse(const QByteArray& bytes);

// The record of a game saved at `now`: the name trimmed and made storeable,
// the date "dd.mm.yyyy" and the time "hh:mm".
struct GameToSave {
  QString playerName;
  int nextQuestion = 0;
  int16_t audienceLeft = 0, fiftyFiftyLeft = 0, phoneLeft = 0;
};
SavedGameRecord RecordForSave(const GameToSave& game, const QDateTime& now);

// "<dir>/save/NN.sav" for slot 1 ... 9.
QString SlotPath(const QString& dataDir, int slot);

struct SlotRead {
  SavedGameRecord record;
  int bytesRead = 0;  // how much of the record the file really held
};
std::optional<SlotRead> ReadSlot(const QString& path);
// The game in a slot, when it can be resumed: the whole record read, a question
// 2 ... 15 to go on at, and the file can be removed once the game is on again
// (a saved game is resumed once). Otherwise nullopt and `why` (if given) says
// in Czech what stands in the way; the slot is left as it is.
std::optional<SavedGameRecord> ResumableGame(const QString& path, QString* why = nullptr);

// Writes the 63 bytes at offset 0 of the slot, whole or not at all (through a
// temporary file that replaces the slot only when complete; a link in its
// place is replaced, never written through). Whatever a
// longer file holds beyond the record stays after it. On failure the slot is
// untouched and `why` (if given) says in Czech what stood in the way.
bool WriteSlot(const QString& path, const SavedGameRecord& r, QString* why = nullptr);

// What the two labels of a slot row show.
struct SlotListing {
  bool exists = false;  // a regular file is in the slot's place
  QString first;        // name, four spaces, amount ("" for an empty slot)
  QString second;       // long date, two spaces, "h:mm"
};
// An empty slot (no file, or something other than a file in its place) lists
// two empty texts. A file that cannot be read, or holds less than a record,
// lists as occupied with whatever could be read. A date or time that is not
// one lists as stored.
SlotListing ListSlot(const QString& path);
// The stored "dd.mm.yyyy" in the long Czech form ("středa 16. prosince 2026").
QString LongDate(const QString& stored);
// The stored "hh:mm" as "h:mm" (09:05 -> 9:05).
QString ShortTime(const QString& stored);

}  // namespace saves
