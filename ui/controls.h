#pragma once
// The controls of the game screens: labels, images, picture boxes, shapes,
// lines, text boxes and media players. Positions and sizes are twips relative
// to the container; each control draws itself through one graphics item.
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "media/services.h"

class Screen;
class Control;

enum class PointerShape { Default, Hand };

// What a screen reader is told a control is. Auto: a label with a caption is
// text (a button when it can be clicked), a text box an edit field, and any
// other control is shown only with a name of its own.
enum class ReaderRole { Auto, None, Text, Button, MenuItem, RadioButton, Edit, Picture };
enum class TextAlign { Left, Right, Center };

class ControlItem : public QGraphicsItem {
 public:
  explicit ControlItem(Control* c) : control_(c) {}
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
  Control* control() const { return control_; }
  void Detach() { control_ = nullptr; }
  void GeometryWillChange() { prepareGeometryChange(); }

 private:
  Control* control_;
};

class Control {
 public:
  Control(Screen* screen, QString name, int index, Control* container);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Screen* GetScreen() const { return screen_; }
  const QString& Name() const { return name_; }
  int Index() const { return index_; }
  QString FullName() const;  // "lblA" or "picMenu(3)"
  Control* Container() const { return container_; }

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v) { Move(v, top_, width_, height_); }
  void SetTop(double v) { Move(left_, v, width_, height_); }
  virtual void SetWidth(double v) { Move(left_, top_, v, height_); }
  virtual void SetHeight(double v) { Move(left_, top_, width_, v); }
  virtual void Move(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool EffectivelyVisible() const;
  bool EffectivelyEnabled() const;
  PointerShape Pointer() const { return pointer_; }
  void SetPointer(PointerShape p) { pointer_ = p; }
  void SetZ(double z);

  std::function<void()> OnClick;
  std::function<void(int button, int shift, double x, double y)> OnMouseDown, OnMouseUp, OnMouseMove;

  ControlItem* Item() const { return item_; }
  virtual void Paint(QPainter*) {}
  virtual bool ClipsChildren() const { return false; }
  // How far the drawing may reach beyond the control's box (a thick line's ends).
  virtual double PaintMargin() const { return 0; }
  // Extra fields of a journal dump ("text=\"…\" picture=NAME").
  virtual QString DumpExtra() const { return {}; }
  void Update();

  // ---- what a screen reader sees of it ----
  ReaderRole Role = ReaderRole::Auto;
  // Its name; "%1" stands for the caption or the text ("A: %1"). Empty: the
  // caption or the text alone.
  QString ReaderName;
  // The name, the state in words ("použitá", "zamčená") and whether it is the
  // chosen one of its kind; each change is announced.
  void SetReaderName(const QString& name);
  const QString& ReaderState() const { return readerState_; }
  void SetReaderState(const QString& state);
  bool ReaderChecked() const { return readerChecked_; }
  void SetReaderChecked(bool checked);
  // The caption or the text the name is made of.
  virtual QString ReaderText() const { return {}; }

 protected:
  Screen* screen_;
  QString name_;
  int index_;
  Control* container_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  PointerShape pointer_ = PointerShape::Default;
  ControlItem* item_ = nullptr;
  QString readerState_;
  bool readerChecked_ = false;
};

struct FontSpec {
  QString face = QStringLiteral("MS Sans Serif");
  double points = 8.25;
  bool bold = false;
  QFont ToFont() const;
};

class Label : public Control {
 public:
  using Control::Control;
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& text);
  FontSpec Font;
  void SetBold(bool bold);
  TextAlign Alignment = TextAlign::Left;
  bool WordWrap = false;
  bool Transparent = true;
  QColor BackColor{0, 0, 0};
  QColor ForeColor{255, 255, 255};
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  void SetWordWrap(bool on);
  void Paint(QPainter* p) override;
  QString DumpExtra() const override;
  QString ReaderText() const override { return caption_; }
  void Refit();

 private:
  QString caption_;
  bool autoSize_ = false;
};

// An image control: shows a picture at its own size (the control takes the
// picture's size unless it stretches).
class Image : public Control {
 public:
  using Control::Control;
  void SetPicture(const QString& bitmapName);  // a named bitmap
  void SetPictureImage(const QImage& img, const QString& name);
  const QString& PictureName() const { return pictureName_; }
  bool Stretch = false;
  void Paint(QPainter* p) override;
  QString DumpExtra() const override;
  virtual bool ResizesToPicture() const { return !Stretch; }

