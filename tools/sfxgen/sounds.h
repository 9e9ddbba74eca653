// The game's sounds: one recipe per sound that core/media_files.txt lists.
#pragma once

#include <string>
#include <vector>

namespace sfx {

struct SoundRecipe {
  const char* name;  // file name without ".wav"
  const char* use;   // where the game plays it, for the listing
  std::vector<float> (*render)();
};

// Every recipe, in no particular order: the manifest decides what is made
// and in which order.
const std::vector<SoundRecipe>& AllSounds();

}  // namespace sfx
