/*
 * Draws a clip frame by frame and streams the raw pixels into an ffmpeg process, which writes an
 * MPEG-1 program stream. The sound, if there is one, is first written to a temporary WAV file,
 * because ffmpeg's standard input already carries the picture. The output goes to a ".part" file
 * beside the target and takes the target's name only after ffmpeg has exited with status 0.
 */
#include "encoder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "synth.h"

namespace clipgen {

namespace {
constexpr int kWriteTimeoutMs = 60000;
constexpr int kFinishTimeoutMs = 120000;
}  // namespace

EncodeResult EncodeClip(const ClipSpec& clip, const QString& ffmpeg, const QString& target) {
  EncodeResult res;
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);

  // The folder and its WAV file are deleted when this object goes out of scope, so it has to
  // outlive the ffmpeg process that reads them.
  QTemporaryDir tmp;
  QString wav;
  if (clip.sound) {
    if (!tmp.isValid()) {
      res.error = QStringLiteral("no temporary folder for the sound");
      return res;
    }
    wav = tmp.filePath(QStringLiteral("sound.wav"));
    QFile f(wav);
    if (!f.open(QIODevice::WriteOnly) || f.write(WavFile(clip.sound(), kAudioRate)) < 0) {
      res.error = QStringLiteral("cannot write the sound to %1").arg(wav);
      return res;
    }
  }

  const int w = clip.size.width() * kScale, h = clip.size.height() * kScale;
  QStringList args = {"-hide_banner",
                      "-nostdin",
                      "-loglevel",
                      "error",
                      "-y",
                      "-f",
                      "rawvideo",
                      "-pix_fmt",
                      "bgra",
                      "-s",
                      QStringLiteral("%1x%2").arg(w).arg(h),
                      "-framerate",
                      QString::number(kFps),
                      "-i",
                      "pipe:0"};
  if (!wav.isEmpty()) args << "-i" << wav;
  args << "-map"
       << "0:v:0";
  if (!wav.isEmpty())
    args << "-map"
         << "1:a:0";
  args << "-c:v"
       << "mpeg1video"
       << "-q:v" << QString::number(clip.quality) << "-g"
       << "15"
       << "-bf"
       << "2"
       << "-pix_fmt"
       << "yuv420p"
       << "-threads"
       << "1";
  if (!wav.isEmpty())
    args << "-c:a"
         << "mp2"
         << "-b:a"
         << "192k"
         << "-ar" << QString::number(kAudioRate) << "-ac"
         << "2";
  else
    args << "-an";
  // Together with the single encoding thread, these flags help the same frames give the same
  // bytes; they keep version strings out of the file.
  args << "-fflags"
       << "+bitexact"
       << "-flags:v"
       << "+bitexact";
  if (!wav.isEmpty())
    args << "-flags:a"
         << "+bitexact";
  args << "-f"
       << "mpeg" << part;

  QProcess proc;
  proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  proc.setStandardOutputFile(QProcess::nullDevice());
  proc.start(ffmpeg, args);
  if (!proc.waitForStarted(20000)) {
    res.error = QStringLiteral("cannot start %1: %2").arg(ffmpeg, proc.errorString());
    return res;
  }

  std::unique_ptr<Scene> scene = clip.make();
  // 30.8 s at 25 frames a second gives 770 frames, the last of them drawn for t = 30.76.
  const int frames = static_cast<int>(std::lround(clip.seconds * kFps));
  // On a little-endian machine this format lies in memory as B, G, R, A, the bgra that ffmpeg is
  // told to expect. Four bytes a pixel also leave no padding between rows.
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  bool broken = false;
  for (int i = 0; i < frames && !broken; ++i) {
    img.fill(Qt::black);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      p.scale(kScale, kScale);
      Frame f;
      f.index = i;
      f.t = static_cast<double>(i) / kFps;
      f.length = clip.seconds;
      f.w = clip.size.width();
      f.h = clip.size.height();
      scene->Draw(p, f);
    }
    // Every frame starts black and opaque, so the bytes go to ffmpeg as they are.
    const qsizetype bytes = static_cast<qsizetype>(img.sizeInBytes());
    if (proc.write(reinterpret_cast<const char*>(img.constBits()), bytes) != bytes) broken = true;
    // QProcess::write only queues the bytes. Waiting while more than four frames are queued
    // (19,660,800 bytes at 1280 x 960) keeps memory bounded when ffmpeg is slower than the
    // drawing.
    while (!broken && proc.bytesToWrite() > 4LL * w * h * 4) {
      if (!proc.waitForBytesWritten(kWriteTimeoutMs)) broken = true;
    }
    res.frames = i + 1;
  }
  if (!broken) {
    while (proc.bytesToWrite() > 0)
      if (!proc.waitForBytesWritten(kWriteTimeoutMs)) {
        broken = true;
        break;
      }
  }
  // End of input tells ffmpeg that the last frame has come; without it the wait below would run
  // into its timeout.
  proc.closeWriteChannel();
  if (!proc.waitForFinished(kFinishTimeoutMs)) {
    proc.kill();
    proc.waitForFinished(5000);
    res.error = QStringLiteral("ffmpeg did not finish");
    QFile::remove(part);
    return res;
  }
  if (broken || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
    res.error = QStringLiteral("ffmpeg failed (exit code %1)").arg(proc.exitCode());
    QFile::remove(part);
    return res;
  }
  // QFile::rename does not overwrite, so an older clip has to go first.
  QFile::remove(target);
  if (!QFile::rename(part, target)) {
    res.error = QStringLiteral("cannot move the clip into %1").arg(target);
    QFile::remove(part);
    return res;
  }
  res.ok = true;
  return res;
}

}  // namespace clipgen
