#include "app/program.h"

#include <QFile>

#include "app/frmAnim.h"
#include "app/shared_state.h"
#include "app/stage.h"
#include "game/frmMain.h"
#include "media/runtime.h"
#include "questions/bank.h"

namespace program {

void RegisterScreens() {
  auto& stage = Stage::Get();
  stage.Register("frmMain", [] { return std::make_unique<frmMain>(); });
  stage.Register("frmAnim", [] { return std::make_unique<frmAnim>(); });
}

AnimationFormat FormatFromFirstLine(const QString& firstLine) {
  if (firstLine.trimmed().endsWith(QLatin1String("MPEG"))) return {"mpg", "MPEG-1"};
  return {"avi", "AVI"};
}

void Start() {
  auto& rt = Runtime::Get();
  // Until the start-up screens take over, the game counts its questions and
  // reads gfx.ini itself, then opens the main game.
  qbank::CountQuestions(rt.ProgramDir(), Vars().frmStartUp.PocetOtazek);
  QFile ini(rt.ProgramPath("gfx.ini"));
  if (!ini.open(QIODevice::ReadOnly)) {
    rt.MessageBox("chyba", QStringLiteral("Nenalezen soubor gfx.ini!"), MsgButtons::Ok, MsgIcon::Error);
    rt.End(0);
  }
  QByteArray line = ini.readLine();
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  Vars().frmStartUp.FormatAnimace = FormatFromFirstLine(QString::fromLatin1(line)).extension;
  Stage::Get().Show("frmMain");
}

}  // namespace program
