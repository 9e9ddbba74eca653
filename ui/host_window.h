#pragma once
// The one window the game screens are shown in: the top screen's twip surface
// scaled to the window (640 x 480 in a window, fitted with black bars in full
// screen).
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTimer>

#include "ui/stage.h"

class Control;
class RealPointer;
class Screen;

// Shows the stage it is made for from its construction to its destruction.
class HostWindow : public QGraphicsView {
 public:
  HostWindow(Stage& stage, RealPointer* pointer);
  ~HostWindow() override;
  void TopChanged(Screen* top);
  void ScreenClosing(Screen* s);
  void SetFullScreen(bool full);
  void ApplyCursor();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void wheelEvent(QWheelEvent*) override {}
  void paintEvent(QPaintEvent* e) override;

 private:
  Control* ControlAt(const QPoint& viewPos) const;
  // Twips from the control's left edge.
  double LocalX(Control* c, const QPointF& viewPos) const;
  void Fit();
  void Unblank();
  void UnblankWhenPlaced();  // once the window has the size (and, as a window, the place) it asked for
  // Where the window shows a surface of that size when it is not full screen:
  // its own size, centred.
  QRect WindowRect(QSizeF surfaceTw) const;
  Screen* shown_ = nullptr;
  QString pressedName_;
  Screen* pressedScreen_ = nullptr;
  Stage& stage_;
  RealPointer* pointer_;
  bool full_ = false;
  // With OTAZOVNA_PAINT_TIMES set, the time from a screen coming on top to
  // the end of its first paint goes to stderr ("paint frmMain 12.3 ms 1920x1080").
  bool timePaints_ = false;
  QElapsedTimer sinceTopChanged_;
  bool firstPaintDone_ = false;
  bool blank_ = false;  // black while the window changes between full screen and a window
  QTimer unblank_;
  int blankLooks_ = 0;
  QString aheadOf_;  // the screen and output size the next screens were last drawn ahead for
  QSize aheadAt_;
  QTimer sharpen_;                        // repaints while pictures for this size are being drawn
  QMetaObject::Connection sceneChanged_;  // the shown scene's changes repaint the window
};
