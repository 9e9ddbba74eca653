/*
 * Paints the pieces of a stage scene with QPainter (backdrop, light beams, glows, emblem,
 * lettering, confetti), next to the hashing and easing helpers that drive them. StudioBackdrop
 * returns a finished image, while the other painting functions draw onto the caller's painter.
 * Movement comes purely from the arguments: no clock or random generator is read, so equal inputs
 * give equal frames. Light is added with the Plus mode, so it brightens what is already there and
 * has to follow it. Rendered text and scaled emblems are kept in function statics without a lock,
 * so calls that reach them must not overlap between threads.
 */
#include "studio.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "resources/fonts.h"
#include "resources/style.h"

namespace clipgen {

using namespace res::style;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Each step can be undone, so different inputs always give different outputs. Zero maps to zero,
// though, and the constants Hash01 adds to b and c keep the arguments 0, 0, 0 from mixing to a
// zero hash.
std::uint32_t Mix32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A blurred copy: shrink and grow again, twice, which is soft enough for glows.
QImage Blurred(const QImage& src, int factor) {
  // The factor must be at least 1. A 120x80 image with factor 6 goes to 20x13, 40x26, 20x13 and
  // back to 120x80; the max keeps a side shorter than the factor from shrinking to nothing.
  const QSize small(std::max(1, src.width() / factor), std::max(1, src.height() / factor));
  QImage s = src.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  s = s.scaled(small * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return s.scaled(src.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

// Stateless noise: the same three numbers give the same value on every call, so a caller can use
// one as an item index and another as a channel.
double Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::uint32_t h = Mix32(a * 0x9e3779b1U ^ Mix32(b + 0x85ebca6bU) ^ Mix32(c * 0xc2b2ae35U + 17U));
  // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a double
  // holds it exactly.
  return (h >> 8) / 16777216.0;
}

double HashRange(double lo, double hi, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return lo + (hi - lo) * Hash01(a, b, c);
}

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// A ramp that is level at both ends: 0 at e0, 1 at e1, and flat beyond them. Smooth(0, 10, 2.5)
// has k = 0.25 and gives 0.0625 * 2.5 = 0.156. The edges must differ because their distance is the
// divisor; with e0 above e1 the ramp falls instead.
double Smooth(double e0, double e1, double x) {
  const double k = Clamp01((x - e0) / (e1 - e0));
  return k * k * (3 - 2 * k);
}

// Runs from 0 to 1 but overshoots on the way, peaking at about 1.1 near x = 0.58 before settling.
// Callers must cope with results above 1.
double EaseOutBack(double x) {
  x = Clamp01(x);
  const double c1 = 1.70158, c3 = c1 + 1;
  return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

// k is not clamped here, so values outside 0 to 1 extrapolate past a or b.
double Mix(double a, double b, double k) {
  return a + (b - a) * k;
}

QColor MixColor(const QColor& a, const QColor& b, double k) {
  // Unlike Mix, this limits k, which keeps every channel between those of the two colours.
  k = Clamp01(k);
  return QColor::fromRgbF(Mix(a.redF(), b.redF(), k), Mix(a.greenF(), b.greenF(), k), Mix(a.blueF(), b.blueF(), k),
                          Mix(a.alphaF(), b.alphaF(), k));
}

// Replaces the colour's alpha rather than multiplying it. The clamp lets callers pass computed
// strengths that run past 1.
QColor WithAlpha(const QColor& c, double alpha) {
  QColor out = c;
  out.setAlphaF(Clamp01(alpha));
  return out;
}

QImage StudioBackdrop(int w, int h, bool floor) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Fixed measurements below are laid out on a 640x480 grid and stretched separately in each
  // direction.
  const double sx = w / 640.0, sy = h / 480.0;

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(1, 2, 10));
  sky.setColorAt(0.45, kNight);
  sky.setColorAt(0.62, QColor(8, 14, 52));
  sky.setColorAt(1.0, QColor(2, 3, 14));
  // A new QImage holds undefined pixels, so this fill has to cover all of it before anything is
  // blended on top.
  p.fillRect(img.rect(), sky);

  // The back wall glows navy behind the stage.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  {
    QRadialGradient g(QPointF(w * 0.5, h * 0.42), w * 0.62);
    g.setColorAt(0.0, WithAlpha(kNavyLight, 0.42));
    g.setColorAt(0.5, WithAlpha(kNavy, 0.30));
    g.setColorAt(1.0, WithAlpha(kNavy, 0.0));
    p.fillRect(img.rect(), g);
  }
  // Tall wall panels fanning out from the centre.
  for (int i = -7; i <= 7; ++i) {
    const double x = w * 0.5 + i * 46 * sx;
    QLinearGradient g(0, h * 0.08, 0, h * 0.56);
    g.setColorAt(0.0, WithAlpha(kNavyLight, 0.0));
    // Peak alpha falls from 0.10 at the centre strip to 0.044 at i = 7 or -7, so it stays positive
    // across the loop.
    g.setColorAt(0.7, WithAlpha(kNavyLight, 0.10 - std::abs(i) * 0.008));
    g.setColorAt(1.0, WithAlpha(kNavyLight, 0.0));
    p.fillRect(QRectF(x - 1.2 * sx, h * 0.08, 2.4 * sx, h * 0.48), g);
  }
  // Lozenge paints in whatever mode is current; left in Plus, its fill would only add light
  // instead of covering the wall.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // A row of small lozenges along the horizon, brightest in the middle.
  for (int i = -9; i <= 9; ++i) {
    const double x = w * 0.5 + i * 34 * sx;
    const double a = 0.55 - std::abs(i) * 0.045;
    Lozenge(p, QPointF(x, h * 0.56), 9 * sx, 6 * sy, WithAlpha(kNavy, a), WithAlpha(kSteel, a * 0.6), 1.0);
  }

  if (floor) {
    const QPointF c(w * 0.5, h * 0.83);
    const double rx = w * 0.47, ry = h * 0.15;
    p.save();
    p.translate(c);
    // Everything is drawn as circles of radius rx and squashed to height ry, so gradient, rim and
    // rings share one perspective. At 640x480 the factor is 72 / 300.8, about 0.24, which also
    // thins the pen at the near and far edges.
    p.scale(1.0, ry / rx);
    QRadialGradient gf(QPointF(0, 0), rx);
    gf.setColorAt(0.0, QColor(20, 38, 118));
    gf.setColorAt(0.6, QColor(10, 20, 72));
    gf.setColorAt(1.0, QColor(4, 6, 28));
    p.setBrush(gf);
    p.setPen(QPen(WithAlpha(kGold, 0.55), 3.0));
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.setBrush(Qt::NoBrush);
    for (int r = 1; r <= 4; ++r) {
      p.setPen(QPen(WithAlpha(kNavyLight, 0.45 - r * 0.06), 2.0));
      p.drawEllipse(QPointF(0, 0), rx * r / 5.0, rx * r / 5.0);
    }
    p.restore();
  }

  // The lighting rig: a bar across the top with its lamps.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(18, 24, 52));
  p.drawRect(QRectF(0, 14 * sy, w, 5 * sy));
  for (int i = 0; i < 11; ++i) {
    // Eleven lamps run from 32 to 608 on the 640 grid, leaving equal margins left and right.
    const double x = (32 + i * 57.6) * sx;
    p.setBrush(QColor(30, 38, 78));
    p.drawRoundedRect(QRectF(x - 7 * sx, 12 * sy, 14 * sx, 12 * sy), 3, 3);
    p.setBrush(WithAlpha(kSteel, 0.5));
    p.drawEllipse(QPointF(x, 22 * sy), 3.5 * sx, 2.2 * sy);
  }
  return img;
}

// Positive angles swing towards +x, so 90 points right. The spread is half the beam's width at its
// far end, since it is laid off on both sides of the axis.
void Beam(QPainter& p, QPointF from, double angleDeg, double length, double spread, const QColor& c, double strength) {
  if (strength <= 0.003) return;
  const double a = angleDeg * kPi / 180.0;
  const QPointF dir(std::sin(a), std::cos(a));  // 0 degrees points straight down
  const QPointF side(dir.y(), -dir.x());
  const QPointF end = from + dir * length;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  // Beams are faint at their edges, so they go without antialiasing, which
  // would cost several times as much for nothing anyone could see.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  // A wide faint layer and a narrow brighter core overlap; as both are added, the axis starts at
  // 1.2 times the strength.
  for (int layer = 0; layer < 2; ++layer) {
    const double wEnd = layer == 0 ? spread : spread * 0.38;
    const double wStart = layer == 0 ? 5.0 : 2.0;
    const double k = layer == 0 ? 0.45 : 0.75;
    QPolygonF poly;
    poly << from + side * wStart << end + side * wEnd << end - side * wEnd << from - side * wStart;
    // A beam that runs mostly up or down fades by height alone: the painter
    // fills such a gradient a whole row at a time, many times faster.
    QLinearGradient g =
        std::abs(dir.y()) > 0.35 ? QLinearGradient(0, from.y(), 0, end.y()) : QLinearGradient(from, end);
    // The vertical gradient is chosen up to about 69 degrees from vertical. Nearer to horizontal,
    // its two ends would lie at almost the same height and the fade along the beam would be lost,
    // so there it follows the beam itself.
    g.setColorAt(0.0, WithAlpha(c, strength * k));
    g.setColorAt(0.55, WithAlpha(c, strength * k * 0.45));
    g.setColorAt(1.0, WithAlpha(c, 0.0));
    p.setBrush(g);
    p.drawPolygon(poly);
  }
  // Restoring also brings back the caller's antialiasing setting before the lamp's glow is drawn.
  p.restore();
  Glow(p, from, 16, c, strength * 0.9);
}

void Glow(QPainter& p, QPointF at, double radius, const QColor& c, double strength) {
  GlowEllipse(p, at, radius, radius, c, strength);
}

void GlowEllipse(QPainter& p, QPointF at, double rx, double ry, const QColor& c, double strength) {
  // Besides skipping what could hardly be seen, the radius test keeps the division ry / rx below
  // from meeting zero.
  if (strength <= 0.003 || rx < 0.5 || ry < 0.5) return;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.translate(at);
  // Gradient and ellipse are made as a circle of radius rx and squashed together, so the light
  // reaches zero exactly at the rim. Radii 120 and 80 give a factor of 0.67.
  p.scale(1.0, ry / rx);
  QRadialGradient g(QPointF(0, 0), rx);
  g.setColorAt(0.0, WithAlpha(c, strength));
  g.setColorAt(0.35, WithAlpha(c, strength * 0.45));
  g.setColorAt(1.0, WithAlpha(c, 0.0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), rx, rx);
  p.restore();
}

void Sparkle(QPainter& p, QPointF at, double r, const QColor& c, double strength) {
  if (strength <= 0.01 || r < 0.3) return;
  Glow(p, at, r * 1.4, c, strength * 0.6);
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(MixColor(c, kWhite, 0.5), strength));
  // The inner corners sit at 0.14 r on the diagonals while the tips reach r, which pinches the
  // square into a thin four-pointed star.
  const double t = r * 0.14;
  QPolygonF star;
  star << at + QPointF(0, -r) << at + QPointF(t, -t) << at + QPointF(r, 0) << at + QPointF(t, t) << at + QPointF(0, r)
       << at + QPointF(-t, t) << at + QPointF(-r, 0) << at + QPointF(-t, -t);
  p.drawPolygon(star);
  p.restore();
}

