// The game's sounds: one recipe per file in the sfx folder.
#pragma once

#include <string>
#include <vector>

namespace sfx {

struct SoundRecipe {
  const char *name;  // file name without ".wav"
  const char *use;   // where the game plays it, for the listing
  std::vector<float> (*render)();
};

const std::vector<SoundRecipe> &AllSounds();

}  // namespace sfx
