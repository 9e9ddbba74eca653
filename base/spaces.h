#pragma once
// The game's texts are padded with spaces, and spaces are all that trimming
// takes away: a tab, a line break or a non-breaking space belongs to the text.
#include <QByteArray>
#include <QString>

inline QString TrimSpaces(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  return text.mid(from, to - from);
}

inline QByteArray TrimSpaces(const QByteArray& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  return text.mid(from, to - from);
}

// A player's name loses every kind of blank around it (no-break and other wide
// spaces too): a name of blanks alone is no name.
inline QString TrimName(const QString& name) {
  qsizetype from = 0, to = name.size();
  while (from < to && name[from].isSpace()) ++from;
  while (to > from && name[to - 1].isSpace()) --to;
  return name.mid(from, to - from);
}