// hw and hh are half sizes. The painter's brush and pen are left changed, so callers must set
// their own before drawing on.
void Lozenge(QPainter& p, QPointF at, double hw, double hh, const QColor& fill, const QColor& rim, double rimWidth) {
  QPolygonF d;
  d << at + QPointF(0, -hh) << at + QPointF(hw, 0) << at + QPointF(0, hh) << at + QPointF(-hw, 0);
  p.setBrush(fill);
  // A zero width needs NoPen explicitly, because Qt draws a pen of width 0 as a one-pixel line.
  p.setPen(rimWidth > 0 ? QPen(rim, rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
  p.drawPolygon(d);
}

namespace {
// The emblem drawn once, large, and scaled down per frame.
const QImage& EmblemImage() {
  // Built on the first call and kept until exit; since it uses a font, the GUI application must
  // exist by then.
  static const QImage img = [] {
    const int W = 360, H = 240;
    QImage e(W, H, QImage::Format_ARGB32_Premultiplied);
    e.fill(Qt::transparent);
    QPainter p(&e);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF c(W / 2.0, H / 2.0);
    QLinearGradient rim(0, 0, 0, H);
    rim.setColorAt(0.0, kGoldLight);
    rim.setColorAt(0.5, kGold);
    rim.setColorAt(1.0, QColor(150, 100, 20));
    QRadialGradient fill(c - QPointF(0, 30), 180);
    fill.setColorAt(0.0, kNavyLight);
    fill.setColorAt(0.6, kNavy);
    fill.setColorAt(1.0, kNight);
    QPolygonF d;
    d << c + QPointF(0, -112) << c + QPointF(172, 0) << c + QPointF(0, 112) << c + QPointF(-172, 0);
    p.setBrush(fill);
    p.setPen(QPen(QBrush(rim), 9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolygon(d);
    QPolygonF in;
    in << c + QPointF(0, -90) << c + QPointF(138, 0) << c + QPointF(0, 90) << c + QPointF(-138, 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(kGoldLight, 0.7), 2.5));
    p.drawPolygon(in);
    // A sheen across the upper half.
    QLinearGradient sheen(0, c.y() - 100, 0, c.y());
    sheen.setColorAt(0.0, WithAlpha(kWhite, 0.22));
    sheen.setColorAt(1.0, WithAlpha(kWhite, 0.0));
    QPolygonF top;
    top << c + QPointF(0, -86) << c + QPointF(130, -4) << c + QPointF(-130, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPolygon(top);
    QFont f = res::PixelFont("Arial", 150, true);
    p.setFont(f);
    p.setPen(QColor(60, 36, 0, 200));
    // The dark copy goes first, 4 pixels right and 4 down from the gold one, so it shows as a
    // shadow.
    p.drawText(QRectF(4, 10, W, H), Qt::AlignCenter, QStringLiteral("?"));
    QLinearGradient q(0, c.y() - 70, 0, c.y() + 70);
    q.setColorAt(0.0, kGoldLight);
    q.setColorAt(1.0, kGold);
    p.setPen(QPen(QBrush(q), 1));
    p.drawText(QRectF(0, 6, W, H), Qt::AlignCenter, QStringLiteral("?"));
    return e;
  }();
  return img;
}

// Identifies one rendered text. The colour is stored without its alpha, and GlowText applies
// fading when it draws, so a fade reuses a single entry.
struct TextKey {
  QString text;
  int px;
  QRgb rgb;
  bool operator==(const TextKey& o) const { return text == o.text && px == o.px && rgb == o.rgb; }
};
// Must cover the same fields as operator==, so that equal keys land on equal hashes; QHash finds
// it through the key's namespace.
size_t qHash(const TextKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.px, k.rgb);
}

struct BakedText {
  QImage face;
  QImage halo;
};

// Renders a text once and returns it from the cache afterwards. The reference points into the
// hash, so use it before another call can insert and move entries.
const BakedText& TextImage(const QString& text, int px, const QColor& c) {
  static QHash<TextKey, BakedText> cache;
  const TextKey key{text, px, c.rgb()};
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  const QFont f = res::PixelFont("Arial", px, true);
  const QFontMetrics fm(f);
  // Room on every side for the shadow and the spreading halo; at px = 48 it is 30 pixels. It also
  // keeps the image from being empty when the text is.
  const int pad = px / 2 + 6;
  const QSize size(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad);
  QImage face(size, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  {
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 180));
    p.drawText(QRectF(2, 3, size.width(), size.height()), Qt::AlignCenter, text);
    QLinearGradient g(0, pad, 0, size.height() - pad);
    g.setColorAt(0.0, MixColor(c, kWhite, 0.45));
    g.setColorAt(0.55, c);
    g.setColorAt(1.0, MixColor(c, kNight, 0.25));
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter, text);
  }
  QImage halo(size, QImage::Format_ARGB32_Premultiplied);
  halo.fill(Qt::transparent);
  {
    // The inner block ends this painter, so the halo is finished before Blurred reads it.
    QPainter p(&halo);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter, text);
  }
  halo = Blurred(halo, std::max(2, px / 8));
  return *cache.insert(key, BakedText{face, halo});
}
}  // namespace

