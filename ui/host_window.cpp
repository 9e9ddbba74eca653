#include "ui/host_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <cstdio>

#include "core/twips.h"
#include "media/real_backend.h"
#include "resources/bitmaps.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/surface.h"

namespace {

int KeyCodeOf(const QKeyEvent* e) {
  const keys::Key* k = keys::OfQt(e->key());
  return k ? k->code : 0;
}

}  // namespace

HostWindow::HostWindow(Stage& stage, RealPointer* pointer) : stage_(stage), pointer_(pointer) {
  stage_.SetHost({[this](Screen* top) { TopChanged(top); }, [this](Screen* s) { ScreenClosing(s); }});
  setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
  setWindowTitle(QStringLiteral("Otazovna"));
  setWindowIcon(res::ProgramIcon());
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setBackgroundBrush(Qt::black);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setInteractive(false);
  timePaints_ = qEnvironmentVariableIsSet("OTAZOVNA_PAINT_TIMES");
  // While pictures are being drawn for the window's size, it looks every
  // frame whether they are in.
  sharpen_.setInterval(16);
  connect(&sharpen_, &QTimer::timeout, this, [this] {
    if (!res::PicturesBeingDrawn()) sharpen_.stop();
    viewport()->update();
  });
  resize(640, 480);
}

HostWindow::~HostWindow() {
  stage_.SetHost({});
}

void HostWindow::SetFullScreen(bool full) {
  const bool was = full_;
  full_ = full;
  if (full) {
    // Without a window manager the full-screen state alone does not resize the window.
    if (QScreen* sc = QGuiApplication::primaryScreen()) setGeometry(sc->geometry());
    showFullScreen();
  } else {
    if (was) showNormal();
    if (shown_) TopChanged(shown_);
  }
  Fit();
}

void HostWindow::TopChanged(Screen* top) {
  shown_ = top;
  // The window draws the scene itself (paintEvent), so the view's own
  // bookkeeping of what needs repainting never settles: after its first
  // request it would ask for no repaint again, and a screen would stand still
  // until the next screen. Every change of the shown scene repaints it.
  disconnect(sceneChanged_);
  if (top) sceneChanged_ = connect(top->Scene(), &QGraphicsScene::changed, this, [this] { viewport()->update(); });
  if (timePaints_) {
    sinceTopChanged_.start();
    firstPaintDone_ = false;
  }
  if (!top) {
    setScene(nullptr);
    return;
  }
  setScene(top->Scene());
  setBackgroundBrush(Qt::black);
  top->Scene()->setBackgroundBrush(top->BackColor);
  setWindowTitle(top->Caption);
  if (!full_) {
    const QSize px(qRound(top->WidthTw() / kTwipsPerPixel), qRound(top->HeightTw() / kTwipsPerPixel));
    if (size() != px) resize(px);
    if (QScreen* sc = QGuiApplication::primaryScreen()) move(sc->geometry().center() - rect().center());
  }
  if (!isVisible()) show();
  raise();
  activateWindow();
  setFocus();
  Fit();
  ApplyCursor();
}

void HostWindow::ScreenClosing(Screen* s) {
  if (shown_ == s) {
    shown_ = nullptr;
    disconnect(sceneChanged_);
    setScene(nullptr);
  }
  if (pressedScreen_ == s) pressedScreen_ = nullptr;
}

void HostWindow::Fit() {
  if (!shown_) return;
  // The view maps the pointer as RenderScreen draws: the surface fitted on
  // whole pixels (a 640 x 480 window shows it 1:1).
  const QRectF surface(0, 0, shown_->WidthTw(), shown_->HeightTw());
  const QRect fitted = FittedSurface(surface.size(), viewport()->size());
  if (fitted.isEmpty()) return;
  setSceneRect(surface);
  setTransform(QTransform::fromScale(fitted.width() / surface.width(), fitted.height() / surface.height()));
  centerOn(surface.center());
}

void HostWindow::resizeEvent(QResizeEvent* e) {
  QGraphicsView::resizeEvent(e);
  Fit();
}

void HostWindow::paintEvent(QPaintEvent*) {
  // The same drawing as the driver's screenshots: the surface fitted on whole
  // pixels, every picture drawn at the size it is shown at, black bars around.
  // Pictures not drawn at this size yet stand in enlarged for a moment; the
  // window looks again until they are all in.
  int stoodIn = 0;
  {
    QPainter p(viewport());
    stoodIn = RenderScreen(shown_, p, viewport()->size(), PictureTiming::Later);
  }
  if (stoodIn > 0) {
    res::DrawQueuedPictures();
    if (!sharpen_.isActive()) sharpen_.start();
  }
  if (!timePaints_ || !sinceTopChanged_.isValid() || !shown_) return;
  const double ms = sinceTopChanged_.nsecsElapsed() / 1e6;
  if (!firstPaintDone_) {
    std::fprintf(stderr, "paint %s %.1f ms %dx%d pictures %.1f MB\n", qPrintable(shown_->Name()), ms,
                 viewport()->width(), viewport()->height(), res::PictureCacheBytes() / 1048576.0);
    firstPaintDone_ = true;
  }
  if (stoodIn == 0) {
    std::fprintf(stderr, "sharp %s %.1f ms pictures %.1f MB\n", qPrintable(shown_->Name()), ms,
                 res::PictureCacheBytes() / 1048576.0);
    sinceTopChanged_.invalidate();
  }
}

void HostWindow::closeEvent(QCloseEvent* e) {
  // The game ends only through its own screens; the window manager's close ends it orderly.
  e->accept();
  stage_.Context().runtime.End(0);
}

