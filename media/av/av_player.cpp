// The media module: clips and sounds through Qt Multimedia (its FFmpeg backend)
// and the FFmpeg probe, loaded by the game when it first needs them.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QGraphicsVideoItem>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

extern "C" {
#include <libavutil/log.h>
}

#include "media/av/av_module.h"
#include "media/av_stack.h"

namespace media_av {
namespace {

class QtPlayer : public PlayerBackend {
 public:
  QtPlayer(QGraphicsItem* parentItem) {
    // Without any audio device the sound is skipped (the clip still shows).
    if (!QMediaDevices::defaultAudioOutput().isNull()) player_.setAudioOutput(&audio_);
    if (parentItem) {
      video_ = new QGraphicsVideoItem(parentItem);
      video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
      video_->setZValue(-1);
      player_.setVideoOutput(video_);
    }
    // A file that cannot be played is skipped silently.
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this] { player_.stop(); });
  }
  ~QtPlayer() override {
    player_.stop();
    player_.setVideoOutput(static_cast<QObject*>(nullptr));
    delete video_;
  }
  void SetFile(const QString& path) override {
    player_.stop();
    player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    hasFile_ = !path.isEmpty();
  }
  void Play() override {
    if (!hasFile_) return;
    if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) player_.setPosition(0);
    player_.play();
  }
  void Stop() override { player_.stop(); }
  void SetRate(double r) override { player_.setPlaybackRate(r); }
  void SetLooping(bool loop) override { player_.setLoops(loop ? QMediaPlayer::Infinite : 1); }
  void Place(double, double, double w, double h) override {
    if (video_) video_->setSize(QSizeF(w, h));
  }
  void SetVisibleClip(bool v) override {
    if (video_) video_->setVisible(v);
  }
  void SetMuted(bool muted) { audio_.setMuted(muted); }

 private:
  QMediaPlayer player_;
  QAudioOutput audio_;
  QGraphicsVideoItem* video_ = nullptr;
  bool hasFile_ = false;
};

}  // namespace

std::unique_ptr<PlayerBackend> CreatePlayer(QGraphicsItem* parentItem) {
  return std::make_unique<QtPlayer>(parentItem);
}

void SetMuted(PlayerBackend* player, bool muted) {
  static_cast<QtPlayer*>(player)->SetMuted(muted);
}

}  // namespace media_av

extern "C" Q_DECL_EXPORT const media::AvStack* otazovna_av_stack() {
  // A normal run says nothing on the terminal: FFmpeg stays quiet unless
  // QT_LOGGING_RULES asks for messages.
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) av_log_set_level(AV_LOG_QUIET);
  static const media::AvStack stack{media_av::CreatePlayer, media_av::SetMuted, media_av::Probe};
  return &stack;
}
