// The sound generator's command line, around any table of recipes.
#include "generator.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/manifest.h"
#include "dsp.h"

namespace {

// Returns 2, the exit code for wrong arguments, so callers can pass it straight on.
int Usage() {
  std::fprintf(stderr, "usage: otazovna-sfxgen OUTDIR [NAME...]\n       otazovna-sfxgen --list\n");
  return 2;
}

// Kept apart from 1 for failed output and 2 for wrong arguments, so a build script can tell the
// cases apart.
constexpr int kRecipesDisagree = 5;

using Plan = std::vector<const sfx::SoundRecipe*>;

// The result points into the recipes vector, so that vector must neither change nor go away while
// a plan is in use.
const sfx::SoundRecipe* Find(const std::vector<sfx::SoundRecipe>& recipes, const QString& name) {
  for (const auto& r : recipes)
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

// The manifest's sounds in its order, each with its recipe; nothing after
// saying where the recipes and the manifest disagree.
std::optional<Plan> PlanFromManifest(const std::vector<sfx::SoundRecipe>& recipes) {
  QStringList names;
  for (const auto& r : recipes) names << QString::fromLatin1(r.name);
  const manifest::Coverage coverage = manifest::Cover(manifest::Sounds(), names);
  if (!coverage.Complete()) {
    for (const QString& gap : coverage.Gaps()) std::fprintf(stderr, "otazovna-sfxgen: %s\n", qPrintable(gap));
    std::fprintf(stderr, "otazovna-sfxgen: the recipes and core/media_files.txt must name the same sounds\n");
    return std::nullopt;
  }
  Plan plan;
  // Relies on the coverage check above: a name without a recipe would put a null pointer into the
  // plan.
  for (const QString& name : manifest::Sounds()) plan.push_back(Find(recipes, name));
  return plan;
}

}  // namespace

namespace sfx {

int RunGenerator(int argc, char** argv, const std::vector<SoundRecipe>& recipes) {
  if (argc < 2) return Usage();
  const std::string first = argv[1];
  // The comma prints the usage text but returns 0, since asking for help is no error.
  if (first == "--help" || first == "-h") return Usage(), 0;
  // Checked before anything else is done, so a mismatch stops even --list or a request for one
  // sound.
  const std::optional<Plan> plan = PlanFromManifest(recipes);
  if (!plan) return kRecipesDisagree;
  if (first == "--list") {
    for (const auto* r : *plan) {
      // The length is known only after rendering, so listing takes the work of a full run but
      // writes no files.
      const auto s = r->render();
      std::printf("%-8s %6.2f s  %s\n", r->name, double(s.size()) / sfx::kRate, r->use);
    }
    return 0;
  }
  // Refuses unknown options, so a mistyped one does not become the name of an output folder.
  if (!first.empty() && first[0] == '-') return Usage();

  Plan todo;
  for (int i = 2; i < argc; ++i) {
    // All names are looked up before the folder is made, so one wrong name means nothing is
    // written.
    const auto* r = Find(recipes, QString::fromLocal8Bit(argv[i]));
    if (!r) {
      std::fprintf(stderr, "otazovna-sfxgen: unknown sound \"%s\"\n", argv[i]);
      return 2;
    }
    todo.push_back(r);
  }
  if (todo.empty()) todo = *plan;

  const QString outDir = QString::fromLocal8Bit(first.c_str());
  if (!QDir().mkpath(outDir) || !QFileInfo(outDir).isDir()) {
    std::fprintf(stderr, "otazovna-sfxgen: cannot use output folder %s\n", qPrintable(outDir));
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  int failed = 0;
  for (const auto* r : todo) {
    const std::vector<float> samples = r->render();
    std::string error;
    const QString file = outDir + "/" + QString::fromLatin1(r->name) + ".wav";
    // A failed write is counted and the remaining sounds still get their turn; the exit code
    // reports it at the end.
    if (!sfx::WriteWav(file.toStdString(), samples, &error)) {
      std::fprintf(stderr, "otazovna-sfxgen: %s\n", error.c_str());
      ++failed;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (failed) {
    std::fprintf(stderr, "otazovna-sfxgen: %d of %zu sounds not written\n", failed, todo.size());
    return 1;
  }
  std::printf("otazovna-sfxgen: %zu sounds written to %s in %.1f s\n", todo.size(), qPrintable(outDir), secs);
  return 0;
}

}  // namespace sfx
