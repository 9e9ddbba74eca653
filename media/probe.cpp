#include "media/probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cerrno>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "base/files.h"
#include "media/end_request.h"
#include "media/services.h"

namespace media {

namespace {

// Enough packets to reach the first picture of any sane clip.
constexpr int kPacketBudget = 400;
// What the probe may read of one file in all: the stream search and the first
// pictures of any clip the game plays lie well within it.
constexpr qint64 kReadBudget = 8 << 20;
// Bytes and stream time the stream search looks at before it settles.
constexpr const char* kProbeSize = "2097152";
constexpr const char* kAnalyzeMicroseconds = "2000000";
// The largest picture a clip may have (a full-HD frame); anything larger is
// refused before a decoder spends time on it.
constexpr qint64 kMaxPixels = 1920 * 1080;

// What the game plays: MPEG program streams or AVI for the clips, WAV for the
// sounds. Nothing else is opened, so no playlist can name further files.
const char* FormatsFor(const QString& path) {
  return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? "wav" : "mpeg,avi";
}

// The file, opened once by the probe itself and read through a bounded window:
// the demuxers never open anything by name.
struct Source {
  int fd = -1;
  qint64 size = 0;
  qint64 readLeft = kReadBudget;
  ~Source() {
    if (fd >= 0) ::close(fd);
  }
};

int ReadSource(void* opaque, uint8_t* buf, int n) {
  auto* src = static_cast<Source*>(opaque);
  if (EndRequested()) return AVERROR_EXIT;  // the program is ending: no verdict is needed
  if (src->readLeft <= 0) return AVERROR_EOF;
  const size_t want = static_cast<size_t>(std::min<qint64>(n, src->readLeft));
  for (;;) {
    const ssize_t got = ::read(src->fd, buf, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return AVERROR(errno);
    if (got == 0) return AVERROR_EOF;
    src->readLeft -= got;
    return static_cast<int>(got);
  }
}

int64_t SeekSource(void* opaque, int64_t offset, int whence) {
  auto* src = static_cast<Source*>(opaque);
  if (whence & AVSEEK_SIZE) return src->size;
  const off_t at = ::lseek(src->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// FFmpeg's own long loops (the stream search) ask this between steps.
int InterruptWhenEnding(void*) {
  return EndRequested() ? 1 : 0;
}

// A demuxer that asks to open another file (a playlist's entry, an index) is refused.
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// The file's descriptor and size, for a regular file only (never waits on a FIFO or a device).
int OpenRegularFile(const QString& path, qint64* size) {
  const int fd = files::OpenRegular(path);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *size = static_cast<qint64>(st.st_size);
  return fd;
}

struct IoGuard {
  AVIOContext* io = nullptr;
  ~IoGuard() {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct DictGuard {
  AVDictionary* dict = nullptr;
  ~DictGuard() { av_dict_free(&dict); }
};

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
    return par->width > 0 && par->height > 0 && qint64(par->width) * par->height <= kMaxPixels && rate.num > 0 &&
           rate.den > 0;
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
  dec.ctx->max_pixels = kMaxPixels;  // a damaged header's giant picture is refused, not decoded
  if (avcodec_open2(dec.ctx, codec, nullptr) < 0) return false;
  PacketGuard packet;
  FrameGuard frame;
  if (!packet.pkt || !frame.frame) return false;
  if (av_seek_frame(ctx, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) avformat_flush(ctx);
  bool draining = false;
  for (int budget = kPacketBudget; budget > 0 && !EndRequested(); --budget) {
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

ProbeResult Probe(const QString& path) {
  av_log_set_level(AV_LOG_QUIET);
  Source src;
  src.fd = OpenRegularFile(path, &src.size);
  if (src.fd < 0) return {};
  constexpr int kBufferSize = 32768;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (!buffer) return {};
  IoGuard io{avio_alloc_context(buffer, kBufferSize, 0, &src, ReadSource, nullptr, SeekSource)};
  if (!io.io) {
    av_free(buffer);
    return {};
  }
  FormatGuard fmt{avformat_alloc_context()};
  if (!fmt.ctx) return {};
  fmt.ctx->pb = io.io;
  fmt.ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
  fmt.ctx->io_open = RefuseOpen;
  fmt.ctx->interrupt_callback = {InterruptWhenEnding, nullptr};
  DictGuard options;
  av_dict_set(&options.dict, "format_whitelist", FormatsFor(path), 0);
  av_dict_set(&options.dict, "protocol_whitelist", "file", 0);
  av_dict_set(&options.dict, "probesize", kProbeSize, 0);
  av_dict_set(&options.dict, "analyzeduration", kAnalyzeMicroseconds, 0);
  // On failure the context is freed here, and the guard holds nullptr.
  if (avformat_open_input(&fmt.ctx, "", nullptr, &options.dict) < 0) return {};
  if (avformat_find_stream_info(fmt.ctx, nullptr) < 0) return {};
  ProbeResult found;
  for (unsigned i = 0; i < fmt.ctx->nb_streams; ++i) {
    AVStream* st = fmt.ctx->streams[i];
    const auto type = st->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) continue;
    // Every picture or sound stream must be sound: a player takes them all.
    if (!StreamLooksSound(fmt.ctx, st)) return {};
    if (!DecodesAFrame(fmt.ctx, static_cast<int>(i))) return {};
    // The clip's size is its first picture stream's.
    if (type == AVMEDIA_TYPE_VIDEO && found.frame.isEmpty())
      found.frame = QSize(st->codecpar->width, st->codecpar->height);
    found.playable = true;
  }
  return found;
}

bool ProbePlayable(const QString& path) {
  return Probe(path).playable;
}

namespace {
// The probe's result, kept per path for as long as the file's size and
// modification time stay the same.
ProbeResult CachedProbe(const QString& path) {
  struct Verdict {
    qint64 size;
    QDateTime modified;
    ProbeResult result;
  };
  static QMutex lock;
  static QHash<QString, Verdict> cache;
  const QFileInfo info(path);
  const qint64 size = info.size();
  const QDateTime modified = info.lastModified();
  {
    QMutexLocker hold(&lock);
    const auto it = cache.constFind(path);
    if (it != cache.cend() && it->size == size && it->modified == modified) return it->result;
  }
  const ProbeResult result = Probe(path);
  // A probe cut short by the end of the program says nothing of the file.
  if (EndRequested()) return result;
  QMutexLocker hold(&lock);
  cache.insert(path, {size, modified, result});
  return result;
}
}  // namespace

bool Playable(const QString& path) {
  return CachedProbe(path).playable;
}

QSize FrameSize(const QString& path) {
  return CachedProbe(path).frame;
}

QString PlayableSuffix(MediaBackend& backend, const QString& path) {
  if (!files::IsRegularFile(path)) return QStringLiteral(" missing");
  return backend.Playable(path) ? QString() : QStringLiteral(" damaged");
}

}  // namespace media
