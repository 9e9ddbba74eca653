#pragma once
// Display modes: which sizes the display offers and the switch between them.
// The game asks for 640 x 480 in full-screen mode when the notice screen
// loads and for the earlier desktop size when the credits end.
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Runtime;

// One display mode as the platform lists it.
struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int frequency = 0;
  unsigned fields = 0;  // which of the fields a change request asks for
};

inline constexpr unsigned kFieldWidth = 0x80000;
inline constexpr unsigned kFieldHeight = 0x100000;

class DisplayModes {
 public:
  virtual ~DisplayModes() = default;
  // Mode number `index` of the current display; false when there is no such mode.
  virtual bool Mode(int index, DisplayMode* mode) = 0;
  // Asks for a new mode; only the fields named in `mode.fields` are meant.
  virtual bool Change(const DisplayMode& mode) = 0;
  // The display's present size in pixels.
  virtual QSize Current() = 0;
};

// The real display: the game never changes the desktop. Its modes are the
// desktop size and 640 x 480; "switching" to 640 x 480 puts the game window
// into full screen (the surface scaled to fit, aspect kept, black bars), and
// switching back to the desktop size leaves full screen.
class RealDisplayModes : public DisplayModes {
 public:
  bool Mode(int index, DisplayMode* mode) override;
  bool Change(const DisplayMode& mode) override;
  QSize Current() override;
  std::function<void(bool full)> FullScreen;

 private:
  std::vector<DisplayMode> List();
};

// A display for the headless driver and the tests: it offers a given list of
// modes, keeps a present size and records every change asked for (the journal
// shows "display W H" when one is given).
class TestDisplayModes : public DisplayModes {
 public:
  TestDisplayModes(QSize current, std::vector<DisplayMode> modes, Runtime* journal = nullptr);
  bool Mode(int index, DisplayMode* mode) override;
  bool Change(const DisplayMode& mode) override;
  QSize Current() override { return current_; }

  std::vector<DisplayMode> changes;  // every request, in order
  int queries = 0;                   // how many modes were asked for

 private:
  QSize current_;
  std::vector<DisplayMode> modes_;
  Runtime* journal_;
};

namespace display {

// The display in use; a program that installs none gets one without modes.
void Install(std::unique_ptr<DisplayModes> d);
DisplayModes& Modes();

// Switches the display to width x height when it offers a mode of that size
// (colour depth and refresh rate are left to the platform); otherwise nothing.
void SetScreenMode(int width, int height);

// Puts the desktop size back before the program ends, from the size
// remembered at the switch (width, height) and the full-screen flag: a
// landscape size comes back only in full-screen mode; otherwise the height
// alone picks one of the usual desktop sizes (768, 600, 576, 1024 lines).
void RestoreDesktop(int width, int height, bool full);

}  // namespace display
