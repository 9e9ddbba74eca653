/*
 * Sets up what the game needs around its screens: their names and places, the keys that work on
 * each of them, the display options, the cleanup of the data folder, the ending on signals and the
 * first screen. Screens are registered before Start shows one, and the cleanup comes after the
 * folder lock is held. A signal takes two steps: the handler only notes it and writes a byte, and
 * the event loop later reads that byte and ends the runtime.
 */
#include "program/program.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QSocketNotifier>
#include <csignal>

#include "anim/frmAnim.h"
#include "app/frmCredits.h"
#include "app/frmSplash.h"
#include "app/frmStart2.h"
#include "app/frmStartUp.h"
#include "base/files.h"
#include "game/frmMain.h"
#include "media/end_request.h"
#include "media/runtime.h"
#include "menu/frmLoad.h"
#include "menu/frmMenu.h"
#include "menu/frmRules.h"
#include "menu/frmSave.h"
#include "qualifier/frmFFcorrect.h"
#include "qualifier/frmFFdraw.h"
#include "qualifier/frmFFqst.h"
#include "qualifier/frmFFresults.h"
#include "ui/stage.h"

namespace program {

// The text names are what a script's show command looks up, so renaming one breaks the scripts
// that use it.
void RegisterScreens(Stage& stage) {
  stage.Register<frmMain>("frmMain");
  stage.Register<frmAnim>("frmAnim");
  stage.Register<frmStart2>("frmStart2");
  stage.Register<frmStartUp>("frmStartUp");
  stage.Register<frmSplash>("frmSplash");
  stage.Register<frmCredits>("frmCredits");
  stage.Register<frmMenu>("frmMenu");
  stage.Register<frmFFdraw>("frmFFdraw");
  stage.Register<frmFFqst>("frmFFqst");
  stage.Register<frmFFcorrect>("frmFFcorrect");
  stage.Register<frmFFresults>("frmFFresults");
  stage.Register<frmSave>("frmSave");
  stage.Register<frmLoad>("frmLoad");
  stage.Register<frmRules>("frmRules");
  stage.Bind<frmMenu>(Place::Menu);
  stage.Bind<frmSave>(Place::Save);
  stage.Bind<frmMain>(Place::MainGame);
  stage.Bind<frmFFdraw>(Place::Qualifier);
  stage.Bind<frmLoad>(Place::Load);
  stage.Bind<frmRules>(Place::Rules);
  stage.Bind<frmCredits>(Place::Credits);
  // F8, F9 and F11 belong to no screen: F8 turns the spoken host on or off,
  // F9 mutes the music and the sounds or brings them back, F11 switches
  // between the window and full screen.
  SharedState* vars = &stage.Context().vars;
  Runtime* rt = &stage.Context().runtime;
  stage.ProgramKey = [vars, rt](int keyCode, int shift, bool down) {
    // Any modifier leaves the key unclaimed, so Shift+F8 is not the speech switch.
    if (shift != 0 || (keyCode != keys::kF11 && keyCode != keys::kSpeechKey && keyCode != keys::kMuteKey)) return false;
    // The release is claimed as well, so that no screen sees a key go up that it never saw go
    // down.
    if (!down) return true;
    if (keyCode == keys::kF11) {
      frmSplash::ToggleFullScreen(*vars);
    } else if (keyCode == keys::kSpeechKey) {
      rt->SetSpeaking(!rt->Speaking());
      // Comes after the switch, so that a host just turned on is the one that speaks the
      // confirmation.
      rt->Say(QStringLiteral("Hlas zapnut."));
    } else {
      rt->SetMuted(!rt->Muted());
    }
    return true;
  };
}

// The match is exact, capitals included: "--Window" gives no request, and the caller decides what
// to do with it.
std::optional<DisplayRequest> DisplayRequestOf(const QString& option) {
  if (option == QLatin1String("--window")) return DisplayRequest::Window;
  if (option == QLatin1String("--fullscreen")) return DisplayRequest::FullScreen;
  if (option == QLatin1String("--ask-display")) return DisplayRequest::Ask;
  return std::nullopt;
}

void RemoveStaleTemporaries(const QString& dataDir) {
  for (const char* sub : {"", "/logs", "/save"}) files::RemoveStaleTemporaries(dataDir + QLatin1String(sub), dataDir);
}

namespace {
// End 1 is written by the handler, end 0 is read by the event loop; -1 means the pair is not made
// yet. It is global because a signal handler receives nothing but the signal number.
int g_signalPipe[2] = {-1, -1};
// Can interrupt the program at any instruction, so the real ending is left to the event loop. A
// failed write is ignored: the request noted just before still stands.
void OnSignal(int) {
  media::RequestEnd();
  const char c = 1;
  if (::write(g_signalPipe[1], &c, 1) < 0) {
  }
}
}  // namespace

void EndOnSignals(Runtime& rt, QObject* owner) {
  // The pair is made once and a later call uses it again. If it cannot be made, no handler is
  // installed and the signals keep the action they had.
  if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, [&rt, fd = g_signalPipe[0]] {
    // The byte must be taken out, or the notifier would fire again and again. Several signals in a
    // row are drained by one read, up to 16 at a time.
    char drained[16];
    if (::read(fd, drained, sizeof drained) < 0) {
    }
    rt.End(0);
  });
  // Installed last, when the pair and its listener exist, so that no signal finds the descriptor
  // still at -1.
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
}

void Start(Stage& stage) {
  Runtime& rt = stage.Context().runtime;
  const QString shown = rt.Folders().dataShown.isEmpty() ? rt.DataDir() : rt.Folders().dataShown;
  // Said once, before anything else: the game plays on, but nothing it writes will last.
  if (!rt.Folders().dataWritable)
    rt.MessageBox(QStringLiteral("chyba"),
                  QStringLiteral("Do složky %1 nelze zapisovat.\nHrát můžete, ale hry nelze ukládat.")
                      .arg(QDir::toNativeSeparators(shown)),
                  MsgButtons::Ok, MsgIcon::Information);
  else if (!rt.Folders().logsWritable)
    rt.MessageBox(QStringLiteral("chyba"),
                  QStringLiteral("Do složky %1 nelze zapisovat.\nHrát i ukládat můžete, ale hra si nebude pamatovat, "
                                 "které otázky už padly.")
                      .arg(QDir::toNativeSeparators(shown + QStringLiteral("/logs"))),
                  MsgButtons::Ok, MsgIcon::Information);
  stage.Show<frmStart2>();
}

}  // namespace program
