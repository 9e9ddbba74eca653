/*
 * Renders a fixed score into a floating-point stereo mix, converts it to 16-bit samples and can
 * wrap such samples as WAV bytes. The brass, drum, cymbal and applause voices all add into one
 * shared Stereo, and the limiter and peak measurement run only after the last of them, because
 * they work on the sum. Cymbals and applause are first built in scratch buffers, since the filters
 * rewrite a whole channel in place and would otherwise colour the music already mixed. All noise
 * is derived from Hash01 with fixed seeds, which keeps the result repeatable.
 */
#include "synth.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

#include "clips.h"
#include "studio.h"

namespace clipgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kTable = 4096;
constexpr double kBeat = 0.5;  // 120 beats a minute

// Note 69 is 440 Hz and every 12 steps double the frequency, so 57 gives 220 Hz and 81 gives 880
// Hz. Fractions are allowed.
double Freq(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Both channels have the same length, fixed at construction. Add drops samples past the end, so a
// voice may ring beyond the clip without a check of its own. The square roots keep the summed
// power constant: pan 0 sends about 0.707 to each side, pan 1 sends everything right. Pan must
// stay within -1 to 1, or a root goes negative.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n, 0.f), r(n, 0.f) {}
  void Add(size_t i, double v, double pan) {  // pan -1 left ... 1 right
    if (i >= l.size()) return;
    l[i] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
    r[i] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
  }
};

// One cycle of a brass-like tone: few harmonics when soft, many when blown hard.
struct Tables {
  std::vector<float> dull, bright;
  Tables() : dull(kTable), bright(kTable) {
    for (int i = 0; i < kTable; ++i) {
      const double ph = 2 * kPi * i / kTable;
      double d = 0, b = 0;
      for (int h = 1; h <= 12; ++h) {
        const double s = std::sin(ph * h) / h;
        // Dull keeps harmonics 1 to 3, with the second and third halved; bright keeps all 12, with
        // those above the sixth reduced to 0.7.
        if (h <= 3) d += s * (h == 1 ? 1.0 : 0.5);
        b += s * (h <= 6 ? 1.0 : 0.7);
      }
      // The scales 0.8 and 0.55 bring both waves to a peak near 0.88, so blending between them
      // changes the tone more than the loudness.
      dull[i] = static_cast<float>(d * 0.8);
      bright[i] = static_cast<float>(b * 0.55);
    }
  }
};

// Reads both wavetables at the same phase and blends them by loudness, adding the result to
// whatever the mix already holds. Times are in seconds, and the note sounds for 0.09 s beyond
// `length` while it releases.
void Brass(Stereo& out, const Tables& tab, double start, double length, double midi, double gain, double pan,
           double detuneCents) {
  const int rate = kAudioRate;
  const double f = Freq(midi) * std::pow(2.0, detuneCents / 1200.0);
  const double release = 0.09;
  const size_t s0 = static_cast<size_t>(start * rate);
  const size_t n = static_cast<size_t>((length + release) * rate);
  double phase = 0;
  for (size_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / rate;
    // The level climbs to 1 in 25 ms, sinks to 0.78 by 120 ms and stays there. The release
    // multiplies this curve instead of replacing it, so it starts from the level the note has
    // reached.
    double env;
    if (t < 0.025)
      env = t / 0.025;
    else if (t < 0.12)
      env = 1.0 - 0.22 * (t - 0.025) / 0.095;
    else
      env = 0.78;
    if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
    const double vib = t > 0.25 ? 1 + 0.004 * std::sin(2 * kPi * 5.2 * t) : 1;
    // Phase is accumulated rather than computed from t, so when vibrato sets in at 0.25 s only the
    // pitch changes and the wave does not jump. Keeping the fraction holds the table position
    // below kTable.
    phase += f * vib / rate;
    phase -= std::floor(phase);
    const double pos = phase * kTable;
    const int i0 = static_cast<int>(pos) % kTable;
    // The entry after the last is the first, as the table holds one closed cycle.
    const int i1 = (i0 + 1) % kTable;
    const double fr = pos - std::floor(pos);
    const double d = tab.dull[i0] + (tab.dull[i1] - tab.dull[i0]) * fr;
    const double b = tab.bright[i0] + (tab.bright[i1] - tab.bright[i0]) * fr;
    // From a level of about 0.87 the tone is fully bright. The held level 0.78 gives about 0.9,
    // and the release slides back towards dull.
    const double blow = std::min(1.0, env * 1.15);
    out.Add(s0 + k, (d + (b - d) * blow) * env * gain, pan);
  }
}

