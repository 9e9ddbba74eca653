// otazovna-sfxgen: writes the game's WAV sounds into a folder.
//
//   otazovna-sfxgen OUTDIR [NAME...]   write all sounds, or only the named ones
//   otazovna-sfxgen --list             print the names, lengths and uses
//
// The output depends on nothing but the recipes, so two runs write
// byte-identical files. Which sounds there are is for core/media_files.txt to
// say: a sound it lists without a recipe, or a recipe for a sound it does not
// list, stops the program (exit status 5) before it writes anything.
#pragma once

#include <vector>

#include "sounds.h"

namespace sfx {

// The whole command line over `recipes`; returns the exit status.
int RunGenerator(int argc, char** argv, const std::vector<SoundRecipe>& recipes);

}  // namespace sfx
