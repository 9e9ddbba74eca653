// The fixed pictures of the individual screens, keyed "SCREEN.CONTROL" or
// "SCREEN.CONTROL(I)", each at the size of its control.
#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>
#include <utility>
#include <vector>

#include "art.h"
#include "resources/style.h"

namespace res::art {
namespace {

// A menu-bar button: a blue band with white capitals.
QImage MenuBand(int w, const QString& text, const Resolution& at) {
  QImage img = Canvas(w, 20, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF r(0, 0, w, 20);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, Mix(style::kNavyLight, Qt::white, 0.2));
  g.setColorAt(0.45, style::kNavyLight);
  g.setColorAt(1.0, style::kNavy);
  p.fillRect(r, g);
  p.setPen(QPen(Alpha(style::kSteel, 200), 1.0));
  p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
  p.setPen(QPen(style::kNavyDeep, 1.0));
  p.drawLine(QPointF(0, 19.5), QPointF(w, 19.5));
  // Separators at both ends, so the pieces read as one bar when open.
  p.setPen(QPen(Alpha(style::kSteel, 140), 1.0));
  // This line stands at the right end, on the last pixel column, and stops short of the light top
  // edge and the dark bottom edge.
  p.drawLine(QPointF(w - 0.5, 3), QPointF(w - 0.5, 17));
  QFont f = Font(12, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  ShadowText(p, r.adjusted(0, 0, 0, 0.5), Qt::AlignCenter, text, f, style::kWhite);
  p.end();
  return Finish(img, at);
}

// The background of the audience graph (160 x 210): columns stand on the
// base line at y 185 and reach y 25 at 100 %, the labels sit at y 7 ... 24.
QImage AudienceGraph(const Resolution& at) {
  QImage img = Canvas(160, 210, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF r(0.5, 0.5, 159, 209);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, Mix(style::kNavy, style::kNight, 0.3));
  g.setColorAt(1, style::kNight);
  p.setPen(QPen(Alpha(style::kSteel, 180), 1.0));
  p.setBrush(g);
  p.drawRoundedRect(r, 6, 6);
  // These two heights are the scale of the graph: a share of s percent ends at 185 - 160 * s /
  // 100. Whatever draws the columns has to use the same numbers, or they will not meet the grid
  // lines.
  const double base = 185, full = 25;
  // Dashed lines at 25, 50, 75 and 100 %: q = 1 gives y 145 and q = 4 gives y 25. The 100 % line
  // is a little stronger than the others.
  for (int q = 1; q <= 4; ++q) {
    const double y = base - (base - full) * q / 4.0;
    p.setPen(QPen(Alpha(style::kSteel, q == 4 ? 70 : 45), 1.0, Qt::DashLine));
    p.drawLine(QPointF(8, y + 0.5), QPointF(152, y + 0.5));
  }
  // Faint lanes behind the four columns (lefts 25, 57, 89, 121; width 17).
  const int lefts[4] = {25, 57, 89, 121};
  for (int i = 0; i < 4; ++i) {
    QLinearGradient lane(QPointF(0, full), QPointF(0, base));
    lane.setColorAt(0, Alpha(style::kNavyLight, 10));
    lane.setColorAt(1, Alpha(style::kNavyLight, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(lane);
    // The lane is the 17-pixel column plus 2 pixels on each side, so it still shows beside a full
    // column: the first runs from x 23 to 44.
    p.drawRect(QRectF(lefts[i] - 2, full, 21, base - full));
    // The 33-pixel box is centred on the column, 25 - 8 + 16.5 = 25 + 8.5 for the first one.
    // Neighbouring boxes overlap by a pixel, which does no harm to a single centred letter.
    ShadowText(p, QRectF(lefts[i] - 8, 187, 33, 21), Qt::AlignCenter, QString(QChar('A' + i)), Font(15, true),
               style::kGold);
  }
  // The base rail is drawn last so that it lies over the lower ends of the lanes.
  DrawRail(p, base + 0.5, 6, 154);
  p.end();
  return Finish(img, at);
}

QImage SplashLogo(const Resolution& at) {
  QImage img = Canvas(110, 40, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  PaintEmblem(p, QRectF(1, 2, 36, 36), false);
  QFont f = Font(14, true);
  GoldText(p, QRectF(39, 0, 70, 40), Qt::AlignVCenter | Qt::AlignHCenter, QStringLiteral("Otazovna"), f);
  p.end();
  return Finish(img, at);
}

QImage SplashLine(const Resolution& at) {
  QImage img = Canvas(233, 18, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  const QString text = QStringLiteral("soutěžní linka");
  const QFont f = Font(14, true);
  const double tw = QFontMetricsF(f).horizontalAdvance(text);
  // The text is centred at 116.5, half the width of 233. Using 116 on the left and 117 on the
  // right keeps the two rails mirror images, each ending 8.5 pixels from the text.
  DrawRail(p, 9.5, 2, 116 - tw / 2 - 8);
  DrawRail(p, 9.5, 117 + tw / 2 + 8, 231);
  ShadowText(p, QRectF(0, 0, 233, 18), Qt::AlignCenter, text, f, style::kWhite);
  p.end();
  return Finish(img, at);
}

// A phone-number panel with a placeholder number: the game has no line.
QImage SplashPhonePanel(const Resolution& at) {
  QImage img = Canvas(313, 45, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  DrawTitleBand(p, QRectF(3, 3, 307, 39), 16, 0, 313);
  Handset(p, QRectF(26, 9, 38, 28), style::kGoldLight, QColor(0, 0, 0, 160));
  QFont f = Font(26, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  // The number's box starts at x 66, just right of the handset, which ends at 64, so the number is
  // centred in the space left over and not in the whole band.
  GoldText(p, QRectF(66, 0, 229, 45), Qt::AlignCenter, QStringLiteral("000 000 000"), f);
  p.end();
  return Finish(img, at);
}

// Draws one of three closing cards, chosen by `which`; any value other than 1 or 2 gives the
// farewell. Positions are fractions of w and h, so a card adapts to its control, while font sizes
// come from integer division: a height of 297 gives h / 9 = 33 pixels.
QImage TitleCard(int w, int h, int which, const Resolution& at) {
  QImage img = Canvas(w, h, style::kNight, at);
  QPainter p(&img);
  Smooth(p, at);
  const QRectF r(0, 0, w, h);
  switch (which) {
    case 1: {  // the logo on the starburst
      PaintStarburst(p, r, QPointF(w / 2.0, h * 0.42), 28);
      // A square of 0.66 h centred across the card. It ends at 0.73 h, just above the name, which
      // starts at 0.76 h.
      PaintEmblem(p, QRectF(w / 2.0 - h * 0.33, h * 0.07, h * 0.66, h * 0.66), true);
      PaintWordmark(p, QRectF(w * 0.06, h * 0.76, w * 0.88, h * 0.14));
      break;
    }
    case 2: {  // the stage in full light
      PaintStage(p, r, 3, 9001u);
      // Black used as a glow darkens the lit stage behind the two lines of text, so it has to come
      // before them.
      Glow(p, QPointF(w / 2.0, h * 0.18), w * 0.45, QColor(0, 0, 0), 170);
      GlowText(p, QRectF(0, h * 0.06, w, h * 0.16), Qt::AlignCenter, QStringLiteral("DĚKUJEME"), Font(h / 9, true),
               style::kWhite, Alpha(style::kGold, 200), 3);
      GoldText(p, QRectF(0, h * 0.2, w, h * 0.12), Qt::AlignCenter, QStringLiteral("za hru"), Font(h / 12, true));
      break;
    }
    default: {  // farewell on the lozenge chain
      PaintStarburst(p, r, QPointF(w / 2.0, h * 0.5), 20);
      // Three bars, one tenth of the height apart, each 12 pixels narrower than the one above and
      // still centred, because the left edge moves in by 6. At h = 301 they are about 30 pixels
      // apart and 22 high, so they do not touch.
      for (int i = 0; i < 3; ++i) {
        const double y = h * (0.64 + 0.1 * i);
        DrawRail(p, y, 0, w);
        DrawLozenge(p, QRectF(w * 0.12 + i * 6, y - 11, w * 0.76 - i * 12, 22), 10, Tone::Normal);
      }
      // Glow paints a circle; the vertical scale flattens it into a wide ellipse behind the text.
      // Moving the origin to its centre first keeps the scale from shifting it, and restore() is
      // needed before the text, which would be squashed too.
      p.save();
      p.translate(w / 2.0, h * 0.33);
      p.scale(1.0, 0.45);
      Glow(p, QPointF(0, 0), w * 0.5, QColor(0, 0, 0), 190);
      p.restore();
      GoldText(p, QRectF(0, h * 0.2, w, h * 0.2), Qt::AlignCenter, QStringLiteral("NA SHLEDANOU"), Font(h / 10, true));
      ShadowText(p, QRectF(0, h * 0.38, w, h * 0.1), Qt::AlignCenter, QStringLiteral("v Otazovně"), Font(h / 16, false),
                 style::kWhite);
      break;
    }
  }
  p.end();
  return Finish(img, at);
}

QImage CreditsEmblem(const Resolution& at) {
  QImage img = Canvas(107, 31, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  // The rail goes first so the emblem covers its middle. Emblem and studs are symmetric about x
  // 53.5, half the width: the studs stand 35.5 pixels to either side.
  DrawRail(p, 15.5, 0, 107);
  PaintEmblem(p, QRectF(38, 0, 31, 31), false);
  for (double x : {18.0, 89.0}) DrawStud(p, QPointF(x, 15.5), 4.5);
  p.end();
  return Finish(img, at);
}

QImage CreditsStrip(const Resolution& at) {
  QImage img = Canvas(315, 27, style::kScreen, at);
  QPainter p(&img);
  Smooth(p, at);
  DrawRail(p, 13.5, 0, 315);
  for (double x : {30.0, 285.0}) DrawLozenge(p, QRectF(x - 20, 8, 40, 11), 5, Tone::Normal);
  const QRectF mid(92, 1, 131, 25);
  DrawLozenge(p, mid, 11, Tone::Normal, style::kGold);
  QFont f = Font(14, true);
  // 100 percent is the font's normal spacing, so 112 sets the letters slightly wider apart.
  f.setLetterSpacing(QFont::PercentageSpacing, 112);
  GoldText(p, mid, Qt::AlignCenter, QStringLiteral("OTAZOVNA"), f);
  p.end();
  return Finish(img, at);
}

// One picture of the table. `draw` paints it afresh at the resolution it is given, so the table
// holds no images.
struct Entry {
  QString key;
  std::function<QImage(const Resolution&)> draw;
};

// The table is built on the first call and kept for the rest of the run; later calls return the
// same vector. Its order is the order in which ScreenPictureKeys lists the pictures.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    e.push_back({QStringLiteral("frmMenu.picBG"), [](const Resolution& at) {
                   QImage img = Canvas(800, 638, style::kNight, at);
                   QPainter p(&img);
                   Smooth(p, at);
                   // The menu panel sits over the middle of the screen, which is
                   // the middle of this picture too (it hangs 80 px out on each side).
                   PaintStarburst(p, QRectF(0, 0, 800, 638), QPointF(400, 319), 36);
                   p.end();
                   return Finish(img, at);
                 }});
    e.push_back({QStringLiteral("frmMain.picMenu(1)"),
                 [](const Resolution& at) { return MenuBand(69, QStringLiteral("MENU"), at); }});
    e.push_back({QStringLiteral("frmMain.picMenu(2)"),
                 [](const Resolution& at) { return MenuBand(135, QStringLiteral("ULOŽIT HRU"), at); }});
    e.push_back({QStringLiteral("frmMain.picMenu(3)"),
                 [](const Resolution& at) { return MenuBand(152, QStringLiteral("UKONČIT HRU"), at); }});
    // Both screens share one drawing, so a change to AudienceGraph shows on each of them.
    e.push_back({QStringLiteral("frmMain.picNDivGraf"), AudienceGraph});
    e.push_back({QStringLiteral("frmAnim.picNDivGraf"), AudienceGraph});
    e.push_back({QStringLiteral("frmFFdraw.Image1"), DeskDrawTitle});
    // `i` is captured by value because the function is called long after the loop has ended. The
    // keys run from imgButt(0) with letter A to imgButt(3) with letter D.
    for (int i = 0; i < 4; ++i)
      e.push_back({QStringLiteral("frmFFqst.imgButt(%1)").arg(i),
                   [i](const Resolution& at) { return OrderKey(QChar('A' + i), 42, at); }});
    e.push_back({QStringLiteral("frmFFqst.imgClear"),
                 [](const Resolution& at) { return OrderControlKey(style::kRed, 42, at); }});
    e.push_back({QStringLiteral("frmFFqst.imgConfirm"),
                 [](const Resolution& at) { return OrderControlKey(style::kGreen, 42, at); }});
    e.push_back({QStringLiteral("frmFFcorrect.Picture1"), CorrectOrderStudio});
    e.push_back({QStringLiteral("frmFFcorrect.pic"), OrderRowWithoutLetter});
    e.push_back({QStringLiteral("frmSplash.Image1"), SplashLogo});
    e.push_back({QStringLiteral("frmSplash.Image2"), SplashLine});
    e.push_back({QStringLiteral("frmSplash.Image3"), SplashPhonePanel});
    e.push_back({QStringLiteral("frmCredits.tit1"), [](const Resolution& at) { return TitleCard(320, 279, 1, at); }});
    e.push_back({QStringLiteral("frmCredits.tit2"), [](const Resolution& at) { return TitleCard(318, 297, 2, at); }});
    e.push_back({QStringLiteral("frmCredits.tit3"), [](const Resolution& at) { return TitleCard(313, 301, 3, at); }});
    e.push_back({QStringLiteral("frmCredits.Picture1"), CreditsEmblem});
    e.push_back({QStringLiteral("frmCredits.Image1"), CreditsStrip});
    // kRulesKeyCount is also the bound RulesKey checks and the size of its legend table, so each
    // index registered here has a key to draw.
    for (int i = 0; i < kRulesKeyCount; ++i)
      e.push_back({QStringLiteral("frmRules.k(%1)").arg(i), [i](const Resolution& at) { return RulesKey(i, at); }});
    e.push_back({QStringLiteral("frmRules.imgLogo"), RulesLogo});
    e.push_back({QStringLiteral("frmSave.Image1"), SlotScreenTitle});
    e.push_back({QStringLiteral("frmSave.picBlock"), OverwritePanel});
    e.push_back({QStringLiteral("frmLoad.Image1"), SlotScreenTitle});
    return e;
  }();
  return entries;
}

}  // namespace

// Finds the picture by key, ignoring case, and draws it anew on each call; a caller that needs it
// often should keep the result. An unknown key gives a null image. The first match wins, so a
// second entry whose key differs only in case would never be reached.
QImage ScreenPictureFor(const QString& key, const Resolution& at) {
  for (const Entry& e : Entries())
    if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.draw(at);
  return {};
}

// The keys come back spelled as in the table, and each can be passed to ScreenPictureFor.
QStringList ScreenPictureKeys() {
  QStringList keys;
  for (const Entry& e : Entries()) keys << e.key;
  return keys;
}

}  // namespace res::art
