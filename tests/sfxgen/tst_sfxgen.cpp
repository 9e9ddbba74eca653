// Checks the sounds that otazovna-sfxgen wrote into the program folder the
// build made: every file the game looks for, valid PCM WAV, the right length for
// where it plays, audible but not clipped, beds that loop without a click; and
// that the generator makes the same bytes again.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Group { Music, Sting, Effect };

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  Group group;
  bool loops;
};

// Lengths follow where each sound plays: e.g. a wrong-answer sting must be
// over before the pause that precedes the end animation (3.3 s, 6.9 s at the
// top question), lights2 lives 3.6 s, the light show into the game 4.5 s,
// the phone call 3.7 s of intro plus up to 30 s.
const Expected kSounds[] = {
    {"50-50", 0.4, 1.5, Group::Effect, false},   {"aud", 15.5, 16.5, Group::Sting, false},
    {"bgm1", 30.0, 60.0, Group::Music, true},    {"bgm2", 30.0, 60.0, Group::Music, true},
    {"bgm3", 30.0, 60.0, Group::Music, true},    {"bgm4", 30.0, 60.0, Group::Music, true},
    {"ex", 6.0, 7.2, Group::Sting, false},       {"ff", 20.2, 21.7, Group::Music, false},
    {"ff-cor", 10.5, 12.5, Group::Sting, false}, {"ff-int", 3.0, 4.0, Group::Sting, false},
    {"ff-let", 0.1, 1.0, Group::Effect, false},  {"ff-r", 0.2, 1.0, Group::Effect, false},
    {"klakson", 0.7, 1.5, Group::Effect, false}, {"lights", 4.5, 5.0, Group::Sting, false},
    {"lights2", 3.2, 3.7, Group::Sting, false},  {"menu", 30.0, 60.0, Group::Music, true},
    {"r1", 1.5, 2.5, Group::Sting, false},       {"r2", 2.8, 4.0, Group::Sting, false},
    {"r3", 3.0, 4.0, Group::Sting, false},       {"r4", 6.0, 8.0, Group::Sting, false},
    {"sel", 1.0, 2.0, Group::Sting, false},      {"tel", 33.7, 36.0, Group::Music, false},
    {"tel-end", 0.6, 1.5, Group::Effect, false}, {"w1", 1.5, 3.3, Group::Sting, false},
    {"w23", 2.0, 3.3, Group::Sting, false},      {"w4", 4.0, 6.9, Group::Sting, false},
    {"zb", 4.0, 5.0, Group::Sting, false},
};

