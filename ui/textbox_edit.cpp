// Editing in a one-line text box: the caret, the selection, the keys, the
// mouse and the clipboard.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "ui/controls.h"
#include "ui/reader.h"
#include "ui/screen.h"

namespace {

bool IsWordChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Word steps as Ctrl+Left and Ctrl+Right take them: to the start of the
// previous word, to the start of the next one.
int WordLeft(const QString& t, int from) {
  // Skips the characters before the caret that are not word characters, then the word itself: in
  // "ab, cd", 6 goes to 4 and 4 goes to 0.
  int i = from;
  while (i > 0 && !IsWordChar(t[i - 1])) --i;
  while (i > 0 && IsWordChar(t[i - 1])) --i;
  return i;
}

int WordRight(const QString& t, int from) {
  int i = from;
  const int n = static_cast<int>(t.size());
  while (i < n && IsWordChar(t[i])) ++i;
  while (i < n && !IsWordChar(t[i])) ++i;
  return i;
}

// A character outside the Basic Multilingual Plane takes two UTF-16 units: no
// caret, selection, deletion or length limit ever falls between them.
bool InsidePair(const QString& t, int i) {
  return i > 0 && i < t.size() && t[i - 1].isHighSurrogate() && t[i].isLowSurrogate();
}

int PrevBoundary(const QString& t, int i) {
  i = std::max(0, i - 1);
  return InsidePair(t, i) ? i - 1 : i;
}

int NextBoundary(const QString& t, int i) {
  i = std::min(static_cast<int>(t.size()), i + 1);
  return InsidePair(t, i) ? i + 1 : i;
}

QClipboard* Clipboard() {
  // The clipboard needs a QGuiApplication. Under a plain QCoreApplication, or with no application,
  // this is null and copying and pasting do nothing.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

void TextBox::Select(int anchor, int caret) {
  const int n = static_cast<int>(text_.size());
  anchor = std::clamp(anchor, 0, n);
  caret = std::clamp(caret, 0, n);
  if (InsidePair(text_, anchor)) --anchor;
  if (InsidePair(text_, caret)) --caret;
  SelStart = std::min(anchor, caret);
  SelLength = std::abs(caret - anchor);
  caretAtStart_ = caret < anchor;
  Update();
}

void TextBox::Changed() {
  Update();
  reader::Changed(this, reader::Change::Name);
  if (OnChange) OnChange();
}

bool TextBox::RemoveSelection() {
  Select(Anchor(), Caret());  // a selection set from outside may reach past the end
  if (SelLength <= 0) return false;
  text_.remove(SelStart, SelLength);
  SelLength = 0;
  caretAtStart_ = false;
  Changed();
  return true;
}

bool TextBox::InsertOne(const QString& character) {
  // Room for one more character lets a whole one in, even one of two units.
  if (MaxLength > 0 && text_.size() >= MaxLength) return false;
  SelStart = std::clamp(SelStart, 0, static_cast<int>(text_.size()));
  text_.insert(SelStart, character);
  SelStart += static_cast<int>(character.size());
  Changed();
  return true;
}

void TextBox::TypeChar(QChar c) {
  // The two halves of a character outside the Basic Multilingual Plane come one
  // after the other and go in together; a half alone is no character.
  const QChar high = pendingHigh_;
  pendingHigh_ = QChar();
  if (c.isHighSurrogate()) {
    pendingHigh_ = c;
    return;
  }
  if (c.isLowSurrogate()) {
    if (high.isNull()) return;
    RemoveSelection();
    const QChar pair[2] = {high, c};
    InsertOne(QString(pair, 2));
    return;
  }
  if (c.unicode() == keys::kBack) {
    if (RemoveSelection()) return;
    if (SelStart > 0) {
      const int from = PrevBoundary(text_, SelStart);
      text_.remove(from, SelStart - from);
      SelStart = from;
      Changed();
    }
    return;
  }
  if (c.unicode() < 32) return;
  RemoveSelection();
  InsertOne(QString(c));
}

void TextBox::Paste(const QString& text) {
  // A one-line box takes the first line; the characters go in one by one
  // for as long as MaxLength lets them, as if typed.
  QString line = text;
  const qsizetype brk = line.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  if (brk >= 0) line.truncate(brk);
  RemoveSelection();
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c.unicode() < 32 && c != QLatin1Char('\t')) continue;
    if (c.isLowSurrogate()) continue;  // half of a character: none
    if (c.isHighSurrogate()) {
      if (i + 1 >= line.size() || !line[i + 1].isLowSurrogate()) continue;
      if (!InsertOne(line.mid(i, 2))) break;
      ++i;
      continue;
    }
    if (!InsertOne(QString(c))) break;
  }
}

