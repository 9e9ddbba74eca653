#pragma once
// The drawing kit every clip is made of: the dark studio, light beams, glows,
// lozenges, sparkles and confetti, all in the game's palette.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <cstdint>

namespace clipgen {

// Repeatable "random" numbers: the same arguments give the same value on
// every machine, so two builds make the same clips.
double Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
double HashRange(double lo, double hi, std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

double Clamp01(double v);
double Smooth(double edge0, double edge1, double x);  // smoothstep
double EaseOutBack(double x);
double Mix(double a, double b, double k);
QColor MixColor(const QColor& a, const QColor& b, double k);
QColor WithAlpha(const QColor& c, double alpha);

// The still studio every full-screen clip starts from: dark hall, navy glow on
// the back wall, a row of lozenges on the horizon, the round stage floor and
// the lighting rig. `floor` 0 leaves the stage out.
QImage StudioBackdrop(int w, int h, bool floor = true);

// Additive light: these draw with the Plus mode so overlapping light adds up.
void Beam(QPainter& p, QPointF from, double angleDeg, double length, double spread, const QColor& c, double strength);
void Glow(QPainter& p, QPointF at, double radius, const QColor& c, double strength);
void GlowEllipse(QPainter& p, QPointF at, double rx, double ry, const QColor& c, double strength);
void Sparkle(QPainter& p, QPointF at, double radius, const QColor& c, double strength);

// Solid shapes (normal painting).
void Lozenge(QPainter& p, QPointF at, double halfW, double halfH, const QColor& fill, const QColor& rim,
             double rimWidth);
// The show's emblem: a gold-rimmed navy lozenge with a question mark.
void Emblem(QPainter& p, QPointF at, double scale, double shine);
// Text with a soft glow behind it, centred on `at`.
void GlowText(QPainter& p, QPointF at, const QString& text, int pixels, const QColor& c, double alpha, double glow);
// Confetti: piece `i` of a shower over a w x h picture at time t.
void Confetti(QPainter& p, int i, double t, int w, int h, double alpha);
// Darken the whole picture towards black by `amount` 0 ... 1.
void Dim(QPainter& p, int w, int h, double amount);

}  // namespace clipgen
