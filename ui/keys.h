#pragma once
// The keys the game knows, each once: the name scripts and tests give it, the
// key of the real keyboard and the code the screens see. The window reads the
// table for real key events, the headless driver for its "key NAME".
#include <QStringView>
#include <Qt>
#include <span>

namespace keys {

// Key codes as the screens see them: letters and digits are their ASCII codes.
inline constexpr int kBack = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32, kDelete = 46;
inline constexpr int kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
inline constexpr int kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45;
inline constexpr int kF1 = 112;  // F1 ... F12 = 112 ... 123
inline constexpr int kF5 = kF1 + 4, kF6 = kF1 + 5, kF7 = kF1 + 6, kF10 = kF1 + 9, kF11 = kF1 + 10;
// The program's own keys, which no screen uses: the spoken host on and off (F8)
// and the music and sounds muted or heard (F9).
inline constexpr int kSpeechKey = kF1 + 7, kMuteKey = kF1 + 8;

// Shift bits: the modifiers held with a key.
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

struct Key {
  const char* name;  // "A", "7", "F5", "Enter", "Left"
  Qt::Key qt;
  int code;
  // The character a script's "key NAME" types with it (letters in lower case,
  // as without Shift); 0 for none.
  char types;
};

struct Modifier {
  const char* prefix;  // "Shift+" in a name like "Shift+Esc"
  Qt::KeyboardModifier qt;
  int bit;
};

std::span<const Key> All();
std::span<const Modifier> Modifiers();

// The key of that name, or nullptr. Names are case-sensitive.
const Key* Named(QStringView name);
// The key of a real key event, or nullptr; the keypad's Enter is Enter.
const Key* OfQt(int qtKey);
// The shift bits of a real key event's modifiers.
int ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace keys
