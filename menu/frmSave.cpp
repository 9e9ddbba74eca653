/*
 * Lets the player choose a slot, asks before overwriting an occupied one, writes the game there
 * and goes back to the menu. A click runs through RowClick, by way of AnswerOverwrite if the slot
 * is taken, to SaveToSlot and ReturnToMenu. The chosen row travels between these steps only in
 * rows_.CurrentRow. rows_.Busy shuts out clicks and keys while a save runs, and askingOverwrite_
 * tells KeyPress whether the A and N keys count.
 */
#include "menu/frmSave.h"

#include "menu/frmMenu.h"
#include "resources/bitmaps.h"
#include "resources/style.h"
#include "session/shared_state.h"
#include "ui/hand_back.h"
#include "ui/stage.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGrey(224, 224, 224);

// ANO and NE: their dump also tells the colour and the weight.
class ChoiceLabel : public Label {
 public:
  using Label::Label;
  QString DumpExtra() const override {
    return Label::DumpExtra() + QStringLiteral(" bold=%1 color=%2").arg(Font.bold ? 1 : 0).arg(ForeColor.name());
  }
};

}  // namespace

// rows_ fills the three control arrays passed to it and keeps references to them. It is declared
// after them in the class, so they already exist when it is constructed; that order has to stay.
frmSave::frmSave(ProgramContext& context)
    : Screen(context, QStringLiteral("frmSave")),
      rows_(this, QStringLiteral("picSave"), QStringLiteral("lblSave1"), QStringLiteral("lblSave2"), picSave, lblSave1,
            lblSave2) {
  BackColor = Qt::black;
  Image1 = Add<Image>("Image1");
  Image1->Move(0, 0, 9600, 735);
  Image1->SetPictureImage(res::ScreenPicture("frmSave.Image1"), QString());
  Label2 = Add<Label>("Label2");
  Label2->Font = {"Arial", 15.75, true};
  Label2->ForeColor = kWhite;
  Label2->BackColor = res::style::kPanelNavy;  // the title band under it is navy
  Label2->Alignment = TextAlign::Center;
  Label2->Move(120, 150, 9375, 390);
  Label2->SetCaption(QStringLiteral("Vyberte pozici pro uložení rozehrané hry."));

  picBlock = Add<PictureBox>("picBlock");
  picBlock->BackColor = res::style::kPanelNavy;
  picBlock->Move(1373, 2820, 6855, 1455);
  picBlock->SetPictureImage(res::ScreenPicture("frmSave.picBlock"), QString());
  picBlock->SetVisible(false);
  Label1 = Add<Label>("Label1", picBlock);
  Label1->Font = {"Arial", 14.25, false};
  Label1->ForeColor = kWhite;
  Label1->Alignment = TextAlign::Center;
  Label1->Move(240, 270, 6360, 495);
  Label1->SetCaption(QStringLiteral("Zvolená pozice je obsazena.  Chcete ji přepsat?"));
  lblANO = Add<ChoiceLabel>("lblANO", picBlock);
  lblANO->Move(2385, 870, 735, 375);
  lblANO->SetCaption(QStringLiteral("ANO"));
  lblNE = Add<ChoiceLabel>("lblNE", picBlock);
  lblNE->Move(3660, 870, 495, 375);
  lblNE->SetCaption(QStringLiteral("NE"));
  for (Label* l : {lblANO, lblNE}) {
    l->Font = {"MS Sans Serif", 12, false};
    l->ForeColor = kLightGrey;
    l->Alignment = TextAlign::Center;
    l->OnMouseMove = [this, l](int, int, double, double) { HoverChoice(l); };
  }
  lblANO->OnClick = [this] { AnswerOverwrite(true); };
  lblNE->OnClick = [this] { AnswerOverwrite(false); };
  picBlock->OnMouseMove = [this](int, int, double, double) { HoverChoice(nullptr); };

  rows_.OnRowClick = [this](int row) { RowClick(row); };
}

void frmSave::Load() {
  rows_.ListSlots();
  // Undoes what an earlier showing can leave behind: rows disabled by an open overwrite question,
  // and Busy, which stays set after a successful save.
  EnableRows(true);
  picBlock->SetVisible(false);
  askingOverwrite_ = false;
  rows_.Busy = false;
  rows_.CurrentRow = -1;
  rows_.ShowAll(QStringLiteral("FF-M"));
  HoverChoice(nullptr);
}

