#include "sounds.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// Loudness by kind: music beds sit a little under the stings that cut in
// over them; short effects aim for the stings' level but their peaks decide.
constexpr double kBedRms = -20.0;
constexpr double kStingRms = -18.0;
constexpr double kFxRms = -18.0;

// Beat grid of a looping bed. The beat is a whole number of samples, so a
// loop of whole bars is exactly `bars * 4 * beat` samples long.
struct Grid {
  long long beat;
  double Sec(double beats) const { return beats * double(beat) / kRate; }
  std::size_t Samples(int bars) const { return std::size_t(bars) * 4u * std::size_t(beat); }
};

using Triad = std::vector<double>;

void PadChord(Track& tr, double t, double dur, const Triad& notes, double amp, const PadOpts& o, double send = 0.35) {
  for (double m : notes) Pad(tr, t, dur, m, amp, o, send);
}

void BrassNotes(Track& tr, double t, double dur, const Triad& notes, double amp, double bright = 1.0,
                double send = 0.3) {
  for (double m : notes) Brass(tr, t, dur, m, amp, bright, send);
}

std::vector<float> Done(Track& tr, double rmsDb, double fade, double room = 0.84, double damp = 0.3, double wet = 1.0) {
  std::vector<float> s = tr.Finish(room, damp, wet);
  Master(s, rmsDb, tr.Loops(), fade);
  return s;
}

// ================================================================ music beds

