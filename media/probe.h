#pragma once
// Whether a clip or a sound can be played: FFmpeg's own libraries open the
// file, read its streams and decode the first picture or sound. A file that
// fails counts as missing, so no player is ever handed a damaged file.
#include <QSize>
#include <QString>

class MediaBackend;

namespace media {

// What the probe finds in a file.
struct ProbeResult {
  bool playable = false;
  QSize frame;  // a playable clip's picture in pixels; empty for a sound or a file that does not play
};

// A regular file with at least one stream that decodes. The verdict is kept per
// path, size and modification time.
bool Playable(const QString& path);

// The frame size of a playable clip, found by the same probe as Playable and
// kept with its verdict; empty when the file does not play or shows no picture.
QSize FrameSize(const QString& path);

// The probe without the cache (for tests and the tool).
ProbeResult Probe(const QString& path);
bool ProbePlayable(const QString& path);

// The journal's word for a file a player or the sound call is handed: nothing
// when it plays, " missing" when there is no such file, " damaged" otherwise.
QString PlayableSuffix(MediaBackend& media, const QString& path);

}  // namespace media
