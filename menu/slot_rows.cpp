/*
 * Draws one row per save slot for the load and save screens and tracks the row under the mouse.
 * Rows count from 0 and slots from 1. The owner sets OnRowClick, calls ListSlots before it relies
 * on Occupied, and raises Busy while a choice is carried out, which freezes CurrentRow against
 * hovering.
 */
#include "menu/slot_rows.h"

#include "resources/textfit.h"

namespace {
const char kNormal[] = "FF-M";
const char kHighlighted[] = "FF-O";
const char kChosen[] = "FF-Z";
constexpr double kRowPoints = 12;
constexpr double kSmallestPoints = 9;

// A row label: its dump also tells the size its text is set in.
class RowLabel : public Label {
 public:
  using Label::Label;
  QString DumpExtra() const override { return Label::DumpExtra() + QStringLiteral(" points=%1").arg(Font.points); }
};

// A row text that is wider than its label (a long weekday and month, a long
// name from a file) is set a little smaller rather than cut off.
void SetFitted(Label* l, const QString& text) {
  // Starts at 12 points on each call and goes down through 11.25, 10.5 and 9.75 to 9, where it
  // stops even if the text is still too wide.
  double points = kRowPoints;
  while (points > kSmallestPoints && res::TextWidthTwips(text, l->Font.face, points) > l->Width()) points -= 0.75;
  l->Font.points = points;
  l->SetCaption(text);
}
}  // namespace

SlotRows::SlotRows(Screen* screen, const QString& pictureName, const QString& firstName, const QString& secondName,
                   Pictures& pictures, Labels& first, Labels& second)
    : screen_(screen), pictures_(pictures), first_(first), second_(second) {
  for (int r = 0; r < saves::kSlotCount; ++r) {
    PictureBox* row = screen->Add<PictureBox>(pictureName, r, nullptr);
    row->Move(0, 735 + 720 * r, 9600, 615);
    row->SetPicture(kNormal);
    Label* a = screen->Add<RowLabel>(firstName, r, row);
    a->Move(690, 120, 4800, 360);
    Label* b = screen->Add<RowLabel>(secondName, r, row);
    b->Move(5565, 120, 3375, 360);
    b->Alignment = TextAlign::Right;
    for (Label* l : {a, b}) {
      l->Font = {"MS Sans Serif", kRowPoints, false};
      l->ForeColor = QColor(255, 255, 255);
      l->Transparent = true;
    }
    // The labels cover part of the picture, so all three controls get the same handlers.
    for (Control* c : std::initializer_list<Control*>{row, a, b}) {
      c->OnMouseMove = [this, r](int, int, double, double) { Hover(r); };
      c->OnClick = [this, r] {
        if (OnRowClick) OnRowClick(r);
      };
    }
    pictures_[r] = row;
    first_[r] = a;
    second_[r] = b;
  }
}

QString SlotRows::Path(int row) const {
  return saves::SlotPath(screen_->Rt().DataDir(), row + 1);
}

int SlotRows::ListSlots() {
  int found = 0;
  for (int r = 0; r < saves::kSlotCount; ++r) {
    const saves::SlotListing l = saves::ListSlot(Path(r));
    if (l.exists) ++found;
    SetFitted(first_[r], l.first);
    SetFitted(second_[r], l.second);
  }
  return found;
}

void SlotRows::HighlightRow() {
  if (Busy || CurrentRow < 0 || CurrentRow >= saves::kSlotCount) return;
  pictures_[CurrentRow]->SetPicture(kHighlighted);
}

// Moving from row 2 to row 5 gives row 2 FF-M and row 5 FF-O.
void SlotRows::Hover(int row) {
  if (row == CurrentRow || Busy) return;
  if (CurrentRow >= 0 && CurrentRow < saves::kSlotCount) pictures_[CurrentRow]->SetPicture(kNormal);
  CurrentRow = row;
  HighlightRow();
}

// Leaves CurrentRow alone; unless the caller resets it, Hover skips that row and it stays plain.
void SlotRows::ShowAll(const QString& bitmap) {
  for (PictureBox* p : pictures_) p->SetPicture(bitmap);
}

void SlotRows::EnableRows(bool enabled) {
  for (int r = 0; r < saves::kSlotCount; ++r)
    for (Control* c : std::initializer_list<Control*>{pictures_[r], first_[r], second_[r]}) c->SetEnabled(enabled);
}

// Judges by the text ListSlots last put in the label, not by the disk.
bool SlotRows::Occupied(int row) const {
  return row >= 0 && row < saves::kSlotCount && !first_[row]->Caption().isEmpty();
}

// Takes 1000 ms plus finalWaitMs, so 3 s for the save screen's 2000. Busy must be set beforehand,
// or hovering during the pauses could change the pictures.
void SlotRows::Blink(int row, int finalWaitMs) {
  if (row < 0 || row >= saves::kSlotCount) return;
  auto& rt = screen_->Rt();
  PictureBox* p = pictures_[row];
  p->SetPicture(kChosen);
  rt.Pause(500);
  p->SetPicture(kHighlighted);
  rt.Pause(500);
  p->SetPicture(kChosen);
  rt.Pause(finalWaitMs);
}