// Steps 1 to 5: a light, friendly pulse in A minor.
std::vector<float> Bgm1() {
  const Grid g{24000};
  Track tr(g.Samples(16), true);
  const std::vector<Triad> chords{{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
  const double roots[] = {45, 41, 48, 43};
  const PadOpts pad{.attack = 0.8, .release = 1.2, .cutoff = 1500};
  for (int c = 0; c < 8; ++c) {
    const int k = c % 4;
    const double t = g.Sec(c * 8);
    PadChord(tr, t, g.Sec(8), chords[k], 0.05, pad);
    for (int b = 0; b < 8; ++b) {
      Bass(tr, g.Sec(c * 8 + b), g.Sec(0.45), roots[k], b % 2 == 0 ? 0.22 : 0.14);
      if (b % 2 == 0) Kick(tr, g.Sec(c * 8 + b), 0.32, 120, 48, 0.22);
    }
    // Eighth-note arpeggio an octave above the pad.
    static const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 16; ++e) {
      const double m = chords[k][pattern[e % 8]] + 12;
      Pluck(tr, g.Sec(c * 8 + e * 0.5), g.Sec(0.45), m, e % 4 == 0 ? 0.12 : 0.085, 2600, 0.25);
      Hat(tr, g.Sec(c * 8 + e * 0.5), e % 2 ? 0.07 : 0.035, 0.035, 1000 + c * 16 + e);
    }
  }
  // A little bell call every four bars.
  for (int p = 0; p < 4; ++p) {
    const double t = g.Sec(p * 16 + 12);
    Bell(tr, t, 76, 0.07, 0.9);
    Bell(tr, t + g.Sec(0.5), 81, 0.06, 0.9);
    Bell(tr, t + g.Sec(1.0), 84, 0.05, 1.4);
  }
  return Done(tr, kBedRms, 0.0);
}

// Steps 6 to 10: darker D minor with a low sixteenth pulse.
std::vector<float> Bgm2() {
  const Grid g{26000};
  Track tr(g.Samples(16), true);
  const std::vector<Triad> chords{{50, 53, 57}, {50, 53, 58}, {50, 55, 58}, {49, 52, 57}};
  const double roots[] = {38, 34, 31, 33};
  const PadOpts pad{.attack = 1.0, .release = 1.4, .cutoff = 900};
  for (int c = 0; c < 8; ++c) {
    const int k = c % 4;
    PadChord(tr, g.Sec(c * 8), g.Sec(8), chords[k], 0.06, pad);
    for (int b = 0; b < 8; ++b) {
      Kick(tr, g.Sec(c * 8 + b), 0.4, 110, 42, 0.3);
      Bass(tr, g.Sec(c * 8 + b), g.Sec(0.4), roots[k], 0.25);
      Bass(tr, g.Sec(c * 8 + b + 0.5), g.Sec(0.3), roots[k], 0.15);
    }
    for (int s = 0; s < 32; ++s) {
      const double m = (s % 4 == 2) ? chords[k][2] : chords[k][0];
      Pluck(tr, g.Sec(c * 8 + s * 0.25), g.Sec(0.22), m, s % 4 == 0 ? 0.1 : 0.065, 1300, 0.2);
      Hat(tr, g.Sec(c * 8 + s * 0.25), s % 2 ? 0.03 : 0.05, 0.025, 2000 + c * 32 + s);
    }
    if (c % 2 == 0) Timpani(tr, g.Sec(c * 8), 38, 0.3, 1.2);
  }
  return Done(tr, kBedRms, 0.0);
}

// Steps 11 to 14: C minor, a nervous semitone ostinato and tremolo strings.
std::vector<float> Bgm3() {
  const Grid g{20000};
  Track tr(g.Samples(24), true);
  const std::vector<Triad> chords{{48, 51, 55}, {48, 51, 56}, {48, 53, 56}, {47, 50, 55}};
  const double roots[] = {36, 32, 29, 31};
  const PadOpts strings{.attack = 0.5, .release = 0.9, .cutoff = 2200, .tremoloHz = 7.5, .tremoloDepth = 0.55};
  for (int c = 0; c < 12; ++c) {
    const int k = c % 4;
    const double bar0 = c * 8;
    PadChord(tr, g.Sec(bar0), g.Sec(8), chords[k], 0.045, strings);
    // The second half of every eight bars adds a high, thin line.
    if ((c % 4) >= 2) Pad(tr, g.Sec(bar0), g.Sec(8), chords[k][2] + 24, 0.03, strings, 0.5);
    for (int b = 0; b < 8; ++b) {
      if (b % 2 == 0) Kick(tr, g.Sec(bar0 + b), 0.42, 130, 45, 0.25);
      Bass(tr, g.Sec(bar0 + b), g.Sec(0.3), roots[k], 0.24);
      Bass(tr, g.Sec(bar0 + b + 0.5), g.Sec(0.3), roots[k], 0.18);
    }
    static const int ost[] = {0, 0, 1, 0};
    for (int s = 0; s < 32; ++s) {
      const double m = 60 + ost[s % 4] + (k == 3 ? -1 : 0);
      Pluck(tr, g.Sec(bar0 + s * 0.25), g.Sec(0.2), m, s % 4 == 0 ? 0.1 : 0.07, 2000, 0.2);
      Hat(tr, g.Sec(bar0 + s * 0.25), s % 4 == 2 ? 0.06 : 0.03, 0.02, 3000 + c * 32 + s);
    }
    Timpani(tr, g.Sec(bar0), 36, 0.4, 1.0);
    if (c % 2 == 1) Snare(tr, g.Sec(bar0 + 7), 0.18, 3500 + c);
  }
  return Done(tr, kBedRms, 0.0);
}

// Step 15: a slow heartbeat under a low drone and dissonant swells.
std::vector<float> Bgm4() {
  const Grid g{40000};
  Track tr(g.Samples(12), true);
  const PadOpts drone{.attack = 2.0, .release = 2.5, .cutoff = 500};
  const PadOpts swell{.attack = 3.0, .release = 3.0, .cutoff = 1600, .tremoloHz = 6.0, .tremoloDepth = 0.5};
  PadOpts high = swell;
  high.cutoff = 4000;
  high.tremoloHz = 9.0;
  for (int bar = 0; bar < 12; ++bar) {
    const double t = g.Sec(bar * 4);
    if (bar % 2 == 0) {
      Pad(tr, t, g.Sec(8), 28, 0.12, drone, 0.2);
      Pad(tr, t, g.Sec(8), 40, 0.07, drone, 0.2);
    }
    for (int b = 0; b < 4; ++b) {
      Heartbeat(tr, g.Sec(bar * 4 + b), 0.9);
      Click(tr, g.Sec(bar * 4 + b + 0.5), 0.05, 2400, 0.01, 4000 + bar * 4 + b, 0.1);
    }
    if (bar % 4 == 0) {
      // A minor ninth that swells and fades over four bars.
      Pad(tr, t, g.Sec(9), 53, 0.04, swell, 0.5);
      Pad(tr, t, g.Sec(9), 64, 0.035, swell, 0.5);
    }
    if (bar % 4 == 2) Pad(tr, t, g.Sec(7), 83, 0.018, high, 0.6);
    if (bar % 4 == 3) Timpani(tr, g.Sec(bar * 4 + 3.5), 28, 0.25, 1.6);
  }
  return Done(tr, kBedRms, 0.0, 0.88, 0.35);
}

// The main menu theme: a brass tune over a driving A minor groove.
std::vector<float> Menu() {
  const Grid g{22050};
  Track tr(g.Samples(20), true);
  const std::vector<Triad> chords{{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}, {57, 60, 64},
                                  {57, 60, 65}, {57, 62, 65}, {56, 59, 64}, {57, 60, 65}, {56, 59, 64}};
  const double roots[] = {45, 41, 48, 43, 45, 41, 38, 40, 41, 40};
  const PadOpts pad{.attack = 0.3, .release = 0.8, .cutoff = 2000};
  for (int c = 0; c < 10; ++c) {
    const double b0 = c * 8;
    PadChord(tr, g.Sec(b0), g.Sec(8), chords[c], 0.04, pad);
    for (int b = 0; b < 8; ++b) {
      Kick(tr, g.Sec(b0 + b), b % 2 == 0 ? 0.45 : 0.3, 130, 46, 0.25);
      if (b % 2 == 1) Snare(tr, g.Sec(b0 + b), 0.22, 5000 + c * 8 + b);
      Bass(tr, g.Sec(b0 + b), g.Sec(0.4), roots[c], 0.24);
      Bass(tr, g.Sec(b0 + b + 0.5), g.Sec(0.3), roots[c] + 12, 0.12);
    }
    static const int arp[] = {0, 1, 2, 1};
    for (int s = 0; s < 32; ++s) {
      Pluck(tr, g.Sec(b0 + s * 0.25), g.Sec(0.2), chords[c][arp[s % 4]] + 12, 0.055, 3000, 0.25);
      if (s % 2 == 0) Hat(tr, g.Sec(b0 + s * 0.25), s % 4 == 2 ? 0.06 : 0.035, 0.03, 5500 + c * 32 + s);
    }
  }
  struct N {
    double beat, len, midi;
  };
  static const N tune[] = {
      {0, 2, 76},  {2, 1, 74},  {3, 1, 72},  {4, 3, 69},  {7, 1, 71},  {8, 2, 72},  {10, 1, 71}, {11, 1, 69},
      {12, 3, 65}, {15, 1, 67}, {16, 2, 67}, {18, 1, 72}, {19, 1, 76}, {20, 3, 79}, {23, 1, 77}, {24, 2, 76},
      {26, 1, 74}, {27, 1, 71}, {28, 4, 74}, {32, 2, 76}, {34, 1, 74}, {35, 1, 72}, {36, 3, 69}, {39, 1, 72},
      {40, 2, 77}, {42, 1, 76}, {43, 1, 74}, {44, 3, 72}, {47, 1, 74}, {48, 2, 77}, {50, 1, 76}, {51, 1, 74},
      {52, 2, 72}, {54, 2, 74}, {56, 4, 71}, {60, 2, 68}, {62, 2, 71}, {72, 4, 76}, {76, 4, 80},
  };
  for (const N& n : tune) {
    Brass(tr, g.Sec(n.beat), g.Sec(n.len) * 0.9, n.midi, 0.14, 0.8, 0.35);
    Bell(tr, g.Sec(n.beat), n.midi + 12, 0.025, 0.6);
  }
  // Bars 17-18 breathe: a bell answer instead of the tune.
  for (int i = 0; i < 4; ++i) Bell(tr, g.Sec(64 + i * 1.5), 81 - i * 2, 0.06, 1.0);
  Cymbal(tr, 0.0, 0.12, 0.9, 5900);
  return Done(tr, kBedRms, 0.0);
}

// The qualifier's 20 s of thinking time, ending with a clear stab at 20 s.
std::vector<float> Ff() {
  const Grid g{17640};  // 0.4 s: 50 beats are exactly 20 s
  Track tr(21.2, false);
  const PadOpts strings{.attack = 0.8, .release = 0.3, .cutoff = 2000, .tremoloHz = 8.0, .tremoloDepth = 0.4};
  for (int beat = 0; beat < 50; ++beat) {
    const int section = std::min(beat / 16, 2);  // up a semitone every four bars
    const double root = 52 + section;
    const double t = g.Sec(beat);
    Click(tr, t, beat % 2 ? 0.07 : 0.1, beat % 2 ? 1800 : 2400, 0.012, 6000 + beat);
    static const int arp[] = {0, 7, 12, 7};
    Pluck(tr, t, g.Sec(0.45), root + arp[beat % 4], 0.09, 2200, 0.2);
    Pluck(tr, t + g.Sec(0.5), g.Sec(0.4), root + arp[(beat + 2) % 4], 0.06, 2200, 0.2);
    Bass(tr, t, g.Sec(0.35), root - 12, 0.2);
    if (beat >= 16) Kick(tr, t, 0.35, 120, 45, 0.2);
    if (beat >= 32 && beat % 2 == 1) Snare(tr, t, 0.15, 6100 + beat);
    if (beat % 16 == 0 && beat < 48) PadChord(tr, t, g.Sec(16), {root + 12, root + 15, root + 19}, 0.035, strings);
  }
  NoiseSweep(tr, 16.0, 4.0, 400, 6000, 0.35, 0.97, 6200);
  // Time is up.
  BrassNotes(tr, 20.0, 0.25, {40, 52, 55, 59, 64}, 0.14, 1.4);
  Timpani(tr, 20.0, 28, 0.6, 0.4);
  Boom(tr, 20.0, 0.5, 0.3);
  Cymbal(tr, 20.0, 0.3, 0.35, 6300);
  return Done(tr, kBedRms, 0.5);
}

// ================================================================ stings

// Locking an answer at step 6 and higher: a dark, held chord.
std::vector<float> Sel() {
  Track tr(1.8, false);
  Timpani(tr, 0.0, 36, 0.6, 0.9);
  Boom(tr, 0.0, 0.3, 0.5);
  BrassNotes(tr, 0.0, 0.22, {48, 55, 60, 63}, 0.12, 1.2);
  const PadOpts strings{.attack = 0.05, .release = 1.1, .cutoff = 2500, .tremoloHz = 9, .tremoloDepth = 0.5};
  PadChord(tr, 0.0, 0.4, {60, 63, 67, 74}, 0.05, strings, 0.5);
  Bell(tr, 0.0, 87, 0.05, 0.5);
  return Done(tr, kStingRms, 0.3);
}

// Right at steps 1 to 4: short and bright.
std::vector<float> R1() {
  Track tr(2.0, false);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Bell(tr, i * 0.08, notes[i], 0.16, 0.8);
    Pluck(tr, i * 0.08, 0.3, notes[i] - 12, 0.12, 3500, 0.3);
  }
  const PadOpts pad{.attack = 0.02, .release = 0.9, .cutoff = 3500};
  PadChord(tr, 0.24, 0.5, {60, 64, 67, 72}, 0.06, pad, 0.4);
  Cymbal(tr, 0.24, 0.12, 0.5, 7000);
  return Done(tr, kStingRms, 0.4);
}

