#pragma once
// The readable question source: UTF-8, tab-separated, one question per row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "names.h"

namespace qst {

// The nine columns that reach the question files, and the full header with the
// four source-only columns: who wrote and who checked a row, its topic, and
// when a fact that may change must be looked at again.
inline constexpr char kHeader[] = "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected";
inline constexpr char kFullHeader[] =
    "level\tquestion\tA\tB\tC\tD\tright\tauthor\tcorrected\ttopic\twriter\tchecker\treview";

// The topics a row may name.
inline constexpr const char* kTopics[] = {"historie", "zeměpis", "jazyk", "literatura", "hudba", "film",
                                          "věda",     "příroda", "sport", "umění",      "život"};

struct SourceRow {
  QString file;
  int line = 0;
  Slot slot;
  QString question;
  QString answers[4];
  QString right;  // one letter (main) or four letters (qualifier)
  QString author;
  int16_t corrected = 0;
  // Source-only columns; empty when the source has the nine-column header.
  bool hasSourceColumns = false;
  QString topic;
  QString writer;   // "R0" … "R9"
  QString checker;  // "R0" … "R9", or empty while nobody has checked the row
  QString review;   // "YYYY-MM-DD", or empty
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

// Reads every *.tsv of a folder in name order, as ParseSource does. Returns
// false when the folder or a file cannot be read (said on stderr); *fileNames
// gets the paths read.
bool ReadSourceFolder(const QString& dir, QList<SourceRow>* rows, QList<SourceError>* errors,
                      QStringList* fileNames = nullptr);

// One exported row, without its line end: nine columns, or thirteen when
// withSourceColumns is set.
QString FormatRow(const SourceRow& row, bool withSourceColumns = false);

}  // namespace qst
