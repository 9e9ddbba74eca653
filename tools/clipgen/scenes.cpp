// What each clip shows. Times are seconds from the clip's start; the
// full-screen clips are laid out for 640 x 480.
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "clips.h"
#include "core/clip_frames.h"
#include "core/prizes.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"
#include "resources/style.h"
#include "studio.h"
#include "synth.h"

namespace clipgen {

using namespace res::style;

namespace {
constexpr double kPi = 3.14159265358979323846;

// The lamps hanging on the rig across the top of the studio.
QPointF Lamp(int i) {
  // Eleven lamps, 0 to 10, fit the width: lamp 0 is at x = 32, lamp 5 in the middle at 320 and
  // lamp 10 at 608. Lamps i and 10 - i mirror each other, which the scenes use for paired beams.
  return QPointF(32 + i * 57.6, 22);
}

// The angle (0 = straight down, positive to the left) that points a beam from `from` at `to`.
double AimAt(QPointF from, QPointF to) {
  const QPointF d = to - from;
  // The x difference goes in first, so the angle is measured from the vertical. From lamp 0 at
  // (32, 22) to (320, 330) the differences are 288 and 308, about 43 degrees; from lamp 5 to the
  // same point it is 0.
  return std::atan2(d.x(), d.y()) * 180.0 / kPi;
}

void Paste(QPainter& p, const QImage& img) {
  // Source mode copies the picture instead of blending it. The mode is set back by hand because
  // there is no save and restore here, and whatever is drawn next expects normal blending.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, img);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Light over the whole picture.
void Flash(QPainter& p, const Frame& f, const QColor& c, double strength) {
  // One step of an 8-bit channel is about 0.0039, so a weaker flash would hardly change a pixel
  // and the full-picture fill is skipped.
  if (strength < 0.004) return;
  p.save();
  // Plus mode adds the light to what is there, so bright parts run to full white while dark ones
  // are only lifted. Draw the flash after whatever it should light up.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.fillRect(QRect(0, 0, f.w, f.h), WithAlpha(c, strength));
  p.restore();
}

// Text drawn at a scale around its own centre.
void ScaledText(QPainter& p, QPointF at, double scale, const QString& text, int px, const QColor& c, double alpha,
                double glow) {
  if (scale <= 0.01) return;
  p.save();
  // Moving the origin to the text's centre before scaling makes the text grow in place; scaling
  // first would shift it across the picture.
  p.translate(at);
  if (std::abs(scale - 1) > 0.002) p.scale(scale, scale);  // at rest it stays sharp
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  GlowText(p, QPointF(0, 0), text, px, c, alpha, glow);
  p.restore();
}

// Light rising from the stage: small sparkles drifting up and fading.
void RisingSparkles(QPainter& p, double t, int count, double fromY, double height, double spreadX, const QColor& c,
                    double strength, std::uint32_t seed) {
  // No sparkle is stored between frames: each position follows from t, the seed and i alone, and
  // the last number given to HashRange separates speed, phase, x and size. Scenes pass different
  // seeds so that their patterns differ.
  for (int i = 0; i < count; ++i) {
    const double speed = HashRange(40, 95, seed, i, 1);
    const double phase = HashRange(0, height, seed, i, 2);
    // With speed 60, phase 100 and height 300, t = 4 gives 340, which wraps to 40 above fromY. The
    // sparkle then climbs to 300 and starts again at the bottom.
    const double travel = std::fmod(t * speed + phase, height);
    const double k = travel / height;
    const double x = 320 + HashRange(-spreadX, spreadX, seed, i, 3) + 8 * std::sin(t * 2 + i);
    // The first sine is 0 at both ends of the climb, which hides the jump from top to bottom. The
    // last factor twinkles between 0.2 and 1.
    const double a = std::sin(kPi * k) * strength * (0.6 + 0.4 * std::sin(t * 9 + i * 1.7));
    Sparkle(p, QPointF(x, fromY - travel), HashRange(3, 7, seed, i, 4), c, a);
  }
}

// An expanding ring of light on the stage plane.
void Shockwave(QPainter& p, QPointF at, double age, double life, double maxR, const QColor& c, double strength) {
  // Callers pass the time since the ring's start and may pass a negative one, so a ring still to
  // come and one already spent both draw nothing.
  if (age < 0 || age > life) return;
  const double k = age / life;
  // The ring runs out fast and then slows: with maxR = 280 it starts at 20, is at 265 halfway
  // through its life and ends at 300. The smaller vertical radius below lays it flat on the stage.
  const double r = 20 + maxR * (1 - std::pow(1 - k, 3));
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(c, strength * (1 - k)), 3.0 + 5 * (1 - k)));
  p.drawEllipse(at, r, r * 0.42);
  p.restore();
}

// ---------------------------------------------------------------- r1
// A right answer on the first steps: the emblem flares, rings run out over
// the stage and gold sparkles rise. The lower band stays quiet for the banner.
class RightSmall : public Scene {
 public:
  // The backdrop is painted once here and only copied for each frame.
  RightSmall() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    const QPointF c(320, 185);
    const double in = Smooth(0, 0.6, t);
    for (int i = 0; i < 12; ++i) {
      const double a = i * 30 + t * 16;
      // 1 for a beam pointing straight down and 0 for one level or pointing up. The length
      // therefore falls from 300 to 130 as a beam swings downwards, which keeps the turning star
      // out of the lower band.
      const double down = std::max(0.0, std::cos(a * kPi / 180));
      Beam(p, c, a, 300 - 170 * down, 24, kGold, 0.16 * in);
    }
    Beam(p, Lamp(1), -28 + 16 * std::sin(t * 1.4), 430, 70, kCyan, 0.30 * in);
    Beam(p, Lamp(9), 28 - 16 * std::sin(t * 1.4), 430, 70, kCyan, 0.30 * in);
    // The rings start at 0.15, 0.55 and 0.95 s, so the last one is gone at 2.45 s, well inside the
    // 4.4 s clip.
    for (int k = 0; k < 3; ++k) Shockwave(p, QPointF(320, 250), t - 0.15 - k * 0.4, 1.5, 280, kGoldLight, 0.8);
    Glow(p, c, 300, kGoldLight, 0.85 * (1 - Smooth(0, 0.8, t)));
    Emblem(p, c, 0.6 + 0.4 * EaseOutBack(t / 0.7), 0.4 + 0.3 * std::sin(t * 5));
    RisingSparkles(p, t, 34, 350, 300, 240, kGold, 0.9 * in, 11);
    ScaledText(p, QPointF(320, 318), 0.8 + 0.2 * EaseOutBack((t - 0.45) / 0.5), QStringLiteral("SPRÁVNĚ!"), 44, kGold,
               Smooth(0.45, 0.8, t), 0.9);
  }

