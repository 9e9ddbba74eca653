#include "ui/host_window.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

#include "core/twips.h"
#include "media/real_backend.h"
#include "resources/bitmaps.h"
#include "ui/keys.h"
#include "ui/predraw.h"
#include "ui/reader.h"
#include "ui/screen.h"
#include "ui/surface.h"

namespace {

// The X server fills what a window shows before its program has drawn it (the
// first mapped frame, the part a resize adds) from the window's background.
// Qt leaves it unset, so those frames show what lay beneath, the window
// manager's light frame among it, and a growing window keeps its old picture in
// its top-left corner. Black, and the old picture dropped on every resize,
// makes them black like the game.
void BlackNativeBackground(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return;
  const uint32_t values[] = {screen->black_pixel, XCB_GRAVITY_BIT_FORGET};
  xcb_change_window_attributes(c, static_cast<xcb_window_t>(w->winId()), XCB_CW_BACK_PIXEL | XCB_CW_BIT_GRAVITY,
                               values);
  xcb_flush(c);
}

// The window's place and size on the display in device pixels, as the X server
// has them; elsewhere what Qt knows.
QRect NativeGeometry(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  const qreal dpr = w->devicePixelRatioF();
  const QRect fallback(w->geometry().topLeft() * dpr, w->geometry().size() * dpr);
  if (!x11 || !x11->connection()) return fallback;
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return fallback;
  const auto id = static_cast<xcb_window_t>(w->winId());
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, screen->root, 0, 0), nullptr);
  QRect r = fallback;
  if (g && at) r = QRect(at->dst_x, at->dst_y, g->width, g->height);
  free(g);
  free(at);
  return r;
}

// Whether a window manager runs (one that says so on the root window, as every
// current one does). Other platforms than X11 have their compositor, except the
// virtual ones.
bool WindowManagerPresent() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  }
  xcb_connection_t* c = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return false;
  static const char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(kCheck) - 1, kCheck), nullptr);
  if (!atom) return false;
  const xcb_atom_t check = atom->atom;
  free(atom);
  if (check == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* prop =
      xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool present = prop && xcb_get_property_value_length(prop) > 0;
  free(prop);
  return present;
}

int KeyCodeOf(const QKeyEvent* e) {
  const keys::Key* k = keys::OfQt(e->key());
  return k ? k->code : 0;
}

}  // namespace

