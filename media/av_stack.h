#pragma once
// Clips and sounds play through Qt Multimedia and FFmpeg, which live in a module
// of their own (otazovna-media.so) that the game loads when it first checks or
// plays a file: the help, the version, a wrong option and the first window come
// without those libraries.
#include <QGraphicsItem>
#include <QString>
#include <memory>

#include "media/probe.h"
#include "media/services.h"

namespace media {

// What the module gives the game.
struct AvStack {
  std::unique_ptr<PlayerBackend> (*createPlayer)(QGraphicsItem* parentItem);
  // Mutes or unmutes the sound of a player createPlayer made.
  void (*setMuted)(PlayerBackend* player, bool muted);
  // Reads the open regular file `fd` of `size` bytes (named `path`) and closes
  // it; `ending` says whether the program is ending, and a probe then stops.
  ProbeResult (*probe)(const QString& path, int fd, qint64 size, bool (*ending)());
};

// The module, loaded on first use; null when it cannot be loaded, and then no
// file plays (each counts as damaged, as a file the probe refuses).
const AvStack* Av();

// Loads the module on a worker thread, so that it is in when the start-up
// checks look at the first clip.
void PreloadAv();

}  // namespace media

// The module's one entry point.
extern "C" using OtazovnaAvStackFn = const media::AvStack * (*)();