 private:
  QImage back_;
};

// ---------------------------------------------------------------- r23
// The right answer higher up the ladder: a wreath of lozenges circles the
// emblem and beams cross over the stage.
class RightMiddle : public Scene {
 public:
  RightMiddle() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    const QPointF c(320, 180);
    const double in = Smooth(0, 0.5, t);
    GlowEllipse(p, QPointF(90, 190), 160, 120, kPurple, 0.55 * in);
    GlowEllipse(p, QPointF(550, 190), 160, 120, kPurple, 0.55 * in);
    // Lamps 1 to 4 are paired with 9 to 6. The same swing with its sign turned round makes the two
    // sides mirror each other, and lamp 5 stays dark.
    for (int i = 0; i < 4; ++i) {
      const double sw = 30 * std::sin(t * 1.7 + i * 1.3);
      const QColor col = i % 2 ? kGoldLight : kCyan;
      Beam(p, Lamp(1 + i), 20 + sw, 440, 64, col, 0.30 * in);
      Beam(p, Lamp(9 - i), -20 - sw, 440, 64, col, 0.30 * in);
    }
    for (int k = 0; k < 3; ++k) Shockwave(p, QPointF(320, 250), t - 0.1 - k * 0.55, 1.6, 280, kGold, 0.7);
    Glow(p, c, 320, kWhite, 0.75 * (1 - Smooth(0, 0.7, t)));
    // Lozenges on an ellipse round the emblem; the back half behind it.
    auto wreath = [&](bool front) {
      for (int i = 0; i < 14; ++i) {
        const double a = (i / 14.0) * 2 * kPi + t * 1.1;
        // Also the vertical place on the ellipse: positive is lower in the picture and counts as
        // nearer to the viewer. A lozenge at exactly 0 belongs to the front pass, so none is drawn
        // twice or left out.
        const double depth = std::sin(a);
        if ((depth >= 0) != front) continue;
        // The wreath tightens from 180 to 150 in the first 0.9 s, ending 187.5 wide and 57 high to
        // each side of the centre.
        const double r = 150 + 30 * (1 - Smooth(0, 0.9, t));
        const QPointF at = c + QPointF(std::cos(a) * r * 1.25, depth * r * 0.38);
        // Size runs from 0.4 at the far point to 1 at the near one, and the share of kNight in the
        // colour below from 0.7 to 0.
        const double s = 0.7 + 0.3 * depth;
        Lozenge(p, at, 11 * s, 8 * s, MixColor(kGold, kNight, 0.35 - 0.35 * depth), WithAlpha(kGoldLight, 0.9), 1.2);
        if (front) Glow(p, at, 16, kGold, 0.35 * in);
      }
    };
    wreath(false);
    Emblem(p, c, 0.55 + 0.45 * EaseOutBack(t / 0.65), 0.5 + 0.4 * std::sin(t * 4));
    wreath(true);
    RisingSparkles(p, t, 26, 350, 290, 260, kGoldLight, 0.8 * in, 23);
    ScaledText(p, QPointF(320, 322), 0.85 + 0.15 * EaseOutBack((t - 0.5) / 0.5), QStringLiteral("SPRÁVNÁ ODPOVĚĎ"), 38,
               kGold, Smooth(0.5, 0.85, t), 0.9);
  }

 private:
  QImage back_;
};

// ---------------------------------------------------------------- r4
// The top prize: a gold flash, fireworks, confetti all the way through,
// sweeping beams and the amount in big gold letters.
class TopPrize : public Scene {
 public:
  TopPrize() : back_(StudioBackdrop(640, 480)) {
    QPainter p(&back_);
    p.setRenderHint(QPainter::Antialiasing);
    GlowEllipse(p, QPointF(320, 200), 420, 260, kGold, 0.22);
    amount_ = prizes::OdpovidajiciPenize(15);
    // Without an amount for 15 the clip still needs its big line, so a general wording takes its
    // place.
    if (amount_.isEmpty()) amount_ = QStringLiteral("HLAVNÍ VÝHRA");
  }
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    // Starts at 1 on each half second and drops quickly: a quarter of a second later it is 0.125.
    // The glow, the emblem and the amount pulse with it.
    const double beat = std::pow(1 - std::fmod(t, 0.5) / 0.5, 3);  // the music's quarter notes
    const double in = Smooth(0, 0.4, t);
    GlowEllipse(p, QPointF(320, 190), 220, 140, kGold, 0.12 * beat * in);
    for (int i = 0; i < 10; ++i) {
      const double sway = 32 * std::sin(t * (1.1 + 0.15 * (i % 3)) + i * 0.9);
      const QColor col = i % 3 == 0 ? kWhite : (i % 3 == 1 ? kGoldLight : kCyan);
      // Ten beams for eleven lamps: from i = 5 on the index moves up by one, which leaves out the
      // middle lamp. The left five lean 18 degrees one way and the right five the other.
      Beam(p, Lamp(i + (i >= 5 ? 1 : 0)), (i < 5 ? 18 : -18) + sway, 470, 70, col, 0.26 * in);
    }
    // These two stand below the bottom corners. 180 degrees points straight up, so 145 and 215
    // lean them in towards the middle, with a slow swing of 15 degrees.
    Beam(p, QPointF(-10, 490), 180 - 35 - 15 * std::sin(t * 0.9), 520, 80, kGold, 0.28 * in);
    Beam(p, QPointF(650, 490), 180 + 35 + 15 * std::sin(t * 0.9), 520, 80, kGold, 0.28 * in);
    Fireworks(p, t);
    const QPointF c(320, 150);
    Emblem(p, c, 0.55 + 0.55 * EaseOutBack(t / 0.8), 0.6 + 0.4 * beat);
    ScaledText(p, QPointF(320, 268), 0.7 + 0.3 * EaseOutBack((t - 0.7) / 0.5), QStringLiteral("VYHRÁLI JSTE"), 32,
               kWhite, Smooth(0.7, 1.0, t), 0.6);
    ScaledText(p, QPointF(320, 330), 0.4 + 0.6 * EaseOutBack((t - 1.1) / 0.7), amount_, 58, kGold, Smooth(1.1, 1.4, t),
               1.0 + 0.4 * beat);
    RisingSparkles(p, t, 30, 470, 440, 300, kGoldLight, 0.9 * in, 41);
    const double rain = Smooth(0.3, 1.2, t);
    for (int i = 0; i < 140; ++i) Confetti(p, i, t + 3.0, 640, 480, rain);
    // The opening flash.
    Flash(p, f, kGoldLight, 0.9 * (1 - Smooth(0, 0.7, t)));
  }

 private:
  void Fireworks(QPainter& p, double t) {
    static const QColor colours[] = {kGoldLight, kCyan, kWhite, QColor(200, 120, 255), kGold, kOrangeLight};
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Bursts start about 0.9 s apart and burn for 1.7 s, so neighbours overlap. The last, b = 21,
    // starts between 19.3 and 19.7 s, still inside the 20.4 s clip.
    for (int b = 0; b < 22; ++b) {
      const double start = 0.4 + b * 0.9 + HashRange(0, 0.4, b, 90);
      const double age = t - start;
      const double life = 1.7;
      if (age < 0 || age > life) continue;
      const QPointF c(HashRange(70, 570, b, 91), HashRange(60, 230, b, 92));
      const QColor col = colours[b % 6];
      const double fade = 1 - age / life;
      // The flash at the burst's centre lasts only its first 0.3 s; the sparks go on fading to the
      // end of its life.
      if (age < 0.3) Glow(p, c, 70, col, 0.8 * (1 - age / 0.3));
      for (int j = 0; j < 40; ++j) {
        const double a = j * (2 * kPi / 40) + HashRange(0, 0.12, b, j);
        const double v = HashRange(95, 150, b, j, 1);
        // Speed that dies away as if by drag: the sparks shoot out and then nearly stop. With v =
        // 110 the distance tends to 100 and is about 98 when the burst ends.
        const double dist = v * (1 - std::exp(-age * 2.2)) / 2.2 * 2.0;
        // The squared term is the fall, the same for all sparks of a burst: 28 pixels down after
        // one second and about 81 at the end.
        const QPointF pos = c + QPointF(std::cos(a) * dist, std::sin(a) * dist + 28 * age * age);
        // The tail trails the spark at 82 % of its way out and 80 % of its fall, so the streak
        // follows the path and gets longer as the spark travels.
        const QPointF tail = c + QPointF(std::cos(a) * dist * 0.82, std::sin(a) * dist * 0.82 + 28 * age * age * 0.8);
        p.setPen(QPen(WithAlpha(col, 0.85 * fade), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tail, pos);
      }
    }
    p.restore();
  }

  QImage back_;
  QString amount_;
};

