#include "qualifier/frmFFdraw.h"

#include "qualifier/frmFFqst.h"
#include "resources/bitmaps.h"
#include "rules/qualifier/contestants.h"
#include "session/shared_state.h"
#include "ui/stage.h"

frmFFdraw::frmFFdraw(ProgramContext& context) : Screen(context, QStringLiteral("frmFFdraw")) {
  BackColor = Qt::black;
  Image1 = Add<Image>("Image1");
  Image1->Move(368, 1373, 8865, 990);
  Image1->SetPictureImage(res::ScreenPicture("frmFFdraw.Image1"), QString());

  Picture1 = Add<PictureBox>("Picture1");
  Picture1->BackColor = Qt::black;
  Picture1->Move(4013, 4200, 1575, 1335);
  Label1 = Add<Label>("Label1", Picture1);
  Label1->Font = {"Arial", 48, false};
  Label1->ForeColor = QColor(192, 192, 255);
  Label1->Transparent = false;
  Label1->BackColor = Qt::black;
  Label1->Alignment = TextAlign::Center;
  Label1->Move(90, 120, 1335, 1095);
  // The running number invites a click until it has been clicked.
  Label1->SetPointer(PointerShape::Hand);
  Label1->OnClick = [this] {
    StopTheDraw();
    Label1->SetPointer(PointerShape::Default);
  };
}

void frmFFdraw::Load() {
  Rt().Random().Randomize();
  StopDraw = false;
  // A new draw: the next results draw new names for the contestants.
  Vars().frmFFresults.NoWinner = kFalse;
}

void frmFFdraw::Activate() {
  if (drawing_) return;
  drawing_ = true;
  RunDraw();
}

void frmFFdraw::RunDraw() {
  auto& rt = Rt();
  auto& playerNr = Vars().frmFFdraw.PlayerNr;
  // The numbers run until the player stops them, or the program ends meanwhile.
  while (!StopDraw && !rt.Ended()) {
    playerNr = static_cast<int16_t>(qualifier::DeskNumberFor(rt.Random().Rnd()));
    Label1->SetCaption(QString::number(playerNr));
    rt.DoEvents();
    if (IsClosed()) return;
    rt.Pause(25);
    if (IsClosed()) return;
  }
  // The number stays on the screen for a second.
  rt.Pause(1000);
  if (IsClosed()) return;
  playerNr = static_cast<int16_t>(playerNr - 1);
  Screens().Show<frmFFqst>();
  Close();
}

void frmFFdraw::KeyDown(int& keyCode, int) {
  if (keyCode == keys::kSpace) StopTheDraw();
}
