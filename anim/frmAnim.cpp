#include "anim/frmAnim.h"

#include "core/clip_frames.h"
#include "resources/bitmaps.h"
#include "resources/style.h"
#include "session/shared_state.h"
#include "ui/stage.h"

namespace {

// When the end timer calls the caller's hand-back.
enum class HandsBack { Never, BeforeClosing, AfterClosing };

// What each action plays and how long it runs.
struct AnimAction {
  Anim action;
  manifest::Clip clip;           // first clip
  double rate;                   // its playback rate
  const manifest::Sound* sound;  // the sound player's file (nullptr none)
  bool soundAtStart;             // played at activation (else by Timer2)
  bool prize;                    // the amount banner is shown
  int timer1, timer2, timer3;
  HandsBack handsBack;
};

constexpr auto kBefore = HandsBack::BeforeClosing;
// clang-format off
constexpr AnimAction kActions[] = {
  // action               clip              rate  sound              start  prize  T1     T2     T3    hand-back
  {Anim::Right,          clips::kR1,       1.0, nullptr,           false, true,   4000,     0,    0, kBefore},
  {Anim::RightLights,    clips::kR23,      1.0, &sounds::kLights2, false, true,   6600,  3000,    0, kBefore},
  {Anim::TopPrize,       clips::kR4,       1.0, nullptr,           false, false, 19800,     0,    0, kBefore},
  {Anim::GameOver,       clips::kEx,       1.0, &sounds::kEx,      true,  true,   7200,     0,    0, kBefore},
  {Anim::Audience,       clips::kAud,      1.0, &sounds::kAud,     true,  false, 16000, 14000, 8000, kBefore},
  {Anim::Phone,          clips::kTel,      1.0, nullptr,           false, false,  3700,     0,    0, HandsBack::AfterClosing},
  {Anim::QualifierIntro, clips::kFfInt,    1.0, nullptr,           false, false,  3600,     0,    0, HandsBack::Never},
  {Anim::Transition,     clips::kLightsSt, 0.8, &sounds::kLights,  true,  false,  4500,     0,    0, kBefore},
  {Anim::SafeStep,       clips::kR23,      0.8, nullptr,           false, true,   9550,  4500,    0, kBefore},
};
// clang-format on

const AnimAction* Find(Anim action) {
  for (const auto& a : kActions)
    if (a.action == action) return &a;
  return nullptr;
}

QString TagOf(AnimMark mark) {
  switch (mark) {
    case AnimMark::Menu:
      return QStringLiteral("M");
    case AnimMark::QualifierResults:
      return QStringLiteral("R");
    case AnimMark::Load:
      return QStringLiteral("L");
    case AnimMark::None:
      break;
  }
  return QString();
}

}  // namespace

frmAnim::frmAnim(ProgramContext& context) : Screen(context, QStringLiteral("frmAnim")) {
  picAnim = Add<PictureBox>("picAnim");
  picAnim->BackColor = res::style::kPanelNavy;
  picAnim->Move(0, 0, 9600, 7200);
  picAnim->SetVisible(false);
  WMPanim = Add<MediaPlayer>("WMPanim", -1, picAnim, true);
  WMPanim->Move(0, 0, 3585, 2685);
  WMPanim2 = Add<MediaPlayer>("WMPanim2", -1, picAnim, true);
  WMPanim2->Move(0, 10000, 3585, 2685);
  WMPanimSND = Add<MediaPlayer>("WMPanimSND", -1, nullptr, false);
  pic = Add<PictureBox>("pic");
  pic->AutoSizeToPicture = true;
  pic->SetVisible(false);

  picNDivGraf = Add<PictureBox>("picNDivGraf");
  picNDivGraf->Move(6240, 480, 2400, 3150);
  picNDivGraf->SetPictureImage(res::ScreenPicture("frmAnim.picNDivGraf"), QString());
  // The copy of the main game's graph; its column C stands a little further left.
  AddAudienceGraph(this, picNDivGraf, 1320, {&colNDivA, &colNDivB, &colNDivC, &colNDivD},
                   {&lblNDivA, &lblNDivB, &lblNDivC, &lblNDivD});
  Timer1 = AddTimer("Timer1", 0, false);
  Timer2 = AddTimer("Timer2", 0, false);
  Timer3 = AddTimer("Timer3", 0, false);
  Timer1->OnTick = [this] { Timer1Tick(); };
  Timer2->OnTick = [this] { Timer2Tick(); };
  Timer3->OnTick = [this] { Timer3Tick(); };
}

frmAnim* frmAnim::Start(Stage& stage, AnimRequest request) {
  stage.Context().vars.frmAnim.AKCE = static_cast<int16_t>(request.action);
  const bool marked = request.mark != AnimMark::None;
  frmAnim* anim = marked ? stage.Load<frmAnim>() : stage.Show<frmAnim>();
  if (!anim) return nullptr;
  if (marked) anim->Timer3->Tag = TagOf(request.mark);
  anim->handBack_ = std::move(request.handBack);
  if (request.vote)
    ShowVote(*request.vote, {anim->colNDivA, anim->colNDivB, anim->colNDivC, anim->colNDivD},
             {anim->lblNDivA, anim->lblNDivB, anim->lblNDivC, anim->lblNDivD});
  if (marked) stage.Show<frmAnim>();
  return anim;
}

