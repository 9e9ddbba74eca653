// otazovna-sfxgen: the game's sounds, made from the recipes in sounds.cpp.
#include "generator.h"

int main(int argc, char** argv) {
  return sfx::RunGenerator(argc, argv, sfx::AllSounds());
}
