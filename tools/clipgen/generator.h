// otazovna-clipgen: draws the game's clips and writes them, with gfx.ini, into
// the program folder.
//
//   otazovna-clipgen [--ffmpeg PATH] [--only NAME,NAME...] PROGRAM_FOLDER
//   otazovna-clipgen --ini-only PROGRAM_FOLDER
//   otazovna-clipgen --list
//
// Which clips there are is for core/media_files.txt to say: a clip it lists
// without a recipe, or a recipe for a clip it does not list, stops the program
// (exit status 5) before it writes anything.
#pragma once

#include <vector>

#include "clips.h"

namespace clipgen {

// The whole command line over `recipes`; returns the exit status.
int RunGenerator(int argc, char** argv, const std::vector<ClipSpec>& recipes);

}  // namespace clipgen
