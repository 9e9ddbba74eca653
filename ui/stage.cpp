#include "ui/stage.h"

#include <QPointer>
#include <algorithm>

#include "media/runtime.h"
#include "ui/screen.h"

QString Stage::NameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? QString() : it->second;
}

Screen* Stage::Show(Place place, HandBack onReturn) {
  returns_[place] = std::move(onReturn);
  auto it = places_.find(place);
  if (it == places_.end()) {
    const PlaceEntry& e = EntryOf(place);
    Rt().Fault(QStringLiteral("no screen for %1 (%2)").arg(QLatin1String(e.what), QLatin1String(e.screen)));
    return nullptr;
  }
  return Show(it->second);
}

Screen* Stage::Find(Place place) const {
  auto it = places_.find(place);
  return it == places_.end() ? nullptr : Find(it->second);
}

const HandBack& Stage::ReturnOf(Place place) const {
  static const HandBack none;
  auto it = returns_.find(place);
  return it == returns_.end() ? none : it->second;
}

Screen* Stage::Find(const QString& name) const {
  for (const auto& s : owned_)
    if (s->Name() == name && !s->IsClosed()) return s.get();
  return nullptr;
}

Screen* Stage::Top() const {
  return stack_.empty() ? nullptr : stack_.back();
}

Screen* Stage::Load(const QString& name) {
  if (Screen* s = Find(name)) return s;
  // Once the program is ending no screen comes up any more: a sequence that
  // runs on to its end (its waits return at once) shows nothing new.
  if (Rt().Ended()) return nullptr;
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    Rt().Fault(name.isEmpty() ? QStringLiteral("no screen of that class is registered") : "no screen " + name);
    return nullptr;
  }
  owned_.push_back(it->second(context_));
  Screen* s = owned_.back().get();
  Rt().Enter();
  s->Load();
  Rt().Leave();
  return s->IsClosed() ? nullptr : s;
}

Screen* Stage::Show(const QString& name) {
  const bool loaded = Find(name) != nullptr;
  if (!loaded && Knows(name)) Rt().Log("show " + name);
  Screen* s = Load(name);
  if (!s) return nullptr;
  auto pos = std::find(stack_.begin(), stack_.end(), s);
  if (pos != stack_.end() && pos + 1 == stack_.end()) return s;  // already on top
  // A screen loaded earlier (its caller set it up first) is journaled when it is shown.
  if (pos != stack_.end() || loaded) Rt().Log("show " + name);
  if (pos != stack_.end()) stack_.erase(pos);
  stack_.push_back(s);
  if (host_.OnTopChanged) host_.OnTopChanged(s);
  PostActivate(s);
  if (s->Modal) {
    RunModal(s);
    return s->IsClosed() ? nullptr : s;
  }
  return s;
}

void Stage::RunModal(Screen* s) {
  // Events keep running (the modal screen's own activation first) until it
  // has closed; only then does the caller of Show go on.
  QPointer<Screen> modal(s);
  Rt().RunModal([modal] { return !modal || modal->IsClosed(); });
}

void Stage::PostActivate(Screen* s) {
  QPointer<Screen> target(s);
  Rt().Post([this, target] {
    // Only a screen that is still open (not closing) and on top is activated.
    if (!target || target->IsClosing() || Top() != target) return;
    Rt().Log("activate " + target->Name());
    target->Activate();
  });
}

void Stage::Close(Screen* s) {
  if (!s || s->IsClosing()) return;
  // From here on the screen is on its way out: its Unload may let pending
  // events run, and none of them may activate it again or give it input.
  s->MarkClosing();
  const bool wasTop = Top() == s;
  s->Unload();
  s->MarkClosed();
  Rt().Log("close " + s->Name());
  stack_.erase(std::remove(stack_.begin(), stack_.end(), s), stack_.end());
  if (host_.OnClosing) host_.OnClosing(s);
  auto it = std::find_if(owned_.begin(), owned_.end(), [s](const auto& p) { return p.get() == s; });
  if (it != owned_.end()) {
    graveyard_.push_back(std::move(*it));
    owned_.erase(it);
  }
  Screen* top = Top();
  if (host_.OnTopChanged) host_.OnTopChanged(top);
  if (top && wasTop) PostActivate(top);
  if (Rt().Depth() == 0) Reap();
}