struct Wav {
  QString error;  // empty when the file parsed
  int rate = 0, channels = 0;
  std::vector<double> samples;  // first channel, -1 .. 1
  double Seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

quint32 Le32(const QByteArray& b, qsizetype at) {
  return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
         quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, qsizetype at) {
  return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// A strict reader: any header size that disagrees with the data is an error.
Wav ReadWav(const QString& path) {
  Wav w;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    w.error = "cannot open";
    return w;
  }
  const QByteArray b = f.readAll();
  if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") {
    w.error = "not a RIFF/WAVE file";
    return w;
  }
  if (qint64(Le32(b, 4)) + 8 != b.size()) {
    w.error = QString("RIFF size %1 + 8 != file size %2").arg(Le32(b, 4)).arg(b.size());
    return w;
  }
  bool haveFmt = false;
  int blockAlign = 0;
  qsizetype pos = 12;
  while (pos + 8 <= b.size()) {
    const QByteArray id = b.mid(pos, 4);
    const qint64 size = Le32(b, pos + 4);
    const qsizetype body = pos + 8;
    if (body + size > b.size()) {
      w.error = QString("chunk %1 runs past the end of the file").arg(QString::fromLatin1(id));
      return w;
    }
    if (id == "fmt ") {
      if (size < 16) {
        w.error = "short fmt chunk";
        return w;
      }
      const int format = Le16(b, body), bits = Le16(b, body + 14);
      w.channels = Le16(b, body + 2);
      w.rate = int(Le32(b, body + 4));
      blockAlign = Le16(b, body + 12);
      if (format != 1 || bits != 16) {
        w.error = QString("format %1 with %2 bits, not 16-bit PCM").arg(format).arg(bits);
        return w;
      }
      if ((w.rate != 22050 && w.rate != 44100) || (w.channels != 1 && w.channels != 2)) {
        w.error = QString("%1 Hz, %2 channels").arg(w.rate).arg(w.channels);
        return w;
      }
      if (blockAlign != 2 * w.channels || Le32(b, body + 8) != quint32(w.rate * blockAlign)) {
        w.error = "byte rate or block align do not match the format";
        return w;
      }
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        w.error = "data before fmt";
        return w;
      }
      if (size % blockAlign != 0) {
        w.error = "data size is not a whole number of frames";
        return w;
      }
      const qint64 frames = size / blockAlign;
      w.samples.resize(std::size_t(frames));
      for (qint64 i = 0; i < frames; ++i) w.samples[std::size_t(i)] = qint16(Le16(b, body + i * blockAlign)) / 32768.0;
      return w;
    }
    pos = body + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

constexpr double kPi = 3.14159265358979323846;

double Db(double v) {
  return 20.0 * std::log10(std::max(v, 1e-9));
}

double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

double Peak(const std::vector<double>& s) {
  double p = 0.0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Why a loop would click or dip at its seam; empty when it joins cleanly.
// The step from the last sample to the first must be an ordinary step of
// this music (no larger than 99 % of all its sample-to-sample steps), and
// neither side of the join may fall quieter than the quietest moment inside
// the loop (a fade at either end would drop out on every pass).
QString SeamFault(const std::vector<double>& s, int rate) {
  const std::size_t n = s.size();
  const std::size_t window = std::size_t(rate / 20);  // 50 ms
  if (n < 8 * window) return "too short to loop";
  std::vector<double> steps(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
  std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
  const double usual = steps[steps.size() * 99 / 100];
  const double jump = std::fabs(s[0] - s[n - 1]);
  if (jump > std::max(usual, 1e-3))
    return QString("seam jump %1, while 99 % of the steps are under %2").arg(jump).arg(usual);

  double quietest = 0.0;
  for (std::size_t from = window; from + 2 * window <= n; from += window) {
    const double db = Db(Rms(s, from, from + window));
    quietest = from == window ? db : std::min(quietest, db);
  }
  const double tail = Db(Rms(s, n - window, n)), head = Db(Rms(s, 0, window));
  if (std::min(tail, head) < quietest - 6.0)
    return QString("%1 dB before the seam and %2 dB after it, but never under %3 dB inside")
        .arg(tail, 0, 'f', 1)
        .arg(head, 0, 'f', 1)
        .arg(quietest, 0, 'f', 1);
  return {};
}

struct RunResult {
  int exitCode = -1;
  bool crashed = true;
  QByteArray out, err;
};

RunResult RunTool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(SFXGEN_EXE), args);
  RunResult r;
  if (!p.waitForStarted(10000)) return r;
  if (!p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished(5000);
    return r;
  }
  r.crashed = p.exitStatus() != QProcess::NormalExit;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace

class TestSfxGen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everySound_data();
  void everySound();
  void folderHoldsOnlyTheSounds();
  void levelsMatchWithinKind();
  void loopSeams_data();
  void loopSeams();
  void seamCheckCatchesBrokenLoops();
  void identicalBytesOnEveryRun();
  void badArgumentsEndInOrder();

 private:
  const QDir m_dir{QStringLiteral(BUILT_SFX)};  // the sounds the build made
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name) + ".wav"); }
};

void TestSfxGen::initTestCase() {
  QVERIFY2(m_dir.exists(), qPrintable(m_dir.path()));
}

void TestSfxGen::everySound_data() {
  QTest::addColumn<int>("index");
  for (int i = 0; i < int(std::size(kSounds)); ++i) QTest::newRow(kSounds[i].name) << i;
}

void TestSfxGen::everySound() {
  QFETCH(int, index);
  const Expected& e = kSounds[index];
  QVERIFY2(QFile::exists(Path(e.name)), "missing");
  const Wav w = ReadWav(Path(e.name));
  QVERIFY2(w.error.isEmpty(), qPrintable(w.error));

  const double secs = w.Seconds();
  QVERIFY2(secs >= e.minSeconds && secs <= e.maxSeconds,
           qPrintable(QString("%1 s, expected %2 … %3 s").arg(secs).arg(e.minSeconds).arg(e.maxSeconds)));

  const double peakDb = Db(Peak(w.samples));
  QVERIFY2(peakDb <= -1.0, qPrintable(QString("peak %1 dBFS").arg(peakDb)));
  const double rmsDb = Db(Rms(w.samples, 0, w.samples.size()));
  QVERIFY2(rmsDb >= -30.0, qPrintable(QString("nearly silent: RMS %1 dBFS").arg(rmsDb)));

  // A one-shot must not start or stop with a click.
  if (!e.loops) {
    QVERIFY2(std::fabs(w.samples.front()) < 0.01, "starts with a jump");
    QVERIFY2(std::fabs(w.samples.back()) < 0.01, "is cut off at the end");
  }
}