void frmAnim::Load() {
  const auto& main = Vars().frmMain;
  // Any number a caller (or a script) left in AKCE; one without a row plays nothing.
  action_ = static_cast<Anim>(Vars().frmAnim.AKCE);
  picNDivGraf->SetVisible(false);
  for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(false);
  for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(false);
  Timer1->Stop();
  Timer2->Stop();
  Timer3->Stop();
  picAnim->SetVisible(true);
  pic->SetVisible(false);

  const AnimAction* a = Find(action_);
  WMPanim->SetRate(a ? a->rate : 1.0);
  // The clips take their own frame size: a 640 x 480 clip fills the screen, and
  // so does the game's own, made at twice that.
  WMPanim->AutoSize = true;
  WMPanim2->AutoSize = true;
  WMPanim->DesignFrame = clip_frames::kFull;
  WMPanim2->DesignFrame = clip_frames::kFull;
  WMPanim->Move(0, 0, WMPanim->Width(), WMPanim->Height());
  WMPanim2->Move(0, 10000, WMPanim2->Width(), WMPanim2->Height());
  picAnim->Move(0, 0, WidthTw(), HeightTw());

  pic->SetPicture(QStringLiteral("C%1").arg(main.HodnotaOtazkyShow, 2, 10, QLatin1Char('0')));
  pic->Move((WidthTw() - pic->Width()) / 2, 5940, pic->Width(), pic->Height());

  if (!a) return;  // an unknown action plays nothing and never ends by itself
  WMPanim->SetFileName(ClipPath(a->clip));
  if (a->sound) WMPanimSND->SetFileName(Rt().ProgramPath(a->sound->path));
  if (action_ == Anim::RightLights) {
    const bool bigLights = main.HodnotaOtazky >= 10 || main.HodnotaOtazkyShow <= 5;
    WMPanim2->SetFileName(ClipPath(bigLights ? clips::kLightsR3 : clips::kLightsR2));
  }
  if (action_ == Anim::SafeStep) {
    WMPanim2->SetRate(0.8);
    WMPanim2->SetFileName(ClipPath(clips::kLightsSt));
  }
  const bool savePending = main.UlozeniHry == kTrue;
  Timer1->SetInterval(action_ == Anim::RightLights && savePending ? 3000 : a->timer1);
  Timer2->SetInterval(a->timer2);
  Timer3->SetInterval(a->timer3);
  Timer1->Stop();
  Timer2->Stop();
  Timer3->Stop();
}

void frmAnim::Activate() {
  // Coming back on top (a screen shown over it has closed) does not start
  // the action again.
  if (started_) return;
  started_ = true;
  const AnimAction* a = Find(action_);
  if (!pointerHidden_) {
    pointerHidden_ = true;
    Rt().ShowCursor(false);
  }
  Rt().DoEvents();
  if (IsClosed() || !a) return;
  if (a->prize) pic->SetVisible(true);
  if (a->soundAtStart) WMPanimSND->Play();
  WMPanim->Play();
  Timer1->Start();
  if (!(action_ == Anim::RightLights && Vars().frmMain.UlozeniHry == kTrue)) Timer2->Start();
  Timer3->Start();
}

void frmAnim::Timer2Tick() {
  if (action_ == Anim::RightLights) {
    pic->SetVisible(false);
    WMPanim2->SetTop(0);
    WMPanim->SetTop(10000);
    WMPanimSND->Play();
    WMPanim2->Play();
  } else if (action_ == Anim::Audience) {
    for (Label* l : {lblNDivA, lblNDivB, lblNDivC, lblNDivD}) l->SetVisible(true);
    for (Shape* c : {colNDivA, colNDivB, colNDivC, colNDivD}) c->SetVisible(true);
  } else if (action_ == Anim::SafeStep) {
    pic->SetVisible(false);
    WMPanim2->Play();
    WMPanim2->SetTop(0);
    WMPanim->SetTop(10000);
  }
}

void frmAnim::Timer3Tick() {
  if (action_ == Anim::Audience) picNDivGraf->SetVisible(true);
}

void frmAnim::Timer1Tick() {
  const AnimAction* a = Find(action_);
  if (action_ == Anim::TopPrize || action_ == Anim::GameOver) Screens().Show(Place::Menu);
  if (a->handsBack == HandsBack::BeforeClosing) handBack_(Rt(), Name());
  Close();
  Rt().DoEvents();
  if (a->handsBack == HandsBack::AfterClosing) handBack_(Rt(), Name());
}

void frmAnim::Unload() {
  if (pointerHidden_) {
    pointerHidden_ = false;
    Rt().ShowCursor(true);
  }
  Rt().DoEvents();
  Timer1->Stop();
  Timer2->Stop();
  Timer3->Stop();
}