// Right at steps 6 to 9.
std::vector<float> R2() {
  Track tr(3.2, false);
  BrassNotes(tr, 0.0, 0.14, {62, 66, 69}, 0.12);
  Timpani(tr, 0.0, 38, 0.4, 0.6);
  BrassNotes(tr, 0.3, 1.1, {50, 62, 66, 69, 74}, 0.11, 1.2);
  Timpani(tr, 0.3, 38, 0.6, 1.0);
  Cymbal(tr, 0.3, 0.25, 1.0, 7100);
  const double arp[] = {74, 78, 81, 86};
  for (int i = 0; i < 4; ++i) Bell(tr, 0.35 + i * 0.09, arp[i], 0.07, 1.0);
  return Done(tr, kStingRms, 0.6);
}

// Right at steps 11 to 14: a rising cadence into G major.
std::vector<float> R3() {
  Track tr(3.8, false);
  BrassNotes(tr, 0.0, 0.16, {51, 55, 58, 63}, 0.1);
  Timpani(tr, 0.0, 39, 0.35, 0.5);
  BrassNotes(tr, 0.25, 0.16, {53, 57, 60, 65}, 0.1);
  Timpani(tr, 0.25, 41, 0.4, 0.5);
  BrassNotes(tr, 0.55, 1.5, {43, 55, 59, 62, 67}, 0.11, 1.3);
  Timpani(tr, 0.55, 31, 0.7, 1.2);
  Boom(tr, 0.55, 0.3, 0.8);
  Cymbal(tr, 0.55, 0.3, 1.3, 7200);
  const double arp[] = {79, 83, 86, 91, 86, 91};
  for (int i = 0; i < 6; ++i) Bell(tr, 0.6 + i * 0.1, arp[i], 0.06, 1.0);
  return Done(tr, kStingRms, 0.7);
}

