/*
 * Presents the game's controls, which are not widgets, to screen readers through Qt's
 * accessibility classes. Attach stores the window and stage in one shared record, and the factory
 * then answers Qt's request for that window with an interface whose children are worked out afresh
 * from the stage's top screen. Interfaces for controls are made on first need and kept by id until
 * Forget drops them. Changed and TopChanged send events outwards, while a press from the reader
 * travels back through the stage's input to the control's own handlers.
 */
#include "ui/reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsView>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "ui/controls.h"
#include "ui/screen.h"
#include "ui/stage.h"

namespace reader {
namespace {

// State shared by the functions here. Detach clears the window and stage but leaves ids alone, so
// interfaces already handed out stay registered until Forget is called for their control.
struct Tree {
  QGraphicsView* window = nullptr;  // from Attach to Detach
  const Control* focus = nullptr;   // the control last told to have the focus
  Stage* stage = nullptr;
  std::map<const Control*, QAccessible::Id> ids;
};
Tree& Shared() {
  static Tree tree;
  return tree;
}

// Null before Attach and after Detach, which leaves the window without children.
Screen* Shown() {
  Tree& t = Shared();
  return t.stage && t.window ? t.stage->Top() : nullptr;
}

// An explicit role wins; Auto leaves the switch and is settled by the control's type. NoRole keeps
// a control out of the tree, because Exposed skips it.
QAccessible::Role RoleOf(const Control* c) {
  switch (c->Role) {
    case ReaderRole::None:
      return QAccessible::NoRole;
    case ReaderRole::Text:
      return QAccessible::StaticText;
    case ReaderRole::Button:
      return QAccessible::Button;
    case ReaderRole::MenuItem:
      return QAccessible::MenuItem;
    case ReaderRole::RadioButton:
      return QAccessible::RadioButton;
    case ReaderRole::Edit:
      return QAccessible::EditableText;
    case ReaderRole::Picture:
      return QAccessible::Graphic;
    case ReaderRole::Auto:
      break;
  }
  if (dynamic_cast<const TextBox*>(c)) return QAccessible::EditableText;
  if (dynamic_cast<const MediaPlayer*>(c)) return QAccessible::NoRole;
  if (dynamic_cast<const Label*>(c)) {
    // A label with neither visible text nor a reader name would be read as an empty item, so it is
    // left out.
    if (c->ReaderText().trimmed().isEmpty() && c->ReaderName.isEmpty()) return QAccessible::NoRole;
    return c->OnClick ? QAccessible::Button : QAccessible::StaticText;
  }
  // Other kinds of control have to be given a reader name to be exposed at all; having a click
  // handler is not enough.
  if (c->ReaderName.isEmpty()) return QAccessible::NoRole;
  return c->OnClick ? QAccessible::Button : QAccessible::Graphic;
}

// The control's text with line breaks and runs of spaces folded into single spaces, unless a
// reader name replaces or frames it: "Answer %1" with the text "Yes" gives "Answer Yes".
QString NameOf(const Control* c) {
  const QString text = c->ReaderText().simplified();
  if (c->ReaderName.isEmpty()) return text;
  return c->ReaderName.contains(QLatin1String("%1")) ? c->ReaderName.arg(text) : c->ReaderName;
}

// Whether any of the control shows: a container that clips its children
// hides what lies outside it (the menu bar's entries while it is folded).
bool Showing(const Control* c) {
  if (!c->EffectivelyVisible()) return false;
  // Both boxes are in scene coordinates, so containers at different depths compare directly. A box
  // at x 200 to 250 in a clipping container that ends at 100 has an empty intersection, which is
  // not valid, and counts as hidden.
  const QRectF box = c->Item()->sceneBoundingRect();
  for (const Control* k = c->Container(); k; k = k->Container())
    if (k->ClipsChildren() && !k->Item()->sceneBoundingRect().intersected(box).isValid()) return false;
  return true;
}

// The controls of the top screen a screen reader is told of.
std::vector<Control*> Exposed() {
  // The order of the screen's controls is kept, since positions in this list serve as child
  // indexes. An index holds only until some control appears or disappears.
  std::vector<Control*> out;
  if (Screen* s = Shown())
    for (Control* c : s->Controls())
      if (RoleOf(c) != QAccessible::NoRole && Showing(c)) out.push_back(c);
  return out;
}

void Press(Control* c) {
  Screen* s = c->GetScreen();
  // The control is remembered by name and looked up again when the press runs, as it may be gone
  // by then.
  const QString name = c->FullName();
  Stage* stage = Shared().stage;
  // As a click of the mouse, once the screen reader has its answer (a modal
  // screen the click opens keeps the game in its loop until it closes).
  QMetaObject::invokeMethod(
      Shared().window,
      [stage, s, name] {
        stage->PostInput([stage, s, name] {
          // The screen is compared by address before it is used, so a screen that is no longer on
          // top is not touched.
          if (stage->Top() != s || s->IsClosing()) return;
          Control* c = s->FindControl(name);
          if (!c || !c->EffectivelyVisible() || !c->EffectivelyEnabled()) return;
          if (c->OnMouseDown) c->OnMouseDown(1, 0, 0, 0);
          // A handler may close the screen, so this is asked again before the control is used for
          // the next step.
          if (s->IsClosed()) return;
          if (c->OnMouseUp) c->OnMouseUp(1, 0, 0, 0);
          if (!s->IsClosed() && c->OnClick) c->OnClick();
        });
      },
      Qt::QueuedConnection);
}

// One control as the screen reader sees it: a leaf whose parent is the window. Qt may still hold
// the interface when the control goes away, so the methods that read the control check for null
// first.
class ControlInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleTextInterface {
 public:
  explicit ControlInterface(Control* c) : control_(c) {}
  void Detach() { control_ = nullptr; }