void Emblem(QPainter& p, QPointF at, double scale, double shine) {
  if (scale <= 0.01) return;
  // The baked emblem is twice the size it shows at scale 1; each size it is
  // shown at is scaled once and kept, since most clips hold it still.
  static QHash<int, QImage> sizes;
  // Scales are rounded to steps of 1/400 so that near-equal ones share an image. Scale 1 gives key
  // 400 and 360 * 400 / 800 = 180 pixels of width.
  const int key = static_cast<int>(std::lround(scale * 400));
  auto it = sizes.find(key);
  if (it == sizes.end()) {
    const QImage& e = EmblemImage();
    const QSize s(std::max(1, static_cast<int>(std::lround(e.width() * key / 800.0))),
                  std::max(1, static_cast<int>(std::lround(e.height() * key / 800.0))));
    // A growing or shrinking emblem makes many keys, so the cache is emptied once it passes 400.
    // This must come before the insert, or the iterator used below would be left dangling.
    if (sizes.size() > 400) sizes.clear();
    it = sizes.insert(key, e.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  GlowEllipse(p, at, 120 * scale, 80 * scale, kNavyLight, 0.35 + 0.3 * shine);
  p.drawImage(QPoint(static_cast<int>(std::lround(at.x() - it->width() / 2.0)),
                     static_cast<int>(std::lround(at.y() - it->height() / 2.0))),
              *it);
  if (shine > 0) GlowEllipse(p, at, 110 * scale, 70 * scale, kGold, 0.35 * shine);
}

// Text is centred on the given point. The opacity set here replaces the caller's own until the
// restore.
void GlowText(QPainter& p, QPointF at, const QString& text, int px, const QColor& c, double alpha, double glow) {
  if (alpha <= 0.01) return;
  const BakedText& t = TextImage(text, px, c);
  // Whole pixels when nothing scales the text: a plain copy, and sharp.
  QPointF corner(at.x() - t.face.width() / 2.0, at.y() - t.face.height() / 2.0);
  if (p.transform().type() <= QTransform::TxTranslate) corner = QPointF(std::round(corner.x()), std::round(corner.y()));
  const QRectF r(corner, QSizeF(t.face.size()));
  p.save();
  if (glow > 0) {
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setOpacity(Clamp01(alpha * glow));
    p.drawImage(r, t.halo);
    // The face needs normal blending: under Plus its black shadow would add nothing and vanish.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  p.setOpacity(Clamp01(alpha));
  p.drawImage(r, t.face);
  p.restore();
}

// Places piece i at time t without stored state; the last hash argument picks an independent trait
// such as speed, size or sway. i must not be negative, as it also indexes the colours.
void Confetti(QPainter& p, int i, double t, int w, int h, double alpha) {
  static const QColor colours[] = {kGold,        kGoldLight, kWhite,     kCyan, kPurple.lighter(170),
                                   kOrangeLight, kGold,      kGreenLight};
  const double speed = HashRange(70, 150, i, 1);
  const double start = HashRange(-h, 0, i, 2);
  const double span = h + 40;
  // Falls from -20 to h + 20 and wraps out of sight. With h = 480, start -100, speed 100 and t =
  // 7, 600 + 2080 = 2680 leaves 80 modulo 520, so y = 60. The four extra spans keep fmod's
  // argument positive, since start can be as low as -h.
  double y = std::fmod(start + speed * t + span * 4, span) - 20;
  const double x0 = HashRange(0, w, i, 3);
  const double sway = HashRange(6, 22, i, 4);
  const double x = x0 + sway * std::sin(t * HashRange(1.5, 3.5, i, 5) + i);
  const double spin = t * HashRange(3, 9, i, 6) + i;
  // Fakes a tumbling piece: 1 is face on, 0 is edge on, where it is darkest but keeps a fifth of
  // its height so it does not blink out.
  const double flip = std::abs(std::cos(spin));
  const QColor c = colours[i % 8];
  const double sz = HashRange(3.0, 5.5, i, 7);
  p.save();
  p.translate(x, y);
  p.rotate(HashRange(0, 180, i, 8) + t * 40);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(MixColor(c, kNight, (1 - flip) * 0.5), alpha));
  p.drawRect(QRectF(-sz, -sz * 0.55 * (0.2 + 0.8 * flip), 2 * sz, sz * 1.1 * (0.2 + 0.8 * flip)));
  p.restore();
}

// Darkens only what has been drawn already: an amount of 0.3 leaves 70 percent of the brightness.
void Dim(QPainter& p, int w, int h, double amount) {
  if (amount <= 0.002) return;
  p.fillRect(QRect(0, 0, w, h), WithAlpha(QColor(0, 0, 0), Clamp01(amount)));
}

}  // namespace clipgen
