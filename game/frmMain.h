#pragma once
// The main game screen: fifteen questions on the prize ladder.
#include <array>

#include "core/media_names.h"
#include "questions/records.h"
#include "rules/game/answer_outcome.h"
#include "rules/game/friend_reply.h"
#include "ui/audience_graph.h"
#include "ui/screen.h"

class frmMain : public Screen {
 public:
  explicit frmMain(ProgramContext& context);

  // ---- controls (twips, as laid out on the screen) ----
  Image* imgZadani;
  Image* imgStupnice;
  Image *imgN5050, *imgNTel, *imgNDiv;
  Image *imgA, *imgB, *imgC, *imgD;
  Label* lblZadani;
  Label *lblA, *lblB, *lblC, *lblD;
  PictureBox* picFade;
  MediaPlayer* WMPfade;
  PictureBox* picNDivGraf;
  Shape *colNDivA, *colNDivB, *colNDivC, *colNDivD;
  Label *lblNDivA, *lblNDivB, *lblNDivC, *lblNDivD;
  Shape* Shape1;
  std::array<PictureBox*, 4> picMenu;
  PictureBox* picUlozeni;
  Label* lblUlozeni;
  PictureBox* picMimoS;
  Label* lblMimoS;
  TextBox* txtNTelVypis;
  MediaPlayer *WMP1, *WMP2, *WMP3;
  GameTimer *tmrZobrazeniOtazky, *tmrZvuk, *tmrBlik, *tmrCastka, *tmrMimoS, *tmrUlozeni, *tmrNTel1, *tmrNTel2;

  // ---- public procedures ----
  void NacistOtazku();
  // Hand-backs of the animation screen: after an answer, after the audience
  // animation and after the phone-call animation.
  void OziveniPoOdpovedi();
  void OziveniPoNDiv();
  void OziveniPoNTel();

  // ---- screen events ----
  void Load() override;
  void KeyDown(int& keyCode, int shift) override;
  void KeyUp(int& keyCode, int shift) override;

  // The notices' dark blue and the bright blue of their blinks.
  static constexpr QColor kNoticeDark{0, 0, 192};
  static constexpr QColor kNoticeBright{0, 0, 255};

 private:
  // question cycle
  bool ResumeSavedGame();
  void RevealTick();
  void FitQuestionLabel();
  void EnableInput();
  void DisableInput();
  void ShowFadeFrame();
  void EndWithoutQuestions();
  void ShowMenuAndClose();
  void RestartMusicByStep();
  // answering
  void ChooseAnswer(const QString& letter);
  void LockAnswer();
  void EvaluateAnswer();
  void ResultTick();
  void BlinkTickFired();
  void HandOverTick();
  Image* BarOf(const QString& letter) const;
  Label* LabelOf(const QString& letter) const;
  QString AnswerSpoken(const Label* answer) const;  // "A: Vltava"
  // audience poll
  void ClickAudience();
  void GenerateAudienceVote();
  void HideAudienceGraph();
  void ZobrazitGrafNDiv();
  // 50:50
  void ClickFiftyFifty();
  void RemoveAnswer(int answer);  // 0 ... 3
  // phone call
  void ClickPhone();
  void ComposeFriendAnswer();
  void PhoneTypeTick();
  void PhoneCallTick();
  // menu bar, save request, walking away
  enum MenuPart { kMenuBar = 0, kMenuToggle = 1, kMenuSave = 2, kMenuWalkAway = 3 };  // picMenu(index)
  void SlideMenuBar(int direction);
  void ClickMenu(int index);
  void RequestSave();
  void SaveNoticeTick();
  void ClickSaveNotice();
  void WalkAway();
  void WalkAwayNoticeTick();
  // keys
  void ShowQuestionInfo();

  QString Path(const QString& rel) const;
  void PlayMusic(const QString& rel);

  // ---- private state ----
  qbank::QuestionRecord CurrentQuestion;
  QString ChosenLetter;
  bool InputLocked = true;
  bool AnswerRight = false;
  int BlinkTick = 0;
  int revealTicks_ = 0;
  bool OutOfCompetition = false;
  AnswerOutcome outcome_;  // of the answer locked last
  // The 50:50 on this question: which answers it took (A ... D).
  struct FiftyFifty {
    std::array<bool, 4> removed{};
    bool Taken() const { return removed[0] || removed[1] || removed[2] || removed[3]; }
  } fifty_;
  QStringList RecentNumbers;
  // The phone call: where it stands, what the friend says and how far it is typed.
  struct PhoneCall {
    enum class Phase {
      None,       // no call on this question (or it is over)
      Ringing,    // the animation screen rings
      Talking,    // the countdown runs and the text types itself out (tmrNTel1 at 30 s)
      HangingUp,  // the call is over, the game comes back (tmrNTel1 at 1.3 s)
    };
    Phase phase = Phase::None;
    FriendReply reply;
    int PhoneTypePos = 0;
  } phone_;
  // The save request's notice: blinking first, and only then may it go.
  struct SaveNotice {
    enum class Phase {
      None,         // not shown
      Blinking,     // up, waiting for its blinks (tmrUlozeni at 500 ms, no tag)
      Dismissible,  // blinked; goes on a click or by itself (tmrUlozeni at 2.5 s, tag "OK")
    };
    Phase phase = Phase::None;
  } saveNotice_;
  AudienceVote vote_;    // as the graph shows it
  bool Loading = false;  // inside the screen load, while the caller is still handing over
  // The slot of a resumed game; it goes once that game's first question is up.
  QString resumedSlot_;
};
