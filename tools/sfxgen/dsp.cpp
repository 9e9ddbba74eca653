/*
 * Renders notes and drum hits sample by sample and turns the result into a WAV file. The
 * instruments build a voice from oscillators, noise, filters and envelopes, then add it to a Track
 * at a start time given in seconds. A Track keeps a dry buffer and a reverb send; Finish runs the
 * send through the reverb and returns a mixed copy, so voices added after it are not in that copy.
 * Master then sets the level in place and WriteWav rounds to 16 bits. Oscillator, filter and decay
 * state lives inside one instrument call, so notes share nothing but the Track they add to.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "base/files.h"

namespace sfx {

// Fractional notes are allowed, which is how detuning works: 69 gives 440 Hz, 81 gives 880 Hz and
// 69.12 about 443 Hz.
double MidiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Rounds to the nearest sample instead of cutting off, so 0.5 s is sample 22050 and a start time
// just under a sample boundary does not slip one sample early.
long long At(double seconds) {
  return std::llround(seconds * kRate);
}

// Filled at program start-up, so sounds must not be rendered from another file's static
// initialiser, which may run before the table has its values.
const SineTable kSine;

// The loop includes kSize itself: Sin01 interpolates towards v[i + 1], and the extra entry lets i
// = 4095 do so without wrapping.
SineTable::SineTable() {
  for (int i = 0; i <= kSize; ++i) v[std::size_t(i)] = std::sin(2.0 * kPi * i / kSize);
}

// The shifts would keep a zero state at zero for good, which is why the constructor swaps a zero
// seed for a constant. The top 53 bits are scaled by 2^-53, so the result can be 0 but stays below
// 1.
double Noise::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  return double(r >> 11) * (1.0 / 9007199254740992.0);
}

// ---------------------------------------------------------------- filter

void Svf::Set(double cutoffHz, double q) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 0.45 of the rate, 19845 Hz. Set leaves the filter's memory alone, which lets instruments move
  // the cutoff in the middle of a note.
  cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
  g_ = std::tan(kPi * cutoffHz / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// Advances the filter by one sample and computes all three outputs together. Low, Band and High
// each call it, so use just one of them per sample on a given filter; a second call would step the
// state twice.
void Svf::Tick(double x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  lp_ = v2;
  bp_ = v1;
  hp_ = x - k_ * v1 - v2;
}

double Svf::Low(double x) {
  Tick(x);
  return lp_;
}
double Svf::Band(double x) {
  Tick(x);
  return bp_;
}
double Svf::High(double x) {
  Tick(x);
  return hp_;
}

// ---------------------------------------------------------------- oscillator

namespace {
// Correction for a jump of height 2 at phase 0, non-zero only within one step dt of the wrap. For
// the saw at phase 0 it returns -1, giving -1 + 1 = 0; just below phase 1 it nears 1, giving 1 - 1
// = 0. Both sides meet halfway, which softens the jump and reduces aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Osc::Next(double hz) {
  // With the step held under half a cycle, the correction zones on either side of the wrap cannot
  // overlap, and one subtraction at the end is enough to bring the phase back below 1.
  const double dt = std::min(hz / kRate, 0.49);
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = Sin01(phase_);
      break;
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::Square:
    case Wave::Triangle: {
      double sq = phase_ < 0.5 ? 1.0 : -1.0;
      sq += PolyBlep(phase_, dt);
      // The falling edge sits at phase 0.5. Shifting by half a cycle moves it to the wrap, where
      // the same correction applies with the opposite sign.
      sq -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
      if (wave_ == Wave::Square) {
        out = sq;
      } else {
        // Leaky integration of the square gives a clean triangle.
        tri_ = dt * sq * 4.0 + (1.0 - dt * 0.05) * tri_;
        // Steps of 4 * dt add up to 2 over half a cycle, the full swing from -1 to 1 at any pitch.
        // The leak slowly removes the offset that a random start phase leaves behind.
        out = tri_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return out;
}

// The lambda gives the level while the note is held. A zero attack or decay fails its comparison
// and is skipped, so neither is divided by.
double Adsr::At(double t, double gate) const {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  // The release starts from the level reached at the gate, not from the sustain level, so short
  // notes do not jump. With an attack of 0.4 s and a gate of 0.1 s it falls from 0.25.
  const double level = held(gate);
  const double r = (t - gate) / std::max(release, 1e-4);
  if (r >= 1.0) return 0.0;
  // Curved release that lands exactly on zero.
  return level * (1.0 - r) * (1.0 - r);
}

// ---------------------------------------------------------------- track and reverb

Track::Track(double seconds, bool loop) : Track(std::size_t(At(seconds)), loop) {}

// Both buffers start with the same length, and Finish relies on that; code that changes them
// through Dry() or Wet() must keep the sizes equal.
Track::Track(std::size_t samples, bool loop) : dry_(samples, 0.0f), wet_(samples, 0.0f), loop_(loop) {}

// One-shot tracks silently drop samples outside the buffer, so instruments may start slightly
// before zero or ring past the end without checking.
void Track::Add(long long index, double v, double send) {
  const long long n = static_cast<long long>(dry_.size());
  if (n == 0) return;
  if (loop_) {
    if (index >= n || index < 0) {
      // The remainder keeps the sign of the index, hence the extra step: with n = 100, index -3
      // stays -3 and becomes 97.
      index %= n;
      if (index < 0) index += n;
    }
  } else if (index < 0 || index >= n) {
    return;
  }
  // A send takes only half its share from the dry signal: at 0.4 the dry bus gets 0.8 of the value
  // and the wet bus 0.4.
  dry_[std::size_t(index)] += float(v * (1.0 - send * 0.5));
  if (send > 0.0) wet_[std::size_t(index)] += float(v * send);
}

namespace {

// A delay line of n samples fed back into itself. The loop passes through a one-pole low-pass, so
// higher damp makes the echoes duller each time round. Feedback must stay below 1 for the tail to
// die away.
class Comb {
 public:
  explicit Comb(std::size_t n) : buf_(n, 0.0) {}
  double Process(double x, double feedback, double damp) {
    const double y = buf_[pos_];
    store_ = y * (1.0 - damp) + store_ * damp;
    buf_[pos_] = x + store_ * feedback;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
  double store_ = 0.0;
};

// Turns one impulse into a train n samples apart: an input of 1 gives -1 at once, then 1, 0.5,
// 0.25 and so on. Run in series, these thicken the separate echoes of the combs.
class Allpass {
 public:
  explicit Allpass(std::size_t n) : buf_(n, 0.0) {}
  double Process(double x) {
    const double b = buf_[pos_];
    const double y = b - x;
    buf_[pos_] = x + b * 0.5;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
};

// A small plate in the classic comb-and-allpass layout.
class Reverb {
 public:
  Reverb() {
    // Delay lengths are in samples, about 25 to 37 ms here, so they are tied to kRate. They differ
    // so that the echoes of the parallel combs do not pile up at the same moments.
    for (std::size_t n : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u, 1557u, 1617u}) combs_.emplace_back(n);
    for (std::size_t n : {556u, 441u, 341u, 225u}) allpasses_.emplace_back(n);
  }
  double Process(double x, double room, double damp) {
    double acc = 0.0;
    // The small input gain makes up for the build-up in eight combs. For a steady input and room
    // 0.8 each comb gains 1 / (1 - 0.8) = 5, so the sum is 8 * 5 * 0.015 = 0.6.
    for (auto& c : combs_) acc += c.Process(x * 0.015, room, damp);
    for (auto& a : allpasses_) acc = a.Process(acc);
    return acc;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

}  // namespace

// The result is as long as the dry buffer, so a one-shot track needs enough silence at its end for
// the reverb tail to fit.
std::vector<float> Track::Finish(double roomSize, double damping, double wetGain) {
  std::vector<float> out = dry_;
  Reverb rev;
  // A loop runs through the reverb twice and keeps the second pass, so the
  // tail of the last bar already rings into the first one.
  const int passes = loop_ ? 2 : 1;
  for (int p = 0; p < passes; ++p) {
    for (std::size_t i = 0; i < wet_.size(); ++i) {
      const double y = rev.Process(wet_[i], roomSize, damping);
      if (p == passes - 1) out[i] += float(y * wetGain);
    }
  }
  return out;
}

// ---------------------------------------------------------------- instruments

namespace {

// exp(-i / (seconds * rate)) advanced by one multiplication per sample.
class Decay {
 public:
  // The time given is the one in which the level falls to 1/e, about 37 percent. Instruments that
  // run for five times as long stop at about 0.7 percent, and those that run for four at about 1.8
  // percent.
  explicit Decay(double seconds) : k_(std::exp(-1.0 / (std::max(seconds, 1e-6) * kRate))) {}
  double Next() {
    const double v = v_;
    v_ *= k_;
    return v;
  }

 private:
  double k_, v_ = 1.0;
};

// Filters sweep smoothly enough when their coefficients follow every 16 samples.
constexpr long long kCtl = 16;

// A stable, reproducible start phase for each note.
double NotePhase(double t, double midi, int voice) {
  // Keeps the fraction of a hugely scaled sine, so the same note gets the same phase on each run
  // while its voices start at unrelated points. Subtracting the floor keeps negative values in the
  // range from 0 to 1 that Osc expects.
  const double v = std::sin(t * 12.9898 + midi * 78.233 + voice * 37.719) * 43758.5453;
  return v - std::floor(v);
}

}  // namespace

// The note sounds for dur plus the release, so its tail overlaps whatever starts at t + dur.
void Pad(Track& tr, double t, double dur, double midi, double amp, const PadOpts& o, double send) {
  Adsr env{o.attack, 0.0, 1.0, o.release};
  const double len = env.Length(dur);
  const long long start = At(t);
  const long long n = At(len);
  std::array<Osc, 3> osc{Osc(o.wave, NotePhase(t, midi, 0)), Osc(o.wave, NotePhase(t, midi, 1)),
                         Osc(o.wave, NotePhase(t, midi, 2))};
  // The outer voices sit below and above the note and beat slowly against it: a detune of 0.12
  // around 440 Hz gives about 437 and 443 Hz.
  const std::array<double, 3> f{MidiHz(midi - o.detune), MidiHz(midi), MidiHz(midi + o.detune)};
  Svf lp;
  lp.Set(o.cutoff, o.q);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    double x = (osc[0].Next(f[0]) + osc[1].Next(f[1]) + osc[2].Next(f[2])) / 3.0;
    x = lp.Low(x);
    double e = env.At(s, dur);
    // The factor moves between 1 and 1 - tremoloDepth, so the tremolo only ever lowers the level
    // for depths from 0 to 1.
    if (o.tremoloHz > 0.0) e *= 1.0 - o.tremoloDepth * 0.5 * (1.0 + Sin01(o.tremoloHz * s));
    tr.Add(start + i, x * e * amp, send);
  }
}

// Each note gets the full amp, so larger chords come out louder.
void Chord(Track& tr, double t, double dur, std::initializer_list<double> midis, double amp, const PadOpts& o,
           double send) {
  for (double m : midis) Pad(tr, t, dur, m, amp, o, send);
}

void Brass(Track& tr, double t, double dur, double midi, double amp, double bright, double send) {
  Adsr env{0.03, 0.25, 0.75, 0.35};
  const long long start = At(t);
  const long long n = At(env.Length(dur));
  Osc a(Wave::Saw, NotePhase(t, midi, 0)), b(Wave::Saw, NotePhase(t, midi, 1)), c(Wave::Square, NotePhase(t, midi, 2));
  Svf lp;
  Decay fdec(0.25), sdec(0.03);
  const double hz = MidiHz(midi);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    // A small scoop into the pitch and a late, gentle vibrato.
    const double scoop = -0.35 * sdec.Next();
    const double vib = s > 0.35 ? 0.08 * Sin01(5.2 * s) * std::min(1.0, (s - 0.35) * 3.0) : 0.0;
    // 0.05776 is ln 2 / 12, the slope of the semitone curve at zero. At the deepest scoop, -0.35
    // semitones, it gives 0.9798 against an exact 0.9800, without a power per sample.
    const double f = hz * (1.0 + (scoop + vib) * 0.05776);  // semitones, linearised
    const double fenv = fdec.Next();
    // The cutoff follows the pitch: with bright at 1 it starts at ten times the note's frequency
    // and settles at five. The test also holds at i = 0, so the filter has its coefficients before
    // the first sample.
    if (i % kCtl == 0) lp.Set(std::min(hz * (2.0 + bright * (3.0 + 5.0 * fenv)), 12000.0), 0.9);
    double x = 0.45 * a.Next(f * 1.003) + 0.45 * b.Next(f * 0.997) + 0.2 * c.Next(f * 0.5);
    x = lp.Low(x);
    tr.Add(start + i, x * env.At(s, dur) * amp, send);
  }
}

void BrassChord(Track& tr, double t, double dur, std::initializer_list<double> midis, double amp, double bright,
                double send) {
  for (double m : midis) Brass(tr, t, dur, m, amp, bright, send);
}

void Bell(Track& tr, double t, double midi, double amp, double decay, double ratio, double index, double send) {
  const long long start = At(t);
  const long long n = At(decay * 5.0);
  const double fc = MidiHz(midi);
  const double fm = fc * ratio;
  double pc = 0.0, pm = 0.0;
  // The modulation dies faster than the loudness, so the bell starts bright and ends close to a
  // pure sine.
  Decay adec(decay), idec(decay * 0.4);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    const double e = adec.Next() * std::min(1.0, s / 0.002);
    const double idx = index * idec.Next();
    // The modulation index is in radians while Sin01 counts cycles, hence the division by 2 pi.
    const double x = Sin01(pc + idx / (2.0 * kPi) * Sin01(pm));
    pc += fc / kRate;
    pm += fm / kRate;
    // Dropping whole cycles does not change the sine and keeps the phases small, so they lose no
    // precision over long notes.
    pc -= std::floor(pc);
    pm -= std::floor(pm);
    const double tailFade = std::min(1.0, double(n - i) / 2000.0);
    tr.Add(start + i, x * e * amp * tailFade, send);
  }
}

void Pluck(Track& tr, double t, double dur, double midi, double amp, double cutoff, double send, Wave w) {
  const long long start = At(t);
  const double rel = 0.06;
  const long long n = At(dur + rel);
  Osc o(w, NotePhase(t, midi, 0)), o2(w, NotePhase(t, midi, 1));
  Svf lp;
  // The cutoff decay advances once per control step, not once per sample, so its time is divided
  // by kCtl to last a real 0.12 s. Changing where Next is called means changing this too.
  Decay cdec(0.12 / kCtl), adec(std::max(dur * 0.6, 0.05));
  const double hz = MidiHz(midi);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    if (i % kCtl == 0) lp.Set(180.0 + cutoff * cdec.Next(), 1.1);
    double x = 0.6 * o.Next(hz) + 0.4 * o2.Next(hz * 1.005);
    x = lp.Low(x);
    double e = std::min(1.0, s / 0.003) * adec.Next();
    // The decay alone need not reach silence by dur, so a straight 0.06 s ramp takes the rest down
    // to zero at the end of the loop.
    if (s > dur) e *= 1.0 - (s - dur) / rel;
    tr.Add(start + i, x * e * amp, send);
  }
}

void Bass(Track& tr, double t, double dur, double midi, double amp, double send) {
  Adsr env{0.01, 0.2, 0.7, 0.12};
  const long long start = At(t);
  const long long n = At(env.Length(dur));
  Osc s1(Wave::Sine, 0.0), s2(Wave::Saw, NotePhase(t, midi, 0));
  Svf lp;
  lp.Set(500, 0.8);
  const double hz = MidiHz(midi);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    // The plain sine carries the fundamental; the saw, filtered at 500 Hz, adds just enough
    // overtones to define the note.
    const double x = 0.8 * s1.Next(hz) + 0.35 * lp.Low(s2.Next(hz));
    tr.Add(start + i, x * env.At(s, dur) * amp, send);
  }
}

void Kick(Track& tr, double t, double amp, double fHigh, double fLow, double decay, double send) {
  const long long start = At(t);
  const long long n = At(decay * 5.0);
  double ph = 0.0;
  Decay fdec(0.045), adec(decay);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    const double f = fLow + (fHigh - fLow) * fdec.Next();
    // The phase is summed step by step because the pitch is falling; multiplying the current
    // frequency by the time would bend the sweep.
    ph += f / kRate;
    const double e = adec.Next() * std::min(1.0, s / 0.001) * std::min(1.0, double(n - i) / 1000.0);
    const double x = Sin01(ph);
    // The soft clipping comes before the envelope, so the drive and its added harmonics stay the
    // same while the hit fades.
    tr.Add(start + i, std::tanh(1.6 * x) * e * amp, send);
  }
}

void Heartbeat(Track& tr, double t, double amp, double send) {
  // Lub, then a softer dub. A little second harmonic keeps it audible on
  // small speakers.
  for (auto [dt, a, f0] : {std::tuple{0.0, 1.0, 95.0}, std::tuple{0.26, 0.7, 80.0}}) {
    Kick(tr, t + dt, amp * a, f0, 42.0, 0.12, send);
    // Doubling both ends of the sweep keeps this layer exactly one octave above the first at each
    // moment, since both use the same pitch decay.
    Kick(tr, t + dt, amp * a * 0.25, f0 * 2.0, 84.0, 0.07, send);
  }
}

void Hat(Track& tr, double t, double amp, double decay, std::uint64_t seed, double send) {
  Noise nz(seed);
  Svf hp;
  hp.Set(7500, 0.8);
  const long long start = At(t);
  const long long n = At(decay * 5.0);
  Decay adec(decay);
  for (long long i = 0; i < n; ++i) {
    // The last 500 samples ramp down so that cutting off the remaining decay makes no click. The
    // other drums use the same kind of ramp with their own lengths.
    const double e = adec.Next() * std::min(1.0, double(n - i) / 500.0);
    tr.Add(start + i, hp.High(nz.Bipolar()) * e * amp, send);
  }
}

void Snare(Track& tr, double t, double amp, std::uint64_t seed, double send) {
  Noise nz(seed);
  Svf bp;
  bp.Set(2200, 0.7);
  const long long start = At(t);
  const long long n = At(0.5);
  double ph = 0.0;
  Decay d1(0.02), d2(0.05), d3(0.09);
  for (long long i = 0; i < n; ++i) {
    // The drum's tone drops from 240 to 180 Hz within a few hundredths of a second.
    ph += (180.0 + 60.0 * d1.Next()) / kRate;
    const double tone = Sin01(ph) * d2.Next();
    const double noise = bp.Band(nz.Bipolar()) * d3.Next();
    const double fade = std::min(1.0, double(n - i) / 800.0);
    tr.Add(start + i, (0.6 * tone + 1.4 * noise) * amp * fade, send);
  }
}

void Timpani(Track& tr, double t, double midi, double amp, double decay, double send) {
  const long long start = At(t);
  const long long n = At(decay * 4.0);
  const double hz = MidiHz(midi);
  // The seed comes from pitch and time, so repeated hits differ from each other but a new run
  // gives the same bytes. The sum must not be negative, as it is converted to an unsigned number.
  Noise nz(std::uint64_t(midi * 1000 + t * 7919));
  Svf lp;
  lp.Set(900, 0.7);
  double p1 = 0, p2 = 0, p3 = 0;
  Decay dBend(0.08), dP2(0.4), dP3(0.25), dHit(0.03), dAmp(decay);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    const double bend = 1.0 + 0.03 * dBend.Next();
    p1 += hz * bend / kRate;
    // The upper partials are not whole multiples of the pitch, which makes it sound like a drum
    // skin; all three share the bend so they stay in proportion.
    p2 += hz * 1.504 * bend / kRate;
    p3 += hz * 1.742 * bend / kRate;
    p1 -= std::floor(p1);
    p2 -= std::floor(p2);
    p3 -= std::floor(p3);
    const double body = Sin01(p1) + 0.5 * Sin01(p2) * dP2.Next() + 0.25 * Sin01(p3) * dP3.Next();
    // The stick noise has its own 30 ms decay and is added outside the body's envelope, so the 2
    // ms attack ramp does not dull it.
    const double hit = lp.Low(nz.Bipolar()) * dHit.Next();
    const double e = dAmp.Next() * std::min(1.0, s / 0.002) * std::min(1.0, double(n - i) / 2000.0);
    tr.Add(start + i, (body * e + 1.5 * hit) * amp, send);
  }
}

void Cymbal(Track& tr, double t, double amp, double decay, std::uint64_t seed, double send) {
  Noise nz(seed);
  Svf hp, bp, lp;
  hp.Set(4500, 0.7);
  bp.Set(7000, 0.5);
  lp.Set(11000, 0.6);  // takes the fizz off the top
  Osc m1(Wave::Square), m2(Wave::Square), m3(Wave::Square);
  const long long start = At(t);
  const long long n = At(decay * 4.0);
  Decay adec(decay);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    // Noise plus a little ring-modulated metal.
    const double metal = m1.Next(527.0) * m2.Next(845.0) * m3.Next(1183.0);
    const double x = hp.High(nz.Bipolar() * 0.8 + 0.3 * metal);
    const double e = adec.Next() * std::min(1.0, s / 0.003) * std::min(1.0, double(n - i) / 3000.0);
    // The order matters: the band-pass works on the signal already freed of lows, a little of that
    // signal is mixed back in, and the low-pass smooths the sum.
    tr.Add(start + i, lp.Low(bp.Band(x) * 1.5 + x * 0.15) * e * amp, send);
  }
}

void Roll(Track& tr, double t, double dur, double midi, double amp0, double amp1, std::uint64_t seed) {
  Noise nz(seed);
  const double step = 1.0 / 18.0;
  for (double u = 0.0; u < dur; u += step) {
    // The swell heads for amp1 but the last hit falls just short of it, as u stays below dur. A
    // dur of zero makes no hits and so never reaches the division.
    const double a = amp0 + (amp1 - amp0) * (u / dur);
    const double jitter = (nz.Uniform() - 0.5) * 0.006;
    // Each hit moves by up to 3 ms and varies in level between 0.85 and 1.15, so the roll does not
    // sound mechanical. Both draws come from one generator, so their order is part of the result.
    Timpani(tr, t + u + jitter, midi, a * (0.85 + 0.3 * nz.Uniform()), 0.35, 0.3);
  }
}

void NoiseSweep(Track& tr, double t, double dur, double f0, double f1, double amp, double peak, std::uint64_t seed,
                double q, double send) {
  Noise nz(seed);
  Svf bp;
  const long long start = At(t);
  const long long n = At(dur);
  // Keeps both divisions in the envelope away from zero when the peak is put at either end.
  peak = std::clamp(peak, 0.01, 0.99);
  for (long long i = 0; i < n; ++i) {
    const double x = double(i) / double(n);
    // Equal times cover equal musical intervals: from 100 to 6400 Hz the halfway point is 800 Hz.
    // Both frequencies must be above zero.
    if (i % kCtl == 0) bp.Set(f0 * std::pow(f1 / f0, x), q);
    const double e = x < peak ? std::pow(x / peak, 2.0) : std::pow((1.0 - x) / (1.0 - peak), 2.0);
    tr.Add(start + i, bp.Band(nz.Bipolar()) * e * amp, send);
  }
}

void Glide(Track& tr, double t, double dur, double f0, double f1, double amp, Wave w, double attack, double release,
           double cutoff, double send) {
  Osc o(w, 0.0);
  Svf lp;
  lp.Set(cutoff, 0.7);
  const long long start = At(t);
  const long long n = At(dur);
  Adsr env{attack, 0.0, 1.0, release};
  // The n-th root of the whole interval, so n multiplications carry f0 to f1 without a power per
  // sample.
  const double ratio = n > 0 ? std::pow(f1 / f0, 1.0 / double(n)) : 1.0;
  double f = f0;
  for (long long i = 0; i < n; ++i, f *= ratio) {
    const double s = double(i) / kRate;
    const double y = lp.Low(o.Next(f));
    // The gate closes early so that the release ends at dur. Keep release shorter than dur: with a
    // gate of 0 and an attack above zero the envelope has no level to fall from.
    tr.Add(start + i, y * env.At(s, std::max(0.0, dur - release)) * amp, send);
  }
}

void Boom(Track& tr, double t, double amp, double decay, double send) {
  Noise nz(std::uint64_t(t * 1e4) + 77);
  Svf lp;
  lp.Set(160, 0.7);
  const long long start = At(t);
  const long long n = At(decay * 4.0);
  double ph = 0.0;
  Decay dPitch(0.15), dAmp(decay);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    // The pitch sinks from 75 to 30 Hz under the rumble.
    ph += (30.0 + 45.0 * dPitch.Next()) / kRate;
    const double e = dAmp.Next() * std::min(1.0, s / 0.004) * std::min(1.0, double(n - i) / 4000.0);
    const double x = Sin01(ph) + 2.5 * lp.Low(nz.Bipolar());
    tr.Add(start + i, std::tanh(1.3 * x) * e * amp, send);
  }
}

void Click(Track& tr, double t, double amp, double toneHz, double decay, std::uint64_t seed, double send) {
  Noise nz(seed);
  Svf bp;
  bp.Set(toneHz * 2.0, 1.0);
  const long long start = At(t);
  // The extra 10 ms leaves room for the noise tick even when the ping's decay is very short.
  const long long n = At(decay * 6.0 + 0.01);
  double ph = 0.0;
  Decay dTick(0.0015), dPing(decay);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    ph += toneHz / kRate;
    const double tick = bp.Band(nz.Bipolar()) * dTick.Next();
    const double ping = Sin01(ph) * dPing.Next();
    const double fade = std::min(1.0, double(n - i) / 300.0);
    tr.Add(start + i, (1.5 * tick + 0.6 * ping) * amp * fade * std::min(1.0, s / 0.0003), send);
  }
}

// ---------------------------------------------------------------- finishing

void FadeOut(std::vector<float>& s, double seconds) {
  // A fade longer than the sound covers all of it. Counting runs backwards from the end, so i = 0
  // is the last sample and becomes exactly zero.
  const std::size_t n = std::min<std::size_t>(s.size(), std::size_t(At(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    const double g = double(i) / double(n);
    s[s.size() - 1 - i] *= float(g * g);
  }
}

void Master(std::vector<float>& s, double targetRmsDb, bool loop, double fadeOut) {
  if (s.empty()) return;
  double sum = 0.0, peak = 0.0;
  for (float v : s) {
    sum += double(v) * v;
    peak = std::max(peak, double(std::fabs(v)));
  }
  const double rms = std::sqrt(sum / double(s.size()));
  // A silent sound stays as it is; there is no gain that would bring it to the target, and the
  // divisions below need values above zero.
  if (rms <= 0.0 || peak <= 0.0) return;
  // Aim for the RMS, but never push transients more than ~3.5 dB into the knee.
  const double ceiling = 0.87;  // about -1.2 dBFS
  double gain = std::pow(10.0, targetRmsDb / 20.0) / rms;
  // The highest peak may reach 0.87 * 1.5 = 1.305 before the knee. A sound with sharp peaks and a
  // low average can therefore end up quieter than the target.
  gain = std::min(gain, ceiling * 1.5 / peak);
  const double knee = 0.6;
  for (float& v : s) {
    double x = v * gain;
    const double a = std::fabs(x);
    // Samples up to 0.6 pass unchanged, and the curve leaves that point with slope 1, so there is
    // no corner. The largest allowed peak, 1.305, comes out at about 0.867, under the ceiling.
    if (a > knee) x = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
    v = float(x);
  }
  // A loop keeps its ends as they are, since a fade would be heard as a dip at the seam. One-shots
  // get at least a short fade on both sides to avoid clicks.
  if (!loop) {
    FadeOut(s, fadeOut > 0.0 ? fadeOut : 0.01);
    const std::size_t in = std::min<std::size_t>(s.size(), 32);
    for (std::size_t i = 0; i < in; ++i) s[i] *= float(double(i) / double(in));
  }
}

bool WriteWav(const std::string& path, const std::vector<float>& s, std::string* error) {
  const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  // Bytes are written lowest first by hand, as the format asks, whatever the byte order of the
  // machine.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](std::uint16_t v) {
    bytes.push_back((unsigned char)(v & 0xFF));
    bytes.push_back((unsigned char)(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back((unsigned char)t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes, 36 remain.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float v : s) {
    // Clamping comes first, because a value beyond full scale would otherwise wrap to the opposite
    // sign in 16 bits.
    const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
    put16(std::uint16_t(std::int16_t(q)));
  }

  // Written whole through a temporary, so a failed run never leaves a
  // half-written sound that the game would then try to play.
  int err = 0;
  if (!files::WriteWhole(QString::fromStdString(path),
                         QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &err)) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace sfx
