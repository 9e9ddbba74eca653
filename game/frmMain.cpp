// The main game screen: its layout, the screen load and the question cycle.
#include "game/frmMain.h"

#include <QFile>
#include <QFileInfo>

#include "core/prizes.h"
#include "core/savedgame.h"
#include "questions/bank.h"
#include "resources/bitmaps.h"
#include "ui/shared_state.h"
#include "ui/stage.h"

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
  WMPfade = Add<MediaPlayer>("WMPfade", -1, picFade, true);
  WMPfade->Move(0, 0, 5100, 2865);

  picNDivGraf = Add<PictureBox>("picNDivGraf");
  picNDivGraf->Move(2220, 170, 2400, 3150);
  picNDivGraf->SetPictureImage(res::ScreenPicture("frmMain.picNDivGraf"), QString());
  AddAudienceGraph(this, picNDivGraf, 1335, {&colNDivA, &colNDivB, &colNDivC, &colNDivD},
                   {&lblNDivA, &lblNDivB, &lblNDivC, &lblNDivD});

  Shape1 = Add<Shape>("Shape1");
  Shape1->FillColor = Qt::black;
  Shape1->Move(0, 4560, 9600, 2655);
  Shape1->SetVisible(false);

  picMenu[0] = Add<PictureBox>("picMenu", 0, nullptr);
  picMenu[0]->Move(120, 105, 1035, 300);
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

  WMP1 = Add<MediaPlayer>("WMP1", -1, nullptr, false);
  WMP2 = Add<MediaPlayer>("WMP2", -1, nullptr, false);
  // The countdown clip shows only during the phone call: parked above the
  // screen it would still reach down over the menu bar and take its clicks.
  WMP3 = Add<MediaPlayer>("WMP3", -1, nullptr, true);
  WMP3->Move(0, -2500, 9600, 2400);
  WMP3->SetVisible(false);
  WMP1->SetLooping(true);  // the music beds loop while the player thinks

  tmrZobrazeniOtazky = AddTimer("tmrZobrazeniOtazky", 1000, true);
  tmrZvuk = AddTimer("tmrZvuk", 0, true);
  tmrBlik = AddTimer("tmrBlik", 350, true);
  tmrCastka = AddTimer("tmrCastka", 1000, false);
  tmrMimoS = AddTimer("tmrMimoS", 15000, false);
  tmrUlozeni = AddTimer("tmrUlozeni", 1000, false);
  tmrNTel1 = AddTimer("tmrNTel1", 0, false);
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
  for (int i = 0; i < 4; ++i) picMenu[i]->OnClick = [this, i] { ClickMenu(i); };
  picUlozeni->OnClick = [this] { ClickSaveNotice(); };
  lblUlozeni->OnClick = [this] { ClickSaveNotice(); };

  const struct {
    Control* c;
    const char* letter;
  } answerClicks[] = {{imgA, "A"}, {lblA, "A"}, {imgB, "B"}, {lblB, "B"},
                      {imgC, "C"}, {lblC, "C"}, {imgD, "D"}, {lblD, "D"}};
  for (const auto& a : answerClicks) {
    const QString letter = QString::fromLatin1(a.letter);
    a.c->OnClick = [this, letter] { ChooseAnswer(letter); };
  }
}

QString frmMain::Path(const QString& rel) const {
  return Rt().ProgramPath(rel);
}

QString frmMain::Clip(const QString& name) const {
  return Path("gfx/" + name + "." + Vars().frmStartUp.FormatAnimace);
}

void frmMain::PlayMusic(const QString& rel) {
  WMP1->SetFileName(Path(rel));
  WMP1->Play();
}

void frmMain::RestartMusicByStep() {
  const int step = Vars().frmMain.HodnotaOtazky;
  if (step >= 1 && step <= 5) {
    PlayMusic("sfx/bgm1.wav");
  } else if (step >= 6 && step <= 10) {
    PlayMusic("sfx/bgm2.wav");
  } else if (step >= 11 && step <= 14) {
    PlayMusic("sfx/bgm3.wav");
  } else if (step == 15) {
    PlayMusic("sfx/bgm4.wav");
  }
}

