// otazovna-sfxgen: writes the game's WAV sounds into a folder.
//
//   otazovna-sfxgen OUTDIR [NAME...]   write all sounds, or only the named ones
//   otazovna-sfxgen --list             print the names, lengths and uses
//
// The output depends on nothing but this program, so two runs write
// byte-identical files.

#include "dsp.h"
#include "sounds.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: otazovna-sfxgen OUTDIR [NAME...]\n       otazovna-sfxgen --list\n");
  return 2;
}

const sfx::SoundRecipe *Find(const std::string &name) {
  for (const auto &r : sfx::AllSounds())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return Usage();
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") return Usage(), 0;
  if (first == "--list") {
    for (const auto &r : sfx::AllSounds()) {
      const auto s = r.render();
      std::printf("%-8s %6.2f s  %s\n", r.name, double(s.size()) / sfx::kRate, r.use);
    }
    return 0;
  }
  if (!first.empty() && first[0] == '-') return Usage();

  std::vector<const sfx::SoundRecipe *> todo;
  for (int i = 2; i < argc; ++i) {
    const auto *r = Find(argv[i]);
    if (!r) {
      std::fprintf(stderr, "otazovna-sfxgen: unknown sound \"%s\"\n", argv[i]);
      return 2;
    }
    todo.push_back(r);
  }
  if (todo.empty())
    for (const auto &r : sfx::AllSounds()) todo.push_back(&r);

  const fs::path outDir = first;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec || !fs::is_directory(outDir)) {
    std::fprintf(stderr, "otazovna-sfxgen: cannot use output folder %s%s%s\n", outDir.string().c_str(), ec ? ": " : "",
                 ec ? ec.message().c_str() : "");
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  int failed = 0;
  for (const auto *r : todo) {
    const std::vector<float> samples = r->render();
    std::string error;
    const fs::path file = outDir / (std::string(r->name) + ".wav");
    if (!sfx::WriteWav(file.string(), samples, &error)) {
      std::fprintf(stderr, "otazovna-sfxgen: %s\n", error.c_str());
      ++failed;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (failed) {
    std::fprintf(stderr, "otazovna-sfxgen: %d of %zu sounds not written\n", failed, todo.size());
    return 1;
  }
  std::printf("otazovna-sfxgen: %zu sounds written to %s in %.1f s\n", todo.size(), outDir.string().c_str(), secs);
  return 0;
}
