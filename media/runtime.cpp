/*
 * Decides when input, posted work and timer ticks run, and passes sound, speech, dialogs and the
 * pointer on to the installed backends. What cannot run at once waits in three queues, which
 * RunPending empties. blocked_ (a pause), running_ (a pending loop) and ended_ choose between
 * running, queueing and dropping, while depth_ tells when the last handler has left the stack.
 * Install has to come before any timer or posted work, because time_ is used there without a null
 * check.
 */
#include "media/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "media/end_request.h"

void Runtime::Install(std::unique_ptr<TimeBackend> time, std::unique_ptr<MediaBackend> media,
                      std::unique_ptr<DialogBackend> dialogs, std::unique_ptr<PointerBackend> pointer,
                      std::unique_ptr<RandomSource> rnd, std::unique_ptr<CalendarClock> clock) {
  time_ = std::move(time);
  media_ = std::move(media);
  dialogs_ = std::move(dialogs);
  pointer_ = std::move(pointer);
  rnd_ = std::move(rnd);
  clock_ = std::move(clock);
  time_->BindTo(this);
  media_->BindTo(this);
  dialogs_->BindTo(this);
}

void Runtime::SetProgramDir(const QString& dir) {
  GameFolders f;
  f.content = f.data = QDir(dir).absolutePath();
  f.portable = true;
  folders_ = f;
}

void Runtime::SetFolders(const GameFolders& folders) {
  folders_ = folders;
  folders_.content = QDir(folders.content).absolutePath();
  folders_.data = QDir(folders.data).absolutePath();
}

QString Runtime::ProgramPath(const QString& relative) const {
  return folders_.Path(relative);
}

QString Runtime::JournalPath(const QString& absolute) const {
  // The slash keeps a sibling folder from matching: with root "/g", "/g/sfx/a.wav" becomes
  // "sfx/a.wav", while "/g2/a.wav" stays whole.
  for (const QString& root : {folders_.data, folders_.content})
    if (absolute.startsWith(root + "/")) return absolute.mid(root.size() + 1);
  return absolute;
}

QString EscapeText(const QString& s) {
  QString out = s;
  // Backslashes go first; later they would double the ones added for quotes and line breaks.
  // Likewise "\r\n" goes before its single characters, so that it gives one \n and not two.
  out.replace(QLatin1String("\\"), QLatin1String("\\\\"));
  out.replace(QLatin1String("\""), QLatin1String("\\\""));
  out.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
  out.replace(QLatin1String("\n"), QLatin1String("\\n"));
  out.replace(QLatin1String("\r"), QLatin1String("\\n"));
  return out;
}

void Runtime::Log(const QString& event) {
  // After the end the program does nothing more.
  if (journal_ && !ended_) journal_(time_ ? time_->TickCount() : 0, event);
}

void Runtime::SetSpeaking(bool on) {
  if (on == speaking_) return;
  speaking_ = on;
  if (!on && speech_) speech_->Stop();
  // The voice is made as speech comes on (connecting to the engine takes a
  // moment), not in the middle of the first thing to say.
  if (on && !speech_ && makeSpeech_) {
    // Made once and kept: turning speech off only stops it. If the factory returned null, the next
    // switch to on tries again.
    speech_ = makeSpeech_();
    if (speech_) speech_->BindTo(this);
  }
  Log(on ? "speech on" : "speech off");
}

void Runtime::Say(const QString& text) {
  Speak(text, true);
}

void Runtime::SayNext(const QString& text) {
  Speak(text, false);
}

void Runtime::Speak(const QString& text, bool interrupt) {
  if (!speaking_ || ended_) return;
  // One line of speech: the line breaks of a label are no pauses of the host.
  const QString said = text.simplified();
  if (said.isEmpty()) return;
  if (speech_) speech_->Say(said, interrupt);
}

void Runtime::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (media_) media_->SetMuted(muted);
  Log(muted ? "mute on" : "mute off");
}

void Runtime::Post(std::function<void()> work) {
  if (ended_) return;
  posted_.push_back(std::move(work));
  time_->RequestFlush();
}

void Runtime::PostInput(std::function<void()> input) {
  if (ended_) return;
  // Input runs directly only when no older input waits, so arrival order holds.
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
  if (ended_) return;
  if (!Blocked() && running_ == 0) {
    t->Fire();
    RunPending();
    return;
  }
  // A timer is queued at most once, so several ticks during one pause shrink to a single one.
  if (std::find(dueTimers_.begin(), dueTimers_.end(), t) == dueTimers_.end()) dueTimers_.push_back(t);
  time_->RequestFlush();
}

// dueTimers_ holds plain pointers, so a timer must be taken out here before it is destroyed.
void Runtime::ForgetTimer(GameTimer* t) {
  dueTimers_.erase(std::remove(dueTimers_.begin(), dueTimers_.end(), t), dueTimers_.end());
}