void Stage::Reap() {
  graveyard_.clear();
}

void Stage::CloseAll() {
  while (!stack_.empty()) Close(stack_.back());
  while (!owned_.empty()) Close(owned_.back().get());
}

Screen* Stage::InputScreen() const {
  Screen* s = Top();
  return s && !s->IsClosing() ? s : nullptr;
}

void Stage::PostInput(std::function<void()> deliver) {
  Screen* top = Top();
  QPointer<Screen> meant(top);
  const bool hadScreen = top != nullptr;
  Rt().PostInput([this, meant, hadScreen, deliver = std::move(deliver)] {
    if (hadScreen && (!meant || meant->IsClosing())) {
      Rt().Log(QStringLiteral("input dropped"));
      return;
    }
    deliver();
  });
}

void Stage::DeliverKeyDown(int keyCode, int shift) {
  if (!(shift & keys::kAlt) && ProgramKey && ProgramKey(keyCode, shift, true)) return;
  Screen* s = InputScreen();
  if (!s) return;
  // The screen sees Alt combinations by their key code (Alt+B is B to it) ...
  s->KeyDown(keyCode, shift);
  // ... and what it lets through edits the text box that has the focus, unless
  // Alt is held: Alt combinations never type or edit.
  if (keyCode != 0 && !(shift & keys::kAlt) && !s->IsClosing() && s->Focus && s->Focus->EffectivelyVisible() &&
      s->Focus->EffectivelyEnabled())
    s->Focus->EditKey(keyCode, shift);
}

void Stage::DeliverKeyPress(int ascii) {
  Screen* s = InputScreen();
  if (!s) return;
  s->KeyPress(ascii);
  if (ascii != 0 && !s->IsClosed() && s->Focus && s->Focus->EffectivelyVisible() && s->Focus->EffectivelyEnabled())
    s->Focus->TypeChar(QChar(ascii));
}

void Stage::DeliverKeyUp(int keyCode, int shift) {
  if (!(shift & keys::kAlt) && ProgramKey && ProgramKey(keyCode, shift, false)) return;
  Screen* s = InputScreen();
  if (!s) return;
  s->KeyUp(keyCode, shift);
}

void Stage::DeliverClick(const QString& controlName) {
  Screen* s = InputScreen();
  if (!s) return;
  Control* c = s->FindControl(controlName);
  if (!c) {
    Rt().Log(QStringLiteral("click %1.%2 no such control").arg(s->Name(), controlName));
    Rt().Fault(QStringLiteral("no control %1 on %2").arg(controlName, s->Name()));
    return;
  }
  if (!c->EffectivelyVisible() || !c->EffectivelyEnabled()) {
    Rt().Log(QStringLiteral("click %1.%2 ignored").arg(s->Name(), controlName));
    return;
  }
  Rt().Log(QStringLiteral("click %1.%2").arg(s->Name(), controlName));
  if (c->OnMouseDown) c->OnMouseDown(1, 0, 0, 0);
  if (s->IsClosed()) return;
  if (c->OnMouseUp) c->OnMouseUp(1, 0, 0, 0);
  if (s->IsClosed()) return;
  if (c->OnClick) c->OnClick();
}

void Stage::DeliverMove(const QString& controlName) {
  Screen* s = InputScreen();
  if (!s) return;
  Control* c = s->FindControl(controlName);
  if (!c) {
    Rt().Fault(QStringLiteral("no control %1 on %2").arg(controlName, s->Name()));
    return;
  }
  if (!c->EffectivelyVisible() || !c->EffectivelyEnabled()) return;
  if (c->OnMouseMove) c->OnMouseMove(0, 0, 0, 0);
}
