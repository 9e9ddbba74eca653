#pragma once
// A public procedure of one screen that another screen calls when its part is
// done ("frmMain.OziveniPoOdpovedi" at the end of an animation). The journal
// shows every call as "call SCREEN.PROCEDURE"; calling an empty hand-back or
// one whose screen has closed meanwhile is a fault, never a silent skip.
#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>

#include "ui/screen.h"

class HandBack {
 public:
  HandBack() = default;
  // Spelled through HAND_BACK below, which names the procedure once.
  template <class S>
  HandBack(S* screen, const char* procedure, void (S::*method)())
      : screen_(screen),
        name_(screen->Name() + QLatin1Char('.') + QLatin1String(procedure)),
        call_([screen, method] { (screen->*method)(); }) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  // Whether calling it now reaches its screen: given, and the screen still open.
  bool Reaches() const { return call_ && screen_ && !screen_->IsClosed(); }
  const QString& Name() const { return name_; }

  // `from` names the caller for the fault message.
  void operator()(Runtime& rt, const QString& from) const {
    if (!call_) {
      rt.Fault(from + " ended with no hand-back to call");
      return;
    }
    if (!screen_ || screen_->IsClosed()) {
      rt.Fault("call " + name_ + ": the screen is no longer open");
      return;
    }
    rt.Log("call " + name_);
    rt.Enter();
    call_();
    rt.Leave();
  }

 private:
  QPointer<Screen> screen_;
  QString name_;
  std::function<void()> call_;
};

// HAND_BACK(this, OziveniPoNTel): the hand-back to a public procedure of a
// screen, named once. The journal name has to be the procedure's own name and
// C++ cannot read a name off a member pointer, so a macro spells both the text
// and the member from the one token: a misspelt procedure fails to compile
// instead of journalling a name that is not the one called.
#define HAND_BACK(screen, procedure) \
  HandBack((screen), #procedure, &std::remove_cvref_t<decltype(*(screen))>::procedure)
