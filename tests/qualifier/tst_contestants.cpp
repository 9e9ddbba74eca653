// The contestant names, the simulation of the nine other desks, the ranking
// and the time format, with exactly queued random values.
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "common/scripted_random.h"
#include "rules/qualifier/contestants.h"

namespace {

// Ten names of our own, so the cases read plainly.
const QStringList kNames = {"Alois Bečvář", "Bára Cimbálová", "Cyril Dubský",   "Dana Erbenová",
                            "Emil Fousek",  "Fany Gregorová", "Gustav Holeček", "Hedvika Ilčíková",
                            "Ivo Jarský",   "Jana Kovandová", "Karel Lipenský", "Lída Mrázková"};

// The value that picks kNames[i] out of the twelve.
float NameR(int i) {
  // The half puts the value in the middle of the i-th twelfth, so float rounding cannot tip it
  // into a neighbour: NameR(2) is about 0.208, and times 12 gives 2.5, which floors to 2.
  return (i + 0.5f) / 12.0f;
}

// Desks after the interesting ones: names 6 ... 11 and mid-range times no case uses, all wrong.
QList<float> Fillers(int fromDesk, bool withNames) {
  QList<float> v;
  for (int k = fromDesk; k < kDeskCount; ++k) {
    // A desk takes its draws in the order name, right or wrong, time, so the queue must keep that
    // order. From desk 2 on, k + 2 picks names 4 to 11, clear of the names 0 to 3 that the data
    // rows hand to desks 0 and 1.
    if (withNames) v << NameR(k + 2);
    // The 0.0f makes the answer wrong. The step of 0.01 per desk keeps the times apart, so no
    // filler desk triggers a redraw and shifts the queue.
    v << 0.0f << 0.30f + 0.01f * k;
  }
  return v;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row, so the two must be renamed together.
class ContestantsTest : public QObject {
  Q_OBJECT

 private slots:
  void namesAreTheBuiltInList();
  void deskNumberGivesTheEndsHalfTheShare();
  void simulation_data();
  void simulation();
  void keptNamesStayAcrossANewQuestion();
  void ranking_data();
  void ranking();
  void timeFormat_data();
  void timeFormat();
};

void ContestantsTest::namesAreTheBuiltInList() {
  const qualifier::NameGroups g = qualifier::ReadContestantNames();
  QCOMPARE(g.men.size(), 167);
  QCOMPARE(g.women.size(), 83);
  const QStringList all = qualifier::ContestantNames();
  QCOMPARE(all.size(), 250);
  QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 250);
  // Exactly two words, each a capital followed by small letters. Accented letters have to be
  // single precomposed characters, since a separate combining mark is not in \p{Ll}; the check for
  // a final 0xE1 below relies on this too.
  static const QRegularExpression shape(QStringLiteral("^\\p{Lu}\\p{Ll}+ \\p{Lu}\\p{Ll}+$"));
  int withDiacritics = 0;
  for (const QString& n : all) {
    QVERIFY2(shape.match(n).hasMatch(), qPrintable(n));
    QVERIFY2(n.size() <= 22, qPrintable(n));
    for (QChar c : n)
      if (c.unicode() > 127) {
        ++withDiacritics;
        // Leaving at the first accented letter counts names, not letters, so the limit of 125
        // means more than half of the 250.
        break;
      }
  }
  QVERIFY2(withDiacritics > 125, qPrintable(QString::number(withDiacritics)));
  // A woman's surname ends in -á (Nováková, Tichá); no man's does.
  for (const QString& n : g.women) QVERIFY2(n.endsWith(QChar(0xE1)), qPrintable(n));
  for (const QString& n : g.men) QVERIFY2(!n.endsWith(QChar(0xE1)), qPrintable(n));
}

void ContestantsTest::deskNumberGivesTheEndsHalfTheShare() {
  // 18000 evenly spread values: 1 and 10 take 1000 each, 2 ... 9 take 2000 each.
  int counts[12] = {};
  // The half step keeps every sample off the borders between desks. Desk 1 ends at r = 1/18, which
  // falls between k = 999 and k = 1000.
  for (int k = 0; k < 18000; ++k) {
    const int n = qualifier::DeskNumberFor(static_cast<float>((k + 0.5) / 18000.0));
    // QVERIFY leaves the test on failure, so this also guards the array index below.
    QVERIFY(n >= 1 && n <= 10);
    ++counts[n];
  }
  QCOMPARE(counts[1], 1000);
  QCOMPARE(counts[10], 1000);
  for (int n = 2; n <= 9; ++n) QCOMPARE(counts[n], 2000);
}

void ContestantsTest::simulation_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("player");
  QTest::addColumn<float>("playerTime");
  QTest::addColumn<QList<float>>("desks01");  // the draws of desks 0 and 1, redraws included
  QTest::addColumn<QStringList>("names");     // expected names of desks 0 and 1
  QTest::addColumn<QList<int>>("correct");
  QTest::addColumn<QList<float>>("times");

