#pragma once
// Question file names: "LL-NNN.qst" for the main levels, "FG-NNN.qst" for the
// qualifier groups, and how the start-up counting treats every other name.
#include <QString>

namespace qst {

inline constexpr int kLevels = 15;
inline constexpr int kGroups = 5;
inline constexpr int kMaxNumber = 999;

// A level or a qualifier group: main 1..15, qualifier 1..5.
struct Slot {
  bool qualifier = false;
  int index = 0;
  bool operator==(const Slot&) const = default;
  // Position in the start-up counts: 1..15 main, 16..20 qualifier.
  int CountIndex() const { return qualifier ? kLevels + index : index; }
  QString Label() const;        // "01" … "15", "F1" … "F5"
  QString SourceLevel() const;  // "1" … "15", "F1" … "F5"
};

QString FileName(Slot slot, int number);

// How the counting at start-up sees one name of the qst folder.
struct NameVerdict {
  int countIndex = 0;              // 1..20 when counted, 0 when ignored
  Slot slot;                       // meaningful when drawable
  int number = 0;                  // the NNN of the name when it has one
  bool drawable = false;           // counted and can come out of the draw
  QString why;                     // for ignored or never-drawn names: the reason
  bool looksLikeQuestion = false;  // ignored, but probably meant as a question file
};
NameVerdict ClassifyName(const QString& name);

// Any spelling of a question file name, upper or lower case; used to keep
// numbers free of clashes on file systems that ignore case.
bool MatchAnyCase(const QString& name, Slot* slot, int* number);

}  // namespace qst
