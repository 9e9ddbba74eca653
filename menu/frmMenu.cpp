/*
 * Builds the menu screen and answers its clicks and keys through three panels: the four entries,
 * the new-game panel and the "nothing saved" notice. The entries' handlers swap panels or open the
 * next screen. The name and the mode live in the shared state, so ChooseMode, ShowModeMark and
 * StartGame all work on the same skipFF flag. StartGame then forks: the qualifier opens at once,
 * or the light show runs first and hands back to OZIVIT. The notice is a small state machine in
 * noSaved_, driven by tmrNoSaved and by clicks.
 */
#include "menu/frmMenu.h"

#include <QFileInfo>

#include "anim/frmAnim.h"
#include "base/spaces.h"
#include "core/media_names.h"
#include "core/savedgame.h"
#include "menu/frmLoad.h"
#include "menu/frmRules.h"
#include "resources/bitmaps.h"
#include "resources/style.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

const QColor kBlue(0, 0, 192);
const QColor kLightBlue(192, 192, 255);

// A menu entry: its dump also tells whether it is highlighted.
class MenuEntry : public Label {
 public:
  using Label::Label;
  QString DumpExtra() const override { return Label::DumpExtra() + (Font.bold ? " bold=1" : " bold=0"); }
};

}  // namespace

frmMenu::frmMenu(ProgramContext& context) : Screen(context, QStringLiteral("frmMenu")) {
  picBG = Add<PictureBox>("picBG");
  picBG->Move(-1200, -1185, 12000, 9570);
  picBG->SetPictureImage(res::ScreenPicture("frmMenu.picBG"), QString());

  picMenu = Add<PictureBox>("picMenu");
  picMenu->BackColor = res::style::kPanelNavy;
  picMenu->Move(2580, 1778, 4440, 3645);
  // Each row holds the address of a member pointer, and the loop stores the new label through it.
  // The OnClick assignments after the loop need those members filled.
  const struct {
    Label** entry;
    const char* name;
    double top;
    QString text;
  } entries[] = {{&lblNova, "lblNova", 480, QStringLiteral("Nová hra")},
                 {&lblNacist, "lblNacist", 1230, QStringLiteral("Pokračovat ve hře")},
                 {&lblPrav, "lblPrav", 1980, QStringLiteral("Pravidla a ovládání")},
                 {&lblKonec, "lblKonec", 2730, QStringLiteral("Ukončit hru")}};
  for (const auto& e : entries) {
    Label* l = Add<MenuEntry>(e.name, -1, picMenu);
    l->Font = {"MS Sans Serif", 17.25, false};
    l->ForeColor = QColor(255, 255, 255);
    l->BackColor = kBlue;
    l->Transparent = false;
    l->Alignment = TextAlign::Center;
    l->Move(495, e.top, 3435, 435);
    l->SetCaption(e.text);
    l->OnMouseMove = [this, l](int, int, double, double) { Hover(l); };
    l->Role = ReaderRole::MenuItem;
    *e.entry = l;
  }
  picMenu->OnMouseMove = [this](int, int, double, double) { Hover(nullptr); };
  lblNova->OnClick = [this] { NewGameClick(); };
  lblNacist->OnClick = [this] { ContinueClick(); };
  lblPrav->OnClick = [this] { RulesClick(); };
  lblKonec->OnClick = [this] { QuitClick(); };

  // The new-game panel.
  picSetNew = Add<PictureBox>("picSetNew");
  picSetNew->BackColor = res::style::kPanelNavy;
  picSetNew->Move(1613, 2280, 6375, 2775);
  picSetNew->SetVisible(false);
  Label1 = Add<Label>("Label1", picSetNew);
  Label1->Font = {"Arial", 14.25, false};
  Label1->ForeColor = QColor(255, 255, 255);
  Label1->Alignment = TextAlign::Center;
  Label1->Move(105, 180, 6115, 330);
  Label1->SetCaption(QStringLiteral("Zadejte jméno, vyberte mód a stiskněte Enter."));
  txtJmeno = Add<TextBox>("txtJmeno", picSetNew);
  txtJmeno->BackColor = res::style::kPanelNavy;
  txtJmeno->ForeColor = kLightBlue;
  txtJmeno->Font = {"MS Sans Serif", 13.5, false};
  txtJmeno->Move(960, 720, 4215, 375);
  txtJmeno->OnChange = [this] { NameChanged(); };
  txtJmeno->ReaderName = QStringLiteral("Jméno");
  // A hidden ruler: with auto-size on, its width follows its caption, so NameChanged can copy the
  // typed name into it and read the width back.
  lblNameCheck = Add<Label>("lblNameCheck", picSetNew);
  lblNameCheck->Font = {"MS Sans Serif", 12, false};
  lblNameCheck->Move(120, 1080, 0, 0);
  lblNameCheck->SetAutoSize(true);
  lblNameCheck->SetVisible(false);
  for (int i = 0; i < 2; ++i) {
    const double top = i == 0 ? 1560 : 2160;
    Shape* box = Add<Shape>("ImageLine", i, picSetNew);
    box->Filled = false;
    box->HasBorder = true;
    box->BorderColor = kLightBlue;
    box->Move(960, top, 375, 375);
    box->OnClick = [this, i] { ChooseMode(i); };
    ImageLine[i] = box;
  }
  // The two diagonals of a 360 by 360 cross; the y values are offsets from the top of a box. Here
  // i numbers the diagonal, not the mode: both Line1 strokes belong to the upper box at 1560, both
  // Line2 strokes to the lower one at 2160. Line2[1], for instance, runs from (960, 2520) to
  // (1320, 2160).
  const double cross[2][4] = {{960, 0, 1320, 360}, {960, 360, 1320, 0}};
  for (int i = 0; i < 2; ++i) {
    Line1[i] = Add<LineCtl>("Line1", i, picSetNew, cross[i][0], 1560 + cross[i][1], cross[i][2], 1560 + cross[i][3]);
    Line2[i] = Add<LineCtl>("Line2", i, picSetNew, cross[i][0], 2160 + cross[i][1], cross[i][2], 2160 + cross[i][3]);
    for (LineCtl* l : {Line1[i], Line2[i]}) {
      l->BorderWidth = 3;
      l->Color = kLightBlue;
    }
  }
  const QString modes[2] = {QStringLiteral("zúčastnit se rozstřelu"), QStringLiteral("přejít rovnou do hlavní hry")};
  for (int i = 0; i < 2; ++i) {
    lblSet[i] = Add<Label>("lblSet", i, picSetNew);
    lblSet[i]->Font = {"MS Sans Serif", 13.5, false};
    lblSet[i]->ForeColor = kLightBlue;
    lblSet[i]->Move(1680, i == 0 ? 1560 : 2160, i == 0 ? 3375 : 3495, 375);
    lblSet[i]->SetCaption(modes[i]);
    lblSet[i]->OnClick = [this, i] { ChooseMode(i); };
    lblSet[i]->Role = ReaderRole::RadioButton;
  }

  // The notice that there is nothing to continue.
  picNoSaved = Add<PictureBox>("picNoSaved");
  picNoSaved->BackColor = kBlue;
  picNoSaved->Move(1500, 2993, 6615, 1215);
  picNoSaved->SetVisible(false);
  lblNoSaved = Add<Label>("lblNoSaved", picNoSaved);
  lblNoSaved->Font = {"Arial", 15.75, true};
  lblNoSaved->ForeColor = QColor(255, 255, 255);
  lblNoSaved->Alignment = TextAlign::Center;
  lblNoSaved->Move(225, 420, 6120, 330);
  lblNoSaved->SetCaption(QStringLiteral("Nemáte uložené žádné rozehrané hry!"));
  picNoSaved->OnClick = [this] { NoSavedClick(); };
  lblNoSaved->OnClick = [this] { NoSavedClick(); };
  tmrNoSaved = AddTimer("tmrNoSaved", 1000, false);
  tmrNoSaved->OnTick = [this] { NoSavedTick(); };

  WMPintro = Add<MediaPlayer>("WMPintro", -1, nullptr, false);
}

