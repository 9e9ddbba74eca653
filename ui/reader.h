#pragma once
// What a screen reader sees of the game (Qt's accessibility, AT-SPI on Linux).
// The screens are drawn surfaces, so the window tells of the top screen's
// controls itself: each shown control of the screen's control table that has
// something to say, with its name, role and state, in the table's order. A
// control that is hidden, or a picture without a name, is not in the tree.
// Changes are announced as they happen. The headless driver attaches no
// window, and then all of this does nothing.
class Control;
class QGraphicsView;
class Screen;
class Stage;

namespace reader {

enum class Change { Visible, Name, State, Focus };

// Gives `window`, which shows `stage`, its tree (once, by the real game).
void Attach(QGraphicsView* window, Stage& stage);
// The window is going: nothing is told of it any more.
void Detach(QGraphicsView* window);
void Changed(Control* c, Change what);
void Forget(Control* c);
// A new screen on top: its tree replaces the one before.
void TopChanged(Screen* top);

}  // namespace reader