// ---------------------------------------------------------------- ex
// The end of a game: the lights go down one by one and the studio dims.
class GameOver : public Scene {
 public:
  GameOver() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    // One factor for beams, emblem, floor glow and sparkles, so that they go out together between
    // 0.8 and 6.8 s.
    const double fade = 1 - Smooth(0.8, 6.8, t);
    for (int i = 0; i < 4; ++i) {
      const double settle = Smooth(0, 6, t);
      // The beams sink towards the vertical over six seconds. The first goes from 30 to 6 degrees
      // and the second from 38 to 9; the other two lean the opposite way.
      const double a = (i < 2 ? 1 : -1) * Mix(30 + 8 * i, 6 + 3 * i, settle);
      // i = 0 and 1 take lamps 2 and 3, i = 2 and 3 take lamps 7 and 8.
      Beam(p, Lamp(i < 2 ? 2 + i : 7 + i - 2), a, 420, 60, kNavyLight.lighter(150), 0.30 * fade);
    }
    for (int i = 0; i < 11; ++i) {
      // The middle lamp goes out first, at 0.9 s, and each step outwards takes 0.55 s more. The
      // outermost pair starts at 3.65 s and is dark at 4.05 s.
      const double off = 0.9 + std::abs(5 - i) * 0.55;
      Glow(p, Lamp(i), 14, kSteel, 0.7 * (1 - Smooth(off, off + 0.4, t)));
    }
    const QPointF c(320, 185);
    GlowEllipse(p, QPointF(320, 300), 260, 80, kNavyLight, 0.35 * fade);
    Emblem(p, c, 0.9, 0.35 * fade);
    GlowText(p, QPointF(320, 318), QStringLiteral("DĚKUJEME ZA HRU"), 34, kGold, Smooth(0.4, 1.4, t), 0.6);
    RisingSparkles(p, t, 14, 350, 260, 220, kSteel, 0.45 * fade, 57);
    // Has to stay last so that it darkens the text and the emblem too. It reaches its full 0.6 at
    // 7.2 s, shortly before the clip ends at 7.6 s.
    Dim(p, f.w, f.h, 0.6 * Smooth(1.2, 7.2, t));
  }

 private:
  QImage back_;
};

