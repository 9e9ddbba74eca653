/*
 * Plays a fixed presentation of the rules. The constructor builds the text label, the ladder
 * picture and the hidden key legend; the first Activate then runs Present, which walks through the
 * whole script in one call. Its waits go through Hold, and Present returns as soon as Hold reports
 * that the screen is closing or the program has ended. The pauses add up to 31,000 ms, the
 * duration given in the header, so a changed pause changes that figure too.
 */
#include "menu/frmRules.h"

#include <QPainter>

#include "resources/bitmaps.h"
#include "ui/stage.h"

namespace {

const QString kBreak = QStringLiteral("\r\n");

// The key legend, top to bottom: what each key does and the width of its picture.
struct LegendRow {
  const char* text;
  double keyWidth;
};
// Row i belongs to k[i] and l[i]. The count of nine is repeated in those arrays and in the loops
// below, so a new row has to change them all.
const LegendRow kLegend[9] = {
    {"označení odpovědi A", 540},
    {"označení odpovědi B", 540},
    {"označení odpovědi C", 540},
    {"označení odpovědi D", 540},
    {"využití nápovědy 50:50", 540},
    {"využití nápovědy přítele na telefonu", 540},
    {"využití nápovědy publika", 540},
    {"potvrzení zadané odpovědi v rozstřelu", 840},
    {"zrušení zadané odpovědi v rozstřelu", 825},
};

// The prize-ladder picture inside a thin single-line border.
class LadderBox : public PictureBox {
 public:
  using PictureBox::PictureBox;
  // Works in twips, 15 to a pixel. The 170 x 311 picture takes 2550 x 4665 and starts one pixel
  // in, so with the border it fills the 2580 x 4695 box.
  void Paint(QPainter* p) override {
    constexpr double kPixel = 15;
    p->fillRect(QRectF(0, 0, width_, height_), BackColor);
    if (!image_.isNull()) {
      p->setRenderHint(QPainter::SmoothPixmapTransform);
      p->drawImage(QRectF(kPixel, kPixel, image_.width() * kPixel, image_.height() * kPixel), image_);
    }
    p->setPen(QPen(QColor(128, 128, 128), kPixel));
    p->setBrush(Qt::NoBrush);
    // The pen is centred on its path; half a pixel of inset keeps the whole line inside the box.
    p->drawRect(QRectF(kPixel / 2, kPixel / 2, width_ - kPixel, height_ - kPixel));
  }
};

}  // namespace

frmRules::frmRules(ProgramContext& context) : Screen(context, QStringLiteral("frmRules")) {
  Modal = true;
  lblPravidla = Add<Label>("lblPravidla");
  lblPravidla->Font = {"MS Sans Serif", 17.25, false};
  lblPravidla->ForeColor = QColor(255, 255, 255);
  lblPravidla->WordWrap = true;
  lblPravidla->Move(360, 360, 5655, 4845);

  // The ladder picture (170 x 311 pixels) and its border.
  picStup = Add<LadderBox>("picStup");
  picStup->Move(6600, 240, 2580, 4695);
  picStup->SetPicture("S00");

  Line1 = Add<LineCtl>("Line1", -1, nullptr, 360, 1320, 5640, 1320);
  Line1->Color = QColor(64, 64, 64);
  Line1->BorderWidth = 2;
  Line1->SetVisible(false);

  for (int i = 0; i < 9; ++i) {
    k[i] = Add<Image>("k", i, nullptr);
    k[i]->Move(360, 1680 + 600 * i, kLegend[i].keyWidth, 525);
    k[i]->SetPictureImage(res::ScreenPicture(QStringLiteral("frmRules.k(%1)").arg(i)), QString());
    k[i]->SetVisible(false);
    l[i] = Add<Label>("l", i, nullptr);
    l[i]->Font = {"MS Sans Serif", 13.5, false};
    l[i]->ForeColor = QColor(255, 255, 255);
    l[i]->Move(1320, 1740 + 600 * i, 0, 0);
    l[i]->SetAutoSize(true);
    l[i]->SetCaption(QString::fromUtf8(kLegend[i].text));
    l[i]->SetVisible(false);
  }

  imgLogo = Add<Image>("imgLogo");
  imgLogo->Move(6120, 5160, 3450, 3450);
  imgLogo->SetPictureImage(res::ScreenPicture("frmRules.imgLogo"), QString());
}

