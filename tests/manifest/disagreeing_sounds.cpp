// Sound recipes that disagree with the manifest: "r1" is listed there,
// "no-such-sound" is not, and every other listed sound has no recipe.
#include "sounds.h"

namespace sfx {
namespace {
std::vector<float> Silence() {
  return std::vector<float>(441, 0.0f);
}
}  // namespace

const std::vector<SoundRecipe> &AllSounds() {
  static const std::vector<SoundRecipe> all{{"r1", "listed", Silence}, {"no-such-sound", "not listed", Silence}};
  return all;
}

}  // namespace sfx