// ---------------------------------------------------------------- aud
// The audience votes: rows of seats seen from the stage, each keypad lighting
// up in the colour of its vote as the hall fills with answers.
class AudienceVote : public Scene {
 public:
  AudienceVote() {
    back_ = QImage(640, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&back_);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0.0, QColor(1, 2, 10));
    g.setColorAt(0.3, kNight);
    g.setColorAt(1.0, QColor(8, 12, 44));
    // A new QImage holds undefined pixels; this opaque fill over the whole picture gives each of
    // them a value before the half-transparent layers go on.
    p.fillRect(back_.rect(), g);
    GlowEllipse(p, QPointF(320, 120), 420, 120, kNavyLight, 0.35);
    for (int i = 0; i < 11; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 38, 78));
      p.drawRoundedRect(QRectF(Lamp(i).x() - 7, 12, 14, 12), 3, 3);
    }
    p.fillRect(QRectF(0, 14, 640, 5), QColor(18, 24, 52));
    // Rows from the back (small, high) to the front (large, low).
    for (int r = 0; r < 6; ++r) {
      // Spacing grows by 8 a row, so nearer rows hold fewer, larger people: 22 seats at the back
      // and 9 in front, 84 in all.
      const double spacing = 30 + r * 8;
      const double hr = 6 + r * 1.7;
      const double rowY = 140 + r * 50 + r * r * 1.6;
      const double rail = rowY + hr * 2.6;
      const int n = static_cast<int>(680 / spacing);
      for (int i = 0; i < n; ++i) {
        // Odd rows are shifted by half a seat, which puts their heads in the gaps of the row
        // behind.
        const double x = -20 + spacing * (i + 0.5) + (r % 2 ? spacing * 0.5 : 0);
        // Bends each row: the lift is 14 in the middle and about 3 at the picture's edges. The
        // rail below uses the same formula, so a change here must be made there as well.
        const double arc = 14 * (1 - std::pow((x - 320) / 360, 2));
        const QPointF head(x, rowY - arc);
        const QColor body(14 + r * 4, 20 + r * 5, 60 + r * 9);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(head.x() - hr * 1.45, head.y() + hr * 0.8, hr * 2.9, hr * 2.4), hr * 0.9, hr * 0.9);
        p.setBrush(body.lighter(112));
        p.drawEllipse(head, hr, hr * 1.1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(WithAlpha(kNavyLight, 0.55), 1.2));
        // Qt counts arc angles in sixteenths of a degree. This one runs from 30 to 150 degrees, a
        // rim of light over the top of the head.
        p.drawArc(QRectF(head.x() - hr, head.y() - hr * 1.1, hr * 2, hr * 2.2), 30 * 16, 120 * 16);
        // The pad ends a tenth of hr above the rail's upper edge, so the rail, painted after the
        // row's seats, does not cover it.
        const QRectF pad(head.x() - hr * 0.7, rail - arc - hr * 0.9, hr * 1.4, hr * 0.8);
        p.setPen(QPen(QColor(70, 80, 120), 1));
        p.setBrush(QColor(20, 24, 40));
        p.drawRoundedRect(pad, 2, 2);
        // Only the place and row are known here; the vote's time and answer are filled in once all
        // seats exist.
        seats_.push_back(Seat{pad, r});
      }
      QLinearGradient rg(0, rail, 0, rail + 6 + r);
      rg.setColorAt(0.0, QColor(26, 36, 90));
      rg.setColorAt(1.0, QColor(6, 8, 26));
      p.setPen(Qt::NoPen);
      p.setBrush(rg);
      // The upper edge is traced from left to right and the lower one back again, 5 + r deeper.
      // Steps of 16 divide 640 exactly, so both edges reach the picture's sides.
      QPainterPath railPath;
      railPath.moveTo(0, rail - 14 * (1 - std::pow(320.0 / 360, 2)));
      for (int x = 0; x <= 640; x += 16) railPath.lineTo(x, rail - 14 * (1 - std::pow((x - 320) / 360.0, 2)));
      for (int x = 640; x >= 0; x -= 16) railPath.lineTo(x, rail + 5 + r - 14 * (1 - std::pow((x - 320) / 360.0, 2)));
      railPath.closeSubpath();
      p.drawPath(railPath);
    }
    // Each seat's vote: when it comes in and which answer it is.
    for (size_t i = 0; i < seats_.size(); ++i) {
      const double u = Hash01(static_cast<std::uint32_t>(i), 301);
      // Votes come in between 1.2 and 12.2 s, which leaves the full hall standing for the last
      // four seconds. The exponent below 1 moves votes later: u = 0.5 gives about 7.5 s instead of
      // 6.7.
      seats_[i].at = 1.2 + 11.0 * std::pow(u, 0.8);
      // Cutting off the fraction gives 0 to 3, the index into the four colours in Draw; 0.6 gives
      // 2. It relies on Hash01 staying below 1.
      seats_[i].answer = static_cast<int>(Hash01(static_cast<std::uint32_t>(i), 302) * 4);
    }
  }

  void Draw(QPainter& p, const Frame& f) override {
    static const QColor answerColour[4] = {kCyan, kGold, kGreenLight, kOrangeLight};
    const double t = f.t;
    Paste(p, back_);
    Beam(p, Lamp(2), -40 * std::sin(t * 0.55), 520, 90, kNavyLight.lighter(140), 0.26);
    Beam(p, Lamp(8), 40 * std::sin(t * 0.55 + 1.3), 520, 90, kNavyLight.lighter(140), 0.26);
    int voted = 0;
    p.save();
    // The votes are counted afresh from t for each frame, so no state has to be carried from one
    // frame to the next.
    for (const Seat& s : seats_) {
      if (t < s.at) continue;
      ++voted;
      const QColor c = answerColour[s.answer];
      const double age = t - s.at;
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(s.pad, 2, 2);
      const QPointF mid = s.pad.center();
      // A new vote flares at 1.15 and settles to 0.35 within about a second. The radius grows with
      // the row, from 8 at the back to 20.5 in front.
      Glow(p, mid, 8 + s.row * 2.5, c, 0.35 + 0.8 * std::exp(-age * 4));
    }
    p.restore();
    GlowText(p, QPointF(190, 62), QStringLiteral("HLASOVÁNÍ PUBLIKA"), 30, kGold, Smooth(0, 0.6, t), 0.7);
    // How much of the hall has voted, along the bottom.
    const double share = seats_.empty() ? 0 : static_cast<double>(voted) / seats_.size();
    p.setPen(QPen(WithAlpha(kSteel, 0.7), 1));
    p.setBrush(QColor(6, 10, 34));
    p.drawRoundedRect(QRectF(150, 455, 340, 12), 6, 6);
    QLinearGradient bar(150, 0, 490, 0);
    bar.setColorAt(0, kGold);
    bar.setColorAt(1, kGoldLight);
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    // Before the first vote there is no bar at all, rather than a rounded rectangle of zero width.
    if (share > 0) p.drawRoundedRect(QRectF(152, 457, 336 * share, 8), 4, 4);
    GlowText(p, QPointF(560, 461), QStringLiteral("%1 %").arg(static_cast<int>(std::lround(share * 100))), 18, kWhite,
             1.0, 0.3);
  }

 private:
  struct Seat {
    QRectF pad;
    int row;
    double at = 0;
    int answer = 0;
  };
  QImage back_;
  std::vector<Seat> seats_;
};

// ---------------------------------------------------------------- tel
// A phone call is placed: the keypad dials, then signal waves run from the
// handset to the friend.
class PhoneCall : public Scene {
 public:
  PhoneCall() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    Dim(p, f.w, f.h, 0.25);
    Beam(p, Lamp(2), 8 + 6 * std::sin(t * 1.5), 380, 60, kCyan, 0.22);
    Beam(p, Lamp(8), -8 - 6 * std::sin(t * 1.5), 380, 60, kCyan, 0.22);
    const QPointF hs(170, 235);
    // The handset shakes by up to 3 degrees either way, about six times a second, and only once
    // dialling is over.
    const double ring = t > 2.2 ? std::sin(t * 38) * 3 * Smooth(2.2, 2.4, t) : 0;
    Glow(p, hs, 150, kNavyLight, 0.5);
    Handset(p, hs, -14 + ring, 1.0);

