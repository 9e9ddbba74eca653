#pragma once
// The game's random numbers: a uniform single-precision value in [0, 1),
// reseeded from the clock. The platform supplies it (a virtual one replays exact values).

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Rnd() = 0;       // uniform in [0, 1)
  virtual void Randomize() = 0;  // reseed from the clock
};

// Int(r * n) + 1: a whole number 1 ... n.
inline int RndInt(RandomSource& rnd, int n) {
  return static_cast<int>(rnd.Rnd() * static_cast<float>(n)) + 1;
}
