#pragma once
// Findings of the check, one line each: "where: error|warning|note: message".
#include <QString>

#include "commands.h"

namespace qst {

enum class Severity { Error, Warning, Note };

struct Report {
  int errors = 0, warnings = 0, notes = 0;
  void Add(const QString& where, Severity s, const QString& message) {
    const char* word = s == Severity::Error ? "error" : s == Severity::Warning ? "warning" : "note";
    (s == Severity::Error ? errors : s == Severity::Warning ? warnings : notes)++;
    Say(QStringLiteral("%1: %2: %3").arg(where, QLatin1String(word), message));
  }
};

}  // namespace qst
