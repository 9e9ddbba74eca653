// The clip generator: every clip the start-up check looks for is in the program
// folder the build made, plays as MPEG-1 at its size and lasts as long as the
// screens that show it need; and the generator makes the same bytes again.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "resources/bitmaps.h"

namespace {

struct Run {
  int exitCode = -1;
  QByteArray out;  // stdout and stderr together
};

Run Execute(const QString& program, const QStringList& args, int timeoutMs = 600000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  Run r;
  if (!p.waitForStarted(20000)) return r;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(5000);
    r.out = "timed out";
    return r;
  }
  r.out = p.readAll();
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

// Mean absolute difference per channel over the area both pictures share.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  const int w = std::min(x.width(), y.width()), h = std::min(x.height(), y.height());
  if (w == 0 || h == 0) return 255;
  double sum = 0;
  for (int j = 0; j < h; ++j) {
    const QRgb* px = reinterpret_cast<const QRgb*>(x.constScanLine(j));
    const QRgb* py = reinterpret_cast<const QRgb*>(y.constScanLine(j));
    for (int i = 0; i < w; ++i)
      sum += std::abs(qRed(px[i]) - qRed(py[i])) + std::abs(qGreen(px[i]) - qGreen(py[i])) +
             std::abs(qBlue(px[i]) - qBlue(py[i]));
  }
  return sum / (3.0 * w * h);
}

double MeanLight(const QImage& img) {
  const QImage x = img.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int j = 0; j < x.height(); ++j) {
    const QRgb* px = reinterpret_cast<const QRgb*>(x.constScanLine(j));
    for (int i = 0; i < x.width(); ++i) sum += qGray(px[i]);
  }
  return x.isNull() ? 0 : sum / (double(x.width()) * x.height());
}

}  // namespace

class TestClipgen : public QObject {
  Q_OBJECT

 private:
  QString ffmpeg_, ffprobe_;
  const QDir made_{QStringLiteral(BUILT_DIR)};  // the program folder the build made
  QTemporaryDir scratch_;                       // decoded frames

  QString Clip(const QString& name) const { return made_.filePath(QStringLiteral("gfx/%1.mpg").arg(name)); }

  QJsonObject Probe(const QString& file) {
    const Run r = Execute(ffprobe_, {"-v", "error", "-show_format", "-show_streams", "-of", "json", file}, 60000);
    return r.exitCode == 0 ? QJsonDocument::fromJson(r.out).object() : QJsonObject();
  }

  // One frame of a clip, decoded by ffmpeg.
  QImage FrameAt(const QString& file, double seconds, const QString& tag) {
    const QString png = scratch_.filePath(QStringLiteral("frame-%1.png").arg(tag));
    QStringList args = {"-v", "error", "-y"};
    if (seconds > 0) args << "-ss" << QString::number(seconds);
    args << "-i" << file << "-frames:v"
         << "1" << png;
    const Run r = Execute(ffmpeg_, args, 60000);
    return r.exitCode == 0 ? QImage(png) : QImage();
  }

  void NeedClips() {
    if (ffmpeg_.isEmpty() || ffprobe_.isEmpty()) QSKIP("ffmpeg or ffprobe is not installed");
  }

 private slots:
  void initTestCase() {
    ffmpeg_ = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ffprobe_ = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    QVERIFY(scratch_.isValid());
    QVERIFY2(made_.exists(QStringLiteral("gfx")), qPrintable(made_.path()));
  }