// A safe step reached (steps 5 and 10): roll, triplet call, big C major.
std::vector<float> Zb() {
  Track tr(4.6, false);
  Roll(tr, 0.0, 0.8, 36, 0.05, 0.35, 7300);
  for (int i = 0; i < 3; ++i) BrassNotes(tr, 0.8 + i * 0.15, 0.09, {67, 72}, 0.11, 1.2);
  BrassNotes(tr, 1.3, 1.9, {48, 60, 64, 67, 72, 76}, 0.09, 1.4);
  Timpani(tr, 1.3, 36, 0.8, 1.4);
  Boom(tr, 1.3, 0.35, 1.0);
  Cymbal(tr, 1.3, 0.35, 1.6, 7400);
  const double arp[] = {84, 88, 91, 96};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 4; ++i) Bell(tr, 1.35 + r * 0.5 + i * 0.09, arp[i], 0.05, 1.1);
  return Done(tr, kStingRms, 0.9);
}

// The top prize: a full fanfare with a shower of bells.
std::vector<float> R4() {
  Track tr(7.5, false);
  Roll(tr, 0.0, 0.6, 36, 0.05, 0.35, 7500);
  struct N {
    double t, len, midi;
  };
  static const N call[] = {{0.6, 0.15, 67}, {0.8, 0.15, 72}, {1.0, 0.15, 76},
                           {1.2, 0.55, 79}, {1.9, 0.18, 76}, {2.15, 0.9, 79}};
  for (const N& n : call) {
    Brass(tr, n.t, n.len, n.midi, 0.13, 1.3, 0.35);
    Brass(tr, n.t, n.len, n.midi - 12, 0.09, 1.0, 0.35);
  }
  BrassNotes(tr, 1.2, 0.6, {48, 60, 64}, 0.07);
  Timpani(tr, 1.2, 36, 0.5, 0.8);
  BrassNotes(tr, 2.15, 0.9, {41, 57, 60, 65}, 0.07);
  Timpani(tr, 2.15, 41, 0.5, 0.8);
  Cymbal(tr, 2.15, 0.2, 0.8, 7600);
  BrassNotes(tr, 3.3, 0.35, {44, 56, 60, 63, 68}, 0.09, 1.2);
  Timpani(tr, 3.3, 32, 0.5, 0.5);
  BrassNotes(tr, 3.75, 0.35, {46, 58, 62, 65, 70}, 0.09, 1.2);
  Timpani(tr, 3.75, 34, 0.5, 0.5);
  BrassNotes(tr, 4.2, 2.2, {36, 48, 60, 64, 67, 72, 76}, 0.08, 1.5);
  Timpani(tr, 4.2, 36, 0.8, 1.6);
  Boom(tr, 4.2, 0.45, 1.2);
  Cymbal(tr, 4.2, 0.4, 2.0, 7700);
  Noise nz(7800);
  const double sparkle[] = {84, 88, 91, 96, 100, 103};
  for (int i = 0; i < 24; ++i) {
    const double t = 4.25 + nz.Uniform() * 2.4;
    Bell(tr, t, sparkle[int(nz.Uniform() * 6)], 0.03 + 0.02 * nz.Uniform(), 0.7);
  }
  return Done(tr, kStingRms, 1.2);
}

