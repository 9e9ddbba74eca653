// The sliding menu bar in the top left corner: the save request with its
// notice, and walking away with the amount already won.
#include "core/prizes.h"
#include "game/frmMain.h"
#include "game/menu_bar_slide.h"
#include "session/shared_state.h"

namespace {
constexpr int kSaveNoticeFirstMs = 500;
constexpr int kSaveNoticeStayMs = 2500;
constexpr int kBlinkMs = 99;
constexpr int kBetweenBlinksMs = 100;
constexpr int kWalkAwayFirstBlinkMs = 500;
constexpr int kWalkAwayHoldMs = 1500;
}  // namespace

void frmMain::SlideMenuBar(int direction) {
  if (direction == 0)
    menubar::Collapse(Rt(), *picMenu[0]);
  else if (!OutOfCompetition)
    // A request that closes the input (a save on the half-open bar) ends the opening.
    menubar::Open(Rt(), *picMenu[0], [this] { return !InputLocked; });
}

void frmMain::ClickMenu(int index) {
  switch (index) {
    case kMenuToggle:
      if (picMenu[0]->Width() == menubar::kCollapsed) {
        SlideMenuBar(1);
      } else if (picMenu[0]->Width() == menubar::kOpen) {
        SlideMenuBar(0);
      }
      break;
    case kMenuSave:
      // Once the player has walked away there is nothing left to save.
      if (!InputLocked && !OutOfCompetition) RequestSave();
      break;
    case kMenuWalkAway:
      // Walking away a second time would take the amount anew: once is enough.
      if (!InputLocked && !OutOfCompetition) {
        WMP1->Stop();
        WalkAway();
      }
      break;
    default:
      break;
  }
}

// ---- the save request ------------------------------------------------------------
void frmMain::RequestSave() {
  Vars().frmMain.UlozeniHry = kTrue;
  DisableInput();
  picUlozeni->SetVisible(true);
  Shape1->SetVisible(true);
  saveNotice_.phase = SaveNotice::Phase::Blinking;
  tmrUlozeni->SetInterval(kSaveNoticeFirstMs);
  tmrUlozeni->Start();
  tmrUlozeni->Tag.clear();
}

void frmMain::SaveNoticeTick() {
  auto& rt = Rt();
  if (saveNotice_.phase != SaveNotice::Phase::Dismissible) {
    // Three blinks; only then may the notice be dismissed.
    for (int blink = 0; blink < 3; ++blink) {
      if (blink > 0) rt.Pause(kBetweenBlinksMs);
      picUlozeni->SetBackColor(kNoticeBright);
      rt.Pause(kBlinkMs);
      picUlozeni->SetBackColor(kNoticeDark);
    }
    saveNotice_.phase = SaveNotice::Phase::Dismissible;
    tmrUlozeni->Tag = QStringLiteral("OK");
    tmrUlozeni->SetInterval(kSaveNoticeStayMs);
  } else {
    tmrUlozeni->Stop();
    ClickSaveNotice();
  }
}

void frmMain::ClickSaveNotice() {
  if (saveNotice_.phase != SaveNotice::Phase::Dismissible) return;
  saveNotice_.phase = SaveNotice::Phase::None;
  EnableInput();
  picUlozeni->SetVisible(false);
  Shape1->SetVisible(false);
  tmrUlozeni->Stop();
}

// ---- walking away ------------------------------------------------------------------
void frmMain::WalkAway() {
  auto& v = Vars().frmMain;
  OutOfCompetition = true;
  if (v.HodnotaOtazky >= 6) {
    // The fade clip runs in place of its still.
    WMPfade->SetTop(0);
    WMPfade->Play();
  }
  SlideMenuBar(0);
  // The player keeps the amount of the last question answered.
  v.HodnotaOtazkyShow = static_cast<int16_t>(v.HodnotaOtazky - 1);
  Rt().Say(QStringLiteral("Odstupujete a odnášíte si %1.")
               .arg(v.HodnotaOtazky > 1 ? prizes::OdpovidajiciPenize(v.HodnotaOtazky - 1) : QStringLiteral("0 Kč")));
  picMimoS->SetVisible(true);
  Shape1->SetVisible(true);
  tmrMimoS->SetInterval(15000);
  tmrMimoS->Start();
  WalkAwayNoticeTick();
}

void frmMain::WalkAwayNoticeTick() {
  // Holds the screen for about two and a half seconds; queued clicks still
  // run at each pause (an answer may be locked meanwhile).
  auto& rt = Rt();
  picMimoS->SetVisible(true);
  Shape1->SetVisible(true);
  for (int blink = 0; blink < 3; ++blink) {
    rt.Pause(blink == 0 ? kWalkAwayFirstBlinkMs : kBetweenBlinksMs);
    picMimoS->SetBackColor(kNoticeBright);
    rt.Pause(kBlinkMs);
    picMimoS->SetBackColor(kNoticeDark);
  }
  rt.Pause(kWalkAwayHoldMs);
  picMimoS->SetVisible(false);
  Shape1->SetVisible(false);
}
