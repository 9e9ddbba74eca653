#pragma once
// The nine save-slot rows the save and the load screen share: a row picture
// with two labels each, filled from the slot files, highlighted under the
// pointer and blinked when a slot is chosen. The screen owns the controls;
// this keeps the rows' small state (`CurrentRow`, `Busy`) and behaviour.
#include <array>
#include <functional>

#include "core/savedgame.h"
#include "ui/screen.h"

class SlotRows {
 public:
  using Pictures = std::array<PictureBox*, saves::kSlotCount>;
  using Labels = std::array<Label*, saves::kSlotCount>;

  // Creates the rows on `screen` under the given control names.
  SlotRows(Screen* screen, const QString& pictureName, const QString& firstName, const QString& secondName,
           Pictures& pictures, Labels& first, Labels& second);

  // A click on a row picture or on either label of the row.
  std::function<void(int row)> OnRowClick;

  int CurrentRow = -1;  // the row under the pointer or last clicked; -1 none
  bool Busy = false;    // a slot has been chosen and its confirmation runs

  // Fills both labels of every row from the slot files; returns how many
  // slot files exist.
  int ListSlots();
  // Unless busy, "FF-O" on the current row.
  void HighlightRow();
  // The pointer over row `row`.
  void Hover(int row);
  void ShowAll(const QString& bitmap);
  // Rows that ignore (false) or take (true) clicks and the pointer; their look stays.
  void EnableRows(bool enabled);
  bool Occupied(int row) const;
  // "FF-Z", "FF-O", "FF-Z" on the row, 500 ms apart, then the final wait.
  void Blink(int row, int finalWaitMs);

 private:
  QString Path(int row) const;
  Screen* screen_;
  Pictures& pictures_;
  Labels& first_;
  Labels& second_;
};