// Wrong at steps 1 to 6: two sagging chords.
std::vector<float> W1() {
  Track tr(2.4, false);
  BrassNotes(tr, 0.0, 0.3, {52, 55, 58}, 0.12, 0.6);
  Timpani(tr, 0.0, 40, 0.4, 0.5);
  BrassNotes(tr, 0.45, 0.9, {51, 54, 57}, 0.12, 0.5);
  Timpani(tr, 0.45, 39, 0.5, 0.8);
  for (double m : {51.0, 54.0, 57.0})
    Glide(tr, 0.45, 1.6, MidiHz(m), MidiHz(m - 4), 0.04, Wave::Saw, 0.2, 0.6, 1500, 0.3);
  return Done(tr, kStingRms, 0.5);
}

// Wrong at steps 7 to 14: a low blow and a sinking line.
std::vector<float> W23() {
  Track tr(3.0, false);
  Boom(tr, 0.0, 0.6, 0.8);
  BrassNotes(tr, 0.0, 0.45, {40, 47, 52, 55}, 0.11, 0.7);
  Timpani(tr, 0.0, 28, 0.6, 1.0);
  for (auto [f0, d] : {std::pair{220.0, 0.0}, std::pair{261.6, 0.01}, std::pair{311.1, 0.02}})
    Glide(tr, 0.3 + d, 2.3, f0, f0 / 2.0, 0.05, Wave::Saw, 0.25, 0.8, 1200, 0.35);
  return Done(tr, kStingRms, 0.5);
}

// Wrong at step 15: the heaviest fall, done well inside the 6.9 s pause.
std::vector<float> W4() {
  Track tr(5.5, false);
  Boom(tr, 0.0, 0.8, 1.4);
  Timpani(tr, 0.0, 24, 0.8, 1.8);
  Cymbal(tr, 0.0, 0.15, 1.5, 7900);
  BrassNotes(tr, 0.0, 0.9, {36, 43, 48, 49, 51}, 0.1, 0.8);
  for (auto [m, d] : {std::pair{60.0, 0.0}, std::pair{63.0, 0.02}, std::pair{66.0, 0.04}})
    Glide(tr, 0.4 + d, 3.4, MidiHz(m), MidiHz(m - 24), 0.05, Wave::Saw, 0.3, 1.2, 1400, 0.4);
  const PadOpts drone{.attack = 0.3, .release = 1.6, .cutoff = 300};
  Pad(tr, 0.2, 3.2, 24, 0.2, drone, 0.2);
  Timpani(tr, 1.6, 24, 0.4, 1.2);
  return Done(tr, kStingRms, 1.0);
}

// The end of a game (lost or walked away): a calm closing cadence.
std::vector<float> Ex() {
  Track tr(7.0, false);
  const PadOpts pad{.attack = 0.3, .release = 1.6, .cutoff = 1800};
  PadChord(tr, 0.0, 1.5, {53, 57, 60, 65}, 0.05, pad, 0.45);
  Bass(tr, 0.0, 1.4, 41, 0.25);
  PadChord(tr, 1.6, 1.5, {55, 59, 62, 67}, 0.05, pad, 0.45);
  Bass(tr, 1.6, 1.4, 43, 0.25);
  PadChord(tr, 3.2, 2.3, {57, 60, 64, 69}, 0.055, pad, 0.45);
  Bass(tr, 3.2, 2.4, 45, 0.25);
  Timpani(tr, 0.0, 41, 0.3, 1.0);
  Timpani(tr, 3.2, 33, 0.4, 1.6);
  Cymbal(tr, 3.2, 0.1, 1.5, 8000);
  struct N {
    double t, midi;
  };
  static const N tune[] = {{0.0, 72}, {0.4, 69}, {0.8, 72}, {1.6, 74}, {2.0, 71},
                           {2.4, 74}, {3.2, 76}, {3.6, 72}, {4.0, 69}};
  for (const N& n : tune) Bell(tr, n.t, n.midi, 0.09, 1.2, 1.4, 1.5, 0.45);
  Brass(tr, 3.2, 1.8, 57, 0.07, 0.5, 0.4);
  return Done(tr, kStingRms, 1.2, 0.86);
}