  // L = 1: right from 17 of 100 up, times 3500 + floor(r x 8450) ms.
  QTest::newRow("L1 right at 17, wrong at 16, fastest and slowest")
      << 1 << "Hráč" << 0.0f << QList<float>{NameR(0), 0.165f, 0.0f, NameR(1), 0.155f, 0.999f}
      << QStringList{kNames[0], kNames[1]} << QList<int>{-1, 0} << QList<float>{3.50f, 11.94f};
  // L = 5: right from 81 up, times 7500 + floor(r x 12450) ms.
  QTest::newRow("L5 right at 81, wrong at 80")
      << 5 << "Hráč" << 0.0f << QList<float>{NameR(0), 0.805f, 0.0f, NameR(1), 0.795f, 0.9999f}
      << QStringList{kNames[0], kNames[1]} << QList<int>{-1, 0} << QList<float>{7.50f, 19.95f};
  // Halfway between the L1 and L5 formulas lies 5500 + floor(r x 10450): 5506 ms rounds up to 5.51
  // and 9682 ms rounds down to 9.68.
  QTest::newRow("L3 time rounded to hundredths")
      << 3 << "Hráč" << 0.0f << QList<float>{NameR(0), 0.3f, 0.000614f, NameR(1), 0.3f, 0.40025f}
      << QStringList{kNames[0], kNames[1]} << QList<int>{0, 0} << QList<float>{5.51f, 9.68f};
  // Desk 0 first draws the player's name. The whole triple is spent before the second try begins,
  // so a rejected name still uses up its answer and time draws.
  QTest::newRow("the player's name is drawn again")
      << 1 << kNames[0] << 0.0f << QList<float>{NameR(0), 0.9f, 0.0f, NameR(2), 0.9f, 0.05f, NameR(1), 0.9f, 0.1f}
      << QStringList{kNames[2], kNames[1]} << QList<int>{-1, -1} << QList<float>{3.92f, 4.35f};
  // The first try gives 3.50, the player's time. The second may take the same name again, and its
  // answer is drawn afresh: 0.1 counts as 11 of 100, below 17, so the desk is now wrong.
  QTest::newRow("the player's time is drawn again")
      << 1 << "Hráč" << 3.50f << QList<float>{NameR(0), 0.9f, 0.0f, NameR(0), 0.1f, 0.1f, NameR(1), 0.9f, 0.05f}
      << QStringList{kNames[0], kNames[1]} << QList<int>{0, -1} << QList<float>{4.35f, 3.92f};
  QTest::newRow("an earlier desk's name is drawn again")
      << 1 << "Hráč" << 0.0f << QList<float>{NameR(0), 0.9f, 0.0f, NameR(0), 0.9f, 0.05f, NameR(3), 0.9f, 0.05f}
      << QStringList{kNames[0], kNames[3]} << QList<int>{-1, -1} << QList<float>{3.50f, 3.92f};
  // Both desks first get 3500 + 845 ms, shown as 4.35. Desk 1 then repeats its own name and
  // passes, so a rejected try must not count as taken.
  QTest::newRow("an earlier desk's time is drawn again")
      << 1 << "Hráč" << 0.0f << QList<float>{NameR(0), 0.9f, 0.1f, NameR(1), 0.9f, 0.1f, NameR(1), 0.0f, 0.05f}
      << QStringList{kNames[0], kNames[1]} << QList<int>{-1, 0} << QList<float>{4.35f, 3.92f};
}

