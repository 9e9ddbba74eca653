#pragma once
// The one place where the game meets its platform. Screens call these
// services; tests and the headless driver swap in the virtual backends.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/random.h"
#include "media/folders.h"
#include "media/services.h"

// A text as a journal line quotes it: backslash and quote escaped, line breaks as \n.
QString EscapeText(const QString& s);

// Where the journal's lines go: each event with its virtual time.
using Journal = std::function<void(qint64 t, const QString& event)>;

// The program's platform: its backends, the journal, the program folder and
// the pending-work model. One per program, made in main and handed on.
class Runtime {
 public:
  Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Backends; set once at start-up (real or virtual).
  void Install(std::unique_ptr<TimeBackend> time, std::unique_ptr<MediaBackend> media,
               std::unique_ptr<DialogBackend> dialogs, std::unique_ptr<PointerBackend> pointer,
               std::unique_ptr<RandomSource> rnd, std::unique_ptr<CalendarClock> clock);
  void SetJournal(Journal j) { journal_ = std::move(j); }
  // A portable program folder: content and what the game writes in one place.
  void SetProgramDir(const QString& dir);
  void SetFolders(const GameFolders& folders);
  const GameFolders& Folders() const { return folders_; }
  // Where qst/, gfx/, sfx/ and gfx.ini are read from.
  const QString& ContentDir() const { return folders_.content; }
  // Where start.dat, logs/ and save/ are written.
  const QString& DataDir() const { return folders_.data; }
  // A relative game path written either with "\" or "/", in the folder it belongs to.
  QString ProgramPath(const QString& relative) const;
  // A path inside the game's folders as the journal shows it ("sfx/bgm1.wav").
  QString JournalPath(const QString& absolute) const;

  TimeBackend& Time() { return *time_; }
  MediaBackend& Media() { return *media_; }
  RandomSource& Random() { return *rnd_; }
  CalendarClock& Calendar() { return *clock_; }

  void Log(const QString& event);
  bool Journaling() const { return bool(journal_); }

  // ---- the pending-work model ----
  // Work that waits for the next point where pending events run: queued input,
  // screen activations, timers that fell due during a pause.
  void Post(std::function<void()> work);
  void PostInput(std::function<void()> input);
  void TimerDue(GameTimer* t);     // a timer's count elapsed
  void ForgetTimer(GameTimer* t);  // stopped / destroyed: drop any pending tick
  void DoEvents();                 // let pending events run once
  void Pause(int ms);              // pending events once, then a blocking wait
  // Everything runs on as usual until `done` is true (a modal screen's loop).
  void RunModal(const std::function<bool()>& done);
  bool Blocked() const { return blocked_ > 0; }
  // Handlers run inside a scope; screens closed meanwhile are destroyed only
  // when no handler is on the stack any more.
  void Enter() { ++depth_; }
  void Leave();
  int Depth() const { return depth_; }
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
  bool HasPending() const;
  void RunPending();  // used by the backends' idle points

  // ---- the spoken host and the sound ----
  // Speech is off until the player turns it on; the backend is made when it
  // first comes on (the real engine loads only then).
  void SetSpeechFactory(std::function<std::unique_ptr<SpeechBackend>()> make) { makeSpeech_ = std::move(make); }
  void SetSpeaking(bool on);  // the journal gets "speech on" or "speech off"; set the factory first
  bool Speaking() const { return speaking_; }
  // Said at once, cutting off what is still being said ("say TEXT"); nothing while speech is off.
  void Say(const QString& text);
  // Said after what is being said now (an answer after its question).
  void SayNext(const QString& text);
  void SetMuted(bool muted);  // "mute on" or "mute off"
  bool Muted() const { return muted_; }

  // ---- dialogs and pointer ----
  MsgAnswer MessageBox(const QString& title, const QString& text, MsgButtons b, MsgIcon icon);
  void SetAppPointer(AppPointer p);
  void ShowCursor(bool show);  // hide/show with a counter
  int CursorCounter() const { return cursorCounter_; }

  // Ends the program: the journal gets "exit", nothing pending runs any more
  // and the end hook asks the event loop to return. The caller returns at once.
  void End(int code = 0);
  bool Ended() const { return ended_; }
  // Ended, or asked to end from outside and about to be: long work inside one
  // handler stops here.
  bool Ending() const;
  int ExitCode() const { return exitCode_; }
  void SetEndHook(std::function<void(int code)> hook) { endHook_ = std::move(hook); }

  // Something the program relies on is missing (a screen, a control, a
  // hand-back): "error WHAT" in the journal and on stderr. The game goes on;
  // the headless driver ends with a failure status.
  void Fault(const QString& what);
  int Faults() const { return faults_; }

  quint64 NextTimerSeq() { return ++timerSeq_; }

 private:
  std::unique_ptr<TimeBackend> time_;
  std::unique_ptr<MediaBackend> media_;
  std::unique_ptr<DialogBackend> dialogs_;
  std::unique_ptr<PointerBackend> pointer_;
  std::unique_ptr<RandomSource> rnd_;
  std::unique_ptr<CalendarClock> clock_;
  std::unique_ptr<SpeechBackend> speech_;
  std::function<std::unique_ptr<SpeechBackend>()> makeSpeech_;
  bool speaking_ = false;
  bool muted_ = false;
  void Speak(const QString& text, bool interrupt);
  Journal journal_;
  GameFolders folders_;
  std::deque<std::function<void()>> inputs_;
  std::deque<std::function<void()>> posted_;
  std::vector<GameTimer*> dueTimers_;
  int blocked_ = 0;
  int running_ = 0;
  int cursorCounter_ = 0;
  int depth_ = 0;
  std::function<void()> idleHook_;
  std::function<void(int)> endHook_;
  bool ended_ = false;
  int exitCode_ = 0;
  int faults_ = 0;
  quint64 timerSeq_ = 0;
};

// A screen timer: interval in ms, enabled or not, a text tag. An interval of 0
// never ticks; starting it or changing the interval restarts the count; a
// running timer repeats at its interval.
class GameTimer {
 public:
  GameTimer(Runtime& rt, QString name, int interval = 0, bool enabled = false);
  ~GameTimer();
  GameTimer(const GameTimer&) = delete;
  GameTimer& operator=(const GameTimer&) = delete;

  const QString& Name() const { return name_; }
  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetInterval(int ms);
  void SetEnabled(bool on);
  void Start() { SetEnabled(true); }
  void Stop() { SetEnabled(false); }
  QString Tag;
  std::function<void()> OnTick;
  void Fire();  // called by the backends when due
  bool Ticking() const { return enabled_ && interval_ > 0; }

  // Backend bookkeeping.
  qint64 due = 0;
  quint64 seq = 0;
  void* backendData = nullptr;

 private:
  Runtime& rt_;
  QString name_;
  int interval_ = 0;
  bool enabled_ = false;
};
