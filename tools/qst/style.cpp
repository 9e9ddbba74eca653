#include "style.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

#include "resources/fonts.h"
#include "resources/textfit.h"

namespace qst {

namespace {

constexpr QChar kNbsp(0x00A0);
// The qualifier screen lays its question out in a box a little wider than the main game's.
constexpr double kQualifierQuestionBoxWidth = 7815;

// Words Czech writes in lower case even at the head of a name ("svatý Václav",
// "král Jiří z Poděbrad", "řeka Labe").
const char* const kLowerBeforeNames[] = {"svatý", "svatá",     "svaté", "sv.",  "král",  "královna",
                                         "císař", "císařovna", "papež", "řeka", "jezero"};

// One-letter words that must not end a line.
const QString kOneLetterWords = QStringLiteral("aikosuvzAIKOSUVZ");

// For comparing texts: case folded, any run of spaces one space.
QString Folded(const QString& s) {
  QString t = s;
  t.replace(kNbsp, QLatin1Char(' '));
  return t.simplified().toCaseFolded();
}

// The words of a text, case folded, punctuation dropped.
QSet<QString> WordSet(const QString& s) {
  static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
  QSet<QString> words;
  // Five letters keep a Czech word's stem and drop most of its ending ("hlavní", "hlavním").
  for (const QString& w : Folded(s).split(nonWord, Qt::SkipEmptyParts)) words.insert(w.left(5));
  return words;
}

int WordCount(const QString& s) {
  QString t = s;
  t.replace(kNbsp, QLatin1Char(' '));
  return t.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

double Dice(const QSet<QString>& a, const QSet<QString>& b) {
  if (a.isEmpty() && b.isEmpty()) return 1;
  int shared = 0;
  for (const QString& w : a) shared += b.contains(w);
  return 2.0 * shared / (a.size() + b.size());
}

QString FirstWord(const QString& s) {
  QString t = s;
  t.replace(kNbsp, QLatin1Char(' '));
  return t.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

// An abbreviation in capitals ("DNA", "SAPO") or a letter with a number
// ("K2") says nothing about the case style.
bool IsAbbreviation(const QString& word) {
  int upper = 0;
  for (const QChar c : word) {
    if (c.isLower()) return false;
    upper += c.isUpper();
  }
  return upper >= 2 || (upper == 1 && word.size() > 1);
}

enum class Case { Neutral, Capital, Lower };

// How an answer starts; numbers, abbreviations and sentence-like answers
// (four words or more) are neutral.
Case CaseOf(const QString& answer) {
  // A letter alone ("I", "CH") names the letter.
  if (answer.size() == 1 || !answer[0].isLetter()) return Case::Neutral;
  if (IsAbbreviation(FirstWord(answer)) || WordCount(answer) >= 4) return Case::Neutral;
  return answer[0].isUpper() ? Case::Capital : Case::Lower;
}

QString LowerFirst(const QString& s) {
  return s.isEmpty() ? s : s.left(1).toLower() + s.mid(1);
}

QString AnswerName(int a) {
  return QStringLiteral("answer %1").arg(QChar('A' + a));
}

int RightIndex(const StyleRow& row) {
  if (row.slot.qualifier || row.right.size() != 1) return -1;
  const int i = row.right[0].unicode() - 'A';
  return i >= 0 && i < 4 ? i : -1;
}

// The band of five levels a main level belongs to: "1–5", "6–10", "11–15".
QString Band(const Slot& slot) {
  const int first = (slot.index - 1) / 5 * 5 + 1;
  return QStringLiteral("%1–%2").arg(first).arg(first + 4);
}

// Names that Czech also writes in lower case with another meaning: the
// heavenly bodies "Země", "Slunce", "Měsíc" (a country, sunshine, a month),
// the moon "Titan" (the metal).
const char* const kNamesAlsoCommon[] = {"Země", "Slunce", "Měsíc", "Titan"};

// A level with this many rows whose capitalised answers another row writes in
// lower case has the habit of capitalising common words; below it, a row is
// more likely a name that is also a common word ("Pátek", Robinson's companion).
constexpr int kCapitalHabitRows = 5;

void CheckCase(const QList<StyleRow>& rows, Report* report) {
  // Every answer written in lower case somewhere in the bank.
  QHash<QString, QString> lowerSpelling;
  for (const StyleRow& row : rows)
    for (const QString& a : row.answers)
      if (CaseOf(a) == Case::Lower && !lowerSpelling.contains(a)) lowerSpelling.insert(a, row.where);
  QSet<QString> alsoCommon;
  for (const char* n : kNamesAlsoCommon) alsoCommon.insert(QString::fromUtf8(n));

  struct Twin {
    QString where, message;
  };
  QMap<int, QList<QList<Twin>>> twinsByLevel;  // count index -> rows -> findings
  for (const StyleRow& row : rows) {
    QHash<QString, int> smallHeads;  // words written small before a name, heading capitalised answers
    QList<Twin> twins;
    for (int a = 0; a < 4; ++a) {
      const QString& text = row.answers[a];
      if (CaseOf(text) != Case::Capital) continue;
      const QString first = FirstWord(text).toLower();
      for (const char* w : kLowerBeforeNames)
        if (first == QString::fromUtf8(w)) ++smallHeads[first];
      if (alsoCommon.contains(text)) continue;
      if (const auto it = lowerSpelling.constFind(LowerFirst(text)); it != lowerSpelling.cend())
        twins.append(
            {row.where,
             QStringLiteral("%1 \"%2\" is written \"%3\" at %4").arg(AnswerName(a), text, it.key(), it.value())});
    }
    if (!twins.isEmpty()) twinsByLevel[row.slot.CountIndex()].append(twins);
    // One such answer may be a title ("Svatý Václave", the hymn); a row of them is a habit.
    for (auto it = smallHeads.cbegin(); it != smallHeads.cend(); ++it) {
      if (it.value() >= 2)
        report->Add(row.where, Severity::Warning,
                    QStringLiteral("%1 answers start with \"%2\" in capitals: Czech writes it in lower case "
                                   "before a name")
                        .arg(it.value())
                        .arg(it.key()));
    }
  }
  for (auto it = twinsByLevel.cbegin(); it != twinsByLevel.cend(); ++it) {
    const bool habit = it.value().size() >= kCapitalHabitRows;
    for (const QList<Twin>& rowTwins : it.value()) {
      for (const Twin& t : rowTwins) {
        if (habit)
          report->Add(t.where, Severity::Warning,
                      QStringLiteral("%1: answers are lower case except names (%2 rows of this level capitalise "
                                     "words written small elsewhere)")
                          .arg(t.message)
                          .arg(it.value().size()));
        else
          report->Add(t.where, Severity::Note,
                      QStringLiteral("%1: fine for a name, otherwise write it in lower case").arg(t.message));
      }
    }
  }
}

void CheckMinus(const StyleRow& row, Report* report) {
  // A hyphen that stands for a sign: at the start or after a space or bracket, before a digit.
  static const QRegularExpression hyphenMinus(QStringLiteral("(^|[\\s(\\[/=])-(?=\\d)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
  const auto check = [&](const QString& field, const QString& text) {
    if (hyphenMinus.match(text).hasMatch())
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("%1 \"%2\" writes a minus as a hyphen: use \"–\" (U+2013)").arg(field, text));
  };
  check(QStringLiteral("question"), row.question);
  for (int a = 0; a < 4; ++a) check(AnswerName(a), row.answers[a]);
}

void CheckLineEnds(const StyleRow& row, Report* report) {
  const double box = row.slot.qualifier ? kQualifierQuestionBoxWidth : res::kQuestionBoxWidth;
  const QStringList lines = QuestionLines(row.question, box);
  for (int i = 0; i + 1 < lines.size(); ++i) {
    const QString last = lines[i].trimmed().section(QLatin1Char(' '), -1);
    if (last.size() == 1 && kOneLetterWords.contains(last[0])) {
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("the one-letter word \"%1\" ends line %2 of the question as the game lays it "
                                 "out (\"%3\"): join it to the next word with a non-breaking space (U+00A0)")
                      .arg(last)
                      .arg(i + 1)
                      .arg(lines[i].trimmed()));
    }
  }
}

bool HasInitials(const QString& s) {
  static const QRegularExpression initial(QStringLiteral("(^|\\s)\\p{Lu}\\.\\s+\\p{L}"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  return initial.match(s).hasMatch();
}

bool HasDigit(const QString& s) {
  return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}

// The right answer must not stand out by its form alone.
void CheckForm(const StyleRow& row, Report* report) {
  const int r = RightIndex(row);
  if (r < 0) return;
  const QString& right = row.answers[r];
  const auto alone = [&](auto property) {
    for (int a = 0; a < 4; ++a)
      if (a != r && property(row.answers[a]) == property(right)) return false;
    return true;
  };
  QString why;
  if (alone(HasInitials)) {
    why = HasInitials(right) ? QStringLiteral("the only one with initials")
                             : QStringLiteral("the only full name among initials");
  } else if (alone(HasDigit)) {
    why = HasDigit(right) ? QStringLiteral("the only one with digits") : QStringLiteral("the only one without digits");
  } else {
    // Much longer or much shorter than every other answer, in words and in letters.
    int longest = 0, shortest = 1000;
    bool moreWords = true, fewerWords = true;
    for (int a = 0; a < 4; ++a) {
      if (a == r) continue;
      longest = std::max<int>(longest, row.answers[a].size());
      shortest = std::min<int>(shortest, row.answers[a].size());
      moreWords = moreWords && WordCount(right) > WordCount(row.answers[a]);
      fewerWords = fewerWords && WordCount(right) < WordCount(row.answers[a]);
    }
    if (moreWords && right.size() > 1.35 * longest)
      why = QStringLiteral("much longer than the others (%1 characters, the others at most %2)")
                .arg(right.size())
                .arg(longest);
    else if (fewerWords && 1.35 * right.size() < shortest)
      why = QStringLiteral("much shorter than the others (%1 characters, the others at least %2)")
                .arg(right.size())
                .arg(shortest);
  }
  if (!why.isEmpty())
    report->Add(
        row.where, Severity::Warning,
        QStringLiteral("the right answer %1 \"%2\" is %3: its form gives it away").arg(QChar('A' + r)).arg(right, why));
}

void CheckSourceColumns(const StyleRow& row, const QDate& today, Report* report) {
  if (!row.hasSourceColumns) return;
  if (row.checker.isEmpty())
    report->Add(row.where, Severity::Warning, QStringLiteral("nobody has checked this row yet (checker is empty)"));
  else if (row.checker.split(QLatin1Char('+')).contains(row.writer))
    report->Add(row.where, Severity::Warning,
                QStringLiteral("checked by its own writer %1: someone else must check it").arg(row.writer));
  if (!row.review.isEmpty()) {
    const QDate due = QDate::fromString(row.review, Qt::ISODate);
    if (due.isValid() && due < today)
      report->Add(
          row.where, Severity::Warning,
          QStringLiteral("review date %1 has passed: look at the fact again and set a new date").arg(row.review));
  }
}

// The same four answers in two questions, in any order.
QString AnswerSetKey(const StyleRow& row) {
  QStringList a;
  for (const QString& s : row.answers) a << Folded(s);
  a.sort();
  return a.join(QLatin1Char('\t'));
}

// What a row asks for: the right answer, or the answers in the right order.
QString RightKey(const StyleRow& row) {
  if (const int r = RightIndex(row); r >= 0) return Folded(row.answers[r]);
  QStringList ordered;
  for (const QChar c : row.right) {
    const int i = c.unicode() - 'A';
    if (i >= 0 && i < 4) ordered << Folded(row.answers[i]);
  }
  return ordered.join(QLatin1Char('\t'));
}

void CheckRepeats(const QList<StyleRow>& rows, Report* report) {
  // Same four answers.
  QHash<QString, QString> firstWithAnswers;
  QList<QString> setKeys;
  for (const StyleRow& row : rows) {
    const QString key = AnswerSetKey(row);
    setKeys << key;
    if (const auto it = firstWithAnswers.constFind(key); it != firstWithAnswers.cend())
      report->Add(row.where, Severity::Warning, QStringLiteral("the same four answers as %1").arg(it.value()));
    else
      firstWithAnswers.insert(key, row.where);
  }

  // Near-duplicate questions: mostly the same words asking for the same thing,
  // or nearly the same words with answers in common.
  QList<QSet<QString>> words, answerWords;
  QList<QString> rightKeys;
  for (const StyleRow& row : rows) {
    words << WordSet(row.question);
    rightKeys << RightKey(row);
    QSet<QString> answers;
    for (const QString& a : row.answers) answers.insert(Folded(a));
    answerWords << answers;
  }
  for (int j = 1; j < rows.size(); ++j) {
    for (int i = 0; i < j; ++i) {
      if (setKeys[i] == setKeys[j]) continue;  // already reported above
      const double d = Dice(words[i], words[j]);
      if (d < 0.75) continue;
      int sharedAnswers = 0;
      for (const QString& a : answerWords[i]) sharedAnswers += answerWords[j].contains(a);
      if ((rightKeys[i] == rightKeys[j]) || (d >= 0.85 && sharedAnswers >= 2)) {
        report->Add(rows[j].where, Severity::Warning,
                    QStringLiteral("near-duplicate of %1 (%2 % of the words shared): \"%3\" / \"%4\"")
                        .arg(rows[i].where)
                        .arg(qRound(d * 100))
                        .arg(rows[j].question, rows[i].question));
        break;
      }
    }
  }

  // Any one right answer at most twice in a band of five levels.
  QMap<QPair<QString, QString>, QStringList> rightIn;  // (band, answer) -> rows
  for (const StyleRow& row : rows) {
    const int r = RightIndex(row);
    if (r < 0) continue;
    QStringList& where = rightIn[{Band(row.slot), Folded(row.answers[r])}];
    if (where.size() >= 2)
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("the right answer \"%1\" is right already at %2: at most twice in levels %3")
                      .arg(row.answers[r], where.join(QStringLiteral(", ")), Band(row.slot)));
    where << row.where;
  }
}

// A word as the stem checks compare it: letters and digits only, case folded,
// without diacritics ("Lublaně" -> "lublane"), so that Czech endings and the
// lengthening or softening of a vowel inside a stem do not hide a shared stem.
QString Bare(const QString& word) {
  const QString d = word.toCaseFolded().normalized(QString::NormalizationForm_D);
  QString out;
  for (const QChar c : d)
    if (c.isLetterOrNumber()) out += c;
  return out;
}

struct Word {
  QString text, bare;
};

QList<Word> Words(const QString& s) {
  static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
  QList<Word> words;
  for (const QString& w : s.split(nonWord, Qt::SkipEmptyParts)) words.append({w, Bare(w)});
  return words;
}

// Five letters in common at the start: the stem of a Czech word outlasts its
// endings ("Lublaň", "Lublanice"; "Dominátor", "Dominik").
constexpr int kStemLetters = 5;

bool SameStem(const QString& a, const QString& b) {
  if (a.size() < kStemLetters || b.size() < kStemLetters) return false;
  return QStringView(a).left(kStemLetters) == QStringView(b).left(kStemLetters);
}

// The first pair of words of a and b that share a stem, as "wordA" / "wordB".
QString SharedStem(const QList<Word>& a, const QList<Word>& b) {
  for (const Word& x : a)
    for (const Word& y : b)
      if (SameStem(x.bare, y.bare)) return QStringLiteral("\"%1\" / \"%2\"").arg(x.text, y.text);
  return {};
}

// The right answer must not be the only one to repeat a stem of the question.
void CheckGiveAway(const StyleRow& row, Report* report) {
  const int r = RightIndex(row);
  if (r < 0) return;
  const QList<Word> question = Words(row.question);
  const QString shared = SharedStem(question, Words(row.answers[r]));
  if (shared.isEmpty()) return;
  for (int a = 0; a < 4; ++a)
    if (a != r && !SharedStem(question, Words(row.answers[a])).isEmpty()) return;
  report->Add(row.where, Severity::Warning,
              QStringLiteral("the right answer %1 \"%2\" shares a stem with the question (%3) and no other answer "
                             "does: it gives itself away")
                  .arg(QChar('A' + r))
                  .arg(row.answers[r], shared));
}

// The three wrong answers share a word the right one lacks ("štika obecná",
// "kapr obecný", "candát obecný" against "sumec velký"): the odd one out is
// found without knowing the fact. Prepositions and other short words
// ("v Polsku" against "na Slovensku") are no such word.
constexpr int kOddWordLetters = 4;

void CheckOddOneOut(const StyleRow& row, Report* report) {
  const int r = RightIndex(row);
  if (r < 0 || row.slot.qualifier) return;
  const auto stems = [](const QString& answer) {
    QHash<QString, QString> out;  // stem -> the word as written
    for (const Word& w : Words(answer))
      if (w.bare.size() >= kOddWordLetters) out.insert(w.bare.left(kStemLetters), w.text);
    return out;
  };
  const QHash<QString, QString> right = stems(row.answers[r]);
  QHash<QString, QString> shared;
  bool first = true;
  for (int a = 0; a < 4; ++a) {
    if (a == r) continue;
    const QHash<QString, QString> s = stems(row.answers[a]);
    if (first) {
      shared = s;
      first = false;
    } else {
      for (auto it = shared.begin(); it != shared.end();) it = s.contains(it.key()) ? std::next(it) : shared.erase(it);
    }
  }
  for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
    if (right.contains(it.key())) continue;
    report->Add(row.where, Severity::Warning,
                QStringLiteral("the three wrong answers share \"%1\" and the right answer %2 \"%3\" does not: its "
                               "form gives it away")
                    .arg(it.value())
                    .arg(QChar('A' + r))
                    .arg(row.answers[r]));
    return;
  }
}

// Nouns after "Ve kterém" / "V jaké" … whose answers are titles, names or
// units, not places ("Ve kterém filmu …? Casablanca"; "Ve které bitvě …? u
// Lipan"; "V jaké jednotce …? henry").
const char* const kTitleNouns[] = {"film", "hre",  "pohad",  "balad", "skupin", "kapel", "bitv", "oper",  "roman",
                                   "knih", "kniz", "serial", "basn",  "pisn",   "povid", "dile", "jednot"};

// "Ve kterém městě …?" is answered "v Paříži": place answers in the locative,
// with the preposition, in every row alike.
void CheckLocative(const StyleRow& row, Report* report) {
  if (row.slot.qualifier) return;
  static const QRegularExpression head(
      QStringLiteral("^ve?\\s+(?:kter|jak)\\w*\\s+(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  QString question = row.question;
  question.replace(kNbsp, QLatin1Char(' '));
  const QRegularExpressionMatch m = head.match(question);
  if (!m.hasMatch()) return;
  // The noun is among the next words: "Ve které filmové pohádce …".
  const QList<Word> next = Words(m.captured(1)).mid(0, 3);
  for (const Word& w : next)
    for (const char* noun : kTitleNouns)
      if (w.bare.startsWith(QLatin1String(noun))) return;
  // Years and other numbers are no places.
  if (std::all_of(std::begin(row.answers), std::end(row.answers),
                  [](const QString& a) { return !a.isEmpty() && a[0].isDigit(); }))
    return;
  QStringList notLocative;
  for (int a = 0; a < 4; ++a) {
    const QString first = FirstWord(row.answers[a]).toLower();
    if (first != QLatin1String("v") && first != QLatin1String("ve") && first != QLatin1String("na"))
      notLocative << QStringLiteral("%1 \"%2\"").arg(QChar('A' + a)).arg(row.answers[a]);
  }
  if (!notLocative.isEmpty())
    report->Add(row.where, Severity::Warning,
                QStringLiteral("the question starts \"%1\": answer in the locative with its preposition "
                               "(\"v Paříži\", \"na Slovensku\"), not %2")
                    .arg(question.section(QLatin1Char(' '), 0, 1), notLocative.join(QStringLiteral(", "))));
}

// Questions whose answers take a preposition and the case it asks: "Na které
// řece …?" is answered "na Labi", "Se kterým státem …?" "s Polskem", in every
// row alike (as "Ve kterém městě …?" is answered "v Paříži").
struct PrepositionHead {
  const char* pattern;  // the question's start, case ignored
  const char* firsts;   // the words an answer may start with, separated by '|'
  const char* example;
};
const PrepositionHead kPrepositionHeads[] = {
    {"^na\\s+(?:kter|jak)(?:é|ém|ých)\\s", "na", "\"na Labi\", \"na Sicílii\""},
    {"^se?\\s+(?:kter|jak)(?:ým|ou|ými)\\s", "s|se", "\"s Polskem\", \"se Slovenskem\""},
};

void CheckPrepositionCase(const StyleRow& row, Report* report) {
  if (row.slot.qualifier) return;
  QString question = row.question;
  question.replace(kNbsp, QLatin1Char(' '));
  for (const PrepositionHead& h : kPrepositionHeads) {
    const QRegularExpression head(QString::fromUtf8(h.pattern), QRegularExpression::CaseInsensitiveOption |
                                                                    QRegularExpression::UseUnicodePropertiesOption);
    if (!head.match(question).hasMatch()) continue;
    // Numbers and years are answered as they are ("Na kterém místě …? 3.").
    if (std::all_of(std::begin(row.answers), std::end(row.answers),
                    [](const QString& a) { return !a.isEmpty() && a[0].isDigit(); }))
      return;
    const QStringList firsts = QString::fromUtf8(h.firsts).split(QLatin1Char('|'));
    QStringList bare;
    for (int a = 0; a < 4; ++a)
      if (!firsts.contains(FirstWord(row.answers[a]).toLower()))
        bare << QStringLiteral("%1 \"%2\"").arg(QChar('A' + a)).arg(row.answers[a]);
    if (!bare.isEmpty())
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("the question starts \"%1\": answer with the preposition and the case it asks "
                                 "(%2), not %3")
                      .arg(question.section(QLatin1Char(' '), 0, 1), QString::fromUtf8(h.example),
                           bare.join(QStringLiteral(", "))));
    return;
  }
}

// Words Czech writes small in a nickname ("král popu", "otec národa"); a
// nickname capitalised after "přezdívalo" and the like reads as a title.
const char* const kNicknameHeads[] = {"král",      "královna", "císař", "otec", "matka", "princ",
                                      "princezna", "pán",      "paní",  "lady", "kníže", "car"};

// "Kterému zpěvákovi se přezdívalo Král rokenrolu?": the nickname's head word
// capitalised before a word in lower case, after a word that names it. A
// title that happens to start so ("román Král krysa") follows no such word.
void CheckNicknameCase(const StyleRow& row, Report* report) {
  static const QRegularExpression naming(
      QStringLiteral("\\b(?:přezdív\\w*|zvan\\w*|nazýv\\w*|nazýván\\w*|říkal\\w*|říká\\w*)\\s+"
                     "(?:(?:jako|také|i)\\s+)?„?(\\p{Lu}\\w*)\\s+(\\p{Ll}\\w*)"),
      QRegularExpression::UseUnicodePropertiesOption);
  QString question = row.question;
  question.replace(kNbsp, QLatin1Char(' '));
  for (auto it = naming.globalMatch(question); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString head = m.captured(1);
    for (const char* w : kNicknameHeads) {
      if (head.toLower() != QString::fromUtf8(w)) continue;
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("the nickname \"%1 %2\" starts with a capital: Czech writes \"%3 %2\" "
                                 "(as \"král popu\")")
                      .arg(head, m.captured(2), head.toLower()));
      return;
    }
  }
}

// The difficulty panel: a rated main question sits within one level of where
// the panel's median places it.
constexpr int kPanelSlack = 1;

void CheckPanel(const StyleRow& row, Report* report) {
  if (row.slot.qualifier || row.panelShares.isEmpty()) return;
  const double median = Median(row.panelShares);
  const int panel = PanelLevel(median);
  if (std::abs(panel - row.slot.index) <= kPanelSlack) return;
  report->Add(row.where, Severity::Warning,
              QStringLiteral("the panel places this question at level %1 (median share %2 %), %3 levels from its "
                             "level %4: move it there or rewrite it")
                  .arg(panel)
                  .arg(median)
                  .arg(std::abs(panel - row.slot.index))
                  .arg(row.slot.index));
}

// Czech typography: the apostrophe is "’", and a number of five digits or more
// is grouped by threes ("10 000"; a non-breaking space in a question keeps it on
// one line). Years and codes have four digits at most; digits after a decimal
// comma are not grouped here.
void CheckTypography(const StyleRow& row, Report* report) {
  static const QRegularExpression ungrouped(QStringLiteral("(?<![\\d,.])\\d{5,}"));
  const auto check = [&](const QString& field, const QString& text) {
    if (text.contains(QLatin1Char('\'')))
      report->Add(row.where, Severity::Warning,
                  QStringLiteral("%1 \"%2\" has a straight apostrophe: use \"’\" (U+2019)").arg(field, text));
    for (auto it = ungrouped.globalMatch(text); it.hasNext();) {
      const QString number = it.next().captured();
      QString grouped = number;
      for (int i = grouped.size() - 3; i > 0; i -= 3) grouped.insert(i, QLatin1Char(' '));
      report->Add(
          row.where, Severity::Warning,
          QStringLiteral("%1 \"%2\" writes the number %3 ungrouped: write %4").arg(field, text, number, grouped));
    }
  };
  check(QStringLiteral("question"), row.question);
  for (int a = 0; a < 4; ++a) check(AnswerName(a), row.answers[a]);
}

// Words that say what kind of question it is, not what it is about: the
// question words, and the deeds and works of "Kdo složil operu …?", which two
// questions on one composer or writer share while they ask two facts.
const char* const kQuestionWords[] = {"ktery", "ktera", "ktere", "kteri", "ktero", "jakou", "jakym", "jakem",
                                      "jakeh", "jmenu", "nazyv", "nazva", "kolik", "serad", "podle", "tohot",
                                      "techt", "tento", "tenhl", "nejve", "nejme", "slozi", "napsa", "namal",
                                      "rezir", "natoc", "vytvo", "operu", "roman", "obraz", "filmu", "knihu"};

// The stems of a text's words that say what it is about.
QSet<QString> KeyStems(const QString& s) {
  static const QSet<QString> ignored = [] {
    QSet<QString> set;
    for (const char* w : kQuestionWords) set.insert(QString::fromLatin1(w));
    return set;
  }();
  QSet<QString> stems;
  for (const Word& w : Words(s))
    if (w.bare.size() >= kStemLetters && !w.bare[0].isDigit()) {
      const QString stem = w.bare.left(kStemLetters);
      if (!ignored.contains(stem)) stems.insert(stem);
    }
  return stems;
}

// One fact asked twice: two rows with the same right answer and key words in
// common (two words between main questions, one with an ordering question), or
// two rows that each ask for what the other names. An ordering
// question counts its first and last item as right answers ("the largest", "the
// smallest"). Only notes: the editor decides whether the facts are the same.
void NoteSameFacts(const QList<StyleRow>& rows, Report* report) {
  struct Facts {
    QStringList rights;        // as written
    QStringList rightKeys;     // folded, to compare
    QSet<QString> rightStems;  // of the main right answer
    QSet<QString> asked;       // key stems of the question
  };
  QList<Facts> facts;
  for (const StyleRow& row : rows) {
    Facts f;
    f.asked = KeyStems(row.question);
    if (const int r = RightIndex(row); r >= 0) {
      f.rights << row.answers[r];
      f.rightStems = KeyStems(row.answers[r]);
    } else if (row.slot.qualifier && row.right.size() == 4) {
      for (const QChar c : {row.right[0], row.right[3]}) {
        const int i = c.unicode() - 'A';
        if (i >= 0 && i < 4) f.rights << row.answers[i];
      }
    }
    for (const QString& r : f.rights) f.rightKeys << Folded(r);
    facts << f;
  }
  // The words of a question whose stems are among the given ones, as written.
  const auto wordsOf = [](const QString& question, const QSet<QString>& stems) {
    QStringList words;
    QSet<QString> seen;
    for (const Word& w : Words(question)) {
      const QString stem = w.bare.left(kStemLetters);
      if (stems.contains(stem) && !seen.contains(stem)) {
        seen.insert(stem);
        words << w.text;
      }
    }
    return words;
  };
  for (int j = 1; j < rows.size(); ++j) {
    const Facts& b = facts[j];
    for (int i = 0; i < j; ++i) {
      const Facts& a = facts[i];
      if (rows[i].slot.qualifier && rows[j].slot.qualifier) continue;
      int same = -1;
      for (int k = 0; k < a.rightKeys.size(); ++k)
        if (b.rightKeys.contains(a.rightKeys[k])) same = k;
      if (same >= 0) {
        const QSet<QString> answerStems = KeyStems(a.rights[same]);
        QSet<QString> shared;
        for (const QString& s : a.asked)
          if (b.asked.contains(s) && !answerStems.contains(s)) shared.insert(s);
        // Two main questions about one place or person share a word ("hlavní",
        // "město") and still ask two facts; it takes a second word in common.
        const int enough = rows[i].slot.qualifier || rows[j].slot.qualifier ? 1 : 2;
        if (shared.size() >= enough)
          report->Add(
              rows[j].where, Severity::Note,
              QStringLiteral("the same right answer \"%1\" as %2, with the words %3 in common: one fact "
                             "asked twice? \"%4\" / \"%5\"")
                  .arg(a.rights[same], rows[i].where, wordsOf(rows[j].question, shared).join(QStringLiteral(", ")),
                       rows[j].question, rows[i].question));
        continue;
      }
      // A mirror pair: each question names what the other asks for.
      if (a.rightStems.isEmpty() || b.rightStems.isEmpty()) continue;
      if (b.asked.contains(a.rightStems) && a.asked.contains(b.rightStems))
        report->Add(rows[j].where, Severity::Note,
                    QStringLiteral("mirrors %1: each question names the other's right answer: one fact asked "
                                   "twice? \"%2\" / \"%3\"")
                        .arg(rows[i].where, rows[j].question, rows[i].question));
    }
  }
}

}  // namespace

// The lowest median share of each level, from level 1 down to 15: a question
// that 60 % to 69 % of adults would answer belongs to level 6.
constexpr double kPanelFloors[] = {98, 94, 88, 80, 70, 60, 55, 45, 40, 30, 20, 15, 10, 6, 0};

int PanelLevel(double medianShare) {
  for (int level = 1; level <= 15; ++level)
    if (medianShare >= kPanelFloors[level - 1]) return level;
  return 15;
}

double Median(QList<int> values) {
  if (values.isEmpty()) return 0;
  std::sort(values.begin(), values.end());
  const qsizetype n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

QStringList QuestionLines(const QString& text, double boxWidth) {
  const QString t = text.trimmed();
  if (res::TextWidthTwips(t, "MS Sans Serif", 13.5) <= boxWidth) return {t};
  QTextLayout layout(t, res::TwipFont("MS Sans Serif", 13.5));
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(boxWidth);
    lines << t.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

void CheckHouseStyle(const QList<StyleRow>& rows, const QDate& today, Report* report) {
  for (const StyleRow& row : rows) {
    CheckMinus(row, report);
    CheckLineEnds(row, report);
    CheckForm(row, report);
    CheckSourceColumns(row, today, report);
    CheckGiveAway(row, report);
    CheckOddOneOut(row, report);
    CheckLocative(row, report);
    CheckPrepositionCase(row, report);
    CheckNicknameCase(row, report);
    CheckTypography(row, report);
    CheckPanel(row, report);
  }
  CheckCase(rows, report);
  CheckRepeats(rows, report);
  NoteSameFacts(rows, report);
}

}  // namespace qst