    // Dialling.
    const char* keys = "123456789*0#";
    // Places in `keys`, not digits: 6 is the key "7" and 10 is the key "0".
    const int sequence[] = {6, 0, 2, 4, 1, 7, 8, 3, 5, 10};
    // The keypad starts to fade just before the last key is released: key 9 goes down at 1.96 s
    // and up at 2.12 s.
    const double pad = 1 - Smooth(2.1, 2.6, t);
    int pressed = -1, count = 0;
    for (int k = 0; k < 10; ++k) {
      const double at = 0.25 + k * 0.19;
      if (t >= at) {
        // The loop runs on through all keys whose time has come, so the last one sets the number
        // of lozenges in the display. `pressed` stays -1 in the short gaps between keys, and then
        // no key is lit.
        count = k + 1;
        if (t < at + 0.16) pressed = sequence[k];
      }
    }
    if (pad > 0.01) {
      p.save();
      p.setOpacity(pad);
      const QPointF o(390, 150);
      p.setPen(QPen(WithAlpha(kSteel, 0.8), 1.5));
      p.setBrush(QColor(6, 12, 44));
      p.drawRoundedRect(QRectF(o.x() - 12, o.y() - 58, 190, 40), 8, 8);
      for (int d = 0; d < count; ++d)
        Lozenge(p, QPointF(o.x() + 10 + d * 16.5, o.y() - 38), 5, 7, kGold, kGoldLight, 1);
      for (int k = 0; k < 12; ++k) {
        // Three columns and four rows: k = 10 lands in column 1 of row 3, the middle of the bottom
        // row.
        const QPointF kc = o + QPointF(26 + (k % 3) * 62, 18 + (k / 3) * 50);
        const bool lit = k == pressed;
        QLinearGradient g(kc.x(), kc.y() - 18, kc.x(), kc.y() + 18);
        g.setColorAt(0, lit ? kGoldLight : kNavyLight);
        g.setColorAt(1, lit ? kGold : kNavy);
        p.setBrush(g);
        p.setPen(QPen(lit ? kGoldLight : kSteel, 1.5));
        p.drawRoundedRect(QRectF(kc.x() - 25, kc.y() - 19, 50, 38), 9, 9);
        if (lit) Glow(p, kc, 46, kGold, 0.8);
        p.setFont(res::PixelFont("Arial", 22, true));
        p.setPen(lit ? kNight : kWhite);
        p.drawText(QRectF(kc.x() - 25, kc.y() - 19, 50, 38), Qt::AlignCenter, QString(QChar(keys[k])));
      }
      p.restore();
    }

    // Signal waves from the handset to the friend on the right.
    const double waves = Smooth(2.2, 2.5, t);
    if (waves > 0) {
      const QPointF friendAt(520, 230);
      p.save();
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      p.setBrush(Qt::NoBrush);
      for (int k = 0; k < 6; ++k) {
        // Six waves a quarter of a second apart fill the 1.5 s cycle evenly, so one starts as
        // another ends. When the waves fade in, k = 5 is already 1.25 s old, with a radius of
        // about 327.
        const double age = std::fmod(t - 2.2 + k * 0.25, 1.5);
        if (t - 2.2 + k * 0.25 < 0 || age < 0) continue;
        const double r = 40 + age * 230;
        // Each wave is gone when its age reaches 1.5, which hides the jump back to the small
        // radius.
        const double a = waves * (1 - age / 1.5);
        p.setPen(QPen(WithAlpha(kCyan, 0.85 * a), 4));
        // 70 degrees centred on the three o'clock direction, so the waves open to the right,
        // towards the friend.
        p.drawArc(QRectF(hs.x() - r, hs.y() - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
      }
      p.restore();
      const double reach = Smooth(2.9, 3.2, t);
      Glow(p, friendAt, 90, kCyan, 0.6 * reach * (0.7 + 0.3 * std::sin(t * 14)));
      Lozenge(p, friendAt, 44 * waves, 30 * waves, kNavy, WithAlpha(kGoldLight, waves), 3);
      if (waves > 0.5) Handset(p, friendAt, 20, 0.42 * waves);
    }
    // Goes through 0, 1, 2 and 3 dots, a third of a second each. Spaces fill up the missing dots,
    // so the string keeps the same number of characters.
    const int dots = static_cast<int>(t * 3) % 4;
    GlowText(p, QPointF(320, 412),
             QStringLiteral("VOLÁNÍ PŘÍTELI") + QString(dots, QChar('.')) + QString(3 - dots, QChar(' ')), 34, kWhite,
             Smooth(0.1, 0.5, t), 0.6);
  }

 private:
  // Drawn around its own origin, so one routine serves both the large handset and the friend's
  // small one. `angle` is in degrees and turns the whole shape.
  static void Handset(QPainter& p, QPointF at, double angle, double scale) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.scale(scale, scale);
    QLinearGradient g(0, -90, 0, 40);
    g.setColorAt(0, kGoldLight);
    g.setColorAt(1, QColor(160, 105, 20));
    QPainterPath grip;
    grip.moveTo(-75, -20);
    grip.cubicTo(-45, -75, 45, -75, 75, -20);
    p.setBrush(Qt::NoBrush);
    // The same curve is drawn twice: a dark stroke 30 wide and over it a gold one 24 wide, which
    // leaves an outline of 3 on each side.
    p.setPen(QPen(QColor(40, 26, 4), 30, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grip);
    p.setPen(QPen(QBrush(g), 24, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grip);
    for (int side : {-1, 1}) {
      p.save();
      // The ear and mouth pieces face down and in, across the ends of the grip.
      p.translate(side * 80, -4);
      p.rotate(-side * 32);
      p.setPen(QPen(QColor(40, 26, 4), 3));
      p.setBrush(g);
      p.drawRoundedRect(QRectF(-30, -14, 60, 34), 14, 14);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 40, 8));
      for (int h = -1; h <= 1; ++h) p.drawEllipse(QPointF(h * 12, 8), 3, 3);
      p.restore();
    }
    p.restore();
  }
  QImage back_;
};