bool Runtime::HasPending() const {
  return !inputs_.empty() || !posted_.empty() || !dueTimers_.empty();
}

void Runtime::RunPending() {
  if (Blocked() || ended_) return;
  // While this is above zero, input and ticks that arrive from inside a handler are queued for
  // this loop instead of nesting.
  ++running_;
  // Posted work (activations) first, then input in arrival order, then timers.
  while (!Blocked() && !ended_ && HasPending()) {
    if (!posted_.empty()) {
      // Taken off the queue before it runs, because the work may post more or call End, which
      // clears the queues.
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
  // Only the outermost handler triggers the hook: going from depth 2 to 1 does nothing, from 1 to
  // 0 calls it.
  if (depth_ == 0 && idleHook_) idleHook_();
}

void Runtime::DoEvents() {
  time_->ProcessPlatformEvents();
  const int saved = running_;
  running_ = 0;  // pending events may run here even inside a handler
  RunPending();
  // Gives the outer loop its count back: called from a handler with running_ at 1, it drops to 0,
  // RunPending takes it to 1 and back to 0, and here it is 1 again.
  running_ = saved;
}

void Runtime::Pause(int ms) {
  if (ended_) return;
  DoEvents();
  // Ticks and input that come in during the wait are queued, since Blocked() is true. The flush is
  // requested after the count drops, as RunPending returns at once while blocked.
  ++blocked_;
  time_->Wait(ms);
  --blocked_;
  time_->RequestFlush();
}

void Runtime::RunModal(const std::function<bool()>& done) {
  if (ended_) return;
  // As at the top level: input and timers run as they come, even though the
  // handler that opened the modal screen is still on the stack. The end of
  // the program ends the loop too.
  const auto over = [this, &done] { return ended_ || done(); };
  const int saved = running_;
  running_ = 0;
  RunPending();
  if (!over()) time_->RunModal(over);
  running_ = saved;
}

MsgAnswer Runtime::MessageBox(const QString& title, const QString& text, MsgButtons b, MsgIcon icon) {
  return dialogs_->MessageBox(title, text, b, icon);
}

void Runtime::SetAppPointer(AppPointer p) {
  Log(p == AppPointer::Busy ? "cursor busy" : p == AppPointer::Arrow ? "cursor arrow" : "cursor default");
  pointer_->SetAppPointer(p);
}

void Runtime::ShowCursor(bool show) {
  // Hides and shows must balance: after two hides the counter is -2, one show leaves it at -1 and
  // still hidden, the second brings it to 0 and visible.
  cursorCounter_ += show ? 1 : -1;
  Log(show ? "cursor show" : "cursor hide");
  pointer_->SetHidden(cursorCounter_ < 0);
}

void Runtime::End(int code) {
  if (speech_) speech_->Stop();
  if (ended_) return;
  // Logged before ended_ is set, because Log drops everything after that. A second call never gets
  // here, so the first exit code stands and the hook runs once.
  Log("exit");
  ended_ = true;
  exitCode_ = code;
  posted_.clear();
  inputs_.clear();
  dueTimers_.clear();
  if (endHook_) endHook_(code);
}

bool Runtime::Ending() const {
  return ended_ || media::EndRequested();
}

void Runtime::Fault(const QString& what) {
  ++faults_;
  Log("error " + what);
  std::fprintf(stderr, "otazovna: %s\n", what.toUtf8().constData());
  std::fflush(stderr);
}

// ---------------------------------------------------------------------------
GameTimer::GameTimer(Runtime& rt, QString name, int interval, bool enabled)
    : rt_(rt), name_(std::move(name)), interval_(interval) {
  if (enabled) SetEnabled(true);
}

GameTimer::~GameTimer() {
  enabled_ = false;
  rt_.ForgetTimer(this);
  // Reaches the time backend through the runtime, so both must outlive every timer.
  rt_.Time().Unschedule(this);
}

void GameTimer::SetInterval(int ms) {
  interval_ = std::max(0, ms);
  if (enabled_) {
    // A tick already queued under the old interval is dropped. The new seq places the timer behind
    // others that were started earlier and fall due at the same millisecond.
    rt_.ForgetTimer(this);
    seq = rt_.NextTimerSeq();
    rt_.Time().Schedule(this);
  }
}

void GameTimer::SetEnabled(bool on) {
  enabled_ = on;
  rt_.ForgetTimer(this);
  if (on) {
    seq = rt_.NextTimerSeq();
    rt_.Time().Schedule(this);
  } else {
    rt_.Time().Unschedule(this);
  }
}

void GameTimer::Fire() {
  if (!Ticking() || !OnTick) return;
  rt_.Enter();
  OnTick();
  // The idle hook may run in here and destroy closed screens, so nothing touches the timer
  // afterwards.
  rt_.Leave();
}
