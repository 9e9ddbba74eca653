/*
 * Lists display modes and carries out size switches through one replaceable DisplayModes object
 * kept in a static slot. SetScreenMode walks that object's modes and calls Change only if the
 * wanted size turned up; RestoreDesktop chooses a size and goes through SetScreenMode. The real
 * display turns a change into a full-screen toggle, while the test display records it. Until
 * Install supplies one of them, the slot offers no modes, so switches do nothing.
 */
#include "media/display.h"

#include <QGuiApplication>
#include <QScreen>

#include "media/runtime.h"

// ---- real display --------------------------------------------------------------
std::vector<DisplayMode> RealDisplayModes::List() {
  const QSize desk = Current();
  std::vector<DisplayMode> list{{640, 480, 32, 60, 0}};
  // Without a screen the size is empty and 640 x 480 stays the only mode; a 640 x 480 desktop is
  // not listed twice.
  if (!desk.isEmpty() && desk != QSize(640, 480)) list.push_back({desk.width(), desk.height(), 32, 60, 0});
  return list;
}

bool RealDisplayModes::Mode(int index, DisplayMode* mode) {
  const auto list = List();
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  *mode = list[static_cast<size_t>(index)];
  return true;
}

bool RealDisplayModes::Change(const DisplayMode& mode) {
  if (!FullScreen) return false;
  FullScreen(mode.width == 640 && mode.height == 480);
  return true;
}

QSize RealDisplayModes::Current() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize();
}

// ---- test display --------------------------------------------------------------
TestDisplayModes::TestDisplayModes(QSize current, std::vector<DisplayMode> modes, Runtime* journal)
    : current_(current), modes_(std::move(modes)), journal_(journal) {}

bool TestDisplayModes::Mode(int index, DisplayMode* mode) {
  ++queries;
  if (index < 0 || index >= static_cast<int>(modes_.size())) return false;
  *mode = modes_[static_cast<size_t>(index)];
  return true;
}

bool TestDisplayModes::Change(const DisplayMode& mode) {
  changes.push_back(mode);
  if (journal_) journal_->Log(QStringLiteral("display %1 %2").arg(mode.width).arg(mode.height));
  // A request without the size flags is still recorded but leaves the present size as it was.
  if (mode.fields & kFieldWidth) current_.setWidth(mode.width);
  if (mode.fields & kFieldHeight) current_.setHeight(mode.height);
  return true;
}

// ---- the switch ------------------------------------------------------------------
namespace display {
namespace {

class NoDisplay : public DisplayModes {
 public:
  bool Mode(int, DisplayMode*) override { return false; }
  bool Change(const DisplayMode&) override { return false; }
  QSize Current() override { return {}; }
};

std::unique_ptr<DisplayModes>& Slot() {
  static std::unique_ptr<DisplayModes> d = std::make_unique<NoDisplay>();
  return d;
}

}  // namespace

void Install(std::unique_ptr<DisplayModes> d) {
  // Null brings back the display without modes, so Modes() can dereference the slot unchecked. The
  // previous object is destroyed here, and references taken from Modes() end with it.
  Slot() = d ? std::move(d) : std::make_unique<NoDisplay>();
}

DisplayModes& Modes() {
  return *Slot();
}

void SetScreenMode(int width, int height) {
  DisplayModes& d = Modes();
  DisplayMode last;
  bool available = false;
  // Walk the list to its end; the request is built on the last mode read.
  for (int n = 0;; ++n) {
    DisplayMode m;
    if (!d.Mode(n, &m)) break;
    last = m;
    if (m.width == width && m.height == height) available = true;
  }
  if (!available) return;
  // The depth and rate in `last` may come from another mode than the matching one, so only the
  // size is flagged as requested.
  last.fields = kFieldWidth | kFieldHeight;
  last.width = width;
  last.height = height;
  d.Change(last);
}

void RestoreDesktop(int width, int height, bool full) {
  if (width > height) {
    if (full) SetScreenMode(width, height);
    return;
  }
  // Reached when width does not exceed height, whatever `full` says: 0 x 768 asks for 1024 x 768,
  // and 0 x 0 asks for nothing.
  switch (height) {
    case 768:
      SetScreenMode(1024, 768);
      break;
    case 600:
      SetScreenMode(800, 600);
      break;
    case 576:
      SetScreenMode(720, 576);
      break;
    case 1024:
      SetScreenMode(1280, 1024);
      break;
    default:
      break;
  }
}

}  // namespace display