void frmMenu::Load() {
  // newGameOpen_ has to change together with the visibility of picSetNew, as it does here, in
  // NewGameClick and in KeyPress, because KeyPress decides by the flag alone.
  picSetNew->SetVisible(false);
  newGameOpen_ = false;
  picMenu->SetVisible(true);
  // A missing menu.wav leaves the menu silent.
  WMPintro->SetLooping(true);
  WMPintro->SetFileName(Rt().ProgramPath(sounds::kMenu.path));
  WMPintro->Play();
}

void frmMenu::Activate() {
  Rt().DoEvents();
  // DoEvents may have run a handler that closed this screen; the labels are then left alone.
  if (IsClosed()) return;
  for (Label* l : {lblNova, lblPrav, lblKonec}) l->SetBold(false);
}

void frmMenu::Hover(Label* entry) {
  // Over an entry: that entry turns bold. Over the free area of the panel
  // (always crossed between two entries): none is bold.
  if (entry) {
    // The host names an entry as the pointer comes onto it.
    if (!entry->Font.bold) {
      // The bold weight doubles as the mark that this entry has been named. Without that check
      // every small pointer move inside the entry would speak the caption again.
      entry->SetBold(true);
      SetReaderFocus(entry);
      Rt().Say(entry->Caption());
    }
    return;
  }
  SetReaderFocus(nullptr);
  for (Label* l : {lblNova, lblNacist, lblPrav, lblKonec})
    if (l->Font.bold) l->SetBold(false);
}