void ContestantsTest::simulation() {
  QFETCH(int, level);
  QFETCH(QString, player);
  QFETCH(float, playerTime);
  QFETCH(QList<float>, desks01);
  QFETCH(QStringList, names);
  QFETCH(QList<int>, correct);
  QFETCH(QList<float>, times);
  // The row's draws come first and the fillers carry on from desk 2. One draw too many or too few
  // in the simulation puts all later desks out of step.
  ScriptedRandom rnd(desks01 + Fillers(2, true), Congruential(7));
  ContestantTable table{};
  qualifier::SimulateContestants(table, kNames, level, false, player, playerTime, rnd);
  QVERIFY(!rnd.overrun);
  QCOMPARE(rnd.Left(), size_t(0));  // every queued draw used, none more
  QCOMPARE(rnd.reseeds, 1);
  for (int k = 0; k < 2; ++k) {
    QCOMPARE(table[k].Name, names[k]);
    QCOMPARE(int(table[k].Correct), correct[k]);
    // QCOMPARE allows floats a tiny relative difference, far below a hundredth of a second. The
    // set of seen times below compares exactly.
    QCOMPARE(table[k].Time, times[k]);
  }
  QSet<QString> seenNames;
  QSet<float> seenTimes;
  for (const ContestantEntry& e : table) {
    QVERIFY(e.Name != player);
    QVERIFY(e.Time != playerTime);
    seenNames.insert(e.Name);
    seenTimes.insert(e.Time);
  }
  QCOMPARE(seenNames.size(), kDeskCount);
  QCOMPARE(seenTimes.size(), kDeskCount);
}

void ContestantsTest::keptNamesStayAcrossANewQuestion() {
  // After a question nobody answered, the desks keep their names: two draws
  // a desk (right or wrong, time), and a time clash redraws only those two.
  ContestantTable table{};
  for (int k = 0; k < kDeskCount; ++k) table[k].Name = kNames[k];
  // Desks 0 and 1 both draw 3.50 at first, so desk 1 draws again and gets 3.92. The fillers come
  // without names because the kept names take no draw.
  ScriptedRandom rnd(QList<float>{0.9f, 0.0f, 0.9f, 0.0f, 0.9f, 0.05f} + Fillers(2, false), Congruential(7));
  qualifier::SimulateContestants(table, kNames, 1, true, QStringLiteral("Hráč"), 0.0f, rnd);
  QVERIFY(!rnd.overrun);
  QCOMPARE(rnd.Left(), size_t(0));
  for (int k = 0; k < kDeskCount; ++k) QCOMPARE(table[k].Name, kNames[k]);
  QCOMPARE(table[0].Time, 3.50f);
  QCOMPARE(table[1].Time, 3.92f);

  // Names that could never pass (all empty, or the player's own) are drawn
  // anew instead of looping for ever.
  ContestantTable empty{};
  empty[3].Name = QStringLiteral("Hráč");
  // Nothing is queued, so no particular names can be expected; the test checks only that they
  // differ and that the player's is not among them.
  ScriptedRandom more({}, Congruential(7));
  qualifier::SimulateContestants(empty, kNames, 1, true, QStringLiteral("Hráč"), 0.0f, more);
  QSet<QString> names;
  for (const ContestantEntry& e : empty) names.insert(e.Name);
  QCOMPARE(names.size(), kDeskCount);
  QVERIFY(!names.contains(QStringLiteral("Hráč")));
}