void frmSave::EnableRows(bool enabled) {
  rows_.EnableRows(enabled);
}

void frmSave::RowClick(int row) {
  if (rows_.Busy) return;
  // Kept before the question is asked, since the answer itself does not say which row it is for.
  rows_.CurrentRow = row;
  if (rows_.Occupied(row)) {
    // Disabled rows ignore the pointer as well as clicks, so CurrentRow cannot move to another
    // slot while the question is open.
    EnableRows(false);
    for (Label* l : {lblANO, lblNE}) {
      l->ForeColor = kLightGrey;
      l->Update();
    }
    picBlock->SetVisible(true);
    askingOverwrite_ = true;
    return;
  }
  SaveToSlot();
}

void frmSave::AnswerOverwrite(bool overwrite) {
  // On NE nothing else happens: the list takes clicks again and another slot can be chosen.
  EnableRows(true);
  picBlock->SetVisible(false);
  askingOverwrite_ = false;
  if (overwrite) SaveToSlot();
}

void frmSave::HoverChoice(Label* over) {
  // Over one answer: it turns white and bold, the other grey (keeping its
  // weight). Over the panel itself: both grey and regular.
  for (Label* l : {lblANO, lblNE}) {
    if (over == nullptr) {
      l->ForeColor = kLightGrey;
      l->SetBold(false);
    } else if (l == over) {
      l->ForeColor = kWhite;
      l->SetBold(true);
    } else {
      l->ForeColor = kLightGrey;
      l->Update();
    }
  }
}

void frmSave::SaveToSlot() {
  auto& rt = Rt();
  const int slot = rows_.CurrentRow + 1;
  // With no row chosen CurrentRow is -1, which gives slot 0 and ends here; row 0 is slot 1.
  if (slot < 1 || slot > saves::kSlotCount) return;
  // Set before the event handling below, so that a click or key arriving during the save or the
  // blinking cannot start a second save or leave the screen.
  rows_.Busy = true;
  const auto& main = Vars().frmMain;
  // The number handed over is one above HodnotaOtazky: 4 there goes into the record call as 5.
  record_ =
      saves::RecordForSave({Vars().frmMenu.PlayerName, main.HodnotaOtazky + 1, main.NDivaci, main.N5050, main.NTelefon},
                           rt.Calendar().Now());
  QString why;
  const QString slotPath = saves::SlotPath(rt.DataDir(), slot);
  if (!saves::WriteSlot(slotPath, record_, &why)) {
    // Nothing was stored: say so and let the player choose again.
    rows_.Busy = false;
    rt.MessageBox(QStringLiteral("chyba"),
                  QStringLiteral("Hru se nepodařilo uložit na pozici %1.\r\n%2").arg(slot).arg(why), MsgButtons::Ok,
                  MsgIcon::Error);
    return;
  }
  rt.Log("saved " + rt.JournalPath(slotPath));
  rt.DoEvents();
  // Reads the slot files again, so the row already shows the new game while it blinks.
  rows_.ListSlots();
  rt.DoEvents();
  rows_.Blink(rows_.CurrentRow, 2000);
  ReturnToMenu();
}

void frmSave::ReturnToMenu() {
  // The game ends here: the main game goes, the menu comes.
  if (Screen* main = Screens().Find(Place::MainGame)) main->Close();
  // The menu is shown before this screen closes, and only after the main game, if there is one,
  // has been closed.
  Screens().Show<frmMenu>();
  Close();
}

void frmSave::LeaveWithoutSaving() {
  // Name() is still read after this call, so closing must not destroy the object at once.
  Close();
  // Nothing saved: play goes on with the next question.
  if (const HandBack& back = Screens().ReturnOf(Place::Save); back.Reaches()) back(Rt(), Name());
}

void frmSave::KeyPress(int& ascii) {
  // While the chosen slot blinks, keys wait for nothing and do nothing.
  if (rows_.Busy) {
    ascii = 0;
    return;
  }
  // Every key is consumed, whether or not it means something here; the copy is what gets tested.
  const int key = ascii;
  ascii = 0;
  // Esc is tested first, so it leaves the whole screen even while the overwrite question is up,
  // rather than answering NE.
  if (key == keys::kEsc) {
    LeaveWithoutSaving();
  } else if (askingOverwrite_ && (key == 'A' || key == 'a')) {
    AnswerOverwrite(true);
  } else if (askingOverwrite_ && (key == 'N' || key == 'n')) {
    AnswerOverwrite(false);
  }
}