// A one-pole low-pass, run in place.
void LowPass(std::vector<float>& x, double cutoff) {
  // The share of the gap to the input closed at each sample: at 44100 Hz, a cutoff of 3800 gives
  // about 0.42. A higher cutoff brings it nearer to 1.
  const double a = 1 - std::exp(-2 * kPi * cutoff / kAudioRate);
  double y = 0;
  for (float& v : x) {
    y += a * (v - y);
    v = static_cast<float>(y);
  }
}

// Tracks the low part as LowPass does and keeps what is left after subtracting it, also in place.
void HighPass(std::vector<float>& x, double cutoff) {
  const double a = 1 - std::exp(-2 * kPi * cutoff / kAudioRate);
  double low = 0;
  for (float& v : x) {
    low += a * (v - low);
    v = static_cast<float>(v - low);
  }
}

// Maps a hash value v to 2v - 1, so 0.25 becomes -0.5. The same index and seed repeat the same
// sample, so layers that should differ need different seeds.
double Noise(std::uint32_t i, std::uint32_t seed) {
  return Hash01(i, seed) * 2 - 1;
}

void Cymbal(Stereo& out, double start, double gain, std::uint32_t seed) {
  const size_t s0 = static_cast<size_t>(start * kAudioRate);
  const size_t n = static_cast<size_t>(3.2 * kAudioRate);
  std::vector<float> l(n), r(n);
  for (size_t k = 0; k < n; ++k) {
    // Separate seeds make the two sides unlike each other, which spreads the crash instead of
    // placing it at one point.
    l[k] = static_cast<float>(Noise(static_cast<std::uint32_t>(k), seed));
    r[k] = static_cast<float>(Noise(static_cast<std::uint32_t>(k), seed + 1));
  }
  HighPass(l, 4500);
  HighPass(r, 4500);
  for (size_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / kAudioRate;
    // A 4 ms rise avoids a click at the start. When the 3.2 s buffer ends, the decay is down to
    // about 3 percent.
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.9);
    out.Add(s0 + k, l[k] * env * gain, -0.6);
    out.Add(s0 + k, r[k] * env * gain, 0.6);
  }
}

void Timpani(Stereo& out, double start, double midi, double gain) {
  const size_t s0 = static_cast<size_t>(start * kAudioRate);
  const size_t n = static_cast<size_t>(1.2 * kAudioRate);
  double phase = 0;
  for (size_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / kAudioRate;
    // The pitch starts 25 percent sharp and settles within a few hundredths of a second, like a
    // struck skin.
    const double f = Freq(midi) * (1 + 0.25 * std::exp(-t / 0.03));
    // This phase must not be wrapped to 0 ... 1 as in Brass: the overtone runs at 2.02 times the
    // phase, so dropping a whole cycle would make it jump.
    phase += f / kAudioRate;
    const double thump = Noise(static_cast<std::uint32_t>(k), 777) * std::exp(-t / 0.01) * 0.4;
    const double v = (std::sin(2 * kPi * phase) + 0.3 * std::sin(4 * kPi * phase * 1.01)) * std::exp(-t / 0.35);
    out.Add(s0 + k, (v + thump) * gain, 0);
  }
}