HostWindow::HostWindow(Stage& stage, RealPointer* pointer) : stage_(stage), pointer_(pointer) {
  stage_.SetHost({[this](Screen* top) { TopChanged(top); }, [this](Screen* s) { ScreenClosing(s); }});
  reader::Attach(this, stage_);
  setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
  setWindowTitle(QStringLiteral("Otazovna"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setBackgroundBrush(Qt::black);
  // Whatever Qt paints itself before the screen is drawn (the frame around the
  // view while the window changes its size, a window shown before its first
  // paint) is black like the game, never the desktop's light grey.
  QPalette black = palette();
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) black.setColor(role, Qt::black);
  setPalette(black);
  viewport()->setPalette(black);
  setAutoFillBackground(true);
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
  // While black, the window looks every frame whether it stands where it asked
  // to; a window manager that never gives that does not keep it black for more
  // than 60 looks.
  unblank_.setInterval(16);
  connect(&unblank_, &QTimer::timeout, this, [this] {
    if (++blankLooks_ >= 60) Unblank();
    UnblankWhenPlaced();
  });
  // Pictures still waiting to be drawn do not hold up the end of the program.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [] { res::StopDrawing(); });
  resize(640, 480);
  BlackNativeBackground(this);
}

HostWindow::~HostWindow() {
  reader::Detach(this);
  stage_.SetHost({});
}

QRect HostWindow::WindowRect(QSizeF surfaceTw) const {
  const QSize px(qRound(surfaceTw.width() / kTwipsPerPixel), qRound(surfaceTw.height() / kTwipsPerPixel));
  QRect r(QPoint(0, 0), px);
  if (QScreen* sc = QGuiApplication::primaryScreen()) r.moveCenter(sc->geometry().center());
  return r;
}

void HostWindow::SetFullScreen(bool full) {
  const bool was = full_;
  full_ = full;
  // The window manager may move the window before it gives it its new size, and
  // for that frame the old picture would stand at the new place: the window goes
  // black first and draws again once it has its new size.
  if (was != full && isVisible()) {
    blank_ = true;
    blankLooks_ = 0;
    viewport()->repaint();
    unblank_.start();
  }
  if (full) {
    // The window manager brings the window back where it stood when it went full
    // screen: a game screen's place (640 x 480, centred), so that F11 back shows it
    // there at once, never at the desktop's corner first.
    const QRect game = WindowRect(QSizeF(640 * kTwipsPerPixel, 480 * kTwipsPerPixel));
    if (!was && geometry() != game) setGeometry(game);
    // Without a window manager the full-screen state alone does not resize the
    // window; with one, a request of our own would become the place it comes back to.
    if (!WindowManagerPresent())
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
  // Size and place in one step, so no frame shows the window at one without the other.
  const QRect place = WindowRect(QSizeF(top->WidthTw(), top->HeightTw()));
  if (!full_ && geometry() != place) setGeometry(place);
  if (!isVisible()) show();
  reader::TopChanged(top);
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
  UnblankWhenPlaced();
}

void HostWindow::moveEvent(QMoveEvent* e) {
  QGraphicsView::moveEvent(e);
  UnblankWhenPlaced();
}

void HostWindow::UnblankWhenPlaced() {
  if (!blank_) return;
  // What the display shows, not only what was asked for: Qt takes a requested
  // geometry as its own at once, the window manager applies it later, and the
  // X server may have a new size before Qt's widgets have it.
  const qreal dpr = devicePixelRatioF();
  const QRect now = NativeGeometry(this);
  const QScreen* sc = QGuiApplication::primaryScreen();
  QRect wanted;
  if (full_) {
    if (sc) wanted = sc->geometry();
  } else if (shown_) {
    wanted = WindowRect(QSizeF(shown_->WidthTw(), shown_->HeightTw()));
  }
  const QRect device(wanted.topLeft() * dpr, wanted.size() * dpr);
  // And Qt's own size, which a paint takes: both must have arrived.
  if (wanted.isEmpty() || (now == device && size() == wanted.size() && viewport()->size() == wanted.size())) Unblank();
}

void HostWindow::Unblank() {
  blank_ = false;
  unblank_.stop();
  viewport()->update();
}

void HostWindow::paintEvent(QPaintEvent*) {
  if (blank_) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::black);
    return;
  }
  // The same drawing as the driver's screenshots: the surface fitted on whole
  // pixels, every picture drawn at the size it is shown at, black bars around.
  // A screen is sharp from its first frame: a first pass onto a single pixel
  // finds the pictures not drawn at this size yet, the worker threads draw them
  // side by side, and the window paints once they are in. Until then the
  // window keeps showing its last frame.
  const qreal dpr = viewport()->devicePixelRatioF();
  res::FitPictureCacheTo((QSizeF(viewport()->size()) * dpr).toSize());
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDevicePixelRatio(dpr);
    QPainter p(&probe);
    if (RenderScreen(shown_, p, viewport()->size(), PictureTiming::Later) > 0) res::DrawPicturesNow();
  }
  int stoodIn = 0;
  {
    QPainter p(viewport());
    stoodIn = RenderScreen(shown_, p, viewport()->size(), PictureTiming::Later);
  }
  // A picture the cache had to give up meanwhile comes a frame later.
  if (stoodIn > 0) {
    res::DrawQueuedPictures();
    if (!sharpen_.isActive()) sharpen_.start();
  } else if (shown_) {
    // Once this screen is sharp, what comes after it is drawn for this size
    // while it stands (once per screen and size: a mode switch draws again).
    const QSize output = (QSizeF(viewport()->size()) * dpr).toSize();
    if (aheadOf_ != shown_->Name() || aheadAt_ != output) {
      aheadOf_ = shown_->Name();
      aheadAt_ = output;
      DrawAheadOf(aheadOf_, viewport()->size(), dpr);
    }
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
