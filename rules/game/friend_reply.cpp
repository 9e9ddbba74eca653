#include "rules/game/friend_reply.h"

#include <QStringList>
#include <algorithm>

#include "base/spaces.h"

namespace {

// The friend's sentences, by the drawn number 1 ... 9: when he does not know,
// when he is sure (steps 1 ... 5) and when he is unsure (steps 6 ... 15).
// {P} is the answer he names, {Q} the second one.
struct FriendReplies {
  const char* doesNotKnow;
  const char* sure;
  const char* unsure;
};
// clang-format off
constexpr FriendReplies kReplies[9] = {
  {"Vůbec nemám tušení jaká možnost by to mohla být. Omlouvám se...",
   "Podle mě to je {P}. Na sto procent.",
   "Úplně jistý si sice nejsem, ale řekl bych že to je {P}."},
  {"Bohužel vůbec netuším co by to mohlo být.",
   "Určitě to bude {P}.",
   "Řekla bych, že tohle vím. Zkus dát {P}."},
  {"Tak to je oříšek... Ne. Bohužel nevím.",
   "Řekl bych, že to bude {P}.",
   "Řekl bych, že to bude {P}, ale není to stoprocentně jistý."},
  {"Bohužel vůbec netuším co by to mohlo být.",
   "Podle mě to je {P}. Na sto procent.",
   "Podle mě to asi je {P}, ale nejsem si příliš jistý."},
  {"Tak to bohužel nevím. A tipovat si netroufám.",
   "Určitě to bude {P}.",
   "Jistě to sice nevím, ale řekla bych, že je to {P}."},
  {"Tak tohle bohužel nevím.",
   "Řekla bych, že to bude {P}, ale není to stoprocentní.",
   "Nejsem zcela jistá, ale asi to bude {P}."},
  {"S touto otázkou ti bohužel moc neporadím.",
   "Podle mě to je {P}. Skoro jistě.",
   "Nejsem si úplně jistý, ale asi to je {P}."},
  {"To je na mě moc, ani netuším co by to tak mohlo být.",
   "Určitě to bude {P}.",
   "Myslím, že by to mohla být možnost {P}."},
  {"Promiň, ale tohle opravdu nevím.",
   "Řekl bych, že to bude {P}, ale není to stoprocentně jistý.",
   "Nevím to úplně přesně, ale bude to buď {P} nebo {Q}."},
};
// clang-format on
constexpr int kSentenceNeedingSecondPick = 9;

const QString kCrLf = QStringLiteral("\r\n");

// The answer (0 ... 3) a draw r of 1 ... 100 names with these shares, or -1.
int PickByShares(int r, const std::array<int, 4>& shares) {
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += shares[static_cast<size_t>(i)];
    if (r <= sum) return i;
  }
  return -1;
}

// How many of the draws 1 ... 100 name each answer, counting only the answers
// still on the screen. With the usual shares these are the shares themselves.
std::array<int, 4> DrawsNaming(const std::array<int, 4>& shares, const std::array<bool, 4>& shown) {
  std::array<int, 4> count{};
  for (int r = 1; r <= 100; ++r) {
    const int i = PickByShares(r, shares);
    if (i >= 0 && shown[static_cast<size_t>(i)]) ++count[static_cast<size_t>(i)];
  }
  return count;
}

// One draw among those: Int(Rnd * total) + 1 walked through the counts.
int PickAmong(RandomSource& rnd, const std::array<int, 4>& count) {
  int total = 0;
  for (int c : count) total += c;
  if (total <= 0) return -1;
  const int r = RndInt(rnd, total);
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    sum += count[static_cast<size_t>(i)];
    if (r <= sum) return i;
  }
  return -1;
}

}  // namespace

FriendReply ComposeFriendReply(int step, const qbank::QuestionRecord& question, const std::array<bool, 4>& removed,
                               RandomSource& random) {
  FriendReply out;
  const QString answers[4] = {TrimSpaces(question.AnswerA), TrimSpaces(question.AnswerB), TrimSpaces(question.AnswerC),
                              TrimSpaces(question.AnswerD)};
  const auto named = [&](int i) { return QString(QChar('A' + i)) + ": " + answers[i]; };
  const std::array<int, 4> shares = {question.PercentA, question.PercentB, question.PercentC, question.PercentD};
  std::array<bool, 4> shown{};
  for (size_t i = 0; i < 4; ++i) shown[i] = !removed[i];
  const bool afterFiftyFifty = std::count(removed.begin(), removed.end(), true) > 0;

  out.questionText = TrimSpaces(question.QuestionText);
  if (afterFiftyFifty) {
    QStringList left;
    for (int i = 0; i < 4; ++i)
      if (shown[static_cast<size_t>(i)]) left << named(i);
    out.answersLine = left.join(QStringLiteral(" nebo "));
  } else {
    out.answersLine = QStringList{named(0), named(1), named(2), named(3)}.join(QStringLiteral(",  "));
  }
  // The friend names an answer still on the screen, drawn by the stored shares:
  // after the 50:50 one of the two left, in proportion to their shares. A
  // question file's own shares need not add up to 100: when no answer on the
  // screen can come out of a draw, the friend simply does not know.
  out.pick = PickAmong(random, DrawsNaming(shares, shown));
  if (out.pick >= 0) out.pickText = named(out.pick);

  if (out.pick >= 0 && !afterFiftyFifty && std::count(shares.begin(), shares.end(), 100) == 0) {
    // The second answer comes from one draw among the other three by their
    // shares: the odds of drawing again until another answer comes, though the
    // same random values need not name the same answer as such a redraw would.
    std::array<bool, 4> others{true, true, true, true};
    others[static_cast<size_t>(out.pick)] = false;
    out.secondPick = PickAmong(random, DrawsNaming(shares, others));
    if (out.secondPick >= 0) out.secondPickText = named(out.secondPick);
  }

  // Without a second answer the friend keeps to sentences that name one.
  int t = 0;
  const bool oneAnswerOnly = afterFiftyFifty || (out.pick >= 0 && out.secondPick < 0);
  do {
    t = RndInt(random, 18);
    out.sentence = RndInt(random, 9);
  } while (out.sentence == kSentenceNeedingSecondPick && oneAnswerOnly);

  const FriendReplies& row = kReplies[out.sentence - 1];
  out.knows = out.pick >= 0 && t > step;
  if (!out.knows) {
    out.reply = QString::fromUtf8(row.doesNotKnow);
  } else {
    out.reply = QString::fromUtf8(step <= 5 ? row.sure : row.unsure);
    out.reply.replace(QLatin1String("{P}"), out.pickText);
    out.reply.replace(QLatin1String("{Q}"), out.secondPickText);
  }
  out.text = out.questionText + kCrLf + out.answersLine + kCrLf + QString(12, QChar(' ')) + kCrLf + out.reply;
  return out;
}