// ---- new game -----------------------------------------------------------------
void frmMenu::NewGameClick() {
  picMenu->SetVisible(false);
  // The box starts with the name held in the shared state, and the caret goes behind it so that
  // typing continues the name.
  txtJmeno->SetText(TrimSpaces(Vars().frmMenu.PlayerName));
  txtJmeno->SelStart = static_cast<int>(txtJmeno->Text().size());
  ShowModeMark();
  picSetNew->SetVisible(true);
  newGameOpen_ = true;
  Focus = txtJmeno;
  txtJmeno->Update();
}

void frmMenu::ChooseMode(int mode) {
  // Mode 0 plays the qualifier, mode 1 skips it. The choice is kept only in the shared flag, so it
  // is still there when the panel is closed with Esc and opened again.
  Vars().frmMenu.skipFF = ToFlag(mode == 1);
  ShowModeMark();
  Focus = txtJmeno;
  txtJmeno->Update();
}

void frmMenu::ShowModeMark() {
  // Exactly one box carries a cross. Any flag value other than kTrue counts as playing the
  // qualifier, the same test StartGame uses.
  const bool skip = Vars().frmMenu.skipFF == kTrue;
  for (int i = 0; i < 2; ++i) {
    Line1[i]->SetVisible(!skip);
    Line2[i]->SetVisible(skip);
  }
  lblSet[0]->SetReaderChecked(!skip);
  lblSet[1]->SetReaderChecked(skip);
}

void frmMenu::NameChanged() {
  // One more character fits while the name, measured in the 12-pt font, is
  // narrower than the limit and a slot could still hold it; deleting always
  // works. A slot keeps the name's first 40 characters (without the spaces
  // around it, a letter and its marks as one), so characters without a width,
  // zero-width or combining ones, stop there too.
  const QString text = txtJmeno->Text();
  lblNameCheck->SetCaption(text);
  const int len = static_cast<int>(text.size());
  // Composing first makes "e" plus a combining caron count once, and toUcs4 counts a surrogate
  // pair once. len above counts UTF-16 units instead, so the two numbers can differ for the same
  // text.
  const auto stored = TrimName(text).normalized(QString::NormalizationForm_C).toUcs4().size();
  const bool fits = lblNameCheck->Width() < kNameWidthLimit && stored < saves::kNameWidth;
  // With 7 characters that fit, the limit becomes 8 and one more can be typed. Once the name is
  // too wide or its stored form is full, the limit equals the present length. Each change computes
  // it anew, so deleting opens it again.
  txtJmeno->MaxLength = fits ? len + 1 : len;
}

