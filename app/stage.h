#pragma once
// The stack of open screens in one host window. Showing a screen loads a fresh
// instance and puts it on top; closing removes it; the screen that becomes the
// top one is activated at the next point where pending events run.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Screen;

class StageHost {
 public:
  virtual ~StageHost() = default;
  virtual void TopChanged(Screen* top) = 0;
  virtual void ScreenClosing(Screen* s) = 0;
};

class Stage {
 public:
  static Stage& Get();
  using Factory = std::function<std::unique_ptr<Screen>()>;
  void Register(const QString& name, Factory f);
  bool Knows(const QString& name) const { return factories_.count(name) > 0; }

  // Loads the screen if it is not open (its Load runs) without showing it.
  Screen* Load(const QString& name);
  // Loads if needed and puts it on top; activation follows.
  Screen* Show(const QString& name);
  void Close(Screen* s);
  Screen* Find(const QString& name) const;
  template <class T>
  T* FindAs(const QString& name) const {
    return dynamic_cast<T*>(Find(name));
  }
  Screen* Top() const;
  // Calls a public procedure of an open screen; a screen that is not open is
  // simply not called (the journal says so).
  bool Call(const QString& screen, const QString& procedure);
  const std::vector<Screen*>& Open() const { return stack_; }

  void SetHost(StageHost* h) { host_ = h; }
  void Reap();  // destroys closed screens (no handler of theirs may be running)
  void CloseAll();

  // Input for the top screen.
  void DeliverKeyDown(int keyCode, int shift);
  void DeliverKeyPress(int ascii);
  void DeliverKeyUp(int keyCode, int shift);
  void DeliverClick(const QString& controlName);
  void DeliverMove(const QString& controlName);

 private:
  void PostActivate(Screen* s);
  std::map<QString, Factory> factories_;
  std::vector<Screen*> stack_;  // bottom ... top (shown screens)
  std::vector<std::unique_ptr<Screen>> owned_;
  std::vector<std::unique_ptr<Screen>> graveyard_;
  StageHost* host_ = nullptr;
};
