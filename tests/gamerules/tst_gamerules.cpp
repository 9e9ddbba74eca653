// The main game's rules without the screen: the friend's reply to the phone
// call, the outcome of an answer on the prize ladder, and the music by step.
#include <QTest>

#include "common/scripted_random.h"
#include "rules/game/answer_outcome.h"
#include "rules/game/fifty_fifty.h"
#include "rules/game/friend_reply.h"

Q_DECLARE_METATYPE(Anim)

namespace {

qbank::QuestionRecord Question(const QList<int>& shares, const QString& right = QStringLiteral("C")) {
  qbank::QuestionRecord q;
  // Padded as in the files: the call shows them trimmed.
  q.QuestionText = QStringLiteral("  Které město je hlavním městem Moravy?   ");
  q.AnswerA = QStringLiteral("Ostrava   ");
  q.AnswerB = QStringLiteral(" Olomouc");
  q.AnswerC = QStringLiteral("Brno");
  q.AnswerD = QStringLiteral("Zlín    ");
  q.CorrectLetter = right;
  q.PercentA = static_cast<int16_t>(shares[0]);
  q.PercentB = static_cast<int16_t>(shares[1]);
  q.PercentC = static_cast<int16_t>(shares[2]);
  q.PercentD = static_cast<int16_t>(shares[3]);
  return q;
}

std::array<bool, 4> Removed(const QString& letters) {
  std::array<bool, 4> r{};
  for (QChar c : letters) r[static_cast<size_t>(c.unicode() - 'A')] = true;
  return r;
}

const QString kAll = QStringLiteral("A: Ostrava,  B: Olomouc,  C: Brno,  D: Zlín");

}  // namespace

class tst_gamerules : public QObject {
  Q_OBJECT

 private slots:
  void friendReply_data();
  void friendReply();
  void friendReplyText();
  void fiftyFifty_data();
  void fiftyFifty();
  void answerOutcome_data();
  void answerOutcome();
  void music_data();
  void music();
};

