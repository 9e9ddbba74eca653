/*
 * Stands in for the machine with a clock that moves only through JumpTo, so a run can be repeated
 * exactly. Step advances to the earliest timer and hands it to the runtime, which fires or queues
 * it; Wait jumps over a whole pause and reports the overdue timers at its end. Sounds, message
 * boxes and speech become journal lines, and random numbers and answers come from queues before
 * any default applies.
 */
#include "media/virtual_backend.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "base/files.h"
#include "media/probe.h"

void VirtualTime::Schedule(GameTimer* t) {
  // Rescheduling a timer already in the list only moves its due time: interval 50 at time 200
  // gives 250.
  t->due = now_ + t->Interval();
  if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void VirtualTime::Unschedule(GameTimer* t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

GameTimer* VirtualTime::Earliest() const {
  GameTimer* best = nullptr;
  for (GameTimer* t : timers_) {
    if (!t->Ticking()) continue;
    // On equal due times the lower seq wins, so timers started first fire first.
    if (!best || t->due < best->due || (t->due == best->due && t->seq < best->seq)) best = t;
  }
  return best;
}

qint64 VirtualTime::NextDue() const {
  GameTimer* t = Earliest();
  return t ? t->due : -1;
}

bool VirtualTime::Step(qint64 limit) {
  GameTimer* t = Earliest();
  if (!t || t->due > limit) {
    JumpTo(limit);
    return false;
  }
  // The clock moves before the tick, so the handler and its journal lines see the due time.
  JumpTo(t->due);
  const quint64 seq = t->seq;
  // Next count starts now; a handler that restarts or stops the timer overrides it.
  t->due = now_ + t->Interval();
  rt_->TimerDue(t);
  (void)seq;
  return true;
}

void VirtualTime::QueueOverdue() {
  // Ticks that fell due during a pause run afterwards, once each.
  std::vector<GameTimer*> due;
  for (GameTimer* t : timers_)
    if (t->Ticking() && t->due <= now_) due.push_back(t);
  std::sort(due.begin(), due.end(),
            [](GameTimer* a, GameTimer* b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
  for (GameTimer* t : due) {
    // Counted from the end of the pause: a timer of 100 ms due at 100, after a wait until 350,
    // ticks once and is next due at 450.
    t->due = now_ + t->Interval();
    rt_->TimerDue(t);  // still blocked here: queued
  }
}

void VirtualTime::Wait(int ms) {
  const qint64 end = now_ + std::max(0, ms);
  if (DuringPause) DuringPause(end);
  // Does nothing if the driver has already brought the clock to the end.
  JumpTo(end);
  QueueOverdue();
}

void VirtualTime::RunModal(const std::function<bool()>& done) {
  if (DuringModal) DuringModal(done);
}

float VirtualRandom::Rnd() {
  if (!queued_.empty()) {
    const float v = queued_.front();
    queued_.pop_front();
    return v;
  }
  state_ = state_ * 1140671485u + 12820163u;
  // The low 24 bits over 2^24 give a value from 0 up to, but never reaching, 1. Queued values
  // leave state_ untouched.
  return static_cast<float>(state_ & 0xFFFFFF) / 16777216.0f;
}

void VirtualRandom::Randomize() {
  state_ = static_cast<quint32>(Clock ? Clock() : 0) * 2654435761u + 0x50000u;
}

QDateTime VirtualCalendar::Now() {
  // With the base at 12:00 on tick 1000, tick 61000 reads 12:01. Without a Clock the time stands
  // still.
  return base_.addMSecs(Clock ? Clock() - baseTick_ : 0);
}

std::unique_ptr<PlayerBackend> VirtualMedia::CreatePlayer(const QString&, QGraphicsItem*) {
  return std::make_unique<SilentPlayer>();
}

void VirtualMedia::PlaySoundAsync(const QString& absolutePath) {
  rt_->Log(
      QStringLiteral("sound %1%2").arg(rt_->JournalPath(absolutePath), media::PlayableSuffix(*this, absolutePath)));
}

bool VirtualMedia::Playable(const QString& absolutePath) {
  if (!files::IsRegularFile(absolutePath)) return false;
  if (QFileInfo(absolutePath).size() == 0) return true;
  return media::Playable(absolutePath);
}

MsgAnswer VirtualDialogs::MessageBox(const QString& title, const QString& text, MsgButtons buttons, MsgIcon) {
  MsgAnswer a = buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
    // A queued answer is used up even when it does not fit the buttons: No on an OK box becomes
    // OK, and OK on a Yes/No box becomes Yes.
    if (buttons == MsgButtons::Ok) a = MsgAnswer::Ok;
    if (buttons == MsgButtons::YesNo && a == MsgAnswer::Ok) a = MsgAnswer::Yes;
  }
  const char* name = a == MsgAnswer::Ok ? "OK" : a == MsgAnswer::Yes ? "Yes" : "No";
  rt_->Log(QStringLiteral("msgbox \"%1\" \"%2\" %3 -> %4")
               .arg(EscapeText(title), EscapeText(text), buttons == MsgButtons::Ok ? "OK" : "YesNo", name));
  return a;
}

void VirtualSpeech::Say(const QString& text, bool) {
  rt_->Log("say " + text);
}
