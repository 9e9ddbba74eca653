#pragma once
// Whether a clip or a sound can be played: FFmpeg's own libraries open the
// file, read its streams and decode the first picture or sound. A file that
// fails counts as missing, so no player is ever handed a damaged file.
#include <QString>

class MediaBackend;

namespace media {

// A regular file with at least one stream that decodes. The verdict is kept per
// path, size and modification time.
bool Playable(const QString& path);

// The verdict without the cache (for tests and the tool).
bool ProbePlayable(const QString& path);

// The journal's word for a file a player or the sound call is handed: nothing
// when it plays, " missing" when there is no such file, " damaged" otherwise.
QString PlayableSuffix(MediaBackend& media, const QString& path);

}  // namespace media
