// Sound recipes that disagree with the manifest: "r1" is listed there,
// "no-such-sound" is not, and every other listed sound has no recipe.
#include "generator.h"

namespace {
std::vector<float> Silence() {
  return std::vector<float>(441, 0.0f);
}
}  // namespace

int main(int argc, char** argv) {
  return sfx::RunGenerator(argc, argv, {{"r1", "listed", Silence}, {"no-such-sound", "not listed", Silence}});
}
