#pragma once
// Inside the media module: the FFmpeg probe and the Qt Multimedia player.
#include <QGraphicsItem>
#include <QString>
#include <memory>

#include "media/probe.h"
#include "media/services.h"

namespace media_av {

// Takes `fd` (a regular file's, `size` bytes) and closes it.
media::ProbeResult Probe(const QString& path, int fd, qint64 size, bool (*ending)());
std::unique_ptr<PlayerBackend> CreatePlayer(QGraphicsItem* parentItem);
void SetMuted(PlayerBackend* player, bool muted);

}  // namespace media_av