// ---- screen load ---------------------------------------------------------------
void frmMain::Load() {
  auto& v = Vars().frmMain;
  // The countdown clip of the phone call is prepared out of sight.
  WMP3->AutoSize = true;
  WMP3->SetTop(-2500);
  WMP3->SetFileName(Clip("odpocet"));
  WMP3->Play();
  Rt().DoEvents();
  WMP3->Stop();

  picFade->Move(870, 315, 5100, 2865);
  picFade->SetVisible(false);
  WMPfade->AutoSize = true;
  WMPfade->Move(0, 0, WMPfade->Width(), WMPfade->Height());

  picUlozeni->SetVisible(false);
  picMimoS->SetVisible(false);
  picMenu[0]->SetWidth(1035);

  v.N5050 = kTrue;
  v.NDivaci = kTrue;
  v.NTelefon = kTrue;
  v.HodnotaOtazky = 0;
  OutOfCompetition = false;

  imgZadani->SetPicture("ZADANI");
  imgN5050->SetPicture("N-5050");
  imgNDiv->SetPicture("N-div");
  imgNTel->SetPicture("N-tel");

  if (Vars().frmLoad.NactenaHra == kTrue && !ResumeSavedGame()) {
    // The slot could not be used: a fresh game from the first question.
    Vars().frmLoad.NactenaHra = kFalse;
    v.N5050 = v.NDivaci = v.NTelefon = kTrue;
    v.HodnotaOtazky = 0;
    Rt().MessageBox(QStringLiteral("Otazovna"),
                    QStringLiteral("Uloženou hru se nepodařilo načíst.\r\nZačíná nová hra."), MsgButtons::Ok,
                    MsgIcon::Information);
  }

  if (v.N5050 != kTrue) imgN5050->SetPicture("N-5050x");
  if (v.NDivaci != kTrue) imgNDiv->SetPicture("N-divx");
  if (v.NTelefon != kTrue) imgNTel->SetPicture("N-telx");

  NacistOtazku();
}

bool frmMain::ResumeSavedGame() {
  auto& v = Vars().frmMain;
  const QString path = saves::SlotPath(Rt().ProgramDir(), Vars().frmLoad.LoadPos);
  const auto read = saves::ReadSlot(path);
  if (!read) return false;  // gone or unreadable
  Rt().DoEvents();
  // A saved game can be resumed only once: the slot goes as soon as it is read.
  QFile::remove(path);
  const saves::SavedGameRecord& r = read->record;
  if (read->bytesRead < saves::kSavedGameRecordSize || r.NextQuestion < 2 || r.NextQuestion > 15) return false;
  Vars().frmMenu.PlayerName = r.SavedName.trimmed();
  v.N5050 = r.FiftyFiftyLeft;
  v.NDivaci = r.AudienceLeft;
  v.NTelefon = r.PhoneLeft;
  v.HodnotaOtazky = static_cast<int16_t>(r.NextQuestion - 1);
  return true;
}

// ---- question load ----------------------------------------------------------------
void frmMain::NacistOtazku() {
  auto& v = Vars().frmMain;
  auto& rt = Rt();
  rt.Random().Randomize();
  tmrZvuk->Stop();
  tmrBlik->Stop();
  tmrCastka->Stop();
  tmrZobrazeniOtazky->Stop();

  OutOfCompetition = false;
  AnswerRight = false;
  FiftyFiftyThisQuestion = false;
  v.NDivNaTetoOt = kFalse;
  BlinkTick = 0;
  RevealTickCount = 0;
  Shape1->SetVisible(false);
  phone_.PhoneTypePos = 0;
  txtNTelVypis->SetText(QString());

  EnableInput();
  DisableInput();

  v.HodnotaOtazky = static_cast<int16_t>(v.HodnotaOtazky + 1);
  const int step = v.HodnotaOtazky;

  const bool restartedGame = Vars().frmLoad.NactenaHra == kTrue || v.UlozeniHry == kTrue;
  if (step <= 5 && restartedGame) {
    PlayMusic("sfx/bgm1.wav");
  } else if (step == 1) {
    PlayMusic("sfx/bgm1.wav");
  } else if (step >= 6 && step <= 10) {
    PlayMusic("sfx/bgm2.wav");
  } else if (step >= 11 && step <= 14) {
    PlayMusic("sfx/bgm3.wav");
  } else if (step == 15) {
    PlayMusic("sfx/bgm4.wav");
  }

  const int fade = step <= 5 ? 1 : step <= 10 ? 2 : 3;
  WMPfade->SetFileName(Clip(QStringLiteral("fade%1").arg(fade)));
  picFade->SetPicture(QStringLiteral("FADE%1").arg(fade));
  picFade->Move(870, 315, 5100, 2865);  // the still keeps the panel's size
  ShowFadeFrame();

  Vars().frmLoad.NactenaHra = kFalse;
  v.UlozeniHry = kFalse;

  imgStupnice->SetPicture(QStringLiteral("S%1").arg(step, 2, 10, QLatin1Char('0')));

  const qbank::Draw drawn =
      qbank::DrawMainQuestion(rt.ProgramDir(), step, Vars().frmStartUp.PocetOtazek, rt.Random(), RecentNumbers);
  if (!drawn.ok) {
    EndWithoutQuestions();
    return;
  }
  v.SouborOtazky = drawn.path;
  rt.Log("question " + rt.JournalPath(drawn.path));

  if (auto rec = qbank::ReadQuestionFile(v.SouborOtazky)) CurrentQuestion = *rec;  // else the previous one stays
  lblZadani->SetCaption(CurrentQuestion.QuestionText.trimmed());
  lblA->SetCaption(CurrentQuestion.AnswerA.trimmed());
  lblB->SetCaption(CurrentQuestion.AnswerB.trimmed());
  lblC->SetCaption(CurrentQuestion.AnswerC.trimmed());
  lblD->SetCaption(CurrentQuestion.AnswerD.trimmed());

  FitQuestionLabel();

  HideAudienceGraph();
  GenerateAudienceVote();

  lblZadani->SetVisible(false);
  lblA->SetVisible(false);
  lblB->SetVisible(false);
  lblC->SetVisible(false);
  lblD->SetVisible(false);

  RevealTick();
  tmrZobrazeniOtazky->SetInterval(1000);
  tmrZobrazeniOtazky->Start();
}

