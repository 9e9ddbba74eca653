#include "media/probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "media/services.h"
#include "questions/files.h"

namespace media {

namespace {

// Enough packets to reach the first picture of any sane clip.
constexpr int kPacketBudget = 400;

struct FormatGuard {
  AVFormatContext* ctx = nullptr;
  ~FormatGuard() {
    if (ctx) avformat_close_input(&ctx);
  }
};
struct CodecGuard {
  AVCodecContext* ctx = nullptr;
  ~CodecGuard() { avcodec_free_context(&ctx); }
};
struct PacketGuard {
  AVPacket* pkt = av_packet_alloc();
  ~PacketGuard() { av_packet_free(&pkt); }
};
struct FrameGuard {
  AVFrame* frame = av_frame_alloc();
  ~FrameGuard() { av_frame_free(&frame); }
};

bool StreamLooksSound(AVFormatContext* ctx, AVStream* st) {
  const AVCodecParameters* par = st->codecpar;
  if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
    const AVRational rate = av_guess_frame_rate(ctx, st, nullptr);
    return par->width > 0 && par->height > 0 && rate.num > 0 && rate.den > 0;
  }
  if (par->codec_type == AVMEDIA_TYPE_AUDIO) return par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
  return false;
}

// Decodes until the stream yields one whole frame.
bool DecodesAFrame(AVFormatContext* ctx, int index) {
  AVStream* st = ctx->streams[index];
  const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
  if (!codec) return false;
  CodecGuard dec{avcodec_alloc_context3(codec)};
  if (!dec.ctx || avcodec_parameters_to_context(dec.ctx, st->codecpar) < 0) return false;
  if (avcodec_open2(dec.ctx, codec, nullptr) < 0) return false;
  PacketGuard packet;
  FrameGuard frame;
  if (!packet.pkt || !frame.frame) return false;
  if (av_seek_frame(ctx, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) avformat_flush(ctx);
  bool draining = false;
  for (int budget = kPacketBudget; budget > 0; --budget) {
    if (!draining) {
      const int r = av_read_frame(ctx, packet.pkt);
      if (r < 0) {
        draining = true;
        avcodec_send_packet(dec.ctx, nullptr);
      } else {
        const bool ours = packet.pkt->stream_index == index;
        // A packet the decoder refuses is skipped; the budget still runs down.
        const bool sent = ours && avcodec_send_packet(dec.ctx, packet.pkt) == 0;
        av_packet_unref(packet.pkt);
        if (!sent) continue;
      }
    }
    const int got = avcodec_receive_frame(dec.ctx, frame.frame);
    if (got == 0) {
      const bool whole = !(frame.frame->flags & AV_FRAME_FLAG_CORRUPT) && frame.frame->decode_error_flags == 0;
      av_frame_unref(frame.frame);
      if (whole) return true;
      continue;
    }
    if (got == AVERROR_EOF) return false;
    if (got != AVERROR(EAGAIN)) return false;
    if (draining) return false;
  }
  return false;
}

}  // namespace

bool ProbePlayable(const QString& path) {
  if (!files::IsRegularFile(path)) return false;
  av_log_set_level(AV_LOG_QUIET);
  FormatGuard fmt;
  const QByteArray name = QFile::encodeName(path);
  if (avformat_open_input(&fmt.ctx, name.constData(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(fmt.ctx, nullptr) < 0) return false;
  bool any = false;
  for (unsigned i = 0; i < fmt.ctx->nb_streams; ++i) {
    AVStream* st = fmt.ctx->streams[i];
    const auto type = st->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) continue;
    // Every picture or sound stream must be sound: a player takes them all.
    if (!StreamLooksSound(fmt.ctx, st)) return false;
    if (!DecodesAFrame(fmt.ctx, static_cast<int>(i))) return false;
    any = true;
  }
  return any;
}

bool Playable(const QString& path) {
  struct Verdict {
    qint64 size;
    QDateTime modified;
    bool playable;
  };
  static QMutex lock;
  static QHash<QString, Verdict> cache;
  const QFileInfo info(path);
  const qint64 size = info.size();
  const QDateTime modified = info.lastModified();
  {
    QMutexLocker hold(&lock);
    const auto it = cache.constFind(path);
    if (it != cache.cend() && it->size == size && it->modified == modified) return it->playable;
  }
  const bool playable = ProbePlayable(path);
  QMutexLocker hold(&lock);
  cache.insert(path, {size, modified, playable});
  return playable;
}

QString PlayableSuffix(MediaBackend& backend, const QString& path) {
  if (!files::IsRegularFile(path)) return QStringLiteral(" missing");
  return backend.Playable(path) ? QString() : QStringLiteral(" damaged");
}

}  // namespace media
