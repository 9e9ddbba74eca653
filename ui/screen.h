#pragma once
// A game screen: a twip surface with named controls, timers and players.
#include <QColor>
#include <QGraphicsScene>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/media_names.h"
#include "media/runtime.h"
#include "ui/controls.h"
#include "ui/keys.h"

class Stage;
struct SharedState;

// What every screen reaches: the platform, the stage it is shown on and the
// screens' shared variables. The program makes one; the stage hands it to
// each screen it creates.
struct ProgramContext {
  Runtime& runtime;
  Stage& stage;
  SharedState& vars;
};

// How one paint of a screen (RenderScreen, ui/surface.h) gets the pictures
// drawn at the size they take: with Wait a picture not drawn at that size yet
// is drawn first; with Later it is drawn on a worker thread and the smoothly
// enlarged 1:1 picture stands in for it, and the paint counts those.
enum class PictureTiming { Wait, Later };
struct PicturePaint {
  PictureTiming timing = PictureTiming::Wait;
  int stoodIn = 0;
};

class Screen : public QObject {
 public:
  Screen(ProgramContext& context, QString name, double widthTw = 9600, double heightTw = 7200);
  ~Screen() override;

  ProgramContext& Context() const { return context_; }
  Runtime& Rt() const { return context_.runtime; }
  Stage& Screens() const { return context_.stage; }
  SharedState& Vars() const { return context_.vars; }

  const QString& Name() const { return name_; }
  QGraphicsScene* Scene() { return &scene_; }
  // The paint being done of the scene, for the controls' pictures.
  PicturePaint& Painting() { return painting_; }
  double WidthTw() const { return width_; }
  double HeightTw() const { return height_; }
  QColor BackColor{0, 0, 0};
  QString Caption = QStringLiteral("Otazovna");
  // A modal screen keeps whoever showed it waiting until it closes; the
  // screens beneath it get no input meanwhile.
  bool Modal = false;

  // Control construction; the screen owns them. Later controls lie above earlier ones.
  template <class T, class... A>
  T* Add(const QString& name, int index, Control* container, A&&... args) {
    auto c = std::make_unique<T>(this, name, index, container, std::forward<A>(args)...);
    T* raw = c.get();
    Register(std::move(c));
    return raw;
  }
  template <class T>
  T* Add(const QString& name, Control* container = nullptr) {
    return Add<T>(name, -1, container);
  }
  GameTimer* AddTimer(const QString& name, int interval, bool enabled);
  // The clip's file in the format the start-up chose (gfx.ini).
  QString ClipPath(manifest::Clip clip) const;

  Control* FindControl(const QString& fullName) const;
  const std::vector<Control*>& Controls() const { return order_; }
  const std::vector<GameTimer*>& Timers() const { return timerOrder_; }
  GameTimer* FindTimer(const QString& name) const;

  // Events, in the order the stage delivers them.
  virtual void Load() {}
  virtual void Activate() {}
  virtual void Unload() {}
  // The screen sees keys before its controls; set the code to 0 to swallow it.
  virtual void KeyDown(int& keyCode, int shift) {
    (void)keyCode;
    (void)shift;
  }
  virtual void KeyPress(int& ascii) { (void)ascii; }
  virtual void KeyUp(int& keyCode, int shift) {
    (void)keyCode;
    (void)shift;
  }
  TextBox* Focus = nullptr;
  // The control a screen reader is told is current (the menu entry under the
  // pointer); announced as it changes.
  Control* ReaderFocus() const { return readerFocus_; }
  void SetReaderFocus(Control* c);

  // Unload: the stage removes the screen, stops its timers and players.
  void Close();
  bool IsClosed() const { return closed_; }
  // From the start of its Unload on: no activation and no input reach it any more.
  bool IsClosing() const { return closing_ || closed_; }
  void MarkClosing() { closing_ = true; }
  void MarkClosed();

 private:
  void Register(std::unique_ptr<Control> c);
  ProgramContext& context_;
  QString name_;
  double width_, height_;
  QGraphicsScene scene_;
  PicturePaint painting_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> order_;
  std::map<QString, Control*> byName_;
  std::vector<std::unique_ptr<GameTimer>> timers_;
  std::vector<GameTimer*> timerOrder_;
  Control* readerFocus_ = nullptr;
  bool closing_ = false;
  bool closed_ = false;
  double nextZ_ = 1;
  friend class Control;

 public:
  double TakeZ() { return nextZ_++; }
};
