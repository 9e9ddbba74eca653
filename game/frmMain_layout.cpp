// The main game screen's layout: its controls, timers and what they call.
#include "game/frmMain.h"
#include "resources/bitmaps.h"
#include "ui/audience_graph.h"

// Builds the whole screen: controls with their places in twips, names for screen readers, timers,
// and the handlers that lead clicks and ticks into the game's methods. Controls are created from
// back to front, so moving a block can change what covers what. Several tables hold the addresses
// of the class's pointers, which the loops fill. Those pointers can be used only after their block
// has run, which is why the reader names and the handlers come after the controls.
frmMain::frmMain(ProgramContext& context) : Screen(context, QStringLiteral("frmMain")) {
  BackColor = Qt::black;
  // Back to front: bars and pictures, then the texts above them.
  const struct {
    Image** image;
    const char* name;
    double left, top, width, height;
  } images[] = {{&imgZadani, "imgZadani", 0, 4440, 9600, 1425}, {&imgStupnice, "imgStupnice", 6840, -20, 2550, 4665},
                {&imgN5050, "imgN5050", 1440, 3600, 1080, 705}, {&imgNTel, "imgNTel", 2880, 3600, 1080, 705},
                {&imgNDiv, "imgNDiv", 4320, 3600, 1080, 705},   {&imgA, "imgA", 0, 5880, 4800, 555},
                {&imgB, "imgB", 4800, 5880, 4800, 555},         {&imgC, "imgC", 0, 6600, 4800, 555},
                {&imgD, "imgD", 4800, 6600, 4800, 555}};
  for (const auto& i : images) {
    *i.image = Add<Image>(i.name);
    (*i.image)->Move(i.left, i.top, i.width, i.height);
  }

  lblZadani = Add<Label>("lblZadani");
  lblZadani->Font = {"MS Sans Serif", 13.5, false};
  lblZadani->Alignment = TextAlign::Center;
  lblZadani->Move(900, 4955, 7800, 380);
  const struct {
    // Each text lies inside its bar: lblB covers 6000 to 9500 across and 6000 to 6375 down, imgB
    // 4800 to 9600 and 5880 to 6435. Move the two together.
    Label** l;
    const char* n;
    double x, y;
  } answerLabels[] = {{&lblA, "lblA", 1200, 6000},
                      {&lblB, "lblB", 6000, 6000},
                      {&lblC, "lblC", 1200, 6720},
                      {&lblD, "lblD", 6000, 6720}};
  for (const auto& a : answerLabels) {
    *a.l = Add<Label>(a.n);
    (*a.l)->Font = {"MS Sans Serif", 13.5, false};
    (*a.l)->Move(a.x, a.y, 3500, 375);
  }

  picFade = Add<PictureBox>("picFade");
  picFade->Move(870, 315, 5100, 2865);
  // A child of picFade, so its place counts from that box; the SetTop(0) in ResultTick and
  // WalkAway puts the clip at the box's top edge.
  WMPfade = Add<MediaPlayer>("WMPfade", -1, picFade, true);
  WMPfade->Move(0, 0, 5100, 2865);

  picNDivGraf = Add<PictureBox>("picNDivGraf");
  picNDivGraf->Move(2220, 170, 2400, 3150);
  picNDivGraf->SetPictureImage(res::ScreenPicture("frmMain.picNDivGraf"), QString());
  AddAudienceGraph(this, picNDivGraf, 1335, {&colNDivA, &colNDivB, &colNDivC, &colNDivD},
                   {&lblNDivA, &lblNDivB, &lblNDivC, &lblNDivD});

  // Black cover for the question and answers, shown with a notice or the phone transcript. It is
  // added after the former and before the latter, so it hides the one and stays behind the other.
  Shape1 = Add<Shape>("Shape1");
  Shape1->FillColor = Qt::black;
  Shape1->Move(0, 4560, 9600, 2655);
  Shape1->SetVisible(false);

  picMenu[0] = Add<PictureBox>("picMenu", 0, nullptr);
  // The width must equal menubar::kCollapsed, as ClickMenu compares it exactly: at any width but
  // that and kOpen the toggle does nothing.
  picMenu[0]->Move(120, 105, 1035, 300);
  // Indexes follow MenuPart, and the places count from the bar. Collapsed at 1035, the bar is just
  // as wide as the toggle; the last part ends at 2940 + 2280 = 5220, which is menubar::kOpen.
  const double menuX[4] = {0, 0, 1035, 2940}, menuW[4] = {0, 1035, 2025, 2280};
  for (int i = 1; i <= 3; ++i) {
    picMenu[i] = Add<PictureBox>("picMenu", i, picMenu[0]);
    picMenu[i]->Move(menuX[i], 0, menuW[i], 300);
    picMenu[i]->BackColor = QColor(0, 0, 160);
    picMenu[i]->SetPictureImage(res::ScreenPicture(QStringLiteral("frmMain.picMenu(%1)").arg(i)), QString());
  }

  // The two notices: a blue box with one line of large white text.
  const auto notice = [this](const char* box, const char* label, QRectF boxRect, QRectF labelRect, const QString& text,
                             PictureBox** boxOut, Label** labelOut) {
    *boxOut = Add<PictureBox>(box);
    (*boxOut)->BackColor = kNoticeDark;
    (*boxOut)->Move(boxRect.x(), boxRect.y(), boxRect.width(), boxRect.height());
    *labelOut = Add<Label>(label, *boxOut);
    (*labelOut)->Font = {"Arial", 15.75, true};
    (*labelOut)->Alignment = TextAlign::Center;
    (*labelOut)->WordWrap = true;
    (*labelOut)->Move(labelRect.x(), labelRect.y(), labelRect.width(), labelRect.height());
    (*labelOut)->SetCaption(text);
  };
  notice("picUlozeni", "lblUlozeni", {1373, 5040, 6855, 1455}, {345, 360, 6120, 690},
         QStringLiteral("Hra bude přerušena a uložena po správném zodpovězení této otázky."), &picUlozeni, &lblUlozeni);
  // Gets no click handler, unlike the save notice: WalkAwayNoticeTick hides it by itself after the
  // blinks.
  notice("picMimoS", "lblMimoS", {1440, 5220, 6735, 1095}, {105, 360, 6480, 450},
         QStringLiteral("Zkuste si tipnout mimo soutěž..."), &picMimoS, &lblMimoS);

  // The phone call's transcript: cyan on black, read-only.
  txtNTelVypis = Add<TextBox>("txtNTelVypis");
  txtNTelVypis->MultiLine = true;
  txtNTelVypis->BackColor = Qt::black;
  txtNTelVypis->ForeColor = QColor(0, 255, 255);
  txtNTelVypis->Font = {"MS Sans Serif", 13.5, false};
  txtNTelVypis->Move(293, 4800, 9015, 2295);
  txtNTelVypis->SetEnabled(false);
  txtNTelVypis->SetVisible(false);

  // What a screen reader hears of the drawn parts.
  const struct {
    Control* control;
    ReaderRole role;
    const char* name;
  } reader[] = {
      {lblA, ReaderRole::Auto, "A: %1"},
      {lblB, ReaderRole::Auto, "B: %1"},
      {lblC, ReaderRole::Auto, "C: %1"},
      {lblD, ReaderRole::Auto, "D: %1"},
      {imgStupnice, ReaderRole::Text, ""},  // named with each question
      {imgN5050, ReaderRole::Button, "Žolík 50:50"},
      {imgNTel, ReaderRole::Button, "Telefon příteli"},
      {imgNDiv, ReaderRole::Button, "Rada publika"},
      {lblNDivA, ReaderRole::Text, "Publikum A: %1"},
      {lblNDivB, ReaderRole::Text, "Publikum B: %1"},
      {lblNDivC, ReaderRole::Text, "Publikum C: %1"},
      {lblNDivD, ReaderRole::Text, "Publikum D: %1"},
      {picMenu[kMenuToggle], ReaderRole::Button, "Nabídka"},
      {picMenu[kMenuSave], ReaderRole::Button, "Uložit hru"},
      {picMenu[kMenuWalkAway], ReaderRole::Button, "Odstoupit"},
      {txtNTelVypis, ReaderRole::Text, "Přítel na telefonu: %1"},
  };
  for (const auto& r : reader) {
    r.control->Role = r.role;
    r.control->ReaderName = QString::fromUtf8(r.name);
  }

  // Separate players let a sound on WMP2 run over the music on WMP1, as the 50:50 does.
  WMP1 = Add<MediaPlayer>("WMP1", -1, nullptr, false);
  WMP2 = Add<MediaPlayer>("WMP2", -1, nullptr, false);
  // The countdown clip shows only during the phone call: parked above the
  // screen it would still reach down over the menu bar and take its clicks.
  WMP3 = Add<MediaPlayer>("WMP3", -1, nullptr, true);
  WMP3->Move(0, -2500, 9600, 2400);
  WMP3->SetVisible(false);
  WMP1->SetLooping(true);  // the music beds loop while the player thinks

  tmrZobrazeniOtazky = AddTimer("tmrZobrazeniOtazky", 1000, true);
  // Zero here, because EvaluateAnswer sets the suspense time before it starts the timer;
  // OziveniPoNTel does the same for tmrNTel1.
  tmrZvuk = AddTimer("tmrZvuk", 0, true);
  tmrBlik = AddTimer("tmrBlik", 350, true);
  tmrCastka = AddTimer("tmrCastka", 1000, false);
  tmrMimoS = AddTimer("tmrMimoS", 15000, false);
  tmrUlozeni = AddTimer("tmrUlozeni", 1000, false);
  tmrNTel1 = AddTimer("tmrNTel1", 0, false);
  // One character per tick: a text of 100 characters ends the call after 105 ticks, about 6.5 s,
  // well within the 30 s of tmrNTel1.
  tmrNTel2 = AddTimer("tmrNTel2", 62, false);

  tmrZobrazeniOtazky->OnTick = [this] { RevealTick(); };
  tmrZvuk->OnTick = [this] { ResultTick(); };
  tmrBlik->OnTick = [this] { BlinkTickFired(); };
  tmrCastka->OnTick = [this] { HandOverTick(); };
  tmrMimoS->OnTick = [this] { WalkAwayNoticeTick(); };
  tmrUlozeni->OnTick = [this] { SaveNoticeTick(); };
  tmrNTel1->OnTick = [this] { PhoneCallTick(); };
  tmrNTel2->OnTick = [this] { PhoneTypeTick(); };

  imgN5050->OnClick = [this] { ClickFiftyFifty(); };
  imgNTel->OnClick = [this] { ClickPhone(); };
  imgNDiv->OnClick = [this] { ClickAudience(); };
  // The index is captured by value, since i is gone when a click comes. Part 0, the bar itself,
  // falls to the default case of ClickMenu and does nothing.
  for (int i = 0; i < 4; ++i) picMenu[i]->OnClick = [this, i] { ClickMenu(i); };
  picUlozeni->OnClick = [this] { ClickSaveNotice(); };
  // The label lies over the middle of the box, so both take the click; ClickSaveNotice ignores it
  // until the blinks are over.
  lblUlozeni->OnClick = [this] { ClickSaveNotice(); };

  const struct {
    Control* c;
    const char* letter;
  } answerClicks[] = {{imgA, "A"}, {lblA, "A"}, {imgB, "B"}, {lblB, "B"},
                      {imgC, "C"}, {lblC, "C"}, {imgD, "D"}, {lblD, "D"}};
  for (const auto& a : answerClicks) {
    const QString letter = QString::fromLatin1(a.letter);
    // Bar and label give the same letter, captured as a copy because the loop's variable ends with
    // each pass.
    a.c->OnClick = [this, letter] { ChooseAnswer(letter); };
  }
}