// ---------------------------------------------------------------- ff-int
// The qualifier starts: four answer bars fly in out of order and slide into
// place while the lights sweep.
class QualifierIntro : public Scene {
 public:
  QualifierIntro() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    for (int i = 0; i < 3; ++i) {
      Beam(p, Lamp(1 + i * 2), 25 * std::sin(t * 2.2 + i), 460, 70, kPurple.lighter(200), 0.3);
      Beam(p, Lamp(9 - i * 2), -25 * std::sin(t * 2.2 + i), 460, 70, kCyan, 0.3);
    }
    GlowText(p, QPointF(320, 72), QStringLiteral("SEŘAĎTE ODPOVĚDI"), 38, kGold, Smooth(0.1, 0.5, t), 0.8);
    // Where each letter starts (shuffled) and where it ends (in order).
    const int startSlot[4] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
      // Arrival goes by slot, not by letter: the top bar comes first at 0.25 s and the bottom one
      // at 0.85 s.
      const double arrive = 0.25 + startSlot[i] * 0.2;
      const double fly = EaseOutBack((t - arrive) / 0.45);
      if (t < arrive) continue;
      // The sorting starts at 1.7 s, when the last bar has long landed, and each letter sets off
      // 0.12 s after the one before. A moves from y = 274 up to 150.
      const double order = Smooth(1.7 + i * 0.12, 2.3 + i * 0.12, t);
      const double y = Mix(150 + startSlot[i] * 62, 150 + i * 62, order);
      // Even slots enter from the left and odd ones from the right, their bodies starting outside
      // the picture.
      const double fromX = startSlot[i] % 2 ? 900 : -260;
      const double x = Mix(fromX, 320, fly);
      // A bar turns green only once it is all but in its final place. A lights up from 2.3 s and D
      // from 2.6 s, done at 2.9 s, just when the closing flash begins.
      Bar(p, QPointF(x, y), QString(QChar('A' + i)), order > 0.99 ? Smooth(2.3, 2.6, t - i * 0.1) : 0.0);
    }
    // Rises from 2.9 to 3.0 s and then decays. The max() holds the exponent at 0 until the peak;
    // without it the decay term would be far above 1 earlier on.
    Flash(p, f, kWhite, 0.35 * std::exp(-std::max(0.0, t - 3.0) * 5) * Smooth(2.9, 3.0, t));
  }

 private:
  // `lit` runs from 0 (blue) to 1 (green) and blends the colours in between, so the bar changes
  // over smoothly.
  static void Bar(QPainter& p, QPointF c, const QString& letter, double lit) {
    p.setPen(QPen(WithAlpha(kSteel, 0.8), 2));
    p.drawLine(QPointF(c.x() - 300, c.y()), QPointF(c.x() - 160, c.y()));
    p.drawLine(QPointF(c.x() + 160, c.y()), QPointF(c.x() + 300, c.y()));
    QPolygonF bar;
    bar << c + QPointF(-160, 0) << c + QPointF(-140, -22) << c + QPointF(140, -22) << c + QPointF(160, 0)
        << c + QPointF(140, 22) << c + QPointF(-140, 22);
    QLinearGradient g(0, c.y() - 22, 0, c.y() + 22);
    g.setColorAt(0, MixColor(kNavyLight, kGreen, lit));
    g.setColorAt(0.5, MixColor(kNavy, kGreen.darker(150), lit));
    g.setColorAt(1, MixColor(kNight, kNight, lit));
    p.setBrush(g);
    p.setPen(QPen(kSteel, 2.5));
    p.drawPolygon(bar);
    Lozenge(p, c + QPointF(-112, 0), 9, 7, kGold, kGoldLight, 1);
    GlowText(p, c + QPointF(-78, 0), letter + ":", 26, kGold, 1.0, 0.4);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 6; ++k)
      Lozenge(p, c + QPointF(-30 + k * 28, 0), 4, 4, WithAlpha(kSteel, 0.45 + 0.4 * lit), Qt::transparent, 0);
  }
  QImage back_;
};

// ---------------------------------------------------------------- lights-st
// The light show into the game: the rig switches on lamp by lamp, the beams
// fan out, close in on the stage and open the emblem with a flash.
class LightShow : public Scene {
 public:
  LightShow() : back_(StudioBackdrop(640, 480)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    Dim(p, f.w, f.h, 0.85 - 0.65 * Smooth(0.2, 2.4, t));
    const QPointF stage(320, 330);
    // A rise multiplied by a fall: the beams close in from 1.5 to 2.1 s, hold on the stage until
    // 2.6 s and are free again at 3.4 s.
    const double converge = Smooth(1.5, 2.1, t) * (1 - Smooth(2.6, 3.4, t));
    const double reveal = Smooth(2.1, 2.25, t);
    for (int i = 0; i < 11; ++i) {
      const int order = std::abs(5 - i);  // the middle lamp comes on first
      // Lamp 5 lights at 0.1 s and the outermost pair at 1.1 s, before the beams begin to close
      // in.
      const double on = 0.1 + order * 0.2;
      if (t < on) continue;
      const double bright = Smooth(on, on + 0.08, t);
      // The two halves mirror each other: the fan closes and opens again.
      const double fan = (i - 5) * -7.0 * (1 + 0.9 * std::sin(t * 2.2)) + 5 * std::sin(t * 3 + i);
      const double angle = Mix(fan, AimAt(Lamp(i), stage), converge);
      // Both halves give the same purple at 2.1 s: the first blend has ended at 1.8 s and the
      // second is just starting, so the switch does not show.
      const QColor col = t < 2.1 ? MixColor(kCyan, kPurple.lighter(220), Smooth(0.6, 1.8, t))
                                 : MixColor(kPurple.lighter(220), kGoldLight, Smooth(2.1, 2.8, t));
      Beam(p, Lamp(i), angle, 470, 58, col, 0.34 * bright);
      Glow(p, Lamp(i), 40, kWhite, 0.9 * (1 - Smooth(on, on + 0.35, t)));
    }
    GlowEllipse(p, stage, 200, 60, kGoldLight, 0.6 * converge);
    // `reveal` brings the flash up within 0.15 s and the exponential takes it down from 2.25 s on.
    // The opening of the emblem falls behind this light.
    Glow(p, QPointF(320, 200), 420, kWhite, 0.95 * reveal * std::exp(-std::max(0.0, t - 2.25) * 3.5));
    if (reveal > 0) {
      Emblem(p, QPointF(320, 180), 0.5 + 0.5 * EaseOutBack((t - 2.1) / 0.6), 0.4 + 0.3 * std::sin(t * 3));
      ScaledText(p, QPointF(320, 310), 0.9 + 0.1 * EaseOutBack((t - 2.4) / 0.5), QStringLiteral("OTAZOVNA"), 54, kGold,
                 Smooth(2.4, 2.8, t), 0.9);
      RisingSparkles(p, t, 24, 370, 300, 260, kGoldLight, 0.8 * Smooth(2.2, 2.8, t), 73);
    }
  }

 private:
  QImage back_;
};

