#pragma once
// The qualifier's arithmetic: the desk number, the simulated contestants at
// the other nine desks, who wins, and how the results show a time.
#include <QString>
#include <QStringList>
#include <array>

#include "base/random.h"
#include "core/flag.h"

// A simulated contestant at one desk of the qualifier results.
struct ContestantEntry {
  QString Name;
  float Time = 0;  // seconds, rounded to hundredths
  Flag Correct = kFalse;
};
inline constexpr int kDeskCount = 10;
using ContestantTable = std::array<ContestantEntry, kDeskCount>;

namespace qualifier {

// The built-in contestant names, men's and women's as the data file groups
// them; the game draws from both alike.
struct NameGroups {
  QStringList men;
  QStringList women;
};
NameGroups ReadContestantNames();
// All names in one table: the men's first, then the women's.
QStringList ContestantNames();

// The number the desk draw shows for a random value r in [0, 1): r x 9 + 1 to
// the nearest whole number, 1 ... 10.
int DeskNumberFor(float r);

// Milliseconds as seconds, rounded to hundredths.
float SecondsFromMilliseconds(qint64 ms);

// Draws the ten entries of `table` for a question of group `level` (1 ... 5).
// With `keepNames` the names stay as they are. An entry is drawn again while
// its name or time matches the player's or an earlier entry's, so no two
// desks share a name or a time. `names` is the table the names come from.
void SimulateContestants(ContestantTable& table, const QStringList& names, int level, bool keepNames,
                         const QString& playerName, float answerTime, RandomSource& rnd);

// The fastest correct desk: -1 when nobody was right. The player's desk counts
// with the player's answer and time; its simulated entry is passed over.
struct Ranking {
  int winnerRow = -1;
  float bestTime = 99.99f;
};
Ranking RankDesks(const ContestantTable& table, int playerDesk, bool playerCorrect, float answerTime);

// "10:05" for 10.05 s, "7:40" for 7.4 s: whole seconds, a colon, hundredths.
QString FormatResultTime(float seconds);

}  // namespace qualifier
