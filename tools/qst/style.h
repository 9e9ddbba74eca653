#pragma once
// The bank's house style: the checks a well-kept bank passes on top of what
// the game itself needs.
#include <QDate>
#include <QList>
#include <QString>

#include "names.h"
#include "report.h"

namespace qst {

struct StyleRow {
  QString where;  // "file:line" of a source, or the name of a question file
  Slot slot;
  QString question;
  QString answers[4];
  QString right;  // a letter, or an order of four letters
  // Who wrote and checked the row and when to look at it again: known only
  // from a source with the full header.
  bool hasSourceColumns = false;
  QString writer, checker, review;
};

// Reports every house-style finding as a warning.
void CheckHouseStyle(const QList<StyleRow>& rows, const QDate& today, Report* report);

// The lines of a question as the game lays it out in a box of the given width
// (twips); a question that fits on one line is never wrapped.
QStringList QuestionLines(const QString& text, double boxWidth);

}  // namespace qst
