// The clip generator's command line, around any table of recipes.
#include "generator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "clips.h"
#include "core/manifest.h"
#include "encoder.h"
#include "resources/fonts.h"

namespace {

// Kept apart from the other exit statuses: 1 when clips failed, 2 for a bad command line, 3 for no
// ffmpeg, 4 when the program folder cannot be written.
constexpr int kRecipesDisagree = 5;

using Plan = std::vector<const clipgen::ClipSpec*>;

// Messages go to stderr, which leaves stdout to the --list output alone. The flush keeps them in
// step with what ffmpeg prints to the same stream.
void Say(const QString& s) {
  std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData());
  std::fflush(stderr);
}

// The start-up screen reads only the first line: "MPEG" picks the .mpg clips.
bool WriteGfxIni(const QString& folder) {
  // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves an
  // earlier gfx.ini as it was.
  QSaveFile f(QDir(folder).filePath(QStringLiteral("gfx.ini")));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("MPEG\r\n");
  return f.commit();
}

// The manifest's clips in its order, each with its recipe; nothing after
// saying where the recipes and the manifest disagree.
std::optional<Plan> PlanFromManifest(const std::vector<clipgen::ClipSpec>& recipes) {
  QStringList names;
  for (const auto& c : recipes) names << c.name;
  const manifest::Coverage coverage = manifest::Cover(manifest::Clips(), names);
  if (!coverage.Complete()) {
    for (const QString& gap : coverage.Gaps()) Say(QStringLiteral("otazovna-clipgen: ") + gap);
    Say(QStringLiteral("otazovna-clipgen: the recipes and core/media_files.txt must name the same clips"));
    return std::nullopt;
  }
  // Complete coverage means find_if below finds a recipe for each name, so its result can be
  // dereferenced unchecked. The plan holds pointers into `recipes`, which must stay alive and
  // unchanged while the plan is used.
  Plan plan;
  for (const QString& name : manifest::Clips())
    plan.push_back(&*std::find_if(recipes.begin(), recipes.end(), [&](const auto& c) { return c.name == name; }));
  return plan;
}

}  // namespace

