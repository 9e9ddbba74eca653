// otazovna-clipgen: the game's clips, drawn from the recipes in scenes.cpp.
#include "generator.h"

int main(int argc, char** argv) {
  return clipgen::RunGenerator(argc, argv, clipgen::AllClips());
}