// The light show into the game: climbing arpeggio into a hit at 3.4 s,
// over by the time the transition hands over at 4.5 s.
std::vector<float> Lights() {
  Track tr(4.6, false);
  NoiseSweep(tr, 0.0, 3.4, 300, 9000, 0.4, 0.97, 8100);
  const double arp[] = {57, 60, 64, 69};
  for (int i = 0; i < 24; ++i) {
    const double t = 0.3 + i * 0.125;
    const double m = arp[i % 4] + 12 * (i / 8);
    Pluck(tr, t, 0.12, m, 0.05 + 0.004 * i, 2500 + 150 * i, 0.3);
  }
  BrassNotes(tr, 3.4, 0.4, {45, 57, 60, 64, 69}, 0.1, 1.4);
  Timpani(tr, 3.4, 33, 0.8, 0.8);
  Boom(tr, 3.4, 0.4, 0.6);
  Cymbal(tr, 3.4, 0.35, 0.7, 8200);
  return Done(tr, kStingRms, 0.5);
}

// After a right answer, under the second light clip (3.6 s).
std::vector<float> Lights2() {
  Track tr(3.6, false);
  NoiseSweep(tr, 0.0, 1.2, 500, 8000, 0.35, 0.95, 8300);
  const PadOpts pad{.attack = 0.8, .release = 1.2, .cutoff = 3000};
  PadChord(tr, 0.2, 1.4, {62, 66, 69, 74}, 0.05, pad, 0.5);
  Kick(tr, 1.2, 0.5, 120, 45, 0.3);
  Cymbal(tr, 1.2, 0.25, 0.9, 8400);
  const double notes[] = {93, 90, 86, 81, 78, 74, 69, 66};
  for (int i = 0; i < 8; ++i) Bell(tr, 1.2 + i * 0.11, notes[i], 0.05, 0.7);
  Bass(tr, 1.2, 1.2, 38, 0.25);
  return Done(tr, kStingRms, 0.5);
}

// ================================================================ lifelines

// 50:50: a swoosh and a zap as two answers vanish.
std::vector<float> FiftyFifty() {
  Track tr(0.9, false);
  NoiseSweep(tr, 0.0, 0.55, 7000, 500, 0.9, 0.15, 8500, 1.5);
  Glide(tr, 0.02, 0.35, 1800, 140, 0.25, Wave::Square, 0.002, 0.08, 4000, 0.2);
  Glide(tr, 0.14, 0.35, 1500, 120, 0.2, Wave::Square, 0.002, 0.08, 3500, 0.2);
  Glide(tr, 0.0, 0.3, 90, 40, 0.5, Wave::Sine, 0.002, 0.1, 400, 0.0);
  return Done(tr, kFxRms, 0.15);
}

// A ringing phone tone: two tones trilled at 20 Hz.
void Ring(Track& tr, double t, double dur, double amp) {
  const long long start = At(t);
  const long long n = At(dur);
  Osc a(Wave::Sine), b(Wave::Sine);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    const double trill = 0.5 + 0.5 * Sin01(20 * s);
    const double e = std::min({1.0, s / 0.01, (dur - s) / 0.02});
    const double x = trill * a.Next(1000) + (1.0 - trill) * b.Next(1250);
    tr.Add(start + i, x * e * amp, 0.15);
  }
}

// The phone call: two rings during the intro clip (3.7 s), the pick-up,
// then a ticking 30 s countdown that ends with a time-up hit.
std::vector<float> Tel() {
  const double callStart = 3.7, callEnd = 33.7;
  Track tr(35.0, false);
  Ring(tr, 0.15, 1.0, 0.2);
  Ring(tr, 1.9, 1.0, 0.2);
  Click(tr, 3.45, 0.35, 300, 0.02, 8600);
  const PadOpts strings{.attack = 1.5, .release = 0.5, .cutoff = 1400, .tremoloHz = 6.0, .tremoloDepth = 0.35};
  PadChord(tr, callStart, 29.5, {45, 52, 57, 60}, 0.04, strings, 0.4);
  for (int sec = 0; sec < 30; ++sec) {
    const double t = callStart + sec;
    const double grow = 0.6 + 0.4 * sec / 29.0;
    Click(tr, t, 0.16 * grow, sec % 2 ? 1500 : 2000, 0.015, 8700 + sec);
    Bass(tr, t, 0.3, 33, 0.2 * grow);
    if (sec >= 20) Click(tr, t + 0.5, 0.09 * grow, 1700, 0.012, 8800 + sec);
    if (sec % 5 == 0) Heartbeat(tr, t, 0.5 * grow);
  }
  NoiseSweep(tr, callEnd - 5.0, 5.0, 300, 5000, 0.25, 0.97, 8900);
  BrassNotes(tr, callEnd, 0.3, {45, 57, 60, 64}, 0.12, 1.2);
  Timpani(tr, callEnd, 33, 0.6, 0.5);
  return Done(tr, kBedRms, 0.6);
}