// ---------------------------------------------------------------- lights-r2, lights-r3
// The lights after a right answer; the higher steps get more beams, gold and
// strobes.
class RightLights : public Scene {
 public:
  explicit RightLights(bool intense) : intense_(intense), back_(StudioBackdrop(640, 480)) {
    QPainter p(&back_);
    p.setRenderHint(QPainter::Antialiasing);
    GlowEllipse(p, QPointF(320, 170), 300, 150, intense_ ? kGold : kNavyLight, intense_ ? 0.3 : 0.4);
  }
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, back_);
    const double speed = intense_ ? 2.6 : 1.7;
    const int lamps = intense_ ? 11 : 6;
    const double in = Smooth(0, 0.3, t);
    Emblem(p, QPointF(320, 175), 0.65, intense_ ? 0.5 + 0.5 * std::sin(t * 6) : 0.2);
    for (int k = 0; k < lamps; ++k) {
      // Without `intense_` the six beams are spread over the rig: k = 0 to 5 gives lamps 1, 3, 5,
      // 6, 8 and 10. With it each of the eleven lamps has a beam.
      const int i = intense_ ? k : 1 + k * 2 - (k >= 3 ? 1 : 0);
      const double dir = (i % 2) ? 1 : -1;
      // Neighbouring lamps lean opposite ways, so the beams cross. The swing takes each from 42
      // degrees on one side to 18 on the other.
      const double angle = dir * (12 + 30 * std::sin(t * speed + i * 0.7));
      QColor col;
      if (intense_)
        col = k % 3 == 0 ? kWhite : kGoldLight;
      else
        col = k % 3 == 0 ? kGoldLight : (k % 3 == 1 ? kCyan : kNavyLight.lighter(170));
      const double len = 430;
      Beam(p, Lamp(i), angle, len, 64, col, (intense_ ? 0.3 : 0.34) * in);
      const double a = angle * kPi / 180;
      // The point 84 % along the beam, about 361 from the lamp. Sine gives x and cosine gives y
      // because the angle is measured from straight down.
      const QPointF hit = Lamp(i) + QPointF(std::sin(a), std::cos(a)) * (len * 0.84);
      // A pool of light appears only where the beam reaches the floor. With this length that needs
      // an angle within about 31 degrees of the vertical; a beam straight down lands at y = 383.
      if (hit.y() > 330) GlowEllipse(p, hit, 46, 13, col, 0.45 * in);
    }
    if (intense_) {
      // The rings start at 0.3, 1.4 and 2.5 s; the last one ends at 3.9 s, together with the clip.
      for (int k = 0; k < 3; ++k) Shockwave(p, QPointF(320, 400), t - 0.3 - k * 1.1, 1.4, 280, kGold, 0.7);
      RisingSparkles(p, t, 30, 420, 380, 300, kGoldLight, 0.9 * in, 97);
      // A blink every 0.45 s that falls to nothing within 0.12 s, as the max() cuts off the rest
      // of each period. The blinking fades out between 1.8 and 2.6 s.
      const double strobe = std::pow(std::max(0.0, 1 - std::fmod(t, 0.45) / 0.12), 2) * (1 - Smooth(1.8, 2.6, t));
      Flash(p, f, kWhite, 0.22 * strobe);
    } else {
      RisingSparkles(p, t, 14, 420, 360, 280, kCyan, 0.6 * in, 89);
    }
  }

 private:
  bool intense_;
  QImage back_;
};

// ---------------------------------------------------------------- fade1 ... fade3
// The small studio picture beside the question: it starts as the still and the
// studio lights sweep across it and brighten it.
class StudioFade : public Scene {
 public:
  explicit StudioFade(int which) : which_(which), still_(FadeStill(which)) {}
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    Paste(p, still_);
    // For a 3 s clip the light is fully up at 2.55 s; after that only the slight sway of the beams
    // goes on.
    const double k = Smooth(0, f.length * 0.85, t);
    if (k <= 0) return;  // the first frame is the still itself
    QColor a = kCyan, b = kNavyLight.lighter(170);
    if (which_ == 2) a = kPurple.lighter(230), b = kCyan;
    if (which_ == 3) a = kGoldLight, b = kWhite;
    // Beam places and sizes are meant for a picture 336 wide; this factor carries them over to a
    // still of another width.
    const double sx = f.w / 336.0;
    for (int i = 0; i < 5; ++i) {
      const QPointF from((20 + i * 74) * sx, -12);
      // As k goes from 0 to 1 the lean runs from 35 through 0 to -20 degrees, in opposite
      // directions for neighbouring beams, so the lights sweep across each other.
      const double angle = (i % 2 ? 1 : -1) * (35 - 55 * k) + 10 * std::sin(t * 2 + i);
      Beam(p, from, angle, 230 * sx, 34 * sx, i % 2 ? a : b, 0.42 * k);
    }
    GlowEllipse(p, QPointF(f.w / 2.0, f.h * 0.55), f.w * 0.55, f.h * 0.5, a, 0.32 * k);
    Flash(p, f, MixColor(a, kWhite, 0.5), 0.10 * k);
  }

 private:
  int which_;
  QImage still_;
};