// A hall clapping and cheering: many short noise bursts, each in its own place.
void Applause(Stereo& out, double from, double to, double gain) {
  const size_t total = out.l.size();
  std::vector<float> l(total, 0.f), r(total, 0.f);
  // About 90 claps a second: a span of 10 s gets 900, at hashed times that may overlap.
  const int claps = static_cast<int>((to - from) * 90);
  for (int c = 0; c < claps; ++c) {
    const double at = from + (to - from) * Hash01(c, 501);
    const double pan = Hash01(c, 502) * 2 - 1;
    const double g = 0.35 + 0.65 * Hash01(c, 503);
    const double tau = 0.003 + 0.004 * Hash01(c, 504);
    const size_t s0 = static_cast<size_t>(at * kAudioRate);
    const size_t n = static_cast<size_t>(tau * 6 * kAudioRate);
    // Six time constants take a clap down to about 0.25 percent. These writes bypass Stereo::Add,
    // so the loop has to check the end of the buffer itself.
    for (size_t k = 0; k < n && s0 + k < total; ++k) {
      const double v = Noise(static_cast<std::uint32_t>(k), c + 9000) * g * std::exp(-(k / double(kAudioRate)) / tau);
      l[s0 + k] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
      r[s0 + k] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
    }
  }
  // A soft roar of voices under the clapping.
  for (size_t k = 0; k < total; ++k) {
    const double t = static_cast<double>(k) / kAudioRate;
    // The product of the two slow sines lies within -1 to 1, so the swell stays between 0 and 1.
    const double swell = 0.5 + 0.5 * std::sin(2 * kPi * 0.23 * t) * std::sin(2 * kPi * 0.61 * t + 1);
    l[k] += static_cast<float>(Noise(static_cast<std::uint32_t>(k), 601) * 0.5 * swell);
    r[k] += static_cast<float>(Noise(static_cast<std::uint32_t>(k), 602) * 0.5 * swell);
  }
  // The passes cut rumble and hiss. The second low-pass steepens the fall above the first one's
  // cutoff.
  for (auto* ch : {&l, &r}) {
    HighPass(*ch, 700);
    LowPass(*ch, 3800);
    LowPass(*ch, 6000);
  }
  for (size_t k = 0; k < total; ++k) {
    const double t = static_cast<double>(k) / kAudioRate;
    // The roar was generated over the whole buffer; this envelope confines it to `from` ... `to`,
    // with a 0.8 s fade in and a 1.6 s fade out.
    const double env = Smooth(from, from + 0.8, t) * (1 - Smooth(to - 1.6, to, t));
    out.l[k] += static_cast<float>(l[k] * env * gain);
    out.r[k] += static_cast<float>(r[k] * env * gain);
  }
}

// Start and length are in beats, not seconds; the player multiplies them by kBeat.
struct Note {
  double beat, beats;
  int midi;
};
}  // namespace