// The call ends: a hang-up click and a short busy tone.
std::vector<float> TelEnd() {
  Track tr(1.3, false);
  Click(tr, 0.03, 0.6, 220, 0.03, 9000);
  Click(tr, 0.09, 0.3, 180, 0.02, 9001);
  for (int i = 0; i < 2; ++i) Glide(tr, 0.35 + i * 0.45, 0.25, 425, 425, 0.35, Wave::Sine, 0.005, 0.02, 3000, 0.05);
  return Done(tr, kFxRms, 0.1, 0.7, 0.4, 0.5);
}

// The audience votes (16 s): keypad beeps grow denser over a rising bed,
// an accent when the empty graph appears at 8 s and a chord at 14 s.
std::vector<float> Aud() {
  Track tr(16.0, false);
  const PadOpts pad{.attack = 2.0, .release = 0.4, .cutoff = 1200, .tremoloHz = 5.0, .tremoloDepth = 0.3};
  PadChord(tr, 0.0, 8.0, {57, 60, 64}, 0.04, pad);
  PadChord(tr, 8.0, 6.0, {58, 62, 65}, 0.045, pad);
  for (int beat = 0; beat < 28; ++beat) {
    const double t = beat * 0.5;
    Bass(tr, t, 0.3, beat < 16 ? 45 : 46, 0.14 + 0.006 * beat);
    if (beat >= 16) Kick(tr, t, 0.25 + 0.01 * beat, 120, 45, 0.2);
  }
  // Keypad presses: pairs of keypad tones at random moments, denser later.
  static const double low[] = {697, 770, 852, 941};
  static const double high[] = {1209, 1336, 1477};
  Noise nz(9100);
  double t = 0.4;
  while (t < 13.6) {
    const double lo = low[int(nz.Uniform() * 4)];
    const double hi = high[int(nz.Uniform() * 3)];
    Glide(tr, t, 0.07, lo, lo, 0.05, Wave::Sine, 0.003, 0.02, 8000, 0.15);
    Glide(tr, t, 0.07, hi, hi, 0.04, Wave::Sine, 0.003, 0.02, 8000, 0.15);
    const double rate = 2.0 + 10.0 * (t / 13.6);
    t += (0.4 + nz.Uniform() * 1.2) / rate;
  }
  Timpani(tr, 8.0, 33, 0.5, 0.8);
  Cymbal(tr, 8.0, 0.15, 0.6, 9200);
  Bell(tr, 8.0, 81, 0.07, 0.9);
  NoiseSweep(tr, 11.5, 2.5, 300, 6000, 0.3, 0.97, 9300);
  BrassNotes(tr, 14.0, 1.0, {45, 57, 61, 64, 69}, 0.1, 1.3);
  Timpani(tr, 14.0, 33, 0.7, 1.0);
  Cymbal(tr, 14.0, 0.3, 0.9, 9400);
  Bell(tr, 14.0, 85, 0.06, 1.0);
  return Done(tr, kStingRms, 0.6);
}

// ================================================================ qualifier

// Intro of the qualifier question (3.6 s): a riser into a hit, then a held chord.
std::vector<float> FfInt() {
  Track tr(3.6, false);
  NoiseSweep(tr, 0.0, 0.8, 400, 8000, 0.45, 0.95, 9500);
  BrassNotes(tr, 0.8, 0.3, {40, 52, 55, 59, 64}, 0.11, 1.4);
  Timpani(tr, 0.8, 28, 0.7, 0.8);
  Cymbal(tr, 0.8, 0.3, 0.8, 9600);
  const double arp[] = {64, 67, 71, 76, 79, 83};
  for (int i = 0; i < 6; ++i) Bell(tr, 1.1 + i * 0.15, arp[i], 0.07, 0.9);
  const PadOpts pad{.attack = 0.6, .release = 0.9, .cutoff = 2200, .tremoloHz = 7, .tremoloDepth = 0.3};
  PadChord(tr, 1.0, 1.8, {52, 55, 59, 64}, 0.05, pad, 0.5);
  return Done(tr, kStingRms, 0.5);
}

