#include "app/frmSplash.h"

#include <QFontMetricsF>
#include <cmath>

#include "media/display.h"
#include "resources/bitmaps.h"
#include "session/shared_state.h"
#include "ui/stage.h"

frmSplash::frmSplash(ProgramContext& context) : Screen(context, QStringLiteral("frmSplash")) {
  Picture1 = Add<PictureBox>("Picture1");
  Picture1->Move(240, 300, 9135, 6255);
  Picture2 = Add<PictureBox>("Picture2");
  Picture2->Move(833, 1140, 7935, 4695);

  // Page 1: the notices, one under the other.
  const struct {
    // Address of the member that receives the finished label.
    Label** label;
    const char* name;
    double top, height;
    QString text;
  } notices[] = {
      {&Label1, "Label1", 360, 615,
       QStringLiteral("Tato hra je pouze pro zábavu, nemůžete v ní vyhrát žádné skutečné ceny nebo peníze.")},
      {&Label3, "Label3", 960, 615,
       QStringLiteral("Jména ostatních účastníků rozstřelu jsou smyšlená, případná podobnost se skutečností je "
                      "čistě náhodná.")},
      {&Label9, "Label9", 1560, 375, QStringLiteral("Autoři neručí za správnost otázek ve hře obsažených.")},
      {&Label5, "Label5", 2160, 735,
       QStringLiteral("Hudbu, zvuky, obrázky, logo soutěže i všechny otázky vytvořili autoři přímo pro tuto hru. "
                      "Nic z toho nepochází od jiných vlastníků a nic není použito bez svolení. ")},
      {&Label6, "Label6", 3000, 1095,
       QStringLiteral("Hru i všechny její části můžete volně kopírovat, hrát a šířit dál, zdarma a bez dalšího "
                      "svolení. Autoři za ni nežádají žádné poplatky a nikomu za ni nic nedlužíte. Hudba, obrázky i "
                      "otázky jsou součástí každé kopie, takže i ten, kdo hru dostane od vás, ji má celou.")},
      {&Label8, "Label8", 4080, 855,
       QStringLiteral("Autoři hru vytvořili bez nároku na odměnu. Chtějí ukázat těm, kdo se do televizní "
                      "soutěže ještě nepřihlásili telefonem, že není tak těžká, jak vypadá, a že stojí za to "
                      "se přihlásit.")},
      {&Label10, "Label10", 4800, 615,
       QStringLiteral("Také  poskytne mnoho zábavy a poučení těm, kteří se TV soutěže zúčastnit nemohou (mladší 18 "
                      "let, cizí státní příslušníci atd.) nebo se jí již zúčastnili.")},
      {&Label7, "Label7", 5520, 615,
       QStringLiteral("Najdete-li ve hře chybnou nebo zastaralou otázku, dejte prosím vědět autorům hry. Klávesa F10 "
                      "během otázky ukáže, ve kterém souboru otázka je a kdo ji napsal.")},
  };
  for (const auto& n : notices) {
    Label* l = Add<Label>(n.name, Picture1);
    l->Font = {"Verdana", 9.75, true};
    l->ForeColor = QColor(255, 255, 255);
    l->WordWrap = true;
    // A notice that wraps to one line more than its box holds grows downwards
    // instead of losing its last line (the page ends below the last one).
    const QRectF need =
        QFontMetricsF(l->Font.ToFont()).boundingRect(QRectF(0, 0, 8655, 1e6), Qt::AlignLeft | Qt::TextWordWrap, n.text);
    // The height is the larger of the designed and the needed one, but growth stops at the page's
    // lower edge, 6255. Label7 starts at 5520 and so has 735 at most: a need of 700 gives 700, a
    // need of 900 gives 735, and a need of 500 keeps the designed 615.
    l->Move(240, n.top, 8655, std::max(n.height, std::min(std::ceil(need.height()), 6255 - n.top)));
    l->SetCaption(n.text);
    *n.label = l;
  }

  // Page 2: the pictures of the telephone line and its small print.
  Image1 = Add<Image>("Image1", Picture2);
  Image1->Move(3120, 480, 1650, 600);
  Image1->SetPictureImage(res::ScreenPicture("frmSplash.Image1"), QString());
  Image2 = Add<Image>("Image2", Picture2);
  Image2->Move(2220, 1320, 3495, 270);
  Image2->SetPictureImage(res::ScreenPicture("frmSplash.Image2"), QString());
  Image3 = Add<Image>("Image3", Picture2);
  Image3->Move(1680, 2880, 4695, 675);
  Image3->SetPictureImage(res::ScreenPicture("frmSplash.Image3"), QString());
  Label4 = Add<Label>("Label4", Picture2);
  Label4->Font = {"MS Sans Serif", 8.25, false};
  Label4->ForeColor = QColor(255, 255, 255);
  Label4->Alignment = TextAlign::Center;
  Label4->WordWrap = true;
  Label4->Move(1215, 3630, 5385, 495);
  Label4->SetCaption(
      QStringLiteral("Linka je smyšlená. Provozovatel: Pořadatel hry, Vymyšlená 1, Nikde. "
                     "Pouze pro osoby starší 18 let. Cena 0,00 Kč/min. vč. DPH."));

  // Belongs to neither page, so the same prompt serves both and has to be hidden separately when
  // the page turns.
  Label2 = Add<Label>("Label2");
  Label2->Font = {"MS Sans Serif", 9.75, false};
  Label2->ForeColor = QColor(224, 224, 224);
  Label2->BackColor = QColor(0, 0, 0);
  Label2->Transparent = false;
  Label2->Alignment = TextAlign::Right;
  Label2->Move(5040, 6720, 4215, 255);
  Label2->SetCaption(QStringLiteral("pokračujte stiskem libovolné klávesy..."));
  Label2->SetVisible(false);

  Timer1 = AddTimer("Timer1", 1500, false);
  Timer1->OnTick = [this] { Timer1Tick(); };
}