Control* HostWindow::ControlAt(const QPoint& viewPos) const {
  if (!shown_) return nullptr;
  const QPointF sp = mapToScene(viewPos);
  for (QGraphicsItem* it : shown_->Scene()->items(sp, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    for (QGraphicsItem* i = it; i; i = i->parentItem()) {
      auto* ci = dynamic_cast<ControlItem*>(i);
      if (!ci || !ci->control()) continue;
      Control* c = ci->control();
      if (!c->EffectivelyVisible()) break;
      if (c->Width() <= 0 || c->Height() <= 0) break;
      return c;
    }
  }
  return nullptr;
}

void HostWindow::ApplyCursor() {
  if (pointer_->Hidden()) {
    viewport()->setCursor(Qt::BlankCursor);
    return;
  }
  if (pointer_->App() == AppPointer::Busy) {
    viewport()->setCursor(Qt::WaitCursor);
    return;
  }
  const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  Control* c = ControlAt(p);
  if (c && c->Pointer() == PointerShape::Hand) {
    viewport()->setCursor(Qt::PointingHandCursor);
  } else if (pointer_->App() == AppPointer::Arrow) {
    viewport()->setCursor(res::ArrowCursor());
  } else {
    viewport()->setCursor(Qt::ArrowCursor);
  }
}

void HostWindow::keyPressEvent(QKeyEvent* e) {
  const int code = KeyCodeOf(e);
  const int shift = keys::ShiftOf(e->modifiers());
  // Keys held with Alt type no character; the screens still see their key codes.
  const QString text = (shift & keys::kAlt) ? QString() : e->text();
  stage_.PostInput([this, code, shift, text] {
    if (code) stage_.DeliverKeyDown(code, shift);
    // A key may type more than one unit (a character outside the Basic
    // Multilingual Plane, a composed sequence): each reaches the screen.
    for (const QChar ch : text)
      if (ch.unicode() != 127) stage_.DeliverKeyPress(ch.unicode());
  });
}

void HostWindow::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  const int code = KeyCodeOf(e);
  const int shift = keys::ShiftOf(e->modifiers());
  if (!code) return;
  stage_.PostInput([this, code, shift] { stage_.DeliverKeyUp(code, shift); });
}

void HostWindow::mousePressEvent(QMouseEvent* e) {
  Control* c = ControlAt(e->position().toPoint());
  pressedScreen_ = shown_;
  pressedName_ = c ? c->FullName() : QString();
  if (!c) return;
  const QString name = pressedName_;
  Screen* s = shown_;
  const double x = LocalX(c, e->position());
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool twice = e->type() == QEvent::MouseButtonDblClick;
  stage_.PostInput([this, name, s, x, extend, twice] {
    if (stage_.Top() != s || s->IsClosing()) return;
    Control* c = s->FindControl(name);
    if (!c || !c->EffectivelyVisible() || !c->EffectivelyEnabled()) return;
    // A text box takes the focus and puts its caret where it was clicked.
    if (auto* box = dynamic_cast<TextBox*>(c)) {
      if (twice) {
        box->MouseDoubleClick(x);
      } else {
        box->MousePress(x, extend);
      }
    }
    if (c->OnMouseDown) c->OnMouseDown(1, 0, 0, 0);
  });
}

void HostWindow::mouseReleaseEvent(QMouseEvent* e) {
  Control* c = ControlAt(e->position().toPoint());
  const QString name = c ? c->FullName() : QString();
  Screen* s = shown_;
  const bool click = c && pressedScreen_ == s && name == pressedName_;
  pressedName_.clear();
  if (!c) return;
  stage_.PostInput([this, name, s, click] {
    if (stage_.Top() != s || s->IsClosing()) return;
    Control* c = s->FindControl(name);
    if (!c || !c->EffectivelyVisible() || !c->EffectivelyEnabled()) return;
    if (c->OnMouseUp) c->OnMouseUp(1, 0, 0, 0);
    if (click && !s->IsClosed() && c->OnClick) c->OnClick();
  });
}

void HostWindow::mouseMoveEvent(QMouseEvent* e) {
  ApplyCursor();
  if ((e->buttons() & Qt::LeftButton) && shown_ && pressedScreen_ == shown_ && !pressedName_.isEmpty()) {
    // Dragging from inside a text box selects, wherever the pointer goes.
    if (auto* box = dynamic_cast<TextBox*>(shown_->FindControl(pressedName_))) {
      const QString name = pressedName_;
      Screen* s = shown_;
      const double x = LocalX(box, e->position());
      stage_.PostInput([this, name, s, x] {
        if (stage_.Top() != s || s->IsClosing()) return;
        if (auto* box = dynamic_cast<TextBox*>(s->FindControl(name))) box->MouseDrag(x);
      });
      return;
    }
  }
  Control* c = ControlAt(e->position().toPoint());
  if (!c || !c->OnMouseMove) return;
  const QString name = c->FullName();
  Screen* s = shown_;
  stage_.PostInput([this, name, s] {
    if (stage_.Top() != s || s->IsClosing()) return;
    Control* c = s->FindControl(name);
    if (c && c->EffectivelyVisible() && c->EffectivelyEnabled() && c->OnMouseMove) c->OnMouseMove(0, 0, 0, 0);
  });
}

double HostWindow::LocalX(Control* c, const QPointF& viewPos) const {
  return c->Item()->mapFromScene(mapToScene(viewPos.toPoint())).x();
}