 protected:
  QImage image_;
  QString pictureName_;
};

class PictureBox : public Image {
 public:
  using Image::Image;
  QColor BackColor{0, 0, 0};
  // Changes the colour at run time; the journal gets "color SCREEN.NAME R G B".
  void SetBackColor(const QColor& c);
  bool HasBack = true;
  bool Border = false;
  bool AutoSizeToPicture = false;
  bool ResizesToPicture() const override { return AutoSizeToPicture; }
  void Paint(QPainter* p) override;
  bool ClipsChildren() const override { return true; }
};

class Shape : public Control {
 public:
  using Control::Control;
  bool Filled = true;
  QColor FillColor{0, 0, 0};
  bool HasBorder = false;
  QColor BorderColor{0, 0, 0};
  int BorderWidth = 1;  // pixels
  void SetFillColor(const QColor& c) {
    FillColor = c;
    Update();
  }
  void Paint(QPainter* p) override;
};

class LineCtl : public Control {
 public:
  LineCtl(Screen* s, QString name, int index, Control* container, double x1, double y1, double x2, double y2);
  QColor Color{255, 255, 255};
  int BorderWidth = 1;  // pixels
  void Paint(QPainter* p) override;
  double PaintMargin() const override { return 60; }
  QString DumpExtra() const override;

 private:
  double x1_, y1_, x2_, y2_;
};

// A text box. A one-line box edits as any text field does: the caret and a
// selection move with the arrow keys, Home and End (with Shift they select),
// Delete and Backspace remove, a click places the caret, a drag or a double
// click selects, and the clipboard keys cut, copy and paste. Every change is
// one character at a time as far as MaxLength goes, and each fires OnChange,
// so a rule that sets MaxLength from the text holds for pastes too.
class TextBox : public Control {
 public:
  using Control::Control;
  const QString& Text() const { return text_; }
  void SetText(const QString& t);
  int MaxLength = 0;  // 0 = unlimited
  bool MultiLine = false;
  FontSpec Font;
  QColor BackColor{255, 255, 255};
  QColor ForeColor{0, 0, 0};
  // The selection: from SelStart, SelLength characters; the caret stands at
  // its start or end. Without a selection the caret stands at SelStart.
  int SelStart = 0;
  int SelLength = 0;
  std::function<void()> OnChange;
  void TypeChar(QChar c);  // a typed character (Backspace = 8)
  // An editing key (key code and shift bits as the screens get them); false
  // when the key means nothing to a text box.
  bool EditKey(int keyCode, int shift);
  // The mouse, at x twips from the control's left edge.
  void MousePress(double x, bool extend);
  void MouseDrag(double x);
  void MouseDoubleClick(double x);
  void Paste(const QString& text);
  void Paint(QPainter* p) override;
  QString DumpExtra() const override;
  QString ReaderText() const override { return text_; }

 private:
  int Caret() const { return caretAtStart_ ? SelStart : SelStart + SelLength; }
  int Anchor() const { return caretAtStart_ ? SelStart + SelLength : SelStart; }
  void Select(int anchor, int caret);
  bool RemoveSelection();
  bool InsertOne(const QString& character);
  void Changed();
  int IndexAt(double x) const;
  QRectF TextRect() const;
  QString text_;
  bool caretAtStart_ = false;
  QChar pendingHigh_;  // the first half of a character typed in two
};

// A media player control. Only players that show a clip are visible.
class MediaPlayer : public Control {
 public:
  MediaPlayer(Screen* s, QString name, int index, Control* container, bool showsClip);
  ~MediaPlayer() override;
  void SetFileName(const QString& absolutePath);
  const QString& FileName() const { return file_; }
  void Play();
  void Stop();
  void SetRate(double r);
  double Rate() const { return rate_; }
  void SetLooping(bool loop);
  bool AutoSize = false;
  // The size the game's own clip for this player is drawn for: a clip made at a
  // whole multiple of it is shown at it, any other clip at its own frame size.
  QSize DesignFrame;
  void Move(double left, double top, double width, double height) override;
  void SetVisible(bool v) override;
  QString DumpExtra() const override;

 private:
  void Journal(const QString& what);
  std::unique_ptr<PlayerBackend> backend_;
  QString file_;
  double rate_ = 1.0;
  bool showsClip_;
};
