#pragma once
// A random source for the rules' tests: hands out the given values in turn,
// then says that it ran past them and goes on as the test chose (0 unless
// it chose otherwise).
#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "base/random.h"

class ScriptedRandom : public RandomSource {
 public:
  using Past = std::function<float()>;
  explicit ScriptedRandom(const QList<float>& values = {}, Past past = {})
      : values_(values.begin(), values.end()), past_(std::move(past)) {}
  float Rnd() override {
    ++drawn;
    if (values_.empty()) {
      overrun = true;
      return past_ ? past_() : 0.0f;
    }
    const float v = values_.front();
    values_.pop_front();
    return v;
  }
  void Randomize() override { ++reseeds; }
  size_t Left() const { return values_.size(); }
  int drawn = 0;
  int reseeds = 0;
  bool overrun = false;

 private:
  std::deque<float> values_;
  Past past_;
};

// Past the script: every one of 999 evenly spread numbers in turn, so a draw always ends.
inline ScriptedRandom::Past Sweep() {
  return [n = 0]() mutable { return (static_cast<float>(n++ % 999) + 0.5f) / 999.0f; };
}
// Past the script: a walk over [0, 1) in steps of `step`, so every candidate comes up.
inline ScriptedRandom::Past Walk(float step) {
  return [v = 0.0f, step]() mutable {
    v += step;
    if (v >= 1.0f) v -= 1.0f;
    return v;
  };
}
// Past the script: a fixed sequence that looks random.
inline ScriptedRandom::Past Congruential(quint32 seed) {
  return [s = seed]() mutable {
    s = s * 1103515245u + 12345u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 65536.0f;
  };
}
