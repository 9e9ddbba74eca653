#pragma once
// Real backends: Qt timers and event loops, Qt Multimedia players, Qt message
// boxes and the window system's pointer.
#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <random>

#include "media/runtime.h"

class QWidget;
struct MuteState;

class RealTime : public QObject, public TimeBackend {
 public:
  RealTime();
  qint64 TickCount() override { return clock_.elapsed(); }
  void Schedule(GameTimer* t) override;
  void Unschedule(GameTimer* t) override;
  void Wait(int ms) override;
  void ProcessPlatformEvents() override;
  void RequestFlush() override;
  void RunModal(const std::function<bool()>& done) override;

 private:
  QElapsedTimer clock_;
  // Set while a flush callback is on its way, so repeated requests share one; cleared before the
  // pending work runs, so that work can request another.
  bool flushQueued_ = false;
};

class RealRandom : public RandomSource {
 public:
  RealRandom();
  float Rnd() override;
  void Randomize() override;

 private:
  // Rnd keeps the upper 24 bits of each draw, which a float holds exactly, so the result stays
  // below 1.
  std::mt19937 gen_;
};

class RealCalendar : public CalendarClock {
 public:
  QDateTime Now() override;
};

class RealMedia : public MediaBackend {
 public:
  RealMedia();
  ~RealMedia() override;
  std::unique_ptr<PlayerBackend> CreatePlayer(const QString& owner, QGraphicsItem* parentItem) override;
  void PlaySoundAsync(const QString& absolutePath) override;
  bool Playable(const QString& absolutePath) override;
  void SetMuted(bool muted) override;

 private:
  std::shared_ptr<MuteState> mute_;
  std::unique_ptr<PlayerBackend> systemSound_;
};

class RealDialogs : public DialogBackend {
 public:
  MsgAnswer MessageBox(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override;
  // Asked anew for each box; when unset, the box has no parent.
  std::function<QWidget*()> Parent;
};

class RealPointer : public PointerBackend {
 public:
  void SetAppPointer(AppPointer p) override;
  void SetHidden(bool hidden) override;
  std::function<void()> WhenChanged;  // the host window re-applies its cursor
  AppPointer App() const { return app_; }
  bool Hidden() const { return hidden_; }

 private:
  AppPointer app_ = AppPointer::Default;
  bool hidden_ = false;
};

// The spoken host through the speech module (otazovna-speech.so beside the
// program, or in the library folder of an installed one), loaded on the first word. No
// module, no engine or no voice: silence.
class RealSpeech : public SpeechBackend {
 public:
  RealSpeech();
  ~RealSpeech() override;
  void Say(const QString& text, bool interrupt) override;
  void Stop() override;

 private:
  void* voice_ = nullptr;
  void (*say_)(void*, const QString*, int) = nullptr;
  void (*stop_)(void*) = nullptr;
  void (*close_)(void*) = nullptr;
};