namespace clipgen {

int RunGenerator(int argc, char** argv, const std::vector<ClipSpec>& recipes) {
  // Drawing needs no screen; the build machine may have none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Has to exist before fonts are loaded or text is drawn, and after the platform variable is set,
  // because the constructor reads it.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("otazovna-clipgen"));

  QCommandLineParser cli;
  cli.setApplicationDescription(QStringLiteral("Draws the game's clips into PROGRAM_FOLDER/gfx and writes gfx.ini."));
  cli.addHelpOption();
  QCommandLineOption ffmpegOpt(QStringLiteral("ffmpeg"), QStringLiteral("The ffmpeg program to encode with."),
                               QStringLiteral("path"));
  QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Make only these clips (comma-separated)."),
                             QStringLiteral("names"));
  QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("List the clips and stop."));
  QCommandLineOption iniOpt(QStringLiteral("ini-only"), QStringLiteral("Write gfx.ini and no clip."));
  cli.addOption(ffmpegOpt);
  cli.addOption(onlyOpt);
  cli.addOption(listOpt);
  cli.addOption(iniOpt);
  cli.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
  // Ends the program by itself for --help and for an unknown option.
  cli.process(app);

  res::LoadBundledFonts();
  const std::optional<Plan> plan = PlanFromManifest(recipes);
  if (!plan) return kRecipesDisagree;
  const Plan& clips = *plan;
  // Comes before the folder check, so listing works without a program folder; a disagreement with
  // the manifest still stops it first.
  if (cli.isSet(listOpt)) {
    for (const auto* c : clips)
      std::printf("%s %dx%d %.1f s\n", qPrintable(c->name), c->size.width() * kScale, c->size.height() * kScale,
                  c->seconds);
    return 0;
  }
  if (cli.positionalArguments().size() != 1) {
    Say(QStringLiteral("otazovna-clipgen: give the program folder, e.g. otazovna-clipgen build/otazovna"));
    return 2;
  }

  const QDir folder(cli.positionalArguments().first());
  // Handled before the search for ffmpeg, so gfx.ini can be written on a machine that has none.
  if (cli.isSet(iniOpt)) {
    if (!folder.mkpath(QStringLiteral(".")) || !WriteGfxIni(folder.path())) {
      Say(QStringLiteral("otazovna-clipgen: cannot write %1").arg(folder.filePath(QStringLiteral("gfx.ini"))));
      return 4;
    }
    return 0;
  }

  // An empty set stands for all clips, here and in the loop below. Names are trimmed, so "r1, r4"
  // works, and one unknown name stops the run before anything is written.
  QSet<QString> wanted;
  if (cli.isSet(onlyOpt)) {
    for (const QString& n : cli.value(onlyOpt).split(',', Qt::SkipEmptyParts)) wanted.insert(n.trimmed());
    for (const QString& n : wanted) {
      if (!manifest::Clips().contains(n)) {
        Say(QStringLiteral("otazovna-clipgen: there is no clip called \"%1\"").arg(n));
        return 2;
      }
    }
  }

  // A path given by hand is checked as a file, relative to the current folder; only the default is
  // looked up in PATH.
  QString ffmpeg = cli.value(ffmpegOpt);
  if (ffmpeg.isEmpty()) ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty() || !QFile::exists(ffmpeg)) {
    Say(QStringLiteral("otazovna-clipgen: ffmpeg not found%1; install the ffmpeg package")
            .arg(ffmpeg.isEmpty() ? QString() : QStringLiteral(" at ") + ffmpeg));
    return 3;
  }

  if (!folder.mkpath(QStringLiteral("gfx"))) {
    Say(QStringLiteral("otazovna-clipgen: cannot create %1").arg(folder.filePath(QStringLiteral("gfx"))));
    return 4;
  }
  // A run for some clips leaves gfx.ini to the run that makes it (--ini-only or all clips).
  if (wanted.isEmpty() && !WriteGfxIni(folder.path())) {
    Say(QStringLiteral("otazovna-clipgen: cannot write %1").arg(folder.filePath(QStringLiteral("gfx.ini"))));
    return 4;
  }

  QElapsedTimer all;
  all.start();
  int failed = 0;
  for (const auto* c : clips) {
    const clipgen::ClipSpec& clip = *c;
    if (!wanted.isEmpty() && !wanted.contains(clip.name)) continue;
    QElapsedTimer one;
    one.start();
    const QString target = folder.filePath(QStringLiteral("gfx/%1.mpg").arg(clip.name));
    // Drawn on a pool thread: QPainter then does each fill in one go instead of
    // handing its rows out to other threads, which for our many small shapes
    // costs more than it saves.
    clipgen::EncodeResult r;
    // The lambda holds references to `r`, `clip` and `target`, so the wait must follow before this
    // pass of the loop ends. It also means one clip is made at a time and that `r` is complete
    // when it is read.
    QThreadPool::globalInstance()->start([&] { r = clipgen::EncodeClip(clip, ffmpeg, target); });
    QThreadPool::globalInstance()->waitForDone();
    if (!r.ok) {
      // Both values go in through one arg() call, so a percent sign in the error text is not taken
      // for a placeholder.
      Say(QStringLiteral("otazovna-clipgen: %1: %2").arg(clip.name, r.error));
      // One failed clip does not stop the rest; it only turns the exit status into 1.
      ++failed;
      continue;
    }
    Say(QStringLiteral("  %1.mpg  %2 frames, %3x%4, %5 ms")
            .arg(clip.name)
            .arg(r.frames)
            .arg(clip.size.width() * kScale)
            .arg(clip.size.height() * kScale)
            .arg(one.elapsed()));
  }
  Say(QStringLiteral("otazovna-clipgen: done in %1 s%2")
          .arg(all.elapsed() / 1000.0, 0, 'f', 1)
          .arg(failed ? QStringLiteral(", %1 clip(s) failed").arg(failed) : QString()));
  return failed ? 1 : 0;
}

}  // namespace clipgen
