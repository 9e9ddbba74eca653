/*
 * Loads the contestant names, draws a name, a correctness flag and a time for each desk, ranks the
 * desks and formats their times. SimulateContestants must run with the player's final time,
 * because RankDesks relies on that time differing from the simulated ones. Times go through
 * SecondsFromMilliseconds, which makes comparing them with == meaningful.
 */
#include "rules/qualifier/contestants.h"

#include <QFile>
#include <cmath>

namespace qualifier {

NameGroups ReadContestantNames() {
  NameGroups groups;
  QFile f(QStringLiteral(":/qualifier/contestant_names.txt"));
  if (!f.open(QIODevice::ReadOnly)) return groups;
  // Points at the list of the last heading read; while it is null, names standing before the first
  // heading are dropped.
  QStringList* into = nullptr;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line == QStringLiteral("[muži]")) {
      into = &groups.men;
    } else if (line == QStringLiteral("[ženy]")) {
      into = &groups.women;
    } else if (into) {
      into->append(line);
    }
  }
  return groups;
}

QStringList ContestantNames() {
  static const QStringList names = [] {
    const NameGroups g = ReadContestantNames();
    return g.men + g.women;
  }();
  return names;
}

// The rounding gives 1 and 10 half the chance of the other numbers: r below about 0.056 yields 1,
// while 2 covers about 0.056 to 0.167.
int DeskNumberFor(float r) {
  return static_cast<int>(std::lround(r * 9.0f + 1.0f));
}

float SecondsFromMilliseconds(qint64 ms) {
  return static_cast<float>(std::llround(static_cast<double>(ms) / 10.0)) / 100.0f;
}

namespace {

// Too few names to give every desk its own: numbered desks keep the draw finite.
QStringList UsableNames(const QStringList& names) {
  QStringList distinct = names;
  distinct.removeDuplicates();
  // Ten desks and the player need eleven different names; with fewer, the redraw loop might never
  // end.
  if (distinct.size() > kDeskCount) return names;
  QStringList numbered;
  for (int i = 1; i <= 250; ++i) numbered << QStringLiteral("Soutěžící %1").arg(i);
  return numbered;
}

}  // namespace

void SimulateContestants(ContestantTable& table, const QStringList& names, int level, bool keepNames,
                         const QString& playerName, float answerTime, RandomSource& rnd) {
  const QStringList pool = UsableNames(names);
  const int count = static_cast<int>(pool.size());
  rnd.Randomize();
  for (int k = 0; k < kDeskCount; ++k) {
    ContestantEntry& e = table[k];
    // A desk that never had a name gets one even when names are kept.
    bool keep = keepNames && !e.Name.isEmpty();
    for (;;) {
      if (!keep) e.Name = pool[std::min(count - 1, static_cast<int>(std::floor(rnd.Rnd() * float(count))))];
      // The draw is 1 ... 100, so about 84 in 100 are right at level 1 and 20 in 100 at level 5.
      e.Correct = ToFlag(static_cast<int>(std::floor(rnd.Rnd() * 100.0f)) + 1 > 16 * level);
      // Level 1 gives 3500 ... 11949 ms, level 5 gives 7500 ... 19949 ms.
      const qint64 ms =
          (2500 + 1000 * level) + static_cast<qint64>(std::floor(rnd.Rnd() * static_cast<float>(7450 + 1000 * level)));
      e.Time = SecondsFromMilliseconds(ms);

      bool nameTaken = e.Name == playerName;
      bool clash = nameTaken || e.Time == answerTime;
      for (int j = 0; j < k; ++j) {
        nameTaken = nameTaken || table[j].Name == e.Name;
        clash = clash || table[j].Name == e.Name || table[j].Time == e.Time;
      }
      if (!clash) break;
      // A kept name that clashes could never change: that desk gets a new one.
      if (nameTaken) keep = false;
    }
  }
}

Ranking RankDesks(const ContestantTable& table, int playerDesk, bool playerCorrect, float answerTime) {
  Ranking r;
  for (int i = 0; i < kDeskCount; ++i) {
    if (i != playerDesk) {
      // The strict comparison leaves a tie with the lower desk.
      if (table[i].Correct == kTrue && table[i].Time < r.bestTime) {
        r.bestTime = table[i].Time;
        r.winnerRow = i;
      }
    } else if (playerCorrect && answerTime < r.bestTime) {
      r.bestTime = answerTime;
      r.winnerRow = i;
    }
  }
  return r;
}

QString FormatResultTime(float seconds) {
  // Counted in whole hundredths, so 9.999 s reads 10:00 and never 9:100.
  const qint64 hundredths = std::llround(static_cast<double>(seconds) * 100.0);
  return QStringLiteral("%1:%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace qualifier