bool TextBox::EditKey(int keyCode, int shift) {
  if (MultiLine) return false;  // the game's multi-line box is only read
  const bool extend = shift & keys::kShift;
  const bool ctrl = shift & keys::kCtrl;
  const int n = static_cast<int>(text_.size());
  const auto moveTo = [&](int pos) { Select(extend ? Anchor() : pos, pos); };
  const auto copy = [&] {
    if (SelLength > 0)
      if (QClipboard* cb = Clipboard()) cb->setText(text_.mid(SelStart, SelLength));
  };
  const auto paste = [&] {
    if (QClipboard* cb = Clipboard()) Paste(cb->text());
  };
  switch (keyCode) {
    case keys::kLeft:
      if (!extend && !ctrl && SelLength > 0) {
        Select(SelStart, SelStart);
      } else {
        moveTo(ctrl ? WordLeft(text_, Caret()) : PrevBoundary(text_, Caret()));
      }
      return true;
    case keys::kRight:
      if (!extend && !ctrl && SelLength > 0) {
        Select(SelStart + SelLength, SelStart + SelLength);
      } else {
        moveTo(ctrl ? WordRight(text_, Caret()) : NextBoundary(text_, Caret()));
      }
      return true;
    case keys::kHome:
      moveTo(0);
      return true;
    case keys::kEnd:
      moveTo(n);
      return true;
    case keys::kDelete:
      if (extend && !ctrl) {
        copy();
        RemoveSelection();
        return true;
      }
      if (RemoveSelection()) return true;
      if (Caret() < n) {
        text_.remove(Caret(), NextBoundary(text_, Caret()) - Caret());
        Changed();
      }
      return true;
    case keys::kInsert:
      if (extend) paste();
      if (ctrl) copy();
      return true;
    default:
      break;
  }
  if (!ctrl || extend) return false;
  switch (keyCode) {
    case 'A':
      Select(0, n);
      return true;
    case 'C':
      copy();
      return true;
    case 'X':
      copy();
      RemoveSelection();
      return true;
    case 'V':
      paste();
      return true;
    default:
      return false;
  }
}

int TextBox::IndexAt(double x) const {
  // The character boundary nearest to x.
  const QFontMetricsF fm(Font.ToFont());
  const double rel = x - TextRect().left();
  int best = 0;
  double bestDistance = std::abs(rel);
  for (int i = 1; i <= text_.size(); ++i) {
    if (InsidePair(text_, i)) continue;
    const double d = std::abs(fm.horizontalAdvance(text_.left(i)) - rel);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void TextBox::MousePress(double x, bool extend) {
  screen_->Focus = this;
  const int at = IndexAt(x);
  Select(extend ? Anchor() : at, at);
}

void TextBox::MouseDrag(double x) {
  // The anchor stays where the press put it, so dragging back past it flips the selection to the
  // other side.
  Select(Anchor(), IndexAt(x));
}

void TextBox::MouseDoubleClick(double x) {
  // The word under the pointer (or the run of other characters there).
  screen_->Focus = this;
  const int n = static_cast<int>(text_.size());
  if (n == 0) return;
  const QFontMetricsF fm(Font.ToFont());
  const double rel = x - TextRect().left();
  int at = 0;
  while (at + 1 < n && fm.horizontalAdvance(text_.left(at + 1)) <= rel) ++at;
  if (InsidePair(text_, at)) --at;
  const bool word = IsWordChar(text_[at]);
  int from = at, to = NextBoundary(text_, at);
  while (from > 0 && IsWordChar(text_[from - 1]) == word) --from;
  while (to < n && IsWordChar(text_[to]) == word) ++to;
  Select(from, to);
}
