#pragma once
// The phone call's friend: which answer he names, how sure he sounds and the
// text the call types out. Drawn once per call from the question's stored shares.
#include <QString>
#include <array>

#include "base/random.h"
#include "questions/records.h"

struct FriendReply {
  int pick = -1;        // the answer he names, 0 ... 3 (A ... D); -1: none could be drawn
  int secondPick = -1;  // the other answer of the sentence that names two; -1 without one
  int sentence = 0;     // which of his nine ways of saying it, 1 ... 9
  bool knows = false;   // he names an answer (else he says he does not know)
  QString pickText;     // "B: answer text", empty without a pick
  QString secondPickText;
  QString questionText;  // the first lines of the call: the question and the answers on the screen
  QString answersLine;
  QString reply;  // what he says
  QString text;   // the whole call as it is typed out
};

// The friend's reply at step 1 ... 15 to `question`, whose answers marked in
// `removed` the 50:50 has taken. Draws from `random` in the game's order: the
// pick, the second pick (only with all four answers and no share of 100),
// then pairs of (knowledge 1 ... 18, sentence 1 ... 9) until the sentence
// fits; he knows when the knowledge draw is above the step.
FriendReply ComposeFriendReply(int step, const qbank::QuestionRecord& question, const std::array<bool, 4>& removed,
                               RandomSource& random);
