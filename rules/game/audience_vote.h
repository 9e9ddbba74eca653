#pragma once
// The audience's vote on a question: drawn once per question, stored in the
// question's share fields, and split anew when the 50:50 has taken two answers.
#include <array>

#include "base/random.h"
#include "questions/records.h"

// Draws the shares for step 1 ... 15 into the question's PercentA ... PercentD
// (a question without a right letter keeps what it has) and returns what the
// graph shows: after the 50:50 the shares of the two removed answers go to the
// two left, the lower half to the first of them.
std::array<int, 4> DrawAudienceVote(int step, qbank::QuestionRecord& question, bool afterFiftyFifty,
                                    const std::array<bool, 4>& answerShown, RandomSource& random);
