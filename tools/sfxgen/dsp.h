// Small synthesis toolkit for the game's sound effects and music beds.
// Everything renders into plain float buffers at one fixed sample rate;
// noise comes from a seeded generator so every build writes the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

double MidiHz(double midi);
// sin(2 pi * cycles) from an interpolated table: fast and the same on every run.
struct SineTable {
  static constexpr int kSize = 4096;
  SineTable();
  double v[kSize + 1];
};
extern const SineTable kSine;

inline double Sin01(double cycles) {
  const double x = (cycles - std::floor(cycles)) * SineTable::kSize;
  int i = int(x);
  if (i >= SineTable::kSize) i = SineTable::kSize - 1;
  const double f = x - i;
  return kSine.v[i] + (kSine.v[i + 1] - kSine.v[i]) * f;
}

// Deterministic noise (xorshift64*); never seeded from the clock.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double Uniform();  // [0, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t state_;
};

// Topology-preserving state variable filter; cutoff may change per sample.
class Svf {
 public:
  void Set(double cutoffHz, double q);
  double Low(double x);
  double Band(double x);
  double High(double x);

 private:
  void Tick(double x);
  double g_ = 0, k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0, lp_ = 0, bp_ = 0, hp_ = 0;
};

// Band-limited saw and square (PolyBLEP) and a plain sine.
enum class Wave { Sine, Saw, Square, Triangle };

class Osc {
 public:
  explicit Osc(Wave w = Wave::Sine, double phase = 0.0) : wave_(w), phase_(phase) {}
  double Next(double hz);

 private:
  Wave wave_;
  double phase_;
  double tri_ = 0.0;
};

// Attack / decay-to-sustain / release, all in seconds; gate is the held length.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
  double At(double t, double gate) const;
  double Length(double gate) const { return gate + release; }
};

// A render target. A looping track wraps everything written past its end
// back onto its start, so note tails continue seamlessly across the seam.
class Track {
 public:
  Track(double seconds, bool loop);
  Track(std::size_t samples, bool loop);

  std::size_t Size() const { return dry_.size(); }
  bool Loops() const { return loop_; }
  void Add(long long index, double v, double send = 0.0);
  std::vector<float>& Dry() { return dry_; }
  std::vector<float>& Wet() { return wet_; }

  // Mixes the reverb of the wet bus into the dry bus and returns the result.
  std::vector<float> Finish(double roomSize, double damping, double wetGain);

 private:
  std::vector<float> dry_, wet_;
  bool loop_;
};

long long At(double seconds);

// ---- Instruments. `t` is the start in seconds, `amp` a linear gain,
// `send` the share that goes to the reverb bus.

struct PadOpts {
  double attack = 0.4, release = 0.8, cutoff = 1800, q = 0.7;
  double detune = 0.12;    // semitones between the three saws
  double tremoloHz = 0.0;  // fast amplitude shimmer for string-like tension
  double tremoloDepth = 0.0;
  Wave wave = Wave::Saw;
};
void Pad(Track& tr, double t, double dur, double midi, double amp, const PadOpts& o, double send = 0.35);
void Chord(Track& tr, double t, double dur, std::initializer_list<double> midis, double amp, const PadOpts& o,
           double send = 0.35);

// Brass-like stab: saws with a filter that opens on the attack.
void Brass(Track& tr, double t, double dur, double midi, double amp, double bright = 1.0, double send = 0.3);
void BrassChord(Track& tr, double t, double dur, std::initializer_list<double> midis, double amp, double bright = 1.0,
                double send = 0.3);

// FM bell; `ratio` shapes the timbre (3.5 glassy, 1.4 soft mallet).
void Bell(Track& tr, double t, double midi, double amp, double decay = 1.2, double ratio = 3.5, double index = 2.5,
          double send = 0.4);

// Plucked synth note through a decaying low-pass.
void Pluck(Track& tr, double t, double dur, double midi, double amp, double cutoff = 2500, double send = 0.2,
           Wave w = Wave::Saw);

void Bass(Track& tr, double t, double dur, double midi, double amp, double send = 0.05);
void Kick(Track& tr, double t, double amp, double fHigh = 140, double fLow = 45, double decay = 0.35,
          double send = 0.05);
void Heartbeat(Track& tr, double t, double amp, double send = 0.1);
void Hat(Track& tr, double t, double amp, double decay, std::uint64_t seed, double send = 0.05);
void Snare(Track& tr, double t, double amp, std::uint64_t seed, double send = 0.2);
void Timpani(Track& tr, double t, double midi, double amp, double decay = 1.4, double send = 0.35);
void Cymbal(Track& tr, double t, double amp, double decay, std::uint64_t seed, double send = 0.35);
// A roll of soft hits that swells from `amp0` to `amp1`.
void Roll(Track& tr, double t, double dur, double midi, double amp0, double amp1, std::uint64_t seed);

// Filtered noise whose band glides from f0 to f1; `peak` (0..1) places its
// loudest moment: near 1 for a riser, near 0 for a swoosh that dies away.
void NoiseSweep(Track& tr, double t, double dur, double f0, double f1, double amp, double peak, std::uint64_t seed,
                double q = 1.2, double send = 0.3);
// A tone gliding exponentially from f0 to f1 with a percussive or held envelope.
void Glide(Track& tr, double t, double dur, double f0, double f1, double amp, Wave w, double attack = 0.005,
           double release = 0.05, double cutoff = 6000, double send = 0.2);
void Boom(Track& tr, double t, double amp, double decay = 1.5, double send = 0.3);
void Click(Track& tr, double t, double amp, double toneHz, double decay, std::uint64_t seed, double send = 0.0);

// ---- Finishing.

// Scales to the target RMS (dBFS), keeps the peak below the ceiling with a
// gentle soft knee and fades the very ends of one-shot sounds.
void Master(std::vector<float>& s, double targetRmsDb, bool loop, double fadeOut = 0.0);
void FadeOut(std::vector<float>& s, double seconds);

// 16-bit mono PCM RIFF/WAVE; returns false (and an explanation) on failure.
bool WriteWav(const std::string& path, const std::vector<float>& s, std::string* error);

}  // namespace sfx
