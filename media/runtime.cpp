#include "runtime.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

Runtime& Runtime::Get() {
  static Runtime rt;
  return rt;
}

void Runtime::Install(std::unique_ptr<TimeBackend> time, std::unique_ptr<MediaBackend> media,
                      std::unique_ptr<DialogBackend> dialogs, std::unique_ptr<PointerBackend> pointer,
                      std::unique_ptr<RandomSource> rnd, std::unique_ptr<CalendarClock> clock) {
  time_ = std::move(time);
  media_ = std::move(media);
  dialogs_ = std::move(dialogs);
  pointer_ = std::move(pointer);
  rnd_ = std::move(rnd);
  clock_ = std::move(clock);
}

void Runtime::SetProgramDir(const QString& dir) {
  programDir_ = QDir(dir).absolutePath();
}

QString Runtime::ProgramPath(const QString& relative) const {
  QString r = relative;
  r.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!r.startsWith(QLatin1Char('/'))) r.prepend(QLatin1Char('/'));
  return programDir_ + r;
}

QString Runtime::JournalPath(const QString& absolute) const {
  QString p = absolute;
  if (p.startsWith(programDir_ + "/")) p = p.mid(programDir_.size() + 1);
  return p;
}

void Runtime::Log(const QString& event) {
  if (journal_) journal_->Write(time_ ? time_->TickCount() : 0, event);
}

void Runtime::Post(std::function<void()> work) {
  posted_.push_back(std::move(work));
  time_->RequestFlush();
}

void Runtime::PostInput(std::function<void()> input) {
  if (!Blocked() && running_ == 0 && inputs_.empty()) {
    Enter();
    input();
    Leave();
    return;
  }
  inputs_.push_back(std::move(input));
  time_->RequestFlush();
}

void Runtime::TimerDue(GameTimer* t) {
  if (!Blocked() && running_ == 0) {
    t->Fire();
    RunPending();
    return;
  }
  if (std::find(dueTimers_.begin(), dueTimers_.end(), t) == dueTimers_.end()) dueTimers_.push_back(t);
  time_->RequestFlush();
}

void Runtime::ForgetTimer(GameTimer* t) {
  dueTimers_.erase(std::remove(dueTimers_.begin(), dueTimers_.end(), t), dueTimers_.end());
}

bool Runtime::HasPending() const {
  return !inputs_.empty() || !posted_.empty() || !dueTimers_.empty();
}

void Runtime::RunPending() {
  if (Blocked()) return;
  ++running_;
  // Posted work (activations) first, then input in arrival order, then timers.
  while (!Blocked() && HasPending()) {
    if (!posted_.empty()) {
      auto w = std::move(posted_.front());
      posted_.pop_front();
      Enter();
      w();
      Leave();
    } else if (!inputs_.empty()) {
      auto w = std::move(inputs_.front());
      inputs_.pop_front();
      Enter();
      w();
      Leave();
    } else {
      GameTimer* t = dueTimers_.front();
      dueTimers_.erase(dueTimers_.begin());
      if (t->Ticking()) t->Fire();
    }
  }
  --running_;
}

void Runtime::Leave() {
  --depth_;
  if (depth_ == 0 && idleHook_) idleHook_();
}

void Runtime::DoEvents() {
  time_->ProcessPlatformEvents();
  const int saved = running_;
  running_ = 0;  // pending events may run here even inside a handler
  RunPending();
  running_ = saved;
}

void Runtime::Pause(int ms) {
  DoEvents();
  ++blocked_;
  time_->Wait(ms);
  --blocked_;
  time_->RequestFlush();
}

MsgAnswer Runtime::MessageBox(const QString& title, const QString& text, MsgButtons b, MsgIcon icon) {
  return dialogs_->MessageBox(title, text, b, icon);
}

void Runtime::SetAppPointer(AppPointer p) {
  Log(p == AppPointer::Busy ? "cursor busy" : p == AppPointer::Arrow ? "cursor arrow" : "cursor default");
  pointer_->SetAppPointer(p);
}

void Runtime::ShowCursor(bool show) {
  cursorCounter_ += show ? 1 : -1;
  Log(show ? "cursor show" : "cursor hide");
  pointer_->SetHidden(cursorCounter_ < 0);
}

void Runtime::End(int code) {
  Log("exit");
  if (endHook_) endHook_();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

// ---------------------------------------------------------------------------
namespace {
quint64 g_timerSeq = 0;
}

GameTimer::GameTimer(QString name, int interval, bool enabled) : name_(std::move(name)), interval_(interval) {
  if (enabled) SetEnabled(true);
}

GameTimer::~GameTimer() {
  enabled_ = false;
  Runtime::Get().ForgetTimer(this);
  Runtime::Get().Time().Unschedule(this);
}

void GameTimer::SetInterval(int ms) {
  interval_ = std::max(0, ms);
  if (enabled_) {
    Runtime::Get().ForgetTimer(this);
    seq = ++g_timerSeq;
    Runtime::Get().Time().Schedule(this);
  }
}

void GameTimer::SetEnabled(bool on) {
  enabled_ = on;
  Runtime::Get().ForgetTimer(this);
  if (on) {
    seq = ++g_timerSeq;
    Runtime::Get().Time().Schedule(this);
  } else {
    Runtime::Get().Time().Unschedule(this);
  }
}

void GameTimer::Fire() {
  if (!Ticking() || !OnTick) return;
  Runtime::Get().Enter();
  OnTick();
  Runtime::Get().Leave();
}