// The draws in order: the pick Int(r * total) + 1 over the draws that name an
// answer on the screen, the second pick the same over the other three, then
// (knowledge 1 ... 18, sentence 1 ... 9) pairs.
void tst_gamerules::friendReply_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<QList<int>>("shares");
  QTest::addColumn<QString>("removed");
  QTest::addColumn<QList<float>>("draws");
  QTest::addColumn<int>("pick");
  QTest::addColumn<int>("secondPick");
  QTest::addColumn<int>("sentence");
  QTest::addColumn<bool>("knows");
  QTest::addColumn<QString>("answersLine");
  QTest::addColumn<QString>("reply");

  // 26 of 100 falls in B (11 ... 30); 37 of A 10 + C 30 + D 40 falls in C;
  // knowledge 17 > 3: sure at the low steps.
  QTest::newRow("four answers, sure") << 3 << QList<int>{10, 20, 30, 40} << "" << QList<float>{0.25f, 0.45f, 0.9f, 0.0f}
                                      << 1 << 2 << 1 << true << kAll << "Podle mě to je B: Olomouc. Na sto procent.";
  // Sentence 9 names both answers.
  QTest::newRow("four answers, two named")
      << 8 << QList<int>{10, 20, 30, 40} << "" << QList<float>{0.25f, 0.45f, 0.9f, 0.95f} << 1 << 2 << 9 << true << kAll
      << "Nevím to úplně přesně, ale bude to buď B: Olomouc nebo C: Brno.";
  // The second pick is one draw among the other three, not a fresh draw over all
  // hundred repeated until it names another answer: with these values a redraw
  // would come out 11 (B again, and draw once more), while 0.1 of A 10 + C 30 +
  // D 40 is 9, A. The odds are the same either way.
  QTest::newRow("second pick, one draw among the other three")
      << 8 << QList<int>{10, 20, 30, 40} << "" << QList<float>{0.25f, 0.1f, 0.9f, 0.95f} << 1 << 0 << 9 << true << kAll
      << "Nevím to úplně přesně, ale bude to buď B: Olomouc nebo A: Ostrava.";
  // Knowledge 10 is not above step 10: he does not know, whatever he would pick.
  QTest::newRow("knowledge not above the step")
      << 10 << QList<int>{10, 20, 30, 40} << "" << QList<float>{0.25f, 0.45f, 0.5f, 0.1f} << 1 << 2 << 1 << false
      << kAll << "Vůbec nemám tušení jaká možnost by to mohla být. Omlouvám se...";
  // After the 50:50 took B and D: a draw among A's 10 and C's 30 (13 > 10: C),
  // no second pick, and sentence 9 is drawn again.
  QTest::newRow("after the 50:50") << 8 << QList<int>{10, 20, 30, 40} << "BD"
                                   << QList<float>{0.3f, 0.9f, 0.95f, 0.9f, 0.5f} << 2 << -1 << 5 << true
                                   << "A: Ostrava nebo C: Brno"
                                   << "Jistě to sice nevím, ale řekla bych, že je to C: Brno.";
  // The 50:50 left only answers no draw names: he does not know.
  QTest::newRow("after the 50:50, shares only on removed answers")
      << 2 << QList<int>{100, 0, 0, 0} << "AC" << QList<float>{0.95f, 0.9f, 0.2f, 0.15f} << -1 << -1 << 2 << false
      << "B: Olomouc nebo D: Zlín"
      << "Bohužel vůbec netuším co by to mohlo být.";
  // Shares of 30 + 30: the draws 61 ... 100 name nobody, so the pick is among
  // the 60 that do (46: B) and never comes out empty.
  QTest::newRow("shares below 100") << 4 << QList<int>{30, 30, 0, 0} << "" << QList<float>{0.75f, 0.5f, 0.99f, 0.2f}
                                    << 1 << 0 << 2 << true << kAll << "Určitě to bude B: Olomouc.";
  // 60 + 60: only the first 100 draws count, A 60 and B 40. Step 5 is the last sure one.
  QTest::newRow("shares above 100") << 5 << QList<int>{60, 60, 0, 0} << "" << QList<float>{0.65f, 0.0f, 0.99f, 0.2f}
                                    << 1 << 0 << 2 << true << kAll << "Určitě to bude B: Olomouc.";
  // Nothing to draw: no pick draws at all, and sentence 9 stays (its
  // "does not know" names nobody).
  QTest::newRow("all shares zero") << 7 << QList<int>{0, 0, 0, 0} << "" << QList<float>{0.99f, 0.95f} << -1 << -1 << 9
                                   << false << kAll << "Promiň, ale tohle opravdu nevím.";
  // A share of 100 leaves no second answer: sentence 9 is drawn again. Unsure from step 6.
  QTest::newRow("one share of 100") << 6 << QList<int>{0, 0, 100, 0} << ""
                                    << QList<float>{0.5f, 0.99f, 0.95f, 0.99f, 0.7f} << 2 << -1 << 7 << true << kAll
                                    << "Nejsem si úplně jistý, ale asi to je C: Brno.";
}

void tst_gamerules::friendReply() {
  QFETCH(int, step);
  QFETCH(QList<int>, shares);
  QFETCH(QString, removed);
  QFETCH(QList<float>, draws);
  QFETCH(int, pick);
  QFETCH(int, secondPick);
  QFETCH(int, sentence);
  QFETCH(bool, knows);
  QFETCH(QString, answersLine);
  QFETCH(QString, reply);

  ScriptedRandom rnd(draws);
  const FriendReply r = ComposeFriendReply(step, Question(shares), Removed(removed), rnd);
  QCOMPARE(r.pick, pick);
  QCOMPARE(r.secondPick, secondPick);
  QCOMPARE(r.sentence, sentence);
  QCOMPARE(r.knows, knows);
  QCOMPARE(r.answersLine, answersLine);
  QCOMPARE(r.reply, reply);
  // Every draw scripted was taken, and no more.
  QCOMPARE(rnd.drawn, draws.size());
  QVERIFY(!rnd.overrun);
  if (pick >= 0) QVERIFY(!Removed(removed)[static_cast<size_t>(pick)]);
}

