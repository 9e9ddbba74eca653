/*
 * Looks keys up in a constant table, by the name a script uses or by the key code Qt reports, and
 * turns Qt's modifier flags into shift bits. The lookups hand out pointers into the table itself,
 * so a result stays valid for the whole run and its caller never frees it. Both searches go row by
 * row and answer nullptr when no row fits.
 */
#include "ui/keys.h"

#include <algorithm>
#include <iterator>

namespace keys {
namespace {

// clang-format off
constexpr Key kKeys[] = {
    // Letters type their lower case; with Shift or Ctrl the driver types what the keyboard would.
    {"A", Qt::Key_A, 'A', 'a'}, {"B", Qt::Key_B, 'B', 'b'}, {"C", Qt::Key_C, 'C', 'c'}, {"D", Qt::Key_D, 'D', 'd'},
    {"E", Qt::Key_E, 'E', 'e'}, {"F", Qt::Key_F, 'F', 'f'}, {"G", Qt::Key_G, 'G', 'g'}, {"H", Qt::Key_H, 'H', 'h'},
    {"I", Qt::Key_I, 'I', 'i'}, {"J", Qt::Key_J, 'J', 'j'}, {"K", Qt::Key_K, 'K', 'k'}, {"L", Qt::Key_L, 'L', 'l'},
    {"M", Qt::Key_M, 'M', 'm'}, {"N", Qt::Key_N, 'N', 'n'}, {"O", Qt::Key_O, 'O', 'o'}, {"P", Qt::Key_P, 'P', 'p'},
    {"Q", Qt::Key_Q, 'Q', 'q'}, {"R", Qt::Key_R, 'R', 'r'}, {"S", Qt::Key_S, 'S', 's'}, {"T", Qt::Key_T, 'T', 't'},
    {"U", Qt::Key_U, 'U', 'u'}, {"V", Qt::Key_V, 'V', 'v'}, {"W", Qt::Key_W, 'W', 'w'}, {"X", Qt::Key_X, 'X', 'x'},
    {"Y", Qt::Key_Y, 'Y', 'y'}, {"Z", Qt::Key_Z, 'Z', 'z'},
    {"0", Qt::Key_0, '0', '0'}, {"1", Qt::Key_1, '1', '1'}, {"2", Qt::Key_2, '2', '2'}, {"3", Qt::Key_3, '3', '3'},
    {"4", Qt::Key_4, '4', '4'}, {"5", Qt::Key_5, '5', '5'}, {"6", Qt::Key_6, '6', '6'}, {"7", Qt::Key_7, '7', '7'},
    {"8", Qt::Key_8, '8', '8'}, {"9", Qt::Key_9, '9', '9'},
    {"F1", Qt::Key_F1, kF1, 0},      {"F2", Qt::Key_F2, kF1 + 1, 0},   {"F3", Qt::Key_F3, kF1 + 2, 0},
    {"F4", Qt::Key_F4, kF1 + 3, 0},  {"F5", Qt::Key_F5, kF5, 0},       {"F6", Qt::Key_F6, kF6, 0},
    {"F7", Qt::Key_F7, kF7, 0},      {"F8", Qt::Key_F8, kF1 + 7, 0},   {"F9", Qt::Key_F9, kF1 + 8, 0},
    {"F10", Qt::Key_F10, kF10, 0},   {"F11", Qt::Key_F11, kF11, 0},    {"F12", Qt::Key_F12, kF1 + 11, 0},
    {"Enter", Qt::Key_Return, kEnter, '\r'},
    {"Esc", Qt::Key_Escape, kEsc, '\x1b'},
    {"Space", Qt::Key_Space, kSpace, ' '},
    {"Backspace", Qt::Key_Backspace, kBack, '\b'},
    {"Delete", Qt::Key_Delete, kDelete, 0},
    {"Tab", Qt::Key_Tab, kTab, 0},
    {"Shift", Qt::Key_Shift, kShiftKey, 0},
    {"Ctrl", Qt::Key_Control, kCtrlKey, 0},
    {"Alt", Qt::Key_Alt, kAltKey, 0},
    {"End", Qt::Key_End, kEnd, 0},
    {"Home", Qt::Key_Home, kHome, 0},
    {"Left", Qt::Key_Left, kLeft, 0},
    {"Up", Qt::Key_Up, kUp, 0},
    {"Right", Qt::Key_Right, kRight, 0},
    {"Down", Qt::Key_Down, kDown, 0},
    {"Insert", Qt::Key_Insert, kInsert, 0},
};

// The bits are separate powers of two, so any mix of held modifiers fits in one int.
constexpr Modifier kModifiers[] = {
    {"Shift+", Qt::ShiftModifier, kShift},
    {"Ctrl+", Qt::ControlModifier, kCtrl},
    {"Alt+", Qt::AltModifier, kAlt},
};
// clang-format on

}  // namespace

std::span<const Key> All() {
  return kKeys;
}

std::span<const Modifier> Modifiers() {
  return kModifiers;
}

// Compares the whole name, so "Shift+Esc" finds nothing here; the prefix has to be taken off
// first, leaving "Esc".
const Key* Named(QStringView name) {
  const auto* k =
      std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& e) { return name == QLatin1String(e.name); });
  return k == std::end(kKeys) ? nullptr : k;
}

const Key* OfQt(int qtKey) {
  // The table has a row for Key_Return only, so the keypad's separate Qt code is folded into it
  // before the search; without this the keypad's Enter would give nullptr.
  if (qtKey == Qt::Key_Enter) qtKey = Qt::Key_Return;
  const auto* k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& e) { return e.qt == qtKey; });
  return k == std::end(kKeys) ? nullptr : k;
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  // Ctrl and Alt together give 2 | 4 = 6; flags without a row, such as Qt's keypad modifier, add
  // nothing.
  for (const Modifier& m : kModifiers)
    if (modifiers & m.qt) shift |= m.bit;
  return shift;
}

}  // namespace keys