void ContestantsTest::ranking_data() {
  QTest::addColumn<QList<float>>("times");  // desks 0 ... 9; negative: wrong
  QTest::addColumn<int>("playerDesk");
  QTest::addColumn<bool>("playerCorrect");
  QTest::addColumn<float>("playerTime");
  QTest::addColumn<int>("winner");
  QTest::addColumn<float>("best");
  // The sign carries the flag: -4.0f is a wrong answer given in 4.0 s. Desk 4's 9.9 belongs to the
  // player's own desk, where the separate player arguments count instead.
  const QList<float> l1 = {3.50f, -4.0f, 5.0f, 6.1f, 9.9f, -3.6f, 7.7f, 8.8f, 10.2f, 11.3f};
  QTest::newRow("player right in 3.20 beats every L1 contestant") << l1 << 4 << true << 3.20f << 4 << 3.20f;
  QTest::newRow("a faster contestant wins") << l1 << 4 << true << 5.00f << 0 << 3.50f;
  // At 1.00 the player would beat every desk if the time were counted, so the win of desk 0 shows
  // that it is ignored.
  QTest::newRow("a wrong player's earlier time does not count") << l1 << 4 << false << 1.00f << 0 << 3.50f;
  // Desk 2 holds the only right entry, but it is the player's desk and the player was wrong. That
  // leaves no winner: row -1 and a best time of 99.99.
  QTest::newRow("the player's own desk entry is passed over")
      << QList<float>{-4.0f, -4.1f, 3.6f, -4.2f, -4.3f, -4.4f, -4.5f, -4.6f, -4.7f, -4.8f} << 2 << false << 4.0f << -1
      << 99.99f;
  QTest::newRow("nobody right") << QList<float>{-4.0f, -4.1f, -4.2f, -4.3f, -4.4f, -4.5f, -4.6f, -4.7f, -4.8f, -4.9f}
                                << 9 << false << 3.0f << -1 << 99.99f;
  // Desks 1 and 3 both have 6.0, so a later desk must be strictly faster to take the lead.
  QTest::newRow("equal times: the lower desk keeps the lead")
      << QList<float>{-4.0f, 6.0f, -4.2f, 6.0f, -4.4f, -4.5f, -4.6f, -4.7f, -4.8f, -4.9f} << 0 << false << 3.0f << 1
      << 6.0f;
}

void ContestantsTest::ranking() {
  QFETCH(QList<float>, times);
  QFETCH(int, playerDesk);
  QFETCH(bool, playerCorrect);
  QFETCH(float, playerTime);
  QFETCH(int, winner);
  QFETCH(float, best);
  ContestantTable table{};
  for (int k = 0; k < kDeskCount; ++k) {
    // Zero would count as wrong, so a right answer needs a time above zero in the data.
    table[k].Correct = ToFlag(times[k] > 0);
    table[k].Time = std::abs(times[k]);
  }
  const qualifier::Ranking r = qualifier::RankDesks(table, playerDesk, playerCorrect, playerTime);
  QCOMPARE(r.winnerRow, winner);
  QCOMPARE(r.bestTime, best);
}

void ContestantsTest::timeFormat_data() {
  QTest::addColumn<float>("seconds");
  QTest::addColumn<QString>("shown");
  // The hundredths keep their leading zero; without it this would read 10:5.
  QTest::newRow("10.05") << 10.05f << "10:05";
  QTest::newRow("7.4") << 7.4f << "7:40";
  QTest::newRow("5.67") << 5.67f << "5:67";
  QTest::newRow("9.5") << 9.5f << "9:50";
  QTest::newRow("19.95") << 19.95f << "19:95";
  QTest::newRow("4.57") << qualifier::SecondsFromMilliseconds(4567) << "4:57";
  QTest::newRow("20 s") << qualifier::SecondsFromMilliseconds(20000) << "20:00";
  // Rounding must happen before the split into seconds and hundredths: 999.9 hundredths become
  // 1000, which carries into 10:00.
  QTest::newRow("just under 10 s") << 9.999f << "10:00";
}

void ContestantsTest::timeFormat() {
  QFETCH(float, seconds);
  QFETCH(QString, shown);
  QCOMPARE(qualifier::FormatResultTime(seconds), shown);
}

// No window system is needed to run these tests. The moc include has to follow the class, because
// its Q_OBJECT code is generated from this source file.
QTEST_GUILESS_MAIN(ContestantsTest)
#include "tst_contestants.moc"