void tst_gamerules::friendReplyText() {
  ScriptedRandom rnd({0.25f, 0.45f, 0.9f, 0.0f});
  const FriendReply r = ComposeFriendReply(3, Question({10, 20, 30, 40}), {}, rnd);
  QCOMPARE(r.pickText, QStringLiteral("B: Olomouc"));
  QCOMPARE(r.secondPickText, QStringLiteral("C: Brno"));
  QCOMPARE(r.text, QStringLiteral("Které město je hlavním městem Moravy?\r\n") + kAll + QStringLiteral("\r\n") +
                       QString(12, QLatin1Char(' ')) +
                       QStringLiteral("\r\nPodle mě to je B: Olomouc. Na sto procent."));
}

// Draws Int(r * 4) + 1: 0.0 is A, 0.3 B, 0.5 C, 0.9 D.
void tst_gamerules::fiftyFifty_data() {
  QTest::addColumn<QString>("right");
  QTest::addColumn<QList<float>>("draws");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");

  QTest::newRow("two wrong at once") << "C" << QList<float>{0.0f, 0.9f} << 0 << 3;
  QTest::newRow("the right one drawn again") << "A" << QList<float>{0.0f, 0.0f, 0.3f, 0.0f, 0.5f} << 1 << 2;
  QTest::newRow("the one taken drawn again") << "B" << QList<float>{0.9f, 0.9f, 0.3f, 0.9f, 0.0f} << 3 << 0;
  // No valid right letter: any two different answers go.
  QTest::newRow("no right letter") << "X" << QList<float>{0.5f, 0.5f, 0.3f} << 2 << 1;
  QTest::newRow("empty right letter") << "" << QList<float>{0.0f, 0.0f, 0.9f} << 0 << 3;
}

void tst_gamerules::fiftyFifty() {
  QFETCH(QString, right);
  QFETCH(QList<float>, draws);
  QFETCH(int, first);
  QFETCH(int, second);

  ScriptedRandom rnd(draws);
  const std::array<int, 2> taken = DrawFiftyFifty(right, rnd);
  QCOMPARE(taken[0], first);
  QCOMPARE(taken[1], second);
  QCOMPARE(rnd.drawn, draws.size());
  QVERIFY(!rnd.overrun);
}

void tst_gamerules::answerOutcome_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<bool>("right");
  QTest::addColumn<bool>("walkedAway");
  QTest::addColumn<int>("suspenseMs");
  QTest::addColumn<QString>("sound");
  QTest::addColumn<bool>("stopsMusic");
  QTest::addColumn<bool>("playsFade");
  QTest::addColumn<int>("secured");  // -1: left as it is
  QTest::addColumn<int>("handOverMs");
  QTest::addColumn<Anim>("animation");

  // clang-format off
  QTest::newRow("1 right")  << 1 << true << false  << 2000 << "sfx/r1.wav" << false << false << 1 << 1500 << Anim::Right;
  QTest::newRow("1 wrong")  << 1 << false << false << 2000 << "sfx/w1.wav" << true << false << 0 << 3300 << Anim::GameOver;
  QTest::newRow("4 right keeps the music") << 4 << true << false << 5000 << "sfx/r1.wav" << false << false << 4 << 1500 << Anim::Right;
  QTest::newRow("5 right")  << 5 << true << false  << 6500 << "sfx/zb.wav" << true << false << 5 << 1500 << Anim::SafeStep;
  QTest::newRow("5 wrong")  << 5 << false << false << 6500 << "sfx/w1.wav" << true << false << 0 << 3300 << Anim::GameOver;
  QTest::newRow("6 right")  << 6 << true << false  << 7000 << "sfx/r2.wav" << true << true << 6 << 1500 << Anim::RightLights;
  QTest::newRow("6 wrong still w1") << 6 << false << false << 7000 << "sfx/w1.wav" << true << true << 5 << 3300 << Anim::GameOver;
  QTest::newRow("10 right") << 10 << true << false << 13000 << "sfx/zb.wav" << true << true << 10 << 1500 << Anim::SafeStep;
  QTest::newRow("10 wrong") << 10 << false << false << 13000 << "sfx/w23.wav" << true << true << 5 << 3300 << Anim::GameOver;
  QTest::newRow("11 wrong") << 11 << false << false << 14500 << "sfx/w23.wav" << true << true << 10 << 3300 << Anim::GameOver;
  QTest::newRow("15 right") << 15 << true << false << 20000 << "sfx/r4.wav" << true << true << 15 << 1500 << Anim::TopPrize;
  QTest::newRow("15 wrong") << 15 << false << false << 20000 << "sfx/w4.wav" << true << true << 10 << 6900 << Anim::GameOver;
  // After walking away: a shorter wait, silence, the amount kept, the end.
  QTest::newRow("walked away, 9 right") << 9 << true << true << 3500 << "" << false << false << -1 << 1500 << Anim::GameOver;
  QTest::newRow("walked away, 1 wrong") << 1 << false << true << 3500 << "" << false << false << -1 << 3300 << Anim::GameOver;
  QTest::newRow("walked away, 15 wrong") << 15 << false << true << 3500 << "" << false << false << -1 << 6900 << Anim::GameOver;
  // A step off the ladder has no wait, no sound and no animation of its own.
  QTest::newRow("16 right") << 16 << true << false << 0 << "" << false << false << 16 << 1500 << Anim::GameOver;
  QTest::newRow("0 wrong")  << 0 << false << false << 0 << "" << false << false << 0 << 3300 << Anim::GameOver;
  // clang-format on
}