void frmMain::EndWithoutQuestions() {
  // Nothing left to draw for this step: say so and leave the game orderly.
  tmrZobrazeniOtazky->Stop();
  WMP1->Stop();
  Rt().MessageBox(QStringLiteral("Otazovna"),
                  QStringLiteral("Pro otázku za %1 nemá hra žádnou otázku k dispozici.\r\nHra končí.")
                      .arg(prizes::OdpovidajiciPenize(Vars().frmMain.HodnotaOtazky)),
                  MsgButtons::Ok, MsgIcon::Warning);
  ShowMenuAndClose();
}

void frmMain::ShowMenuAndClose() {
  Screens().Show(Landmark::Menu);
  Close();
}

void frmMain::RevealTick() {
  ++RevealTickCount;
  switch (RevealTickCount) {
    case 1:
      lblZadani->SetVisible(true);
      break;
    case 3:
      lblA->SetVisible(true);
      break;
    case 4:
      lblB->SetVisible(true);
      break;
    case 5:
      lblC->SetVisible(true);
      break;
    case 6:
      lblD->SetVisible(true);
      EnableInput();
      tmrZobrazeniOtazky->Stop();
      break;
    default:
      break;
  }
}

void frmMain::FitQuestionLabel() {
  lblZadani->SetWordWrap(false);
  lblZadani->SetAutoSize(true);
  const double oneLine = lblZadani->Width();
  lblZadani->SetAutoSize(false);
  const double barWidth = imgZadani->Width();
  if (oneLine <= 7800) {
    lblZadani->Alignment = TextAlign::Center;
    lblZadani->Move((barWidth - 7800) / 2, 4955, 7800, 380);
  } else {
    lblZadani->Alignment = TextAlign::Center;
    lblZadani->Move((barWidth - 7800) / 2, 4800, 7800, 840);
  }
  lblZadani->SetWordWrap(true);
  lblZadani->Update();
}

void frmMain::EnableInput() {
  auto& v = Vars().frmMain;
  if (InputLocked) Rt().Log("input frmMain open");
  InputLocked = false;
  for (Control* c : std::initializer_list<Control*>{imgA, imgB, imgC, imgD, lblA, lblB, lblC, lblD})
    c->SetPointer(PointerShape::Hand);
  imgA->SetPicture("A-M");
  imgB->SetPicture("B-M");
  imgC->SetPicture("C-M");
  imgD->SetPicture("D-M");
  imgA->SetEnabled(lblA->Visible());
  imgB->SetEnabled(lblB->Visible());
  imgC->SetEnabled(lblC->Visible());
  imgD->SetEnabled(lblD->Visible());
  const struct {
    Image* icon;
    Flag flag;
  } lifelines[] = {{imgN5050, v.N5050}, {imgNDiv, v.NDivaci}, {imgNTel, v.NTelefon}};
  for (const auto& l : lifelines) {
    const bool available = l.flag == kTrue;
    l.icon->SetPointer(available ? PointerShape::Hand : PointerShape::Default);
    l.icon->SetEnabled(available);
  }
  for (int i = 1; i <= 3; ++i) picMenu[i]->SetEnabled(true);
  if (FiftyFiftyThisQuestion) return;
  lblA->SetVisible(true);
  lblB->SetVisible(true);
  lblC->SetVisible(true);
  lblD->SetVisible(true);
}

void frmMain::DisableInput() {
  if (!InputLocked) Rt().Log("input frmMain closed");
  InputLocked = true;
  for (Image* bar : {imgA, imgB, imgC, imgD}) {
    bar->SetPointer(PointerShape::Default);
    bar->SetEnabled(false);
  }
  for (Label* l : {lblA, lblB, lblC, lblD}) l->SetPointer(PointerShape::Default);
  for (Image* icon : {imgN5050, imgNTel, imgNDiv}) {
    icon->SetPointer(PointerShape::Default);
    icon->SetEnabled(false);
  }
  SlideMenuBar(0);
  for (int i = 1; i <= 3; ++i) picMenu[i]->SetEnabled(false);
}

void frmMain::ShowFadeFrame() {
  WMPfade->Play();
  Rt().DoEvents();
  WMPfade->Stop();
  picFade->SetVisible(true);
  WMPfade->SetTop(9999);
}