  bool isValid() const override { return control_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    const auto& w = Shared().window;
    return w ? w->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    const auto& w = Shared().window;
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!control_) return {};
    switch (t) {
      case QAccessible::Name:
        return NameOf(control_);
      case QAccessible::Description:
        return control_->ReaderState();
      case QAccessible::Value:
        return dynamic_cast<const TextBox*>(control_) ? control_->ReaderText() : QString();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const auto& w = Shared().window;
    if (!control_ || !w) return {};
    // From scene units through the view's scaling to viewport pixels, then to the desktop
    // coordinates that accessibility clients expect.
    const QRect inView = w->mapFromScene(control_->Item()->sceneBoundingRect()).boundingRect();
    return QRect(w->viewport()->mapToGlobal(inView.topLeft()), inView.size());
  }
  QAccessible::Role role() const override { return control_ ? RoleOf(control_) : QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State st;
    if (!control_) {
      st.invalid = true;
      return st;
    }
    const QAccessible::Role r = RoleOf(control_);
    st.invisible = !control_->EffectivelyVisible();
    // Only these roles report being focusable or disabled; plain text and pictures leave both
    // flags unset.
    const bool interactive = r == QAccessible::Button || r == QAccessible::MenuItem || r == QAccessible::RadioButton ||
                             r == QAccessible::EditableText;
    if (interactive) {
      st.focusable = true;
      st.disabled = !control_->EffectivelyEnabled();
    }
    if (r == QAccessible::StaticText) st.readOnly = true;
    if (r == QAccessible::EditableText) st.editable = true;
    if (r == QAccessible::RadioButton) {
      st.checkable = true;
      st.checked = control_->ReaderChecked();
    }
    const Screen* s = control_->GetScreen();
    // The reader's focus can differ from the keyboard focus, and a control holding either one
    // reports itself focused.
    st.focused = s->Focus == control_ || s->ReaderFocus() == control_;
    return st;
  }
  // Actions are offered only with a click handler and text only for a text box. The casts matter:
  // the result travels as a void pointer, and each base class lies at its own address within the
  // object.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface && control_ && control_->OnClick)
      return static_cast<QAccessibleActionInterface*>(this);
    if (t == QAccessible::TextInterface && Box()) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    return control_ && control_->OnClick ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (control_ && name == pressAction()) Press(control_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // A text box's text, its caret and its selection, read only.
  void selection(int index, int* start, int* end) const override {
    // The end is exclusive: a start of 2 and a length of 3 give 2 to 5, and cursorPosition then
    // reports 5.
    const TextBox* b = Box();
    *start = *end = 0;
    if (b && index == 0 && b->SelLength > 0) {
      *start = b->SelStart;
      *end = b->SelStart + b->SelLength;
    }
  }
  int selectionCount() const override { return Box() && Box()->SelLength > 0 ? 1 : 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return Box() ? Box()->SelStart + Box()->SelLength : 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString all = Box() ? Box()->Text() : QString();
    // An end of -1 means up to the end of the text: for "abcdef", 2 and -1 give "cdef". A start
    // beyond the end is pulled back to it and gives an empty string.
    if (start < 0 || end < 0 || end > all.size()) end = int(all.size());
    start = std::clamp(start, 0, end);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return Box() ? int(Box()->Text().size()) : 0; }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }

