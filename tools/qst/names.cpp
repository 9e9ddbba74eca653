/*
 * Turns slots and numbers into question file names and reads such names back. ClassifyName tries
 * the two exact patterns first and falls back on MatchAnyCase only to explain a name whose case is
 * wrong. Being counted and being drawable are separate results, so a name can have a count index
 * and still never be drawn.
 */
#include "names.h"

#include <QRegularExpression>

namespace qst {

// Padded to two digits for file names: level 7 gives "07", group 3 gives "F3".
QString Slot::Label() const {
  return qualifier ? QStringLiteral("F%1").arg(index) : QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}

// Not padded: level 7 is "7" here.
QString Slot::SourceLevel() const {
  return qualifier ? QStringLiteral("F%1").arg(index) : QString::number(index);
}

// Level 7 with number 12 gives "07-012.qst". Three digits is a minimum width, so callers stay
// within kMaxNumber.
QString FileName(Slot slot, int number) {
  return QStringLiteral("%1-%2.qst").arg(slot.Label()).arg(number, 3, 10, QLatin1Char('0'));
}

NameVerdict ClassifyName(const QString& name) {
  static const QRegularExpression mainPattern(QStringLiteral("^([0-9]{2})-([0-9]{3})\\.qst$"));
  static const QRegularExpression ffPattern(QStringLiteral("^F([0-9])-([0-9]{3})\\.qst$"));
  NameVerdict v;
  if (const auto m = mainPattern.match(name); m.hasMatch()) {
    const int prefix = m.captured(1).toInt();
    v.number = m.captured(2).toInt();
    v.looksLikeQuestion = true;
    if (prefix < 1 || prefix > 20) {
      v.why = QStringLiteral("prefix %1 is outside 01-20: not counted").arg(m.captured(1));
      return v;
    }
    // Set before the test for 16-20, because those prefixes do count: 17 adds to the same count as
    // group F2.
    v.countIndex = prefix;
    if (prefix > kLevels) {
      v.why = QStringLiteral("prefix %1 counts towards qualifier group F%2 but is never drawn (use F%2-NNN.qst)")
                  .arg(prefix)
                  .arg(prefix - kLevels);
      return v;
    }
    v.slot = {false, prefix};
  } else if (const auto f = ffPattern.match(name); f.hasMatch()) {
    const int group = f.captured(1).toInt();
    v.number = f.captured(2).toInt();
    v.looksLikeQuestion = true;
    if (group < 1 || group > kGroups) {
      v.why = QStringLiteral("group F%1 does not exist (F1-F5): not counted").arg(group);
      return v;
    }
    // Groups follow the main levels: F2 gets 15 + 2 = 17.
    v.countIndex = kLevels + group;
    v.slot = {true, group};
  } else {
    // For example "f1-003.qst": the reason then shows the expected spelling, "F1-003.qst".
    Slot s;
    int n = 0;
    if (MatchAnyCase(name, &s, &n)) {
      v.looksLikeQuestion = true;
      v.why = QStringLiteral("not counted: names are case-sensitive, expected %1").arg(FileName(s, n));
    } else {
      v.why = QStringLiteral("not a question file name (LL-NNN.qst or FG-NNN.qst): not counted");
    }
    return v;
  }
  // countIndex and slot are already set here, so the name stays counted.
  if (v.number == 0) {
    v.why = QStringLiteral("number 000 is counted but never drawn");
    return v;
  }
  v.drawable = true;
  return v;
}

// Checks the shape only, not the range: "99-001.qst" matches too. On false, slot and number are
// left as they were.
bool MatchAnyCase(const QString& name, Slot* slot, int* number) {
  static const QRegularExpression any(QStringLiteral("^(?:([0-9]{2})|F([0-9]))-([0-9]{3})\\.qst$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const auto m = any.match(name);
  if (!m.hasMatch()) return false;
  if (m.hasCaptured(1) && !m.captured(1).isEmpty()) {
    *slot = {false, m.captured(1).toInt()};
  } else {
    *slot = {true, m.captured(2).toInt()};
  }
  *number = m.captured(3).toInt();
  return true;
}

}  // namespace qst
