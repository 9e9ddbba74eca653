/*
 * Draws a random share for the right answer, spreads the remainder over the wrong ones and writes
 * all four into the question, then returns a copy for the graph. The 50:50 split changes that copy
 * alone, so the stored shares, which ComposeFriendReply also reads, stay undivided.
 */
#include "rules/game/audience_vote.h"

#include <cmath>

namespace {
// Base share and spread of the right answer, by step.
constexpr int kBase[16] = {0, 92, 85, 80, 68, 60, 50, 40, 32, 25, 25, 23, 21, 20, 20, 20};
constexpr int kSpread[16] = {0, 6, 8, 10, 17, 20, 22, 20, 20, 20, 20, 15, 15, 15, 15, 15};
}  // namespace

std::array<int, 4> DrawAudienceVote(int step, qbank::QuestionRecord& question, bool afterFiftyFifty,
                                    const std::array<bool, 4>& answerShown, RandomSource& random) {
  const int a = (step >= 1 && step <= 15) ? kBase[step] : 0;
  const int b = (step >= 1 && step <= 15) ? kSpread[step] : 0;
  int16_t* share[4] = {&question.PercentA, &question.PercentB, &question.PercentC, &question.PercentD};
  const QString right = question.CorrectLetter;
  const int r = right == "A" ? 0 : right == "B" ? 1 : right == "C" ? 2 : right == "D" ? 3 : -1;
  if (r >= 0) {
    // Rounded half to even.
    const float raw = static_cast<float>(a) + static_cast<float>(b) * random.Rnd();
    const int p = static_cast<int>(std::nearbyint(raw));
    // The division drops a remainder, so rest takes in one q plus whatever was lost and the total
    // stays exactly 100. At step 5 with a first draw of 0.5, p is 60 + 10 = 70, q is 7 and rest is
    // 9: 70 + 3 x 7 + 9 = 100.
    const int q = (100 - p) / 4;
    const int rest = 100 - p - 3 * q;
    const int x1 = static_cast<int>(static_cast<float>(rest) * random.Rnd());
    const int x2 = static_cast<int>(static_cast<float>(rest - x1) * random.Rnd());
    const int x3 = rest - x1 - x2;
    // Who gets x1, x2, x3 depends on the right answer.
    static const int order[4][3] = {{1, 2, 3}, {0, 3, 2}, {1, 0, 3}, {2, 1, 0}};
    for (int i = 0; i < 4; ++i) *share[i] = static_cast<int16_t>(q);
    *share[r] = static_cast<int16_t>(p);
    *share[order[r][0]] = static_cast<int16_t>(q + x1);
    *share[order[r][1]] = static_cast<int16_t>(q + x2);
    *share[order[r][2]] = static_cast<int16_t>(q + x3);
  }
  std::array<int, 4> shown{};
  for (size_t i = 0; i < 4; ++i) shown[i] = *share[i];
  if (afterFiftyFifty) {
    static const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {2, 3}};
    for (const auto& pr : pairs) {
      if (!answerShown[static_cast<size_t>(pr[0])] || !answerShown[static_cast<size_t>(pr[1])]) continue;
      int s = 0;
      for (int i = 0; i < 4; ++i)
        if (i != pr[0] && i != pr[1]) s += shown[static_cast<size_t>(i)];
      // An odd sum keeps its extra point: 15 splits into 7 for the first answer and 8 for the
      // second, so the total is unchanged.
      const int lo = s / 2, hi = s - lo;
      for (int i = 0; i < 4; ++i)
        if (i != pr[0] && i != pr[1]) shown[static_cast<size_t>(i)] = 0;
      shown[static_cast<size_t>(pr[0])] += lo;
      shown[static_cast<size_t>(pr[1])] += hi;
      break;
    }
  }
  return shown;
}
