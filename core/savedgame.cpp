#include "core/savedgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <cerrno>

#include "base/fields.h"
#include "base/files.h"
#include "base/record_layout.h"
#include "base/spaces.h"
#include "core/prizes.h"

namespace saves {

namespace {

// Why a file could not be written into folder `dir`, from the system's error number.
QString WriteFailure(int error, const QString& dir) {
  // A used-up quota is told to the player as a full disk. An error number not listed here, 0
  // included, gets the general message.
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("Na disku už není místo.");
    case EROFS:
      return QStringLiteral("Složka %1 je jen pro čtení.").arg(dir);
    case EACCES:
    case EPERM:
      return QStringLiteral("Do složky %1 nelze zapisovat.").arg(dir);
    default:
      return QStringLiteral("Zápis do složky %1 se nezdařil.").arg(dir);
  }
}

}  // namespace

QString StoreableName(const QString& name) {
  QString out;
  // Composed first, so that a letter typed as base + mark counts as the one
  // letter the code page may well hold.
  const QList<uint> points = name.normalized(QString::NormalizationForm_C).toUcs4();
  // The loop goes by code point, not by QChar, so a character stored as a surrogate pair becomes
  // one "?" and not two.
  for (const uint cp : points) {
    const char32_t c = cp;
    const QString ch = QString::fromUcs4(&c, 1);
    if (QChar::category(cp) == QChar::Other_Control) {
      out += QLatin1Char('?');
      continue;
    }
    if (fields::FitsCp1250(ch)) {
      out += ch;
      continue;
    }
    const QString plain = ch.normalized(QString::NormalizationForm_KD);
    const QString base = plain.isEmpty() ? QString() : plain.left(1);
    const bool usable = !base.isEmpty() && base != ch && base.at(0).isLetterOrNumber() && fields::FitsCp1250(base);
    out += usable ? base : QStringLiteral("?");
  }
  return out;
}

namespace {
using S = SavedGameRecord;
// clang-format off
constexpr fields::Layout<S, 7> kSlot(kSavedGameRecordSize, {{
  fields::TextField<S>( 0, kNameWidth, &S::SavedName),
  fields::Int16Field<S>(40,            &S::NextQuestion),
  fields::TextField<S>(42, 10,         &S::SavedDate),
  fields::TextField<S>(52, 5,          &S::SavedTime),
  fields::Int16Field<S>(57,            &S::AudienceLeft),
  fields::Int16Field<S>(59,            &S::FiftyFiftyLeft),
  fields::Int16Field<S>(61,            &S::PhoneLeft),
}});
// clang-format on
}  // namespace

QByteArray Serialize(const SavedGameRecord& r) {
  return kSlot.Write(r);
}

SavedGameRecord Parse(const QByteArray& raw) {
  return kSlot.Read(raw);
}

SavedGameRecord RecordForSave(const GameToSave& game, const QDateTime& now) {
  SavedGameRecord r;
  // The cut comes last because composing can shorten the name: forty letters typed as base + mark
  // are eighty units before it and forty after.
  r.SavedName = StoreableName(TrimSpaces(game.playerName)).left(kNameWidth);
  r.NextQuestion = static_cast<int16_t>(game.nextQuestion);
  r.SavedDate = now.date().toString(QStringLiteral("dd.MM.yyyy"));
  r.SavedTime = now.time().toString(QStringLiteral("HH:mm"));
  r.AudienceLeft = game.audienceLeft;
  r.FiftyFiftyLeft = game.fiftyFiftyLeft;
  r.PhoneLeft = game.phoneLeft;
  return r;
}

QString SlotPath(const QString& dataDir, int slot) {
  // The number is padded to two digits, so slot 3 is "03.sav". The range of `slot` is not checked
  // here.
  return dataDir + QStringLiteral("/save/%1.sav").arg(slot, 2, 10, QLatin1Char('0'));
}

std::optional<SlotRead> ReadSlot(const QString& path) {
  const auto b = files::ReadHead(path, kSavedGameRecordSize);
  // Only a failed read gives nullopt. A short file still yields a record, and bytesRead tells the
  // caller how far to believe it.
  if (!b) return std::nullopt;
  return SlotRead{Parse(*b), static_cast<int>(b->size())};
}