// ---------------------------------------------------------------- odpocet
// The thirty seconds of the phone call: a ring that drains and the seconds
// left in its middle. Small, to sit in the band above the question.
class Countdown : public Scene {
 public:
  void Draw(QPainter& p, const Frame& f) override {
    const double t = f.t;
    p.fillRect(QRect(0, 0, f.w, f.h), Qt::black);
    const QRectF panel(1.5, 1.5, f.w - 3, f.h - 3);
    QLinearGradient g(0, 0, 0, f.h);
    g.setColorAt(0, QColor(12, 24, 86));
    g.setColorAt(1, kNight);
    p.setBrush(g);
    p.setPen(QPen(WithAlpha(kGold, 0.8), 2));
    p.drawRoundedRect(panel, 12, 12);

    // Counts the second that is running: 30 at the start, 1 at 29.5 s and 0 from 30 s on. The clip
    // lasts 30.8 s, so the 0 stands for its last 0.8 s.
    const int left = std::max(0, 30 - static_cast<int>(std::floor(t)));
    const double share = Clamp01(1 - t / 30.0);
    const QColor c = left > 10 ? kGold : (left > 5 ? kOrange : kRed);
    const QPointF mid(f.w / 2.0, 74);
    const double r = 44;
    // In the last five seconds the glow beats once a second, brightest on the full second; at 0 it
    // is steady again.
    GlowEllipse(p, mid, r + 14, r + 14, c, 0.25 + (left <= 5 && left > 0 ? 0.2 * std::cos(t * 2 * kPi) : 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(8, 14, 48), 10, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(mid, r, r);
    // At zero nothing may be drawn, since the round cap would leave a dot at the top of the ring.
    if (share > 0) {
      QConicalGradient cg(mid, 90);
      cg.setColorAt(0, c.lighter(130));
      cg.setColorAt(1, c.darker(120));
      p.setPen(QPen(QBrush(cg), 10, Qt::SolidLine, Qt::RoundCap));
      // Starts at twelve o'clock, and the negative span runs clockwise. At 7.5 s the share is 0.75
      // and the span -4320 sixteenths, or 270 degrees, so the free end moves back towards the top.
      p.drawArc(QRectF(mid.x() - r, mid.y() - r, 2 * r, 2 * r), 90 * 16, static_cast<int>(-share * 360 * 16));
    }
    // One small mark per second round the ring; the spent ones go dark.
    for (int s = 0; s < 30; ++s) {
      // Mark s sits 12 degrees times s clockwise from the top. With 20 s left marks 20 to 29 are
      // dark, and the ring ends at 240 degrees, the place of mark 20.
      const double a = (90 - s * 12) * kPi / 180;
      const QPointF at = mid + QPointF(std::cos(a), -std::sin(a)) * (r + 10);
      const bool spent = s >= left;
      p.setPen(Qt::NoPen);
      p.setBrush(spent ? QColor(30, 40, 80) : c.lighter(120));
      p.drawEllipse(at, 1.6, 1.6);
    }
    const double tick = std::fmod(t, 1.0);
    // The number jumps to 1.18 times its size as each second begins and has settled again about
    // half a second later.
    const double pop = left > 0 ? 1 + 0.18 * std::exp(-tick * 9) : 1;
    ScaledText(p, mid, pop, QString::number(left), 40, left > 5 ? kWhite : kOrangeLight, 1.0, 0.5);
    GlowText(p, QPointF(f.w / 2.0, 146), QStringLiteral("SEKUND"), 14, kSteel, 1.0, 0.0);
    for (int d = 0; d < 3; ++d) {
      // Each lozenge lags a little behind the one to its left, so the light runs to the right.
      // They vary between 0.35 and 1, then stay at 0.25 when the time is up.
      const double on = left > 0 ? 0.35 + 0.65 * std::max(0.0, std::sin((t * 2.5 - d * 0.25) * kPi)) : 0.25;
      Lozenge(p, QPointF(f.w / 2.0 - 22 + d * 22, 172), 7, 5, WithAlpha(kGold, on), WithAlpha(kGoldLight, on), 1);
    }
  }
};

template <class S, class... A>
std::function<std::unique_ptr<Scene>()> Make(A... args) {
  // The arguments are captured by value because the recipe outlives this call. A scene, with its
  // backdrop, is built only when EncodeClip calls make(), and each call gives a new one.
  return [=] { return std::unique_ptr<Scene>(new S(args...)); };
}

}  // namespace

QImage FadeStill(int which) {
  const QImage named = res::NamedBitmap(QStringLiteral("FADE%1").arg(which));
  // Drawn again at the clip's own pixels, as the game draws the still at a size.
  QImage still = named.isNull() ? QImage() : res::PictureAt(res::PictureSource(named), named.size() * kScale);
  // Used when there is no such bitmap; it has the usual still's size, so the rest works on it
  // unchanged.
  if (still.isNull()) still = StudioBackdrop(336 * kScale, 191 * kScale);  // keeps the clip in the studio's look
  still = still.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Height in design rows: 382 pixels are 191 rows, which is odd, so the picture below gets 192
  // rows, or 384 pixels.
  const int rows = still.height() / kScale;
  QImage out(still.width(), (rows + rows % 2) * kScale, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&out);
    // `out` starts with undefined pixels; copying replaces them, where blending could let them
    // show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, still);
    if (out.height() > still.height())  // repeat the last row to reach an even height
      p.drawImage(QRect(0, still.height(), still.width(), out.height() - still.height()), still,
                  QRect(0, still.height() - 1, still.width(), 1));
  }
  // Set only after the painting above, which counts in real pixels. From here on the picture
  // measures 336 x 192 design units, so Paste, under a painter scaled by kScale, puts it down
  // pixel for pixel.
  out.setDevicePixelRatio(kScale);
  return out;
}

const std::vector<ClipSpec>& AllClips() {
  // Built on the first call and then kept for the rest of the program, so pointers to the entries,
  // such as those in the generator's plan, stay valid.
  static const std::vector<ClipSpec> clips = [] {
    const QSize full = clip_frames::kFull;
    // Rounded up to even sides, 336 x 191 to 336 x 192, to match what FadeStill returns. FADE1
    // sets the size for all three fade clips, so the other two stills should measure the same.
    const QSize fade = [] {
      const QImage s = res::NamedBitmap(QStringLiteral("FADE1"));
      const QSize z = s.isNull() ? QSize(336, 191) : s.size();
      return QSize(z.width() + z.width() % 2, z.height() + z.height() % 2);
    }();
    // The empty last field is an empty function, which EncodeClip tests to leave out the sound
    // track.
    std::vector<ClipSpec> v;
    v.push_back({"aud", full, 16.6, 4, Make<AudienceVote>(), {}});
    v.push_back({"ex", full, 7.6, 3, Make<GameOver>(), {}});
    v.push_back({"fade1", fade, 3.0, 2, Make<StudioFade>(1), {}});
    v.push_back({"fade2", fade, 3.0, 2, Make<StudioFade>(2), {}});
    v.push_back({"fade3", fade, 3.0, 2, Make<StudioFade>(3), {}});
    v.push_back({"ff-int", full, 3.9, 3, Make<QualifierIntro>(), {}});
    v.push_back({"lights-r2", full, 3.9, 3, Make<RightLights>(false), {}});
    v.push_back({"lights-r3", full, 3.9, 4, Make<RightLights>(true), {}});
    v.push_back({"lights-st", full, 6.0, 4, Make<LightShow>(), {}});
    v.push_back({"odpocet", clip_frames::kCountdown, 30.8, 3, Make<Countdown>(), {}});
    v.push_back({"r1", full, 4.4, 3, Make<RightSmall>(), {}});
    v.push_back({"r23", full, 5.0, 4, Make<RightMiddle>(), {}});
    // The length stands here twice, for the picture and for the sound; change both together or one
    // will outlast the other.
    v.push_back({"r4", full, 20.4, 8, Make<TopPrize>(), [] { return CelebrationSound(20.4); }});
    v.push_back({"tel", full, 4.0, 3, Make<PhoneCall>(), {}});
    return v;
  }();
  return clips;
}

}  // namespace clipgen