  // Each clip against what its screen needs: the animation screen's end timer
  // (at the clip's playback rate), twice the size of the place it is shown in
  // (a full-screen display need not blow it up).
  void clips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<bool>("ownSound");
    const QSize full(1280, 960), fade(672, 384);
    QTest::newRow("aud") << "aud" << full << 16.0 << false;
    QTest::newRow("ex") << "ex" << full << 7.2 << false;
    QTest::newRow("fade1") << "fade1" << fade << 2.0 << false;
    QTest::newRow("fade2") << "fade2" << fade << 2.0 << false;
    QTest::newRow("fade3") << "fade3" << fade << 2.0 << false;
    QTest::newRow("ff-int") << "ff-int" << full << 3.6 << false;
    QTest::newRow("lights-r2") << "lights-r2" << full << 3.6 << false;
    QTest::newRow("lights-r3") << "lights-r3" << full << 3.6 << false;
    QTest::newRow("lights-st at 0.8") << "lights-st" << full << 5.7 << false;
    QTest::newRow("odpocet, thirty seconds in the band") << "odpocet" << QSize(240, 384) << 30.0 << false;
    QTest::newRow("r1") << "r1" << full << 4.0 << false;
    QTest::newRow("r23 at 0.8") << "r23" << full << 4.6 << false;
    QTest::newRow("r4 with its fanfare") << "r4" << full << 19.8 << true;
    QTest::newRow("tel") << "tel" << full << 3.7 << false;
  }

  void clips() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, minSeconds);
    QFETCH(bool, ownSound);
    NeedClips();
    QVERIFY2(QFile::exists(Clip(name)), qPrintable(Clip(name)));
    const QJsonObject info = Probe(Clip(name));
    QVERIFY2(!info.isEmpty(), "ffprobe cannot read the clip");
    QCOMPARE(info["format"].toObject()["format_name"].toString(), QStringLiteral("mpeg"));
    const double seconds = info["format"].toObject()["duration"].toString().toDouble();
    QVERIFY2(seconds >= minSeconds, qPrintable(QStringLiteral("%1 s, needs %2 s").arg(seconds).arg(minSeconds)));
    int videos = 0, audios = 0;
    for (const QJsonValue& v : info["streams"].toArray()) {
      const QJsonObject s = v.toObject();
      if (s["codec_type"].toString() == QLatin1String("video")) {
        ++videos;
        QCOMPARE(s["codec_name"].toString(), QStringLiteral("mpeg1video"));
        QCOMPARE(QSize(s["width"].toInt(), s["height"].toInt()), size);
      } else if (s["codec_type"].toString() == QLatin1String("audio")) {
        ++audios;
        QCOMPARE(s["codec_name"].toString(), QStringLiteral("mp2"));
      }
    }
    QCOMPARE(videos, 1);
    // The game plays its own sound over every other clip; a track there would double it.
    QCOMPARE(audios, ownSound ? 1 : 0);
    QVERIFY(!QFile::exists(Clip(name) + ".part"));
  }

  // The whole folder of clips stays small enough to hand around.
  void gfxFolderAtMostSixtyMegabytes() {
    NeedClips();
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(made_.filePath(QStringLiteral("gfx"))).entryInfoList(QDir::Files)) bytes += f.size();
    QVERIFY2(bytes > 0 && bytes <= 60ll * 1000 * 1000, qPrintable(QStringLiteral("gfx/ holds %1 bytes").arg(bytes)));
  }

  void gfxIniSaysMpeg() {
    NeedClips();
    QFile f(made_.filePath(QStringLiteral("gfx.ini")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.readAll().startsWith("MPEG\r\n"), "the first line must be MPEG with a CR LF");
  }

  // The main screen shows the still and then plays the clip in its place: the
  // first frame must be the still, and the lights must then come up over it.
  void fadeClipStartsFromItsStill_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("fade1") << 1;
    QTest::newRow("fade2") << 2;
    QTest::newRow("fade3") << 3;
  }

  void fadeClipStartsFromItsStill() {
    QFETCH(int, which);
    NeedClips();
    const QImage still = res::NamedBitmap(QStringLiteral("FADE%1").arg(which));
    QVERIFY(!still.isNull());
    const QString clip = Clip(QStringLiteral("fade%1").arg(which));
    const QImage first = FrameAt(clip, 0, QStringLiteral("first%1").arg(which));
    const QImage late = FrameAt(clip, 2.0, QStringLiteral("late%1").arg(which));
    QVERIFY(!first.isNull() && !late.isNull());
    const double diff =
        MeanDifference(first.scaled(still.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), still);
    QVERIFY2(diff < 6.0, qPrintable(QStringLiteral("first frame differs from the still by %1").arg(diff)));
    QVERIFY2(MeanLight(late) > MeanLight(still) + 8,
             qPrintable(QStringLiteral("no lights: %1 against %2").arg(MeanLight(late)).arg(MeanLight(still))));
  }

  // The countdown's ring and number: full at the start, nearly gone near the end.
  void countdownDrains() {
    NeedClips();
    const QImage start = FrameAt(Clip("odpocet"), 0.5, "cd-start");
    const QImage end = FrameAt(Clip("odpocet"), 28.5, "cd-end");
    QVERIFY(!start.isNull() && !end.isNull());
    // Warm pixels on the ring's band (radius 44 round 60, 74 of the 120 x 192 design,
    // the number inside it left out), at whatever size the clip was made.
    auto warm = [](const QImage& img) {
      int n = 0;
      const QImage x = img.convertToFormat(QImage::Format_RGB32);
      const double k = x.width() / 120.0;
      for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
          const double d = std::hypot(i / k - 60, j / k - 74);
          if (d < 38 || d > 50) continue;
          const QRgb c = x.pixel(i, j);
          if (qRed(c) > 150 && qBlue(c) < 110) ++n;  // gold, orange or red ring
        }
      return n;
    };
    QVERIFY2(warm(start) > 3 * warm(end), qPrintable(QStringLiteral("%1 against %2").arg(warm(start)).arg(warm(end))));
  }

  void topPrizeFanfareIsAudible() {
    NeedClips();
    const Run r = Execute(
        ffmpeg_, {"-v", "info", "-nostats", "-i", Clip("r4"), "-map", "0:a", "-af", "volumedetect", "-f", "null", "-"});
    QCOMPARE(r.exitCode, 0);
    const auto m = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB")).match(QString::fromUtf8(r.out));
    QVERIFY2(m.hasMatch(), r.out.right(400).constData());
    QVERIFY2(m.captured(1).toDouble() > -30.0, qPrintable(m.captured(0)));
  }

  // The generator makes the same bytes again, so a rebuild changes nothing: the
  // smallest clip made anew against the build's own; a run for some clips makes
  // only those and leaves gfx.ini to the run that writes it.
  void sameBytesEveryRun() {
    NeedClips();
    QTemporaryDir again;
    QVERIFY(again.isValid());
    Run r = Execute(QStringLiteral(CLIPGEN_EXE), {"--ffmpeg", ffmpeg_, "--only", "fade2", again.path()});
    QVERIFY2(r.exitCode == 0, r.out.constData());
    QFile a(Clip("fade2")), b(again.filePath(QStringLiteral("gfx/fade2.mpg")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY2(a.readAll() == b.readAll(), "fade2 differs from the build's");
    QCOMPARE(QDir(again.filePath("gfx")).entryList(QDir::Files), QStringList{"fade2.mpg"});
    QVERIFY(!QFile::exists(again.filePath("gfx.ini")));
    r = Execute(QStringLiteral(CLIPGEN_EXE), {"--ini-only", again.path()});
    QVERIFY2(r.exitCode == 0, r.out.constData());
    QFile ini(again.filePath("gfx.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("MPEG\r\n"));
    QCOMPARE(QDir(again.filePath("gfx")).entryList(QDir::Files), QStringList{"fade2.mpg"});
  }

  // Bad set-ups end with a message and a failing exit code, and leave no
  // half-made clip that the start-up check would take for a good one.
  void failsCleanly_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("folder");  // relative to a fresh temporary folder
    QTest::newRow("no ffmpeg there") << QStringList{"--ffmpeg", "/nonexistent/ffmpeg", "--only", "tel"} << "out";
    QTest::newRow("ffmpeg that fails") << QStringList{"--ffmpeg", "/bin/false", "--only", "tel"} << "out";
    QTest::newRow("unknown clip") << QStringList{"--only", "nosuchclip"} << "out";
    QTest::newRow("folder is a file") << QStringList{"--only", "tel"} << "blocker";
    QTest::newRow("no folder given") << QStringList{} << "";
  }

  void failsCleanly() {
    QFETCH(QStringList, args);
    QFETCH(QString, folder);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QFile blocker(tmp.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (!folder.isEmpty()) args << tmp.filePath(folder);
    const Run r = Execute(QStringLiteral(CLIPGEN_EXE), args, 120000);
    QVERIFY2(r.exitCode > 0, r.out.constData());
    QVERIFY2(r.out.contains("otazovna-clipgen"), r.out.constData());
    const QStringList left = QDir(tmp.filePath("out/gfx")).entryList({"*.mpg", "*.part"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
  }
};

QTEST_MAIN(TestClipgen)
#include "tst_clipgen.moc"