bool WriteSlot(const QString& path, const SavedGameRecord& r, QString* why) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  const QFileInfo info(path);
  bool replaceHead = false;  // a file already there keeps what it holds after the record
  // Asked before exists() and isDir(), which follow a link and would judge its target instead.
  if (info.isSymLink()) {
    // A link in the slot's place is replaced by the slot itself: what it points
    // to is neither read nor changed.
  } else if (info.exists()) {
    if (info.isDir()) return fail(QStringLiteral("Na místě souboru %1 je složka.").arg(info.fileName()));
    if (!info.isFile()) return fail(QStringLiteral("Soubor %1 nelze přepsat.").arg(info.fileName()));
    // The mode bits, not only what this user may do: a file marked read-only
    // stays untouched even for a user who could write it anyway.
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.isWritable() || !(info.permissions() & kAnyWrite))
      return fail(QStringLiteral("Soubor %1 je jen pro čtení.").arg(info.fileName()));
    replaceHead = true;
  }
  if (!info.dir().exists()) return fail(QStringLiteral("Chybí složka %1.").arg(info.dir().dirName()));
  // Through a temporary file and a rename: the slot is whole or not written at all.
  int error = 0;
  bool readError = false;
  const bool written = replaceHead ? files::ReplaceHead(path, Serialize(r), &error, &readError)
                                   : files::WriteWhole(path, Serialize(r), &error);
  // Checked before `written`, so that trouble reading the old file is not reported as a folder
  // that cannot be written.
  if (readError) return fail(QStringLiteral("Soubor %1 nelze přečíst.").arg(info.fileName()));
  if (!written) return fail(WriteFailure(error, info.dir().dirName()));
  return true;
}

std::optional<SavedGameRecord> ResumableGame(const QString& path, QString* why) {
  auto fail = [why](const QString& reason) -> std::optional<SavedGameRecord> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const QString name = QFileInfo(path).fileName();
  const auto read = ReadSlot(path);
  if (!read) return fail(QStringLiteral("Soubor %1 nelze přečíst.").arg(name));
  // The length is tested as well as the question, because a file cut at 60 bytes can hold a valid
  // question number while its last two flags read as 0, which means used.
  if (read->bytesRead < kSavedGameRecordSize || read->record.NextQuestion < 2 || read->record.NextQuestion > 15)
    return fail(QStringLiteral("Soubor %1 je poškozený.").arg(name));
  if (!files::CanRemove(path))
    return fail(QStringLiteral("Soubor %1 nelze smazat, a uloženou hru lze načíst jen jednou.").arg(name));
  return read->record;
}

QString LongDate(const QString& stored) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
  const auto m = re.match(stored);
  if (m.hasMatch()) {
    // QDate takes year, month, day, the reverse of the stored order. "31.02.2026" fits the pattern
    // but is no valid date, so it falls through to the stored text.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (d.isValid()) return QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(d, QLocale::LongFormat);
  }
  return stored.trimmed();
}

QString ShortTime(const QString& stored) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
  const auto m = re.match(stored);
  if (m.hasMatch()) {
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    if (t.isValid()) return t.toString(QStringLiteral("H:mm"));
  }
  return stored.trimmed();
}

SlotListing ListSlot(const QString& path) {
  SlotListing l;
  if (!QFileInfo(path).isFile()) return l;
  l.exists = true;
  // An unreadable file lists as an occupied slot without a name.
  const SavedGameRecord r = ReadSlot(path).value_or(SlotRead{}).record;
  // The amount belongs to the question still to be played. For an unreadable file NextQuestion is
  // 0 and has no amount, so this text is just the four spaces.
  l.first = TrimSpaces(r.SavedName) + QStringLiteral("    ") + prizes::OdpovidajiciPenize(r.NextQuestion);
  QStringList when;
  // An empty date or time is left out, so the separator appears only between two texts.
  for (const QString& part : {LongDate(r.SavedDate), ShortTime(r.SavedTime)})
    if (!part.isEmpty()) when << part;
  l.second = when.join(QStringLiteral("  "));
  return l;
}

}  // namespace saves
