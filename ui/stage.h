#pragma once
// The stack of open screens in one host window. Showing a screen loads a fresh
// instance and puts it on top; closing removes it; the screen that becomes the
// top one is activated at the next point where pending events run.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "session/places.h"
#include "ui/hand_back.h"
#include "ui/screen.h"

// What the window that shows the stage hears of it: the screen now on top
// (nullptr when none is left) and a screen about to close.
struct StageHost {
  std::function<void(Screen* top)> OnTopChanged;
  std::function<void(Screen* closing)> OnClosing;
};

class Stage {
 public:
  Stage(Runtime& runtime, SharedState& vars) : context_{runtime, *this, vars} {}
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ProgramContext& Context() { return context_; }

  // Screen classes are registered once, under the name the journal shows.
  template <class T>
  void Register(const QString& name) {
    factories_[name] = [](ProgramContext& c) -> std::unique_ptr<Screen> { return std::make_unique<T>(c); };
    names_.insert_or_assign(std::type_index(typeid(T)), name);
  }
  // The places of the game (session/places.h): the program binds each to its
  // screen class at start.
  template <class T>
  void Bind(Place place) {
    places_[place] = NameOf(typeid(T));
  }
  bool Knows(const QString& name) const { return factories_.count(name) > 0; }

  // Typed hand-offs: the screen object of class T (nullptr only when the class
  // is not registered, which is a fault, when its Load closed it again, or
  // when the program is ending).
  // Load: loads it if it is not open (its Load runs) without showing it.
  template <class T>
  T* Load() {
    return static_cast<T*>(Load(NameOf(typeid(T))));
  }
  // Show: loads it if needed and puts it on top; activation follows. A modal
  // screen is run to its close before Show returns (nullptr then).
  template <class T>
  T* Show() {
    return static_cast<T*>(Show(NameOf(typeid(T))));
  }
  // The open screen of class T, or nullptr.
  template <class T>
  T* Find() const {
    return static_cast<T*>(Find(NameOf(typeid(T))));
  }
  // A place's screen: shown (a fault when no screen is bound there), or the
  // open one (nullptr when none). `onReturn` is what the place's screen calls
  // when it sends play back to whoever showed it (ReturnOf).
  Screen* Show(Place place, HandBack onReturn = {});
  Screen* Find(Place place) const;
  const HandBack& ReturnOf(Place place) const;

  // By name, for the headless driver's script; an unknown name is a fault.
  Screen* Load(const QString& name);
  Screen* Show(const QString& name);
  Screen* Find(const QString& name) const;

  void Close(Screen* s);
  Screen* Top() const;
  const std::vector<Screen*>& Open() const { return stack_; }

  void SetHost(StageHost host) { host_ = std::move(host); }
  void Reap();  // destroys closed screens (no handler of theirs may be running)
  void CloseAll();

  // Queues input for the screen on top now. Input meant for a screen that has
  // closed by the time it is delivered goes nowhere (it never reaches the
  // screen that comes up in its place).
  void PostInput(std::function<void()> deliver);

  // Input for the top screen. A screen that is closing gets none. Keys held
  // with Alt reach the screen's key handlers by their key code but never type
  // into or edit a text box.
  void DeliverKeyDown(int keyCode, int shift);
  void DeliverKeyPress(int ascii);
  void DeliverKeyUp(int keyCode, int shift);

  // A key the program answers itself, whichever screen is up: true takes the
  // key (its press when `down`, its release otherwise) from the screens.
  std::function<bool(int keyCode, int shift, bool down)> ProgramKey;
  void DeliverClick(const QString& controlName);
  void DeliverMove(const QString& controlName);

 private:
  using Factory = std::function<std::unique_ptr<Screen>(ProgramContext&)>;
  QString NameOf(std::type_index type) const;
  void PostActivate(Screen* s);
  Screen* InputScreen() const;
  void RunModal(Screen* s);
  Runtime& Rt() const { return context_.runtime; }
  ProgramContext context_;
  std::map<QString, Factory> factories_;
  std::map<std::type_index, QString> names_;
  std::map<Place, QString> places_;
  std::map<Place, HandBack> returns_;
  std::vector<Screen*> stack_;  // bottom ... top (shown screens)
  std::vector<std::unique_ptr<Screen>> owned_;
  std::vector<std::unique_ptr<Screen>> graveyard_;
  StageHost host_;
};
