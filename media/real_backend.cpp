#include "media/real_backend.h"
#include "core/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "media/av_stack.h"
#include "media/probe.h"

// ---- time --------------------------------------------------------------------
RealTime::RealTime() {
  clock_.start();
}

void RealTime::Schedule(GameTimer* t) {
  auto* qt = static_cast<QTimer*>(t->backendData);
  if (!qt) {
    qt = new QTimer(this);
    qt->setTimerType(Qt::PreciseTimer);
    t->backendData = qt;
    QObject::connect(qt, &QTimer::timeout, this, [this, t] { rt_->TimerDue(t); });
  }
  qt->stop();
  if (t->Ticking()) qt->start(t->Interval());
}

void RealTime::Unschedule(GameTimer* t) {
  auto* qt = static_cast<QTimer*>(t->backendData);
  if (!qt) return;
  qt->stop();
  // The timer object may be going away: drop the Qt timer with it.
  qt->disconnect();
  qt->deleteLater();
  t->backendData = nullptr;
}

void RealTime::Wait(int ms) {
  // The window keeps painting and clips keep playing; input and timer ticks
  // wait until the pause is over.
  QEventLoop loop;
  QTimer::singleShot(std::max(0, ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void RealTime::ProcessPlatformEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RealTime::RequestFlush() {
  if (flushQueued_) return;
  flushQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    flushQueued_ = false;
    // During a pause nothing runs; the pause asks again when it is over.
    if (rt_->Blocked()) return;
    rt_->RunPending();
  });
}

void RealTime::RunModal(const std::function<bool()>& done) {
  QEventLoop loop;
  while (!done()) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ---- random and calendar -------------------------------------------------------
RealRandom::RealRandom() {
  Randomize();
}

float RealRandom::Rnd() {
  return static_cast<float>(gen_() >> 8) / 16777216.0f;
}

void RealRandom::Randomize() {
  gen_.seed(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch() ^ reinterpret_cast<quintptr>(this)));
}

QDateTime RealCalendar::Now() {
  return QDateTime::currentDateTime();
}

// ---- media -------------------------------------------------------------------
namespace {
class MutedPlayer;
}  // namespace

// Whether the player muted the game, and every player that must hear of it.
struct MuteState {
  bool muted = false;
  std::vector<MutedPlayer*> players;
};

namespace {

// A player of the media module that the game's mute reaches.
class MutedPlayer : public PlayerBackend {
 public:
  MutedPlayer(std::unique_ptr<PlayerBackend> inner, std::shared_ptr<MuteState> mute)
      : inner_(std::move(inner)), mute_(std::move(mute)) {
    mute_->players.push_back(this);
    SetMuted(mute_->muted);
  }
  ~MutedPlayer() override { std::erase(mute_->players, this); }
  void SetFile(const QString& path) override { inner_->SetFile(path); }
  void Play() override { inner_->Play(); }
  void Stop() override { inner_->Stop(); }
  void SetRate(double r) override { inner_->SetRate(r); }
  void SetLooping(bool loop) override { inner_->SetLooping(loop); }
  void Place(double l, double t, double w, double h) override { inner_->Place(l, t, w, h); }
  void SetVisibleClip(bool v) override { inner_->SetVisibleClip(v); }
  void SetMuted(bool muted) {
    if (const media::AvStack* av = media::Av()) av->setMuted(inner_.get(), muted);
  }

 private:
  std::unique_ptr<PlayerBackend> inner_;
  std::shared_ptr<MuteState> mute_;
};

std::unique_ptr<PlayerBackend> NewPlayer(QGraphicsItem* parentItem, const std::shared_ptr<MuteState>& mute) {
  const media::AvStack* av = media::Av();
  // Without the media module nothing plays; the screens go on as with a missing file.
  if (!av) return std::make_unique<SilentPlayer>();
  return std::make_unique<MutedPlayer>(av->createPlayer(parentItem), mute);
}

}  // namespace

RealMedia::RealMedia() : mute_(std::make_shared<MuteState>()) {}
RealMedia::~RealMedia() = default;

std::unique_ptr<PlayerBackend> RealMedia::CreatePlayer(const QString&, QGraphicsItem* parentItem) {
  return NewPlayer(parentItem, mute_);
}

void RealMedia::SetMuted(bool muted) {
  mute_->muted = muted;
  for (MutedPlayer* p : mute_->players) p->SetMuted(muted);
}

void RealMedia::PlaySoundAsync(const QString& absolutePath) {
  // One system sound at a time: a new one replaces the one still playing.
  if (!systemSound_) systemSound_ = NewPlayer(nullptr, mute_);
  systemSound_->Stop();
  if (!Playable(absolutePath)) return;
  systemSound_->SetFile(absolutePath);
  systemSound_->Play();
}

bool RealMedia::Playable(const QString& absolutePath) {
  return media::Playable(absolutePath);
}

// ---- dialogs and pointer -------------------------------------------------------
namespace {

// A message box that only its buttons close when it has no OK button: a box
// with Yes and No must be answered, Esc and the window's close do nothing.
class AnswerBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool MustAnswer = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (MustAnswer && e->matches(QKeySequence::Cancel)) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (MustAnswer && !clickedButton()) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }
};

}  // namespace

MsgAnswer RealDialogs::MessageBox(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) {
  // Once the program is ending no box opens, and one that is open goes: the end
  // makes every nested event loop return at once, so no click could ever come.
  const auto ending = [this] { return (rt_ && rt_->Ended()) || QCoreApplication::closingDown(); };
  const MsgAnswer unanswered = buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  if (ending()) return unanswered;
  AnswerBox box(Parent ? Parent() : nullptr);
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::None:
      break;
  }
  if (buttons == MsgButtons::Ok) {
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MsgAnswer::Ok;
  }
  QPushButton* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.MustAnswer = true;
  // Only one of the two buttons ends it (clicked, or pressed with Enter or Space).
  do {
    box.exec();
  } while (box.clickedButton() != yes && box.clickedButton() != no && !ending());
  if (box.clickedButton() == yes) return MsgAnswer::Yes;
  return box.clickedButton() == no ? MsgAnswer::No : unanswered;
}

void RealPointer::SetAppPointer(AppPointer p) {
  app_ = p;
  if (WhenChanged) WhenChanged();
}

void RealPointer::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (WhenChanged) WhenChanged();
}

// ---- the spoken host -----------------------------------------------------------
RealSpeech::RealSpeech() {
  const QString bin = QCoreApplication::applicationDirPath();
  for (const QString& dir : {bin, bin + QStringLiteral("/" OTAZOVNA_SPEECH_FROM_BINDIR)}) {
    QLibrary module(dir + QStringLiteral("/otazovna-speech.so"));
    if (!module.load()) continue;
    auto open = reinterpret_cast<void* (*)()>(module.resolve("otazovna_speech_open"));
    say_ = reinterpret_cast<decltype(say_)>(module.resolve("otazovna_speech_say"));
    stop_ = reinterpret_cast<decltype(stop_)>(module.resolve("otazovna_speech_stop"));
    close_ = reinterpret_cast<decltype(close_)>(module.resolve("otazovna_speech_close"));
    if (open && say_ && stop_ && close_) {
      voice_ = open();
      return;
    }
    module.unload();
  }
}

RealSpeech::~RealSpeech() {
  if (voice_) close_(voice_);
}

void RealSpeech::Say(const QString& text, bool interrupt) {
  if (voice_) say_(voice_, &text, interrupt ? 1 : 0);
}

void RealSpeech::Stop() {
  if (voice_) stop_(voice_);
}
