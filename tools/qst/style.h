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
  // The difficulty panel's shares (0-100 % of adults who would know the
  // answer), from the ratings kept beside the sources; empty if not rated.
  QList<int> panelShares;
};

// The level the difficulty panel's median share places a main question at:
// 15 for a median of at most 5 %, 11 for 20-29 %, 6 for 60-69 % (the table
// in the README).
int PanelLevel(double medianShare);
double Median(QList<int> values);

// Reports every house-style finding as a warning.
void CheckHouseStyle(const QList<StyleRow>& rows, const QDate& today, Report* report);

// The lines of a question as the game lays it out in a box of the given width
// (twips); a question that fits on one line is never wrapped.
QStringList QuestionLines(const QString& text, double boxWidth);

}  // namespace qst
