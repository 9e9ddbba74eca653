#pragma once
// The four answers by letter and by place: A ... D are 0 ... 3.
#include <QString>
#include <array>

inline constexpr std::array<char, 4> kAnswerLetters = {'A', 'B', 'C', 'D'};

// "A" ... "D" for 0 ... 3.
inline QString AnswerLetter(int index) {
  return QString(QLatin1Char(kAnswerLetters[static_cast<size_t>(index)]));
}
// 0 ... 3 for exactly "A" ... "D"; -1 for anything else.
inline int AnswerIndex(const QString& letter) {
  for (int i = 0; i < 4; ++i)
    if (letter == QLatin1Char(kAnswerLetters[static_cast<size_t>(i)])) return i;
  return -1;
}
