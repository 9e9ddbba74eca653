#pragma once
// What the game asks of its platform: time, pauses, the tick counter, the
// calendar, media players, the asynchronous sound call, message boxes and the
// pointer. A real backend drives the machine; a virtual one records everything
// and moves time only when told, so a whole game runs in milliseconds.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class GameTimer;
class QGraphicsItem;
class QGraphicsScene;
class Runtime;

// A backend that reports back (timer ticks, journal lines) to the runtime it
// is installed in; Runtime::Install binds it.
class RuntimeBound {
 public:
  virtual ~RuntimeBound() = default;
  void BindTo(Runtime* rt) { rt_ = rt; }

 protected:
  Runtime* rt_ = nullptr;
};

// ---- time -----------------------------------------------------------------
class TimeBackend : public RuntimeBound {
 public:
  virtual qint64 TickCount() = 0;             // milliseconds
  virtual void Schedule(GameTimer* t) = 0;    // (re)start the count of a running timer
  virtual void Unschedule(GameTimer* t) = 0;  // stopped or destroyed
  virtual void Wait(int ms) = 0;              // the blocking part of a pause
  virtual void ProcessPlatformEvents() = 0;   // window system events (real) / nothing (virtual)
  virtual void RequestFlush() = 0;            // run pending work soon
  // Lets the program run on (events, input, timers) until `done` says so:
  // the loop a modal screen keeps its caller in.
  virtual void RunModal(const std::function<bool()>& done) = 0;
};

class CalendarClock {
 public:
  virtual ~CalendarClock() = default;
  virtual QDateTime Now() = 0;
};

// ---- media ----------------------------------------------------------------
class PlayerBackend {
 public:
  virtual ~PlayerBackend() = default;
  virtual void SetFile(const QString& absolutePath) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void SetRate(double rate) = 0;
  virtual void SetLooping(bool loop) = 0;
  virtual void Place(double leftTw, double topTw, double widthTw, double heightTw) = 0;
  virtual void SetVisibleClip(bool visible) = 0;
};

// A player that plays nothing: the driver's (its journal tells what a player is
// asked), and the real one's when the media module cannot be loaded.
class SilentPlayer : public PlayerBackend {
 public:
  void SetFile(const QString&) override {}
  void Play() override {}
  void Stop() override {}
  void SetRate(double) override {}
  void SetLooping(bool) override {}
  void Place(double, double, double, double) override {}
  void SetVisibleClip(bool) override {}
};

class MediaBackend : public RuntimeBound {
 public:
  // `owner` is "frmX.PLAYER"; `parentItem` holds the clip picture of a visible player.
  virtual std::unique_ptr<PlayerBackend> CreatePlayer(const QString& owner, QGraphicsItem* parentItem) = 0;
  virtual void PlaySoundAsync(const QString& absolutePath) = 0;  // the system WAV call
  // Whether the file can be played at all; a damaged file counts as missing.
  virtual bool Playable(const QString& absolutePath) = 0;
  // Music and sounds silent (the players go on, unheard) or heard again.
  virtual void SetMuted(bool muted) { (void)muted; }
};

// ---- the spoken host ----------------------------------------------------------
// Reads a text aloud. `interrupt` cuts off what is still being said; otherwise
// the text follows it. A machine without a voice stays silent.
class SpeechBackend : public RuntimeBound {
 public:
  virtual void Say(const QString& text, bool interrupt) = 0;
  virtual void Stop() = 0;
};

// ---- dialogs and pointer ----------------------------------------------------
enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Yes, No };

class DialogBackend : public RuntimeBound {
 public:
  virtual MsgAnswer MessageBox(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
};

enum class AppPointer { Default, Busy, Arrow };

class PointerBackend {
 public:
  virtual ~PointerBackend() = default;
  virtual void SetAppPointer(AppPointer p) = 0;
  virtual void SetHidden(bool hidden) = 0;
};