void TestSfxGen::folderHoldsOnlyTheSounds() {
  QStringList expected;
  for (const Expected& e : kSounds) expected << QString::fromLatin1(e.name) + ".wav";
  expected.sort();
  // No temporary or stray files are left behind.
  QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

void TestSfxGen::levelsMatchWithinKind() {
  for (Group g : {Group::Music, Group::Sting, Group::Effect}) {
    double lo = 0.0, hi = -200.0;
    QString quietest, loudest;
    for (const Expected& e : kSounds) {
      if (e.group != g) continue;
      const Wav w = ReadWav(Path(e.name));
      QVERIFY2(w.error.isEmpty(), e.name);
      const double db = Db(Rms(w.samples, 0, w.samples.size()));
      if (db < lo || quietest.isEmpty()) {
        lo = db;
        quietest = e.name;
      }
      if (db > hi) {
        hi = db;
        loudest = e.name;
      }
    }
    QVERIFY2(hi - lo <= 4.0, qPrintable(QString("%1 at %2 dB but %3 at %4 dB RMS")
                                            .arg(loudest)
                                            .arg(hi, 0, 'f', 1)
                                            .arg(quietest)
                                            .arg(lo, 0, 'f', 1)));
  }
}

void TestSfxGen::loopSeams_data() {
  QTest::addColumn<QString>("name");
  for (const Expected& e : kSounds)
    if (e.loops) QTest::newRow(e.name) << QString::fromLatin1(e.name);
}

void TestSfxGen::loopSeams() {
  QFETCH(QString, name);
  const Wav w = ReadWav(m_dir.filePath(name + ".wav"));
  QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
  const QString fault = SeamFault(w.samples, w.rate);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestSfxGen::seamCheckCatchesBrokenLoops() {
  // Three tones with whole numbers of cycles in one second: a clean loop.
  const int rate = 44100;
  std::vector<double> clean(rate);
  for (int i = 0; i < rate; ++i) {
    const double t = double(i) / rate;
    clean[std::size_t(i)] = 0.1 * (std::sin(2 * kPi * 220 * t + 0.7) + std::sin(2 * kPi * 330 * t + 1.9) +
                                   std::sin(2 * kPi * 441 * t + 2.8));
  }
  QVERIFY2(SeamFault(clean, rate).isEmpty(), qPrintable(SeamFault(clean, rate)));

  // Cut 25 samples early: the wave jumps at the seam.
  std::vector<double> cut(clean.begin(), clean.end() - 25);
  QVERIFY(!SeamFault(cut, rate).isEmpty());

  // A fade-out at the end joins without a jump but drops out every pass.
  std::vector<double> faded = clean;
  for (int i = 0; i < rate / 2; ++i) faded[faded.size() - 1 - std::size_t(i)] *= double(i) / (rate / 2);
  QVERIFY(!SeamFault(faded, rate).isEmpty());
}

// The smallest sound made anew, alone: exactly that file, the same bytes as the build's.
void TestSfxGen::identicalBytesOnEveryRun() {
  QTemporaryDir again;
  QVERIFY(again.isValid());
  const RunResult r = RunTool({again.path(), "ff-let"});
  QVERIFY2(!r.crashed && r.exitCode == 0, r.err.constData());
  QCOMPARE(QDir(again.path()).entryList(QDir::Files), QStringList{"ff-let.wav"});
  QFile a(Path("ff-let")), b(again.filePath("ff-let.wav"));
  QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  QVERIFY2(a.readAll() == b.readAll(), "ff-let differs from the build's");
}

void TestSfxGen::badArgumentsEndInOrder() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());

  // The output folder path is taken by a plain file.
  const QString blocker = dir.filePath("sfx");
  {
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
  }
  RunResult r = RunTool({blocker});
  QVERIFY(!r.crashed);
  QVERIFY(r.exitCode != 0);
  QVERIFY(!r.err.isEmpty());
  QFile f(blocker);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("not a folder"));

  // An unknown sound name writes nothing at all.
  const QString out = dir.filePath("out");
  r = RunTool({out, "r1", "no-such-sound"});
  QVERIFY(!r.crashed);
  QCOMPARE(r.exitCode, 2);
  QVERIFY(!QFile::exists(out + "/r1.wav"));

  // No arguments: usage, no crash.
  r = RunTool({});
  QVERIFY(!r.crashed);
  QCOMPARE(r.exitCode, 2);
}

QTEST_GUILESS_MAIN(TestSfxGen)
#include "tst_sfxgen.moc"
