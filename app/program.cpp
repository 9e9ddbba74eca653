/*
 * Gives the stage a factory for each screen name and shows the first screen; RegisterScreens must
 * run before Start, because Stage::Show returns null for a name without a factory.
 */
#include "app/program.h"

#include "app/frmAnim.h"
#include "app/frmCredits.h"
#include "app/frmSplash.h"
#include "app/frmStart2.h"
#include "app/frmStartUp.h"
#include "app/shared_state.h"
#include "app/stage.h"
#include "game/frmMain.h"
#include "menu/frmMenu.h"

namespace program {

void RegisterScreens() {
  auto& stage = Stage::Get();
  stage.Register("frmMain", [] { return std::make_unique<frmMain>(); });
  stage.Register("frmAnim", [] { return std::make_unique<frmAnim>(); });
  stage.Register("frmStart2", [] { return std::make_unique<frmStart2>(); });
  stage.Register("frmStartUp", [] { return std::make_unique<frmStartUp>(); });
  stage.Register("frmSplash", [] { return std::make_unique<frmSplash>(); });
  stage.Register("frmCredits", [] { return std::make_unique<frmCredits>(); });
  stage.Register("frmMenu", [] { return std::make_unique<frmMenu>(); });
}

AnimationFormat FormatFromFirstLine(const QString& firstLine) {
  // trimmed() also drops tabs and line ends, so "MPEG\r\n" gives mpg; "MPEG 2" gives avi, since
  // only the end counts.
  if (firstLine.trimmed().endsWith(QLatin1String("MPEG"))) return {"mpg", "MPEG-1"};
  return {"avi", "AVI"};
}

void Start() {
  Stage::Get().Show("frmStart2");
}

}  // namespace program