void frmSplash::Load() {
  Picture1->BackColor = QColor(0, 0, 0);
  Picture2->BackColor = QColor(0, 0, 0);
  Timer1->Tag.clear();
  Timer1->Stop();
  // Together with the cleared tag and the stopped timer this puts a reloaded screen back on page 1
  // with no prompt.
  notice_ = {};
  Rt().SetAppPointer(AppPointer::Arrow);

  // Full screen: remember the desktop and switch to 640 x 480, once per run.
  auto& v = Vars().frmSplash;
  if (v.FULL == kTrue && v.spusteno == kFalse) {
    // The size must be read before the mode changes, or 640 x 480 would be saved as the desktop to
    // return to.
    const QSize desk = display::Modes().Current();
    v.sirka = static_cast<int16_t>(desk.width());
    v.vyska = static_cast<int16_t>(desk.height());
    display::SetScreenMode(640, 480);
  }
  // Set in window mode too: from here on ToggleFullScreen changes the display itself instead of
  // leaving it to Load.
  v.spusteno = kTrue;

  Picture1->SetVisible(true);
  Picture2->SetVisible(false);
}

// Works on the shared variables alone, so it needs no open notice screen. Any FULL value other
// than kTrue counts as the window and turns into full screen.
void frmSplash::ToggleFullScreen(SharedState& vars) {
  auto& v = vars.frmSplash;
  const bool toFull = v.FULL != kTrue;
  v.FULL = toFull ? kTrue : kFalse;
  // Load has not run yet, so flipping FULL is enough; Load makes the switch and saves the desktop
  // size.
  if (v.spusteno == kFalse) return;
  if (toFull) {
    const QSize desk = display::Modes().Current();
    v.sirka = static_cast<int16_t>(desk.width());
    v.vyska = static_cast<int16_t>(desk.height());
    display::SetScreenMode(640, 480);
  } else {
    // The end of the run finds the desktop as it was and leaves it alone.
    if (v.sirka > 0 && v.vyska > 0) display::SetScreenMode(v.sirka, v.vyska);
    // Zero means that no desktop size is held; the next change to full screen stores a fresh one.
    v.sirka = 0;
    v.vyska = 0;
  }
}

void frmSplash::Activate() {
  Timer1->Start();
}

// The first tick opens the way for KeyPress. A further tick on the same page only shows the label
// again.
void frmSplash::Timer1Tick() {
  if (!notice_.promptShown) {
    notice_.promptShown = true;
    Timer1->Tag = QStringLiteral("A");
  }
  Label2->SetVisible(true);
}

void frmSplash::KeyPress(int& ascii) {
  (void)ascii;
  // Until the prompt shows on this page a key does nothing.
  if (!notice_.promptShown) return;
  if (notice_.secondPage) {
    Screens().Show(Place::Menu);
    Close();
    return;
  }
  Picture2->SetVisible(true);
  Picture1->SetVisible(false);
  notice_ = {.secondPage = true, .promptShown = false};
  Timer1->Tag.clear();
  Label2->SetVisible(false);
  Timer1->Stop();
  Timer1->Start();
}
