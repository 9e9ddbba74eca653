#pragma once
// The drawing kit shared by every picture of the game: canvases, the lozenge
// bars with their rail, lit text, light beams and glows. Everything here is
// plain QPainter work and fully deterministic.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

namespace res::art {

// The colour family of a lozenge: the three states of an answer bar.
enum class Tone { Normal, Locked, Right };

// Every picture is drawn in its own pixel coordinates (a 320 x 37 bar from
// 0,0 to 320,37). Drawn at a Resolution, a picture comes out at `device`
// pixels instead of `logical` ones: Canvas makes the larger canvas and Smooth
// scales the painter onto it, so lines, gradients and text are drawn at that
// size rather than enlarged afterwards. `part` (in pixels of `device`) draws
// only that window of the picture; empty for all of it. The default
// Resolution draws a picture at its own size.
class Resolution {
 public:
  Resolution() = default;
  Resolution(QSize logical, QSize device, QRect part = {});
  bool AtSize() const { return atSize_; }
  // How a canvas of w x h pixels is laid out at this resolution: its size in
  // device pixels and the painter transform onto it. False at its own size.
  bool Layout(int w, int h, QSize* size, QTransform* toDevice) const;
  const QSize& Logical() const { return logical_; }

 private:
  bool atSize_ = false;
  QSize logical_, device_;
  QRect part_;
};

// An opaque canvas to paint on (32-bit, alpha always full).
QImage Canvas(int w, int h, const QColor& fill, const Resolution& at);
// The finished picture as the game stores it: 24-bit, no alpha (at a size:
// 32-bit opaque, which the screen draws without converting).
QImage Finish(const QImage& img, const Resolution& at);
// Smooth drawing; on a canvas made at a resolution the drawing keeps its
// pixel coordinates.
void Smooth(QPainter& p);
void Smooth(QPainter& p, const Resolution& at);

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Alpha(const QColor& c, int alpha);

// A font of the game at a pixel size ("Arial" and "MS Sans Serif" give the
// sans face, "Verdana" the wide one).
QFont Font(int px, bool bold = true, const QString& face = QStringLiteral("Arial"));

// The TV lozenge: a bar with pointed ends, the tips at r.left() and r.right()
// on the middle line, the long edges taper long.
QPainterPath LozengePath(const QRectF& r, double taper);
// Halo, gradient body, gloss, inner shade and the thin bright rim.
void DrawLozenge(QPainter& p, const QRectF& r, double taper, Tone tone);
// Same, with the rim colour given (the gold-rimmed amount banners).
void DrawLozenge(QPainter& p, const QRectF& r, double taper, Tone tone, const QColor& rim);
// The thin bright line the bars hang on, from x0 to x1 at height y.
void DrawRail(QPainter& p, double y, double x0, double x1);
// The title band: a gold-rimmed lozenge hung on a rail through its middle
// line, the rail running from x0 to x1.
void DrawTitleBand(QPainter& p, const QRectF& band, double taper, double railX0, double railX1);
// A gold diamond stud, `radius` from its centre to each point: where a title
// band or a title meets its rail.
void DrawStud(QPainter& p, QPointF centre, double radius);

// Text with a soft dark shadow under it (readable on any of the tones).
void ShadowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f, const QColor& fill,
                const QColor& shadow = QColor(0, 0, 0, 170));
// Text with a glow of the given colour around it.
void GlowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f, const QColor& fill,
              const QColor& glow, int radius = 3);
// Text filled with a vertical gold gradient and a dark outline.
void GoldText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f);

// A cone of light from a narrow top to a wide bottom, fading downwards.
void Beam(QPainter& p, QPointF top, double topWidth, QPointF bottom, double bottomWidth, const QColor& c, int alpha);
// A round soft glow.
void Glow(QPainter& p, QPointF c, double radius, const QColor& col, int alpha);
// A four-pointed star glint.
void Glint(QPainter& p, QPointF c, double radius, const QColor& col);
// Darkens the corners of a rectangle.
void Vignette(QPainter& p, const QRectF& r, int strength);

// The telephone handset, fitted into the rectangle.
void Handset(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline);

}  // namespace res::art
