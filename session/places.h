#pragma once
// The places of the game: where one screen goes on to without knowing the
// screen class that stands there. The program binds each place to its class.
#include <array>

enum class Place { Menu, Save, MainGame, Qualifier, Load, Rules, Credits };

struct PlaceEntry {
  Place place;
  const char* what;    // for the fault when no screen is bound: "no screen for <what> (<screen>)"
  const char* screen;  // the class the game binds there
};
// clang-format off
inline constexpr std::array<PlaceEntry, 7> kPlaces = {{
  {Place::Menu,      "the menu",       "frmMenu"},
  {Place::Save,      "saving a game",  "frmSave"},
  {Place::MainGame,  "the main game",  "frmMain"},
  {Place::Qualifier, "the qualifier",  "frmFFdraw"},
  {Place::Load,      "loading a game", "frmLoad"},
  {Place::Rules,     "the rules",      "frmRules"},
  {Place::Credits,   "the credits",    "frmCredits"},
}};
// clang-format on

inline const PlaceEntry& EntryOf(Place place) {
  for (const PlaceEntry& e : kPlaces)
    if (e.place == place) return e;
  return kPlaces[0];
}
