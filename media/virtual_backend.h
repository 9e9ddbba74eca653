#pragma once
// Virtual backends: time moves only when told, timers fire in due order,
// media operations are written to the journal, message boxes are answered
// from a queue and random values can be queued exactly.
#include <QDateTime>
#include <deque>
#include <functional>
#include <vector>

#include "media/runtime.h"

class VirtualTime : public TimeBackend {
 public:
  qint64 TickCount() override { return now_; }
  void Schedule(GameTimer* t) override;
  void Unschedule(GameTimer* t) override;
  void Wait(int ms) override;
  void ProcessPlatformEvents() override {}
  void RequestFlush() override {}
  void RunModal(const std::function<bool()>& done) override;

  qint64 Now() const { return now_; }
  // Earliest due time of a ticking timer, or -1.
  qint64 NextDue() const;
  // Fires the timers due at the earliest due time (if it is <= limit) and
  // returns true; otherwise moves to limit and returns false.
  bool Step(qint64 limit);
  void JumpTo(qint64 t) {
    if (t > now_) now_ = t;
  }
  // While the program waits in a pause, the driver runs its script up to the
  // pause's end (inputs queue, dumps show the state at their time).
  std::function<void(qint64 until)> DuringPause;
  // While a modal screen is open, the driver runs its script on (time moves,
  // input arrives) until `done`. Without a driver nothing could change, so
  // the modal loop ends at once.
  std::function<void(const std::function<bool()>& done)> DuringModal;

 private:
  GameTimer* Earliest() const;
  void QueueOverdue();
  qint64 now_ = 0;
  std::vector<GameTimer*> timers_;
};

class VirtualRandom : public RandomSource {
 public:
  float Rnd() override;
  void Randomize() override;
  void Queue(float v) { queued_.push_back(v); }
  std::function<qint64()> Clock;

 private:
  std::deque<float> queued_;
  quint32 state_ = 0x50000;
};

class VirtualCalendar : public CalendarClock {
 public:
  QDateTime Now() override;
  void Set(const QDateTime& dt, qint64 atTick) {
    base_ = dt;
    baseTick_ = atTick;
  }
  std::function<qint64()> Clock;

 private:
  QDateTime base_{QDate(2026, 12, 16), QTime(12, 0)};
  qint64 baseTick_ = 0;
};

class VirtualMedia : public MediaBackend {
 public:
  std::unique_ptr<PlayerBackend> CreatePlayer(const QString& owner, QGraphicsItem* parentItem) override;
  void PlaySoundAsync(const QString& absolutePath) override;
  // An empty regular file is a placeholder that plays; any other file is probed
  // like the real backend does.
  bool Playable(const QString& absolutePath) override;
};

class VirtualDialogs : public DialogBackend {
 public:
  MsgAnswer MessageBox(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override;
  void Queue(MsgAnswer a) { answers_.push_back(a); }

 private:
  std::deque<MsgAnswer> answers_;
};

class VirtualPointer : public PointerBackend {
 public:
  void SetAppPointer(AppPointer) override {}
  void SetHidden(bool) override {}
};

// The spoken host on virtual time: every utterance is a journal line "say TEXT".
class VirtualSpeech : public SpeechBackend {
 public:
  void Say(const QString& text, bool interrupt) override;
  void Stop() override {}
};
