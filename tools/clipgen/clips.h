#pragma once
// The game's clips, one recipe per clip that core/media_files.txt lists: name,
// picture size, length and how each frame is drawn.
#include <QPainter>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace clipgen {

constexpr int kFps = 25;
// Every clip is drawn and encoded at this many times its design size, so that a
// full-screen display does not have to blow it up; the game shows it at its
// design size (a 640 x 480 clip at 1280 x 960 pixels).
constexpr int kScale = 2;

struct Frame {
  int index = 0;      // 0, 1, 2 ...
  double t = 0;       // seconds from the clip's start
  double length = 0;  // the clip's length in seconds
  int w = 0, h = 0;   // picture size at the design size (the painter is scaled by kScale)
};

// One clip's drawing; built when the clip is made so that its still parts can
// be prepared once.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void Draw(QPainter& p, const Frame& f) = 0;
};

struct ClipSpec {
  QString name;    // file name without ".mpg"
  QSize size;      // design size, both sides even; the file has kScale times as many pixels a side
  double seconds;  // length of the picture
  int quality;     // -q:v for the encoder, 2 (finest) ... 8
  std::function<std::unique_ptr<Scene>()> make;
  // The clip's own sound, or nothing for a silent clip: 16-bit stereo samples
  // at kAudioRate, interleaved.
  std::function<QVector<qint16>()> sound;
};

constexpr int kAudioRate = 44100;

// Every recipe, in no particular order: the manifest decides what is made
// and in which order.
const std::vector<ClipSpec>& AllClips();

// The fade clips start from the stills of the main screen; the still is
// 336 x 191 and the clip 336 x 192, its last row repeated.
QImage FadeStill(int which);

}  // namespace clipgen