void frmRules::Load() {
  lblPravidla->SetCaption(QString());
}

void frmRules::Activate() {
  // One presentation per opening, however often the window becomes active.
  if (started_) return;
  // Set before the call, because Present lasts for the whole show and another activation during a
  // pause would start a second one.
  started_ = true;
  Present();
}

// Checks after the wait, since the screen can be closed during it. On false the caller must return
// without going on with the script.
bool frmRules::Hold(int ms) {
  Rt().Pause(ms);
  return !IsClosing() && !Rt().Ended();
}

void frmRules::ShowLadder(int step) {
  // Two digits, padded with a zero: step 5 gives S05 and step 15 gives S15.
  picStup->SetPicture(QStringLiteral("S%1").arg(step, 2, 10, QLatin1Char('0')));
}

void frmRules::SetText(const QString& text) {
  lblPravidla->SetCaption(text);
}

// Adds no line break of its own; callers put kBreak in front.
void frmRules::AppendText(const QString& text) {
  lblPravidla->SetCaption(lblPravidla->Caption() + text);
}

void frmRules::ShowLegendRow(int row, bool shown) {
  k[row]->SetVisible(shown);
  l[row]->SetVisible(shown);
}

void frmRules::Present() {
  auto& rt = Rt();
  rt.SetAppPointer(AppPointer::Busy);
  if (!Hold(250)) return;

  // Fifteen questions, and the ladder runs up through them.
  SetText(QStringLiteral("Máte před sebou 15 otázek."));
  for (int step = 1; step <= 15; ++step) {
    ShowLadder(step);
    if (!Hold(100)) return;
  }
  ShowLadder(0);
  AppendText(kBreak + kBreak + QStringLiteral("Bíle jsou vyznačeny záchytné body."));
  if (!Hold(1700)) return;
  AppendText(kBreak + QStringLiteral("To je otázka pátá a desátá."));
  ShowLadder(5);
  if (!Hold(1000)) return;
  ShowLadder(10);
  if (!Hold(1500)) return;
  SetText(QString());
  ShowLadder(0);
  if (!Hold(250)) return;

  // The lifelines.
  SetText(QStringLiteral("Máte k dispozici 3 nápovědy:") + kBreak);
  if (!Hold(1200)) return;
  const struct {
    const char* item;
    int pause;
  } lifelines[] = {{"-  50:50", 800}, {"-  přítel na telefonu", 800}, {"-  pomoc publika", 1500}};
  for (const auto& lifeline : lifelines) {
    AppendText(kBreak + QString::fromUtf8(lifeline.item));
    if (!Hold(lifeline.pause)) return;
  }
  AppendText(kBreak + kBreak +
             QStringLiteral("Nápovědy můžete použít kdykoli budete chtít, ale každou z nich můžete v průběhu hry "
                            "použít pouze jednou."));
  if (!Hold(4000)) return;
  SetText(QString());
  if (!Hold(250)) return;

  // When the player may stop.
  SetText(
      QStringLiteral("Hru můžete kdykoliv ukončit, pokud už definitivně nebyla označena odpověď u následující "
                     "otázky."));
  if (!Hold(4500)) return;
  SetText(QString());
  if (!Hold(250)) return;

  // The keys: the rows come in from the top and leave from the bottom.
  SetText(QStringLiteral("Hru můžete ovládat myší nebo na klávesnici:"));
  if (!Hold(1700)) return;
  Line1->SetVisible(true);
  // Nine rows at 150 ms take 1.35 s to appear; at 50 ms they leave in 0.45 s.
  for (int row = 0; row < 9; ++row) {
    ShowLegendRow(row, true);
    if (!Hold(150)) return;
  }
  // Two waits of 4 s rather than one of 8 s check halfway whether the screen has been closed.
  if (!Hold(4000)) return;
  if (!Hold(4000)) return;
  for (int row = 8; row >= 0; --row) {
    ShowLegendRow(row, false);
    if (!Hold(50)) return;
  }

  rt.SetAppPointer(AppPointer::Arrow);
  Close();
}
