#include "media/real_backend.h"
#include "core/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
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
RealMedia::RealMedia() = default;
RealMedia::~RealMedia() = default;

namespace {

// Without the media module nothing plays; the screens go on as with a missing file.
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

std::unique_ptr<PlayerBackend> NewPlayer(QGraphicsItem* parentItem) {
  const media::AvStack* av = media::Av();
  if (!av) return std::make_unique<SilentPlayer>();
  return av->createPlayer(parentItem);
}

}  // namespace

std::unique_ptr<PlayerBackend> RealMedia::CreatePlayer(const QString&, QGraphicsItem* parentItem) {
  return NewPlayer(parentItem);
}

void RealMedia::PlaySoundAsync(const QString& absolutePath) {
  // One system sound at a time: a new one replaces the one still playing.
  if (!systemSound_) systemSound_ = NewPlayer(nullptr);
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