void frmMenu::KeyPress(int& ascii) {
  // Setting ascii to 0 consumes the key. Esc is consumed only when it closes the new-game panel
  // and otherwise passes through unchanged, while Enter is consumed in either case.
  if (ascii == keys::kEsc) {
    if (newGameOpen_) {
      picMenu->SetVisible(true);
      picSetNew->SetVisible(false);
      newGameOpen_ = false;
      ascii = 0;
    }
    return;
  }
  if (ascii == keys::kEnter) {
    ascii = 0;
    // A name of nothing but spaces is empty after trimming, so Enter leaves the panel open.
    if (newGameOpen_ && !TrimName(txtJmeno->Text()).isEmpty()) StartGame();
  }
}

void frmMenu::StartGame() {
  const bool skip = Vars().frmMenu.skipFF == kTrue;
  WMPintro->Stop();
  // Stored before either path starts: this screen closes on the way into the game, and the save
  // screen later takes the name from the shared state.
  Vars().frmMenu.PlayerName = TrimName(txtJmeno->Text());
  if (skip) {
    // The light show first; at its end the animation screen calls OZIVIT.
    frmAnim::Start(Screens(),
                   {.action = Anim::Transition, .mark = AnimMark::Menu, .handBack = HAND_BACK(this, OZIVIT)});
  } else {
    StartQualifier();
  }
}

void frmMenu::StartQualifier() {
  auto& rt = Rt();
  rt.SetAppPointer(AppPointer::Busy);
  // The next screen is shown before this one closes; the busy pointer covers the time that takes.
  Screens().Show(Place::Qualifier);
  rt.SetAppPointer(AppPointer::Arrow);
  Close();
}

void frmMenu::OZIVIT() {
  auto& rt = Rt();
  rt.SetAppPointer(AppPointer::Busy);
  rt.DoEvents();
  // A null result means that no main game came up. The pointer goes back to the arrow in both
  // cases, before the menu decides whether to close.
  const bool gameUp = Screens().Show(Place::MainGame) != nullptr;
  rt.SetAppPointer(AppPointer::Arrow);
  // Without a main game on screen the menu stays: it is the screen left.
  if (gameUp) Close();
}

// ---- continue -----------------------------------------------------------------
void frmMenu::ContinueClick() {
  const QString dir = Rt().DataDir();
  bool any = false;
  // Slots count from 1. Only the presence of a file is tested here; whether its game can be
  // resumed is checked by the load screen when a row is clicked.
  for (int slot = 1; slot <= saves::kSlotCount; ++slot)
    if (QFileInfo(saves::SlotPath(dir, slot)).isFile()) any = true;
  if (any) {
    Screens().Show<frmLoad>();
    return;
  }
  // The entries stay disabled while the notice is up, and NoSavedClick enables them again.
  picMenu->SetEnabled(false);
  picNoSaved->SetVisible(true);
  // The interval must be set each time, because the first tick of an earlier notice left it at
  // 2500.
  tmrNoSaved->SetInterval(1000);
  tmrNoSaved->Start();
  tmrNoSaved->Tag.clear();
  noSaved_ = NoSaved::Up;
}

void frmMenu::NoSavedTick() {
  // The first tick, after 1 s, finds Up and only makes the notice dismissible. The second, 2.5 s
  // later, closes it, about 3.5 s after it appeared. The state must still be Dismissible when
  // NoSavedClick is called, or its guard would turn the call away.
  if (noSaved_ == NoSaved::Dismissible) {
    tmrNoSaved->Stop();
    NoSavedClick();
    return;
  }
  tmrNoSaved->Tag = QStringLiteral("OK");
  tmrNoSaved->SetInterval(2500);
  noSaved_ = NoSaved::Dismissible;
}

void frmMenu::NoSavedClick() {
  // Clicks during the first second find Up and do nothing. A click after the notice has gone finds
  // None and is ignored too.
  if (noSaved_ != NoSaved::Dismissible) return;
  noSaved_ = NoSaved::None;
  picMenu->SetEnabled(true);
  picNoSaved->SetVisible(false);
  tmrNoSaved->Stop();
}

// ---- rules and leaving ------------------------------------------------------------
void frmMenu::RulesClick() {
  // The menu is neither closed nor silenced here, so it is still there when the rules end.
  Screens().Show<frmRules>();
}

void frmMenu::QuitClick() {
  // Leaving goes by way of the credits: this handler does not end the program itself.
  WMPintro->Stop();
  Screens().Show(Place::Credits);
  Close();
}
