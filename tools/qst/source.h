#pragma once
// The readable question source: UTF-8, tab-separated, one question per row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "names.h"

namespace qst {

inline constexpr char kHeader[] = "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected";

struct SourceRow {
  QString file;
  int line = 0;
  Slot slot;
  QString question;
  QString answers[4];
  QString right;  // one letter (main) or four letters (qualifier)
  QString author;
  int16_t corrected = 0;
};

// "file:line: message", the form compilers use, so editors can jump to it.
struct SourceError {
  QString file;
  int line = 0;
  QString message;
  QString Text() const { return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message); }
};

// Reads a whole source; every bad row is reported, good rows are returned.
QList<SourceRow> ParseSource(const QString& fileName, const QByteArray& bytes, QList<SourceError>* errors);

// One exported row, without its line end.
QString FormatRow(const SourceRow& row);

}  // namespace qst
