#include "menu/frmLoad.h"

#include "anim/frmAnim.h"
#include "core/savedgame.h"
#include "menu/frmMenu.h"
#include "resources/bitmaps.h"
#include "resources/style.h"
#include "session/shared_state.h"
#include "ui/stage.h"

frmLoad::frmLoad(ProgramContext& context)
    : Screen(context, QStringLiteral("frmLoad")),
      rows_(this, QStringLiteral("picLoad"), QStringLiteral("lblLoad1"), QStringLiteral("lblLoad2"), picLoad, lblLoad1,
            lblLoad2) {
  BackColor = Qt::black;
  Image1 = Add<Image>("Image1");
  Image1->Move(0, 0, 9600, 735);
  Image1->SetPictureImage(res::ScreenPicture("frmLoad.Image1"), QString());
  Label1 = Add<Label>("Label1");
  Label1->Font = {"Arial", 15.75, true};
  Label1->ForeColor = QColor(255, 255, 255);
  Label1->BackColor = res::style::kPanelNavy;  // the title band under it is navy
  Label1->Alignment = TextAlign::Center;
  Label1->Move(113, 150, 9375, 390);
  Label1->SetCaption(QStringLiteral("Vyberte pozici s hrou, ve které chcete pokračovat."));
  rows_.OnRowClick = [this](int row) { RowClick(row); };
}

void frmLoad::Load() {
  // The slots may have gone since the menu looked.
  if (rows_.ListSlots() == 0)
    Rt().MessageBox(QStringLiteral("Otazovna"), QStringLiteral("žádné uložené"), MsgButtons::Ok, MsgIcon::None);
  rows_.Busy = false;
  rows_.CurrentRow = -1;
  rows_.ShowAll(QStringLiteral("FF-M"));
}

void frmLoad::RowClick(int row) {
  if (!rows_.Occupied(row) || rows_.Busy) return;
  auto& rt = Rt();
  // Only a game that can go on, and go on once, is picked; any other stays
  // in its slot and the list stays up.
  QString why;
  if (!saves::ResumableGame(saves::SlotPath(rt.DataDir(), row + 1), &why)) {
    rt.MessageBox(QStringLiteral("chyba"), QStringLiteral("Hru z pozice %1 nelze načíst.\r\n%2").arg(row + 1).arg(why),
                  MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  rt.DoEvents();
  rows_.Busy = true;
  Vars().frmLoad.NactenaHra = kTrue;
  Vars().frmLoad.LoadPos = static_cast<int16_t>(row + 1);
  if (frmMenu* menu = Screens().Find<frmMenu>()) menu->Close();
  rt.DoEvents();
  rows_.Blink(row, 1000);
  StartTransition();
}

void frmLoad::StartTransition() {
  // The light show; at its end the animation screen calls FinishLoad. This
  // screen stays open beneath it until then.
  frmAnim::Start(Screens(),
                 {.action = Anim::Transition, .mark = AnimMark::Load, .handBack = HAND_BACK(this, FinishLoad)});
}

void frmLoad::FinishLoad() {
  Screens().Show(Place::MainGame);
  Close();
}

void frmLoad::KeyUp(int& keyCode, int) {
  // Once a game is picked there is no way back.
  if (rows_.Busy) return;
  if (keyCode == keys::kEsc) {
    keyCode = 0;
    Close();
  }
}
