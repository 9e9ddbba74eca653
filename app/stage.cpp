/*
 * Keeps the open screens, decides which one is on top and passes input to it. owned_ holds the
 * objects, while stack_ holds plain pointers to those that have been shown, so a screen can be
 * loaded without being on the stack. Show loads if needed, moves the screen to the top, tells the
 * host and queues the activation. Close takes a screen out of both lists and parks it in
 * graveyard_ until Reap destroys it.
 */
#include "app/stage.h"

#include <algorithm>

#include "app/screen.h"
#include "media/runtime.h"

Stage& Stage::Get() {
  static Stage s;
  return s;
}

// A second registration under the same name replaces the first.
void Stage::Register(const QString& name, Factory f) {
  factories_[name] = std::move(f);
}

Screen* Stage::Find(const QString& name) const {
  for (const auto& s : owned_)
    if (s->Name() == name && !s->IsClosed()) return s.get();
  return nullptr;
}

bool Stage::Call(const QString& screen, const QString& procedure) {
  Screen* s = Find(screen);
  if (!s) {
    Runtime::Get().Log(QStringLiteral("call %1.%2 no screen").arg(screen, procedure));
    return false;
  }
  Runtime::Get().Log(QStringLiteral("call %1.%2").arg(screen, procedure));
  // Close reaps only at depth 0, so Enter and Leave must surround the call: a procedure may close
  // its own screen.
  Runtime::Get().Enter();
  const bool done = s->Invoke(procedure);
  Runtime::Get().Leave();
  return done;
}

Screen* Stage::Top() const {
  return stack_.empty() ? nullptr : stack_.back();
}

Screen* Stage::Load(const QString& name) {
  if (Screen* s = Find(name)) return s;
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    Runtime::Get().Log("no screen " + name);
    return nullptr;
  }
  owned_.push_back(it->second());
  // Taken before s->Load() runs, because that may load further screens and owned_.back() would
  // then be another one.
  Screen* s = owned_.back().get();
  Runtime::Get().Enter();
  s->Load();
  Runtime::Get().Leave();
  return s->IsClosed() ? nullptr : s;
}

Screen* Stage::Show(const QString& name) {
  // Must be read before Load, after which Find would succeed for a new screen too.
  const bool loaded = Find(name) != nullptr;
  if (!loaded && Knows(name)) Runtime::Get().Log("show " + name);
  Screen* s = Load(name);
  if (!s) return nullptr;
  auto pos = std::find(stack_.begin(), stack_.end(), s);
  if (pos != stack_.end() && pos + 1 == stack_.end()) return s;  // already on top
  // A screen loaded earlier (its caller set it up first) is journaled when it is shown.
  if (pos != stack_.end() || loaded) Runtime::Get().Log("show " + name);
  // Showing A on a stack of A, B, C gives B, C, A; a screen is never on it twice.
  if (pos != stack_.end()) stack_.erase(pos);
  stack_.push_back(s);
  if (host_) host_->TopChanged(s);
  PostActivate(s);
  return s;
}

// The activation is queued, not run here. If A and then B are shown before events run, A's turn
// finds B on top and does nothing.
void Stage::PostActivate(Screen* s) {
  Runtime::Get().Post([this, s] {
    // Only a screen that is still open and on top is activated.
    if (s->IsClosed() || Top() != s) return;
    Runtime::Get().Log("activate " + s->Name());
    s->Activate();
  });
}

void Stage::Close(Screen* s) {
  if (!s || s->IsClosed()) return;
  const bool wasTop = Top() == s;
  s->Unload();
  s->MarkClosed();
  Runtime::Get().Log("close " + s->Name());
  stack_.erase(std::remove(stack_.begin(), stack_.end(), s), stack_.end());
  if (host_) host_->ScreenClosing(s);
  auto it = std::find_if(owned_.begin(), owned_.end(), [s](const auto& p) { return p.get() == s; });
  if (it != owned_.end()) {
    graveyard_.push_back(std::move(*it));
    owned_.erase(it);
  }
  if (Screen* top = Top()) {
    if (host_) host_->TopChanged(top);
    // With A below B, closing B activates A again, while closing A leaves B on top without a new
    // activation.
    if (wasTop) PostActivate(top);
  } else if (host_) {
    host_->TopChanged(nullptr);
  }
  if (Runtime::Get().Depth() == 0) Reap();
}

void Stage::Reap() {
  graveyard_.clear();
}

void Stage::CloseAll() {
  while (!stack_.empty()) Close(stack_.back());
  while (!owned_.empty()) Close(owned_.back().get());
}

void Stage::DeliverKeyDown(int keyCode, int shift) {
  Screen* s = Top();
  if (!s) return;
  s->KeyDown(keyCode, shift);
}

void Stage::DeliverKeyPress(int ascii) {
  Screen* s = Top();
  if (!s) return;
  s->KeyPress(ascii);
  // Focus is read after KeyPress, which may have moved it or closed the screen. Code 0 types
  // nothing.
  if (ascii != 0 && !s->IsClosed() && s->Focus && s->Focus->EffectivelyVisible() && s->Focus->EffectivelyEnabled())
    s->Focus->TypeChar(QChar(ascii));
}

void Stage::DeliverKeyUp(int keyCode, int shift) {
  Screen* s = Top();
  if (!s) return;
  s->KeyUp(keyCode, shift);
}

void Stage::DeliverClick(const QString& controlName) {
  Screen* s = Top();
  if (!s) return;
  Control* c = s->FindControl(controlName);
  if (!c) {
    Runtime::Get().Log(QStringLiteral("click %1.%2 no such control").arg(s->Name(), controlName));
    return;
  }
  if (!c->EffectivelyVisible() || !c->EffectivelyEnabled()) {
    Runtime::Get().Log(QStringLiteral("click %1.%2 ignored").arg(s->Name(), controlName));
    return;
  }
  Runtime::Get().Log(QStringLiteral("click %1.%2").arg(s->Name(), controlName));
  if (c->OnMouseDown) c->OnMouseDown(1, 0, 0, 0);
  // A handler may close the screen, and the rest of the click is then dropped, so the check
  // follows both mouse handlers.
  if (s->IsClosed()) return;
  if (c->OnMouseUp) c->OnMouseUp(1, 0, 0, 0);
  if (s->IsClosed()) return;
  if (c->OnClick) c->OnClick();
}

void Stage::DeliverMove(const QString& controlName) {
  Screen* s = Top();
  if (!s) return;
  Control* c = s->FindControl(controlName);
  if (!c || !c->EffectivelyVisible() || !c->EffectivelyEnabled()) return;
  if (c->OnMouseMove) c->OnMouseMove(0, 0, 0, 0);
}