QVector<qint16> CelebrationSound(double seconds) {
  const size_t total = static_cast<size_t>(seconds * kAudioRate);
  Stereo mix(total);
  const Tables tab;

  // The fanfare: eight bars, then the call once more and the long last chord.
  const Note tune[] = {{0, 1 / 3.0, 67},
                       {1 / 3.0, 1 / 3.0, 67},
                       {2 / 3.0, 1 / 3.0, 67},
                       {1, 2, 72},
                       {3, 0.5, 76},
                       {3.5, 0.5, 79},
                       {4, 3, 84},
                       {7, 0.5, 83},
                       {7.5, 0.5, 81},
                       {8, 1, 79},
                       {9, 1, 76},
                       {10, 1, 79},
                       {11, 1, 81},
                       {12, 3, 79},
                       {15, 1 / 3.0, 77},
                       {15 + 1 / 3.0, 1 / 3.0, 76},
                       {15 + 2 / 3.0, 1 / 3.0, 74},
                       {16, 2, 72},
                       {18, 1, 76},
                       {19, 1, 79},
                       {20, 2, 84},
                       {22, 2, 81},
                       {24, 1, 79},
                       {25, 1, 77},
                       {26, 1, 76},
                       {27, 1, 74},
                       {28, 3.5, 72},
                       {32, 1 / 3.0, 67},
                       {32 + 1 / 3.0, 1 / 3.0, 67},
                       {32 + 2 / 3.0, 1 / 3.0, 67}};
  // Two copies, 4 cents flat to the left and 4 sharp to the right, beat gently and widen the tune.
  // A one-beat note is held 0.46 s of its 0.5 s, and its release then overlaps the next note
  // slightly.
  for (const Note& n : tune) {
    Brass(mix, tab, n.beat * kBeat, n.beats * kBeat * 0.92, n.midi, 0.20, -0.15, -4);
    Brass(mix, tab, n.beat * kBeat, n.beats * kBeat * 0.92, n.midi, 0.20, 0.15, 4);
  }
  // Chords under the tune: one per bar, struck on the first and third beat.
  const int chords[8][3] = {{48, 55, 64}, {48, 55, 64}, {53, 57, 65}, {48, 55, 64},
                            {48, 55, 64}, {53, 57, 65}, {55, 59, 62}, {48, 55, 64}};
  // Bar 2, hit 2 falls on beat 10, which is 5 s. The three chord notes are panned left, centre and
  // right, and the drum plays the lowest one an octave down on the first beat.
  for (int bar = 0; bar < 8; ++bar) {
    for (int hit : {0, 2}) {
      const double at = (bar * 4 + hit) * kBeat;
      for (int v = 0; v < 3; ++v) Brass(mix, tab, at, 0.8 * kBeat, chords[bar][v], 0.10, -0.5 + v * 0.5, 0);
    }
    Timpani(mix, bar * 4 * kBeat, chords[bar][0] - 12, 0.45);
  }
  // The last chord, held to the end.
  const double last = 33 * kBeat;
  // The chord starts at 16.5 s, when the pick-up triplet ends. A clip of 20 s holds it for 3.15 s,
  // leaving the final 0.35 s for the release and the closing fade.
  const double hold = seconds - last - 0.35;
  for (int m : {48, 55, 60, 64, 67, 72, 76, 79, 84})
    Brass(mix, tab, last, hold, m, m >= 72 ? 0.12 : 0.09, (m % 5 - 2) * 0.3, m % 2 ? 3 : -3);
  Timpani(mix, last, 36, 0.6);

  Cymbal(mix, 0.0, 0.35, 11);
  Cymbal(mix, 16 * kBeat, 0.25, 12);
  Cymbal(mix, last, 0.35, 13);
  Timpani(mix, 0.0, 36, 0.7);
  Applause(mix, 0.2, seconds, 0.5);

  // Master: a gentle limiter, then the whole to just under full scale, faded at the end.
  double peak = 1e-9;
  for (size_t k = 0; k < total; ++k) {
    mix.l[k] = static_cast<float>(std::tanh(mix.l[k] * 1.2));
    mix.r[k] = static_cast<float>(std::tanh(mix.r[k] * 1.2));
    peak = std::max({peak, static_cast<double>(std::abs(mix.l[k])), static_cast<double>(std::abs(mix.r[k]))});
  }
  // The peak is measured after the tanh, so the loudest sample lands at 0.89. Its tiny starting
  // value prevents a division by zero on a silent mix.
  const double norm = 0.89 / peak;
  QVector<qint16> out(static_cast<qsizetype>(total * 2));
  for (size_t k = 0; k < total; ++k) {
    const double t = static_cast<double>(k) / kAudioRate;
    const double g = norm * (1 - Smooth(seconds - 0.35, seconds, t));
    // Frame k occupies entries 2k and 2k + 1, left first. Clamping before the conversion keeps the
    // value within 16 bits.
    out[static_cast<qsizetype>(2 * k)] = static_cast<qint16>(std::lround(std::clamp(mix.l[k] * g, -1.0, 1.0) * 32767));
    out[static_cast<qsizetype>(2 * k + 1)] =
        static_cast<qint16>(std::lround(std::clamp(mix.r[k] * g, -1.0, 1.0) * 32767));
  }
  return out;
}

// The header fields are fixed for stereo 16-bit data, so `samples` must hold left and right in
// turn. The helpers write little-endian bytes on any host.
QByteArray WavFile(const QVector<qint16>& samples, int rate) {
  const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
  QByteArray w;
  auto u32 = [&](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    w.append(b, 4);
  };
  auto u16 = [&](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    w.append(b, 2);
  };
  w.append("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  u32(36 + dataBytes);
  w.append("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(2);  // stereo
  u32(static_cast<quint32>(rate));
  // Bytes per second: 2 channels of 2 bytes make 4 per frame, so 44100 Hz gives 176400.
  u32(static_cast<quint32>(rate) * 4);
  u16(4);
  u16(16);
  w.append("data");
  u32(dataBytes);
  for (qint16 s : samples) u16(static_cast<quint16>(s));
  return w;
}

}  // namespace clipgen
