#pragma once
// The top prize clip's own sound, made from nothing but oscillators and noise.
#include <QVector>

namespace clipgen {

// A brass fanfare over cymbals and applause: interleaved 16-bit stereo at
// 44100 Hz, `seconds` long, the same samples on every run.
QVector<qint16> CelebrationSound(double seconds);

// A 16-bit PCM WAV file around interleaved stereo samples.
QByteArray WavFile(const QVector<qint16>& samples, int rate);

}  // namespace clipgen
