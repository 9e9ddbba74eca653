/*
 * Holds a screen's controls and timers twice: in owning lists that fix their lifetime, and as
 * plain pointers in creation order for lookups and sweeps. Close only hands over to the stage,
 * which runs Unload and then calls MarkClosed here.
 */
#include "ui/screen.h"

#include "session/shared_state.h"
#include "ui/reader.h"
#include "ui/stage.h"

Screen::Screen(ProgramContext& context, QString name, double widthTw, double heightTw)
    : context_(context), name_(std::move(name)), width_(widthTw), height_(heightTw) {
  // The scene's units are twips, so RenderScreen can use this same rectangle as its source.
  scene_.setSceneRect(0, 0, width_, height_);
  scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
}

Screen::~Screen() {
  // Items go with the scene; controls must not touch them afterwards.
  timers_.clear();
  controls_.clear();
}

void Screen::Register(std::unique_ptr<Control> c) {
  // A later control with the same full name takes over the lookup; both stay owned and in order_.
  byName_[c->FullName()] = c.get();
  order_.push_back(c.get());
  controls_.push_back(std::move(c));
}

GameTimer* Screen::AddTimer(const QString& name, int interval, bool enabled) {
  timers_.push_back(std::make_unique<GameTimer>(Rt(), name, interval, false));
  GameTimer* t = timers_.back().get();
  timerOrder_.push_back(t);
  if (enabled) t->Start();
  return t;
}

Control* Screen::FindControl(const QString& fullName) const {
  auto it = byName_.find(fullName);
  return it == byName_.end() ? nullptr : it->second;
}

GameTimer* Screen::FindTimer(const QString& name) const {
  for (GameTimer* t : timerOrder_)
    if (t->Name() == name) return t;
  return nullptr;
}

void Screen::Close() {
  Screens().Close(this);
}

void Screen::MarkClosed() {
  closed_ = true;
  // The object can outlive its closing until the stage reaps it, so its timers and players are
  // stopped here.
  for (GameTimer* t : timerOrder_) t->Stop();
  for (Control* c : order_)
    if (auto* mp = dynamic_cast<MediaPlayer*>(c)) mp->Stop();
}

QString Screen::ClipPath(manifest::Clip clip) const {
  return Rt().ProgramPath(clip.Path(Vars().frmStartUp.FormatAnimace));
}

void Screen::SetReaderFocus(Control* c) {
  // Setting the same control again announces nothing, and null clears the focus silently.
  if (c == readerFocus_) return;
  readerFocus_ = c;
  if (c) reader::Changed(c, reader::Change::Focus);
}