// The correct order is revealed: rows slide in at 4, 6, 8 and 10 s.
std::vector<float> FfCor() {
  Track tr(12.3, false);
  for (int beat = 0; beat < 20; ++beat) {
    const double t = beat * 0.5;
    Pluck(tr, t, 0.4, beat % 2 ? 59 : 52, 0.07, 1500, 0.2);
    Bass(tr, t, 0.3, 40, 0.15);
    if (beat >= 8) Click(tr, t + 0.25, 0.05, 2200, 0.01, 9700 + beat);
  }
  const PadOpts pad{.attack = 1.5, .release = 0.6, .cutoff = 1400};
  PadChord(tr, 0.0, 3.6, {52, 55, 59}, 0.035, pad);
  const std::vector<Triad> rows{{52, 55, 59, 64}, {55, 59, 62, 67}, {57, 60, 64, 69}, {52, 56, 59, 64}};
  for (int r = 0; r < 4; ++r) {
    const double t = 4.0 + 2.0 * r;
    NoiseSweep(tr, t - 0.05, 0.35, 6000, 800, 0.35, 0.2, 9800 + r, 1.5);
    BrassNotes(tr, t, r == 3 ? 1.2 : 0.25, rows[r], 0.08 + 0.01 * r, 1.0 + 0.15 * r);
    Timpani(tr, t, rows[r][0] - 12, 0.45 + 0.05 * r, r == 3 ? 1.2 : 0.6);
    Bell(tr, t, rows[r].back() + 12, 0.06, 0.8);
  }
  Cymbal(tr, 10.0, 0.3, 1.0, 9900);
  Boom(tr, 10.0, 0.3, 0.8);
  return Done(tr, kStingRms, 0.8);
}

// The correct rows light up on the results screen: a quick rising blip.
std::vector<float> FfR() {
  Track tr(0.6, false);
  Glide(tr, 0.0, 0.09, 880, 1000, 0.35, Wave::Square, 0.002, 0.02, 3500, 0.2);
  Glide(tr, 0.1, 0.14, 1320, 1500, 0.35, Wave::Square, 0.002, 0.04, 4000, 0.25);
  Click(tr, 0.0, 0.2, 2600, 0.01, 10000);
  return Done(tr, kFxRms, 0.1);
}

// A letter key on the qualifier desk: a crisp click with a short ping.
std::vector<float> FfLet() {
  Track tr(0.5, false);
  Click(tr, 0.0, 0.6, 2000, 0.02, 10100);
  Bell(tr, 0.005, 91, 0.15, 0.12, 2.0, 1.2, 0.2);
  return Done(tr, kFxRms, 0.08, 0.6, 0.4, 0.4);
}

// A two-tone horn before the save screen.
std::vector<float> Klakson() {
  Track tr(1.0, false);
  const long long n = At(0.92);
  Osc a(Wave::Square), b(Wave::Square), c(Wave::Saw);
  Svf lp, bp;
  lp.Set(2400, 0.9);
  bp.Set(1100, 1.5);
  for (long long i = 0; i < n; ++i) {
    const double s = double(i) / kRate;
    const double bend = 1.0 - 0.015 * std::exp(-s / 0.05);
    const double x = 0.5 * a.Next(370 * bend) + 0.5 * b.Next(466 * bend) + 0.3 * c.Next(185 * bend);
    const double e = std::min({1.0, s / 0.012, (0.92 - s) / 0.06});
    const double y = std::tanh(1.8 * (lp.Low(x) + 0.6 * bp.Band(x)));
    tr.Add(i, y * e * 0.5, 0.1);
  }
  return Done(tr, kFxRms, 0.05, 0.6, 0.4, 0.4);
}

}  // namespace

const std::vector<SoundRecipe>& AllSounds() {
  static const std::vector<SoundRecipe> all{
      {"50-50", "lifeline 50:50", FiftyFifty},
      {"aud", "audience poll, 16 s", Aud},
      {"bgm1", "music, steps 1-5 (loops)", Bgm1},
      {"bgm2", "music, steps 6-10 (loops)", Bgm2},
      {"bgm3", "music, steps 11-14 (loops)", Bgm3},
      {"bgm4", "music, step 15 (loops)", Bgm4},
      {"ex", "end of the game", Ex},
      {"ff", "qualifier thinking time, 20 s", Ff},
      {"ff-cor", "qualifier correct order", FfCor},
      {"ff-int", "qualifier intro", FfInt},
      {"ff-let", "qualifier letter", FfLet},
      {"ff-r", "qualifier results", FfR},
      {"klakson", "horn before saving", Klakson},
      {"lights", "light show into the game", Lights},
      {"lights2", "light show after a right answer", Lights2},
      {"menu", "main menu theme (loops)", Menu},
      {"r1", "right, steps 1-4", R1},
      {"r2", "right, steps 6-9", R2},
      {"r3", "right, steps 11-14", R3},
      {"r4", "right, top prize", R4},
      {"sel", "answer locked", Sel},
      {"tel", "phone call", Tel},
      {"tel-end", "phone call ends", TelEnd},
      {"w1", "wrong, steps 1-6", W1},
      {"w23", "wrong, steps 7-14", W23},
      {"w4", "wrong, step 15", W4},
      {"zb", "safe step reached", Zb},
  };
  return all;
}

}  // namespace sfx
