#include "app/frmCredits.h"

#include "media/display.h"
#include "resources/bitmaps.h"
#include "session/shared_state.h"

frmCredits::frmCredits(ProgramContext& context) : Screen(context, QStringLiteral("frmCredits")) {
  const struct {
    // Address of the member to fill, so one loop can create all three titles.
    PictureBox** box;
    const char* name;
    double left, top, width, height;
    bool border;
  } titles[] = {{&tit1, "tit1", 2400, 1508, 4800, 4185, true},
                {&tit2, "tit2", 2415, 1373, 4770, 4455, false},
                {&tit3, "tit3", 2453, 1343, 4695, 4515, false}};
  for (const auto& t : titles) {
    PictureBox* b = Add<PictureBox>(t.name);
    b->Move(t.left, t.top, t.width, t.height);
    b->Border = t.border;
    b->AutoSizeToPicture = true;
    b->SetPictureImage(res::ScreenPicture(QStringLiteral("frmCredits.") + t.name), QString());
    *t.box = b;
  }
  Picture1 = Add<PictureBox>("Picture1");
  Picture1->Move(3998, 2640, 1605, 465);
  Picture1->AutoSizeToPicture = true;
  Picture1->SetPictureImage(res::ScreenPicture("frmCredits.Picture1"), QString());
  Picture1->SetVisible(false);

  Label1 = Add<Label>("Label1");
  Label1->Font = {"MS Sans Serif", 12, false};
  Label1->ForeColor = QColor(255, 255, 255);
  Label1->Alignment = TextAlign::Center;
  Label1->Move(1980, 3240, 5655, 375);
  Label1->SetCaption(QStringLiteral("Otazovna © autoři hry – vytvořeno jen pro zábavu"));
  Label1->SetVisible(false);

  Image1 = Add<Image>("Image1");
  Image1->Move(2445, 6000, 4725, 405);
  Image1->SetPictureImage(res::ScreenPicture("frmCredits.Image1"), QString());
  Image1->SetVisible(false);
}

void frmCredits::Load() {
  tit1->SetVisible(false);
  tit2->SetVisible(false);
  tit3->SetVisible(false);
}

void frmCredits::Activate() {
  if (started_) return;
  // Set before the first pause, so a repeated activation cannot run the sequence a second time.
  started_ = true;
  auto& rt = Rt();
  rt.ShowCursor(false);
  rt.Pause(200);
  for (PictureBox* t : {tit1, tit2, tit3}) {
    t->SetVisible(true);
    rt.Pause(1000);
    t->SetVisible(false);
    rt.Pause(100);
  }
  Image1->SetVisible(true);
  Label1->SetVisible(true);
  Picture1->SetVisible(true);
  rt.Pause(1800);
  Image1->SetVisible(false);
  Label1->SetVisible(false);
  Picture1->SetVisible(false);
  rt.Pause(300);
  rt.DoEvents();

  const auto& v = Vars().frmSplash;
  // The size was saved by the notice screen when it switched modes; it is 0 by 0 after a switch
  // back to the window.
  display::RestoreDesktop(v.sirka, v.vyska, v.FULL == kTrue);

  rt.ShowCursor(true);
  rt.DoEvents();
  // Comes last, since the desktop and the pointer have to be restored while the program still
  // runs.
  rt.End(0);
}