 private:
  const TextBox* Box() const { return dynamic_cast<const TextBox*>(control_); }
  Control* control_;
};

// Returns the same interface for a control until Forget, which indexOfChild relies on when it
// compares pointers. Registering hands ownership to Qt, so it is released through its id and not
// with delete.
ControlInterface* InterfaceOf(Control* c) {
  Tree& t = Shared();
  if (auto it = t.ids.find(c); it != t.ids.end())
    return static_cast<ControlInterface*>(QAccessible::accessibleInterface(it->second));
  auto* iface = new ControlInterface(c);
  t.ids[c] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

// The window: its children are the top screen's controls.
class WindowInterface : public QAccessibleWidget {
 public:
  explicit WindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  int childCount() const override { return int(Exposed().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto all = Exposed();
    return index >= 0 && index < int(all.size()) ? InterfaceOf(all[size_t(index)]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto all = Exposed();
    for (size_t i = 0; i < all.size(); ++i)
      if (InterfaceOf(all[i]) == child) return int(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto all = Exposed();
    // Searched from the back, so where controls overlap the later one in the screen's list is
    // found.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      QAccessibleInterface* i = InterfaceOf(*it);
      if (i->rect().contains(x, y)) return i;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    Screen* s = Shown();
    if (!s) return nullptr;
    Control* f = s->ReaderFocus() ? s->ReaderFocus() : s->Focus;
    return f && f->EffectivelyVisible() ? InterfaceOf(f) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

// Qt asks this for objects of many kinds; null leaves the others to Qt's remaining factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  const Tree& t = Shared();
  if (t.window && object == t.window) return new WindowInterface(t.window);
  return nullptr;
}

// The screen's focus as a screen reader follows it: told once it shows (the
// name box when its panel opens, the menu entry under the pointer).
void FollowFocus(Screen* s) {
  Tree& t = Shared();
  Control* f = s->ReaderFocus() ? s->ReaderFocus() : s->Focus;
  if (!f || !Showing(f)) {
    // Forgetting a hidden focus means the same control is announced again when it reappears.
    t.focus = nullptr;
    return;
  }
  // Changed calls this after each change it reports, so without this check the reader would repeat
  // the focused control.
  if (f == t.focus) return;
  t.focus = f;
  QAccessibleEvent e(InterfaceOf(f), QAccessible::Focus);
  QAccessible::updateAccessibility(&e);
}

}  // namespace

void Attach(QGraphicsView* window, Stage& stage) {
  Tree& t = Shared();
  t.window = window;
  t.stage = &stage;
  static bool installed = false;
  if (!installed) QAccessible::installFactory(Factory);
  installed = true;
}

void Detach(QGraphicsView* window) {
  Tree& t = Shared();
  // If a new window was attached before the old one went away, the old one's call must not cut off
  // the new one.
  if (t.window != window) return;
  t.window = nullptr;
  t.stage = nullptr;
}

void Changed(Control* c, Change what) {
  // Changes on screens below the top are dropped; TopChanged has the children read anew when such
  // a screen comes up.
  if (!QAccessible::isActive() || c->GetScreen() != Shown()) return;
  // A control becoming visible may enter the tree, and the tree must know it first.
  ControlInterface* iface = InterfaceOf(c);
  switch (what) {
    case Change::Visible: {
      QAccessibleEvent e(iface, c->EffectivelyVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&e);
      // Hidden controls are not children, so showing or hiding one shifts the indexes of those
      // after it.
      QAccessibleEvent reorder(Shared().window, QAccessible::ObjectReorder);
      QAccessible::updateAccessibility(&reorder);
      break;
    }
    case Change::Name: {
      QAccessibleEvent e(iface, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&e);
      break;
    }
    case Change::State: {
      QAccessible::State changed;
      // These flags say which states may have changed, not their new values; the reader fetches
      // those through state().
      changed.disabled = true;
      changed.checked = true;
      QAccessibleStateChangeEvent e(iface, changed);
      QAccessible::updateAccessibility(&e);
      // The description is the control's ReaderState, so it is announced along with the state.
      QAccessibleEvent d(iface, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&d);
      break;
    }
    case Change::Focus:
      break;
  }
  // What shows, and so where the focus can be, may have changed.
  FollowFocus(c->GetScreen());
}

// Has to run before the control's memory is reused, because ids is keyed by address and a new
// control there would inherit the old interface. The interface is detached first, then deleted by
// Qt, and its id erased last.
void Forget(Control* c) {
  Tree& t = Shared();
  if (t.focus == c) t.focus = nullptr;
  auto it = t.ids.find(c);
  if (it == t.ids.end()) return;
  if (auto* iface = static_cast<ControlInterface*>(QAccessible::accessibleInterface(it->second))) iface->Detach();
  QAccessible::deleteAccessibleInterface(it->second);
  t.ids.erase(it);
}

void TopChanged(Screen* top) {
  const auto& w = Shared().window;
  if (!QAccessible::isActive() || !w) return;
  QAccessibleEvent reorder(w, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reorder);
  QAccessibleEvent name(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  // Cleared so that the new top screen's focus is announced even if that control was the last one
  // told.
  Shared().focus = nullptr;
  if (top) FollowFocus(top);
}

}  // namespace reader
