#pragma once
// The animation screen: the full-screen clips after answers, for two
// lifelines, the qualifier intro and the light-show transitions.
#include <optional>

#include "core/anim_action.h"
#include "core/media_names.h"
#include "ui/audience_graph.h"
#include "ui/hand_back.h"
#include "ui/screen.h"

class Stage;

// The caller that marks the animation screen: the mark is kept as Timer3's tag,
// "M" (menu), "R" (qualifier results) or "L" (load screen).
enum class AnimMark { None, Menu, QualifierResults, Load };

// What a caller starts the animation screen with.
struct AnimRequest {
  Anim action = Anim::Right;  // which clip, sounds and timers; AKCE holds its number
  AnimMark mark = AnimMark::None;
  HandBack handBack{};                 // called when the end timer fires; the qualifier intro hands back nothing
  std::optional<AudienceVote> vote{};  // the graph of the audience animation
};

class frmAnim : public Screen {
 public:
  explicit frmAnim(ProgramContext& context);
  PictureBox* picAnim;
  MediaPlayer *WMPanim, *WMPanim2, *WMPanimSND;
  PictureBox* pic;
  PictureBox* picNDivGraf;
  Shape *colNDivA, *colNDivB, *colNDivC, *colNDivD;
  Label *lblNDivA, *lblNDivB, *lblNDivC, *lblNDivD;
  GameTimer *Timer1, *Timer2, *Timer3;

  // Sets AKCE and shows the screen. A caller with a mark has the screen
  // loaded first, marked, and then shown.
  static frmAnim* Start(Stage& stage, AnimRequest request);

  void Load() override;
  void Activate() override;
  void Unload() override;

 private:
  void Timer1Tick();
  void Timer2Tick();
  void Timer3Tick();
  Anim action_ = Anim::Right;
  bool started_ = false;  // the action plays once per show
  bool pointerHidden_ = false;
  HandBack handBack_;
};