void tst_gamerules::answerOutcome() {
  QFETCH(int, step);
  QFETCH(bool, right);
  QFETCH(bool, walkedAway);
  QFETCH(int, suspenseMs);
  QFETCH(QString, sound);
  QFETCH(bool, stopsMusic);
  QFETCH(bool, playsFade);
  QFETCH(int, secured);
  QFETCH(int, handOverMs);
  QFETCH(Anim, animation);

  const AnswerOutcome o = DecideAnswer(step, right, walkedAway);
  QCOMPARE(o.suspenseMs, suspenseMs);
  QCOMPARE(o.sound ? QString::fromLatin1(o.sound->path) : QString(), sound);
  QCOMPARE(o.stopsMusic, stopsMusic);
  QCOMPARE(o.playsFade, playsFade);
  QCOMPARE(o.secured.value_or(-1), secured);
  QCOMPARE(o.handOverMs, handOverMs);
  QCOMPARE(o.animation, animation);
}

void tst_gamerules::music_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<bool>("restarted");  // a resumed game, or back from a save request
  QTest::addColumn<QString>("onLoad");
  QTest::addColumn<QString>("afterLifeline");

  const QString bgm1 = QStringLiteral("sfx/bgm1.wav"), bgm2 = QStringLiteral("sfx/bgm2.wav"),
                bgm3 = QStringLiteral("sfx/bgm3.wav"), bgm4 = QStringLiteral("sfx/bgm4.wav");
  QTest::newRow("1") << 1 << false << bgm1 << bgm1;
  QTest::newRow("2 plays on") << 2 << false << QString() << bgm1;
  QTest::newRow("5 plays on") << 5 << false << QString() << bgm1;
  QTest::newRow("6") << 6 << false << bgm2 << bgm2;
  QTest::newRow("10") << 10 << false << bgm2 << bgm2;
  QTest::newRow("11") << 11 << false << bgm3 << bgm3;
  QTest::newRow("14") << 14 << false << bgm3 << bgm3;
  QTest::newRow("15") << 15 << false << bgm4 << bgm4;
  QTest::newRow("resumed at 3") << 3 << true << bgm1 << bgm1;
  QTest::newRow("resumed at 5") << 5 << true << bgm1 << bgm1;
  QTest::newRow("resumed at 6") << 6 << true << bgm2 << bgm2;
  QTest::newRow("resumed at 12") << 12 << true << bgm3 << bgm3;
  QTest::newRow("resumed at 15") << 15 << true << bgm4 << bgm4;
  QTest::newRow("0") << 0 << false << QString() << QString();
  QTest::newRow("16") << 16 << true << QString() << QString();
}

void tst_gamerules::music() {
  QFETCH(int, step);
  QFETCH(bool, restarted);
  QFETCH(QString, onLoad);
  QFETCH(QString, afterLifeline);
  QCOMPARE(MusicOnQuestionLoad(step, restarted), onLoad);
  QCOMPARE(MusicForStep(step), afterLifeline);
}

QTEST_GUILESS_MAIN(tst_gamerules)
#include "tst_gamerules.moc"
