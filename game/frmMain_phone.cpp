// The phone call: a short animation, then the countdown clip while the
// question, the answers and the friend's reply type themselves out.
#include "anim/frmAnim.h"
#include "game/frmMain.h"
#include "session/shared_state.h"
#include "ui/stage.h"

void frmMain::ClickPhone() {
  auto& v = Vars().frmMain;
  if (InputLocked || OutOfCompetition) return;
  imgNTel->SetPicture("N-telx");
  v.NTelefon = kFalse;
  DisableInput();
  phone_.phase = PhoneCall::Phase::Ringing;
  // The animation screen rings for a moment and hands back to OziveniPoNTel.
  frmAnim::Start(Screens(), {.action = Anim::Phone, .handBack = HAND_BACK(this, OziveniPoNTel)});
  ComposeFriendAnswer();
  picFade->SetVisible(false);
  imgNTel->SetEnabled(false);
  imgNTel->SetReaderState(QStringLiteral("použitá"));
  imgNTel->SetPointer(PointerShape::Default);
}

void frmMain::ComposeFriendAnswer() {
  auto& rnd = Rt().Random();
  rnd.Randomize();
  phone_.reply = ComposeFriendReply(Vars().frmMain.HodnotaOtazky, CurrentQuestion, fifty_.removed, rnd);

  WMP2->SetFileName(Path(sounds::kTel.path));
  WMP2->Play();
  WMP1->Stop();
}

void frmMain::OziveniPoNTel() {
  auto& rt = Rt();
  HideAudienceGraph();
  rt.DoEvents();
  picFade->SetVisible(false);
  // The countdown runs in the band above the question.
  WMP3->Play();
  WMP3->Move(2520, 120 + (3090 - WMP3->Height()) / 2, WMP3->Width(), WMP3->Height());
  WMP3->SetVisible(true);
  rt.DoEvents();
  Shape1->SetVisible(true);
  txtNTelVypis->SetVisible(true);
  rt.DoEvents();
  phone_.phase = PhoneCall::Phase::Talking;
  // What the friend says, as the screen types it out.
  Rt().Say(QStringLiteral("Přítel: ") + phone_.reply.reply);
  tmrNTel1->Stop();
  tmrNTel1->SetInterval(30000);
  tmrNTel1->Start();
  tmrNTel2->Start();
}

void frmMain::PhoneTypeTick() {
  const QString& text = phone_.reply.text;
  ++phone_.PhoneTypePos;
  if (phone_.PhoneTypePos <= text.size())
    txtNTelVypis->SetText(txtNTelVypis->Text() + text.at(phone_.PhoneTypePos - 1));
  if (phone_.PhoneTypePos < text.size() + 5) return;
  // Typed out, and a short moment later the friend hangs up.
  WMP2->Stop();
  WMP2->SetFileName(Path(sounds::kTelEnd.path));
  WMP2->Play();
  // The tick below ends the call at once, as after the 30 s.
  phone_.phase = PhoneCall::Phase::Talking;
  tmrNTel1->Stop();
  tmrNTel1->SetInterval(30000);
  PhoneCallTick();
  tmrNTel2->Stop();
}

void frmMain::PhoneCallTick() {
  auto& v = Vars().frmMain;
  if (phone_.phase == PhoneCall::Phase::Talking) {
    // The end of the call, after 30 s or when the text is out.
    phone_.phase = PhoneCall::Phase::HangingUp;
    tmrNTel1->SetInterval(1300);
    tmrNTel1->Start();
    tmrNTel2->Stop();
    txtNTelVypis->SetVisible(false);
    WMP3->Stop();
    WMP3->SetTop(-2500);
    WMP3->SetVisible(false);
    Shape1->SetVisible(false);
    Rt().DoEvents();
    if (v.NDivNaTetoOt == kTrue) {
      ZobrazitGrafNDiv();
      picFade->SetVisible(false);
    } else {
      ShowFadeFrame();
    }
  } else if (phone_.phase == PhoneCall::Phase::HangingUp) {
    // Back to the game.
    phone_.phase = PhoneCall::Phase::None;
    tmrNTel1->Stop();
    RestartMusicByStep();
    EnableInput();
  }
}
